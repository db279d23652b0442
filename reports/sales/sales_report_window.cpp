#include "reports/sales/sales_report_window.h"

#include "core/format_masks.h"
#include "reports/framework/sales_rows_csv_export.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QMenu>

namespace orvel {

namespace {

constexpr int kSalesReportNumber = 46;
constexpr int kSalesReportWidth = 740; // pixels
constexpr int kSalesReportHelp = 4270;

} // namespace

TUIR3Myynmyynti::TUIR3Myynmyynti(QWidget* owner, TVEK1Database* older)
    : TVEK3Rapoform(owner), TableForm(std::make_unique<TDR3Myynmyynti>(older)) {
    setObjectName(QStringLiteral("TUIR3Myynmyynti"));
    TableForm->PrepareWorkTable(ClaimWorkTableName(kSalesReportNumber), 1);
    ReportTitle = QStringLiteral("Myyntiraportti : ");
    setWindowTitle(ReportTitle);
    BindWorkTable(TableForm.get());
    GridForm->setVisible(TableForm->Ready == 1);
    TotalFlags = TotalLaskusumma | TotalSumma1;
    PrintTotals = {6, 7, 0, 0, 0, 0};
    ExportFileName = QStringLiteral("Myyntiraportti.xls");
    HelpContext = kSalesReportHelp;

    AddPeriodCriteria(QStringLiteral("Myynti aikavälillä"), QStringLiteral("Näytä asiakkaat"),
                      QStringLiteral("&Aikavälillä"));
    AddGroupCriteria();

    MenuTLaaja = new QAction(QStringLiteral("&Laaja myyntiraportti"), MenuTiedosto);
    MenuTLaaja->setObjectName(QStringLiteral("MenuTLaaja"));
    auto* separator = new QAction(MenuTiedosto);
    separator->setSeparator(true);
    MenuTiedosto->insertActions(MenuTiedosto->actions().constFirst(), {MenuTLaaja, separator});
    connect(MenuTLaaja, &QAction::triggered, this, [this] { MenuTLaajaClick(); });

    WindowId = ListWindowId::TUIR3Myynmyynti;
    InitWindow();
    resize(kSalesReportWidth, height());
}

TUIR3Myynmyynti::~TUIR3Myynmyynti() {
    BindWorkTable(nullptr);
}

void TUIR3Myynmyynti::ShowCriteria() {
    setWindowTitle(ReportTitle + QStringLiteral(" ") + FormatDateRange(false));
    ShowPeriodFields();
}

void TUIR3Myynmyynti::ShowResults() {
    GridForm->setVisible(TableForm->Ready == 1);
    if (ColumnsBuilt == 0) {
        const ColumnFormat twoDecimals = ColumnFormat::Fixed(2);
        AddGridColumn(QStringLiteral("LISTA"), 0, QStringLiteral("Lista"), 50);
        AddGridColumn(QStringLiteral("LASKUPAIVA"), 1, QStringLiteral("Tilauspäivä"), 64);
        AddGridColumn(QStringLiteral("TEKSTI1"), 1, QStringLiteral("Myyjä"), 80);
        AddGridColumn(QStringLiteral("LUKU2"), 0, QStringLiteral("Asiak.no"), 50);
        AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Asiakas"), 217);
        AddGridColumn(QStringLiteral("LASKUSUMMA"), 0, QStringLiteral("Laskusumma"), 80, twoDecimals);
        AddGridColumn(QStringLiteral("SUMMA1"), 0, QStringLiteral("Katesumma"), 80, twoDecimals);
        AddGridColumn(QStringLiteral("SUMMA2"), 0, QStringLiteral("Kate %"), 40, ColumnFormat::Fixed(1));
        AddGridColumn(QStringLiteral("VALUUTTA"), 1, QStringLiteral("Val."), 30);
    }
    if (TableForm->Ready == 1)
        GridForm->DBGrid->setFocus();
}

void TUIR3Myynmyynti::BuildReport() {
    ReportCriteria criteria;
    criteria.DateFrom = DateFrom;
    criteria.DateTo = DateTo;
    TableForm->Build(criteria);
}

QString TUIR3Myynmyynti::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (column == 0)
        return QStringLiteral("Yhteensä");
    if (field == QLatin1String("LASKUSUMMA"))
        return FormatDecimals(TableForm->TotalLaskusummaValue(), 2);
    if (field == QLatin1String("SUMMA1"))
        return FormatDecimals(TableForm->TotalSumma(1), 2);
    return {};
}

void TUIR3Myynmyynti::MenuTLaajaClick() {
    if (TableForm->Ready != 1 || IsEmpty())
        return;
    TFR3KavrinExcel exporter(this);
    exporter.ExportSalesReport(*TableForm);
}

} // namespace orvel
