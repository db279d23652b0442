// Finvoice 3.0 messages of invoices held in memory, as the print controller
// writes them: BM_Finvoice30Writer builds each message with the writer's
// document model and serialises it in ISO-8859-15; BM_PlainStreamWriter
// writes the same elements with the same values straight through a
// QXmlStreamWriter, the least any writer could do. Each iteration writes
// kMessages messages of kPool different invoices of kRowsPerInvoice rows and
// reports "messages_per_s"; the ratio of the two times is the writer's cost.
#include "bench/bench_size.h"
#include "core/date_helpers.h"
#include "core/iban_barcode.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/sales_key_record.h"
#include "finance/finvoice30_writer.h"
#include "finance/finvoice_elements.h"
#include "finance/finvoice_output.h"
#include "finance/finvoice_values.h"
#include "sales/model/sales_order.h"

#include <QBuffer>
#include <QDate>
#include <QXmlStreamWriter>

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

using namespace orvel;

// Invoice n % kPool is used for message n, so with 10000 messages and 100 invoices each invoice is
// written 100 times per iteration, and with 20 and 5 it is written four times.
const int kMessages = BenchSize(10000, 20);
constexpr int kRowsPerInvoice = 10;
const int kPool = BenchSize(100, 5);

// Fills the settings object that Settings() returns by reference, so it has to run before a
// message is written: PlainFinvoice::Write reads the seller, bank and barcode values from there.
void SetCompany() {
    SettingsValues& s = Settings();
    s.CompanyName = QStringLiteral("Oy Testiyritys Ab");
    // Differs from CompanyName on purpose of the comparison in PlainFinvoice::Write, which writes
    // the trading name element only when the two are unequal.
    s.InvoicingName = QStringLiteral("Testiyritys");
    s.CompanyStreet = QStringLiteral("Teollisuuskatu 5");
    s.CompanyPostal = QStringLiteral("00510 HELSINKI");
    s.CompanyPhone = QStringLiteral("09 123 4567");
    s.CompanyBusinessId = QStringLiteral("1234567-8");
    s.CompanyVatNo = QStringLiteral("FI12345678");
    s.CompanyDomicile = QStringLiteral("Helsinki");
    s.CompanyOrgUnit = QStringLiteral("003712345678");
    s.CompanyEmail = QStringLiteral("laskut@testiyritys.fi");
    s.BankIban1 = QStringLiteral("FI2112345600000785");
    s.BankBic1 = QStringLiteral("NDEAFIHH");
}

// Stands in for a lookup of VAT codes: code 3 is the zero-rated sale, and every other code gets
// the standard text. Both benchmarks call it, one through ReadVatCode and the other directly from
// Row, so neither reads a database for it.
std::unique_ptr<DO3Alvkoodi> VatCode(std::int16_t code) {
    auto vat = std::make_unique<DO3Alvkoodi>();
    vat->ALVTEXT = code == 3 ? QStringLiteral("Veroton myynti") : QStringLiteral("Alv");
    vat->VATCODE = code == 3 ? QStringLiteral("Z") : QStringLiteral("S");
    return vat;
}

// Builds one invoice whose values depend on i alone, so both benchmarks get the same data. The
// caller owns the result.
std::unique_ptr<BC1Myyntila> MakeInvoice(int i) {
    auto order = std::make_unique<BC1Myyntila>();
    BC1Myyntila& o = *order;
    o.Myyntilista = 1000 + i;
    o.Tila = 200;
    o.Laskunumero = 5000 + i;
    o.Laskunimi = QStringLiteral("Asiakas %1 Oy").arg(i);
    o.Laskukatuos = QStringLiteral("Asiakaskatu 1");
    o.Laskupostios = QStringLiteral("33100 TAMPERE");
    o.Toimnimi = o.Laskunimi;
    o.Toimkatuos = QStringLiteral("Varastotie 9");
    o.Toimpostios = QStringLiteral("33900 TAMPERE");
    o.Tilausnumero = QStringLiteral("T-%1").arg(i);
    o.Tilausmerkki = QStringLiteral("Matti");
    // Both dates are day numbers, so the due date is plain addition: 5 March 2024 plus 14 gives 19
    // March, in step with the term text below.
    o.Toimpaiva = o.Laskupaiva = DateToDayNumber(QDate(2024, 3, 5));
    o.Nettopaiva = o.Laskupaiva + 14;
    o.Mkehtoteksti = QStringLiteral("14 pv netto");
    o.Alvpros = 24;
    o.Korkopros = 8;
    // Gives 0, 9.9 and 19.8 in turn, so every third invoice has no delivery charge and goes
    // without the ChargeDetails element.
    o.Toimkulut = (i % 3) * 9.9;
    SetKeyPankkiviite(o.Key, QString::number(12300 + i));
    o.InvoicingCustomer->VATNUMERO = QStringLiteral("7654321-0");
    o.InvoicingCustomer->ASIAKASNO = 4000 + i;
    // PlainFinvoice reads neither of these flags: it writes the article fields as CDATA whatever
    // they say. Turning one on here would therefore leave the plain side's output as it is.
    o.InvoicingCustomer->Flags.SmallInvoiceSurcharge = false;
    o.InvoicingCustomer->Flags.NoCdataInEInvoice = false;
    o.Salesperson->SUKUNIMI = QStringLiteral("Myyjä");
    o.Salesperson->ETUNIMET = QStringLiteral("Maija");
    for (int r = 0; r < kRowsPerInvoice; ++r) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Rivi = static_cast<std::int16_t>(r + 1);
        row->Ryhma = QStringLiteral("10");
        row->Tuotenumero = QStringLiteral("A-%1").arg(r * 7 + i);
        row->Tuotenimi = QStringLiteral("Tuote numero %1 & osa").arg(r);
        row->Maara = 1 + r % 4;
        row->Yksikko = QStringLiteral("kpl");
        // Prices run from 2.5 to 301.5; for invoice 1 and row index 2 the remainder is 7 + 26 = 33
        // and the price 35.5.
        row->Hinta = 2.5 + (i * 7 + r * 13) % 300;
        // Row indexes 0, 3, 6 and 9 carry a discount; the others hold an empty string, for which
        // the discount element is left out.
        row->Alennus = r % 3 == 0 ? QStringLiteral("10") : QString();
        // Row indexes 0 and 5 are zero-rated. The code and the rate on the next line must use the
        // same condition, because Row takes the free text from the code but decides by the rate
        // whether to write it.
        row->Alvkoodi = r % 5 == 0 ? 3 : 1;
        // The row's rate is in tenths of a percent, 240 for 24 %, while Alvpros of the order above
        // is in whole percent.
        row->Maksalvpros = r % 5 == 0 ? 0 : 240;
        o.Rows.push_back(std::move(row));
    }
    // Comes after the last row is added, since totals taken earlier would miss rows. Nothing else
    // in this function sets the totals and VAT slots that the message prints.
    o.CalcTotals(0, 200);
    return order;
}

// Each benchmark calls this before its timed loop, so building the invoices is not measured and
// neither benchmark sees rows that the other has changed.
std::vector<std::unique_ptr<BC1Myyntila>> MakeInvoices() {
    SetCompany();
    std::vector<std::unique_ptr<BC1Myyntila>> invoices;
    for (int i = 0; i < kPool; ++i)
        invoices.push_back(MakeInvoice(i));
    return invoices;
}

void BM_Finvoice30Writer(benchmark::State& state) {
    const std::vector<std::unique_ptr<BC1Myyntila>> invoices = MakeInvoices();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int n = 0; n < kMessages; ++n) {
            // A new writer for each message starts from an empty document, and its construction
            // and destruction count in the measured time.
            TUIX4Finvoice30 writer;
            writer.ReadVatCode = VatCode;
            WriteFinvoiceSections(writer, *invoices[static_cast<std::size_t>(n % kPool)], 0);
            // Matches setAutoFormatting in PlainFinvoice, so both sides also pay for line breaks
            // and indentation.
            writer.VekObjModel->SetFormattedOutput(true);
            // The size is summed and handed to DoNotOptimize after the loop, which keeps the
            // compiler from dropping the work as unused.
            bytes += writer.VekObjModel->SaveToMemory().size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    // The library multiplies this count by the iterations and divides by the measured time: 10000
    // messages in iterations of 2 seconds show as 5000 per second.
    state.counters["messages_per_s"] = benchmark::Counter(kMessages, benchmark::Counter::kIsIterationInvariantRate);
}

// The same elements, values and order as the writer, streamed.
class PlainFinvoice {
public:
    // The buffer is not owned; it must be open for writing and outlive this object.
    explicit PlainFinvoice(QBuffer* buffer) : xml_(buffer) { xml_.setAutoFormatting(true); }

    // Writes one whole document, each element going to the buffer at once with nothing kept to
    // amend later. The order is not const because numbering the rows and calculating their print
    // prices change it. Each Start needs its own End, or the elements that follow would nest
    // wrongly.
    void Write(BC1Myyntila& o) {
        const SettingsValues& s = Settings();
        const QString& cur = o.Valuutta;
        xml_.writeStartDocument();
        xml_.writeProcessingInstruction(QStringLiteral("xml-stylesheet"),
                                        QStringLiteral("type=\"text/xsl\" href=\"Finvoice.xsl\""));
        xml_.writeStartElement(QStringLiteral("Finvoice"));
        // The namespace and the attributes must follow the root's start tag directly, because the
        // first child element closes that tag. The declaration comes before the attribute that
        // uses its prefix.
        xml_.writeNamespace(QStringLiteral("http://www.w3.org/2001/XMLSchema-instance"), QStringLiteral("xsi"));
        xml_.writeAttribute(QStringLiteral("Version"), QStringLiteral("3.0"));
        xml_.writeAttribute(QStringLiteral("xsi:noNamespaceSchemaLocation"), QStringLiteral("Finvoice3.0.xsd"));

        Start("SellerPartyDetails");
        Text("SellerPartyIdentifier", s.CompanyBusinessId);
        Text("SellerOrganisationName", s.CompanyName);
        if (s.InvoicingName != s.CompanyName)
            Text("SellerOrganisationTradingName", s.InvoicingName);
        Text("SellerOrganisationTaxCode", s.CompanyVatNo);
        Start("SellerPostalAddressDetails");
        // Both strings are reused for the seller, buyer and delivery addresses, so each split of a
        // postal line has to come before the elements that write its town and code.
        QString town, code;
        FinvoiceTownAndPostCode(s.CompanyPostal, town, code);
        Text("SellerStreetName", s.CompanyStreet);
        Text("SellerTownName", town);
        Text("SellerPostCodeIdentifier", code);
        Text("CountryCode", QStringLiteral("FI"));
        Text("CountryName", QStringLiteral("FINLAND"));
        End();
        End();
        Text("SellerOrganisationUnitNumber", s.CompanyOrgUnit);
        Text("SellerContactPersonName", o.Salesperson->GetFullName().trimmed());
        Start("SellerCommunicationDetails");
        Text("SellerPhoneNumberIdentifier", o.Salesperson->PUHELIN);
        End();
        Start("SellerInformationDetails");
        Text("SellerHomeTownName", s.CompanyDomicile);
        Text("SellerPhoneNumber", s.CompanyPhone);
        Text("SellerFaxNumber", s.CompanyFax);
        Text("SellerCommonEmailaddressIdentifier", s.CompanyEmail);
        Text("SellerWebaddressIdentifier", s.CompanyHomepage);
        Start("SellerAccountDetails");
        Attributed("SellerAccountID", "IdentificationSchemeName", QStringLiteral("IBAN"), s.BankIban1);
        Attributed("SellerBic", "IdentificationSchemeName", QStringLiteral("BIC"), s.BankBic1);
        End();
        End();

        const DO3Asiakas& c = *o.InvoicingCustomer;
        Start("BuyerPartyDetails");
        // The customer's one VATNUMERO supplies three elements, each through its own conversion:
        // this identifier, the tax code and the organisation unit number.
        Text("BuyerPartyIdentifier", ToPartyIdentifier(c.VATNUMERO));
        Text("BuyerOrganisationName", o.Laskunimi);
        Text("BuyerOrganisationTaxCode", ToTaxCode(c.VATNUMERO));
        Start("BuyerPostalAddressDetails");
        FinvoiceTownAndPostCode(o.Laskupostios, town, code);
        Text("BuyerStreetName", o.Laskukatuos);
        Text("BuyerTownName", town);
        Text("BuyerPostCodeIdentifier", code);
        End();
        End();
        Text("BuyerOrganisationUnitNumber", ToOrganisationUnitNumber(c.VATNUMERO));
        Start("DeliveryPartyDetails");
        Text("DeliveryOrganisationName", o.Toimnimi);
        Start("DeliveryPostalAddressDetails");
        FinvoiceTownAndPostCode(o.Toimpostios, town, code);
        Text("DeliveryStreetName", o.Toimkatuos);
        Text("DeliveryTownName", town);
        Text("DeliveryPostCodeIdentifier", code);
        End();
        End();
        Start("DeliveryDetails");
        Date("DeliveryDate", o.Toimpaiva);
        Text("DeliveryMethodText", o.Toimtapa);
        Text("DeliveryTermsText", o.Toimehto);
        End();

        Start("InvoiceDetails");
        Text("InvoiceTypeCode", QStringLiteral("INV01"));
        Text("InvoiceTypeText", QStringLiteral("LASKU"));
        Text("OriginCode", QStringLiteral("Original"));
        Text("InvoiceNumber", FinvoiceNumber(o.Laskunumero));
        Date("InvoiceDate", o.Laskupaiva);
        Text("SellerReferenceIdentifier", FinvoiceNumber(o.Myyntilista));
        Text("SellersBuyerIdentifier", FinvoiceNumber(c.ASIAKASNO));
        Text("OrderIdentifier", o.Tilausnumero);
        Text("AgreementIdentifier", o.Tilausmerkki);
        Amount("RowsTotalVatExcludedAmount", cur, o.RowsNetTotal);
        // Tilausyht includes VAT, so the tax is taken off and the reminder fee added: a total of
        // 124 with 24 of VAT and no fee gives 100.
        Amount("InvoiceTotalVatExcludedAmount", cur, o.Tilausyht - o.Alvosuus + o.ReminderFee);
        Amount("InvoiceTotalVatAmount", cur, o.Alvosuus);
        // The barcode and the payment instruction below take their amount from the same call, so
        // the sum to pay agrees in all three places.
        Amount("InvoiceTotalVatIncludedAmount", cur, FinvoicePayment(o, false).amount);
        // Slots with a negative key or a net sum of zero get no specification. The key is the rate
        // in tenths of a percent, so 240 is written as 24 %.
        for (const VatSlot& slot : o.VatSlots.Slots) {
            if (slot.key < 0 || !FinvoiceNotZero(slot.net))
                continue;
            Start("VatSpecificationDetails");
            Amount("VatBaseAmount", cur, slot.net);
            Text("VatRatePercent", FinvoicePercent(slot.key * 0.1));
            Amount("VatRateAmount", cur, slot.vat);
            End();
        }
        Start("PaymentTermsDetails");
        Text("PaymentTermsFreeText", o.Mkehtoteksti);
        Date("InvoiceDueDate", o.Nettopaiva);
        Start("PaymentOverDueFineDetails");
        Text("PaymentOverDueFineFreeText", QStringLiteral("Viivästyskorko"));
        Text("PaymentOverDueFinePercent", FinvoicePercent(o.Korkopros));
        End();
        End();
        if (FinvoiceNotZero(o.Toimkulut)) {
            Start("ChargeDetails");
            Text("ReasonText", QStringLiteral("Toimituskulu"));
            Amount("Amount", cur, o.Toimkulut);
            Text("VatRatePercent", FinvoicePercent(o.Alvpros));
            End();
        }
        End();
        Start("PaymentStatusDetails");
        Text("PaymentStatusCode", QStringLiteral("NOTPAID"));
        End();
        Text("VirtualBankBarcode",
             BuildBankBarcode(s.BankIban1, o.Nettopaiva, KeyPankkiviite(o.Key), FinvoicePayment(o, false).amount));

        // Has to precede the loop, as a row that has been streamed can no longer be changed.
        SetRowOrderNumbers(o);
        for (const std::unique_ptr<BC1Myynrivi>& row : o.Rows)
            Row(*row, o);

        Start("EpiDetails");
        Start("EpiIdentificationDetails");
        // The only value that comes from neither the invoice nor the settings: it follows the day
        // of the run.
        Date("EpiDate", DateToDayNumber(QDate::currentDate()));
        Text("EpiReference", QString());
        End();
        Start("EpiPartyDetails");
        Start("EpiBfiPartyDetails");
        Attributed("EpiBfiIdentifier", "IdentificationSchemeName", QStringLiteral("BIC"), s.BankBic1);
        End();
        Start("EpiBeneficiaryPartyDetails");
        // Cuts the name to at most 35 characters; the name set in SetCompany is shorter and passes
        // whole.
        Text("EpiNameAddressDetails", s.InvoicingName.left(35));
        Text("EpiBei", s.CompanyBusinessId);
        Attributed("EpiAccountID", "IdentificationSchemeName", QStringLiteral("IBAN"), s.BankIban1);
        End();
        End();
        Start("EpiPaymentInstructionDetails");
        Attributed("EpiRemittanceInfoIdentifier", "IdentificationSchemeName", QStringLiteral("SPY"),
                   KeyPankkiviite(o.Key));
        // The currency is fixed to EUR here, whereas the invoice and row amounts carry the order's
        // own currency.
        Amount("EpiInstructedAmount", QStringLiteral("EUR"), FinvoicePayment(o, false).amount);
        Attributed("EpiCharge", "ChargeOption", QStringLiteral("SHA"), QStringLiteral("SHA"));
        Date("EpiDateOptionDate", o.Nettopaiva);
        End();
        End();
        // Also closes the Finvoice root element, which has no End call of its own.
        xml_.writeEndDocument();
    }

private:
    void Row(BC1Myynrivi& row, const BC1Myyntila& o) {
        const QString& cur = o.Valuutta;
        // Must run before the prices below are read. It is repeated each time the same invoice is
        // written, so its cost is part of the measured time.
        row.CalcPrintPrices();
        const std::unique_ptr<DO3Alvkoodi> vat = VatCode(row.Alvkoodi);
        Start("InvoiceRow");
        CData("ArticleIdentifier", row.Tuotenumero);
        CData("ArticleName", row.Tuotenimi);
        const QString quantity = FinvoiceAmount(row.Maara);
        Attributed("DeliveredQuantity", "QuantityUnitCode", row.Yksikko, quantity);
        Attributed("InvoicedQuantity", "QuantityUnitCode", row.Yksikko, quantity);
        const QString unit = cur + QLatin1Char('/') + row.Yksikko;
        // These two elements carry two attributes each, so they are written out here instead of
        // through Attributed, which takes one. With currency EUR and unit kpl the second attribute
        // reads EUR/kpl.
        for (const auto& [name, price] : {std::pair{"UnitPriceAmount", row.PriceExclVat},
                                          std::pair{"UnitPriceVatIncludedAmount", row.PriceInclVat}}) {
            xml_.writeStartElement(QLatin1String(name));
            xml_.writeAttribute(QStringLiteral("AmountCurrencyIdentifier"), cur);
            xml_.writeAttribute(QStringLiteral("UnitPriceUnitCode"), unit);
            xml_.writeCharacters(FinvoiceUnitPrice(price));
            xml_.writeEndElement();
        }
        Text("RowIdentifier", row.EInvoiceText);
        // Only zero-rated rows explain themselves with the text of their VAT code.
        if (row.Maksalvpros == 0)
            CData("RowFreeText", vat->ALVTEXT);
        if (!row.Alennus.isEmpty())
            Text("RowDiscountPercent", row.Alennus);
        Text("RowVatRatePercent", FinvoicePercent(row.Maksalvpros * 0.1));
        Text("RowVatCode", vat->VATCODE);
        Amount("RowVatAmount", cur, row.VatTotal);
        Amount("RowVatExcludedAmount", cur, row.NetTotal);
        Amount("RowAmount", cur, row.GrossTotal);
        End();
    }

    void Start(const char* name) { xml_.writeStartElement(QLatin1String(name)); }
    // Closes the innermost open element; no name is checked, so a missing or extra call shows only
    // in the nesting.
    void End() { xml_.writeEndElement(); }
    // An empty text still writes the element, as with EpiReference; a caller that wants it left
    // out has to test first.
    void Text(const char* name, const QString& text) { xml_.writeTextElement(QLatin1String(name), text); }
    // The text goes out unescaped, so the & in the product names stays a plain character.
    void CData(const char* name, const QString& text) {
        Start(name);
        xml_.writeCDATA(text);
        End();
    }
    // The attribute has to be written before the text, since the text closes the start tag.
    void Attributed(const char* name, const char* attribute, const QString& value, const QString& text) {
        Start(name);
        xml_.writeAttribute(QLatin1String(attribute), value);
        xml_.writeCharacters(text);
        End();
    }
    void Amount(const char* name, const QString& currency, double amount) {
        Attributed(name, "AmountCurrencyIdentifier", currency, FinvoiceAmount(amount));
    }
    // Takes a day number, so 5 March 2024 is written as 20240305.
    void Date(const char* name, int day) { Attributed(name, "Format", QStringLiteral("CCYYMMDD"), FinvoiceDate(day)); }

    QXmlStreamWriter xml_;
};

void BM_PlainStreamWriter(benchmark::State& state) {
    const std::vector<std::unique_ptr<BC1Myyntila>> invoices = MakeInvoices();
    for (auto _ : state) {
        qsizetype bytes = 0;
        for (int n = 0; n < kMessages; ++n) {
            // A fresh array for each message makes its growth part of the measured time, and its
            // size is that of one message alone.
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            // The temporary writer is gone at the end of this statement, before the size of the
            // data is read.
            PlainFinvoice(&buffer).Write(*invoices[static_cast<std::size_t>(n % kPool)]);
            bytes += data.size();
        }
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["messages_per_s"] = benchmark::Counter(kMessages, benchmark::Counter::kIsIterationInvariantRate);
}

} // namespace

// No iteration count is set, so the library picks one for each benchmark; the times per iteration
// stay comparable because both write kMessages messages.
BENCHMARK(BM_Finvoice30Writer)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainStreamWriter)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
