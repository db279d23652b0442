// Saves of several running copies that book the same products: each save
// locks its product rows in one order, waits a while for a row another copy
// holds, and asks the stock question only once its transaction is gone.
#include "core/message_presenter.h"
#include "data/products/stock_save.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/second_copy.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <thread>
#include <vector>

namespace orvel {
namespace {

using test::SalesDocuments;
using test::StockFigures;

const QString kStockQuestionTail = QStringLiteral("\nVarastosaldon päivitys ei onnistunut.\nYritetäänkö uudestaan ?");

// Answers every box from a function and notes whether the store had a
// transaction open while the box was shown.
class QuestionPresenter final : public MessagePresenter {
public:
    QuestionPresenter(store::Connection& connection, std::function<int()> answer)
        : connection_(connection), answer_(std::move(answer)), previous_(SetPresenter(this)) {}
    ~QuestionPresenter() override { SetPresenter(previous_); }
    QuestionPresenter(const QuestionPresenter&) = delete;
    QuestionPresenter& operator=(const QuestionPresenter&) = delete;

    int Show(const QString&, const QString& text, MessageIcon, MessageButtons) override {
        texts.push_back(text);
        if (connection_.InTransaction())
            ++shownInTransaction;
        return answer_();
    }

    std::vector<QString> texts;
    int shownInTransaction = 0;

private:
    store::Connection& connection_;
    std::function<int()> answer_;
    MessagePresenter* previous_;
};

constexpr int kSharedProducts = 5;

// An order of every shared product, product p with p units, the rows from the
// first product up or from the last one down.
std::unique_ptr<BC1Myyntila> SharedOrder(const SalesDocuments& documents, bool downwards) {
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    for (int i = 0; i < kSharedProducts; ++i) {
        const int product = downwards ? kSharedProducts - i : i + 1;
        SalesDocuments::AddRow(*order, product, product);
    }
    return order;
}

// A copy that saves orders of the shared products into the delivery stage
// (each reserves its rows) once the parent says "go", answering the stock
// question as told; it tells how many orders it stored.
TEST(StockSaveCopies, ChildSavesSharedOrders) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    ClearVatRateTable();
    VatRateTable[0] = {0.0, 0.0};
    VatRateTable[1] = {24.0, 0.0};
    Settings().DefaultVatPercent = 24.0;
    Settings().SmallInvoiceLimit = 0;
    Settings().TransportInsurancePercent = 0;
    Settings().UseCentRounding = false;
    const int answer = test::SecondCopyArg("answer") == QLatin1String("yes") ? kResultYes : kResultNo;
    QuestionPresenter presenter(copy.database.Connection(), [answer] { return answer; });
    // The other copies' saves take milliseconds: the wait only lets them run.
    const StockRowWait previous = SetStockRowWait([](int) { std::this_thread::yield(); });
    TDB1ATuotteet products(copy.older.get(), true);
    const SalesDocuments documents{&copy.database, copy.older.get(), &products};
    const bool downwards = test::SecondCopyArg("downwards") == QLatin1String("1");
    const int orders = test::SecondCopyArg("orders").toInt();
    test::SayToParent("ready");
    if (test::HearFromParent() != "go")
        return;
    int stored = 0;
    for (int i = 0; i < orders; ++i) {
        std::unique_ptr<BC1Myyntila> order = SharedOrder(documents, downwards);
        if (documents.Save(*order, 0, SalesState::kDeliveryPermission) == 0)
            ++stored;
    }
    SetStockRowWait(previous);
    test::SayToParent(QStringLiteral("done %1 %2").arg(stored).arg(presenter.shownInTransaction));
}

// A copy that keeps a product row open for editing until told to let go.
TEST(StockSaveCopies, ChildHoldsAProduct) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::SalesCopy copy(test::SecondCopyArg("dir"), QStringLiteral("MATTI"));
    TDB1ATuotteet products(copy.older.get(), true);
    if (!products.GotoId(test::SecondCopyArg("product").toInt())) {
        test::SayToParent("missing");
        return;
    }
    products.VEKTable->Edit();
    test::SayToParent("holding");
    if (test::HearFromParent() != "release")
        return;
    products.VEKTable->Cancel();
    test::SayToParent("released");
    test::HearFromParent();
}

class StockSaveCopiesTest : public test::SalesStoreTest {
protected:
    StockSaveCopiesTest() {
        for (int product = 1; product <= kSharedProducts; ++product)
            AddProduct(product, 100000);
    }

    // What the stored rows of the delivery stage reserve, by product.
    std::map<std::int32_t, double> ReservedByRows() {
        std::map<std::int32_t, double> reserved;
        TDB1AMyynrivi rows(db(), true);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next())
            reserved[rows.GetIntField(QStringLiteral("Tuoteindex"))] += rows.GetFloatField(QStringLiteral("Maara"));
        return reserved;
    }

    std::size_t StoredOrders() { return test::StoredRows(*OpenSalesStageTable(10, db())->VEKTable).size(); }

    // Runs the copies at once; each answers the stock question with Yes or
    // No as answers says and saves orders orders. The orders each copy stored.
    std::vector<int> RunCopies(const std::vector<bool>& answersYes, int orders) {
        std::vector<std::unique_ptr<test::SecondCopy>> copies;
        for (std::size_t i = 0; i < answersYes.size(); ++i) {
            copies.push_back(
                std::make_unique<test::SecondCopy>("StockSaveCopies.ChildSavesSharedOrders",
                                                   QMap<QString, QString>{{"dir", store.path()},
                                                                          {"answer", answersYes[i] ? "yes" : "no"},
                                                                          {"downwards", i % 2 == 1 ? "1" : "0"},
                                                                          {"orders", QString::number(orders)}}));
        }
        for (const auto& copy : copies)
            copy->Expect("ready");
        for (const auto& copy : copies)
            copy->Say("go");
        std::vector<int> stored;
        for (const auto& copy : copies) {
            const QStringList done = copy->Hear().split(QLatin1Char(' '));
            EXPECT_EQ(done.size(), 3) << copy->Errors().toStdString();
            if (done.size() != 3) {
                stored.push_back(-1);
                continue;
            }
            EXPECT_EQ(done[0], "done");
            EXPECT_EQ(done[2], "0") << "a stock question was shown with a transaction open";
            stored.push_back(done[1].toInt());
            EXPECT_EQ(copy->Finish(), 0) << copy->Errors().toStdString();
        }
        return stored;
    }

    // Every product's reservation is what the stored rows say, and those are
    // exactly the stored orders' rows.
    void ExpectExactReservations(int storedOrders) {
        const std::map<std::int32_t, double> byRows = ReservedByRows();
        EXPECT_EQ(StoredOrders(), static_cast<std::size_t>(storedOrders));
        for (int product = 1; product <= kSharedProducts; ++product) {
            SCOPED_TRACE(product);
            const auto found = byRows.find(product);
            const double rows = found != byRows.end() ? found->second : 0;
            EXPECT_DOUBLE_EQ(rows, static_cast<double>(storedOrders) * product);
            EXPECT_EQ(documents.Stock(product), (StockFigures{100000, rows}));
        }
    }
};

TEST_F(StockSaveCopiesTest, TwoCopiesBookingInOppositeOrdersAllFinishExactly) {
    constexpr int kOrders = 20;
    const std::vector<int> stored = RunCopies({true, true}, kOrders);
    EXPECT_EQ(stored, (std::vector<int>{kOrders, kOrders}));
    ExpectExactReservations(2 * kOrders);
}

TEST_F(StockSaveCopiesTest, EightCopiesAnsweringYesOrNoLeaveReservationsAsTheRowsSay) {
    constexpr int kOrders = 8;
    const std::vector<bool> answers{true, false, true, false, true, false, true, false};
    const std::vector<int> stored = RunCopies(answers, kOrders);
    ASSERT_EQ(stored.size(), answers.size());
    for (std::size_t i = 0; i < answers.size(); ++i) {
        if (answers[i]) {
            EXPECT_EQ(stored[i], kOrders) << "copy " << i;
        }
    }
    ExpectExactReservations(std::accumulate(stored.begin(), stored.end(), 0));
}

TEST_F(StockSaveCopiesTest, AHeldProductRowMakesTheSaveWaitThenAskWithNoTransactionOpen) {
    test::SecondCopy holder("StockSaveCopies.ChildHoldsAProduct", {{"dir", store.path()}, {"product", "2"}});
    holder.Expect("holding");
    const auto before = Everything();
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    SalesDocuments::AddRow(*order, 1, 3);
    SalesDocuments::AddRow(*order, 2, 4);

    // No: nothing of the save is stored, the order stays as it was.
    {
        QuestionPresenter questions(database().Connection(), [] { return kResultNo; });
        EXPECT_NE(documents.Save(*order, 0, SalesState::kDeliveryPermission), 0);
        EXPECT_EQ(questions.texts, (std::vector<QString>{QStringLiteral("T2") + kStockQuestionTail}));
        EXPECT_EQ(questions.shownInTransaction, 0);
    }
    EXPECT_GE(std::accumulate(stockWaits.begin(), stockWaits.end(), 0), StockRowLocks::kWaitMs);
    EXPECT_EQ(Everything(), before);
    EXPECT_EQ(order->Tila, 0);
    ASSERT_EQ(order->Rows.size(), 2u);
    EXPECT_EQ(order->Rows[0]->MyynriviID, 0);

    // Yes once the other copy has let go: the whole save runs again.
    {
        QuestionPresenter questions(database().Connection(), [&] {
            holder.Say("release");
            holder.Expect("released");
            return kResultYes;
        });
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kDeliveryPermission), 0);
        EXPECT_EQ(questions.texts.size(), 1u);
        EXPECT_EQ(questions.shownInTransaction, 0);
    }
    EXPECT_EQ(documents.Stock(1), (StockFigures{100000, 3}));
    EXPECT_EQ(documents.Stock(2), (StockFigures{100000, 4}));
    EXPECT_EQ(StoredOrders(), 1u);
    holder.Say("end");
    EXPECT_EQ(holder.Finish(), 0) << holder.Errors().toStdString();
}

} // namespace
} // namespace orvel
