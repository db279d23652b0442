#pragma once

#include "finance/xml_frame.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

class BC1Myyntila;
class BC1Myynrivi;
class DO3Alvkoodi;
class DO3Asiakas;
class DO3Henkkunta;

// The VAT code of a row's Alvkoodi from the VAT-code register; null when there
// is none (the look-up has then shown its message).
using FinvoiceVatCodeReader = std::function<std::unique_ptr<DO3Alvkoodi>(std::int16_t code)>;

// The sections that the Finvoice 3.0 and 1.3 writers write alike, and the
// shared pieces of those they write apart. A writer appends each section to
// the root element Finvoice in the order its operations are called; the print
// controller calls them in document order (WriteFinvoiceMessage shows it).
//
// Everything is read from the order as the print controller holds it, from
// the company and bank settings and from the VAT-code register. A reminder
// invoice is an order whose AddReminderFee is set; its ReminderFee adds to
// every amount the buyer pays. The current key record is the order's Key, a
// row's order number its EInvoiceText. A writer checks nothing of its own:
// empty fields give empty elements where an element is always written. Files
// are ISO-8859-15.
class FinvoiceWriter : public TVEK4XMLFrame {
public:
    ~FinvoiceWriter() override;

    // SellerOrganisationUnitNumber = CompanyOrgUnit.
    void WriteSellerOrganisationUnitNumber();
    // SellerContactPersonName = the salesperson's full name; nothing in
    // PatientMode.
    void WriteSellerContactPersonName(const DO3Henkkunta& salesperson);
    // SellerCommunicationDetails / SellerPhoneNumberIdentifier = PUHELIN.
    void WriteSellerCommunicationDetails(const DO3Henkkunta& salesperson);
    // The company's home town, phone, fax, e-mail and web address, then one
    // SellerAccountDetails per bank account that has both IBAN and BIC, or for
    // a factoring invoice only the factoring account, filled or not.
    void WriteSellerInformationDetails(bool factoring);
    void WriteSellerExtension1() {}
    void WriteSellerExtension2() {}
    void WriteSellerExtension3() {}
    void WriteSellerExtension4() {}
    // BuyerOrganisationUnitNumber in the e-invoice address form of VATNUMERO,
    // when that is not empty.
    void WriteBuyerOrganisationUnitNumber(const DO3Asiakas& invoicingCustomer);
    // BuyerContactPersonName = the delivery party's branch NIMI3, only when the
    // invoicing customer asks for it (BranchInContactField).
    void WriteBuyerContactPersonName(const DO3Asiakas& invoicingCustomer, const DO3Asiakas& deliveryCustomer);
    void WriteBuyerExtension() {}
    // The delivery name and address of the order with the delivery party's
    // identifiers, branch and the country of its delivery address.
    void WriteDeliveryPartyDetails(const BC1Myyntila& order, const DO3Asiakas& deliveryCustomer);
    void WriteDeliveryOrganisationUnitNumber(const DO3Asiakas& deliveryCustomer);
    void WriteDeliveryExtension1() {}
    void WriteDeliveryExtension2() {}
    // DeliveryDate, DeliveryMethodText, DeliveryTermsText.
    void WriteDeliveryDetails(const BC1Myyntila& order);
    // "PAID" and "Tilisiirto" from state 210 on (paid, cash invoice), else
    // "NOTPAID".
    void WritePaymentStatusDetails(const BC1Myyntila& order);
    void WritePaymentExtension() {}
    void WriteTrailerExtension1() {}
    void WriteTrailerExtension2() {}

    // Saves as DocumentDirectory/Lasku_<number "%06li">.xml and keeps the path
    // in OutputPath. Throws XmlFileError when the file cannot be written, and
    // FinvoiceFieldError, writing nothing, when a text of the version with a
    // schema to hold it to does not fit the schema's lengths.
    void SaveToFile(long invoiceNumber);

    // Where the rows' VAT codes are read; the VAT-code register with its
    // not-found message unless replaced.
    FinvoiceVatCodeReader ReadVatCode;

protected:
    // The writer of one version: loads its template.
    explicit FinvoiceWriter(const QByteArray& finvoiceTemplate);

    XmlElement Root() const;

    // Set by a version whose texts are held to its schema's lengths on saving.
    void (*CheckTextLengths)(const XmlElement& root) = nullptr;

    // How a version writes a VAT rate kept as rate x 10: "%.1lf" with a
    // decimal comma (3.0), or the whole-number quotient "%d" (1.3).
    enum class RateStyle { OneDecimal, WholeNumber };
    static QString RateText(int rateKey, RateStyle style);

    // SellerPartyIdentifier; then the names as the version writes them.
    XmlElement BeginSellerPartyDetails();
    // SellerOrganisationTaxCode and SellerPostalAddressDetails.
    void EndSellerPartyDetails(XmlElement seller);
    // BuyerPartyDetails; the town and post code always or only when
    // Laskupostios is not empty.
    void WriteBuyerPartyDetailsAs(const BC1Myyntila& order, bool townAlways);
    // InvoiceTypeCode and InvoiceTypeText by the kind of invoice.
    void WriteInvoiceType(XmlElement details, const BC1Myyntila& order);
    // The three invoice totals.
    void WriteInvoiceTotals(XmlElement details, const BC1Myyntila& order);
    // One VatSpecificationDetails per VAT slot whose base is not zero.
    void WriteVatSpecifications(XmlElement details, const BC1Myyntila& order, RateStyle style);
    // InvoiceFreeText of a factoring or reminder invoice; nothing otherwise.
    void WriteInvoiceFreeText(XmlElement details, const BC1Myyntila& order, bool factoring, int reminderTextSet);
    // PaymentTermsDetails; the fine's free text "Viivästyskorko" or not.
    void WritePaymentTermsDetails(XmlElement details, const BC1Myyntila& order, bool fineText);
    // VirtualBankBarcode of the receiving account, due date, reference and
    // amount to pay; empty when the barcode cannot be built.
    void WriteBankBarcode(const BC1Myyntila& order, bool factoring);
    // One InvoiceRow of a product or comment row; computes the row's print
    // prices. A product row without group, code and name is left out.
    void WriteInvoiceRowAs(BC1Myynrivi& row, const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer,
                           RateStyle style);
    // EpiDetails: the payee's name whole or cut to 35 characters, the
    // remittance reference always or not when ReferenceMode is 6.
    void WriteEpiDetailsAs(const BC1Myyntila& order, bool factoring, bool cutName, bool referenceAlways);
};

} // namespace orvel
