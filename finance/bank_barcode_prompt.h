#pragma once

#include "shell/dialogs/ok_dialog.h"

class QLineEdit;

namespace orvel {

// The prompt in which a bank barcode is typed or scanned (a scanner types its
// digits and Enter). The caller reads GetBarcode() after OK and passes it to
// ReferenceFromBankBarcode and DueDateFromBankBarcode.
class TUIP3Pankkiean : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Pankkiean(QWidget* owner);

    // The typed digits, trimmed.
    QString GetBarcode() const;

    QLineEdit* EditPankkiean;
};

} // namespace orvel
