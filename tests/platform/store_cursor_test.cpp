#include "platform/store/cursor.h"
#include "platform/store/store_error.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::store {
namespace {

TableDef PartyTable() {
    TableDef t;
    t.name = QStringLiteral("PARTY");
    t.columns = {IntegerColumn("PARTYID", true), TextColumn("CODE", 10), TextColumn("NAME", 30),
                 IntegerColumn("TILA"),          FloatColumn("SALDO"),   DateColumn("PVM")};
    t.indexes = {MakeIndex("", "PARTYID", true, true), MakeIndex("UNQ_CODE", "CODE;TILA", true),
                 MakeIndex("IDX_NAME", "NAME"), MakeIndex("IDX_SALDO_DESC", "SALDO DESC")};
    return t;
}

class StoreCursorTest : public ::testing::Test {
protected:
    void SetUp() override { store.connection.EnsureTable(PartyTable()); }

    void Add(int id, const QString& code, const QString& name, int tila = 0, double saldo = 0.0, int pvm = 0) {
        Cursor c(&store.connection);
        c.SetTableName("PARTY");
        c.Open();
        c.Append();
        c.FieldByName("PARTYID").SetInteger(id);
        c.FieldByName("CODE").SetString(code);
        c.FieldByName("NAME").SetString(name);
        c.FieldByName("TILA").SetInteger(tila);
        c.FieldByName("SALDO").SetFloat(saldo);
        c.FieldByName("PVM").SetDate(pvm);
        c.Post();
    }

    static std::vector<int> Ids(Cursor& c) {
        std::vector<int> ids;
        for (c.First(); !c.Eof(); c.Next())
            ids.push_back(c.FieldByName("PARTYID").AsInteger());
        return ids;
    }

    static std::vector<int> IdsBackward(Cursor& c) {
        std::vector<int> ids;
        for (c.Last(); !c.Bof(); c.Prior())
            ids.push_back(c.FieldByName("PARTYID").AsInteger());
        return ids;
    }

    test::TempStore store;
};

#define OPEN_PARTY(name, index)                                                                                        \
    Cursor name(&store.connection);                                                                                    \
    name.SetTableName("PARTY");                                                                                        \
    name.SetIndexName(index);                                                                                          \
    name.Open()

TEST_F(StoreCursorTest, WalksEveryRowInIndexOrderAcrossBatchesBothWays) {
    // More rows than several read batches, inserted out of order, with equal
    // and empty keys on the secondary indexes.
    std::vector<int> expected;
    {
        TransactionScope t(store.connection);
        for (int i = 0; i < 300; ++i) {
            const int id = (i * 7919) % 300 + 1;
            Add(id, QString::number(id), id % 3 == 0 ? QString() : QStringLiteral("N%1").arg(id % 5), 0, id % 4);
        }
        t.Commit();
    }
    for (int i = 1; i <= 300; ++i)
        expected.push_back(i);

    OPEN_PARTY(byId, "");
    EXPECT_EQ(Ids(byId), expected);
    std::vector<int> backward = IdsBackward(byId);
    std::reverse(backward.begin(), backward.end());
    EXPECT_EQ(backward, expected);
    EXPECT_EQ(byId.RecordCount(), 300);

    // Secondary index with nulls (empty names sort first) and ties broken by row order.
    OPEN_PARTY(byName, "IDX_NAME");
    const std::vector<int> forward = Ids(byName);
    std::vector<int> back = IdsBackward(byName);
    std::reverse(back.begin(), back.end());
    ASSERT_EQ(forward.size(), 300u);
    EXPECT_EQ(back, forward);
    byName.First();
    EXPECT_TRUE(byName.FieldByName("NAME").IsNull());

    // Descending index: largest balance first.
    OPEN_PARTY(bySaldo, "IDX_SALDO_DESC");
    double previous = 1e9;
    int count = 0;
    for (bySaldo.First(); !bySaldo.Eof(); bySaldo.Next(), ++count) {
        EXPECT_LE(bySaldo.FieldByName("SALDO").AsFloat(), previous);
        previous = bySaldo.FieldByName("SALDO").AsFloat();
    }
    EXPECT_EQ(count, 300);
}

TEST_F(StoreCursorTest, EofAndBofMarkBothEndsAndTheCursorStaysOnTheEdgeRow) {
    OPEN_PARTY(c, "");
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_TRUE(c.Eof());
    EXPECT_TRUE(c.Bof());
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 0);
    Add(1, "A", "a");
    Add(2, "B", "b");
    c.First();
    EXPECT_TRUE(c.Bof());
    EXPECT_FALSE(c.Eof());
    c.Next();
    c.Next();
    EXPECT_TRUE(c.Eof());
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 2); // stays on the last row
    c.Prior();
    c.Prior();
    EXPECT_TRUE(c.Bof());
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 1);
}

TEST_F(StoreCursorTest, SeeksLocatesAndRanges) {
    Add(10, "abc", "Äijä", 0);
    Add(20, "ABC", "Öljy", 20);
    Add(30, "ABD", "Aapo", 0);
    Add(40, "XYZ", "Bertta", 40);

    OPEN_PARTY(c, "");
    EXPECT_TRUE(c.FindKey({30}));
    EXPECT_EQ(c.FieldByName("CODE").AsString(), "ABD");
    EXPECT_FALSE(c.FindKey({31}));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 30) << "a failed seek leaves the cursor";
    c.FindNearest({25});
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 30);
    c.FindNearest({99});
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 40) << "nothing after: the last row";

    struct Case {
        const char* fields;
        Params values;
        LocateOptions options;
        int expectedId; // 0 = not found
    };
    const std::vector<Case> cases = {
        {"CODE;TILA", {"ABC", 0}, {}, 0},             // case-sensitive: live ABC does not exist
        {"CODE;TILA", {"abc", 0}, {}, 10},            //
        {"CODE;TILA", {"ABC", 0}, {true, false}, 10}, // case-insensitive finds abc
        {"NAME", {"äijä"}, {true, false}, 10},        // locale-aware upper-casing
        {"NAME", {"öl"}, {true, true}, 20},           // prefix
        {"NAME", {"Öl"}, {false, false}, 0},          // whole value
        {"CODE", {"ABC"}, {}, 20},                    // soft-deleted rows found without TILA
    };
    for (const Case& k : cases) {
        c.FindKey({40});
        const bool found = c.Locate(QString::fromLatin1(k.fields), k.values, k.options);
        EXPECT_EQ(found, k.expectedId != 0) << k.fields << " " << k.values[0].ToString().toStdString();
        EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), found ? k.expectedId : 40);
    }

    OPEN_PARTY(byCode, "UNQ_CODE");
    byCode.SetRange({"ABC"}, {"ABD"});
    std::vector<int> ids = Ids(byCode);
    EXPECT_EQ(ids, (std::vector<int>{20, 30}));
    EXPECT_EQ(byCode.RecordCount(), 2);
    byCode.SetRange({"ABC", 20}, {"ABC", 20});
    EXPECT_EQ(Ids(byCode), (std::vector<int>{20}));
    byCode.CancelRange();
    EXPECT_EQ(byCode.RecordCount(), 4);
}

// Inside a range on one code the seek compares the second key field only when
// the sought code is the range's own; a code before or after the range still
// lands on its first or last row.
TEST_F(StoreCursorTest, FindNearestInsideAOneValueRange) {
    Add(10, "ABA", "Ennen", 50);
    Add(20, "ABC", "Keski", 20);
    Add(50, "ABC", "Alku", 5);
    Add(60, "ABC", "Loppu", 30);
    Add(70, "ABD", "Jälkeen", 0);

    OPEN_PARTY(c, "UNQ_CODE");
    c.SetRange({QStringLiteral("ABC")}, {QStringLiteral("ABC")});
    struct Case {
        const char* code;
        int tila;
        int expectedId;
    };
    const std::vector<Case> cases = {
        {"ABC", 10, 20}, {"ABC", 20, 20}, {"ABC", 30, 60}, {"ABC", 31, 60}, {"ABA", 99, 50}, {"ABD", 0, 60},
    };
    for (const Case& k : cases) {
        c.FindNearest({QString::fromLatin1(k.code), k.tila});
        EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), k.expectedId) << k.code << " " << k.tila;
    }
}

TEST_F(StoreCursorTest, FiltersAreReadAsConditionsWithBoundValues) {
    Add(1, "A", "Matti", 0, 10.5, 45000);
    Add(2, "B", "Maija", 2, 20.0, 45100);
    Add(3, "C", "O'Brien", 0, 30.0, 0);
    Add(4, "D", "x' OR '1'='1", 0, 40.0, 45200);

    OPEN_PARTY(c, "");
    struct Case {
        const char* filter;
        std::vector<int> ids;
    };
    const QString day45100 = DateOfDayNumber(45100).toString("d.M.yyyy");
    const std::vector<Case> cases = {
        {"(TILA = 0)", {1, 3, 4}},
        {"(TILA=0) AND (SALDO >= 30)", {3, 4}},
        {"SALDO < 15 OR SALDO > 35", {1, 4}},
        {"NOT (TILA = 0)", {2}},
        {"(NAME = 'O''Brien')", {3}},
        {"NAME <> 'Matti' AND (TILA = 0 OR TILA = 2)", {2, 3, 4}},
        {"PVM IS NULL", {3}},
        {"NAME = 'x'' OR ''1''=''1'", {4}}, // a quote inside a literal stays text
        {"tila = 2", {2}},                  // field names case-insensitive
    };
    for (const Case& k : cases) {
        c.SetFilterText(QString::fromLatin1(k.filter));
        c.SetFiltered(true);
        EXPECT_EQ(Ids(c), k.ids) << k.filter;
        c.SetFiltered(false);
    }
    c.SetFilterText(QStringLiteral("PVM >= '%1'").arg(day45100));
    c.SetFiltered(true);
    EXPECT_EQ(Ids(c), (std::vector<int>{2, 4})) << "a quoted date on a date column";
    c.SetFiltered(false);
    EXPECT_EQ(Ids(c).size(), 4u);

    struct Bad {
        const char* filter;
        int code;
    };
    for (const Bad& b :
         {Bad{"NOSUCH = 1", ErrorCode::UnknownField}, Bad{"TILA = ", ErrorCode::InvalidFilter},
          Bad{"(TILA = 0", ErrorCode::InvalidFilter}, Bad{"TILA = 0; DROP TABLE PARTY", ErrorCode::InvalidFilter},
          Bad{"TILA = 'abc'", ErrorCode::InvalidFilter}, Bad{"PVM = '31.2.2024'", ErrorCode::InvalidFilter}}) {
        try {
            c.SetFilterText(QString::fromLatin1(b.filter));
            ADD_FAILURE() << "accepted " << b.filter;
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), b.code) << b.filter;
        }
    }
    EXPECT_TRUE(store.connection.TableExists("PARTY"));
}

// A value that the column could not hold is compared as it is given, so it
// matches nothing rather than the rows it would match once cut to size; a
// filter set on a closed cursor applies when it opens; nesting beyond the
// limit is a filter error, not a crash.
TEST_F(StoreCursorTest, FiltersCompareValuesAsGivenApplyWhenOpenedAndLimitNesting) {
    Add(1, "ABCDEFGHIJ", "Matti", 0, 1.0);
    Add(2, "K", "\U0001F600xyz", 0, 2.0); // a character outside the BMP, then xyz
    Cursor c(&store.connection);
    c.SetTableName("PARTY");
    c.SetFilterText(QStringLiteral("TILA = 0 AND SALDO > 1.5"));
    c.SetFiltered(true);
    c.Open();
    EXPECT_EQ(Ids(c), (std::vector<int>{2}));
    c.SetFiltered(false);

    struct Case {
        const char* filter;
        std::vector<int> ids;
    };
    for (const Case& k : {Case{"CODE = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ'", {}}, Case{"CODE = 'ABCDEFGHIJ'", {1}},
                          Case{"PARTYID = 1.5", {}}, Case{"PARTYID < 1.5", {1}}, Case{"PARTYID = '1.5'", {}}}) {
        c.SetFilterText(QString::fromLatin1(k.filter));
        c.SetFiltered(true);
        EXPECT_EQ(Ids(c), k.ids) << k.filter;
        c.SetFiltered(false);
    }
    EXPECT_FALSE(c.Locate("CODE", {QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ")}));
    EXPECT_FALSE(c.Locate("PARTYID", {Value(1.5)}));
    // A prefix counts characters: the emoji and X are two, not three UTF-16 units.
    EXPECT_TRUE(c.Locate("NAME", {QString::fromUcs4(U"\U0001F600X")}, {true, true}));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 2);

    const int deep = kMaxFilterNesting + 1;
    for (const QString& text : {QString(deep, u'(') + "TILA = 0" + QString(deep, u')'),
                                QStringLiteral("NOT ").repeated(deep) + "TILA = 0", QString(24 * 1024, u'(')}) {
        try {
            c.SetFilterText(text);
            ADD_FAILURE() << "accepted " << text.left(40).toStdString();
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), ErrorCode::InvalidFilter);
        }
    }
    const QString limit = QString(kMaxFilterNesting, u'(') + "TILA = 0" + QString(kMaxFilterNesting, u')');
    c.SetFilterText(limit);
    c.SetFiltered(true);
    EXPECT_EQ(Ids(c), (std::vector<int>{1, 2}));
}

TEST_F(StoreCursorTest, TypedFilterConditions) {
    Add(1, "A", "a", 0, 1.0);
    Add(2, "B", "b", 5, 2.0);
    OPEN_PARTY(c, "");
    c.SetFilter(FilterExpr::Or(
        {FilterExpr::Where("TILA", CompareOp::Greater, 1), FilterExpr::Where("NAME", CompareOp::Equal, "zzz")}));
    c.SetFiltered(true);
    EXPECT_EQ(Ids(c), (std::vector<int>{2}));
}

// A move to an end is read when the position is first used: the cursor then
// shows the rows as they stand at that moment, whichever use comes first (a
// const one too), and an edit or delete right after the move acts on the
// end row.
TEST_F(StoreCursorTest, AMoveToAnEndIsReadWhenThePositionIsFirstUsed) {
    struct Case {
        const char* move;
        std::function<void(Cursor&)> apply;
        int expected; // the row id standing at the end after rows 1 and 4 came
        bool atEnd;
    };
    const std::vector<Case> cases = {
        {"open", [](Cursor&) {}, 1, false},
        {"first", [](Cursor& c) { c.First(); }, 1, false},
        {"last", [](Cursor& c) { c.Last(); }, 4, true},
        {"range", [](Cursor& c) { c.SetRange({QStringLiteral("A")}, {QStringLiteral("D")}); }, 1, false},
    };
    const std::vector<std::pair<const char*, std::function<int(Cursor&)>>> uses = {
        {"field", [](Cursor& c) { return c.FieldByName("PARTYID").AsInteger(); }},
        // The hidden row id comes first; the row's own id is read after it.
        {"const bookmark",
         [](Cursor& c) { return std::as_const(c).GetBookmark().valid ? c.FieldByName("PARTYID").AsInteger() : -1; }},
        {"row id", [](Cursor& c) { return c.RowId() != 0 ? c.FieldByName("PARTYID").AsInteger() : -1; }},
    };
    const auto emptyTable = [this] {
        OPEN_PARTY(e, "");
        e.EmptyTable();
    };
    for (const Case& test : cases) {
        for (const auto& [use, read] : uses) {
            SCOPED_TRACE(std::string(test.move) + " then " + use);
            emptyTable();
            Add(2, "B", "second");
            Add(3, "C", "third");
            OPEN_PARTY(c, "UNQ_CODE");
            test.apply(c);
            EXPECT_NE(c.Pending(), Cursor::PendingMove::None);
            Add(1, "A", "first");
            Add(4, "D", "fourth");
            EXPECT_EQ(read(c), test.expected);
            EXPECT_EQ(c.Pending(), Cursor::PendingMove::None);
            EXPECT_EQ(c.Eof(), test.atEnd);
            EXPECT_EQ(c.Bof(), !test.atEnd);
            test.atEnd ? c.Prior() : c.Next();
            EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), test.atEnd ? 3 : 2);
        }
    }

    OPEN_PARTY(c, "UNQ_CODE");
    c.Last();
    c.Edit();
    c.FieldByName("NAME").SetString("changed");
    c.Post();
    c.First();
    c.Delete();
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 2);
    ASSERT_TRUE(c.FindKey({QStringLiteral("D")}));
    EXPECT_EQ(c.FieldByName("NAME").AsString(), "changed");
    EXPECT_EQ(c.RecordCount(), 3);
    emptyTable();
    c.Last();
    EXPECT_TRUE(c.IsEmpty());
    EXPECT_TRUE(c.Eof() && c.Bof());
}

TEST_F(StoreCursorTest, EditPostCancelAppendDelete) {
    Add(1, "A", "first");
    Add(2, "B", "second");
    Add(3, "C", "third");
    OPEN_PARTY(c, "");
    ASSERT_TRUE(c.FindKey({2}));
    c.Edit();
    c.FieldByName("NAME").SetString("changed");
    c.Cancel();
    EXPECT_EQ(c.FieldByName("NAME").AsString(), "second");
    c.Edit();
    c.FieldByName("NAME").SetString("a name longer than thirty characters here");
    c.Post();
    EXPECT_EQ(c.FieldByName("NAME").AsString(), "a name longer than thirty char") << "cut to the field size";
    c.First();
    c.FindKey({2});
    EXPECT_EQ(c.FieldByName("NAME").AsString().size(), 30);

    EXPECT_THROW(c.FieldByName("NAME").SetString("x"), StoreError) << "writing outside edit state";

    c.Delete();
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 3) << "the next row becomes current";
    c.Delete();
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 1) << "deleting the last row moves back";
    EXPECT_EQ(c.RecordCount(), 1);

    c.Append();
    c.FieldByName("PARTYID").SetInteger(9);
    c.FieldByName("PVM").SetDate(0);
    c.Post();
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 9);
    EXPECT_TRUE(c.FieldByName("PVM").IsNull()) << "day 0 is stored as an empty date";
    EXPECT_EQ(Ids(c), (std::vector<int>{1, 9}));
}

TEST_F(StoreCursorTest, KeyViolationAndRequiredFieldKeepStateAndWriteNothing) {
    Add(1, "A", "first");
    OPEN_PARTY(c, "");
    c.Append();
    c.FieldByName("PARTYID").SetInteger(1);
    try {
        c.Post();
        ADD_FAILURE() << "duplicate accepted";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::KeyViolation);
    }
    EXPECT_EQ(c.State(), CursorState::Insert);
    c.Cancel();
    c.Append();
    c.FieldByName("CODE").SetString("Z");
    try {
        c.Post();
        ADD_FAILURE() << "missing PARTYID accepted";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RequiredField);
    }
    c.Cancel();
    EXPECT_EQ(c.RecordCount(), 1);

    Add(2, "B", "second");
    ASSERT_TRUE(c.FindKey({2}));
    c.Edit();
    c.FieldByName("CODE").SetString("A"); // CODE;TILA unique
    EXPECT_THROW(c.Post(), StoreError);
    EXPECT_EQ(c.State(), CursorState::Edit) << "a failed update stays in edit state, still locked";
    c.Cancel();
    EXPECT_EQ(c.FieldByName("CODE").AsString(), "B");
}

TEST_F(StoreCursorTest, SecondCursorOfTheSameProcessIsRefusedTheLock) {
    Add(1, "A", "first");
    store.connection.SetUserName("matti");
    OPEN_PARTY(a, "");
    OPEN_PARTY(b, "");
    a.Edit();
    try {
        b.Edit();
        ADD_FAILURE() << "second lock granted";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        EXPECT_TRUE(e.message().contains("Table: PARTY")) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains("User: matti")) << e.message().toStdString();
    }
    EXPECT_EQ(b.State(), CursorState::Browse);
    a.Post();
    b.Edit();
    b.Cancel();
    // Closing a cursor releases what it held.
    b.Edit();
    b.Close();
    a.Edit();
    a.Cancel();
}

TEST_F(StoreCursorTest, BookmarksAndRefreshSeeOtherWriters) {
    Add(1, "A", "first");
    Add(2, "B", "second");
    OPEN_PARTY(c, "");
    c.FindKey({2});
    const Bookmark mark = c.GetBookmark();
    c.First();
    ASSERT_TRUE(c.GotoBookmark(mark));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 2);

    store.connection.Execute("UPDATE PARTY SET NAME = ? WHERE PARTYID = ?", {"other", 2});
    c.Refresh();
    EXPECT_EQ(c.FieldByName("NAME").AsString(), "other");
    c.Edit(); // edit reads the row again under its lock
    EXPECT_EQ(c.FieldByName("NAME").AsString(), "other");
    c.Cancel();

    store.connection.Execute("DELETE FROM PARTY WHERE PARTYID = 2");
    EXPECT_FALSE(c.BookmarkValid(mark));
    try {
        c.Edit();
        ADD_FAILURE() << "edit of a deleted row";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordChanged);
    }
}

// The tests below add rows with Add() and open cursors with OPEN_PARTY; those
// that need a second running copy open another connection on the same files.
using StoreCursorDefinition = StoreCursorTest;
using StoreRecordLocks = StoreCursorTest;
using StoreCursorEditLoop = StoreCursorTest;

// A second table module declaring the same table while a first one is open
// (a list view beside its editor) must not pull the definition from under it.
TEST_F(StoreCursorDefinition, OpenCursorSurvivesTheTableBeingDeclaredAgain) {
    OPEN_PARTY(first, "");
    Add(1, "A1", "");

    store.connection.EnsureTable(PartyTable());
    store.connection.EnsureTable(PartyTable());

    ASSERT_TRUE(first.Locate(QStringList{QStringLiteral("CODE")}, Params{Value(QStringLiteral("A1"))}));
    EXPECT_EQ(first.FieldByName("PARTYID").AsInteger(), 1);
}

// Each declaration that differs from the one before in a single member is
// written to the store, seen by another copy, and read by the cursors opened
// after it, whose fields are found by their names in any case.
TEST_F(StoreCursorDefinition, ChangedDeclarationReachesTheStoreAndLaterCursors) {
    struct Step {
        const char* what;
        std::function<void(TableDef&)> change;
    };
    const Step steps[] = {
        {"added column", [](TableDef& t) { t.columns << TextColumn("Lisatieto", 20); }},
        {"added index", [](TableDef& t) { t.indexes << MakeIndex("IDX_TILA", "TILA"); }},
        {"wider text", [](TableDef& t) { t.columns[2].size = 40; }},
        {"required column", [](TableDef& t) { t.columns[3].notNull = true; }},
        {"numbered column", [](TableDef& t) { t.columns[0].sequence = 2; }},
        {"descending index field", [](TableDef& t) { t.indexes[2].fields[0].descending = true; }},
        {"unique index", [](TableDef& t) { t.indexes[2].unique = true; }},
    };
    TableDef declared = PartyTable();
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        step.change(declared);
        store.connection.EnsureTable(declared);
        EXPECT_TRUE(store.connection.Definition("PARTY") == declared);
        Connection other;
        other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
        EXPECT_TRUE(other.Definition("PARTY") == declared) << "the stored layout";

        OPEN_PARTY(c, "");
        ASSERT_EQ(c.FieldCount(), declared.columns.size());
        for (int i = 0; i < declared.columns.size(); ++i) {
            const QString& name = declared.columns[i].name;
            EXPECT_EQ(c.FieldIndex(name), i);
            EXPECT_EQ(c.FieldIndex(name.toLower()), i);
            EXPECT_TRUE(c.HasField(name.toUpper()));
        }
    }
}

// A row posted inside a transaction stays locked against other copies until
// the commit: a copy that took it earlier would read the value from before the
// commit and write over the change (two copies handing out one number).
TEST_F(StoreRecordLocks, RowPostedInATransactionStaysLockedUntilTheCommit) {
    Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    Add(1, "A1", "");

    OPEN_PARTY(writer, "");
    store.connection.BeginTransaction();
    writer.First();
    writer.Edit();
    writer.FieldByName("SALDO").SetFloat(5.0);
    writer.Post();

    // The same copy may take the row again inside its own transaction.
    OPEN_PARTY(sameCopy, "");
    sameCopy.Edit();
    sameCopy.Cancel();

    Cursor reader(&other);
    reader.SetTableName("PARTY");
    reader.Open();
    try {
        reader.Edit();
        ADD_FAILURE() << "the row was free before the commit";
    } catch (const StoreError& error) {
        EXPECT_EQ(error.code(), ErrorCode::RecordLocked);
    }

    store.connection.Commit();
    reader.Edit();
    EXPECT_DOUBLE_EQ(reader.FieldByName("SALDO").AsFloat(), 5.0);
    reader.Cancel();
}

// An edit loop reuses its statements: the fields written may change from one
// post to the next, and dropping another table clears the connection's
// statements under the open cursor.
TEST_F(StoreCursorEditLoop, EachPostWritesExactlyTheFieldsItChanged) {
    TableDef other;
    other.name = QStringLiteral("OTHER");
    other.columns = {IntegerColumn("ID", true)};
    store.connection.EnsureTable(other);
    for (int id = 1; id <= 2; ++id)
        Add(id, QStringLiteral("C%1").arg(id), QStringLiteral("N%1").arg(id));
    OPEN_PARTY(c, "");

    struct Step {
        int id;
        const char* name; // nullptr: left as it is
        double saldo;     // < 0: left as it is
    };
    const Step steps[] = {{1, "first", -1}, {2, nullptr, 2.5}, {1, nullptr, 7.0}, {2, "second", 3.5}, {1, "again", -1}};
    for (const Step& step : steps) {
        if (step.id == 2 && step.saldo == 3.5)
            store.connection.DropTable("OTHER");
        ASSERT_TRUE(c.FindKey({step.id}));
        c.Edit();
        if (step.name != nullptr)
            c.FieldByName("NAME").SetString(QString::fromLatin1(step.name));
        if (step.saldo >= 0)
            c.FieldByName("SALDO").SetFloat(step.saldo);
        c.Post();
    }

    const RowSet rows = store.connection.Query("SELECT PARTYID, CODE, NAME, SALDO FROM PARTY ORDER BY PARTYID");
    ASSERT_EQ(rows.rows.size(), 2u);
    EXPECT_EQ(rows.rows[0][1].ToString(), "C1");
    EXPECT_EQ(rows.rows[0][2].ToString(), "again");
    EXPECT_DOUBLE_EQ(rows.rows[0][3].ToDouble(), 7.0);
    EXPECT_EQ(rows.rows[1][1].ToString(), "C2");
    EXPECT_EQ(rows.rows[1][2].ToString(), "second");
    EXPECT_DOUBLE_EQ(rows.rows[1][3].ToDouble(), 3.5);
    // The cursor shows what it wrote.
    EXPECT_EQ(c.FieldByName("NAME").AsString(), "again");
    EXPECT_DOUBLE_EQ(c.FieldByName("SALDO").AsFloat(), 7.0);
}

// The end of a transaction frees only the rows kept for it: a row that a
// cursor still edits stays locked, also one it took back from the transaction.
TEST_F(StoreRecordLocks, TransactionEndFreesOnlyTheRowsKeptForIt) {
    Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    for (int id = 1; id <= 3; ++id)
        Add(id, QStringLiteral("C%1").arg(id), "");

    OPEN_PARTY(writer, "");
    OPEN_PARTY(editor, "");
    Cursor reader(&other);
    reader.SetTableName("PARTY");
    reader.Open();
    const auto otherCopyMayEdit = [&](int id) {
        EXPECT_TRUE(reader.FindKey({id}));
        try {
            reader.Edit();
        } catch (const StoreError& error) {
            EXPECT_EQ(error.code(), ErrorCode::RecordLocked);
            return false;
        }
        reader.Cancel();
        return true;
    };

    for (const bool commit : {true, false}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        store.connection.BeginTransaction();
        for (int id = 1; id <= 2; ++id) {
            writer.FindKey({id});
            writer.Edit();
            writer.FieldByName("SALDO").SetFloat(id);
            writer.Post();
        }
        editor.FindKey({2}); // taken back from the transaction
        editor.Edit();
        editor.Cancel();
        editor.Edit();
        ASSERT_EQ(editor.State(), CursorState::Edit);
        writer.FindKey({3}); // still being edited when the transaction ends
        writer.Edit();
        for (int id = 1; id <= 3; ++id)
            EXPECT_FALSE(otherCopyMayEdit(id)) << id;

        if (commit)
            store.connection.Commit();
        else
            store.connection.Rollback();
        EXPECT_TRUE(otherCopyMayEdit(1));
        EXPECT_FALSE(otherCopyMayEdit(2));
        EXPECT_FALSE(otherCopyMayEdit(3));
        editor.Cancel();
        writer.Cancel();
        EXPECT_TRUE(otherCopyMayEdit(2));
        EXPECT_TRUE(otherCopyMayEdit(3));
    }
}

} // namespace
} // namespace orvel::store

namespace orvel::store {
namespace {

TableDef NoteTable() {
    TableDef t;
    t.name = QStringLiteral("NOTE");
    t.columns = {IntegerColumn("PARTYID", true), TextColumn("TEXT", 30)};
    t.indexes = {MakeIndex("", "PARTYID", true, true)};
    return t;
}

TEST_F(StoreCursorTest, FindsTextInTheRowOrInItsLookupRowFromTheCurrentRowOn) {
    Add(1, "A", "Ääninen Oy");
    Add(2, "B", "Kauppa 100% Oy", 1);
    Add(3, "C", "Pelti_Oy");
    Add(4, "D", "Peltiseppä");
    Add(5, "E", "Äänitys Ab");
    store.connection.EnsureTable(NoteTable());
    {
        Cursor notes(&store.connection);
        notes.SetTableName("NOTE");
        notes.Open();
        for (const auto& [id, text] : std::vector<std::pair<int, QString>>{{1, "soita"}, {4, "SOITA heti"}}) {
            notes.Append();
            notes.FieldByName("PARTYID").SetInteger(id);
            notes.FieldByName("TEXT").SetString(text);
            notes.Post();
        }
    }
    OPEN_PARTY(c, "IDX_NAME");
    c.SetFilterText("(TILA = 0)");
    c.SetFiltered(true);
    const TextLookup notes{QStringLiteral("NOTE"), QStringLiteral("PARTYID")};
    struct Case {
        int from; // PARTYID of the starting row
        const char* field;
        const char* text;
        bool lookup;
        int found; // 0: none, the cursor stays
    };
    const Case cases[] = {
        // Index order: 3 "Pelti_Oy", 4 "Peltiseppä", 1 "Ääninen Oy", 5 "Äänitys Ab".
        {1, "NAME", "ääni", false, 1}, // the starting row itself, either case
        {1, "NAME", "ÄÄNIT", false, 5},
        {3, "NAME", "ääni", false, 1},
        {1, "NAME", "pelti", false, 0}, // only from the starting row on
        {1, "NAME", "100%", false, 0},  // row 2 is outside the filter
        {3, "NAME", "i_o", false, 3},   // wild cards match only themselves
        {3, "NAME", "%", false, 0},
        {1, "TEXT", "soita", true, 1},
        {3, "TEXT", "Soita", true, 4},
        {5, "TEXT", "soita", true, 0}, // a row without a lookup row
        // A number is searched by its digits, from the starting row on, and
        // wild cards match only themselves there too.
        {3, "PARTYID", "4", false, 4},
        {1, "PARTYID", "3", false, 0},
        {3, "PARTYID", "_", false, 0},
        {3, "PARTYID", "%", false, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.from).arg(QString::fromUtf8(k.text)).toStdString());
        ASSERT_TRUE(c.Locate("PARTYID", {k.from}));
        const bool found =
            c.FindContaining(QString::fromLatin1(k.field), QString::fromUtf8(k.text), k.lookup ? &notes : nullptr);
        EXPECT_EQ(found, k.found != 0);
        EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), k.found != 0 ? k.found : k.from);
    }
    // The walk goes on from the found row as from any other.
    ASSERT_TRUE(c.Locate("PARTYID", {3}));
    c.Next();
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 4);
}

// A lookup search looks at the next rows one by one and reads the lookup
// table once for the rest: the first match in index order is the same
// wherever it lies, across the border between the two and past rows outside
// the filter.
TEST_F(StoreCursorTest, LookupSearchFindsTheFirstMatchNearAndFarInIndexOrder) {
    store.connection.EnsureTable(NoteTable());
    {
        TransactionScope t(store.connection);
        // Inserted out of order; the name index orders them by id.
        for (int i = 0; i < 300; ++i) {
            const int id = (i * 7919) % 300 + 1;
            Add(id, QString::number(id), QStringLiteral("N%1").arg(id, 3, 10, QLatin1Char('0')), id == 150 ? 1 : 0);
        }
        Cursor notes(&store.connection);
        notes.SetTableName("NOTE");
        notes.Open();
        const std::pair<int, const char*> texts[] = {{5, "soita"},   {128, "raja"},  {129, "rajalla"},
                                                     {150, "piilo"}, {200, "Soita"}, {250, "SOITA myöhemmin"},
                                                     {260, "piilo"}, {270, "Straße"}};
        for (const auto& [id, text] : texts) {
            notes.Append();
            notes.FieldByName("PARTYID").SetInteger(id);
            notes.FieldByName("TEXT").SetString(QString::fromUtf8(text));
            notes.Post();
        }
        t.Commit();
    }
    OPEN_PARTY(c, "IDX_NAME");
    c.SetFilterText("(TILA = 0)");
    c.SetFiltered(true);
    const TextLookup notes{QStringLiteral("NOTE"), QStringLiteral("PARTYID")};
    struct Case {
        int from; // PARTYID of the starting row; 0: just sent to the first row
        const char* text;
        int found; // 0: none, the cursor stays
    };
    const Case cases[] = {
        {0, "soita", 5},     {6, "soita", 200},   {201, "soita", 250}, {251, "soita", 0},
        {0, "raja", 128},    {2, "raja", 128},    {129, "raja", 129},  {130, "raja", 0},
        {0, "rajalla", 129}, {2, "rajalla", 129}, // the first row after the rows looked at one by one
        {0, "piilo", 260},   {140, "piilo", 260}, // row 150 is outside the filter
        {0, "MYÖHEM", 250},                       // ö either case
        {0, "ss", 270},      {0, "", 5},          // ß upper-cases to SS; nothing typed: the first row with a note
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.from).arg(QString::fromUtf8(k.text)).toStdString());
        if (k.from == 0)
            c.First();
        else
            ASSERT_TRUE(c.Locate("PARTYID", {k.from}));
        EXPECT_EQ(c.FindContaining("TEXT", QString::fromUtf8(k.text), &notes), k.found != 0);
        EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), k.found != 0 ? k.found : std::max(k.from, 1));
    }
    ASSERT_TRUE(c.Locate("PARTYID", {6}));
    ASSERT_TRUE(c.FindContaining("TEXT", "soita", &notes));
    c.Next();
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 201) << "the walk goes on from a row found far on";
}

// On a unique index the rows whose key has an empty field may share it;
// among them the row id decides, as it does everywhere else in the list. A
// one-row read (a search, a locate) finds the first of them in that order
// even where the engine returns them otherwise: the first row written is
// then changed in an indexed field, which moves it after the second in the
// server's index.
TEST_F(StoreCursorTest, OneRowReadsOnAUniqueIndexTakeSharedEmptyKeysInRowIdOrder) {
    const auto add = [this](int id, const char* code, int tila, const char* name) {
        Cursor c(&store.connection);
        c.SetTableName("PARTY");
        c.Open();
        c.Append();
        c.FieldByName("PARTYID").SetInteger(id);
        if (code != nullptr)
            c.FieldByName("CODE").SetString(QString::fromLatin1(code));
        c.FieldByName("TILA").SetInteger(tila);
        c.FieldByName("NAME").SetString(QString::fromLatin1(name));
        c.Post();
    };
    // UNQ_CODE order: (empty, 1) 7 then 3 by row id, (A, 1) 5, (B, 0) 2, (B, 1) 9.
    add(7, nullptr, 1, "Pelti");
    add(3, nullptr, 1, "Pelti");
    add(5, "A", 1, "Pelti");
    add(2, "B", 0, "Muu");
    add(9, "B", 1, "Muu");
    {
        OPEN_PARTY(first, "");
        ASSERT_TRUE(first.FindKey({7}));
        first.Edit();
        first.FieldByName("SALDO").SetFloat(1.0);
        first.Post();
    }
    OPEN_PARTY(c, "UNQ_CODE");
    ASSERT_EQ(Ids(c), (std::vector<int>{7, 3, 5, 2, 9}));
    struct Case {
        int from; // PARTYID of the starting row; 0: just sent to the first row
        const char* text;
        int found; // 0: none, the cursor stays
    };
    const Case searches[] = {
        {0, "pelti", 7}, {7, "pelti", 7}, {3, "pelti", 3}, {3, "muu", 2}, {9, "pelti", 0},
    };
    for (const Case& k : searches) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(k.from).arg(QString::fromLatin1(k.text)).toStdString());
        if (k.from == 0)
            c.First();
        else
            ASSERT_TRUE(c.Locate("PARTYID", {k.from}));
        EXPECT_EQ(c.FindContaining("NAME", QString::fromLatin1(k.text)), k.found != 0);
        EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), k.found != 0 ? k.found : k.from);
    }
    // F3 from the first of the pair goes on to the second.
    ASSERT_TRUE(c.Locate("PARTYID", {7}));
    c.Next();
    ASSERT_TRUE(c.FindContaining("NAME", "pelti"));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 3);

    ASSERT_TRUE(c.Locate("TILA", {1}));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 7);
    ASSERT_TRUE(c.Locate("CODE", {QStringLiteral("B")}));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 2);
}

// A search that wants one row stops at the first row that matches: reading on
// to the next match, far down the index, to see that it does not share the
// key costs a walk of the whole table when the text is rare. The server's
// own count of the rows its index walks fetch tells; its planner is held to
// the index walk, the plan a list's search takes on a large table.
TEST_F(StoreCursorTest, ASearchOnAUniqueIndexStopsAtItsFirstMatch) {
    if (test::TestServer().isEmpty())
        GTEST_SKIP() << "the embedded engine's unique indexes hold the row id";
    {
        TransactionScope t(store.connection);
        for (int id = 1; id <= 2000; ++id) {
            const bool wanted = id == 5 || id == 2000;
            Add(id, QString::number(id), wanted ? QStringLiteral("Pelti") : QStringLiteral("Muu"), 0, 0.0,
                wanted ? 45005 : 45000);
        }
        t.Commit();
    }
    Connection& connection = store.connection;
    TransactionScope t(connection);
    connection.Execute(QStringLiteral("SET LOCAL enable_seqscan = off"));
    connection.Execute(QStringLiteral("SET LOCAL enable_bitmapscan = off"));
    const auto fetched = [&] {
        return connection
            .Query(QStringLiteral("SELECT COALESCE(SUM(idx_tup_fetch), 0) FROM pg_stat_xact_user_tables "
                                  "WHERE relname = 'party'"))
            .rows.at(0)
            .at(0)
            .ToInt();
    };
    OPEN_PARTY(c, "");
    const std::int64_t before = fetched();
    c.First();
    ASSERT_TRUE(c.FindContaining("NAME", "pelti"));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 5);
    EXPECT_LT(fetched() - before, 100);
    const std::int64_t located = fetched();
    ASSERT_TRUE(c.Locate("PVM", {45005}));
    EXPECT_EQ(c.FieldByName("PARTYID").AsInteger(), 5);
    EXPECT_LT(fetched() - located, 100);
    t.Rollback();
}

} // namespace
} // namespace orvel::store
