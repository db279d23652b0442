#pragma once

#include "products/stock_group_prompt.h"

namespace orvel {

// "Valitse ryhmä": the stock group whose products list the customers that
// repeat invoicing bills. The button (or F5, or a click in the field) opens
// the product-group picker (217); its choice puts the group's key into
// "Laskutettava ryhmä".
class TUIP3Toisryhm : public TUIP3Varryhma {
    Q_OBJECT
public:
    explicit TUIP3Toisryhm(QWidget* owner);

    void SBRyhmaClick() { MenuF5Click(); }

    QToolButton* SBRyhma;
};

} // namespace orvel
