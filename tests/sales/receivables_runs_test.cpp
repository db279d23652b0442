/*
 * Tests for the batch runs over sales invoices: printing and reminders, returning to invoicing,
 * crediting, and moving between receivables and paid, together with the customer ledger views. The
 * fixture stores real invoices through the sales store, and each test then builds a cursor and a
 * run object over one stage's key table, with a recording printer in place of a real one. Results
 * are read back from the store, not from the run: key rows by stage, customer balances, reminder
 * counts and stored payments. The scripted presenter supplies the user's answers, so they must be
 * queued before the call that asks.
 */
#include "sales/receivables/receivables_runs.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/reports/report_criteria.h"
#include "platform/store/cursor.h"
#include "platform/store/rows_returned.h"
#include "sales/receivables/customer_ledger_views.h"
#include "sales/stagelists/stage_list_operations.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <QDate>

#include <algorithm>
#include <stdexcept>
#include <tuple>

namespace orvel::test {
namespace {

// A second customer lets a test see that one customer's balance or invoices stay apart from the
// other's.
constexpr std::int32_t kSecondCustomer = 502;
constexpr double kTenEurosInMarkkas = 59.4573;

// What one print call received. The values are copied out of the order at that moment, because the
// order object is not kept after the call.
struct PrintedReminder {
    std::int32_t list = 0;
    int kind = 0;
    int noticeText = 0;
    int addFee = 0;
    double fee = 0;
};

// Stands in for the printer and can be told to fail on one chosen invoice. The list number is the
// key, so a test can fail one row of a selection and let the others through.
class RecordingReceivablesPrinter final : public ReceivablesPrinter {
public:
    void PrintDocument(BC1Myyntila& order, int kind, int, int noticeText) override {
        // The throw comes before the push, so a failed print leaves no entry in printed. Zero
        // means no failure is wanted.
        if (failOnList != 0 && order.Key.Lista == failOnList)
            throw std::runtime_error("tulostin ei vastaa");
        printed.push_back({order.Key.Lista, kind, noticeText, order.AddReminderFee, order.ReminderFee});
    }
    // In print order, which tests rely on when they match entries to the rows of the selection.
    std::vector<PrintedReminder> printed;
    std::int32_t failOnList = 0;
};

// The credit note saved as the order window saves it: an invoice number and
// dates first, then the store's save with the crediting writes.
int SaveCreditNote(TVEK1Database* older, TDB1ATuotteet* products, BC1Myyntila& note,
                   const SalesDocumentSave::TransactionWrites& writes) {
    // Series 2 is the invoice number series set up by the fixture. When no number can be had, the
    // save ends with 1 before the note is changed or stored.
    std::int32_t number = 0;
    if (CDAO3Numesarj::TakeNextNumber(2, number) != 0)
        return 1;
    note.Laskunumero = number;
    note.Laskupaiva = 45000;
    note.Nettopaiva = 45014;
    // The totals are calculated for the paid state before saving, since the note goes straight to
    // paid invoices and does not pass through receivables.
    note.CalcTotals(0, SalesState::kPaid);
    SalesDocumentSave save(nullptr, older);
    save.SetProducts(products);
    // The run's own writes must be handed over before Save, which carries them out together with
    // the note. That is what lets a failing step leave no credit note behind.
    save.SetWritesInTransaction(writes);
    return save.Save(note, 0, SalesState::kPaid);
}

// Adds to the sales store what the runs need beyond an order: number series, customer detail rows
// that hold the balances, and the reminder fee. The helpers create invoices in a given stage and
// read the store back.
class ReceivablesRunsTest : public SalesStoreTest {
protected:
    ReceivablesRunsTest() {
        AddProduct(1, 100);
        // Invoice numbers, and list numbers for the credit notes.
        TDB3Numesarj series(&database(), true);
        // The record id is the series that is asked for, and the start is the first number handed
        // out: the first credit note gets invoice number 5000.
        for (const auto& [id, start] : {std::pair{2, 5000}, std::pair{4, 90000}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            // Both limits lie far above the two starts, so the few numbers taken by a test do not
            // come near them.
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
        TDB3Sidosdet details(&database(), true);
        // Balance reads SALDO from these rows, so both customers need one before any invoice is
        // saved.
        for (const std::int32_t id : {kCustomer, kSecondCustomer}) {
            DO3Sidosdet customer;
            customer.RecordId = id;
            EXPECT_EQ(details.AppendObject(&customer), 0);
        }
        Settings().ReminderFee = kTenEurosInMarkkas;
    }

    // An invoice of the customer saved into receivables (its sum onto the
    // balance); reminders and kind written into its key row. Its list number.
    std::int32_t Invoice(std::int32_t customer = kCustomer, double quantity = 2, std::int16_t reminders = 0,
                         std::int16_t kind = 0, std::int32_t netDate = 45004) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        // Invoicing and delivery customer are the same here; the test for a differing pair builds
        // its order by hand.
        order->InvoicingCustomer->RecordId = customer;
        order->DeliveryCustomer->RecordId = customer;
        order->Laskunimi = QStringLiteral("Asiakas %1").arg(customer);
        // Incremented before use, so the first invoice of each test is 7001. The crediting test
        // expects that number in its texts.
        order->Laskunumero = ++invoiceNumber_;
        order->Laskupaiva = 44990;
        order->Nettopaiva = netDate;
        // A negative quantity gives a negative invoice sum, which is how a credit note is made for
        // the reminder test.
        SalesDocuments::AddRow(*order, 1, quantity);
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kReceivables), 0);
        const std::int32_t list = order->Key.Lista;
        // Reminder count and kind are set by rewriting the stored key row after the save. The key
        // is read first and written back whole, so the other fields keep what the save gave them.
        if (reminders != 0 || kind != 0) {
            SalesKeyRecord key = documents.Key(list, SalesState::kReceivables);
            key.Huomautuksia = reminders;
            key.Laskulaji = kind;
            EXPECT_EQ(WriteSalesKey(SalesState::kReceivables, list, &key, db()), 0);
        }
        return list;
    }

    // Reads the stored row afresh on each call. A missing customer gives -1, so it cannot pass for
    // a balance of zero.
    double Balance(std::int32_t customer = kCustomer) {
        std::unique_ptr<DO3Sidosdet> found = CDAO3Sidosdet::FindById(customer, 0, &database());
        return found ? found->SALDO : -1;
    }

    // The row counts as present only when the key read back carries the list number asked for.
    bool InStage(std::int32_t list, int state) { return documents.Key(list, state).Lista == list; }

    // The receivables list's cursor with its runs.
    struct Receivables {
        // The table must be declared before the runs: members are built in declaration order, and
        // the runs take the cursor out of the table.
        explicit Receivables(ReceivablesRunsTest& test)
            : table(OpenSalesStageTable(SalesState::kReceivables, test.db())),
              runs(*table->VEKTable, test.db(), &test.database()) {
            // The printer is declared last, but the constructor body runs after all members are
            // built, so its address can be handed over here.
            runs.SetPrinter(&printer);
            runs.SetProducts(test.products.get());
            // The callback keeps a reference to the test, which outlives this object because every
            // test creates it as a local.
            runs.SetCreditNoteSave([&test](BC1Myyntila& note, const SalesDocumentSave::TransactionWrites& writes) {
                return SaveCreditNote(test.db(), test.products.get(), note, writes);
            });
        }
        std::unique_ptr<TDB1AMyynkeyt> table;
        ReceivablesRuns runs;
        RecordingReceivablesPrinter printer;
    };

    // The paid list's table with the same runs over it.
    struct Paid {
        // No credit note save is set here, so this object serves printing and moving back, not
        // crediting.
        explicit Paid(ReceivablesRunsTest& test)
            : table(OpenSalesStageTable(SalesState::kPaid, test.db())),
              runs(*table->VEKTable, test.db(), &test.database()) {
            runs.SetPrinter(&printer);
            runs.SetProducts(test.products.get());
        }
        std::unique_ptr<TDB1AMyynkeyt> table;
        ReceivablesRuns runs;
        RecordingReceivablesPrinter printer;
    };

    // An invoice closed by a posted payment as the posting leaves it: its
    // key row in the paid stage with the booking date in Tilapaiva, its
    // header in state 210 and the payment received stored. Its list number.
    std::int32_t PaidInvoice(std::int16_t kind = 0) {
        const std::int32_t list = Invoice(kCustomer, 2, 0, kind);
        // The key must be read before its row is deleted, since the same record is then inserted
        // into the paid stage with only Tilapaiva changed.
        SalesKeyRecord key = documents.Key(list, SalesState::kReceivables);
        EXPECT_EQ(DeleteKeyRow(SalesState::kReceivables, list), 0);
        key.Tilapaiva = kBookingDay;
        EXPECT_EQ(InsertSalesKey(SalesState::kPaid, &key, db()), 0);
        // The header state is stored apart from the key row and has to be set separately. The
        // customer's balance is not touched by this helper.
        EXPECT_EQ(SetSalesOrderState(list, SalesState::kPaid, db()), 0);
        TDB1AMyynsuor payments(db(), true);
        COB1Myynsuor payment;
        // Adding the list number gives each invoice's payment its own Tosite value.
        payment.Tosite = 124000000 + list;
        payment.Laskuno = key.Lasku;
        payment.Maksupaiva = kBookingDay;
        payment.Kirjauspaiva = kBookingDay;
        // The whole sum is paid, and the same amount with the opposite sign is entered against
        // receivables.
        payment.Maksettu = key.Laskusumma;
        payment.Myyntisaatava = -key.Laskusumma;
        EXPECT_EQ(payments.AppendObject(&payment), 0);
        return list;
    }

    // Opens a table of its own for the deletion, so no cursor of the calling test is moved.
    // Returns 0 on success.
    int DeleteKeyRow(int state, std::int32_t list) {
        std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, db());
        return DeleteKeyRowOfTable(table->VEKTable, list);
    }

    // Reads Tila from the header, not from the key row, because the two can differ: a paid invoice
    // moved back keeps its paid header. Gives -1 when there is no header for the list number.
    int HeaderState(std::int32_t list) {
        TDB1AMyyntila headers(db(), true);
        return headers.LocateInt(QStringLiteral("Myyntilista"), list) ? headers.GetIntField(QStringLiteral("Tila"))
                                                                      : -1;
    }

    // Counts the payments of all invoices, so the expected number holds only for a test that knows
    // how many it has created.
    int PaymentsStored() {
        TDB1AMyynsuor payments(db(), true);
        int count = 0;
        for (payments.VEKTable->First(); !payments.VEKTable->Eof(); payments.VEKTable->Next())
            ++count;
        return count;
    }

    // Differs from the invoice date 44990 and the net date 45004, so a Tilapaiva that was
    // overwritten with either of them would show up in a comparison.
    static constexpr int kBookingDay = 45020;

    // How often the whole text was shown. The test's customers have no card,
    // so loading their invoices also says "Asiakasta ei löydy".
    int TimesShown(const QString& text) const {
        return static_cast<int>(std::count_if(presenter.shown().begin(), presenter.shown().end(),
                                              [&text](const auto& shown) { return shown.text == text; }));
    }

    // Joins all the messages shown so far, to be printed when an assertion fails; the reason for a
    // refused run is often found there.
    std::string Shown() const {
        std::string all;
        for (const auto& shown : presenter.shown())
            all += shown.text.toStdString() + " | ";
        return all;
    }

    ScriptedPresenter presenter;

private:
    std::int32_t invoiceNumber_ = 7000;
};

// The setting is converted to euros, rounded to cents and multiplied by the earlier reminders plus
// one. For 5 markkas that is 5 / 5.94573 = 0.84, and with two earlier reminders 3 * 0.84 = 2.52.
TEST(ReminderFee, IsTheSettingInWholeCentsTimesTheReminderOrdinal) {
    const struct {
        double markkas;
        int earlier;
        double euros;
    } cases[] = {
        {kTenEurosInMarkkas, 0, 10.00},
        {kTenEurosInMarkkas, 1, 20.00},
        {kTenEurosInMarkkas, 2, 30.00},
        {5.0, 0, 0.84},
        {5.0, 2, 2.52},
        {0.0, 3, 0.00},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.markkas);
        SCOPED_TRACE(c.earlier);
        EXPECT_DOUBLE_EQ(ReminderFeeFor(c.markkas, c.earlier), c.euros);
    }
}

TEST_F(ReceivablesRunsTest, ReminderRunProposesTheFeeByOrdinalAndCountsEachPrintedReminder) {
    // The three invoices start with 0, 1 and 2 earlier reminders, so they are due their first,
    // second and third reminder in one run.
    const std::int32_t none = Invoice(kCustomer, 2, 0);
    const std::int32_t one = Invoice(kCustomer, 2, 1);
    const std::int32_t two = Invoice(kSecondCustomer, 2, 2);
    Receivables list(*this);
    std::vector<std::pair<int, ReminderChoice>> asked;
    const ReminderQuestion ask = [&asked](const SalesKeyRecord& key, ReminderChoice& choice) {
        // The choice is copied before it is changed, so asked holds what the run proposed and not
        // what the user picked.
        asked.push_back({key.Huomautuksia, choice});
        // The entry has just been added, so a size of 1 means the first invoice.
        if (asked.size() == 1) {
            // The first invoice: the second text, and no fee this time.
            choice.noticeText = 1;
            choice.addFee = false;
        }
        return true;
    };
    // The selection is passed as a variable because the run takes out each row it has handled; an
    // empty one afterwards means that all were done.
    ReceivableSelection selection{none, one, two};
    ASSERT_EQ(list.runs.PrintSelected(selection, 17, 0, true, ask), 0) << list.runs.Failure().toStdString();
    EXPECT_TRUE(selection.empty());
    // A reminder run asks no print question.
    EXPECT_EQ(TimesShown(QStringLiteral("Tulostetaan lasku ?")), 0);
    EXPECT_EQ(TimesShown(QStringLiteral("Tulostetaan lähete ?")), 0);

    // The size is asserted before indexing, so a run that stops early fails here instead of
    // reading past the end of the vector.
    ASSERT_EQ(asked.size(), 3u);
    const double proposed[] = {10.00, 20.00, 30.00};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(asked[i].first, static_cast<int>(i));
        EXPECT_DOUBLE_EQ(asked[i].second.fee, proposed[i]);
        // The fee box is checked again for every invoice; the text carries over.
        EXPECT_TRUE(asked[i].second.addFee);
        EXPECT_EQ(asked[i].second.noticeText, i == 0 ? 0 : 1);
    }
    ASSERT_EQ(list.printer.printed.size(), 3u);
    // The run proposed 10.00 for the first invoice, but with the fee box cleared the order reaches
    // the printer with no fee at all.
    EXPECT_EQ(list.printer.printed[0].addFee, 0);
    EXPECT_DOUBLE_EQ(list.printer.printed[0].fee, 0.0);
    EXPECT_EQ(list.printer.printed[2].addFee, 1);
    EXPECT_DOUBLE_EQ(list.printer.printed[2].fee, 30.00);
    for (const PrintedReminder& printed : list.printer.printed) {
        EXPECT_EQ(printed.kind, 17);
        EXPECT_EQ(printed.noticeText, 1);
    }
    // Each count rises by one, also for the first invoice: a reminder without a fee is still a
    // reminder.
    EXPECT_EQ(documents.Key(none, SalesState::kReceivables).Huomautuksia, 1);
    EXPECT_EQ(documents.Key(one, SalesState::kReceivables).Huomautuksia, 2);
    EXPECT_EQ(documents.Key(two, SalesState::kReceivables).Huomautuksia, 3);
}

TEST_F(ReceivablesRunsTest, AReminderForAnInvoiceNotYetDueIsPrintedOnlyWhenTheUserSaysSo) {
    // Net dates are set relative to the current day, because the run compares them with it. The
    // limit is strict: an invoice due today is not late yet.
    const std::int32_t today = DateToDayNumber(QDate::currentDate());
    // This accepts the fee and text choice only. The question about the due date goes to the
    // presenter.
    const auto yes = [](const SalesKeyRecord&, ReminderChoice&) { return true; };
    struct Case {
        std::int32_t netDate;
        bool asked;
        int answer;
        bool printed;
    };
    const Case cases[] = {
        {today - 1, false, 0, true},     // late: no question
        {today, true, kResultNo, false}, // due today, not late yet
        {today + 14, true, kResultNo, false},
        {today + 14, true, kResultYes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.netDate - today);
        const std::int32_t list = Invoice(kCustomer, 2, 0, 0, c.netDate);
        const std::int32_t number = documents.Key(list, SalesState::kReceivables).Lasku;
        Receivables receivables(*this);
        // The presenter belongs to the fixture and is shared by all the cases, so texts from the
        // previous case have to go before the warnings are collected.
        presenter.clear();
        // Loading the order first names the two customers missing from the
        // register of this fixture.
        if (c.asked)
            presenter.Answer({kResultOk, kResultOk, c.answer});
        ReceivableSelection selection{list};
        EXPECT_EQ(receivables.runs.PrintSelected(selection, 17, 0, true, yes), c.printed ? 0 : 1);
        const QString due = DayNumberToDate(c.netDate).toString(QStringLiteral("d.M.yyyy"));
        std::vector<QString> warnings;
        // The prefix picks out the due date question from the messages about missing customers.
        for (const QString& text : presenter.texts())
            if (text.startsWith(QStringLiteral("Lasku ")))
                warnings.push_back(text);
        EXPECT_EQ(warnings, c.asked ? std::vector<QString>{QStringLiteral("Lasku %1 erääntyy vasta %2.\nTulostetaanko "
                                                                          "maksumuistutus ?")
                                                               .arg(number)
                                                               .arg(due)}
                                    : std::vector<QString>{});
        EXPECT_EQ(receivables.printer.printed.size(), c.printed ? 1u : 0u);
        EXPECT_EQ(selection.empty(), c.printed);
        EXPECT_EQ(documents.Key(list, SalesState::kReceivables).Huomautuksia, c.printed ? 1 : 0);
    }
}

TEST_F(ReceivablesRunsTest, CreditNoteInReceivablesIsRemindedAndCounted) {
    // Quantity -3 and kind 2 make a credit note that lies in receivables with a negative sum.
    const std::int32_t credit = Invoice(kCustomer, -3, 0, 2);
    Receivables list(*this);
    ReceivableSelection selection{credit};
    ASSERT_EQ(
        list.runs.PrintSelected(selection, 17, 2, true, [](const SalesKeyRecord&, ReminderChoice&) { return true; }),
        0);
    ASSERT_EQ(list.printer.printed.size(), 1u);
    EXPECT_EQ(list.printer.printed[0].list, credit);
    // The fee stays positive and follows the ordinal as for any invoice: no earlier reminders
    // gives 10.00.
    EXPECT_DOUBLE_EQ(list.printer.printed[0].fee, 10.00);
    const SalesKeyRecord key = documents.Key(credit, SalesState::kReceivables);
    EXPECT_EQ(key.Huomautuksia, 1);
    EXPECT_EQ(key.Laskulaji, 2);
    EXPECT_LT(key.Laskusumma, 0);
}

TEST_F(ReceivablesRunsTest, AFailedOrCancelledReminderCountsNothingAndKeepsTheRowSelected) {
    // The counts start at 1 and 0. The checks at the end expect the same values, so none of the
    // three attempts may leave a count behind.
    const std::int32_t first = Invoice(kCustomer, 2, 1);
    const std::int32_t second = Invoice(kCustomer, 2, 0);
    const auto yes = [](const SalesKeyRecord&, ReminderChoice&) { return true; };
    {
        Receivables list(*this);
        list.printer.failOnList = first;
        ReceivableSelection selection{first, second};
        EXPECT_NE(list.runs.PrintSelected(selection, 17, 0, true, yes), 0);
        // The run stops at the first failure: the second invoice is not reminded either, and both
        // rows stay selected.
        EXPECT_EQ(selection, (ReceivableSelection{first, second}));
        EXPECT_EQ(presenter.last().text, QStringLiteral("Myyntilista %1 jäi käsittelemättä: tulostus ei onnistunut: "
                                                        "tulostin ei vastaa\nValituiksi jäi 2 riviä.")
                                             .arg(first));
    }
    {
        Receivables list(*this);
        // Here printing succeeds and the run is broken off after the key row write. The count must
        // still read 1 afterwards, so that write has to be undone.
        list.runs.FailAfter(ReceivableStep::TargetRow);
        ReceivableSelection selection{first};
        EXPECT_NE(list.runs.PrintSelected(selection, 17, 0, true, yes), 0);
        EXPECT_EQ(selection.size(), 1u);
    }
    {
        Receivables list(*this);
        ReceivableSelection selection{first, second};
        // A false answer from the question ends the run before anything reaches the printer.
        EXPECT_NE(list.runs.PrintSelected(selection, 17, 0, true,
                                          [](const SalesKeyRecord&, ReminderChoice&) { return false; }),
                  0);
        EXPECT_EQ(selection.size(), 2u);
        EXPECT_TRUE(list.printer.printed.empty());
    }
    EXPECT_EQ(documents.Key(first, SalesState::kReceivables).Huomautuksia, 1);
    EXPECT_EQ(documents.Key(second, SalesState::kReceivables).Huomautuksia, 0);
}

TEST_F(ReceivablesRunsTest, InterestInvoicePrintsOnlyAsAnInvoiceOrAReminder) {
    const std::int32_t interest = Invoice(kCustomer, 1, 0, 3);
    Receivables list(*this);
    ReceivableSelection selection{interest};
    // The user agrees to print, yet the run refuses: the kind of the invoice is checked after the
    // question, as the order of the messages shows.
    presenter.Answer(kResultYes);
    EXPECT_NE(list.runs.PrintSelected(selection, 1, 0, false), 0);
    EXPECT_EQ(presenter.shown()[0].text, QStringLiteral("Tulostetaan lähete ?"));
    EXPECT_EQ(TimesShown(QStringLiteral("Toiminta ei ole mahdollinen !!!")), 1);
    EXPECT_TRUE(list.printer.printed.empty());
    EXPECT_EQ(selection.size(), 1u);

    // A preview asks nothing; an invoice prints.
    ASSERT_EQ(list.runs.PrintSelected(selection, 2, 1, false), 0);
    ASSERT_EQ(list.printer.printed.size(), 1u);
    EXPECT_EQ(list.printer.printed[0].kind, 2);
    EXPECT_EQ(TimesShown(QStringLiteral("Tulostetaan lasku ?")), 0);
}

TEST_F(ReceivablesRunsTest, ReturnToInvoicingMarksBothInvoicesAndLowersEachBalance) {
    const std::int32_t a = Invoice(kCustomer, 2);
    const std::int32_t b = Invoice(kSecondCustomer, 3);
    const double sumA = documents.Key(a, SalesState::kReceivables).Laskusumma;
    const double sumB = documents.Key(b, SalesState::kReceivables).Laskusumma;
    // Saving into receivables has put each sum onto its customer's balance. This is checked first,
    // since the zero balances at the end would prove nothing otherwise.
    ASSERT_DOUBLE_EQ(Balance(kCustomer), sumA);
    ASSERT_DOUBLE_EQ(Balance(kSecondCustomer), sumB);
    Receivables list(*this);
    ReceivableSelection selection{a, b};
    ASSERT_EQ(list.runs.ReturnToInvoicing(selection), 0) << list.runs.Failure().toStdString();
    EXPECT_TRUE(selection.empty());
    for (const std::int32_t invoice : {a, b}) {
        EXPECT_FALSE(InStage(invoice, SalesState::kReceivables));
        const SalesKeyRecord key = documents.Key(invoice, SalesState::kInvoicing);
        ASSERT_EQ(key.Lista, invoice);
        // Only the one bit is compared, so other flags in Toiminta do not matter to the test.
        EXPECT_EQ(key.Toiminta & SalesKeyFlags::kReturnedInvoice, SalesKeyFlags::kReturnedInvoice);
    }
    // Compared with a small tolerance, since adding and subtracting doubles may leave a tiny
    // remainder.
    EXPECT_NEAR(Balance(kCustomer), 0.0, 1e-9);
    EXPECT_NEAR(Balance(kSecondCustomer), 0.0, 1e-9);
}

TEST_F(ReceivablesRunsTest, ReturnThatFailsAtAnyWriteLeavesTheInvoiceAndBalanceAsTheyWere) {
    const std::int32_t a = Invoice(kCustomer, 2);
    const double balance = Balance();
    // One snapshot serves all three rounds: every failed run must leave the store as it was, so
    // the next round starts from the same state.
    const auto before = Everything();
    for (const ReceivableStep step :
         {ReceivableStep::TargetRow, ReceivableStep::SourceDeleted, ReceivableStep::Balance}) {
        SCOPED_TRACE(static_cast<int>(step));
        Receivables list(*this);
        list.runs.FailAfter(step);
        ReceivableSelection selection{a};
        EXPECT_NE(list.runs.ReturnToInvoicing(selection), 0);
        EXPECT_EQ(selection.size(), 1u);
        EXPECT_EQ(Everything(), before);
        EXPECT_DOUBLE_EQ(Balance(), balance);
    }
}

TEST_F(ReceivablesRunsTest, CreditingAWholeInvoiceStoresACreditNoteAndClosesTheInvoice) {
    const std::int32_t invoice = Invoice(kCustomer, 2);
    // Taken before the run, because the key row leaves receivables during it and the old sum and
    // date are needed for comparison.
    const SalesKeyRecord old = documents.Key(invoice, SalesState::kReceivables);
    ASSERT_GT(old.Laskusumma, 0);
    Receivables list(*this);
    ReceivableSelection selection{invoice};
    QString asked;
    ASSERT_EQ(list.runs.CreditWholeInvoices(selection,
                                            [&asked](const QString& question) {
                                                asked = question;
                                                return true;
                                            }),
              0)
        << list.runs.Failure().toStdString() << Shown();
    EXPECT_EQ(asked, QStringLiteral("Hyvitetään lasku 7001\nAsiakas 500"));
    EXPECT_TRUE(selection.empty());
    EXPECT_FALSE(InStage(invoice, SalesState::kReceivables));
    const SalesKeyRecord credited = documents.Key(invoice, SalesState::kPaid);
    ASSERT_EQ(credited.Lista, invoice);
    // The credited invoice closes as kind 4 while the note is stored as kind 2. Its Tilapaiva
    // becomes its own invoice date and not the day of the run.
    EXPECT_EQ(credited.Laskulaji, 4);
    EXPECT_EQ(credited.Tilapaiva, old.Laskupaiva);
    EXPECT_NEAR(Balance(), 0.0, 1e-9);

    // The credit note: a new document in paid invoices, printed as an invoice.
    ASSERT_EQ(list.printer.printed.size(), 1u);
    // The printer's record is the only place where the test learns the list number given to the
    // new note.
    const std::int32_t note = list.printer.printed[0].list;
    EXPECT_NE(note, invoice);
    EXPECT_EQ(list.printer.printed[0].kind, 2);
    const SalesKeyRecord noteKey = documents.Key(note, SalesState::kPaid);
    ASSERT_EQ(noteKey.Lista, note);
    EXPECT_EQ(noteKey.Laskulaji, 2);
    EXPECT_EQ(noteKey.Lasku, 5000);
    EXPECT_NEAR(noteKey.Laskusumma, -old.Laskusumma, 0.005);
    std::unique_ptr<BC1Myyntila> stored = documents.Load(note, SalesState::kPaid);
    ASSERT_TRUE(stored);
    // The first row is a comment naming the credited invoice and its date. The product row follows
    // with its quantity negated, 2 becoming -2.
    ASSERT_EQ(stored->Rows.size(), 2u);
    EXPECT_EQ(stored->Rows[0]->CommentText, QStringLiteral("Hyvitys laskuun 7001 / ") + FormatShortDate(44990));
    EXPECT_DOUBLE_EQ(stored->Rows[1]->Maara, -2);
    // The invoice itself is untouched.
    std::unique_ptr<BC1Myyntila> original = documents.Load(invoice, SalesState::kPaid);
    ASSERT_TRUE(original);
    ASSERT_EQ(original->Rows.size(), 1u);
    EXPECT_DOUBLE_EQ(original->Rows[0]->Maara, 2);
}

TEST_F(ReceivablesRunsTest, CreditingThatFailsAtAnyWriteStoresNoCreditNote) {
    const std::int32_t invoice = Invoice(kCustomer, 2);
    const double balance = Balance();
    const auto before = Everything();
    for (const ReceivableStep step :
         {ReceivableStep::TargetRow, ReceivableStep::SourceDeleted, ReceivableStep::Balance}) {
        SCOPED_TRACE(static_cast<int>(step));
        Receivables list(*this);
        list.runs.FailAfter(step);
        ReceivableSelection selection{invoice};
        EXPECT_NE(list.runs.CreditWholeInvoices(selection, [](const QString&) { return true; }), 0);
        EXPECT_EQ(selection.size(), 1u);
        // Printing comes after the writes, so no paper goes out for a credit note that was not
        // stored.
        EXPECT_TRUE(list.printer.printed.empty());
        EXPECT_EQ(Everything(), before);
        EXPECT_DOUBLE_EQ(Balance(), balance);
    }
    // Answering No changes nothing either.
    Receivables list(*this);
    // This list has no failure set, so the No answer alone is what stops the run.
    ReceivableSelection selection{invoice};
    EXPECT_NE(list.runs.CreditWholeInvoices(selection, [](const QString&) { return false; }), 0);
    EXPECT_EQ(Everything(), before);
}

TEST_F(ReceivablesRunsTest, MovingToPaidByHandKeepsTheBalance) {
    const std::int32_t invoice = Invoice(kCustomer, 2);
    const double balance = Balance();
    Receivables list(*this);
    // The move acts on the cursor's current row, so the cursor has to be placed first. There is no
    // selection involved.
    list.table->VEKTable->First();
    presenter.Answer(kResultYes);
    ASSERT_EQ(list.runs.MoveCurrentToPaid(), 0);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Siirretään maksettuihin ?"));
    EXPECT_TRUE(InStage(invoice, SalesState::kPaid));
    EXPECT_FALSE(InStage(invoice, SalesState::kReceivables));
    // Unlike returning or crediting, a move by hand leaves the customer's balance alone.
    EXPECT_DOUBLE_EQ(Balance(), balance);
}

TEST_F(ReceivablesRunsTest, StatementShowsOneCustomersOpenInvoicesWithTheirRoundedTotal) {
    const std::int32_t a = Invoice(kCustomer, 2);
    const std::int32_t b = Invoice(kCustomer, 3);
    Invoice(kSecondCustomer, 5);
    // A sum kept with more decimals than cents counts rounded.
    SalesKeyRecord key = documents.Key(b, SalesState::kReceivables);
    // Rounded half away from zero, 10.005 counts as 10.01 in the total; the stored sum keeps its
    // decimals.
    key.Laskusumma = 10.005;
    ASSERT_EQ(WriteSalesKey(SalesState::kReceivables, b, &key, db()), 0);
    const double sumA = documents.Key(a, SalesState::kReceivables).Laskusumma;

    DO3Asiakas customer;
    customer.RecordId = kCustomer;
    // The trailing and leading spaces are deliberate: subtitle and name join the parts with a
    // single space, while the caption takes NIMI as it stands.
    customer.NIMI = QStringLiteral("Rautakauppa Oy ");
    customer.NIMI2 = QStringLiteral(" Keskusvarasto");
    const CustomerLedgerView view = StatementView(customer);
    EXPECT_EQ(view.caption, QStringLiteral("Tiliote Rautakauppa Oy "));
    EXPECT_EQ(view.subtitle, QStringLiteral("Asiakas : Rautakauppa Oy Keskusvarasto"));
    EXPECT_EQ(view.name, QStringLiteral("Rautakauppa Oy Keskusvarasto"));

    std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(SalesState::kReceivables, db());
    // Narrows the cursor itself, so both the loop below and the sum see this customer's rows and
    // leave out the second customer's invoice.
    ShowStatementRows(*table->VEKTable, kCustomer);
    std::vector<std::int32_t> shown;
    for (table->VEKTable->First(); !table->VEKTable->Eof(); table->VEKTable->Next())
        shown.push_back(table->VEKTable->FieldByName(QStringLiteral("Lista")).AsInteger());
    EXPECT_EQ(shown, (std::vector<std::int32_t>{a, b}));
    StageListOperations operations(*table->VEKTable, SalesState::kReceivables, db());
    // Read after the loop, so that the rows fetched there are not counted against the sum.
    const std::int64_t before = store::RowsReturned();
    EXPECT_DOUBLE_EQ(operations.SumInvoices(nullptr), RoundHalfAway(sumA, 2) + 10.01);
    EXPECT_EQ(store::RowsReturned() - before, 1) << "one aggregate, the rows themselves not read";
}

TEST_F(ReceivablesRunsTest, CustomerInvoicedThroughAnotherPartyIsFoundAsTheDeliveryCustomer) {
    // Delivered to the second customer, invoiced to the first.
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    order->InvoicingCustomer->RecordId = kCustomer;
    order->DeliveryCustomer->RecordId = kSecondCustomer;
    order->Laskunumero = 8000;
    order->Laskupaiva = order->Nettopaiva = 45000;
    SalesDocuments::AddRow(*order, 1, 1);
    ASSERT_EQ(documents.Save(*order, 0, SalesState::kReceivables), 0);
    const std::int32_t own = Invoice(kSecondCustomer, 1);

    DO3Asiakas customer;
    customer.Init();
    customer.RecordId = kSecondCustomer;
    customer.NIMI = QStringLiteral("Työmaa");
    const auto shownLists = [this](const DO3Asiakas& c) {
        // The view number picks the stage: 202 opens the receivables and 203 the paid invoices.
        std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(CustomerInvoicesState(202), db());
        ShowCustomerInvoiceRows(*table->VEKTable, c);
        std::vector<std::int32_t> lists;
        for (table->VEKTable->First(); !table->VEKTable->Eof(); table->VEKTable->Next())
            lists.push_back(table->VEKTable->FieldByName(QStringLiteral("Lista")).AsInteger());
        return lists;
    };
    // Without an invoicing party only the customer's own invoice is found; the one invoiced to the
    // first customer is missing.
    EXPECT_EQ(shownLists(customer), (std::vector<std::int32_t>{own}));
    customer.InvoicingParty = std::make_unique<DO3Sidosdet>();
    // With an invoicing party set, both invoices are found, since the second customer is the
    // delivery customer on each.
    customer.InvoicingParty->RecordId = kCustomer;
    const std::vector<std::int32_t> through = shownLists(customer);
    EXPECT_EQ(through.size(), 2u);
    EXPECT_EQ(CustomerInvoicesView(202, customer).caption, QStringLiteral("Avoimet myyntilaskut :  Työmaa"));
    EXPECT_EQ(CustomerInvoicesView(203, customer).caption, QStringLiteral("Maksetut myyntilaskut :  Työmaa"));
    EXPECT_EQ(CustomerInvoicesTable(203), QStringLiteral("MAKSETUT"));
}

TEST_F(ReceivablesRunsTest, APaidInvoiceMovedBackIsInReceivablesUnchangedWithItsPaymentsAndBalance) {
    const std::int32_t invoice = PaidInvoice();
    const SalesKeyRecord paidKey = documents.Key(invoice, SalesState::kPaid);
    const double balance = Balance();
    Paid list(*this);
    list.table->VEKTable->First();

    // The same cursor is used for No and then Yes, so a refusal must also leave it on the row.
    presenter.Answer(kResultNo);
    EXPECT_NE(list.runs.MoveCurrentToReceivables(), 0);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Siirretään myyntisaataviin ?"));
    EXPECT_TRUE(InStage(invoice, SalesState::kPaid)) << "No moves nothing";

    presenter.Answer(kResultYes);
    ASSERT_EQ(list.runs.MoveCurrentToReceivables(), 0) << Shown();
    EXPECT_FALSE(InStage(invoice, SalesState::kPaid));
    const SalesKeyRecord moved = documents.Key(invoice, SalesState::kReceivables);
    ASSERT_EQ(moved.Lista, invoice);
    // Compares the key fields in one go. The name is read through its helper function.
    const auto fields = [](const SalesKeyRecord& key) {
        return std::tuple(key.Index, key.Tilapaiva, key.Lasku, key.LaskuasID, key.Laskupaiva, key.Laskusumma,
                          key.Laskulaji, KeyLaskunimi(key), key.Toiminta);
    };
    EXPECT_EQ(fields(moved), fields(paidKey)) << "the key row moves as it is";
    EXPECT_EQ(moved.Tilapaiva, kBookingDay);
    // The move touches the key row alone: the header still says paid, the payment stays stored and
    // the balance does not change.
    EXPECT_EQ(HeaderState(invoice), SalesState::kPaid) << "the header's state is not touched";
    EXPECT_DOUBLE_EQ(Balance(), balance);
    EXPECT_EQ(PaymentsStored(), 1);
}

TEST_F(ReceivablesRunsTest, AMoveBackThatCannotBeWrittenLeavesThePaidRowWhereItWas) {
    const std::int32_t invoice = PaidInvoice();
    // The receivables already hold a row under the same key: the append fails.
    const SalesKeyRecord key = documents.Key(invoice, SalesState::kPaid);
    // The same key is put into receivables beforehand to make the append fail. The row must be
    // appended before the paid one is deleted, or the invoice would be gone from the paid list.
    ASSERT_EQ(InsertSalesKey(SalesState::kReceivables, &key, db()), 0);
    Paid list(*this);
    list.table->VEKTable->First();
    presenter.Answer(kResultYes);
    EXPECT_NE(list.runs.MoveCurrentToReceivables(), 0);
    EXPECT_TRUE(InStage(invoice, SalesState::kPaid)) << "nothing is deleted when the append fails";
}

TEST_F(ReceivablesRunsTest, APaidCashInvoiceIsReprintedAndStaysPaid) {
    const std::int32_t invoice = PaidInvoice();
    // The 3 here is the invoice kind for interest. The 3 given to PrintSelected below is the print
    // kind for a cash invoice; the two numberings are separate.
    const std::int32_t interest = PaidInvoice(3);
    Paid list(*this);
    ReceivableSelection selection{invoice, interest};
    presenter.Answer(kResultYes);
    // One refused row makes the whole run return non-zero, although the first invoice was printed
    // and taken out of the selection.
    EXPECT_NE(list.runs.PrintSelected(selection, 3, 0, false), 0);
    EXPECT_EQ(presenter.shown()[0].text, QStringLiteral("Tulostetaan käteislasku ?"));
    ASSERT_EQ(list.printer.printed.size(), 1u);
    EXPECT_EQ(list.printer.printed[0].list, invoice);
    EXPECT_EQ(list.printer.printed[0].kind, 3);
    // An interest invoice prints only as an invoice; it stays selected.
    EXPECT_EQ(TimesShown(QStringLiteral("Toiminta ei ole mahdollinen !!!")), 1);
    EXPECT_EQ(selection, (ReceivableSelection{interest}));
    EXPECT_TRUE(InStage(invoice, SalesState::kPaid));
    EXPECT_EQ(HeaderState(invoice), SalesState::kPaid);

    // No to the print question prints nothing.
    presenter.Answer(kResultNo);
    ReceivableSelection again{invoice};
    EXPECT_NE(list.runs.PrintSelected(again, 3, 0, false), 0);
    // Still the one entry from the first run.
    EXPECT_EQ(list.printer.printed.size(), 1u);
}

} // namespace
} // namespace orvel::test
