/*
 * Provides the common frame of the list windows: toolbars, menus, search and print commands,
 * typed-key search, wheel movement and the closing of pick lists. Keys and the wheel are caught by
 * an application-wide event filter before the controls get them, while window messages and
 * activation come through event(). Commands end in virtuals such as NextRow, RefreshList and
 * TypedDigit, which the concrete list fills in. Closing hides the window and reports to the owner,
 * which does the deleting. WindowId has to be set before InitWindow.
 */
#include "shell/lists/list_window_base.h"

#include "platform/ui/date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/screen_fit.h"
#include "platform/ui/two_digit_year.h"
#include "shell/lists/grid_print.h"
#include "shell/windows/window_messages.h"
#include "shell/windows/window_state_store.h"

#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QToolBar>
#include <QWheelEvent>

#include <algorithm>

namespace orvel {

TypedKey ClassifyTypedKey(QChar c) {
    const char16_t code = c.unicode();
    if (code >= u'0' && code <= u'9')
        return TypedKey::Digit;
    // Takes in the ASCII letters and also the signs between and after them, so '[' (91) counts as
    // a letter. Characters below 65 that are not digits, such as space (32), end up as Other.
    if (code >= 65 && code <= 127)
        return TypedKey::Letter;
    switch (code) {
    case 0xC4: // Ä
    case 0xC5: // Å
    case 0xD6: // Ö
    case 0xE4: // ä
    case 0xE5: // å
    case 0xF6: // ö
        return TypedKey::Letter;
    default:
        return TypedKey::Other;
    }
}

ListWindowBase::ListWindowBase(QWidget* owner) : QMainWindow(owner), owner_(owner) {
    setWindowFlag(Qt::Window, true);
    // Closing must not delete the window, because closeEvent still uses it after hiding and the
    // owner deletes it on UM_CHILDCLOSED.
    setAttribute(Qt::WA_DeleteOnClose, false);
    resize(760, 440);

    ToolBarB1 = MakeToolBar(this, QStringLiteral("ToolBarB1"));
    TBSulje = AddToolButton(ToolBarB1, QStringLiteral("TBSulje"), QStringLiteral("Sulje"), ToolIcon::Close);
    SeparatorB1 = AddToolSeparator(ToolBarB1, QStringLiteral("SeparatorB1"));
    TBTulosta = AddToolButton(ToolBarB1, QStringLiteral("TBTulosta"), QStringLiteral("Tulosta"), ToolIcon::Print);
    SeparatorB2 = AddToolSeparator(ToolBarB1, QStringLiteral("SeparatorB2"));
    TBHae = AddToolButton(ToolBarB1, QStringLiteral("TBHae"), QStringLiteral("Hae"), ToolIcon::Search);

    ToolBarB2 = MakeToolBar(this, QStringLiteral("ToolBarB2"));
    DBNavigatorFirst =
        AddToolButton(ToolBarB2, QStringLiteral("DBNavigatorFirst"), QStringLiteral("Ensimmäinen"), ToolIcon::First);
    DBNavigatorPrior =
        AddToolButton(ToolBarB2, QStringLiteral("DBNavigatorPrior"), QStringLiteral("Edellinen"), ToolIcon::Prior);
    DBNavigatorNext =
        AddToolButton(ToolBarB2, QStringLiteral("DBNavigatorNext"), QStringLiteral("Seuraava"), ToolIcon::Next);
    DBNavigatorLast =
        AddToolButton(ToolBarB2, QStringLiteral("DBNavigatorLast"), QStringLiteral("Viimeinen"), ToolIcon::Last);
    DBNavigatorRefresh =
        AddToolButton(ToolBarB2, QStringLiteral("DBNavigatorRefresh"), QStringLiteral("Päivitä"), ToolIcon::Refresh);

    ToolBarB3 = MakeToolBar(this, QStringLiteral("ToolBarB3"));
    TBCustom1 = AddToolButton(ToolBarB3, QStringLiteral("TBCustom1"), QString(), ToolIcon::Custom);
    SeparatorB4 = AddToolSeparator(ToolBarB3, QStringLiteral("SeparatorB4"));
    TBCustom2 = AddToolButton(ToolBarB3, QStringLiteral("TBCustom2"), QString(), ToolIcon::Custom);
    SeparatorB5 = AddToolSeparator(ToolBarB3, QStringLiteral("SeparatorB5"));
    TBHyvaksy = AddToolButton(ToolBarB3, QStringLiteral("TBHyvaksy"), QStringLiteral("Hyväksy"), ToolIcon::Accept);
    SeparatorB3 = AddToolSeparator(ToolBarB3, QStringLiteral("SeparatorB3"));
    TBApua = AddToolButton(ToolBarB3, QStringLiteral("TBApua"), QStringLiteral("Apua"), ToolIcon::Help);
    // These stay hidden until a list needs them; ArrangeToolbars then shows each separator
    // together with its button.
    for (QAction* hidden : {TBCustom1, SeparatorB4, TBCustom2, SeparatorB5, TBHyvaksy, SeparatorB3})
        hidden->setVisible(false);
    // Commands read with their names; the navigator keeps its arrows only.
    ToolBarB1->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    ToolBarB3->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);

    QMenuBar* bar = menuBar();
    bar->setObjectName(QStringLiteral("MenuForm"));
    MenuTiedosto = AddMenu(bar, QStringLiteral("MenuTiedosto"), QStringLiteral("&Tiedosto"));
    // The trailing 2 here and 1 on the next item are the tags from which GridPrintModeOfTag picks
    // preview or the printer dialog.
    MenuTEsikat = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTEsikat"), QStringLiteral("&Esikatselu"), {}, 2);
    MenuTTulosta = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTTulosta"), QStringLiteral("&Tulosta"),
                               QKeySequence(Qt::CTRL | Qt::Key_P), 1);
    MenuTN1 = AddMenuSeparator(MenuTiedosto, QStringLiteral("MenuTN1"));
    MenuTSulje = AddMenuItem(MenuTiedosto, QStringLiteral("MenuTSulje"), QStringLiteral("&Sulje ikkuna"),
                             QKeySequence(Qt::CTRL | Qt::Key_F4));
    MenuHae = AddMenu(bar, QStringLiteral("MenuHae"), QStringLiteral("&Hae"));
    MenuHHae =
        AddMenuItem(MenuHae, QStringLiteral("MenuHHae"), QStringLiteral("&Hae"), QKeySequence(Qt::CTRL | Qt::Key_F));

    Controller = new EntryController(QStringLiteral("Controller"), kEditDateEpoch, this);
    StateForm = new FormStateKeeper(this, true);
    StateForm->setObjectName(QStringLiteral("StateForm"));

    connect(TBSulje, &QAction::triggered, this, [this] { MenuTSuljeClick(); });
    connect(MenuTSulje, &QAction::triggered, this, [this] { MenuTSuljeClick(); });
    // The action itself is passed on, since one handler serves all three and tells the print mode
    // from the sender's tag.
    for (QAction* print : {TBTulosta, MenuTTulosta, MenuTEsikat})
        connect(print, &QAction::triggered, this, [this, print] { MenuTTulostaClick(print); });
    connect(TBHae, &QAction::triggered, this, [this] { MenuHHaeClick(); });
    connect(MenuHHae, &QAction::triggered, this, [this] { MenuHHaeClick(); });
    for (QAction* button : {DBNavigatorFirst, DBNavigatorPrior, DBNavigatorNext, DBNavigatorLast, DBNavigatorRefresh})
        connect(button, &QAction::triggered, this, [this, button] { DBNavigatorClick(button); });

    // The form sees keys and the wheel before its controls, as a key preview does.
    qApp->installEventFilter(this);
    // Sets the starting state: the print commands are enabled only if a print factory is already
    // installed.
    EnablePrint(true);
}

ListWindowBase::~ListWindowBase() {
    // Taken out first, so that events arriving during the rest of the destruction do not reach a
    // half-destroyed window.
    qApp->removeEventFilter(this);
}

void ListWindowBase::InitWindow() {
    // The section name is made from WindowId, so the id must be set by now, or the state would be
    // kept under the wrong window.
    StateForm->Activate(WindowStateSection(WindowId));
    ArrangeToolbars();
}

void ListWindowBase::ArrangeToolbars() {
    SeparatorB4->setVisible(TBCustom1->isVisible());
    SeparatorB5->setVisible(TBCustom2->isVisible());
    SeparatorB3->setVisible(TBHyvaksy->isVisible());
}

void ListWindowBase::UpdatePrintSearch(bool isEmpty) {
    // Printing needs rows, a list that allows it and an installed factory; searching, below, needs
    // rows only.
    const bool printable = !isEmpty && printEnabled_ && CurrentGridPrintFactory() != nullptr;
    for (QAction* item : {MenuTEsikat, MenuTTulosta, TBTulosta})
        item->setEnabled(printable);
    MenuHHae->setEnabled(!isEmpty);
    TBHae->setEnabled(!isEmpty);
}

void ListWindowBase::EnablePrint(bool on) {
    // Kept in a field so that later calls of UpdatePrintSearch respect it. Whether the list has
    // rows is not considered here, only there.
    printEnabled_ = on;
    const bool printable = on && CurrentGridPrintFactory() != nullptr;
    for (QAction* item : {MenuTEsikat, MenuTTulosta, TBTulosta})
        item->setEnabled(printable);
}

bool ListWindowBase::FormKeyDown(QKeyEvent*) {
    return false;
}

bool ListWindowBase::ClosesOnDeactivate() const {
    // A pick list with CloseOnDeactivate 0 stays open, and so does an ordinary list whatever that
    // field says.
    return PickId != 0 && CloseOnDeactivate == 1;
}

bool ListWindowBase::WindowMessage(int, int, int, int&) {
    return false;
}

void ListWindowBase::DBNavigatorClick(QAction* button) {
    // The First and Last buttons have no effect at this level; EditingListWindow handles them and
    // passes the others on to here.
    if (button == DBNavigatorRefresh) {
        RefreshList();
    } else if (button == DBNavigatorNext) {
        NextRow();
    } else if (button == DBNavigatorPrior) {
        PriorRow();
    }
}

void ListWindowBase::MenuTTulostaClick(QAction*) {}

void ListWindowBase::MenuTSuljeClick() {
    close();
}

void ListWindowBase::MenuHHaeClick() {
    // The search command takes the same path as a typed digit, but with an empty seed, so nothing
    // left from an earlier key is carried along.
    SearchSeed.clear();
    TypedDigit();
}

void ListWindowBase::FormActivate() {
    // The first activation belongs to the opening of the window and only sets the flag. Each later
    // one means that the user has come back, and the rows are refreshed because they may have
    // changed meanwhile.
    if (Activated == 0) {
        Activated = 1;
        return;
    }
    RefreshList();
}

void ListWindowBase::FormDeactivate() {
    // closing_ stops a second close() when the hide() in closeEvent deactivates the window, and
    // ownWindows_ keeps the list open while a dialog of its own is running.
    if (!ClosesOnDeactivate() || ownWindows_ > 0 || closing_ || !isVisible())
        return;
    // A window of the list's own (its editor, a prompt) is not another window.
    for (QWidget* w = QApplication::activeWindow(); w != nullptr; w = w->parentWidget()) {
        if (w == this)
            return;
    }
    // Also reached when activeWindow() is null, which is the case when the user has switched to
    // another program.
    close();
}

bool ListWindowBase::FormKeyPress(QObject* receiver, QKeyEvent* key) {
    // The list's own keys come before the check for input fields, so an override of FormKeyDown
    // sees keys typed into a criteria field too.
    if (FormKeyDown(key))
        return true;
    // Arrows and function keys carry no text and stop here. Shift is not excluded, so capital
    // letters can start a search.
    if (key->text().size() != 1 || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
        return false;
    // Fields of a criteria panel keep what is typed into them.
    if (qobject_cast<QLineEdit*>(receiver) || qobject_cast<QAbstractSpinBox*>(receiver) ||
        qobject_cast<QTextEdit*>(receiver) || qobject_cast<QPlainTextEdit*>(receiver))
        return false;
    const QChar c = key->text().front();
    switch (ClassifyKey(c)) {
    case TypedKey::Digit:
        // Stored before the virtual call, because TypedDigit and TypedLetter take no argument and
        // the seed is how the character reaches them.
        SearchSeed = c;
        TypedDigit();
        return true;
    case TypedKey::Letter:
        SearchSeed = c;
        TypedLetter();
        return true;
    case TypedKey::Other:
        break;
    }
    return false;
}

bool ListWindowBase::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    // The filter sees the events of the whole application, so the cheap test on the type comes
    // first.
    if (type != QEvent::KeyPress && type != QEvent::Wheel)
        return false;
    auto* widget = qobject_cast<QWidget*>(watched);
    // Keeps out other windows, including an editor opened from this list, since a dialog is its
    // own window() even when the list is its parent.
    if (widget == nullptr || widget->window() != this)
        return false;
    if (type == QEvent::KeyPress)
        return FormKeyPress(watched, static_cast<QKeyEvent*>(event));
    // The wheel moves the current row, one row a notch.
    const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
    // Turning the wheel towards the user gives a negative delta, such as -120, and moves one row
    // down; 120 moves one row up. The size of the delta is not used, and a purely sideways turn
    // (0) moves nothing.
    if (delta < 0)
        NextRow();
    else if (delta > 0)
        PriorRow();
    // The event is consumed in every case, so the grid does not scroll by itself as well.
    return true;
}

bool ListWindowBase::event(QEvent* event) {
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        int result = 0;
        if (WindowMessage(message->message(), message->wParam, message->lParam, result)) {
            // Written back only for a handled message; an unhandled one goes to QMainWindow with
            // its result untouched.
            message->result = result;
            return true;
        }
        return QMainWindow::event(event);
    }
    if (event->type() == QEvent::WindowActivate)
        FormActivate();
    else if (event->type() == QEvent::WindowDeactivate)
        FormDeactivate();
    return QMainWindow::event(event);
}

void ListWindowBase::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    // The size is fitted on the first show only, so a list that is hidden and shown again keeps
    // the size the user gave it.
    if (shown_)
        return;
    shown_ = true;
    // Wide enough for every toolbar of the top row, so that no command hides
    // behind an overflow button, and wholly on the screen.
    int toolbars = 0;
    // Adds up the bars of the top area with 4 pixels extra for each: two bars of 300 and 200 need
    // 508. The menu bar's width is used instead if it is larger.
    for (QToolBar* bar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!bar->isHidden() && toolBarArea(bar) == Qt::TopToolBarArea)
            toolbars += bar->sizeHint().width() + 4;
    }
    WidenTo(this, std::max(toolbars, menuBar()->sizeHint().width()));
    KeepOnScreen(this);
}

void ListWindowBase::closeEvent(QCloseEvent* event) {
    // Set around hide() because hiding can deactivate the window, and FormDeactivate would then
    // call close() again.
    closing_ = true;
    event->accept();
    hide();
    closing_ = false;
    // The owner deletes the list when it handles the message.
    if (owner_)
        PostWindowMessage(owner_, UM_CHILDCLOSED, WindowId, 0);
}

} // namespace orvel
