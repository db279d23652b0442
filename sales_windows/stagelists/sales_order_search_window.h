#pragma once

#include "data/sales/sales_order_search.h"
#include "shell/dialogs/ok_dialog.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QLineEdit;
class QTableWidget;

namespace orvel {

class TVEK1Database;

// The criteria dialog of the sales order search: delivery and invoicing
// customer, department, street and postal address, 30 characters each.
class TUIP3Myyntilahaku : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Myyntilahaku(QWidget* owner);

    SalesOrderSearchCriteria Criteria() const;
    void SetCriteria(const SalesOrderSearchCriteria& criteria);

    // EditToimasiakas ... EditLaskupostios, in the order of the criteria.
    std::array<QLineEdit*, 8> Edits{};
};

// The sales order search window (window id 245): the criteria of the last
// search above, the headers found below. Hae opens the criteria dialog; OK
// searches the headers of the opening list's state. The results are for viewing.
class TUIH3Myyntilahaku : public QMainWindow {
    Q_OBJECT
public:
    TUIH3Myyntilahaku(QWidget* owner, TVEK1Database* database);
    ~TUIH3Myyntilahaku() override;

    void SetState(int state) { state_ = state; }
    // The criteria dialog, then RunSearch on OK.
    void MenuHHaeClick();
    // Nothing when every criterion is empty; otherwise the query's rows
    // (none when it could not be run).
    void RunSearch();
    SalesOrderSearchCriteria Criteria() const;
    void SetCriteria(const SalesOrderSearchCriteria& criteria);

    std::array<QLineEdit*, 8> Views{};
    QTableWidget* GridForm;

private:
    int state_ = 0;
    std::unique_ptr<TDQ1Myyntilahaku> query_;
};

} // namespace orvel
