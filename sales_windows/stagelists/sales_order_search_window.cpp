/*
 * Lets the user find sales orders by eight address texts and look through the matches. The window
 * shows the criteria of the last search in read-only fields above a result grid, and those fields
 * also store the criteria between searches. MenuHHaeClick copies them into a modal dialog, takes
 * the edited texts back on acceptance and calls RunSearch, which builds the query from the fields
 * and the state number and fills the grid. Dialog, window and query pass the criteria by position,
 * so the order of the eight fields must agree throughout.
 */
#include "sales_windows/stagelists/sales_order_search_window.h"

#include "platform/ui/form_building.h"

#include <QAction>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

namespace orvel {

namespace {

constexpr int kCriterionLength = 30;
constexpr int kWindowId = 245;

const char* const kLabels[] = {"Asiakas", "Osasto", "Lähiosoite", "Postiosoite"};
const char* const kEditNames[] = {"EditToimasiakas",  "EditToimosasto",  "EditToimlahios",  "EditToimpostios",
                                  "EditLaskuasiakas", "EditLaskuosasto", "EditLaskulahios", "EditLaskupostios"};
const char* const kViewNames[] = {"ViewToimasiakas",  "ViewToimosasto",  "ViewToimlahios",  "ViewToimpostios",
                                  "ViewLaskuasiakas", "ViewLaskuosasto", "ViewLaskulahios", "ViewLaskupostios"};

// The two groups "Toimitusosoite" and "Laskutusosoite" side by side, four
// labelled fields each.
std::array<QLineEdit*, 8> AddCriteriaGroups(QGridLayout* layout, const char* const names[8], bool readOnly) {
    std::array<QLineEdit*, 8> fields{};
    for (int group = 0; group < 2; ++group) {
        auto* box = new QGroupBox(group == 0 ? QStringLiteral("Toimitusosoite") : QStringLiteral("Laskutusosoite"));
        auto* grid = new QGridLayout(box);
        for (int i = 0; i < 4; ++i) {
            auto* field = new QLineEdit;
            // Position in the flat criteria order: the delivery group takes 0 to 3 and the
            // invoicing group 4 to 7. For example, group 1 with i 1 gives 5, which is the
            // invoicing department. The name tables must keep this order.
            const int index = group * 4 + i;
            field->setObjectName(QString::fromLatin1(names[index]));
            field->setMaxLength(kCriterionLength);
            field->setReadOnly(readOnly);
            field->setMinimumWidth(200);
            grid->addWidget(new QLabel(QString::fromUtf8(kLabels[i])), i, 0);
            grid->addWidget(field, i, 1);
            fields[static_cast<std::size_t>(index)] = field;
        }
        layout->addWidget(box, 0, group);
    }
    return fields;
}

} // namespace

TUIP3Myyntilahaku::TUIP3Myyntilahaku(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Myyntilahaku"));
    setWindowTitle(QStringLiteral("Myyntitilaushaku"));
    Edits = AddCriteriaGroups(PanelLayout(), kEditNames, false);
    // Edits[0] is the delivery customer field, so typing can start there as soon as the dialog
    // opens.
    Edits[0]->setFocus();
}

// Copies the texts as typed, without trimming; position i of the criteria is field i.
SalesOrderSearchCriteria TUIP3Myyntilahaku::Criteria() const {
    SalesOrderSearchCriteria criteria;
    for (std::size_t i = 0; i < Edits.size(); ++i)
        criteria[i] = Edits[i]->text();
    return criteria;
}

void TUIP3Myyntilahaku::SetCriteria(const SalesOrderSearchCriteria& criteria) {
    for (std::size_t i = 0; i < Edits.size(); ++i)
        Edits[i]->setText(criteria[i]);
}

// The query object gets no owner and is held by query_ alone, so it lives exactly as long as the
// window.
TUIH3Myyntilahaku::TUIH3Myyntilahaku(QWidget* owner, TVEK1Database* database)
    : QMainWindow(owner), query_(std::make_unique<TDQ1Myyntilahaku>(nullptr, database)) {
    setObjectName(QStringLiteral("TUIH3Myyntilahaku"));
    setWindowTitle(QStringLiteral("Myyntitilaushaku"));
    setProperty("windowId", kWindowId);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    auto* criteria = new QWidget(central);
    criteria->setObjectName(QStringLiteral("PanelCriteria"));
    auto* criteriaLayout = new QGridLayout(criteria);
    criteriaLayout->setContentsMargins(0, 0, 0, 0);
    // Read-only because these fields record what was last searched; they change through
    // SetCriteria, not by typing.
    Views = AddCriteriaGroups(criteriaLayout, kViewNames, true);
    layout->addWidget(criteria);

    GridForm = new QTableWidget(0, 9, central);
    GridForm->setObjectName(QStringLiteral("GridForm"));
    GridForm->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridForm->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridForm->setHorizontalHeaderLabels({QStringLiteral("Lista"), QStringLiteral("Toimitusasiakas"),
                                         QStringLiteral("Toimitusosasto"), QStringLiteral("Toimituslähiosoite"),
                                         QStringLiteral("Toimituspostiosoite"), QStringLiteral("Laskutusasiakas"),
                                         QStringLiteral("Laskutusosasto"), QStringLiteral("Laskutuslähiosoite"),
                                         QStringLiteral("Laskutuspostiosoite")});
    GridForm->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    GridForm->setColumnWidth(0, 50);
    for (int column = 1; column < 9; ++column)
        GridForm->setColumnWidth(column, 140);
    layout->addWidget(GridForm, 1);
    setCentralWidget(central);

    QMenu* menuHae = AddMenu(menuBar(), QStringLiteral("MenuHae"), QStringLiteral("&Hae"));
    QAction* hae = AddMenuItem(menuHae, QStringLiteral("MenuHHae"), QStringLiteral("&Hae"));
    QToolBar* toolBar = MakeToolBar(this, QStringLiteral("ToolBarForm"));
    addToolBar(toolBar);
    QAction* tbHae = AddToolButton(toolBar, QStringLiteral("TBHae"), QStringLiteral("Hae"), ToolIcon::Search);
    // The menu item and the tool button are separate actions, so each is connected to the same
    // handler.
    connect(hae, &QAction::triggered, this, [this] { MenuHHaeClick(); });
    connect(tbHae, &QAction::triggered, this, [this] { MenuHHaeClick(); });
    GridForm->setFocus();
    resize(900, 500);
}

TUIH3Myyntilahaku::~TUIH3Myyntilahaku() = default;

SalesOrderSearchCriteria TUIH3Myyntilahaku::Criteria() const {
    SalesOrderSearchCriteria criteria;
    for (std::size_t i = 0; i < Views.size(); ++i)
        criteria[i] = Views[i]->text();
    return criteria;
}

void TUIH3Myyntilahaku::SetCriteria(const SalesOrderSearchCriteria& criteria) {
    for (std::size_t i = 0; i < Views.size(); ++i)
        Views[i]->setText(criteria[i]);
}

// The dialog starts from the criteria of the last search, so a search can be refined instead of
// typed again. Cancelling returns before anything is written, which leaves both the shown criteria
// and the found rows as they were.
void TUIH3Myyntilahaku::MenuHHaeClick() {
    TUIP3Myyntilahaku dialog(this);
    dialog.SetCriteria(Criteria());
    if (dialog.exec() != QDialog::Accepted)
        return;
    SetCriteria(dialog.Criteria());
    RunSearch();
}

void TUIH3Myyntilahaku::RunSearch() {
    // BuildQuery refuses when there is nothing to search for. Returning here, before the row count
    // is touched, keeps the earlier results in the grid.
    if (!query_->BuildQuery(state_, Criteria()))
        return;
    query_->Open();
    // The row count has to be set before the cells, since QTableWidget does not accept an item
    // outside its current size. Shrinking it also removes the surplus rows of a longer earlier
    // result.
    GridForm->setRowCount(static_cast<int>(query_->Rows.size()));
    int row = 0;
    for (const SalesOrderSearchRow& found : query_->Rows) {
        GridForm->setItem(row, 0, new QTableWidgetItem(QString::number(found.Myyntilista)));
        // The list number fills column 0, so the texts are shifted by one: Texts[4], the invoicing
        // customer, goes to column 5. The grid owns the items and deletes the one that a new item
        // replaces.
        for (int column = 0; column < 8; ++column)
            GridForm->setItem(row, column + 1, new QTableWidgetItem(found.Texts[static_cast<std::size_t>(column)]));
        ++row;
    }
}

} // namespace orvel
