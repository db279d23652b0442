#include "data/registers/number_series.h"

#include "data/registers/register_tables_numesarj.h"
#include "tests/support/register_fixture.h"
#include "tests/support/second_copy.h"

#include <QSet>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

const QString kSeriesLockMessage = QStringLiteral("Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.");
const QString kAlreadyUsed = QStringLiteral("Lukuarvo numerosarjasta jo käytetty");

void AddSeries(TVEK3Database& database, std::int32_t id, std::int32_t next) {
    TDB3Numesarj table(&database, true);
    DO3Numesarj row;
    row.RecordId = id;
    row.SELITE = QStringLiteral("Sarja %1").arg(id);
    row.LUKUARVO = next;
    row.MAXARVO = 999999;
    row.HALYTYSRAJA = 900000;
    ASSERT_EQ(table.AppendObject(&row), 0);
}

// The series row as stored now; LUKUARVO -1 when there is none.
std::unique_ptr<DO3Numesarj> StoredSeries(TVEK3Database& database, std::int32_t id) {
    TDB3Numesarj table(&database, true);
    auto row = std::make_unique<DO3Numesarj>();
    row->LUKUARVO = -1;
    if (table.GotoId(id)) {
        table.ReadInto(row.get());
    }
    return row;
}

// A second cursor of this process on the series row: the store refuses its
// lock to every other owner, as it does to another copy.
class RowHolder {
public:
    RowHolder(TVEK3Database& database, std::int32_t id) : table_(&database, true) {
        EXPECT_TRUE(table_.GotoId(id));
        table_.VEKTable.Edit();
    }
    void Release() { table_.VEKTable.Cancel(); }

private:
    TDB3Numesarj table_;
};

class NumberSeriesTest : public test::RegisterFixture {};

TEST_F(NumberSeriesTest, TakeHandsOutTheNextNumberAndStoresOneMore) {
    AddSeries(database(), NumberSeriesId::Invoice, 1000);
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(NumberSeriesId::Invoice, value), 0);
    EXPECT_EQ(value, 1000);
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::Invoice, value), 0);
    EXPECT_EQ(value, 1001);
    const auto row = StoredSeries(database(), NumberSeriesId::Invoice);
    EXPECT_EQ(row->LUKUARVO, 1002);
    // The other columns are carried through, the write is stamped.
    EXPECT_EQ(row->MAXARVO, 999999);
    EXPECT_EQ(row->HALYTYSRAJA, 900000);
    EXPECT_EQ(row->TAPAHTUMA, database().CurrentTransaction);
    EXPECT_TRUE(waits.empty());
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(NumberSeriesTest, MissingSeries) {
    std::int32_t value = 55;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(77, value), 1);
    EXPECT_EQ(value, 55);
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(77, value), 1);
    EXPECT_TRUE(CDAO3Numesarj::StoreUsedNumber(77, 5));
    EXPECT_EQ(CDAO3Numesarj::ClaimNumber(77, 5), 1);
    try {
        CDAO3Numesarj::PeekNumber(77);
        ADD_FAILURE() << "PeekNumber did not raise";
    } catch (const NumberSeriesError& error) {
        EXPECT_EQ(error.message(), QStringLiteral("Virhe luettaessa lukuarvoa numerosarjasta\n77"));
    }
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(NumberSeriesTest, TakeInOwnTransactionRefusesWhileOneIsOpen) {
    AddSeries(database(), NumberSeriesId::DeliveryNote, 10);
    ASSERT_TRUE(database().BeginTransaction());
    const std::int32_t number = database().CurrentTransaction;
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::DeliveryNote, value), 1);
    EXPECT_TRUE(database().InTransaction());
    EXPECT_EQ(database().CurrentTransaction, number);
    database().EndTransaction(0);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::DeliveryNote)->LUKUARVO, 10);
    // The row was left unlocked.
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::DeliveryNote, value), 0);
    EXPECT_EQ(value, 10);
}

TEST_F(NumberSeriesTest, TakesABlockOfNumbersInOneTransaction) {
    AddSeries(database(), NumberSeriesId::DeliveryNote, 10);
    std::int32_t first = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNumbersInTransaction(NumberSeriesId::DeliveryNote, 3, first), 0);
    EXPECT_EQ(first, 10);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::DeliveryNote)->LUKUARVO, 13);
    for (const std::int32_t count : {0, -2}) {
        EXPECT_EQ(CDAO3Numesarj::TakeNumbersInTransaction(NumberSeriesId::DeliveryNote, count, first), 1);
        EXPECT_EQ(first, -1);
    }
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::DeliveryNote)->LUKUARVO, 13);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(NumberSeriesTest, TakeInsideTheCallersTransactionRollsBackWithIt) {
    AddSeries(database(), NumberSeriesId::PaymentRunVoucher, 40);
    ASSERT_TRUE(database().BeginTransaction());
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(NumberSeriesId::PaymentRunVoucher, value), 0);
    EXPECT_EQ(value, 40);
    database().EndTransaction(1);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::PaymentRunVoucher)->LUKUARVO, 40);
}

TEST_F(NumberSeriesTest, ClaimTakesOnlyTheNextNumber) {
    AddSeries(database(), NumberSeriesId::PurchaseInvoice, 500);
    EXPECT_EQ(CDAO3Numesarj::ClaimNumber(NumberSeriesId::PurchaseInvoice, 500), 0);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::PurchaseInvoice)->LUKUARVO, 501);
    EXPECT_EQ(presenter.count(), 0);

    EXPECT_EQ(CDAO3Numesarj::ClaimNumber(NumberSeriesId::PurchaseInvoice, 500), 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, kAlreadyUsed);
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Virhe"));
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::PurchaseInvoice)->LUKUARVO, 501);
    EXPECT_FALSE(database().InTransaction());

    ASSERT_TRUE(database().BeginTransaction());
    EXPECT_EQ(CDAO3Numesarj::ClaimNumber(NumberSeriesId::PurchaseInvoice, 501), 1);
    EXPECT_TRUE(database().InTransaction());
    database().EndTransaction(0);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::PurchaseInvoice)->LUKUARVO, 501);
}

TEST_F(NumberSeriesTest, PeekLeavesTheRowUnchangedAndUnlocked) {
    AddSeries(database(), NumberSeriesId::Customer, 300);
    EXPECT_EQ(CDAO3Numesarj::PeekNumber(NumberSeriesId::Customer), 300);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::Customer)->LUKUARVO, 300);
    RowHolder other(database(), NumberSeriesId::Customer); // would throw if still locked
    other.Release();
}

TEST_F(NumberSeriesTest, TheListSetsTheNextNumber) {
    AddSeries(database(), NumberSeriesId::Invoice, 1200);
    {
        auto owned = std::make_unique<TDB3Numesarj>(&database(), true);
        TDB3Numesarj* view = owned.get();
        CBUS3Numesarj business(std::move(owned));
        ASSERT_TRUE(view->GotoId(NumberSeriesId::Invoice));
        ASSERT_EQ(business.Read(), 0);
        auto* row = dynamic_cast<DO3Numesarj*>(business.GetDao()->GetDataObject());
        ASSERT_NE(row, nullptr);
        row->LUKUARVO = 5000;
        EXPECT_EQ(business.Save(0), 0);
    }
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::Invoice, value), 0);
    EXPECT_EQ(value, 5000);
    const auto row = StoredSeries(database(), NumberSeriesId::Invoice);
    EXPECT_EQ(row->LUKUARVO, 5001);
    EXPECT_EQ(row->MAXARVO, 999999);
    EXPECT_EQ(row->HALYTYSRAJA, 900000);
}

// A row held by another owner: every refused try shows the lock message and
// waits one second; the try after the release succeeds.
TEST_F(NumberSeriesTest, RetriesWhileTheRowIsHeld) {
    struct Case {
        const char* name;
        int releaseAfterWaits; // 0: never released
        int expectedResult;
        int expectedWaits;
    };
    const Case cases[] = {{"released after 1", 1, 0, 1}, {"released after 9", 9, 0, 9}, {"never", 0, 1, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddSeries(database(), 100 + c.releaseAfterWaits, 120);
        const std::int32_t series = 100 + c.releaseAfterWaits;
        for (int operation = 0; operation < 4; ++operation) {
            SCOPED_TRACE(operation);
            waits.clear();
            presenter.clear();
            const std::int32_t before = StoredSeries(database(), series)->LUKUARVO;
            RowHolder holder(database(), series);
            onWait = [&](int count) {
                if (count == c.releaseAfterWaits) {
                    holder.Release();
                }
            };
            std::int32_t value = 0;
            switch (operation) {
            case 0:
                EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(series, value), c.expectedResult);
                EXPECT_EQ(value, c.expectedResult == 0 ? before : -1);
                break;
            case 1:
                EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(series, value), c.expectedResult);
                EXPECT_EQ(value, c.expectedResult == 0 ? before : -1);
                break;
            case 2:
                EXPECT_EQ(CDAO3Numesarj::StoreUsedNumber(series, before), c.expectedResult == 1);
                break;
            case 3:
                EXPECT_EQ(CDAO3Numesarj::ClaimNumber(series, before), c.expectedResult);
                break;
            }
            onWait = nullptr;
            holder.Release();
            EXPECT_EQ(StoredSeries(database(), series)->LUKUARVO, c.expectedResult == 0 ? before + 1 : before);
            EXPECT_EQ(waits, std::vector<int>(static_cast<std::size_t>(c.expectedWaits), 1000));
            EXPECT_EQ(presenter.count(), c.expectedWaits);
            for (const QString& text : presenter.texts()) {
                EXPECT_EQ(text, kSeriesLockMessage);
            }
            EXPECT_FALSE(database().InTransaction());
        }
        waits.clear();
        presenter.clear();
        RowHolder holder(database(), series);
        onWait = [&](int count) {
            if (count == c.releaseAfterWaits) {
                holder.Release();
            }
        };
        if (c.expectedResult == 0) {
            EXPECT_EQ(CDAO3Numesarj::PeekNumber(series), StoredSeries(database(), series)->LUKUARVO);
        } else {
            EXPECT_THROW(CDAO3Numesarj::PeekNumber(series), NumberSeriesError);
        }
        onWait = nullptr;
        EXPECT_EQ(static_cast<int>(waits.size()), c.expectedWaits);
    }
}

// --- Another running copy holding the series row -------------------------

// Child: locks the series row, says "locked"; on "release" cancels the edit
// and says "released"; ends when the parent closes the pipe.
TEST(NumberSeriesCopies, ChildHoldsTheSeriesRow) {
    if (!test::IsSecondCopy()) {
        GTEST_SKIP() << "runs only as a second copy";
    }
    TVEK3Database database;
    database.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + QStringLiteral("/work"));
    TDB3Numesarj table(&database, true);
    ASSERT_TRUE(table.GotoId(test::SecondCopyArg("series").toInt()));
    table.VEKTable.Edit();
    test::SayToParent(QStringLiteral("locked"));
    while (true) {
        const QString line = test::HearFromParent();
        if (line == QLatin1String("release")) {
            table.VEKTable.Cancel();
            test::SayToParent(QStringLiteral("released"));
        } else if (line.isEmpty()) {
            break;
        }
    }
}

class NumberSeriesCopiesTest : public test::RegisterFixture {};

TEST_F(NumberSeriesCopiesTest, WaitsForTheOtherCopyThenTakesTheNumber) {
    AddSeries(database(), NumberSeriesId::DeliveryNote, 7000);
    test::SecondCopy child("NumberSeriesCopies.ChildHoldsTheSeriesRow",
                           {{"dir", store.path()}, {"series", QString::number(NumberSeriesId::DeliveryNote)}});
    child.Expect(QStringLiteral("locked"));
    onWait = [&](int count) {
        if (count == 3) {
            child.Say(QStringLiteral("release"));
            child.Expect(QStringLiteral("released"));
        }
    };
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::DeliveryNote, value), 0);
    EXPECT_EQ(value, 7000);
    EXPECT_EQ(waits, std::vector<int>(3, 1000));
    EXPECT_EQ(presenter.texts(), std::vector<QString>(3, kSeriesLockMessage));
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::DeliveryNote)->LUKUARVO, 7001);
    EXPECT_EQ(child.Finish(), 0);
}

TEST_F(NumberSeriesCopiesTest, FailsAfterTenRefusals) {
    AddSeries(database(), NumberSeriesId::Invoice, 42);
    test::SecondCopy child("NumberSeriesCopies.ChildHoldsTheSeriesRow",
                           {{"dir", store.path()}, {"series", QString::number(NumberSeriesId::Invoice)}});
    child.Expect(QStringLiteral("locked"));
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(NumberSeriesId::Invoice, value), 1);
    EXPECT_EQ(value, -1);
    EXPECT_EQ(waits, std::vector<int>(10, 1000));
    EXPECT_EQ(presenter.texts(), std::vector<QString>(10, kSeriesLockMessage));
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::Invoice)->LUKUARVO, 42);
    EXPECT_EQ(child.Finish(), 0);
    // Once the copy has ended its lock is gone.
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(NumberSeriesId::Invoice, value), 0);
    EXPECT_EQ(value, 42);
}

// Inside the caller's open transaction, where a writer holds the data set
// alone, a row that another copy holds is not waited for: every other copy
// would wait for the write lock as long. The caller's save fails at once.
TEST_F(NumberSeriesCopiesTest, TakingInsideTheCallersTransactionNeverWaitsHoldingTheDataSet) {
    AddSeries(database(), NumberSeriesId::Invoice, 55);
    test::SecondCopy child("NumberSeriesCopies.ChildHoldsTheSeriesRow",
                           {{"dir", store.path()}, {"series", QString::number(NumberSeriesId::Invoice)}});
    child.Expect(QStringLiteral("locked"));
    const bool concurrentWriters = database().Connection().dialect().ConcurrentWriters();
    onWait = [&](int count) {
        EXPECT_TRUE(concurrentWriters) << "waited while holding the write lock";
        if (count == 1) {
            child.Say(QStringLiteral("release"));
            child.Expect(QStringLiteral("released"));
        }
    };
    ASSERT_TRUE(database().BeginTransaction());
    std::int32_t value = 0;
    const int result = CDAO3Numesarj::TakeNextNumber(NumberSeriesId::Invoice, value);
    database().EndTransaction(result);
    if (concurrentWriters) {
        EXPECT_EQ(result, 0);
        EXPECT_EQ(value, 55);
    } else {
        EXPECT_EQ(result, 1);
        EXPECT_EQ(value, -1);
        EXPECT_TRUE(waits.empty());
        EXPECT_EQ(presenter.count(), 1);
    }
    EXPECT_EQ(child.Finish(), 0);
}

// Child: a copy that starts (opens the data set) and takes a record id, then
// says the id; 0 would mean it found the data set's write lock held too long.
TEST(NumberSeriesCopies, ChildStartsAndTakesARecordId) {
    if (!test::IsSecondCopy()) {
        GTEST_SKIP() << "runs only as a second copy";
    }
    TVEK3Database database;
    database.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + QStringLiteral("/work"));
    test::SayToParent(QString::number(database.NewRecordId()));
}

// One copy holds the series row (as the register's editor does) while
// another takes a number in a transaction of its own, and a third copy starts
// and writes meanwhile: the taker gives the data set's write lock back before
// each wait, so the third copy goes through at once, and the taker gets its
// number on the try after the row is released.
TEST_F(NumberSeriesCopiesTest, ACopyWaitingForTheRowHoldsNoWriteLockWhileItWaits) {
    AddSeries(database(), NumberSeriesId::Invoice, 300);
    test::SecondCopy holder("NumberSeriesCopies.ChildHoldsTheSeriesRow",
                            {{"dir", store.path()}, {"series", QString::number(NumberSeriesId::Invoice)}});
    holder.Expect(QStringLiteral("locked"));
    QString starterSaid;
    onWait = [&](int count) {
        if (count == 1) {
            // The starter runs to its end while this copy is in its wait.
            test::SecondCopy starter("NumberSeriesCopies.ChildStartsAndTakesARecordId", {{"dir", store.path()}});
            starterSaid = starter.Hear();
            EXPECT_EQ(starter.Finish(), 0) << starter.Errors().toStdString();
        }
        if (count == 3) {
            holder.Say(QStringLiteral("release"));
            holder.Expect(QStringLiteral("released"));
        }
    };
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::Invoice, value), 0);
    EXPECT_EQ(value, 300);
    EXPECT_EQ(waits, std::vector<int>(3, 1000));
    EXPECT_EQ(presenter.texts(), std::vector<QString>(3, kSeriesLockMessage));
    EXPECT_GT(starterSaid.toInt(), 0) << starterSaid.toStdString();
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::Invoice)->LUKUARVO, 301);
    // The tries given back left no transaction number behind: the next one follows on.
    EXPECT_FALSE(database().InTransaction());
    EXPECT_EQ(holder.Finish(), 0);
}

// Child: says "ready"; on "go" says "going" and takes a number in a
// transaction of its own, then says the result and the number.
TEST(NumberSeriesCopies, ChildTakesANumber) {
    if (!test::IsSecondCopy()) {
        GTEST_SKIP() << "runs only as a second copy";
    }
    TVEK3Database database;
    database.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + QStringLiteral("/work"));
    SetDefaultDatabaseProvider([&] { return &database; });
    test::ScriptedPresenter presenter;
    SetNumberSeriesWait([](int) { QThread::msleep(20); });
    test::SayToParent(QStringLiteral("ready"));
    if (test::HearFromParent() != QLatin1String("go")) {
        return;
    }
    test::SayToParent(QStringLiteral("going"));
    std::int32_t value = 0;
    const int result = CDAO3Numesarj::TakeNextNumberInTransaction(test::SecondCopyArg("series").toInt(), value);
    test::SayToParent(QStringLiteral("%1 %2").arg(result).arg(value));
    SetDefaultDatabaseProvider({});
}

// A copy that takes a number inside its own open transaction while another
// copy takes one in a transaction of its own: where a writer holds the data
// set alone, the other copy waits for the write lock before it locks the row,
// so it never holds the row this copy needs; either way neither runs out of
// tries and no number is taken twice.
TEST_F(NumberSeriesCopiesTest, TakingInsideAnOpenTransactionDoesNotWaitForACopyThatWaitsForIt) {
    AddSeries(database(), NumberSeriesId::PaymentRunVoucher, 80);
    test::SecondCopy other("NumberSeriesCopies.ChildTakesANumber",
                           {{"dir", store.path()}, {"series", QString::number(NumberSeriesId::PaymentRunVoucher)}});
    other.Expect(QStringLiteral("ready"));
    ASSERT_TRUE(database().BeginTransaction());
    other.Say(QStringLiteral("go"));
    other.Expect(QStringLiteral("going"));
    onWait = [](int) { QThread::msleep(20); }; // a row the other copy holds is tried again soon
    std::int32_t value = 0;
    EXPECT_EQ(CDAO3Numesarj::TakeNextNumber(NumberSeriesId::PaymentRunVoucher, value), 0);
    database().EndTransaction(0);
    const QString otherSaid = other.Hear();
    if (database().Connection().dialect().ConcurrentWriters()) {
        // Both transactions run at once: either copy may lock the row first,
        // and the later one waits until the first has committed.
        const QSet<QString> taken{QString::number(value), otherSaid.section(QLatin1Char(' '), 1)};
        EXPECT_EQ(taken, (QSet<QString>{QStringLiteral("80"), QStringLiteral("81")}));
        EXPECT_TRUE(otherSaid.startsWith(QLatin1String("0 "))) << otherSaid.toStdString();
    } else {
        EXPECT_EQ(value, 80);
        EXPECT_TRUE(waits.empty());
        EXPECT_EQ(otherSaid, QStringLiteral("0 81"));
    }
    EXPECT_EQ(other.Finish(), 0);
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::PaymentRunVoucher)->LUKUARVO, 82);
}

// Child: says "ready", claims the wanted number on "go", then says the result
// and the texts of the boxes it showed.
TEST(NumberSeriesCopies, ChildClaimsANumber) {
    if (!test::IsSecondCopy()) {
        GTEST_SKIP() << "runs only as a second copy";
    }
    TVEK3Database database;
    database.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + QStringLiteral("/work"));
    SetDefaultDatabaseProvider([&] { return &database; });
    test::ScriptedPresenter presenter;
    // A copy that finds the row busy tries again shortly.
    SetNumberSeriesWait([](int) { QThread::msleep(20); });
    test::SayToParent(QStringLiteral("ready"));
    if (test::HearFromParent() != QLatin1String("go")) {
        return;
    }
    const int result =
        CDAO3Numesarj::ClaimNumber(test::SecondCopyArg("series").toInt(), test::SecondCopyArg("wanted").toInt());
    test::SayToParent(QString::number(result));
    for (const QString& text : presenter.texts()) {
        if (text != kSeriesLockMessage) {
            test::SayToParent(text);
        }
    }
    test::SayToParent(QStringLiteral("done"));
    SetDefaultDatabaseProvider({});
}

TEST_F(NumberSeriesCopiesTest, TwoCopiesClaimingOneNumberOnlyOneGetsIt) {
    AddSeries(database(), NumberSeriesId::PurchaseInvoice, 500);
    const QMap<QString, QString> args{
        {"dir", store.path()}, {"series", QString::number(NumberSeriesId::PurchaseInvoice)}, {"wanted", "500"}};
    test::SecondCopy first("NumberSeriesCopies.ChildClaimsANumber", args);
    test::SecondCopy second("NumberSeriesCopies.ChildClaimsANumber", args);
    first.Expect(QStringLiteral("ready"));
    second.Expect(QStringLiteral("ready"));
    first.Say(QStringLiteral("go"));
    second.Say(QStringLiteral("go"));

    auto collect = [](test::SecondCopy& copy) {
        std::vector<QString> lines;
        for (QString line = copy.Hear(); !line.isEmpty() && line != QLatin1String("done"); line = copy.Hear()) {
            lines.push_back(line);
        }
        return lines;
    };
    std::vector<QString> a = collect(first);
    std::vector<QString> b = collect(second);
    EXPECT_EQ(first.Finish(), 0);
    EXPECT_EQ(second.Finish(), 0);
    if (!a.empty() && a.front() != QLatin1String("0")) {
        std::swap(a, b);
    }
    EXPECT_EQ(a, std::vector<QString>{QStringLiteral("0")});
    EXPECT_EQ(b, (std::vector<QString>{QStringLiteral("1"), kAlreadyUsed}));
    EXPECT_EQ(StoredSeries(database(), NumberSeriesId::PurchaseInvoice)->LUKUARVO, 501);
}

} // namespace
} // namespace orvel
