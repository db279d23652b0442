/*
 * Turns the rows of a label view into pages of positioned text. Prepare reads the rows into plain
 * field records with ReadLabels and hands them to Layout, which checks the settings and then
 * places each label by its running number and each item by its line. The geometry methods work in
 * millimetres and divide by across and down, so Layout checks those two first.
 */
#include "parties/mailing/address_label_print.h"

#include "core/settings_values.h"

namespace orvel {

LabelSheetGeometry LabelSheetGeometry::FromSettings() {
    const SettingsValues& s = Settings();
    LabelSheetGeometry g;
    g.page.leftMargin = s.LabelLeftMargin;
    g.page.rightMargin = s.LabelRightMargin;
    g.page.topMargin = s.LabelTopMargin;
    g.page.bottomMargin = s.LabelBottomMargin;
    g.topEdge = s.LabelTopEdge;
    g.leftEdge = s.LabelLeftEdge;
    g.across = s.LabelsAcross;
    g.down = s.LabelsDown;
    g.fontName = s.LabelFontName;
    g.fontSize = s.LabelFontSize;
    return g;
}

// With 8 rows, a 297 mm page and margins of 10 mm, the height is (297 - 20 - 0.8) / 8 = 34.525 mm.
// The 0.1 mm per row keeps a full column slightly shorter than the printable height.
double LabelSheetGeometry::LabelHeight() const {
    return (page.PaperSize().height() - page.topMargin - page.bottomMargin - 0.1 * down) / down;
}

QRectF LabelSheetGeometry::LabelRect(int n) const {
    // Labels flow down a column of the sheet, then down the next.
    const int row = n % down;
    // With 4 across and 8 down, label 9 lands in row 1 of column 1, and label 32 wraps to column 0
    // as the first label of the next sheet.
    const int column = (n / down) % across;
    return {page.leftMargin + column * LabelWidth(), page.topMargin + row * LabelHeight(), LabelWidth(), LabelHeight()};
}

QRectF LabelSheetGeometry::LineRect(const QRectF& label, int line, int lineCount) const {
    const double lineHeight = (label.height() - 2 * topEdge) / lineCount;
    return {label.left() + leftEdge, label.top() + topEdge + (line - 1) * lineHeight, label.width() - leftEdge,
            lineHeight};
}

// The view is held by reference and must outlive this object; the order is copied, so later
// changes to the caller's order have no effect here.
TUIQ3Sidostarra::TUIQ3Sidostarra(TDV3Sidostarra& view, const DT3SidostarraJarj& order, LabelSheetGeometry geometry)
    : view_(view), order_(order), geometry_(std::move(geometry)) {}

std::vector<LabelViewFields> TUIQ3Sidostarra::ReadLabels() {
    std::vector<LabelViewFields> labels;
    store::Cursor& cursor = view_.VEKTable;
    if (!cursor.Active() || cursor.IsEmpty())
        return labels;
    const store::Bookmark start = cursor.GetBookmark();
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        labels.push_back(view_.CurrentFields());
    cursor.GotoBookmark(start);
    return labels;
}

PreparedDocument TUIQ3Sidostarra::Prepare() {
    return Layout(ReadLabels());
}

PreparedDocument TUIQ3Sidostarra::Layout(const std::vector<LabelViewFields>& labels) const {
    const int lineCount = order_.PrintedLineCount();
    if (lineCount == 0)
        throw LabelPrintError(QStringLiteral("Tarralle ei ole valittu yhtään tulostettavaa kenttää"));
    if (geometry_.across <= 0 || geometry_.down <= 0)
        throw LabelPrintError(QStringLiteral("Tarra-asetuksissa tarroja vaakaan ja pystyyn pitää olla vähintään yksi"));
    if (geometry_.LabelHeight() <= 2 * geometry_.topEdge || geometry_.LabelWidth() <= geometry_.leftEdge)
        throw LabelPrintError(QStringLiteral("Tarra-asetusten reunukset eivät mahdu tarralle"));

    PreparedDocument document;
    document.title = QStringLiteral("Postitustarrat");
    const QFont font = DocumentFont(geometry_.fontName, geometry_.fontSize);
    const int perPage = geometry_.across * geometry_.down;
    for (size_t i = 0; i < labels.size(); ++i) {
        const int n = static_cast<int>(i);
        // Also true for label 0, so pages.back() below has a page to write to.
        if (n % perPage == 0)
            document.pages.push_back(PreparedPage{geometry_.page, {}});
        const QRectF label = geometry_.LabelRect(n);
        for (int item = 0; item < kLabelItemCount; ++item) {
            const int line = order_.Line(static_cast<LabelItem>(item));
            if (line == 0)
                continue;
            PreparedText text;
            text.rect = geometry_.LineRect(label, line, lineCount);
            text.text = labels[i].Text(QString::fromLatin1(LabelItemField(static_cast<LabelItem>(item))));
            text.font = font;
            text.alignment = Qt::AlignLeft | Qt::AlignTop;
            if (!text.text.isEmpty())
                document.pages.back().ops.push_back(text);
        }
    }
    // An empty view still yields a document with one blank page.
    if (document.pages.empty())
        document.pages.push_back(PreparedPage{geometry_.page, {}});
    return document;
}

} // namespace orvel
