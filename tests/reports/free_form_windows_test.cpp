/*
 * Tests the free-form lists of customers, staff and products, whose columns are picked in a
 * chooser dialog before the list is built. The dialogs are modal and block the command that opens
 * them, so a test first queues a script with OnNextModal and then triggers the command; the script
 * works the dialog and closes it from inside its event loop. The fixtures fill the tables, and put
 * the shared VAT table and print factory back afterwards. Within a test the chosen columns and
 * criteria carry over from one step to the next.
 */
#include "core/settings_values.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_objects_staff.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "registers/code_registers_windows.h"
#include "reports/framework/column_chooser.h"
#include "reports/products/free_form_products_window.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/free_form_customers_window.h"
#include "reports/sales/free_form_staff_window.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <tuple>

namespace orvel {
namespace {

// The windows' protected steps, reached as the picker's messages reach them.
struct CustomerList : TUIR3Asiakvapaa {
    using TUIR3Asiakvapaa::PickAccepted;
    using TUIR3Asiakvapaa::TUIR3Asiakvapaa;
};

// Reads the captions from top to bottom, so a comparison checks their order as well as their
// presence.
QStringList BoxLines(const QListWidget* box) {
    QStringList lines;
    for (int row = 0; row < box->count(); ++row)
        lines << box->item(row)->text();
    return lines;
}

// Runs script on the next modal window once it is shown; the script closes it.
void OnNextModal(std::function<void(QWidget*)> script) {
    // A zero timer fires when an event loop next runs, which is the loop of the dialog opened
    // after this call. It must therefore be queued before the command that opens the dialog, once
    // for each dialog. A script that leaves its dialog open keeps that command from returning.
    QTimer::singleShot(0, [script = std::move(script)] {
        QWidget* modal = QApplication::activeModalWidget();
        // A failed assertion here leaves the lambda only. The test is marked as failed, but its
        // own body carries on.
        ASSERT_NE(modal, nullptr) << "no modal window is open";
        script(modal);
    });
}

// In the chooser: the available columns with these captions moved over in
// this order, then OK (or Peruuta).
void ChooseColumns(const QStringList& captions, bool ok = true) {
    // The captions and the flag are captured by value because the script runs after ChooseColumns
    // has returned.
    OnNextModal([captions, ok](QWidget* modal) {
        // The cast is not checked at run time, so the next modal window has to be the chooser.
        auto* chooser = static_cast<TUIP3Vapaarap*>(modal);
        for (const QString& caption : captions) {
            // The item is looked up anew for each caption, since moving a column takes its line
            // out of this box and shifts the rows below it.
            const QList<QListWidgetItem*> found = chooser->VaihtoehtoLista->findItems(caption, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << caption.toStdString();
            chooser->VaihtoehtoLista->setCurrentItem(found.front());
            chooser->BtnLisaa->click();
        }
        (ok ? chooser->ButtonOk : chooser->ButtonPer)->click();
    });
}

// Common ground for the tests here: one salesperson, three customers, a work directory for
// exported workbooks and captured printing.
class FreeFormWindows : public test::OlderFamilyTest {
protected:
    // The VAT table is copied before any constructor body runs, so the copy also predates the
    // change that the product fixture makes to it.
    FreeFormWindows() : savedVat_(VatRateTable) {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
        store::Connection& c = database().Connection();
        // The rows below are written with plain SQL, so their tables have to exist first.
        for (const store::TableDef& table : {AsiakasDeclaration().Definition(), SidosdetDeclaration().Definition(),
                                             HenkkuntaDeclaration().Definition()})
            c.EnsureTable(table);
        // The commission is stored as a hundred times the percentage: 1250 here is shown as "12,5"
        // in the staff list.
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, PROVISIOPROS, TILA) "
                                 "VALUES (?, ?, ?, ?, ?, ?)"),
                  {31, "V", "Virta", "Ville", 1250, 0});
        // number, name, salesperson, inactive
        const std::tuple<int, const char*, int, int> customers[] = {
            {20, "Beeta Oy", 31, 0}, {10, "Alfa Oy", 0, 0}, {30, "Gamma Oy", 0, 1}};
        // The running id ties a SIDOSDET row to its ASIAKAS row. Beeta Oy gets 1, Alfa Oy 2 and
        // Gamma Oy 3, which is neither name nor number order, so a sorted list cannot come from
        // insertion order by chance.
        int id = 0;
        for (const auto& [number, name, salesperson, inactive] : customers) {
            ++id;
            c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI) VALUES (?, ?)"), {id, name});
            // AKTIIVI takes 1 for a customer that is not active, whatever the column name
            // suggests. Gamma Oy, number 30, is therefore missing until MenuVEiakt is switched on.
            c.Execute(QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, HENKKUNTAID, AKTIIVI, TILA) "
                                     "VALUES (?, ?, ?, ?, ?, 0)"),
                      {id, name, number, salesperson, inactive});
        }
    }
    // The VAT table and the print factory outlive a single test, so both are put back here. This
    // also undoes the rate set by the derived product fixture, whose tests end in this destructor
    // too.
    ~FreeFormWindows() override {
        VatRateTable = savedVat_;
        InstallGridPrintFactory(std::move(previousFactory_));
        FreeSession();
    }

    // Captions come from the model, so they show the order in which the list was built.
    static QStringList Headers(TVEK3Rapoform& window) {
        QStringList captions;
        GridModel* model = window.GridForm->source();
        for (int column = 0; column < model->columnCount(); ++column)
            captions << model->headerData(column, Qt::Horizontal).toString();
        return captions;
    }
    static QStringList Column(TVEK3Rapoform& window, int column) { return test::GridColumnCells(window, column); }
    // A separator is written as a dash, which keeps it apart from an action with an empty caption.
    static QStringList MenuTexts(QMenu* menu) {
        QStringList texts;
        for (QAction* action : menu->actions())
            texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
        return texts;
    }
    // True only when both commands are enabled. A false result means that at least one of them is
    // disabled, not necessarily both.
    static bool Printable(TVEK3Rapoform& window) {
        return window.MenuTTulosta->isEnabled() && window.MenuTSahkoinen->isEnabled();
    }

    OutputScope printed;

private:
    // The VAT table as it was before the test.
    std::array<VatRate, kVatRateEntries> savedVat_;
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

// Works the chooser alone, without a list window. It compares the dialog's own lists with the ones
// passed in, which must not change.
TEST_F(FreeFormWindows, TheChooserMovesOrdersAndEditsAndOnlyOkKeepsIt) {
    FreeFormColumnLists lists;
    for (const char* caption : {"As.nro", "Asiakasnimi", "Puhelin"})
        lists.AvailableColumns.push_back(
            {QString(), QString::fromLatin1(caption), QString::fromLatin1(caption), 50, 0});
    TUIP3Vapaarap chooser(nullptr, QStringLiteral("Valitse kentät vapaaseen asiakasraporttiin"), lists);
    EXPECT_EQ(chooser.windowTitle(), "Valitse kentät vapaaseen asiakasraporttiin");
    EXPECT_EQ(chooser.BtnLisaaKaikki->text(), ">>");
    EXPECT_EQ(chooser.BtnLisaa->text(), ">");
    EXPECT_EQ(chooser.BtnPoista->text(), "<");
    EXPECT_EQ(chooser.BtnPoistaKaikki->text(), "<<");
    EXPECT_EQ(chooser.BtnYlos->text(), "/\\");
    EXPECT_EQ(chooser.BtnAlas->text(), "\\/");
    EXPECT_EQ(chooser.ButtonEdit->text(), "Muokkaa");
    EXPECT_EQ(BoxLines(chooser.VaihtoehtoLista), (QStringList{"As.nro", "Asiakasnimi", "Puhelin"}));

    // Row 1, Asiakasnimi, is moved first. The ">>" button then appends what is left in its
    // existing order, giving Asiakasnimi, As.nro, Puhelin.
    chooser.VaihtoehtoLista->setCurrentRow(1);
    chooser.BtnLisaa->click();
    chooser.BtnLisaaKaikki->click();
    EXPECT_EQ(BoxLines(chooser.VaihtoehtoLista), QStringList{});
    EXPECT_EQ(BoxLines(chooser.ValitutLista), (QStringList{"Asiakasnimi", "As.nro", "Puhelin"}));
    // Puhelin at row 2 trades places with As.nro and stays current at row 1. The edit dialog below
    // opens on it for that reason.
    chooser.ValitutLista->setCurrentRow(2);
    chooser.BtnYlos->click();
    EXPECT_EQ(BoxLines(chooser.ValitutLista), (QStringList{"Asiakasnimi", "Puhelin", "As.nro"}));
    EXPECT_EQ(chooser.ValitutLista->currentRow(), 1) << "the selection follows the moved line";

    // "Muokkaa" over the chosen line; its Peruuta keeps the caption, OK takes
    // the new caption and width.
    OnNextModal([](QWidget* modal) {
        auto* edit = static_cast<TUIP3VapaarapKentta*>(modal);
        EXPECT_EQ(edit->EditNimi->text(), "Puhelin");
        EXPECT_EQ(edit->EditNimi->maxLength(), 30);
        edit->EditNimi->setText(QStringLiteral("Muu"));
        edit->ButtonPer->click();
    });
    // The click returns once the queued script has closed the edit dialog, so the next line
    // already sees the outcome.
    chooser.ButtonEdit->click();
    EXPECT_EQ(BoxLines(chooser.ValitutLista)[1], "Puhelin");
    OnNextModal([](QWidget* modal) {
        auto* edit = static_cast<TUIP3VapaarapKentta*>(modal);
        edit->EditNimi->setText(QStringLiteral("Puh."));
        edit->NumLeveys->setText(QStringLiteral("120"));
        edit->ButtonOk->click();
    });
    chooser.ButtonEdit->click();
    EXPECT_EQ(BoxLines(chooser.ValitutLista), (QStringList{"Asiakasnimi", "Puh.", "As.nro"}));
    // The new width replaces the 50 that the column started with. Puhelin is at index 1 because of
    // the move made earlier.
    EXPECT_EQ(chooser.Lists().SelectedColumns[1].Width, 120);
    // Without a chosen line nothing is shown (a dialog would wait here).
    chooser.ValitutLista->setCurrentRow(-1);
    chooser.ButtonEdit->click();

    // The "<<" button returns the columns in their chosen order and with their edited captions.
    // "Puh." does not turn back into Puhelin.
    chooser.BtnPoistaKaikki->click();
    EXPECT_EQ(BoxLines(chooser.VaihtoehtoLista), (QStringList{"Asiakasnimi", "Puh.", "As.nro"}));
    EXPECT_TRUE(chooser.Lists().SelectedColumns.empty());
    // The window's own lists are untouched until it takes these on OK.
    EXPECT_EQ(lists.SelectedColumns.size(), 0u);
    EXPECT_EQ(lists.AvailableColumns.size(), 3u);
}

// Follows one window through its states: no columns, columns chosen but not built, built, rebuilt
// by a new choice or criterion, and emptied again. The order matters, because the criteria set in
// one step still hold in the next.
TEST_F(FreeFormWindows, TheCustomerListBuildsTheChosenColumnsAndItsCriteriaRebuildIt) {
    CustomerList list(nullptr);
    EXPECT_EQ(list.objectName(), "TUIR3Asiakvapaa");
    EXPECT_EQ(list.windowTitle(), "Asiakas vapaamuotoinen");
    EXPECT_EQ(list.TableForm->TableName, "RAP68");
    EXPECT_EQ(MenuTexts(list.MenuValitse),
              (QStringList{"&Kentät", "-", "&Myyjä", "&Tyhjennä myyjä valinta", "-", "Myös ei aktiiviset asiakkaat"}));
    EXPECT_EQ(list.MenuVKentat->shortcut(), QKeySequence(Qt::SHIFT | Qt::Key_F5));
    EXPECT_EQ(list.MenuVMyyja->shortcut(), QKeySequence(Qt::Key_F5));
    EXPECT_TRUE(list.MenuVEiakt->isCheckable());
    EXPECT_FALSE(list.MenuVEiakt->isChecked());
    EXPECT_EQ(list.SBMyyja->toolTip(), "Näytä asiakkaat");
    EXPECT_EQ(list.Columns.AvailableColumns.size(), 39u);
    list.show();

    // Nothing chosen: nothing shown, nothing to print, nothing said.
    list.MenuTMuodosta->trigger();
    EXPECT_FALSE(list.GridForm->isVisible());
    EXPECT_FALSE(Printable(list));

    // OK in the chooser before the first build only keeps the choice.
    ChooseColumns({QStringLiteral("Asiakasnimi"), QStringLiteral("As.nro")});
    list.MenuVKentat->trigger();
    EXPECT_FALSE(list.GridForm->isVisible());
    list.MenuTMuodosta->trigger();
    ASSERT_TRUE(list.GridForm->isVisible());
    EXPECT_EQ(Headers(list), (QStringList{"Asiakasnimi", "As.nro"}));
    // Alfa Oy leads although Beeta Oy was inserted first, so the rows are sorted. Gamma Oy is left
    // out as not active.
    EXPECT_EQ(Column(list, 0), (QStringList{"Alfa Oy", "Beeta Oy"}));
    EXPECT_TRUE(Printable(list));

    // Peruuta keeps none of the chooser's moves.
    OnNextModal([](QWidget* modal) {
        auto* chooser = static_cast<TUIP3Vapaarap*>(modal);
        chooser->BtnPoistaKaikki->click();
        chooser->ButtonPer->click();
    });
    list.MenuVKentat->trigger();
    // The chooser had emptied its own copy of the lists. After Peruuta the window still has both
    // columns.
    EXPECT_EQ(list.Columns.SelectedColumns.size(), 2u);

    // The number first: OK rebuilds in its order.
    OnNextModal([](QWidget* modal) {
        auto* chooser = static_cast<TUIP3Vapaarap*>(modal);
        chooser->ValitutLista->setCurrentRow(1);
        chooser->BtnYlos->click();
        chooser->ButtonOk->click();
    });
    list.MenuVKentat->trigger();
    // No build command is given here. Once the list has been built, OK in the chooser rebuilds it
    // with the columns in their new order.
    EXPECT_EQ(Headers(list), (QStringList{"As.nro", "Asiakasnimi"}));
    EXPECT_EQ(Column(list, 0), (QStringList{"10", "20"}));

    // The customers not active too, then only the salesperson's.
    list.MenuVEiakt->trigger();
    EXPECT_EQ(Column(list, 0), (QStringList{"10", "20", "30"}));
    // Installed before the command below, which is expected to leave an open picker in
    // StaffPicker.
    InstallCodeRegisterPickers();
    list.MenuVMyyja->trigger();
    ASSERT_NE(list.StaffPicker, nullptr);
    // Stands in for the message that the picker sends on acceptance. The salesperson with id 31 is
    // the only one in the table, so the result is "Virta Ville", and Beeta Oy, number 20, is the
    // one customer that carries this id. The picker pointer is cleared once the choice is taken.
    list.PickAccepted(ListWindowId::TUIL4Henkkunta);
    EXPECT_EQ(list.StaffPicker, nullptr);
    EXPECT_EQ(list.ViewNimi->text(), "Virta Ville");
    EXPECT_EQ(Column(list, 0), (QStringList{"20"}));
    // Clearing the salesperson leaves the switch for customers not active as it was, so number 30
    // comes back along with the others.
    list.MenuVTyhjenna->trigger();
    EXPECT_EQ(list.ViewNimi->text(), "");
    EXPECT_EQ(Column(list, 0), (QStringList{"10", "20", "30"}));

    // Every column removed: the list keeps its last result until a build.
    OnNextModal([](QWidget* modal) {
        auto* chooser = static_cast<TUIP3Vapaarap*>(modal);
        chooser->BtnPoistaKaikki->click();
        chooser->ButtonOk->click();
    });
    list.MenuVKentat->trigger();
    EXPECT_TRUE(list.GridForm->isVisible());
    // The build command, unlike OK in the chooser, does act on an empty choice: it hides the grid
    // and disables printing.
    list.MenuTMuodosta->trigger();
    EXPECT_FALSE(list.GridForm->isVisible());
    EXPECT_FALSE(Printable(list));
}

// The staff list differs from the customer list in one rule: OK with no columns left hides a shown
// list without waiting for a build.
TEST_F(FreeFormWindows, TheStaffListShowsTheCommissionAndHidesWithoutColumns) {
    TUIR3Myyjavapaa list(nullptr);
    EXPECT_EQ(list.windowTitle(), "Myyjä vapaamuotoinen");
    EXPECT_EQ(MenuTexts(list.MenuValitse), QStringList{"&Kentat"});
    list.show();
    ChooseColumns({QStringLiteral("Sukunimi"), QStringLiteral("Prov.pros."), QStringLiteral("Sotu")});
    list.MenuVKentat->trigger();
    list.MenuTMuodosta->trigger();
    ASSERT_TRUE(list.GridForm->isVisible());
    EXPECT_EQ(Column(list, 0), QStringList{"Virta"});
    // The stored 1250 divided by 100, with a decimal comma and no trailing zero.
    EXPECT_EQ(Column(list, 1), QStringList{"12,5"});

    // Removing every column and OK hides the shown list at once.
    OnNextModal([](QWidget* modal) {
        auto* chooser = static_cast<TUIP3Vapaarap*>(modal);
        chooser->BtnPoistaKaikki->click();
        chooser->ButtonOk->click();
    });
    list.MenuVKentat->trigger();
    EXPECT_FALSE(list.GridForm->isVisible());
    EXPECT_FALSE(Printable(list));
}

// Adds two product groups and three products to the base fixture, with prices that include VAT.
class FreeFormProductWindow : public FreeFormWindows {
protected:
    FreeFormProductWindow() {
        // Both groups point at entry 1 through Alvkoodi, so 24 percent applies to all three
        // products. A price of 124.0 becomes 124 / 1.24 = 100,00 without VAT, 62.0 becomes 50,00
        // and 12.4 becomes 10,00.
        VatRateTable[1] = {24.0, 24.0, true};
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        for (const char* key : {"G1", "G2"}) {
            COB1Tuoteryhma group;
            group.Ryhmaindex = QString::fromLatin1(key);
            group.Ryhma = QString::fromLatin1(key);
            group.Ryhmanimi = QStringLiteral("Ryhmä ") + QString::fromLatin1(key);
            group.Alvkoodi = 1;
            EXPECT_EQ(groups.AppendObject(&group), 0);
        }
        TDB1ATuotteet products(db(), false);
        Ready(products);
        // Inserted from the dearest to the cheapest. The list is expected the other way round, so
        // its order has to come from sorting.
        const std::tuple<int, const char*, const char*, double> rows[] = {
            {1, "G1", "RUUVI", 124.0}, {2, "G2", "MUTTERI", 62.0}, {3, "G1", "ALUSLEVY", 12.4}};
        for (const auto& [id, group, number, price] : rows) {
            COB1Tuotteet product;
            product.TuoteID = id;
            product.Ryhmaindex = QString::fromLatin1(group);
            product.Tuotenumero = QString::fromLatin1(number);
            product.Tuoteindex = product.Tuotenumero;
            product.Hinta1 = price;
            EXPECT_EQ(products.AppendObject(&product), 0);
        }
    }
};

// Takes one choice of columns through grid, workbook and preview, and expects the same columns,
// captions and rows in all three.
TEST_F(FreeFormProductWindow, TheProductListPrintsAndExportsExactlyTheChosenColumns) {
    TUIR3Tuotevapaa list(nullptr, db());
    EXPECT_EQ(list.windowTitle(), "Tuote vapaamuotoinen ");
    EXPECT_EQ(MenuTexts(list.MenuValitse),
              (QStringList{"Kentät", "-", "&Varastoryhmä", "Tyhjennä varastoryhmä valinta"}));
    EXPECT_EQ(list.SBRyhma->toolTip(), "Varastoryhmät");
    EXPECT_EQ(list.Columns.AvailableColumns.size(), 42u);
    list.show();

    // The price without VAT first, renamed: the rows by that price.
    OnNextModal([](QWidget* modal) {
        auto* chooser = static_cast<TUIP3Vapaarap*>(modal);
        for (const char* caption : {"Hinta 1 Alv 0%", "Tuotenumero"}) {
            chooser->VaihtoehtoLista->setCurrentItem(
                chooser->VaihtoehtoLista->findItems(QString::fromUtf8(caption), Qt::MatchExactly).front());
            chooser->BtnLisaa->click();
        }
        // The edit button works on the current line, so the price column at row 0 is selected
        // before it is pressed.
        chooser->ValitutLista->setCurrentRow(0);
        // Queued from inside the chooser's script, just before the click, so that the timer fires
        // in the edit dialog's loop. Queued together with the outer script, it would run while the
        // chooser was still the active modal window and cast it to the wrong type.
        OnNextModal([](QWidget* inner) {
            auto* edit = static_cast<TUIP3VapaarapKentta*>(inner);
            edit->EditNimi->setText(QStringLiteral("Veroton"));
            edit->ButtonOk->click();
        });
        chooser->ButtonEdit->click();
        // Reached after the edit dialog has closed, since the click above waits for it. The
        // chooser is closed last.
        chooser->ButtonOk->click();
    });
    list.MenuVKentat->trigger();
    list.MenuTMuodosta->trigger();
    ASSERT_TRUE(list.GridForm->isVisible());
    EXPECT_EQ(Headers(list), (QStringList{"Veroton", "Tuotenumero"}));
    EXPECT_EQ(Column(list, 0), (QStringList{"10,00", "50,00", "100,00"}));
    EXPECT_EQ(Column(list, 1), (QStringList{"ALUSLEVY", "MUTTERI", "RUUVI"}));

    list.MenuTSahkoinen->trigger();
    const QString path = Settings().WorkDirectory + QStringLiteral("/Tuotevapaamuotoinen.xlsx");
    ASSERT_TRUE(QFileInfo::exists(path));
    const Workbook book = ReadXlsx(path);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    ASSERT_EQ(sheet.RowCount(), 4) << "a title row and three rows, no totals";
    EXPECT_EQ(sheet.Cell(0, 0).text, "Veroton");
    EXPECT_EQ(sheet.Cell(0, 1).text, "Tuotenumero");
    // The workbook holds the price as a number, while the grid shows the text "10,00".
    EXPECT_DOUBLE_EQ(sheet.Cell(1, 0).number, 10.0);
    EXPECT_EQ(sheet.Cell(3, 1), SheetCell::Text("RUUVI"));

    list.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    const QString pdf = store.path() + QStringLiteral("/vapaa.pdf");
    WritePdf(printed.output.document, pdf);
    const QStringList pages = PdfPagesText(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Tuote vapaamuotoinen"))) << pages.front().toStdString();
    // Spaces alone may stand between the two captions, so no other column can be printed between
    // them. The next pattern holds a data row to the same rule.
    EXPECT_TRUE(pages.front().contains(QRegularExpression(QStringLiteral("Veroton +Tuotenumero"))));
    EXPECT_TRUE(pages.front().contains(QRegularExpression(QStringLiteral("50,00 +MUTTERI"))));
    EXPECT_FALSE(pages.front().contains(QStringLiteral("Yhteensä")));
}

// The subsystem is initialised first, as the lookup finds nothing for an unregistered window. A
// failure prints the id concerned.
TEST_F(FreeFormWindows, EachListOpensFromTheMenu) {
    InitReportsSubsystem();
    for (int id : {ListWindowId::TUIR3Asiakvapaa, ListWindowId::TUIR3Myyjavapaa, ListWindowId::TUIR3Tuotevapaa})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

} // namespace
} // namespace orvel
