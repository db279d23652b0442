/*
 * Fills a temporary store with 300 rows, shows them in a grid whose window holds 50, and exports
 * the list to a spreadsheet. The sheet is loaded back and its codes are compared with the stored
 * rows. The window offset, the current row and the cursor must be the same after the export as
 * before it.
 */
#include "list_print/excel_frame.h"
#include "platform/store/cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "shell/lists/grid_print.h"
#include "tests/support/store_fixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

using namespace store;

// The printing and export of a list read every row of its model, not the
// window of rows the grid's view holds, and leave the grid where it was.
TEST(GridListExport, ExportsEveryRowOfAListLargerThanItsGridsWindow) {
    test::TempStore store;
    TableDef table;
    table.name = QStringLiteral("KOODI");
    table.columns = {IntegerColumn("KOODIID", true), TextColumn("CODE", 8)};
    table.indexes = {MakeIndex("", "KOODIID", true, true), MakeIndex("IDX_CODE", "CODE")};
    store.connection.EnsureTable(table);
    Cursor cursor;
    cursor.SetConnection(&store.connection);
    cursor.SetTableName("KOODI");
    cursor.SetIndexName("IDX_CODE");
    cursor.Open();
    {
        TransactionScope fill(store.connection);
        for (int i = 1; i <= 300; ++i) {
            cursor.Append();
            cursor.FieldByName("KOODIID").SetInteger(i);
            // Padding to four digits makes the text order of IDX_CODE equal to the number order: 1
            // gives K0001 and 300 gives K0300, the two ends checked below.
            cursor.FieldByName("CODE").SetString(QStringLiteral("K%1").arg(i, 4, 10, QLatin1Char('0')));
            cursor.Post();
        }
        fill.Commit();
    }
    cursor.First();
    GridModel model;
    model.SetColumns({{"CODE", "Koodi", 8, Qt::AlignLeft, {}, {}, {}}});
    model.SetCursor(&cursor);
    DataGrid grid;
    grid.SetWindowRows(50);
    grid.SetGridModel(&model);
    grid.resize(300, 300);
    cursor.FindNearest({QStringLiteral("K0150")});
    model.SyncFromCursor();
    const int offset = grid.window()->Offset();
    ASSERT_EQ(grid.model()->rowCount(), 50);
    // At offset 0 the test could not show that rows before the window are exported too.
    ASSERT_GT(offset, 0);

    const std::unique_ptr<GridPrintFactory> factory = MakeListPrintFactory();
    GridPrintRequest request;
    request.grid = &grid;
    request.model = &model;
    request.title = QStringLiteral("Koodit");
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Koodit.xlsx"));
    factory->ExportGridListToXls(request, path);
    TVEK3ExcelFrame sheet;
    sheet.LoadSheet(path);
    QStringList codes;
    for (int row = 0; row < sheet.RowCount(); ++row) {
        // The header Koodi and the title Koodit also begin with K, so they are left out by name.
        if (sheet.Cell(0, row).startsWith(u'K') && sheet.Cell(0, row) != QStringLiteral("Koodi") &&
            sheet.Cell(0, row) != QStringLiteral("Koodit"))
            codes << sheet.Cell(0, row);
    }
    ASSERT_EQ(codes.size(), 300);
    EXPECT_EQ(codes.front(), "K0001");
    EXPECT_EQ(codes.back(), "K0300");
    EXPECT_EQ(grid.window()->Offset(), offset);
    // K0150 is the 150th code in index order, and model rows count from 0.
    EXPECT_EQ(grid.CurrentModelRow(), 149);
    EXPECT_EQ(cursor.FieldByName("CODE").AsString(), "K0150");
}

} // namespace
} // namespace orvel
