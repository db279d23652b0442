#pragma once

#include "shell/dialogs/ok_dialog.h"

class QLineEdit;

namespace orvel {

class NumberEdit;

// "Lisää tuotteita varastoon": the quantity added by hand, with the total
// price, its discount text and the VAT included in it, from which the card
// averages the purchase price in. The card fills EditYksikko, shows the prompt
// modally and reads the fields after OK.
class TUIP3VarastoLis : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3VarastoLis(QWidget* owner);

    // The discount text with its blanks trimmed.
    QString DiscountText() const;

    NumberEdit* NumMaara;
    QLineEdit* EditYksikko;
    NumberEdit* NumHintayht;
    QLineEdit* EditAlennus;
    NumberEdit* NumAlvpros;
};

// "Poista tuotteita varastosta": the quantity taken out of stock by hand.
class TUIP3VarastoPois : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3VarastoPois(QWidget* owner);

    NumberEdit* NumMaara;
    QLineEdit* EditYksikko;
};

} // namespace orvel
