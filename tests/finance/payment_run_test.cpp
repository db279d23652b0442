/*
 * Runs waiting supplier payments against real tables in a temporary store and checks what gets
 * booked, moved, numbered and written to the bank folder. The fixture sets the company account, a
 * voucher number series and two suppliers; AddPayment then creates the three linked rows that one
 * payment needs. A run with a file is all or nothing, whereas a run without one keeps the bookings
 * made before a failure. The last two tests work as a pair: the parent starts two further
 * processes that pay from the same store at the same time, and then compares the bookings with the
 * files.
 */
#include "finance/payment_run.h"

#include "finance/credit_transfer_writer.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/finance/xml_check.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

namespace orvel::test {
namespace {

// The clock of the runs is fixed to this day, so file names and message ids can be predicted up to
// their last six characters. Payments are dated two days later, which keeps the two dates apart in
// the checks.
const QDate kRunDate(2025, 3, 3);

// Payments waiting in OSTOLAMA for invoices whose key rows stand in OSTOVELK,
// paid from company bank account 1 into the folder bank.
class PaymentRunTest : public OlderFamilyTest {
public:
    PaymentRunTest() {
        SettingsValues& s = Settings();
        s.CompanyName = QStringLiteral("Testiyhtiö Oy");
        s.CompanyStreet = QStringLiteral("Kauppakatu 1");
        s.CompanyPostal = QStringLiteral("00100 HELSINKI");
        s.BankMakePaymentFile1 = true;
        s.BankFileDirectory1 = bank.path();
        s.BankIban1 = QStringLiteral("FI4950009420028730");
        s.BankBic1 = QStringLiteral("OKOYFIHH");
        s.BankPaymentServiceId1 = QStringLiteral("1234567-8");
        // Bookings take their voucher numbers from this series: starting from 500, the first two
        // payments of a run get 500 and 501.
        TDB3Numesarj series(&database(), true);
        DO3Numesarj row;
        row.RecordId = 11;
        row.SELITE = QStringLiteral("Tositteet");
        row.LUKUARVO = 500;
        row.MAXARVO = 999999;
        EXPECT_EQ(series.AppendObject(&row), 0);
        // One class serves both tables: an invoice's key row starts in OSTOVELK and is moved to
        // OSTOMAKS once it is paid in full.
        payables = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOVELK"));
        paid = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOMAKS"));
        orders = std::make_unique<TDB1AOstotila>(db(), false);
        Ready(*payables);
        Ready(*paid);
        Ready(*orders);
        waiting = std::make_unique<TDB3Ostolama>(&database(), true);
        // One Finnish and one German payee, so a file holds IBANs of two countries.
        tavara = AddSupplier(QStringLiteral("Tavaratalo Oy"), QStringLiteral("FI2112345600000785"),
                             QStringLiteral("NDEAFIHH"));
        saksa = AddSupplier(QStringLiteral("Saksalainen GmbH"), QStringLiteral("DE89370400440532013000"),
                            QStringLiteral("DEUTDEFF500"), 1, QStringLiteral("DE"));
    }

    std::int32_t AddSupplier(const QString& name, const QString& iban, const QString& bic, std::int16_t type = 0,
                             const QString& country = QStringLiteral("FI")) {
        // The business object owns the table and the supplier it hands out, so the pointer is
        // valid only inside this function. The record id is read after Save has succeeded, and it
        // is what payments refer to.
        CBUS3Toimitta business(std::make_unique<TDB3Toimitta>(&database(), true));
        DO3Toimitta* s = business.Supplier();
        s->AAKKOSID = name.toUpper();
        s->TOIMITTANO = ++suppliers_;
        s->SetNamesAndAddress(name, "", "", "Tehdaskatu 5", "33100 TAMPERE", "", country);
        s->IBAN = iban;
        s->SWIFT = bic;
        s->OSTOTYYPPI = type;
        EXPECT_EQ(business.Save(1), 0);
        return s->RecordId;
    }

    // An invoice of amount in OSTOVELK with its order in state 200, and its
    // payment of paid (negative, as a voucher) leaving open.
    void AddPayment(std::int32_t invoice, std::int32_t supplier, double amount, double payment, double open = 0,
                    const QString& currency = QStringLiteral("EUR")) {
        COB1Ostotila order;
        // The list number is the invoice number plus 9000 in the order, the key row and the
        // payment alike. Invoice 101 therefore has order 9101, which the tests look up directly.
        order.Ostolista = invoice + 9000;
        order.Tila = 200;
        ASSERT_EQ(orders->AppendObject(&order), 0);
        COB1Ostokeyt key;
        key.Lista = invoice + 9000;
        key.Sisainenlasku = invoice;
        key.Laskusumma = amount;
        key.ToimittajaID = supplier;
        ASSERT_EQ(payables->AppendObject(&key), 0);
        DO3Ostolama row;
        row.OMALASKUNO = invoice;
        row.OSTOLISTA = invoice + 9000;
        row.TOIMITTAID = supplier;
        row.TOIMITTANIMI1 = QStringLiteral("Toimittaja %1").arg(supplier);
        row.MAKSUPAIVA = DateToDayNumber(QDate(2025, 3, 5));
        // A payment of -100 is stored with its sign here and as 100 in OSTOVELKA. AVOIMENA is what
        // stays open after it: 140 invoiced and 100 paid leaves 40.
        row.MAKSETTU = payment;
        row.OSTOVELKA = -payment;
        row.AVOIMENA = open;
        row.LASKUVALTUNNUS = currency;
        row.VIESTITYYPPI = 1;
        row.VIESTI1 = QStringLiteral("1232");
        ASSERT_EQ(waiting->AppendObject(&row), 0);
    }

    // Every run shares the waiting table and paymentFileName with the fixture, so the tests can
    // see what a run leaves in both.
    std::unique_ptr<PaymentRun> Run() {
        auto run = std::make_unique<PaymentRun>(*waiting, paymentFileName, &database(), db());
        run->Clock = [] { return QDateTime(kRunDate, QTime(14, 5, 9), QTimeZone("Europe/Helsinki")); };
        return run;
    }

    // The booked payments as "invoice voucher paid file".
    std::vector<QString> Booked() {
        // Opens the table anew for each call, so a test sees what is stored and not the position
        // of an earlier read. A payment booked without a file has an empty last field, and its
        // line ends in a space.
        TDB3Ostosuor table(&database(), true);
        std::vector<QString> rows;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
            DO3Ostosuor row;
            EXPECT_EQ(table.ReadInto(&row), 0);
            rows.push_back(QStringLiteral("%1 %2 %3 %4")
                               .arg(row.OMALASKUNO)
                               .arg(row.TOSITE)
                               .arg(row.MAKSETTU)
                               .arg(row.SIIRTOTIED));
        }
        return rows;
    }

    std::int64_t Waiting() { return waiting->VEKTable.RecordCount(); }
    QStringList BankFiles() const { return QDir(bank.path()).entryList(QDir::Files, QDir::Name); }

    TempDataDir bank;
    // The run puts its file's name here without ".XM", the same form that the booked rows store. A
    // failed run leaves it empty.
    QString paymentFileName;
    std::unique_ptr<TDB1AOstokeyt> payables;
    std::unique_ptr<TDB1AOstokeyt> paid;
    std::unique_ptr<TDB1AOstotila> orders;
    std::unique_ptr<TDB3Ostolama> waiting;
    std::int32_t tavara = 0;
    std::int32_t saksa = 0;
    // Invoice number of the second payment in the current case, set before the case's arrange
    // step, which reads it.
    std::int32_t second = 0;

private:
    std::int32_t suppliers_ = 0;
};

TEST_F(PaymentRunTest, ARunWithAFileBooksEveryPaymentAndWritesAValidFile) {
    AddPayment(101, tavara, 100, -100);
    AddPayment(102, saksa, 140, -100, 40);
    const std::unique_ptr<PaymentRun> run = Run();
    ASSERT_EQ(run->PayInvoices(true), 0) << (presenter.texts().empty() ? "" : presenter.texts().front().toStdString());
    EXPECT_EQ(presenter.texts(), std::vector<QString>());

    ASSERT_EQ(BankFiles().size(), 1);
    const QString name = BankFiles().front();
    // "C2B" and the eight-digit run date make 11 characters, six more and ".XM" bring the name to
    // 20.
    EXPECT_TRUE(name.startsWith(QStringLiteral("C2B20250303")) && name.endsWith(QStringLiteral(".XM")) &&
                name.size() == 20)
        << name.toStdString();
    EXPECT_EQ(paymentFileName + QStringLiteral(".XM"), name);
    EXPECT_EQ(run->WrittenFile(), QDir(bank.path()).filePath(name));
    QFile file(run->WrittenFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_EQ(SchemaErrors(QDir(StandardsDir()).filePath(QStringLiteral("pain.001.001.02.xsd")), bytes), QStringList());
    // The elements are in an XML namespace, which a bare name in XPath would not match, hence
    // local-name().
    EXPECT_EQ(XPathTexts(bytes, "//*[local-name()='NbOfTxs']"), QStringList{"2"});
    // The control sum adds what is paid, 100 + 100, and not the 140 invoiced for 102.
    EXPECT_EQ(XPathTexts(bytes, "//*[local-name()='CtrlSum']"), QStringList{"200.00"});
    EXPECT_EQ(XPathTexts(bytes, "//*[local-name()='CdtrAcct']//*[local-name()='IBAN']"),
              (QStringList{"FI2112345600000785", "DE89370400440532013000"}));
    // The message id reuses the six characters after the date in the file name, so the two can be
    // matched. Each payment block adds its own running number, from "-1".
    const QString msgId = QStringLiteral("20250303-") + name.mid(11, 6);
    EXPECT_EQ(XPathTexts(bytes, "//*[local-name()='MsgId']"), QStringList{msgId});
    EXPECT_EQ(XPathTexts(bytes, "//*[local-name()='PmtInfId']"), (QStringList{msgId + "-1", msgId + "-2"}));

    EXPECT_EQ(Booked(), (std::vector<QString>{"101 500 -100 " + paymentFileName, "102 501 -100 " + paymentFileName}));
    EXPECT_EQ(Waiting(), 0);
    // Paid in full: the key row moved, dated the payment day, the order paid.
    EXPECT_FALSE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 101));
    ASSERT_TRUE(paid->LocateInt(QStringLiteral("Sisainenlasku"), 101));
    COB1Ostokeyt key;
    ASSERT_EQ(paid->ReadInto(&key), 0);
    // The moved row gets the payment day from the waiting payment, 5 March, and not the run day.
    EXPECT_EQ(key.Tilapaiva, DateToDayNumber(QDate(2025, 3, 5)));
    ASSERT_TRUE(orders->GotoId(9101));
    EXPECT_EQ(orders->GetIntField(QStringLiteral("Tila")), 210);
    // Paid in part: the key row stays with what is still open.
    ASSERT_TRUE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 102));
    ASSERT_EQ(payables->ReadInto(&key), 0);
    // 140 invoiced less 100 paid. The key row must stay in OSTOVELK, or the rest could no longer
    // be found as unpaid.
    EXPECT_DOUBLE_EQ(key.Laskusumma, 40);
}

TEST_F(PaymentRunTest, ARunThatFailsAtItsThirdBookingBooksNothingAndLeavesNoFile) {
    AddPayment(101, tavara, 100, -100);
    AddPayment(102, saksa, 50, -50);
    AddPayment(103, tavara, 25, -25);
    const std::unique_ptr<PaymentRun> failing = Run();
    // The hook is asked with the number of payments booked so far, so 2 makes the third booking
    // fail after two have gone through.
    failing->FailBooking = [](int booked) { return booked == 2; };
    EXPECT_EQ(failing->PayInvoices(true), 1);
    EXPECT_EQ(presenter.texts(),
              std::vector<QString>{QStringLiteral(
                  "Laskun 103 maksua ei voitu kirjata.\nMaksuja ei kirjattu eikä maksutiedostoa muodostettu.")});
    EXPECT_EQ(BankFiles(), QStringList());
    EXPECT_EQ(paymentFileName, QString());
    // The two bookings already made must be undone with everything they touched: waiting rows, key
    // rows, order state and file name are all checked to be as before.
    EXPECT_EQ(Booked(), std::vector<QString>());
    EXPECT_EQ(Waiting(), 3);
    EXPECT_TRUE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 101));
    EXPECT_FALSE(paid->LocateInt(QStringLiteral("Sisainenlasku"), 101));
    ASSERT_TRUE(orders->GotoId(9101));
    EXPECT_EQ(orders->GetIntField(QStringLiteral("Tila")), 200);

    // The next run pays each invoice once.
    presenter.clear();
    const std::unique_ptr<PaymentRun> again = Run();
    // Succeeds only if the failed run left no half-done state: three waiting rows give three
    // bookings and one file.
    ASSERT_EQ(again->PayInvoices(true), 0);
    EXPECT_EQ(Booked().size(), 3u);
    EXPECT_EQ(Waiting(), 0);
    EXPECT_EQ(BankFiles().size(), 1);
}

TEST_F(PaymentRunTest, ARefusedFileBooksNothing) {
    struct Case {
        const char* what;
        // Gets the fixture and an invoice number that is free in this case; it may also use the
        // next number.
        std::function<void(PaymentRunTest&, std::int32_t)> arrange;
        QString message;
    };
    const std::vector<Case> cases{
        {"payee IBAN",
         [](PaymentRunTest& t, std::int32_t n) {
             // The IBAN differs from the valid one only in its last digit, 86 for 85, so its
             // length is right and only the check digits fail.
             t.AddPayment(n,
                          t.AddSupplier(QStringLiteral("Väärä Tili Oy"), QStringLiteral("FI2112345600000786"),
                                        QStringLiteral("NDEAFIHH")),
                          100, -100);
         },
         QStringLiteral("Maksutiedostoa ei voida muodostaa\nVirheellinen IBAN-tilinumero toimittajalla Väärä Tili Oy")},
        {"payee BIC",
         [](PaymentRunTest& t, std::int32_t n) {
             // A BIC has 8 or 11 characters and this one has 4. The IBAN is valid, so the BIC is
             // the only reason for refusal.
             t.AddPayment(n,
                          t.AddSupplier(QStringLiteral("Väärä Pankki Oy"), QStringLiteral("FI2112345600000785"),
                                        QStringLiteral("NDEA")),
                          100, -100);
         },
         QStringLiteral("Maksutiedostoa ei voida muodostaa\nVirheellinen BIC-tunnus toimittajalla Väärä Pankki Oy")},
        {"empty folder",
         [](PaymentRunTest& t, std::int32_t n) {
             // The loop restores the folder before each case, so this does not reach the next one.
             Settings().BankFileDirectory1.clear();
             t.AddPayment(n, t.tavara, 100, -100);
         },
         QStringLiteral("Maksutiedostoa ei voida muodostaa\nPankkitilin 1 maksutiedostojen hakemisto puuttuu")},
        {"dollars",
         [](PaymentRunTest& t, std::int32_t n) { t.AddPayment(n, t.tavara, 100, -100, 0, QStringLiteral("USD")); },
         QStringLiteral("Maksutiedostoa ei voida muodostaa\nMaksuja voi maksattaa tiedostolla vain euroina")},
        {"two currencies",
         [](PaymentRunTest& t, std::int32_t n) {
             // Two payments that differ in currency; the message about mixed currencies is
             // expected here and not the one about euros.
             t.AddPayment(n, t.tavara, 100, -100);
             t.AddPayment(n + 1, t.tavara, 100, -100, 0, QStringLiteral("SEK"));
         },
         QStringLiteral("Maksutiedostoa ei voida muodostaa\nMaksuja useammassa valuuttassa")},
        {"credit note", [](PaymentRunTest& t, std::int32_t n) { t.AddPayment(n, t.tavara, -100, 100); },
         QStringLiteral("Maksutiedostoa ei voida muodostaa\nHyvityslaskuja ei voi maksattaa")},
    };
    std::int32_t invoice = 100;
    for (const Case& c : cases) {
        // Orders and key rows of earlier cases stay in their tables, so each case needs fresh
        // numbers: 200, 300 and so on.
        invoice += 100;
        waiting->VEKTable.First();
        // There is no Next here: deleting a record leaves the cursor on the following one, and
        // advancing as well would skip rows.
        while (!waiting->VEKTable.Eof())
            ASSERT_EQ(waiting->DeleteRecord(), 0);
        presenter.clear();
        Settings().BankFileDirectory1 = bank.path();
        c.arrange(*this, invoice);
        // Stands for the name left by an earlier run. A refused run has to clear it, or the caller
        // could take the old file for a new one.
        paymentFileName = QStringLiteral("C2B20240101000001");
        const std::unique_ptr<PaymentRun> run = Run();
        EXPECT_EQ(run->PayInvoices(true), 1) << c.what;
        EXPECT_EQ(presenter.texts(), std::vector<QString>{c.message}) << c.what;
        EXPECT_EQ(paymentFileName, QString()) << c.what << ": the name of an earlier file is not kept";
        EXPECT_EQ(Booked(), std::vector<QString>()) << c.what;
        EXPECT_EQ(BankFiles(), QStringList()) << c.what;
    }
}

TEST_F(PaymentRunTest, WithoutAFileEachPaymentIsBookedAndAMissingPayableIsNamed) {
    AddPayment(101, tavara, 100, -100);
    AddPayment(102, saksa, 50, -50);
    ASSERT_TRUE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 102));
    ASSERT_EQ(payables->DeleteRecord(), 0); // paid elsewhere meanwhile
    const std::unique_ptr<PaymentRun> run = Run();
    // Without a file the payments stand on their own: 101 stays booked although 102 then fails,
    // and the result is still 1.
    EXPECT_EQ(run->PayInvoices(false), 1);
    EXPECT_EQ(presenter.texts(),
              (std::vector<QString>{QStringLiteral("Ostolaskua 102 ei löydy maksamattomista laskuista"),
                                    QStringLiteral("Laskun 102 maksua ei voitu kirjata.")}));
    EXPECT_EQ(Booked(), std::vector<QString>{"101 500 -100 "});
    // The payment that could not be booked keeps its waiting row.
    EXPECT_EQ(Waiting(), 1);
    EXPECT_EQ(BankFiles(), QStringList());
}

TEST_F(PaymentRunTest, APostingDifferenceStopsTheRunBeforeAnythingIsNumbered) {
    AddPayment(101, tavara, 100, -100);
    DO3Ostolama row;
    waiting->VEKTable.First();
    ASSERT_EQ(waiting->EditReadInto(&row), 0);
    // One cent is enough to stop the run. The payment is otherwise sound, so the message can only
    // come from this field.
    row.EROTUS = 0.01;
    ASSERT_EQ(waiting->UpdateObject(&row, 0), 0);
    const std::unique_ptr<PaymentRun> run = Run();
    EXPECT_EQ(run->PayInvoices(true), 1);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Laskussa 101 on maksuerotusta")});
    EXPECT_EQ(Booked(), std::vector<QString>());
}

// What the list tells the user after a run: the count that stands and the
// file's path, or that no file was made.
TEST_F(PaymentRunTest, TheOutcomeSaysWhatWasBookedAndWhereTheFileWent) {
    // Expected only when a file was asked for and no account is set to make one; a run without a
    // file gets the summary without it.
    const QString hint = QStringLiteral("\nTiedosto muodostetaan euromääräisistä maksuista pankkitililtä, jolle on "
                                        "valittu \"Muod. laskunmaksutied.\" (Asetukset > Yritystiedot).");
    struct Case {
        const char* what;
        bool withFile;
        // Called after the payments and the run exist, so a case can remove a row, set a hook on
        // the run or change a setting. A setting changed here counts only because it is read
        // during the run and not when the run is constructed.
        std::function<void(PaymentRunTest&, PaymentRun&)> arrange;
        int result;
        int booked;
        bool file;
        // Empty when nothing stands after a rollback.
        QString summary; // "%1" stands for the file's path
    };
    const std::vector<Case> cases{
        {"a file run", true, [](PaymentRunTest&, PaymentRun&) {}, 0, 2, true,
         QStringLiteral("Kirjattiin 2 maksua.\nMaksutiedosto: %1")},
        {"file flag off", true, [](PaymentRunTest&, PaymentRun&) { Settings().BankMakePaymentFile1 = false; }, 0, 2,
         false, QStringLiteral("Kirjattiin 2 maksua.\nMaksutiedostoa ei muodostettu.") + hint},
        {"without a file, the second payable gone", false,
         [](PaymentRunTest& t, PaymentRun&) {
             ASSERT_TRUE(t.payables->LocateInt(QStringLiteral("Sisainenlasku"), t.second));
             ASSERT_EQ(t.payables->DeleteRecord(), 0);
         },
         1, 1, false, QStringLiteral("Kirjattiin 1 maksu.\nMaksutiedostoa ei muodostettu.")},
        // The whole file run is rolled back: its own message said so.
        {"a file run failing at its second booking", true,
         [](PaymentRunTest&, PaymentRun& run) { run.FailBooking = [](int booked) { return booked == 1; }; }, 1, 0,
         false, QString()},
    };
    std::int32_t invoice = 100;
    for (const Case& c : cases) {
        // The step is left out of the loop head because each deletion already brings up the next
        // record.
        for (waiting->VEKTable.First(); !waiting->VEKTable.Eof();)
            ASSERT_EQ(waiting->DeleteRecord(), 0);
        // Files of earlier cases would break the check for exactly one file.
        for (const QString& name : BankFiles())
            QFile::remove(QDir(bank.path()).filePath(name));
        // One case turns this off, so it is set again before each.
        Settings().BankMakePaymentFile1 = true;
        AddPayment(++invoice, tavara, 100, -100);
        // Two numbers are used per case, 101 and 102, then 103 and 104, since the orders of
        // earlier cases remain.
        second = ++invoice;
        AddPayment(second, saksa, 50, -50);
        const std::unique_ptr<PaymentRun> run = Run();
        c.arrange(*this, *run);
        const PaymentRunOutcome outcome = run->Run(c.withFile);
        EXPECT_EQ(outcome.result, c.result) << c.what;
        EXPECT_EQ(outcome.booked, c.booked) << c.what;
        EXPECT_EQ(outcome.file.isEmpty(), !c.file) << c.what;
        if (c.file) {
            ASSERT_EQ(BankFiles().size(), 1u) << c.what;
            EXPECT_EQ(outcome.file, QDir(bank.path()).filePath(BankFiles().front())) << c.what;
        }
        // The path is filled in only when there is a file, because the other texts have no "%1" to
        // replace.
        EXPECT_EQ(PaymentRunSummary(outcome, c.withFile), c.file ? c.summary.arg(outcome.file) : c.summary) << c.what;
    }
}

// A running copy that pays the waiting invoices with a file into its own
// folder once the parent says "go"; it tells the run's result.
TEST(PaymentRunCopies, ChildPaysTheWaitingInvoices) {
    // In an ordinary test run there is no parent to talk to, so the test skips itself. It does its
    // work only in a process started by the test below.
    if (!IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    SalesCopy copy(SecondCopyArg("dir"), SecondCopyArg("user"));
    ScriptedPresenter presenter;
    SettingsValues& s = Settings();
    s.CompanyName = QStringLiteral("Testiyhtiö Oy");
    s.BankMakePaymentFile1 = true;
    s.BankFileDirectory1 = SecondCopyArg("bank");
    s.BankIban1 = QStringLiteral("FI4950009420028730");
    s.BankBic1 = QStringLiteral("OKOYFIHH");
    TDB3Ostolama waiting(&copy.database, true);
    QString fileName;
    // This copy has its own table object, file name and run over the shared store, so nothing but
    // the stored data links it to the other copy.
    PaymentRun run(waiting, fileName, &copy.database, copy.older.get());
    // Sent only when everything is open, so that after "go" both copies start paying at nearly the
    // same moment.
    SayToParent("ready");
    if (HearFromParent() != "go")
        return;
    const int result = run.PayInvoices(true);
    // Reports the result as it is, without asserting: a copy may fail because the other one got to
    // the payments first.
    SayToParent(QStringLiteral("done %1").arg(result));
}

TEST_F(PaymentRunTest, TwoCopiesPayingAtOnceNeverPayAnInvoiceTwice) {
    constexpr int kInvoices = 30;
    // Each payment is 10 x i, from 10 to 300, so an amount identifies one payment in the files.
    // Every third leaves 5 open and the suppliers alternate, which mixes full and part payments.
    for (int i = 1; i <= kInvoices; ++i)
        AddPayment(100 + i, i % 2 == 0 ? tavara : saksa, 100, -10 * i, i % 3 == 0 ? 5 : 0);
    TempDataDir otherBank;
    std::vector<std::unique_ptr<SecondCopy>> copies;
    // Each copy writes into its own folder. The end of the folder's path goes into the user name,
    // to tell the copies apart.
    const QString banks[] = {bank.path(), otherBank.path()};
    for (const QString& folder : banks)
        copies.push_back(std::make_unique<SecondCopy>(
            "PaymentRunCopies.ChildPaysTheWaitingInvoices",
            QMap<QString, QString>{{"dir", store.path()}, {"bank", folder}, {"user", "KOPIO" + folder.right(4)}}));
    // Waits for both copies before releasing either; otherwise the first could finish before the
    // second has opened its tables.
    for (const auto& copy : copies)
        copy->Expect("ready");
    for (const auto& copy : copies)
        copy->Say("go");
    for (const auto& copy : copies) {
        const QString done = copy->Hear();
        // Only the form of the answer is checked and not its number, since losing the race is
        // allowed. What counts is the state of the store and the files below.
        EXPECT_TRUE(done.startsWith(QStringLiteral("done "))) << copy->Errors().toStdString();
        EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
    }

    // Every booked payment is in exactly the file its row names, and every
    // transfer of a file is a booked payment.
    std::map<QString, QStringList> bookedByFile;
    std::map<std::int32_t, int> bookings;
    TDB3Ostosuor booked(&database(), true);
    for (booked.VEKTable.First(); !booked.VEKTable.Eof(); booked.VEKTable.Next()) {
        DO3Ostosuor row;
        ASSERT_EQ(booked.ReadInto(&row), 0);
        ++bookings[row.OMALASKUNO];
        // Formatted by the same function as the amounts in a file, and without the sign, because a
        // booked payment is negative and a transfer is not.
        bookedByFile[row.SIIRTOTIED] << CreditTransferAmount(std::abs(row.MAKSETTU));
    }
    for (const auto& [invoice, count] : bookings)
        EXPECT_EQ(count, 1) << "invoice " << invoice;
    // Each invoice is either booked or still waiting, so none is lost when a copy has to give way.
    EXPECT_EQ(static_cast<std::int64_t>(bookings.size()) + Waiting(), kInvoices);
    std::map<QString, QStringList> filed;
    for (const QString& folder : banks) {
        for (const QString& name : QDir(folder).entryList(QDir::Files)) {
            ASSERT_TRUE(name.endsWith(QStringLiteral(".XM"))) << name.toStdString();
            QFile file(QDir(folder).filePath(name));
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            // Without the last three characters, ".XM", the name equals the one stored in the
            // booked rows, and both maps have the same keys.
            filed[name.chopped(3)] = XPathTexts(file.readAll(), "//*[local-name()='InstdAmt']");
        }
    }
    // Table order and file order may differ. Both sides are sorted as text, so the comparison
    // depends only on which amounts they hold.
    for (auto& [name, amounts] : bookedByFile)
        amounts.sort();
    for (auto& [name, amounts] : filed)
        amounts.sort();
    // Comparing whole maps also catches a file that no booking names and a booked name without a
    // file.
    EXPECT_EQ(filed, bookedByFile);
}

} // namespace
} // namespace orvel::test
