/*
 * Drives the stock group dialog, the group list and the prompt that picks a group, with real
 * widgets over a group table. A save travels from the dialog's button as a window message to its
 * owner, here GroupPane, which reads the fields back, stores them and returns the result in the
 * message. The list is reached through the prompt or the picker factory, and the accepted group's
 * key comes back to the prompt's field. The VAT rates are shared global state, so the fixture sets
 * them before each test and puts the old ones back after it.
 */
#include "data/products/stock_groups.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "products/products_subsystem.h"
#include "products/stock_group_editor.h"
#include "products/stock_group_list.h"
#include "products/stock_group_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/windows/window_messages.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/support/key_input.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

// The owner of the group dialog as the product list's group pane is: it
// stores what the dialog saves, keeping the row as loaded.
class GroupPane : public QWidget {
public:
    explicit GroupPane(TDB1ATuoteryhma* table) : table_(table) {}
    TEPxVarryhma* editor = nullptr;
    COB1Tuoteryhma loaded;
    // True makes a save add a group. A test that edits a stored group sets this to false and fills
    // loaded first.
    bool isNew = true;

protected:
    // The result placed in the message is what the dialog learns about its save, 0 meaning stored.
    // Every window message is consumed here, and a save request that comes while editor is null
    // stores nothing.
    bool event(QEvent* event) override {
        if (WindowMessageEvent* m = AsWindowMessage(event)) {
            if (m->message() == UM_SAVERECORD && editor) {
                // Starts blank and receives only what the dialog shows, so values without a field
                // have to come from loaded.
                COB1Tuoteryhma edited;
                editor->FieldsToGroup(edited);
                m->result = SaveStockGroup(*table_, edited, loaded, isNew);
                // After a stored change the row goes back into edit state, so the still open
                // dialog can save again. The test that edits a group ends this state with Cancel.
                if (m->result == 0 && !isNew)
                    table_->VEKTable->Edit();
            }
            return true;
        }
        return QWidget::event(event);
    }

private:
    // Not owned; the fixture's table outlives the pane.
    TDB1ATuoteryhma* table_;
};

class StockGroupWindows : public test::OlderFamilyTest {
protected:
    // The rates are copied in the initializer, before the body overwrites entries 1 and 2. The two
    // numbers of entry 2 differ on purpose: the tests expect 0.0 for code 2, which shows that the
    // dialog displays the second one.
    StockGroupWindows() : savedVat_(VatRateTable) {
        VatRateTable[1] = {24.0, 24.0};
        VatRateTable[2] = {14.0, 0.0};
        groups = std::make_unique<TDB1ATuoteryhma>(db(), false);
        Ready(*groups);
        InitProductsSubsystem();
    }
    // The group table is released before the session is freed, and both go before the base fixture
    // and its database.
    ~StockGroupWindows() override {
        groups.reset();
        FreeSession();
        VatRateTable = savedVat_;
    }

    // The margin and the VAT account have no counterpart among the fields the tests fill, so they
    // can show whether a save preserves them. The key is derived from the code, as "a1" gives
    // "A1".
    void AddGroup(const QString& code, const QString& name, double margin = 0, std::int32_t vatAccount = 0) {
        COB1Tuoteryhma group;
        group.Ryhma = code;
        group.Ryhmaindex = StockGroupKey(code);
        group.Ryhmanimi = name;
        group.Katepros = margin;
        group.Ostoalvtili = vatAccount;
        ASSERT_EQ(groups->AppendObject(&group), 0);
    }

    // QLineEdit::setText clears the modified flag, while real typing sets it. Without the second
    // call the dialog would see no change.
    static void Type(QLineEdit* edit, const QString& text) {
        edit->setText(text);
        edit->setModified(true);
    }

    std::unique_ptr<TDB1ATuoteryhma> groups;

private:
    std::array<VatRate, kVatRateEntries> savedVat_;
};

TEST_F(StockGroupWindows, ANewGroupStartsWithItsDefaultsAndNamesItselfInTheCaption) {
    GroupPane pane(groups.get());
    TEPxVarryhma editor(&pane, 1);
    EXPECT_EQ(editor.PageForm->tabText(0), "Varastoryhmä");
    EXPECT_EQ(editor.findChild<QLineEdit*>("NumAlvkoodi")->text(), "1");
    EXPECT_EQ(editor.findChild<QLineEdit*>("ViewAlvpros")->text(), "24.0");
    EXPECT_TRUE(editor.findChild<QRadioButton*>("RGVarastolaji0")->isChecked());
    EXPECT_EQ(editor.findChild<QRadioButton*>("RGVarastolaji0")->text(), "Myyntivarasto");
    EXPECT_EQ(editor.windowTitle(), "Varastoryhmä : ");
    EXPECT_EQ(editor.IsModified(), 0);

    Type(editor.findChild<QLineEdit*>("EditRyhma"), "A1");
    Type(editor.findChild<QLineEdit*>("EditRyhmanimi"), "Tools");
    // Setting text from code moves no focus, so the exit handler that refreshes the caption is
    // called directly.
    editor.EditRyhmaAfterExit();
    EXPECT_EQ(editor.windowTitle(), "Varastoryhmä : A1 Tools");
    EXPECT_EQ(editor.IsModified(), 1);

    // Only the stock kind changed still counts as a change.
    editor.ClearFields();
    // Clearing also resets the change state, which lets the next check attribute the change to the
    // radio button alone.
    EXPECT_EQ(editor.IsModified(), 0);
    EXPECT_EQ(editor.findChild<QLineEdit*>("EditRyhma")->text(), "");
    editor.findChild<QRadioButton*>("RGVarastolaji3")->setChecked(true);
    EXPECT_EQ(editor.IsModified(), 1);

    // The VAT code takes one digit; the shown percentage follows it.
    QLineEdit* vat = editor.findChild<QLineEdit*>("NumAlvkoodi");
    // The field is emptied first so that "2" is accepted and "7" is refused for length. Code 2
    // then changes the percentage from 24.0 to 0.0.
    vat->clear();
    test::TypeText(vat, "27");
    EXPECT_EQ(vat->text(), "2");
    EXPECT_EQ(editor.findChild<QLineEdit*>("ViewAlvpros")->text(), "0.0");
}

// A group goes into the fields and comes back into a blank object, so a field missed in either
// direction shows up as a default value. Filling the fields from a group is not counted as a
// change by the user.
TEST_F(StockGroupWindows, FieldsMoveToAndFromAGroup) {
    GroupPane pane(groups.get());
    TEPxVarryhma editor(&pane, 0);
    COB1Tuoteryhma shown;
    shown.Ryhma = "ab";
    shown.Ryhmanimi = "Ruuvit";
    shown.Myyntitili = 3000;
    shown.Ostotili = 4000;
    shown.Provisio = 2.5;
    shown.Alvkoodi = 2;
    shown.Varastolaji = RawMaterialStock;
    editor.GroupToFields(shown);
    EXPECT_EQ(editor.findChild<QLineEdit*>("NumMyyntitili")->text(), "3000");
    EXPECT_EQ(editor.findChild<QLineEdit*>("NumProvisio")->text(), "2.5");
    EXPECT_EQ(editor.findChild<QLineEdit*>("ViewAlvpros")->text(), "0.0");
    EXPECT_TRUE(editor.findChild<QRadioButton*>("RGVarastolaji2")->isChecked());
    EXPECT_EQ(editor.IsModified(), 0);

    COB1Tuoteryhma back;
    editor.FieldsToGroup(back);
    EXPECT_EQ(back.Ryhma, "ab");
    EXPECT_EQ(back.Ryhmanimi, "Ruuvit");
    EXPECT_EQ(back.Myyntitili, 3000);
    EXPECT_EQ(back.Ostotili, 4000);
    EXPECT_DOUBLE_EQ(back.Provisio, 2.5);
    EXPECT_EQ(back.Alvkoodi, 2);
    EXPECT_EQ(back.Varastolaji, RawMaterialStock);
}

TEST_F(StockGroupWindows, TaltioiStoresTheKeyInUpperCaseAndRefusesADuplicate) {
    GroupPane pane(groups.get());
    {
        TEPxVarryhma editor(&pane, 1);
        // From here on the pane can serve the save button. The pointer is cleared before the
        // dialog leaves its scope, since the pane lives longer.
        pane.editor = &editor;
        Type(editor.EditRyhma, "ab1");
        Type(editor.EditRyhmanimi, "Pienet");
        editor.BtnTalt->click();
        EXPECT_EQ(presenter.count(), 0);

        // A second group typed AB1 is the same key.
        editor.ClearFields();
        Type(editor.EditRyhma, "AB1");
        editor.BtnTalt->click();
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, "Tuoteryhmä on jo olemassa !!!");

        // No code, no save.
        editor.ClearFields();
        Type(editor.EditRyhmanimi, "Nimetön");
        editor.BtnTalt->click();
        EXPECT_EQ(presenter.last().text, "Kaikkia pakollisia kenttiä ei ole täytetty !!!");
        pane.editor = nullptr;
    }
    // Of the three attempts only the first was stored; the duplicate and the one without a code
    // left no row.
    EXPECT_EQ(groups->VEKTable->RecordCount(), 1);
    auto stored = FindProductGroup("AB1");
    ASSERT_TRUE(stored);
    // The code keeps the case it was typed in, while the key is upper case: "ab1" is stored under
    // "AB1".
    EXPECT_EQ(stored->Ryhma, "ab1");
    EXPECT_EQ(stored->Ryhmanimi, "Pienet");
    EXPECT_EQ(stored->Alvkoodi, 1);
    EXPECT_EQ(stored->Viimmuutospaiva, now);
    EXPECT_FALSE(FindProductGroup("ab1")) << "the key is upper case";
}

TEST_F(StockGroupWindows, SavingAnExistingGroupKeepsWhatTheDialogDoesNotShow) {
    AddGroup("K1", "Koneet", 12.5, 2939);
    // The table must stand on the group before it is read for editing, because the save works on
    // that same row.
    ASSERT_TRUE(groups->GotoKeyText("K1"));
    GroupPane pane(groups.get());
    pane.isNew = false;
    auto loaded = groups->EditReadNew();
    ASSERT_TRUE(loaded);
    // The pane needs its own copy of the row as loaded, which the save uses for what the dialog
    // does not show.
    pane.loaded.Assign(loaded.get());
    {
        TEPxVarryhma editor(&pane, 0);
        pane.editor = &editor;
        editor.GroupToFields(pane.loaded);
        Type(editor.EditRyhmanimi, "Koneet ja laitteet");
        editor.findChild<QRadioButton*>("RGVarastolaji4")->setChecked(true);
        editor.BtnTalt->click();
        pane.editor = nullptr;
    }
    // Ends the edit state that the pane reopened after the save. The new name is already stored,
    // so nothing is lost.
    groups->VEKTable->Cancel();
    EXPECT_EQ(presenter.count(), 0);
    auto stored = FindProductGroup("K1");
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Ryhmanimi, "Koneet ja laitteet");
    EXPECT_EQ(stored->Varastolaji, NoDiscounts);
    // The margin and the account were never in the dialog; a save built from its fields alone
    // would have written zeros here.
    EXPECT_DOUBLE_EQ(stored->Katepros, 12.5);
    EXPECT_EQ(stored->Ostoalvtili, 2939);
    EXPECT_EQ(stored->RyhmaID, 0);
}

TEST_F(StockGroupWindows, ThePromptTakesTheKeyOfTheGroupPickedInTheList) {
    AddGroup("a1", "Ensimmäinen");
    AddGroup("B2", "Toinen");
    TUIP3Varryhma prompt(nullptr);
    EXPECT_EQ(prompt.windowTitle(), "Varastoryhmän valinta");
    QLineEdit* field = prompt.findChild<QLineEdit*>("EditRyhma");
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->maxLength(), 4);

    prompt.findChild<QToolButton*>("SBVarryhma")->click();
    auto* list = dynamic_cast<TUIL1Tuoteryhma*>(prompt.OpenPicker());
    ASSERT_NE(list, nullptr) << "the group picker opens";
    EXPECT_EQ(list->windowTitle(), "Tuoteryhmät");
    EXPECT_EQ(list->PickId, 217);
    EXPECT_EQ(list->Grid->source()->rowCount(), 2);
    EXPECT_EQ(list->Grid->source()->headerData(0, Qt::Horizontal).toString(), "Tuoteryhmä");
    EXPECT_EQ(list->Grid->source()->headerData(1, Qt::Horizontal).toString(), "Tuoteryhmänimi");

    // The second group by key, then Space accepts it.
    list->DBNavigatorLast->trigger();
    test::PressKey(list->Grid->DBGrid, Qt::Key_Space);
    // The acceptance reaches the prompt as a posted event, and no event loop is running in the
    // test. It is delivered by hand before the field and the freed picker are checked.
    QCoreApplication::sendPostedEvents(&prompt);
    EXPECT_EQ(field->text(), "B2");
    EXPECT_EQ(prompt.OpenPicker(), nullptr) << "the picker is freed";

    // The first group's key is its upper-case code.
    prompt.MenuF5->trigger();
    // The picker has to be fetched again, as the earlier pointer refers to a freed window. The
    // menu command opens the same kind of list as the button.
    list = dynamic_cast<TUIL1Tuoteryhma*>(prompt.OpenPicker());
    ASSERT_NE(list, nullptr);
    list->DBNavigatorFirst->trigger();
    test::PressKey(list->Grid->DBGrid, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(&prompt);
    EXPECT_EQ(field->text(), "A1");
}

TEST_F(StockGroupWindows, TypingInTheListSeeksTheNearestGroup) {
    AddGroup("A1", "Eka");
    AddGroup("M5", "Keski");
    AddGroup("X9", "Viimeinen");
    // Created without a parent, so the test owns the picker.
    std::unique_ptr<QWidget> picker(CreateProductGroupPicker(nullptr));
    auto* list = dynamic_cast<TUIL1Tuoteryhma*>(picker.get());
    ASSERT_NE(list, nullptr);
    list->show();
    // Queued before the key is typed, because typing opens a modal dialog that holds the test
    // until OK is clicked. The ASSERT lines inside leave only this function, not the test.
    QTimer::singleShot(0, [] {
        QWidget* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        EXPECT_EQ(modal->windowTitle(), "Haetaan tuoteryhmä");
        auto* edit = modal->findChild<QLineEdit*>("EditHaku");
        ASSERT_NE(edit, nullptr);
        EXPECT_EQ(edit->text(), "m");
        modal->findChild<QPushButton*>("OKBtn")->click();
    });
    test::TypeText(list->Grid->DBGrid, "m");
    // The search ignores case and needs no exact hit: among A1, M5 and X9, "m" lands on M5.
    auto group = list->GetSelectedGroup();
    ASSERT_TRUE(group);
    EXPECT_EQ(group->Ryhmaindex, "M5");
}

} // namespace
} // namespace orvel
