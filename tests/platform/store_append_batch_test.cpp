#include "platform/store/cursor.h"
#include "platform/store/store_error.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

// Batched appends behave as appends one by one on every engine: where the
// engine batches them (a server) the rows only reach it later, and these
// tests hold that nothing else differs.
namespace orvel::store {
namespace {

TableDef BatchRowsTable() {
    TableDef t;
    t.name = QStringLiteral("ERARIVIT");
    t.columns = {AutoIncColumn("NRO"), TextColumn("RYHMA", 10), TextColumn("KOODI", 10), FloatColumn("MAARA")};
    t.indexes = {MakeIndex("", "RYHMA;KOODI", true, true), MakeIndex("IDX_NRO", "NRO")};
    return t;
}

QString BatchCodeAt(int i) {
    return QStringLiteral("K%1").arg(i, 3, 10, QLatin1Char('0'));
}

class StoreAppendBatch : public ::testing::Test {
protected:
    void SetUp() override { store.connection.EnsureTable(BatchRowsTable()); }

    Connection& c() { return store.connection; }

    void Open(Cursor& cursor, const QString& index = {}) {
        cursor.SetConnection(&c());
        cursor.SetTableName(QStringLiteral("ERARIVIT"));
        cursor.SetIndexName(index);
        cursor.Open();
        cursor.SetBatchedAppends(true);
    }

    // An empty quantity gives the row another shape (another statement).
    static void Add(Cursor& cursor, const QString& group, const QString& code, std::optional<double> quantity = 1) {
        cursor.Append();
        cursor.FieldByName(QStringLiteral("RYHMA")).SetString(group);
        cursor.FieldByName(QStringLiteral("KOODI")).SetString(code);
        if (quantity)
            cursor.FieldByName(QStringLiteral("MAARA")).SetFloat(*quantity);
        cursor.Post();
    }

    void AddCommitted(const QString& group, const QString& code) {
        Cursor cursor;
        Open(cursor);
        Add(cursor, group, code);
    }

    std::int64_t Count() { return c().Query(QStringLiteral("SELECT COUNT(*) FROM ERARIVIT")).rows[0][0].ToInt(); }

    // "group/code" of every row by group and code.
    QStringList Keys() {
        QStringList keys;
        for (const std::vector<Value>& row :
             c().Query(QStringLiteral("SELECT RYHMA, KOODI FROM ERARIVIT ORDER BY RYHMA, KOODI")).rows)
            keys << row[0].ToString() + QLatin1Char('/') + row[1].ToString();
        return keys;
    }

    bool Batches() const { return store.connection.dialect().BatchesAppends(); }

    test::TempStore store;
};

// More rows than one batch holds, in two shapes mixed: each row keeps its
// values, its number and a row id in the order of the appends, and the row
// the cursor stands on after the last append is that row.
TEST_F(StoreAppendBatch, RowsOfSeveralBatchesKeepTheirOrderNumbersAndValues) {
    constexpr int kRows = 600;
    TransactionScope transaction(c());
    Cursor cursor;
    Open(cursor);
    for (int i = 0; i < kRows; ++i)
        Add(cursor, QStringLiteral("R"), BatchCodeAt(i), i % 7 == 0 ? std::nullopt : std::optional<double>(i));
    if (Batches()) {
        EXPECT_GT(cursor.QueuedAppends(), 0);
        EXPECT_LT(cursor.QueuedAppends(), kRows - 256); // full batches went on the way
    }
    const Bookmark last = cursor.GetBookmark();
    EXPECT_EQ(cursor.QueuedAppends(), 0);
    EXPECT_EQ(cursor.InsertedRows(), kRows);
    EXPECT_TRUE(last.valid);
    EXPECT_EQ(cursor.RowId(), last.rowId);
    EXPECT_EQ(cursor.FieldByName(QStringLiteral("NRO")).AsInteger(), kRows);
    EXPECT_EQ(cursor.FieldByName(QStringLiteral("KOODI")).AsString(), BatchCodeAt(kRows - 1));
    transaction.Commit();

    Cursor read;
    Open(read, QStringLiteral("IDX_NRO"));
    std::int64_t previousRowId = 0;
    int i = 0;
    for (read.First(); !read.Eof(); read.Next(), ++i) {
        ASSERT_LT(i, kRows);
        EXPECT_EQ(read.FieldByName(QStringLiteral("NRO")).AsInteger(), i + 1);
        EXPECT_EQ(read.FieldByName(QStringLiteral("KOODI")).AsString(), BatchCodeAt(i));
        EXPECT_EQ(read.FieldByName(QStringLiteral("MAARA")).IsNull(), i % 7 == 0) << i;
        if (i % 7 != 0) {
            EXPECT_DOUBLE_EQ(read.FieldByName(QStringLiteral("MAARA")).AsFloat(), i);
        }
        EXPECT_GT(read.RowId(), previousRowId) << i;
        previousRowId = read.RowId();
    }
    EXPECT_EQ(i, kRows);
    ASSERT_TRUE(read.GotoBookmark(last));
    EXPECT_EQ(read.FieldByName(QStringLiteral("KOODI")).AsString(), BatchCodeAt(kRows - 1));
}

// A row that fails in the middle (the same key again) is reported once, by
// the Post or the flush that writes it, with the error of a single append;
// the rows before it stay, it and the rows after it are not written, and in a
// recoverable write the transaction goes on and commits. A failure when a full
// batch goes leaves the row being posted in insert state, as any failed Post.
TEST_F(StoreAppendBatch, AFailedRowKeepsTheRowsBeforeItAndIsReportedOnce) {
    struct Case {
        const char* what;
        int rows;
        int duplicate;
    };
    for (const Case& k : {Case{"within one batch", 10, 5}, Case{"in a full batch", 300, 3}}) {
        SCOPED_TRACE(k.what);
        c().Execute(QStringLiteral("DELETE FROM ERARIVIT"));
        AddCommitted(QStringLiteral("R"), BatchCodeAt(k.duplicate));
        TransactionScope transaction(c());
        Cursor cursor;
        {
            const RecoverableWrite recoverable(c());
            Open(cursor);
            int reports = 0;
            int code = 0;
            bool appending = true;
            for (int i = 0; i < k.rows && appending; ++i) {
                try {
                    Add(cursor, QStringLiteral("R"), BatchCodeAt(i));
                } catch (const StoreError& error) {
                    ++reports;
                    code = error.code();
                    EXPECT_EQ(cursor.State(), CursorState::Insert);
                    cursor.Cancel();
                    appending = false;
                }
            }
            try {
                cursor.FlushAppends();
            } catch (const StoreError& error) {
                ++reports;
                code = error.code();
            }
            EXPECT_EQ(reports, 1);
            EXPECT_EQ(code, ErrorCode::KeyViolation);
            EXPECT_EQ(cursor.InsertedRows(), k.duplicate);
            EXPECT_EQ(cursor.QueuedAppends(), 0);
            // The cursor is usable, and the transaction too.
            Add(cursor, QStringLiteral("S"), BatchCodeAt(0));
        }
        transaction.Commit();
        QStringList expected;
        for (int i = 0; i <= k.duplicate; ++i)
            expected << QStringLiteral("R/") + BatchCodeAt(i);
        expected << QStringLiteral("S/") + BatchCodeAt(0);
        EXPECT_EQ(Keys(), expected);
    }
}

// Whatever reads the table between appends (another statement, another
// cursor, the appending cursor's own position, fields, bookmark, moves and
// edit) sees every row appended before it.
TEST_F(StoreAppendBatch, ReadsBetweenAppendsSeeEveryRowAppended) {
    TransactionScope transaction(c());
    Cursor cursor;
    Open(cursor);
    Add(cursor, QStringLiteral("A"), BatchCodeAt(1));
    EXPECT_EQ(Count(), 1);
    Add(cursor, QStringLiteral("A"), BatchCodeAt(2));
    Add(cursor, QStringLiteral("A"), BatchCodeAt(3));
    Cursor other;
    Open(other);
    EXPECT_EQ(other.RecordCount(), 3);
    Add(cursor, QStringLiteral("A"), BatchCodeAt(4));
    EXPECT_EQ(cursor.FieldByName(QStringLiteral("NRO")).AsInteger(), 4);
    const Bookmark fourth = cursor.GetBookmark();
    ASSERT_TRUE(other.GotoBookmark(fourth));
    EXPECT_EQ(other.FieldByName(QStringLiteral("KOODI")).AsString(), BatchCodeAt(4));
    Add(cursor, QStringLiteral("A"), BatchCodeAt(5));
    EXPECT_TRUE(cursor.Locate(QStringLiteral("KOODI"), {BatchCodeAt(5)}));
    EXPECT_EQ(cursor.FieldByName(QStringLiteral("NRO")).AsInteger(), 5);
    Add(cursor, QStringLiteral("A"), BatchCodeAt(6));
    QStringList codes;
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        codes << cursor.FieldByName(QStringLiteral("KOODI")).AsString();
    EXPECT_EQ(codes, (QStringList{BatchCodeAt(1), BatchCodeAt(2), BatchCodeAt(3), BatchCodeAt(4), BatchCodeAt(5),
                                  BatchCodeAt(6)}));
    // An edit of the row just appended changes that row.
    Add(cursor, QStringLiteral("A"), BatchCodeAt(7));
    cursor.Edit();
    cursor.FieldByName(QStringLiteral("MAARA")).SetFloat(7.5);
    cursor.Post();
    transaction.Commit();
    EXPECT_DOUBLE_EQ(
        c().Query(QStringLiteral("SELECT MAARA FROM ERARIVIT WHERE KOODI = ?"), {BatchCodeAt(7)}).rows[0][0].ToDouble(),
        7.5);
    EXPECT_EQ(Count(), 7);
}

// A rollback drops the rows still kept with those written; the cursor goes on
// from the start. Outside a transaction every append is written at once.
TEST_F(StoreAppendBatch, ARollbackDiscardsTheBatch) {
    AddCommitted(QStringLiteral("Z"), BatchCodeAt(0));
    Cursor cursor;
    Open(cursor);
    {
        TransactionScope transaction(c());
        for (int i = 1; i <= 300; ++i)
            Add(cursor, QStringLiteral("B"), BatchCodeAt(i));
        transaction.Rollback();
    }
    EXPECT_EQ(cursor.QueuedAppends(), 0);
    EXPECT_EQ(Keys(), QStringList{QStringLiteral("Z/") + BatchCodeAt(0)});
    cursor.First();
    EXPECT_EQ(cursor.FieldByName(QStringLiteral("RYHMA")).AsString(), "Z");
    Add(cursor, QStringLiteral("Y"), BatchCodeAt(1));
    EXPECT_EQ(cursor.QueuedAppends(), 0);
    EXPECT_EQ(Count(), 2);
}

// Nothing kept: a flush, a commit and a close do nothing. Kept rows go at
// the commit or when the cursor closes, also after batching is switched off.
TEST_F(StoreAppendBatch, AnEmptyBatchWritesNothingAndKeptRowsGoAtCommitOrClose) {
    {
        TransactionScope transaction(c());
        Cursor cursor;
        Open(cursor);
        cursor.FlushAppends();
        EXPECT_EQ(cursor.InsertedRows(), 0);
        transaction.Commit();
    }
    EXPECT_EQ(Count(), 0);
    {
        TransactionScope transaction(c());
        Cursor cursor;
        Open(cursor);
        Add(cursor, QStringLiteral("C"), BatchCodeAt(1));
        Add(cursor, QStringLiteral("C"), BatchCodeAt(2));
        cursor.SetBatchedAppends(false);
        transaction.Commit();
        EXPECT_EQ(cursor.QueuedAppends(), 0);
        EXPECT_EQ(cursor.InsertedRows(), 2);
    }
    {
        TransactionScope transaction(c());
        Cursor cursor;
        Open(cursor);
        Add(cursor, QStringLiteral("C"), BatchCodeAt(3));
        cursor.Close();
        transaction.Commit();
    }
    EXPECT_EQ(Keys(), (QStringList{QStringLiteral("C/") + BatchCodeAt(1), QStringLiteral("C/") + BatchCodeAt(2),
                                   QStringLiteral("C/") + BatchCodeAt(3)}));
}

// A kept row that fails when the commit writes it fails the commit, which
// then keeps nothing of the transaction, as a commit that fails.
TEST_F(StoreAppendBatch, AFailedRowAtTheCommitFailsTheCommit) {
    AddCommitted(QStringLiteral("D"), BatchCodeAt(2));
    int code = 0;
    {
        TransactionScope transaction(c());
        const RecoverableWrite recoverable(c());
        Cursor cursor;
        Open(cursor);
        try {
            for (int i = 1; i <= 3; ++i)
                Add(cursor, QStringLiteral("D"), BatchCodeAt(i));
            transaction.Commit();
        } catch (const StoreError& error) {
            code = error.code();
        }
    }
    EXPECT_EQ(code, ErrorCode::KeyViolation);
    // Where the engine writes at once the Post failed instead, and the
    // transaction was never committed: nothing of it stays either way.
    EXPECT_EQ(Keys(), QStringList{QStringLiteral("D/") + BatchCodeAt(2)});
}

// A table in memory keeps its rows for a batch on every engine. Without a
// numbered column the rows are written without returning anything: the row
// the cursor stands on afterwards is still the last one written, by its row
// id, whether the last statement wrote one row or several.
TEST_F(StoreAppendBatch, RowsInMemoryLeaveTheCursorOnTheLastRowWritten) {
    const QString schema = QStringLiteral("Memory");
    c().AttachMemory(schema);
    TableDef table;
    table.name = QStringLiteral("MUISTIRIVIT");
    table.columns = {TextColumn("RYHMA", 10), TextColumn("KOODI", 10), FloatColumn("MAARA")};
    table.indexes = {MakeIndex("", "RYHMA;KOODI", true, true)};
    c().EnsureTable(table, schema);
    for (const int rows : {5, 8}) {
        c().EmptyTable(table.name, schema);
        Cursor cursor;
        cursor.SetConnection(&c());
        cursor.SetSchemaName(schema);
        cursor.SetTableName(table.name);
        cursor.Open();
        cursor.SetBatchedAppends(true);
        for (int i = 0; i < rows; ++i)
            Add(cursor, QStringLiteral("M"), BatchCodeAt(i), i);
        cursor.FlushAppends();
        const RowSet last = c().Query(QStringLiteral("SELECT %1 FROM %2 WHERE KOODI = ?")
                                          .arg(c().dialect().RowId(), c().dialect().Table(schema, table.name)),
                                      {Value(BatchCodeAt(rows - 1))});
        ASSERT_EQ(last.rows.size(), 1u) << rows;
        EXPECT_EQ(cursor.RowId(), last.rows[0][0].ToInt()) << rows;
        cursor.Edit();
        cursor.FieldByName(QStringLiteral("MAARA")).SetFloat(100);
        cursor.Post();
        const RowSet changed = c().Query(
            QStringLiteral("SELECT KOODI FROM %1 WHERE MAARA = 100").arg(c().dialect().Table(schema, table.name)));
        ASSERT_EQ(changed.rows.size(), 1u) << rows;
        EXPECT_EQ(changed.rows[0][0].ToString(), BatchCodeAt(rows - 1)) << rows;
        EXPECT_EQ(cursor.InsertedRows(), rows);
    }
}

} // namespace
} // namespace orvel::store
