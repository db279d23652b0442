/*
 * Lists customers with the columns the user picks, narrowed by one salesperson and by an activity
 * tick. The constructor hands the declarations and the data module to the base, then adds the
 * criteria field and the menu commands. Accepting a pick, clearing it and ticking the box each end
 * in CriteriaChanged, while BuildSql reads the criteria as they stand when it is called.
 * StaffPicker ties together the opening, the acceptance and the closing of the staff list; a
 * non-null value means one is open.
 */
#include "reports/sales/free_form_customers_window.h"

#include "parties/mailing/picked_rows.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace orvel {

namespace {

// The field of the chosen salesperson's name: pixels, characters.
constexpr int kViewNimiWidth = 200;
constexpr int kViewNimiLength = 60;

const ReportDeclaration& FreeFormCustomerListDeclaration() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Asiakvapaa,
        .objectName = QStringLiteral("TUIR3Asiakvapaa"),
        .title = QStringLiteral("Asiakas vapaamuotoinen"),
        .helpContext = 4480,
        .exportFile = QStringLiteral("Asiakasvapaamuotoinen.xls"),
        .width = 600,
        .period = {},
        .customerGroups = false,
        .picks = {},
        // Chosen at run time (TVEK3Vapaarapform::ApplyColumnsToGrid).
        .columns = {},
    };
    return declaration;
}

const FreeFormDeclaration& FreeFormCustomerChooser() {
    static const FreeFormDeclaration chooser{
        .fieldsMenuText = QStringLiteral("&Kentät"),
        .chooserTitle = QStringLiteral("Valitse kentät vapaaseen asiakasraporttiin"),
        .rebuildWithoutColumns = false,
    };
    return chooser;
}

} // namespace

TUIR3Asiakvapaa::TUIR3Asiakvapaa(QWidget* owner) : TVEK3Vapaarapform(owner) {
    TableForm = DeclareFreeForm(FreeFormCustomerListDeclaration(), FreeFormCustomerChooser(),
                                std::make_unique<TDR3Asiakvapaa>());

    // The call returns the name field and hands the button back through its last argument, so it
    // has to come before SBMyyja is connected below.
    ViewNimi = AddPartyCriteria(QStringLiteral("Myyjä"), QStringLiteral("SBMyyja"), QStringLiteral("Näytä asiakkaat"),
                                QStringLiteral("ViewNimi"), kViewNimiWidth, &SBMyyja);
    ViewNimi->setMaxLength(kViewNimiLength);
    MenuValitse->addSeparator();
    MenuVMyyja = MenuValitse->addAction(QStringLiteral("&Myyjä"));
    MenuVMyyja->setObjectName(QStringLiteral("MenuVMyyja"));
    MenuVMyyja->setShortcut(QKeySequence(Qt::Key_F5));
    MenuVTyhjenna = MenuValitse->addAction(QStringLiteral("&Tyhjennä myyjä valinta"));
    MenuVTyhjenna->setObjectName(QStringLiteral("MenuVTyhjenna"));
    MenuValitse->addSeparator();
    MenuVEiakt = MenuValitse->addAction(QStringLiteral("Myös ei aktiiviset asiakkaat"));
    MenuVEiakt->setObjectName(QStringLiteral("MenuVEiakt"));
    MenuVEiakt->setCheckable(true);
    MenuVEiakt->setChecked(false);

    connect(MenuVMyyja, &QAction::triggered, this, [this] { MenuVMyyjaClick(); });
    connect(SBMyyja, &QToolButton::clicked, this, [this] { MenuVMyyjaClick(); });
    connect(MenuVTyhjenna, &QAction::triggered, this, [this] { MenuVTyhjennaClick(); });
    connect(MenuVEiakt, &QAction::triggered, this, [this] { MenuVEiaktClick(); });
}

void TUIR3Asiakvapaa::BuildSql() {
    TableForm->BuildSql(Columns.SelectedColumns, Salesperson.RecordId, MenuVEiakt->isChecked());
}

void TUIR3Asiakvapaa::MenuVMyyjaClick() {
    // StaffPicker is a QPointer and turns null by itself when the widget is destroyed, so a picker
    // that is gone does not block the next one.
    if (StaffPicker)
        return;
    StaffPicker = CreateStaffPicker(this, Salesperson.TUNNUS, 0);
    if (StaffPicker)
        StaffPicker->show();
}

void TUIR3Asiakvapaa::PickAccepted(int pickId) {
    // Picks of another list, or ones that arrive while no staff picker is open, are ignored.
    if (pickId != ListWindowId::TUIL4Henkkunta || !StaffPicker)
        return;
    // The row is read before ClosePicker, because it comes from the picker's own window.
    const PickedRow row = CurrentRowOfPicker(StaffPicker);
    ClosePicker(StaffPicker);
    // Without a valid row the picker is closed all the same, but the previous salesperson and the
    // shown rows stay as they were.
    if (!row.valid)
        return;
    DO3Henkkunta picked;
    // The id is what BuildSql passes on, and TUNNUS is what the next picker opens on.
    picked.RecordId = row.Integer(QStringLiteral("HENKKUNTAID"));
    picked.TUNNUS = row.Text(QStringLiteral("TUNNUS"));
    picked.SUKUNIMI = row.Text(QStringLiteral("SUKUNIMI"));
    picked.ETUNIMET = row.Text(QStringLiteral("ETUNIMET"));
    Salesperson.Assign(&picked);
    ViewNimi->setText(Salesperson.GetFullName());
    CriteriaChanged();
}

void TUIR3Asiakvapaa::ChildClosed(int windowId) {
    if (windowId != ListWindowId::TUIL4Henkkunta)
        return;
    ClosePicker(StaffPicker);
    // The focus goes to the grid only while a query is open; before the first list it is left
    // where it is.
    if (QueryOpen())
        GridForm->DBGrid->setFocus();
}

void TUIR3Asiakvapaa::MenuVTyhjennaClick() {
    ViewNimi->clear();
    // The salesperson is cleared before CriteriaChanged, so a statement built from there no longer
    // carries the old id.
    Salesperson.Clear();
    CriteriaChanged();
}

void TUIR3Asiakvapaa::MenuVEiaktClick() {
    CriteriaChanged();
}

} // namespace orvel
