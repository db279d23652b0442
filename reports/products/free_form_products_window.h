#pragma once

#include "data/products/stock_groups.h"
#include "data/reports/free_form_products.h"
#include "reports/framework/free_form_window.h"

#include <QPointer>

class QLineEdit;
class QToolButton;

namespace orvel {

class TVEK1Database;

// "Tuote vapaamuotoinen " (report 59): the products with the columns the user
// chooses, the six prices calculated without and with VAT, optionally of one
// product group ("&Varastoryhmä", F5, from the group list; "Tyhjennä
// varastoryhmä valinta" lifts it).
class TUIR3Tuotevapaa : public TVEK3Vapaarapform {
    Q_OBJECT
public:
    // older: the module of the product tables (null: module 3 of the session).
    explicit TUIR3Tuotevapaa(QWidget* owner, TVEK1Database* older = nullptr);

    // The data module, owned by the base.
    TQRATuotevapaa* ProductQuery;
    // The chosen group; an empty key: none.
    COB1Tuoteryhma SelectedGroup;
    QPointer<QWidget> GroupPicker;

    QToolButton* SBRyhma;
    QLineEdit* ViewRyhma;
    QAction* MenuVVarryhma;
    QAction* MenuVTyhjenna;

protected:
    void BuildSql() override;
    // The product group list as a picker; one at a time.
    void MenuVVarryhmaClick();
    void MenuVTyhjennaClick();
    void PickAccepted(int pickId) override;
    void ChildClosed(int windowId) override;
};

} // namespace orvel
