/*
 * Checks how message boxes are built, what code each answer gives and how the modal presenter
 * behaves. The first tests build a box with BuildMessageBox, show it without a modal loop and turn
 * the pressed button into a code with MessageBoxResult. The last two call Show, which blocks, so a
 * repeating timer acts on the open box from inside its loop.
 */
#include "shell/dialogs/qt_message_presenter.h"

#include "tests/support/qt_print.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

std::vector<QString> ButtonTexts(const QMessageBox& box) {
    // The button box lays buttons out per platform; keep the order they were added in.
    std::vector<QString> texts;
    // button() returns null for a button the box lacks, so the texts come out in this fixed order
    // whatever the platform's layout.
    for (QMessageBox::StandardButton which : {QMessageBox::Ok, QMessageBox::Yes, QMessageBox::No, QMessageBox::Cancel})
        if (QAbstractButton* button = box.button(which))
            texts.push_back(button->text());
    return texts;
}

// The event goes straight to the box and is handled before the call returns, so the test depends
// on neither keyboard focus nor a running event loop.
void PressEscape(QMessageBox& box) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(&box, &press);
}

TEST(QtMessagePresenter, BoxesHaveTheirButtonsIconAndFirstButtonDefault) {
    struct Case {
        MessageButtons buttons;
        MessageIcon icon;
        QMessageBox::Icon qtIcon;
        std::vector<QString> texts;
        QMessageBox::StandardButton first;
    };
    // Yes and No carry an ampersand for their shortcut letter, so it is part of the compared text.
    // Each box with Yes has it as the default button.
    const Case cases[] = {
        {MessageButtons::Ok, MessageIcon::Error, QMessageBox::Critical, {"OK"}, QMessageBox::Ok},
        {MessageButtons::Ok, MessageIcon::Information, QMessageBox::Information, {"OK"}, QMessageBox::Ok},
        {MessageButtons::YesNo, MessageIcon::Warning, QMessageBox::Warning, {"&Kyllä", "&Ei"}, QMessageBox::Yes},
        {MessageButtons::YesNo, MessageIcon::Question, QMessageBox::Question, {"&Kyllä", "&Ei"}, QMessageBox::Yes},
        {MessageButtons::YesNoCancel,
         MessageIcon::Warning,
         QMessageBox::Warning,
         {"&Kyllä", "&Ei", "Peruuta"},
         QMessageBox::Yes},
    };
    for (const Case& c : cases) {
        const auto box = BuildMessageBox(QStringLiteral("Varoitus"), QStringLiteral("Teksti"), c.icon, c.buttons);
        EXPECT_EQ(box->windowTitle(), QStringLiteral("Varoitus"));
        EXPECT_EQ(box->icon(), c.qtIcon);
        EXPECT_EQ(ButtonTexts(*box), c.texts);
        EXPECT_EQ(box->defaultButton(), box->button(c.first));
        EXPECT_EQ(box->windowModality(), Qt::ApplicationModal);
        // Building must not show the box; that is left to the caller.
        EXPECT_FALSE(box->isVisible());
    }
}

TEST(QtMessagePresenter, TextIsShownAsPlainText) {
    // The tags, the ampersand and the line break must all survive as typed. With rich text the b
    // tags would vanish and turn the name bold.
    const QString text = QStringLiteral("<b>ABC</b> & Co\nToinen rivi");
    const auto box = BuildMessageBox(QStringLiteral("Virhe"), text, MessageIcon::Error, MessageButtons::Ok);
    EXPECT_EQ(box->text(), text);
    EXPECT_EQ(box->textFormat(), Qt::PlainText);
}

TEST(QtMessagePresenter, ButtonsGiveTheirResultCodes) {
    struct Case {
        MessageButtons buttons;
        QMessageBox::StandardButton pressed;
        int result;
    };
    const Case cases[] = {
        {MessageButtons::Ok, QMessageBox::Ok, kResultOk},
        {MessageButtons::YesNo, QMessageBox::Yes, kResultYes},
        {MessageButtons::YesNo, QMessageBox::No, kResultNo},
        {MessageButtons::YesNoCancel, QMessageBox::No, kResultNo},
        {MessageButtons::YesNoCancel, QMessageBox::Cancel, kResultCancel},
    };
    for (const Case& c : cases) {
        const auto box = BuildMessageBox({}, {}, MessageIcon::Question, c.buttons);
        box->show();
        // The click closes the box and is remembered by it, so the code can be read afterwards
        // without exec().
        box->button(c.pressed)->click();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(MessageBoxResult(*box, c.buttons), c.result);
    }
}

TEST(QtMessagePresenter, EscapeCancelsOnlyWhereTheBoxHasCancel) {
    const auto cancelBox = BuildMessageBox({}, {}, MessageIcon::Warning, MessageButtons::YesNoCancel);
    cancelBox->show();
    PressEscape(*cancelBox);
    EXPECT_FALSE(cancelBox->isVisible());
    EXPECT_EQ(MessageBoxResult(*cancelBox, MessageButtons::YesNoCancel), kResultCancel);

    const auto yesNoBox = BuildMessageBox({}, {}, MessageIcon::Question, MessageButtons::YesNo);
    yesNoBox->show();
    PressEscape(*yesNoBox);
    EXPECT_TRUE(yesNoBox->isVisible());
    // With no cancel button there is no answer that Escape or closing could stand for, so both are
    // refused and no button counts as clicked. The box goes away only through Yes or No.
    EXPECT_FALSE(yesNoBox->close());
    EXPECT_TRUE(yesNoBox->isVisible());
    EXPECT_EQ(yesNoBox->clickedButton(), nullptr);
    yesNoBox->button(QMessageBox::No)->click();
    EXPECT_EQ(MessageBoxResult(*yesNoBox, MessageButtons::YesNo), kResultNo);
}

// Runs the real modal loop: a timer finds the open box and presses its "Ei".
// The quit question over a main window at the screen's top edge: whatever
// place the box was given, its frame and title bar end on the screen.
TEST(QtMessagePresenter, TheBoxKeepsItsTitleBarOnTheScreen) {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    // The first position is 60 above the area, which would hide the title bar; the second is 5
    // outside both the top and the left edge.
    for (const QPoint asked : {area.topLeft() + QPoint(40, -60), area.topLeft() - QPoint(5, 5)}) {
        const auto box = BuildMessageBox(QStringLiteral("Kysymys"), QStringLiteral("Lopetetaanko ohjelma ?"),
                                         MessageIcon::Question, MessageButtons::YesNo);
        box->move(asked);
        box->show();
        // Lets the events queued by show() run, so that the position is checked after any
        // correction they make.
        QCoreApplication::processEvents();
        EXPECT_GE(box->frameGeometry().top(), area.top()) << asked.y();
        EXPECT_GE(box->frameGeometry().left(), area.left()) << asked.x();
        box->hide();
    }
}

TEST(QtMessagePresenter, ShowWaitsForTheAnswer) {
    QString seenText;
    QTimer timer;
    // A zero interval makes the timer fire on each turn of the event loop. It repeats, so a turn
    // that comes before the box is visible does no harm and the next one looks again.
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (box && box->isVisible()) {
                // Stopped before the click, so that no later turn looks for the box again. The
                // text is also copied before the click, while the box is still there to be read.
                timer.stop();
                seenText = box->text();
                box->button(QMessageBox::No)->click();
            }
        }
    });
    timer.start();
    QtMessagePresenter presenter;
    EXPECT_EQ(presenter.Show(QStringLiteral("Kysymys"), QStringLiteral("Lopetetaanko ohjelma ?"), MessageIcon::Question,
                             MessageButtons::YesNo),
              kResultNo);
    EXPECT_EQ(seenText, QStringLiteral("Lopetetaanko ohjelma ?"));
}

TEST(QtMessagePresenter, OwnerDestroyedWhileBoxIsOpenGivesTheSafeAnswer) {
    auto* owner = new QWidget;
    owner->show();
    owner->activateWindow();
    QApplication::setActiveWindow(owner);
    // Show is given no owner and the timer below looks for the box among this window's children,
    // so the window has to be the active one when Show is called.
    ASSERT_EQ(QApplication::activeWindow(), owner);

    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&] {
        if (owner->findChild<QMessageBox*>()) {
            // The timer must stop before the owner is deleted, because another turn would search a
            // destroyed widget.
            timer.stop();
            // Deletes the box too, as a child of the owner, while Show is still waiting on it.
            // Show must then return without touching the box and give the cancel code, so the
            // caller neither stores nor discards the changes.
            delete owner;
        }
    });
    timer.start();
    QtMessagePresenter presenter;
    EXPECT_EQ(presenter.Show({}, QStringLiteral("Muutokset taltioimatta, taltioidaanko ?"), MessageIcon::Warning,
                             MessageButtons::YesNoCancel),
              kResultCancel);
}

} // namespace
} // namespace orvel
