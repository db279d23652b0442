#pragma once

#include <QDialog>
#include <QPointer>

class QPushButton;

namespace orvel {

class TUIP3Hinnoit;
class TUIP3Hintaset;

// "Alv-prosenttien muutos" (window 113, settings menu, main users only):
// eight buttons, each a step the user starts by hand, top to bottom: the VAT
// codes and default rate, the old and the new product price rounding, the
// product prices through the pricing window, the customer prices, and the
// sales orders, purchase orders and offers of chosen stages. The steps run
// in purchasing/vat_change; this window asks, shows progress and tells.
// It owns the pricing window (28) and the value-setting window (29) it
// opens; they report their closing here.
class TUIE3Alvkorotus : public QDialog {
    Q_OBJECT
public:
    explicit TUIE3Alvkorotus(QWidget* owner);
    ~TUIE3Alvkorotus() override;

    void BtnAlvkoodiClick();
    void BtnPyoristysVanhaClick();
    void BtnPyoristysUusiClick();
    void BtnTuotehintaClick();
    void BtnAsiakashintaClick();
    void BtnMyyntiClick();
    void BtnOstoClick();
    void BtnTarjousClick();

    // The multiplier preset into every option dialog and the pricing window.
    double Multiplier;

    QPushButton* BtnAlvkoodi;
    QPushButton* BtnPyoristysVanha;
    QPushButton* BtnPyoristysUusi;
    QPushButton* BtnTuotehinta;
    QPushButton* BtnAsiakashinta;
    QPushButton* BtnMyynti;
    QPushButton* BtnOsto;
    QPushButton* BtnTarjous;

    // The windows this one opened (null when closed).
    TUIP3Hinnoit* PricingWindow() const;
    TUIP3Hintaset* ValueSettingWindow() const;

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    // UM_CHILDCLOSED from the window of the id (28 or 29): it is freed.
    void ChildClosed(int windowId);
    void FormClose();

private:
    QPushButton* AddStep(const QString& name, const QString& caption);

    QPointer<TUIP3Hinnoit> pricing_;
    QPointer<TUIP3Hintaset> valueSetting_;
};

} // namespace orvel
