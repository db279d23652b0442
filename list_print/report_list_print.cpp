/*
 * Lays out a grid's visible columns as a printed page and supplies the row texts and totals while
 * the report runs. The base constructor fixes the whole layout in order: header texts, then column
 * positions and page orientation, then the items placed from them. These steps share the band
 * heights, the line count and the orientation, so their order matters. The two derived forms start
 * from that finished layout and add a summary band, whose sums grow as detail rows are printed and
 * are read when the summary text is asked for.
 */
#include "list_print/report_list_print.h"

#include "core/money.h"
#include "core/settings_values.h"

#include <QDate>

#include <cmath>

namespace orvel {

namespace {

double Mm(double pixels) {
    return MmFromDesignPixels(pixels);
}

QRectF MmRect(double left, double top, double width, double height) {
    return {Mm(left), Mm(top), Mm(width), Mm(height)};
}

// The pixel height of a font of pointSize points on a 96 dpi screen, rounded
// as the screen rounds it.
int FontPixelHeight(int pointSize) {
    // 10 points give 13.33 and so 13 pixels, 8 points give 10.67 and so 11. The sign is dropped,
    // so a negative size gives the same height as a positive one.
    return static_cast<int>(std::lround(std::abs(pointSize) * 96.0 / 72.0));
}

// Both in design pixels: the totals start 20 pixels down in a band 40 high, which leaves room for
// the rule above them.
constexpr int kTotalBandHeight = 40;
constexpr int kTotalTop = 20;

} // namespace

// The settings and the column list are copied, but the data set is held by reference and must
// outlive the form. The report's callbacks capture this, which is why the form cannot be copied.
TVEK3Rapprn::TVEK3Rapprn(const SRAPTULAsetus& settings, const ListGrid& grid, ListDataset& dataset)
    : settings_(settings), columns_(grid.Columns()), dataset_(dataset), gridFontSize_(grid.FontPointSize()) {
    report_.title = settings_.Title;
    report_.author = Settings().InvoicingName;
    report_.copies = std::max(1, settings_.Copies);
    report_.page.orientation = PageOrientation::Portrait;
    report_.page.leftMargin = settings_.LeftMargin;
    report_.page.rightMargin = settings_.RightMargin;
    report_.page.topMargin = settings_.TopMargin;
    report_.page.bottomMargin = settings_.BottomMargin;

    headerHeight_ = settings_.HeadingBandHeight;
    // A 10 point data font gives 13 + 4 = 17 pixels for a row of one line and 34 for two. Row
    // lines below 1 count as 1.
    detailHeight_ = (FontPixelHeight(settings_.DataFontSize) + 4) * std::max(1, settings_.RowLines);
    // The heights given here are provisional: PlaceColumns sets those of the header and detail
    // bands again once the number of lines is known.
    bandHeader_ = &report_.AddBand(BandKind::PageHeader, Mm(headerHeight_));
    bandData_ = &report_.AddBand(BandKind::Detail, Mm(detailHeight_));
    bandFooter_ = &report_.AddBand(BandKind::PageFooter, Mm(1));

    // The flag makes the first request for a row go to First and later ones to Next. Resetting it
    // lets the report read the data set again from the start.
    report_.resetRows = [this] { firstRow_ = true; };
    report_.nextRow = [this] {
        if (firstRow_) {
            firstRow_ = false;
            return dataset_.First();
        }
        return dataset_.Next();
    };

    BuildHeader();
    // Column titles are placed from the bottom of the header, so this must come before
    // PlaceColumns. With the default height of 83 they would start at 83 + 4 - 23 = 64, on top of
    // the subtitle at 56 to 76; with 104 they start at 85.
    if (!settings_.Subtitle.isEmpty())
        headerHeight_ += 21;
    LayoutColumns();
    PlaceColumns();
}

// Depends on the current orientation, so a value read before the page turns to landscape must be
// read again.
double TVEK3Rapprn::PageWidthMm() const {
    return report_.page.PrintableWidth();
}

void TVEK3Rapprn::BuildHeader() {
    const QFont titleFont = DocumentFont(settings_.TitleFontName, settings_.TitleFontSize);
    const QFont headingFont = DocumentFont(settings_.HeadingFontName, settings_.HeadingFontSize);
    const QFont headingBold = DocumentFont(settings_.HeadingFontName, settings_.HeadingFontSize, true);
    const QFont dataFont = DocumentFont(settings_.DataFontName, settings_.DataFontSize);

    auto& company = bandHeader_->Add<TextItem>(MmRect(0, 2, 500, 24));
    company.text = Settings().InvoicingName; // LblYritys
    company.font = titleFont;
    company.clip = false;

    auto& vat = bandHeader_->Add<TextItem>(MmRect(0, 42, 400, 16));
    vat.text = QStringLiteral("VAT: ") + Settings().CompanyVatNo; // LblVat
    vat.font = dataFont;
    // The item is created in either case and only switched on or off, so the VAT line does not
    // change the header's height.
    vat.enabled = settings_.ShowVatNumber != 0;

    auto& name = bandHeader_->Add<TextItem>(MmRect(0, 24, 560, 22));
    name.text = settings_.Title; // LblRapnimi
    name.font = headingBold;
    name.clip = false;

    if (!settings_.Subtitle.isEmpty()) {
        auto& subtitle = bandHeader_->Add<TextItem>(MmRect(0, 56, 700, 20));
        subtitle.text = settings_.Subtitle; // lisaOts1
        subtitle.font = headingFont;
        subtitle.clip = false;
    }
}

// Places columns from left to right, keeping x in pixels for the layout and used in millimetres
// for comparison with the page. The first column that does not fit turns the whole page to
// landscape, and only columns that do not fit there either start a new line. Columns placed
// earlier keep their positions, as the turn only adds width.
void TVEK3Rapprn::LayoutColumns() {
    const int s = settings_.DataFontSize;
    // Column widths belong to the grid's font and are scaled to the print font: a column of 120
    // pixels at grid size 10 becomes 8 * 120 / 10 = 96 at print size 8. An unknown grid size falls
    // back to the print size, which leaves widths unchanged.
    const int g0 = gridFontSize_ > 0 ? gridFontSize_ : s;
    double available = PageWidthMm();
    int f = 4;
    int x = 0;
    double used = 0;
    lines_ = 1;
    int slot = 0;
    for (int i = 0; i < columns_.size(); ++i) {
        const ListColumn& column = columns_[i];
        if (!column.visible)
            continue;
        // Visible columns after the fifteenth are left out of the print.
        if (slot == kSlots)
            break;
        ++slot;
        const int w = s * column.width / g0;
        const double titleMm = Mm(w);
        // The first column stays where it is however wide it is, since neither a turn nor a new
        // line is tried for it. In export mode columns are not wrapped at all.
        if (slot >= 2 && settings_.ExportMode == 0) {
            if (used + titleMm > available && report_.page.orientation == PageOrientation::Portrait) {
                report_.page.orientation = PageOrientation::Landscape;
                available = PageWidthMm();
            }
            // Tests the same column again with the new width. If 180 mm of 190 are used, a 20 mm
            // column turns the page; should landscape offer 277 mm, it stays on the first line.
            if (report_.page.orientation == PageOrientation::Landscape && used + titleMm > available) {
                ++lines_;
                // A further line lies one full row height lower: with a height of 17 the tops are
                // 4, 21 and 38.
                f += detailHeight_;
                x = 0;
                used = 0;
            }
        }
        // The stored index counts hidden columns too, because the data set and the totals address
        // columns by their place in the whole collection.
        printed_.append({i, column, x, f, w, lines_ - 1});
        x += w + kSpacer;
        used += titleMm + Mm(kSpacer);
    }
}

// Needs the final orientation and line count from LayoutColumns. The titles use the header height
// as it was before extra lines are added, so the heights may grow only after the loop.
void TVEK3Rapprn::PlaceColumns() {
    const QFont headingFont = DocumentFont(settings_.HeadingFontName, settings_.HeadingFontSize);
    const QFont dataFont = DocumentFont(settings_.DataFontName, settings_.DataFontSize);
    const QFont titleFont = DocumentFont(settings_.DataFontName, settings_.DataFontSize, true);
    const int lineHeight = detailHeight_ / std::max(1, settings_.RowLines);
    const int textHeight = FontPixelHeight(settings_.DataFontSize) + 3;
    // Turns the printable width back into design pixels, so that the page number block can be
    // placed from the right edge.
    const double bandWidth = PageWidthMm() / Mm(1);

    for (const PrintedColumn& printed : printed_) {
        auto& title = bandHeader_->Add<TextItem>(
            MmRect(printed.left, printed.top + headerHeight_ - 23, printed.width, textHeight));
        title.text = printed.column.caption; // keOtsNN
        title.font = titleFont;
        title.alignment = printed.column.titleAlignment | Qt::AlignTop;

        auto& data = bandData_->Add<TextItem>(
            MmRect(printed.left, printed.top, printed.width, lineHeight * settings_.RowLines - 4));
        const int index = printed.gridIndex;
        const ListColumn format = printed.column;
        // Runs when a row is printed and reads the row the data set then stands on. The index and
        // column are captured as copies, as the loop variable is gone by that time.
        data.textFunction = [this, index, format] { return dataset_.Text(index, format); }; // keDataNN
        data.font = dataFont;
        data.alignment = printed.column.alignment | Qt::AlignTop;
        data.wordWrap = settings_.RowLines > 1;
    }

    // "Sivu" follows the page's width, so it moves with the orientation.
    const int sivuLeft = static_cast<int>(bandWidth) - 150;
    auto& sivu = bandHeader_->Add<TextItem>(MmRect(sivuLeft, 30, 40, 20));
    sivu.text = QStringLiteral("Sivu"); // LblSivu
    sivu.font = headingFont;
    sivu.clip = false;
    // The number starts where the word ends in the heading font, so a larger font pushes it right
    // instead of overlapping. Its width is what remains of the 150 pixel block.
    const double pageLeft = Mm(sivuLeft) + TextWidthMm(headingFont, QStringLiteral("Sivu "));
    auto& page = bandHeader_->Add<TextItem>(QRectF(pageLeft, Mm(30), Mm(sivuLeft + 150) - pageLeft, Mm(20)));
    page.pageText = [](int number, int count) { return QStringLiteral("%1 / %2").arg(number).arg(count); }; // SysSivu
    page.font = headingFont;
    page.alignment = Qt::AlignLeft | Qt::AlignTop;
    page.clip = false;
    auto& date = bandHeader_->Add<TextItem>(MmRect(sivuLeft, 2, 150, 20));
    date.text = QDate::currentDate().toString(QStringLiteral("d.M.yyyy")); // SysPaiva
    date.font = headingFont;
    date.alignment = Qt::AlignRight | Qt::AlignTop;
    date.clip = false;

    // With two lines of 17 pixels the header grows from 83 to 117, making room for the second line
    // of titles, and the detail band becomes 34 + 8 = 42. The extra half line separates one data
    // row from the next.
    if (lines_ >= 2) {
        const int h = detailHeight_;
        headerHeight_ += lines_ * h;
        detailHeight_ = lines_ * h + h / 2;
    }
    bandHeader_->height = Mm(headerHeight_);
    bandData_->height = Mm(detailHeight_);
    // Drawn last, because it needs the final header height and page width.
    auto& rule = bandHeader_->Add<LineItem>(QRectF(0, Mm(headerHeight_) - 0.3, PageWidthMm(), 0));
    rule.penWidth = 0.3;
}

TVEK3RapprnSum::TVEK3RapprnSum(const std::array<int, 6>& positions, const SRAPTULAsetus& settings, const ListGrid& grid,
                               ListDataset& dataset)
    : TVEK3Rapprn(settings, grid, dataset) {
    const QFont dataFont = DocumentFont(settings.DataFontName, settings.DataFontSize);
    const QFont boldFont = DocumentFont(settings.DataFontName, settings.DataFontSize, true);
    auto& band = PerusRaportti().AddBand(BandKind::Summary, MmFromDesignPixels(kTotalBandHeight));
    const int textHeight = FontPixelHeight(settings.DataFontSize) + 3;

    // A first position of 0 leaves all totals off, even if later positions are set.
    if (positions[0] != 0) {
        for (size_t i = 0; i < positions.size(); ++i) {
            Total& total = totals_[i];
            total.left = 100 + static_cast<int>(i) * 90; // design position of an unplaced total
            // A position of 0 or past the last column leaves this total disabled, and the loop
            // goes on with the next one.
            if (positions[i] == 0 || positions[i] > gridColumns().size())
                continue;
            total.enabled = true;
            total.gridIndex = positions[i] - 1;
            AlignTotal(positions[i], total);
        }
    }
    auto& label = band.Add<TextItem>(MmRect(0, kTotalTop, 90, textHeight));
    label.text = QStringLiteral("Yhteensä"); // LblYhteensa
    label.font = boldFont;
    // hasTotals is read once, here, so the totals must already be set up.
    label.enabled = hasTotals();
    auto& rule =
        band.Add<LineItem>(QRectF(0, MmFromDesignPixels(kTotalTop) - 1.0, PerusRaportti().page.PrintableWidth(), 0));
    rule.enabled = hasTotals();
    for (size_t i = 0; i < totals_.size(); ++i) {
        const Total& total = totals_[i];
        auto& item = band.Add<TextItem>(MmRect(total.left, kTotalTop, total.width, textHeight)); // LblTotalN
        // Captures the index and looks up the sum when the summary is printed; at construction the
        // sum is still 0.
        item.textFunction = [this, i] { return FormatTotal(totals_[i].sum); };
        item.font = boldFont;
        item.alignment = total.alignment | Qt::AlignTop;
        item.enabled = total.enabled;
        item.clip = false;
    }

    // Clears the sums at the start of a run, so that preparing the report again does not add to
    // the earlier result.
    PerusRaportti().beforeRun = [this] {
        for (Total& total : totals_)
            total.sum = 0;
    };
    bandData_->beforePrint = [this] {
        if (!totals_[0].enabled)
            return true;
        for (Total& total : totals_) {
            // Values are rounded before they are added, so the total matches the printed cents:
            // 0.126 twice gives 0.13 + 0.13 = 0.26, not 0.25. The explicit this is needed because
            // the constructor's parameter dataset hides the method.
            if (total.enabled)
                total.sum += RoundHalfAway(ListNumber(this->dataset().Value(total.gridIndex)), 2);
        }
        return true;
    };
}

// Finds the printed column by its collection index. A column that is hidden or beyond the print
// slots is not found, and its total then keeps the design position and width but is still summed
// and printed.
void TVEK3RapprnSum::AlignTotal(int position, Total& total) {
    for (const PrintedColumn& printed : printedColumns()) {
        if (printed.gridIndex + 1 == position) {
            total.left = printed.left;
            total.width = printed.width;
            total.alignment = printed.column.alignment;
            return;
        }
    }
}

TUIQ3Myynmaks::TUIQ3Myynmaks(const SRAPTULAsetus& settings, const ListGrid& grid, ListDataset& dataset)
    : TVEK3Rapprn(settings, grid, dataset) {
    static const char* const kFields[] = {"Laskusumma", "Maksettu", "Kassaalen", "Avoimena"};
    static const int kSlotsUnder[] = {4, 6, 7, 8};
    const QFont boldFont = DocumentFont(settings.DataFontName, settings.DataFontSize, true);
    const int textHeight = FontPixelHeight(settings.DataFontSize) + 3;
    auto& band = PerusRaportti().AddBand(BandKind::Summary, MmFromDesignPixels(kTotalBandHeight));
    auto& label = band.Add<TextItem>(MmRect(0, kTotalTop, 90, textHeight));
    label.text = QStringLiteral("Yhteensä");
    label.font = boldFont;
    for (int i = 0; i < 4; ++i) {
        // Fields are matched by name without regard to case, and the last match counts. A field
        // the grid lacks keeps index -1, so nothing is added and its total prints as 0.00.
        for (int c = 0; c < gridColumns().size(); ++c) {
            if (gridColumns()[c].fieldName.compare(QLatin1String(kFields[i]), Qt::CaseInsensitive) == 0)
                fields_[static_cast<size_t>(i)] = c;
        }
        int left = 100 + i * 90;
        int width = 85;
        Qt::Alignment alignment = Qt::AlignRight;
        // Slots count printed columns from 1, not grid columns. With six printed columns the first
        // two totals stand under slots 4 and 6, while the others take their design positions 280
        // and 370.
        if (kSlotsUnder[i] <= printedColumns().size()) {
            const PrintedColumn& printed = printedColumns()[kSlotsUnder[i] - 1];
            left = printed.left;
            width = printed.width;
            alignment = printed.column.alignment;
        }
        auto& item = band.Add<TextItem>(MmRect(left, kTotalTop, width, textHeight));
        item.textFunction = [this, i] { return TVEK3RapprnSum::FormatTotal(totals_[static_cast<size_t>(i)]); };
        item.font = boldFont;
        item.alignment = alignment | Qt::AlignTop;
        item.clip = false;
    }
    PerusRaportti().beforeRun = [this] { totals_.fill(0); };
    bandData_->beforePrint = [this] {
        for (size_t i = 0; i < 4; ++i) {
            // Raw values are added and only the finished sum is formatted to two decimals, so
            // 0.126 twice prints as 0.25.
            if (fields_[i] >= 0)
                totals_[i] += ListNumber(this->dataset().Value(fields_[i]));
        }
        return true;
    };
}

} // namespace orvel
