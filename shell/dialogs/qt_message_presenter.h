#pragma once

// The presenter implements the interface that core declares; only the header
// is used, so this library does not link core.
#include "core/message_presenter.h"

#include <QMessageBox>

#include <memory>

class QWidget;

namespace orvel {

// The message box as the program shows it, built but not shown: caption,
// plain text (never read as HTML), icon, Finnish buttons in the order
// OK / Kyllä, Ei / Kyllä, Ei, Peruuta, the first one default, modal to the
// whole application, kept with its title bar on the screen. Escape and the window's close button answer Cancel on
// the Yes/No/Cancel box and OK on the OK box; a Yes/No box can only be
// answered with one of its buttons.
std::unique_ptr<QMessageBox> BuildMessageBox(const QString& caption, const QString& text, MessageIcon icon,
                                             MessageButtons buttons, QWidget* parent = nullptr);

// The result code (kResultOk, kResultYes, kResultNo, kResultCancel) of the
// button pressed in a box from BuildMessageBox. A box closed without a
// button answers its safe choice: OK, No or Cancel.
int MessageBoxResult(const QMessageBox& box, MessageButtons buttons);

// Shows each box modally over the active window and waits for the answer.
// When the owner window is destroyed while the box is open, the box goes with
// it and the answer is the safe choice.
class QtMessagePresenter final : public MessagePresenter {
public:
    int Show(const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons) override;
};

} // namespace orvel
