/*
 * Sets up the free-form product report and its optional limit to one product group. The menu
 * command and the button both open the group picker; an accepted pick is copied into SelectedGroup
 * and shown in ViewRyhma, and BuildSql later passes the group's key to the query with the chosen
 * columns. SelectedGroup and ViewRyhma describe the same choice, so they are set and cleared
 * together, each time followed by CriteriaChanged.
 */
#include "reports/products/free_form_products_window.h"

#include "parties/mailing/picked_rows.h"
#include "products/stock_group_list.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <memory>

namespace orvel {

namespace {

// The field of the chosen group: pixels, characters.
constexpr int kViewRyhmaWidth = 200;
constexpr int kViewRyhmaLength = 60;

const ReportDeclaration& FreeFormProductListDeclaration() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Tuotevapaa,
        .objectName = QStringLiteral("TUIR3Tuotevapaa"),
        .title = QStringLiteral("Tuote vapaamuotoinen "),
        .helpContext = 4390,
        .exportFile = QStringLiteral("Tuotevapaamuotoinen.xls"),
        .width = 600,
        .period = {},
        .customerGroups = false,
        .picks = {},
        // Chosen at run time (TVEK3Vapaarapform::ApplyColumnsToGrid).
        .columns = {},
    };
    return declaration;
}

const FreeFormDeclaration& FreeFormProductChooser() {
    static const FreeFormDeclaration chooser{
        .fieldsMenuText = QStringLiteral("Kentät"),
        .chooserTitle = QStringLiteral("Valitse kentät vapaaseen tuoteraporttiin"),
        .rebuildWithoutColumns = false,
    };
    return chooser;
}

} // namespace

TUIR3Tuotevapaa::TUIR3Tuotevapaa(QWidget* owner, TVEK1Database* older) : TVEK3Vapaarapform(owner) {
    ProductQuery = DeclareFreeForm(FreeFormProductListDeclaration(), FreeFormProductChooser(),
                                   std::make_unique<TQRATuotevapaa>(older));

    // AddPartyCriteria returns the text field and sets SBRyhma through its last argument, so it
    // has to run before SBRyhma is connected below.
    ViewRyhma =
        AddPartyCriteria(QStringLiteral("Varastoryhmä"), QStringLiteral("SBRyhma"), QStringLiteral("Varastoryhmät"),
                         QStringLiteral("ViewRyhma"), kViewRyhmaWidth, &SBRyhma);
    ViewRyhma->setMaxLength(kViewRyhmaLength);
    MenuValitse->addSeparator();
    MenuVVarryhma = MenuValitse->addAction(QStringLiteral("&Varastoryhmä"));
    MenuVVarryhma->setObjectName(QStringLiteral("MenuVVarryhma"));
    MenuVVarryhma->setShortcut(QKeySequence(Qt::Key_F5));
    MenuVTyhjenna = MenuValitse->addAction(QStringLiteral("Tyhjennä varastoryhmä valinta"));
    MenuVTyhjenna->setObjectName(QStringLiteral("MenuVTyhjenna"));

    connect(MenuVVarryhma, &QAction::triggered, this, [this] { MenuVVarryhmaClick(); });
    connect(SBRyhma, &QToolButton::clicked, this, [this] { MenuVVarryhmaClick(); });
    connect(MenuVTyhjenna, &QAction::triggered, this, [this] { MenuVTyhjennaClick(); });
}

void TUIR3Tuotevapaa::BuildSql() {
    // With no group chosen the key is empty, and it is still passed on.
    ProductQuery->BuildSql(Columns.SelectedColumns, SelectedGroup.Ryhmaindex);
}

void TUIR3Tuotevapaa::MenuVVarryhmaClick() {
    // GroupPicker is a QPointer, so it turns null by itself when the picker is destroyed and the
    // command can open a new one.
    if (GroupPicker)
        return;
    GroupPicker = CreateProductGroupPicker(this);
    if (GroupPicker)
        GroupPicker->show();
}

void TUIR3Tuotevapaa::PickAccepted(int pickId) {
    if (pickId != ListWindowId::TUIL1Tuoteryhma || !GroupPicker)
        return;
    // The selection is read before ClosePicker because it comes from the list inside the picker;
    // the unique_ptr keeps it available afterwards.
    std::unique_ptr<COB1Tuoteryhma> group;
    if (auto* list = dynamic_cast<TUIL1Tuoteryhma*>(GroupPicker.data()))
        group = list->GetSelectedGroup();
    // The picker closes even when nothing was selected; in that case the earlier group and its
    // text stay.
    ClosePicker(GroupPicker);
    if (!group)
        return;
    SelectedGroup.Assign(group.get());
    ViewRyhma->setText(SelectedGroup.Ryhma + QStringLiteral(" ") + SelectedGroup.Ryhmanimi);
    CriteriaChanged();
}

void TUIR3Tuotevapaa::ChildClosed(int windowId) {
    if (windowId != ListWindowId::TUIL1Tuoteryhma)
        return;
    ClosePicker(GroupPicker);
    // Focus goes back to the grid only while the grid form is visible.
    if (GridForm->isVisible())
        GridForm->DBGrid->setFocus();
}

void TUIR3Tuotevapaa::MenuVTyhjennaClick() {
    ViewRyhma->clear();
    SelectedGroup.Clear();
    CriteriaChanged();
}

} // namespace orvel
