// Behaviour that the two engines must share although they reach it in
// different ways, and the server engine's own layout. The shared tests run on
// the engine of the run (SQLite, or the server of ORVEL_TEST_PG); the server
// tests only when a server is named.
#include "platform/store/cursor.h"
#include "platform/store/postgres_dialect.h"
#include "platform/store/postgres_driver.h"
#include "platform/store/postgres_internal.h"
#include "platform/store/store_error.h"
#include "tests/support/source_tree.h"
#include "tests/support/store_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <limits>

#include <sys/stat.h>

namespace orvel::store {
namespace {

TableDef NamesTable() {
    TableDef t;
    t.name = QStringLiteral("NIMET");
    t.columns = {IntegerColumn("ID", true), TextColumn("NIMI", 20)};
    t.indexes = {MakeIndex("", "ID", true, true), MakeIndex("IDX_NIMI", "NIMI")};
    return t;
}

std::unique_ptr<Driver> EngineWithWait(int busyMs) {
    const QString server = test::TestServer();
    return server.isEmpty() ? MakeSqliteDriver(busyMs) : MakePostgresDriver(server, busyMs);
}

int CodeOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const StoreError& e) {
        return e.code();
    }
    return 0;
}

class StoreEngineTest : public ::testing::Test {
protected:
    void SetUp() override { store.connection.EnsureTable(NamesTable()); }

    void Put(int id, const Value& name) {
        store.connection.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (?, ?)"), {id, name});
    }

    QStringList NamesInIndexOrder(Cursor& c) {
        QStringList names;
        for (c.First(); !c.Eof(); c.Next())
            names << c.FieldByName("NIMI").AsString();
        return names;
    }

    test::TempStore store;
};

// Where a caller recovers, a failed statement undoes only itself on every
// engine, reads as well as writes, nested or not; the writes before, inside
// and after the recovering part all commit.
TEST_F(StoreEngineTest, FailedStatementInsideARecoverableWriteUndoesOnlyItself) {
    Connection& c = store.connection;
    c.EnsureTable([] {
        TableDef t = NamesTable();
        t.indexes << MakeIndex("UNQ_NIMI", "NIMI", true);
        t.name = QStringLiteral("UNIIKIT");
        return t;
    }());
    c.BeginTransaction();
    c.Execute(QStringLiteral("INSERT INTO UNIIKIT (ID, NIMI) VALUES (1, 'A')"));
    {
        const RecoverableWrite recover(c);
        EXPECT_EQ(CodeOf([&] { c.Execute(QStringLiteral("INSERT INTO UNIIKIT (ID, NIMI) VALUES (2, 'A')")); }),
                  ErrorCode::KeyViolation);
        c.Execute(QStringLiteral("INSERT INTO UNIIKIT (ID, NIMI) VALUES (3, 'B')"));
        {
            const RecoverableWrite inner(c);
            EXPECT_EQ(CodeOf([&] { c.Query(QStringLiteral("SELECT NOSUCHCOLUMN FROM UNIIKIT")); }),
                      ErrorCode::SqlError);
        }
        // The outer part still recovers once the inner one has ended.
        EXPECT_EQ(CodeOf([&] { c.Execute(QStringLiteral("INSERT INTO UNIIKIT (ID, NIMI) VALUES (4, 'B')")); }),
                  ErrorCode::KeyViolation);
    }
    c.Execute(QStringLiteral("INSERT INTO UNIIKIT (ID, NIMI) VALUES (5, 'C')"));
    EXPECT_TRUE(c.InTransaction());
    c.Commit();
    QStringList ids;
    for (const std::vector<Value>& row : c.Query(QStringLiteral("SELECT ID FROM UNIIKIT ORDER BY ID")).rows)
        ids << row[0].ToString();
    EXPECT_EQ(ids.join(u','), QStringLiteral("1,3,5"));
}

// A recovering part begun before its transaction recovers inside it too.
TEST_F(StoreEngineTest, RecoverableWriteBegunBeforeTheTransactionCoversIt) {
    Connection& c = store.connection;
    Put(1, QStringLiteral("a"));
    const RecoverableWrite recover(c);
    c.BeginTransaction();
    EXPECT_EQ(CodeOf([&] { Put(1, QStringLiteral("sama")); }), ErrorCode::KeyViolation);
    Put(2, QStringLiteral("b"));
    c.Commit();
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")).rows[0][0].ToInt(), 2);
}

// The connection remembers the layouts it has made sure of; a rollback undoes
// the table or column made inside the transaction, and the next declaration
// must make it again instead of trusting what it remembered.
TEST_F(StoreEngineTest, LayoutMadeInsideARolledBackTransactionIsMadeAgain) {
    Connection& c = store.connection;
    TableDef wider = NamesTable();
    wider.columns << IntegerColumn("MAARA");
    TableDef fresh = NamesTable();
    fresh.name = QStringLiteral("UUSI");
    struct Case {
        const char* what;
        TableDef table;
    };
    for (const Case& k : {Case{"new table", fresh}, Case{"added column", wider}}) {
        c.BeginTransaction();
        c.EnsureTable(k.table);
        c.Rollback();
        c.EnsureTable(k.table);
        EXPECT_TRUE(c.TableExists(k.table.name)) << k.what;
        EXPECT_EQ(c.Definition(k.table.name).columns.size(), k.table.columns.size()) << k.what;
        const QString insert = k.table.columns.size() > 2
                                   ? QStringLiteral("INSERT INTO %1 (ID, NIMI, MAARA) VALUES (1, 'a', 2)")
                                   : QStringLiteral("INSERT INTO %1 (ID, NIMI) VALUES (1, 'a')");
        EXPECT_EQ(CodeOf([&] { c.Execute(insert.arg(k.table.name)); }), 0) << k.what;
    }
}

// A connection answers for the tables it holds without asking the engine, so
// what it holds must follow its own drops and rollbacks, and a table another
// copy made must be found.
TEST_F(StoreEngineTest, TableExistsFollowsDropsRollbacksAndTablesOthersMade) {
    Connection& c = store.connection;
    Connection other(EngineWithWait(50));
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    TableDef fresh = NamesTable();
    fresh.name = QStringLiteral("UUSI");

    EXPECT_FALSE(c.TableExists(QStringLiteral("UUSI")));
    other.EnsureTable(fresh);
    EXPECT_TRUE(c.TableExists(QStringLiteral("uusi"))) << "made by another copy";
    c.DropTable(QStringLiteral("UUSI"));
    EXPECT_FALSE(c.TableExists(QStringLiteral("UUSI"))) << "dropped here";

    c.BeginTransaction();
    c.EnsureTable(fresh);
    EXPECT_TRUE(c.TableExists(QStringLiteral("UUSI"))) << "inside its transaction";
    c.Rollback();
    EXPECT_FALSE(c.TableExists(QStringLiteral("UUSI"))) << "made in a rolled-back transaction";

    c.BeginTransaction();
    c.DropTable(QStringLiteral("NIMET"));
    EXPECT_FALSE(c.TableExists(QStringLiteral("NIMET")));
    c.Rollback();
    EXPECT_TRUE(c.TableExists(QStringLiteral("NIMET"))) << "dropped in a rolled-back transaction";
    EXPECT_EQ(CodeOf([&] { Put(1, QStringLiteral("a")); }), 0);
}

TEST_F(StoreEngineTest, TextsSortByTheirBytesAndMatchWithoutCaseAsTheLocaleUpperCases) {
    Put(1, QStringLiteral("b"));
    Put(2, QStringLiteral("\u00e4iti"));
    Put(3, QStringLiteral("B"));
    Put(4, QStringLiteral("a"));
    Put(5, Value());
    Cursor c(&store.connection);
    c.SetTableName(QStringLiteral("NIMET"));
    c.SetIndexName(QStringLiteral("IDX_NIMI"));
    c.Open();
    // Null sorts first.
    EXPECT_EQ(NamesInIndexOrder(c), (QStringList{QString(), "B", "a", "b", QStringLiteral("\u00e4iti")}));
    c.Last();
    EXPECT_EQ(c.FieldByName("NIMI").AsString(), QStringLiteral("\u00e4iti"));

    struct Case {
        QString text;
        LocateOptions options;
        int id; // 0: not found
    };
    const Case cases[] = {
        {QStringLiteral("\u00c4ITI"), {true, false}, 2},  {QStringLiteral("\u00c4I"), {true, true}, 2},
        {QStringLiteral("\u00c4ITI"), {false, false}, 0}, {QStringLiteral("A"), {true, false}, 4},
        {QStringLiteral("b"), {false, false}, 1},
    };
    for (const Case& k : cases) {
        EXPECT_EQ(c.Locate(QStringLiteral("NIMI"), {k.text}, k.options), k.id != 0) << k.text.toStdString();
        if (k.id != 0) {
            EXPECT_EQ(c.FieldByName("ID").AsInteger(), k.id) << k.text.toStdString();
        }
    }
    // A range on a null key is the null rows.
    c.SetRange({Value()}, {Value()});
    EXPECT_EQ(c.RecordCount(), 1);
    EXPECT_EQ(c.FieldByName("ID").AsInteger(), 5);
}

TEST_F(StoreEngineTest, AggregatesAndTruthValuesReadAsIntegers) {
    Put(1, QStringLiteral("x"));
    Put(2, Value());
    const RowSet rows = store.connection.Query(
        QStringLiteral("SELECT COUNT(*), SUM(ID), MAX(ID), NIMI IS NULL FROM NIMET WHERE ID = ? GROUP BY NIMI"), {2});
    ASSERT_EQ(rows.rows.size(), 1u);
    for (const Value& v : rows.rows[0])
        EXPECT_EQ(v.GetKind(), Value::Kind::Integer);
    EXPECT_EQ(rows.rows[0][1].ToInt(), 2);
    EXPECT_EQ(rows.rows[0][3].ToInt(), 1);
}

// Numbers come back from the engine as they went in, at the ends of their
// ranges too.
TEST_F(StoreEngineTest, NumbersReadBackExactlyAsBound) {
    const std::int64_t integers[] = {0, -1, 1234567890123, std::numeric_limits<std::int64_t>::max(),
                                     std::numeric_limits<std::int64_t>::min()};
    for (const std::int64_t i : integers) {
        const RowSet rows = store.connection.Query(QStringLiteral("SELECT ?"), {Value(i)});
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0][0].GetKind(), Value::Kind::Integer) << i;
        EXPECT_EQ(rows.rows[0][0].ToInt(), i);
    }
    const double reals[] = {0.1,
                            -2.5,
                            1.0 / 3,
                            1e308,
                            -1e-300,
                            5e-324,
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    for (const double d : reals) {
        const RowSet rows = store.connection.Query(QStringLiteral("SELECT ?"), {Value(d)});
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0][0].GetKind(), Value::Kind::Real) << d;
        EXPECT_EQ(rows.rows[0][0].ToDouble(), d);
    }
}

TEST_F(StoreEngineTest, RecordLockOfAnotherConnectionNamesItsHolderAndEndsWithIt) {
    Put(1, QStringLiteral("x"));
    auto other = std::make_unique<Connection>();
    other->Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    other->SetUserName(QStringLiteral("liisa"));
    {
        Cursor held(other.get());
        held.SetTableName(QStringLiteral("NIMET"));
        held.Open();
        held.Edit();

        Cursor mine(&store.connection);
        mine.SetTableName(QStringLiteral("NIMET"));
        mine.Open();
        try {
            mine.Edit();
            ADD_FAILURE() << "lock granted twice";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
            EXPECT_TRUE(e.message().contains("Table: NIMET")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("User: liisa")) << e.message().toStdString();
        }
        held.Cancel();
        mine.Edit(); // released by Cancel
        mine.Cancel();
        held.Edit();
        // The holder's connection ends without releasing: the engine drops its locks.
        other->Close();
        mine.Edit();
        mine.Cancel();
    }
}

// Rows locked together: the one another copy edits is refused with its
// holder (each time it is asked), the others (one asked twice) are held
// against that copy, also once given to the transaction, until it ends either
// way; alike whether the refusal is tried again for a moment or not.
TEST_F(StoreEngineTest, RowsLockedTogetherRefuseTheHeldOneAndEndWithTheTransaction) {
    for (int id = 1; id <= 4; ++id)
        Put(id, QStringLiteral("x"));
    Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    other.SetUserName(QStringLiteral("liisa"));
    Cursor held(&other);
    held.SetTableName(QStringLiteral("NIMET"));
    held.Open();
    held.Edit();
    std::vector<std::int64_t> rowIds;
    Cursor walk(&store.connection);
    walk.SetTableName(QStringLiteral("NIMET"));
    walk.Open();
    for (walk.First(); !walk.Eof(); walk.Next())
        rowIds.push_back(walk.RowId());
    ASSERT_EQ(rowIds.size(), 4u);
    ASSERT_EQ(held.RowId(), rowIds[0]);
    const std::vector<std::int64_t> asked{rowIds[0], rowIds[1], rowIds[2], rowIds[3], rowIds[2], rowIds[0]};
    const QString names = QStringLiteral("NIMET");
    const int writer = 0;
    const int theirs = 0;
    const auto refusedToThem = [&](std::int64_t rowId) {
        const bool taken =
            other.driver().TryLockRow(QStringLiteral("main"), names, rowId, &theirs, QStringLiteral("liisa"), nullptr);
        if (taken)
            other.driver().UnlockRow(QStringLiteral("main"), names, rowId, &theirs);
        return !taken;
    };
    for (const auto& [commit, wait] :
         {std::pair{true, Driver::RefusalWait::Wait}, std::pair{false, Driver::RefusalWait::Wait},
          std::pair{true, Driver::RefusalWait::NoWait}, std::pair{false, Driver::RefusalWait::NoWait}}) {
        SCOPED_TRACE(commit ? "commit" : "rollback");
        SCOPED_TRACE(wait == Driver::RefusalWait::Wait ? "wait" : "no wait");
        store.connection.BeginTransaction();
        const std::vector<Driver::RefusedRow> refused = store.connection.driver().LockRows(
            QStringLiteral("main"), names, asked, &writer, QStringLiteral("maija"), wait);
        ASSERT_EQ(refused.size(), 2u);
        for (const Driver::RefusedRow& row : refused) {
            EXPECT_EQ(row.rowId, held.RowId());
            EXPECT_EQ(row.holder.user, QStringLiteral("liisa"));
        }
        EXPECT_TRUE(refusedToThem(rowIds[2]));
        for (const std::int64_t rowId : asked)
            store.connection.driver().UnlockRow(QStringLiteral("main"), names, rowId, &writer);
        EXPECT_TRUE(refusedToThem(rowIds[2]));
        EXPECT_TRUE(refusedToThem(rowIds[3]));
        if (commit)
            store.connection.Commit();
        else
            store.connection.Rollback();
        EXPECT_FALSE(refusedToThem(rowIds[2]));
        EXPECT_FALSE(refusedToThem(rowIds[3]));
    }
    held.Cancel();
}

// A read that brings the data mark with it (in its own round trip on a
// server) gives the rows, columns and names that the read gives alone, with
// rows or without, whatever the select; its mark is a mark the engine gives,
// so another copy's commit in between shows as a changed mark.
TEST_F(StoreEngineTest, ReadWithTheDataMarkGivesWhatTheReadGivesAlone) {
    Put(1, QStringLiteral("a"));
    Put(2, Value());
    Put(3, QStringLiteral("c"));
    const auto rowsOf = [](Statement& statement) {
        QStringList rows;
        while (statement.Step()) {
            QStringList cells;
            for (int column = 0; column < statement.ColumnCount(); ++column)
                cells << statement.ColumnName(column).toUpper() + QLatin1Char('=') +
                             (statement.Column(column).IsNull() ? QStringLiteral("-")
                                                                : statement.Column(column).ToString());
            rows << cells.join(QLatin1Char(','));
        }
        return rows;
    };
    const char* const selects[] = {
        "SELECT ID, NIMI FROM NIMET WHERE ID >= ? ORDER BY ID",
        "SELECT DISTINCT NIMI FROM NIMET WHERE ID >= ? AND NIMI IS NOT NULL ORDER BY 1",
        "SELECT ID, NIMI FROM NIMET WHERE ID >= ? UNION ALL SELECT ID + 10, NIMI FROM NIMET WHERE ID = 1 ORDER BY 1",
    };
    Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    Driver& driver = store.connection.driver();
    int added = 100;
    for (const char* sql : selects) {
        for (const int from : {2, 1000}) {
            SCOPED_TRACE(QStringLiteral("%1 from %2").arg(QLatin1String(sql)).arg(from).toStdString());
            for (int round = 0; round < 2; ++round) {
                const std::optional<DataMark> before = driver.MarkOf(QStringLiteral("main"));
                other.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (?, 'x')"), {++added});
                QStringList expected;
                {
                    StatementLease alone = store.connection.Prepare(QLatin1String(sql));
                    alone.BindAll({from});
                    expected = rowsOf(*alone);
                }
                StatementLease marked = store.connection.Prepare(QLatin1String(sql));
                marked.BindAll({from});
                const std::optional<DataMark> mark = driver.MarkWith(QStringLiteral("main"), *marked);
                EXPECT_EQ(rowsOf(*marked), expected);
                EXPECT_EQ(mark.has_value(), before.has_value());
                if (mark && before) {
                    EXPECT_NE(*mark, *before);
                }
                other.Execute(QStringLiteral("DELETE FROM NIMET WHERE ID = ?"), {added});
            }
        }
    }
}

// The columns of a row read in one call (a page of a list) give the values
// Column gives one at a time, each text its own: kept after the statement
// moved on, changed in place or dropped, it leaves the row's other texts as
// they were, and it still ends with a NUL for a caller that reads it so.
TEST_F(StoreEngineTest, ColumnsReadTogetherStayApartFromEachOther) {
    Connection& c = store.connection;
    c.EnsureTable([] {
        TableDef t;
        t.name = QStringLiteral("RIVIT");
        t.columns = {IntegerColumn("ID", true), TextColumn("A", 20), TextColumn("B", 20),
                     IntegerColumn("N"),        TextColumn("C", 20), TextColumn("D", 20)};
        t.indexes = {MakeIndex("", "ID", true, true)};
        return t;
    }());
    struct Row {
        int id;
        Value a, b, n, c, d;
    };
    // Several texts, one text, none; empty texts and nulls among them.
    const std::vector<Row> rows{
        {1, Value("alku"), Value("bee"), Value(7), Value("cee"), Value("dee")},
        {2, Value(), Value("yksin"), Value(), Value(), Value()},
        {3, Value(), Value(), Value(-3), Value(), Value()},
        {4, Value("x"), Value(), Value(5), Value("yy"), Value("zzz")},
    };
    for (const Row& row : rows)
        c.Execute(QStringLiteral("INSERT INTO RIVIT (ID, A, B, N, C, D) VALUES (?, ?, ?, ?, ?, ?)"),
                  {row.id, row.a, row.b, row.n, row.c, row.d});
    const QString sql = QStringLiteral("SELECT ID, A, B, N, C, D FROM RIVIT ORDER BY ID");
    std::vector<std::vector<Value>> one;
    {
        StatementLease statement = c.Prepare(sql);
        while (statement->Step()) {
            std::vector<Value> values;
            for (int column = 0; column < 6; ++column)
                values.push_back(statement->Column(column));
            one.push_back(std::move(values));
        }
    }
    std::vector<std::vector<Value>> together;
    {
        StatementLease statement = c.Prepare(sql);
        while (statement->Step()) {
            std::vector<Value> values(6);
            Value* targets[6];
            for (int column = 0; column < 6; ++column)
                targets[column] = &values[static_cast<size_t>(column)];
            statement->ColumnsInto(0, targets, 6);
            together.push_back(std::move(values));
        }
    }
    ASSERT_EQ(together, one);
    for (const std::vector<Value>& values : together) {
        for (const Value& value : values) {
            if (value.GetKind() == Value::Kind::Text) {
                EXPECT_EQ(value.StoredBytes().constData()[value.StoredBytes().size()], '\0');
            }
        }
    }
    // The first row's texts: one changed in place, one grown, one dropped.
    std::vector<Value> first = std::move(together.front());
    together.clear();
    QByteArray a = first[1].StoredBytes();
    first[1] = Value();
    a[0] = 'A';
    QByteArray b = first[2].StoredBytes();
    first[2] = Value();
    b.append("-pidempi-teksti-joka-ei-mahdu");
    first[5] = Value();
    EXPECT_EQ(a, QByteArray("Alku"));
    EXPECT_EQ(b, QByteArray("bee-pidempi-teksti-joka-ei-mahdu"));
    EXPECT_EQ(first[4], Value("cee"));
    EXPECT_EQ(first[3], Value(7));
    EXPECT_EQ(first[0], Value(1));
    // Held alone at last, a text changes without touching what lay beside it.
    Value c3 = first[4];
    first.clear();
    QByteArray kept = c3.StoredBytes();
    c3 = Value();
    kept.append("!");
    EXPECT_EQ(kept, QByteArray("cee!"));
    EXPECT_EQ(a, QByteArray("Alku"));
    EXPECT_EQ(b, QByteArray("bee-pidempi-teksti-joka-ei-mahdu"));
}

TEST_F(StoreEngineTest, WorkDatabaseInMemoryStartsEmptyEachTime) {
    Connection& c = store.connection;
    for (int round = 0; round < 2; ++round) {
        c.AttachMemory(QStringLiteral("WORK"));
        EXPECT_FALSE(c.TableExists(QStringLiteral("NIMET"), QStringLiteral("WORK")));
        c.EnsureTable(NamesTable(), QStringLiteral("WORK"));
        Cursor w(&c);
        w.SetSchemaName(QStringLiteral("WORK"));
        w.SetTableName(QStringLiteral("NIMET"));
        w.Open();
        w.Append();
        w.FieldByName("ID").SetInteger(1);
        w.Post();
        w.Edit(); // no record locks there, and no clash with main's NIMET
        w.Post();
        EXPECT_EQ(w.RecordCount(), 1);
        EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")).rows[0][0].ToInt(), 0);
        w.Close();
        c.Detach(QStringLiteral("WORK"));
    }
}

// A table in memory is made, indexed anew and dropped while another copy
// holds the data set's write lock: without a transaction, which would take
// every attached file with it and sync them. A new index keeps the statement
// cache; one declared no more goes; a cursor opened afterwards walks them.
TEST_F(StoreEngineTest, WorkTableInMemoryChangesWithoutATransaction) {
    Connection& c = store.connection;
    const QString work = QStringLiteral("WORK");
    c.AttachMemory(work);
    Connection other(EngineWithWait(50));
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    other.BeginTransaction();
    TableDef table = NamesTable();
    c.EnsureTable(table, work);
    Cursor w(&c);
    w.SetSchemaName(work);
    w.SetTableName(table.name);
    w.Open();
    for (const auto& [id, name] : {std::pair{1, "c"}, std::pair{2, "a"}, std::pair{3, "b"}}) {
        w.Append();
        w.FieldByName("ID").SetInteger(id);
        w.FieldByName("NIMI").SetString(QString::fromLatin1(name));
        w.Post();
    }
    w.Close();
    const QString probe = QStringLiteral("SELECT 1");
    StatementRef ref;
    c.Prepare(probe, ref);
    const std::uint64_t generation = ref.generation;
    const struct {
        const char* fields;
        QStringList names;
    } cases[] = {{"NIMI DESC", {"c", "b", "a"}}, {"ID DESC", {"b", "a", "c"}}, {"", {"c", "a", "b"}}};
    for (const auto& [fields, names] : cases) {
        table.indexes.resize(2);
        if (*fields != '\0')
            table.indexes.append(MakeIndex(QStringLiteral("LAJI"), QString::fromLatin1(fields)));
        c.EnsureTable(table, work);
        w.SetIndexName(*fields != '\0' ? QStringLiteral("LAJI") : QString());
        w.Open();
        EXPECT_EQ(NamesInIndexOrder(w), names) << fields;
        w.Close();
    }
    c.Prepare(probe, ref);
    EXPECT_EQ(ref.generation, generation) << "the statement cache was emptied";
    if (test::TestServer().isEmpty()) {
        const RowSet indexes = c.Query(QStringLiteral("SELECT name FROM \"WORK\".sqlite_master WHERE type = 'index' "
                                                      "AND name LIKE 'NIMET_LAJI%'"));
        EXPECT_TRUE(indexes.rows.empty()) << "the index declared no more is gone";
    }
    c.DropTable(table.name, work);
    EXPECT_FALSE(c.TableExists(table.name, work));
    other.Rollback();
}

// A work table in memory refuses a second row of its unique key whichever
// way the engine keeps the index (SQLite makes it a constraint of the table,
// since a CREATE INDEX expires every prepared statement of the connection);
// declared without the index, the table takes the row and keeps the others
// under their row identities, and a cursor still follows its other index.
TEST_F(StoreEngineTest, WorkTableInMemoryDropsItsUniqueIndexAndKeepsItsRows) {
    Connection& c = store.connection;
    const QString work = QStringLiteral("WORK");
    c.AttachMemory(work);
    TableDef table = NamesTable();
    c.EnsureTable(table, work);
    const QString name = c.dialect().Table(work, table.name);
    const QString insert = QStringLiteral("INSERT INTO %1 (ID, NIMI) VALUES (?, ?)").arg(name);
    c.Execute(insert, {Value(1), Value(QStringLiteral("c"))});
    c.Execute(insert, {Value(2), Value(QStringLiteral("a"))});
    const QString rowIds = QStringLiteral("SELECT %1 FROM %2 ORDER BY ID, NIMI").arg(c.dialect().RowId(), name);
    const RowSet before = c.Query(rowIds);
    EXPECT_EQ(CodeOf([&] { c.Execute(insert, {Value(1), Value(QStringLiteral("b"))}); }), ErrorCode::KeyViolation);

    table.indexes.removeFirst();
    c.EnsureTable(table, work);
    c.Execute(insert, {Value(1), Value(QStringLiteral("b"))});
    EXPECT_EQ(c.Definition(table.name, work), table);
    const RowSet after = c.Query(rowIds);
    ASSERT_EQ(after.rows.size(), 3u);
    EXPECT_EQ(after.rows[1][0].ToInt(), before.rows[0][0].ToInt());
    EXPECT_EQ(after.rows[2][0].ToInt(), before.rows[1][0].ToInt());
    Cursor w(&c);
    w.SetSchemaName(work);
    w.SetTableName(table.name);
    w.SetIndexName(QStringLiteral("IDX_NIMI"));
    w.Open();
    EXPECT_EQ(NamesInIndexOrder(w), (QStringList{"a", "b", "c"}));
    w.Close();
    c.DropTable(table.name, work);
    EXPECT_FALSE(c.TableExists(table.name, work));
}

// A work table's layout changed outside a transaction is the one that a
// transaction begins on: when the transaction's own change of it is rolled
// back, the connection reads the declaration again and finds that layout,
// and a cursor on the table walks its sort index.
TEST_F(StoreEngineTest, WorkTableInMemoryChangedBeforeATransactionSurvivesItsRollback) {
    Connection& c = store.connection;
    const QString work = QStringLiteral("WORK");
    c.AttachMemory(work);
    TableDef table = NamesTable();
    c.EnsureTable(table, work);
    Cursor w(&c);
    w.SetSchemaName(work);
    w.SetTableName(table.name);
    w.Open();
    for (const auto& [id, name] : {std::pair{1, "c"}, std::pair{2, "a"}, std::pair{3, "b"}}) {
        w.Append();
        w.FieldByName("ID").SetInteger(id);
        w.FieldByName("NIMI").SetString(QString::fromLatin1(name));
        w.Post();
    }
    w.Close();
    TableDef sorted = table;
    sorted.indexes.append(MakeIndex(QStringLiteral("LAJI"), QStringLiteral("NIMI DESC")));
    c.EnsureTable(sorted, work);
    c.BeginTransaction();
    TableDef resorted = table;
    resorted.indexes.append(MakeIndex(QStringLiteral("LAJI"), QStringLiteral("ID DESC")));
    c.EnsureTable(resorted, work);
    c.Rollback();
    EXPECT_EQ(c.Definition(table.name, work), sorted);
    w.SetIndexName(QStringLiteral("LAJI"));
    w.Open();
    EXPECT_EQ(NamesInIndexOrder(w), (QStringList{"c", "b", "a"}));
    w.Close();
    c.DropTable(table.name, work);
    EXPECT_FALSE(c.TableExists(table.name, work));
}

// A writer of a row that another copy's open transaction has changed waits
// for it and gives up as busy; once the other commits it goes through.
TEST_F(StoreEngineTest, WriterWaitingForAnotherCopysTransactionGivesUpAsBusy) {
    Put(1, QStringLiteral("alku"));
    Connection waiting(EngineWithWait(50));
    waiting.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    store.connection.BeginTransaction();
    store.connection.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'eka' WHERE ID = 1"));
    EXPECT_EQ(CodeOf([&] {
                  waiting.BeginTransaction();
                  waiting.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'toka' WHERE ID = 1"));
              }),
              ErrorCode::DatabaseBusy);
    waiting.Rollback();
    store.connection.Commit();
    waiting.BeginTransaction();
    waiting.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'toka' WHERE ID = 1"));
    waiting.Commit();
    EXPECT_EQ(store.connection.Query(QStringLiteral("SELECT NIMI FROM NIMET")).rows[0][0].ToString(),
              QStringLiteral("toka"));
}

// Reads grouped under one read lock hold off another copy's commit only while
// they last (on SQLite; a server takes no such lock), nested or not; a
// transaction begun among them commits at once, and nothing stays held after.
TEST_F(StoreEngineTest, SharedReadHoldsOffOtherCommitsOnlyWhileItLasts) {
    Put(1, QStringLiteral("alku"));
    Connection& c = store.connection;
    Connection other(EngineWithWait(50));
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    const auto nameOn = [](Connection& on) {
        return on.Query(QStringLiteral("SELECT NIMI FROM NIMET WHERE ID = 1")).rows[0][0].ToString();
    };
    const auto write = [&](const QString& name) {
        return CodeOf([&] {
            TransactionScope t(other);
            other.Execute(QStringLiteral("UPDATE NIMET SET NIMI = ? WHERE ID = 1"), {name});
            t.Commit();
        });
    };
    const bool filesLocked = test::TestServer().isEmpty();
    {
        SharedRead outer(&c);
        {
            SharedRead inner(&c);
            EXPECT_EQ(nameOn(c), QStringLiteral("alku"));
        }
        EXPECT_FALSE(c.InTransaction());
        EXPECT_EQ(write(QStringLiteral("muu")), filesLocked ? ErrorCode::DatabaseBusy : 0);
        EXPECT_EQ(nameOn(c), filesLocked ? QStringLiteral("alku") : QStringLiteral("muu"));

        c.BeginTransaction();
        EXPECT_TRUE(c.InTransaction());
        c.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'eka' WHERE ID = 1"));
        c.Commit();
        EXPECT_FALSE(c.InTransaction());
        EXPECT_EQ(nameOn(other), QStringLiteral("eka")) << "committed at once";
        EXPECT_EQ(nameOn(c), QStringLiteral("eka"));
    }
    EXPECT_EQ(write(QStringLiteral("toka")), 0);
    EXPECT_EQ(nameOn(c), QStringLiteral("toka"));
    {
        SharedRead read(&c);
        EXPECT_EQ(nameOn(c), QStringLiteral("toka"));
    }
    EXPECT_EQ(write(QStringLiteral("kolmas")), 0) << "a shared read without a transaction inside ends as well";
    EXPECT_EQ(nameOn(c), QStringLiteral("kolmas"));
}

// An auto-increment column left empty is numbered by the store; a value given
// with the row is kept, and later rows are numbered above it.
TEST_F(StoreEngineTest, AutoIncrementNumbersRowsAboveEveryValueGiven) {
    TableDef t;
    t.name = QStringLiteral("JONO");
    t.columns = {AutoIncColumn("NRO"), TextColumn("TEKSTI", 10)};
    t.indexes = {MakeIndex("", "NRO", true, true)};
    store.connection.EnsureTable(t);
    Cursor c(&store.connection);
    c.SetTableName(QStringLiteral("JONO"));
    c.Open();
    const auto append = [&](const Value& number) {
        c.Append();
        if (!number.IsNull())
            c.FieldByName("NRO").SetInteger(number.ToInt());
        c.FieldByName("TEKSTI").SetString(QStringLiteral("x"));
        c.Post();
        return c.FieldByName("NRO").AsInteger();
    };
    EXPECT_EQ(append(Value()), 1);
    EXPECT_EQ(append(Value()), 2);
    EXPECT_EQ(append(Value(std::int64_t{50})), 50);
    EXPECT_GT(append(Value()), 50);
    EXPECT_EQ(store.connection.Query(QStringLiteral("SELECT COUNT(DISTINCT NRO) FROM JONO")).rows[0][0].ToInt(), 4);
}

QStringList FilesIn(const QString& directory) {
    return QDir(directory).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
}

// A data set that should be there and is not is refused, never made anew in
// its place; a new one is made only when asked for.
TEST_F(StoreEngineTest, OpeningAnExistingDataSetOnlyRefusesAMissingOrEmptyOne) {
    test::TempDataDir dir;
    Connection c;
    EXPECT_EQ(CodeOf([&] {
                  c.Open(dir.path(), QStringLiteral("Orvel"), dir.path() + QStringLiteral("/work"),
                         ErrorCode::RecordLocked, Connection::OpenMode::ExistingOnly);
              }),
              ErrorCode::DataSetMissing);
    EXPECT_FALSE(c.IsOpen());
    EXPECT_EQ(FilesIn(dir.path()), QStringList()); // not even the work directory or the lock files

    if (test::TestServer().isEmpty()) {
        // A file of no bytes, as a failed copy or a full disk leaves it.
        QFile empty(dir.path() + QStringLiteral("/Orvel.db"));
        ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        empty.close();
        EXPECT_EQ(CodeOf([&] {
                      c.Open(dir.path(), QStringLiteral("Orvel"), {}, ErrorCode::RecordLocked,
                             Connection::OpenMode::ExistingOnly);
                  }),
                  ErrorCode::DataSetMissing);
        EXPECT_EQ(QFileInfo(empty.fileName()).size(), 0);
    }

    // The store of the fixture exists: it opens as it is.
    Connection existing;
    existing.Open(store.path(), QStringLiteral("Orvel"), store.workPath(), ErrorCode::RecordLocked,
                  Connection::OpenMode::ExistingOnly);
    EXPECT_TRUE(existing.TableExists(QStringLiteral("NIMET")));
}

// The holder file of record locks reserves nothing up front and grows only by
// the slots written, so opening a store cannot fill a disk.
TEST_F(StoreEngineTest, RecordLockHolderFileGrowsOnlyByWhatIsWritten) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "the server keeps its record locks itself";
    const QString holders = store.path() + QStringLiteral("/Orvel.db.lkh");
    ASSERT_TRUE(QFileInfo::exists(holders));
    EXPECT_EQ(QFileInfo(holders).size(), 0);
    Put(1, Value("a"));
    Cursor c(&store.connection);
    c.SetTableName(QStringLiteral("NIMET"));
    c.Open();
    c.Edit();
    // One slot at its place in a sparse file: a few blocks on the disk at most.
    struct stat status;
    ASSERT_EQ(::stat(QFile::encodeName(holders).constData(), &status), 0);
    EXPECT_LE(status.st_blocks * 512, 64 * 1024);
    c.Cancel();
}

// A data set filled and searched by the program gets the planner's
// statistics of the tables it used when the program closes it (or asks after
// an import), so that the next searches are planned on them; a table it never
// queried is left alone. The server keeps its statistics itself.
TEST_F(StoreEngineTest, ClosingKeepsThePlannerStatisticsOfTheTablesUsed) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "the server's autovacuum keeps its statistics";
    Connection& c = store.connection;
    c.EnsureTable([] {
        TableDef t = NamesTable();
        t.name = QStringLiteral("MUUT");
        return t;
    }());
    c.BeginTransaction();
    for (int i = 1; i <= 2000; ++i) {
        Put(i, Value(QStringLiteral("Nimi %1").arg(i % 50)));
        c.Execute(QStringLiteral("INSERT INTO MUUT (ID, NIMI) VALUES (?, ?)"), {i, Value(QStringLiteral("x"))});
    }
    c.Commit();
    const auto statistics = [&](const QString& table) -> std::int64_t {
        Connection look;
        look.Open(store.path(), QStringLiteral("Orvel"), store.workPath(), ErrorCode::RecordLocked,
                  Connection::OpenMode::ExistingOnly);
        if (!look.TableExists(QStringLiteral("sqlite_stat1")))
            return 0;
        return look.Query(QStringLiteral("SELECT COUNT(*) FROM sqlite_stat1 WHERE tbl = ?"), {table})
            .rows.at(0)
            .at(0)
            .ToInt();
    };
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET WHERE NIMI = ?"), {QStringLiteral("Nimi 7")})
                  .rows.at(0)
                  .at(0)
                  .ToInt(),
              40);
    EXPECT_EQ(statistics(QStringLiteral("NIMET")), 0);
    c.KeepPlannerStatistics();
    EXPECT_GT(statistics(QStringLiteral("NIMET")), 0);
    EXPECT_EQ(statistics(QStringLiteral("MUUT")), 0);

    // At close, for a table first queried after the last time.
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM MUUT WHERE NIMI = ?"), {QStringLiteral("x")})
                  .rows.at(0)
                  .at(0)
                  .ToInt(),
              2000);
    c.Close();
    EXPECT_GT(statistics(QStringLiteral("MUUT")), 0);
    // Every row has the one name: measured whole, the name index picks all
    // 2,000 rows per name (a sample of its first rows would say a few hundred,
    // and the planner would take the index for a condition on the name).
    Connection look;
    look.Open(store.path(), QStringLiteral("Orvel"), store.workPath(), ErrorCode::RecordLocked,
              Connection::OpenMode::ExistingOnly);
    const RowSet names = look.Query(QStringLiteral("SELECT stat FROM sqlite_stat1 WHERE tbl = ? AND idx LIKE ?"),
                                    {QStringLiteral("MUUT"), QStringLiteral("%IDX_NIMI")});
    ASSERT_EQ(names.rows.size(), 1U);
    EXPECT_EQ(names.rows.at(0).at(0).ToString(), QStringLiteral("2000 2000"));
}

class StoreServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (test::TestServer().isEmpty())
            GTEST_SKIP() << "no server named by ORVEL_TEST_PG";
        store = std::make_unique<test::TempStore>();
    }
    std::unique_ptr<test::TempStore> store;
};

TEST_F(StoreServerTest, DataDirectoryNamesItsSchemaAndRefusesAFileOfTheEmbeddedEngine) {
    const QString file = QDir(store->path()).filePath(QStringLiteral("Orvel.db"));
    const QString schema = ServerSchemaOfFile(file);
    EXPECT_TRUE(schema.startsWith(QStringLiteral("orvel_"))) << schema.toStdString();
    QFile marker(file);
    ASSERT_TRUE(marker.open(QIODevice::ReadOnly));
    EXPECT_TRUE(marker.readAll().contains("schema=" + schema.toUtf8()));
    // Another workstation that reaches the directory by another path still finds the schema.
    const QString link = store->path() + QStringLiteral("-link");
    ASSERT_TRUE(QFile::link(store->path(), link));
    EXPECT_EQ(ServerSchemaOfFile(link + QStringLiteral("/Orvel.db")), schema);
    QFile::remove(link);

    struct Case {
        const char* name;
        QByteArray content;
        int code;
    };
    // A damaged marker (cut short, overwritten) has a code of its own.
    const Case refused[] = {{"Embedded.db", QByteArray("SQLite format 3\0\x10\0", 18), ErrorCode::IoError},
                            {"NoSchema.db", "something else\n", ErrorCode::DamagedFile},
                            {"Empty.db", "", ErrorCode::DamagedFile},
                            {"BadSchema.db", "schema=x; DROP TABLE y\n", ErrorCode::DamagedFile}};
    for (const Case& k : refused) {
        QFile f(QDir(store->path()).filePath(QString::fromLatin1(k.name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(k.content);
        f.close();
        EXPECT_EQ(CodeOf([&] { ServerSchemaOfFile(f.fileName()); }), k.code) << k.name;
        Connection c;
        EXPECT_EQ(CodeOf([&] { c.Open(store->path(), QString::fromLatin1(k.name).chopped(3), store->workPath()); }),
                  k.code)
            << k.name;
        // Never written over.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), k.content) << k.name;
    }

    // A marker is written whole: no temporary file stays beside it.
    const QString fresh = QDir(store->path()).filePath(QStringLiteral("Fresh.db"));
    ServerSchemaOfFile(fresh);
    EXPECT_EQ(QDir(store->path()).entryList({QStringLiteral("Fresh.db*")}, QDir::Files),
              QStringList{QStringLiteral("Fresh.db")});
    // Without create a missing marker is a missing data set, and none is made.
    const QString absent = QDir(store->path()).filePath(QStringLiteral("Absent.db"));
    EXPECT_EQ(CodeOf([&] { ServerSchemaOfFile(absent, false); }), ErrorCode::DataSetMissing);
    EXPECT_FALSE(QFileInfo::exists(absent));
}

// A data directory whose marker was lost gets a new, empty data set when
// one is made there again; the old one is not shown, and stays on the server.
TEST_F(StoreServerTest, NewDataSetInAFolderThatLostItsMarkerIsEmpty) {
    Connection& c = store->connection;
    c.EnsureTable(NamesTable());
    c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'vanha')"));
    const QString file = QDir(store->path()).filePath(QStringLiteral("Orvel.db"));
    const QString old = ServerSchemaOfFile(file);
    c.Close();
    ASSERT_TRUE(QFile::remove(file));
    c.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    EXPECT_NE(ServerSchemaOfFile(file), old);
    EXPECT_FALSE(c.TableExists(QStringLiteral("NIMET")));
    const RowSet kept = c.Query(QStringLiteral("SELECT COUNT(*) FROM %1.nimet").arg(old));
    EXPECT_EQ(kept.rows[0][0].ToInt(), 1);
}

TEST_F(StoreServerTest, WorkSchemaOfAKilledCopyIsDroppedByTheNextCopyThatOpens) {
    const auto workSchemas = [&] {
        return store->connection
            .Query(QStringLiteral("SELECT COUNT(*) FROM pg_namespace WHERE nspname = 'orvel_tmp_2147483646_work'"))
            .rows[0][0]
            .ToInt();
    };
    // As a copy whose server session is gone leaves it.
    store->connection.Execute(QStringLiteral("CREATE SCHEMA orvel_tmp_2147483646_work"));
    ASSERT_EQ(workSchemas(), 1);
    Connection next;
    next.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    EXPECT_EQ(workSchemas(), 0);
}

// Another copy of the program on the same data set, with a cursor on NIMET.
struct OtherCopy {
    OtherCopy(const QString& path, const QString& workPath) {
        connection.Open(path, QStringLiteral("Orvel"), workPath);
        names.SetTableName(QStringLiteral("NIMET"));
        names.Open();
    }
    Connection connection;
    Cursor names{&connection};
};

int AdvisoryLocks(Connection& connection) {
    return connection
        .Query(QStringLiteral("SELECT COUNT(*) FROM pg_locks WHERE locktype = 'advisory' AND objsubid = 1"))
        .rows[0][0]
        .ToInt();
}

// Otherwise a copy could lock the row between the post and the commit, read
// the old value and write over the change (two copies taking one number).
TEST_F(StoreServerTest, RowPostedInsideATransactionStaysLockedUntilTheTransactionEnds) {
    Connection& mine = store->connection;
    mine.SetUserName(QStringLiteral("maija"));
    mine.EnsureTable(NamesTable());
    mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'vanha')"));
    OtherCopy other(store->path(), store->workPath());
    Cursor& theirs = other.names;
    for (const bool commit : {true, false}) {
        Cursor c(&mine);
        c.SetTableName(QStringLiteral("NIMET"));
        c.Open();
        mine.BeginTransaction();
        c.Edit();
        c.FieldByName("NIMI").SetString(QStringLiteral("uusi"));
        c.Post();
        c.Close();
        // The record lock is kept for the transaction, and the server's row lock.
        EXPECT_EQ(AdvisoryLocks(other.connection), 1);
        try {
            theirs.Edit();
            ADD_FAILURE() << "a row changed in an open transaction was given to another copy";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
            EXPECT_TRUE(e.message().contains(QStringLiteral("User: maija"))) << e.message().toStdString();
        }
        // This copy itself may take it again inside its transaction.
        c.Open();
        c.Edit();
        c.Cancel();
        if (commit)
            mine.Commit();
        else
            mine.Rollback();
        EXPECT_EQ(AdvisoryLocks(other.connection), 0);
        theirs.Edit();
        EXPECT_EQ(theirs.FieldByName("NIMI").AsString(), QStringLiteral("uusi"));
        theirs.Cancel();
    }
}

// A row read for an edit inside a transaction stays the transaction's even
// when the edit is cancelled: another copy is refused when it starts its edit,
// instead of waiting at its post until the transaction ends.
TEST_F(StoreServerTest, RowOfACancelledEditInsideATransactionIsRefusedAtTheEdit) {
    Connection& mine = store->connection;
    mine.SetUserName(QStringLiteral("maija"));
    mine.EnsureTable(NamesTable());
    mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'vanha')"));
    OtherCopy other(store->path(), store->workPath());
    Cursor& theirs = other.names;
    Cursor c(&mine);
    c.SetTableName(QStringLiteral("NIMET"));
    c.Open();
    mine.BeginTransaction();
    c.Edit();
    c.Cancel();
    c.Close();
    EXPECT_EQ(CodeOf([&] { theirs.Edit(); }), ErrorCode::RecordLocked);
    EXPECT_EQ(theirs.State(), CursorState::Browse);
    mine.Rollback();
    theirs.Edit();
    theirs.FieldByName("NIMI").SetString(QStringLiteral("uusi"));
    theirs.Post();
    EXPECT_EQ(mine.Query(QStringLiteral("SELECT NIMI FROM NIMET WHERE ID = 1")).rows[0][0].ToString(),
              QStringLiteral("uusi"));
}

// A long transaction keeps few record locks: past 64 they go in one round
// trip, and the rows they guarded are still refused to another copy, which is
// told who holds them.
TEST_F(StoreServerTest, LongTransactionHoldsABoundedNumberOfRecordLocks) {
    Connection& mine = store->connection;
    mine.SetUserName(QStringLiteral("pitka"));
    mine.EnsureTable(NamesTable());
    constexpr int kRows = 150;
    {
        TransactionScope t(mine);
        for (int id = 1; id <= kRows; ++id)
            mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (?, 'vanha')"), {id});
        t.Commit();
    }
    OtherCopy other(store->path(), store->workPath());
    Cursor& theirs = other.names;
    Cursor c(&mine);
    c.SetTableName(QStringLiteral("NIMET"));
    c.Open();
    mine.BeginTransaction();
    int most = 0;
    for (int id = 1; id <= kRows; ++id) {
        ASSERT_TRUE(c.FindKey({id}));
        c.Edit();
        c.FieldByName("NIMI").SetString(QStringLiteral("uusi"));
        c.Post();
        most = std::max(most, AdvisoryLocks(other.connection));
    }
    EXPECT_LE(most, 64);
    for (const int id : {1, 100, kRows}) {
        ASSERT_TRUE(theirs.FindKey({id}));
        try {
            theirs.Edit();
            ADD_FAILURE() << "row " << id << " changed in an open transaction was given to another copy";
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), ErrorCode::RecordLocked) << id;
            EXPECT_TRUE(e.message().contains(QStringLiteral("User: pitka"))) << e.message().toStdString();
        }
    }
    mine.Commit();
    EXPECT_EQ(AdvisoryLocks(other.connection), 0);
    EXPECT_EQ(
        other.connection
            .Query(QStringLiteral("SELECT COUNT(*) FROM orvel_shared.record_lock_holders WHERE user_name = 'pitka'"))
            .rows[0][0]
            .ToInt(),
        0);
    ASSERT_TRUE(theirs.FindKey({kRows}));
    theirs.Edit();
    EXPECT_EQ(theirs.FieldByName("NIMI").AsString(), QStringLiteral("uusi"));
    theirs.Cancel();
}

// A copy refused a record lock names the holder from the holder's session,
// whatever letters the user name has; a refused edit leaves the row free for
// the holder's post (it takes no row lock of its own), also inside the
// refused copy's transaction.
TEST_F(StoreServerTest, RefusedCopyNamesTheHolderAndLeavesItsRowAlone) {
    const QString user = QStringLiteral("\u00c4ij\u00e4l\u00e4: J\u00e4\u00e4");
    Connection& mine = store->connection;
    mine.SetUserName(user);
    mine.EnsureTable(NamesTable());
    mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'vanha')"));
    Connection holder(EngineWithWait(50));
    holder.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    holder.SetUserName(user);
    Cursor held(&holder);
    held.SetTableName(QStringLiteral("NIMET"));
    held.Open();
    held.Edit();
    OtherCopy other(store->path(), store->workPath());
    other.connection.BeginTransaction();
    try {
        other.names.Edit();
        ADD_FAILURE() << "lock granted twice";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::RecordLocked);
        EXPECT_TRUE(e.message().contains(QStringLiteral("User: ") + user)) << e.message().toStdString();
    }
    LockHolder named;
    EXPECT_FALSE(other.connection.driver().TryLockRow(QStringLiteral("main"), QStringLiteral("NIMET"), held.RowId(),
                                                      &other, QStringLiteral("toinen"), &named));
    EXPECT_EQ(named.user, user);
    EXPECT_EQ(named.pid, static_cast<std::int64_t>(QCoreApplication::applicationPid()));
    // The holder's post would wait for the refused copy's transaction, and
    // give up as busy, had the refused read locked the row.
    held.FieldByName("NIMI").SetString(QStringLiteral("uusi"));
    held.Post();
    other.connection.Rollback();
    EXPECT_EQ(mine.Query(QStringLiteral("SELECT NIMI FROM NIMET WHERE ID = 1")).rows[0][0].ToString(),
              QStringLiteral("uusi"));
    EXPECT_EQ(AdvisoryLocks(mine), 0);
}

// Writers of different rows do not wait for each other on the server.
TEST_F(StoreServerTest, WritersOfDifferentRowsRunAtOnce) {
    Connection& mine = store->connection;
    mine.EnsureTable(NamesTable());
    mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'a'), (2, 'b')"));
    Connection other(EngineWithWait(50));
    other.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    mine.BeginTransaction();
    mine.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'x' WHERE ID = 1"));
    mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (3, 'c')"));
    other.BeginTransaction();
    other.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'y' WHERE ID = 2"));
    other.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (4, 'd')"));
    other.Commit();
    mine.Commit();
    EXPECT_EQ(mine.Query(QStringLiteral("SELECT string_agg(NIMI, '' ORDER BY ID) FROM NIMET")).rows[0][0].ToString(),
              QStringLiteral("xycd"));
}

// A layout change inside a long transaction keeps the layouts of its own data
// set from changing until the transaction ends, and nothing else: another
// data set is made and given its tables meanwhile, and so is a work database.
// A copy of an earlier version, which locks every layout at once, still waits.
TEST_F(StoreServerTest, LayoutChangeInALongTransactionLocksOnlyItsOwnDataSet) {
    Connection& mine = store->connection;
    mine.BeginTransaction();
    mine.EnsureTable(NamesTable());

    Connection same(EngineWithWait(50));
    same.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    EXPECT_EQ(CodeOf([&] { same.EnsureTable(NamesTable()); }), ErrorCode::DatabaseBusy);
    EXPECT_EQ(CodeOf([&] {
                  same.BeginTransaction();
                  same.Execute(QStringLiteral("SELECT pg_advisory_xact_lock(%1, %2)")
                                   .arg(pg::kStoreLockClass)
                                   .arg(pg::kSchemaLockKey));
              }),
              ErrorCode::DatabaseBusy)
        << "a copy of an earlier version";
    same.Rollback();
    EXPECT_EQ(CodeOf([&] {
                  same.AttachMemory(QStringLiteral("WORK"));
                  same.EnsureTable(NamesTable(), QStringLiteral("WORK"));
              }),
              0)
        << "a work database";

    test::TempDataDir otherDirectory;
    Connection other(EngineWithWait(50));
    EXPECT_EQ(CodeOf([&] {
                  other.Open(otherDirectory.path(), QStringLiteral("Orvel"), otherDirectory.filePath("work"));
                  other.EnsureTable(NamesTable());
                  other.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'toinen')"));
              }),
              0)
        << "another data set";

    mine.Commit();
    EXPECT_EQ(CodeOf([&] { same.EnsureTable(NamesTable()); }), 0);
    EXPECT_TRUE(same.TableExists(QStringLiteral("NIMET")));
}

// The savepoint that lets a failed change of a recovering part undo only
// itself is moved by statements the server parses once per session, also when
// the session's first change fails before they were made.
TEST_F(StoreServerTest, SavepointStatementsArePreparedOncePerSession) {
    Connection& mine = store->connection;
    mine.EnsureTable(NamesTable());
    mine.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'a')"));
    Connection fresh;
    fresh.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    const QString insert = QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (?, ?)");
    for (int round = 0; round < 2; ++round) {
        fresh.BeginTransaction();
        const RecoverableWrite recover(fresh);
        EXPECT_EQ(CodeOf([&] { fresh.Execute(insert, {1, QStringLiteral("sama")}); }), ErrorCode::KeyViolation);
        fresh.Execute(insert, {10 + round, QStringLiteral("b")});
        EXPECT_EQ(CodeOf([&] { fresh.Execute(insert, {1, QStringLiteral("sama")}); }), ErrorCode::KeyViolation);
        fresh.Execute(QStringLiteral("UPDATE NIMET SET NIMI = 'c' WHERE ID = ?"), {10 + round});
        fresh.Commit();
    }
    EXPECT_EQ(
        fresh.Query(QStringLiteral("SELECT string_agg(ID || NIMI, ',' ORDER BY ID) FROM NIMET")).rows[0][0].ToString(),
        QStringLiteral("1a,10c,11c"));
    const QString savepoint = QString::fromLatin1(pg::kSavepoint);
    const RowSet prepared =
        fresh.Query(QStringLiteral("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement "
                                   "IN (?, ?)"),
                    {QStringLiteral("RELEASE SAVEPOINT ") + savepoint, QStringLiteral("SAVEPOINT ") + savepoint});
    EXPECT_EQ(prepared.rows[0][0].ToInt(), 2);
}

// Outside a recovering part a failed statement fails the whole transaction
// on the server: every later statement is refused with a message that says
// why, the commit reports the failure instead of success, nothing of the
// transaction stays, and the next transaction works.
TEST_F(StoreServerTest, FailedStatementOutsideARecoverableWriteFailsTheTransaction) {
    Connection& c = store->connection;
    c.EnsureTable(NamesTable());
    c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'a')"));
    Cursor names(&c);
    names.SetTableName(QStringLiteral("NIMET"));
    names.Open();
    const QString insert = QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (?, ?)");
    c.BeginTransaction();
    c.Execute(insert, {2, QStringLiteral("b")});
    EXPECT_EQ(CodeOf([&] { c.Execute(insert, {1, QStringLiteral("sama")}); }), ErrorCode::KeyViolation);
    const auto refused = [&](const std::function<void()>& action) {
        try {
            action();
        } catch (const StoreError& e) {
            return e.code() == ErrorCode::General && e.message().contains(QStringLiteral("earlier statement"));
        }
        return false;
    };
    EXPECT_TRUE(refused([&] { c.Execute(insert, {3, QStringLiteral("c")}); })) << "a write";
    EXPECT_TRUE(refused([&] { c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")); })) << "a read";
    EXPECT_TRUE(refused([&] { names.Refresh(); })) << "a cursor";
    {
        // Too late to recover: the failure stands.
        const RecoverableWrite recover(c);
        EXPECT_TRUE(refused([&] { c.Execute(insert, {4, QStringLiteral("d")}); })) << "a recovering part begun after";
    }
    EXPECT_TRUE(c.InTransaction());
    EXPECT_NE(CodeOf([&] { c.Commit(); }), 0);
    EXPECT_FALSE(c.InTransaction());
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")).rows[0][0].ToInt(), 1);

    c.BeginTransaction();
    c.Execute(insert, {5, QStringLiteral("e")});
    c.Commit();
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")).rows[0][0].ToInt(), 2);
}

// A plain transaction sets no savepoint: every row it writes, appended or
// edited under its record lock, by a cursor or by SQL, carries the
// transaction's own id (a savepoint would give each write an id of its own).
// Inside a recovering part each write gets its own.
TEST_F(StoreServerTest, PlainTransactionWritesWithoutSavepoints) {
    Connection& c = store->connection;
    c.EnsureTable(NamesTable());
    c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'a'), (2, 'b')"));
    Cursor names(&c);
    names.SetTableName(QStringLiteral("NIMET"));
    names.Open();
    const auto writeSome = [&](int first) {
        names.Append();
        names.FieldByName("ID").SetInteger(first);
        names.FieldByName("NIMI").SetString(QStringLiteral("uusi"));
        names.Post();
        ASSERT_TRUE(names.FindKey({first - 9}));
        names.Edit();
        names.FieldByName("NIMI").SetString(QStringLiteral("muutettu"));
        names.Post();
        c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (?, 'sql')"), {first + 1});
    };
    const auto distinctWriters = [&](int first) {
        return c
            .Query(QStringLiteral("SELECT COUNT(DISTINCT CAST(xmin AS TEXT)) FROM NIMET WHERE ID IN (?, ?, ?)"),
                   {first, first - 9, first + 1})
            .rows[0][0]
            .ToInt();
    };
    c.BeginTransaction();
    writeSome(10);
    c.Commit();
    EXPECT_EQ(distinctWriters(10), 1);

    c.BeginTransaction();
    {
        const RecoverableWrite recover(c);
        writeSome(20);
    }
    c.Commit();
    EXPECT_EQ(distinctWriters(20), 3);
}

// The server session of a copy ends under it (the server restarted, an
// administrator ended it): outside a transaction the store connects again
// and goes on; inside one the transaction fails with its own message, its
// changes are gone, and once it is ended the store goes on.
TEST_F(StoreServerTest, LostConnectionIsOpenedAgainOutsideATransactionAndFailsTheOneOpen) {
    Connection& mine = store->connection;
    mine.EnsureTable(NamesTable());
    mine.AttachMemory(QStringLiteral("WORK"));
    mine.EnsureTable(NamesTable(), QStringLiteral("WORK"));
    Cursor work(&mine);
    work.SetSchemaName(QStringLiteral("WORK"));
    work.SetTableName(QStringLiteral("NIMET"));
    work.Open();
    work.Append();
    work.FieldByName("ID").SetInteger(1);
    work.FieldByName("NIMI").SetString(QStringLiteral("työ"));
    work.Post();
    Connection admin;
    admin.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    const auto endSession = [&] {
        const std::int64_t pid = mine.Query(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].ToInt();
        admin.Query(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS INTEGER), 10000)"), {pid});
        return pid;
    };
    Cursor c(&mine);
    c.SetTableName(QStringLiteral("NIMET"));
    c.Open();

    const std::int64_t first = endSession();
    c.Append();
    c.FieldByName("ID").SetInteger(1);
    c.Post(); // a statement prepared on the old session
    EXPECT_NE(mine.Query(QStringLiteral("SELECT pg_backend_pid()")).rows[0][0].ToInt(), first);
    {
        Connection starting; // drops the work schemas of copies that have gone, not this copy's
        starting.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    }
    work.First();
    EXPECT_EQ(work.FieldByName("NIMI").AsString(), QStringLiteral("työ")) << "the work tables stay";

    mine.BeginTransaction();
    c.Append();
    c.FieldByName("ID").SetInteger(2);
    c.Post();
    endSession();
    try {
        mine.Execute(QStringLiteral("INSERT INTO NIMET (ID) VALUES (3)"));
        ADD_FAILURE() << "a statement ran outside the lost transaction";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::ConnectionLost);
        EXPECT_TRUE(e.Describe().startsWith(QStringLiteral("Yhteys tietokantapalvelimeen katkesi")))
            << e.Describe().toStdString();
    }
    EXPECT_TRUE(mine.InTransaction());
    EXPECT_EQ(CodeOf([&] { mine.Execute(QStringLiteral("INSERT INTO NIMET (ID) VALUES (4)")); }),
              ErrorCode::ConnectionLost);
    EXPECT_EQ(CodeOf([&] { mine.Commit(); }), ErrorCode::ConnectionLost) << "a lost commit is never a success";
    EXPECT_FALSE(mine.InTransaction());
    EXPECT_EQ(mine.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")).rows[0][0].ToInt(), 1);

    // Rolled back by the caller instead, the next transaction works.
    mine.BeginTransaction();
    endSession();
    EXPECT_EQ(CodeOf([&] { c.Edit(); }), ErrorCode::ConnectionLost);
    mine.Rollback();
    c.First();
    mine.BeginTransaction();
    c.Edit();
    c.FieldByName("NIMI").SetString(QStringLiteral("uusi"));
    c.Post();
    mine.Commit();
    EXPECT_EQ(mine.Query(QStringLiteral("SELECT NIMI FROM NIMET")).rows[0][0].ToString(), QStringLiteral("uusi"));
}

// A table of an older version numbered its auto-increment column itself; on
// opening, the server's sequence takes over above the values in use.
// A throw-away cluster of the test script, restarted under the copy.
class RestartedCluster {
public:
    RestartedCluster() { conninfo_ = Script({QStringLiteral("start")}).trimmed(); }
    ~RestartedCluster() {
        if (!conninfo_.isEmpty())
            Script({QStringLiteral("stop"), conninfo_});
    }
    const QString& conninfo() const { return conninfo_; }
    bool Restart(const QString& mode) { return Script({QStringLiteral("restart"), conninfo_, mode}, true) == "ok"; }

private:
    static QString Script(const QStringList& args, bool status = false) {
        QProcess script;
        script.start(test::SourceTree() + QStringLiteral("/scripts/pg-test-cluster.sh"), args);
        if (!script.waitForFinished(120000))
            return {};
        if (status)
            return script.exitCode() == 0 ? QStringLiteral("ok") : QString::fromUtf8(script.readAllStandardError());
        return script.exitCode() == 0 ? QString::fromUtf8(script.readAllStandardOutput()) : QString();
    }
    QString conninfo_;
};

// The server restarts while a copy is idle: its next statement and its next
// locked edit run on new sessions. Restarted at once inside a transaction: the
// transaction fails with the store's Finnish message and the next save and
// locked edit go through.
TEST_F(StoreServerTest, ServerRestartLeavesTheCopyWorking) {
    RestartedCluster cluster;
    ASSERT_FALSE(cluster.conninfo().isEmpty()) << "pg-test-cluster.sh start failed";
    test::TempDataDir dir;
    Connection c(MakePostgresDriver(cluster.conninfo()));
    c.Open(dir.path(), QStringLiteral("Orvel"), dir.path() + QStringLiteral("/work"));
    c.EnsureTable(NamesTable());
    c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (1, 'a'), (2, 'b')"));
    Cursor cursor(&c);
    cursor.SetTableName(QStringLiteral("NIMET"));
    cursor.Open();
    const auto edit = [&](int id, const QString& name) {
        ASSERT_TRUE(cursor.FindKey({id}));
        cursor.Edit();
        cursor.FieldByName("NIMI").SetString(name);
        cursor.Post();
    };
    edit(1, QStringLiteral("ennen"));

    ASSERT_TRUE(cluster.Restart(QStringLiteral("fast")));
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(*) FROM NIMET")).rows[0][0].ToInt(), 2);
    ASSERT_TRUE(cluster.Restart(QStringLiteral("fast")));
    EXPECT_NO_THROW(edit(2, QStringLiteral("jälkeen")));

    c.BeginTransaction();
    c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (3, 'c')"));
    ASSERT_TRUE(cluster.Restart(QStringLiteral("immediate")));
    try {
        c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (4, 'd')"));
        ADD_FAILURE() << "a statement ran in a lost transaction";
    } catch (const StoreError& e) {
        EXPECT_EQ(e.code(), ErrorCode::ConnectionLost) << e.message().toStdString();
        EXPECT_TRUE(e.Describe().startsWith(QStringLiteral("Yhteys tietokantapalvelimeen katkesi")))
            << e.Describe().toStdString();
    }
    c.Rollback();
    c.BeginTransaction();
    c.Execute(QStringLiteral("INSERT INTO NIMET (ID, NIMI) VALUES (5, 'e')"));
    EXPECT_NO_THROW(c.Commit());
    EXPECT_NO_THROW(edit(5, QStringLiteral("uusi")));
    EXPECT_EQ(c.Query(QStringLiteral("SELECT string_agg(NIMI, ',' ORDER BY ID) FROM NIMET")).rows[0][0].ToString(),
              QStringLiteral("ennen,jälkeen,uusi"));
    cursor.Close();
    c.Close();
}

TEST_F(StoreServerTest, OlderTableGetsTheServersNumberingAboveItsValues) {
    TableDef t;
    t.name = QStringLiteral("JONO");
    t.columns = {AutoIncColumn("NRO"), TextColumn("TEKSTI", 10)};
    Connection& c = store->connection;
    c.EnsureTable(t);
    const QString table = c.dialect().Table(QStringLiteral("main"), QStringLiteral("JONO"));
    c.Execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN NRO DROP IDENTITY").arg(table));
    c.Execute(QStringLiteral("ALTER TABLE %1 ALTER COLUMN NRO DROP NOT NULL").arg(table));
    c.Execute(QStringLiteral("INSERT INTO JONO (NRO, TEKSTI) VALUES (7, 'a'), (NULL, 'b')"));
    c.Execute(QStringLiteral("UPDATE ORVEL_STORE SET VALUE = '1' WHERE NAME = 'version'"));
    c.Close();
    c.Open(store->path(), QStringLiteral("Orvel"), store->workPath());
    c.EnsureTable(t);
    Cursor cursor(&c);
    cursor.SetTableName(QStringLiteral("JONO"));
    cursor.Open();
    cursor.Append();
    cursor.Post();
    EXPECT_GT(cursor.FieldByName("NRO").AsInteger(), 8);
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(DISTINCT NRO), COUNT(NRO) FROM JONO")).rows[0][0].ToInt(), 3);
    EXPECT_EQ(c.Query(QStringLiteral("SELECT COUNT(NRO) FROM JONO")).rows[0][0].ToInt(), 3);
}

// The server keeps a text only up to a NUL; both engines refuse it rather
// than cut it or keep what the other cannot.
TEST_F(StoreEngineTest, TextWithANulIsRefusedRatherThanCut) {
    EXPECT_EQ(CodeOf([&] { Put(1, Value(QString::fromUtf8("ab\0cd", 5))); }), ErrorCode::TextHoldsNul);
    Cursor c(&store.connection);
    c.SetTableName(QStringLiteral("NIMET"));
    c.Open();
    c.Append();
    c.FieldByName("ID").SetInteger(2);
    c.FieldByName("NIMI").SetString(QString::fromUtf8("ab\0cd", 5));
    EXPECT_EQ(CodeOf([&] { c.Post(); }), ErrorCode::TextHoldsNul);
    c.Cancel();
    EXPECT_TRUE(store.connection.Query(QStringLiteral("SELECT * FROM NIMET")).rows.empty());
}

// A sized text is cut by characters: one outside the basic plane (two UTF-16
// units) stays whole or goes whole.
TEST_F(StoreEngineTest, SizedTextIsCutByCharacters) {
    TableDef t;
    t.name = QStringLiteral("LYHYT");
    t.columns = {IntegerColumn("ID", true), TextColumn("T", 3)};
    t.indexes = {MakeIndex("", "ID", true, true)};
    store.connection.EnsureTable(t);
    const QString clef = QString::fromUtf8("\xF0\x9D\x84\x9E"); // one character, two units
    struct Case {
        QString written;
        QString stored;
    };
    const Case cases[] = {{"ab" + clef + "c", "ab" + clef},
                          {"abc" + clef, "abc"},
                          {clef + clef + clef + "d", clef + clef + clef},
                          {"a" + clef, "a" + clef}};
    Cursor c(&store.connection);
    c.SetTableName(QStringLiteral("LYHYT"));
    c.Open();
    int id = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.written.toStdString());
        c.Append();
        c.FieldByName("ID").SetInteger(++id);
        c.FieldByName("T").SetString(k.written);
        c.Post();
        const QString stored =
            store.connection.Query(QStringLiteral("SELECT T FROM LYHYT WHERE ID = ?"), {id}).rows[0][0].ToString();
        EXPECT_EQ(stored, k.stored);
        EXPECT_FALSE(stored.back().isHighSurrogate());
    }
}

TEST(StoreServerSetting, PasswordInTheConninfoIsRefusedWithoutShowingIt) {
    test::TempDataDir dir;
    for (const char* conninfo :
         {"host=127.0.0.1 dbname=orvel password=salainen", "postgresql://orvel:salainen@127.0.0.1/orvel",
          "host=127.0.0.1 dbname=orvel sslpassword=salainen"}) {
        Connection c(MakePostgresDriver(QString::fromLatin1(conninfo)));
        try {
            c.Open(dir.path(), QStringLiteral("Orvel"));
            ADD_FAILURE() << conninfo;
        } catch (const StoreError& e) {
            EXPECT_EQ(e.code(), ErrorCode::IoError);
            EXPECT_FALSE(e.message().contains("salainen")) << e.message().toStdString();
            EXPECT_TRUE(e.message().contains("password")) << e.message().toStdString();
        }
    }
}

// The session's application name carries the lock holder for a refused copy:
// the server keeps 63 bytes of printable ASCII, so other letters are escaped
// and a long name is cut where a whole letter ends.
TEST(StoreServerNames, HolderNameCarriesAnyUserWithinTheServersLimit) {
    struct Case {
        QString user;
        QString read; // what a refused copy reads back
    };
    const QString longName = QString(40, QChar(0xe4));
    // Each "\u00e4" takes three bytes ("%E4") of what the head leaves.
    const qsizetype room = 63 - qsizetype(sizeof "orvel_work_owner:2147483646::" - 1) -
                           QByteArray::number(QCoreApplication::applicationPid()).size();
    const Case cases[] = {
        {QStringLiteral("liisa"), QStringLiteral("liisa")},
        {QStringLiteral("\u00c4ij\u00e4: 100% \u20ac"), QStringLiteral("\u00c4ij\u00e4: 100% \u20ac")},
        {QString(), QString()},
        {longName, QString(room / 3, QChar(0xe4))},
    };
    for (const Case& k : cases) {
        const QByteArray name = pg::HolderName(2147483646, k.user);
        EXPECT_LE(name.size(), 63) << k.user.toStdString();
        EXPECT_TRUE(name.startsWith("orvel_work_owner:2147483646:")) << name.constData();
        for (const char c : name)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << name.constData();
        const LockHolder holder = pg::HolderOfName(name);
        EXPECT_EQ(holder.user, k.read) << name.constData();
        EXPECT_EQ(holder.pid, static_cast<std::int64_t>(QCoreApplication::applicationPid()));
    }
    EXPECT_EQ(pg::HolderOfName("psql").user, QString());
}

TEST(StoreServerNames, LongIndexNamesStayApartAndLockKeysDependOnEveryPart) {
    const QString base(70, QLatin1Char('x'));
    EXPECT_NE(PostgresDialect::FitName(base + "1"), PostgresDialect::FitName(base + "2"));
    EXPECT_LE(PostgresDialect::FitName(base + "1").size(), 63);
    EXPECT_EQ(PostgresDialect::FitName("short"), "short");
    const std::int64_t key = ServerLockKey("s", "T", 1);
    EXPECT_EQ(key, ServerLockKey("s", "t", 1)); // table names fold as the server folds them
    EXPECT_NE(key, ServerLockKey("s", "T", 2));
    EXPECT_NE(key, ServerLockKey("s2", "T", 1));
    EXPECT_NE(key, ServerLockKey("s", "U", 1));
}

} // namespace
} // namespace orvel::store
