/*
 * Drives FO4Facade through insert, edit, update, soft delete and physical delete on a set of
 * registers, then through its failure paths. AllKinds builds KindCase entries whose closures hide
 * each register's row class, so a single test body can run the same sequence on every entry.
 * Outcomes are judged by the 0 or 1 that a call returns, by the stored rows seen through the
 * table's cursor, and by the messages the fixture's presenter has collected. The cursor is moved
 * with GotoId before a row is read, edited or deleted, and the presenter is cleared after expected
 * messages so that later counts start from zero.
 */
#include "data/registers/register_facade.h"

#include "data/registers/register_objects.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "tests/support/register_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel {
namespace {

// One register for the table-driven tests: how to make its module, a row whose
// code is n (rows 1 and 2 differ in their code), and one text column to change.
struct KindCase {
    const char* name;
    int transactionType;
    // Decides which outcome the soft delete must have: with true MarkDeleted has to give 0 and
    // fill TILA, with false it has to give 1.
    bool hasTila;
    std::function<std::unique_ptr<TVEK3Table>(TVEK3Database*)> makeTable;
    std::function<std::unique_ptr<DA3OrvelDbObj>(int n)> makeRow;
    // The text column that an update changes, read and written on the object.
    std::function<QString(DA3OrvelDbObj*)> getText;
    // The closures cast the object down to the case's own row class and use the result unchecked,
    // so they may only be given objects from the same case's makeRow or read through its table.
    std::function<void(DA3OrvelDbObj*, const QString&)> setText;
    // Gives the row the code of row n (for a duplicate).
    std::function<void(DA3OrvelDbObj*, int n)> setCode;
    // The value of the key column (the record id, for users the person's id).
    std::function<std::int32_t(DA3OrvelDbObj*)> keyOf = [](DA3OrvelDbObj* o) { return o->RecordId; };
};

// Wraps the construction of a concrete module in a closure that returns the base class, so modules
// of different types fit the one makeTable field.
template <typename Table> std::function<std::unique_ptr<TVEK3Table>(TVEK3Database*)> Module() {
    return [](TVEK3Database* database) { return std::make_unique<Table>(database, true); };
}

// A case for the registers whose code and text are two text members.
template <typename Row, typename Table>
KindCase TextCase(const char* name, QString Row::*code, QString Row::*text, int type = TransactionType::Plain) {
    KindCase c;
    c.name = name;
    c.transactionType = type;
    c.hasTila = true;
    c.makeTable = Module<Table>();
    // The member pointers are captured by value, because the closure is called long after TextCase
    // has returned. For n = 2 the row gets the code K2 and the text Nimi 2.
    c.makeRow = [code, text](int n) {
        auto row = std::make_unique<Row>();
        // unique_ptr has no ->* operator, so the member pointer is applied to the raw pointer.
        row.get()->*code = QStringLiteral("K%1").arg(n);
        row.get()->*text = QStringLiteral("Nimi %1").arg(n);
        return row;
    };
    c.getText = [text](DA3OrvelDbObj* o) { return dynamic_cast<Row*>(o)->*text; };
    c.setText = [text](DA3OrvelDbObj* o, const QString& t) { dynamic_cast<Row*>(o)->*text = t; };
    c.setCode = [code](DA3OrvelDbObj* o, int n) { dynamic_cast<Row*>(o)->*code = QStringLiteral("K%1").arg(n); };
    return c;
}

template <typename Row> std::function<QString(DA3OrvelDbObj*)> Getter(QString Row::*member) {
    return [member](DA3OrvelDbObj* o) { return dynamic_cast<Row*>(o)->*member; };
}
template <typename Row> std::function<void(DA3OrvelDbObj*, const QString&)> Setter(QString Row::*member) {
    return [member](DA3OrvelDbObj* o, const QString& t) { dynamic_cast<Row*>(o)->*member = t; };
}

std::vector<KindCase> AllKinds() {
    std::vector<KindCase> cases;
    cases.push_back(
        TextCase<DO3Maksehto, TDB3Maksehto>("payment terms", &DO3Maksehto::MAKSEHTOTUNNUS, &DO3Maksehto::MAKSEHTOTEXT));
    cases.push_back(
        TextCase<DO3Valuutta, TDB3Valuutta>("currencies", &DO3Valuutta::VALUUTTATUNNUS, &DO3Valuutta::VALUUTTANIMI));
    cases.push_back(TextCase<DO3Toimehto, TDB3Toimehto>("delivery terms", &DO3Toimehto::TOIMEHTOTUNNUS,
                                                        &DO3Toimehto::TOIMEHTOTEXT));
    cases.push_back(TextCase<DO3Toimtapa, TDB3Toimtapa>("delivery methods", &DO3Toimtapa::TOIMTAPATUNNUS,
                                                        &DO3Toimtapa::TOIMTAPATEXT));
    cases.push_back(TextCase<DO3Myynpiiri, TDB3Myynpiiri>("sales districts", &DO3Myynpiiri::MYYNPIIRITUNNUS,
                                                          &DO3Myynpiiri::MYYNPIIRINIMI));
    cases.push_back(TextCase<DO3Henkkunta, TDB3Henkkunta>("staff", &DO3Henkkunta::TUNNUS, &DO3Henkkunta::SUKUNIMI));
    {
        // The title is its own code: the changed text is the code itself.
        KindCase c = TextCase<DO3Titteli, TDB3Titteli>("titles", &DO3Titteli::TITTELINIMI, &DO3Titteli::TITTELINIMI);
        // Both member pointers name TITTELINIMI here, so the makeRow from TextCase would write K1
        // and at once overwrite it with Nimi 1. This one leaves K1 standing.
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Titteli>();
            row->TITTELINIMI = QStringLiteral("K%1").arg(n);
            return row;
        };
        // By the collision the first title has been renamed M1.
        c.setCode = [](DA3OrvelDbObj* o, int n) {
            dynamic_cast<DO3Titteli*>(o)->TITTELINIMI = QStringLiteral("M%1").arg(n);
        };
        cases.push_back(c);
    }
    {
        KindCase c;
        c.name = "recycling fees";
        c.transactionType = TransactionType::Plain;
        c.hasTila = true;
        c.makeTable = Module<TDB3Kiermaksu>();
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Kiermaksu>();
            row->KIERMAKSUTUNNUS = static_cast<std::int16_t>(n);
            row->KIERMAKSUNIMI = QStringLiteral("Nimi %1").arg(n);
            return row;
        };
        c.getText = Getter(&DO3Kiermaksu::KIERMAKSUNIMI);
        c.setText = Setter(&DO3Kiermaksu::KIERMAKSUNIMI);
        c.setCode = [](DA3OrvelDbObj* o, int n) {
            dynamic_cast<DO3Kiermaksu*>(o)->KIERMAKSUTUNNUS = static_cast<std::int16_t>(n);
        };
        cases.push_back(c);
    }
    {
        KindCase c;
        c.name = "VAT codes";
        c.transactionType = TransactionType::Alvkoodi;
        c.hasTila = true;
        c.makeTable = Module<TDB3Alvkoodi>();
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Alvkoodi>();
            row->ALVTUNNUS = static_cast<std::int16_t>(n);
            row->ALVKUVAUS = QStringLiteral("Nimi %1").arg(n);
            return row;
        };
        c.getText = Getter(&DO3Alvkoodi::ALVKUVAUS);
        c.setText = Setter(&DO3Alvkoodi::ALVKUVAUS);
        c.setCode = [](DA3OrvelDbObj* o, int n) {
            dynamic_cast<DO3Alvkoodi*>(o)->ALVTUNNUS = static_cast<std::int16_t>(n);
        };
        cases.push_back(c);
    }
    {
        KindCase c;
        c.name = "chart of accounts";
        c.transactionType = TransactionType::Kptili;
        c.hasTila = true;
        c.makeTable = Module<TDB3Kptili>();
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Kptili>();
            // Account numbers are integers, so the code is 3001 for row 1 and 3002 for row 2;
            // setCode with 1 brings back 3001 for the collision.
            row->TILINO = 3000 + n;
            row->TILINIMI = QStringLiteral("Nimi %1").arg(n);
            return row;
        };
        c.getText = Getter(&DO3Kptili::TILINIMI);
        c.setText = Setter(&DO3Kptili::TILINIMI);
        c.setCode = [](DA3OrvelDbObj* o, int n) { dynamic_cast<DO3Kptili*>(o)->TILINO = 3000 + n; };
        cases.push_back(c);
    }
    {
        KindCase c;
        c.name = "print layouts";
        c.transactionType = TransactionType::Plain;
        c.hasTila = true;
        c.makeTable = Module<TDB3Lomake>();
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Lomake>(2);
            row->LOMAKENO = static_cast<std::int16_t>(n);
            row->LOMAKENIMI = QStringLiteral("Nimi %1").arg(n);
            return row;
        };
        c.getText = Getter(&DO3Lomake::LOMAKENIMI);
        c.setText = Setter(&DO3Lomake::LOMAKENIMI);
        c.setCode = [](DA3OrvelDbObj* o, int n) {
            dynamic_cast<DO3Lomake*>(o)->LOMAKENO = static_cast<std::int16_t>(n);
        };
        cases.push_back(c);
    }
    {
        KindCase c;
        c.name = "print layout fields";
        c.transactionType = TransactionType::Plain;
        // The one case without TILA, which takes the branch of the test where the soft delete is
        // refused.
        c.hasTila = false;
        c.makeTable = Module<TDB3Lomkentta>();
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Lomkentta>();
            // Both rows belong to the same LOMAKEID, so the collision that setCode provokes rests
            // on KENTTANO alone.
            row->LOMAKEID = 5;
            row->KENTTANO = static_cast<std::int16_t>(n);
            row->TEKSTI = QStringLiteral("Nimi %1").arg(n);
            return row;
        };
        c.getText = Getter(&DO3Lomkentta::TEKSTI);
        c.setText = Setter(&DO3Lomkentta::TEKSTI);
        c.setCode = [](DA3OrvelDbObj* o, int n) {
            dynamic_cast<DO3Lomkentta*>(o)->KENTTANO = static_cast<std::int16_t>(n);
        };
        cases.push_back(c);
    }
    {
        // Users: the key is the person's id, the login id is the code.
        KindCase c;
        c.name = "users";
        c.transactionType = TransactionType::Kayttaja;
        c.hasTila = true;
        c.makeTable = Module<TDB3Kayttaja>();
        c.makeRow = [](int n) {
            auto row = std::make_unique<DO3Kayttaja>();
            // The ids 101 and 102 are those that AddPeople gives its staff rows; the two places
            // must be changed together.
            DO3Henkkunta::SetRefId(row->HENKKUNTA, 100 + n);
            row->LOGINTUNNUS = QStringLiteral("K%1").arg(n);
            row->Password = QStringLiteral("salainen");
            return row;
        };
        c.getText = Getter(&DO3Kayttaja::LOGINTUNNUS);
        c.setText = Setter(&DO3Kayttaja::LOGINTUNNUS);
        // A second user for the same staff member collides on the key.
        c.setCode = [](DA3OrvelDbObj* o, int n) {
            DO3Henkkunta::SetRefId(dynamic_cast<DO3Kayttaja*>(o)->HENKKUNTA, 100 + n);
        };
        // GotoId looks users up by the person's id, so the default RecordId would lead to the
        // wrong key. Row 1 gives 101 here.
        c.keyOf = [](DA3OrvelDbObj* o) {
            return DO3Henkkunta::GetRefId(dynamic_cast<DO3Kayttaja*>(o)->HENKKUNTA.get());
        };
        cases.push_back(c);
    }
    return cases;
}

class RegisterFacadeTest : public test::RegisterFixture {
protected:
    // The staff rows that the users of the user case are.
    void AddPeople() {
        TDB3Henkkunta staff(&database(), true);
        for (int n = 1; n <= 2; ++n) {
            DO3Henkkunta person;
            // The id is set by hand and the row appended straight through the module, not the
            // facade, because the users case needs to know the ids beforehand.
            person.RecordId = 100 + n;
            // The prefix P keeps these codes apart from the K1 and K2 that the staff case inserts
            // into the same register.
            person.TUNNUS = QStringLiteral("P%1").arg(n);
            person.SUKUNIMI = QStringLiteral("Virtanen");
            // A failing ASSERT leaves only this helper; the test that called it goes on.
            ASSERT_EQ(staff.AppendObject(&person), 0);
        }
    }
    std::int64_t Rows(TVEK3Table& table) { return table.VEKTable.RecordCount(); }
};

TEST_F(RegisterFacadeTest, SaveUpdateDeleteAndSoftDeleteOfEveryRegister) {
    AddPeople();
    for (const KindCase& c : AllKinds()) {
        // Names the register in each failure message. A failing ASSERT in the loop ends the test,
        // so the registers after it are then not run, while a failing EXPECT lets the sequence
        // continue.
        SCOPED_TRACE(c.name);
        std::unique_ptr<TVEK3Table> table = c.makeTable(&database());
        const QString caption = table->Caption;
        // The register need not be empty: for staff AddPeople has already stored two rows, so the
        // later counts are relative, there 2 + 2 = 4 after the inserts.
        const std::int64_t before = Rows(*table);
        // Held by pointer so that it can be destroyed before the table at the end of the round.
        // Being declared after the table, it also goes first when an ASSERT leaves the loop early.
        auto facade = std::make_unique<FO4Facade>(c.transactionType, table.get());

        // Insert: ids are reserved, the row is stamped with the transaction.
        std::unique_ptr<DA3OrvelDbObj> first = c.makeRow(1);
        std::unique_ptr<DA3OrvelDbObj> second = c.makeRow(2);
        ASSERT_EQ(facade->Insert(first.get()), 0);
        ASSERT_EQ(facade->Insert(second.get()), 0);
        EXPECT_NE(first->RecordId, 0);
        EXPECT_NE(second->RecordId, first->RecordId);
        const std::int32_t key1 = c.keyOf(first.get());
        const std::int32_t key2 = c.keyOf(second.get());
        EXPECT_EQ(Rows(*table), before + 2);
        // Row 2 is the one checked because it was inserted last, and CurrentTransaction still
        // holds the latest number after the insert has finished.
        ASSERT_TRUE(table->GotoId(key2));
        EXPECT_EQ(table->GetIntField(QStringLiteral("TAPAHTUMA")), database().CurrentTransaction);

        // A duplicate code: the table's message, no row, the transaction rolled back.
        std::unique_ptr<DA3OrvelDbObj> duplicate = c.makeRow(1);
        // A new object with the code of row 1, which still has its original code at this point;
        // the update to M1 comes later.
        EXPECT_EQ(facade->Insert(duplicate.get()), 1);
        // The full list is compared, so a second message would fail the check as well as a wrong
        // text.
        EXPECT_EQ(presenter.texts(), std::vector<QString>{caption + QStringLiteral(" on jo olemassa !!!")});
        EXPECT_EQ(Rows(*table), before + 2);
        EXPECT_FALSE(database().InTransaction());
        presenter.clear();

        // Update of a row read for editing.
        ASSERT_TRUE(table->GotoId(key1));
        std::unique_ptr<DA3OrvelDbObj> edited(facade->ReadForEdit());
        ASSERT_TRUE(edited);
        EXPECT_EQ(c.getText(edited.get()), c.getText(first.get()));
        c.setText(edited.get(), QStringLiteral("M1"));
        EXPECT_EQ(facade->Update(edited.get(), 0), 0);
        // A successful update also ends the edit, so no CancelEdit is needed on this path.
        EXPECT_EQ(table->VEKTable.State(), store::CursorState::Browse);
        ASSERT_TRUE(table->GotoId(key1));
        std::unique_ptr<DA3OrvelDbObj> reread(facade->ReadCurrent());
        ASSERT_TRUE(reread);
        EXPECT_EQ(c.getText(reread.get()), QStringLiteral("M1"));
        EXPECT_EQ(table->GetIntField(QStringLiteral("TAPAHTUMA")), database().CurrentTransaction);

        // An update that collides is rolled back and leaves the stored row.
        ASSERT_TRUE(table->GotoId(key2));
        std::unique_ptr<DA3OrvelDbObj> colliding(facade->ReadForEdit());
        ASSERT_TRUE(colliding);
        // The text must be set before the code. For titles both closures write the same member: M2
        // is replaced by M1, the name row 1 now has. For payment terms the row ends up with the
        // text M2 and the code K1, which row 1 kept through its update.
        c.setText(colliding.get(), QStringLiteral("M2"));
        c.setCode(colliding.get(), 1);
        EXPECT_EQ(facade->Update(colliding.get(), 0), 1);
        EXPECT_EQ(presenter.count(), 1);
        EXPECT_FALSE(database().InTransaction());
        // The refused update is followed by an explicit end of the edit, before the cursor is
        // moved to read the stored row again.
        facade->CancelEdit();
        presenter.clear();
        ASSERT_TRUE(table->GotoId(key2));
        reread = facade->ReadCurrent();
        // Neither the new text nor the new code may have stuck: the row still reads Nimi 2, or K2
        // for titles and users.
        EXPECT_EQ(c.getText(reread.get()), c.getText(second.get()));

        // Soft delete keeps the row with TILA = its key; a table without TILA refuses.
        ASSERT_TRUE(table->GotoId(key1));
        if (c.hasTila) {
            EXPECT_EQ(facade->MarkDeleted(), 0);
            ASSERT_TRUE(table->GotoId(key1));
            // TILA gets the row's own key rather than a plain flag; for the first user that is
            // 101.
            EXPECT_EQ(table->GetIntField(QStringLiteral("TILA")), key1);
        } else {
            EXPECT_EQ(facade->MarkDeleted(), 1);
        }
        EXPECT_EQ(Rows(*table), before + 2);
        EXPECT_FALSE(database().InTransaction());

        // Physical delete.
        ASSERT_TRUE(table->GotoId(key2));
        EXPECT_EQ(facade->Delete(), 0);
        EXPECT_FALSE(table->GotoId(key2));
        // Only row 2 is gone. Row 1 still counts, soft-deleted or not, and is looked up once more
        // below.
        EXPECT_EQ(Rows(*table), before + 1);
        // Covers everything since the last clear, so the refused soft delete of a table without
        // TILA has to be silent too.
        EXPECT_EQ(presenter.count(), 0);

        // The facade leaves a table it was given to its giver.
        facade.reset();
        EXPECT_TRUE(table->VEKTable.Active());
        EXPECT_TRUE(table->GotoId(key1));
    }
}

TEST_F(RegisterFacadeTest, WritesRefusedWhileAnotherTransactionIsOpen) {
    TDB3Maksehto table(&database(), true);
    FO4Facade facade(TransactionType::Plain, &table);
    DO3Maksehto existing;
    existing.MAKSEHTOTUNNUS = QStringLiteral("14N");
    // Stored before the outer transaction opens, so that the delete, soft delete and update below
    // have a real row to be refused on.
    ASSERT_EQ(facade.Insert(&existing), 0);

    ASSERT_TRUE(database().BeginTransaction());
    // Kept to show that the refused writes neither close the open transaction nor take a new
    // number.
    const std::int32_t number = database().CurrentTransaction;
    DO3Maksehto row;
    row.MAKSEHTOTUNNUS = QStringLiteral("30N");
    // No id can be reserved inside a transaction: the insert gives 1 quietly.
    EXPECT_EQ(facade.Insert(&row), 1);
    // A row that already carries an id is refused as well, so the refusal does not depend on the
    // id reservation alone.
    row.RecordId = 999;
    EXPECT_EQ(facade.Insert(&row), 1);
    // MarkDeleted and Delete take no row argument; they work on the row the cursor stands on.
    ASSERT_TRUE(table.GotoId(existing.RecordId));
    EXPECT_EQ(facade.MarkDeleted(), 1);
    EXPECT_EQ(facade.Delete(), 1);
    EXPECT_EQ(facade.Update(&existing, 1), 1);
    EXPECT_TRUE(database().InTransaction());
    EXPECT_EQ(database().CurrentTransaction, number);
    EXPECT_EQ(presenter.count(), 0);
    database().EndTransaction(0);
    facade.CancelEdit();
    // One row means that 30N was not added and 14N was not deleted; the TILA of 0 below shows that
    // the soft delete left no mark either.
    EXPECT_EQ(table.VEKTable.RecordCount(), 1);
    ASSERT_TRUE(table.GotoId(existing.RecordId));
    EXPECT_EQ(table.GetIntField(QStringLiteral("TILA")), 0);
}

TEST_F(RegisterFacadeTest, InsertWithoutAnIdWritesNothing) {
    TDB3Valuutta table(&database(), true);
    FO4Facade facade(TransactionType::Plain, &table);
    if (database().Connection().dialect().ConcurrentWriters()) {
        // The server deals the ids: its counter used up, and no block left.
        ASSERT_NE(database().NewRecordIds(TVEK3Database::kRecordIdBlock), 0);
        // 2147483648 is one more than the largest signed 32-bit number, 2147483647, so the next
        // value no longer fits a record id.
        database().Connection().Query(QStringLiteral("SELECT setval('orvel_record_ids', 2147483648)"));
    } else {
        // Without concurrent writers the ids come from a counter row in SETUPSEQ; with that row
        // gone there is nothing to take an id from.
        database().Connection().Execute(QStringLiteral("DELETE FROM SETUPSEQ WHERE KENTTAID = 1"));
    }
    DO3Valuutta row;
    row.VALUUTTATUNNUS = QStringLiteral("EUR");
    EXPECT_EQ(facade.Insert(&row), 1);
    EXPECT_EQ(row.RecordId, 0);
    EXPECT_EQ(table.VEKTable.RecordCount(), 0);
    EXPECT_EQ(presenter.count(), 0);
}

// An exception inside the transaction (here the transaction number cannot be
// taken) rolls back, shows the exception's text and gives 1.
TEST_F(RegisterFacadeTest, ExceptionInsideTheTransactionRollsBack) {
    TDB3Valuutta table(&database(), true);
    FO4Facade facade(TransactionType::Plain, &table);
    // Only the counter for transaction numbers is removed. The one for record ids stays, so the
    // insert gets past the id reservation and fails later, inside the transaction.
    database().Connection().Execute(QStringLiteral("DELETE FROM SETUPSEQ WHERE KENTTAID = 2"));
    DO3Valuutta row;
    row.VALUUTTATUNNUS = QStringLiteral("SEK");
    EXPECT_EQ(facade.Insert(&row), 1);
    // The id was reserved before the transaction began, so the object keeps it even though no row
    // was stored.
    EXPECT_NE(row.RecordId, 0);
    EXPECT_FALSE(database().InTransaction());
    EXPECT_EQ(table.VEKTable.RecordCount(), 0);
    // The exception had no text of its own: an empty plain box.
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, QString());
    EXPECT_EQ(presenter.last().buttons, MessageButtons::Ok);
}

// Whatever is thrown after the row was written, the write is rolled back.
TEST_F(RegisterFacadeTest, AnyExceptionAfterTheWriteRollsBack) {
    // Lets the real insert write the row and then throws, so that the rollback has something to
    // undo. The inherited constructors allow it to be built from a table like its base.
    struct Throwing : TO4Transaction {
        using TO4Transaction::TO4Transaction;
        int thrown = 0;
        int DoInsert(DA3OrvelDbObj* object) override {
            EXPECT_EQ(TO4Transaction::DoInsert(object), 0);
            // The first call throws a standard exception and the second a plain int, which a
            // handler for std::exception would not catch.
            if (++thrown == 1) {
                throw std::runtime_error("Levy täynnä");
            }
            throw 42;
        }
    };
    TDB3Valuutta table(&database(), true);
    // Shared by both rounds, because the counter inside it chooses the exception: SEK meets the
    // runtime_error and NOK the int.
    Throwing transaction(&table);
    for (const char* code : {"SEK", "NOK"}) {
        SCOPED_TRACE(code);
        presenter.clear();
        DO3Valuutta row;
        row.VALUUTTATUNNUS = QString::fromLatin1(code);
        EXPECT_EQ(transaction.Insert(&row), 1);
        EXPECT_FALSE(database().InTransaction());
        EXPECT_EQ(table.VEKTable.RecordCount(), 0);
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().buttons, MessageButtons::Ok);
    }
}

// A commit that fails after the row was posted (here a deferred constraint of
// the stored table) is shown in Finnish (the engine's English goes to the
// log), rolled back and gives 1.
TEST_F(RegisterFacadeTest, AFailedCommitRollsBack) {
    if (!test::TestServer().isEmpty()) {
        GTEST_SKIP() << "the constraint is written in SQLite's terms";
    }
    store::Connection& c = database().Connection();
    c.Execute(QStringLiteral("PRAGMA foreign_keys = ON"));
    c.Execute(QStringLiteral("CREATE TABLE KURSSILAHDE (ID INTEGER PRIMARY KEY)"));
    // Created by hand before the module is made, so that the module works on a table with the
    // constraint. KURSSILAHDE stays empty, so the transaction number stamped into TAPAHTUMA refers
    // to no row; being deferred, the check passes the INSERT and fails at COMMIT.
    c.Execute(QStringLiteral("CREATE TABLE VALUUTTA (VALUUTTAID INTEGER NOT NULL, VALUUTTATUNNUS TEXT NOT NULL, "
                             "VALUUTTANIMI TEXT, LASKUKURSSI REAL, OSTOKURSSI REAL, TULLIKURSSI REAL, TILA INTEGER, "
                             "TAPAHTUMA INTEGER, FOREIGN KEY (TAPAHTUMA) REFERENCES KURSSILAHDE (ID) "
                             "DEFERRABLE INITIALLY DEFERRED)"));
    TDB3Valuutta table(&database(), true);
    FO4Facade facade(TransactionType::Plain, &table);
    DO3Valuutta row;
    row.VALUUTTATUNNUS = QStringLiteral("USD");
    EXPECT_EQ(facade.Insert(&row), 1);
    // SQLite leaves the transaction open when a COMMIT fails on a deferred foreign key, so this
    // holds only if a rollback follows the failure.
    EXPECT_FALSE(database().InTransaction());
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text.toStdString(), "Tietokantavirhe (12000).\nSulje ikkuna ja yritä uudelleen. Jos "
                                                   "virhe toistuu, ota yhteys ylläpitoon.");
    EXPECT_EQ(presenter.last().buttons, MessageButtons::Ok);
    c.Execute(QStringLiteral("PRAGMA foreign_keys = OFF"));
    // Counted with plain SQL on the connection, independently of the module's cursor.
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM VALUUTTA")).rows[0][0].ToInt(), 0);
}

TEST_F(RegisterFacadeTest, CancelEditReleasesTheRow) {
    TDB3Toimtapa table(&database(), true);
    FO4Facade facade(TransactionType::Plain, &table);
    DO3Toimtapa row;
    row.TOIMTAPATUNNUS = QStringLiteral("POS");
    ASSERT_EQ(facade.Insert(&row), 0);
    ASSERT_TRUE(table.GotoId(row.RecordId));
    std::unique_ptr<DA3OrvelDbObj> edited(facade.ReadForEdit());
    ASSERT_TRUE(edited);

    // A second module on the same register plays the other user, who finds the row held by the
    // first one's edit.
    TDB3Toimtapa other(&database(), true);
    ASSERT_TRUE(other.GotoId(row.RecordId));
    EXPECT_EQ(other.EditReadInto(edited.get()), 1);
    EXPECT_EQ(presenter.texts(),
              std::vector<QString>{QStringLiteral("Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.")});
    facade.CancelEdit();
    // The same call that was refused above now succeeds, which shows that CancelEdit released the
    // row and did not merely reset the facade.
    EXPECT_EQ(other.EditReadInto(edited.get()), 0);
    // This edit was opened directly on the module, so it is ended on its own cursor and not
    // through the facade.
    other.VEKTable.Cancel();
}

} // namespace
} // namespace orvel
