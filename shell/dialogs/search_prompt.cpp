/*
 * Asks for one line of text and hands it back through a reference to the caller's string. The
 * constructor builds the field and FormCreate fills it from that string; once shown, the dialog
 * posts itself UM_AFTERCREATE to place the caret, and OKBtnClick writes the field back. The string
 * must outlive the dialog, which RunSearchPrompt ensures by keeping the dialog on its stack.
 */
#include "shell/dialogs/search_prompt.h"

#include "platform/ui/form_building.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/windows/window_messages.h"

#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace orvel {

TVEK4Search::TVEK4Search(QWidget* owner, const QString& caption, const QString& prompt, std::uint16_t maxLength,
                         QString& text, std::uint8_t textMode)
    : QDialog(owner), text_(text) {
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(caption);
    LblHaku = new QLabel(prompt, this);
    LblHaku->setObjectName(QStringLiteral("LblHaku"));
    EditHaku = new QLineEdit(this);
    EditHaku->setObjectName(QStringLiteral("EditHaku"));
    // One mask character for each allowed position: maxLength 4 gives "XXXX" when textMode is 1
    // and "9999" for any other value.
    SetPictureMask(EditHaku, QString(maxLength, textMode == 1 ? QLatin1Char('X') : QLatin1Char('9')));
    // The width grows with maxLength up to 35 characters. With an average character of 7 pixels,
    // length 10 gives 86 pixels and length 50 stops at 261.
    EditHaku->setMinimumWidth(EditHaku->fontMetrics().averageCharWidth() * std::min<int>(maxLength, 35) + 16);
    LblHaku->setBuddy(EditHaku);

    auto* buttons = new QDialogButtonBox(this);
    OKBtn = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    OKBtn->setObjectName(QStringLiteral("OKBtn"));
    OKBtn->setDefault(true);
    CancelBtn = buttons->addButton(QStringLiteral("Peruuta"), QDialogButtonBox::RejectRole);
    CancelBtn->setObjectName(QStringLiteral("CancelBtn"));
    connect(OKBtn, &QPushButton::clicked, this, [this] { OKBtnClick(); });
    connect(CancelBtn, &QPushButton::clicked, this, [this] { done(kModalResultCancel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(LblHaku);
    layout->addWidget(EditHaku);
    layout->addWidget(buttons);
    // The size must be settled before the move, since centring subtracts the middle of the
    // dialog's own rectangle.
    adjustSize();
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormCreate();
}

void TVEK4Search::FormCreate() {
    if (!text_.isEmpty())
        EditHaku->setText(text_);
    EditHaku->setFocus();
}

void TVEK4Search::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // After the field got its focus (which selects its text).
    PostWindowMessage(this, UM_AFTERCREATE);
}

bool TVEK4Search::event(QEvent* event) {
    // The message is handled after showEvent has returned, so the deselect undoes the selection
    // that focus made; done earlier, the selection would come back.
    if (WindowMessageEvent* message = AsWindowMessage(event); message && message->message() == UM_AFTERCREATE) {
        // The caret stays after the text; nothing is selected, so typing adds to it.
        EditHaku->deselect();
        EditHaku->end(false);
        return true;
    }
    return QDialog::event(event);
}

void TVEK4Search::OKBtnClick() {
    // Written before done, so the caller's string is ready when exec returns. Cancelling goes
    // straight to done and leaves the string alone.
    text_ = EditHaku->text();
    done(kModalResultOk);
}

bool RunSearchPrompt(QWidget* owner, const QString& caption, const QString& prompt, std::uint16_t maxLength,
                     QString& text, std::uint8_t textMode) {
    TVEK4Search search(owner, caption, prompt, maxLength, text, textMode);
    return search.exec() == kModalResultOk;
}

} // namespace orvel
