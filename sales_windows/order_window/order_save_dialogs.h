#pragma once

#include "shell/dialogs/ok_dialog.h"

#include <QString>

class QPushButton;
class QVBoxLayout;

namespace orvel {

// "Valitse tulostus": one button per print kind, each closing the dialog
// with OK and setting the kind; "Esikatselu" toggles the destination between
// printer (0) and preview (1) without closing. Each class adds its kinds to
// those of the one it derives from.
class TUIP3TulvalMy : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3TulvalMy(QWidget* owner);

    int Kind() const { return kind_; }
    int Destination() const { return destination_; }
    // Electronic output: destination 2, the toggle disabled.
    void SetElectronic();

    QPushButton* BtnEsikatselu;

protected:
    QPushButton* AddChoice(const QString& caption, int kind);

private:
    void ToggleDestination();

    QVBoxLayout* choices_;
    int kind_ = 0;
    int destination_ = 0;
};

class TUIP3TulvalMa : public TUIP3TulvalMy {
    Q_OBJECT
public:
    explicit TUIP3TulvalMa(QWidget* owner);
};

// The order window's choice.
class TUIP3TulvalTi : public TUIP3TulvalMa {
    Q_OBJECT
public:
    explicit TUIP3TulvalTi(QWidget* owner);
};

class TUIP3TulvalKa : public TUIP3TulvalTi {
    Q_OBJECT
public:
    explicit TUIP3TulvalKa(QWidget* owner);
};

// "Taltiointi valinta": the stage to save into, each button closing with OK.
class TUIP3TalvalMyyn : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3TalvalMyyn(QWidget* owner);

    // 30, 40 or 200; 0 until a button was pressed.
    int Target() const { return target_; }

private:
    int target_ = 0;
};

} // namespace orvel
