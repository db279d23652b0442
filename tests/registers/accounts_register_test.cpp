/*
 * Runs the account register as a user would: lists, searches, adds, changes and picks accounts
 * over seeded rows, and checks the look-ups of accounts by role. Tests seed their accounts before
 * they open a list. Editors and prompts are modal, so the code that fills them is handed to
 * OnNextModal before the menu action that opens them, and it runs inside that action's call.
 * Results are read from the grid as well as from the stored rows.
 */
#include "registers/accounts_register.h"

#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "data/registers/register_lookups.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "tests/registers/register_test_texts.h"
#include "tests/registers/users_finance_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>
#include <vector>

namespace orvel {
namespace {

class AccountsTest : public test::UsersFinanceFixture {
protected:
    // The list's remembered sort order is the program's: put back afterwards.
    ScopedRestore<bool> sort_{TUIL4Kptili::SortByText};

    // sort_ has already saved the old value, as members are initialised before this body runs.
    // Starting from number order keeps the expected rows the same whatever ran before.
    AccountsTest() { TUIL4Kptili::SortByText = false; }

    std::unique_ptr<TUIL4Kptili> Open() {
        std::unique_ptr<TUIL4Kptili> list(static_cast<TUIL4Kptili*>(CreateAccountsWindow(nullptr)));
        list->show();
        return list;
    }
    static QString Cell(TUIL4Kptili& list, int row, int column) {
        GridModel* model = list.Grid->source();
        return model->data(model->index(row, column)).toString();
    }
    static int CurrentNumber(TUIL4Kptili& list) { return list.ViewTable->VEKTable.FieldByName("TILINO").AsInteger(); }
    // Counts through a table of its own, so the open list's cursor stays where it is.
    int StoredAccounts() {
        TDB3Kptili table;
        table.OpenTable();
        int count = 0;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            ++count;
        return count;
    }
};

TEST_F(AccountsTest, ListShowsRoleCodesAndVatAccountsAndSearchesNumbersInEitherSort) {
    // SeedAccount answers the new record id, and it is this id, not the number 2939, that links
    // 3000 to its VAT account.
    const std::int32_t vat = SeedAccount(2939, "Alv-velka", 0);
    SeedAccount(3000, "Myynti", 50, vat);
    SeedAccount(1700, "Myyntisaamiset", 10);
    SeedAccount(1000, "Poistettu", 8, 0, true);
    auto list = Open();
    EXPECT_EQ(list->windowTitle(), "Kirjanpitotilit");
    // Four accounts are seeded, but the one marked deleted stays out of the list.
    ASSERT_EQ(list->Grid->source()->rowCount(), 3);
    const std::vector<QString> first = {Cell(*list, 0, 0), Cell(*list, 0, 1), Cell(*list, 0, 2)};
    EXPECT_EQ(first, (std::vector<QString>{"1700", "10", "Myyntisaamiset"}));
    EXPECT_EQ(Cell(*list, 1, 1), "") << "role code 0 shows empty";
    EXPECT_EQ(Cell(*list, 2, 3), "2939") << "the VAT account's number";
    EXPECT_EQ(list->Grid->source()->headerData(1, Qt::Horizontal).toString(), "Koodi");
    EXPECT_EQ(list->MenuHHae->text(), "&Hae numerolla");
    EXPECT_EQ(list->MenuHHaeAlt->text(), "H&ae nimellä");

    // A number search in either sort uses the number; a miss stays put.
    struct Case {
        bool byName;
        const char* typed;
        // A miss keeps the row of the case before it, so the order of the cases matters: 5000
        // stays on 3000, and 9 stays on 1700.
        int landsOn;
    };
    const Case cases[] = {{false, "3000", 3000}, {false, "5000", 3000}, {true, "1700", 1700}, {true, "9", 1700}};
    for (const Case& c : cases) {
        if (c.byName != list->sortedByText())
            (c.byName ? list->MenuLKentta2 : list->MenuLKentta1)->trigger();
        // MenuHHae searches by the current sort and MenuHHaeAlt by the other one. The number
        // search is thus the first item in number order and the second in name order, with the
        // same prompt both times.
        OnNextModal([&](QWidget* modal) {
            auto* prompt = static_cast<TVEK4Search*>(modal);
            EXPECT_EQ(prompt->LblHaku->text(), "Anna tilinumero");
            prompt->EditHaku->setText(QString::fromUtf8(c.typed));
            prompt->OKBtn->click();
        });
        (c.byName ? list->MenuHHaeAlt : list->MenuHHae)->trigger();
        EXPECT_EQ(CurrentNumber(*list), c.landsOn) << c.typed;
    }
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(AccountsTest, AddAnAccountWithItsVatAccountAndRefuseBadInput) {
    const std::int32_t vat = SeedAccount(2939, "Alv-velka");
    SeedAccount(3000, "Myynti");
    auto list = Open();

    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Kptili*>(modal);
        ASSERT_NE(editor, nullptr);
        Type(editor->NumTilino, "3010");
        Type(editor->EditTilinimi, "Myynti 14 %");
        Type(editor->NumKoodi, "51");
        // The handlers for entering and leaving the field are called by hand around the typing;
        // after the leaving one the name of the account must be shown.
        editor->NumAlvtiliAfterEnter();
        Type(editor->NumAlvtili, "2939");
        editor->NumAlvtiliAfterExit();
        EXPECT_EQ(editor->NameAlvtili->text(), "Alv-velka");
        editor->NumTilinoAfterExit();
        EXPECT_EQ(editor->windowTitle(), "Kirjanpitotili : 3010 - Myynti 14 %");
        editor->BtnTalt->click();
        // Closes without a question, since everything typed was just saved; the message count of 0
        // below depends on it.
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(presenter.count(), 0);
    std::unique_ptr<DO3Kptili> stored = ReadKptiliByNumber(0, 3010, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->KPKAUSIID, 0);
    EXPECT_EQ(stored->TILIKOODI, 51);
    // The stored reference is the record id from the seeding, not 2939.
    EXPECT_EQ(DO3Kptili::GetRefId(stored->ALVKPTILI.get()), vat);

    struct Case {
        const char* what;
        const char* number;
        const char* vatAccount;
        QString message;
    };
    const Case cases[] = {
        {"no number", "", "", kMandatoryMissing},
        {"a number in use", "3000", "", QStringLiteral("Kirjanpitotili on jo olemassa !!!")},
        {"a VAT account number that no account has", "3020", "2900", QStringLiteral("Kirjanpitotiliä 2900 ei löydy")},
    };
    for (const Case& c : cases) {
        presenter.clear();
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TUIE4Kptili*>(modal);
            Type(editor->NumTilino, c.number);
            Type(editor->EditTilinimi, "Uusi");
            // An unknown VAT account number brings up a picker. It is closed and its posted events
            // are delivered before the save, so that the save meets the editor alone.
            if (*c.vatAccount != '\0') {
                editor->NumAlvtiliAfterEnter();
                Type(editor->NumAlvtili, c.vatAccount);
                editor->NumAlvtiliAfterExit();
                // The read-only picker: nothing can be added from it.
                auto* picker = static_cast<TUIL4Kptili*>(editor->AccountPicker());
                ASSERT_NE(picker, nullptr);
                EXPECT_FALSE(picker->MenuMLisaa->isEnabled());
                EXPECT_EQ(picker->MenuMMuuta->text(), "&Näytä");
                picker->close();
                QCoreApplication::sendPostedEvents();
            }
            editor->BtnTalt->click();
            // Queued after the refused save, for the question that closing an editor with unsaved
            // input asks. No drops the input.
            presenter.Answer(kResultNo);
            editor->BtnPer->click();
        });
        list->MenuMLisaa->trigger();
        ASSERT_GE(presenter.count(), 1) << c.what;
        // The refusal comes first; the question at closing may follow it in the list.
        EXPECT_EQ(presenter.texts().front(), c.message) << c.what;
        // Two seeded accounts and 3010 from above, so none of the refused rows was written.
        EXPECT_EQ(StoredAccounts(), 3) << c.what;
    }
}

TEST_F(AccountsTest, AnAccountMayBeItsOwnVatAccount) {
    SeedAccount(2939, "Alv-velka");
    auto list = Open();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Kptili*>(modal);
        editor->NumAlvtiliAfterEnter();
        Type(editor->NumAlvtili, "2939");
        editor->NumAlvtiliAfterExit();
        // When an account is changed, a successful save also closes the editor, so BtnPer is not
        // pressed here.
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_EQ(Cell(*list, 0, 3), "2939");
}

TEST_F(AccountsTest, RoleLookUpsTakeTheFirstLiveAccountByRecordId) {
    SeedAccount(1910, "Kassa (poistettu)", AccountRole::Cash, 0, true);
    SeedAccount(1710, "Saamiset 2", AccountRole::SalesReceivables);
    SeedAccount(1700, "Saamiset 1", AccountRole::SalesReceivables);
    SeedAccount(3000, "Myynti 24 %", AccountRole::SalesHighRate);
    EXPECT_EQ(AccountNumberByRole(AccountRole::SalesReceivables), 1710) << "the lower record id, not the lower number";
    EXPECT_EQ(AccountNumberByRole(AccountRole::Cash), 0) << "a deleted account has no role";
    // No account holds this role, and 0 is the answer for that too, as it is for role 0 itself.
    EXPECT_EQ(AccountNumberByRole(AccountRole::SalesWithoutVat), 0);
    EXPECT_EQ(AccountNumberByRole(0), 0);

    struct Case {
        double rate;
        SalesArea area;
        std::int16_t role;
    };
    // Several domestic rates share a role: 22, 24 and 25.5 give 50, 13 and 14 give 51, 8 and 10
    // give 52. A rate that fits none of them, such as 17, gives 0.
    const Case cases[] = {
        {24.0, SalesArea::Domestic, 50},      {25.5, SalesArea::Domestic, 50},    {22.0, SalesArea::Domestic, 50},
        {14.0, SalesArea::Domestic, 51},      {13.0, SalesArea::Domestic, 51},    {10.0, SalesArea::Domestic, 52},
        {8.0, SalesArea::Domestic, 52},       {0.0, SalesArea::Domestic, 53},     {17.0, SalesArea::Domestic, 0},
        {24.0, SalesArea::EuropeanUnion, 56}, {0.0, SalesArea::OutsideUnion, 57},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SalesRevenueRole(c.rate, c.area), c.role) << c.rate;
}

TEST_F(AccountsTest, PickerKeepsTheRegisterLevelAndTheCallersReadOnlyFlag) {
    SeedAccount(3000, "Myynti");
    SeedAccount(4000, "Ostot");
    struct Case {
        int userLevel;
        std::uint8_t readOnly;
        // True just when both conditions hold: the level number is no higher than 1, and the
        // caller did not ask for read-only. Level 0 with the flag set still may not add.
        bool mayAdd;
    };
    // "Tili&kartta" needs level 1.
    const Case cases[] = {{1, 0, true}, {1, 1, false}, {2, 0, false}, {0, 1, false}};
    for (const Case& c : cases) {
        SetUserLevel(c.userLevel);
        test::PickerOwner owner;
        owner.picker = CreateAccountPicker(&owner, 4000, c.readOnly);
        ASSERT_NE(owner.picker, nullptr);
        auto* list = static_cast<TUIL4Kptili*>(owner.picker);
        list->show();
        EXPECT_EQ(CurrentNumber(*list), 4000);
        EXPECT_EQ(list->MenuMLisaa->isEnabled(), c.mayAdd) << c.userLevel << " " << int(c.readOnly);
        EXPECT_EQ(list->MenuMPoista->isEnabled(), c.mayAdd);
        // Even a picker that may change nothing can still choose.
        AcceptPick(list);
        EXPECT_EQ(owner.accepted, std::vector<int>{7});
        EXPECT_EQ(dynamic_cast<DO3Kptili*>(owner.picked.get())->TILINO, 4000);
    }
}

} // namespace
} // namespace orvel
