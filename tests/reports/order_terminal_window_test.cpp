/*
 * Drives the order terminal window from a copied fixture file through to the stored sales order.
 * The test class points the OrderTerminalFile setting into a temporary directory, UseFixture
 * places a file there, and Open then builds and shows the window that reads it. The file must
 * therefore be in place before Open. The tests trigger the update and empty commands and check the
 * grid rows, how often the delete question came, the messages and the file itself.
 */
#include "reports/terminal/order_terminal_window.h"

#include "core/message_presenter.h"
#include "core/settings_values.h"
#include "data/products/stock_groups.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/session.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/source_tree.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The setting holding the file path is process-wide, so each test borrows it: the constructor
// saves the old value and the destructor puts it back.
class OrderTerminalWindowTest : public test::SalesStoreTest {
protected:
    OrderTerminalWindowTest() {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        previousFile_ = Settings().OrderTerminalFile;
        Settings().OrderTerminalFile = dir.filePath(QStringLiteral("tilauspaate.txt"));
    }
    ~OrderTerminalWindowTest() override { Settings().OrderTerminalFile = previousFile_; }

    // QFile::copy refuses to overwrite, so a file left at the target is removed first; when there
    // is none, the failed removal is ignored. A failed ASSERT_TRUE leaves only this helper, and
    // the test body runs on.
    void UseFixture(const char* name) {
        QFile::remove(Settings().OrderTerminalFile);
        ASSERT_TRUE(
            QFile::copy(test::SourceTree() + QStringLiteral("/tests/fixtures/terminal/") + QString::fromLatin1(name),
                        Settings().OrderTerminalFile));
    }

    // The window with its question counted and answered.
    std::unique_ptr<TUIR3Tilauspaate> Open(bool answer) {
        // The question is replaced before the window is shown, so no real dialog can block the
        // test. The lambda holds the fixture's this pointer, so the window must not outlive the
        // fixture; the tests keep it in a local unique_ptr.
        auto window = std::make_unique<TUIR3Tilauspaate>(nullptr, db());
        window->AskDeleteFile = [this, answer] {
            ++asked;
            return answer;
        };
        window->show();
        return window;
    }

    static int Rows(TUIR3Tilauspaate& window) { return window.GridForm->source()->rowCount(); }

    QTemporaryDir dir;
    // Counts over all windows of one test, so a second window carries on from the first one's
    // count.
    int asked = 0;

private:
    QString previousFile_;
};

TEST_F(OrderTerminalWindowTest, TheFileIsShownAtOnceInTheColumnsOfTheList) {
    UseFixture("tilauspaate.txt");
    std::unique_ptr<TUIR3Tilauspaate> window = Open(false);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tilauspäätteen tiedot "));
    EXPECT_EQ(window->TableForm->Ready, 1);
    EXPECT_TRUE(window->GridForm->isVisible());
    QStringList captions;
    for (const GridColumn& column : window->GridForm->source()->Columns())
        captions << column.caption + QLatin1Char('/') + column.field;
    // Each entry joins the title with the field behind it, so a swapped column fails even when the
    // titles alone look right.
    EXPECT_EQ(captions, (QStringList{QStringLiteral("Laji/NIMI"), QStringLiteral("Lista/LISTA"),
                                     QStringLiteral("Tuote/TEKSTI1"), QStringLiteral("Määrä/SUMMA1")}));
    EXPECT_EQ(Rows(*window), 7);
    EXPECT_EQ(window->MenuTMuodosta->text(), QStringLiteral("&Päivitä tilaukset"));
    EXPECT_EQ(window->MenuTMuodosta->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(window->MenuTTyhjenna->text(), QStringLiteral("T&yhjennä tiedosto"));
    // The first row in key order: list 0, the line before any order start.
    const QModelIndex first = window->GridForm->source()->index(0, 0);
    EXPECT_EQ(first.data().toString(), QStringLiteral("Myynti"));
}

// The same file serves both windows: the first answers no and must leave it in place for the
// second, which answers yes.
TEST_F(OrderTerminalWindowTest, NoKeepsTheFileAndYesDeletesIt) {
    UseFixture("tilauspaate.txt");
    std::unique_ptr<TUIR3Tilauspaate> kept = Open(false);
    kept->MenuTTyhjenna->trigger();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(Settings().OrderTerminalFile));
    EXPECT_EQ(Rows(*kept), 7);
    // Destroys the first window, so the second is the only one open when the file is deleted.
    kept.reset();

    std::unique_ptr<TUIR3Tilauspaate> emptied = Open(true);
    emptied->MenuTTyhjenna->trigger();
    EXPECT_EQ(asked, 2);
    EXPECT_FALSE(QFile::exists(Settings().OrderTerminalFile));
    EXPECT_EQ(Rows(*emptied), 0);
    // Nothing is read now: the commands do nothing.
    emptied->MenuTTyhjenna->trigger();
    // Still 2: the second trigger stops before the question is asked.
    EXPECT_EQ(asked, 2);
}

TEST_F(OrderTerminalWindowTest, AFileThatCannotBeReadIsNamedAndNothingRuns) {
    UseFixture("tilauspaate_virhe.txt");
    // Must exist before Open, because the message about the unreadable file comes while the window
    // is opening.
    test::ScriptedPresenter presenter;
    // Answers yes on purpose: if a command got as far as the question, the count would rise and
    // the file could be deleted, so both checks at the end would show it.
    std::unique_ptr<TUIR3Tilauspaate> window = Open(true);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Ilmoitus"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tiedostoa ") + Settings().OrderTerminalFile +
                                         QStringLiteral("\nei voitu lukea\nRivi 3: määrä ei ole luku"));
    EXPECT_EQ(window->TableForm->Ready, 0);
    EXPECT_FALSE(window->GridForm->isVisible());
    window->MenuTMuodosta->trigger();
    window->MenuTTyhjenna->trigger();
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(presenter.count(), 1);
    EXPECT_TRUE(QFile::exists(Settings().OrderTerminalFile));
}

TEST_F(OrderTerminalWindowTest, UpdatingAddsTheLinesToTheirOrdersAndThenAsks) {
    TDB1ATuoteryhma groups(db(), false);
    Ready(groups);
    COB1Tuoteryhma group;
    // The products below carry the same Ryhmaindex, which ties them to this group.
    group.Ryhma = group.Ryhmaindex = QStringLiteral("RU");
    group.Alvkoodi = 1;
    ASSERT_EQ(groups.AppendObject(&group), 0);
    for (const std::int32_t id : {1, 2}) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QStringLiteral("RU");
        product.Tuotenumero = product.Tuoteindex = QStringLiteral("T%1").arg(id);
        // Gives 4000001 and 4000002, so 9999999 in the messages below matches neither product.
        product.Viivakoodi = QStringLiteral("400000%1").arg(id);
        product.Hinta1 = 20;
        product.Varastossa = 10;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }
    // Nothing is added to this table here. That is why purchase order 7001 is reported as not
    // found although a sales order with the same number exists.
    TDB1AOstokeyt waiting(db(), false, PurchaseStageTableName(PurchaseState::kWaitingForDelivery));
    Ready(waiting);
    std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
    // Supplies the list number for the save, so the order gets the 7001 that the fixture file
    // refers to; the return value 0 reports success.
    order->ListNumbers = [](std::int32_t& value) {
        value = 7001;
        return 0;
    };
    ASSERT_EQ(documents.Save(*order, 0, SalesState::kInvoicingPermission), 0);
    UseFixture("tilauspaate.txt");

    test::ScriptedPresenter presenter;
    std::unique_ptr<TUIR3Tilauspaate> window = Open(false);
    window->MenuTMuodosta->trigger();
    // The delete question follows the update. The answer is no, so the file and its seven rows
    // remain.
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(QFile::exists(Settings().OrderTerminalFile));
    EXPECT_EQ(Rows(*window), 7);
    // Lines that match nothing are reported one by one and do not stop the rest: the order still
    // receives its three rows below.
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{QStringLiteral("Myyntitilausta 0 ei löydy"),
                                                       QStringLiteral("Tuotetta 9999999 ei löydy"),
                                                       QStringLiteral("Ostotilausta 7001 ei löydy"),
                                                       QStringLiteral("Ostotilausta 7001 ei löydy")}));
    // Loaded again from the store, so the check covers what was saved and not what the window or
    // the order object above holds.
    std::unique_ptr<BC1Myyntila> stored = documents.Load(7001, SalesState::kInvoicingPermission);
    ASSERT_NE(stored, nullptr);
    QStringList rows;
    // A comment row gives its text and a product row gives index and quantity, so 2.5 of product 1
    // reads "1 x 2.5".
    for (const auto& row : stored->Rows)
        rows << (row->IsComment != 0 ? row->CommentText
                                     : QStringLiteral("%1 x %2").arg(row->Tuoteindex).arg(row->Maara));
    EXPECT_EQ(rows, (QStringList{QStringLiteral("1 x 2.5"), QStringLiteral("Lähetä ennen joulua, kiitos..."),
                                 QStringLiteral("2 x 1")}));
}

} // namespace
} // namespace orvel
