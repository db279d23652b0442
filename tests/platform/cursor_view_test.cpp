#include "platform/store/cursor_view.h"
#include "platform/store/store_error.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

namespace orvel::store {
namespace {

TableDef ItemTable() {
    TableDef t;
    t.name = QStringLiteral("ITEM");
    t.columns = {IntegerColumn("ITEMID", true), TextColumn("NAME", 30), IntegerColumn("TILA"), IntegerColumn("GRP"),
                 IntegerColumn("SUB")};
    t.indexes = {MakeIndex("", "ITEMID", true, true), MakeIndex("IDX_NAME", "NAME"),
                 MakeIndex("IDX_GRP_DESC", "GRP DESC"), MakeIndex("IDX_NAME_SUB", "NAME;SUB")};
    return t;
}

// The detail rows a list shows beside its items, by ITEMID; a TILA of its
// own, so that a column the view names without its table must still be the
// item's.
TableDef DetailTable(bool uniqueKey) {
    TableDef t;
    t.name = uniqueKey ? QStringLiteral("DETAIL") : QStringLiteral("DETAILS");
    t.columns = {IntegerColumn("ITEMID"), TextColumn("LABEL", 30), IntegerColumn("TILA")};
    t.indexes = {MakeIndex("IDX_ITEM", "ITEMID", uniqueKey, false)};
    return t;
}

// 100 items; names repeat every ten (equal keys fall back to the row order)
// and some are empty; every seventh is deleted (TILA set); groups 0 to 4;
// SUB 0 to 2, empty in every fourth (nulls inside an equal name).
class CursorViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        store.connection.EnsureTable(ItemTable());
        Cursor c(&store.connection);
        c.SetTableName("ITEM");
        c.Open();
        TransactionScope t(store.connection);
        for (int i = 1; i <= 100; ++i) {
            c.Append();
            c.FieldByName("ITEMID").SetInteger(i);
            if (i % 9 != 0)
                c.FieldByName("NAME").SetString(QStringLiteral("N%1").arg(i % 10));
            c.FieldByName("TILA").SetInteger(i % 7 == 0 ? i : 0);
            c.FieldByName("GRP").SetInteger(i % 5);
            if (i % 4 != 0)
                c.FieldByName("SUB").SetInteger(i % 3);
            c.Post();
        }
        // Every third item has no detail row; some labels are empty.
        for (const bool unique : {true, false}) {
            store.connection.EnsureTable(DetailTable(unique));
            Cursor d(&store.connection);
            d.SetTableName(unique ? "DETAIL" : "DETAILS");
            d.Open();
            for (int i = 1; i <= 100; ++i) {
                if (i % 3 == 0)
                    continue;
                d.Append();
                d.FieldByName("ITEMID").SetInteger(i);
                if (i % 5 != 0)
                    d.FieldByName("LABEL").SetString(QStringLiteral("L%1").arg(i));
                d.FieldByName("TILA").SetInteger(1000 + i);
                d.Post();
            }
        }
        t.Commit();
    }

    // The cursor's own walk: what every page of the view must agree with.
    static std::vector<std::int64_t> Walk(Cursor& c) {
        std::vector<std::int64_t> ids;
        for (c.First(); !c.Eof(); c.Next())
            ids.push_back(c.RowId());
        return ids;
    }
    static std::vector<std::int64_t> Ids(const std::vector<ViewRow>& rows) {
        std::vector<std::int64_t> ids;
        for (const ViewRow& row : rows)
            ids.push_back(row.rowId);
        return ids;
    }

    test::TempStore store;
};

TEST_F(CursorViewTest, PagesAgreeWithTheCursorOnEveryIndexRangeAndFilter) {
    struct Case {
        const char* index;
        const char* filter;
        bool range;
        // A range of one value on the index's first field.
        const char* pin = nullptr;
    };
    const Case cases[] = {
        {"", "", false},
        {"IDX_NAME", "", false},
        {"IDX_NAME", "(TILA = 0)", false},
        {"IDX_GRP_DESC", "(TILA = 0)", false},
        {"IDX_GRP_DESC", "", true},
        {"IDX_NAME_SUB", "", false},
        {"IDX_NAME_SUB", "(TILA = 0)", false},
        {"IDX_NAME_SUB", "", false, "N3"},
        {"IDX_NAME_SUB", "(TILA = 0)", false, "N1"},
        {"IDX_GRP_DESC", "", false, "2"},
    };
    // Each case also with a view that reads one field beside the index's own,
    // and with one that reads its detail rows with its pages (a join): its
    // pages, counts and positions are the same, its rows hold those fields
    // and the detail row's columns.
    for (const Case& c : cases) {
        for (const int mode : {0, 1, 2}) {
            const bool narrow = mode != 0;
            const bool joined = mode == 2;
            SCOPED_TRACE(QStringLiteral("%1 %2 %3 %4 %5")
                             .arg(c.index, c.filter)
                             .arg(c.range)
                             .arg(QString::fromLatin1(c.pin))
                             .arg(joined   ? "joined"
                                  : narrow ? "narrow"
                                           : "whole")
                             .toStdString());
            Cursor cursor(&store.connection);
            cursor.SetTableName("ITEM");
            cursor.SetIndexName(c.index);
            cursor.Open();
            if (*c.filter != '\0') {
                cursor.SetFilterText(c.filter);
                cursor.SetFiltered(true);
            }
            if (c.range)
                cursor.SetRange({3}, {1});
            if (c.pin != nullptr)
                cursor.SetRange({QString::fromLatin1(c.pin)}, {QString::fromLatin1(c.pin)});
            const std::vector<std::int64_t> expected = Walk(cursor);
            CursorView view(cursor);
            if (narrow)
                view.SetFields({QStringLiteral("tila"), QStringLiteral("NO_SUCH_FIELD")});
            if (joined) {
                view.SetPageJoin({QStringLiteral("main"),
                                  QStringLiteral("DETAIL"),
                                  QStringLiteral("ItemId"),
                                  QStringLiteral("ITEMID"),
                                  {QStringLiteral("LABEL"), QStringLiteral("tila")}});
                ASSERT_TRUE(view.JoinActive());
            }
            ASSERT_EQ(view.Count(), static_cast<std::int64_t>(expected.size()));
            for (const ViewRow& row : view.First(200)) {
                cursor.GotoBookmark(row.bookmark());
                for (int field = 0; field < cursor.FieldCount(); ++field) {
                    const QString name = cursor.Definition().columns[field].name;
                    const bool read = !narrow || name == QLatin1String("TILA") || cursor.IndexFields().contains(name) ||
                                      (joined && name == QLatin1String("ITEMID"));
                    ASSERT_EQ(row.At(field), read ? cursor.ValueAt(field) : Value())
                        << name.toStdString() << " of " << row.rowId;
                }
                const std::int64_t item = cursor.FieldByName("ITEMID").AsInteger();
                std::vector<Value> detail;
                if (joined && item % 3 == 0)
                    detail.assign(3, Value());
                else if (joined)
                    detail = {Value(item), item % 5 != 0 ? Value(QStringLiteral("L%1").arg(item)) : Value(),
                              Value(1000 + item)};
                ASSERT_EQ(row.joined, detail) << row.rowId;
            }

            // Forward page by page from the first, backward from the last, and by position.
            std::vector<std::int64_t> forward = Ids(view.First(7));
            while (forward.size() < expected.size()) {
                std::vector<ViewRow> page = view.After(*view.Read(Bookmark{forward.back(), true}), 7);
                ASSERT_FALSE(page.empty());
                for (std::int64_t id : Ids(page))
                    forward.push_back(id);
            }
            EXPECT_EQ(forward, expected);
            std::vector<std::int64_t> backward = Ids(view.Last(5));
            while (backward.size() < expected.size()) {
                std::vector<ViewRow> page = view.Before(*view.Read(Bookmark{backward.front(), true}), 5);
                ASSERT_FALSE(page.empty());
                ASSERT_EQ(page.front().joined.size(), joined ? 3U : 0U);
                const std::vector<std::int64_t> ids = Ids(page);
                backward.insert(backward.begin(), ids.begin(), ids.end());
            }
            EXPECT_EQ(backward, expected);
            for (size_t at = 0; at < expected.size(); at += 11) {
                EXPECT_EQ(Ids(view.AtPosition(static_cast<std::int64_t>(at), 1)).front(), expected[at]);
                EXPECT_EQ(view.Position(Bookmark{expected[at], true}), static_cast<std::int64_t>(at));
                const ViewRow row = *view.Read(Bookmark{expected[at], true});
                EXPECT_EQ(view.CountBefore(row, 1000), static_cast<std::int64_t>(at));
                EXPECT_EQ(view.CountAfter(row, 1000), static_cast<std::int64_t>(expected.size() - at - 1));
                EXPECT_EQ(view.CountBefore(row, 3), std::min<std::int64_t>(static_cast<std::int64_t>(at), 3));
            }
            // Every row's position, its key equal to its neighbours' or not,
            // counted from either end.
            for (const ViewRow& row : view.First(200)) {
                const auto at = std::find(expected.begin(), expected.end(), row.rowId) - expected.begin();
                ASSERT_EQ(view.Position(row), at) << row.rowId;
                ASSERT_EQ(view.Position(row, true), at) << row.rowId;
                // The screen and the position read together are what the two
                // reads give apart, the last row's short screen too.
                for (const bool fromStart : {false, true}) {
                    std::int64_t position = -1;
                    const std::vector<ViewRow> screen = view.FromWithPosition(row, 4, fromStart, &position);
                    const std::vector<ViewRow> apart = view.From(row, 4);
                    ASSERT_EQ(Ids(screen), Ids(apart)) << row.rowId;
                    ASSERT_EQ(screen.front().values, row.values) << row.rowId;
                    ASSERT_EQ(screen.back().values, apart.back().values) << row.rowId;
                    ASSERT_EQ(screen.back().joined, apart.back().joined) << row.rowId;
                    ASSERT_EQ(position, at) << row.rowId;
                }
            }
            // A row past the view's last key reads nothing and sets no position.
            if (!expected.empty()) {
                ViewRow past = view.Last(1).front();
                past.rowId += 1000;
                std::int64_t position = -1;
                const std::vector<ViewRow> screen = view.FromWithPosition(past, 4, false, &position);
                EXPECT_EQ(Ids(screen), Ids(view.From(past, 4)));
                if (screen.empty()) {
                    EXPECT_EQ(position, -1);
                }
            }
            EXPECT_EQ(Ids(view.AtPosition(static_cast<std::int64_t>(expected.size()) - 3, 10)),
                      std::vector<std::int64_t>(expected.end() - 3, expected.end()));
        }
    }
}

// Rows compared without the engine come in the engine's order: nulls first,
// texts by their bytes (upper case before lower, "ä" after "z"), a descending
// field the other way round, the row order behind equal keys.
// A join that could meet more than one detail row, or names what is not
// declared, is not made: the view reads its rows alone.
TEST_F(CursorViewTest, MakesNoJoinThatCouldRepeatARow) {
    Cursor cursor(&store.connection);
    cursor.SetTableName("ITEM");
    cursor.SetIndexName("IDX_NAME");
    cursor.Open();
    const std::vector<std::int64_t> expected = Walk(cursor);
    const QString item = QStringLiteral("ITEMID");
    const CursorView::PageJoin joins[] = {
        {QStringLiteral("main"), QStringLiteral("DETAILS"), item, item, {QStringLiteral("LABEL")}},
        {QStringLiteral("main"), QStringLiteral("NO_SUCH_TABLE"), item, item, {QStringLiteral("LABEL")}},
        {QStringLiteral("main"), QStringLiteral("DETAIL"), QStringLiteral("LABEL"), item, {}},
        {QStringLiteral("main"), QStringLiteral("DETAIL"), item, QStringLiteral("NO_SUCH_FIELD"), {}},
        {QStringLiteral("main"), QStringLiteral("DETAIL"), item, item, {QStringLiteral("NO_SUCH_FIELD")}},
    };
    for (const CursorView::PageJoin& join : joins) {
        SCOPED_TRACE((join.table + QLatin1Char(' ') + join.key + QLatin1Char(' ') + join.field).toStdString());
        CursorView view(cursor);
        view.SetPageJoin(join);
        EXPECT_FALSE(view.JoinActive());
        const std::vector<ViewRow> rows = view.First(200);
        EXPECT_EQ(Ids(rows), expected);
        EXPECT_TRUE(rows.front().joined.empty());
    }
    // Dropped again: the rows carry no detail values.
    CursorView view(cursor);
    view.SetPageJoin({QStringLiteral("main"), QStringLiteral("DETAIL"), item, item, {QStringLiteral("LABEL")}});
    ASSERT_TRUE(view.JoinActive());
    view.SetPageJoin({});
    EXPECT_FALSE(view.JoinActive());
    EXPECT_EQ(Ids(view.Last(200)), expected);
    EXPECT_TRUE(view.First(1).front().joined.empty());
}

// Views opened one after another on a connection join as each asks: other
// detail columns, other fields of its own, and a detail table made after a
// view found it missing.
TEST_F(CursorViewTest, EachViewOpenedAgainJoinsWhatItAsks) {
    Cursor cursor(&store.connection);
    cursor.SetTableName("ITEM");
    cursor.SetIndexName("IDX_NAME");
    cursor.Open();
    const std::vector<std::int64_t> expected = Walk(cursor);
    const QString item = QStringLiteral("ITEMID");
    const auto itemOf = [&](const ViewRow& row) { return row.At(cursor.FieldIndex(item)).ToInt(); };
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        CursorView labels(cursor);
        labels.SetFields({QStringLiteral("NAME")});
        labels.SetPageJoin({QStringLiteral("main"), QStringLiteral("DETAIL"), item, item, {QStringLiteral("LABEL")}});
        const std::vector<ViewRow> labelled = labels.First(200);
        EXPECT_EQ(Ids(labelled), expected);
        for (const ViewRow& row : labelled) {
            const std::int64_t id = itemOf(row);
            const Value label = id % 3 == 0 || id % 5 == 0 ? Value() : Value(QStringLiteral("L%1").arg(id));
            ASSERT_EQ(row.joined, (std::vector<Value>{id % 3 == 0 ? Value() : Value(id), label})) << id;
        }
        CursorView states(cursor);
        states.SetFields({QStringLiteral("TILA")});
        states.SetPageJoin({QStringLiteral("main"), QStringLiteral("DETAIL"), item, item, {QStringLiteral("TILA")}});
        const std::vector<ViewRow> last = states.Last(3);
        EXPECT_EQ(Ids(last), std::vector<std::int64_t>(expected.end() - 3, expected.end()));
        for (const ViewRow& row : last) {
            const std::int64_t id = itemOf(row);
            EXPECT_EQ(row.At(cursor.FieldIndex(QStringLiteral("TILA"))), Value(id % 7 == 0 ? id : 0));
            EXPECT_EQ(row.joined.back(), id % 3 == 0 ? Value() : Value(1000 + id)) << id;
            EXPECT_TRUE(row.At(cursor.FieldIndex(QStringLiteral("GRP"))).IsNull());
        }
    }
    const CursorView::PageJoin later{
        QStringLiteral("main"), QStringLiteral("LATER"), item, item, {QStringLiteral("LABEL")}};
    {
        CursorView view(cursor);
        view.SetPageJoin(later);
        EXPECT_FALSE(view.JoinActive());
    }
    TableDef table = DetailTable(true);
    table.name = QStringLiteral("LATER");
    store.connection.EnsureTable(table);
    CursorView view(cursor);
    view.SetPageJoin(later);
    EXPECT_TRUE(view.JoinActive());
    EXPECT_EQ(Ids(view.First(200)), expected);
    EXPECT_EQ(view.First(1).front().joined, (std::vector<Value>{Value(), Value()}));
}

// A table dropped and made again with other columns under the same index
// name: the cursor's order and filter and the view's select, which a list
// opened again reuses, are made for the new table, not kept from the old.
TEST_F(CursorViewTest, TableMadeAnewIsReadByItsOwnColumns) {
    const auto make = [this](bool nameFirst) {
        TableDef t;
        t.name = QStringLiteral("VAIHTO");
        t.columns = {IntegerColumn("ID", true)};
        t.columns << (nameFirst ? TextColumn("NAME", 10) : IntegerColumn("NUM"));
        t.columns << (nameFirst ? IntegerColumn("NUM") : TextColumn("NAME", 10));
        // The same index name on the second column, whichever it is.
        t.indexes = {MakeIndex("", "ID", true, true), MakeIndex("IDX_TOINEN", nameFirst ? "NAME" : "NUM")};
        store.connection.EnsureTable(t);
        // Names and numbers in opposite orders; number 0 filtered out.
        for (int id = 1; id <= 5; ++id)
            store.connection.Execute(QStringLiteral("INSERT INTO VAIHTO (ID, NAME, NUM) VALUES (?, ?, ?)"),
                                     {id, QStringLiteral("n%1").arg(id), 5 - id});
    };
    // Of each row in the view's order: the row and the field the view reads.
    const auto read = [this](const QString& field, int above) {
        Cursor cursor(&store.connection);
        cursor.SetTableName("VAIHTO");
        cursor.SetIndexName("IDX_TOINEN");
        cursor.SetFilter(FilterExpr::Where(QStringLiteral("NUM"), CompareOp::Greater, above));
        cursor.SetFiltered(true);
        cursor.Open();
        const std::vector<std::int64_t> walked = Walk(cursor);
        CursorView view(cursor);
        view.SetFields({field});
        QStringList rows;
        for (const ViewRow& row : view.First(10))
            rows << QStringLiteral("%1:%2").arg(row.rowId).arg(row.At(view.FieldIndex(field)).ToString());
        EXPECT_EQ(Ids(view.First(10)), walked);
        return rows;
    };
    // Opened again with the same filter on another value, then on the new table.
    make(true);
    EXPECT_EQ(read(QStringLiteral("NUM"), 0), (QStringList{"1:4", "2:3", "3:2", "4:1"}));
    EXPECT_EQ(read(QStringLiteral("NUM"), 2), (QStringList{"1:4", "2:3"}));
    store.connection.DropTable(QStringLiteral("VAIHTO"));
    make(false);
    EXPECT_EQ(read(QStringLiteral("NAME"), 0), (QStringList{"4:n4", "3:n3", "2:n2", "1:n1"}));
    EXPECT_EQ(read(QStringLiteral("NAME"), 3), (QStringList{"1:n1"}));
}

TEST_F(CursorViewTest, ComparesKeysInTheOrderTheEngineReadsThem) {
    Cursor writer(&store.connection);
    writer.SetTableName("ITEM");
    writer.Open();
    int id = 100;
    for (const char* name : {"a", "Z", "\u00c4", "\u00e4", "ab", "a b", "", "z", "A"}) {
        writer.Append();
        writer.FieldByName("ITEMID").SetInteger(++id);
        writer.FieldByName("NAME").SetString(QString::fromUtf8(name));
        writer.FieldByName("GRP").SetInteger(id % 3 - 1);
        writer.Post();
    }
    for (const char* index : {"", "IDX_NAME", "IDX_GRP_DESC", "IDX_NAME_SUB"}) {
        SCOPED_TRACE(index);
        Cursor cursor(&store.connection);
        cursor.SetTableName("ITEM");
        cursor.SetIndexName(index);
        cursor.Open();
        CursorView view(cursor);
        view.SetFields({QStringLiteral("TILA")});
        const std::vector<ViewRow> rows = view.First(200);
        ASSERT_EQ(rows.size(), 109u);
        for (size_t i = 0; i + 1 < rows.size(); ++i) {
            ASSERT_LT(view.CompareKeys(rows[i], rows[i + 1]), 0) << rows[i].rowId << " " << rows[i + 1].rowId;
            ASSERT_GT(view.CompareKeys(rows[i + 1], rows[i]), 0) << rows[i].rowId << " " << rows[i + 1].rowId;
        }
        EXPECT_EQ(view.CompareKeys(rows[5], rows[5]), 0);
    }
}

TEST_F(CursorViewTest, ReadsWithoutMovingTheCursorAndNoticesAChangedShape) {
    Cursor cursor(&store.connection);
    cursor.SetTableName("ITEM");
    cursor.Open();
    cursor.SetFilterText("(TILA = 0)");
    cursor.SetFiltered(true);
    cursor.Next();
    const std::int64_t current = cursor.RowId();
    CursorView view(cursor);
    view.Last(20);
    view.AtPosition(40, 10);
    EXPECT_EQ(cursor.RowId(), current);
    EXPECT_TRUE(view.Matches(cursor));

    // A deleted row lies outside the filter: no position.
    EXPECT_EQ(view.Position(Bookmark{7, true}), -1);
    EXPECT_FALSE(view.Read(Bookmark{7, true}).has_value());

    cursor.SetIndexName("IDX_NAME");
    EXPECT_FALSE(view.Matches(cursor));
    view.Follow(cursor);
    EXPECT_TRUE(view.Matches(cursor));
    cursor.SetFiltered(false);
    EXPECT_FALSE(view.Matches(cursor));

    Cursor closed(&store.connection);
    closed.SetTableName("ITEM");
    EXPECT_THROW(view.Follow(closed), StoreError);
}

TEST_F(CursorViewTest, EstimatesLargeViewsFromSamplesAndTellsWhenTheyAreNotSpread) {
    // 20,000 more items: every seventh deleted, and a "recent" mark (GRP 9) on
    // the first and last 300 only, as open documents cluster at the ends.
    store.connection.Execute(
        QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 101 UNION ALL SELECT i + 1 FROM n WHERE i < 20100) "
                       "INSERT INTO ITEM (ITEMID, NAME, TILA, GRP) SELECT i, 'N' || (i % 10), "
                       "CASE WHEN i % 7 = 0 THEN i ELSE 0 END, CASE WHEN i <= 400 OR i > 19800 THEN 9 ELSE 0 END "
                       "FROM n"));
    struct Case {
        const char* filter;
        std::int64_t rows;
        bool spread;
    };
    const Case cases[] = {
        {"", 20100, true},
        {"(TILA = 0)", 20100 - 20100 / 7, true},
        {"(GRP = 9)", 600, false},
        // A tenth of the rows: too few in the first samples, so whole windows.
        {"(NAME = 'N1')", 2010, true},
        // Denser in the first half: the first samples disagree, so whole windows.
        {"(ITEMID < 10000) OR (TILA = 0)", 9999 + (20100 - 9999) * 6 / 7, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.filter);
        Cursor cursor(&store.connection);
        cursor.SetTableName("ITEM");
        cursor.Open();
        if (*c.filter != '\0') {
            cursor.SetFilterText(c.filter);
            cursor.SetFiltered(true);
        }
        CursorView view(cursor);
        const CursorView::CountEstimate estimate = view.Estimate();
        EXPECT_FALSE(estimate.exact);
        EXPECT_EQ(estimate.spread, c.spread);
        if (c.spread) {
            EXPECT_NEAR(estimate.rows, c.rows, c.rows / 10);
        }
    }

    // A table whose row ids span a few windows is counted.
    store.connection.Execute(QStringLiteral("DELETE FROM ITEM WHERE ITEMID > 300"));
    Cursor small(&store.connection);
    small.SetTableName("ITEM");
    small.Open();
    small.SetFilterText("(TILA = 0)");
    small.SetFiltered(true);
    CursorView view(small);
    const CursorView::CountEstimate estimate = view.Estimate();
    EXPECT_TRUE(estimate.exact);
    EXPECT_EQ(estimate.rows, small.RecordCount());
    EXPECT_EQ(view.Count(), small.RecordCount()) << "the exact estimate is kept as the count";

    store.connection.Execute(QStringLiteral("DELETE FROM ITEM"));
    view.Follow(small);
    const CursorView::CountEstimate empty = view.Estimate();
    EXPECT_TRUE(empty.exact);
    EXPECT_EQ(empty.rows, 0);
}

// A view opened again over the same rows may give the estimate it gave
// before; any change since, by this copy or a commit of another, must show.
TEST_F(CursorViewTest, EstimatesAgainAfterEveryChangeOfTheRows) {
    Connection other;
    other.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
    const auto estimateOf = [this](Connection& connection, const char* filter) {
        Cursor cursor(&connection);
        cursor.SetTableName("ITEM");
        cursor.Open();
        cursor.SetFilterText(filter);
        cursor.SetFiltered(true);
        // As a list opens: the estimate and the first page under one read,
        // the page read with the estimate where the engine does so.
        const SharedRead together(&connection);
        CursorView view(cursor);
        std::optional<std::vector<ViewRow>> first;
        const CursorView::CountEstimate estimate = view.Estimate(200, first);
        EXPECT_TRUE(estimate.exact);
        EXPECT_EQ(view.Estimate().rows, estimate.rows);
        const std::vector<ViewRow> page = view.First(200);
        EXPECT_EQ(page.size(), static_cast<size_t>(estimate.rows));
        if (first) {
            EXPECT_EQ(first->size(), page.size());
            for (size_t i = 0; i < std::min(first->size(), page.size()); ++i)
                EXPECT_EQ((*first)[i].rowId, page[i].rowId);
        }
        return estimate.rows;
    };
    const std::int64_t live = estimateOf(store.connection, "(TILA = 0)");
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live);
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0) AND (GRP = 1)"), 17);

    // Another copy's commit.
    other.Execute(QStringLiteral("INSERT INTO ITEM (ITEMID, NAME, TILA, GRP) VALUES (101, 'X', 0, 1)"));
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live + 1);
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0) AND (GRP = 1)"), 18);
    other.Execute(QStringLiteral("UPDATE ITEM SET TILA = 1 WHERE ITEMID = 101"));
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live);

    // This copy's own changes, inside a transaction and after its rollback.
    store.connection.BeginTransaction();
    store.connection.Execute(QStringLiteral("UPDATE ITEM SET TILA = 0 WHERE ITEMID = 101"));
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live + 1);
    store.connection.Rollback();
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live);
    EXPECT_EQ(estimateOf(other, "(TILA = 0)"), live);

    // A server's transaction that began before the estimate and ends after
    // another that began later and ended before it. On SQLite the first
    // would keep the second from writing at all.
    if (!test::TestServer().isEmpty()) {
        Connection third;
        third.Open(store.path(), QStringLiteral("Orvel"), store.workPath());
        other.BeginTransaction();
        other.Execute(QStringLiteral("INSERT INTO ITEM (ITEMID, NAME, TILA, GRP) VALUES (102, 'Y', 0, 1)"));
        third.Execute(QStringLiteral("INSERT INTO ITEM (ITEMID, NAME, TILA, GRP) VALUES (103, 'Z', 1, 1)"));
        EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live);
        other.Commit();
        EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live + 1);
        third.Execute(QStringLiteral("DELETE FROM ITEM WHERE ITEMID IN (102, 103)"));
        EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live);

        // A session the server has ended meanwhile: the list opens on a new one.
        const RowSet backend = store.connection.Query(QStringLiteral("SELECT pg_backend_pid()"));
        ASSERT_EQ(backend.rows.size(), 1u);
        other.Query(QStringLiteral("SELECT pg_terminate_backend(CAST(? AS integer), 10000)"), {backend.rows[0][0]});
        EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), live);
    }

    // A table made again by this copy with the same name.
    store.connection.DropTable(QStringLiteral("ITEM"));
    store.connection.EnsureTable(ItemTable());
    EXPECT_EQ(estimateOf(store.connection, "(TILA = 0)"), 0);
}

// A unique index lets rows in whose fields hold the same values with an
// empty one among them; only the row id orders those. The server's index
// holds the fields alone and gives such rows in the order they were last
// stored: the first screen read with the estimate must still be the view's
// own first rows, also where a run of them crosses the screen's end.
TEST_F(CursorViewTest, FirstScreenWithTheEstimateOrdersEqualKeysByRow) {
    TableDef t;
    t.name = QStringLiteral("TIES");
    t.columns = {IntegerColumn("ID"), IntegerColumn("A"), IntegerColumn("B")};
    t.indexes = {MakeIndex("", "A;B", true, true), MakeIndex("IDX_B_DESC", "B DESC;A", true)};
    store.connection.EnsureTable(t);
    // (A, B) of rows 1 to 12: runs of (-, 1), (1, -), (-, -) and (2, -).
    const std::optional<int> none;
    const std::vector<std::pair<std::optional<int>, std::optional<int>>> keys{
        {none, 1},    {none, 1}, {1, none}, {1, 2},    {none, 1}, {none, none},
        {none, none}, {2, 1},    {1, none}, {none, 1}, {2, none}, {2, none}};
    {
        Cursor c(&store.connection);
        c.SetTableName("TIES");
        c.Open();
        TransactionScope scope(store.connection);
        for (size_t i = 0; i < keys.size(); ++i) {
            c.Append();
            c.FieldByName("ID").SetInteger(static_cast<std::int64_t>(i) + 1);
            if (keys[i].first)
                c.FieldByName("A").SetInteger(*keys[i].first);
            if (keys[i].second)
                c.FieldByName("B").SetInteger(*keys[i].second);
            c.Post();
        }
        scope.Commit();
    }
    // The first rows of each run stored again, after the others.
    store.connection.Execute(QStringLiteral("UPDATE TIES SET A = 1000 + ID WHERE ID IN (1, 3, 6, 11)"));
    store.connection.Execute(QStringLiteral("UPDATE TIES SET A = NULL WHERE ID IN (1, 6)"));
    store.connection.Execute(QStringLiteral("UPDATE TIES SET A = 1 WHERE ID = 3"));
    store.connection.Execute(QStringLiteral("UPDATE TIES SET A = 2 WHERE ID = 11"));
    for (const char* index : {"", "IDX_B_DESC"}) {
        for (const char* filter : {"", "(ID <> 2)"}) {
            Cursor cursor(&store.connection);
            cursor.SetTableName("TIES");
            cursor.SetIndexName(index);
            cursor.Open();
            cursor.SetFilterText(filter);
            cursor.SetFiltered(*filter != 0);
            const std::vector<std::int64_t> walked = Walk(cursor);
            for (int rows = 1; rows <= static_cast<int>(keys.size()) + 1; ++rows) {
                SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(index, filter).arg(rows).toStdString());
                CursorView view(cursor);
                std::optional<std::vector<ViewRow>> first;
                view.Estimate(rows, first);
                const std::vector<std::int64_t> expected(walked.begin(),
                                                         walked.begin() + std::min<size_t>(rows, walked.size()));
                EXPECT_EQ(Ids(first ? *first : view.First(rows)), expected);
            }
        }
    }
}

// The first screen read with the estimate holds each cell as the cursor
// reads it: an empty text apart from an empty field, negative and large
// numbers. On the server its rows come with the data mark in a hidden first
// column outside a transaction and without it inside one; read again after
// either, each result is read by its own columns.
TEST_F(CursorViewTest, FirstScreenWithTheEstimateReadsEachCellAsTheCursorDoes) {
    store.connection.Execute(QStringLiteral("UPDATE ITEM SET NAME = '' WHERE ITEMID IN (2, 5)"));
    store.connection.Execute(QStringLiteral("UPDATE ITEM SET SUB = -9007199254740993 WHERE ITEMID = 3"));
    store.connection.Execute(QStringLiteral("UPDATE ITEM SET GRP = -1 WHERE ITEMID = 6"));
    Cursor cursor(&store.connection);
    cursor.SetTableName("ITEM");
    cursor.Open();
    std::vector<std::vector<Value>> walked;
    for (cursor.First(); !cursor.Eof() && walked.size() < 12; cursor.Next()) {
        std::vector<Value> row;
        for (const char* field : {"ITEMID", "NAME", "TILA", "GRP", "SUB"})
            row.push_back(cursor.FieldByName(field).AsValue());
        walked.push_back(row);
    }
    ASSERT_EQ(walked.size(), 12u);
    ASSERT_TRUE(walked[1][1] == Value(QString())) << "an empty text stays a text";
    ASSERT_TRUE(walked[8][1].IsNull());
    ASSERT_TRUE(walked[2][4] == Value(static_cast<std::int64_t>(-9007199254740993LL)));
    ASSERT_TRUE(walked[5][3] == Value(-1));
    for (const bool inTransaction : {false, true, false}) {
        SCOPED_TRACE(inTransaction ? "inside a transaction" : "outside a transaction");
        std::optional<TransactionScope> scope;
        if (inTransaction)
            scope.emplace(store.connection);
        CursorView view(cursor);
        view.SetFields({QStringLiteral("NAME"), QStringLiteral("SUB"), QStringLiteral("GRP")});
        std::optional<std::vector<ViewRow>> first;
        view.Estimate(12, first);
        const std::vector<ViewRow> rows = first ? *first : view.First(12);
        ASSERT_EQ(rows.size(), walked.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            EXPECT_EQ(rows[i].rowId, walked[i][0].ToInt()) << i;
            EXPECT_TRUE(rows[i].At(view.FieldIndex(QStringLiteral("NAME"))) == walked[i][1]) << i;
            EXPECT_TRUE(rows[i].At(view.FieldIndex(QStringLiteral("GRP"))) == walked[i][3]) << i;
            EXPECT_TRUE(rows[i].At(view.FieldIndex(QStringLiteral("SUB"))) == walked[i][4]) << i;
        }
    }
}

} // namespace
} // namespace orvel::store
