#include "reports/sales/order_weight_window.h"

#include "core/format_masks.h"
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

const QString kWeightTitle = QStringLiteral("Paino myyntitilaukselle : ");
constexpr int kNumberColumn = 1;
constexpr int kNameColumn = 2;

// Clears the printing flag however the print ends.
class PrintingScope {
public:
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

} // namespace

TUIR3Myynpaino::TUIR3Myynpaino(QWidget* owner, TVEK1Database* older)
    : TVEK3Rapoform(owner), TableForm(std::make_unique<TDR3Myynpaino>(older)) {
    setObjectName(QStringLiteral("TUIR3Myynpaino"));
    // Any number of these may be open: the table is named by the report counter.
    TableForm->PrepareWorkTable(ClaimWorkTableName(0), 1);
    TableForm->Ready = 1;
    ReportTitle = kWeightTitle;
    setWindowTitle(ReportTitle);
    BindWorkTable(TableForm.get());
    PrintTotals = {5, 6, 7, 0, 0, 0};
    ExportFileName = QStringLiteral("Myyntitilauspaino.xls");

    // One document, no period: nothing to build and no criteria to choose.
    TBCustom1->setVisible(false);
    MenuTMuodosta->setVisible(false);
    MenuTMuodosta->setEnabled(false);
    MenuTN2->setVisible(false);
    MenuValitse->menuAction()->setVisible(false);
    PanelRapo->setVisible(false);

    const ColumnFormat twoDecimals = ColumnFormat::Fixed(2);
    AddGridColumn(QStringLiteral("TEKSTI1"), 1, QStringLiteral("Ryhmä"), 50);
    AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Tuotenumero"), 167);
    AddGridColumn(QStringLiteral("TEKSTI2"), 1, QStringLiteral("Tuotenimi"), 167);
    AddGridColumn(QStringLiteral("SUMMA1"), 0, QStringLiteral("Määrä"), 70, twoDecimals);
    AddGridColumn(QStringLiteral("SUMMA2"), 0, QStringLiteral("Paino kg"), 70, twoDecimals);
    AddGridColumn(QStringLiteral("SUMMA3"), 0, QStringLiteral("Kollipaino kg"), 70, twoDecimals);
    AddGridColumn(QStringLiteral("SUMMA4"), 0, QStringLiteral("Tilavuus dm3"), 70, twoDecimals);

    WindowId = ListWindowId::TUIR3Myynpaino;
    InitWindow();
    resize(780, 360);
    ShowResults();
}

TUIR3Myynpaino::~TUIR3Myynpaino() {
    // The grid lets go of the table before the table goes.
    BindWorkTable(nullptr);
}

void TUIR3Myynpaino::ShowDocumentWeight(std::int32_t number, const QString& name, std::uint8_t offer) {
    setWindowTitle(ReportTitle + QString::number(number) + QLatin1Char(' ') + name);
    {
        WeightFillScope scope(GridForm);
        TableForm->ClearWorkTable();
        if (offer == 1)
            TableForm->FillFromOffer(number);
        else
            TableForm->FillFromOrder(number);
    }
    ShowResults();
    RepaintGrid();
    EnablePrint(!IsEmpty());
}

void TUIR3Myynpaino::ShowCriteria() {
    setWindowTitle(ReportTitle);
}

void TUIR3Myynpaino::ShowResults() {
    GridForm->setVisible(TableForm->Ready == 1);
    const ProductColumnWidths widths = ProductColumnWidthsOf(Settings().ProductNumberLength);
    GridModel* model = GridForm->source();
    GridColumns columns = model->Columns();
    if (columns.size() > static_cast<std::size_t>(kNameColumn)) {
        columns[kNumberColumn].pixels = widths.number;
        columns[kNameColumn].pixels = std::max(1, widths.name);
        model->SetColumns(std::move(columns));
        GridForm->DBGrid->ApplyColumnWidths();
        GridForm->DBGrid->setColumnHidden(kNameColumn, widths.name <= 0);
    }
    if (TableForm->Ready == 1)
        GridForm->DBGrid->setFocus();
}

QString TUIR3Myynpaino::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (column == 0)
        return QStringLiteral("Yhteensä");
    if (field == QLatin1String("SUMMA2"))
        return FormatDecimals(TableForm->TotalSumma(2), 2);
    if (field == QLatin1String("SUMMA3"))
        return FormatDecimals(TableForm->TotalSumma(3), 2);
    if (field == QLatin1String("SUMMA4"))
        return FormatDecimals(TableForm->TotalSumma(4), 2);
    return {};
}

void TUIR3Myynpaino::MenuTTulostaClick(QAction* sender) {
    PrintingScope printing(Printing);
    TVEK3Rapoform::MenuTTulostaClick(sender);
}

void TUIR3Myynpaino::MenuTSahkoinenClick() {
    PrintingScope printing(Printing);
    TVEK3Rapoform::MenuTSahkoinenClick();
}

} // namespace orvel
