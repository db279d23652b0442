#pragma once

#include "platform/store/value.h"

#include <QString>
#include <QStringList>
#include <Qt>

#include <functional>
#include <vector>

namespace orvel {

// How a number column shows its value. Numbers use the decimal comma and a
// space between thousands when asked, as Finnish users read them.
struct ColumnFormat {
    // -1: the stored value as text; otherwise a number with this many decimals.
    int decimals = -1;
    // 0 shows an empty cell (the "#" masks).
    bool blankZero = false;
    bool thousands = false;

    static ColumnFormat AsText() { return {}; }
    // "0.0": always the decimals.
    static ColumnFormat Fixed(int decimals) { return {decimals, false, false}; }
    // "#", "#.##": an empty cell for zero.
    static ColumnFormat ZeroBlank(int decimals) { return {decimals, true, false}; }
};

// The cell text of a value in the format; a null value is an empty cell.
QString FormatCell(const store::Value& value, const ColumnFormat& format);

// The values of one row as a computed column reads them, by field name.
class GridRowValues {
public:
    virtual ~GridRowValues() = default;
    // The stored value of the field; null for an unknown field.
    virtual store::Value Field(const QString& name) const = 0;
};

// One column of a grid, declared once: the stored field it shows (or the name
// of a computed one), its caption, its width in average characters, how its
// title and cells are aligned and how its value reads. A computed column
// derives its value from the row (a percentage kept in hundredths shown as a
// percentage, a name made of two fields).
struct GridColumn {
    QString field;
    QString caption;
    int width = 10;
    // The title's alignment; a layout's "left-aligned" flag picks left or right.
    Qt::Alignment titleAlignment = Qt::AlignLeft;
    // The cells' alignment; none: numbers right, everything else left.
    Qt::Alignment alignment = {};
    ColumnFormat format;
    std::function<store::Value(const GridRowValues&)> compute;
    // A width in pixels of a 96 dpi screen at the 8-point font the layouts
    // were drawn for; when above 0 it is used instead of width and grows with
    // a larger grid font. Last, so that columns listed by position keep their
    // meaning.
    int pixels = 0;
    // The stored fields compute reads. A grid reads only the fields its
    // columns show; a computed column that names none makes it read whole rows.
    QStringList reads = {};
    // A computed column whose value comes from no stored field (alike on every
    // row) says so, so that it does not make the grid read whole rows.
    bool readsNoField = false;
    // A computed text column's cell as shown (what FormatCell makes of
    // compute's value), where the column can make it without a value in
    // between: a list paints its cells often. Optional, beside compute.
    std::function<QString(const GridRowValues&)> text = {};
    // A text the column is never narrower than in the grid's font, such as
    // the widest date of a date column whose width is the grid's default:
    // widths drawn for another font can cut a value that must show whole.
    QString fits = {};

    bool computed() const { return static_cast<bool>(compute); }
};

using GridColumns = std::vector<GridColumn>;

// A column of field drawn pixels wide on screen, at the default width in
// characters for the printed and exported list.
GridColumn PixelColumn(const QString& field, const QString& caption, int pixels);

} // namespace orvel
