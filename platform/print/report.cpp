/*
 * Lays a report out into pages of drawing operations without drawing anything. Report::Prepare
 * gives its bands to a Layout, whose Run walks the rows once and sends title, detail, group footer
 * and summary bands through Print, which runs their hooks and breaks pages. Page headers, column
 * headers and page footers go straight to Place from StartPage and EndPage. They all share y_, the
 * height at which the next band goes.
 */
#include "platform/print/report.h"

namespace orvel {

namespace {

// One run of the prepare pass.
class Layout {
public:
    Layout(Report& report, std::vector<ReportBand*> bands) : report_(report), bands_(std::move(bands)) {}

    PreparedDocument Run() {
        document_.title = report_.title;
        document_.author = report_.author;
        document_.copies = report_.copies;
        if (report_.beforeRun)
            report_.beforeRun();
        StartPage();
        PrintAll(BandKind::Title);
        bool any = false;
        QVariant lastKey;
        if (report_.resetRows)
            report_.resetRows();
        while (report_.nextRow && report_.nextRow()) {
            if (any)
                PrintGroupFootersOnChange(lastKey);
            // Kept for the next pass of the loop: by then the source has moved on and the old
            // group's keys can no longer be read.
            lastKey = GroupKeys();
            PrintAll(BandKind::Detail);
            any = true;
        }
        if (any)
            PrintAll(BandKind::GroupFooter);
        PrintAll(BandKind::Summary);
        EndPage();
        // Moves the pages out, so a Layout serves for one run only.
        return std::move(document_);
    }

private:
    std::vector<ReportBand*> Of(BandKind kind) const {
        std::vector<ReportBand*> out;
        for (ReportBand* band : bands_) {
            if (band->kind == kind && band->enabled)
                out.push_back(band);
        }
        return out;
    }

    double Bottom() const {
        double footer = 0;
        for (ReportBand* band : Of(BandKind::PageFooter))
            footer += band->height;
        // On 297 mm paper, a 10 mm margin and footers of 8 and 5 mm give 274; EndPage then puts
        // the footers at 274 and 282.
        return report_.page.PaperSize().height() - report_.page.bottomMargin - footer;
    }

    void StartPage() {
        document_.pages.push_back(PreparedPage{report_.page, {}});
        y_ = report_.page.topMargin;
        const int number = document_.PageCount();
        if (report_.onPageStart)
            report_.onPageStart(number);
        for (ReportBand* band : Of(BandKind::PageHeader))
            Place(*band);
        inHeader_ = true;
        for (ReportBand* band : Of(BandKind::ColumnHeader))
            Place(*band);
        inHeader_ = false;
    }

    void EndPage() {
        double footerTop = Bottom();
        for (ReportBand* band : Of(BandKind::PageFooter)) {
            y_ = footerTop;
            Place(*band);
            footerTop += band->height;
        }
        if (report_.onPageEnd)
            report_.onPageEnd(document_.PageCount());
    }

    // Runs the band's hook, then places it, on a new page when it does not fit.
    void Print(ReportBand& band) {
        // The hook goes first since it may change the height measured next; false skips afterPrint
        // too.
        if (band.beforePrint && !band.beforePrint())
            return;
        // With a bottom of 274, a 6 mm band at 268 still fits and one at 270 moves on; the 1e-6
        // absorbs rounding. A band directly under the headers stays even if it is too tall, as
        // another page would only repeat the same headers.
        if (y_ + band.height > Bottom() + 1e-6 && y_ > headerEnd_ + 1e-6) {
            EndPage();
            StartPage();
        }
        Place(band);
        if (band.afterPrint)
            band.afterPrint();
    }

    void PrintAll(BandKind kind) {
        for (ReportBand* band : Of(kind))
            Print(*band);
    }

    void Place(ReportBand& band) {
        PreparedPage& page = document_.pages.back();
        const QPointF origin(report_.page.leftMargin, y_);
        for (const auto& item : band.items) {
            if (item->enabled)
                item->Prepare(page, origin);
        }
        y_ += band.height;
        if (band.kind == BandKind::PageHeader || band.kind == BandKind::ColumnHeader || inHeader_)
            headerEnd_ = y_;
    }

    QVariant GroupKeys() const {
        QVariantList keys;
        // A footer without a key gets an empty entry, so positions match the footer list.
        for (ReportBand* band : Of(BandKind::GroupFooter))
            keys.append(band->groupKey ? band->groupKey() : QVariant());
        return keys;
    }

    void PrintGroupFootersOnChange(const QVariant& lastKey) {
        const QVariantList before = lastKey.toList();
        const QVariantList now = GroupKeys().toList();
        const std::vector<ReportBand*> footers = Of(BandKind::GroupFooter);
        for (size_t i = 0; i < footers.size(); ++i) {
            // Each footer compares only its own key, so a change in one group does not by itself
            // print another group's footer.
            if (footers[i]->groupKey && before.value(static_cast<int>(i)) != now.value(static_cast<int>(i)))
                Print(*footers[i]);
        }
    }

    Report& report_;
    std::vector<ReportBand*> bands_;
    PreparedDocument document_;
    double y_ = 0;
    double headerEnd_ = 0;
    bool inHeader_ = false;
};

} // namespace

ReportBand& Report::AddBand(BandKind kind, double height) {
    // Held by pointer, so the returned reference survives later additions.
    bands_.push_back(std::make_unique<ReportBand>(kind, height));
    return *bands_.back();
}

ReportBand* Report::Band(BandKind kind) {
    for (const auto& band : bands_) {
        if (band->kind == kind)
            return band.get();
    }
    return nullptr;
}

PreparedDocument Report::Prepare() {
    std::vector<ReportBand*> bands;
    for (const auto& band : bands_)
        bands.push_back(band.get());
    return Layout(*this, std::move(bands)).Run();
}

} // namespace orvel
