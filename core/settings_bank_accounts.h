#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 2: the company's four bank accounts. IBANs are held without spaces.
struct BankAccountSettings {
    QString BankName1, BankName2, BankName3, BankName4;
    QString BankAccountNo1, BankAccountNo2, BankAccountNo3, BankAccountNo4;
    QString BankBic1, BankBic2, BankBic3, BankBic4;
    QString BankIban1, BankIban2, BankIban3, BankIban4;
    QString BankFileDirectory1, BankFileDirectory2, BankFileDirectory3, BankFileDirectory4;
    QString BankReferenceFile1, BankReferenceFile2, BankReferenceFile3, BankReferenceFile4;
    QString BankPaymentServiceId1, BankPaymentServiceId2, BankPaymentServiceId3, BankPaymentServiceId4;
    bool BankMakePaymentFile1 = false, BankMakePaymentFile2 = false, BankMakePaymentFile3 = false,
         BankMakePaymentFile4 = false;
    std::int32_t BankSpare1 = 0, BankSpare2 = 0, BankSpare3 = 0, BankSpare4 = 0;
};

// This group of the process-wide settings (Settings()).
BankAccountSettings& BankAccountGroup();

} // namespace orvel
