/*
 * Runs the register look-ups against the fixture's database: rows are written through separate
 * table modules, then read back by code, number, login or id, through the shared registries or
 * through a facade. Messages land in the fixture's presenter, so a test can check both the row
 * that came back and what was shown. The last argument of a look-up decides whether a miss is
 * reported: 1 shows the text, 0 stays quiet. The later tests follow links from one row to another
 * and check that completing them does not move the cursor the caller is working on.
 */
#include "data/registers/register_lookups.h"

#include "data/registers/register_facade.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/register_transactions_linked.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel {
namespace {

class RegisterLookupTest : public test::RegisterFixture {
protected:
    // Appends the row through a module of its own; returns its id.
    template <typename Table, typename Row> std::int32_t Add(Row& row, bool softDeleted = false) {
        // A separate module keeps the insert off the cached table that the look-ups share, so that
        // table's open state and position are not disturbed by test data.
        Table table(&database(), true);
        // A row that already has an id keeps it. The id must be settled here, before the append,
        // because the soft-delete mark below copies it.
        if (row.RecordId == 0) {
            row.RecordId = database().NewRecordId();
        }
        // A soft-deleted row carries its own id in TILA: row 12 gets TILA 12, while a live row
        // keeps 0. Done before the id was set, this would store 0 and the row would count as live.
        if (softDeleted) {
            row.TILA = row.RecordId;
        }
        // EXPECT is used because ASSERT cannot return from a function with a result. A failed
        // append is therefore recorded, but the id still goes back to the caller.
        EXPECT_EQ(table.AppendObject(&row), 0);
        return row.RecordId;
    }
    std::int32_t AddCurrency(const QString& code, const QString& name, bool softDeleted = false) {
        DO3Valuutta row;
        row.VALUUTTATUNNUS = code;
        row.VALUUTTANIMI = name;
        return Add<TDB3Valuutta>(row, softDeleted);
    }
    std::int32_t AddAccount(std::int32_t number, const QString& name, std::int32_t vatAccount = 0,
                            bool softDeleted = false) {
        DO3Kptili row;
        row.TILINO = number;
        row.TILINIMI = name;
        // SetRefId makes no object for id 0, so the default vatAccount leaves the account without
        // a VAT reference.
        DO3Kptili::SetRefId(row.ALVKPTILI, vatAccount);
        return Add<TDB3Kptili>(row, softDeleted);
    }
};

TEST_F(RegisterLookupTest, ByCodeFindsLiveRowsOnlyWithoutRegardToCase) {
    // The deleted row goes in first and alone, so the miss below can only come from its mark. The
    // lower-case "eur" would otherwise match it.
    const std::int32_t deleted = AddCurrency(QStringLiteral("EUR"), QStringLiteral("Vanha"), true);
    std::unique_ptr<DO3Valuutta> found(ReadValuuttaByCode(QStringLiteral("eur"), 0));
    EXPECT_FALSE(found);

    const std::int32_t live = AddCurrency(QStringLiteral("EUR"), QStringLiteral("Euroopan Unioni"));
    // The look-up hands ownership to the caller, and the assignment frees whatever found held
    // before.
    found = ReadValuuttaByCode(QStringLiteral("eur"), 0);
    ASSERT_TRUE(found);
    EXPECT_EQ(found->RecordId, live);
    EXPECT_EQ(found->VALUUTTANIMI, QStringLiteral("Euroopan Unioni"));

    // By id: soft-deleted rows too.
    found = ReadValuuttaById(deleted, 1);
    // The id look-up does not filter on TILA, so a caller that wants live rows only has to test
    // the field itself, as below.
    ASSERT_TRUE(found);
    EXPECT_EQ(found->VALUUTTANIMI, QStringLiteral("Vanha"));
    EXPECT_EQ(found->TILA, deleted);
    // The id look-up was called with flag 1 but found its row, and the earlier miss used flag 0,
    // so neither produced a message.
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(RegisterLookupTest, GivenObjectIsFilledOrMarkedNotFound) {
    DO3Maksehto term;
    term.MAKSEHTOTUNNUS = QStringLiteral("14N");
    term.MAKSEHTOTEXT = QStringLiteral("14 pv netto");
    term.KASSAPROS = 2.5;
    Add<TDB3Maksehto>(term);

    DO3Maksehto object;
    // A value that is neither 0 nor 1 shows that a successful look-up writes ReadResult and does
    // not just leave it alone.
    object.ReadResult = 7;
    EXPECT_EQ(ReadMaksehtoByCode(QStringLiteral("14n"), object, 1), 0);
    EXPECT_EQ(object.ReadResult, 0);
    EXPECT_EQ(object.MAKSEHTOTEXT, QStringLiteral("14 pv netto"));
    EXPECT_DOUBLE_EQ(object.KASSAPROS, 2.5);

    // This overload reports a miss twice: as return value 1 and as ReadResult 1 in the caller's
    // object, which held 0 from the look-up before.
    EXPECT_EQ(ReadMaksehtoByCode(QStringLiteral("X9"), object, 1), 1);
    EXPECT_EQ(object.ReadResult, 1);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Maksuehtoa X9ei löydy")});

    DO3Myynpiiri district;
    // Preset to the success value, so that the 1 below must have been written by the failed
    // look-up.
    district.ReadResult = 0;
    EXPECT_EQ(ReadMyynpiiriById(4711, district, 0), 1);
    EXPECT_EQ(district.ReadResult, 1);
    // Still the one message from the "X9" look-up: the district was asked for with flag 0.
    EXPECT_EQ(presenter.count(), 1);
}

// Every look-up of an empty register, with the message asked for: the texts
// letter for letter (by code the code runs straight into "ei löydy").
TEST_F(RegisterLookupTest, NotFoundTexts) {
    // The look-ups return different row types, so each is wrapped in a function that yields only a
    // bool and can share one table.
    struct Case {
        const char* name;
        std::function<bool()> lookup; // true when something came back
        const char* text;
    };
    // True when a row came back, so the loop expects false. The row is a temporary and is freed as
    // soon as the comparison is done.
    auto none = [](const auto& found) { return found != nullptr; };
    // Look-ups by code, number or login put the key into the text; those by id leave it out. With
    // two keys only the second appears: period 4 and number 3000 give "3000ei löydy".
    const Case cases[] = {
        {"Alvkoodi code", [&] { return none(ReadAlvkoodiByCode(7, 1)); }, "Alvkoodia 7ei löydy"},
        {"Henkkunta code", [&] { return none(ReadHenkkuntaByCode("ab1", 1)); }, "Henkilöä ab1ei löydy"},
        {"Kayttaja login", [&] { return none(ReadKayttajaByLogin("MATTI", 1)); }, "Käyttäjää MATTIei löydy"},
        {"Kiermaksu code", [&] { return none(ReadKiermaksuByCode(12, 1)); }, "Kierrätysmaksua 12ei löydy"},
        {"Kptili number", [&] { return none(ReadKptiliByNumber(4, 3000, 1)); }, "Kirjanpitotiliä 3000ei löydy"},
        {"Lomake number", [&] { return none(ReadLomakeByNumber(2, 15, 1)); }, "Lomaketta 15ei löydy"},
        {"Maksehto code", [&] { return none(ReadMaksehtoByCode("30N", 1)); }, "Maksuehtoa 30Nei löydy"},
        {"Myynpiiri code", [&] { return none(ReadMyynpiiriByCode("ITÄ", 1)); }, "Myyntipiiriä ITÄei löydy"},
        {"Titteli name", [&] { return none(ReadTitteliByName("Johtaja", 1)); }, "Titteliä Johtajaei löydy"},
        {"Toimehto code", [&] { return none(ReadToimehtoByCode("VAP", 1)); }, "Toimitusehtoa VAPei löydy"},
        {"Toimtapa code", [&] { return none(ReadToimtapaByCode("POS", 1)); }, "Toimitustapaa POSei löydy"},
        {"Valuutta code", [&] { return none(ReadValuuttaByCode("SEK", 1)); }, "Valuuttaa SEKei löydy"},
        {"Alvkoodi id", [&] { return none(ReadAlvkoodiById(5, 1)); }, "Alvkoodia ei löydy"},
        {"Henkkunta id", [&] { return none(ReadHenkkuntaById(5, 1)); }, "Henkilöä ei löydy"},
        {"Kptili id", [&] { return none(ReadKptiliById(5, 1)); }, "Kirjanpitotiliä ei löydy"},
        {"Lomake id", [&] { return none(ReadLomakeById(5, 1)); }, "Lomaketta ei löydy"},
        {"Maksehto id", [&] { return none(ReadMaksehtoById(5, 1)); }, "Maksuehtoa ei löydy"},
        {"Myynpiiri id", [&] { return none(ReadMyynpiiriById(5, 1)); }, "Myyntipiiriä ei löydy"},
        {"Titteli id", [&] { return none(ReadTitteliById(5, 1)); }, "Titteliä ei löydy"},
        {"Toimehto id", [&] { return none(ReadToimehtoById(5, 1)); }, "Toimitusehtoa ei löydy"},
        {"Toimtapa id", [&] { return none(ReadToimtapaById(5, 1)); }, "Toimitustapaa ei löydy"},
        {"Valuutta id", [&] { return none(ReadValuuttaById(5, 1)); }, "Valuuttaa ei löydy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clearing per case makes the count of 1 below belong to this look-up alone. The count is
        // asserted so that last() is not read when nothing was shown.
        presenter.clear();
        EXPECT_FALSE(c.lookup());
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, QString::fromUtf8(c.text));
        EXPECT_EQ(presenter.last().caption, QStringLiteral("Virhe"));
        EXPECT_EQ(presenter.last().icon, MessageIcon::Error);
    }
    // Flag 0: nothing is shown.
    presenter.clear();
    EXPECT_EQ(ReadValuuttaByCode(QStringLiteral("SEK"), 0), nullptr);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(RegisterLookupTest, TwoKeyLookupsTakeLiveRowsOfTheirPeriodOrKind) {
    // Both accounts have number 3000 and no KPKAUSIID set, so they belong to period 0. The look-up
    // must pass over the deleted one there, and must find neither for period 1.
    AddAccount(3000, QStringLiteral("Vanha myynti"), 0, true);
    const std::int32_t live = AddAccount(3000, QStringLiteral("Myynti"));
    std::unique_ptr<DO3Kptili> account(ReadKptiliByNumber(0, 3000, 1));
    ASSERT_TRUE(account);
    EXPECT_EQ(account->RecordId, live);
    account = ReadKptiliByNumber(1, 3000, 0);
    EXPECT_FALSE(account);

    // The two layouts share number 1 and differ only in the kind given to the constructor. Asking
    // for kind 1, number 1 must give "Lähete" and not "Lasku", although "Lasku" was added first.
    DO3Lomake invoice(2);
    invoice.LOMAKENO = 1;
    invoice.LOMAKENIMI = QStringLiteral("Lasku");
    Add<TDB3Lomake>(invoice);
    DO3Lomake note(1);
    note.LOMAKENO = 1;
    note.LOMAKENIMI = QStringLiteral("Lähete");
    Add<TDB3Lomake>(note);
    // The object starts with kind 0 and ends with TULOSTE 1, so the look-up also sets the kind of
    // the caller's object.
    DO3Lomake object(0);
    EXPECT_EQ(ReadLomakeByNumber(1, 1, object, 1), 0);
    EXPECT_EQ(object.ReadResult, 0);
    EXPECT_EQ(object.LOMAKENIMI, QStringLiteral("Lähete"));
    EXPECT_EQ(object.TULOSTE, 1);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(RegisterLookupTest, TheCachedTableIsReusedAndClosedAfterEachLookup) {
    AddCurrency(QStringLiteral("EUR"), QStringLiteral("Euro"));
    // Fetched before any look-up, so that the comparisons in the loop show the same table object
    // being used again.
    TVEK3Table* table = CS4Table::Instance().GetTable(RegisterKind::Valuutta);
    ASSERT_NE(table, nullptr);
    // The second round shows that a table closed by one look-up can be opened again by the next.
    for (int i = 0; i < 2; ++i) {
        std::unique_ptr<DO3Valuutta> found(ReadValuuttaByCode(QStringLiteral("EUR"), 0));
        EXPECT_TRUE(found);
        EXPECT_EQ(CS4Table::Instance().GetTable(RegisterKind::Valuutta), table);
        EXPECT_FALSE(table->VEKTable.Active());
    }
    // The registries give one DAO and one transaction per kind over that table.
    EXPECT_EQ(CS4Dao::Instance().GetDao(RegisterKind::Valuutta)->Table, table);
    // Unlike the look-ups, going through the DAO and transaction registries leaves the table open,
    // so the test closes it itself at the end.
    TO4Transaction* transaction = CS4Transaction::Instance().GetTransaction(RegisterKind::Valuutta);
    EXPECT_EQ(transaction, CS4Transaction::Instance().GetTransaction(RegisterKind::Valuutta));
    EXPECT_TRUE(table->VEKTable.Active());
    transaction->Dao->CloseTable();
}

TEST_F(RegisterLookupTest, KindsWithoutARegisterGiveNothing) {
    // An unknown kind gives null from all three registries, so callers must check the pointer
    // before use.
    for (int kind : {0, 2, 34, 35, 53, 57, 60, 99}) {
        SCOPED_TRACE(kind);
        EXPECT_EQ(CS4Transaction::Instance().GetTransaction(kind), nullptr);
        EXPECT_EQ(CS4Dao::Instance().GetDao(kind), nullptr);
        EXPECT_EQ(CS4Table::Instance().GetTable(kind), nullptr);
    }
    // Asking for unknown kinds must not create a register's table as a side effect.
    EXPECT_FALSE(database().Connection().TableExists(QStringLiteral("VALUUTTA")));
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(RegisterLookupTest, SpecialTransactionsCompleteLinkedRows) {
    // The VAT account is added first because the sales account needs its id.
    const std::int32_t vatAccount = AddAccount(2939, QStringLiteral("Alv-velka"));
    const std::int32_t sales = AddAccount(3000, QStringLiteral("Myynti"), vatAccount);
    // An account deleted later is still read by id.
    const std::int32_t purchases = AddAccount(4000, QStringLiteral("Ostot"), 0, true);

    // The chart of accounts fills in the VAT account.
    std::unique_ptr<DO3Kptili> account(ReadKptiliByNumber(0, 3000, 1));
    ASSERT_TRUE(account && account->ALVKPTILI);
    EXPECT_EQ(account->ALVKPTILI->TILINO, 2939);
    EXPECT_EQ(account->ALVKPTILI->TILINIMI, QStringLiteral("Alv-velka"));

    // A VAT code gets both accounts; a missing one keeps its id and is reported.
    DO3Alvkoodi code;
    code.ALVTUNNUS = 1;
    code.ALVPROS = 24.0;
    DO3Kptili::SetRefId(code.MYYNKPTILI, sales);
    DO3Kptili::SetRefId(code.OSTOKPTILI, purchases);
    Add<TDB3Alvkoodi>(code);
    std::unique_ptr<DO3Alvkoodi> read(ReadAlvkoodiByCode(1, 1));
    ASSERT_TRUE(read && read->MYYNKPTILI && read->OSTOKPTILI);
    EXPECT_EQ(read->MYYNKPTILI->TILINO, 3000);
    // Completion goes two levels deep: VAT code to sales account 3000, and from there to VAT
    // account 2939.
    EXPECT_EQ(read->MYYNKPTILI->ALVKPTILI->TILINO, 2939);
    EXPECT_EQ(read->OSTOKPTILI->TILINO, 4000);
    EXPECT_EQ(presenter.count(), 0);

    DO3Alvkoodi orphan;
    orphan.ALVTUNNUS = 2;
    // No account has id 999. The VAT code itself is still returned; its reference keeps the id
    // with number 0, so the link is not lost. OSTOKPTILI was not set, hence one message and not
    // two.
    DO3Kptili::SetRefId(orphan.MYYNKPTILI, 999);
    Add<TDB3Alvkoodi>(orphan);
    read = ReadAlvkoodiByCode(2, 1);
    ASSERT_TRUE(read && read->MYYNKPTILI);
    EXPECT_EQ(read->MYYNKPTILI->RecordId, 999);
    EXPECT_EQ(read->MYYNKPTILI->TILINO, 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Kirjanpitotiliä ei löydy")});

    // A user gets the person.
    DO3Henkkunta person;
    person.TUNNUS = QStringLiteral("MV");
    person.SUKUNIMI = QStringLiteral("Virtanen");
    person.ETUNIMET = QStringLiteral("Matti");
    const std::int32_t personId = Add<TDB3Henkkunta>(person);
    DO3Kayttaja user;
    DO3Henkkunta::SetRefId(user.HENKKUNTA, personId);
    user.LOGINTUNNUS = QStringLiteral("MATTI");
    user.Level = 1;
    user.Password = QStringLiteral("salainen");
    {
        // The user is appended directly, without Add, so RecordId is still 0 when the row goes in.
        // The block ends the module before the login is looked up.
        TDB3Kayttaja users(&database(), true);
        ASSERT_EQ(users.AppendObject(&user), 0);
    }
    // The login was stored as "MATTI", so this match ignores case too.
    std::unique_ptr<DO3Kayttaja> login(ReadKayttajaByLogin(QStringLiteral("matti"), 0));
    ASSERT_TRUE(login && login->HENKKUNTA);
    EXPECT_EQ(login->HENKKUNTA->GetFullName(), QStringLiteral("Virtanen Matti"));
    EXPECT_EQ(login->Level, 1);
    // The password is tested through CheckPassword, not by comparing the field, so the test does
    // not depend on how it is stored.
    EXPECT_TRUE(login->CheckPassword(QStringLiteral("salainen")));
}

// A list's view (on a named index) completes the VAT account through the look-up.
TEST_F(RegisterLookupTest, ChartOfAccountsOnAViewUsesTheLookup) {
    const std::int32_t vatAccount = AddAccount(2939, QStringLiteral("Alv-velka"));
    const std::int32_t sales = AddAccount(3000, QStringLiteral("Myynti"), vatAccount);
    TDB3Kptili view(&database(), true);
    view.SetIndexName(QStringLiteral("IDX_KPTILI_NIMI"));
    // The facade works on the view it is given by pointer. Being declared after the view, it is
    // destroyed first.
    FO4Facade facade(TransactionType::Kptili, &view);
    ASSERT_TRUE(view.LocateInt(QStringLiteral("KPTILIID"), sales));
    std::unique_ptr<DA3OrvelDbObj> read(facade.ReadCurrent());
    // ReadCurrent returns the base type. The cast gives null for another class, which the
    // assertion catches; read remains the owner.
    auto* account = dynamic_cast<DO3Kptili*>(read.get());
    ASSERT_TRUE(account && account->ALVKPTILI);
    EXPECT_EQ(account->ALVKPTILI->TILINIMI, QStringLiteral("Alv-velka"));
    // The view stays on its row.
    EXPECT_EQ(view.GetIntField(QStringLiteral("KPTILIID")), sales);
    // Finds account 2939 in period 0 although the view is ordered by a named index and stands on
    // account 3000.
    std::unique_ptr<DO3Kptili> byNumber(facade.ReadByCode(0, 2939, 0));
    ASSERT_TRUE(byNumber);
    EXPECT_EQ(byNumber->RecordId, vatAccount);
}

// On the primary index the VAT account of a row read for editing comes from
// the look-up: the edited row keeps its lock and the save writes that row.
TEST_F(RegisterLookupTest, ChartOfAccountsEditedOnThePrimaryIndexKeepsItsRow) {
    const std::int32_t vatAccount = AddAccount(2939, QStringLiteral("Alv-velka"));
    const std::int32_t sales = AddAccount(3000, QStringLiteral("Myynti"), vatAccount);
    TDB3Kptili table(&database(), true);
    FO4Facade facade(TransactionType::Kptili, &table);
    // No index name is set here, so the table stays on its primary index, the same order an id
    // search uses.
    ASSERT_TRUE(table.GotoId(sales));
    // ReadForEdit puts the cursor into the edit state on the sales row. Fetching the VAT account
    // with this same cursor would move it away, and the save would no longer hit the sales row.
    std::unique_ptr<DA3OrvelDbObj> read(facade.ReadForEdit());
    auto* account = dynamic_cast<DO3Kptili*>(read.get());
    ASSERT_TRUE(account && account->ALVKPTILI);
    EXPECT_EQ(account->ALVKPTILI->TILINIMI, QStringLiteral("Alv-velka"));
    EXPECT_EQ(table.VEKTable.State(), store::CursorState::Edit);
    EXPECT_EQ(table.GetIntField(QStringLiteral("KPTILIID")), sales);

    account->TILINIMI = QStringLiteral("Kotimaan myynti");
    // The save gets a plain pointer; read keeps ownership of the object.
    EXPECT_EQ(facade.Update(account, 0), 0);
    EXPECT_EQ(presenter.count(), 0);
    // Both rows are read again: the sales account must have the new name, and the VAT account must
    // be unchanged, which would fail if the save had landed on the linked row.
    std::unique_ptr<DO3Kptili> stored(ReadKptiliById(sales, 0));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->TILINO, 3000);
    EXPECT_EQ(stored->TILINIMI, QStringLiteral("Kotimaan myynti"));
    stored = ReadKptiliById(vatAccount, 0);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->TILINO, 2939);
    EXPECT_EQ(stored->TILINIMI, QStringLiteral("Alv-velka"));
}

} // namespace
} // namespace orvel
