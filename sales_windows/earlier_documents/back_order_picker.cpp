/*
 * Shows a customer's back-ordered product rows in a grid where several can be selected and handed
 * to the owner of the window. ShowForCustomer builds a work table for the customer, and FillGrid
 * copies it into the grid and into rows_, the compact records behind the grid lines. Line n of the
 * grid must stay entry n of rows_, because SelectedRows translates by that index. Accepting only
 * calls the Accepted callback; the owner reads the selection through SelectedRows and drops rows
 * with RemovePickedRow.
 */
#include "sales_windows/earlier_documents/back_order_picker.h"

#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "data/parties/party_naming.h"
#include "data/parties/party_objects.h"
#include "platform/ui/form_building.h"

#include <QAction>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

// The order must match the header labels and the width list in the constructor. kColumns comes
// last so that it equals the number of columns.
enum PickerColumn { kLista, kRyhma, kTuotenumero, kTuotenimi, kMaara, kYksikko, kHinta, kColumns };

// The flags leave out editing, so the cell can be selected but not typed into. The grid takes
// ownership of the item when it is set.
QTableWidgetItem* Cell(const QString& text, bool right) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignVCenter | (right ? Qt::AlignRight : Qt::AlignLeft));
    return item;
}

// Fixed decimals with a decimal comma: 2.5 with two decimals becomes "2,50". QString::number
// writes no group separators, so the only point to replace is the decimal one.
QString Amount(double value, int decimals) {
    return QString::number(value, 'f', decimals).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

TUIR3Asiakjalk::TUIR3Asiakjalk(QWidget* owner) : QWidget(owner, Qt::Window) {
    setObjectName(QStringLiteral("TUIR3Asiakjalk"));
    setWindowTitle(QStringLiteral("Asiakkaan jälkitoimitus tuotteet : "));
    table_ = std::make_unique<TDR3Asiakjalk>();
    table_->PrepareWorkTable(QStringLiteral("RAP%1").arg(kWindowId), 1);

    auto* layout = new QVBoxLayout(this);
    MainMenu = AddMainMenu(this);
    QMenu* file = AddMenu(MainMenu, QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    MenuHyvaksy = AddMenuItem(file, QStringLiteral("MenuHyvaksy"), QStringLiteral("H&yväksy"));
    MenuSulje = AddMenuItem(file, QStringLiteral("MenuSulje"), QStringLiteral("&Sulje"));
    MenuValinta = AddMenu(MainMenu, QStringLiteral("MenuValinta"), QStringLiteral("&Valinta"));
    MenuValitse = AddMenuItem(MenuValinta, QStringLiteral("MenuValitse"), QStringLiteral("&Valitse"));
    MenuValitseKaikki =
        AddMenuItem(MenuValinta, QStringLiteral("MenuValitseKaikki"), QStringLiteral("V&alitse kaikki"));
    MenuPoistaValinta =
        AddMenuItem(MenuValinta, QStringLiteral("MenuPoistaValinta"), QStringLiteral("&Poista valinta"));
    MenuPoistaKaikki =
        AddMenuItem(MenuValinta, QStringLiteral("MenuPoistaKaikki"), QStringLiteral("P&oista kaikki valinnat"));

    ToolBar = MakeToolBar(this, QStringLiteral("ToolBar"));
    for (QAction* action : {MenuValitse, MenuValitseKaikki, MenuPoistaValinta, MenuPoistaKaikki})
        ToolBar->addAction(action);
    ToolBar->addSeparator();
    ToolBar->addAction(MenuHyvaksy);
    layout->addWidget(ToolBar);

    auto* nameRow = new QHBoxLayout;
    auto* label = new QLabel(QStringLiteral("Asiakas"), this);
    EditNimi = new QLineEdit(this);
    EditNimi->setObjectName(QStringLiteral("EditNimi"));
    EditNimi->setReadOnly(true);
    EditNimi->setFocusPolicy(Qt::NoFocus);
    label->setBuddy(EditNimi);
    nameRow->addWidget(label);
    nameRow->addWidget(EditNimi, 1);
    layout->addLayout(nameRow);

    GridForm = new QTableWidget(0, kColumns, this);
    GridForm->setObjectName(QStringLiteral("GridForm"));
    GridForm->setHorizontalHeaderLabels({QStringLiteral("Lista"), QStringLiteral("Ryhmä"),
                                         QStringLiteral("Tuotenumero"), QStringLiteral("Tuotenimi"),
                                         QStringLiteral("Määrä"), QStringLiteral("Yks."), QStringLiteral("Hinta")});
    GridForm->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a click switches one row and leaves the others selected, with no modifier key
    // needed.
    GridForm->setSelectionMode(QAbstractItemView::MultiSelection);
    GridForm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridForm->verticalHeader()->setVisible(false);
    GridForm->horizontalHeader()->setStretchLastSection(true);
    const auto [numberWidth, nameWidth] = ProductColumnWidthsOf(Settings().ProductNumberLength);
    const int widths[kColumns] = {60, 50, numberWidth, nameWidth, 70, 40, 80};
    for (int column = 0; column < kColumns; ++column)
        GridForm->setColumnWidth(column, widths[column]);
    // The filter sees the grid's key presses before the grid does, which is how Space gets its own
    // handling in eventFilter.
    GridForm->installEventFilter(this);
    layout->addWidget(GridForm, 1);

    connect(MenuValitse, &QAction::triggered, this, [this] { ToggleCurrentRow(); });
    connect(MenuValitseKaikki, &QAction::triggered, GridForm, &QTableWidget::selectAll);
    // Deselect leaves an unselected row as it is, where a toggle would select it. The Rows flag
    // widens the one index to the whole line.
    connect(MenuPoistaValinta, &QAction::triggered, this, [this] {
        if (const int row = GridForm->currentRow(); row >= 0)
            GridForm->selectionModel()->select(GridForm->model()->index(row, 0),
                                               QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    });
    connect(MenuPoistaKaikki, &QAction::triggered, GridForm, &QTableWidget::clearSelection);
    // The callback may be unset. The window neither closes nor changes its rows here, so what
    // follows an accept is up to the owner.
    connect(MenuHyvaksy, &QAction::triggered, this, [this] {
        if (Accepted)
            Accepted();
    });
    connect(MenuSulje, &QAction::triggered, this, &QWidget::close);
    resize(680, 360);
    // No rows are loaded yet, so this starts with the row actions disabled.
    EnableItems();
}

TUIR3Asiakjalk::~TUIR3Asiakjalk() = default;

// Loads the customer's rows without making the window visible. The work table has to be built
// before FillGrid, which reads whatever the table holds.
void TUIR3Asiakjalk::ShowForCustomer(const DO3Asiakas& customer) {
    EditNimi->setText(FormatPartyName(&customer));
    setWindowTitle(QStringLiteral("Asiakkaan jälkitoimitus tuotteet : ") + EditNimi->text());
    table_->Build(customer.RecordId);
    FillGrid();
}

// Rebuilds the grid and rows_ together from the work table, dropping the earlier selection.
void TUIR3Asiakjalk::FillGrid() {
    rows_.clear();
    GridForm->clearSelection();
    GridForm->setRowCount(0);
    QTableWidget& grid = *GridForm;
    store::Cursor& cursor = table_->VEKTable;
    DO3Raportti row;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        if (table_->ReadInto(&row) != 0)
            continue;
        const int line = grid.rowCount();
        grid.insertRow(line);
        grid.setItem(line, kLista, Cell(QString::number(row.LISTA), true));
        grid.setItem(line, kRyhma, Cell(row.NIMI, false));
        grid.setItem(line, kTuotenumero, Cell(row.TEKSTI1, false));
        grid.setItem(line, kTuotenimi, Cell(row.TEKSTI2, false));
        grid.setItem(line, kMaara, Cell(Amount(row.SUMMA1, QuantityDecimals), true));
        grid.setItem(line, kYksikko, Cell(row.TEKSTI3, false));
        grid.setItem(line, kHinta, Cell(Amount(row.SUMMA2, Settings().SalesPriceDecimals), true));
        // The quantity is kept as read, while the grid text shows it rounded to QuantityDecimals.
        rows_.push_back({row.LISTA, row.RIVI, row.LUKU1, row.SUMMA1});
    }
    // NoUpdate makes the first line current without selecting it. Space and the menu then have a
    // row to act on, and nothing is picked until the user does so.
    if (grid.rowCount() > 0)
        grid.setCurrentCell(0, kLista, QItemSelectionModel::NoUpdate);
    EnableItems();
}

// Works from rows_, so it must be called after each change to that list. Closing is not among the
// actions, as it stays possible with an empty list.
void TUIR3Asiakjalk::EnableItems() {
    const bool any = !rows_.empty();
    for (QAction* action : {MenuValitse, MenuValitseKaikki, MenuPoistaValinta, MenuPoistaKaikki, MenuHyvaksy})
        action->setEnabled(any);
}

void TUIR3Asiakjalk::ToggleCurrentRow() {
    const int row = GridForm->currentRow();
    if (row < 0)
        return;
    GridForm->selectionModel()->select(GridForm->model()->index(row, 0),
                                       QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

// Returns copies, so the caller can go through the result and call RemovePickedRow for each entry
// while the grid and rows_ shrink.
std::vector<PickedBackOrderRow> TUIR3Asiakjalk::SelectedRows() const {
    std::vector<PickedBackOrderRow> picked;
    // The selection model keeps the order in which rows were selected.
    for (const QModelIndex& index : GridForm->selectionModel()->selectedRows()) {
        const auto line = static_cast<std::size_t>(index.row());
        if (line < rows_.size())
            picked.push_back(rows_[line]);
    }
    return picked;
}

void TUIR3Asiakjalk::RemovePickedRow(const PickedBackOrderRow& row) {
    for (std::size_t line = 0; line < rows_.size(); ++line) {
        if (rows_[line].list == row.list && rows_[line].row == row.row) {
            if (table_->LocateKey({row.list, row.row}, 2))
                table_->DeleteRecord();
            GridForm->removeRow(static_cast<int>(line));
            rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(line));
            break;
        }
    }
    EnableItems();
}

int TUIR3Asiakjalk::RowCount() const {
    return static_cast<int>(rows_.size());
}

// Returning true keeps Space from the grid, whose own handling in this selection mode would toggle
// the row a second time and undo the change. Other events pass on to the default handling.
bool TUIR3Asiakjalk::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GridForm && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleCurrentRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvel
