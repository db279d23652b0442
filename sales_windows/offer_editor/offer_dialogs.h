#pragma once

#include "shell/dialogs/ok_dialog.h"
#include "shell/lists/picker_references.h"

#include <QDialog>

#include <memory>

class QLineEdit;
class QPushButton;
class QToolButton;

namespace orvel {

class DO3Myyntirivi;
class DO3Tarjous;
class DO3Valuutta;
class NumberEdit;

// "Ostohinta": the current offer row's cost price (KATEHINTA), stored on OK.
class TUIP3Tarjousostohinta : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Tarjousostohinta(QWidget* owner, DO3Myyntirivi& row);
    void done(int result) override;

    NumberEdit* NumOstohinta;

private:
    DO3Myyntirivi& row_;
};

// "Summatiedot": the offer's currency, VAT part, part without VAT and total;
// it changes nothing.
class TUIP3Tarjoussumm : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Tarjoussumm(QWidget* owner, const DO3Tarjous& offer);

    QLineEdit* EditValuutta;
    NumberEdit* NumAlvosuus;
    NumberEdit* NumVeroton;
    NumberEdit* NumYhteensa;
};

// "Valuuttatiedot": the offer's currency with its rate, fluctuation limit and
// credit share. The dialog works on a copy of the currency; OK copies it and
// the three numbers into the offer. A code field left empty means no currency
// of its own: the offer then has the home currency (VALUUTTAID 0).
class TUIP3Tarjousvaluutta : public TVEK3OK {
    Q_OBJECT
public:
    TUIP3Tarjousvaluutta(QWidget* owner, DO3Tarjous& offer);
    ~TUIP3Tarjousvaluutta() override;
    void done(int result) override;

    // The currency becomes the dialog's and the rate field shows its rate.
    void TakeCurrency(const DO3Valuutta& currency);
    void EditValuuttaExit();
    void SBValuuttaClick();
    const DO3Valuutta* Currency() const { return currency_.get(); }

    QLineEdit* EditValuutta;
    QToolButton* SBValuutta;
    NumberEdit* NumKurssi;
    NumberEdit* NumVaihteluraja;
    NumberEdit* NumHyvitys;

protected:
    void PickAccepted(int pickCode) override;
    void ChildClosed(int windowId) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    DO3Tarjous& offer_;
    std::unique_ptr<DO3Valuutta> currency_;
    QString codeOnEnter_;
    PickerReferences pickers_;
};

// "Valitse tulostus" of the offer editor: "   &1 - Tarjous         " chooses
// the offer (kind 1, modal result OK); the destination toggle switches
// between the printer ("Esikatselu" offered) and the preview ("Tulostimelle"
// offered); the electronic copy has the toggle disabled.
class TUIP3TulvalTarjous : public QDialog {
    Q_OBJECT
public:
    TUIP3TulvalTarjous(QWidget* owner, bool electronic);

    // 1 after "&1 - Tarjous"; 0 otherwise.
    int Kind() const { return kind_; }
    // 0 printer, 1 preview, 2 electronic.
    int Destination() const { return destination_; }

    QPushButton* BtnTarjous;
    QPushButton* BtnKohde;
    QPushButton* BtnPeruuta;

    void BtnKohdeClick();

private:
    int kind_ = 0;
    int destination_ = 0;
};

} // namespace orvel
