/*
 * Checks the user register from its window down to the stored row and back through the login
 * dialog. A typical test seeds staff and users, opens the list, queues the steps to take inside
 * the editor, and triggers a menu action that runs the editor modally. The outcome is then read
 * from the grid, the table or a login attempt. The presenter collects the messages, and the answer
 * to a question has to be queued before the click that raises it. A login also changes the current
 * user level, so a test that goes on editing afterwards sets the level back to 0.
 */
#include "registers/users_register.h"

#include "core/message_presenter.h"
#include "data/registers/register_lookups.h"
#include "data/session.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/main_menu_table.h"
#include "shell/menus/menu_access.h"
#include "shell/startup/login_dialog.h"
#include "tests/registers/register_test_texts.h"
#include "tests/registers/users_finance_fixture.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <vector>

namespace orvel {
namespace {

const QString kPasswordsDiffer = QStringLiteral("Salasanat eivät täsmää !!!");
// Compared whole with the text the presenter received, so a change of wording in the program has
// to be made here too.
const QString kDuplicate = QStringLiteral("Käyttäja on jo olemassa !!!");

class UsersRegisterTest : public test::UsersFinanceFixture {
protected:
    std::unique_ptr<TUIL4Kayttaja> Open() {
        // The window gets no owner, so the returned pointer alone frees it at the end of the test.
        std::unique_ptr<TUIL4Kayttaja> list(static_cast<TUIL4Kayttaja*>(CreateUsersWindow(nullptr)));
        list->show();
        return list;
    }

    // A user written straight through the table module, as a main user did before.
    void SeedUser(std::int32_t personId, const char* login, const char* password, std::int16_t level) {
        DO3Kayttaja user;
        DO3Henkkunta::SetRefId(user.HENKKUNTA, personId);
        // The user row takes the record id of its staff member. It is set before SeedRow, which
        // would otherwise draw a new id.
        user.RecordId = personId;
        user.LOGINTUNNUS = QString::fromUtf8(login);
        user.Password = QString::fromUtf8(password);
        user.Level = level;
        test::SeedRow<TDB3Kayttaja>(database(), user);
    }

    // One login attempt through the login dialog: 0 logged in.
    int LogIn(const QString& id, const QString& password) {
        int shown = 0;
        return RunLoginDialog(nullptr, [&](TVEK3Login& dialog) {
            // A refused attempt shows the dialog again. The second showing is cancelled, so a
            // wrong password ends with a nonzero result instead of being tried without end.
            if (shown++ > 0)
                return kModalResultCancel;
            dialog.EditTunnus->setText(id);
            dialog.EditSalasana->setText(password);
            return kModalResultOk;
        });
    }

    // Picks the staff member with the code through the editor's person button.
    void PickPerson(TUIE4Kayttaja* editor, const QString& code) {
        editor->SBMyynhenk->click();
        QWidget* picker = editor->StaffPicker();
        // A failed ASSERT leaves only this helper; the caller's steps go on without a picked
        // person.
        ASSERT_NE(picker, nullptr);
        auto* list = static_cast<TVEK4Tableform*>(picker);
        EXPECT_FALSE(list->MenuMLisaa->isEnabled()) << "the staff picker is read-only here";
        static_cast<CodeRegisterList*>(list)->GotoCode(code);
        AcceptPick(picker);
        // AcceptPick has delivered the posted messages, so the editor has already taken the person
        // and let go of the picker.
        EXPECT_EQ(editor->StaffPicker(), nullptr) << "freed after the pick";
    }

    // Fills everything except the person, who comes from PickPerson. The level doubles as the
    // index in the combo box: index 1 is stored as level 1. Empty texts are also marked as typed.
    static void FillUser(TUIE4Kayttaja* editor, const QString& login, const QString& password1,
                         const QString& password2, int level) {
        Type(editor->EditTunnus, login);
        Type(editor->EditSala1, password1);
        Type(editor->EditSala2, password2);
        editor->CmbKayttooikeus->setCurrentIndex(level);
    }

    // Walks the table without the list's filter, so users marked as deleted count too. After a
    // deletion the grid has 0 rows while this still gives 1.
    int StoredUsers() {
        TDB3Kayttaja table;
        table.OpenTable();
        int count = 0;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            ++count;
        return count;
    }
};

// The two functions undo each other only for levels 0 to 3. Other levels have an empty name, and a
// text that is no level name parses to 9, which itself has no name.
TEST_F(UsersRegisterTest, LevelNamesAndTheirParsing) {
    const std::vector<std::pair<int, QString>> names = {
        {0, "Pääkäyttäjä"}, {1, "Reskontrakäyttäjä"}, {2, "Myyjäkäyttäjä"}, {3, "Varastokäyttäjä"}, {4, ""}, {9, ""}};
    for (const auto& [level, name] : names) {
        EXPECT_EQ(UserLevelName(level), name) << level;
        // Levels 4 and 9 share the empty name, which parses to 9, so going there and back would
        // fail for 4.
        if (!name.isEmpty()) {
            EXPECT_EQ(ParseUserLevel(name), level);
        }
    }
    EXPECT_EQ(ParseUserLevel("pääkäyttäjä"), 9) << "names compare exactly";
    EXPECT_EQ(ParseUserLevel(""), 9);
}

TEST_F(UsersRegisterTest, AddAUserWithAPickedPersonAndLogInWithTheIdInAnyCase) {
    SeedStaff("MV", "Virtanen", "Matti");
    SeedStaff("LK", "Korhonen", "Liisa");
    auto list = Open();
    EXPECT_EQ(list->windowTitle(), "Käyttäjät");
    EXPECT_FALSE(list->MenuLajittelu->menuAction()->isVisible());
    EXPECT_EQ(list->MenuHHae->text(), "&Hae tunnuksella");
    EXPECT_EQ(list->MenuHHaeAlt->text(), "H&ae nimellä");

    QString caption;
    // Queued before the menu action, because the trigger below returns only when the modal editor
    // has closed.
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Kayttaja*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->CmbKayttooikeus->currentText(), "Myyjäkäyttäjä") << "a new user is a seller";
        EXPECT_EQ(editor->EditSala1->echoMode(), QLineEdit::Password);
        EXPECT_EQ(editor->EditSala1->maxLength(), kPasswordMaxLength);
        PickPerson(editor, "MV");
        EXPECT_EQ(editor->EditKayttaja->text(), "Virtanen Matti");
        FillUser(editor, "mattiv", "salainen", "salainen", 1);
        // Called by hand, since setting the text moves no focus. The title is read before the
        // save, which empties the fields for the next user.
        editor->EditTunnusAfterExit();
        caption = editor->windowTitle();
        editor->BtnTalt->click();
        EXPECT_EQ(editor->EditTunnus->text(), "") << "cleared for the next user";
        // Saving a new user leaves the editor open, so it has to be closed to end the modal loop.
        // The fields are empty by then and no question comes up, as the message count of 0 below
        // confirms.
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(caption, "Käyttäja : mattiv");
    EXPECT_EQ(presenter.count(), 0);

    GridModel* model = list->Grid->source();
    ASSERT_EQ(model->rowCount(), 1);
    EXPECT_EQ(model->data(model->index(0, 0)).toString(), "MATTIV") << "stored in upper case";
    EXPECT_EQ(model->data(model->index(0, 1)).toString(), "Virtanen Matti");
    {
        TDB3Kayttaja table;
        table.OpenTable();
        table.VEKTable.First();
        const QString stored = table.VEKTable.FieldByName("LOGINTIETO").AsString();
        EXPECT_FALSE(stored.contains("salainen")) << "no password in the clear";
        EXPECT_FALSE(stored.front().isDigit());
    }

    // The id in any case; the password exactly.
    EXPECT_EQ(LogIn("MattiV", "salainen"), 0);
    EXPECT_EQ(GetSession()->User->Level, 1);
    EXPECT_EQ(GetSession()->User->HENKKUNTA->SUKUNIMI, "Virtanen");
    // Drops earlier messages, so that the list compared below holds only what the failed attempt
    // shows.
    presenter.clear();
    EXPECT_NE(LogIn("mattiv", "Salainen"), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Väärä salasana !!!"});
}

TEST_F(UsersRegisterTest, BadInputIsRefusedWithItsMessageAndNothingWritten) {
    const std::int32_t matti = SeedStaff("MV", "Virtanen", "Matti");
    SeedStaff("LK", "Korhonen", "Liisa");
    // The one stored user, whom the two duplicate cases run into: "matti" becomes the taken id
    // MATTI, and MATTI2 is a free id but its person MV already has a user. Liisa has no user, so
    // the cases that pick her fail only for the reason they name.
    SeedUser(matti, "MATTI", "vanha", 2);
    auto list = Open();

    struct Case {
        const char* what;
        const char* person; // code of the staff member picked, or none
        const char* login;
        const char* password1;
        const char* password2;
        QString message;
    };
    const Case cases[] = {
        {"no password for a new user", "LK", "LIISA", "", "", kMandatoryMissing},
        {"the passwords differ", "LK", "LIISA", "abc", "abd", kPasswordsDiffer},
        {"one password only", "LK", "LIISA", "abc", "", kPasswordsDiffer},
        {"no login id", "LK", "", "abc", "abc", kMandatoryMissing},
        {"no person", nullptr, "LIISA", "abc", "abc", kMandatoryMissing},
        {"an id in use, typed in another case", "LK", "matti", "abc", "abc", kDuplicate},
        {"a second user for the same person", "MV", "MATTI2", "abc", "abc", kDuplicate},
    };
    for (const Case& c : cases) {
        presenter.clear();
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TUIE4Kayttaja*>(modal);
            if (c.person != nullptr)
                PickPerson(editor, c.person);
            FillUser(editor, c.login, c.password1, c.password2, 2);
            editor->BtnTalt->click();
            // The refused save leaves the input in the editor, so closing asks whether to save it.
            // The answer is queued only now, after the refusal message, so that it meets this
            // question.
            presenter.Answer(kResultNo);
            editor->BtnPer->click();
        });
        list->MenuMLisaa->trigger();
        // Ends the test here if nothing was shown, since front() below needs at least one message.
        ASSERT_GE(presenter.count(), 1) << c.what;
        // The first message is the refusal; the save question raised by closing comes after it.
        EXPECT_EQ(presenter.texts().front(), c.message) << c.what;
        EXPECT_EQ(StoredUsers(), 1) << c.what;
    }

    // Moving on from a user with differing passwords is refused the same way.
    presenter.clear();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Kayttaja*>(modal);
        // Only the first password field is typed into, so "uusi" is compared with an empty second
        // field and the two differ.
        Type(editor->EditSala1, "uusi");
        editor->BtnSeur->click();
        EXPECT_EQ(presenter.last().text, kPasswordsDiffer);
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list->MenuMMuuta->trigger();
    // The old password still logs in, which shows that the refused move to the next user stored
    // nothing.
    EXPECT_EQ(LogIn("MATTI", "vanha"), 0);
}

TEST_F(UsersRegisterTest, ANewPasswordLogsInTheOldNoLongerAndALevelChangeKeepsThePassword) {
    const std::int32_t matti = SeedStaff("MV", "Virtanen", "Matti");
    SeedUser(matti, "MATTI", "vanha", 2);
    auto list = Open();

    // Only the level changes: the password stays.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Kayttaja*>(modal);
        EXPECT_EQ(editor->EditSala1->text(), "") << "a password is never shown";
        // Filling the fields from the stored row must not count as a change; only the new choice
        // in the combo box below does.
        EXPECT_EQ(editor->IsModified(), 0) << "a freshly loaded user is unchanged";
        editor->CmbKayttooikeus->setCurrentIndex(3);
        EXPECT_EQ(editor->IsModified(), 1);
        // No click on the close button follows, unlike when adding: saving a changed user ends the
        // editor.
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(LogIn("MATTI", "vanha"), 0);
    EXPECT_EQ(GetSession()->User->Level, 3);
    // The login has just made the session a level 3 user, for whom the register only shows its
    // rows. Without level 0 the next edit could not be saved.
    SetUserLevel(0);

    // A new password: it logs in, the old one no longer does. Blanks around
    // it are trimmed as the log-in trims what is typed.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Kayttaja*>(modal);
        // Both fields get the same leading blank, so they still match. The blank is gone from what
        // is stored, and "uusi123" without it logs in.
        Type(editor->EditSala1, " uusi123");
        Type(editor->EditSala2, " uusi123");
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(LogIn("MATTI", "uusi123"), 0);
    SetUserLevel(0);
    presenter.clear();
    EXPECT_NE(LogIn("MATTI", "vanha"), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Väärä salasana !!!"});
}

TEST_F(UsersRegisterTest, AStoredLevelAboveThreeShowsAsWarehouseUserAndIsSavedSo) {
    const std::int32_t matti = SeedStaff("MV", "Virtanen", "Matti");
    // Level 7 lies beyond the four choices, so the editor shows the last one, index 3. Saving
    // writes the choice shown even though nothing was touched: 7 goes in and 3 comes out.
    SeedUser(matti, "MATTI", "vanha", 7);
    auto list = Open();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Kayttaja*>(modal);
        EXPECT_EQ(editor->CmbKayttooikeus->currentText(), "Varastokäyttäjä");
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(ReadKayttajaByLogin("MATTI", 0)->Level, 3);
}

TEST_F(UsersRegisterTest, ALowerLevelUserCannotOpenTheRegisterNorRaiseTheirOwnLevel) {
    const std::int32_t matti = SeedStaff("MV", "Virtanen", "Matti");
    SeedUser(matti, "MATTI", "vanha", 2);
    ASSERT_EQ(LogIn("MATTI", "vanha"), 0);
    // Everything below depends on the session running at level 2, so the test stops here if the
    // login did not set it.
    ASSERT_EQ(CurrentUserLevel(), 2);

    // The menu item "K&äyttäjät" needs a main user.
    const MenuRow* item = FindMenuRow("MenuTKayttajatClick");
    ASSERT_NE(item, nullptr);
    presenter.clear();
    // A smaller number means more rights. The item asks for a main user, level 0, so level 2 is
    // turned away with a message.
    EXPECT_FALSE(CheckMenuAccessLevel(item->requiredLevel));
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Ei käyttöoikeuksia."});

    // Reached some other way, the register only shows: no adding, no
    // deleting, and the editor is read-only and cannot save.
    auto list = Open();
    EXPECT_FALSE(list->MenuMLisaa->isEnabled());
    EXPECT_FALSE(list->MenuMPoista->isEnabled());
    EXPECT_EQ(list->MenuMMuuta->text(), "&Näytä");
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Kayttaja*>(modal);
        EXPECT_FALSE(editor->CmbKayttooikeus->isEnabled());
        EXPECT_FALSE(editor->SBMyynhenk->isEnabled());
        EXPECT_FALSE(editor->BtnTalt->isEnabled());
        // A disabled combo box can still be changed from code. This gives the editor a real change
        // to save, so the refusal has to come from the save itself, which answers 1.
        editor->CmbKayttooikeus->setCurrentIndex(0);
        EXPECT_EQ(list->SaveEditor(), 1);
        // Yes to the save question stores nothing and keeps the editor open.
        presenter.Answer(kResultYes);
        editor->BtnPer->click();
        EXPECT_TRUE(editor->isVisible());
        // Only No lets the editor close, and the menu action returns only after that.
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(ReadKayttajaByLogin("MATTI", 0)->Level, 2);
}

TEST_F(UsersRegisterTest, SearchByNameFindsAnyCaseAndAMissShowsMessageTen) {
    SeedUser(SeedStaff("AA", "Aalto", "Anna"), "ANNA", "x", 2);
    SeedUser(SeedStaff("MV", "Virtanen", "Matti"), "MATTI", "x", 2);
    // By name Virta comes before Virtanen, but the login PEKKA comes after MATTI. A search for
    // "virt" that stops on MATTI therefore shows that the list's login order decides.
    SeedUser(SeedStaff("PV", "Virta", "Pekka"), "PEKKA", "x", 2);
    auto list = Open();
    // Runs one whole search and gives the login of the row the list then stands on. The row is
    // read after the trigger, when the prompt has closed.
    auto search = [&](const char* typed) {
        OnNextModal([typed](QWidget* modal) {
            auto* prompt = static_cast<TVEK4Search*>(modal);
            EXPECT_EQ(prompt->LblHaku->text(), "Anna nimi");
            prompt->EditHaku->setText(QString::fromUtf8(typed));
            prompt->OKBtn->click();
        });
        list->MenuHHaeAlt->trigger();
        return list->ViewTable->VEKTable.FieldByName("LOGINTUNNUS").AsString();
    };
    // Login order is ANNA, MATTI, PEKKA: the first whose name holds VIRT.
    EXPECT_EQ(search("virt"), "MATTI");
    // A first name finds its row as well: the search looks through the whole name, "Virta Pekka",
    // and not just the surname.
    EXPECT_EQ(search("pekka"), "PEKKA");
    presenter.clear();
    EXPECT_EQ(search("xyz"), "ANNA") << "no match: back on the first row";
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Haetavaa tietoa ei löydy !!!"});
}

TEST_F(UsersRegisterTest, SoftDeletedUserNoLongerLogsIn) {
    SeedUser(SeedStaff("MV", "Virtanen", "Matti"), "MATTI", "vanha", 2);
    auto list = Open();
    // Queued first, because the delete action asks its question before it returns.
    presenter.Answer(kResultYes);
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Käyttäja ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(list->Grid->source()->rowCount(), 0);
    EXPECT_EQ(StoredUsers(), 1) << "only marked";
    presenter.clear();
    EXPECT_NE(LogIn("MATTI", "vanha"), 0);
    // The message is about the user id and not the password: the login does not find a user marked
    // as deleted at all.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Väärä käyttäjätunnus !!!"});
}

// If the login field were shorter than the editor's, a long password could be saved but never
// typed in full at login. The same holds for the id.
TEST_F(UsersRegisterTest, TheLoginFieldTakesAsLongAPasswordAsTheEditorGives) {
    TVEK3Login login(nullptr);
    TUIE4Kayttaja editor(nullptr, 1);
    EXPECT_EQ(login.EditSalasana->maxLength(), editor.EditSala1->maxLength());
    EXPECT_EQ(login.EditSalasana->maxLength(), editor.EditSala2->maxLength());
    EXPECT_EQ(login.EditTunnus->maxLength(), editor.EditTunnus->maxLength());
}

TEST_F(UsersRegisterTest, IdsWrittenInLowerCaseAreStoredInUpperCase) {
    const std::int32_t matti = SeedStaff("MV", "Virtanen", "Matti");
    const std::int32_t liisa = SeedStaff("LK", "Korhonen", "Liisa");
    SeedUser(matti, "matti", "a", 2);
    EXPECT_EQ(ReadKayttajaByLogin("MATTI", 0)->LOGINTUNNUS, "MATTI");
    // A second id that differs only in case is a duplicate also below the window.
    DO3Kayttaja second;
    DO3Henkkunta::SetRefId(second.HENKKUNTA, liisa);
    // Liisa's own id, so the row cannot clash with Matti's by record id and the login id is left
    // as the only thing in common.
    second.RecordId = liisa;
    second.LOGINTUNNUS = "Matti";
    second.Password = "b";
    TDB3Kayttaja table;
    table.OpenTable();
    ASSERT_TRUE(database().BeginTransaction());
    // The table module itself refuses the row and answers 1, where a written row gives 0.
    EXPECT_EQ(table.AppendObject(&second), 1);
    // The failure is passed on to the end of the transaction; SeedRow passes 0 there after a
    // write.
    database().EndTransaction(1);
    EXPECT_EQ(presenter.last().text, kDuplicate);
}

} // namespace
} // namespace orvel
