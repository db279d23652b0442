/*
 * Takes the older table frame through creating, opening, reading, writing, searching and failing,
 * then checks how it finds its database, session and directory. Record objects go in through
 * AppendObject, or through UpdateObject on a row in edit state, and come back through ReadNew or
 * ReadInto. A failed write returns 1 and leaves the cursor browsing, while a failed open throws;
 * the presenter records whatever message was shown. The session is shared by the whole process, so
 * the tests that use it free it at their end.
 */
#include "data/frames/older_table.h"

#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/store_configuration.h"
#include "tests/data/frames/older_test_table.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

namespace orvel {
namespace {

using test::COB1Testi;
using test::TDB1ATesti;

// Opens a table object of its own, so the count comes from the stored rows and not from the cursor
// a test is working with.
int RowCount(test::OlderStore& s) {
    TDB1ATesti table(s.db(), true);
    return static_cast<int>(table.VEKTable->RecordCount());
}

TEST(OlderTableError, MessageTexts) {
    struct Case {
        int code;
        QString text;
        QString expected;
    };
    // For 9729 the text is the caption that begins the sentence. For 10241 the table and user are
    // shown only when the engine's text has both lines; with either one missing, the first
    // sentence stands alone.
    const Case cases[] = {
        {9729, "Tuote", "Tuote on jo olemassa !!!"},
        {10241, "Record locked by another user.\nTable: TESTI\nUser: MATTI",
         "Tiedot käytössä !!!\n\rTaulu     :  TESTI\nKäyttäjä :  MATTI"},
        {10241, "Record locked by another user.\nUser: MATTI", "Tiedot käytössä !!!"},
        {10241, "Record locked.\nTable: TESTI", "Tiedot käytössä !!!"},
        // Any other code in Finnish with what to do; the engine's text is for the log.
        {1234, "whatever",
         "Tietokantavirhe (1234).\nSulje ikkuna ja yritä uudelleen. Jos virhe toistuu, ota yhteys "
         "ylläpitoon."},
        {11968, "A text value holds a NUL character",
         "Tekstissä on NUL-merkki (merkkikoodi 0), jota ei voi tallentaa eikä hakea (11968).\nPoista merkki "
         "tekstistä ja yritä uudelleen."},
    };
    for (const Case& c : cases) {
        // A new presenter for each case starts the message count at zero again.
        test::ScriptedPresenter presenter;
        ShowParadoxTableError(c.code, c.text);
        ASSERT_EQ(presenter.count(), 1);
        EXPECT_EQ(presenter.last().text, c.expected) << c.code;
        EXPECT_EQ(presenter.last().caption, "Virhe");
        EXPECT_EQ(presenter.last().icon, MessageIcon::Error);
        EXPECT_EQ(presenter.last().buttons, MessageButtons::Ok);
    }
}

TEST(OlderTable, RecordsRoundTripByFieldPosition) {
    test::OlderStore s;
    TDB1ATesti table(s.db(), false);
    ASSERT_EQ(table.CreateTableIfMissing(), 0);
    table.OpenTable();

    // Each field gets a value other than its default, among them a negative number and letters
    // outside ASCII, so a field that is left out or cut shows up.
    COB1Testi full;
    full.Id = 7;
    full.Nimi = "Äänilevy";
    full.Summa = 12.34;
    full.Kpl = -3;
    full.Pvm = 45000;
    COB1Testi empty; // empty text and no date
    empty.Id = 8;
    ASSERT_EQ(table.AppendObject(&full), 0);
    ASSERT_EQ(table.AppendObject(&empty), 0);

    ASSERT_TRUE(table.GotoId(7));
    auto read = table.ReadNew();
    ASSERT_TRUE(read);
    auto* r = static_cast<COB1Testi*>(read.get());
    EXPECT_EQ(r->Id, 7);
    EXPECT_EQ(r->Nimi, "Äänilevy");
    EXPECT_DOUBLE_EQ(r->Summa, 12.34);
    EXPECT_EQ(r->Kpl, -3);
    EXPECT_EQ(r->Pvm, 45000);

    ASSERT_TRUE(table.GotoId(8));
    COB1Testi back;
    // Leftovers for ReadInto to overwrite: a read that skipped empty columns would leave 99 and
    // "vanha" in the object.
    back.Pvm = 99;
    back.Nimi = "vanha";
    ASSERT_EQ(table.ReadInto(&back), 0);
    EXPECT_EQ(back.Pvm, 0);
    EXPECT_EQ(back.Nimi, "");

    // Day 0 is stored as an empty date, not as 30.12.1899.
    const store::RowSet stored = s.connection().Query(
        "SELECT Pvm IS NULL FROM " +
        s.connection().dialect().Table(OlderStoreSchemaName(s.on.SalesDirectory()), "TESTI") + " WHERE Id = 8");
    // The object shows an empty date as 0, so only a query on the column itself can prove that
    // null was stored.
    ASSERT_EQ(stored.rows.size(), 1u);
    EXPECT_EQ(stored.rows[0][0].ToInt(), 1);

    // An update through Edit writes the changed object back.
    auto edited = table.EditReadNew();
    ASSERT_TRUE(edited);
    static_cast<COB1Testi*>(edited.get())->Summa = 5.5;
    ASSERT_EQ(table.UpdateObject(edited.get(), 0), 0);
    ASSERT_TRUE(table.GotoId(8));
    EXPECT_DOUBLE_EQ(table.GetFloatField("Summa"), 5.5);
}

TEST(OlderTable, CreateWhenMissingAndWorkTables) {
    test::OlderStore s;
    TDB1ATesti table(s.db(), false);
    EXPECT_FALSE(table.TableExists());
    EXPECT_EQ(table.CreateTableIfMissing(), 0);
    EXPECT_TRUE(table.TableExists());
    EXPECT_EQ(table.CreateTableIfMissing(), 0) << "an existing table is success too";
    table.OpenTable();
    COB1Testi row;
    row.Id = 1;
    ASSERT_EQ(table.AppendObject(&row), 0);
    table.VEKTable->Close();

    // The same module on the work alias under a name of its own reads and
    // writes a table of the same layout; the real table is untouched.
    TDB1ATesti work(s.db(), false);
    work.VEKTable->DatabaseName = Settings().WorkAlias;
    work.SetTableName("TYO42");
    EXPECT_FALSE(work.TableExists());
    ASSERT_EQ(work.CreateTableIfMissing(), 0);
    work.OpenTable();
    row.Id = 2;
    ASSERT_EQ(work.AppendObject(&row), 0);
    EXPECT_EQ(work.VEKTable->RecordCount(), 1);
    EXPECT_EQ(work.VEKTable->Definition().columns.size(), 5);
    // RowCount opens TESTI under its own name and still finds 1, so the row with Id 2 went only to
    // TYO42.
    EXPECT_EQ(RowCount(s), 1);
    // An open table refuses to be deleted, so Close has to come before DeleteTable.
    EXPECT_THROW(work.VEKTable->DeleteTable(), store::StoreError) << "open";
    work.VEKTable->Close();
    work.VEKTable->DeleteTable();
    EXPECT_FALSE(work.TableExists());
    EXPECT_TRUE(table.TableExists());

    // An alias with no directory: the engine raised, so 1.
    TDB1ATesti nowhere(s.db(), false);
    nowhere.VEKTable->DatabaseName = "EiOleAliasta";
    EXPECT_EQ(nowhere.CreateTableIfMissing(), 1);
}

TEST(OlderTable, TableExistsKeepsTheComponentsOwnName) {
    test::OlderStore s;
    s.on.AddRows({{1, "a"}});
    TDB1ATesti table(s.db(), false);
    table.VEKTable->SetTableName("MUU");
    // TESTI exists and MUU does not, so false shows that the check went by the component's name
    // and not by the module's.
    EXPECT_FALSE(table.TableExists());
    EXPECT_EQ(table.VEKTable->TableName(), "MUU");

    TDB1ATesti unnamed(s.db(), false);
    unnamed.VEKTable->SetTableName("");
    // With no name on the component, the check falls back to the module's TESTI and leaves that
    // name in place.
    EXPECT_TRUE(unnamed.TableExists());
    EXPECT_EQ(unnamed.VEKTable->TableName(), "TESTI");
}

TEST(OlderTable, OpenFailureShowsMessage13AndStopsSilently) {
    test::OlderStore s;
    test::ScriptedPresenter presenter;
    {
        // A table that was never created is created when it is opened.
        TDB1ATesti missing(s.db(), false);
        EXPECT_NO_THROW(missing.OpenTable());
        EXPECT_EQ(presenter.count(), 0);
    }
    // An alias without a directory cannot be opened.
    auto aliases = SetOlderStoreAliasDirectorySource([](const QString&) { return QString(); });
    // The setter returned the former source. The guard hands it back when the scope ends, also
    // when an ASSERT leaves the test early, so later tests get their directories.
    const auto restore = qScopeGuard([&aliases] { SetOlderStoreAliasDirectorySource(std::move(aliases)); });
    TDB1ATesti table(s.db(), false);
    EXPECT_THROW(table.OpenTable(), SilentAbort);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_TRUE(presenter.last().text.startsWith("TESTI\n")) << presenter.last().text.toStdString();
    EXPECT_TRUE(presenter.last().text.endsWith("\nTietokantaa ei voi avata !!!"));
    // The subclass constructor that opens at once lets the engine error through.
    EXPECT_THROW(TDB1ATesti(s.db(), true), store::StoreError);
    // Still the one message from OpenTable: the constructor shows none, so its caller has to deal
    // with the error.
    EXPECT_EQ(presenter.count(), 1);
}

TEST(OlderTable, FailedAppendLeavesNoRow) {
    test::OlderStore s;
    s.on.AddRows({{1, "yksi"}});
    test::ScriptedPresenter presenter;
    TDB1ATesti table(s.db(), true);

    // Key violation on Post: one message with the caption, result 1.
    COB1Testi duplicate;
    duplicate.Id = 1;
    duplicate.Nimi = "toinen";
    EXPECT_EQ(table.AppendObject(&duplicate), 1);
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Tuote on jo olemassa !!!");
    EXPECT_EQ(table.ErrorFlag, 1);
    // The failed insert was given up. A cursor left in insert state would carry the half-made row
    // into the next operation.
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Browse);

    // A write that fails halfway is discarded silently.
    COB1Testi broken;
    broken.Id = 2;
    broken.Nimi = "puolikas";
    broken.FailWrite = true;
    EXPECT_EQ(table.AppendObject(&broken), 1);
    EXPECT_EQ(presenter.count(), 1);
    EXPECT_EQ(table.VEKTable->State(), store::CursorState::Browse);

    // After two failed appends the seeded row is alone and keeps its text; a duplicate that had
    // overwritten it would read "toinen".
    EXPECT_EQ(RowCount(s), 1);
    ASSERT_TRUE(table.GotoId(1));
    EXPECT_EQ(table.GetTextField("Nimi"), "yksi");

    // The table still appends after the failures.
    COB1Testi good;
    good.Id = 3;
    EXPECT_EQ(table.AppendObject(&good), 0);
    EXPECT_EQ(RowCount(s), 2);
}

TEST(OlderTable, UpdateWithoutEditFailsAndLeavesTheRow) {
    test::OlderStore s;
    s.on.AddRows({{1, "yksi"}});
    TDB1ATesti table(s.db(), true);
    ASSERT_TRUE(table.GotoId(1));
    COB1Testi row;
    row.Id = 1;
    row.Nimi = "muutettu";
    // With 0 the caller must already have put the row into edit state, and nobody has, so nothing
    // is written. With 1 the same call succeeds without a preceding edit.
    EXPECT_EQ(table.UpdateObject(&row, 0), 1);
    EXPECT_EQ(table.GetTextField("Nimi"), "yksi");
    EXPECT_EQ(table.UpdateObject(&row, 1), 0);
    ASSERT_TRUE(table.GotoId(1));
    EXPECT_EQ(table.GetTextField("Nimi"), "muutettu");
}

TEST(OlderTable, SeeksLocatesRangesAndFilters) {
    test::OlderStore s;
    s.on.AddRows({{10, "Banaani"}, {20, "Omena"}, {30, "Päärynä"}, {42, "Omenamehu"}});
    TDB1ATesti table(s.db(), true);

    EXPECT_TRUE(table.GotoId(20));
    EXPECT_FALSE(table.GotoId(21));
    // There is no 21, so the seek takes the next greater key, 30. Past the end, as with 99, it
    // settles on the last row instead of failing.
    table.GotoNearestInt("Id", 21);
    EXPECT_EQ(table.GetIntField("Id"), 30);
    table.GotoNearestInt("Id", 99);
    EXPECT_EQ(table.GetIntField("Id"), 42) << "nothing after the key: the last row";

    // The seek by name needs an index that starts with Nimi. In that order the rows are Banaani,
    // Omena, Omenamehu, Päärynä, so "C" lands on Omena.
    table.SetIndexName("NimiIdx");
    table.GotoNearestText("Nimi", "C");
    EXPECT_EQ(table.GetTextField("Nimi"), "Omena");
    EXPECT_TRUE(table.GotoKeyText("Omenamehu"));
    // The empty name selects the primary index again, which the seeks and the range by Id below
    // rely on.
    table.SetIndexName("");

    // The count says how many of the values take part: with 1 only 30 is compared, and 99 is
    // ignored.
    EXPECT_TRUE(table.LocateKey({30, 99}, 1));
    EXPECT_EQ(table.GetTextField("Nimi"), "Päärynä");
    // Case does not matter here: "omena" finds Omena.
    EXPECT_TRUE(table.LocateText("Nimi", "omena"));
    EXPECT_EQ(table.GetIntField("Id"), 20);
    EXPECT_FALSE(table.LocateInt("Id", 11));
    EXPECT_TRUE(table.LocateValues("Id;Nimi", {42, "Omenamehu"}, 2));
    table.LocatePartialText("Nimi", "pää");
    EXPECT_EQ(table.GetIntField("Id"), 30);

    table.SetRangeInt(20);
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);
    // The range must be lifted before the filters are tried. Inside a range of 20 the filter on 42
    // would find no row.
    table.VEKTable->CancelRange();

    table.ClearFilter();
    EXPECT_FALSE(table.VEKTable->Filtered());
    EXPECT_EQ(table.VEKTable->FilterText(), "");
    table.ApplyIntFilter("Id", 42);
    EXPECT_EQ(table.VEKTable->FilterText(), "(Id=42)");
    EXPECT_EQ(table.VEKTable->RecordCount(), 1);
    table.ClearFilter();
    EXPECT_EQ(table.VEKTable->RecordCount(), 4);
    // A quote in a filter value stays a value.
    table.ApplyFilter("(Nimi = 'O''Brien' OR Id > 25)");
    // No name equals O'Brien, so the two rows come from the second condition, Ids 30 and 42. The
    // doubled quote stands for one quote inside the text.
    EXPECT_EQ(table.VEKTable->RecordCount(), 2);
    table.ClearFilter();
}

TEST(OlderTable, SearchTextFindsOnwardAndStepsBackOnAMiss) {
    test::OlderStore s;
    s.on.AddRows({{1, "Banaani"}, {2, "Omena"}, {3, "Kiivi"}, {4, "Appelsiini"}});
    test::ScriptedPresenter presenter;
    TDB1ATesti table(s.db(), true);

    // The search begins at the current row and goes onward, so the cursor is put on the first row
    // to cover the whole table.
    table.VEKTable->First();
    EXPECT_TRUE(table.SearchText("Nimi", "MEN"));
    EXPECT_EQ(table.GetIntField("Id"), 2);
    EXPECT_EQ(presenter.count(), 0);

    table.VEKTable->Next(); // follow-up search starts after the hit
    EXPECT_FALSE(table.SearchText("Nimi", "men"));
    EXPECT_EQ(table.GetIntField("Id"), 2) << "the row before the starting row";
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Haetavaa tietoa ei löydy !!!");

    table.VEKTable->Last();
    // Starts on row 4, the last one. The miss steps back one row, to 3.
    EXPECT_FALSE(table.SearchText("Nimi", "zz"));
    EXPECT_EQ(table.GetIntField("Id"), 3);
}

// A frame with no table of its own, to try the constructors.
struct BareFrame : TVEK1AFRTable {
    using TVEK1AFRTable::TVEK1AFRTable;
    // The overrides do just enough to let the frame be constructed. CreateDataObject returns null,
    // so this type serves checks of construction and binding, not of reading records.
    void InitNames(bool) override { ClearNames(); }
    std::unique_ptr<DA3OrvelObj> CreateDataObject() override { return nullptr; }
    void ReadFields(DA3OrvelObj*) override {}
    void WriteFields(DA3OrvelObj*) override {}
};

TEST(OlderTable, FrameAroundAWindowsComponentLeavesItOpen) {
    test::OlderStore s;
    s.on.AddRows({{1, "a"}});
    TDB1ATesti owner(s.db(), true);
    {
        BareFrame wrapper(owner.VEKTable);
        // A frame put around an existing component does not own its open state. With 0 here,
        // destroying the wrapper leaves the owner's cursor open.
        EXPECT_EQ(wrapper.CloseOnDestroy, 0);
        EXPECT_EQ(wrapper.VEKTable, owner.VEKTable);
        // Setting the names again must not switch closing back on, or the owner would lose its
        // cursor when the wrapper goes.
        wrapper.InitNames(false); // as a module's constructor does
        EXPECT_EQ(wrapper.CloseOnDestroy, 0);
    }
    EXPECT_TRUE(owner.VEKTable->Active());
    EXPECT_EQ(owner.VEKTable->RecordCount(), 1);
}

TEST(OlderTable, FramesBindTheSessionModules) {
    auto window = std::make_unique<QObject>();
    // The window becomes the frame's QObject parent and deletes it, so there is no delete here;
    // the QPointer shows when that has happened.
    QPointer<TVEK1AFRTable> onWindow = new BareFrame(window.get());
    EXPECT_EQ(onWindow->Database, GetSession()->GetParadoxDatabase1());
    EXPECT_EQ(onWindow->VEKTable->SessionName, GetSession()->GetParadoxDatabase1()->VEKSession()->SessionName());
    // Null selects the session's module 4, while a frame made on a window starts on module 1. The
    // component refers to its engine session by name, so that name has to change together with the
    // database.
    onWindow->SetDatabase(nullptr);
    EXPECT_EQ(onWindow->Database, GetSession()->GetParadoxDatabase4());
    EXPECT_EQ(onWindow->VEKTable->SessionName, GetSession()->GetParadoxDatabase4()->VEKSession()->SessionName());
    window.reset();
    EXPECT_TRUE(onWindow.isNull()) << "freed with its window";
    FreeSession();
}

TEST(OlderDatabase, NetworkDirectoryAndSessions) {
    ResetSettings();
    // Used only when a database is given an empty directory: `given` keeps /verkko and `fallback`
    // takes /asetus.
    Settings().NetworkDirectory = "/asetus";
    TVEK1Database given(nullptr, "/verkko");
    TVEK1Database fallback(nullptr, "");
    EXPECT_EQ(given.VEKSession()->NetDir(), "/verkko");
    EXPECT_EQ(fallback.VEKSession()->NetDir(), "/asetus");
    EXPECT_NE(given.VEKSession()->SessionName(), fallback.VEKSession()->SessionName());
    EXPECT_EQ(OlderStoreSession::Find(given.VEKSession()->SessionName()), given.VEKSession());
    const QString name = fallback.VEKSession()->SessionName();
    {
        TVEK1Database gone(nullptr, "");
        const QString goneName = gone.VEKSession()->SessionName();
        EXPECT_TRUE(OlderStoreSession::Find(goneName));
    }
    // Ending one session must leave the others registered: `gone` has left its scope, and
    // `fallback` is still found by name.
    EXPECT_EQ(OlderStoreSession::Find(name), fallback.VEKSession());
    ResetSettings();
}

// A started program installs no sources: the older tables reach the newer
// store's connection of the session, their directory through the alias of the
// store configuration, and locks are taken in the logged-in user's name.
TEST(OlderDatabase, WithoutSourcesTheSessionsStoreServes) {
    test::TempDataDir dir;
    test::StartDirectoryGuard start(dir.path());
    test::UseTestEngine();
    // Drops a session left by an earlier test, so that the next GetSession starts on this
    // directory and engine.
    FreeSession();
    Settings().SalesDirectory = dir.filePath("myynti");
    Settings().WorkDirectory = dir.filePath("raportti");
    ASSERT_TRUE(QDir().mkpath(Settings().SalesDirectory));
    test::CreateDataSet(Settings().SalesDirectory);
    // The aliases take their directories from the settings, so both must be set before this call.
    RegisterParadoxAliases();
    GetSession()->User->LOGINTUNNUS = "MAIJA";
    {
        TDB1ATesti table(GetSession()->GetParadoxDatabase4(), false);
        ASSERT_EQ(table.CreateTableIfMissing(), 0);
        table.OpenTable();
        COB1Testi row;
        row.Id = 1;
        ASSERT_EQ(table.AppendObject(&row), 0);
        EXPECT_EQ(table.VEKTable->connection(), &GetSession()->GetDatabase()->Connection());
        EXPECT_EQ(table.VEKTable->connection()->UserName(), "MAIJA");
    }
    // The table works on the session's database and connection, so its block has to end before the
    // session is freed.
    FreeSession();
}

TEST(OlderDatabase, AliasesOfOneDirectoryShareTheirTables) {
    test::OlderStore s;
    s.on.AddRows({{1, "a"}, {2, "b"}});
    TDB1ATesti warehouse(s.db(), false);
    // Only the alias differs. It leads to the same directory, so the two rows added through the
    // sales alias are visible here too.
    warehouse.VEKTable->DatabaseName = Settings().WarehouseAlias;
    warehouse.OpenTable();
    EXPECT_EQ(warehouse.VEKTable->RecordCount(), 2);
    EXPECT_TRUE(QFile::exists(s.on.SalesDirectory() + "/OrvelParadox.db"));
}

// The schema of a directory is named by its cleaned absolute path: the same
// directory however written, and a relative one from the working directory
// of the time, however often it is asked.
TEST(OlderStoreSchemaNames, FollowTheCleanedAbsolutePathAndTheWorkingDirectory) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("a/sub")));
    ASSERT_TRUE(QDir(dir.path()).mkpath(QStringLiteral("b/sub")));
    const QString a = dir.filePath(QStringLiteral("a"));
    const QString b = dir.filePath(QStringLiteral("b"));
    const QString named = OlderStoreSchemaName(a);
    EXPECT_EQ(OlderStoreSchemaName(a), named);
    // The path b/../a/ cleans to a, and the trailing slash makes no difference.
    EXPECT_EQ(OlderStoreSchemaName(dir.filePath(QStringLiteral("b/../a/"))), named);
    EXPECT_NE(OlderStoreSchemaName(b), named);
    const QString before = QDir::currentPath();
    // The working directory belongs to the whole process. The guard is declared after the
    // temporary directory and so runs first, which moves the process out before the directory is
    // removed.
    const auto back = qScopeGuard([&before] { QDir::setCurrent(before); });
    // Going back to a after b catches a remembered answer: "sub" must mean a/sub, then b/sub, then
    // a/sub again.
    for (const QString& current : {a, b, a}) {
        SCOPED_TRACE(current.toStdString());
        ASSERT_TRUE(QDir::setCurrent(current));
        EXPECT_EQ(OlderStoreSchemaName(QStringLiteral("sub")), OlderStoreSchemaName(current + QStringLiteral("/sub")));
    }
    // Shows that the two directories really have different names; if they shared one, the loop
    // would pass without proving anything.
    EXPECT_NE(OlderStoreSchemaName(a + QStringLiteral("/sub")), OlderStoreSchemaName(b + QStringLiteral("/sub")));
}

} // namespace
} // namespace orvel
