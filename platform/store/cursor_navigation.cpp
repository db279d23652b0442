#include "platform/store/cursor.h"

#include "platform/store/store_error.h"

#include <algorithm>
#include <array>
#include <vector>

namespace orvel::store {

namespace {
constexpr int kFirstChunk = 128;
constexpr int kMaxChunk = 2048;
// Columns of a row whose places ReadColumns keeps on the stack.
constexpr size_t kStackTargets = 32;
} // namespace

// Leaves row untouched when the row is gone.
bool Cursor::ReadRow(std::int64_t rowId, Row* row, bool forEdit) {
    CachedSql& read = forEdit ? lockedReadRow_ : readRow_;
    StatementLease statement = connection_->Prepare(read.sql, read.ref);
    statement->Bind(1, Value(rowId));
    if (!statement->Step())
        return false;
    row->rowId = rowId;
    ReadColumns(*statement, *row);
    return true;
}

// The table's columns follow the row id in every select of the cursor.
void Cursor::ReadColumns(Statement& statement, Row& row) const {
    const size_t columns = static_cast<size_t>(def_->columns.size());
    // Every column of the row read in one call, so that the engine may keep
    // the row's texts together. The places on the stack for a list's few
    // columns: a page reads many rows.
    const size_t wanted =
        (readColumns_.empty() ? columns : readColumns_.size()) + static_cast<size_t>(std::max(joinedColumns_, 0));
    std::array<Value*, kStackTargets> near{};
    std::vector<Value*> far;
    if (wanted > near.size())
        far.resize(wanted);
    Value** targets = far.empty() ? near.data() : far.data();
    size_t placed = 0;
    if (readColumns_.empty()) {
        row.values.resize(columns);
        for (Value& value : row.values)
            targets[placed++] = &value;
    } else {
        // Sorted: the row ends with the last column read, and the table's wide
        // rest is neither filled nor freed for every row of a page.
        row.values.clear();
        row.values.resize(std::min(columns, static_cast<size_t>(readColumns_.back()) + 1));
        for (const int column : readColumns_)
            targets[placed++] = &row.values[static_cast<size_t>(column)];
    }
    if (joinedColumns_ > 0) {
        row.joined.resize(static_cast<size_t>(joinedColumns_));
        for (Value& value : row.joined)
            targets[placed++] = &value;
    }
    statement.ColumnsInto(1, targets, static_cast<int>(placed));
}

int Cursor::ResultPosition(int column) const {
    if (column < 0)
        return 1;
    if (readColumns_.empty())
        return column + 2;
    const auto found = std::find(readColumns_.begin(), readColumns_.end(), column);
    return static_cast<int>(found - readColumns_.begin()) + 2;
}

void Cursor::SetEmpty() {
    pending_ = PendingMove::None;
    buffer_.clear();
    pos_ = -1;
    bufferAtStart_ = bufferAtEnd_ = true;
    bof_ = eof_ = true;
}

Cursor::Row& Cursor::ReuseSingle() {
    pending_ = PendingMove::None;
    buffer_.resize(1);
    pos_ = 0;
    bufferAtStart_ = bufferAtEnd_ = false;
    bof_ = eof_ = false;
    nextChunk_ = kFirstChunk;
    return buffer_.front();
}

void Cursor::PlaceSingle(Row row) {
    pending_ = PendingMove::None;
    buffer_.clear();
    buffer_.push_back(std::move(row));
    pos_ = 0;
    bufferAtStart_ = bufferAtEnd_ = false;
    bof_ = eof_ = false;
    nextChunk_ = kFirstChunk;
}

void Cursor::First() {
    CheckBrowseMode();
    MovePending(PendingMove::First, kFirstChunk);
}

void Cursor::MovePending(PendingMove move, int chunk) {
    buffer_.clear();
    pos_ = -1;
    bufferAtStart_ = bufferAtEnd_ = false;
    pending_ = move;
    pendingChunk_ = chunk;
}

void Cursor::ReadPending() const {
    // Only the reading of the position was put off; to the caller it is the
    // cursor's state as it stood, so a const cursor reads it too.
    auto* self = const_cast<Cursor*>(this);
    // The rows kept by batched appends are written before the position is
    // used: the current row may be one of them.
    self->FlushAppends();
    if (pending_ == PendingMove::None)
        return;
    if (pending_ == PendingMove::First)
        self->Rewind(pendingChunk_);
    else
        self->ReadLast(pendingChunk_);
}

void Cursor::Rewind(int chunk) {
    nextChunk_ = chunk;
    buffer_ = Fetch(Direction::Forward, nullptr, false, nextChunk_);
    pending_ = PendingMove::None;
    if (buffer_.empty()) {
        SetEmpty();
        return;
    }
    bufferAtStart_ = true;
    bufferAtEnd_ = static_cast<int>(buffer_.size()) < nextChunk_;
    pos_ = 0;
    bof_ = true;
    eof_ = false;
}

void Cursor::Last() {
    CheckBrowseMode();
    // Last is mostly a jump to the end of a list, whose grid reads the last
    // screen through a view of the fields it shows: whole rows here would be
    // read twice. A walk back from there grows its batches.
    MovePending(PendingMove::Last, kSettleChunk);
}

void Cursor::ReadLast(int chunk) {
    nextChunk_ = chunk;
    buffer_ = Fetch(Direction::Backward, nullptr, false, nextChunk_);
    pending_ = PendingMove::None;
    if (buffer_.empty()) {
        SetEmpty();
        return;
    }
    bufferAtEnd_ = true;
    bufferAtStart_ = static_cast<int>(buffer_.size()) < nextChunk_;
    pos_ = static_cast<int>(buffer_.size()) - 1;
    bof_ = false;
    eof_ = true;
}

void Cursor::Next() {
    CheckBrowseMode();
    Settle();
    if (pos_ < 0) {
        eof_ = true;
        return;
    }
    if (pos_ + 1 < static_cast<int>(buffer_.size())) {
        ++pos_;
        bof_ = eof_ = false;
        return;
    }
    if (!bufferAtEnd_) {
        nextChunk_ = std::min(nextChunk_ * 4, kMaxChunk);
        std::vector<Row> rows = Fetch(Direction::Forward, &buffer_.back(), false, nextChunk_);
        if (!rows.empty()) {
            const bool atEnd = static_cast<int>(rows.size()) < nextChunk_;
            buffer_ = std::move(rows);
            pos_ = 0;
            bufferAtStart_ = false;
            bufferAtEnd_ = atEnd;
            bof_ = eof_ = false;
            return;
        }
        bufferAtEnd_ = true;
    }
    eof_ = true;
}

void Cursor::Prior() {
    CheckBrowseMode();
    Settle();
    if (pos_ < 0) {
        bof_ = true;
        return;
    }
    if (pos_ > 0) {
        --pos_;
        bof_ = eof_ = false;
        return;
    }
    if (!bufferAtStart_) {
        nextChunk_ = std::min(nextChunk_ * 4, kMaxChunk);
        std::vector<Row> rows = Fetch(Direction::Backward, &buffer_.front(), false, nextChunk_);
        if (!rows.empty()) {
            const bool atStart = static_cast<int>(rows.size()) < nextChunk_;
            buffer_ = std::move(rows);
            pos_ = static_cast<int>(buffer_.size()) - 1;
            bufferAtEnd_ = false;
            bufferAtStart_ = atStart;
            bof_ = eof_ = false;
            return;
        }
        bufferAtStart_ = true;
    }
    bof_ = true;
}

bool Cursor::IsEmpty() const {
    Settle();
    return buffer_.empty();
}

std::int64_t Cursor::RecordCount() {
    RequireActive();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1").arg(tableSql_);
    if (!baseCondition_.isEmpty())
        sql += QStringLiteral(" WHERE ") + baseCondition_;
    const RowSet rows = connection_->Query(sql, baseParams_);
    return rows.rows.empty() ? 0 : rows.rows[0][0].ToInt();
}

std::vector<Value> Cursor::Aggregates(const QStringList& expressions) {
    RequireActive();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(expressions.join(QStringLiteral(", ")), tableSql_);
    if (!baseCondition_.isEmpty())
        sql += QStringLiteral(" WHERE ") + baseCondition_;
    RowSet rows = connection_->Query(sql, baseParams_);
    return rows.rows.empty() ? std::vector<Value>(static_cast<std::size_t>(expressions.size()))
                             : std::move(rows.rows[0]);
}

void Cursor::Refresh() {
    CheckBrowseMode();
    Settle();
    if (pos_ < 0) {
        First();
        return;
    }
    const Row current = buffer_[pos_];
    std::vector<Row> rows = Fetch(Direction::Forward, &current, true, kFirstChunk);
    if (rows.empty()) {
        Last();
        return;
    }
    const bool atEnd = static_cast<int>(rows.size()) < kFirstChunk;
    buffer_ = std::move(rows);
    pos_ = 0;
    bufferAtStart_ = false;
    bufferAtEnd_ = atEnd;
    bof_ = eof_ = false;
}

} // namespace orvel::store
