/*
 * Prints, searches and re-selects rows for the lists built on TVEKPXGridval, and works out their
 * product column widths. The functions keep no state of their own: they act on the list's grid
 * model, its grid and its cursor. For a print, the column descriptions are made first, because the
 * kind set there decides how each field value is converted. A selection is carried over a refresh
 * by row id, not by grid position.
 */
#include "purchasing_windows/receiving/receiving_list_support.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/frames/older_table_component.h"
#include "list_print/list_grid.h"
#include "list_print/print_factory.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/older_form_grids.h"

#include <QDate>

#include <algorithm>
#include <set>

namespace orvel {

namespace {

// A list's grid column as the list print reads it, with the width shown.
ListColumn ChosenRowsColumn(const GridModel& model, const DataGrid& grid, int index) {
    // A column without an alignment of its own takes that of its title, negative decimals become
    // 0, and numbers end up right-aligned whatever the column says.
    const GridColumn& column = model.Columns()[static_cast<std::size_t>(index)];
    ListColumn out;
    out.caption = column.caption;
    out.fieldName = column.field;
    out.width = grid.columnWidth(index);
    out.titleAlignment = column.titleAlignment;
    out.alignment = column.alignment != Qt::Alignment() ? column.alignment : column.titleAlignment;
    out.decimals = std::max(column.format.decimals, 0);
    switch (model.KindOfColumn(index)) {
    case GridModel::CellKind::Integer:
    case GridModel::CellKind::Number:
        out.kind = ColumnKind::Number;
        out.alignment = Qt::AlignRight;
        break;
    case GridModel::CellKind::Date:
        out.kind = ColumnKind::Date;
        break;
    case GridModel::CellKind::Text:
        break;
    }
    return out;
}

// A null becomes an empty text in a text column and 0 in a number or date column. Dates go out as
// whole day numbers.
QVariant ChosenRowsValue(const store::Value& value, ColumnKind kind) {
    if (value.IsNull())
        return kind == ColumnKind::Text ? QVariant(QString()) : QVariant(0);
    switch (kind) {
    case ColumnKind::Number:
        return value.ToDouble();
    case ColumnKind::Date:
        return static_cast<int>(value.ToDouble());
    case ColumnKind::Text:
        break;
    }
    return value.ToString();
}

} // namespace

// Length 12 gives 85, raised to 88, so the name gets 252; length 30 gives 212 and 128.
ReceivingProductWidths ReceivingProductWidthsOf(int productNumberLength) {
    if (productNumberLength == 24)
        return {};
    const int number = std::max(88, productNumberLength * 170 / 24);
    return {number, 340 - number};
}

void PrintChosenRows(TVEKPXGridval& list, QObject* sender) {
    GridModel& model = *list.DtsrcForm;
    MemoryList rows;
    for (int i = 0; i < static_cast<int>(model.Columns().size()); ++i)
        rows.columns << ChosenRowsColumn(model, *list.GridForm, i);
    store::Cursor& cursor = *list.TableForm;
    // The loop moves the list's own cursor, so its place is kept here and restored before
    // printing.
    const store::Bookmark current = cursor.GetBookmark();
    for (const store::Bookmark& mark : list.SelectedBookmarks()) {
        // A chosen row that the cursor can no longer reach is left out of the print.
        if (!cursor.GotoBookmark(mark))
            continue;
        QVariantList values;
        for (const ListColumn& column : rows.columns)
            values << ChosenRowsValue(cursor.FieldByName(column.fieldName).AsValue(), column.kind);
        rows.rows << values;
    }
    cursor.GotoBookmark(current);
    PrintGridList(&list, sender, rows, rows, 1, list.windowTitle(), QString(), 0);
}

void SearchProductNumber(TVEKPXGridval& list) {
    // The seed is taken and cleared before the prompt, so a cancelled search leaves nothing behind
    // for the next one.
    QString text = list.SearchSeed;
    list.SearchSeed.clear();
    if (!RunSearchPrompt(&list, QStringLiteral("Haetaan tuotenumerolla"), QStringLiteral("Anna tuotenumero"),
                         static_cast<std::uint16_t>(Settings().ProductNumberLength), text, 1) ||
        text.isEmpty())
        return;
    list.LocateText(QStringLiteral("Tuotenumero"), text, 5);
}

void KeepChosenRows(TVEKPXGridval& list, const std::vector<store::Bookmark>& keep) {
    GridModel& model = *list.DtsrcForm;
    model.UnselectAll();
    list.RefreshIfIdle();
    std::set<std::int64_t> kept;
    for (const store::Bookmark& mark : keep)
        kept.insert(mark.rowId);
    for (int row = 0; row < model.rowCount() && !kept.empty(); ++row) {
        // Erasing both tests the id and shrinks the set, so the loop ends once the last kept row
        // is found: ids 7 and 3 in a list of 3, 5, 7, 9 stop it after 7. Ids no longer listed
        // match nothing.
        if (kept.erase(model.RowIdAt(row)) != 0)
            model.SelectRow(row);
    }
}

int ReceivingToday() {
    return DateToDayNumber(QDate::currentDate());
}

} // namespace orvel
