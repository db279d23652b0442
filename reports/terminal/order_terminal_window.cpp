/*
 * Shows the lines of the order-terminal file and runs the two commands that use the file up:
 * updating the orders and emptying the file. The constructor prepares the work table, binds it to
 * the grid, adapts the base's menus and reads the file last. Reading and both commands follow one
 * pattern: the table changes inside a TerminalFillScope, and AfterFileChange then brings grid,
 * focus and printing into line with Ready.
 */
#include "reports/terminal/order_terminal_window.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "platform/ui/busy_cursor.h"
#include "platform/ui/data_grid.h"
#include "purchasing/purchasing_logging.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QFrame>
#include <QMenu>

namespace orvel {

namespace {

const QString kTerminalTitle = QStringLiteral("Tilauspäätteen tiedot ");

// The grid detached and the hourglass up while the work table changes; both
// given back also when the change throws.
class TerminalFillScope {
public:
    explicit TerminalFillScope(GridFrame* grid) : grid_(grid) { grid_->DisableControls(); }
    // The body runs before cursor_ is destroyed, so the hourglass stays up until the grid has
    // reloaded.
    ~TerminalFillScope() {
        grid_->EnableControls();
        grid_->Reload();
    }
    // A copy would give the controls back a second time, and too early.
    TerminalFillScope(const TerminalFillScope&) = delete;
    TerminalFillScope& operator=(const TerminalFillScope&) = delete;

private:
    BusyCursor cursor_;
    GridFrame* grid_;
};

} // namespace

TUIR3Tilauspaate::TUIR3Tilauspaate(QWidget* owner, TVEK1Database* older)
    : TVEK3Rapoform(owner), TableForm(std::make_unique<TDR3Tilauspaate>(nullptr, older)),
      path_(Settings().OrderTerminalFile) {
    setObjectName(QStringLiteral("TUIR3Tilauspaate"));
    AskDeleteFile = [] { return AskQuestion(kQuestionDeleteTerminalFile) == kResultYes; };
    TableForm->PrepareWorkTable(ClaimWorkTableName(ListWindowId::TUIR3Tilauspaate), 1);
    ReportTitle = kTerminalTitle;
    setWindowTitle(ReportTitle);
    BindWorkTable(TableForm.get());
    ExportFileName = QStringLiteral("Tilauspääte.xls");

    // The base's build command becomes the update: MenuTMuodostaClick is overridden to call
    // MenuTPaivitaClick, and CanBuild is false because there is nothing to build.
    MenuTMuodosta->setText(QStringLiteral("&Päivitä tilaukset"));
    TBCustom1->setText(QStringLiteral("Päivitä tilaukset"));
    TBCustom1->setToolTip(QStringLiteral("Päivitä tilaukset"));
    MenuTTyhjenna = new QAction(QStringLiteral("T&yhjennä tiedosto"), MenuTiedosto);
    MenuTTyhjenna->setObjectName(QStringLiteral("MenuTTyhjenna"));
    MenuTiedosto->insertAction(MenuTN2, MenuTTyhjenna);
    connect(MenuTTyhjenna, &QAction::triggered, this, [this] { MenuTTyhjennaClick(); });
    // No period and no groups to choose.
    MenuValitse->menuAction()->setVisible(false);
    PanelRapo->setVisible(false);

    AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Laji"), 50);
    AddGridColumn(QStringLiteral("LISTA"), 0, QStringLiteral("Lista"), 64);
    AddGridColumn(QStringLiteral("TEKSTI1"), 1, QStringLiteral("Tuote"), 64);
    AddGridColumn(QStringLiteral("SUMMA1"), 0, QStringLiteral("Määrä"), 90, ColumnFormat::Fixed(2));

    WindowId = ListWindowId::TUIR3Tilauspaate;
    InitWindow();
    resize(420, 400);
    // Last, because it fills the grid, sets the focus and may show a notice, which need the
    // columns and the initialised window.
    ReadTerminalFile();
}

// TableForm is a member of this class, so it is destroyed before the base class that holds the
// grid.
TUIR3Tilauspaate::~TUIR3Tilauspaate() {
    // The grid lets go of the table before the table goes.
    BindWorkTable(nullptr);
}

void TUIR3Tilauspaate::ReadTerminalFile() {
    TerminalFileContent content;
    {
        // The inner block ends the scope before the notice below, so the message does not appear
        // under an hourglass or over a detached grid.
        TerminalFillScope scope(GridForm);
        content = TableForm->ReadTerminalFile(path_);
    }
    AfterFileChange();
    if (!content.Ok())
        ShowNotice(kTextOnly, TerminalReadFailureText(path_, content));
}

void TUIR3Tilauspaate::AfterFileChange() {
    ShowResults();
    RepaintGrid();
    // Both tests are needed: a complete read of a file without lines shows an empty grid with
    // nothing to print.
    EnablePrint(TableForm->Ready && !IsEmpty());
}

void TUIR3Tilauspaate::ShowCriteria() {
    setWindowTitle(ReportTitle);
}

void TUIR3Tilauspaate::ShowResults() {
    GridForm->setVisible(TableForm->Ready);
    if (TableForm->Ready)
        GridForm->DBGrid->setFocus();
}

void TUIR3Tilauspaate::MenuTPaivitaClick() {
    if (!TableForm->Ready)
        return;
    {
        TerminalFillScope scope(GridForm);
        OwnWindowScope owner(this);
        TableForm->UpdateOrders(path_, AskDeleteFile);
    }
    AfterFileChange();
}

void TUIR3Tilauspaate::MenuTTyhjennaClick() {
    if (!TableForm->Ready)
        return;
    {
        TerminalFillScope scope(GridForm);
        OwnWindowScope owner(this);
        TableForm->EmptyFile(path_, AskDeleteFile);
    }
    AfterFileChange();
}

QWidget* OpenOrderTerminalWindow(QWidget* owner) {
    try {
        return new TUIR3Tilauspaate(owner);
    } catch (const std::exception& error) {
        // A constructor that throws leaves no window behind, and callers must be ready for the
        // null returned here.
        qCWarning(lcPurchasing) << "the order-terminal window could not be made:" << error.what();
        return nullptr;
    }
}

} // namespace orvel
