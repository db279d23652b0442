#include "shell/dialogs/progress_dialog.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QProgressBar>
#include <QPushButton>

namespace orvel {

TVEK3Slider::TVEK3Slider(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TVEK3Slider"));
    OvcMeter1 = new QProgressBar(PanelForm);
    OvcMeter1->setObjectName(QStringLiteral("OvcMeter1"));
    OvcMeter1->setRange(0, 100);
    OvcMeter1->setValue(0);
    OvcMeter1->setTextVisible(true);
    OvcMeter1->setMinimumWidth(280);
    PanelLayout()->addWidget(OvcMeter1, 0, 0);
    ButtonOk->hide();
    // "Peruuta" only raises the flag; the loop ends the work and the window.
    disconnect(ButtonPer, nullptr, this, nullptr);
    connect(ButtonPer, &QPushButton::clicked, this, [this] { ButtonPerClick(); });
    setModal(false);
}

void TVEK3Slider::SetProgress(int record, int count) {
    OvcMeter1->setValue(count <= 0 ? 0 : static_cast<int>(static_cast<long long>(record) * 100 / count));
}

void TVEK3Slider::ProcessEvents() {
    QCoreApplication::processEvents();
}

void TVEK3Slider::ButtonPerClick() {
    Cancelled = 1;
}

void TVEK3Slider::reject() {
    // Escape cancels the work as "Peruuta" does, without closing.
    ButtonPerClick();
}

} // namespace orvel
