/*
 * Sets up the oldest lists' edit dialog, with a menu button that starts hidden and opens the popup
 * menu.
 */
#include "shell/lists/older_form_editor.h"

#include <QMenu>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

TVEKEditdb::TVEKEditdb(QWidget* ownerList, std::uint8_t newMode, std::uint8_t enterAsTab)
    : TVEK3Editdb(ownerList, newMode, nullptr) {
    EnterAsTab = enterAsTab;
    // With the flag at 1 Enter must act as Tab, so no default button may catch it.
    BtnTalt->setDefault(EnterAsTab != 1);
    SBPopup = new QToolButton(TabSivu1);
    SBPopup->setObjectName(QStringLiteral("SBPopup"));
    SBPopup->setToolTip(QStringLiteral("Näytä valikko"));
    SBPopup->setFocusPolicy(Qt::NoFocus);
    SBPopup->setArrowType(Qt::DownArrow);
    SBPopup->hide();
    ConnectPopupButton(SBPopup);
}

void TVEKEditdb::ConnectPopupButton(QToolButton* button) {
    connect(button, &QToolButton::clicked, this, [this, button] { SBPopupClick(button); });
}

void TVEKEditdb::SBPopupClick(QToolButton* sender) {
    // The button's lower left corner, so the menu opens just below it.
    PopupForm->popup(sender->mapToGlobal(QPoint(0, sender->height())));
}

} // namespace orvel
