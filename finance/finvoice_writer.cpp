/*
 * Builds the XML of one Finvoice invoice by appending sections to the root element of a template
 * loaded at construction. Each section operation reads the order, the parties or the settings,
 * formats the values through the finvoice_values functions and adds its elements, so the order of
 * the calls becomes the order in the document. Where the versions differ, the shared operations
 * take a flag or a rate style from the caller. Rows need their EInvoiceText filled in beforehand,
 * while their print prices are computed as each one is written. SaveToFile comes last, since it
 * checks and stores whatever has been appended by then.
 */
#include "finance/finvoice_writer.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"
#include "finance/finvoice_elements.h"
#include "finance/finvoice_values.h"
#include "sales/model/sales_order.h"

#include <QDate>
#include <QDir>

namespace orvel {

namespace {

// A row text as CDATA, or as plain text for a customer whose software does
// not take CDATA sections (NoCdataInEInvoice).
XmlElement WriteRowText(XmlElement parent, const QString& name, const QString& text, bool cdata) {
    XmlElement element = parent.CreateChildElement(name);
    if (cdata)
        element.CreateChildCDataSection(text);
    else
        element.CreateChildText(text);
    return element;
}

// The country of the address the goods go to: the delivery address unless it
// is blank, then the party's own address.
QString DeliveryCountry(const DO3Asiakas& party) {
    // The choice is made on the whole address, not on its country: a delivery address that is
    // filled in but has an empty MAA gives an empty text and does not fall back to the party's own
    // address. Callers then leave CountryName out.
    const DO3Sidososoite* delivery = party.DeliveryAddress.get();
    if (delivery != nullptr && delivery->IsBlank() == 0)
        return delivery->MAA;
    return party.Address != nullptr ? party.Address->MAA : QString();
}

// A record whose ReadResult is not 0 is dropped, so a failed read and a missing record both reach
// the row writer as null and it needs only one test.
std::unique_ptr<DO3Alvkoodi> ReadVatCodeFromRegister(std::int16_t code) {
    std::unique_ptr<DO3Alvkoodi> vatCode = ReadAlvkoodiByCode(code, 1);
    if (vatCode != nullptr && vatCode->ReadResult != 0)
        vatCode.reset();
    return vatCode;
}

} // namespace

// The template is loaded before any section can be written because Root() hands out its document
// element, and every section hangs below that. ReadVatCode starts as the register look-up and can
// be replaced on the finished object, as long as this happens before the rows are written.
FinvoiceWriter::FinvoiceWriter(const QByteArray& finvoiceTemplate)
    : TVEK4XMLFrame(XmlOutputCharset::Iso885915), ReadVatCode(ReadVatCodeFromRegister) {
    VekObjModel->LoadMemory(finvoiceTemplate);
}

FinvoiceWriter::~FinvoiceWriter() = default;

XmlElement FinvoiceWriter::Root() const {
    return VekObjModel->DocumentElement();
}

// The key is the rate times ten. Key 255 gives "25,5" with OneDecimal, and "25" with WholeNumber,
// where the integer division drops the last digit.
QString FinvoiceWriter::RateText(int rateKey, RateStyle style) {
    if (style == RateStyle::WholeNumber)
        return QString::number(rateKey / 10);
    return FinvoicePercent(rateKey * 0.1);
}

// The returned element is still open: the caller adds the seller's names to it and then passes it
// to EndSellerPartyDetails. Children are kept in the order they are appended, so names added after
// that call would land behind the address.
XmlElement FinvoiceWriter::BeginSellerPartyDetails() {
    XmlElement seller = Root().CreateChildElement(QStringLiteral("SellerPartyDetails"));
    WriteTextElement(seller, QStringLiteral("SellerPartyIdentifier"), Settings().CompanyBusinessId);
    return seller;
}

// Takes the element that BeginSellerPartyDetails returned. The tax code is left out when
// CompanyVatNo is empty, while the address elements are written even from empty settings. The
// country is fixed to Finland and does not come from the settings.
void FinvoiceWriter::EndSellerPartyDetails(XmlElement seller) {
    const CompanySettings& company = Settings();
    if (!company.CompanyVatNo.isEmpty())
        WriteTextElement(seller, QStringLiteral("SellerOrganisationTaxCode"), company.CompanyVatNo);
    XmlElement address = seller.CreateChildElement(QStringLiteral("SellerPostalAddressDetails"));
    QString town;
    QString postCode;
    FinvoiceTownAndPostCode(company.CompanyPostal, town, postCode);
    WriteTextElement(address, QStringLiteral("SellerStreetName"), company.CompanyStreet);
    WriteTextElement(address, QStringLiteral("SellerTownName"), town);
    WriteTextElement(address, QStringLiteral("SellerPostCodeIdentifier"), postCode);
    WriteTextElement(address, QStringLiteral("CountryCode"), QStringLiteral("FI"));
    WriteTextElement(address, QStringLiteral("CountryName"), QStringLiteral("FINLAND"));
}

void FinvoiceWriter::WriteSellerOrganisationUnitNumber() {
    WriteTextElement(Root(), QStringLiteral("SellerOrganisationUnitNumber"), Settings().CompanyOrgUnit);
}

// Returns before the element is created, so in PatientMode the document has no
// SellerContactPersonName at all, not an empty one. WriteInvoiceRowAs leaves RowIdentifier out
// under the same setting.
void FinvoiceWriter::WriteSellerContactPersonName(const DO3Henkkunta& salesperson) {
    if (Settings().PatientMode)
        return;
    WriteTextElement(Root(), QStringLiteral("SellerContactPersonName"), salesperson.GetFullName().trimmed());
}

void FinvoiceWriter::WriteSellerCommunicationDetails(const DO3Henkkunta& salesperson) {
    XmlElement details = Root().CreateChildElement(QStringLiteral("SellerCommunicationDetails"));
    WriteTextElement(details, QStringLiteral("SellerPhoneNumberIdentifier"), salesperson.PUHELIN);
}

void FinvoiceWriter::WriteSellerInformationDetails(bool factoring) {
    const SettingsValues& settings = Settings();
    XmlElement details = Root().CreateChildElement(QStringLiteral("SellerInformationDetails"));
    WriteTextElement(details, QStringLiteral("SellerHomeTownName"), settings.CompanyDomicile);
    WriteTextElement(details, QStringLiteral("SellerPhoneNumber"), settings.CompanyPhone);
    WriteTextElement(details, QStringLiteral("SellerFaxNumber"), settings.CompanyFax);
    WriteTextElement(details, QStringLiteral("SellerCommonEmailaddressIdentifier"), settings.CompanyEmail);
    WriteTextElement(details, QStringLiteral("SellerWebaddressIdentifier"), settings.CompanyHomepage);
    const QString* const ibans[] = {&settings.BankIban1, &settings.BankIban2, &settings.BankIban3, &settings.BankIban4};
    const QString* const bics[] = {&settings.BankBic1, &settings.BankBic2, &settings.BankBic3, &settings.BankBic4};
    // n is the account number as FactoringBankAccount counts it, from 1, so the arrays are read at
    // n - 1. With factoring and FactoringBankAccount 2, only the second IBAN and BIC are written;
    // a value outside 1 to 4 writes no account.
    for (int n = 1; n <= 4; ++n) {
        const QString iban = ibans[n - 1]->trimmed();
        const QString bic = bics[n - 1]->trimmed();
        // The texts are already trimmed here, so an IBAN or BIC of nothing but spaces counts as
        // empty and the account is skipped on an ordinary invoice.
        const bool named = factoring ? settings.FactoringBankAccount == n : !iban.isEmpty() && !bic.isEmpty();
        if (!named)
            continue;
        XmlElement account = details.CreateChildElement(QStringLiteral("SellerAccountDetails"));
        WriteIbanElement(account, QStringLiteral("SellerAccountID"), iban);
        WriteBicElement(account, QStringLiteral("SellerBic"), bic);
    }
}

// The order must have its InvoicingCustomer, which is dereferenced at once. Name, street and
// postal line come from the order's own invoice fields, whereas the VAT number, NIMI3 and the
// country come from the customer record. BuyerOrganisationName is repeated for each name part that
// is filled in, so it occurs one to three times.
void FinvoiceWriter::WriteBuyerPartyDetailsAs(const BC1Myyntila& order, bool townAlways) {
    const DO3Asiakas& customer = *order.InvoicingCustomer;
    XmlElement buyer = Root().CreateChildElement(QStringLiteral("BuyerPartyDetails"));
    if (!customer.VATNUMERO.isEmpty())
        WriteTextElement(buyer, QStringLiteral("BuyerPartyIdentifier"), ToPartyIdentifier(customer.VATNUMERO));
    WriteTextElement(buyer, QStringLiteral("BuyerOrganisationName"), order.Laskunimi);
    if (!order.Laskuosasto.isEmpty())
        WriteTextElement(buyer, QStringLiteral("BuyerOrganisationName"), order.Laskuosasto);
    if (!customer.NIMI3.isEmpty())
        WriteTextElement(buyer, QStringLiteral("BuyerOrganisationName"), customer.NIMI3);
    if (!customer.VATNUMERO.isEmpty())
        WriteTextElement(buyer, QStringLiteral("BuyerOrganisationTaxCode"), ToTaxCode(customer.VATNUMERO));
    XmlElement address = buyer.CreateChildElement(QStringLiteral("BuyerPostalAddressDetails"));
    if (!order.Laskukatuos.isEmpty())
        WriteTextElement(address, QStringLiteral("BuyerStreetName"), order.Laskukatuos);
    // With townAlways an empty Laskupostios still produces both elements, the post code then being
    // "00000". Without it both are left out together.
    if (townAlways || !order.Laskupostios.isEmpty()) {
        QString town;
        QString postCode;
        FinvoiceTownAndPostCode(order.Laskupostios, town, postCode);
        WriteTextElement(address, QStringLiteral("BuyerTownName"), town);
        WriteTextElement(address, QStringLiteral("BuyerPostCodeIdentifier"), postCode);
    }
    const QString country = customer.Address != nullptr ? customer.Address->MAA : QString();
    if (!country.isEmpty())
        WriteTextElement(address, QStringLiteral("CountryName"), country);
}

void FinvoiceWriter::WriteBuyerOrganisationUnitNumber(const DO3Asiakas& invoicingCustomer) {
    if (!invoicingCustomer.VATNUMERO.isEmpty())
        WriteTextElement(Root(), QStringLiteral("BuyerOrganisationUnitNumber"),
                         ToOrganisationUnitNumber(invoicingCustomer.VATNUMERO));
}

// The flag is read from the invoicing customer but the name from the delivery customer, so the
// order of the two arguments matters. Once the flag is set, the element is written even when NIMI3
// is empty.
void FinvoiceWriter::WriteBuyerContactPersonName(const DO3Asiakas& invoicingCustomer,
                                                 const DO3Asiakas& deliveryCustomer) {
    if (invoicingCustomer.Flags.BranchInContactField)
        WriteTextElement(Root(), QStringLiteral("BuyerContactPersonName"), deliveryCustomer.NIMI3);
}

// Follows the buyer section, with the order's delivery fields in place of its invoice fields. The
// deliveryCustomer argument supplies the VAT number, NIMI3 and the country. Town and post code
// depend only on Toimpostios here; there is no switch to force them.
void FinvoiceWriter::WriteDeliveryPartyDetails(const BC1Myyntila& order, const DO3Asiakas& deliveryCustomer) {
    XmlElement delivery = Root().CreateChildElement(QStringLiteral("DeliveryPartyDetails"));
    const QString& vatNumber = deliveryCustomer.VATNUMERO;
    if (!vatNumber.isEmpty())
        WriteTextElement(delivery, QStringLiteral("DeliveryPartyIdentifier"), ToPartyIdentifier(vatNumber));
    WriteTextElement(delivery, QStringLiteral("DeliveryOrganisationName"), order.Toimnimi);
    if (!order.Toimosasto.isEmpty())
        WriteTextElement(delivery, QStringLiteral("DeliveryOrganisationName"), order.Toimosasto);
    if (!deliveryCustomer.NIMI3.isEmpty())
        WriteTextElement(delivery, QStringLiteral("DeliveryOrganisationName"), deliveryCustomer.NIMI3);
    if (!vatNumber.isEmpty())
        WriteTextElement(delivery, QStringLiteral("DeliveryOrganisationTaxCode"), ToTaxCode(vatNumber));
    XmlElement address = delivery.CreateChildElement(QStringLiteral("DeliveryPostalAddressDetails"));
    if (!order.Toimkatuos.isEmpty())
        WriteTextElement(address, QStringLiteral("DeliveryStreetName"), order.Toimkatuos);
    if (!order.Toimpostios.isEmpty()) {
        QString town;
        QString postCode;
        FinvoiceTownAndPostCode(order.Toimpostios, town, postCode);
        WriteTextElement(address, QStringLiteral("DeliveryTownName"), town);
        WriteTextElement(address, QStringLiteral("DeliveryPostCodeIdentifier"), postCode);
    }
    const QString country = DeliveryCountry(deliveryCustomer);
    if (!country.isEmpty())
        WriteTextElement(address, QStringLiteral("CountryName"), country);
}

void FinvoiceWriter::WriteDeliveryOrganisationUnitNumber(const DO3Asiakas& deliveryCustomer) {
    if (!deliveryCustomer.VATNUMERO.isEmpty())
        WriteTextElement(Root(), QStringLiteral("DeliveryOrganisationUnitNumber"),
                         ToOrganisationUnitNumber(deliveryCustomer.VATNUMERO));
}

void FinvoiceWriter::WriteDeliveryDetails(const BC1Myyntila& order) {
    XmlElement details = Root().CreateChildElement(QStringLiteral("DeliveryDetails"));
    WriteDateElement(details, QStringLiteral("DeliveryDate"), FinvoiceDate(order.Toimpaiva));
    WriteTextElement(details, QStringLiteral("DeliveryMethodText"), order.Toimtapa);
    WriteTextElement(details, QStringLiteral("DeliveryTermsText"), order.Toimehto);
}

// Each case sets the code and its text as a pair, and a new kind needs both. The default leaves
// the function before either element is created.
void FinvoiceWriter::WriteInvoiceType(XmlElement details, const BC1Myyntila& order) {
    const char* code = nullptr;
    const char* text = nullptr;
    switch (order.Key.Laskulaji) {
    case 0:
        code = "INV01";
        text = "LASKU";
        break;
    case 2:
        code = "INV02";
        text = "HYVITYSLASKU";
        break;
    case 3:
        code = "INV03";
        text = "KORKOLASKU";
        break;
    default:
        return; // cash invoices and the other kinds carry no type
    }
    WriteTextElement(details, QStringLiteral("InvoiceTypeCode"), QLatin1String(code));
    WriteTextElement(details, QStringLiteral("InvoiceTypeText"), QLatin1String(text));
}

void FinvoiceWriter::WriteInvoiceTotals(XmlElement details, const BC1Myyntila& order) {
    const QString& currency = order.Valuutta;
    // The reminder fee goes into the VAT-excluded total and leaves the VAT total alone. With
    // Tilausyht 124, Alvosuus 24 and a fee to pay of 5, the first two totals are "105,00" and
    // "24,00".
    WriteAmountElement(details, QStringLiteral("InvoiceTotalVatExcludedAmount"), currency,
                       FinvoiceAmount(order.Tilausyht - order.Alvosuus +
                                      ReminderFeeToPay(order.AddReminderFee != 0, order.ReminderFee)));
    WriteAmountElement(details, QStringLiteral("InvoiceTotalVatAmount"), currency, FinvoiceAmount(order.Alvosuus));
    // The VAT-included total is not added up here but taken from the order's payment, the same
    // source that the barcode and the EPI section use for the amount to pay.
    WriteAmountElement(details, QStringLiteral("InvoiceTotalVatIncludedAmount"), currency,
                       FinvoiceAmount(FinvoicePayment(order, false).amount));
}

void FinvoiceWriter::WriteVatSpecifications(XmlElement details, const BC1Myyntila& order, RateStyle style) {
    for (const VatSlot& slot : order.VatSlots.Slots) {
        // A negative key marks a slot that is not written. A slot is also skipped when its net
        // rounds to zero at two decimals, for example 0.004, and its VAT amount is not looked at
        // in that test.
        if (slot.key < 0 || !FinvoiceNotZero(slot.net))
            continue;
        XmlElement vat = details.CreateChildElement(QStringLiteral("VatSpecificationDetails"));
        WriteAmountElement(vat, QStringLiteral("VatBaseAmount"), order.Valuutta, FinvoiceAmount(slot.net));
        WriteTextElement(vat, QStringLiteral("VatRatePercent"), RateText(slot.key, style));
        WriteAmountElement(vat, QStringLiteral("VatRateAmount"), order.Valuutta, FinvoiceAmount(slot.vat));
    }
}

// Factoring takes precedence: an order that is both factored and a reminder gets only the
// factoring lines. An ordinary invoice returns before the element is created.
void FinvoiceWriter::WriteInvoiceFreeText(XmlElement details, const BC1Myyntila& order, bool factoring,
                                          int reminderTextSet) {
    const DocumentTextSettings& texts = Settings();
    const QString* const factoringLines[] = {&texts.FactoringTextLine1, &texts.FactoringTextLine2,
                                             &texts.FactoringTextLine3, &texts.FactoringTextLine4,
                                             &texts.FactoringTextLine5};
    const QString* const reminderLines[2][5] = {
        {&texts.ReminderText1Line1, &texts.ReminderText1Line2, &texts.ReminderText1Line3, &texts.ReminderText1Line4,
         &texts.ReminderText1Line5},
        {&texts.ReminderText2Line1, &texts.ReminderText2Line2, &texts.ReminderText2Line3, &texts.ReminderText2Line4,
         &texts.ReminderText2Line5},
    };
    // The trim only decides whether a line counts as blank. The line itself is added untrimmed and
    // without a separator, so a space wanted between two lines has to stand in the settings text.
    const auto collect = [](const QString* const(&lines)[5]) {
        QString text;
        for (const QString* line : lines)
            if (!line->trimmed().isEmpty())
                text += *line;
        return text;
    };
    QString text;
    if (factoring) {
        // Only the factoring text is cut, to its first 512 characters; the reminder text is passed
        // on whole.
        text = collect(factoringLines).left(512);
    } else if (order.AddReminderFee) {
        // reminderTextSet is used directly as the index of a two-row array, so this test must stay
        // in front of it. Any other value leaves the text empty, and an empty InvoiceFreeText is
        // then written.
        if (reminderTextSet == 0 || reminderTextSet == 1)
            text = collect(reminderLines[reminderTextSet]);
    } else {
        return;
    }
    XmlElement element = details.CreateChildElement(QStringLiteral("InvoiceFreeText"));
    if (!text.isEmpty())
        element.CreateChildText(text);
}

void FinvoiceWriter::WritePaymentTermsDetails(XmlElement details, const BC1Myyntila& order, bool fineText) {
    XmlElement terms = details.CreateChildElement(QStringLiteral("PaymentTermsDetails"));
    WriteTextElement(terms, QStringLiteral("PaymentTermsFreeText"), order.Mkehtoteksti);
    WriteDateElement(terms, QStringLiteral("InvoiceDueDate"), FinvoiceDate(order.Nettopaiva));
    // A Kassapaiva of 0 means no cash discount, and the four discount elements are left out
    // together. Otherwise order.PaymentTerms must be set, because the percentage is read through
    // it.
    if (order.Kassapaiva != 0) {
        WriteDateElement(terms, QStringLiteral("CashDiscountDate"), FinvoiceDate(order.Kassapaiva));
        WriteAmountElement(terms, QStringLiteral("CashDiscountBaseAmount"), order.Valuutta,
                           FinvoiceAmount(order.Tilausyht));
        WriteTextElement(terms, QStringLiteral("CashDiscountPercent"), FinvoicePercent(order.PaymentTerms->KASSAPROS));
        WriteAmountElement(terms, QStringLiteral("CashDiscountAmount"), order.Valuutta,
                           FinvoiceAmount(order.CashDiscountAmount()));
    }
    // The fine section is written for every invoice, with or without a cash discount. The fineText
    // flag affects only its free text; the percentage from Korkopros follows in either case.
    XmlElement fine = terms.CreateChildElement(QStringLiteral("PaymentOverDueFineDetails"));
    if (fineText)
        WriteTextElement(fine, QStringLiteral("PaymentOverDueFineFreeText"), QStringLiteral("Viivästyskorko"));
    WriteTextElement(fine, QStringLiteral("PaymentOverDueFinePercent"), FinvoicePercent(order.Korkopros));
}

void FinvoiceWriter::WritePaymentStatusDetails(const BC1Myyntila& order) {
    XmlElement status = Root().CreateChildElement(QStringLiteral("PaymentStatusDetails"));
    // The limit itself counts as paid: 210 gives "PAID" with a payment method, 209 gives "NOTPAID"
    // with none.
    if (order.Tila >= 210) {
        WriteTextElement(status, QStringLiteral("PaymentStatusCode"), QStringLiteral("PAID"));
        WriteTextElement(status, QStringLiteral("PaymentMethodText"), QStringLiteral("Tilisiirto"));
    } else {
        WriteTextElement(status, QStringLiteral("PaymentStatusCode"), QStringLiteral("NOTPAID"));
    }
}

// The payment comes from the same call as in WriteEpiDetailsAs. Both sections need the same
// factoring flag, or the barcode and the payment instruction may describe different payments.
void FinvoiceWriter::WriteBankBarcode(const BC1Myyntila& order, bool factoring) {
    WriteTextElement(Root(), QStringLiteral("VirtualBankBarcode"),
                     InvoiceBankBarcode(FinvoicePayment(order, factoring)));
}

// The row is not const because CalcPrintPrices changes it. The test below runs before InvoiceRow
// is created, so a skipped product row leaves no trace. A comment row is exempt from it and gets
// its InvoiceRow even when the text is empty.
void FinvoiceWriter::WriteInvoiceRowAs(BC1Myynrivi& row, const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer,
                                       RateStyle style) {
    if (!row.IsComment && row.Ryhma.isEmpty() && row.Tuotenumero.isEmpty() && row.Tuotenimi.isEmpty())
        return;
    const bool cdata = !invoicingCustomer.Flags.NoCdataInEInvoice;
    XmlElement element = Root().CreateChildElement(QStringLiteral("InvoiceRow"));
    // A comment row ends here, before the price calculation and the VAT-code look-up, so it never
    // triggers the register's not-found message.
    if (row.IsComment) {
        WriteRowText(element, QStringLiteral("RowFreeText"), row.CommentText, cdata);
        return;
    }
    // Has to come before the price and total elements below, which show what it computes.
    row.CalcPrintPrices();
    // The look-up runs once per product row and its result serves two places below. A null, also
    // the result when ReadVatCode is empty, drops only the VAT text and RowVatCode; the rate is
    // taken from the row itself.
    const std::unique_ptr<DO3Alvkoodi> vatCode = ReadVatCode ? ReadVatCode(row.Alvkoodi) : nullptr;
    const QString& currency = order.Valuutta;

    WriteRowText(element, QStringLiteral("ArticleIdentifier"), row.Tuotenumero, cdata);
    WriteRowText(element, QStringLiteral("ArticleName"), row.Tuotenimi, cdata);
    if (!row.Product.Viivakoodi.isEmpty())
        WriteTextElement(element, QStringLiteral("BuyerArticleIdentifier"), row.Product.Viivakoodi);
    const QString quantity = FinvoiceAmount(row.Maara);
    // Both elements carry the same quantity, Maara, formatted once; nothing here tells delivered
    // and invoiced amounts apart.
    for (const char* name : {"DeliveredQuantity", "InvoicedQuantity"}) {
        XmlElement quantityElement = WriteTextElement(element, QLatin1String(name), quantity);
        quantityElement.SetAttribute(QStringLiteral("QuantityUnitCode"), row.Yksikko);
    }
    // Currency "EUR" and unit "kpl" give "EUR/kpl", shared by both unit prices.
    const QString unitCode = currency + QLatin1Char('/') + row.Yksikko;
    XmlElement price =
        WriteAmountElement(element, QStringLiteral("UnitPriceAmount"), currency, FinvoiceUnitPrice(row.PriceExclVat));
    price.SetAttribute(QStringLiteral("UnitPriceUnitCode"), unitCode);
    price = WriteAmountElement(element, QStringLiteral("UnitPriceVatIncludedAmount"), currency,
                               FinvoiceUnitPrice(row.PriceInclVat));
    price.SetAttribute(QStringLiteral("UnitPriceUnitCode"), unitCode);
    // EInvoiceText is the running order number from SetRowOrderNumbers; if that has not run, the
    // element shows whatever the field held before.
    if (!Settings().PatientMode)
        WriteTextElement(element, QStringLiteral("RowIdentifier"), row.EInvoiceText);
    // The delivery note number and date belong to the order, so each product row repeats the same
    // pair. A Lahnumero of 0 leaves both out.
    if (order.Lahnumero != 0) {
        WriteDateElement(element, QStringLiteral("RowIdentifierDate"), FinvoiceDate(order.Lahetepaiva));
        WriteTextElement(element, QStringLiteral("RowDeliveryIdentifier"), FinvoiceNumber(order.Lahnumero));
    }
    // The register's text for the VAT code is added only to rows with a zero rate, and only when
    // the code was found.
    if (row.Maksalvpros == 0 && vatCode != nullptr)
        WriteRowText(element, QStringLiteral("RowFreeText"), vatCode->ALVTEXT, cdata);
    if (!row.Alennus.isEmpty()) {
        // "10.5+5" has its plus at index 4 and splits into "10.5" and "5", written as two
        // progressive discounts, "10,5" and "5". A text without a plus, such as "10.5", becomes a
        // single RowDiscountPercent directly under the row.
        const qsizetype plus = row.Alennus.indexOf(u'+');
        if (plus < 0) {
            WriteTextElement(element, QStringLiteral("RowDiscountPercent"), DotsToCommas(row.Alennus));
        } else {
            for (const QString& part : {row.Alennus.left(plus), row.Alennus.mid(plus + 1)}) {
                XmlElement progressive = element.CreateChildElement(QStringLiteral("RowProgressiveDiscountDetails"));
                WriteTextElement(progressive, QStringLiteral("RowDiscountPercent"), DotsToCommas(part));
            }
        }
    }
    // Maksalvpros is on the same times-ten scale as the VAT slot keys, so the row and the VAT
    // specification show a rate in the same form when the caller passes both the same style.
    WriteTextElement(element, QStringLiteral("RowVatRatePercent"), RateText(row.Maksalvpros, style));
    if (vatCode != nullptr && !vatCode->VATCODE.isEmpty())
        WriteTextElement(element, QStringLiteral("RowVatCode"), vatCode->VATCODE);
    WriteAmountElement(element, QStringLiteral("RowVatAmount"), currency, FinvoiceAmount(row.VatTotal));
    WriteAmountElement(element, QStringLiteral("RowVatExcludedAmount"), currency, FinvoiceAmount(row.NetTotal));
    WriteAmountElement(element, QStringLiteral("RowAmount"), currency, FinvoiceAmount(row.GrossTotal));
}

// Payment and receiving account are worked out once at the top, so the BIC, IBAN, reference and
// amount below all belong to the same payment. The factoring flag reaches them only through that
// payment.
void FinvoiceWriter::WriteEpiDetailsAs(const BC1Myyntila& order, bool factoring, bool cutName, bool referenceAlways) {
    const CompanySettings& company = Settings();
    const InvoicePayment payment = FinvoicePayment(order, factoring);
    const FinvoiceReceivingAccount account = ReceivingAccount(payment);
    XmlElement epi = Root().CreateChildElement(QStringLiteral("EpiDetails"));

    XmlElement identification = epi.CreateChildElement(QStringLiteral("EpiIdentificationDetails"));
    // This is the day the file is written, not a date of the order, so writing the same invoice
    // again on another day gives a different EpiDate.
    WriteDateElement(identification, QStringLiteral("EpiDate"), FinvoiceDate(DateToDayNumber(QDate::currentDate())));
    WriteTextElement(identification, QStringLiteral("EpiReference"), QString());

    XmlElement party = epi.CreateChildElement(QStringLiteral("EpiPartyDetails"));
    XmlElement bfi = party.CreateChildElement(QStringLiteral("EpiBfiPartyDetails"));
    WriteBicElement(bfi, QStringLiteral("EpiBfiIdentifier"), account.bic);
    XmlElement beneficiary = party.CreateChildElement(QStringLiteral("EpiBeneficiaryPartyDetails"));
    // Cutting leaves a name of 35 characters or fewer unchanged.
    WriteTextElement(beneficiary, QStringLiteral("EpiNameAddressDetails"),
                     cutName ? company.InvoicingName.left(35) : company.InvoicingName);
    WriteTextElement(beneficiary, QStringLiteral("EpiBei"), company.CompanyBusinessId);
    WriteIbanElement(beneficiary, QStringLiteral("EpiAccountID"), account.iban);

    XmlElement instruction = epi.CreateChildElement(QStringLiteral("EpiPaymentInstructionDetails"));
    // referenceAlways overrides the setting. Only with the flag off and ReferenceMode 6 are the
    // element and its scheme attribute both left out.
    if (referenceAlways || Settings().ReferenceMode != 6) {
        XmlElement reference = WriteTextElement(instruction, QStringLiteral("EpiRemittanceInfoIdentifier"),
                                                SignificantReference(payment.reference));
        reference.SetAttribute(QStringLiteral("IdentificationSchemeName"), QStringLiteral("SPY"));
    }
    WriteAmountElement(instruction, QStringLiteral("EpiInstructedAmount"), QStringLiteral("EUR"),
                       FinvoiceAmount(payment.amount));
    XmlElement charge = WriteTextElement(instruction, QStringLiteral("EpiCharge"), QStringLiteral("SHA"));
    charge.SetAttribute(QStringLiteral("ChargeOption"), QStringLiteral("SHA"));
    WriteDateElement(instruction, QStringLiteral("EpiDateOptionDate"), FinvoiceDate(order.Nettopaiva));
}

// The length check comes first because it may throw, and then no file has been written. A version
// that leaves CheckTextLengths null goes straight to saving.
void FinvoiceWriter::SaveToFile(long invoiceNumber) {
    if (CheckTextLengths != nullptr)
        CheckTextLengths(Root());
    // The number is padded to six digits: 1234 gives "Lasku_001234.xml", while 1234567 keeps all
    // seven. The name depends on nothing else, so the same invoice number leads to the same path.
    const QString name = QStringLiteral("Lasku_") + QString::asprintf("%06li", invoiceNumber) + QStringLiteral(".xml");
    SaveDocument(QDir(Settings().DocumentDirectory).filePath(name));
}

} // namespace orvel
