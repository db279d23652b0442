#pragma once

#include "list_print/list_grid.h"
#include "list_print/list_print_settings.h"
#include "platform/print/report.h"

#include <QList>
#include <QString>

#include <array>

namespace orvel {

// The list page built at run time from a grid's visible columns: a header
// block (company, optional VAT line, report name, subtitle, print date, page
// number "n / m"), the column titles, one detail band per row. Sizes are in
// design pixels of a 96 dpi screen, as the layout is drawn; the engine gets
// millimetres.
class TVEK3Rapprn {
public:
    static constexpr int kSlots = 15;
    static constexpr int kSpacer = 5; // keKorj: the gap between columns, pixels

    struct PrintedColumn {
        int gridIndex = -1; // 0-based position in the grid's column collection
        ListColumn column;
        int left = 0; // pixels
        int top = 0;  // pixels, in the detail band
        int width = 0;
        int line = 0; // 0-based printed line of the row
    };

    TVEK3Rapprn(const SRAPTULAsetus& settings, const ListGrid& grid, ListDataset& dataset);
    virtual ~TVEK3Rapprn() = default;
    TVEK3Rapprn(const TVEK3Rapprn&) = delete;
    TVEK3Rapprn& operator=(const TVEK3Rapprn&) = delete;

    Report& PerusRaportti() { return report_; }
    PreparedDocument Prepare() { return report_.Prepare(); }

    const SRAPTULAsetus& settings() const { return settings_; }
    const QList<PrintedColumn>& printedColumns() const { return printed_; }
    const QList<ListColumn>& gridColumns() const { return columns_; }
    ListDataset& dataset() { return dataset_; }
    bool landscape() const { return report_.page.orientation == PageOrientation::Landscape; }
    int lineCount() const { return lines_; }
    int headerBandHeight() const { return headerHeight_; } // pixels
    int detailBandHeight() const { return detailHeight_; } // pixels

protected:
    ReportBand* bandHeader_ = nullptr;
    ReportBand* bandData_ = nullptr;
    ReportBand* bandFooter_ = nullptr;

private:
    void BuildHeader();
    void LayoutColumns();
    void PlaceColumns();
    double PageWidthMm() const;

    SRAPTULAsetus settings_;
    QList<ListColumn> columns_;
    ListDataset& dataset_;
    int gridFontSize_;
    Report report_;
    QList<PrintedColumn> printed_;
    int lines_ = 1;
    int headerHeight_ = 83;
    int detailHeight_ = 17;
    bool firstRow_ = true;
};

// The list with a total line of up to six columns, given as 1-based positions
// in the grid's column collection (hidden columns count); 0 is none, and a
// first position 0 means no totals at all and no "Yhteensä".
class TVEK3RapprnSum : public TVEK3Rapprn {
public:
    TVEK3RapprnSum(const std::array<int, 6>& totals, const SRAPTULAsetus& settings, const ListGrid& grid,
                   ListDataset& dataset);

    struct Total {
        bool enabled = false;
        int gridIndex = -1;
        double sum = 0;
        int left = 0; // pixels, as placed under its column
        int width = 85;
        Qt::Alignment alignment = Qt::AlignRight;
    };
    const std::array<Total, 6>& totals() const { return totals_; }
    bool hasTotals() const { return totals_[0].enabled; }
    static QString FormatTotal(double sum) { return QString::asprintf("%.2f", sum); }

private:
    void AlignTotal(int position, Total& total);

    std::array<Total, 6> totals_;
};

// The payments list: four fixed totals of the fields Laskusumma, Maksettu,
// Kassaalen and Avoimena under print slots 4, 6, 7 and 8, not rounded.
class TUIQ3Myynmaks : public TVEK3Rapprn {
public:
    TUIQ3Myynmaks(const SRAPTULAsetus& settings, const ListGrid& grid, ListDataset& dataset);
    const std::array<double, 4>& totals() const { return totals_; }

private:
    std::array<double, 4> totals_{};
    std::array<int, 4> fields_{-1, -1, -1, -1};
};

} // namespace orvel
