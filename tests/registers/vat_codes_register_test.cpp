/*
 * Checks the VAT code register: its list, the editor with its two account fields, the picker, and
 * the rate table in memory from which rates are looked up. Tests seed accounts and codes, drive
 * the modal editor with queued steps, and compare the outcome in the grid, the stored row and the
 * loaded rates. The rate table and the lists' sort orders outlive a window, so the fixture resets
 * them around each test.
 */
#include "registers/vat_codes_register.h"

#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_transactions_linked.h"
#include "data/registers/vat_rate_table.h"
#include "platform/ui/form_building.h"
#include "registers/accounts_register.h"
#include "shell/lists/picker_factory.h"
#include "tests/registers/register_test_texts.h"
#include "tests/registers/users_finance_fixture.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <vector>

namespace orvel {
namespace {

class VatCodesTest : public test::UsersFinanceFixture {
protected:
    // The lists' remembered sort orders are the program's: put back afterwards.
    ScopedRestore<bool> vatSort_{TUIL4Alvkoodi::SortByText};
    // Members are initialised before the constructor body runs, so both hold the earlier values by
    // the time the body sets the sort orders to false.
    ScopedRestore<bool> accountSort_{TUIL4Kptili::SortByText};

    VatCodesTest() {
        TUIL4Alvkoodi::SortByText = false;
        TUIL4Kptili::SortByText = false;
        // Rates loaded by an earlier test would otherwise still answer for codes this test never
        // stored.
        ClearVatRateTable();
    }
    ~VatCodesTest() override { ClearVatRateTable(); }

    // Rates are given in percent, 25.5 for 25,5 %. An account id of 0 means no account, and an id
    // is not checked against the accounts, which lets a test seed one that has no row.
    std::int32_t SeedCode(int code, const char* description, double vat, double included, std::int32_t salesId = 0,
                          std::int32_t purchaseId = 0, bool deleted = false) {
        DO3Alvkoodi row;
        row.RecordId = database().NewRecordId();
        row.TILA = deleted ? row.RecordId : 0;
        row.ALVTUNNUS = static_cast<std::int16_t>(code);
        row.ALVKUVAUS = QString::fromUtf8(description);
        row.ALVPROS = vat;
        row.ALVSISPROS = included;
        DO3Kptili::SetRefId(row.MYYNKPTILI, salesId);
        DO3Kptili::SetRefId(row.OSTOKPTILI, purchaseId);
        return test::SeedRow<TDB3Alvkoodi>(database(), row);
    }

    std::unique_ptr<TUIL4Alvkoodi> Open() {
        std::unique_ptr<TUIL4Alvkoodi> list(static_cast<TUIL4Alvkoodi*>(CreateVatCodesWindow(nullptr)));
        list->show();
        return list;
    }

    // The cast tells the compiler that the null is a table pointer, which selects the constructor.
    // The load answers 0 when it succeeds.
    static int LoadRates() { return TO4Alvkoodi(static_cast<TVEK3Table*>(nullptr)).LoadVatRateTable(); }

    static QString Cell(TUIL4Alvkoodi& list, int row, int column) {
        GridModel* model = list.Grid->source();
        return model->data(model->index(row, column)).toString();
    }

    // Counts codes marked as deleted too, because no filter is set on the table. That is how a
    // test sees that a deletion keeps the row.
    int StoredCodes() {
        TDB3Alvkoodi table;
        table.OpenTable();
        int count = 0;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            ++count;
        return count;
    }

    // Takes the texts as a user types them, with a decimal comma, as in "25,5". The account fields
    // are left out, because they need their enter and exit handlers.
    static void Fill(TUIE4Alvkoodi* editor, const QString& code, const QString& description, const QString& vat,
                     const QString& included) {
        Type(editor->NumAlvtunnus, code);
        Type(editor->EditKuvaus, description);
        Type(editor->NumMaksettava, vat);
        Type(editor->NumSisaltyy, included);
    }
    // Types a number into an account field and leaves it.
    static void TypeSalesAccount(TUIE4Alvkoodi* editor, const QString& number) {
        // The handlers are called by hand, as setting text moves no focus. Leaving the field does
        // the lookup: a known number brings its name, an unknown one opens the picker, and an
        // empty one clears the name.
        editor->NumMyyntitiliAfterEnter();
        Type(editor->NumMyyntitili, number);
        editor->NumMyyntitiliExit();
    }
};

TEST_F(VatCodesTest, ListShowsLiveCodesWithRatesAndAccountNumbers) {
    const std::int32_t sales = SeedAccount(3000, "Myynti 24 %");
    const std::int32_t purchase = SeedAccount(4000, "Ostot 24 %");
    SeedCode(1, "Yleinen", 24.0, 24.0, sales, purchase);
    // No account has the id 987654, so the account cell has to come out empty instead of showing
    // the id.
    SeedCode(2, "Veroton", 0, 0, 987654);
    SeedCode(3, "Vanha", 22.0, 0, 0, 0, true);
    auto list = Open();
    EXPECT_EQ(list->windowTitle(), "Alvkoodit");
    ASSERT_EQ(list->Grid->source()->rowCount(), 2) << "the deleted code is not listed";
    const std::vector<QString> first = {Cell(*list, 0, 0), Cell(*list, 0, 2), Cell(*list, 0, 3), Cell(*list, 0, 4),
                                        Cell(*list, 0, 5)};
    EXPECT_EQ(first, (std::vector<QString>{"1", "24,0", "24,0", "3000", "4000"}));
    EXPECT_EQ(Cell(*list, 1, 2), "0,0") << "0 shows as 0,0";
    EXPECT_EQ(Cell(*list, 1, 4), "") << "an account id without a row shows empty";
    EXPECT_EQ(Cell(*list, 1, 5), "");
    GridModel* model = list->Grid->source();
    EXPECT_EQ(model->headerData(6, Qt::Horizontal).toString(), "Alv verkkolasku");
    EXPECT_EQ(list->MenuHHae->text(), "&Hae tunnuksella");
    EXPECT_EQ(list->MenuHHaeAlt->text(), "H&ae kuvauksella");
}

// A code typed in while the program runs prices sales rows at once: every
// save loads the rate table again, and a deleted code leaves the register.
TEST_F(VatCodesTest, AnEditReachesTheRateTableAtOnceAndADeletedCodeLeavesIt) {
    const std::int32_t sales = SeedAccount(3000, "Myynti 24 %");
    auto list = Open();

    // Lisää: a typed account number that exists is taken at once with its name.
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Alvkoodi*>(modal);
        ASSERT_NE(editor, nullptr);
        Fill(editor, "4", "Yleinen", "25,5", "25,5");
        TypeSalesAccount(editor, "3000");
        EXPECT_EQ(editor->NameMyyntili->text(), "Myynti 24 %");
        EXPECT_EQ(editor->AccountPicker(), nullptr);
        editor->NumAlvtunnusAfterExit();
        EXPECT_EQ(editor->windowTitle(), "Alvkoodi : 4 - Yleinen");
        editor->BtnTalt->click();
        // After adding, the editor stays open for the next code and has to be closed for the
        // trigger below to return.
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(presenter.count(), 0);
    {
        TDB3Alvkoodi table;
        table.OpenTable();
        ASSERT_TRUE(table.LocateActiveInt("ALVTUNNUS", 4));
        // Percentages are stored as whole hundredths: "25,5" becomes 2550 here, and the rate table
        // gives it back as 25.5.
        EXPECT_EQ(table.VEKTable.FieldByName("ALVPROS").AsInteger(), 2550);
        EXPECT_EQ(table.VEKTable.FieldByName("ALVSISPROS").AsInteger(), 2550);
        EXPECT_EQ(table.VEKTable.FieldByName("MYYNKPTILIID").AsInteger(), sales);
        EXPECT_EQ(table.VEKTable.FieldByName("OSTOKPTILIID").AsInteger(), 0);
    }
    EXPECT_EQ(Cell(*list, 0, 4), "3000");
    // Nothing has called LoadRates since the save, so the code can only be here because saving
    // loaded the table again.
    EXPECT_TRUE(VatCodeInRegister(4));
    EXPECT_FALSE(VatCodeInRegister(5));
    EXPECT_DOUBLE_EQ(VatRateOf(4).vatPercent, 25.5);
    EXPECT_DOUBLE_EQ(VatRateOf(4).includedPercent, 25.5);

    // Muuta: new rates, and the sales account emptied (stored as 0).
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Alvkoodi*>(modal);
        EXPECT_EQ(editor->NumMyyntitili->text(), "3000");
        EXPECT_EQ(editor->NameMyyntili->text(), "Myynti 24 %");
        Type(editor->NumMaksettava, "24");
        Type(editor->NumSisaltyy, "0");
        // Leaving the emptied field removes both the name and the account reference, so the stored
        // account id read back below is 0.
        TypeSalesAccount(editor, "");
        EXPECT_EQ(editor->NameMyyntili->text(), "");
        editor->BtnTalt->click();
    });
    list->MenuMMuuta->trigger();
    EXPECT_DOUBLE_EQ(VatRateOf(4).vatPercent, 24.0);
    EXPECT_DOUBLE_EQ(VatRateOf(4).includedPercent, 0.0);
    EXPECT_EQ(DO3Kptili::GetRefId(ReadAlvkoodiByCode(4, 0)->MYYNKPTILI.get()), 0);

    // Poista: the code leaves the list, and the table at the next start.
    presenter.Answer(kResultYes);
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Alvkoodi ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(list->Grid->source()->rowCount(), 0);
    EXPECT_FALSE(VatCodeInRegister(4));
    // An unknown code gives 0 for both rates, just as a code without tax does. Only
    // VatCodeInRegister tells the two apart.
    EXPECT_EQ(VatRateOf(4).vatPercent, 0.0);
    EXPECT_EQ(VatRateOf(4).includedPercent, 0.0);
    // Loading afresh must also leave the code out, although its row is still stored and merely
    // marked as deleted.
    ASSERT_EQ(LoadRates(), 0);
    EXPECT_FALSE(VatCodeInRegister(4));
    EXPECT_EQ(StoredCodes(), 1) << "only marked";
}

TEST_F(VatCodesTest, BadInputIsRefusedWithItsMessageAndNothingWritten) {
    SeedAccount(3000, "Myynti 24 %");
    // Takes code 1 for the duplicate case, and is the single row that must remain after every
    // refused save.
    SeedCode(1, "Yleinen", 24.0, 24.0);
    auto list = Open();

    struct Case {
        const char* what;
        const char* code;
        const char* salesAccount;
        QString message;
    };
    // Code 0 counts as missing, the same as an empty field. The last case uses the free code 5, so
    // only the account number 9999 can be refused.
    const Case cases[] = {
        {"no code", "", "", kMandatoryMissing},
        {"code 0", "0", "", kMandatoryMissing},
        {"a code in use", "1", "", QStringLiteral("Alvkoodi on jo olemassa !!!")},
        {"an account number that no account has", "5", "9999", QStringLiteral("Kirjanpitotiliä 9999 ei löydy")},
    };
    for (const Case& c : cases) {
        presenter.clear();
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TUIE4Alvkoodi*>(modal);
            Fill(editor, c.code, "Uusi", "10", "0");
            if (*c.salesAccount != '\0') {
                // The unknown number opens the read-only picker on it; closed
                // without a pick, the object keeps its account, not the number.
                TypeSalesAccount(editor, c.salesAccount);
                ASSERT_NE(editor->AccountPicker(), nullptr);
                auto* picker = static_cast<TUIL4Kptili*>(editor->AccountPicker());
                EXPECT_FALSE(picker->MenuMLisaa->isEnabled());
                picker->close();
                // The editor learns of the closing through a posted message, and lets go of the
                // picker only when that is delivered.
                QCoreApplication::sendPostedEvents();
                EXPECT_EQ(editor->AccountPicker(), nullptr);
                EXPECT_EQ(editor->NumMyyntitili->text(), c.salesAccount);
            }
            // The unknown number still stands in the field, so saving has to refuse it by name.
            // The focus then goes to that field, where the user can correct it.
            editor->BtnTalt->click();
            if (*c.salesAccount != '\0') {
                EXPECT_EQ(editor->focusWidget(), editor->NumMyyntitili);
            }
            // The refused input is still in the editor, so closing raises the save question. No
            // discards the input and ends the modal loop.
            presenter.Answer(kResultNo);
            editor->BtnPer->click();
        });
        list->MenuMLisaa->trigger();
        ASSERT_GE(presenter.count(), 1) << c.what;
        EXPECT_EQ(presenter.texts().front(), c.message) << c.what;
        EXPECT_EQ(StoredCodes(), 1) << c.what;
    }
}

TEST_F(VatCodesTest, AnUnknownAccountNumberOpensThePickerAndThePickFillsTheField) {
    SeedAccount(3000, "Myynti 24 %");
    // Number 4000 lies between the other two accounts, so a picker standing on it cannot be there
    // just because it opened on the first or last row.
    const std::int32_t purchase = SeedAccount(4000, "Ostot 24 %");
    SeedAccount(4010, "Ostot 14 %");
    auto list = Open();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Alvkoodi*>(modal);
        Fill(editor, "2", "Ostot", "24", "0");
        editor->NumOstotiliAfterEnter();
        Type(editor->NumOstotili, "4000");
        editor->NumOstotili->setFocus();
        // The exit handler is not called here: account 4000 exists and would be taken at once,
        // without a picker. The button opens the picker even for a known number.
        editor->SBOstotiliClick();
        QWidget* picker = editor->AccountPicker();
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(static_cast<TUIL4Kptili*>(picker)->ViewTable->VEKTable.FieldByName("TILINO").AsInteger(), 4000)
            << "positioned on the typed number";
        AcceptPick(picker);
        EXPECT_EQ(editor->AccountPicker(), nullptr);
        EXPECT_EQ(editor->NameOstotili->text(), "Ostot 24 %");
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_EQ(ReadAlvkoodiByCode(2, 0)->OSTOKPTILI->RecordId, purchase);
}

TEST_F(VatCodesTest, PickerOpensOnTheCodeAndBelowLevelZeroOnlyPicks) {
    SeedCode(1, "Yleinen", 24.0, 24.0);
    SeedCode(5, "Alennettu", 14.0, 14.0);
    SeedCode(9, "Veroton", 0, 0);
    test::PickerOwner owner;
    // Code 5 is the middle one of three, so the row shows that the picker looked it up.
    owner.picker = CreateVatCodePicker(&owner, 5);
    ASSERT_NE(owner.picker, nullptr);
    auto* list = static_cast<TUIL4Alvkoodi*>(owner.picker);
    list->show();
    EXPECT_EQ(list->ViewTable->VEKTable.FieldByName("ALVTUNNUS").AsInteger(), 5);
    EXPECT_TRUE(list->MenuMLisaa->isEnabled()) << "a main user may change the codes here";
    AcceptPick(list);
    EXPECT_EQ(owner.accepted, std::vector<int>{6});
    // The owner made this object from the picker's current row when the accept message arrived.
    EXPECT_EQ(dynamic_cast<DO3Alvkoodi*>(owner.picked.get())->ALVTUNNUS, 5);
    // Accepting did not free this picker, so the test does. The pointer is nulled because the
    // owner's destructor deletes whatever it still holds.
    delete owner.picker;
    owner.picker = nullptr;

    // A ledger user (level 1) only picks: "Alvkoo&dit" needs level 0.
    SetUserLevel(1);
    owner.picker = CreateVatCodePicker(&owner, 0);
    list = static_cast<TUIL4Alvkoodi*>(owner.picker);
    list->show();
    EXPECT_FALSE(list->MenuMLisaa->isEnabled());
    EXPECT_FALSE(list->MenuMPoista->isEnabled());
    EXPECT_EQ(list->MenuMMuuta->text(), "&Näytä");
    // Called directly, past the disabled menu item. The list itself refuses and reports 1.
    list->DeleteCurrent();
    EXPECT_EQ(list->DeleteResult, 1);
    EXPECT_EQ(StoredCodes(), 3);
}

} // namespace
} // namespace orvel
