/*
 * Gives the stock windows their common pieces: a progress window for long runs, column
 * descriptions for lists, a read-only grid and paths for exports. A run reports through StartGroup
 * and Advance and polls Cancelled to learn whether to stop. The column helpers build the entries
 * of a MemoryList, and ShowListInGrid copies such a list into a grid.
 */
#include "products/stock/stock_window_parts.h"

#include "core/settings_operating_conditions.h"
#include "core/settings_values.h"
#include "list_print/print_factory.h"
#include "shell/dialogs/progress_dialog.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace orvel {

SliderRunProgress::SliderRunProgress(QWidget* owner) : slider_(std::make_unique<TVEK3Slider>(owner)) {
    slider_->show();
}

// Defined here because the header just forward-declares TVEK3Slider, and unique_ptr needs the full
// type to delete it.
SliderRunProgress::~SliderRunProgress() = default;

void SliderRunProgress::StartGroup(const QString& caption) {
    slider_->setWindowTitle(caption);
    slider_->SetProgress(0, 1);
    TVEK3Slider::ProcessEvents();
}

void SliderRunProgress::Advance(int done, int count) {
    slider_->SetProgress(done, count);
}

// Events are processed first, so that a waiting click on "Peruuta" is handled before the flag is
// read. Advance processes none itself, so a run has to keep asking here.
bool SliderRunProgress::Cancelled() {
    TVEK3Slider::ProcessEvents();
    return slider_->Cancelled == 1;
}

NumberNameWidths ProductColumnWidths(int numberAt24) {
    const int length = OperatingConditionGroup().ProductNumberLength;
    NumberNameWidths widths;
    // Integer division: with numberAt24 at 177, length 30 gives 221, and length 10 gives 73,
    // raised to 88. The name takes what is left of 354.
    widths.number = length == 24 ? numberAt24 : std::max(88, length * numberAt24 / 24);
    widths.name = 2 * numberAt24 - widths.number;
    return widths;
}

ListColumn TextColumn(const QString& caption, const QString& field, int width) {
    ListColumn column;
    column.caption = caption;
    column.fieldName = field;
    column.width = width;
    return column;
}

ListColumn AmountColumn(const QString& caption, const QString& field, int width) {
    ListColumn column = TextColumn(caption, field, width);
    column.kind = ColumnKind::Number;
    column.decimals = 2;
    column.alignment = Qt::AlignRight;
    column.titleAlignment = Qt::AlignRight;
    return column;
}

int HeaderWidth(const QWidget* grid, const QString& caption) {
    // The caption, its sort-indicator room and the cell margins.
    return grid->fontMetrics().horizontalAdvance(caption) + 14;
}

QTableWidget* MakeListGrid(QWidget* parent) {
    auto* grid = new QTableWidget(parent);
    grid->setObjectName(QStringLiteral("Grid"));
    grid->verticalHeader()->hide();
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setAlternatingRowColors(true);
    return grid;
}

void ShowListInGrid(QTableWidget* grid, const MemoryList& list) {
    // Read before the rows change and clamped at the end: row 10 of a list now 4 rows long becomes
    // row 3, and no current row (-1) becomes row 0.
    const int current = grid->currentRow();
    grid->clear();
    grid->setColumnCount(static_cast<int>(list.columns.size()));
    grid->setRowCount(static_cast<int>(list.rows.size()));
    QStringList captions;
    for (int c = 0; c < list.columns.size(); ++c) {
        const ListColumn& column = list.columns[c];
        captions << column.caption;
        grid->setColumnWidth(c, std::max(column.width, HeaderWidth(grid, column.caption)));
    }
    grid->setHorizontalHeaderLabels(captions);
    for (int c = 0; c < list.columns.size(); ++c) {
        // The header items are created by setting the labels, so the alignment has to come after
        // it.
        if (QTableWidgetItem* header = grid->horizontalHeaderItem(c))
            header->setTextAlignment(list.columns[c].titleAlignment | Qt::AlignVCenter);
    }
    for (int r = 0; r < list.rows.size(); ++r) {
        for (int c = 0; c < list.columns.size(); ++c) {
            const ListColumn& column = list.columns[c];
            // A row shorter than the column list gets a null value instead of being read past its
            // end.
            const QVariant value = c < list.rows[r].size() ? list.rows[r][c] : QVariant();
            auto* item = new QTableWidgetItem(FormatListValue(value, column));
            item->setTextAlignment((column.alignment == Qt::AlignRight ? Qt::AlignRight : Qt::AlignLeft) |
                                   Qt::AlignVCenter);
            grid->setItem(r, c, item);
        }
    }
    if (grid->rowCount() > 0)
        grid->setCurrentCell(std::clamp(current, 0, grid->rowCount() - 1), 0);
}

QString WorkDirectoryFile(const QString& prefix, const QString& part, const QString& extension) {
    return PathInsideDirectory(Settings().WorkDirectory, prefix + SafeFileNamePart(part) + extension);
}

} // namespace orvel
