/*
 * Shows stock values by stock group in a grid, new value against old with the difference, and
 * totals beneath. CalculateValues fills result_, and the grid, the totals, the search, printing
 * and the spreadsheet export all read from it. The window opens with an empty grid, so
 * CalculateValues has to run before there is anything to print or save. Calculated values reach
 * the database when the window closes, if the user answers yes to the update question.
 */
#include "products/stock/stock_value_window.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "list_print/print_factory.h"
#include "platform/ui/form_building.h"
#include "products/products_logging.h"
#include "products/stock/stock_window_parts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

// "Päivitetäänkö varastoarvo ?"

const QString kTitle = QStringLiteral("Varastoarvo");

// The field shows a result only: it is read-only and takes no focus, so tabbing passes it by.
QLineEdit* TotalField(const QString& name, QWidget* parent) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    field->setReadOnly(true);
    field->setFocusPolicy(Qt::NoFocus);
    field->setAlignment(Qt::AlignRight);
    return field;
}

} // namespace

TLPxVaraarvo::TLPxVaraarvo(QWidget* owner, TVEK1Database* database) : TVEK3Listform(owner), database_(database) {
    setObjectName(QStringLiteral("TLPxVaraarvo"));
    setWindowTitle(kTitle);
    WindowId = ListWindowId::TLPxVaraarvo;

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    Grid = MakeListGrid(central);
    layout->addWidget(Grid, 1);
    // The totals sit under the value columns.
    auto* totals = new QHBoxLayout;
    // With no gaps between them, the total fields can line up with the grid columns, which touch
    // each other.
    totals->setSpacing(0);
    auto* caption = new QLabel(QStringLiteral("Yhteensä"), central);
    caption->setObjectName(QStringLiteral("LblYhteensa"));
    NumUusiarvo = TotalField(QStringLiteral("NumUusiarvo"), central);
    NumVanhaarvo = TotalField(QStringLiteral("NumVanhaarvo"), central);
    NumMuutos = TotalField(QStringLiteral("NumMuutos"), central);
    totals->addWidget(caption);
    totals->addWidget(NumUusiarvo);
    totals->addWidget(NumVanhaarvo);
    totals->addWidget(NumMuutos);
    totals->addStretch(1);
    layout->addLayout(totals);
    setCentralWidget(central);

    MenuTSahkoinen = new QAction(QStringLiteral("Tulosta sä&hköinen"), this);
    MenuTSahkoinen->setObjectName(QStringLiteral("MenuTSahkoinen"));
    MenuTiedosto->insertAction(MenuTN1, MenuTSahkoinen);
    connect(MenuTSahkoinen, &QAction::triggered, this, [this] { MenuTSahkoinenClick(); });
    MenuHHae->setText(QStringLiteral("&Varastoryhmä"));
    InitWindow();
    // No rows exist yet, but the columns must be set up before their widths are read below.
    ShowListInGrid(Grid, ShownList());
    const int frame = Grid->frameWidth();
    // The caption spans the two text columns plus the grid's frame, which puts the first total
    // under column 2. With widths of 45 and 170 and a frame of 1 it would be 216 wide.
    caption->setFixedWidth(Grid->columnWidth(0) + Grid->columnWidth(1) + frame);
    NumUusiarvo->setFixedWidth(Grid->columnWidth(2));
    NumVanhaarvo->setFixedWidth(Grid->columnWidth(3));
    NumMuutos->setFixedWidth(Grid->columnWidth(4));
    ShowTotals();
    int width = 2 * frame + 40;
    for (int c = 0; c < Grid->columnCount(); ++c)
        width += Grid->columnWidth(c);
    // The window is made wide enough for both the columns and the two toolbars side by side,
    // whichever needs more.
    resize(std::max(width, ToolBarB1->sizeHint().width() + ToolBarB2->sizeHint().width() + 40), 420);
}

// The constructor reads the total widths from columns 2 to 4, so the amounts must keep these
// places. Grid rows follow the order of result_.rows, which SearchByCode relies on.
MemoryList TLPxVaraarvo::ShownList() const {
    MemoryList list;
    list.columns = {TextColumn(QStringLiteral("Ryhmä"), QStringLiteral("Ryhma"), 45),
                    TextColumn(QStringLiteral("Ryhmänimi"), QStringLiteral("Ryhmanimi"), 170),
                    AmountColumn(QStringLiteral("Uusiarvo"), QStringLiteral("Uusiarvo"), 80),
                    AmountColumn(QStringLiteral("Vanhaarvo"), QStringLiteral("Vanhaarvo"), 75),
                    AmountColumn(QStringLiteral("Muutos"), QStringLiteral("Erotus"), 75)};
    for (const StockValueRow& row : result_.rows)
        list.rows.push_back({row.Ryhma, row.Ryhmanimi, row.Uusiarvo, row.Vanhaarvo, row.Erotus()});
    return list;
}

// Returns 1 if the run was cancelled, otherwise 0; whatever rows came back are shown in both
// cases.
int TLPxVaraarvo::CalculateValues() {
    // Cleared first, so that if the calculation throws, earlier rows are not left in result_ to be
    // saved on closing.
    result_ = {};
    {
        // A slider is created only when no progressOverride is set. It is destroyed at the end of
        // this block, before the grid is filled.
        std::unique_ptr<SliderRunProgress> slider;
        StockRunProgress* progress = progressOverride;
        if (progress == nullptr) {
            slider = std::make_unique<SliderRunProgress>(this);
            progress = slider.get();
        }
        result_ = CalculateStockValues(database_, progress);
    }
    ShowListInGrid(Grid, ShownList());
    if (Grid->rowCount() > 0)
        Grid->setCurrentCell(0, 0);
    ShowTotals();
    return result_.cancelled ? 1 : 0;
}

void TLPxVaraarvo::ShowTotals() {
    // Only the column's amount format matters here, so heading, field name and width stay blank.
    const ListColumn amount = AmountColumn(QString(), QString(), 0);
    NumUusiarvo->setText(FormatListValue(result_.totalNew, amount));
    NumVanhaarvo->setText(FormatListValue(result_.totalOld, amount));
    NumMuutos->setText(FormatListValue(result_.TotalChange(), amount));
    EnablePrint(!result_.rows.empty());
    MenuTSahkoinen->setEnabled(!result_.rows.empty());
}

// Passes the rows of the last calculation on as they are; a failure is logged and does not stop
// the window from closing.
void TLPxVaraarvo::SaveValues() {
    std::unique_ptr<SliderRunProgress> slider;
    StockRunProgress* progress = progressOverride;
    if (progress == nullptr) {
        slider = std::make_unique<SliderRunProgress>(this);
        progress = slider.get();
    }
    // A row that is not saved has shown its table message.
    if (SaveStockValues(database_, result_.rows, progress) != 0)
        qCWarning(lcProducts) << "some stock values were not saved";
}

void TLPxVaraarvo::closeEvent(QCloseEvent* event) {
    if (!asked_) {
        // Set before the question is shown, so a further close event neither asks nor saves again.
        asked_ = true;
        if (AskQuestion(kQuestionUpdateStockValue) == kResultYes)
            SaveValues();
    }
    TVEK3Listform::closeEvent(event);
}

// Selects the first row whose Index begins with the typed text, ignoring case: "ab" finds "AB1".
// Without a match the selection stays where it was.
void TLPxVaraarvo::SearchByCode() {
    QString text = SearchSeed;
    // The seed is used up here, so the next search does not start with the same text.
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan varasroryhmä"), QStringLiteral("Anna varastoryhma"), 4,
                                   text, 1);
    }
    if (!accepted || text.isEmpty())
        return;
    for (std::size_t r = 0; r < result_.rows.size(); ++r) {
        if (result_.rows[r].Index.startsWith(text, Qt::CaseInsensitive)) {
            Grid->setCurrentCell(static_cast<int>(r), 0);
            return;
        }
    }
}

void TLPxVaraarvo::MenuTTulostaClick(QAction* sender) {
    if (result_.rows.empty())
        return;
    // The same list and column numbers go to the export in MenuTSahkoinenClick; a change to the
    // columns affects both.
    MemoryList list = ShownList();
    OwnWindowScope scope(this);
    try {
        PrintGridListWithTotals(this, sender, list, list, kTitle, 3, 4, 5, 0, 0, 0, QString(), 0, 0);
    } catch (const std::exception& error) {
        LogProductFailure("printing the stock value", QStringLiteral("VARAARVO"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

QString TLPxVaraarvo::ExportFileName() {
    return WorkDirectoryFile(QStringLiteral("Varastoarvo"), QString(), QStringLiteral(".xlsx"));
}

void TLPxVaraarvo::MenuTSahkoinenClick() {
    if (result_.rows.empty())
        return;
    MemoryList list = ShownList();
    OwnWindowScope scope(this);
    try {
        ExportGridListToXls(this, MenuTSahkoinen, list, list, kTitle, 3, 4, 5, 0, 0, 0, QString(), ExportFileName(), 0);
    } catch (const std::exception& error) {
        LogProductFailure("exporting the stock value", QStringLiteral("VARAARVO"));
        ShowErrorMessage(kTextOnly, QString::fromUtf8(error.what()));
    }
}

// Redraws what result_ already holds; nothing is recalculated.
std::uint8_t TLPxVaraarvo::RefreshList() {
    ShowListInGrid(Grid, ShownList());
    return 0;
}

void TLPxVaraarvo::NextRow() {
    // With three rows, row 2 stays put because 3 < 3 fails. With no current row, -1 + 1 gives row
    // 0.
    if (Grid->currentRow() + 1 < Grid->rowCount())
        Grid->setCurrentCell(Grid->currentRow() + 1, 0);
}

void TLPxVaraarvo::PriorRow() {
    if (Grid->currentRow() > 0)
        Grid->setCurrentCell(Grid->currentRow() - 1, 0);
}

} // namespace orvel
