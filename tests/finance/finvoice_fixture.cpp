/*
 * Builds a sample company, invoice and VAT code table for Finvoice tests and returns the written
 * message as bytes. A test fills the shared settings with SetFinvoiceCompany, takes an order from
 * FixtureInvoice, adds product and comment rows, calls Calculate and then WriteInvoiceFile. The
 * order starts without rows, and Calculate has to follow the last one so that the totals cover
 * them all.
 */
#include "tests/finance/finvoice_fixture.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/sales_key_record.h"
#include "finance/finvoice_output.h"

#include <QFile>

#include <map>

namespace orvel::test {

// Overwrites the shared Settings() and does not restore them, so the values last until something
// else sets them. Fields not named here keep what they had.
void SetFinvoiceCompany(const QString& documentDirectory) {
    SettingsValues& s = Settings();
    s.CompanyName = QStringLiteral("Oy Testiyritys Ab");
    s.InvoicingName = QStringLiteral("Testiyritys");
    s.CompanyStreet = QStringLiteral("Teollisuuskatu 5");
    s.CompanyPostal = QStringLiteral("00510 HELSINKI");
    s.CompanyPhone = QStringLiteral("09 123 4567");
    s.CompanyFax = QStringLiteral("09 123 4568");
    s.CompanyBusinessId = QStringLiteral("1234567-8");
    s.CompanyVatNo = QStringLiteral("FI12345678");
    s.CompanyDomicile = QStringLiteral("Helsinki");
    s.CompanyOrgUnit = QStringLiteral("003712345678");
    s.CompanyHomepage = QStringLiteral("www.testiyritys.fi");
    s.CompanyEmail = QStringLiteral("laskut@testiyritys.fi");
    s.BankIban1 = QStringLiteral("FI2112345600000785");
    s.BankBic1 = QStringLiteral("NDEAFIHH");
    s.BankIban2 = QStringLiteral("FI7944052020036082");
    // Blanks around this BIC, unlike the first one, give the writer a value that needs trimming.
    s.BankBic2 = QStringLiteral(" OKOYFIHH ");
    s.BankIban3 = QStringLiteral("FI6680001400001061");
    // The third account has an IBAN but no BIC. Clearing it matters because the settings may still
    // hold a value from an earlier test.
    s.BankBic3.clear();
    s.DocumentDirectory = documentDirectory;
    s.FinvoiceVersion = 1;
}

// The reader captures nothing and its table is static, so it can be copied and kept freely. Each
// call makes a new object that the caller owns.
FinvoiceVatCodeReader FixtureVatCodes() {
    return [](std::int16_t code) -> std::unique_ptr<DO3Alvkoodi> {
        struct Entry {
            double rate;
            const char* text;
            const char* vatCode;
        };
        // Codes 3 and 4 both have a rate of 0 and differ in the text and VATCODE, so the rate
        // alone cannot tell them apart.
        static const std::map<int, Entry> codes{{1, {24, "Alv 24 %", "S"}},
                                                {2, {14, "Alv 14 %", "S"}},
                                                {3, {0, "Veroton myynti", "Z"}},
                                                {4, {0, "Ei alv:n alainen", ""}}};
        const auto found = codes.find(code);
        // An unknown code, such as 5, gives null instead of a default rate.
        if (found == codes.end())
            return nullptr;
        auto vat = std::make_unique<DO3Alvkoodi>();
        vat->ALVPROS = found->second.rate;
        vat->ALVTEXT = QString::fromUtf8(found->second.text);
        vat->VATCODE = QString::fromLatin1(found->second.vatCode);
        return vat;
    };
}

// The caller owns the order. It has no rows or calculated totals yet, and tests may change any
// field before adding them.
std::unique_ptr<BC1Myyntila> FixtureInvoice() {
    auto order = std::make_unique<BC1Myyntila>();
    BC1Myyntila& o = *order;
    o.Myyntilista = 501;
    o.Tila = 200;
    o.Laskunimi = QStringLiteral("Asiakas Oy");
    o.Laskuosasto = QStringLiteral("Ostoreskontra");
    o.Laskukatuos = QStringLiteral("Asiakaskatu 1");
    o.Laskupostios = QStringLiteral("33100 TAMPERE");
    o.Toimnimi = QStringLiteral("Asiakas Oy Varasto");
    o.Toimosasto = QString();
    o.Toimkatuos = QStringLiteral("Varastotie 9");
    o.Toimpostios = QStringLiteral("33900 TAMPERE");
    o.Tilausnumero = QStringLiteral("T-77");
    o.Tilausmerkki = QStringLiteral("Matti M");
    o.Toimpaiva = DateToDayNumber(QDate(2024, 3, 1));
    o.Toimehto = QStringLiteral("Vapaasti varastossa");
    o.Toimtapa = QStringLiteral("Nouto");
    o.Mkehtoteksti = QStringLiteral("14 pv netto");
    o.Alvpros = 24;
    o.Laskupaiva = DateToDayNumber(QDate(2024, 3, 5));
    o.Laskunumero = 123;
    // Keep the dates and the terms text in step: 5 March plus 14 days is 19 March, as "14 pv
    // netto" says.
    o.Nettopaiva = DateToDayNumber(QDate(2024, 3, 19));
    o.Korkopros = 8;
    o.Valuutta = QStringLiteral("EUR");
    o.Key.Laskulaji = 0;
    // The same number as Laskunumero above; change both together.
    o.Key.Lasku = 123;
    SetKeyPankkiviite(o.Key, QStringLiteral("00000000000001232"));

    DO3Asiakas& customer = *o.InvoicingCustomer;
    // Copied from the order, so the order's names must be set before this point; a later change to
    // Laskunimi does not reach the customer.
    customer.NIMI = o.Laskunimi;
    customer.VATNUMERO = QStringLiteral("7654321-0");
    customer.ASIAKASNO = 4711;
    customer.Address->MAA = QStringLiteral("SUOMI");
    customer.Flags.SmallInvoiceSurcharge = false;
    customer.Flags.NoCdataInEInvoice = false;

    DO3Asiakas& delivery = *o.DeliveryCustomer;
    delivery.NIMI = o.Toimnimi;
    delivery.NIMI3 = QStringLiteral("Tampereen toimipiste");
    delivery.VATNUMERO = QStringLiteral("FI76543210");
    delivery.Address->MAA = QStringLiteral("SUOMI");

    // The blanks around the surname are part of the test data.
    o.Salesperson->SUKUNIMI = QStringLiteral(" Myyjä ");
    o.Salesperson->ETUNIMET = QStringLiteral("Maija");
    o.Salesperson->PUHELIN = QStringLiteral("040 555 1234");
    o.PaymentTerms->KASSAPROS = 2;
    return order;
}

BC1Myynrivi& AddProductRow(BC1Myyntila& order, const QString& code, const QString& name, double quantity, double price,
                           std::int16_t vatCode, std::int16_t vatKey) {
    auto row = std::make_unique<BC1Myynrivi>();
    // Numbers start at 1 and follow the current row count; comment rows use the same series, so
    // product, comment, product gives 1, 2, 3.
    row->Rivi = static_cast<std::int16_t>(order.Rows.size() + 1);
    row->Ryhma = QStringLiteral("10");
    row->Tuotenumero = code;
    row->Tuotenimi = name;
    row->Maara = quantity;
    row->Yksikko = QStringLiteral("kpl");
    row->Hinta = price;
    row->Alvkoodi = vatCode;
    row->Sisalvpros = 0;
    row->Maksalvpros = vatKey;
    order.Rows.push_back(std::move(row));
    // The local pointer is empty after the move, so the row is reached through the list. The
    // reference lets a test adjust the row before Calculate and stays valid when more rows are
    // added, as the list holds pointers.
    return *order.Rows.back();
}

// Sets only the number, the comment mark and the text; quantity, price and VAT fields keep their
// defaults.
void AddCommentRow(BC1Myyntila& order, const QString& text) {
    auto row = std::make_unique<BC1Myynrivi>();
    row->Rivi = static_cast<std::int16_t>(order.Rows.size() + 1);
    row->IsComment = 1;
    row->CommentText = text;
    order.Rows.push_back(std::move(row));
}

void Calculate(BC1Myyntila& order) {
    order.CalcTotals(0, 200);
}

// Reads back the file at the path the writer returns. If it cannot be opened the result is empty,
// so a test should check for content before looking for what is absent.
QByteArray WriteInvoiceFile(BC1Myyntila& order, int reminderTextSet) {
    const QString path = WriteFinvoiceMessage(order, reminderTextSet, FixtureVatCodes());
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace orvel::test
