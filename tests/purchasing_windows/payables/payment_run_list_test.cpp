/*
 * Tests the payment run, the list of purchase invoice payments waiting to be paid, together with
 * the editor that adds to it. Payables with their orders are stored first; a payment then enters
 * the list either directly as a waiting row or through the editor, which fills itself from the
 * payable. From there the tests follow the footer total, the balance checks at saving, the booking
 * that moves invoices to the paid table, and the voucher numbers given at printing. The editor
 * writes into the data object of the list's own DAO, so list and editor share one record.
 */
#include "purchasing_windows/payables/payables_registration.h"
#include "purchasing_windows/payables/payment_editor.h"
#include "purchasing_windows/payables/payment_run_list.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "data/frames/business.h"
#include "data/frames/dao.h"
#include "data/purchases/payment_business.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/payment_views.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_tables_numesarj.h"
#include "platform/store/rows_returned.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/data/frames/older_family_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include <cmath>

namespace orvel::test {
namespace {

// Payables in OSTOVELK with their orders, the voucher series 11 and the
// payment-run list over OSTOLAMA.
class PaymentRunListTest : public OlderFamilyTest {
protected:
    PaymentRunListTest() {
        payables = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOVELK"));
        paid = std::make_unique<TDB1AOstokeyt>(db(), false, QStringLiteral("OSTOMAKS"));
        orders = std::make_unique<TDB1AOstotila>(db(), false);
        Ready(*payables);
        Ready(*paid);
        Ready(*orders);
        TDB3Numesarj series(&database(), true);
        DO3Numesarj row;
        // Voucher numbers are drawn from the series row with RecordId 11. It stands at 500, so the
        // first two vouchers printed are 500 and 501.
        row.RecordId = 11;
        row.SELITE = QStringLiteral("Tositteet");
        row.LUKUARVO = 500;
        row.MAXARVO = 999999;
        EXPECT_EQ(series.AppendObject(&row), 0);
        TDB3Ostolama create(&database(), true);
    }

    // Stores the payable as an order row and a key row tied by invoice + 9000. The editor takes
    // its payment date from here, 1 April 2025, and shows the Pankkiviite text in its first
    // message field.
    void AddPayable(std::int32_t invoice, double amount) {
        COB1Ostotila order;
        order.Ostolista = invoice + 9000;
        order.Tila = 200;
        order.Tilausyht = amount;
        order.Nettopaiva = DateToDayNumber(QDate(2025, 4, 1));
        ASSERT_EQ(orders->AppendObject(&order), 0);
        COB1Ostokeyt key;
        key.Lista = invoice + 9000;
        key.Sisainenlasku = invoice;
        key.Laskusumma = amount;
        key.Toimittaja = QStringLiteral("Toimittaja %1").arg(invoice);
        key.Pankkiviite = QStringLiteral("1232");
        ASSERT_EQ(payables->AppendObject(&key), 0);
    }

    // Stores a payment straight into the run, past the editor and its checks. The payment is given
    // as a negative number: -100 is stored as MAKSETTU -100 against OSTOVELKA 100, which balances.
    // The difference is only written to EROTUS and changes neither amount, so a row with a
    // difference can be made at will. No payable is added, so a test that books the payment needs
    // AddPayable too.
    void AddWaiting(std::int32_t invoice, double payment, double difference = 0) {
        TDB3Ostolama waiting(&database(), true);
        DO3Ostolama row;
        row.OMALASKUNO = invoice;
        row.OSTOLISTA = invoice + 9000;
        row.TOIMITTANIMI1 = QStringLiteral("Toimittaja %1").arg(invoice);
        row.MAKSUPAIVA = DateToDayNumber(QDate(2025, 4, 1));
        row.MAKSETTAVA = -payment;
        row.MAKSETTU = payment;
        row.OSTOVELKA = -payment;
        row.EROTUS = difference;
        row.PANKKITILI = 4;
        row.VIESTITYYPPI = 1;
        ASSERT_EQ(waiting.AppendObject(&row), 0);
    }

    // The total is asked for separately after the table is open, since the footer is checked right
    // after this call. An empty picker is enough for tests that never open the payables list.
    std::unique_ptr<TUIL3Ostolama> OpenList(PayablesPicker picker = {}) {
        auto list = std::make_unique<TUIL3Ostolama>(nullptr, std::move(picker), db());
        list->OpenTableWithIndex(QStringLiteral("IDX_OSTOLASKUMAKSU_MAKSUPAIVA"));
        list->UpdateTotal(0);
        return list;
    }

    // A new-payment editor of the list, as the list's Lisää opens it.
    std::unique_ptr<TUIE3Ostolama> NewEditor(TUIL3Ostolama& list, PayablesPicker picker = {}) {
        auto editor = std::make_unique<TUIE3Ostolama>(&list, 1, list.Business->GetDao()->GetDataObject(),
                                                      std::move(picker), db());
        // The list has to know its editor before the new record is set up. The caller owns the
        // editor and must let it go before the list, as the editor works on the list's data
        // object; the tests get this by declaring the list first.
        list.Editor = editor.get();
        editor->InitNewRecord();
        return editor;
    }

    // Imitates a user typing and leaving the field. The order matters: setText clears the modified
    // flag of a QLineEdit, so the flag is set after it, and editingFinished is emitted by hand
    // because no key press or loss of focus does it here.
    static void Leave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        field->setModified(true);
        emit field->editingFinished();
    }

    // "invoice paid payables open difference cash" of every waiting row.
    std::vector<QString> Waiting() {
        // Opens a table handle of its own, so the strings show what is stored and not what the
        // list or the editor holds in memory. Whole amounts come out without decimals, so -40
        // reads "-40".
        TDB3Ostolama table(&database(), true);
        std::vector<QString> rows;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
            DO3Ostolama row;
            EXPECT_EQ(table.ReadInto(&row), 0);
            rows.push_back(QStringLiteral("%1 %2 %3 %4 %5 %6")
                               .arg(row.OMALASKUNO)
                               .arg(row.MAKSETTU)
                               .arg(row.OSTOVELKA)
                               .arg(row.AVOIMENA)
                               .arg(row.EROTUS)
                               .arg(row.KASSAALEN));
        }
        return rows;
    }

    std::unique_ptr<TDB1AOstokeyt> payables;
    std::unique_ptr<TDB1AOstokeyt> paid;
    std::unique_ptr<TDB1AOstotila> orders;
};

TEST_F(PaymentRunListTest, TheFooterTotalIsTheSumOfTheRowsAndFollowsEveryChange) {
    AddWaiting(101, -100);
    AddWaiting(102, -40.5, 0.25);
    AddWaiting(103, -0.25);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Ostolaskujen suoritus"));
    EXPECT_EQ(list->FooterCaption(), QStringLiteral("Maksetaan yhteensä"));
    double rows = 0;
    const GridModel* model = list->Grid->source();
    for (int row = 0; row < model->rowCount(); ++row)
        rows += model->data(model->index(row, 5), Qt::DisplayRole).toString().replace(u',', u'.').toDouble();
    EXPECT_EQ(model->rowCount(), 3);
    EXPECT_DOUBLE_EQ(rows, -140.75);
    EXPECT_EQ(list->FooterTotal(), QStringLiteral("-140,75"));
    // The footer paints under its columns.
    EXPECT_FALSE(list->grab().isNull());

    // Deleting a row lowers the total at once.
    list->Business->GetDao()->LocateInt(QStringLiteral("OMALASKUNO"), 101);
    // The answer is put in place before the call, because the question comes up while
    // DeleteCurrent runs. The row to delete is the one the DAO stands on, and without 101 the
    // total is -140.75 + 100 = -40.75.
    presenter.Answer(kResultYes);
    list->DeleteCurrent();
    EXPECT_EQ(list->FooterTotal(), QStringLiteral("-40,75"));
}

// The footer's total is one aggregate: refreshing it reads its one result
// row, not the 300 rows it adds up, each rounded to cents first.
TEST_F(PaymentRunListTest, TheFooterTotalReadsOneRowHoweverManyItAddsUp) {
    database().Connection().BeginTransaction();
    for (std::int32_t invoice = 1; invoice <= 300; ++invoice)
        AddWaiting(invoice, invoice % 2 == 0 ? -1.005 : -2.125);
    database().Connection().Commit();
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    // The counter is read after the list has opened, so the rows fetched to fill the grid are not
    // counted against the refresh.
    const std::int64_t before = store::RowsReturned();
    list->UpdateTotal(0);
    EXPECT_EQ(store::RowsReturned() - before, 1);
    // -1.005 lies just below the half and gives -1.00; -2.125 gives -2.13.
    EXPECT_EQ(list->FooterTotal(), QStringLiteral("-469,50"));
}

TEST_F(PaymentRunListTest, TheCurrentRowShowsBesideTheGridWithItsDifferenceInRed) {
    AddWaiting(101, -100);
    AddWaiting(102, -40.5, 0.25);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    list->Business->GetDao()->LocateInt(QStringLiteral("OMALASKUNO"), 102);
    // Locating through the DAO moves only the data position, so the fields beside the grid are
    // brought up to date here explicitly.
    list->UpdateRowColours();
    EXPECT_EQ(list->ViewErotus->text(), QStringLiteral("0,25"));
    EXPECT_EQ(list->ViewErotus->palette().color(QPalette::Base), QColor(Qt::red));
    // A zero amount is shown as an empty field without the red, so the colour marks amounts that
    // need attention and nothing else.
    EXPECT_EQ(list->ViewAvoin->text(), QString());
    EXPECT_NE(list->ViewAvoin->palette().color(QPalette::Base), QColor(Qt::red));

    // The check stops at the difference and names the invoice.
    list->MenuATarkistaClick();
    // The comparison is with the whole list of messages: row 101, which has no difference, must
    // pass without one.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Laskussa 102 on maksuerotusta")});
}

TEST_F(PaymentRunListTest, AnInvoiceNumberFillsThePaymentFromItsPayableInBalance) {
    AddPayable(101, 100);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    const std::unique_ptr<TUIE3Ostolama> editor = NewEditor(*list);
    Leave(editor->NumLaskunum, QStringLiteral("101"));
    // The whole payable of 100 is offered for payment, -100 against 100. Difference and open
    // amount are then both zero and show as empty text.
    EXPECT_DOUBLE_EQ(editor->NumMaksetaan->Value(), -100);
    EXPECT_DOUBLE_EQ(editor->NumOstovelat->Value(), 100);
    EXPECT_EQ(editor->ViewErotus->text(), QString());
    EXPECT_EQ(editor->ViewAvoin->text(), QString());
    EXPECT_EQ(editor->ViewToimittaja->text(), QStringLiteral("Toimittaja 101"));
    EXPECT_EQ(editor->RGViestityyppi->checkedId(), 0);
    EXPECT_EQ(editor->EditViesti1->text(), QStringLiteral("1232"));
    EXPECT_EQ(DayNumberOfField(editor->DateMaksupaiva), DateToDayNumber(QDate(2025, 4, 1)));
    EXPECT_EQ(editor->windowTitle(), QStringLiteral("Ostolaskun maksu : 101 Toimittaja 101"));

    // Paying part of it leaves the rest open, and the entries still balance.
    Leave(editor->NumMaksetaan, QStringLiteral("-40"));
    // The payables entry follows the payment: -40 pulls it from 100 down to 40. What remains of
    // the payable, 100 - 40 = 60, is open and turns red, while the difference -40 + 40 stays zero
    // and empty.
    EXPECT_DOUBLE_EQ(editor->NumOstovelat->Value(), 40);
    EXPECT_EQ(editor->ViewAvoin->text(), QStringLiteral("60,00"));
    EXPECT_EQ(editor->ViewAvoin->palette().color(QPalette::Base), QColor(Qt::red));
    EXPECT_EQ(editor->ViewErotus->text(), QString());
}

TEST_F(PaymentRunListTest, AnUnknownOrAlreadyChosenInvoiceIsRefusedAndTheNumberComesBack) {
    AddPayable(101, 100);
    AddPayable(102, 50);
    // Invoice 102 has a payable as well as a waiting payment, so its refusal comes from the
    // payment already in the run and not from a missing invoice, as with 777.
    AddWaiting(102, -50);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    const std::unique_ptr<TUIE3Ostolama> editor = NewEditor(*list);
    Leave(editor->NumLaskunum, QStringLiteral("101"));
    Leave(editor->NumLaskunum, QStringLiteral("777"));
    EXPECT_EQ(editor->NumLaskunum->text(), QStringLiteral("101"));
    Leave(editor->NumLaskunum, QStringLiteral("102"));
    EXPECT_EQ(editor->NumLaskunum->text(), QStringLiteral("101"));
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{QStringLiteral("Laskua ei löydy !!!"),
                                                       QStringLiteral("Laskulle 102 on jo maksu maksettavana")}));
    // A refused number brings back more than its text: the amounts are still those of 101, so the
    // field and the payment never speak of different invoices.
    EXPECT_DOUBLE_EQ(editor->NumMaksetaan->Value(), -100);
}

TEST_F(PaymentRunListTest, TaltioiRefusesUnbalancedEntriesAndANegativeOpenAmount) {
    AddPayable(101, 100);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    const std::unique_ptr<TUIE3Ostolama> editor = NewEditor(*list);
    Leave(editor->NumLaskunum, QStringLiteral("101"));
    // A payables entry typed after the balancing is measured at the save.
    Leave(editor->NumOstovelat, QStringLiteral("90"));
    editor->BtnTaltClick(editor->BtnTalt);
    Leave(editor->NumOstovelat, QStringLiteral("120"));
    Leave(editor->NumMaksetaan, QStringLiteral("-100"));
    // Leaving the payment field can set the payables entry to match it, so 120 is put back
    // directly. Against a payable of 100 that would leave 100 - 120 = -20 open, and this is what
    // the second message reports.
    editor->NumOstovelat->SetValue(120);
    editor->BtnTaltClick(editor->BtnTalt);
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{QStringLiteral("Vientien erotus oltava nolla !!!"),
                                                       QStringLiteral("Avoimeksi jäävä summa ei voi olla "
                                                                      "negatiivinen !!!")}));
    // Neither refused save may leave a row behind.
    EXPECT_EQ(Waiting(), std::vector<QString>());
}

TEST_F(PaymentRunListTest, AnAmountLeftOpenIsStoredAsCashDiscountOrOpenAsTheUserAnswers) {
    AddPayable(101, 100);
    AddPayable(102, 100);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    const std::unique_ptr<TUIE3Ostolama> editor = NewEditor(*list);
    Leave(editor->NumLaskunum, QStringLiteral("101"));
    Leave(editor->NumMaksetaan, QStringLiteral("-40"));
    // Each answer is given before its click, because the question is asked during the save. The
    // same editor then takes the next invoice without being set up again.
    presenter.Answer(kResultYes);
    editor->BtnTaltClick(editor->BtnTalt);
    Leave(editor->NumLaskunum, QStringLiteral("102"));
    Leave(editor->NumMaksetaan, QStringLiteral("-40"));
    presenter.Answer(kResultNo);
    editor->BtnTaltClick(editor->BtnTalt);
    EXPECT_EQ(
        presenter.texts(),
        (std::vector<QString>{QStringLiteral("Lasku jää avoimeksi summalle\n    60.00\nOtetaanko kassa-alennuksena ?"),
                              QStringLiteral("Lasku jää avoimeksi summalle\n    60.00\nOtetaanko kassa-alennuksena "
                                             "?")}));
    // Both rows add up to zero in different ways. With the discount, 101 settles the whole
    // payable: -40 + 100 - 60 = 0 and nothing is open. Without it, 102 settles only what is paid,
    // -40 + 40 = 0, and 60 stays open. The footer counts the payments alone, -80.
    EXPECT_EQ(Waiting(), (std::vector<QString>{"101 -40 100 0 0 -60", "102 -40 40 60 0 0"}));
    EXPECT_EQ(list->FooterTotal(), QStringLiteral("-80,00"));
}

TEST_F(PaymentRunListTest, ThePayablesPickerFillsThePaymentFromTheChosenKeyRow) {
    AddPayable(101, 100);
    AddPayable(102, 75.5);
    int made = 0;
    PayablesPicker picker;
    // The picker's two callbacks stand in for the real payables list: one makes the window, the
    // other hands over the chosen key row. The counter is captured by reference and declared
    // before the list and editor that receive the picker, so it outlives them.
    picker.make = [&made](QWidget* owner) {
        ++made;
        // Owned by the editor's widget for its lifetime, yet a window of its own because of
        // Qt::Window.
        auto* window = new QWidget(owner, Qt::Window);
        return window;
    };
    picker.currentKeyRow = [this](QWidget*) {
        // ReadInto copies the row the table stands on, so LocateInt has to come first. The choice
        // is fixed to 102 whatever window is passed in.
        EXPECT_TRUE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 102));
        auto key = std::make_unique<COB1Ostokeyt>();
        EXPECT_EQ(payables->ReadInto(key.get()), 0);
        return key;
    };
    const std::unique_ptr<TUIL3Ostolama> list = OpenList(picker);
    const std::unique_ptr<TUIE3Ostolama> editor = NewEditor(*list, picker);
    editor->OpenPayablesPicker();
    // The second call must find the window already open: the counter stays at 1.
    editor->OpenPayablesPicker();
    EXPECT_EQ(made, 1);
    ASSERT_NE(editor->Picker(TUIE3Ostolama::kPickPayables), nullptr);
    PostWindowMessage(editor.get(), UM_PICKACCEPTED, TUIE3Ostolama::kPickPayables);
    QApplication::sendPostedEvents(editor.get());
    // Sending the posted message closes the pick, but the window itself goes with a deferred
    // delete, which has to be dispatched by type when no event loop runs.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(editor->Picker(TUIE3Ostolama::kPickPayables), nullptr);
    EXPECT_EQ(editor->NumLaskunum->text(), QStringLiteral("102"));
    EXPECT_DOUBLE_EQ(editor->NumMaksetaan->Value(), -75.5);
    EXPECT_DOUBLE_EQ(editor->NumOstovelat->Value(), 75.5);
}

TEST_F(PaymentRunListTest, PayingWithoutAFileBooksEveryRowAndEmptiesTheList) {
    AddPayable(101, 100);
    AddPayable(102, 50);
    // Each waiting payment has its payable here, because booking moves the invoice from OSTOVELK
    // to OSTOMAKS and both ends are checked below.
    AddWaiting(101, -100);
    AddWaiting(102, -50);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    list->MenuTMuutmaksataClick();
    EXPECT_EQ(presenter.texts(),
              std::vector<QString>{QStringLiteral("Kirjattiin 2 maksua.\nMaksutiedostoa ei muodostettu.")});
    EXPECT_EQ(Waiting(), std::vector<QString>());
    EXPECT_TRUE(list->IsEmpty());
    // The sum over no rows shows as 0,00, not as an empty footer.
    EXPECT_EQ(list->FooterTotal(), QStringLiteral("0,00"));
    EXPECT_TRUE(paid->LocateInt(QStringLiteral("Sisainenlasku"), 101));
    EXPECT_TRUE(paid->LocateInt(QStringLiteral("Sisainenlasku"), 102));
    EXPECT_FALSE(payables->LocateInt(QStringLiteral("Sisainenlasku"), 101));
}

// Records what the list hands to its print.
class RecordingPaymentPrint : public GridPrintFactory {
public:
    // The vector belongs to the test. It must live as long as this factory is installed, since
    // every print appends to it.
    explicit RecordingPaymentPrint(std::vector<GridPrintRequest>* printed) : printed_(printed) {}
    void PrintGridList(const GridPrintRequest& request) override { printed_->push_back(request); }
    void PrintGridListWithTotals(const GridPrintRequest& request) override { printed_->push_back(request); }
    // Left empty because no test exports; both ways of printing above are recorded alike.
    void ExportGridListToXls(const GridPrintRequest&, const QString&) override {}

private:
    std::vector<GridPrintRequest>* printed_;
};

TEST_F(PaymentRunListTest, PrintingNumbersTheVouchersAndTotalsThePaidColumn) {
    AddWaiting(101, -100);
    AddWaiting(102, -50);
    std::vector<GridPrintRequest> printed;
    std::unique_ptr<GridPrintFactory> previous =
        InstallGridPrintFactory(std::make_unique<RecordingPaymentPrint>(&printed));
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    list->PrintList();
    // The earlier factory goes back before the first ASSERT. An ASSERT that fails leaves the test
    // at once, and the recorder would otherwise stay installed with a pointer to a vector that no
    // longer exists.
    InstallGridPrintFactory(std::move(previous));
    ASSERT_EQ(printed.size(), 1u);
    EXPECT_EQ(printed[0].title, QStringLiteral("Ostolaskujen suoritus"));
    EXPECT_EQ(printed[0].totals[0], 6);
    EXPECT_EQ(printed[0].totals[1], 0);
    // The numbers are read back from the stored rows, so printing must have written them to TOSITE
    // and not only handed them to the print.
    TDB3Ostolama table(&database(), true);
    std::vector<std::int32_t> vouchers;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
        vouchers.push_back(table.GetIntField(QStringLiteral("TOSITE")));
    EXPECT_EQ(vouchers, (std::vector<std::int32_t>{500, 501}));
}

TEST_F(PaymentRunListTest, TheMessageTypeSetsTheMessageFields) {
    AddPayable(101, 100);
    const std::unique_ptr<TUIL3Ostolama> list = OpenList();
    const std::unique_ptr<TUIE3Ostolama> editor = NewEditor(*list);
    struct Case {
        int choice;
        int length;
        bool second;
        std::int16_t stored;
    };
    // The stored codes are 1, 2, 5 and 7 for choices 0 to 3, so the button number cannot be stored
    // as it is. The choices are taken in an order that switches the second message field on, off,
    // on and off again, so each step has to change its state.
    const Case cases[] = {{2, 35, true, 5}, {0, 20, false, 1}, {3, 20, true, 7}, {1, 31, false, 2}};
    for (const Case& c : cases) {
        editor->RGViestityyppi->button(c.choice)->setChecked(true);
        EXPECT_EQ(editor->EditViesti1->maxLength(), c.length) << c.choice;
        EXPECT_EQ(editor->EditViesti2->isEnabled(), c.second) << c.choice;
        editor->FieldsToObject();
        // FieldsToObject writes into the data object shared with the list, which is why the result
        // is read through the list's DAO.
        EXPECT_EQ(static_cast<DO3Ostolama*>(list->Business->GetDao()->GetDataObject())->VIESTITYYPPI, c.stored);
    }
    // "Muu kredit tili" alone opens the credit account.
    editor->RGPankkitili->button(5)->setChecked(true);
    EXPECT_TRUE(editor->NumKredittili->isEnabled());
    editor->RGPankkitili->button(4)->setChecked(true);
    // Going back to another account must close the field again, not just leave it open from the
    // choice before.
    EXPECT_FALSE(editor->NumKredittili->isEnabled());
}

TEST_F(PaymentRunListTest, TheMenuOpensThePaymentRunList) {
    InitPayablesWindows();
    const MenuWindowClass* windowClass = FindMenuWindowClass(ListWindowId::TUIL3Ostolama);
    ASSERT_NE(windowClass, nullptr);
    // Steps are bits, so each is tested by itself and the window may carry others besides. The
    // first opens the list on an index and the second shows the total, the two things OpenList
    // does by hand for the other tests.
    EXPECT_NE(windowClass->steps & MenuStep::OpenWithIndex, 0u);
    EXPECT_NE(windowClass->steps & MenuStep::EveryShowTotal, 0u);
    // The registry outlives the test, so the entry checked here is taken out again at the end.
    UnregisterMenuWindow(ListWindowId::TUIL3Ostolama);
}

} // namespace
} // namespace orvel::test
