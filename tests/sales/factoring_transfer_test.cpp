/*
 * Tests the factoring transfer, which turns chosen sales invoices into a bank file of
 * 400-character records, marks their receivables and takes a run number from a series. A fixture
 * test adds invoices with Add(), builds the list with BuildList(), picks rows with Select() and
 * hands them to Run(), in that order. It then compares the file, the flag bits, the shown marks
 * and the next run number. The failure tests use hooks, settings and a second process killed
 * midway, and expect file and marks to stand or fall together. The last tests call the field and
 * record functions without a database.
 */
#include "sales/factoring/factoring_transfer.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/reports/report_row.h"
#include "data/reports/sales_invoice_list.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/ini/code_page.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/outgoing_file_steps.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <map>
#include <vector>

namespace orvel::test {
namespace {

int FactoringDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

QString FactoringBlanks(int n) {
    return QString(n, QLatin1Char(' '));
}
QString FactoringZeros(int n) {
    return QString(n, QLatin1Char('0'));
}
// One expected record, written out field by field.
QString FactoringLine(std::initializer_list<QString> fields) {
    QString line;
    for (const QString& field : fields)
        line += field;
    // Counts characters, not bytes. A wrong column width in an expected record is reported here
    // together with the line itself, apart from the later comparison with the written file.
    EXPECT_EQ(line.size(), 400) << line.toStdString();
    return line;
}
// The last record ends in CR LF like the others. For the letters used here Latin-1 gives the same
// bytes as Windows-1252, so the expected bytes do not depend on the code page encoder.
QByteArray FactoringFile(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    return bytes;
}

// What Add() needs to write one invoice. The trailing defaults describe an open domestic
// receivable without flags, so a test spells out only what differs from that.
struct FactoredInvoice {
    std::int32_t list;
    std::int32_t number;
    std::int32_t customer; // party id
    // Kind 0 is written with code 01 and kind 2, a credit note, with 02. Kind 1 is a cash invoice,
    // which the list view leaves out.
    int kind;
    double total;
    // A day number, with 0 for no cash discount date. The discount column then stays empty in KR01
    // and zero in LA01, although the payment terms carry a percentage.
    int cashDate;
    const char* reference;
    // Goes into Toiminta unchanged. Bit 0x800 is the factoring mark; the tests use other bits to
    // see that they survive marking and unmarking.
    std::int16_t flags = 0;
    // Decides whether the receivable goes into MYYNMAKS instead of MYYNSAAT. A paid invoice is
    // still listed, but it cannot be transferred.
    bool paid = false;
    int type = 0;
};

// Open receivables of March 2025 in MYYNSAAT with their headers, two
// customers and the payment terms "1" with a cash discount of 2 %, the
// factoring contract in the settings and the transfer files going to bank.
class FactoringTransferTest : public OlderFamilyTest {
protected:
    FactoringTransferTest() {
        SettingsValues& s = Settings();
        s.CompanyName = QStringLiteral("Testiyhtiö Oy");
        s.CompanyBusinessId = QStringLiteral("1234567-8");
        s.BankFileDirectory1 = bank.path();
        UseLa01();
        TDB3Numesarj series(&database(), true);
        DO3Numesarj row;
        // NextRunNumber() reads this same record 19 back. With LUKUARVO at 7 the first transfer
        // returns 7, names its file 000007.FE and leaves 8 behind.
        row.RecordId = 19;
        row.SELITE = QStringLiteral("Factoring");
        row.LUKUARVO = 7;
        row.MAXARVO = 999999;
        EXPECT_EQ(series.AppendObject(&row), 0);
        DO3Maksehto terms;
        // Add() gives its headers the terms "1", so these must exist under that code. The 2 %
        // takes effect only for an invoice that also has a cash date.
        terms.RecordId = database().NewRecordId();
        terms.MAKSEHTOTUNNUS = QStringLiteral("1");
        terms.KASSAPROS = 2;
        EXPECT_EQ(TDB3Maksehto(&database(), true).AppendObject(&terms), 0);

        headers = std::make_unique<TDB1AMyyntila>(db(), false);
        open = std::make_unique<TDB1AMyynsaat>(db(), false);
        paid = std::make_unique<TDB1AMyynmaks>(db(), false);
        Ready(*headers);
        Ready(*open);
        Ready(*paid);
        rautakauppa = AddCustomer(501, QStringLiteral("Rautakauppa Oy"), 0);
        // Sales type 2 makes a transfer refuse this buyer for its country code, while the customer
        // of type 0 is written as FI.
        ulkomaa = AddCustomer(502, QStringLiteral("Außenhandel GmbH"), 2);
    }

    // LA01 wants a contract number of five characters and a contract id of three. The number
    // column is six wide, so the records hold "12345 " with a blank.
    static void UseLa01() {
        SettingsValues& s = Settings();
        s.FactoringApplicationId = QStringLiteral("LA01");
        s.FactoringContractNo = QStringLiteral("12345");
        s.FactoringCompanyCode = QStringLiteral("RY");
        s.FactoringContractId = QStringLiteral("ABC");
    }
    // The other application ids want a contract number of six characters and no contract id. The
    // id has to be cleared because the constructor has already set the LA01 values, and a leftover
    // "ABC" would be refused.
    static void UseBasic() {
        SettingsValues& s = Settings();
        s.FactoringApplicationId = QStringLiteral("KR01");
        s.FactoringContractNo = QStringLiteral("123456");
        s.FactoringCompanyCode = QStringLiteral("RY");
        s.FactoringContractId.clear();
    }

    // Returns the record id, which receivables use to point at their customer. It is not the
    // customer number, which is what the file shows: 501 becomes "000501".
    std::int32_t AddCustomer(std::int32_t number, const QString& name, std::int16_t salesType) {
        CBUS3Asiakas business(std::make_unique<TDB3Asiakas>(&database(), true));
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = name.toUpper();
        c->ASIAKASNO = number;
        c->MYYNTYYPPI = salesType;
        c->SetNamesAndAddress(name, QStringLiteral("Keskusvarasto"), "", QStringLiteral("Tehdaskatu 5"),
                              QStringLiteral("33100 Tampere"), "", "");
        // The leading blank and the dash are there to be dropped: the ten-column field must read
        // "23456789  ". Phone and fax lose their dashes too, but the blank inside the phone number
        // stays, giving "03123 456".
        c->VATNUMERO = QStringLiteral(" 2345678-9");
        c->PUHELIN = QStringLiteral("03-123 456");
        c->FAKSI = QStringLiteral("03-123-457");
        EXPECT_EQ(business.Save(1), 0);
        return c->RecordId;
    }

    // Writes a header and its receivable, which share the list number, invoice number and date. A
    // failing ASSERT leaves only this function, so the calling test runs on, and it is also why
    // the return type must be void.
    void Add(const FactoredInvoice& i) {
        COB1Myyntila header;
        header.Myyntilista = i.list;
        header.Laskunumero = i.number;
        header.Laskupaiva = FactoringDay(2025, 3, 10);
        header.Nettopaiva = FactoringDay(2025, 3, 24);
        header.Kassapaiva = i.cashDate;
        header.Toimpaiva = FactoringDay(2025, 3, 7);
        header.Maksuehto = QStringLiteral("1");
        // The header names customer 501 whatever i.customer says. Only LaskuasID in the receivable
        // tells the two customers apart, and that is enough for the refusal of the foreign buyer.
        header.Laskuasnum = 501;
        header.Laskunimi = QStringLiteral("Rautakauppa Oy");
        header.Tilausyht = i.total;
        header.Valuutta = QStringLiteral("EUR");
        header.Laskutuskurssi = FimPerEur;
        ASSERT_EQ(headers->AppendObject(&header), 0);
        COB1Myynkeyt key;
        key.Lista = i.list;
        key.Lasku = i.number;
        key.Laskupaiva = header.Laskupaiva;
        key.LaskuasID = i.customer;
        key.Laskulaji = static_cast<std::int16_t>(i.kind);
        key.Laskutyyppi = static_cast<std::int16_t>(i.type);
        key.Laskusumma = i.total;
        key.Pankkiviite = QString::fromLatin1(i.reference);
        key.Toiminta = i.flags;
        // The cast gives both branches of the conditional the common base type; without it the two
        // table classes would have no type in common.
        ASSERT_EQ((i.paid ? static_cast<TDB1AMyynkeyt&>(*paid) : *open).AppendObject(&key), 0);
    }

    // The factoring list of March, as the window shows it.
    void BuildList() {
        // A fresh list on each call, so that invoices added since the last one are found. The kill
        // test relies on this when it adds two more invoices per step.
        list = std::make_unique<TDR3Factoring>(db(), &database());
        list->PrepareWorkTable(QStringLiteral("RAP109"), 1);
        ReportCriteria period;
        // Add() dates its invoices 10 March 2025, which lies inside this period.
        period.DateFrom = FactoringDay(2025, 3, 1);
        period.DateTo = FactoringDay(2025, 3, 31);
        list->Build(period);
        ASSERT_EQ(list->Ready, 1);
        // Narrows the rows already built. In the KR01 test the cash invoice of kind 1 and the
        // invoice of type 1 drop out, while the credit note of kind 2 stays.
        list->ApplyCondition(SalesInvoiceViewCondition(InvoiceListView::DomesticCharge, {}).condition);
    }

    // The shown rows, read anew.
    std::deque<DO3Raportti>& Rows() {
        // This destroys the rows handed out before. Pointers from an earlier Select() must not be
        // used after another call of Rows(), Select() or MarksShown().
        rows.clear();
        for (list->VEKTable.First(); !list->VEKTable.Eof(); list->VEKTable.Next())
            list->ReadFields(&rows.emplace_back());
        // Puts the cursor back to the first row, because CBUS3Factoring is given this same list
        // object.
        list->VEKTable.First();
        return rows;
    }
    // The pointers follow the order of the numbers given, not that of the list, and point into the
    // member rows.
    std::vector<const DO3Raportti*> Select(std::initializer_list<std::int32_t> numbers) {
        std::vector<const DO3Raportti*> chosen;
        Rows();
        for (const std::int32_t number : numbers)
            for (const DO3Raportti& row : rows)
                if (row.LASKUNO == number)
                    chosen.push_back(&row);
        // An invoice that the view has filtered out makes the count fall short, so a test learns
        // that its selection was incomplete before it looks at the transfer.
        EXPECT_EQ(chosen.size(), numbers.size());
        return chosen;
    }

    // Returns the run number of the file, or 0 when nothing was sent. The two hooks are empty by
    // default; failMark makes single marks fail and failNaming makes the final naming of the file
    // fail.
    std::int32_t Run(const std::vector<const DO3Raportti*>& chosen, std::function<bool(int)> failMark = {},
                     std::function<bool()> failNaming = {}) {
        CBUS3Factoring factoring(list.get(), db(), &database());
        // A fixed time makes the file comparable byte for byte. Header and trailer show it as
        // "250303" and "1405", so the seconds are dropped.
        factoring.Clock = [] { return QDateTime(QDate(2025, 3, 3), QTime(14, 5, 9)); };
        factoring.FailMark = std::move(failMark);
        factoring.FailNaming = std::move(failNaming);
        return factoring.CreateTransfer(chosen);
    }

    std::int16_t Flags(std::int32_t listNo, bool inPaid = false) {
        TDB1AMyynkeyt& table = inPaid ? static_cast<TDB1AMyynkeyt&>(*paid) : *open;
        // The row may have been changed through another table object or by the second process, so
        // it is fetched anew before its bits are read.
        table.VEKTable->Refresh();
        EXPECT_TRUE(table.LocateInt(QStringLiteral("Lista"), listNo));
        COB1Myynkeyt key;
        EXPECT_EQ(table.ReadInto(&key), 0);
        return key.Toiminta;
    }
    std::int32_t NextRunNumber() {
        TDB3Numesarj series(&database(), true);
        EXPECT_TRUE(series.GotoId(19));
        DO3Numesarj row;
        EXPECT_EQ(series.ReadInto(&row), 0);
        return row.LUKUARVO;
    }
    // Hidden files are listed as well, so a temporary file left behind shows up in the tests that
    // expect an empty directory.
    QStringList BankFiles() const { return QDir(bank.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }
    QByteArray Written(const QString& name) const {
        QFile file(bank.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name.toStdString();
        return file.readAll();
    }
    // Gives one text per shown row, such as "1001 X" for a marked invoice and "1001 " with a
    // trailing blank for an unmarked one.
    std::vector<QString> MarksShown() {
        std::vector<QString> marks;
        for (const DO3Raportti& row : Rows())
            marks.push_back(QString::number(row.LASKUNO) + QLatin1Char(' ') + row.TEKSTI2);
        return marks;
    }

    TempDataDir bank;
    std::unique_ptr<TDB1AMyyntila> headers;
    std::unique_ptr<TDB1AMyynsaat> open;
    std::unique_ptr<TDB1AMyynmaks> paid;
    std::unique_ptr<TDR3Factoring> list;
    std::deque<DO3Raportti> rows;
    std::int32_t rautakauppa = 0;
    std::int32_t ulkomaa = 0;
};

// The LA01 records of the company and of Rautakauppa Oy.
const QString kLa01Header =
    FactoringLine({"LA01", "0", "12345678" + FactoringBlanks(9), "250303", "1405", "12345 ", "EUR", "RY",
                   QStringLiteral("Testiyhtiö Oy").leftJustified(30), "000007", FactoringBlanks(321)});
// LA01 has name, street and postal address in capitals but keeps the second name as it is in the
// register. KR01 keeps the register's spelling in all four.
const QString kLa01Buyer = FactoringLine(
    {"LA01", "1", "12345 ", "000501", FactoringBlanks(4), "23456789  ", QString("RAUTAKAUPPA OY").leftJustified(30),
     QString("Keskusvarasto").leftJustified(30), QString("TEHDASKATU 5").leftJustified(20),
     QString("33100 TAMPERE").leftJustified(20), QString("03123 456").leftJustified(13), FactoringBlanks(43),
     QString("03123457").leftJustified(13), "FI", "EUR", FactoringZeros(13), "ABC", "FI", FactoringBlanks(177)});

TEST_F(FactoringTransferTest, La01FileOfOneInvoiceIsWrittenByteForByteAndMarksTheReceivable) {
    // Bits 0x20 and 0x40 are set beforehand to prove that the transfer adds 0x800 to the flags
    // instead of overwriting them.
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "000012345", 0x20 | 0x40});
    BuildList();
    EXPECT_EQ(Run(Select({1001})), 7);
    EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();

    // LA01 repeats the invoice date after the currency and fills an absent cash date and absent
    // amounts with zeros. KR01 leaves the same columns blank. The amount 124.50 is written in
    // cents as 000000012450.
    const QString invoice = FactoringLine({"LA01",
                                           "3",
                                           "12345 ",
                                           "000501",
                                           FactoringBlanks(4),
                                           "0000001001",
                                           "250310",
                                           "EUR",
                                           "250310",
                                           "01",
                                           "000000012450",
                                           "250324",
                                           FactoringZeros(6),
                                           FactoringZeros(12),
                                           FactoringBlanks(18),
                                           FactoringZeros(12),
                                           FactoringZeros(24),
                                           FactoringBlanks(36),
                                           " ",
                                           FactoringBlanks(178),
                                           "250307",
                                           "ABC",
                                           FactoringBlanks(10),
                                           QString("12345").leftJustified(20),
                                           FactoringBlanks(8)});
    // The trailer pairs a six-digit count with a sum of 13 digits. Here one charge of 12450 cents
    // fills the first pair, and the pairs after it stay zero.
    const QString trailer = FactoringLine({"LA01", "9", "12345678" + FactoringBlanks(9), "250303", "1405", "000001",
                                           "000001", "0000000012450", "000000", FactoringZeros(13), "000000",
                                           FactoringZeros(13), "000000", FactoringZeros(13), FactoringBlanks(286)});
    EXPECT_EQ(BankFiles(), QStringList{"000007.FE"});
    EXPECT_EQ(Written("000007.FE"), FactoringFile({kLa01Header, kLa01Buyer, invoice, trailer}));
    // The company name is written in Windows-1252: "ö" is one byte.
    ASSERT_GT(Written("000007.FE").size(), 52);
    // The name field starts at offset 43, the sum of the widths before it (4+1+17+6+4+6+3+2), and
    // "ö" is at index 9 of "Testiyhtiö".
    EXPECT_EQ(Written("000007.FE").at(43 + 9), '\xF6');
    EXPECT_EQ(Flags(9001), 0x800 | 0x20 | 0x40);
    EXPECT_EQ(MarksShown(), std::vector<QString>{"1001 X"});
    EXPECT_EQ(NextRunNumber(), 8);
}

TEST_F(FactoringTransferTest, BasicFileOfTwoInvoicesOfOneCustomerWithCashDiscountAndCreditNote) {
    UseBasic();
    Add({9001, 1001, rautakauppa, 0, 124.5, FactoringDay(2025, 3, 17), "000012345"});
    // The negative total must not put a sign into the file: the code 02 says that it is a credit,
    // and the amount appears as 25000 cents.
    Add({9002, 1002, rautakauppa, 2, -250.0, 0, "22"});
    // Neither selected nor listed: a cash invoice and an intra-EU one.
    Add({9003, 1003, rautakauppa, 1, 10.0, 0, "33"});
    Add({9004, 1004, rautakauppa, 0, 10.0, 0, "44", 0, false, 1});
    BuildList();
    EXPECT_EQ(Rows().size(), 2u);
    EXPECT_EQ(Run(Select({1001, 1002})), 7);
    EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();

    const QString header =
        FactoringLine({"KR01", "0", "12345678" + FactoringBlanks(9), "250303", "1405", "123456", "EUR", "RY",
                       QStringLiteral("Testiyhtiö Oy").leftJustified(30), "000007", FactoringBlanks(321)});
    const QString buyer = FactoringLine(
        {"KR01", "1", "123456", "000501", FactoringBlanks(4), "23456789  ", QString("Rautakauppa Oy").leftJustified(30),
         QString("Keskusvarasto").leftJustified(30), QString("Tehdaskatu 5").leftJustified(20),
         QString("33100 Tampere").leftJustified(20), QString("03123 456").leftJustified(13), FactoringBlanks(43),
         QString("03123457").leftJustified(13), "FI", "EUR", FactoringZeros(13), FactoringBlanks(3), FactoringBlanks(2),
         FactoringBlanks(177)});
    // 2 % of 124.50 is 2.49.
    const QString first = FactoringLine({"KR01",
                                         "3",
                                         "123456",
                                         "000501",
                                         FactoringBlanks(4),
                                         "0000001001",
                                         "250310",
                                         "EUR",
                                         FactoringBlanks(6),
                                         "01",
                                         "000000012450",
                                         "250324",
                                         "250317",
                                         FactoringBlanks(12),
                                         FactoringBlanks(18),
                                         "000000000249",
                                         FactoringBlanks(24),
                                         FactoringBlanks(36),
                                         "1",
                                         FactoringBlanks(178),
                                         "250307",
                                         FactoringBlanks(3),
                                         FactoringBlanks(10),
                                         QString("12345").leftJustified(20),
                                         FactoringBlanks(8)});
    // This invoice has no cash date, so date, discount and the "1" that marks a discount are all
    // blank, although its payment terms are the same as those of the first invoice.
    const QString credit = FactoringLine({"KR01",
                                          "3",
                                          "123456",
                                          "000501",
                                          FactoringBlanks(4),
                                          "0000001002",
                                          "250310",
                                          "EUR",
                                          FactoringBlanks(6),
                                          "02",
                                          "000000025000",
                                          "250324",
                                          FactoringBlanks(6),
                                          FactoringBlanks(12),
                                          FactoringBlanks(18),
                                          FactoringBlanks(12),
                                          FactoringBlanks(24),
                                          FactoringBlanks(36),
                                          " ",
                                          FactoringBlanks(178),
                                          "250307",
                                          FactoringBlanks(3),
                                          FactoringBlanks(10),
                                          QString("22").leftJustified(20),
                                          FactoringBlanks(8)});
    // Charges and credits are summed apart: one of 12450 cents and one of 25000, not a difference.
    // The leading count is 2 although both invoices belong to one customer.
    const QString trailer = FactoringLine({"KR01", "9", "12345678" + FactoringBlanks(9), "250303", "1405", "000002",
                                           "000001", "0000000012450", "000001", "0000000025000", "000000",
                                           FactoringZeros(13), "000000", FactoringZeros(13), FactoringBlanks(286)});
    // The buyer record is repeated before each invoice record, even when the customer stays the
    // same.
    EXPECT_EQ(Written("000007.FE"), FactoringFile({header, buyer, first, buyer, credit, trailer}));
    EXPECT_EQ(MarksShown(), (std::vector<QString>{"1001 X", "1002 X"}));
}

TEST_F(FactoringTransferTest, ContractSettingsAreAllCheckedBeforeANumberIsTaken) {
    struct Case {
        const char* application;
        const char* contractNo;
        const char* companyCode;
        const char* contractId;
        std::vector<QString> messages;
    };
    // The first case has a number one character too long for LA01 and an id one too short. The
    // second breaks only the rule that KR01 takes no contract id. The third gives three messages,
    // which shows that checking goes on after the first mistake and that an id other than LA01
    // asks for six characters.
    const Case cases[] = {
        {"LA01",
         "123456",
         "RY",
         "AB",
         {"Rahoitus sopimusnumero on oltava 5 merkkiä pitkä", "Rahoitus sopimustunnus puuttuu tai liian lyhyt"}},
        {"KR01", "123456", "RY", "ABC", {"Rahoitus sopimustunnusta ei sallittu tällä rahoitusyhtiöllä"}},
        {"KR1",
         "12345",
         "R",
         "",
         {"Rahoitus sopimusnumero on oltava 6 merkkiä pitkä", "Rahoitusyhtiön tunnus puuttuu tai liian lyhyt",
          "Rahoitus sovellustunnus puuttuu tai liian lyhyt"}},
    };
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "1"});
    BuildList();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.application);
        SettingsValues& s = Settings();
        s.FactoringApplicationId = QString::fromUtf8(c.application);
        s.FactoringContractNo = QString::fromUtf8(c.contractNo);
        s.FactoringCompanyCode = QString::fromUtf8(c.companyCode);
        s.FactoringContractId = QString::fromUtf8(c.contractId);
        presenter.clear();
        EXPECT_EQ(Run(Select({1001})), 0);
        EXPECT_EQ(presenter.texts(), c.messages);
        for (const ShownMessage& shown : presenter.shown())
            EXPECT_EQ(shown.caption, "Virhe");
    }
    // Three refused runs have not moved the series: the settings are checked before a number is
    // taken.
    EXPECT_EQ(NextRunNumber(), 7);
    EXPECT_TRUE(BankFiles().isEmpty());
    EXPECT_EQ(Flags(9001), 0);
}

TEST_F(FactoringTransferTest, RefusalsAfterTheNumberWasTakenWriteNothingAndMarkNothing) {
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "1"});
    Add({9002, 1002, rautakauppa, 0, 10.0, 0, "2", 0, true}); // paid: not in MYYNSAAT
    Add({9003, 1003, ulkomaa, 0, 20.0, 0, "3"});
    Add({9004, 1004, rautakauppa, 0, 30.0, 0, "4"});
    BuildList();
    struct Case {
        std::vector<std::int32_t> invoices;
        const char* message;
    };
    // Both cases put the good invoice 1001 first, so the refusal comes from the second one. A
    // single bad invoice must stop the whole file and leave 1001 unmarked.
    const Case cases[] = {
        {{1001, 1002}, "Tilaustietoja ei löydy !!!"},
        {{1001, 1003}, "Tuntematon ostajan maakoodi"},
    };
    // Each refused run uses up a number. The series goes from 7 to 8 and then to 9, which is why
    // the successful run further down returns 9.
    std::int32_t number = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        presenter.clear();
        std::vector<const DO3Raportti*> chosen;
        // Select() takes an initializer list, which cannot be made from the vector in the case, so
        // its loop is repeated here.
        Rows();
        for (const std::int32_t invoice : c.invoices)
            for (const DO3Raportti& row : rows)
                if (row.LASKUNO == invoice)
                    chosen.push_back(&row);
        EXPECT_EQ(Run(chosen), 0);
        EXPECT_EQ(presenter.texts(), std::vector<QString>{QString::fromUtf8(c.message)});
        EXPECT_EQ(NextRunNumber(), ++number) << "the number is used up";
    }
    EXPECT_TRUE(BankFiles().isEmpty());
    EXPECT_EQ(Flags(9001), 0);
    EXPECT_EQ(MarksShown(), (std::vector<QString>{"1001 ", "1002 ", "1003 ", "1004 "}));

    // A run that succeeds, then the same invoice again.
    presenter.clear();
    EXPECT_EQ(Run(Select({1004})), 9);
    // Four rows were shown before this run and only the sent one is shown after it: a successful
    // transfer leaves the list narrowed to its own invoices.
    EXPECT_EQ(MarksShown(), std::vector<QString>{"1004 X"});
    // The mark set by the first run now blocks the invoice. The first file must stay the only one.
    EXPECT_EQ(Run(Select({1004})), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Lasku siirretty jo toisella siirtotiedostolla !!!\nLasku 1004"});
    EXPECT_EQ(BankFiles(), QStringList{"000009.FE"});
}

TEST_F(FactoringTransferTest, AReceivableThatCannotBeMarkedLeavesNoFileAndNoMarks) {
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "1"});
    Add({9002, 1002, rautakauppa, 0, 10.0, 0, "2"});
    Add({9003, 1003, rautakauppa, 0, 10.0, 0, "3"});
    BuildList();
    // The second and third marks fail; the first was set and is rolled back.
    EXPECT_EQ(Run(Select({1001, 1002, 1003}), [](int marked) { return marked >= 1; }), 0);
    // The message names 1002 and 1003, so marking goes on after the first failure in order to
    // report every invoice concerned at once.
    EXPECT_EQ(
        presenter.texts(),
        std::vector<QString>{"Siirtomerkintää ei voitu tehdä laskuille 1002, 1003.\nSiirtotiedostoa ei muodostettu."});
    EXPECT_TRUE(BankFiles().isEmpty()) << BankFiles().join(' ').toStdString();
    for (const std::int32_t listNo : {9001, 9002, 9003})
        EXPECT_EQ(Flags(listNo), 0) << listNo;
    EXPECT_EQ(MarksShown(), (std::vector<QString>{"1001 ", "1002 ", "1003 "}));
}

TEST_F(FactoringTransferTest, AFileThatCannotTakeItsNameTakesTheMarksOffAgain) {
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "1", 0x20});
    BuildList();
    // Naming comes after marking, so when it fails the marks have to be undone. Bit 0x20, set
    // before the run, must still be there, which a plain reset to 0 would lose.
    EXPECT_EQ(Run(Select({1001}), {}, [] { return true; }), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"KRFL-tiedostoa ei voitu taltioida"});
    EXPECT_TRUE(BankFiles().isEmpty()) << BankFiles().join(' ').toStdString();
    EXPECT_EQ(Flags(9001), 0x20);
    EXPECT_EQ(MarksShown(), std::vector<QString>{"1001 "});
}

TEST_F(FactoringTransferTest, AFileThatCannotBeSavedLeavesNoMarks) {
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "1"});
    BuildList();
    // The directory does not exist, so the file cannot even be written. The user sees the same
    // message as when the naming fails.
    Settings().BankFileDirectory1 = bank.filePath(QStringLiteral("puuttuu/kansio"));
    EXPECT_EQ(Run(Select({1001})), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"KRFL-tiedostoa ei voitu taltioida"});
    EXPECT_EQ(Flags(9001), 0);
    EXPECT_EQ(MarksShown(), std::vector<QString>{"1001 "});
}

TEST_F(FactoringTransferTest, RemovingTheMarksKeepsTheOtherFlagBits) {
    Add({9001, 1001, rautakauppa, 0, 124.5, 0, "1", 0x800 | 0x20 | 0x40});
    Add({9002, 1002, rautakauppa, 0, 10.0, 0, "2", 0x800 | 0x100, true}); // paid: keeps its mark
    Add({9003, 1003, rautakauppa, 0, 10.0, 0, "3", 0x10});
    BuildList();
    EXPECT_EQ(MarksShown(), (std::vector<QString>{"1001 X", "1002 X", "1003 "}));
    // Clears only bit 0x800, and only for open receivables: 0x860 becomes 0x60, while the paid
    // invoice keeps 0x900. The shown column has to follow, so 1001 loses its X and 1002 keeps it.
    CBUS3Factoring(list.get(), db(), &database()).RemoveFactoringMarks();
    EXPECT_EQ(Flags(9001), 0x20 | 0x40);
    EXPECT_EQ(Flags(9002, true), 0x800 | 0x100);
    EXPECT_EQ(Flags(9003), 0x10);
    EXPECT_EQ(MarksShown(), (std::vector<QString>{"1001 ", "1002 X", "1003 "}));
    EXPECT_EQ(presenter.count(), 0);
}

// A copy sending the invoices the parent names, stopping at the step the
// parent names: it says so and waits there to be killed.
TEST(FactoringCopies, ChildTransfersUntilKilledAtAStep) {
    // In a normal test run this test has nothing to do. The kill test starts it by its full name,
    // so a new name must be entered there as well.
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    // Opens the data directory of the parent instead of creating its own, which is why this is a
    // plain TEST without the fixture.
    SalesCopy copy(SecondCopyArg("dir"), QStringLiteral("TAPETTAVA"));
    ScriptedPresenter presenter;
    // Settings live in the process, so the values of the fixture do not reach this copy and have
    // to be set again.
    SettingsValues& s = Settings();
    s.CompanyName = QStringLiteral("Testiyhtiö Oy");
    s.CompanyBusinessId = QStringLiteral("1234567-8");
    s.BankFileDirectory1 = SecondCopyArg("bank");
    s.FactoringApplicationId = QStringLiteral("LA01");
    s.FactoringContractNo = QStringLiteral("12345");
    s.FactoringCompanyCode = QStringLiteral("RY");
    s.FactoringContractId = QStringLiteral("ABC");
    // Must be armed before CreateTransfer() is called, since the steps are passed inside that
    // call.
    StopAtOutgoingFileStep(SecondCopyArg("step").toInt());
    TDR3Factoring list(copy.older.get(), &copy.database);
    list.PrepareWorkTable(QStringLiteral("RAP109"), 1);
    ReportCriteria period;
    period.DateFrom = FactoringDay(2025, 3, 1);
    period.DateTo = FactoringDay(2025, 3, 31);
    list.Build(period);
    list.ApplyCondition(SalesInvoiceViewCondition(InvoiceListView::DomesticCharge, {}).condition);
    const QStringList numbers = SecondCopyArg("invoices").split(QLatin1Char(','));
    std::deque<DO3Raportti> rows;
    for (list.VEKTable.First(); !list.VEKTable.Eof(); list.VEKTable.Next())
        list.ReadFields(&rows.emplace_back());
    std::vector<const DO3Raportti*> chosen;
    for (const DO3Raportti& row : rows)
        if (numbers.contains(QString::number(row.LASKUNO)))
            chosen.push_back(&row);
    CBUS3Factoring factoring(&list, copy.older.get(), &copy.database);
    // Sent only if the transfer returns, that is, if it was not stopped at the requested step.
    SayToParent(QStringLiteral("done %1").arg(factoring.CreateTransfer(chosen)));
}

// Killed at each step of writing, recording, committing and naming its file,
// a transfer leaves its invoices marked sent with their file whole and named,
// or neither; the next start finishes what it left, and every invoice goes
// out in exactly one file in the end.
TEST_F(FactoringTransferTest, ATransferKilledAtAnyStepLeavesItsFileWholeForItsMarksOrNeither) {
    std::int32_t number = 2000;
    std::map<std::int32_t, int> sentIn; // invoice: files holding it
    for (const OutgoingFileStep step : kOutgoingFileSteps) {
        SCOPED_TRACE(testing::Message() << "step " << static_cast<int>(step));
        // Relies on the order of the enum: from Committed on the invoices count as sent and the
        // file must appear, and before that neither may remain.
        const bool committed = step >= OutgoingFileStep::Committed;
        // Files of earlier steps stay in the directory, so only names missing from this snapshot
        // belong to the present step.
        const QStringList before = BankFiles();
        std::vector<std::int32_t> invoices;
        for (int i = 0; i < 2; ++i) {
            ++number;
            invoices.push_back(number);
            // List numbers are the invoice numbers plus 7000, so invoice 2001 has list number
            // 9001. The flag check below uses the same offset.
            Add({number + 7000, number, rautakauppa, 0, 10.0 + i, 0, "1"});
        }
        KillSecondCopyAtStep("FactoringCopies.ChildTransfersUntilKilledAtAStep",
                             {{"dir", store.path()},
                              {"bank", bank.path()},
                              {"invoices", QStringLiteral("%1,%2").arg(invoices[0]).arg(invoices[1])}},
                             step);
        // The next start.
        EXPECT_EQ(FinishOutgoingBankFiles(&database()), QStringList());
        // Looked at only after the unfinished files have been dealt with; by then no temporary
        // name may be left.
        QStringList added;
        for (const QString& name : BankFiles()) {
            EXPECT_FALSE(name.endsWith(QStringLiteral(".tmp"))) << name.toStdString();
            if (!before.contains(name))
                added << name;
        }
        for (const std::int32_t invoice : invoices)
            EXPECT_EQ((Flags(invoice + 7000) & 0x800) != 0, committed) << invoice;
        ASSERT_EQ(added.size(), committed ? 1 : 0) << added.join(' ').toStdString();
        if (!committed) {
            // This copy sends them now.
            BuildList();
            // The selection must come after BuildList(), because the list did not yet hold the new
            // invoices. Any run number other than 0 will do here.
            std::vector<const DO3Raportti*> chosen = Select({invoices[0], invoices[1]});
            presenter.clear();
            EXPECT_NE(Run(chosen), 0) << (presenter.texts().empty() ? "" : presenter.texts().front().toStdString());
        }
    }
    // Each invoice in exactly one file, each file whole.
    for (const QString& name : BankFiles()) {
        ASSERT_TRUE(name.endsWith(QStringLiteral(".FE"))) << name.toStdString();
        const QByteArray bytes = Written(name);
        const QList<QByteArray> lines = bytes.split('\n');
        ASSERT_EQ(lines.size(), 7) << name.toStdString(); // 0, 1, 3, 1, 3, 9 and the empty rest
        // An invoice record starts with "LA01" and the type "3". Its invoice number stands at
        // offset 21, after 4+1+6+6+4 columns, and is ten digits long.
        for (const QByteArray& line : lines.mid(0, 6)) {
            EXPECT_EQ(line.size(), 401) << name.toStdString(); // 400 and the CR
            if (line.startsWith("LA013"))
                ++sentIn[line.mid(21, 10).toInt()];
        }
    }
    // Two invoices for each of six steps. Adding or removing a step changes this number.
    EXPECT_EQ(sentIn.size(), 12u);
    for (const auto& [invoice, files] : sentIn)
        EXPECT_EQ(files, 1) << "invoice " << invoice;
}

TEST(FactoringFields, AmountsReferencesAndTextsInTheirColumns) {
    // Cents are rounded, not cut off: 1.9999999999 gives 200 and not 199, and half a cent, 0.005,
    // becomes 1. The sign is dropped, as the credit note needs.
    EXPECT_EQ(FactoringCents(1.9999999999, 12), "000000000200");
    EXPECT_EQ(FactoringCents(-250.0, 12), "000000025000");
    EXPECT_EQ(FactoringCents(1.0, 6), "000100");
    EXPECT_EQ(FactoringCents(0.005, 6), "000001");
    EXPECT_EQ(FactoringReference(QStringLiteral("000012345")), "12345");
    EXPECT_EQ(FactoringText(FactoringReference(QStringLiteral("000012345")), 20), "12345" + FactoringBlanks(15));
    EXPECT_EQ(FactoringTextNoDash(QStringLiteral(" 1234567-8 "), 17), "12345678" + FactoringBlanks(9));
    EXPECT_EQ(FactoringText(QStringLiteral("Pitkä nimi joka ei mahdu"), 10), "Pitkä nimi");
    // The first argument selects the LA01 form, where a missing date is six zeros; otherwise it is
    // six blanks.
    EXPECT_EQ(FactoringDate(true, 0), "000000");
    EXPECT_EQ(FactoringDate(false, 0), FactoringBlanks(6));
    // Kind 4 shares the credit code 02 with kind 2. Kind 5 has no code and gives an empty text.
    EXPECT_EQ(FactoringKindCode(4), "02");
    EXPECT_EQ(FactoringKindCode(5), "");
    // A kind without a code leaves the invoice record short, so it is refused.
    FactoringContract contract;
    contract.applicationId = QStringLiteral("KR01");
    contract.contractNo = QStringLiteral("123456");
    FactoringInvoice warranty;
    warranty.kind = 5;
    // The missing two-character code makes the record 398 long instead of 400. A record of the
    // wrong length is how an invoice that cannot be written is recognised.
    EXPECT_EQ(FactoringInvoiceRecord(contract, warranty, QStringLiteral("EUR")).size(), 398);
    FactoringTotals totals;
    // Add() returns false for such a kind and must leave the count alone, or the trailer would
    // include an invoice that has no record.
    EXPECT_FALSE(totals.Add(5, 1.0));
    EXPECT_EQ(totals.invoices, 0);
}

// Texts from the registers go into fixed columns: a line break, a tab, an
// escape, a C1 control or a line separator would split a record or shift the
// columns after it, and a character beyond the code page must stay one column.
TEST(FactoringFields, EveryRecordKindKeepsItsColumnsWhateverTheTextsHold) {
    const QString hostile = QStringLiteral("A\r\nB\tC\x1b") + QChar(0x85) + QChar(0x2028) + QStringLiteral("D") +
                            QString::fromUtf8("\xF0\x9F\x98\x80") + QStringLiteral("E\n");
    FactoringContract contract;
    contract.applicationId = QStringLiteral("LA01");
    contract.contractNo = QStringLiteral("12345");
    // These short fields already have their full width with the control character counted in.
    // Removing it instead of replacing it with a blank would leave the record too short.
    contract.contractId = QStringLiteral("A\n1");
    contract.companyCode = QStringLiteral("\t1");
    contract.businessId = QStringLiteral("1234567-8\n");
    contract.companyName = hostile;
    contract.la01 = true;
    FactoringBuyer buyer;
    buyer.number = 1;
    buyer.businessId = hostile;
    buyer.name = hostile;
    buyer.name2 = hostile;
    buyer.street = hostile;
    buyer.postal = hostile;
    buyer.phone = hostile;
    buyer.fax = hostile;
    FactoringInvoice invoice;
    invoice.customerNumber = 1;
    invoice.invoiceNumber = 2;
    invoice.total = 10;
    invoice.reference = QStringLiteral("00123\r\n45");
    const QDateTime at(QDate(2025, 3, 3), QTime(14, 5));
    const QString currency = QStringLiteral("E\nR");
    const std::vector<std::pair<const char*, QString>> records{
        {"header", FactoringHeaderRecord(contract, at, currency, 7)},
        {"buyer", FactoringBuyerRecord(contract, buyer, currency)},
        {"invoice", FactoringInvoiceRecord(contract, invoice, currency)},
        {"trailer", FactoringTrailerRecord(contract, at, FactoringTotals{})},
    };
    for (const auto& [kind, line] : records) {
        EXPECT_EQ(line.size(), kFactoringRecordLength) << kind;
        // Both lengths are needed. The emoji is two UTF-16 units in the QString, so a line could
        // have the right number of units and still come out with the wrong number of bytes.
        EXPECT_EQ(EncodeCodePage(line, CodePage::Windows1252).size(), kFactoringRecordLength) << kind;
        for (const QChar c : line)
            EXPECT_TRUE(c.unicode() >= 0x20 && !(c.unicode() >= 0x7F && c.unicode() <= 0x9F) && c.unicode() < 0x2000)
                << kind << " holds U+" << QString::number(c.unicode(), 16).toStdString();
    }
    // The buyer's name in columns 32-61: each control a blank, the emoji one "?".
    EXPECT_EQ(records[1].second.mid(31, 30), QStringLiteral("A  B C   D?E ").leftJustified(30));
    // Leading zeros go, and CR and LF become one blank each, so "00123\r\n45" turns into "123
    // 45", padded to 20 columns from offset 372.
    EXPECT_EQ(records[2].second.mid(372, 20), QStringLiteral("123  45").leftJustified(20));
}

TEST(FactoringFields, AnAmountThatIsNoNumberRefusesItsRecord) {
    FactoringContract contract;
    contract.applicationId = QStringLiteral("KR01");
    contract.contractNo = QStringLiteral("123456");
    // 1e18 is a valid number, but its cents need 21 digits and the amount column has 12. NaN and
    // the infinities have no digits at all.
    for (const double amount : {std::nan(""), HUGE_VAL, -HUGE_VAL, 1e18}) {
        FactoringInvoice invoice;
        invoice.total = amount;
        EXPECT_NE(FactoringInvoiceRecord(contract, invoice, QStringLiteral("EUR")).size(), kFactoringRecordLength)
            << amount;
        // The total is made valid again and a cash date is set, so that the bad value now reaches
        // the record through the discount column alone.
        invoice.total = 10;
        invoice.cashDate = 1;
        invoice.cashDiscount = amount;
        EXPECT_NE(FactoringInvoiceRecord(contract, invoice, QStringLiteral("EUR")).size(), kFactoringRecordLength)
            << amount;
        // The totals must refuse the same values on their own, since a NaN once added would spoil
        // every later sum.
        FactoringTotals totals;
        EXPECT_FALSE(totals.Add(0, amount)) << amount;
    }
}

} // namespace
} // namespace orvel::test
