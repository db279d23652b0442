/*
 * Drives a report window from criteria to paper: the user sets dates, a customer group range and
 * picked parties, a build fills a work table from them, and a grid with a footer of totals shows
 * the rows. A report either comes as a declaration, which ApplyDeclaration turns into criteria,
 * columns and captions, or binds its own table with BindWorkTable and adds its columns itself.
 * MenuTMuodostaClick is the centre: it builds, filters, sums, shows the rows and then sets the
 * print commands. The work table's Ready flag tells the steps after a build whether there is a
 * result, and ColumnsBuilt tells whether the grid has its columns yet. A table must be bound
 * before a build can start.
 */
#include "reports/framework/report_window.h"

#include "core/format_masks.h"
#include "core/message_presenter.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/reports/month_rows.h"
#include "data/reports/report_work_table.h"
#include "data/session.h"
#include "list_print/print_factory.h"
#include "parties/customers/customer_group_range_prompt.h"
#include "parties/mailing/picked_rows.h"
#include "platform/store/store_error.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/form_building.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/framework/report_picks.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/help.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QSet>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

namespace orvel {

Q_LOGGING_CATEGORY(lcReports, "orvel.reports")

namespace {

constexpr int kCriteriaPanelHeight = 30; // pixels
constexpr int kDateFieldWidth = 90;      // pixels at the 8-point font
constexpr int kGroupFieldWidth = 36;     // pixels at the 8-point font

// A display-only field of the criteria panel.
QLineEdit* CriteriaField(QWidget* parent, const QString& name, int width) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    // Disabled, so the text cannot be typed over; the dates and groups change through their
    // prompts.
    field->setEnabled(false);
    field->setAlignment(Qt::AlignCenter);
    // Never narrower than the given width, wider with a larger font.
    field->setFixedWidth(std::max(width, field->fontMetrics().horizontalAdvance(QStringLiteral("00.00.0000")) + 16));
    return field;
}

// Puts a criterion's widgets after the ones already in the panel, before its
// closing stretch, which keeps them together at the left.
void InsertCriteria(QHBoxLayout* layout, std::initializer_list<QWidget*> widgets) {
    // The 18-pixel gaps inserted below are spacer items too, so a spacer counts as the closing
    // stretch only when it expands horizontally. An empty layout gives position -1, which is
    // answered with false.
    const auto isStretch = [layout](int at) {
        QLayoutItem* item = at >= 0 ? layout->itemAt(at) : nullptr;
        return item != nullptr && item->spacerItem() != nullptr &&
               (item->spacerItem()->expandingDirections() & Qt::Horizontal) != 0;
    };
    if (!isStretch(layout->count() - 1))
        layout->addStretch();
    // The widgets go in at the stretch's own position and push it to the right. The first call
    // with five widgets starts at 0 and leaves the stretch at 5; the next call puts its gap at 5
    // and its widgets from 6 on.
    int at = layout->count() - 1;
    // The first criterion gets no gap before it.
    if (at > 0)
        layout->insertSpacing(at++, 18);
    for (QWidget* widget : widgets)
        layout->insertWidget(at++, widget);
}

QToolButton* CriteriaButton(QWidget* parent, const QString& name, const QString& hint, const QIcon& icon) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setIcon(icon);
    button->setAutoRaise(true);
    return button;
}

// Work-table names held by the report windows of this program.
QSet<QString>& ClaimedWorkTables() {
    // One set shared by the report windows: ClaimWorkTableName adds a name, and the name leaves
    // the set when its window claims another or is destroyed.
    static QSet<QString> names;
    return names;
}

QString WorkTableNameOf(int number) {
    // Report number 12 gives RAP12.
    return QStringLiteral("RAP") + QString::number(number);
}

// Keeps the grid detached and the hourglass up while a build runs, and gives
// both back also when the build throws.
class BuildScope {
public:
    explicit BuildScope(GridFrame* grid) : grid_(grid) { grid_->DisableControls(); }
    ~BuildScope() {
        // The reload comes after the controls are back, so that it works on an attached grid.
        grid_->EnableControls();
        grid_->Reload();
    }
    // A copy would give the controls back a second time, so the scope cannot be copied.
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

private:
    // Constructed before the constructor's body and destroyed after the destructor's body, so the
    // hourglass also covers the reload at the end.
    BusyCursor cursor_;
    GridFrame* grid_;
};

// A grid column over a work-table field: cells and title left or right.
GridColumn ReportGridColumn(const QString& field, bool left, const QString& title, int width, ColumnFormat format) {
    GridColumn column;
    column.field = field;
    column.caption = title;
    column.pixels = width;
    column.titleAlignment = left ? Qt::AlignLeft : Qt::AlignRight;
    // The cells follow the title here; AddDeclaredColumns clears this again for a title-only
    // column.
    column.alignment = column.titleAlignment;
    column.format = format;
    return column;
}

} // namespace

// Reshapes the list window for reports: the search commands give way to the build command, and a
// criteria panel above a grid with a footer fills the centre. The panel and the grid start without
// criteria and columns, which ApplyDeclaration or a subclass adds later.
TVEK3Rapoform::TVEK3Rapoform(QWidget* owner) : TVEK3Listform(owner) {
    SeparatorB2->setVisible(false);
    TBHae->setVisible(false);
    TBCustom1->setVisible(true);
    // The build image.
    TBCustom1->setIcon(QIcon::fromTheme(QStringLiteral("system-run"), style()->standardIcon(QStyle::SP_MediaPlay)));
    TBCustom1->setToolTip(QStringLiteral("Muodosta"));
    TBCustom1->setText(QStringLiteral("Muodosta"));
    MenuHae->setEnabled(false);
    // Hidden but kept in the menu bar, because its action marks the place before which MenuValitse
    // and the sort command are inserted.
    MenuHae->menuAction()->setVisible(false);
    MenuHHae->setEnabled(false);

    // "&Muodosta", a separator and "Tulosta sä&hköinen" come after "&Tulosta".
    MenuTMuodosta = new QAction(TBCustom1->icon(), QStringLiteral("&Muodosta"), MenuTiedosto);
    MenuTMuodosta->setObjectName(QStringLiteral("MenuTMuodosta"));
    MenuTMuodosta->setShortcut(QKeySequence(Qt::Key_F2));
    MenuTN2 = new QAction(MenuTiedosto);
    MenuTN2->setObjectName(QStringLiteral("MenuTN2"));
    MenuTN2->setSeparator(true);
    MenuTSahkoinen = new QAction(QStringLiteral("Tulosta sä&hköinen"), MenuTiedosto);
    MenuTSahkoinen->setObjectName(QStringLiteral("MenuTSahkoinen"));
    MenuTiedosto->insertActions(MenuTN1, {MenuTMuodosta, MenuTN2, MenuTSahkoinen});

    MenuValitse = new QMenu(QStringLiteral("&Valitse"), this);
    MenuValitse->setObjectName(QStringLiteral("MenuValitse"));
    menuBar()->insertMenu(MenuHae->menuAction(), MenuValitse);

    PanelRapo = new QFrame(this);
    PanelRapo->setObjectName(QStringLiteral("PanelRapo"));
    PanelRapo->setFrameShape(QFrame::StyledPanel);
    PanelRapo->setFrameShadow(QFrame::Raised);
    PanelRapo->setMinimumHeight(kCriteriaPanelHeight);
    PanelRapo->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    PanelRapoLayout = new QHBoxLayout(PanelRapo);
    PanelRapoLayout->setContentsMargins(6, 2, 6, 2);
    PanelRapoLayout->setSpacing(6);

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("ReportArea"));
    GridForm = new TVEK3Grid(central);
    GridForm->setObjectName(QStringLiteral("GridForm"));
    GridFooter = new ReportGridFooter(
        GridForm->DBGrid,
        [this](int column) {
            const GridColumns& columns = GridForm->source()->Columns();
            // The position is tested against 0 and the column count before it is used as an index.
            // A hidden grid or a position outside the columns gives an empty footer cell.
            if (!GridForm->isVisible() || column < 0 || column >= static_cast<int>(columns.size()))
                return QString();
            return GridFormDBGridDrawFooterCell(column, columns[static_cast<size_t>(column)].field);
        },
        GridForm);
    GridFooter->setObjectName(QStringLiteral("GridFooter"));
    // Relies on TVEK3Grid having a QVBoxLayout: static_cast does not check it, so a change of that
    // layout has to be followed here. The zero spacing puts the footer right under the grid.
    auto* gridLayout = static_cast<QVBoxLayout*>(GridForm->layout());
    gridLayout->setSpacing(0);
    gridLayout->addWidget(GridFooter);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(PanelRapo);
    // Stretch 1 against the 0 of the closing stretch gives a visible grid the free height.
    layout->addWidget(GridForm, 1);
    // While the grid is hidden (before a build), the criteria stay under the
    // toolbar instead of floating in the middle of the window.
    layout->addStretch(0);
    setCentralWidget(central);

    connect(TBApua, &QAction::triggered, this, [this] {
        // A help context of 0 means that the help command opens nothing.
        if (HelpContext != 0)
            ShowHelpContents();
    });
    connect(TBCustom1, &QAction::triggered, this, [this] { MenuTMuodostaClick(); });
    connect(MenuTMuodosta, &QAction::triggered, this, [this] { MenuTMuodostaClick(); });
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });

    ReportTitle.clear();
    DateFrom = 0;
    DateTo = 0;
    MenuTSahkoinen->setVisible(true);
    // Must come after MenuTSahkoinen is created, since EnablePrint sets that action too.
    EnablePrint(false);
    ColumnsBuilt = 0;
    // Must not be 0, as RepaintGrid flips its sign to alternate between wider and narrower.
    RepaintStep = 1;
}

// The grid lets go of the data set before the owned table is destroyed, and the name is given back
// last, so that no other window can claim it while this table still exists.
TVEK3Rapoform::~TVEK3Rapoform() {
    // The subclass's work table is gone by now (a declared report's goes
    // below): only the grid lets go of it.
    if (workTable_ != nullptr && workTable_ == ownedTable_.get())
        workTable_->SetDataControls(nullptr);
    GridForm->SetDataSet(nullptr);
    workTable_ = nullptr;
    ownedTable_.reset();
    if (!claimedName_.isEmpty())
        ClaimedWorkTables().remove(claimedName_);
}

void TVEK3Rapoform::InitWindow() {
    // The hidden search button leaves no gap: Qt's toolbars size themselves.
    TVEK3Listform::InitWindow();
}

// The rows come from a build, so a refresh reads nothing and just answers 1.
std::uint8_t TVEK3Rapoform::RefreshList() {
    return 1;
}

// Moves the table's cursor first and then lets the grid follow it. Without an open table nothing
// happens.
void TVEK3Rapoform::NextRow() {
    if (workTable_ != nullptr && workTable_->VEKTable.Active()) {
        workTable_->VEKTable.Next();
        GridForm->FollowCursor();
    }
}

void TVEK3Rapoform::PriorRow() {
    if (workTable_ != nullptr && workTable_->VEKTable.Active()) {
        workTable_->VEKTable.Prior();
        GridForm->FollowCursor();
    }
}

void TVEK3Rapoform::EnablePrint(bool on) {
    TVEK3Listform::EnablePrint(on);
    // Electronic output needs a print factory as well as rows. The factory is looked up at each
    // call, so the action reflects the state at the latest EnablePrint.
    MenuTSahkoinen->setEnabled(on && CurrentGridPrintFactory() != nullptr);
}

// An accepted prompt sets both dates and refreshes the criteria on show; a cancelled one leaves
// everything as it was. Building again is left to the caller.
void TVEK3Rapoform::AskDateRange() {
    auto prompt = std::make_unique<TUIP3Aikavali>(this);
    prompt->SetStartDate(DateFrom);
    prompt->SetEndDate(DateTo);
    int result = 0;
    {
        // The inner block ends this scope as soon as the dialog closes, before its answer is used.
        OwnWindowScope scope(this);
        result = prompt->exec();
    }
    if (result == QDialog::Accepted) {
        DateFrom = prompt->GetStartDate();
        DateTo = prompt->GetEndDate();
        ShowCriteria();
    }
}

// The single-date form of AskDateRange: it reads and writes DateFrom alone and leaves DateTo as it
// is.
void TVEK3Rapoform::AskDate() {
    auto prompt = std::make_unique<TUIP3Aikapaiva>(this);
    prompt->SetDate(DateFrom);
    int result = 0;
    {
        OwnWindowScope scope(this);
        result = prompt->exec();
    }
    if (result == QDialog::Accepted) {
        DateFrom = prompt->GetDate();
        ShowCriteria();
    }
}

QString TVEK3Rapoform::FormatDateRange(bool withLabel) const {
    // A temporary ReportCriteria with just the dates, so that the window's texts follow the same
    // formatting rules as the criteria handed to a build.
    ReportCriteria criteria;
    criteria.DateFrom = DateFrom;
    criteria.DateTo = DateTo;
    return criteria.FormatDateRange(withLabel);
}

int TVEK3Rapoform::HasDateRange() const {
    // One date is enough, so a range open at either end counts as a range.
    return DateFrom != 0 || DateTo != 0 ? 1 : 0;
}

store::FilterExpr TVEK3Rapoform::DateRangeCondition(const QString& field) const {
    ReportCriteria criteria;
    criteria.DateFrom = DateFrom;
    criteria.DateTo = DateTo;
    return criteria.DateRangeCondition(field);
}

ReportCondition TVEK3Rapoform::FormatNumberRangeSql(std::int32_t from, std::int32_t to) {
    return ReportCriteria::FormatNumberRangeSql(from, to);
}

void TVEK3Rapoform::AddGridColumn(const QString& field, std::uint8_t leftAligned, const QString& title, int width,
                                  ColumnFormat format) {
    // Exactly 1 aligns left; any other value aligns right.
    GridForm->AddGridColumn(ReportGridColumn(field, leftAligned == 1, title, width, format));
    // Keeps ShowResults from adding the declared columns on top of these.
    ColumnsBuilt = 1;
}

void TVEK3Rapoform::RepaintGrid() {
    // A width change of one pixel, alternately wider and narrower, makes the
    // grid and its footer draw again wherever the window sits.
    GridForm->resize(GridForm->width() + RepaintStep, GridForm->height());
    // From 800 pixels one call gives 801 and the next 800 again, so repeated repaints do not make
    // the grid drift wider.
    RepaintStep = -RepaintStep;
    // A table view paints its rows on the viewport, so that is the widget to update.
    GridForm->DBGrid->viewport()->update();
    GridFooter->update();
}

// Puts a plain command, not a menu, on the menu bar. Inserted before the hidden search menu, it
// lands after MenuValitse, which was put at the same place earlier.
QAction* TVEK3Rapoform::AddSortAction(const char* objectName, std::function<void()> click) {
    auto* command = new QAction(QStringLiteral("&Lajittelu"), this);
    command->setObjectName(QString::fromLatin1(objectName));
    menuBar()->insertAction(MenuHae->menuAction(), command);
    connect(command, &QAction::triggered, this, std::move(click));
    return command;
}

// Sorts the rows already built, without a new build, and moves to the first one. A work table has
// to be bound before this is called.
void TVEK3Rapoform::ResortRows(int code) {
    GridForm->DisableControls();
    workTable_->SortBy(code);
    workTable_->VEKTable.First();
    GridForm->EnableControls();
    GridForm->Reload();
}

// Copies the window's present sort choice to chosenSort_, when there is one, so that the next
// build can read it.
void TVEK3Rapoform::PassSortCode() {
    if (chosenSort_ != nullptr)
        chosenSort_->SortCode = SortCode();
}

void TVEK3Rapoform::AddPeriodCriteria(const QString& label, const QString& hint, const QString& menuText) {
    auto* caption = new QLabel(label, PanelRapo);
    SBAikavali = CriteriaButton(PanelRapo, QStringLiteral("SBAikavali"), hint,
                                QIcon::fromTheme(QStringLiteral("x-office-calendar"),
                                                 style()->standardIcon(QStyle::SP_FileDialogDetailedView)));
    DateAlku = CriteriaField(PanelRapo, QStringLiteral("DateAlku"), kDateFieldWidth);
    DateLoppu = CriteriaField(PanelRapo, QStringLiteral("DateLoppu"), kDateFieldWidth);
    // The dash has to stand directly before DateLoppu: ApplyDeclaration hides it for a single-date
    // report by looking one position to the left of that field.
    InsertCriteria(PanelRapoLayout,
                   {caption, SBAikavali, DateAlku, new QLabel(QStringLiteral("-"), PanelRapo), DateLoppu});
    MenuVAikavali = MenuValitse->addAction(menuText);
    MenuVAikavali->setObjectName(QStringLiteral("MenuVAikavali"));
    MenuVAikavali->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F5));
    // The menu command and the button share one handler, so both rebuild the rows under the same
    // conditions.
    connect(MenuVAikavali, &QAction::triggered, this, [this] { MenuVAikavaliClick(); });
    connect(SBAikavali, &QToolButton::clicked, this, [this] { MenuVAikavaliClick(); });
}

void TVEK3Rapoform::AddGroupCriteria() {
    auto* caption = new QLabel(QStringLiteral("Asiakasryhmät"), PanelRapo);
    SBAsryhma = CriteriaButton(
        PanelRapo, QStringLiteral("SBAsryhma"), QStringLiteral("Asiakasryhmät"),
        QIcon::fromTheme(QStringLiteral("system-users"), style()->standardIcon(QStyle::SP_FileDialogListView)));
    NumRyhmasta = CriteriaField(PanelRapo, QStringLiteral("NumRyhmasta"), kGroupFieldWidth);
    NumRyhmaan = CriteriaField(PanelRapo, QStringLiteral("NumRyhmaan"), kGroupFieldWidth);
    // CriteriaField has already widened both fields to hold a full date, so their width is set
    // anew here for three digits.
    for (QLineEdit* field : {NumRyhmasta, NumRyhmaan}) {
        // Three digits: a code of at most 999, shown empty for 0.
        field->setFixedWidth(
            std::max(kGroupFieldWidth, field->fontMetrics().horizontalAdvance(QStringLiteral("000")) + 16));
        field->setMaxLength(3);
    }
    InsertCriteria(PanelRapoLayout,
                   {caption, SBAsryhma, NumRyhmasta, new QLabel(QStringLiteral("-"), PanelRapo), NumRyhmaan});
    MenuVAsiaryhm = new QAction(QStringLiteral("A&siakasryhmät"), MenuValitse);
    MenuVAsiaryhm->setObjectName(QStringLiteral("MenuVAsiaryhm"));
    MenuVAsiaryhm->setShortcut(QKeySequence(Qt::Key_F5));
    auto* separator = new QAction(MenuValitse);
    separator->setSeparator(true);
    // The group command goes to the top of the menu, whatever was added before it. In an empty
    // menu there is no first action, and a null position makes insertActions append.
    QAction* first = MenuValitse->actions().isEmpty() ? nullptr : MenuValitse->actions().constFirst();
    MenuValitse->insertActions(first, {MenuVAsiaryhm, separator});
    connect(MenuVAsiaryhm, &QAction::triggered, this, [this] { MenuVAsiaryhmClick(); });
    connect(SBAsryhma, &QToolButton::clicked, this, [this] { MenuVAsiaryhmClick(); });
}

// The field's text is the only place where the range is kept. An empty or non-numeric text gives
// 0, as does a report without group criteria.
std::int32_t TVEK3Rapoform::GroupFrom() const {
    return NumRyhmasta != nullptr ? NumRyhmasta->text().trimmed().toInt() : 0;
}

std::int32_t TVEK3Rapoform::GroupTo() const {
    return NumRyhmaan != nullptr ? NumRyhmaan->text().trimmed().toInt() : 0;
}

// A 0 is written as an empty text, which GroupFrom and GroupTo read back as 0. Codes have to stay
// within three digits, because the field's maximum length cuts longer ones: 1234 would read back
// as 123.
void TVEK3Rapoform::SetGroupRange(std::int32_t from, std::int32_t to) {
    if (NumRyhmasta == nullptr || NumRyhmaan == nullptr)
        return;
    NumRyhmasta->setText(from != 0 ? QString::number(from) : QString());
    NumRyhmaan->setText(to != 0 ? QString::number(to) : QString());
}

void TVEK3Rapoform::ShowPeriodFields() {
    // The date fields exist only after AddPeriodCriteria, so a report without a period passes
    // through here with both pointers null.
    if (DateAlku != nullptr)
        DateAlku->setText(FormatShortDate(DateFrom));
    if (DateLoppu != nullptr)
        DateLoppu->setText(FormatShortDate(DateTo));
}

void TVEK3Rapoform::MenuVAikavaliClick() {
    if (declared_ && declaration_.period.has_value() && declaration_.period->single)
        AskDate();
    else
        AskDateRange();
    // A visible grid means that a result is on show, so it is built again for the dates now set.
    // Before the first build the user starts it.
    if (GridForm->isVisible())
        MenuTMuodostaClick();
}

void TVEK3Rapoform::MenuVAsiaryhmClick() {
    // The old range is kept to tell afterwards whether an accepted prompt changed anything.
    const std::int32_t from = GroupFrom();
    const std::int32_t to = GroupTo();
    auto prompt = std::make_unique<TUIP3Asiaryhm>(this);
    // The narrowing to 16 bits loses nothing, as the fields hold at most three characters.
    prompt->SetRange(static_cast<std::int16_t>(from), static_cast<std::int16_t>(to));
    int result = 0;
    {
        OwnWindowScope scope(this);
        result = prompt->exec();
    }
    if (result != QDialog::Accepted)
        return;
    SetGroupRange(prompt->FirstGroup(), prompt->LastGroup());
    // The fields are read back and compared, so accepting the same range causes no work. Without a
    // finished build the new range just waits in the fields for the next one.
    if ((GroupFrom() != from || GroupTo() != to) && workTable_ != nullptr && workTable_->Ready)
        GroupRangeChanged();
}

// Gives the window a work-table name that no other report window here holds. The report's number
// is tried first; if it is 0 or its name is taken, the session counter runs on until it meets a
// free name. With RAP12 taken and the counter at 3, report 12 gets RAP4, or RAP5 if RAP4 is also
// held.
QString TVEK3Rapoform::ClaimWorkTableName(int reportNumber) {
    QSet<QString>& claimed = ClaimedWorkTables();
    // The window's own name is released first; otherwise claiming the same number again would
    // collide with itself and move to a counter name.
    if (!claimedName_.isEmpty()) {
        claimed.remove(claimedName_);
        claimedName_.clear();
    }
    QString name = reportNumber != 0 ? WorkTableNameOf(reportNumber) : QString();
    while (name.isEmpty() || claimed.contains(name))
        name = WorkTableNameOf(++GetSession()->ReportCounter);
    claimed.insert(name);
    claimedName_ = name;
    return name;
}

// Connects the grid to a table without taking ownership. The previous table is told to drop its
// controls first, so it must still exist at this point. Null only disconnects.
void TVEK3Rapoform::BindWorkTable(TDR3Raportti* table) {
    if (workTable_ != nullptr)
        workTable_->SetDataControls(nullptr);
    workTable_ = table;
    if (table == nullptr) {
        GridForm->SetDataSet(nullptr);
        return;
    }
    // The table is opened before the grid gets its data set.
    if (!table->VEKTable.Active())
        table->OpenTable();
    table->SetDataControls(GridForm);
    GridForm->SetDataSet(&table->VEKTable);
}

bool TVEK3Rapoform::IsEmpty() const {
    return workTable_ == nullptr || workTable_->IsEmpty();
}

// Runs one build from criteria to shown rows. When the table or a needed criterion is missing it
// returns without a message and leaves what is on show untouched. Failures are told to the user
// here and do not reach the caller as standard exceptions.
void TVEK3Rapoform::MenuTMuodostaClick() {
    if (workTable_ == nullptr || !CanBuild())
        return;
    try {
        // Declared before the snapshot, so it outlives it and the grid comes back last. Both have
        // ended before the catch block runs, so an error message appears with the grid attached
        // and the hourglass gone.
        BuildScope scope(GridForm);
        // Every build reads one state of the data set, whatever other copies
        // save meanwhile, and starts from an empty table with no filter or
        // sort (the snapshot empties it before its reads begin), so a build
        // after a failed one gives the same rows as a first build.
        ReportSnapshot snapshot(*workTable_);
        // Cleared before the build, so that a Ready seen afterwards comes from this build and a
        // failure kept from an earlier one is not told again.
        workTable_->Ready = false;
        workTable_->CaughtFailure = nullptr;
        BuildReport();
        // Reached only when BuildReport returns; an exception skips it and the filtering below.
        snapshot.Finish();
        // A module that catches its own failure (and logs it) leaves Ready 0.
        if (workTable_->Ready)
            ApplyGroupFilter();
    } catch (const std::exception& error) {
        ReportBuildFailure(&error);
    }
    // Covers the build that returned normally but did not get Ready. A thrown failure has already
    // been shown by the catch block, which failureShown_ records, so the user gets one message.
    // The exchange empties CaughtFailure, so the table does not hold on to the exception.
    if (!workTable_->Ready && !failureShown_)
        ReportCaughtFailure(std::exchange(workTable_->CaughtFailure, nullptr));
    failureShown_ = false;
    GridForm->Reload();
    // The window is fitted only when this build brought the first columns; later builds keep the
    // size the user has given it.
    const std::uint8_t columnsBefore = ColumnsBuilt;
    ShowResults();
    if (columnsBefore == 0 && ColumnsBuilt == 1)
        FitWidthToColumns();
    // Goes by the rows rather than by success, so a build that leaves no rows also leaves printing
    // disabled.
    EnablePrint(!IsEmpty());
}

void TVEK3Rapoform::FitWidthToColumns() {
    // The window's width in the report's figures assumes a smaller font: it
    // grows until every column shows, and never shrinks.
    QTableView* grid = GridForm->DBGrid;
    // Columns, row header, both frame edges, a scroll bar and 4 spare pixels. With 700 + 20 + 2 *
    // 1 + 16 + 4 = 742, a window 640 wide grows to 742 and one 800 wide stays.
    const int needed = grid->horizontalHeader()->length() + grid->verticalHeader()->sizeHint().width() +
                       2 * grid->frameWidth() + grid->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4;
    if (needed > width())
        resize(needed, height());
}

void TVEK3Rapoform::ApplyGroupFilter() {
    if (workTable_ == nullptr)
        return;
    // The condition is set before the sums and the count, so that they are taken with the filter
    // in force.
    workTable_->ApplyCondition(RowFilter().condition);
    if (declared_) {
        workTable_->SumColumns(DeclaredTotals());
        // Counted only for an average: a count is one more statement per build.
        const bool averaged = std::any_of(declaration_.columns.begin(), declaration_.columns.end(),
                                          [](const ReportColumn& c) { return c.formula == FooterFormula::Average; });
        shownRows_ = averaged ? workTable_->VEKTable.RecordCount() : 0;
    } else {
        workTable_->SumTotals(TotalFlags);
    }
    GridForm->Reload();
    RepaintGrid();
}

QString TVEK3Rapoform::GridFormDBGridDrawFooterCell(int column, const QString& field) {
    if (!declared_ || workTable_ == nullptr)
        return {};
    // The label takes the first column whatever is declared for it, so a total declared there is
    // not drawn. After that a formula goes before a plain total.
    if (column == 0)
        return declaration_.footerLabel;
    const ReportColumn* declared = DeclaredColumn(field);
    if (declared == nullptr)
        return {};
    if (declared->formula != FooterFormula::None) {
        const std::optional<double> value = FooterFormulaValue(*declared);
        // No value gives an empty cell, whereas a value of 0 is still written out.
        return value ? FormatDecimals(*value, declared->totalDecimals) : QString();
    }
    if (!declared->totalled)
        return {};
    return FormatDecimals(workTable_->TotalOf(declared->field), declared->totalDecimals);
}

std::optional<double> TVEK3Rapoform::FooterFormulaValue(const ReportColumn& column) const {
    if (workTable_ == nullptr)
        return std::nullopt;
    switch (column.formula) {
    case FooterFormula::PercentOf: {
        const double whole = workTable_->TotalOf(column.whole);
        // The sign follows the part alone, since the whole is taken without its sign: part 25 of
        // whole -200 gives 12.5, and part -50 gives -25. A whole that is zero at two decimals
        // gives 0 instead of a division.
        return IsZeroAt(whole, 2) ? 0.0 : workTable_->TotalOf(column.part) * 100 / std::abs(whole);
    }
    case FooterFormula::ChangeOf:
        return ChangePercent(workTable_->TotalOf(column.part), workTable_->TotalOf(column.whole));
    case FooterFormula::Average:
        // Divides by the row count ApplyGroupFilter stored, so a total of 90 over 4 rows gives
        // 22.5. No rows give 0.
        return shownRows_ > 0 ? workTable_->TotalOf(column.field) / static_cast<double>(shownRows_) : 0.0;
    case FooterFormula::None:
        break;
    }
    return std::nullopt;
}

QString TVEK3Rapoform::PrintSubtitle() const {
    // Without a declared label the subtitle is the labelled date range. With one it is the label
    // and the text of the first pick; further picks do not appear.
    if (!declared_ || declaration_.subtitleLabel.isEmpty())
        return FormatDateRange(true);
    QString subtitle = declaration_.subtitleLabel + QStringLiteral(" : ") +
                       (pickFields_.empty() ? QString() : pickFields_.front()->text());
    if (declaration_.subtitlePeriod)
        subtitle += QStringLiteral("      ") + FormatDateRange(true);
    return subtitle;
}

// Collects what the window shows at this moment for the print factory. The grid, model and data
// set are passed as pointers, so the request must be used while the window lives and its table
// stays bound.
GridPrintRequest TVEK3Rapoform::PrintRequest(GridPrintMode mode) {
    GridPrintRequest request;
    request.owner = this;
    request.mode = mode;
    request.grid = GridForm->DBGrid;
    request.model = GridForm->source();
    request.dataSet = workTable_ != nullptr ? &workTable_->VEKTable : nullptr;
    // The window title, so a period or pick shown in the caption is printed too.
    request.title = windowTitle();
    request.subtitle = PrintSubtitle();
    request.totals = PrintTotalColumns();
    request.fontSize = declaration_.printFontSize;
    request.vatNumber = static_cast<std::uint8_t>(PrintOption());
    return request;
}

void TVEK3Rapoform::PrintReport(GridPrintMode mode) {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || workTable_ == nullptr)
        return;
    const GridPrintRequest request = PrintRequest(mode);
    OwnWindowScope scope(this);
    factory->PrintGridListWithTotals(request);
}

void TVEK3Rapoform::MenuTTulostaClick(QAction* sender) {
    if (!IsEmpty())
        PrintReport(GridPrintModeOfTag(ActionTag(sender)));
}

// Builds and prints the report once for each party, in the list's order, putting the party in pick
// n. It stops at the first party whose build cannot start or does not become ready, and leaves the
// rest unprinted. The last party tried stays in the window as its pick.
void TVEK3Rapoform::PrintForEachPick(std::size_t n, const std::vector<PickedParty>& parties, GridPrintMode mode) {
    if (workTable_ == nullptr || CurrentGridPrintFactory() == nullptr)
        return;
    for (const PickedParty& party : parties) {
        // ShowPick rather than SetPicked, which would start a build of its own when the grid is
        // visible and so build every party twice.
        ShowPick(n, party);
        if (!CanBuild())
            return;
        MenuTMuodostaClick();
        if (!workTable_->Ready)
            return;
        PrintReport(mode);
    }
}

void TVEK3Rapoform::MenuTSahkoinenClick() {
    GridPrintFactory* factory = CurrentGridPrintFactory();
    if (factory == nullptr || IsEmpty() || ExportFileName.isEmpty())
        return;
    const QString path = PathInsideDirectory(Settings().WorkDirectory, ExportFileName);
    // An empty path means that the file name was not accepted within the work directory, and the
    // export stops before anything is written.
    if (path.isEmpty())
        throw std::runtime_error(QStringLiteral("Tiedostonimi %1 ei kelpaa").arg(ExportFileName).toStdString());
    GridPrintRequest request = PrintRequest(GridPrintMode::Direct);
    // The export has its own set of totals, which replaces the one chosen for printing.
    request.totals = ExportTotalColumns();
    OwnWindowScope scope(this);
    factory->ExportGridListToXls(request, path);
}

// Sets up the whole window from a declaration: table, title, criteria, then the window's size.
// ownedTable_ must exist before the call. The columns are not added here but by ShowResults after
// the first build.
void TVEK3Rapoform::ApplyDeclaration(const ReportDeclaration& declaration) {
    // Kept as a copy, because clicks, captions and footers read it long after this call and
    // SetColumns changes its columns.
    declaration_ = declaration;
    declared_ = true;
    if (!declaration.footer)
        GridFooter->setVisible(false);
    if (!declaration.objectName.isEmpty())
        setObjectName(declaration.objectName);
    // A 0 makes ClaimWorkTableName take the name from the session counter instead of the report
    // number.
    ownedTable_->PrepareWorkTable(ClaimWorkTableName(declaration.counterTable ? 0 : declaration.number), 1);
    ReportTitle = declaration.title;
    setWindowTitle(ReportTitle);
    BindWorkTable(ownedTable_.get());
    GridForm->setVisible(ownedTable_->Ready);
    ExportFileName = declaration.exportFile;
    HelpContext = declaration.helpContext;
    // The panel and the menu fill in the order of the calls, so the period's place is decided by
    // whether it is added before or after the picks.
    const bool periodFirst = declaration.period.has_value() && !declaration.period->afterPicks;
    if (periodFirst)
        AddPeriodCriteria(declaration.period->label, declaration.period->hint, declaration.period->menuText);
    if (declaration.customerGroups)
        AddGroupCriteria();
    // Every pick starts empty. The same position n is used in picked_, pickFields_ and
    // declaration_.picks, so the picks must be added in their declared order.
    picked_.assign(declaration.picks.size(), PickedParty{});
    for (std::size_t n = 0; n < declaration.picks.size(); ++n)
        AddPickCriteria(n, declaration.picks[n]);
    if (declaration.period.has_value() && !periodFirst)
        AddPeriodCriteria(declaration.period->label, declaration.period->hint, declaration.period->menuText);
    if (MenuVAikavali != nullptr && declaration.period.has_value()) {
        // Replaces the default name that AddPeriodCriteria gave the command.
        MenuVAikavali->setObjectName(declaration.period->commandName);
        if (declaration.period->separated)
            MenuValitse->insertSeparator(MenuVAikavali);
    }
    if (declaration.period.has_value() && declaration.period->single && DateLoppu != nullptr) {
        // One date: the second field and its dash are not shown.
        const int at = PanelRapoLayout->indexOf(DateLoppu);
        DateLoppu->setVisible(false);
        // The dash is the label just before the hidden field, as AddPeriodCriteria placed it.
        if (QLayoutItem* dash = at > 0 ? PanelRapoLayout->itemAt(at - 1) : nullptr; dash && dash->widget())
            dash->widget()->setVisible(false);
    }
    WindowId = declaration.number;
    InitWindow();
    // Comes after InitWindow, so the declared width has the last word. A width of 0 or less leaves
    // the size alone.
    if (declaration.width > 0)
        resize(declaration.width, height());
}

// Adds a label, a button and a display-only field as one criterion. Nothing is connected here: the
// caller gets the button through the last argument, which may be null, and connects it. The panel
// owns the widgets.
QLineEdit* TVEK3Rapoform::AddPartyCriteria(const QString& label, const QString& buttonName, const QString& hint,
                                           const QString& fieldName, int fieldWidth, QToolButton** button) {
    auto* caption = new QLabel(label, PanelRapo);
    auto* speed = CriteriaButton(
        PanelRapo, buttonName, hint,
        QIcon::fromTheme(QStringLiteral("edit-find"), style()->standardIcon(QStyle::SP_FileDialogContentsView)));
    auto* field = new QLineEdit(PanelRapo);
    field->setObjectName(fieldName);
    field->setEnabled(false);
    field->setFixedWidth(fieldWidth);
    InsertCriteria(PanelRapoLayout, {caption, speed, field});
    if (button != nullptr)
        *button = speed;
    return field;
}

void TVEK3Rapoform::AddPickCriteria(std::size_t n, const ReportPick& pick) {
    QToolButton* button = nullptr;
    QLineEdit* field = AddPartyCriteria(
        pick.label, pick.buttonName.isEmpty() ? QStringLiteral("SB") + pick.fieldName : pick.buttonName, pick.hint,
        pick.fieldName, pick.fieldWidth, &button);
    pickFields_.push_back(field);
    QAction* command = MenuValitse->addAction(pick.menuText);
    command->setObjectName(pick.commandName.isEmpty() ? QStringLiteral("MenuV") + pick.fieldName : pick.commandName);
    command->setShortcut(pick.shortcut);
    // The position is captured by value, so it stays valid after this call has returned.
    connect(command, &QAction::triggered, this, [this, n] { PickClick(n); });
    connect(button, &QToolButton::clicked, this, [this, n] { PickClick(n); });
}

ReportCriteria TVEK3Rapoform::Criteria() const {
    ReportCriteria criteria;
    criteria.DateFrom = DateFrom;
    criteria.DateTo = DateTo;
    criteria.GroupFrom = GroupFrom();
    criteria.GroupTo = GroupTo();
    criteria.Picks = picked_;
    return criteria;
}

// Takes a pick and builds again if a result is already on show.
void TVEK3Rapoform::SetPicked(std::size_t n, const PickedParty& party) {
    ShowPick(n, party);
    if (GridForm->isVisible())
        MenuTMuodostaClick();
}

void TVEK3Rapoform::ShowPick(std::size_t n, const PickedParty& party) {
    // at() throws on a position outside the picks, before any field has changed.
    picked_.at(n) = party;
    pickFields_.at(n)->setText(party.text);
    ShowCriteria();
}

void TVEK3Rapoform::PickClick(std::size_t n) {
    // One picker at a time: while picker_ is set, further clicks are ignored.
    if (picker_ || n >= declaration_.picks.size())
        return;
    PickerRequest request;
    request.owner = this;
    request.text = picked_[n].text;
    request.number = picked_[n].id;
    request.flag = declaration_.picks[n].flag;
    // Remembers which pick the picker serves, since the message that accepts a choice does not say
    // so.
    pickerFor_ = n;
    picker_ = CreatePicker(declaration_.picks[n].kind, request);
    // The declaration's own preparation runs before the picker is shown.
    if (picker_ && declaration_.picks[n].open)
        declaration_.picks[n].open(picker_);
    if (picker_)
        picker_->show();
}

void TVEK3Rapoform::PickAccepted(int) {
    if (!picker_)
        return;
    const std::size_t n = pickerFor_;
    if (n >= declaration_.picks.size()) {
        ClosePicker(picker_);
        return;
    }
    // The choice has to be read before the picker is closed. Closing comes before SetPicked, which
    // may run a whole build.
    const PickedParty party = ReadPick(declaration_.picks[n], picker_);
    ClosePicker(picker_);
    // Accepting without a choice keeps the earlier pick.
    if (party.IsMade())
        SetPicked(n, party);
}

void TVEK3Rapoform::ChildClosed(int) {
    ClosePicker(picker_);
    if (declared_ && declaration_.focusGridAfterPicker && GridForm->isVisible())
        GridForm->setFocus();
}

// Tells whether the criteria suffice. An undeclared report needs at least one date. A declared one
// needs what its period asks for and every pick made; with neither period nor picks it can be
// built at once.
bool TVEK3Rapoform::CanBuild() {
    if (!declared_)
        return HasDateRange() == 1;
    if (declaration_.period.has_value()) {
        const ReportPeriod& period = *declaration_.period;
        // With only the end date set, a single date or a StartDate need refuses the build, while
        // the ordinary need accepts it. A need of Nothing passes without dates, unless the period
        // is a single date.
        const bool dated = period.single || period.need == PeriodNeed::StartDate ? DateFrom != 0
                           : period.need == PeriodNeed::Nothing                  ? true
                                                                                 : HasDateRange() == 1;
        if (!dated)
            return false;
    }
    for (const PickedParty& party : picked_) {
        if (!party.IsMade())
            return false;
    }
    return true;
}

void TVEK3Rapoform::BuildReport() {
    // The sort code has to be in place before Build starts.
    PassSortCode();
    if (workTable_ != nullptr)
        workTable_->Build(Criteria());
}

// The condition ApplyGroupFilter puts on the finished rows. Reports without customer groups get an
// empty one.
ReportCondition TVEK3Rapoform::RowFilter() const {
    if (declared_ && declaration_.customerGroups)
        return FormatNumberRangeSql(GroupFrom(), GroupTo());
    return {};
}

QString TVEK3Rapoform::DeclaredCaption() const {
    if (!declared_)
        return ReportTitle;
    return CaptionIn(declaration_.caption);
}

// Forms the window title in the declared way. LabelledPeriod and Pick join their text without
// adding a space, so any space must come from the joined texts. A missing period, pick or date
// leaves the bare title where the case tests for it.
QString TVEK3Rapoform::CaptionIn(ReportCaption form) const {
    switch (form) {
    case ReportCaption::Period:
        if (!declaration_.period.has_value())
            return ReportTitle;
        return ReportTitle + QStringLiteral(" ") +
               (declaration_.period->single ? FormatShortDate(DateFrom) : FormatDateRange(false));
    case ReportCaption::LabelledPeriod:
        return ReportTitle + FormatDateRange(true);
    case ReportCaption::Title:
        return ReportTitle;
    case ReportCaption::Pick:
        return ReportTitle +
               (declaration_.captionPick < picked_.size() ? picked_[declaration_.captionPick].text : QString());
    case ReportCaption::ForPeriod:
    case ReportCaption::ForDates:
        if (HasDateRange() == 0)
            return ReportTitle;
        // ForPeriod puts a space before the dates in any case, but ForDates leaves it out when
        // only the end date is set.
        return ReportTitle + QStringLiteral(" ajalle") +
               (form == ReportCaption::ForPeriod || DateFrom != 0 ? QStringLiteral(" ") : QString()) +
               FormatDateRange(false);
    }
    return ReportTitle;
}

// Rewrites the title and the criteria fields from the stored dates and picks, so it has to be
// called after either changes. The group fields are left out, since they are themselves the stored
// values.
void TVEK3Rapoform::ShowCriteria() {
    setWindowTitle(DeclaredCaption());
    ShowPeriodFields();
    for (std::size_t n = 0; n < pickFields_.size(); ++n)
        pickFields_[n]->setText(picked_[n].text);
}

void TVEK3Rapoform::ShowResults() {
    const bool ready = workTable_ != nullptr && workTable_->Ready;
    GridForm->setVisible(ready);
    // Happens once; later builds find ColumnsBuilt set and keep the columns they have.
    if (ColumnsBuilt == 0 && declared_)
        AddDeclaredColumns();
    if (ready)
        GridForm->DBGrid->setFocus();
}

void TVEK3Rapoform::AddDeclaredColumns() {
    for (const ReportColumn& column : declaration_.columns) {
        // A blank zero goes first, then fixed decimals. With 2 decimals a column gets ZeroBlank(2)
        // or Fixed(2); a negative count without blankZero leaves the format at its default.
        const ColumnFormat format = column.blankZero       ? ColumnFormat::ZeroBlank(column.decimals)
                                    : column.decimals >= 0 ? ColumnFormat::Fixed(column.decimals)
                                                           : ColumnFormat{};
        GridColumn grid = ReportGridColumn(column.field, column.left, column.caption, column.width, format);
        // The declared side then holds for the title alone.
        if (column.titleOnly)
            grid.alignment = {};
        grid.compute = column.compute;
        grid.reads = column.reads;
        grid.fits = column.fits;
        GridForm->AddGridColumn(std::move(grid));
    }
    ColumnsBuilt = 1;
}

// Replaces the columns of a report already set up. Totals are not summed here: ApplyGroupFilter
// does that from the new list the next time it runs.
void TVEK3Rapoform::SetColumns(std::vector<ReportColumn> columns) {
    declaration_.columns = std::move(columns);
    // The old columns are removed first, as AddDeclaredColumns only appends.
    GridForm->source()->SetColumns({});
    ColumnsBuilt = 0;
    AddDeclaredColumns();
}

// Finds the first column with the field's name, in any letter case. The pointer leads into the
// declaration's list and is no longer valid once SetColumns has replaced it.
const ReportColumn* TVEK3Rapoform::DeclaredColumn(const QString& field) const {
    for (const ReportColumn& column : declaration_.columns) {
        if (column.field.compare(field, Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

std::vector<ReportTotal> TVEK3Rapoform::DeclaredTotals() const {
    std::vector<ReportTotal> totals;
    // The first entry for a field wins, so the columns must be gone through before the formulas: a
    // total the column declares without CentsFirst keeps that rounding even when a formula also
    // uses it.
    const auto add = [&totals](const QString& field, bool centsFirst) {
        for (const ReportTotal& total : totals) {
            if (total.field.compare(field, Qt::CaseInsensitive) == 0)
                return;
        }
        totals.push_back({field, centsFirst});
    };
    for (const ReportColumn& column : declaration_.columns) {
        if (column.totalled || column.formula == FooterFormula::Average)
            add(column.field, column.rounding == TotalRounding::CentsFirst);
    }
    // A formula's totals as their own columns add them, else cents first.
    for (const ReportColumn& column : declaration_.columns) {
        if (column.formula == FooterFormula::PercentOf || column.formula == FooterFormula::ChangeOf) {
            add(column.part, true);
            add(column.whole, true);
        }
    }
    return totals;
}

// Gives the printed columns as positions counted from 1, with 0 for an unused place. Printed
// columns at indexes 3 and 5 give 4, 6, 0, 0, 0, 0. There are six places, so printed columns
// beyond the sixth are passed over.
std::array<int, 6> TVEK3Rapoform::PrintTotalColumns() const {
    if (!declared_)
        return PrintTotals;
    std::array<int, 6> positions{};
    std::size_t next = 0;
    const GridColumns& shown = GridForm->source()->Columns();
    for (const ReportColumn& column : declaration_.columns) {
        if (!column.printed || next == positions.size())
            continue;
        // The position is that in the grid's column list, not in the declaration. A declared
        // column that the grid lacks takes no place.
        for (std::size_t at = 0; at < shown.size(); ++at) {
            if (shown[at].field.compare(column.field, Qt::CaseInsensitive) == 0) {
                positions[next++] = static_cast<int>(at) + 1;
                break;
            }
        }
    }
    return positions;
}

// Logs the failure, empties the table and tells the user. A refusal is logged as information,
// since the report itself turned the build down; other failures are logged as warnings. Null means
// that the cause is not known here.
void TVEK3Rapoform::ReportBuildFailure(const std::exception* error) {
    QString detail;
    // A dynamic_cast of a null pointer gives null, so a call without an error falls through to the
    // last branch.
    const auto* refusal = dynamic_cast<const ReportRefusal*>(error);
    if (refusal != nullptr) {
        qCInfo(lcReports) << "build of" << windowTitle() << "refused:" << refusal->text();
    } else if (const auto* storeError = dynamic_cast<const store::StoreError*>(error)) {
        qCWarning(lcReports) << "build of" << windowTitle() << "failed:" << storeError->code() << storeError->message();
        detail = storeError->Describe();
    } else if (error != nullptr) {
        qCWarning(lcReports) << "build of" << windowTitle() << "failed:" << error->what();
        detail = QString::fromUtf8(error->what());
    } else {
        // The module logged what failed.
        qCWarning(lcReports) << "build of" << windowTitle() << "was not completed";
    }
    // Tells MenuTMuodostaClick that the message has been given.
    failureShown_ = true;
    if (workTable_ != nullptr) {
        workTable_->Ready = false;
        try {
            // No half-built rows stay behind to be shown or printed.
            workTable_->ClearWorkTable();
        } catch (const std::exception& clearError) {
            // A failure to empty the table is only logged, so that the message below still tells
            // the first cause.
            qCWarning(lcReports) << "emptying" << workTable_->TableName << "failed:" << clearError.what();
        }
    }
    // A refusal says what is wrong itself; any other failure says first that the build failed.
    CurrentPresenter().Show(QStringLiteral("Virhe"),
                            refusal != nullptr ? refusal->text()
                                               : QStringLiteral("Raportin muodostus epäonnistui.") +
                                                     (detail.isEmpty() ? QString() : QStringLiteral("\n") + detail),
                            MessageIcon::Error, MessageButtons::Ok);
}

// Tells of a failure that a module caught and kept instead of throwing. An empty pointer or an
// exception of another type ends in the message without a cause.
void TVEK3Rapoform::ReportCaughtFailure(std::exception_ptr caught) {
    if (caught) {
        try {
            std::rethrow_exception(caught);
        } catch (const std::exception& error) {
            // Reported inside the handler, where the exception object is sure to be alive.
            ReportBuildFailure(&error);
            return;
        } catch (...) {
            // Not a failure with a text: told without its cause.
        }
    }
    ReportBuildFailure(nullptr);
}

// Handles the picker and row messages and answers true for them, leaving result as it was. Any
// other message goes on to the list window.
bool TVEK3Rapoform::WindowMessage(int message, int wParam, int lParam, int& result) {
    switch (message) {
    case UM_CHILDCLOSED:
        ChildClosed(wParam);
        return true;
    case UM_PICKACCEPTED:
        PickAccepted(wParam);
        return true;
    case UM_ROWCHANGED:
        RowChanged();
        return true;
    default:
        return TVEK3Listform::WindowMessage(message, wParam, lParam, result);
    }
}

} // namespace orvel
