/*
 * Runs table objects against a temporary store and checks their return codes, cursor state and the
 * message boxes they show. The fixture opens one table on its own database; tests add rows, move
 * the cursor or edit through the table, and then read the current row or count rows by SQL. A
 * ScriptedPresenter catches the boxes, so that their texts and number can be compared. The last
 * tests start a second process on the same directory, and the two exchange words to fix the order
 * of locking, posting and retrying.
 */
#include "data/frames/table_frame.h"

#include "core/message_catalogue.h"
#include "data/frames/older_table.h"
#include "data/frames/repeated_fault.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/second_copy.h"
#include "tests/support/store_fixture.h"
#include "tests/support/test_tables.h"

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

using test::DO3Testivaluutta;
using test::TDB3Testivaluutta;

class TableFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        table = std::make_unique<TDB3Testivaluutta>(&t.database);
        table->OpenTable();
    }

    // Appends a row through the table and returns its id for later use with GotoId. A tila of -1
    // is replaced by the row's own id, which marks the row as soft-deleted; 0 leaves it live. A
    // failed append is reported but does not stop the test.
    int Add(const QString& code, double rate = 0.0, int sidos = 0, int tila = 0) {
        DO3Testivaluutta row;
        row.RecordId = t.database.NewRecordId();
        row.TUNNUS = code;
        row.KURSSI = rate;
        row.SIDOSID = sidos;
        row.TILA = tila == -1 ? row.RecordId : tila;
        EXPECT_EQ(table->AppendObject(&row), 0);
        return row.RecordId;
    }

    // Counts on the connection and not through the cursor, so filters, ranges and the soft-delete
    // mark do not affect the number.
    int Rows() {
        return static_cast<int>(t.database.Connection().Query("SELECT COUNT(*) FROM VALUUTTA").rows[0][0].ToInt());
    }

    // Declared before the table so that it is destroyed after it: the table was given a pointer to
    // this database.
    test::TempDatabase t;
    test::ScriptedPresenter boxes;
    std::unique_ptr<TDB3Testivaluutta> table;
};

TEST(ShowTableEngineError, MessagesByCode) {
    struct Case {
        int code;
        QString text;
        QString shown;
    };
    // For 9729 the text passed in is the name put before the fixed ending. For 10258 the text may
    // carry a user name, and the extra line appears when one follows "User: "; the empty name in
    // the fourth case adds no line.
    const std::vector<Case> cases = {
        {9729, "Kirjanpitotili", "Kirjanpitotili on jo olemassa !!!"},
        {10258, "engine text", "Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen."},
        {10258, "Record locked by another user.\nTable: ASIAKAS\nUser: maija",
         "Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.\nKäyttäjä : maija"},
        {10258, "Record locked by another user.\nTable: ASIAKAS\nUser: ",
         "Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen."},
        // Any other code in Finnish with what to do: the engine's text goes to the log.
        {11949, "near \"x\": syntax error",
         "Virheellinen tietokantakysely (11949).\nSulje ikkuna ja yritä uudelleen. Jos virhe toistuu, ota yhteys "
         "ylläpitoon."},
    };
    test::ScriptedPresenter boxes;
    for (const Case& c : cases) {
        ShowTableEngineError(c.code, c.text);
        EXPECT_EQ(boxes.last().text, c.shown);
        EXPECT_EQ(boxes.last().caption, "Virhe");
        EXPECT_EQ(boxes.last().icon, MessageIcon::Error);
        EXPECT_EQ(boxes.last().buttons, MessageButtons::Ok);
    }
}

// A full disk or a lost server fails every step of a run and every repaint:
// one box tells the user, the rest go to the log. Other errors are each shown.
TEST(ShowTableEngineError, AFaultOfTheMachineIsShownOnce) {
    // The memory of faults already shown outlives a test, so it is emptied here and again at the
    // end. A disk fault remembered from before would suppress the first box.
    ForgetRepeatedFaults();
    test::ScriptedPresenter boxes;
    for (int i = 0; i < 1000; ++i) {
        ShowTableEngineError(store::ErrorCode::DiskFull, QStringLiteral("database or disk is full"));
        ShowParadoxTableError(store::ErrorCode::DiskFull, QStringLiteral("database or disk is full"));
    }
    ShowParadoxTableError(store::ErrorCode::ServerUnreachable, QStringLiteral("server closed the connection"));
    ShowTableEngineError(store::ErrorCode::SqlError, QStringLiteral("syntax error"));
    ShowTableEngineError(store::ErrorCode::SqlError, QStringLiteral("syntax error"));
    // The 2000 disk-full calls give one box, because both functions share the same memory. One for
    // the server and two for the repeated SQL error follow: 1 + 1 + 2 = 4, and the indexes below
    // use that order.
    ASSERT_EQ(boxes.count(), 4);
    EXPECT_EQ(boxes.shown()[0].text, store::ErrorUserText(store::ErrorCode::DiskFull));
    EXPECT_EQ(boxes.shown()[1].text, QStringLiteral("Tietokantapalvelimeen ei saada yhteyttä (11964).\nTarkista "
                                                    "verkkoyhteys ja että tietokantapalvelin on käynnissä, ja yritä "
                                                    "uudelleen."));
    EXPECT_EQ(boxes.shown()[3].text, store::ErrorUserText(store::ErrorCode::SqlError));
    ForgetRepeatedFaults();
}

// The Active searches pass over the soft-deleted XYZ, while LocateText, LocateInt and GotoId reach
// it. LocateActiveText ignores case, but the combined text and number search does not.
TEST_F(TableFrameTest, LocatesSeeLiveRowsOnlyAndGotoIdSeesAll) {
    const int live = Add("ABC");
    const int deleted = Add("XYZ", 0, 0, -1);
    EXPECT_TRUE(table->LocateActiveText("TUNNUS", "abc"));
    EXPECT_EQ(table->GetIntField("VALUUTTAID"), live);
    EXPECT_FALSE(table->LocateActiveText("TUNNUS", "xyz")) << "soft-deleted";
    EXPECT_FALSE(table->LocateActiveTextInt("TUNNUS;SIDOSID", "abc", 0)) << "case-sensitive";
    EXPECT_TRUE(table->LocateActiveTextInt("TUNNUS;SIDOSID", "ABC", 0));
    EXPECT_TRUE(table->GotoId(deleted));
    EXPECT_EQ(table->GetFieldUpperText("TUNNUS"), "XYZ");
    EXPECT_TRUE(table->LocateText("TUNNUS", "xyz"));
    EXPECT_FALSE(table->LocateActiveInt("VALUUTTAID", deleted));
    EXPECT_TRUE(table->LocateInt("VALUUTTAID", deleted));
    EXPECT_TRUE(table->LocateKey({live, 99}, 1));
    EXPECT_EQ(table->GetIntField("VALUUTTAID"), live);
}

TEST_F(TableFrameTest, IntFilterRangeAndSums) {
    Add("AAA", 0.125, 15);
    Add("BBB", 0.125, 15);
    Add("CCC", 1.0, 16);
    table->ApplyIntFilter("SIDOSID", 15);
    EXPECT_EQ(table->VEKTable.FilterText(), "(SIDOSID=15)");
    EXPECT_EQ(table->VEKTable.RecordCount(), 2);
    // 0.125 becomes 0.13 before adding, so the two rows give 0.26, where adding first would give
    // 0.25. CCC is outside the filter and does not count.
    EXPECT_DOUBLE_EQ(table->SumFloatField("KURSSI"), 0.26) << "each value rounded to cents first";
    table->ClearFilter();
    EXPECT_EQ(table->VEKTable.RecordCount(), 3);
    table->ClearFilter(); // unfiltered: nothing changes

    // The range applies to the current index, so the index on SIDOSID has to be chosen before 16
    // can mean a SIDOSID value.
    table->SetIndexName("IDX_SIDOSID");
    table->SetRangeInt(16);
    // The caller owns the returned list. Reading moves the cursor through the range and leaves it
    // at the end.
    std::unique_ptr<CVEK3Oblist> all(table->ReadAllObjects());
    ASSERT_NE(all, nullptr);
    ASSERT_EQ(all->Count(), 1);
    EXPECT_EQ(all->ItemAs<DO3Testivaluutta>(0)->TUNNUS, "CCC");
    EXPECT_TRUE(table->VEKTable.Eof());
}

TEST_F(TableFrameTest, SumReturnsToTheRowItStartedOn) {
    Add("AAA", 1.0);
    const int second = Add("BBB", 2.0);
    Add("CCC", 3.0);
    table->GotoId(second);
    EXPECT_DOUBLE_EQ(table->SumFloatField("KURSSI"), 6.0);
    EXPECT_EQ(table->GetIntField("VALUUTTAID"), second);
}

TEST_F(TableFrameTest, SearchTextFromTheCurrentRowAndMissMessage) {
    Add("AÄB");
    const int second = Add("CCC");
    const int third = Add("DDD");
    table->VEKTable.First();
    EXPECT_TRUE(table->SearchText("TUNNUS", "ä")) << "needle upper-cased like the field";
    EXPECT_EQ(boxes.count(), 0);
    // From DDD the search goes forward, so the earlier CCC is not met. The miss moves the cursor,
    // and a caller that needs its old row has to go back to it.
    table->GotoId(third);
    EXPECT_FALSE(table->SearchText("TUNNUS", "CC")) << "search starts at the current row";
    EXPECT_EQ(boxes.last().text, ComposeMessage(MessageBoxKind::Error, 10));
    EXPECT_EQ(table->GetIntField("VALUUTTAID"), second) << "one row before the starting row";
}

TEST_F(TableFrameTest, DuplicateKeyShowsTheCaptionAndLeavesNoRow) {
    Add("EUR");
    boxes.clear();
    // The record id is new and TUNNUS repeats, so the refusal comes from the code and not from the
    // id.
    DO3Testivaluutta row;
    row.RecordId = t.database.NewRecordId();
    row.TUNNUS = "EUR";
    EXPECT_EQ(table->AppendObject(&row), 1);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.last().text, "Valuutta on jo olemassa !!!");
    EXPECT_EQ(table->ErrorFlag, 1);
    EXPECT_EQ(table->VEKTable.State(), store::CursorState::Browse);
    EXPECT_EQ(Rows(), 1);

    const int usd = Add("USD");
    table->GotoId(usd);
    DO3Testivaluutta edit;
    ASSERT_EQ(table->EditReadInto(&edit), 0);
    edit.TUNNUS = "EUR";
    // A refused update differs from a refused append: the cursor stays in Edit, so Cancel has to
    // come before other work. ClearNames then sets ErrorFlag back to 0.
    EXPECT_EQ(table->UpdateObject(&edit, 1), 1);
    EXPECT_EQ(table->VEKTable.State(), store::CursorState::Edit) << "left for the caller to cancel";
    table->VEKTable.Cancel();
    table->ClearNames();
    EXPECT_EQ(table->ErrorFlag, 0);
}

TEST_F(TableFrameTest, WritesStampTheTransactionAndConversionFailuresShowNothing) {
    ASSERT_TRUE(t.database.BeginTransaction());
    const int id = Add("SEK");
    // Read while the transaction is still open, to be compared with the stamp in TAPAHTUMA.
    const int number = t.database.CurrentTransaction;
    t.database.EndTransaction(0);
    table->GotoId(id);
    std::unique_ptr<DA3OrvelDbObj> read(table->ReadNew());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->TAPAHTUMA, number);
    EXPECT_EQ(read->RecordId, id);

    // NOT NULL code missing: the engine refuses, the post error is shown once.
    DO3Testivaluutta empty;
    empty.RecordId = t.database.NewRecordId();
    EXPECT_EQ(table->AppendObject(&empty), 1);
    EXPECT_EQ(boxes.count(), 1);
    // An engine error without a message of its own is told in Finnish with
    // what to do; the engine's text goes to the log.
    EXPECT_EQ(boxes.last().text,
              QStringLiteral("Pakollinen tieto puuttuu (9732).\nTäytä puuttuva tieto ja tallenna uudelleen."));

    // A failed read with lock releases the lock again.
    table->GotoId(id);
    // Closing the table makes the read with lock fail. A second table object then locks the same
    // row, which it could not do if the failed read had kept the lock.
    table->VEKTable.Close();
    EXPECT_EQ(table->EditReadNew(), nullptr);
    table->OpenTable();
    table->GotoId(id);
    TDB3Testivaluutta other(&t.database);
    other.OpenTable();
    other.GotoId(id);
    std::unique_ptr<DA3OrvelDbObj> locked(other.EditReadNew());
    EXPECT_NE(locked, nullptr);
    other.VEKTable.Cancel();
}

TEST_F(TableFrameTest, OpenFailureShowsMessage13AndStops) {
    TDB3Testivaluutta missing(&t.database);
    missing.SetTableName("EIOLE"); // no declaration of this name
    // With a null declaration OpenTable has no definition for EIOLE. It shows one box and throws
    // SilentAbort, so a caller gets no return code to test.
    struct Undeclared : TDB3Testivaluutta {
        using TDB3Testivaluutta::TDB3Testivaluutta;
        const store::TableDef* TableDefinition() const override { return nullptr; }
    } undeclared(&t.database);
    undeclared.SetTableName("EIOLE");
    EXPECT_FALSE(undeclared.TableExists());
    EXPECT_THROW(undeclared.OpenTable(), SilentAbort);
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_TRUE(boxes.last().text.startsWith(ComposeMessage(MessageBoxKind::Error, 13, "EIOLE\n").section('\n', 0, 0)))
        << boxes.last().text.toStdString();
    EXPECT_TRUE(boxes.last().text.contains("EIOLE\n"));
}

TEST_F(TableFrameTest, EmptyTableExclusiveKeepsTheTableOpen) {
    Add("AAA");
    Add("BBB");
    table->EmptyTableExclusive();
    EXPECT_TRUE(table->VEKTable.Active());
    EXPECT_EQ(Rows(), 0);
    EXPECT_TRUE(table->VEKTable.IsEmpty());
}

// ---- record locks between running copies ----

TEST(TableFrameChild, HoldsARowForEdit) {
    // The tests below start this body by name in a new process. In an ordinary run it has no
    // parent to talk to, so it skips.
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    TVEK3Database db;
    db.Connect(test::SecondCopyArg("dir"), test::SecondCopyArg("dir") + "/work");
    db.Connection().SetUserName("toinen");
    TDB3Testivaluutta table(&db);
    table.OpenTable();
    table.GotoId(test::SecondCopyArg("id").toInt());
    DO3Testivaluutta row;
    if (table.EditReadInto(&row) != 0)
        return;
    // Sent after the edit has begun, so the parent does not try the row before it is locked.
    test::SayToParent("locked");
    if (test::HearFromParent() == "post") {
        row.KURSSI = 2.5;
        test::SayToParent(table.UpdateObject(&row, 0) == 0 ? "posted" : "failed");
    }
    // Waits for one more word, which keeps the process and its table alive until the parent has
    // made its own checks.
    test::HearFromParent();
}

class TableFrameCopies : public TableFrameTest {};

TEST_F(TableFrameCopies, SecondCopyGetsTheLockMessageUntilTheFirstPosts) {
    const int id = Add("EUR", 1.0);
    test::SecondCopy holder("TableFrameChild.HoldsARowForEdit", {{"dir", t.path()}, {"id", QString::number(id)}});
    holder.Expect("locked");

    table->GotoId(id);
    DO3Testivaluutta row;
    EXPECT_EQ(table->EditReadInto(&row), 1);
    ASSERT_EQ(boxes.count(), 1);
    // The holder is named, so the user knows whom to ask.
    EXPECT_EQ(boxes.last().text, "Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.\nKäyttäjä : toinen");
    EXPECT_EQ(table->ErrorFlag, 1);
    EXPECT_EQ(table->VEKTable.State(), store::CursorState::Browse);

    // The wait for "posted" has to come before the retry: the child's UpdateObject ends its edit
    // and frees the row, and an earlier retry could still meet the lock.
    holder.Say("post");
    holder.Expect("posted");
    ASSERT_EQ(table->EditReadInto(&row), 0) << holder.Errors().toStdString();
    EXPECT_DOUBLE_EQ(row.KURSSI, 2.5) << "the edit reads the row the other copy posted";
    table->VEKTable.Cancel();
    holder.Say("end");
    EXPECT_EQ(holder.Finish(), 0);
}

TEST_F(TableFrameCopies, LockOfAKilledCopyIsReleased) {
    const int id = Add("EUR", 1.0);
    test::SecondCopy holder("TableFrameChild.HoldsARowForEdit", {{"dir", t.path()}, {"id", QString::number(id)}});
    holder.Expect("locked");
    table->GotoId(id);
    EXPECT_EQ(table->DeleteRecord(), 1) << "a locked row cannot be deleted either";
    DO3Testivaluutta row;
    EXPECT_EQ(table->EditReadInto(&row), 1);
    // The child is killed while it waits for a word, with its edit neither posted nor cancelled.
    // The next attempt succeeds without any clean-up on this side.
    holder.Kill();
    EXPECT_EQ(table->EditReadInto(&row), 0);
    row.KURSSI = 3.0;
    EXPECT_EQ(table->UpdateObject(&row, 0), 0);
    EXPECT_EQ(Rows(), 1);
}

} // namespace
} // namespace orvel
