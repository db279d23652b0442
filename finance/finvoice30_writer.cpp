/*
 * Builds the Finvoice 3.0 sections that differ from the shared ones in FinvoiceWriter. The
 * constructor starts the document from an empty root element and gives the base the 3.0 length
 * check. The Write methods then append to that tree, so the order of the calls is the order of the
 * elements in the message. Some sections are built here from the order and the company settings;
 * others only pass the 3.0 choices on to a base method. Nothing here saves the document.
 */
#include "finance/finvoice30_writer.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "finance/finvoice30_text_limits.h"
#include "finance/finvoice_elements.h"
#include "finance/finvoice_values.h"
#include "sales/model/sales_order.h"

namespace orvel {

namespace {

// The root is an empty element that the sections fill. The encoding it declares is the one whose
// single bytes FinishEInvoiceFiles later puts in place of letter references.
QByteArray Finvoice30Template() {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
                             "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>"
                             "<Finvoice Version=\"3.0\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                             " xsi:noNamespaceSchemaLocation=\"Finvoice3.0.xsd\"/>");
}

} // namespace

TUIX4Finvoice30::TUIX4Finvoice30() : FinvoiceWriter(Finvoice30Template()) {
    // The check throws FinvoiceFieldError for the first text outside its limits. Setting it here
    // ties the 3.0 limits to this writer and not to the shared base.
    CheckTextLengths = CheckFinvoice30TextLengths;
}

void TUIX4Finvoice30::WriteSellerPartyDetails() {
    const CompanySettings& company = Settings();
    // The names are written between the Begin and End calls so that they follow what the first
    // puts into the element and precede what the second adds. Moving them changes the element
    // order.
    XmlElement seller = BeginSellerPartyDetails();
    WriteTextElement(seller, QStringLiteral("SellerOrganisationName"), company.CompanyName);
    if (company.InvoicingName != company.CompanyName)
        WriteTextElement(seller, QStringLiteral("SellerOrganisationTradingName"), company.InvoicingName);
    EndSellerPartyDetails(seller);
}

void TUIX4Finvoice30::WriteBuyerPartyDetails(const BC1Myyntila& order) {
    WriteBuyerPartyDetailsAs(order, true);
}

// The order must have its InvoicingCustomer set, as it is dereferenced without a test. The calls
// below stand in the order in which the elements appear under InvoiceDetails.
void TUIX4Finvoice30::WriteInvoiceDetails(const BC1Myyntila& order, bool factoring, int reminderTextSet) {
    const DO3Asiakas& customer = *order.InvoicingCustomer;
    const bool patientMode = Settings().PatientMode;
    XmlElement details = Root().CreateChildElement(QStringLiteral("InvoiceDetails"));
    WriteInvoiceType(details, order);
    // The code decides for both elements: a ClassificationText without a ClassificationCode is not
    // written.
    if (!order.FinvoiceTexts.ClassificationCode.isEmpty()) {
        XmlElement classification = details.CreateChildElement(QStringLiteral("InvoiceClassification"));
        WriteTextElement(classification, QStringLiteral("ClassificationCode"), order.FinvoiceTexts.ClassificationCode);
        WriteTextElement(classification, QStringLiteral("ClassificationText"), order.FinvoiceTexts.ClassificationText);
    }
    WriteTextElement(details, QStringLiteral("OriginCode"), QStringLiteral("Original"));
    WriteTextElement(details, QStringLiteral("InvoiceNumber"), FinvoiceNumber(order.Laskunumero));
    WriteDateElement(details, QStringLiteral("InvoiceDate"), FinvoiceDate(order.Laskupaiva));
    WriteTextElement(details, QStringLiteral("SellerReferenceIdentifier"), FinvoiceNumber(order.Myyntilista));
    // WriteTextElement writes an element even for an empty text, so an optional identifier needs
    // its own test to be left out.
    if (!customer.TOIMTUNNISTE.isEmpty())
        WriteTextElement(details, QStringLiteral("BuyersSellerIdentifier"), customer.TOIMTUNNISTE);
    WriteTextElement(details, QStringLiteral("SellersBuyerIdentifier"), FinvoiceNumber(customer.ASIAKASNO));
    // Patient mode swaps the two order fields: OrderIdentifier then carries Tilausmerkki and
    // AgreementIdentifier carries Tilausnumero. The two conditions must stay mirror images, or one
    // field would appear twice and the other not at all.
    WriteTextElement(details, QStringLiteral("OrderIdentifier"), patientMode ? order.Tilausmerkki : order.Tilausnumero);
    WriteTextElement(details, QStringLiteral("AgreementIdentifier"),
                     patientMode ? order.Tilausnumero : order.Tilausmerkki);
    if (!order.FinvoiceTexts.BuyerReferenceIdentifier.isEmpty())
        WriteTextElement(details, QStringLiteral("BuyerReferenceIdentifier"),
                         order.FinvoiceTexts.BuyerReferenceIdentifier);
    WriteAmountElement(details, QStringLiteral("RowsTotalVatExcludedAmount"), order.Valuutta,
                       FinvoiceAmount(order.RowsNetTotal));
    WriteInvoiceTotals(details, order);
    if (!order.FinvoiceTexts.AccountDimensionText.isEmpty())
        WriteTextElement(details, QStringLiteral("AccountDimensionText"), order.FinvoiceTexts.AccountDimensionText);
    // WriteInvoiceRow passes the same RateStyle, which keeps the rates of the breakdown and of the
    // rows in one style.
    WriteVatSpecifications(details, order, RateStyle::OneDecimal);
    WriteInvoiceFreeText(details, order, factoring, reminderTextSet);
    WritePaymentTermsDetails(details, order, true);
    WriteDiscountsAndCharges(details, order);
    if (!order.FinvoiceTexts.TenderReference.isEmpty())
        WriteTextElement(details, QStringLiteral("TenderReference"), order.FinvoiceTexts.TenderReference);
}

// The details handle is taken by value, but the elements created through it still land in the
// caller's InvoiceDetails.
void TUIX4Finvoice30::WriteDiscountsAndCharges(XmlElement details, const BC1Myyntila& order) {
    const DO3Asiakas& customer = *order.InvoicingCustomer;
    const QString& currency = order.Valuutta;
    // One VAT rate, the order's Alvpros, serves the discounts and the charges that carry a rate.
    // When it is zero, VatRatePercent is left out rather than written as 0.
    const bool withRate = FinvoiceNotZero(order.Alvpros);
    const auto rate = [&](XmlElement parent) {
        if (withRate)
            WriteTextElement(parent, QStringLiteral("VatRatePercent"), FinvoicePercent(order.Alvpros));
    };
    // The amount decides, not the percent: a customer with a 5 percent discount and an Alennus1 of
    // 0 gets no DiscountDetails. The test comes before the element is created, so no empty element
    // is left behind.
    const auto discount = [&](const QString& text, double percent, double amount) {
        if (!FinvoiceNotZero(amount))
            return;
        XmlElement element = details.CreateChildElement(QStringLiteral("DiscountDetails"));
        WriteTextElement(element, QStringLiteral("FreeText"), text);
        WriteTextElement(element, QStringLiteral("Percent"), FinvoicePercent2(percent));
        WriteAmountElement(element, QStringLiteral("Amount"), currency, FinvoiceAmount(amount));
        rate(element);
    };
    // With Toimkulut 12.50, Laskutuslisa 0 and Alvpros 24, the calls below give one ChargeDetails
    // for Toimituskulu with its rate and none for Laskutuslisä.
    const auto charge = [&](const QString& reason, double amount, bool withVatRate) {
        if (!FinvoiceNotZero(amount))
            return;
        XmlElement element = details.CreateChildElement(QStringLiteral("ChargeDetails"));
        WriteTextElement(element, QStringLiteral("ReasonText"), reason);
        WriteAmountElement(element, QStringLiteral("Amount"), currency, FinvoiceAmount(amount));
        if (withVatRate)
            rate(element);
    };
    discount(QStringLiteral("Laskualennus"), customer.LASKUAL1PROS, order.Alennus1);
    discount(QStringLiteral("Lisälaskualennus"), customer.LASKUAL2PROS, order.Alennus2);
    charge(QStringLiteral("Toimituskulu"), order.Toimkulut, true);
    charge(QStringLiteral("Laskutuslisä"), order.Laskutuslisa, true);
    charge(QStringLiteral("Kuljetusvakuutus"), order.Kuljvaksumma, true);
    // Rounding, like the reminder fee below, is written without a VAT rate even when the order has
    // one.
    charge(QStringLiteral("Senttipyör."), order.Pennipyor, false);
    // The fee needs both the flag and a non-zero amount, since charge still drops a zero.
    if (order.AddReminderFee)
        charge(QStringLiteral("Huomautusmaksu"), order.ReminderFee, false);
}

void TUIX4Finvoice30::WriteVirtualBankBarcode(const BC1Myyntila& order, bool factoring) {
    if (Settings().ReferenceMode == 6)
        return;
    WriteBankBarcode(order, factoring);
}

void TUIX4Finvoice30::WriteInvoiceRow(BC1Myynrivi& row, const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer) {
    WriteInvoiceRowAs(row, order, invoicingCustomer, RateStyle::OneDecimal);
}

void TUIX4Finvoice30::WriteEpiDetails(const BC1Myyntila& order, bool factoring) {
    WriteEpiDetailsAs(order, factoring, true, false);
}

} // namespace orvel
