/*
 * Exercises the stock value window, the stocktaking sheets and count list, and the recipe windows,
 * from stored products to grid texts, printouts and exported files. Products get known stock and
 * prices, a window calculates or saves, and the results are read from its widgets, from the
 * product table or from the file loaded again. Printing ends in an output that only counts and
 * keeps documents, and questions are answered by a scripted presenter, whose reply must be given
 * before the action that asks. Settings, the printer output, the print factory and the picker
 * builders are global, so what is installed for a test is taken out again where the code below
 * does so.
 */
#include "core/settings_values.h"
#include "data/products/recipes.h"
#include "data/products/stocktaking.h"
#include "data/reports/report_work_table.h"
#include "list_print/excel_frame.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "products/list/product_list_window.h"
#include "products/stock/recipe_windows.h"
#include "products/stock/stock_value_window.h"
#include "products/stock/stocktaking_windows.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"
#include "tests/products/product_finding_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

// Keeps what was sent to the printer; ORVEL_STOCK_PDF_DIR writes it as PDF too.
class KeptOutput : public ListPrintOutput {
public:
    // All three ways of output lead to Keep, so printed counts previews as well as prints.
    void Preview(QObject*, const PreparedDocument& d) override { Keep(d); }
    bool PrintWithDialog(QObject*, const PreparedDocument& d) override {
        Keep(d);
        return true;
    }
    void Print(const PreparedDocument& d, const QString&, int) override { Keep(d); }

    int printed = 0;

private:
    // The counter is raised first, so the first file is print1.pdf. With the variable unset or
    // empty, documents are only counted.
    void Keep(const PreparedDocument& d) {
        ++printed;
        const QByteArray dir = qgetenv("ORVEL_STOCK_PDF_DIR");
        if (!dir.isEmpty())
            WritePdf(d, QString::fromUtf8(dir) + QStringLiteral("/print%1.pdf").arg(printed));
    }
};

class StockWindows : public test::ProductFindingTest {
protected:
    // Window states go into the test's directory, not the working directory.
    StockWindows() : start_(store.path()) {
        // Exports go to a folder under the test's own directory, created here because the tests
        // compare full paths and read the files back.
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        // The previous output and factory are kept so that the destructor can put them back. Left
        // installed, the output would point to a member of a destroyed fixture.
        previousOutput_ = SetListPrintOutput(&output);
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
        TDB1AInventar counts(db(), false);
        Ready(counts);
    }
    ~StockWindows() override {
        InstallGridPrintFactory(std::move(previousFactory_));
        SetListPrintOutput(previousOutput_);
    }

    // Gives an existing product its figures and leaves the shared product table standing on it. A
    // missing id fails the test but returns only from this helper, so the test goes on.
    void SetPrices(std::int32_t id, double stock, double average, double purchase) {
        ASSERT_TRUE(products->GotoId(id));
        products->VEKTable->Edit();
        products->VEKTable->FieldByName(QStringLiteral("Varastossa")).SetFloat(stock);
        products->VEKTable->FieldByName(QStringLiteral("Keskihinta")).SetFloat(average);
        products->VEKTable->FieldByName(QStringLiteral("Ostohinta")).SetFloat(purchase);
        products->VEKTable->Post();
    }

    // A new frame loads the file, so the checks concern what was written and not what the window
    // still holds.
    static std::unique_ptr<TVEK3ExcelFrame> ReadBack(const QString& path) {
        auto sheet = std::make_unique<TVEK3ExcelFrame>();
        sheet->LoadSheet(path);
        return sheet;
    }

    test::ScriptedPresenter presenter;
    KeptOutput output;

private:
    test::StartDirectoryGuard start_;
    ListPrintOutput* previousOutput_ = nullptr;
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

// Answers "Peruuta" after the first product.
class CancelAtOnce : public StockRunProgress {
public:
    void StartGroup(const QString&) override {}
    void Advance(int, int) override {}
    // Cancelling on the first question makes the calculation return 1 instead of 0.
    bool Cancelled() override { return true; }
};

TEST_F(StockWindows, StockValueShowsExportsAndSavesOnConfirmedClose) {
    AddStandardProducts();
    // With an average price of zero the purchase price is used: 3 x 2.50 = 7.50. The negative
    // stock of product 2 adds 0 rather than -5, and product 4 adds 2 x 10 = 20, so the total is
    // 27.50.
    SetPrices(1, 3, 0, 2.5); // 7.50
    SetPrices(2, -5, 1, 1);  // negative: 0
    SetPrices(4, 2, 10, 10); // 20.00
    {
        auto* window = new TLPxVaraarvo(nullptr, db());
        ASSERT_EQ(window->CalculateValues(), 0);
        ASSERT_EQ(window->Grid->rowCount(), 2);
        EXPECT_EQ(window->Grid->item(0, 0)->text(), QStringLiteral("RU"));
        EXPECT_EQ(window->Grid->item(0, 2)->text(), QStringLiteral("7,50"));
        EXPECT_EQ(window->NumUusiarvo->text(), QStringLiteral("27,50"));
        // The change is the new value less the saved one. Nothing has been saved yet, so it equals
        // the whole 27,50.
        EXPECT_EQ(window->NumMuutos->text(), QStringLiteral("27,50"));

        // A second run in the open window shows only its own values.
        ASSERT_EQ(window->CalculateValues(), 0);
        EXPECT_EQ(window->Grid->rowCount(), 2);
        EXPECT_EQ(window->NumUusiarvo->text(), QStringLiteral("27,50"));

        window->MenuTSahkoinen->trigger();
        // Cell takes the column first and the row second, the opposite of the grid's item. Row 0
        // holds the headings, rows 1 and 2 the groups, and row 3 the total.
        const std::unique_ptr<TVEK3ExcelFrame> read = ReadBack(TLPxVaraarvo::ExportFileName());
        EXPECT_TRUE(TLPxVaraarvo::ExportFileName().endsWith(QStringLiteral("/Varastoarvo.xlsx")));
        EXPECT_EQ(read->Cell(0, 0), QStringLiteral("Ryhmä"));
        EXPECT_EQ(read->Cell(4, 0), QStringLiteral("Muutos"));
        EXPECT_EQ(read->Cell(1, 2), QStringLiteral("Työkalut"));
        EXPECT_DOUBLE_EQ(read->CellAsFloat(2, 1), 7.5);
        EXPECT_EQ(read->Cell(0, 3), QStringLiteral("Yhteensä"));
        EXPECT_DOUBLE_EQ(read->CellAsFloat(2, 3), 27.5);
        EXPECT_DOUBLE_EQ(read->CellAsFloat(4, 3), 27.5);

        window->MenuTTulosta->trigger();
        EXPECT_EQ(output.printed, 1);

        // The reply is given before close, because closing asks the question at once. Yes is what
        // makes the new value the saved one.
        presenter.Answer(kResultYes);
        window->close();
        EXPECT_EQ(presenter.last().text, QStringLiteral("Päivitetäänkö varastoarvo ?"));
        // Closing does not free the window, so the test does.
        delete window;
    }
    // A second window proves that the value was stored: the old value is now 27,50 and the change
    // 0,00.
    TLPxVaraarvo again(nullptr, db());
    ASSERT_EQ(again.CalculateValues(), 0);
    EXPECT_EQ(again.NumVanhaarvo->text(), QStringLiteral("27,50"));
    EXPECT_EQ(again.NumMuutos->text(), QStringLiteral("0,00"));

    CancelAtOnce cancel;
    again.progressOverride = &cancel;
    EXPECT_EQ(again.CalculateValues(), 1);
}

TEST_F(StockWindows, CountingSheetPrintsAndExportsUnderASafeName) {
    AddStandardProducts();
    // A slash and dots in the code would lead out of the work directory if the code went into a
    // file name unchanged.
    AddGroup("a/..", "Vino", 1);
    AddProduct({6, "A/..", "V-1", "Vinoviiva", "", 4, 0});
    TLPxToinventVal sheets(nullptr, db());
    ASSERT_EQ(sheets.windowTitle(), QStringLiteral("Valitse varastoryhmät inventarioon"));
    EXPECT_FALSE(sheets.MenuValitse->menuAction()->isVisible());

    // The current group is the first in key order, "A/..".
    sheets.PrintStocktakingList(1);
    EXPECT_EQ(output.printed, 1);
    ASSERT_TRUE(products->GotoId(6));
    // Printing a group's sheet marks its products as being counted. Product 3 belongs to another
    // group and stays at 0.
    EXPECT_EQ(products->VEKTable->FieldByName(QStringLiteral("Inventaario")).AsInteger(), 1);
    ASSERT_TRUE(products->GotoId(3));
    EXPECT_EQ(products->VEKTable->FieldByName(QStringLiteral("Inventaario")).AsInteger(), 0);

    sheets.MenuTSahkoinen->trigger();
    const QString path = SpreadsheetFileName(TLPxToinventVal::SheetFileName(QStringLiteral("a/..")));
    // The file stays directly in the work directory, since the slash in "a/.." became part of the
    // name and not a folder.
    EXPECT_EQ(QFileInfo(path).absolutePath(), QFileInfo(Settings().WorkDirectory).absoluteFilePath());
    EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("Inventointilista_a_"))) << path.toStdString();
    ASSERT_TRUE(QFile::exists(path));
    const std::unique_ptr<TVEK3ExcelFrame> read = ReadBack(path);
    EXPECT_EQ(read->Cell(0, 0), QStringLiteral("Tuotenumero"));
    EXPECT_EQ(read->Cell(4, 0), QStringLiteral("Inventoitu"));
    EXPECT_EQ(read->Cell(0, 1), QStringLiteral("V-1"));
    // Column 3 carries the stock balance of 4, and column 4 holds only a line of underscores under
    // the counted heading.
    EXPECT_DOUBLE_EQ(read->CellAsFloat(3, 1), 4);
    EXPECT_EQ(read->Cell(4, 1), QStringLiteral("__________"));
}

TEST_F(StockWindows, CountListRefusesPrintingBeforeTheUpdateAndAsksBeforeDroppingCounts) {
    AddStandardProducts();
    // Stock 12 and average 3.333 are the figures from which the differences further down are
    // calculated.
    SetPrices(1, 12, 3.333, 1);
    {
        TLPxToinventVal sheets(nullptr, db());
        // The count list gets its rows from a printed counting sheet, so the sheet comes first. It
        // also accounts for the one printout counted later.
        sheets.PrintStocktakingList(1);
    }
    TLPxFrinventVal groups(nullptr, db());
    groups.MenuTInvelistClick();
    TUIL3InventFrom* list = groups.CountList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->EditRyhma->text(), QStringLiteral("RU Ruuvit"));
    EXPECT_EQ(list->Grid->source()->rowCount(), 3);

    // A count typed: the row saved, the balances not yet updated.
    TDR3Raportti& table = *list->WorkTable();
    ASSERT_TRUE(table.LocateText(QStringLiteral("NIMI"), QStringLiteral("AB-1")));
    DO3Raportti row;
    ASSERT_EQ(table.EditReadInto(&row), 0);
    // SUMMA3 is the counted quantity: 10.5 against a balance of 12.
    row.SUMMA3 = 10.5;
    ASSERT_EQ(table.UpdateObject(&row, 0), 0);
    // The row was changed through the table and not in the grid, so the list is told by hand that
    // counts are waiting. Otherwise neither the refusal nor the question would appear.
    list->BalancesUpdated = 0;

    list->MenuTSahkoinen->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Varasto on ensin päivitettävä !!!"));
    list->MenuTTulosta->trigger();
    EXPECT_EQ(output.printed, 1) << "only the counting sheet was printed";

    // Another group while counts wait: the user is asked, No keeps them.
    presenter.Answer(kResultNo);
    groups.DtsrcForm->MoveCursorToRow(1);
    EXPECT_EQ(presenter.last().text,
              QStringLiteral("Inventoituja määriä ei ole päivitetty varastoon.\nHylätäänkö ne ?"));
    EXPECT_EQ(list->EditRyhma->text(), QStringLiteral("RU Ruuvit"));

    // Writes the counts to the products, so the stock of product 1 goes from 12 to 10.5, and
    // clears the way for printing and export.
    list->UpdateBalances();
    EXPECT_EQ(list->BalancesUpdated, 1);
    ASSERT_TRUE(products->GotoId(1));
    EXPECT_DOUBLE_EQ(products->VEKTable->FieldByName(QStringLiteral("Varastossa")).AsFloat(), 10.5);
    EXPECT_EQ(list->Grid->source()->columnCount(), 8);

    list->MenuTTulosta->trigger();
    EXPECT_EQ(output.printed, 2);
    list->MenuTSahkoinen->trigger();
    const std::unique_ptr<TVEK3ExcelFrame> read = ReadBack(SpreadsheetFileName(list->ExportFileName()));
    // The name carries the first four characters of the shown "RU Ruuvit". It is passed through
    // SpreadsheetFileName to get the file that was really written.
    EXPECT_TRUE(list->ExportFileName().endsWith(QStringLiteral("/Inventaariolista_RU R.xls")));
    EXPECT_EQ(read->Cell(4, 0), QStringLiteral("Hävikkimäärä"));
    EXPECT_EQ(read->Cell(0, 1), QStringLiteral("AB-1"));
    // The difference is 10.5 - 12 = -1.5. Its value is -1.5 x 3.333 = -4.9995, rounded to -5.00,
    // and the counted stock is worth 10.5 x 3.333 = 34.9965, rounded to 35.00.
    EXPECT_DOUBLE_EQ(read->CellAsFloat(4, 1), -1.5);
    EXPECT_DOUBLE_EQ(read->CellAsFloat(5, 1), -5.0);
    EXPECT_DOUBLE_EQ(read->CellAsFloat(7, 1), 35.0);
    // The total follows the three product rows, so it is on row 4. The other two products add
    // nothing to either sum.
    EXPECT_EQ(read->Cell(0, 4), QStringLiteral("Yhteensä"));
    EXPECT_DOUBLE_EQ(read->CellAsFloat(5, 4), -5.0);
    EXPECT_DOUBLE_EQ(read->CellAsFloat(7, 4), 35.0);

    // With the counts applied a group change asks nothing.
    const std::size_t asked = presenter.shown().size();
    // Going to row 0 first makes the move to row 1 a real change of group, wherever the refused
    // move left the cursor.
    groups.DtsrcForm->MoveCursorToRow(0);
    groups.DtsrcForm->MoveCursorToRow(1);
    EXPECT_EQ(presenter.shown().size(), asked);
    EXPECT_EQ(list->EditRyhma->text(), QStringLiteral("TY Työkalut"));
    EXPECT_EQ(list->Grid->source()->rowCount(), 0) << "TY has had no counting sheet";
}

TEST_F(StockWindows, RecipeWindowRunsAndBreakdownFile) {
    AddStandardProducts();
    // The average 1.8 and the purchase price 2 differ so that the result shows which one a recipe
    // uses.
    SetPrices(2, 0, 1.8, 2);
    TReseptitBase recipes(nullptr, db());
    recipes.LoadList();
    EXPECT_EQ(recipes.Grid->rowCount(), 0);
    // With no recipes at all, both the calculation and the price transfer report an error instead
    // of an empty success.
    recipes.MenuLLaskeKaikki->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Virhe hintojen laskennassa"));
    recipes.MenuLSiirrahinta->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Virhe päivitettäessä hintoja, toiminta keskeytetään"));

    COB1Reseptit recipe;
    recipe.TuoteID = 1;
    ASSERT_EQ(recipes.Dao().InsertRecipe(recipe), 0);
    COB1Resetuot line;
    line.TuoteID = 2;
    line.Maara = 2.5;
    // The second argument ties the line to the recipe of product 1; the line itself names the
    // component, 2.5 of product 2.
    ASSERT_EQ(recipes.Dao().InsertLine(line, 1), 0);
    recipes.LoadList();
    ASSERT_EQ(recipes.Grid->rowCount(), 1);
    EXPECT_EQ(recipes.Grid->item(0, 1)->text(), QStringLiteral("AB-1"));

    // The costs are calculated before they are transferred, as the transfer copies the calculated
    // cost to the product.
    recipes.MenuLLaskeKaikki->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Omakustannushinnat laskettu"));
    recipes.MenuLSiirrahinta->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Keski/ostohinnat päivitetty"));
    ASSERT_TRUE(products->GotoId(1));
    // 2.5 x 2 = 5, so the purchase price was used; the average would have given 4.5.
    EXPECT_DOUBLE_EQ(products->VEKTable->FieldByName(QStringLiteral("Keskihinta")).AsFloat(), 5);

    recipes.MenuNResetuotClick();
    ASSERT_NE(recipes.LinesWindow(), nullptr);
    EXPECT_EQ(recipes.LinesWindow()->EditTuote->text(), QStringLiteral("RU AB-1 Kuusioruuvi M6"));
    EXPECT_EQ(recipes.LinesWindow()->Grid->item(0, 3)->text(), QStringLiteral("2,50"));

    const QString path = ExportRecipeBreakdown(db());
    EXPECT_TRUE(path.endsWith(QStringLiteral("/Reseptierittely.csv")));
    // The breakdown is a CSV file, yet it is loaded through the same frame as the spreadsheets.
    // Row 1 pairs the recipe's product with one component and its quantity.
    TVEK3ExcelFrame sheet;
    sheet.LoadSheet(path);
    EXPECT_EQ(sheet.Cell(0, 0), QStringLiteral("Reseptin ryhmä"));
    EXPECT_EQ(sheet.Cell(4, 0), QStringLiteral("Kpl-määrä"));
    EXPECT_EQ(sheet.Cell(1, 1), QStringLiteral("AB-1"));
    EXPECT_EQ(sheet.Cell(3, 1), QStringLiteral("AB-2"));
    EXPECT_DOUBLE_EQ(sheet.CellAsFloat(4, 1), 2.5);
}

TEST_F(StockWindows, LineEditorChoosesAComponentButNotTheRecipeItself) {
    AddStandardProducts();
    // Lets the list button open a real product list. The builder is global and is removed at the
    // end of the test.
    RegisterProductListWindows();
    COB1Resetuot line;
    TResetuotEdit editor(nullptr, 1, &line, 1, db());
    // Stands in for typing: setText neither marks the field as modified nor emits editingFinished,
    // and the lookup is started by that signal.
    const auto type = [&](const QString& group, const QString& number) {
        editor.EditRyhma->setText(group);
        editor.EditTuotenumero->setText(number);
        editor.EditTuotenumero->setModified(true);
        emit editor.EditTuotenumero->editingFinished();
    };
    type(QStringLiteral("ru"), QStringLiteral("AB-1"));
    EXPECT_EQ(editor.Product.productId, 1);
    EXPECT_EQ(editor.EditTuotenimi->text(), QStringLiteral("Kuusioruuvi M6"));
    EXPECT_EQ(editor.ValidateFields(), 0) << "the recipe product is not its own component";
    // An unknown number resets the product to 0, so the product found before cannot be saved by
    // mistake.
    type(QStringLiteral("RU"), QStringLiteral("nothing"));
    EXPECT_EQ(editor.Product.productId, 0);
    EXPECT_EQ(editor.ValidateFields(), 0);

    // The list button opens the product list; its accepted row fills the fields.
    editor.Product.listButton->click();
    QWidget* list = editor.Product.pickers.Get(27);
    ASSERT_NE(list, nullptr);
    // This local name hides the fixture's product table for the rest of the test.
    auto* products = dynamic_cast<TLPxTuotteet*>(list);
    ASSERT_NE(products, nullptr);
    products->PositionOn(QStringLiteral("RU"), QStringLiteral("AB-2"));
    // Sent in place of the user accepting the row. The id 27 is the one under which the picker was
    // fetched above.
    SendWindowMessage(&editor, UM_PICKACCEPTED, 27);
    EXPECT_EQ(editor.Product.productId, 2);
    EXPECT_EQ(editor.EditTuotenumero->text(), QStringLiteral("AB-2"));
    editor.NumMaara->SetValue(3);
    EXPECT_EQ(editor.ValidateFields(), 1);
    // Writes into line through the pointer given to the editor, so line has to outlive it.
    editor.FieldsToObject();
    EXPECT_EQ(line.TuoteID, 2);
    EXPECT_DOUBLE_EQ(line.Maara, 3);
    SetPickerBuilder(PickerKind::Product, {});
}

TEST_F(StockWindows, RecipeEditorStepsThroughTheRecipesAndSavesTheOwnCost) {
    AddStandardProducts();
    SetPrices(3, 0, 0, 4);
    TReseptitBase recipes(nullptr, db());
    // Both recipes use product 3, in a quantity equal to the recipe's product id, so their costs
    // differ: 1 x 4 = 4 and 2 x 4 = 8.
    for (std::int32_t id : {1, 2}) {
        COB1Reseptit recipe;
        recipe.TuoteID = id;
        ASSERT_EQ(recipes.Dao().InsertRecipe(recipe), 0);
        COB1Resetuot line;
        line.TuoteID = 3;
        line.Maara = id;
        ASSERT_EQ(recipes.Dao().InsertLine(line, id), 0);
    }
    recipes.LoadList();
    QStringList seen;
    // Queued before OpenEditor, which does not return until the dialog closes. The steps run
    // inside the dialog's own event loop, and the reject at the end lets the test continue.
    QTimer::singleShot(0, &recipes, [&] {
        TReseptitEdit* editor = recipes.Editor;
        ASSERT_NE(editor, nullptr);
        seen << editor->windowTitle();
        editor->BtnSeur->click();
        seen << editor->windowTitle();
        editor->BtnLaske->click(); // 2 x 4.00
        seen << editor->NumOmahinta->text();
        editor->BtnTalt->click();
        editor->BtnSeur->click(); // the last recipe: stays
        seen << editor->windowTitle();
        editor->reject();
    });
    recipes.OpenEditor(0);
    // The title repeats at the end because stepping past the last recipe stays on it.
    EXPECT_EQ(seen, QStringList({QStringLiteral("Resepti tuotteelle : RU AB-1"),
                                 QStringLiteral("Resepti tuotteelle : RU AB-2"), QStringLiteral("8,00"),
                                 QStringLiteral("Resepti tuotteelle : RU AB-2")}));
    COB1Reseptit stored;
    ASSERT_EQ(recipes.Dao().ReadRecipe(2, stored), 0);
    // The cost saved with the button survives the reject that closed the dialog.
    EXPECT_DOUBLE_EQ(stored.Omakustannushinta, 8);
    ASSERT_EQ(recipes.Dao().ReadRecipe(1, stored), 0);
    // Recipe 1 was only passed by, neither calculated nor saved, so its cost is still 0.
    EXPECT_DOUBLE_EQ(stored.Omakustannushinta, 0);
}

} // namespace
} // namespace orvel
