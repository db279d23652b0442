#include "core/settings_values.h"
#include "printing/salesdocs/document_blocks.h"
#include "printing/salesdocs/sales_document_form.h"

#include <algorithm>
#include <vector>

namespace orvel {

namespace {

// Characters of each row column: group, product number, name, quantity,
// unit, price, discount, net, VAT, total, VAT percent. The product columns
// follow the lengths of product numbers and names, in fractions too.
double ColumnCharacters(int n) {
    const SettingsValues& s = Settings();
    switch (n) {
    case 1:
        return 5;
    case 2:
        return 12 + (s.ProductNumberLength - 12) / 12.0 * 11;
    case 3:
        return 23 + (s.ProductNameLength - 24) / 12.0 * 11;
    case 4:
    case 6:
    case 8:
    case 10:
        return 9;
    case 5:
    case 11:
        return 4;
    case 7:
        return 5;
    case 9:
        return 8;
    default:
        return 10;
    }
}

bool RightAligned(int n) {
    return n == 4 || n >= 6;
}

// One column of the rows: its heading (1 to 14), its cell, the column whose
// layout flag shows it, and its width in characters.
struct ColumnSpec {
    int heading;
    int cell;
    bool shown;
    double characters;
    bool right;
    // A text the column must hold whole (the currency code).
    QString widest = {};
};

// The delivery note's own columns after the first five: shelf place,
// delivered and back-ordered quantity (written in by hand), and the prices
// when the print settings ask for them.
std::vector<ColumnSpec> DeliveryNoteColumns(const SalesFormLayout& layout) {
    std::vector<ColumnSpec> columns = {
        {6, 6, layout.ColumnShown(6), 8, false},
        {RowCell::Fixed1, RowCell::Fixed1, layout.ColumnShown(RowCell::Fixed1), 8, false},
        {RowCell::Fixed2, RowCell::Fixed2, layout.ColumnShown(RowCell::Fixed2) || layout.ColumnShown(7), 8, false},
    };
    if (Settings().DeliveryNotePrices) {
        columns.push_back({8, 8, layout.ColumnShown(8), 9, true});
        columns.push_back({9, 9, layout.ColumnShown(9), 4, true});
        columns.push_back(
            {RowCell::Fixed3, RowCell::Fixed3, layout.ColumnShown(RowCell::Fixed3), 3, true, QStringLiteral("EUR")});
    }
    return columns;
}

bool PatientDeliveryNote(const TUIQ3Myyntulo& form) {
    return form.DocumentPrintKind == DocumentPrintKind::DeliveryNote && Settings().PatientMode;
}

// Every column the form's kind prints, in order: the width budget of the rows.
std::vector<ColumnSpec> KindColumns(const TUIQ3Myyntulo& form) {
    const SalesFormLayout& layout = form.Layout;
    std::vector<ColumnSpec> columns;
    for (int n = 1; n <= 5; ++n)
        columns.push_back({n, n, layout.ColumnShown(n), ColumnCharacters(n), RightAligned(n)});
    switch (form.DocumentPrintKind) {
    case DocumentPrintKind::DeliveryNote:
        if (!PatientDeliveryNote(form)) {
            const std::vector<ColumnSpec> own = DeliveryNoteColumns(layout);
            columns.insert(columns.end(), own.begin(), own.end());
            break;
        }
        [[fallthrough]];
    case DocumentPrintKind::Invoice:
    case DocumentPrintKind::OrderConfirmation:
        for (int n = 6; n <= 11; ++n)
            columns.push_back({n, n, layout.ColumnShown(n), ColumnCharacters(n), RightAligned(n)});
        break;
    case DocumentPrintKind::WorkOrder:
        columns.push_back({RowCell::Fixed1, RowCell::Fixed1, layout.ColumnShown(RowCell::Fixed1), 8, false});
        break;
    default:
        break;
    }
    return columns;
}

double HeadingTextWidth(TUIQ3Myyntulo& form, int heading) {
    const TextItem& head = form.HeaderLabel(RowHeadingName(heading));
    return TextWidthMm(head.font, head.text);
}

// The width the kind's columns take at charWidth, each at least as wide as
// its heading, with one character between two columns. With two-line rows
// the name goes on under the product number, which then takes no room.
double ColumnsWidth(TUIQ3Myyntulo& form, const std::vector<ColumnSpec>& columns, double charWidth) {
    double width = 0;
    int count = 0;
    for (const ColumnSpec& column : columns) {
        if (!column.shown)
            continue;
        if (form.TwoLineRows && column.heading == 2 && form.Layout.ColumnShown(3))
            continue;
        width += std::max({column.characters * charWidth, HeadingTextWidth(form, column.heading),
                           TextWidthMm(form.RowFont, column.widest)});
        ++count;
    }
    return count > 0 ? width + (count - 1) * charWidth : 0.0;
}

// Places one column's heading and cell at x and moves x past it.
void PlaceColumn(TUIQ3Myyntulo& form, const ColumnSpec& column, double rowLine, double charWidth, double headingTop,
                 double& x) {
    TextItem& head = form.HeaderLabel(RowHeadingName(column.heading));
    head.enabled = true;
    head.autoSize = false;
    head.alignment = (column.right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignTop;
    const double width = std::max(
        {column.characters * charWidth, TextWidthMm(head.font, head.text), TextWidthMm(form.RowFont, column.widest)});
    head.geometry = QRectF(x, headingTop, width, form.LineHeight);
    TextItem& cell = form.DataLabel(RowCellName(column.cell));
    cell.alignment = head.alignment;
    cell.geometry = QRectF(x, rowLine * form.LineHeight, width, form.LineHeight);
    x += width + charWidth;
}

} // namespace

void PlaceColumns1to5(TUIQ3Myyntulo& form, double rowLine, double& charWidth, double headingTop, double& x) {
    // One character is a tenth of ten digits times the layout's factor.
    const double start = x;
    charWidth = TextWidthMm(form.RowFont, QStringLiteral("8888888888")) * 0.1 * form.Layout.ColumnWidthFactor;
    const std::vector<ColumnSpec> all = KindColumns(form);
    const double room = std::max(form.BandWidth() - x, 0.0);
    if (ColumnsWidth(form, all, charWidth) > room) {
        // Narrowed until the columns end at the band's right edge.
        double low = 0;
        double high = charWidth;
        for (int i = 0; i < 40; ++i) {
            const double middle = (low + high) / 2;
            (ColumnsWidth(form, all, middle) > room ? high : low) = middle;
        }
        charWidth = low;
    }
    for (int n = 1; n < RowCell::Count; ++n)
        form.HeaderLabel(RowHeadingName(n)).enabled = false;

    double numberLeft = x;
    for (int n = 1; n <= 5; ++n) {
        const ColumnSpec& column = all[static_cast<std::size_t>(n - 1)];
        if (!column.shown)
            continue;
        const bool second = form.TwoLineRows && n >= 3;
        if (n == 2)
            numberLeft = x;
        if (form.TwoLineRows && n == 3)
            x = numberLeft;
        PlaceColumn(form, column, rowLine + (second ? 1 : 0), charWidth, headingTop + (second ? form.LineHeight : 0.0),
                    x);
    }
    // A comment spans the band from the first column.
    TextItem& comment = form.DataLabel(RowCellName(RowCell::Comment));
    comment.alignment = Qt::AlignLeft | Qt::AlignTop;
    const double commentLeft = start;
    comment.geometry =
        QRectF(commentLeft, rowLine * form.LineHeight, std::max(form.BandWidth() - commentLeft, 0.0), form.LineHeight);
}

void PlaceColumns6to11(TUIQ3Myyntulo& form, double rowLine, double charWidth, double headingTop, double& x) {
    const SalesFormLayout& layout = form.Layout;
    for (int n = 6; n <= 11; ++n) {
        if (layout.ColumnShown(n))
            PlaceColumn(form, {n, n, true, ColumnCharacters(n), RightAligned(n)}, rowLine, charWidth, headingTop, x);
    }
    // The fixed cell of a row without VAT stands in place of its amounts, 20
    // mm after the net column, never past the band's right edge.
    TextItem& fixed = form.DataLabel(RowCellName(RowCell::Fixed1));
    const TextItem& net = form.HeaderLabel(RowHeadingName(8));
    const double left = layout.ColumnShown(8) ? net.geometry.right() + 20.0 : x;
    fixed.alignment = Qt::AlignLeft | Qt::AlignTop;
    fixed.geometry = QRectF(left, rowLine * form.LineHeight,
                            std::max(std::min(23 * charWidth, form.BandWidth() - left), 0.0), form.LineHeight);
}

void PlaceExtraColumn(TUIQ3Myyntulo& form, int heading, int cell, int shownBy, double characters, bool rightAligned,
                      double rowLine, double charWidth, double headingTop, double& x) {
    if (!form.Layout.ColumnShown(shownBy))
        return;
    PlaceColumn(form, {heading, cell, true, characters, rightAligned}, rowLine, charWidth, headingTop, x);
}

void PlaceDeliveryNoteColumns(TUIQ3Myyntulo& form, double rowLine, double charWidth, double headingTop, double& x) {
    for (const ColumnSpec& column : DeliveryNoteColumns(form.Layout)) {
        if (!column.shown)
            continue;
        PlaceColumn(form, column, rowLine, charWidth, headingTop, x);
        // The back-ordered quantity prints where the blank for it would.
        if (column.heading == RowCell::Fixed2) {
            TextItem& backOrder = form.DataLabel(RowCellName(7));
            backOrder.geometry = form.DataLabel(RowCellName(RowCell::Fixed2)).geometry;
            backOrder.alignment = Qt::AlignLeft | Qt::AlignTop;
        }
    }
}

} // namespace orvel
