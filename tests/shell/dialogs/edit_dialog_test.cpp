/*
 * Checks the base behaviour of TVEK3Editdb through a small editor with a name field and a date
 * field, parented to a fake list window. The editor and its owner share one TestRecord: the editor
 * copies between that record and its fields, and the owner copies between the record and its rows.
 * Storing and moving reach the owner as window messages, and the number it puts in the message's
 * result decides whether the dialog closes, stays or shows another row. Messages to the user go to
 * a scripted presenter, which is given an answer before the action that asks. Settings must be in
 * place before a dialog is built.
 */
#include "shell/dialogs/edit_dialog.h"

#include "core/settings_values.h"
#include "data/frames/orvel_object.h"
#include "platform/ui/date_edit.h"
#include "shell/lists/picker_references.h"
#include "shell/windows/window_messages.h"
#include "tests/support/key_input.h"
#include "tests/support/scripted_presenter.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// Both texts are compared whole with what the presenter recorded, so the spaces before the
// punctuation count too.
const QString kMandatoryMissing = QStringLiteral("Kaikkia pakollisia kenttiä ei ole täytetty !!!");
const QString kUnsavedQuestion = QStringLiteral("Muutokset taltioimatta, taltioidaanko ?");

// The base class knows nothing of the name, so the override has to empty it before handing on.
// Otherwise a cleared record would still carry the previous name.
struct TestRecord : DA3OrvelObj {
    QString name;
    void Clear() override {
        name.clear();
        DA3OrvelObj::Clear();
    }
};

// One mandatory text field over the record's name.
class TestEditor : public TVEK3Editdb {
public:
    // The record goes to the base class and is also kept with its own type, because the hooks
    // below need the name. The page TabSivu1 already exists here, since the base constructor has
    // run, so the fields can be laid out on it.
    TestEditor(QWidget* owner, std::uint8_t newMode, TestRecord* record)
        : TVEK3Editdb(owner, newMode, record), record_(record) {
        auto* layout = new QVBoxLayout(TabSivu1);
        EditNimi = new QLineEdit(TabSivu1);
        EditNimi->setObjectName(QStringLiteral("EditNimi"));
        EditPvm = new DateEdit(TabSivu1);
        EditPvm->setObjectName(QStringLiteral("EditPvm"));
        layout->addWidget(EditNimi);
        layout->addWidget(EditPvm);
        FitToControls(BtnTalt, BtnEdel, 30, 50);
    }
    // Rests on QLineEdit's own flag, which typing sets and setText() resets. Filling the field
    // from the record therefore does not count as a change. The date field is not looked at, so
    // editing it alone leaves the dialog unmodified.
    std::uint8_t IsModified() override { return EditNimi->isModified() ? 1 : 0; }
    // An empty name is the one invalid state: it gives 0, and any other text, even a single space,
    // gives 1.
    std::uint8_t ValidateFields() override { return EditNimi->text().isEmpty() ? 0 : 1; }
    void ClearModified() override { EditNimi->setModified(false); }
    void FocusFirstField() override { EditNimi->setFocus(); }
    void UpdateCaption() override { setWindowTitle(QStringLiteral("Testi ") + record_->name); }
    void ObjectToFields() override { EditNimi->setText(record_->name); }
    void FieldsToObject() override { record_->name = EditNimi->text(); }

    std::vector<int> closed, accepted;
    PickerReferences pickers;
    QLineEdit* EditNimi;
    DateEdit* EditPvm;

protected:
    // Notes the id before releasing the picker, so a test can check both the order of the messages
    // and the release.
    void ChildClosed(int windowId) override {
        closed.push_back(windowId);
        pickers.Release(windowId);
    }
    // An accepted picker is finished as well, so the same number goes on to ChildClosed. Accepting
    // 6 therefore leaves 6 in both accepted and closed. This works because the tests keep a picker
    // under the number it reports.
    void PickAccepted(int pickCode) override {
        accepted.push_back(pickCode);
        ChildClosed(pickCode);
    }

private:
    // Not owned: it points at the record inside TestOwner, which must outlive the editor.
    TestRecord* record_;
};

// The owning list: keeps rows, answers the editor's messages as a list does.
class TestOwner : public QWidget {
public:
    std::vector<QString> rows{QStringLiteral("Eka"), QStringLiteral("Toka")};
    int current = 0;
    // Shared with the editor, which gets its address in Open. It holds one row at a time and is
    // overwritten by each load and each successful store.
    TestRecord record;
    TestEditor* editor = nullptr;
    int saves = 0, moves = 0;
    int saveAnswer = 0; // non-zero: the store fails
    int moveFailure = 0;

    // Needs a live editor and a valid current index. The modified mark is cleared last, so a
    // freshly loaded row counts as unchanged and can be left without a question.
    void Load() {
        record.name = rows[current];
        editor->ObjectToFields();
        editor->ClearModified();
    }

protected:
    // Takes the window messages and leaves other events to QWidget. The answer travels back in
    // message->result, where 0 means success, while the returned true only says that the event was
    // handled.
    bool event(QEvent* event) override {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (!message)
            return QWidget::event(event);
        if (message->message() == UM_SAVERECORD) {
            ++saves;
            // The answer is set before anything is copied. When it is non-zero, both the record
            // and the rows keep their old values, as they would after a failed write.
            message->result = saveAnswer;
            if (saveAnswer == 0) {
                editor->FieldsToObject();
                // In new mode the name is appended first and only then does the editor start on an
                // empty record; the other way round, the text to be stored would be gone. In edit
                // mode the current row is overwritten.
                if (editor->GetNewMode() == 1) {
                    rows.push_back(record.name);
                    editor->InitNewRecord();
                } else {
                    rows[current] = record.name;
                }
            }
        } else if (message->message() == UM_NEXTRECORD || message->message() == UM_PRIORRECORD) {
            ++moves;
            const int step = message->message() == UM_NEXTRECORD ? 1 : -1;
            message->result = moveFailure;
            // Stepping past either end is no failure: the result stays 0 and nothing is loaded.
            // With two rows and current at 1, a step of 1 gives 2, which is not below the size, so
            // current stays 1.
            if (moveFailure == 0 && current + step >= 0 && current + step < static_cast<int>(rows.size())) {
                current += step;
                Load();
            }
        }
        return true;
    }
};

class EditDialogTest : public ::testing::Test {
protected:
    // The settings are shared by the whole process, so each test starts from a known Enter rule
    // and TearDown puts the values back for the tests that follow.
    void SetUp() override { Settings().EnterActsAsTab = false; }
    void TearDown() override { ResetSettings(StartDirectory()); }

    // Opens a dialog in the given mode, 1 for a new record and 0 for the current row. The owner's
    // pointer is nulled first because the assignment destroys an earlier dialog, and it is set
    // again before Load, which goes through it. A reference from a previous call is dead after the
    // next one.
    TestEditor& Open(std::uint8_t newMode) {
        owner.editor = nullptr;
        dialog = std::make_unique<TestEditor>(&owner, newMode, &owner.record);
        owner.editor = dialog.get();
        if (newMode == 1)
            dialog->InitNewRecord();
        else
            owner.Load();
        dialog->show();
        return *dialog;
    }

    test::ScriptedPresenter presenter;
    TestOwner owner;
    // Declared after owner so that it is destroyed first. The owner is the dialog's Qt parent and
    // would otherwise delete it as a child, and the unique_ptr would then delete it a second time.
    std::unique_ptr<TestEditor> dialog;
};

TEST_F(EditDialogTest, ControlsCaptionsAndMenu) {
    TestEditor& d = Open(0);
    struct Case {
        const char* name;
        const char* text;
    };
    // The buttons are found by object name, so this fixes the names as well as the captions.
    for (const Case& c : {Case{"BtnTalt", "Taltioi"}, Case{"BtnPer", "Peruuta"}, Case{"BtnSeur", "Seur. F3"},
                          Case{"BtnEdel", "Edel. F4"}, Case{"BtnApua", "Apua"}}) {
        auto* button = d.findChild<QPushButton*>(QString::fromLatin1(c.name));
        ASSERT_NE(button, nullptr) << c.name;
        EXPECT_EQ(button->text(), QString::fromUtf8(c.text));
        EXPECT_TRUE(button->isEnabled()) << c.name;
    }
    auto* popupButton = d.findChild<QPushButton*>(QStringLiteral("BtnPopup"));
    ASSERT_NE(popupButton, nullptr);
    EXPECT_FALSE(popupButton->isVisible());
    EXPECT_EQ(popupButton->toolTip(), QStringLiteral("Näytä valikko"));
    auto* pages = d.findChild<QTabWidget*>(QStringLiteral("PageForm"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->widget(0)->objectName(), QStringLiteral("TabSivu1"));
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Sivu"));
    ASSERT_NE(d.findChild<EntryController*>(QStringLiteral("ControllerForm")), nullptr);
    // In this dialog the two-digit year 50 reads as 2050, while the date prompts read the same
    // text as 1950.
    d.EditPvm->setText(QStringLiteral("1.1.50"));
    EXPECT_EQ(d.EditPvm->Date(), QDate(2050, 1, 1));

    auto* popup = d.findChild<QMenu*>(QStringLiteral("PopupForm"));
    ASSERT_NE(popup, nullptr);
    const QList<QAction*> items = popup->actions();
    // Must hold before the loop below, which indexes the actions and the expected entries by the
    // same number.
    ASSERT_EQ(items.size(), 6);
    const struct {
        const char* name;
        const char* text;
        QKeySequence key;
    } expected[] = {{"MenuEsc", "&Peruuta", QKeySequence(Qt::Key_Escape)},
                    {"MenuPopupN1", "", QKeySequence()},
                    {"MenuF3", "&Seuraava", QKeySequence(Qt::Key_F3)},
                    {"MenuF4", "&Edellinen", QKeySequence(Qt::Key_F4)},
                    {"MenuPopupN2", "", QKeySequence()},
                    {"MenuF9", "&Taltioi", QKeySequence(Qt::Key_F9)}};
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(items[i]->objectName(), QString::fromLatin1(expected[i].name));
        EXPECT_EQ(items[i]->text(), QString::fromUtf8(expected[i].text));
        EXPECT_EQ(items[i]->shortcut(), expected[i].key);
        // An entry with an empty text in the table stands for a separator, so MenuPopupN1 and
        // MenuPopupN2 must be separators and the other four must not.
        EXPECT_EQ(items[i]->isSeparator(), expected[i].text[0] == '\0');
    }
}

TEST_F(EditDialogTest, NewModeLayout) {
    TestEditor& d = Open(1);
    EXPECT_FALSE(d.BtnSeur->isEnabled());
    EXPECT_FALSE(d.BtnEdel->isEnabled());
    EXPECT_EQ(d.BtnPer->text(), QStringLiteral("Sulje Esc"));
    EXPECT_EQ(d.MenuEsc->text(), QStringLiteral("S&ulje"));
    // The first separator goes together with the two move items. What remains is the closing item,
    // the second separator and the storing item, with no two separators side by side.
    for (QAction* item : {d.MenuF3, d.MenuF4, d.MenuPopupN1}) {
        EXPECT_FALSE(item->isVisible()) << item->objectName().toStdString();
    }
    EXPECT_FALSE(d.MenuF3->isEnabled());
    EXPECT_TRUE(d.MenuPopupN2->isVisible());
    // F3 does nothing in new mode.
    test::PressKey(d.EditNimi, Qt::Key_F3);
    EXPECT_EQ(owner.moves, 0);
}

TEST_F(EditDialogTest, SaveOfAnUnchangedRecordStillAsksTheOwnerAndCloses) {
    TestEditor& d = Open(0);
    d.BtnTalt->click();
    EXPECT_EQ(owner.saves, 1);
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_FALSE(d.isVisible());
    // The result is the cancel code although the record was stored. A caller learns of the store
    // from the message to the owner, not from the dialog's result.
    EXPECT_EQ(d.result(), kModalResultCancel);
}

// The list runs the dialog modally; storing ends the modal run.
TEST_F(EditDialogTest, ModalRunEndsWhenStored) {
    TestEditor& d = Open(0);
    // Open has already shown the dialog without a modal loop, so it is hidden first and exec()
    // shows it again as a modal one.
    d.hide();
    bool stillOpen = false;
    // exec() blocks, so the key press is queued beforehand and runs from inside the modal loop.
    // The lambda only notes what it saw, and the checks follow once exec() has returned.
    QTimer::singleShot(0, &d, [&] {
        test::PressKey(d.EditNimi, Qt::Key_F9);
        stillOpen = d.isVisible();
        if (stillOpen)
            d.done(99); // end the run so that the failure is reported
    });
    EXPECT_EQ(d.exec(), kModalResultCancel);
    EXPECT_FALSE(stillOpen);
    EXPECT_EQ(owner.saves, 1);
}

TEST_F(EditDialogTest, FailedStoreKeepsTheDialogWithTheUsersValues) {
    TestEditor& d = Open(0);
    owner.saveAnswer = 1;
    // The old text is removed first, so the typed text stands alone in the field rather than after
    // "Eka".
    d.EditNimi->clear();
    test::TypeText(d.EditNimi, QStringLiteral("Uusi"));
    test::PressKey(d.EditNimi, Qt::Key_F9);
    EXPECT_EQ(owner.saves, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.EditNimi->text(), QStringLiteral("Uusi"));
    EXPECT_EQ(d.GetAskOnClose(), 1);
    // The fake owner copies nothing when it fails, so the row is untouched while the field still
    // holds "Uusi".
    EXPECT_EQ(owner.rows[0], QStringLiteral("Eka"));
}

TEST_F(EditDialogTest, MissingMandatoryFieldShowsErrorFive) {
    TestEditor& d = Open(0);
    d.EditNimi->clear();
    d.BtnTalt->click();
    // The fields are validated before the owner is asked, so no save message goes out for an empty
    // name.
    EXPECT_EQ(owner.saves, 0);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Virhe"));
    EXPECT_EQ(presenter.last().text, kMandatoryMissing);
    EXPECT_TRUE(d.isVisible());
}

// Closing a changed dialog asks; the answer decides whether it stores and closes.
TEST_F(EditDialogTest, EscapeOnAChangedDialogAsks) {
    struct Case {
        int answer;
        bool stays;
        int saves;
    };
    // Cancel keeps the dialog and stores nothing, No closes without storing, and Yes stores and
    // then closes.
    for (const Case& c : {Case{kResultCancel, true, 0}, Case{kResultNo, false, 0}, Case{kResultYes, false, 1}}) {
        // The cases share one fixture, so the counter and the row are reset before Open loads the
        // row again. Without this the Yes case would leave "EkaX" behind for any case added after
        // it.
        owner.saves = 0;
        owner.rows[0] = QStringLiteral("Eka");
        TestEditor& d = Open(0);
        // The first field has the focus with its text selected; the user adds to it.
        EXPECT_EQ(d.focusWidget(), d.EditNimi);
        // Moves the cursor to the end and drops the selection. Without it the typed X would
        // replace the selected "Eka" instead of making "EkaX".
        d.EditNimi->end(false);
        test::TypeText(d.EditNimi, QStringLiteral("X"));
        presenter.clear();
        presenter.Answer(c.answer);
        test::PressKey(d.EditNimi, Qt::Key_Escape);
        ASSERT_EQ(presenter.count(), 1) << c.answer;
        EXPECT_EQ(presenter.last().text, kUnsavedQuestion);
        EXPECT_EQ(presenter.last().buttons, MessageButtons::YesNoCancel);
        EXPECT_EQ(d.isVisible(), c.stays) << c.answer;
        EXPECT_EQ(owner.saves, c.saves) << c.answer;
        // The field can still be read after closing, because closing only hides the dialog and the
        // fixture keeps it alive until the next Open.
        EXPECT_EQ(d.EditNimi->text(), QStringLiteral("EkaX"));
        EXPECT_EQ(owner.rows[0], c.saves ? QStringLiteral("EkaX") : QStringLiteral("Eka"));
        EXPECT_EQ(d.GetAskOnClose(), 1);
    }
}

// Yes, but the owner cannot store: the dialog stays with the user's values.
TEST_F(EditDialogTest, YesWithAFailingStoreKeepsTheDialogOpen) {
    TestEditor& d = Open(0);
    owner.saveAnswer = 1;
    d.EditNimi->end(false);
    test::TypeText(d.EditNimi, QStringLiteral("X"));
    presenter.Answer(kResultYes);
    d.BtnPer->click();
    EXPECT_EQ(owner.saves, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.EditNimi->text(), QStringLiteral("EkaX"));
}

TEST_F(EditDialogTest, NewModeStoresAndStaysOnAnEmptyRecord) {
    TestEditor& d = Open(1);
    test::TypeText(d.EditNimi, QStringLiteral("Kolmas"));
    d.BtnTalt->click();
    EXPECT_EQ(owner.saves, 1);
    EXPECT_EQ(owner.rows.back(), QStringLiteral("Kolmas"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.EditNimi->text().isEmpty());
    EXPECT_EQ(d.GetAskOnClose(), 1);
    EXPECT_EQ(presenter.count(), 0);

    // The stored text left no modified mark on the new empty record, so closing needs no answer
    // from the presenter.
    d.BtnPer->click(); // "Sulje Esc" with nothing typed
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_FALSE(d.isVisible());

    // Typed but not stored: closing asks.
    TestEditor& again = Open(1);
    test::TypeText(again.EditNimi, QStringLiteral("Neljäs"));
    presenter.Answer(kResultNo);
    test::PressKey(again.EditNimi, Qt::Key_Escape);
    EXPECT_EQ(presenter.count(), 1);
    EXPECT_FALSE(again.isVisible());
    // Eka, Toka and the stored Kolmas make three. The name typed last was dropped by the answer
    // No.
    EXPECT_EQ(owner.rows.size(), 3u);
}

TEST_F(EditDialogTest, NextAndPrior) {
    TestEditor& d = Open(0);
    test::PressKey(d.EditNimi, Qt::Key_F3);
    EXPECT_EQ(owner.current, 1);
    EXPECT_EQ(d.EditNimi->text(), QStringLiteral("Toka"));
    // On the last row the owner answers 0 without moving: the dialog stays.
    d.BtnSeur->click();
    // Both requests reached the owner although only the first one moved. The dialog does not know
    // where the rows end and leaves that to the owner.
    EXPECT_EQ(owner.moves, 2);
    EXPECT_EQ(owner.current, 1);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.EditNimi->text(), QStringLiteral("Toka"));
    test::PressKey(d.EditNimi, Qt::Key_F4);
    EXPECT_EQ(owner.current, 0);
    EXPECT_EQ(presenter.count(), 0);

    // A changed record is offered for storing before the move.
    test::TypeText(d.EditNimi, QStringLiteral("X"));
    presenter.Answer(kResultYes);
    d.BtnSeur->click();
    // The store comes before the move: row 0 receives "EkaX" while it is still the current row,
    // and only then does current become 1. The other order would write the text over "Toka".
    // Unlike the store button, this store leaves the dialog open.
    EXPECT_EQ(owner.saves, 1);
    EXPECT_EQ(owner.rows[0], QStringLiteral("EkaX"));
    EXPECT_EQ(owner.current, 1);
    EXPECT_TRUE(d.isVisible());

    // Cancel keeps the dialog on its record.
    test::TypeText(d.EditNimi, QStringLiteral("Y"));
    presenter.Answer(kResultCancel);
    d.BtnEdel->click();
    EXPECT_EQ(owner.current, 1);
    EXPECT_EQ(d.EditNimi->text(), QStringLiteral("TokaY"));

    // A failed move closes the dialog.
    d.ClearModified();
    // With the modified mark cleared, the move goes to the owner without a question, and its
    // non-zero result closes the dialog.
    owner.moveFailure = 1;
    d.BtnEdel->click();
    EXPECT_FALSE(d.isVisible());
}

TEST_F(EditDialogTest, MoveWithAnInvalidFieldShowsErrorFiveEvenWhenUnchanged) {
    TestEditor& d = Open(0);
    // The empty name comes in through Load, which clears the modified mark. The error therefore
    // comes from validation alone, and it must stop the move even though the user changed nothing.
    owner.rows[0].clear();
    owner.Load();
    d.BtnSeur->click();
    EXPECT_EQ(owner.moves, 0);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, kMandatoryMissing);
    EXPECT_TRUE(d.isVisible());
}

TEST_F(EditDialogTest, EnterPressesTaltioiOnlyWhenEnterIsNotTab) {
    TestEditor& d = Open(0);
    EXPECT_TRUE(d.BtnTalt->isDefault());
    test::PressKey(d.EditNimi, Qt::Key_Return);
    EXPECT_EQ(owner.saves, 1);
    EXPECT_FALSE(d.isVisible());

    // Set before Open, so that the new dialog is built under the changed rule.
    Settings().EnterActsAsTab = true;
    TestEditor& tab = Open(0);
    EXPECT_EQ(tab.GetEnterAsTab(), 1);
    EXPECT_FALSE(tab.BtnTalt->isDefault());
    tab.EditNimi->setFocus();
    test::PressKey(tab.EditNimi, Qt::Key_Return);
    // Still the one save from the first half, as the counter is not reset. Enter moved the focus
    // on to the date field instead of storing.
    EXPECT_EQ(owner.saves, 1);
    EXPECT_TRUE(tab.isVisible());
    EXPECT_EQ(tab.focusWidget(), tab.EditPvm);
}

// The expected points put the dialog at half the owner's width and 101 below its top. If it would
// pass the screen's right edge it is moved to end 1 short of it, and if it would pass the bottom,
// 25 short.
TEST(EditDialogPlacement, OnTheOwnerAndInsideTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    struct Case {
        QRect owner;
        QSize dialog;
        QPoint expected;
    };
    // In the second case x is 800 + 112 = 912, and 912 + 400 passes 1024, so x becomes 1024 - 400
    // - 1 = 623. In the fourth, 501 + 268 = 769 is one too many for 768, so y becomes 768 - 268 -
    // 25 = 475.
    const Case cases[] = {
        {QRect(100, 50, 401, 300), QSize(300, 200), QPoint(300, 151)},  // half of 401 rounds down
        {QRect(800, 600, 224, 168), QSize(400, 300), QPoint(623, 443)}, // bottom right: 25 above, 1 from the edge
        {QRect(0, 400, 200, 100), QSize(300, 267), QPoint(100, 501)},   // just fits: 501 + 267 = 768
        {QRect(0, 400, 200, 100), QSize(300, 268), QPoint(100, 475)},
        {QRect(-300, 10, 200, 100), QSize(300, 200),
         QPoint(-200, 111)}, // the rule only pulls back from right and bottom
    };
    for (const Case& c : cases)
        EXPECT_EQ(EditDialogPlacement(c.owner, c.dialog, screen), c.expected) << c.owner.x() << "," << c.owner.y();
    // A screen that does not start at the origin: its own bottom and right edges count.
    EXPECT_EQ(EditDialogPlacement(QRect(1900, 900, 200, 100), QSize(300, 200), QRect(1024, 0, 1280, 1024)),
              QPoint(2000, 799));
    // The right edge here is 1024 + 1280 = 2304. The owner gives x = 2100, and 2100 + 300 passes
    // the edge, so x becomes 2304 - 300 - 1 = 2003. The top needs no correction and stays at 101.
    EXPECT_EQ(EditDialogPlacement(QRect(2000, 0, 200, 100), QSize(300, 200), QRect(1024, 0, 1280, 1024)),
              QPoint(2003, 101));
}

TEST_F(EditDialogTest, ShownOnItsOwner) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    owner.setGeometry(screen.x() + 10, screen.y() + 20, 200, 100);
    owner.show();
    TestEditor& d = Open(0);
    // pos() includes the window frame, so the frame sizes of both windows go into the calculation
    // rather than their inner sizes.
    EXPECT_EQ(d.pos(), EditDialogPlacement(owner.frameGeometry(), d.frameGeometry().size(), screen));
}

// A picker accepted or closed is deleted and forgotten.
TEST_F(EditDialogTest, PickerReferencesAreReleased) {
    TestEditor& d = Open(0);
    // A QPointer turns null when its widget is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<QWidget> vat = new QWidget(&d);
    QPointer<QWidget> terms = new QWidget(&d);
    d.pickers.Keep(6, vat);
    d.pickers.Keep(3, terms);
    // Posted messages wait in the queue until sendPostedEvents delivers them, in the order they
    // were posted. That order is why closed reads 6 and then 3.
    PostWindowMessage(&d, UM_PICKACCEPTED, 6);
    PostWindowMessage(&d, UM_CHILDCLOSED, 3);
    QApplication::sendPostedEvents(&d);
    EXPECT_EQ(d.accepted, std::vector<int>{6});
    EXPECT_EQ(d.closed, (std::vector<int>{6, 3}));
    EXPECT_EQ(d.pickers.Get(6), nullptr);
    EXPECT_EQ(d.pickers.Get(3), nullptr);
    // The references are forgotten at once, but the widgets may go through a deferred delete. No
    // event loop runs here, so those events are delivered by hand before the pointers are checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(vat.isNull());
    EXPECT_TRUE(terms.isNull());
}

} // namespace
} // namespace orvel
