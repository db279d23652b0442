/*
 * Shows the weights and the volume of one sales order or offer in a grid with footer totals. The
 * constructor declares the report and hides the build and criteria commands, so rows arrive only
 * through ShowDocumentWeight, which can be called again for the next document. That call empties
 * and refills the work table with the grid detached, then sets the column widths, the group filter
 * and the print commands. Printing and export hold a flag that keeps the window open while a
 * dialog has the focus.
 */
#include "reports/sales/order_weight_window.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

namespace orvel {

namespace {

using C = ReportColumn;

// Zero-based positions in the columns of OrderWeights, where 0 is "Ryhmä"; moving a column there
// means changing these too.
constexpr int kNumberColumn = 1;
constexpr int kNameColumn = 2;

// Clears the printing flag however the print ends.
class PrintingScope {
public:
    // A plain flag, not a count: the first scope to end clears it, even if another on the same
    // flag still runs.
    explicit PrintingScope(std::uint8_t& flag) : flag_(flag) { flag_ = 1; }
    ~PrintingScope() { flag_ = 0; }
    PrintingScope(const PrintingScope&) = delete;
    PrintingScope& operator=(const PrintingScope&) = delete;

private:
    std::uint8_t& flag_;
};

// The grid detached and the hourglass up while the rows are read; both given
// back also when the read throws.
class WeightFillScope {
public:
    explicit WeightFillScope(GridFrame* grid) : grid_(grid) { grid_->DisableControls(); }
    // The grid is attached again before it reloads. cursor_ is destroyed after this body, so the
    // hourglass stays up during the reload.
    ~WeightFillScope() {
        grid_->EnableControls();
        grid_->Reload();
    }
    WeightFillScope(const WeightFillScope&) = delete;
    WeightFillScope& operator=(const WeightFillScope&) = delete;

private:
    BusyCursor cursor_;
    GridFrame* grid_;
};

// The weights and the volume are totalled as stored, not cent by cent.
const ReportDeclaration& OrderWeights() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myynpaino,
        .counterTable = true,
        .objectName = QStringLiteral("TUIR3Myynpaino"),
        .title = QStringLiteral("Paino myyntitilaukselle : "),
        .helpContext = 0,
        .exportFile = QStringLiteral("Myyntitilauspaino.xls"),
        .width = 780,
        .period = std::nullopt,
        .customerGroups = false,
        .picks = {},
        .columns =
            {
                C::Left("TEKSTI1", "Ryhmä", 50),
                C::Left("NIMI", "Tuotenumero", 167),
                C::Left("TEKSTI2", "Tuotenimi", 167),
                C::Right("SUMMA1", "Määrä", 70).Fixed(2),
                C::Right("SUMMA2", "Paino kg", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Right("SUMMA3", "Kollipaino kg", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
                C::Right("SUMMA4", "Tilavuus dm3", 70).Fixed(2).Total(TotalRounding::Unrounded).Print(),
            },
        .caption = ReportCaption::Title,
    };
    return declaration;
}

} // namespace

TUIR3Myynpaino::TUIR3Myynpaino(QWidget* owner, TVEK1Database* older) : TVEK3Rapoform(owner) {
    TableForm = DeclareReport(OrderWeights(), std::make_unique<TDR3Myynpaino>(older));
    // No build runs in this window to set this, and ShowResults gives the grid the focus only when
    // it is set.
    TableForm->Ready = true;

    // One document, no period: nothing to build and no criteria to choose.
    TBCustom1->setVisible(false);
    MenuTMuodosta->setVisible(false);
    MenuTMuodosta->setEnabled(false);
    MenuTN2->setVisible(false);
    MenuValitse->menuAction()->setVisible(false);
    PanelRapo->setVisible(false);
    resize(780, 360);
    ShowResults();
}

void TUIR3Myynpaino::ShowDocumentWeight(std::int32_t number, const QString& name, std::uint8_t offer) {
    setWindowTitle(ReportTitle + QString::number(number) + QLatin1Char(' ') + name);
    {
        // The block ends before ShowResults, so the grid is attached and reloaded when its columns
        // are changed.
        WeightFillScope scope(GridForm);
        TableForm->ClearWorkTable();
        // Every value but 1 is taken as an order.
        if (offer == 1)
            TableForm->FillFromOffer(number);
        else
            TableForm->FillFromOrder(number);
    }
    ShowResults();
    ApplyGroupFilter();
    EnablePrint(!IsEmpty());
}

void TUIR3Myynpaino::ShowResults() {
    TVEK3Rapoform::ShowResults();
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    GridModel* model = GridForm->source();
    GridColumns columns = model->Columns();
    if (columns.size() > static_cast<std::size_t>(kNameColumn)) {
        columns[kNumberColumn].pixels = widths.number;
        // With no room left for the name, the model still gets 1 pixel and the grid hides the
        // column instead.
        columns[kNameColumn].pixels = std::max(1, widths.name);
        model->SetColumns(std::move(columns));
        GridForm->DBGrid->ApplyColumnWidths();
        GridForm->DBGrid->setColumnHidden(kNameColumn, widths.name <= 0);
    }
    if (TableForm->Ready)
        GridForm->DBGrid->setFocus();
}

void TUIR3Myynpaino::PrintReport(GridPrintMode mode) {
    PrintingScope printing(Printing);
    TVEK3Rapoform::PrintReport(mode);
}

void TUIR3Myynpaino::MenuTSahkoinenClick() {
    PrintingScope printing(Printing);
    TVEK3Rapoform::MenuTSahkoinenClick();
}

} // namespace orvel
