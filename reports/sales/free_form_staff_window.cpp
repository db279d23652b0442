/*
 * Lists staff members with the columns the user picks and has no other criteria. The constructor
 * declares the report and the column chooser to the base and keeps the data module it returns;
 * BuildSql then passes that module the chosen columns.
 */
#include "reports/sales/free_form_staff_window.h"

#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

const ReportDeclaration& FreeFormStaffListDeclaration() {
    static const ReportDeclaration declaration{
        .number = ListWindowId::TUIR3Myyjavapaa,
        .objectName = QStringLiteral("TUIR3Myyjavapaa"),
        .title = QStringLiteral("Myyjä vapaamuotoinen"),
        .helpContext = 4550,
        .exportFile = QStringLiteral("Myyjavapaamuotoinen.xls"),
        .width = 0,
        .period = {},
        .customerGroups = false,
        .picks = {},
        // Chosen at run time (TVEK3Vapaarapform::ApplyColumnsToGrid).
        .columns = {},
    };
    return declaration;
}

const FreeFormDeclaration& FreeFormStaffChooser() {
    // With rebuildWithoutColumns on, accepting an empty column choice still builds again, unlike
    // in the customer list, where the flag is off.
    static const FreeFormDeclaration chooser{
        .fieldsMenuText = QStringLiteral("&Kentat"),
        .chooserTitle = QStringLiteral("Valitse kentät vapaaseen myyjäraporttiin"),
        .rebuildWithoutColumns = true,
    };
    return chooser;
}

} // namespace

TUIR3Myyjavapaa::TUIR3Myyjavapaa(QWidget* owner) : TVEK3Vapaarapform(owner) {
    TableForm =
        DeclareFreeForm(FreeFormStaffListDeclaration(), FreeFormStaffChooser(), std::make_unique<TDR3Myyjavapaa>());
}

void TUIR3Myyjavapaa::BuildSql() {
    TableForm->BuildSql(Columns.SelectedColumns);
}

} // namespace orvel
