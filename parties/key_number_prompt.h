#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <cstdint>

class QLabel;
class QLineEdit;

namespace orvel {

class NumberEdit;

// The prompt for a party's alphabetisation key and number, asked before a
// card saves a changed name and by the lists' realphabetising. Mode 0: both
// fields editable; 1: the number disabled; 2: the key disabled and the number
// focused.
class TUIP3Aakkosno : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Aakkosno(QWidget* owner, const QString& caption, const QString& keyLabel, int keyLength,
                  const QString& numberLabel, int mode);

    // An empty text leaves the field as it is.
    void SetKey(const QString& text);
    void SetNumber(std::int32_t number);
    QString GetKey() const;
    std::int32_t GetNumber() const;

    QLabel* LblAakkos;
    QLineEdit* EditAakkos;
    QLabel* LblNumero;
    NumberEdit* NumNumero;
};

} // namespace orvel
