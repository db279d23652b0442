#pragma once

#include "platform/print/page_setup.h"
#include "platform/print/prepared_document.h"
#include "platform/print/report_items.h"

#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <vector>

namespace orvel {

enum class BandKind { PageHeader, Title, ColumnHeader, Detail, GroupFooter, Summary, PageFooter };

// A horizontal strip of the page, the full printable width, height in mm.
class ReportBand {
public:
    ReportBand(BandKind kind, double height) : kind(kind), height(height) {}

    BandKind kind;
    double height;
    bool enabled = true;
    // Runs before each print of the band; false leaves this print out. The
    // hook may change the band's height and items.
    std::function<bool()> beforePrint;
    std::function<void()> afterPrint;
    // Group footers: printed whenever this key changes between two detail rows
    // (the row source already stands on the first row of the new group, so a
    // footer shows totals that the detail hooks kept), and after the last row.
    std::function<QVariant()> groupKey;

    std::vector<std::unique_ptr<ReportItem>> items;

    template <class Item> Item& Add(QRectF geometry) {
        auto item = std::make_unique<Item>();
        item->geometry = geometry;
        Item& ref = *item;
        items.push_back(std::move(item));
        return ref;
    }
};

// A band-and-item report: the detail band repeats once per row of a row
// source, page headers and footers frame every page, the title band opens the
// first page and the summary band closes the last. Prepare lays out every page
// before anything is drawn, so page counts and last-page blocks are known.
class Report {
public:
    PageSetup page;
    QString title;
    QString author;
    int copies = 1;

    // The rows: reset to before the first row, then next moves to the following
    // row and answers false past the last. Without a source there are no rows.
    std::function<void()> resetRows;
    std::function<bool()> nextRow;

    // Hooks of one run (prepare pass): beforeRun first, the page hooks around
    // each page.
    std::function<void()> beforeRun;
    std::function<void(int pageNumber)> onPageStart;
    std::function<void(int pageNumber)> onPageEnd;

    ReportBand& AddBand(BandKind kind, double height);
    ReportBand* Band(BandKind kind); // the first band of that kind, or null

    // Lays out the whole report. An empty row source still gives one page with
    // its headers.
    PreparedDocument Prepare();

private:
    std::vector<std::unique_ptr<ReportBand>> bands_;
};

} // namespace orvel
