#pragma once

#include "data/registers/register_objects_staff.h"
#include "data/reports/free_form_customers.h"
#include "reports/framework/free_form_window.h"

#include <QPointer>

class QLineEdit;
class QToolButton;

namespace orvel {

// "Asiakas vapaamuotoinen" (report 68): the customers with the columns the
// user chooses, optionally only one salesperson's ("&Myyjä", F5, from the
// staff list; "&Tyhjennä myyjä valinta" lifts it) and with the customers
// marked not active only while "Myös ei aktiiviset asiakkaat" is ticked.
class TUIR3Asiakvapaa : public TVEK3Vapaarapform {
    Q_OBJECT
public:
    explicit TUIR3Asiakvapaa(QWidget* owner);

    // The data module, owned by the base.
    TDR3Asiakvapaa* TableForm;
    // The chosen salesperson; id 0: none.
    DO3Henkkunta Salesperson;
    QPointer<QWidget> StaffPicker;

    QToolButton* SBMyyja;
    QLineEdit* ViewNimi;
    QAction* MenuVMyyja;
    QAction* MenuVTyhjenna;
    QAction* MenuVEiakt;

protected:
    void BuildSql() override;
    // The staff list as a picker on the current salesperson; one at a time.
    void MenuVMyyjaClick();
    void MenuVTyhjennaClick();
    void MenuVEiaktClick();
    void PickAccepted(int pickId) override;
    void ChildClosed(int windowId) override;
};

} // namespace orvel
