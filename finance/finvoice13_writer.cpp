/*
 * Fills a Finvoice 1.3 document section by section, each method adding its own part under the root
 * element. Most of the work is handed to the shared FinvoiceWriter methods, with arguments that
 * choose the variant, such as VAT rates as whole numbers. What is particular to this version is
 * done here: seller names split over two elements, and the header's discounts and charges turned
 * into lines of text. SpecificationLines builds those lines from the order and the customer
 * without touching the document, and WriteSpecificationDetails puts each into an element.
 */
#include "finance/finvoice13_writer.h"

#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "finance/finvoice_elements.h"
#include "finance/finvoice_values.h"
#include "sales/model/sales_order.h"

#include <QStringList>

namespace orvel {

namespace {

// The root element starts with nothing but its attributes; the sections are added to it later. The
// declared encoding is ISO-8859-15, and the template itself is plain ASCII.
QByteArray Finvoice13Template() {
    return QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"ISO-8859-15\"?>"
                             "<?xml-stylesheet type=\"text/xsl\" href=\"Finvoice.xsl\"?>"
                             "<Finvoice Version=\"1.3\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\""
                             " xsi:noNamespaceSchemaLocation=\"Finvoice.xsd\"/>");
}

// A name as one element, or two when it is longer than the 35 characters an
// organisation name takes.
void WriteSplitName(XmlElement parent, const QString& name) {
    // A name of 40 characters gives one element with the first 35 and a second with the last 5;
    // one of exactly 35 gives a single element.
    WriteTextElement(parent, QStringLiteral("SellerOrganisationName"), name.left(35));
    if (name.size() > 35)
        WriteTextElement(parent, QStringLiteral("SellerOrganisationName"), name.mid(35));
}

QString Spaces(int count) {
    return QString(count, u' ');
}

} // namespace

TUIX4Finvoice13::TUIX4Finvoice13() : FinvoiceWriter(Finvoice13Template()) {}

void TUIX4Finvoice13::WriteSellerPartyDetails() {
    const CompanySettings& company = Settings();
    XmlElement seller = BeginSellerPartyDetails();
    WriteSplitName(seller, company.CompanyName);
    // The comparison is exact, so names that differ only in case or spacing are both written.
    if (company.InvoicingName != company.CompanyName)
        WriteSplitName(seller, company.InvoicingName);
    EndSellerPartyDetails(seller);
}

void TUIX4Finvoice13::WriteBuyerPartyDetails(const BC1Myyntila& order) {
    WriteBuyerPartyDetailsAs(order, false);
}

void TUIX4Finvoice13::WriteInvoiceDetails(const BC1Myyntila& order, bool factoring, int reminderTextSet) {
    // The order must have an invoicing customer, as the pointer is dereferenced without a test.
    const DO3Asiakas& customer = *order.InvoicingCustomer;
    const bool patientMode = Settings().PatientMode;
    XmlElement details = Root().CreateChildElement(QStringLiteral("InvoiceDetails"));
    WriteInvoiceType(details, order);
    WriteTextElement(details, QStringLiteral("OriginCode"), QStringLiteral("Original"));
    WriteTextElement(details, QStringLiteral("InvoiceNumber"), FinvoiceNumber(order.Laskunumero));
    WriteDateElement(details, QStringLiteral("InvoiceDate"), FinvoiceDate(order.Laskupaiva));
    WriteTextElement(details, QStringLiteral("SellerReferenceIdentifier"), FinvoiceNumber(order.Myyntilista));
    if (!customer.TOIMTUNNISTE.isEmpty())
        WriteTextElement(details, QStringLiteral("BuyersSellerIdentifier"), customer.TOIMTUNNISTE);
    // Patient mode swaps the two order fields: Tilausmerkki then goes out as the order identifier
    // and Tilausnumero as the agreement identifier. The two conditions must stay opposite, or one
    // value would be sent twice and the other lost.
    WriteTextElement(details, QStringLiteral("OrderIdentifier"), patientMode ? order.Tilausmerkki : order.Tilausnumero);
    WriteTextElement(details, QStringLiteral("AgreementIdentifier"),
                     patientMode ? order.Tilausnumero : order.Tilausmerkki);
    WriteInvoiceTotals(details, order);
    WriteVatSpecifications(details, order, RateStyle::WholeNumber);
    WriteInvoiceFreeText(details, order, factoring, reminderTextSet);
    WritePaymentTermsDetails(details, order, false);
}

void TUIX4Finvoice13::WriteVirtualBankBarcode(const BC1Myyntila& order, bool factoring) {
    WriteBankBarcode(order, factoring);
}

void TUIX4Finvoice13::WriteInvoiceRow(BC1Myynrivi& row, const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer) {
    WriteInvoiceRowAs(row, order, invoicingCustomer, RateStyle::WholeNumber);
}

void TUIX4Finvoice13::WriteSpecificationDetails(const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer) {
    // Created before the loop, so the section is there even when the order yields no lines.
    XmlElement details = Root().CreateChildElement(QStringLiteral("SpecificationDetails"));
    for (const QString& line : SpecificationLines(order, invoicingCustomer))
        WriteTextElement(details, QStringLiteral("SpecificationFreeText"), line);
}

void TUIX4Finvoice13::WriteEpiDetails(const BC1Myyntila& order, bool factoring) {
    WriteEpiDetailsAs(order, factoring, false, true);
}

QStringList SpecificationLines(const BC1Myyntila& order, const DO3Asiakas& invoicingCustomer) {
    const QString& currency = order.Valuutta;
    // Starts with a blank so that it can be appended straight to an amount, and is empty when the
    // rate counts as zero. A rate of 25.5 gives " Sis. alv % 25,5".
    const QString vat =
        FinvoiceNotZero(order.Alvpros)
            ? QStringLiteral(" Sis. alv % ") + FormatWithDecimalComma(QStringLiteral("%4.1lf"), order.Alvpros)
            : QString();
    // Pads the amount to eight characters so that the amounts line up: 12.5 in EUR gives "EUR", a
    // blank, three more blanks and "12,50".
    const auto money = [&](double amount) {
        return currency + QLatin1Char(' ') + FormatWithDecimalComma(QStringLiteral("%8.2lf"), amount);
    };
    QStringList lines;
    QStringList discounts;
    // The amount on the order decides whether a discount is shown, while the percentage printed
    // beside it comes from the customer.
    if (FinvoiceNotZero(order.Alennus1))
        discounts << QStringLiteral("Laskualennus ") +
                         FormatWithDecimalComma(QStringLiteral("%5.2lf"), invoicingCustomer.LASKUAL1PROS) +
                         QStringLiteral("% ") + money(order.Alennus1);
    if (FinvoiceNotZero(order.Alennus2))
        discounts << QStringLiteral("Lisälaskualennus ") +
                         FormatWithDecimalComma(QStringLiteral("%5.2lf"), invoicingCustomer.LASKUAL2PROS) +
                         QStringLiteral("% ") + money(order.Alennus2);
    // Both discounts share one line, parted by a blank; with neither there is no line at all.
    if (!discounts.isEmpty())
        lines << discounts.join(QLatin1Char(' '));
    // Label and blanks together make 20 characters in this line and in those below, so that the
    // currency starts in the same column: 9 + 11 here, 12 + 8 for the next. A changed label needs
    // its blank count changed too.
    if (FinvoiceNotZero(order.Toimkulut))
        lines << QStringLiteral("Toim.kulu") + Spaces(11) + money(order.Toimkulut) + vat;
    if (FinvoiceNotZero(order.Laskutuslisa))
        lines << QStringLiteral("Laskutuslisä") + Spaces(8) + money(order.Laskutuslisa) + vat;
    if (FinvoiceNotZero(order.Kuljvaksumma))
        lines << QStringLiteral("Kulj.vak.") + Spaces(11) + money(order.Kuljvaksumma) + vat;
    // Five blanks and a width of four take the same nine characters as the blank and width of
    // eight in money, so 0,02 lines up with the amounts above. No VAT text follows the rounding.
    if (FinvoiceNotZero(order.Pennipyor))
        lines << QStringLiteral("Senttipyör.") + Spaces(9) + currency + Spaces(5) +
                     FormatWithDecimalComma(QStringLiteral("%4.2lf"), order.Pennipyor);
    // The fee needs both the switch and an amount, and is listed without the VAT text.
    if (order.AddReminderFee && FinvoiceNotZero(order.ReminderFee))
        lines << QStringLiteral("Huomautusmaksu") + Spaces(6) + money(order.ReminderFee);
    return lines;
}

} // namespace orvel
