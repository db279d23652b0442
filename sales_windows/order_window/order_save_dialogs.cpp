/*
 * Builds the dialogs that ask how a sales document is printed and which stage it is saved into.
 * Each choice button stores its number and accepts the dialog in the same click, so the caller
 * reads the result once the dialog has closed. The print dialogs form a chain of constructors: the
 * base creates the layout and the first choices, and each derived class appends its own below
 * them.
 */
#include "sales_windows/order_window/order_save_dialogs.h"

#include "data/sales/sales_key_record.h"

#include <QFrame>
#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

QPushButton* ChoiceButton(const QString& caption, QWidget* parent) {
    // Qt lets Enter press an auto-default button in a dialog; with that off, a stray Enter does
    // not pick a choice.
    auto* button = new QPushButton(caption, parent);
    button->setAutoDefault(false);
    button->setMinimumWidth(200);
    // The captions are padded to one width; the text stays left-aligned.
    button->setStyleSheet(QStringLiteral("text-align: left; padding: 4px 8px;"));
    return button;
}

} // namespace

TUIP3TulvalMy::TUIP3TulvalMy(QWidget* owner) : TVEK3OK(owner) {
    setWindowTitle(QStringLiteral("Valitse tulostus"));
    choices_ = new QVBoxLayout;
    choices_->setSpacing(6);
    PanelLayout()->addLayout(choices_, 0, 0);
    // A choice closes the dialog; the OK button has nothing to confirm.
    ButtonOk->hide();
    BtnEsikatselu = new QPushButton(QStringLiteral("Esikatselu"), PanelForm);
    BtnEsikatselu->setObjectName(QStringLiteral("BtnEsikatselu"));
    BtnEsikatselu->setAutoDefault(false);
    PanelLayout()->addWidget(BtnEsikatselu, 1, 0, Qt::AlignRight);
    connect(BtnEsikatselu, &QPushButton::clicked, this, [this] { ToggleDestination(); });
    AddChoice(QStringLiteral("   &1 - Lähete               "), 1);
    AddChoice(QStringLiteral("   &2 - Lasku                "), 2);
}

// Appends below the existing choices, so choices_ must already be in place. The kind is captured
// by value because the click comes long after this call returns; kind 3 gives the object name
// "BtnValinta3".
QPushButton* TUIP3TulvalMy::AddChoice(const QString& caption, int kind) {
    QPushButton* button = ChoiceButton(caption, PanelForm);
    button->setObjectName(QStringLiteral("BtnValinta%1").arg(kind));
    choices_->addWidget(button);
    connect(button, &QPushButton::clicked, this, [this, kind] {
        kind_ = kind;
        accept();
    });
    return button;
}

// The caption names where the next click leads, not the current destination: at 0 it reads
// "Esikatselu", at 1 "Tulostimelle". Any non-zero destination goes back to 0, which is why
// SetElectronic disables the button to keep its 2.
void TUIP3TulvalMy::ToggleDestination() {
    destination_ = destination_ == 0 ? 1 : 0;
    BtnEsikatselu->setText(destination_ == 0 ? QStringLiteral("Esikatselu") : QStringLiteral("Tulostimelle"));
}

void TUIP3TulvalMy::SetElectronic() {
    destination_ = 2;
    BtnEsikatselu->setEnabled(false);
}

TUIP3TulvalMa::TUIP3TulvalMa(QWidget* owner) : TUIP3TulvalMy(owner) {
    AddChoice(QStringLiteral("   &3 - Käteislasku       "), 3);
}

TUIP3TulvalTi::TUIP3TulvalTi(QWidget* owner) : TUIP3TulvalMa(owner) {
    AddChoice(QStringLiteral("   &4 - Tilausvahvistus"), 4);
    AddChoice(QStringLiteral("   &5 - Työmääräin      "), 5);
}

TUIP3TulvalKa::TUIP3TulvalKa(QWidget* owner) : TUIP3TulvalTi(owner) {
    AddChoice(QStringLiteral("   &6 - Rahtikirja         "), 6);
    AddChoice(QStringLiteral("   &7 - Kollitarrat          "), 7);
}

// Leaving the dialog without pressing a choice keeps the target at 0, which
// OrderSaveProcedure::ChooseSaveTo takes as no choice.
TUIP3TalvalMyyn::TUIP3TalvalMyyn(QWidget* owner) : TVEK3OK(owner) {
    setWindowTitle(QStringLiteral("Taltiointi valinta"));
    ButtonOk->hide();
    auto* choices = new QVBoxLayout;
    choices->setSpacing(6);
    PanelLayout()->addLayout(choices, 0, 0);
    const struct {
        const char* caption;
        int target;
    } kChoices[] = {{"   &1 - Laskutuslupaan", SalesState::kInvoicingPermission},
                    {"   &2 - Laskutukseen   ", SalesState::kInvoicing},
                    {"   &3 - Reskontraan    ", SalesState::kReceivables}};
    for (const auto& choice : kChoices) {
        QPushButton* button = ChoiceButton(QString::fromUtf8(choice.caption), PanelForm);
        button->setObjectName(QStringLiteral("BtnTaltiointi%1").arg(choice.target));
        choices->addWidget(button);
        const int target = choice.target;
        connect(button, &QPushButton::clicked, this, [this, target] {
            target_ = target;
            accept();
        });
    }
}

} // namespace orvel
