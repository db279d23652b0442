/*
 * Runs the product search in a window of its own and lets the user pick a row. RunSearch reads the
 * two criteria fields, runs the query, copies the rows into the model and enables the commands
 * that need a row. ShowModal then waits in a local event loop until the window closes. Accepting
 * sends a message to the owner, which reads GetSelectedId while the window still exists; only then
 * does the window close. The small criteria dialog changes the two texts and starts another
 * search.
 */
#include "products/product_search_window.h"

#include "core/settings_operating_conditions.h"
#include "platform/ui/form_building.h"
#include "products/product_info_window.h"
#include "products/product_search_model.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Column widths in pixels: number and name share 334, the number's part
// following its length setting (24 characters gives half).
constexpr int kNumberAndNameWidth = 334;
constexpr int kNumberWidthAt24 = 167;
// Lower limits for short and long number settings; with either in force the columns no longer
// follow the plain proportion.
constexpr int kMinimumNumberWidth = 88;
constexpr int kMinimumNameWidth = 88;
constexpr int kAvailableWidth = 80;

} // namespace

// The criteria dialog, opened with the texts of the current search so that the user can amend
// them. The limits are set before the texts, so these are held to the same lengths as typed input.
TUIP3Tuotehaku::TUIP3Tuotehaku(QWidget* owner, const QString& number, const QString& name) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Tuotehaku"));
    setWindowTitle(QStringLiteral("Haetaan tuotteita"));
    EditTuotenumero = new QLineEdit(PanelForm);
    EditTuotenumero->setObjectName(QStringLiteral("EditTuotenumero"));
    EditTuotenumero->setMaxLength(OperatingConditionGroup().ProductNumberLength);
    EditTuotenumero->setText(number);
    EditTuotenimi = new QLineEdit(PanelForm);
    EditTuotenimi->setObjectName(QStringLiteral("EditTuotenimi"));
    EditTuotenimi->setMaxLength(OperatingConditionGroup().ProductNameLength);
    EditTuotenimi->setText(name);
    // Room for twenty wide letters in the current font, whatever the length settings allow.
    const int width = EditTuotenimi->fontMetrics().horizontalAdvance(QLatin1Char('W')) * 20;
    EditTuotenumero->setMinimumWidth(width);
    EditTuotenimi->setMinimumWidth(width);
    AddFieldRow(PanelLayout(), QStringLiteral("LblTuotenumero"), QStringLiteral("Tuotenumero"), EditTuotenumero);
    AddFieldRow(PanelLayout(), QStringLiteral("LblTuotenimi"), QStringLiteral("Tuotenimi"), EditTuotenimi);
    EditTuotenumero->setFocus();
}

TUIH3Tuotehaku::TUIH3Tuotehaku(QWidget* owner, const QString& number, const QString& name, TVEK1Database* database)
    : TVEK3Listform(owner), database_(database) {
    setObjectName(QStringLiteral("TUIH3Tuotehaku"));
    setWindowTitle(QStringLiteral("Tuotehaku"));
    WindowId = ListWindowId::TUIH3Tuotehaku;
    query_ = new TDQ1Tuotehaku(this, database);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* criteria = new QGridLayout;
    EditTuotenumero = new QLineEdit(central);
    EditTuotenumero->setObjectName(QStringLiteral("EditTuotenumero"));
    EditTuotenumero->setMaxLength(OperatingConditionGroup().ProductNumberLength);
    EditTuotenimi = new QLineEdit(central);
    EditTuotenimi->setObjectName(QStringLiteral("EditTuotenimi"));
    EditTuotenimi->setMaxLength(OperatingConditionGroup().ProductNameLength);
    // These fields only show what the grid was searched by; new criteria come through
    // MenuHHaeClick. Without focus they also leave the keyboard to the grid.
    for (QLineEdit* field : {EditTuotenumero, EditTuotenimi}) {
        field->setReadOnly(true);
        field->setFocusPolicy(Qt::NoFocus);
    }
    EditTuotenumero->setText(number);
    EditTuotenimi->setText(name);
    criteria->addWidget(new QLabel(QStringLiteral("Tuotenumero"), central), 0, 0);
    criteria->addWidget(EditTuotenumero, 0, 1);
    criteria->addWidget(new QLabel(QStringLiteral("Tuotenimi"), central), 0, 2);
    criteria->addWidget(EditTuotenimi, 0, 3);
    criteria->setColumnStretch(1, 1);
    criteria->setColumnStretch(3, 1);
    layout->addLayout(criteria);

    model_ = new ProductSearchModel(this);
    GridHaku = new QTableView(central);
    GridHaku->setObjectName(QStringLiteral("GridHaku"));
    GridHaku->setModel(model_);
    GridHaku->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridHaku->setSelectionMode(QAbstractItemView::SingleSelection);
    GridHaku->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridHaku->setAlternatingRowColors(true);
    GridHaku->verticalHeader()->setDefaultSectionSize(GridHaku->fontMetrics().height() + 6);
    GridHaku->verticalHeader()->setFixedWidth(14);
    GridHaku->horizontalHeader()->setStretchLastSection(false);
    // The model has to be set by now: a header without columns ignores the widths given to it.
    SetColumnWidths();
    layout->addWidget(GridHaku, 1);
    setCentralWidget(central);
    // Double click, toolbar button, menu item and the space key all accept through
    // MenuValitseClick, so they act alike.
    connect(GridHaku, &QTableView::doubleClicked, this, [this] { MenuValitseClick(); });

    // "Hae tuotteita" is the window's search; nothing here prints.
    TBHae->setText(QStringLiteral("Hae tuotteita"));
    TBHae->setToolTip(QStringLiteral("Hae tuotteita"));
    MenuHHae->setText(QStringLiteral("&Hae tuotteita"));
    // These actions belong to the base window, so they are hidden and not removed.
    for (QAction* print : {TBTulosta, SeparatorB2, MenuTEsikat, MenuTTulosta, MenuTN1})
        print->setVisible(false);
    TBHyvaksy->setVisible(true);
    connect(TBHyvaksy, &QAction::triggered, this, [this] { MenuValitseClick(); });
    connect(TBApua, &QAction::triggered, this, [this] { TBApuaClick(); });
    MenuValitse = AddMenuItem(MenuHae, QStringLiteral("MenuValitse"), QStringLiteral("&Hyväksy"));
    connect(MenuValitse, &QAction::triggered, this, [this] { MenuValitseClick(); });
    MenuNayta = AddMenu(menuBar(), QStringLiteral("MenuNayta"), QStringLiteral("&Näytä"));
    MenuNHintaikk = AddMenuItem(MenuNayta, QStringLiteral("MenuNHintaikk"), QStringLiteral("&Hintaikkuna"),
                                QKeySequence(Qt::CTRL | Qt::Key_H));
    connect(MenuNHintaikk, &QAction::triggered, this, [this] { MenuNHintaikkClick(); });

    InitWindow();
    // As wide as the grid's columns; showing widens it to its toolbars.
    int gridWidth = GridHaku->verticalHeader()->width() + 2 * GridHaku->frameWidth() +
                    GridHaku->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + layout->contentsMargins().left() +
                    layout->contentsMargins().right();
    // With a number length of 24 the columns add 167 + 167 + 80 = 414 pixels to the frame, scroll
    // bar and margins counted above.
    for (int column = 0; column < model_->columnCount(); ++column)
        gridWidth += GridHaku->columnWidth(column);
    resize(gridWidth, height());
}

TUIH3Tuotehaku::~TUIH3Tuotehaku() = default;

// Splits the shared width by the number's length setting. Length 30 gives 167 * 30 / 24 = 208 for
// the number and 334 - 208 = 126 for the name.
void TUIH3Tuotehaku::SetColumnWidths() {
    const int length = OperatingConditionGroup().ProductNumberLength;
    int numberWidth = kNumberWidthAt24;
    int nameWidth = kNumberWidthAt24;
    if (length != 24) {
        // Multiplying before dividing keeps the integer result close. Length 12 gives 83, which is
        // raised to 88 and leaves 246 for the name. Length 40 gives 278, and the name's remaining
        // 56 is raised to 88, so the two then exceed 334 together.
        numberWidth = qMax(kMinimumNumberWidth, kNumberWidthAt24 * length / 24);
        // A very long number setting would leave the name no room at all.
        nameWidth = qMax(kMinimumNameWidth, kNumberAndNameWidth - numberWidth);
    }
    GridHaku->setColumnWidth(0, numberWidth);
    GridHaku->setColumnWidth(1, nameWidth);
    GridHaku->setColumnWidth(2, kAvailableWidth);
}

void TUIH3Tuotehaku::RunSearch() {
    const QString number = EditTuotenumero->text();
    const QString name = EditTuotenimi->text();
    // With nothing to search by, the grid and the commands stay as they are.
    if (number.isEmpty() && name.isEmpty())
        return;
    query_->BuildQuery(number, name);
    // A refused search leaves the grid empty; Open has logged why.
    query_->Open();
    // The rows are copied before the query is closed, so the grid does not depend on an open
    // query.
    model_->SetRows(query_->Rows);
    query_->Close();
    // Setting the rows cleared the current one. Selecting the first lets the user accept at once.
    if (model_->rowCount() > 0)
        MoveTo(0);
    UpdatePrintSearch(false);
    // Accepting and the price window both work on the current row, so they are off when the search
    // found none.
    MenuValitse->setEnabled(model_->rowCount() > 0);
    TBHyvaksy->setEnabled(model_->rowCount() > 0);
    MenuNHintaikk->setEnabled(model_->rowCount() > 0);
}

// Blocks the caller until the window is closed. OpenSearchForm relies on this, as it frees the
// window straight after the call.
void TUIH3Tuotehaku::ShowModal() {
    // Qt applies a change of modality only when a window is shown, so this must come before show.
    setWindowModality(Qt::ApplicationModal);
    show();
    raise();
    activateWindow();
    GridHaku->setFocus();
    QEventLoop loop;
    // Lets closeEvent end the wait below; the loop itself lives on this call's stack.
    modalLoop_ = &loop;
    loop.exec();
}

void TUIH3Tuotehaku::closeEvent(QCloseEvent* event) {
    TVEK3Listform::closeEvent(event);
    if (modalLoop_)
        modalLoop_->quit();
}

std::int32_t TUIH3Tuotehaku::GetSelectedId() const {
    // Without a current row the index gives -1, RowAt returns null and the result is 0, which the
    // callers read as no choice.
    const ProductSearchRow* row = model_->RowAt(GridHaku->currentIndex().row());
    return row ? row->TuoteID : 0;
}

// Targets outside the grid are ignored, so stepping past either end keeps the current row and an
// empty grid is no special case.
void TUIH3Tuotehaku::MoveTo(int row) {
    if (row < 0 || row >= model_->rowCount())
        return;
    GridHaku->setCurrentIndex(model_->index(row, 0));
}

void TUIH3Tuotehaku::NextRow() {
    // With no current row this is -1 + 1 = 0, so the first step lands on the first row.
    MoveTo(GridHaku->currentIndex().row() + 1);
}

void TUIH3Tuotehaku::PriorRow() {
    MoveTo(GridHaku->currentIndex().row() - 1);
}

void TUIH3Tuotehaku::DBNavigatorClick(QAction* button) {
    if (button == DBNavigatorFirst)
        MoveTo(0);
    else if (button == DBNavigatorLast)
        MoveTo(model_->rowCount() - 1);
    else
        TVEK3Listform::DBNavigatorClick(button);
}

void TUIH3Tuotehaku::MenuHHaeClick() {
    TUIP3Tuotehaku criteria(this, EditTuotenumero->text(), EditTuotenimi->text());
    OwnWindowScope own(this);
    // Cancelling leaves the shown criteria and the found rows untouched.
    if (criteria.exec() != kModalResultOk)
        return;
    EditTuotenumero->setText(criteria.EditTuotenumero->text());
    EditTuotenimi->setText(criteria.EditTuotenimi->text());
    RunSearch();
}

void TUIH3Tuotehaku::MenuValitseClick() {
    // Must come before close: the owner answers by reading the selected id from this window, and
    // closing ends the loop that keeps it alive. With no row selected the owner gets 0 and fills
    // nothing, and the window closes all the same.
    SendWindowMessage(owner(), UM_PRODUCTLOOKUP, kProductLookupSearchAccepted);
    close();
}

void TUIH3Tuotehaku::MenuNHintaikkClick() {
    // An id of 0 means there is no row, and then nothing opens.
    if (const std::int32_t id = GetSelectedId())
        ShowPriceWindow(id);
}

void TUIH3Tuotehaku::ShowPriceWindow(std::int32_t productId) {
    OwnWindowScope own(this);
    ShowProductPriceWindow(this, productId, database_);
}

bool TUIH3Tuotehaku::FormKeyDown(QKeyEvent* key) {
    // Only the bare space key accepts; with a modifier it goes to the base window like other keys.
    // Returning true reports the key as used.
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        MenuValitseClick();
        return true;
    }
    return TVEK3Listform::FormKeyDown(key);
}

} // namespace orvel
