#pragma once

#include "platform/store/cursor.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace orvel::store {

// One row as a view reads it: its hidden identity (the bookmark) and its
// column values in the table's order. A view that reads only some columns
// (SetFields) leaves the others null and ends the values with the last
// column it reads: a column past the end was not read.
struct ViewRow {
    std::int64_t rowId = 0;
    std::vector<Value> values;
    // The detail row's columns of a view with a page join (SetPageJoin), in
    // the join's order; all null for a row without a detail row. Empty for a
    // view without a join.
    std::vector<Value> joined;

    Bookmark bookmark() const { return Bookmark{rowId, rowId != 0}; }
    // The column's value; null for a column the view did not read.
    const Value& At(int column) const;
};

// A read-only view of an open cursor that a list pages through: it takes a
// copy of the cursor's table, index, range and filter and then reads pages of
// rows in that order without moving the cursor or holding any row but those
// it returns. Rows are found by key from a known row (after or before it), so
// a page anywhere in a large table costs one indexed statement; a page by
// position alone (a jump with the scroll bar) walks the index from the nearer
// end.
//
// The copy stays as taken: when the cursor's index, range or filter changes,
// Matches() turns false and the owner calls Follow() again. The connection
// must outlive the view. Every failure throws StoreError.
class CursorView {
public:
    CursorView();
    // Follows the cursor at once; the cursor must be open.
    explicit CursorView(const Cursor& cursor);
    ~CursorView();
    CursorView(const CursorView&) = delete;
    CursorView& operator=(const CursorView&) = delete;

    // Takes the cursor's table, index, range and filter (again) and forgets
    // the kept row count. Throws TableClosed when the cursor is not open.
    void Follow(const Cursor& cursor);
    // True when the cursor is open on the table, index, range and filter taken last.
    bool Matches(const Cursor& cursor) const;
    bool Valid() const { return valid_; }
    // Reads only these columns of each row (and the index's key fields, which
    // paging needs); the others read as null. A list shows a few columns of a
    // wide table, and every column read costs. Empty: every column. Kept
    // across Follow; an unknown name is left out.
    void SetFields(const QStringList& fields);

    // Columns of a detail row that a list shows beside each of its rows,
    // read in the same statement as the page (a left join) instead of a
    // second statement for the page's details. The detail table must have a
    // unique index of the key column alone, so that a row never meets more
    // than one detail row; otherwise, or when the table, the key or the view's
    // field is not declared, the view reads without the join (JoinActive()
    // false) and the rows carry no joined values.
    struct PageJoin {
        QString schema = QStringLiteral("main");
        QString table;
        // The detail table's key column, matched with the view's field.
        QString key;
        QString field;
        QStringList columns;
    };
    // Kept across Follow; an empty table drops the join.
    void SetPageJoin(const PageJoin& join);
    bool JoinActive() const { return shadow_.joinedColumns_ > 0; }

    const TableDef& Definition() const;
    // Position of the column, case-insensitive; -1 when there is none.
    int FieldIndex(const QString& name) const;

    // Rows inside the range and filter. The count is kept until Follow or
    // Recount, so paging does not count again.
    std::int64_t Count();
    std::int64_t Recount();
    // Rows inside the range and filter, counted no further than limit: the
    // cost is that of limit index entries at most. A result below limit is
    // the exact count and is kept as Count() would keep it.
    std::int64_t CountUpTo(std::int64_t limit);
    // Rows before, or after, the row in the view's order, counted no further
    // than limit (walking the index away from the row's key).
    std::int64_t CountBefore(const ViewRow& row, std::int64_t limit);
    std::int64_t CountAfter(const ViewRow& row, std::int64_t limit);
    // What Estimate found.
    struct CountEstimate {
        std::int64_t rows = 0;
        // Counted, not estimated: the table's row ids span a few windows only.
        bool exact = false;
        // Every window held a fair share of the view's rows, so the estimate
        // rests on samples from the whole table and not on one cluster of rows
        // (the newest ones, say) that a small view may have.
        bool spread = false;
    };
    // The rows inside the range and filter estimated from a few narrow row-id
    // windows spread over the table; its cost does not grow with the table.
    // Exact for a table of about a thousand rows. Opened again over rows that
    // have not changed (Driver::MarkOf), the view gives the estimate it gave.
    CountEstimate Estimate();
    std::int64_t EstimateCount() { return Estimate().rows; }
    // Estimate, and for a list that opens on its first row the rows that
    // AtOffset(false, 0, firstRows) gives, read with it where a round trip
    // costs (a server: the data mark and the rows in one while the estimate
    // is kept). first stays empty where they were not read; the caller then
    // reads them itself.
    CountEstimate Estimate(int firstRows, std::optional<std::vector<ViewRow>>& first);

    // Up to limit rows from the start, or the last rows (in index order).
    std::vector<ViewRow> First(int limit);
    std::vector<ViewRow> Last(int limit);
    // Up to limit rows right after the row, or right before it (in index
    // order, the nearest last). The row itself need not exist any more.
    std::vector<ViewRow> After(const ViewRow& row, int limit);
    std::vector<ViewRow> Before(const ViewRow& row, int limit);
    // Up to limit rows from the row's key on, the row itself first when it
    // still lies inside the range and filter with that key; one indexed read
    // that both checks a row held in memory and reads the rows below it.
    std::vector<ViewRow> From(const ViewRow& row, int limit);
    // From(row, limit) and Position(row, fromStart) in one statement: a list
    // that places a found row reads its screen and its row number in one
    // round trip to a server. position is set when rows come back; the first
    // row is the row itself only when it still lies in the view with its key.
    std::vector<ViewRow> FromWithPosition(const ViewRow& row, int limit, bool fromStart, std::int64_t* position);
    // Up to limit rows from the position (0 = the first row).
    std::vector<ViewRow> AtPosition(std::int64_t position, int limit);
    // Up to limit rows that start offset rows after the first row, or
    // (fromEnd) that end offset rows before the last one; in index order.
    // Costs offset + limit index entries, and no count.
    std::vector<ViewRow> AtOffset(bool fromEnd, std::int64_t offset, int limit);

    // Where the row's key lies between the keys of the first and the last
    // row, from 0 to 1: interpolated on the first key field in which they
    // differ (a number as it is, a text by its first characters after the
    // prefix both share). An estimate of the row's place that costs nothing.
    double KeyFraction(const ViewRow& row, const ViewRow& first, const ViewRow& last) const;
    // The order of two rows in the view's index: below 0 when a comes first,
    // 0 for the same key. Compared as both engines order the stored values
    // (nulls first, then numbers, then texts by their bytes, as text columns
    // are kept), so a row is placed against known rows without a statement.
    int CompareKeys(const ViewRow& a, const ViewRow& b) const;
    // Up to limit rows from the key that KeyFraction puts at the fraction:
    // one indexed seek.
    std::vector<ViewRow> AtFraction(double fraction, const ViewRow& first, const ViewRow& last, int limit);
    // The rows the cursor has read ahead when its last read reached the end
    // of its rows (after Last, or a Next that ran to the end), in index
    // order; empty otherwise.
    static std::vector<ViewRow> TrailingRows(const Cursor& cursor);

    // The bookmark's row when it exists inside the range and filter.
    std::optional<ViewRow> Read(const Bookmark& bookmark);
    // Rows before the row in the view's order, from the kept count: the row's
    // position. Meaningful for a row inside the view. fromStart: counted from
    // the first row where the key allows it, which costs less for a row in
    // the first half.
    std::int64_t Position(const ViewRow& row, bool fromStart = false);
    // The same for a bookmark; -1 when its row is gone or outside the view.
    std::int64_t Position(const Bookmark& bookmark);

private:
    static std::vector<ViewRow> ToViewRows(std::vector<Cursor::Row>&& rows);
    std::vector<ViewRow> Run(const QString& sql, const Params& params, bool reversed);
    std::vector<ViewRow> ReadRows(Statement& statement, bool reversed) const;
    // The text of AtOffset's statement.
    QString OffsetSql(bool fromEnd, std::int64_t offset, int limit) const;
    // Whether the view follows a unique index. A server keeps such an index
    // on its fields alone (the row id after them would let two rows with the
    // same fields in), so an order that ends in the row id sorts the rows the
    // index gives; the first screen is then read in the index's order and
    // rows of equal fields put in row-id order here.
    bool UniqueIndexOrder() const;
    // The first limit rows in the order of the index's fields alone.
    QString IndexFieldsFirstSql(int limit);
    // Puts rows read by IndexFieldsFirstSql (limit + 1 asked) in the view's
    // order and keeps limit of them; false when rows of the same fields run
    // on past them, whose order only the row id tells.
    bool SettleTies(std::vector<ViewRow>& rows, int limit) const;
    // Estimate's figures kept under the mark, or computed and kept under it.
    CountEstimate EstimateUnder(const std::optional<DataMark>& mark);
    QString Where(const QString& extra) const;
    // Estimate's sampling, which Estimate skips while the rows are unchanged.
    CountEstimate EstimateFromRows();
    // The text of Estimate's first statement.
    QString EstimateSql() const;
    // The select of the chosen fields (SetFields) on the followed table.
    void ApplyFields();
    // The select of the chosen fields with the page join's columns after
    // them (SetPageJoin), the row id then named with its table; empty
    // without a join that can be made.
    // columnsKey names the columns selected gives, for the texts kept.
    QString JoinedSelect(const QString& columnsKey, const std::function<QStringList()>& selected);
    // JoinedSelect's select text, made from the detail table's layout; empty
    // when the join cannot be made. field: the view's column matched.
    QString BuildJoinedSelect(const QStringList& selected, int field) const;
    std::vector<ViewRow> FetchFrom(const ViewRow& row, bool forward, int limit);
    std::int64_t CountFrom(const ViewRow& row, bool forward, std::int64_t limit);
    // The count of the rows from the key on (or before it) as two counts,
    // past the leading key field and equal to it; empty when the key does
    // not allow it.
    QString SplitCount(const std::vector<Value>& values, bool before, Params& params) const;
    // The count Position runs for the row's key: the rows before it when
    // fromStart stays set, otherwise (fromStart cleared) the rows from it to
    // the end.
    QString PositionCount(const std::vector<Value>& values, bool* fromStart, Params& params) const;
    // The key field that KeyFraction interpolates on; -1 when the two rows'
    // keys do not differ.
    struct KeyScale;
    KeyScale ScaleOf(const ViewRow& first, const ViewRow& last) const;

    // Holds the copied state; never opened, so it reads nothing by itself and
    // locks nothing. Its private key conditions are reused as they are.
    Cursor shadow_;
    QStringList fields_;
    PageJoin join_;
    // The row id as the view's statements name it.
    QString rowIdSql_;
    bool valid_ = false;
    std::optional<std::int64_t> count_;
};

} // namespace orvel::store
