#pragma once

#include "shell/lists/older_form_grids.h"

#include <QString>

class QAction;

namespace orvel {

// A list of one row per customer (periodic invoicing, interest claims) in the
// sales alias. Its search menu finds a customer by number or by invoicing
// name; "&Seuraava" (F3) goes on to the next row whose name matches.
class CustomerRowsList : public TVEKPXGridval {
    Q_OBJECT
public:
    CustomerRowsList(QWidget* owner, TVEK1Database* database, int windowId);

    void SearchByCode() override;
    void SearchByName() override;
    void MenuHSeurClick();

    QAction* MenuHAsnum;
    QAction* MenuHAsnimi;
    QAction* MenuHSeur;

private:
    QString searchText_;
    bool searchFound_ = false;
};

} // namespace orvel
