/*
 * Tests the receiving windows directly, without a purchase order window around them: the
 * stock-group picker and its order list, the arrival list, the unpriced arrivals and the
 * back-order picker. A test puts rows into the tables, opens a window on the same database,
 * chooses grid rows and triggers a command, then reads the tables back to see where the rows went.
 * Questions are answered by a scripted presenter, whose answer must be set before the command, and
 * prints go to PDF files whose text can be checked. The last test only takes pictures and is
 * skipped unless a directory is given.
 */
#include "data/parties/party_objects.h"
#include "data/products/stock_groups.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "platform/ui/grid_model.h"
#include "purchasing_windows/dialogs/arrival_row_editor.h"
#include "purchasing_windows/dialogs/order_list_row_editor.h"
#include "purchasing_windows/receiving/arrival_lists.h"
#include "purchasing_windows/receiving/order_list_window.h"
#include "purchasing_windows/receiving/supplier_back_order_picker.h"
#include "shell/windows/window_messages.h"
#include "tests/purchasing/receiving_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/scripted_presenter.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

#include <QToolBar>
#include <functional>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The list prints written as PDF files into the test's directory.
class ReceivingPdfOutput final : public ListPrintOutput {
public:
    explicit ReceivingPdfOutput(QString directory) : directory_(std::move(directory)) {}
    void Preview(QObject*, const PreparedDocument& document) override { Write(document); }
    // Returns true as if the user had accepted the dialog, so the caller carries on as after a
    // real print.
    bool PrintWithDialog(QObject*, const PreparedDocument& document) override {
        Write(document);
        return true;
    }
    void Print(const PreparedDocument& document, const QString&, int) override { Write(document); }
    // Paths in the order printed, which lets a test count the prints and read each by its index.
    QStringList files;

private:
    void Write(const PreparedDocument& document) {
        // The number is taken before the path is added, so the first print becomes lista1.pdf and
        // sits at index 0.
        files << QDir(directory_).filePath(QStringLiteral("lista%1.pdf").arg(files.size() + 1));
        WritePdf(document, files.last());
    }
    QString directory_;
};

// Takes the order list's UM_COMMAND as the purchase-order window would.
class CommandReceiver : public QObject {
public:
    bool event(QEvent* event) override {
        // Window messages are recorded and stop here; other events go on to QObject, which still
        // needs them for its normal work.
        if (WindowMessageEvent* message = AsWindowMessage(event)) {
            commands.push_back({message->message(), message->wParam});
            return true;
        }
        return QObject::event(event);
    }
    // Pairs of message and wParam, in the order of delivery.
    std::vector<std::pair<int, int>> commands;
};

// Redirects list printing to PDF files for the length of a test and sets up two groups of
// different stock types with three products. Products 1 and 2 belong to group A (type 0) and
// product 3 to group B (type 2).
class ReceivingWindows : public test::ReceivingTest {
protected:
    ReceivingWindows() : output_(store.path()) {
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        // The back-order export writes its workbook here, so the directory has to exist before a
        // window uses it.
        QDir().mkpath(Settings().WorkDirectory);
        // The print output is a shared setting that outlives the test, so the former one is kept
        // for the destructor to put back.
        previousOutput_ = SetListPrintOutput(&output_);
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        AddGroup("A", 0);
        AddGroup("B", 2);
        for (const auto& [id, group] : {std::pair{1, "A"}, std::pair{2, "A"}, std::pair{3, "B"}}) {
            ProductValues product;
            product.TuoteID = id;
            product.Ryhmaindex = QString::fromLatin1(group);
            // Becomes the quantity to order: product 2 has the limit 20 and is later read from the
            // order list with Maara 20.
            product.Halytysraja = 10 * id;
            product.Ostohinta = 2;
            AddStockProduct(product);
        }
    }
    // Runs before output_ is destroyed, so the shared setting is not left pointing at a dead
    // object.
    ~ReceivingWindows() override { SetListPrintOutput(previousOutput_); }

    void AddGroup(const char* key, std::int16_t kind) {
        TDB1ATuoteryhma groups(db(), true);
        COB1Tuoteryhma group;
        group.Ryhmaindex = QString::fromLatin1(key);
        group.Ryhma = QString::fromLatin1(key) + QStringLiteral("1");
        group.Ryhmanimi = QStringLiteral("Ryhmä ") + QString::fromLatin1(key);
        group.Varastolaji = kind;
        ASSERT_EQ(groups.AppendObject(&group), 0);
    }

    // Joins the pages, so a text is found whichever page it landed on. The test has to check the
    // number of files first, as the index must exist.
    QString PrintedText(int file) { return PdfPagesText(output_.files.at(file)).join(QString()); }

    test::ScriptedPresenter presenter;
    ReceivingPdfOutput output_;

private:
    ListPrintOutput* previousOutput_ = nullptr;
};

// Follows the whole path from groups to ordered rows. With no order window attached, the list's
// order command writes the chosen rows to the TDB1ATilatriv table itself.
TEST_F(ReceivingWindows, TheGroupPickerBuildsTheOrderListOnceAndItIsOrdered) {
    TLPxTilalistVal picker(nullptr, db());
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Valitse varastoryhmät tilauslistalle"));
    EXPECT_EQ(picker.MenuTTilalist->text(), QStringLiteral("&Muodosta tilauslista"));
    // Only group B, in grid row 1, has stock type 2.
    picker.SelectGroupsOfStockType(2);
    EXPECT_FALSE(picker.DtsrcForm->IsRowSelected(0));
    EXPECT_TRUE(picker.DtsrcForm->IsRowSelected(1));
    picker.SelectAllGroups();
    picker.MenuTTilalist->trigger();
    TLPxTilalist* list = picker.OrderList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->windowTitle(), QStringLiteral("Tilauslista"));
    EXPECT_EQ(list->DtsrcForm->rowCount(), 3);
    EXPECT_FALSE(picker.DtsrcForm->IsRowSelected(0)) << "groups done are unchosen";
    EXPECT_FALSE(picker.DtsrcForm->IsRowSelected(1));

    // A second build while the list is open only brings it forward.
    picker.SelectAllGroups();
    picker.MenuTTilalist->trigger();
    EXPECT_EQ(picker.OrderList(), list);
    EXPECT_EQ(list->DtsrcForm->rowCount(), 3);

    // Two rows chosen, printed first and ordered.
    list->DtsrcForm->SelectRow(2);
    list->DtsrcForm->SelectRow(0);
    // The answer is queued ahead because the question is asked while the command runs.
    presenter.Answer(kResultYes);
    list->MenuTTilaus->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaanko tilauslista ?"));
    ASSERT_EQ(output_.files.size(), 1);
    const QString printed = PrintedText(0);
    EXPECT_TRUE(printed.contains(QStringLiteral("Tilauslista")));
    EXPECT_TRUE(printed.contains(QStringLiteral("T3")));
    EXPECT_FALSE(printed.contains(QStringLiteral("T2"))) << "only the chosen rows are printed";
    const std::vector<PurchaseRowValues> ordered = RowsOf<TDB1ATilatriv>();
    ASSERT_EQ(ordered.size(), 2u);
    EXPECT_EQ(ordered[0].TuoteID, 3) << "in the order chosen";
    EXPECT_EQ(ordered[1].TuoteID, 1);
    EXPECT_EQ(list->DtsrcForm->rowCount(), 1);
    EXPECT_EQ(list->DtsrcForm->SelectedCount(), 0);
}

// With a target set, the order command writes nothing itself. It posts a message, and the receiver
// then pulls the rows: GotoFirstSelected moves to a chosen row, ReadCurrentRow reads it and
// ConsumeCurrentRow drops it, until GotoFirstSelected returns false.
TEST_F(ReceivingWindows, AnOrderWindowAttachedToTheListPullsTheChosenRows) {
    TLPxTilalistVal picker(nullptr, db());
    picker.SelectAllGroups();
    picker.MenuTTilalist->trigger();
    TLPxTilalist* list = picker.OrderList();
    ASSERT_NE(list, nullptr);
    CommandReceiver window;
    list->SetOrderTarget(2, &window);
    EXPECT_FALSE(list->GotoFirstSelected());
    list->DtsrcForm->SelectRow(1);
    list->MenuTTilaus->trigger();
    // The command is posted and not sent, so it reaches the receiver only when its queue is
    // delivered.
    QCoreApplication::sendPostedEvents(&window);
    EXPECT_EQ(window.commands, (std::vector<std::pair<int, int>>{{UM_COMMAND, 223}}));
    ASSERT_TRUE(list->GotoFirstSelected());
    COB1Vartilli row;
    ASSERT_EQ(list->ReadCurrentRow(row), 0);
    EXPECT_EQ(row.TuoteID, 2);
    EXPECT_DOUBLE_EQ(row.Maara, 20);
    // Works on the row that GotoFirstSelected made current, so it must follow that call. The row
    // leaves both the list and the choice, which is what ends a pulling loop.
    list->ConsumeCurrentRow();
    EXPECT_FALSE(list->GotoFirstSelected());
    EXPECT_EQ(list->DtsrcForm->rowCount(), 2);
    EXPECT_TRUE(RowsOf<TDB1ATilatriv>().empty());
}

// The list keeps its rows in a work table that exists only as long as the windows do. The picker
// is held by a unique_ptr so that it can be destroyed in the middle of the test.
TEST_F(ReceivingWindows, TheOrderListsWorkTableGoesWithTheWindow) {
    auto picker = std::make_unique<TLPxTilalistVal>(nullptr, db());
    picker->SelectAllGroups();
    picker->MenuTTilalist->trigger();
    ASSERT_NE(picker->OrderList(), nullptr);
    TDB1AVartilli frame(picker->OrderList()->TableForm.get());
    EXPECT_TRUE(frame.TableExists());
    picker.reset();
    TDB1AVartilli after(db(), false);
    // The new table object has to look under the work alias, where the list's table was; a search
    // elsewhere would find nothing and prove nothing.
    after.VEKTable->DatabaseName = WorkstationGroup().WorkAlias;
    EXPECT_FALSE(after.TableExists());
}

TEST_F(ReceivingWindows, TheArrivalListReceivesTheChosenRowsUntilOneFails) {
    // Product 77 is not among the fixture's products, so the second row is the one that cannot be
    // received.
    for (const auto& [number, product] : {std::pair{1, 1}, std::pair{2, 77}, std::pair{3, 2}}) {
        PurchaseRowValues row;
        row.Ostolista = 900;
        row.Ostorivi = static_cast<std::int16_t>(number);
        row.TuoteID = product;
        row.Maara = 2;
        row.Hinta = 10;
        AddRow(row);
    }
    TLPxSaaplist list(nullptr, db());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Saapumislista"));
    EXPECT_EQ(list.MenuTVarastoon->text(), QStringLiteral("&Valitut tuotteet varastoon"));
    list.DtsrcForm->SelectAll();
    presenter.Answer(kResultNo);
    list.MenuTVarastoon->trigger();
    EXPECT_EQ(presenter.shown().front().text, QStringLiteral("Tulostetaanko saapumislista ?"));
    // Row 1 has moved to TDB1AOstorivi. Row 2 fails and stops the run, so row 3 is not tried even
    // though its product 2 exists.
    EXPECT_EQ(RowsOf<TDB1AOstorivi>().size(), 1u);
    EXPECT_EQ(list.DtsrcForm->rowCount(), 2);
    EXPECT_EQ(list.DtsrcForm->SelectedCount(), 2) << "the failing row and the rows after it stay chosen";
    EXPECT_TRUE(list.DtsrcForm->IsRowSelected(0));
    EXPECT_TRUE(list.DtsrcForm->IsRowSelected(1));
}

// Runs change on the modal editor of type Editor once it is shown, then
// saves it with "Taltioi" (a changed row's editor then closes).
template <class Editor> void SaveInEditor(const std::function<void(Editor&)>& change) {
    // Has to be called before the command that opens the editor, because the timer runs in the
    // editor's modal loop. The change is copied into the lambda, as this function has returned by
    // the time it is called.
    QTimer::singleShot(0, [change] {
        auto* editor = qobject_cast<Editor*>(QApplication::activeModalWidget());
        ASSERT_NE(editor, nullptr);
        change(*editor);
        editor->BtnTalt->click();
        // An editor still open after saving would keep the modal loop, and with it the test,
        // waiting for ever.
        if (editor->isVisible())
            editor->reject();
    });
}

// A changed arrival quantity is carried over to the product as a difference: 8 in place of 5 adds
// 3 to Tilattuna. The unpriced arrivals use the same editor with the quantity locked, so there the
// figure must not move.
TEST_F(ReceivingWindows, ChangingAnArrivalRowsQuantityMovesTheQuantityOnOrder) {
    PurchaseRowValues row;
    row.Ostolista = 900;
    row.Ostorivi = 1;
    row.TuoteID = 2;
    row.Ryhma = QStringLiteral("A1");
    row.Tuotenumero = QStringLiteral("T2");
    row.Maara = 5;
    row.Hinta = 10;
    row.Tilauspaiva = test::kToday;
    AddRow(row);
    TLPxSaaplist list(nullptr, db());
    SaveInEditor<TEPxSaaplist>([](TEPxSaaplist& editor) {
        EXPECT_DOUBLE_EQ(editor.NumMaara->Value(), 5);
        editor.NumMaara->SetValue(8);
        // Setting the value from code moves no focus, so the exit handler that a user would cause
        // by leaving the field is called directly.
        editor.NumMaaraExit();
    });
    list.MenuMMuuta->trigger();
    // The change must go through without a message or question.
    EXPECT_EQ(presenter.count(), 0);
    const std::vector<PurchaseRowValues> rows = RowsOf<TDB1ATilatriv>();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_DOUBLE_EQ(rows[0].Maara, 8);
    EXPECT_EQ(rows[0].Ostolista, 900);
    EXPECT_EQ(rows[0].Tilauspaiva, test::kToday);
    EXPECT_DOUBLE_EQ(Product(2).Tilattuna, 3);

    // In the unpriced arrivals the quantity stays and nothing goes on order.
    AddRow<TDB1ASapeihin>(row);
    TLPxSapeihin unpriced(nullptr, db());
    SaveInEditor<TEPxSaaplist>([](TEPxSaaplist& editor) {
        EXPECT_FALSE(editor.NumMaara->isEnabled());
        editor.NumHintayht->SetValue(42);
        editor.NumHintayhtExit();
    });
    unpriced.MenuMMuuta->trigger();
    // The 42 is stored as Hinta just as typed, not divided by the row's quantity of 5.
    EXPECT_DOUBLE_EQ(RowsOf<TDB1ASapeihin>()[0].Hinta, 42);
    EXPECT_DOUBLE_EQ(Product(2).Tilattuna, 3);
}

TEST_F(ReceivingWindows, AnOrderListRowIsCorrectedInItsEditor) {
    TLPxTilalistVal picker(nullptr, db());
    picker.SelectAllGroups();
    picker.MenuTTilalist->trigger();
    TLPxTilalist* list = picker.OrderList();
    ASSERT_NE(list, nullptr);
    SaveInEditor<TEPxTilalist>([](TEPxTilalist& editor) { editor.NumMaara->SetValue(12.5); });
    // No row is chosen here: the command edits the current row, which in a new list is the first
    // one, product 1.
    list->MenuMMuuta->trigger();
    TDB1AVartilli frame(list->TableForm.get());
    // The table is moved to its first record before reading, since ReadInto takes the record it
    // stands on.
    list->TableForm->First();
    COB1Vartilli row;
    ASSERT_EQ(frame.ReadInto(&row), 0);
    EXPECT_EQ(row.TuoteID, 1);
    EXPECT_DOUBLE_EQ(row.Maara, 12.5);
}

// Only a row with a price moves on to TDB1AOstorivi; the one with price 0 stays. Both lose their
// choice, unlike in the arrival list, where the rows not received stay chosen.
TEST_F(ReceivingWindows, ProcessingUnpricedArrivalsUnchoosesTheRowsDone) {
    PurchaseRowValues row;
    row.Ostolista = 900;
    row.Ostorivi = 1;
    row.TuoteID = 1;
    row.Maara = 2;
    row.Hinta = 10;
    row.Toimpaiva = test::kToday;
    AddRow<TDB1ASapeihin>(row);
    row.Ostorivi = 2;
    row.Hinta = 0;
    AddRow<TDB1ASapeihin>(row);
    TLPxSapeihin list(nullptr, db());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Saapumiset ilman hintaa"));
    EXPECT_FALSE(list.MenuMLisaa->isVisible());
    EXPECT_TRUE(list.TBLaskeHinnat->isVisible());
    // The price button must sit directly before TBCustom1 in the tool bar.
    EXPECT_EQ(list.ToolBarForm->actions().indexOf(list.TBLaskeHinnat) + 1,
              list.ToolBarForm->actions().indexOf(list.TBCustom1));
    list.DtsrcForm->SelectAll();
    list.MenuTViehinnat->trigger();
    EXPECT_EQ(RowsOf<TDB1AOstorivi>().size(), 1u);
    EXPECT_EQ(list.DtsrcForm->rowCount(), 1) << "the unpriced row stays";
    EXPECT_EQ(list.DtsrcForm->SelectedCount(), 0);
}

// Takes the picker from empty to loaded, then through choosing, removing, export and print.
// RemoveRow changes only what the picker shows: loading the supplier again brings back all five
// rows.
TEST_F(ReceivingWindows, TheBackOrderPickerListsTheSuppliersRowsAndExportsThem) {
    TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(PurchaseState::kBackOrder));
    for (const std::int32_t list : {801, 802}) {
        COB1Ostokeyt key;
        key.Lista = list;
        key.OstotilaID = list;
        key.ToimitusID = 55;
        ASSERT_EQ(stage.AppendObject(&key), 0);
        for (int i = 1; i <= (list == 801 ? 2 : 3); ++i) {
            PurchaseRowValues row;
            row.Ostolista = list;
            row.Ostorivi = static_cast<std::int16_t>(i);
            row.TuoteID = i;
            row.Maara = i;
            row.Hinta = 1.5;
            AddRow<TDB1AOstorivi>(row);
        }
    }
    TUIR3Toimjalktoim picker(nullptr, db());
    // The picker is never shown in this test, so isVisible() would be false in any case;
    // isVisibleTo() tells whether the grid would appear with its window.
    EXPECT_FALSE(picker.GridForm->isVisibleTo(&picker));
    EXPECT_FALSE(picker.MenuTTulosta->isEnabled());
    DO3Toimitta supplier;
    // Has to equal the ToimitusID of the two keys above, which is how the picker finds the lists.
    supplier.RecordId = 55;
    supplier.NIMI = QStringLiteral("Toimittaja Oy");
    supplier.NIMI2 = QStringLiteral("Myynti");
    picker.LoadForSupplier(supplier);
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Toimittajan jälkitoimitus tuotteet "));
    EXPECT_EQ(picker.ViewToimitta->text(), QStringLiteral("Toimittaja Oy Myynti"));
    EXPECT_EQ(picker.RowCount(), 5);
    EXPECT_TRUE(picker.GridForm->isVisibleTo(&picker));
    EXPECT_TRUE(picker.MenuTTulosta->isEnabled());

    // Lists 801 and 802 follow each other in the grid with 2 and 3 rows, so index 3 is the second
    // row of 802.
    picker.GridForm->selectRow(3);
    picker.GridForm->selectRow(0);
    // The test owns the returned rows, so they stay usable after the picker has dropped its own,
    // and chosen[0] can be passed once more below.
    std::vector<std::unique_ptr<DO3Raportti>> chosen = picker.GetSelectedRows();
    ASSERT_EQ(chosen.size(), 2u);
    EXPECT_EQ(chosen[0]->LISTA, 802);
    EXPECT_EQ(chosen[0]->RIVI, 2);
    for (const std::unique_ptr<DO3Raportti>& row : chosen)
        picker.RemoveRow(*row);
    EXPECT_EQ(picker.RowCount(), 3);
    // Removing a row that is already gone must be harmless and leave the count at 3.
    picker.RemoveRow(*chosen[0]);
    EXPECT_EQ(picker.RowCount(), 3);

    picker.MenuTSahkoinenClick();
    EXPECT_TRUE(QFileInfo::exists(QDir(Settings().WorkDirectory).filePath(QStringLiteral("Toimit_jalkitoim.xlsx"))));
    // The handler is told by the action it is given which kind of print is wanted; here that is
    // the preview.
    picker.MenuTTulostaClick(picker.MenuTEsikatselu);
    ASSERT_EQ(output_.files.size(), 1);
    EXPECT_TRUE(PrintedText(0).contains(QStringLiteral("Toimittaja : Toimittaja Oy Myynti")));

    // Loaded again: the supplier's rows afresh.
    picker.LoadForSupplier(supplier);
    EXPECT_EQ(picker.RowCount(), 5);
}

} // namespace
} // namespace orvel

namespace orvel {
namespace {

// With ORVEL_RECEIVING_SHOTS naming a directory (and a display), the windows
// with rows are shown and the screen is taken there, one picture each.
TEST_F(ReceivingWindows, ScreenPictures) {
    const QString directory = qEnvironmentVariable("ORVEL_RECEIVING_SHOTS");
    if (directory.isEmpty())
        GTEST_SKIP() << "no picture directory";
    // Shows one window, takes the whole screen with the external command import and hides the
    // window again, so that the next picture does not include it.
    const auto take = [&](QWidget& window, const QString& name) {
        window.move(10, 10);
        window.show();
        window.raise();
        // Several rounds, because showing and painting a window takes more than one exchange with
        // the display.
        for (int i = 0; i < 20; ++i)
            QCoreApplication::processEvents();
        // Waits for the command to end, so the window is still on screen while the picture is
        // taken. The result is not checked: a failed picture does not fail the test.
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), directory + QLatin1Char('/') + name});
        window.hide();
    };
    TLPxTilalistVal picker(nullptr, db());
    picker.SelectGroupsOfStockType(0);
    take(picker, QStringLiteral("group_picker.png"));
    picker.SelectAllGroups();
    picker.MenuTTilalist->trigger();
    picker.hide();
    picker.OrderList()->DtsrcForm->SelectRow(1);
    take(*picker.OrderList(), QStringLiteral("order_list.png"));
    presenter.Answer(kResultNo);
    picker.OrderList()->DtsrcForm->SelectAll();
    // Ordering the rows is also the set-up for the next picture: they go to the table that the
    // arrival list below reads.
    picker.OrderList()->MenuTTilaus->trigger();
    picker.OrderList()->hide();

    TLPxSaaplist arrivals(nullptr, db());
    arrivals.DtsrcForm->SelectRow(0);
    take(arrivals, QStringLiteral("arrivals.png"));
    presenter.Answer(kResultNo);
    arrivals.DtsrcForm->SelectAll();
    // Receives the arrivals as well, so that command also runs against rows that came from the
    // order list.
    arrivals.MenuTVarastoon->trigger();

    PurchaseRowValues row;
    row.Ostolista = 900;
    row.Ostorivi = 1;
    row.TuoteID = 1;
    row.Tuotenumero = QStringLiteral("T1");
    row.Tuotenimi = QStringLiteral("Ruuvi M6 x 30");
    row.Ryhma = QStringLiteral("A1");
    row.Maara = 20;
    AddRow<TDB1ASapeihin>(row);
    TLPxSapeihin unpriced(nullptr, db());
    take(unpriced, QStringLiteral("unpriced.png"));

    TDB1AOstokeyt stage(db(), true, PurchaseStageTableName(PurchaseState::kBackOrder));
    COB1Ostokeyt key;
    key.Lista = 801;
    key.OstotilaID = 801;
    key.ToimitusID = 55;
    ASSERT_EQ(stage.AppendObject(&key), 0);
    for (int i = 1; i <= 3; ++i) {
        // The row from the unpriced picture is used again, so the three rows share its product and
        // name and differ in number, quantity (5, 10, 15) and price (1.25, 2.50, 3.75).
        row.Ostolista = 801;
        row.Ostorivi = static_cast<std::int16_t>(i);
        row.Maara = 5 * i;
        row.Hinta = 1.25 * i;
        AddRow<TDB1AOstorivi>(row);
    }
    TUIR3Toimjalktoim backOrders(nullptr, db());
    DO3Toimitta supplier;
    supplier.RecordId = 55;
    supplier.NIMI = QStringLiteral("Toimittaja Oy");
    supplier.NIMI2 = QStringLiteral("Myynti");
    backOrders.LoadForSupplier(supplier);
    backOrders.GridForm->selectRow(1);
    take(backOrders, QStringLiteral("back_orders.png"));
    backOrders.MenuTTulostaClick(backOrders.MenuTEsikatselu);
    // Both print questions above were answered no, so the last file is the back-order preview just
    // made.
    QFile::copy(output_.files.last(), directory + QStringLiteral("/back_orders.pdf"));
}

} // namespace
} // namespace orvel
