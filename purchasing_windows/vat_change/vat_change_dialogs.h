#pragma once

#include "purchasing/vat_change/vat_change_rules.h"
#include "shell/dialogs/ok_dialog.h"

#include <QString>

#include <vector>

class QButtonGroup;
class QCheckBox;
class QGroupBox;
class QLabel;

namespace orvel {

class NumberEdit;

// "Asiakashintojen muutos": how prices are raised (one choice), how they are
// rounded, and the multiplier (up to five decimals). Both choices start at
// the first item.
class TUIP3Alvkorotus : public TVEK3OK {
    Q_OBJECT
public:
    explicit TUIP3Alvkorotus(QWidget* owner);

    VatChangeRounding Rounding() const;
    VatChangeMode Mode() const;
    double Multiplier() const;

    QGroupBox* RGHintavalinta;
    QButtonGroup* Hintavalinta;
    QGroupBox* RGPyorvalinta;
    QButtonGroup* Pyorvalinta;
    QLabel* LblKerroin;
    NumberEdit* NumKerroin;

protected:
    // The document dialogs: their caption, the two price choices of a
    // document and the group of targets.
    TUIP3Alvkorotus(QWidget* owner, const QString& caption, const QString& targetsCaption);
    QCheckBox* AddTarget(const QString& name, const QString& caption, int state);

public:
    // The checked targets' state codes in the order of the boxes.
    std::vector<int> CheckedStates() const;
    QGroupBox* GroupTargets = nullptr;

private:
    void Build(const QString& caption, bool documentChoices);
    std::vector<std::pair<QCheckBox*, int>> targets_;
};

// "Myyntitilausten alvmuutos": the sales stages.
class TUIP3AlvkorotusMyyn : public TUIP3Alvkorotus {
    Q_OBJECT
public:
    explicit TUIP3AlvkorotusMyyn(QWidget* owner);
    QCheckBox* CBLahelupa;
    QCheckBox* CBLasklupa;
    QCheckBox* CBJalktoim;
    QCheckBox* CBLaskutus;
    QCheckBox* CBKauslask;
    QCheckBox* CBNaytteet;
};

// "Ostotilausten alvmuutos": the purchase stages.
class TUIP3AlvkorotusOsto : public TUIP3Alvkorotus {
    Q_OBJECT
public:
    explicit TUIP3AlvkorotusOsto(QWidget* owner);
    QCheckBox* CBOdotatoi;
    QCheckBox* CBOsjalkto;
    QCheckBox* CBOstolask;
};

// "Tarjousten alvmuutos": the offer states.
class TUIP3AlvkorotusTarjous : public TUIP3Alvkorotus {
    Q_OBJECT
public:
    explicit TUIP3AlvkorotusTarjous(QWidget* owner);
    QCheckBox* CBAvoimet;
    QCheckBox* CBKasitellyt;
    QCheckBox* CBPohjat;
};

} // namespace orvel
