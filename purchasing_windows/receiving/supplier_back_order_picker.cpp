/*
 * Shows a supplier's back-order rows, lets the user choose some and tells the owning window when
 * they are accepted. The constructor builds an empty window with the grid hidden and printing off.
 * LoadForSupplier then builds the work table, and FillGrid copies it into rows_ and the grid.
 * Those two must stay in step, because a grid line number serves as the index into rows_.
 * Accepting only calls Accepted: the owner fetches the rows with GetSelectedRows and takes them
 * off the list with RemoveRow.
 */
#include "purchasing_windows/receiving/supplier_back_order_picker.h"

#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "list_print/list_grid.h"
#include "list_print/print_factory.h"
#include "platform/ui/form_building.h"

#include <QAction>
#include <QApplication>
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

#include <algorithm>
#include <stdexcept>

namespace orvel {

namespace {

const QString kSupplierBackOrderTitle = QStringLiteral("Toimittajan jälkitoimitus tuotteet ");

// One entry for each column, used for the grid, the print and the export. A change of order or
// number must also be made in SupplierBackOrderValues and in the field names of ListForPrint,
// which are matched by position.
struct SupplierBackOrderColumn {
    const char* caption;
    int width;
    // True for right-aligned columns whose values are formatted as numbers.
    bool number;
};
// Lista, Ryhmä, Tuotenumero, Tuotenimi, Määrä, Yks., Hinta.
constexpr SupplierBackOrderColumn kSupplierBackOrderColumns[] = {
    {"Lista", 50, true}, {"Ryhmä", 40, false}, {"Tuotenumero", 177, false}, {"Tuotenimi", 177, false},
    {"Määrä", 80, true}, {"Yks.", 40, false},  {"Hinta", 80, true},
};

// The values stand in the order of kSupplierBackOrderColumns, so SUMMA1 falls under the quantity
// and SUMMA2 under the price.
QVariantList SupplierBackOrderValues(const DO3Raportti& row) {
    return {row.LISTA, row.NIMI, row.TEKSTI1, row.TEKSTI2, row.SUMMA1, row.TEKSTI3, row.SUMMA2};
}

// Puts the wait cursor up and the grid's painting off for a build, both back after it.
class SupplierBackOrderBusy {
public:
    explicit SupplierBackOrderBusy(QWidget* grid) : grid_(grid) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        grid_->setUpdatesEnabled(false);
    }
    // Runs also when the build throws, so an error cannot leave the wait cursor up or the grid
    // frozen.
    ~SupplierBackOrderBusy() {
        grid_->setUpdatesEnabled(true);
        QApplication::restoreOverrideCursor();
    }
    // Qt stacks override cursors, so a copy's destructor would take one off too many.
    SupplierBackOrderBusy(const SupplierBackOrderBusy&) = delete;
    SupplierBackOrderBusy& operator=(const SupplierBackOrderBusy&) = delete;

private:
    // Not owned; the grid must outlive this object.
    QWidget* grid_;
};

} // namespace

// The order of the steps matters: the tool bar reuses a menu action, and ConnectCommands needs the
// actions and the grid to exist already.
TUIR3Toimjalktoim::TUIR3Toimjalktoim(QWidget* owner, TVEK1Database* database)
    : QWidget(owner, Qt::Window), database_(database) {
    setObjectName(QStringLiteral("TUIR3Toimjalktoim"));
    setWindowTitle(kSupplierBackOrderTitle);
    table_ = std::make_unique<TDR3Toimjalktoim>();
    // The window id gives the work table its name, RAP238.
    table_->PrepareWorkTable(QStringLiteral("RAP%1").arg(kWindowId), 1);

    auto* layout = new QVBoxLayout(this);
    MainMenu = AddMainMenu(this);
    BuildMenus();
    BuildToolBar(layout);
    BuildSupplierRow(layout);
    const int width = BuildGrid(layout);
    ConnectCommands();
    resize(width + 40, 380);
    EnablePrint(false);
}

TUIR3Toimjalktoim::~TUIR3Toimjalktoim() = default;

void TUIR3Toimjalktoim::BuildMenus() {
    MenuTiedosto = AddMenu(MainMenu, QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    MenuTEsikatselu = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTEsikatselu"), QStringLiteral("&Esikatselu"));
    // Preview and print share one handler, which passes the triggering action on to PrintGridList;
    // the Tag, 2 here and 1 for print, travels with it.
    MenuTEsikatselu->setProperty("Tag", 2);
    MenuTTulosta = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTulosta"), QStringLiteral("&Tulosta"));
    MenuTTulosta->setProperty("Tag", 1);
    MenuTSahkoinen = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSahkoinen"), QStringLiteral("Tulosta sä&hköinen"));
    MenuTiedosto->addSeparator();
    MenuTSulje = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSulje"), QStringLiteral("&Sulje"));
    MenuValitse = AddMenu(MainMenu, QStringLiteral("MenuValitse"), QStringLiteral("&Valitse"));
    MenuVValitse = AddMenuItem(MenuValitse, QStringLiteral("MenuVValitse"), QStringLiteral("&Valitse"));
    MenuVValkaikki = AddMenuItem(MenuValitse, QStringLiteral("MenuVValkaikki"), QStringLiteral("V&alitse kaikki"));
    MenuValitse->addSeparator();
    MenuVValpois = AddMenuItem(MenuValitse, QStringLiteral("MenuVValpois"), QStringLiteral("&Poista valinta"));
    MenuVPoiskaikki =
        AddMenuItem(MenuValitse, QStringLiteral("MenuVPoiskaikki"), QStringLiteral("P&oista kaikki valinnat"));
    // An action placed straight on the menu bar, without a submenu, so one click accepts.
    MenuHyvaksy = MainMenu->addAction(QStringLiteral("H&yväksy"));
    MenuHyvaksy->setObjectName(QStringLiteral("MenuHyvaksy"));
}

void TUIR3Toimjalktoim::BuildToolBar(QVBoxLayout* layout) {
    ToolBar = MakeToolBar(this, QStringLiteral("ToolBar"));
    ToolBar->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // This is the menu's own action, not a second one, so EnablePrint switches the button and the
    // menu item together.
    ToolBar->addAction(MenuTTulosta);
    ToolBar->addSeparator();
    TBCustom1 = AddToolButton(ToolBar, QStringLiteral("TBCustom1"), QStringLiteral("Valitse"), ToolIcon::Custom);
    TBCustom1->setText(QStringLiteral("Valitse"));
    TBCustom2 = AddToolButton(ToolBar, QStringLiteral("TBCustom2"), QStringLiteral("Valitse kaikki"), ToolIcon::Custom);
    TBCustom2->setText(QStringLiteral("Valitse kaikki"));
    TBHyvaksy = AddToolButton(ToolBar, QStringLiteral("TBHyvaksy"), QStringLiteral("Hyväksy"), ToolIcon::Accept);
    layout->addWidget(ToolBar);
}

void TUIR3Toimjalktoim::BuildSupplierRow(QVBoxLayout* layout) {
    auto* nameRow = new QHBoxLayout;
    LblToimitta = new QLabel(QStringLiteral("Toimittaja"), this);
    LblToimitta->setObjectName(QStringLiteral("LblToimitta"));
    ViewToimitta = new QLineEdit(this);
    ViewToimitta->setObjectName(QStringLiteral("ViewToimitta"));
    ViewToimitta->setReadOnly(true);
    ViewToimitta->setMaxLength(60);
    ViewToimitta->setFocusPolicy(Qt::NoFocus);
    ViewToimitta->setMinimumWidth(ViewToimitta->fontMetrics().averageCharWidth() * 60);
    LblToimitta->setBuddy(ViewToimitta);
    nameRow->addWidget(LblToimitta);
    nameRow->addWidget(ViewToimitta);
    nameRow->addStretch(1);
    layout->addLayout(nameRow);
}

// Returns the total of the shown column widths plus 40, from which the constructor sets the
// window's width.
int TUIR3Toimjalktoim::BuildGrid(QVBoxLayout* layout) {
    const int columns = static_cast<int>(std::size(kSupplierBackOrderColumns));
    GridForm = new QTableWidget(0, columns, this);
    GridForm->setObjectName(QStringLiteral("GridForm"));
    QStringList captions;
    int width = 40;
    for (int i = 0; i < columns; ++i) {
        captions << QString::fromUtf8(kSupplierBackOrderColumns[i].caption);
        width += kSupplierBackOrderColumns[i].width;
    }
    GridForm->setHorizontalHeaderLabels(captions);
    // Widths drawn for the 8-point font (6 pixels a character) grow with the
    // grid's font and never fall below the drawn width or the title.
    const int charWidth = GridForm->fontMetrics().averageCharWidth();
    const QFontMetrics titles(GridForm->horizontalHeader()->font());
    width = 40;
    for (int i = 0; i < columns; ++i) {
        const int drawn = kSupplierBackOrderColumns[i].width;
        // With characters 8 pixels wide, a drawn width of 177 grows to 177 * 8 / 6 = 236. With 5
        // pixels it would shrink to 147, so the drawn 177 holds. A title wider than either wins,
        // with 14 pixels to spare.
        const int shown = std::max({drawn, drawn * charWidth / 6, titles.horizontalAdvance(captions[i]) + 14});
        GridForm->setColumnWidth(i, shown);
        width += shown;
        if (kSupplierBackOrderColumns[i].number)
            GridForm->horizontalHeaderItem(i)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    GridForm->setSelectionBehavior(QAbstractItemView::SelectRows);
    // In this mode a plain click toggles a row, so several can be chosen without holding Ctrl.
    GridForm->setSelectionMode(QAbstractItemView::MultiSelection);
    GridForm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridForm->verticalHeader()->setVisible(false);
    GridForm->verticalHeader()->setDefaultSectionSize(GridForm->fontMetrics().height() + 6);
    // Sends the grid's key presses through eventFilter, which handles Space.
    GridForm->installEventFilter(this);
    // Stays hidden until LoadForSupplier has built a list.
    GridForm->setVisible(false);
    layout->addWidget(GridForm, 1);
    return width;
}

void TUIR3Toimjalktoim::ConnectCommands() {
    connect(MenuTEsikatselu, &QAction::triggered, this, [this] { MenuTTulostaClick(MenuTEsikatselu); });
    connect(MenuTTulosta, &QAction::triggered, this, [this] { MenuTTulostaClick(MenuTTulosta); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    connect(MenuTSulje, &QAction::triggered, this, &QWidget::close);
    for (QAction* item : {MenuVValitse, TBCustom1})
        connect(item, &QAction::triggered, this, [this] {
            // Adds the current row to the choice and leaves the other chosen rows alone. Without a
            // current row the index is -1 and nothing happens.
            if (const int row = GridForm->currentRow(); row >= 0)
                GridForm->selectionModel()->select(GridForm->model()->index(row, 0),
                                                   QItemSelectionModel::Select | QItemSelectionModel::Rows);
        });
    for (QAction* item : {MenuVValkaikki, TBCustom2})
        connect(item, &QAction::triggered, GridForm, &QTableWidget::selectAll);
    connect(MenuVValpois, &QAction::triggered, this, [this] {
        // Takes only the current row out of the choice; the others stay chosen.
        if (const int row = GridForm->currentRow(); row >= 0)
            GridForm->selectionModel()->select(GridForm->model()->index(row, 0),
                                               QItemSelectionModel::Deselect | QItemSelectionModel::Rows);
    });
    connect(MenuVPoiskaikki, &QAction::triggered, GridForm, &QTableWidget::clearSelection);
    for (QAction* item : {MenuHyvaksy, TBHyvaksy})
        connect(item, &QAction::triggered, this, [this] {
            // Accepted is empty until the owner sets it, and calling an empty std::function would
            // throw. The window does not close itself here.
            if (Accepted)
                Accepted();
        });
}

// Can be called again for another supplier, since FillGrid empties the old list first. With party
// id 0 it returns early, leaving the name, rows and print state as they were.
void TUIR3Toimjalktoim::LoadForSupplier(const DO3Sidosdet& supplier) {
    setWindowTitle(kSupplierBackOrderTitle);
    if (supplier.RecordId == 0)
        return;
    ViewToimitta->setText(supplier.NIMI + QLatin1Char(' ') + supplier.NIMI2);
    {
        // The block ends the busy state before the grid is shown and given the focus. If Build
        // throws, FillGrid is not reached and rows_ keeps its earlier content.
        SupplierBackOrderBusy busy(GridForm);
        table_->Build(supplier.RecordId, database_);
        built_ = true;
        FillGrid();
    }
    GridForm->setVisible(built_);
    GridForm->setFocus();
    EnablePrint(!rows_.empty());
}

// Reads the whole work table from its first record. Each row that can be read adds one grid line
// and one entry in rows_, so line i of the grid is rows_[i].
void TUIR3Toimjalktoim::FillGrid() {
    rows_.clear();
    GridForm->clearSelection();
    GridForm->setRowCount(0);
    DO3Raportti row;
    store::Cursor& cursor = table_->VEKTable;
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        // An unreadable record is skipped before either side grows, which keeps the grid and rows_
        // aligned.
        if (table_->ReadInto(&row) != 0)
            continue;
        const int line = GridForm->rowCount();
        GridForm->insertRow(line);
        const QVariantList values = SupplierBackOrderValues(row);
        for (int column = 0; column < values.size(); ++column) {
            const SupplierBackOrderColumn& shape = kSupplierBackOrderColumns[column];
            ListColumn listColumn;
            listColumn.kind = shape.number ? ColumnKind::Number : ColumnKind::Text;
            // The list number in column 0 is a whole number; quantity and price get two decimals.
            // ListForPrint applies the same rule.
            listColumn.decimals = column == 0 ? 0 : 2;
            auto* item = new QTableWidgetItem(FormatListValue(values[column], listColumn));
            item->setTextAlignment(Qt::AlignVCenter | (shape.number ? Qt::AlignRight : Qt::AlignLeft));
            GridForm->setItem(line, column, item);
        }
        // row is filled anew on every turn, so rows_ gets an object of its own made from it.
        rows_.push_back(std::make_unique<DO3Raportti>(&row));
    }
    // Makes the first line current without choosing it: Space and the choose command have a row to
    // act on, while the choice starts empty.
    if (GridForm->rowCount() > 0)
        GridForm->setCurrentCell(0, 0, QItemSelectionModel::NoUpdate);
}

// Called after a load and after each RemoveRow call, so that an empty list cannot be printed or
// exported.
void TUIR3Toimjalktoim::EnablePrint(bool on) {
    for (QAction* item : {MenuTEsikatselu, MenuTTulosta, MenuTSahkoinen})
        item->setEnabled(on);
}

void TUIR3Toimjalktoim::ToggleCurrentRow() {
    if (const int row = GridForm->currentRow(); row >= 0)
        GridForm->selectionModel()->select(GridForm->model()->index(row, 0),
                                           QItemSelectionModel::Toggle | QItemSelectionModel::Rows);
}

// Hands out new objects, not pointers into rows_, so the caller can go through the result and call
// RemoveRow, which destroys entries of rows_.
std::vector<std::unique_ptr<DO3Raportti>> TUIR3Toimjalktoim::GetSelectedRows() const {
    std::vector<std::unique_ptr<DO3Raportti>> picked;
    // The selection model keeps the order in which rows were chosen.
    for (const QModelIndex& index : GridForm->selectionModel()->selectedRows()) {
        const auto line = static_cast<std::size_t>(index.row());
        // A grid line with no entry in rows_ is passed over.
        if (line < rows_.size())
            picked.push_back(std::make_unique<DO3Raportti>(rows_[line].get()));
    }
    return picked;
}

void TUIR3Toimjalktoim::RemoveRow(const DO3Raportti& row) {
    for (std::size_t line = 0; line < rows_.size(); ++line) {
        if (rows_[line]->LISTA != row.LISTA || rows_[line]->RIVI != row.RIVI)
            continue;
        // If the work table no longer has the record, the line still leaves the grid and rows_.
        if (table_->LocateKey({row.LISTA, row.RIVI}, 2))
            table_->DeleteRecord();
        GridForm->removeRow(static_cast<int>(line));
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(line));
        // The erase has shifted the entries and may have destroyed the object that row refers to,
        // so the loop must not go on.
        break;
    }
    EnablePrint(!rows_.empty());
}

// Counts the listed rows, chosen or not.
int TUIR3Toimjalktoim::RowCount() const {
    return static_cast<int>(rows_.size());
}

QString TUIR3Toimjalktoim::Subtitle() const {
    return LblToimitta->text() + QStringLiteral(" : ") + ViewToimitta->text();
}

// Takes all the rows still listed, not just the chosen ones, in grid order. The widths are the
// drawn ones from the column table, not those enlarged for the grid's font.
MemoryList TUIR3Toimjalktoim::ListForPrint() const {
    MemoryList list;
    // Matched to the columns by position, and naming the same members that SupplierBackOrderValues
    // reads.
    const char* fields[] = {"LISTA", "NIMI", "TEKSTI1", "TEKSTI2", "SUMMA1", "TEKSTI3", "SUMMA2"};
    int index = 0;
    for (const SupplierBackOrderColumn& shape : kSupplierBackOrderColumns) {
        ListColumn column;
        column.caption = QString::fromUtf8(shape.caption);
        column.fieldName = QString::fromLatin1(fields[index]);
        column.width = shape.width;
        column.kind = shape.number ? ColumnKind::Number : ColumnKind::Text;
        column.decimals = index == 0 ? 0 : 2;
        column.alignment = shape.number ? Qt::AlignRight : Qt::AlignLeft;
        column.titleAlignment = column.alignment;
        list.columns << column;
        ++index;
    }
    for (const std::unique_ptr<DO3Raportti>& row : rows_)
        list.rows << SupplierBackOrderValues(*row);
    return list;
}

void TUIR3Toimjalktoim::MenuTTulostaClick(QAction* sender) {
    MemoryList list = ListForPrint();
    PrintGridList(this, sender, list, list, 1, windowTitle(), Subtitle(), 0);
}

void TUIR3Toimjalktoim::MenuTSahkoinenClick() {
    const QString path = PathInsideDirectory(Settings().WorkDirectory, QStringLiteral("Toimit_jalkitoim.xls"));
    // An empty path stops the export before the list is built; the exception goes to whoever
    // triggered the command.
    if (path.isEmpty())
        throw std::runtime_error("the work directory cannot hold the export");
    MemoryList list = ListForPrint();
    ExportGridListToXls(this, MenuTSahkoinen, list, list, windowTitle(), 0, 0, 0, 0, 0, 0, Subtitle(), path, 0);
}

// Space is handled here and reported as used up. If it went on to the table, Qt's own handling in
// multi-selection mode would toggle the row a second time and undo the change.
bool TUIR3Toimjalktoim::eventFilter(QObject* watched, QEvent* event) {
    if (watched == GridForm && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        ToggleCurrentRow();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace orvel
