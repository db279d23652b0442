/*
 * Shows message boxes and turns the pressed button into a result code. Show builds the box over
 * the active window, runs it and reads the answer with MessageBoxResult; SafeResult steps in when
 * no button was pressed or the box was destroyed while open. The Yes/No box is a class of its own,
 * because it must refuse every way out except its two buttons.
 */
#include "shell/dialogs/qt_message_presenter.h"

#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

namespace orvel {
namespace {

// QMessageBox lets Escape press "No" when a box has no Cancel button; a
// Yes/No question must be answered with one of its buttons.
class AnswerRequiredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void keyPressEvent(QKeyEvent* event) override {
        // Accepting the key without passing it on ends it here, so neither QMessageBox nor a
        // parent widget acts on Escape.
        if (event->matches(QKeySequence::Cancel)) {
            event->accept();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }

    void closeEvent(QCloseEvent* event) override {
        // A close request from the window system arrives with no clicked button and is turned
        // down; the box stays open until it is answered.
        if (!clickedButton()) {
            event->ignore();
            return;
        }
        QMessageBox::closeEvent(event);
    }
};

QMessageBox::Icon ToQtIcon(MessageIcon icon) {
    switch (icon) {
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

// The answer of a box that closed without a button being pressed.
int SafeResult(MessageButtons buttons) {
    // Ok has a single possible answer; YesNo falls back to No and YesNoCancel to Cancel, so an
    // unanswered question never counts as a yes.
    switch (buttons) {
    case MessageButtons::Ok:
        return kResultOk;
    case MessageButtons::YesNo:
        return kResultNo;
    case MessageButtons::YesNoCancel:
        return kResultCancel;
    }
    return kResultCancel;
}

QPushButton* AddButton(QMessageBox& box, QMessageBox::StandardButton which, const QString& text) {
    // The button is added as a standard one and only then renamed, so MessageBoxResult can
    // recognise it by its standard code whatever its caption says.
    QPushButton* button = box.addButton(which);
    button->setText(text);
    return button;
}

} // namespace

std::unique_ptr<QMessageBox> BuildMessageBox(const QString& caption, const QString& text, MessageIcon icon,
                                             MessageButtons buttons, QWidget* parent) {
    std::unique_ptr<QMessageBox> box;
    if (buttons == MessageButtons::YesNo) {
        box = std::make_unique<AnswerRequiredBox>(parent);
        // Without the hint the title bar offers no close button that closeEvent would have to turn
        // down.
        box->setWindowFlag(Qt::WindowCloseButtonHint, false);
    } else {
        box = std::make_unique<QMessageBox>(parent);
    }
    box->setWindowModality(Qt::ApplicationModal);
    // Its title bar stays on the screen, also over a window at the screen's top.
    new ScreenKeeper(box.get());
    box->setWindowTitle(caption);
    box->setTextFormat(Qt::PlainText);
    box->setText(text);
    box->setIcon(ToQtIcon(icon));

    QPushButton* first = nullptr;
    switch (buttons) {
    case MessageButtons::Ok:
        first = AddButton(*box, QMessageBox::Ok, QStringLiteral("OK"));
        // Lets Escape and the close button press OK, so clickedButton is set and the box reports
        // OK as if it had been clicked.
        box->setEscapeButton(first);
        break;
    case MessageButtons::YesNo:
        first = AddButton(*box, QMessageBox::Yes, QStringLiteral("&Kyllä"));
        AddButton(*box, QMessageBox::No, QStringLiteral("&Ei"));
        break;
    case MessageButtons::YesNoCancel:
        first = AddButton(*box, QMessageBox::Yes, QStringLiteral("&Kyllä"));
        AddButton(*box, QMessageBox::No, QStringLiteral("&Ei"));
        box->setEscapeButton(AddButton(*box, QMessageBox::Cancel, QStringLiteral("Peruuta")));
        break;
    }
    box->setDefaultButton(first);
    return box;
}

int MessageBoxResult(const QMessageBox& box, MessageButtons buttons) {
    // When nothing was clicked, clickedButton is null, standardButton gives NoButton and the
    // default branch answers. A YesNoCancel box then yields kResultCancel.
    switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok:
        return kResultOk;
    case QMessageBox::Yes:
        return kResultYes;
    case QMessageBox::No:
        return kResultNo;
    case QMessageBox::Cancel:
        return kResultCancel;
    default:
        return SafeResult(buttons);
    }
}

int QtMessagePresenter::Show(const QString& caption, const QString& text, MessageIcon icon, MessageButtons buttons) {
    auto box = BuildMessageBox(caption, text, icon, buttons, QApplication::activeWindow());
    // Window messages are delivered while the box is open; one of them may
    // destroy the owner window, and the box with it.
    const QPointer<QMessageBox> alive = box.get();
    box->exec();
    // The owner has already deleted the box as its child. The unique_ptr must let go of the
    // pointer, or it would delete the box a second time on return.
    if (!alive) {
        (void)box.release();
        return SafeResult(buttons);
    }
    return MessageBoxResult(*box, buttons);
}

} // namespace orvel
