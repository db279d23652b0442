#include "purchasing_windows/dialogs/purchase_choice_dialogs.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>

namespace orvel {

namespace {

// The state an order waiting for its invoice is saved into.
constexpr int kStateAwaitingInvoice = 40;

QPushButton* PurchaseChoiceButton(QWidget* parent, const QString& name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    button->setMinimumWidth(200);
    // The captions are padded to one width; the text stays left-aligned.
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    return button;
}

} // namespace

TUIP3TulvalOsto::TUIP3TulvalOsto(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3TulvalOsto"));
    setWindowTitle(QStringLiteral("Valitse tulostus"));
    BtnOstotilaus =
        PurchaseChoiceButton(PanelForm, QStringLiteral("BtnOstotilaus"), QStringLiteral("   &1 - Ostotilaus         "));
    PanelLayout()->addWidget(BtnOstotilaus, 0, 0, 1, 2);
    // The OK button only toggles; it must not close the dialog.
    ButtonOk->setText(QStringLiteral("Esikatselu"));
    disconnect(ButtonOk, nullptr, this, nullptr);
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(BtnOstotilaus, &QPushButton::clicked, this, [this] { BtnOstotilausClick(); });
    BtnOstotilaus->setFocus();
}

int TUIP3TulvalOsto::PrintMode() const {
    return electronic_ ? 2 : preview_;
}

void TUIP3TulvalOsto::SetElectronic() {
    electronic_ = true;
    ButtonOk->setEnabled(false);
}

void TUIP3TulvalOsto::ButtonOkClick() {
    preview_ = preview_ == 0 ? 1 : 0;
    ButtonOk->setText(preview_ == 1 ? QStringLiteral("Tulostimelle") : QStringLiteral("Esikatselu"));
}

void TUIP3TulvalOsto::BtnOstotilausClick() {
    printOrder_ = 1;
    done(kModalResultOk);
}

TUIP3Ostotalval::TUIP3Ostotalval(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Ostotalval"));
    setWindowTitle(QStringLiteral("Taltiointi valinta"));
    BtnOdotlask =
        PurchaseChoiceButton(PanelForm, QStringLiteral("BtnOdotlask"), QStringLiteral("   &1 - Odottaa laskua"));
    PanelLayout()->addWidget(BtnOdotlask, 0, 0, 1, 2);
    // The choice closes the dialog; the OK button has nothing to confirm.
    ButtonOk->hide();
    connect(BtnOdotlask, &QPushButton::clicked, this, [this] { BtnOdotlaskClick(); });
    BtnOdotlask->setFocus();
}

void TUIP3Ostotalval::BtnOdotlaskClick() {
    state_ = kStateAwaitingInvoice;
    done(kModalResultOk);
}

} // namespace orvel
