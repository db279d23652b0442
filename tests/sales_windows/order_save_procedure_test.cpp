#include "sales_windows/order_window/order_save_procedure.h"

#include "data/parties/party_objects.h"
#include "data/sales/sales_key_record.h"
#include "sales/model/sales_row.h"
#include "sales_windows/order_window/order_source.h"
#include "tests/sales/sales_fixture.h"

#include <map>
#include <vector>

namespace orvel::test {
namespace {

constexpr int kToday = 46000;

// The store as the save sees it: records each save, gives a new document its
// list number, or fails when told to.
class RecordingSource final : public SalesOrderSource {
public:
    // Holds copies taken at the moment of saving. The back-order split saves the same order object
    // twice and changes its rows in between, so a pointer to the order would show the last state
    // for both.
    struct Save {
        int caller;
        int target;
        double firstQuantity;
        std::int32_t list;
    };
    int ReadOrder(BC1Myyntila&, const SalesKeyRecord&) override { return 1; }
    int SaveOrder(BC1Myyntila& order, int callerState, int targetState) override {
        // Fails before the order is touched, so a failed save leaves no list number behind.
        if (fail)
            return 1;
        // A document that already has a list number keeps it, as when it is saved again; the first
        // new one gets 501.
        if (order.Key.Lista == 0)
            order.Key.Lista = ++lastList;
        saves.push_back(
            {callerState, targetState, order.Rows.empty() ? 0.0 : order.Rows.front()->Maara, order.Key.Lista});
        return 0;
    }
    bool fail = false;
    std::int32_t lastList = 500;
    std::vector<Save> saves;
};

class FixedServices final : public OrderSaveServices {
public:
    int TakeNumber(int series, std::int32_t& value) override {
        // A failing series changes neither the counter nor the caller's value.
        if (series == failSeries)
            return 1;
        // The counter holds the last number given, so the first from series 1 is 101, from series
        // 2 it is 2001 and from series 3 it is 3001.
        value = ++next[series];
        return 0;
    }
    std::optional<PaymentTermDays> ReadPaymentTerms(const QString& code) override {
        const auto found = terms.find(code);
        if (found == terms.end())
            return std::nullopt;
        return found->second;
    }
    int Today() override { return kToday; }

    int failSeries = -1;
    std::map<int, std::int32_t> next{{1, 100}, {2, 2000}, {3, 3000}};
    // The pair is the days to the due date and the days to the cash discount date. Terms of 9999
    // days make the save demand a typed due date instead of computing one.
    std::map<QString, PaymentTermDays> terms{{QStringLiteral("14"), {14, 7}}, {QStringLiteral("K"), {9999, 0}}};
};

class RecordingPrint final : public OrderPrintHandOff {
public:
    void Print(BC1Myyntila& order, int kind, int destination) override {
        printed.push_back({kind, destination, order.Key.Lista});
    }
    std::vector<std::array<int, 3>> printed;
};

class OrderSaveTest : public SalesFixture {
protected:
    OrderSaveTest() {
        // The settings outlive a single test, so those that steer the save are set here for each
        // one.
        Settings().SaveNewOrderToInvoicing = false;
        Settings().CheckCustomerBalance = false;
        Settings().InvoiceDateMode = 0;
        order.Maksuehto = QStringLiteral("14");
        AddRow(order, 240, 240, 10.0, 2.0);
    }

    RecordingSource source;
    FixedServices services;
    RecordingPrint print;
    // Declared after the three objects it is given, so that they are built before it and destroyed
    // after it.
    OrderSaveProcedure save{source, services, &print};
    BC1Myyntila order;
};

TEST_F(OrderSaveTest, TargetFollowsCallerChoiceAndSetting) {
    struct Case {
        int caller;
        int chosen;
        bool toInvoicing;
        int target;
    };
    // Without a choice a new order goes to 10, or to 30 when the setting says so. A choice of 30
    // does not move a document back from 40, but 200 takes it forward.
    const Case cases[] = {
        {0, 0, false, 10}, {0, 0, true, 30}, {0, 30, false, 30}, {40, 30, false, 40}, {40, 200, false, 200},
    };
    for (const Case& c : cases) {
        // A fresh source per case keeps saves[0] the save of that case; the one in the fixture
        // would collect them all.
        RecordingSource each;
        OrderSaveProcedure procedure{each, services, &print};
        Settings().SaveNewOrderToInvoicing = c.toInvoicing;
        procedure.ChosenTarget = c.chosen;
        BC1Myyntila document;
        document.Maksuehto = QStringLiteral("14");
        AddRow(document, 240, 240, 10.0, 1.0);
        ASSERT_EQ(procedure.SaveCommand(document, c.caller), 0) << c.caller << " " << c.chosen;
        ASSERT_EQ(each.saves.size(), 1u);
        EXPECT_EQ(each.saves[0].target, c.target) << c.caller << " " << c.chosen << " " << c.toInvoicing;
    }
    EXPECT_EQ(presenter.texts().front(), QStringLiteral("Taltioidaan myyntitilaus ?"));
}

TEST_F(OrderSaveTest, NewOrderWindowIsClearedAndListWindowClosesAfterSave) {
    ASSERT_EQ(save.SaveCommand(order, 0), 0);
    EXPECT_EQ(save.After, AfterSave::Clear);
    EXPECT_EQ(save.ListNumberAfterSave, 501);
    // Clear is an instruction to the window: the procedure itself leaves the saved order filled
    // in, with its state set to the target.
    EXPECT_EQ(order.Tila, 10);

    ASSERT_EQ(save.SaveCommand(order, 10), 0);
    EXPECT_EQ(save.After, AfterSave::Close);
    EXPECT_FALSE(save.AskOnClose);
}

TEST_F(OrderSaveTest, AnsweringNoForgetsTheChoicesAndSavesNothing) {
    ASSERT_TRUE(save.ChoosePrint(order, 4, 1));
    // A queued answer serves one question; later questions get the presenter's default, which lets
    // the save go on.
    presenter.Answer(kResultNo);
    EXPECT_EQ(save.SaveCommand(order, 0), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaan tilausvahvistus ?"));
    EXPECT_TRUE(source.saves.empty());
    EXPECT_EQ(save.ChosenTarget, 0);
    EXPECT_EQ(save.PrintKind, 0);
    EXPECT_TRUE(print.printed.empty());
}

TEST_F(OrderSaveTest, DeliveryNotePrintSavesToInvoicingPermissionWithNumber) {
    ASSERT_TRUE(save.ChoosePrint(order, 1, 1));
    ASSERT_EQ(save.SaveCommand(order, 0), 0);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaan lähete ?"));
    // The print kind alone decides the target here: no target was chosen, and a new order would
    // otherwise go to 10.
    EXPECT_EQ(source.saves.at(0).target, 30);
    EXPECT_EQ(order.Lahnumero, 101);
    EXPECT_EQ(order.Lahetepaiva, kToday);
    ASSERT_EQ(print.printed.size(), 1u);
    // The print sees list number 501, which the store gives, so printing has to come after the
    // save.
    EXPECT_EQ(print.printed[0], (std::array<int, 3>{1, 1, 501}));
}

TEST_F(OrderSaveTest, NoPrintCallerSavesWithoutPrinting) {
    save.NoPrint = true;
    save.PrintKind = 1;
    ASSERT_EQ(save.SaveOrder(order, 10, 30), 0);
    EXPECT_TRUE(print.printed.empty());
    // The save succeeded, yet the window is told to stay open, unlike SaveCommand from the same
    // caller state, which closes it.
    EXPECT_EQ(save.After, AfterSave::StayOpen);
}

TEST_F(OrderSaveTest, ReceivablesTakeInvoiceNumberAndDueDates) {
    ASSERT_TRUE(save.ChooseSaveTo(order, 200));
    ASSERT_EQ(save.SaveCommand(order, 40), 0);
    EXPECT_EQ(source.saves.at(0).target, 200);
    EXPECT_EQ(order.Laskunumero, 2001);
    EXPECT_EQ(order.Laskupaiva, kToday);
    EXPECT_EQ(order.Nettopaiva, kToday + 14);
    EXPECT_EQ(order.Kassapaiva, kToday + 7);
}

TEST_F(OrderSaveTest, InvoiceDateFromDeliveryDateWhenSetSo) {
    Settings().InvoiceDateMode = 1;
    order.Toimpaiva = kToday - 3;
    ASSERT_EQ(save.SaveOrder(order, 40, 200), 0);
    EXPECT_EQ(order.Laskupaiva, kToday - 3);
    // The due date counts from the invoice date, not from today: -3 + 14 = 11.
    EXPECT_EQ(order.Nettopaiva, kToday + 11);
}

TEST_F(OrderSaveTest, CashInvoiceAndCreditNoteTakeTheirSeries) {
    ASSERT_EQ(save.SaveOrder(order, 40, 210), 0);
    EXPECT_EQ(order.Laskunumero, 3001);
    EXPECT_EQ(order.Laskupaiva, kToday);
    // A cash invoice is due on its own date in spite of the 14-day terms. A credit note saved to
    // the same target takes its number from series 2 and follows the terms.
    EXPECT_EQ(order.Nettopaiva, kToday);

    BC1Myyntila credit;
    credit.Maksuehto = QStringLiteral("14");
    credit.CreditNote = 1;
    AddRow(credit, 240, 240, 10.0, -1.0);
    ASSERT_EQ(save.SaveOrder(credit, 40, 210), 0);
    EXPECT_EQ(credit.Laskunumero, 2001);
    EXPECT_EQ(credit.Nettopaiva, kToday + 14);
}

TEST_F(OrderSaveTest, TypedDueDateTermsNeedTheDate) {
    order.Maksuehto = QStringLiteral("K");
    EXPECT_EQ(save.SaveOrder(order, 40, 200), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Laskun eräpäivä puuttuu !!!"));
    EXPECT_TRUE(source.saves.empty());
    // The due date is checked before a number is taken. A refused save must not use one up, which
    // is why the next attempt still gets 2001.
    EXPECT_EQ(order.Laskunumero, 0);

    order.Nettopaiva = kToday + 30;
    ASSERT_EQ(save.SaveOrder(order, 40, 200), 0);
    EXPECT_EQ(order.Nettopaiva, kToday + 30);
    EXPECT_EQ(order.Laskunumero, 2001);
}

TEST_F(OrderSaveTest, CreditLimitQuestion) {
    Settings().CheckCustomerBalance = true;
    order.InvoicingCustomer->LUOTTORAJA = 100.0;
    // The balance alone is under the limit; the order's own sum takes it over, so the check has to
    // count both.
    order.InvoicingCustomer->SALDO = 95.0;
    presenter.Answer(kResultNo);
    EXPECT_EQ(save.SaveOrder(order, 0, 10), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Asiakkaan saldo ylittää luottorajan\nHyväksytäänkö tilaus ?"));
    EXPECT_TRUE(source.saves.empty());

    presenter.Answer(kResultYes);
    EXPECT_EQ(save.SaveOrder(order, 0, 10), 0);
    EXPECT_EQ(source.saves.size(), 1u);

    // Within the limit: no question.
    presenter.clear();
    order.InvoicingCustomer->SALDO = 0;
    EXPECT_EQ(save.SaveOrder(order, 10, 10), 0);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(OrderSaveTest, FailedStoreKeepsTakenNumbersAndSavingAgainTakesNoOther) {
    source.fail = true;
    EXPECT_EQ(save.SaveOrder(order, 40, 200), 1);
    EXPECT_EQ(order.Laskunumero, 2001);
    EXPECT_EQ(save.After, AfterSave::StayOpen);
    source.fail = false;
    ASSERT_EQ(save.SaveOrder(order, 40, 200), 0);
    // A number already on the order is kept. Taking another on the second attempt would leave a
    // gap in the invoice series.
    EXPECT_EQ(order.Laskunumero, 2001);
    EXPECT_EQ(services.next[2], 2001);
}

TEST_F(OrderSaveTest, NumberSeriesFailureWritesNothing) {
    services.failSeries = 2;
    EXPECT_EQ(save.SaveOrder(order, 40, 200), 1);
    EXPECT_TRUE(source.saves.empty());
    EXPECT_EQ(order.Laskunumero, 0);
}

TEST_F(OrderSaveTest, BackOrderedRestBecomesSecondOrder) {
    order.Rows.clear();
    order.Toimkulut = 8.0;
    order.Tilauspaiva = kToday - 10;
    order.Toimpaiva = kToday - 2;
    // Of the three rows, this one is delivered as 6 with 4 left over, the next is delivered in
    // full and the last is a comment. The first save stores all of them; the order is then turned
    // into its own back order, which keeps this row with quantity 4 and the comment, and drops the
    // full delivery.
    BC1Myynrivi& row = AddRow(order, 240, 240, 10.0, 6.0);
    row.BackorderQuantity = 4.0;
    row.MyynriviID = 77;
    AddRow(order, 240, 240, 5.0, 1.0);
    AddComment(order, QStringLiteral("huom"));
    save.PrintKind = 4;

    ASSERT_EQ(save.SaveWithBackOrders(order, 10, 30), 0);
    ASSERT_EQ(source.saves.size(), 2u);
    EXPECT_EQ(source.saves[0].target, 30);
    EXPECT_DOUBLE_EQ(source.saves[0].firstQuantity, 6.0);
    EXPECT_EQ(source.saves[1].caller, 0);
    EXPECT_EQ(source.saves[1].target, 20);
    // The source numbers a document only when its list number is 0, so 502 shows that the key was
    // emptied before the second save.
    EXPECT_EQ(source.saves[1].list, 502);
    EXPECT_EQ(order.MyyntilistaOrg, 501);
    ASSERT_EQ(order.Rows.size(), 2u);
    EXPECT_DOUBLE_EQ(order.Rows[0]->Maara, 4.0);
    // The row id is cleared so that the rest is stored as a new row, not as row 77 of the first
    // document.
    EXPECT_EQ(order.Rows[0]->MyynriviID, 0);
    EXPECT_EQ(order.Rows[1]->IsComment, 1);
    // The delivery charge stays on the first document and is not charged twice.
    EXPECT_DOUBLE_EQ(order.Toimkulut, 0.0);
    EXPECT_EQ(order.Tilauspaiva, kToday - 10);
    EXPECT_EQ(order.Toimpaiva, kToday - 2);
    // The order confirmation prints for the first document only.
    EXPECT_EQ(print.printed.size(), 1u);
    EXPECT_EQ(save.After, AfterSave::Close);
}

TEST_F(OrderSaveTest, FailedFirstSaveSplitsNothing) {
    order.Rows.front()->BackorderQuantity = 1.0;
    source.fail = true;
    EXPECT_EQ(save.SaveWithBackOrders(order, 0, 10), 1);
    // The order is rewritten only after the first save has succeeded, so here it can still be
    // saved as it was.
    EXPECT_DOUBLE_EQ(order.Rows.front()->Maara, 2.0);
    EXPECT_EQ(order.MyyntilistaOrg, 0);
}

TEST_F(OrderSaveTest, InterestInvoiceOnlyByPrintingAsInvoice) {
    order.InterestInvoice = 1;
    save.InterestInvoiceWindow = true;
    EXPECT_EQ(save.SaveCommand(order, 0), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Toiminta ei ole mahdollinen !!!"));
    EXPECT_FALSE(save.ChoosePrint(order, 1, 0));
    EXPECT_EQ(save.PrintKind, 0);
    EXPECT_FALSE(save.ChooseSaveTo(order, 200));
    EXPECT_TRUE(source.saves.empty());

    // Print kind 2 is the one way through: it sets target 200 by itself, and the window closes
    // although caller state 0 normally clears it.
    ASSERT_TRUE(save.ChoosePrint(order, 2, 0));
    ASSERT_EQ(save.SaveCommand(order, 0), 0);
    EXPECT_EQ(source.saves.at(0).target, 200);
    EXPECT_TRUE(save.InterestInvoiceSaved);
    EXPECT_EQ(save.After, AfterSave::Close);
}

TEST_F(OrderSaveTest, ReturnedInvoiceCannotGoBackToInvoicingPermissionNorBeCancelled) {
    order.Key.Toiminta = SalesKeyFlags::kReturnedInvoice;
    EXPECT_FALSE(save.ChooseSaveTo(order, 30));
    EXPECT_EQ(save.ChosenTarget, 0);
    EXPECT_TRUE(save.ChooseSaveTo(order, 200));
    EXPECT_EQ(save.Cancel(order, 40), 1);
    EXPECT_TRUE(source.saves.empty());
}

TEST_F(OrderSaveTest, CancelSavesIntoProcessed) {
    presenter.Answer(kResultNo);
    EXPECT_EQ(save.Cancel(order, 10), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Peruutetaanko tilaus ?"));
    EXPECT_EQ(order.Cancelled, 0);
    ASSERT_EQ(save.Cancel(order, 10), 0);
    EXPECT_EQ(order.Cancelled, 1);
    EXPECT_EQ(source.saves.at(0).target, 100);
}

TEST_F(OrderSaveTest, ReturnToStockQuestionAskedOnceUntilCleared) {
    order.Rows.front()->Maara = -2.0;
    presenter.Answer(kResultNo);
    // The failing store lets the same save be repeated. With the flag wiped from the order, the
    // second attempt still asks nothing, so the procedure itself remembers having asked, until
    // ResetForNewOrder makes it forget.
    source.fail = true;
    EXPECT_EQ(save.SaveOrder(order, 40, 200), 1);
    EXPECT_TRUE(order.Key.Toiminta & SalesKeyFlags::kCreditedRowsNotToStock);
    order.Key.Toiminta = 0;
    presenter.clear();
    EXPECT_EQ(save.SaveOrder(order, 40, 200), 1);
    EXPECT_EQ(presenter.count(), 0);
    save.ResetForNewOrder();
    EXPECT_EQ(save.SaveOrder(order, 40, 200), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("Palautetaanko hyvitettävät tuotteet varastoon ?"));
}

TEST_F(OrderSaveTest, FromBackOrdersIsMarked) {
    ASSERT_EQ(save.SaveOrder(order, 20, 30), 0);
    EXPECT_TRUE(order.Key.Toiminta & SalesKeyFlags::kFromBackOrders);
}

} // namespace
} // namespace orvel::test
