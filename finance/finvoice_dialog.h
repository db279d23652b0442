#pragma once

#include "shell/dialogs/ok_dialog.h"

class QLineEdit;

namespace orvel {

struct FinvoiceExtraTexts;

// "Finvoice lisätiedot": the six extra Finvoice 3.0 texts of a sales order.
// It edits the order's texts in place on OK and leaves them untouched on
// cancel; it saves nothing (the texts reach FINVOICE30 with the order's save).
// The fields take at most their column's length.
class TUIP3Finvoice : public TVEK3OK {
    Q_OBJECT
public:
    // Fills the fields from the order's texts; focus on EditOstajanviite.
    TUIP3Finvoice(QWidget* owner, FinvoiceExtraTexts& order);

    void done(int result) override;
    // The six field texts into the order.
    void ButtonOkClick();

    QLineEdit* EditOstajanviite;
    QLineEdit* EditTiliointiviite;
    QLineEdit* EditTyomaatunniste;
    QLineEdit* EditLuokituskoodi;
    QLineEdit* EditLuokitustext;
    QLineEdit* EditKilpailutusno;

private:
    FinvoiceExtraTexts& order_;
};

} // namespace orvel
