#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 8: company.
struct CompanySettings {
    QString InvoicingName; // up to 45 characters
    QString CompanyName;   // up to 45 characters
    QString CompanyStreet;
    QString CompanyPostal;
    QString CompanyPhone;
    QString CompanyFax;
    QString CompanyBusinessId;
    QString CompanyVatNo;
    QString CompanyDomicile;
    QString CompanyOrgUnit;
    QString CompanyHomepage;
    QString CompanyEmail;
    QString FactoringContractNo;
    QString FactoringCompanyCode;
    QString FactoringApplicationId;
    QString FactoringContractId;
    QString EInvoiceAddress;
    QString EInvoiceOperator;
    std::int16_t FactoringBankAccount = 0; // 0 none, 1 to 4 the company's bank account

    // Version of the stored database, loaded with group 8 and never saved; 0
    // when the store holds none. Start-up accepts exactly kRequiredDatabaseVersion.
    int DatabaseVersion = 0;
};

// This group of the process-wide settings (Settings()).
CompanySettings& CompanyGroup();

} // namespace orvel
