#include "platform/store/cursor_view.h"

#include "platform/store/store_error.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace orvel::store {

namespace {

// A text key becomes a number from its first characters after the prefix
// that the two ends share, each character ranked on a scale that keeps the
// engines' order (code points) and spends most of its steps on the printable
// ASCII that keys mostly hold.
constexpr int kTextDigits = 6;
constexpr double kTextRadix = 128;
constexpr int kTopCodePoint = 0x24F; // the Latin blocks; anything higher ranks last

double RankOf(char16_t c) {
    if (c < 32)
        return 0;
    if (c < 127)
        return c - 31; // 1..95
    if (c >= kTopCodePoint)
        return kTextRadix - 1;
    return 96 + std::floor((c - 127) * 31.0 / (kTopCodePoint - 127));
}

char16_t CharOfRank(int rank) {
    if (rank <= 0)
        return 0;
    if (rank < 96)
        return static_cast<char16_t>(rank + 31);
    return static_cast<char16_t>(127 + std::ceil((rank - 96) * (kTopCodePoint - 127) / 31.0));
}

double TextScalar(const QString& text, qsizetype from) {
    double scalar = 0;
    double weight = 1;
    for (int k = 0; k < kTextDigits; ++k) {
        weight /= kTextRadix;
        const qsizetype at = from + k;
        if (at >= text.size())
            break;
        scalar += RankOf(text.at(at).unicode()) * weight;
    }
    return scalar;
}

QString TextOfScalar(const QString& prefix, double scalar) {
    QString text = prefix;
    for (int k = 0; k < kTextDigits; ++k) {
        scalar *= kTextRadix;
        const int rank = std::clamp(static_cast<int>(std::floor(scalar)), 0, static_cast<int>(kTextRadix) - 1);
        scalar -= rank;
        const char16_t c = CharOfRank(rank);
        if (c == 0)
            break;
        text += QChar(c);
    }
    return text;
}

// Keys that run on in digits after the shared prefix ("YRITYS 0500000")
// read as a decimal fraction of their digits: on the scale above the ten
// digits are a few steps of 128, so a guess between two such keys would
// land on one digit's first key for a tenth of the scroll bar.
constexpr int kDecimalDigits = 12;

bool IsAsciiDigit(QChar c) {
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

double DecimalScalar(const QString& text, qsizetype from) {
    double scalar = 0;
    double weight = 1;
    for (qsizetype at = from; at < text.size() && at < from + kDecimalDigits && IsAsciiDigit(text.at(at)); ++at) {
        weight /= 10;
        scalar += (text.at(at).unicode() - u'0') * weight;
    }
    return scalar;
}

QString TextOfDecimal(const QString& prefix, double scalar) {
    QString digits;
    for (int k = 0; k < kDecimalDigits; ++k) {
        scalar *= 10;
        const int digit = std::clamp(static_cast<int>(std::floor(scalar)), 0, 9);
        scalar -= digit;
        digits += QChar(u'0' + digit);
    }
    // Trailing zeros would only push the seek past the key that ends there.
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0')))
        digits.chop(1);
    return prefix + digits;
}

bool IsText(ColumnType type) {
    return type == ColumnType::Text || type == ColumnType::Memo;
}

// Null, numbers, texts, blobs: the engines' order of the kinds.
int KindRank(Value::Kind kind) {
    switch (kind) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Integer:
    case Value::Kind::Real:
        return 1;
    case Value::Kind::Text:
        return 2;
    case Value::Kind::Blob:
        return 3;
    }
    return 3;
}

int CompareStored(const Value& a, const Value& b) {
    const int ranks = KindRank(a.GetKind()) - KindRank(b.GetKind());
    if (ranks != 0)
        return ranks < 0 ? -1 : 1;
    switch (a.GetKind()) {
    case Value::Kind::Null:
        return 0;
    case Value::Kind::Integer:
    case Value::Kind::Real:
        if (a.GetKind() == Value::Kind::Integer && b.GetKind() == Value::Kind::Integer)
            return a.ToInt() < b.ToInt() ? -1 : (a.ToInt() > b.ToInt() ? 1 : 0);
        return a.ToDouble() < b.ToDouble() ? -1 : (a.ToDouble() > b.ToDouble() ? 1 : 0);
    case Value::Kind::Text:
    case Value::Kind::Blob: {
        // Byte order: QByteArray compares as unsigned bytes.
        const int order = a.StoredBytes().compare(b.StoredBytes());
        return order < 0 ? -1 : (order > 0 ? 1 : 0);
    }
    }
    return 0;
}

} // namespace

struct CursorView::KeyScale {
    int part = -1;
    bool text = false;
    // A text whose ends both go on in digits after the prefix.
    bool decimal = false;
    QString prefix;
    double low = 0;
    double high = 0;
    double Of(const Value& value) const {
        if (value.IsNull())
            return low;
        if (!text)
            return value.ToDouble();
        const QString s = value.ToString();
        if (!s.startsWith(prefix))
            return s < prefix ? low : high;
        return decimal ? DecimalScalar(s, prefix.size()) : TextScalar(s, prefix.size());
    }
};

std::int64_t CursorView::CountUpTo(std::int64_t limit) {
    Definition();
    // The limit inside the subquery stops the walk, and the order makes it
    // the list's own index that is walked.
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + shadow_.tableSql_ + Where({}) +
                        QStringLiteral(" ORDER BY ") + shadow_.orderBy_[0] +
                        QStringLiteral(" LIMIT %1) AS bounded").arg(limit);
    const RowSet rows = shadow_.connection_->Query(sql, shadow_.baseParams_);
    const std::int64_t counted = rows.rows.empty() ? 0 : rows.rows[0][0].ToInt();
    if (counted < limit)
        count_ = counted;
    return counted;
}

std::int64_t CursorView::CountFrom(const ViewRow& row, bool forward, std::int64_t limit) {
    Definition();
    const Cursor::Row key{row.rowId, row.values, {}};
    const std::vector<Value> values = shadow_.KeyValues(key);
    const int bound = static_cast<int>(std::min<std::int64_t>(limit, INT_MAX));
    Params params;
    QString sql;
    if (!forward) {
        const QString before = shadow_.BeforeSelect(values, false, true, {}, {}, bound, params);
        if (!before.isEmpty())
            sql = QStringLiteral("SELECT COUNT(*) FROM (") + before + QStringLiteral(") AS bounded");
    }
    if (sql.isEmpty()) {
        params = shadow_.baseParams_;
        const QString condition = shadow_.RowKeyCondition(shadow_.keyParts_, values, forward, false, params);
        sql = QStringLiteral("SELECT COUNT(*) FROM (SELECT 1 FROM ") + shadow_.tableSql_ + Where(condition) +
              QStringLiteral(" ORDER BY ") + shadow_.orderBy_[forward ? 0 : 1] +
              QStringLiteral(" LIMIT %1) AS bounded").arg(bound);
    }
    const RowSet rows = shadow_.connection_->Query(sql, params);
    return rows.rows.empty() ? 0 : rows.rows[0][0].ToInt();
}

std::int64_t CursorView::CountBefore(const ViewRow& row, std::int64_t limit) {
    return CountFrom(row, false, limit);
}

std::int64_t CursorView::CountAfter(const ViewRow& row, std::int64_t limit) {
    return CountFrom(row, true, limit);
}

namespace {

// Four windows of 256 row ids spread over the table, enough for a scroll
// bar. The first quarter of each is read first: where those four samples
// agree (the view's rows are spread evenly, as a whole table or a group
// interleaved with others is) they are the estimate; otherwise the rest of
// each window is read too.
constexpr std::int64_t kWindows = 4;
constexpr std::int64_t kWidth = 256;
constexpr std::int64_t kFirstWidth = kWidth / 4;

} // namespace

QString CursorView::EstimateSql() const {
    const Dialect& dialect = shadow_.connection_->dialect();
    const QString rowId = dialect.RowId();
    const QString& table = shadow_.tableSql_;
    // One statement, as a list opens with it: the lowest and highest row id
    // (the engines find each lone MIN or MAX at the end of the index), the
    // first quarters of the windows, and the exact count of a table whose row
    // ids span no more than the windows do. Every window is counted by row id
    // alone with the range and filter checked on its rows: an index of the
    // filter would walk the whole range to find the few rows of a window.
    // The span decides which of the two counts runs: the engines test a
    // condition on the outer row once, before they walk any row.
    const QString span = QStringLiteral("(edges.hi - edges.lo + 1)");
    const QString small = QStringLiteral("%1 <= %2").arg(span).arg(kWindows * kWidth);
    const QString byRowId = QStringLiteral("(SELECT COUNT(*) FROM ") + dialect.ByRowIdOnly(table);
    QStringList columns{QStringLiteral("edges.lo"), QStringLiteral("edges.hi")};
    for (std::int64_t k = 0; k < kWindows; ++k) {
        const QString from =
            QStringLiteral("edges.lo + (%1 - %2) * %3 / %4").arg(span).arg(kWidth).arg(k).arg(kWindows - 1);
        columns << byRowId +
                       Where(QStringLiteral("NOT (%1) AND %2 >= %3 AND %2 < %3 + %4")
                                 .arg(small, rowId, from)
                                 .arg(kFirstWidth)) +
                       QLatin1Char(')');
    }
    // The exact count by whichever index the engine finds cheapest to walk.
    columns << QStringLiteral("(SELECT COUNT(*) FROM ") + table + Where(small) + QLatin1Char(')');
    return QStringLiteral("SELECT %1 FROM (SELECT (SELECT MIN(%2) FROM %3) AS lo, (SELECT MAX(%2) FROM %3) AS hi) "
                          "AS edges")
        .arg(columns.join(QStringLiteral(", ")), rowId, table);
}

namespace {

// The bound values of a view's conditions as a key: kind and value, so that
// 1 and '1' differ.
QString KeyOfParams(const Params& params) {
    QString key;
    for (const Value& value : params) {
        key += QChar(u'0' + static_cast<int>(value.GetKind()));
        key += value.GetKind() == Value::Kind::Real ? QString::number(value.ToDouble(), 'g', 17) : value.ToString();
        key += QChar(u'\x1f');
    }
    return key;
}

} // namespace

CursorView::CountEstimate CursorView::Estimate() {
    Definition();
    // A list opened again over rows nobody has changed since is estimated
    // as it was, which costs a look at the data mark instead of the samples.
    // Not inside a transaction: a rollback undoes rows without a mark of it.
    Connection& connection = *shadow_.connection_;
    if (connection.InTransaction())
        return EstimateFromRows();
    return EstimateUnder(connection.driver().MarkOf(shadow_.schema_));
}

CursorView::CountEstimate CursorView::Estimate(int firstRows, std::optional<std::vector<ViewRow>>& first) {
    first.reset();
    Definition();
    Connection& connection = *shadow_.connection_;
    if (firstRows <= 0 || connection.InTransaction() || !connection.driver().MarksWithRead())
        return Estimate();
    // The mark is read before the rows, so a kept estimate is never older
    // than the first screen it goes with; after a change the estimate is
    // taken afresh once the rows are in.
    const bool byIndexFields = UniqueIndexOrder();
    StatementLease statement =
        connection.Prepare(byIndexFields ? IndexFieldsFirstSql(firstRows + 1) : OffsetSql(false, 0, firstRows));
    statement.BindAll(shadow_.baseParams_);
    const std::optional<DataMark> mark = connection.driver().MarkWith(shadow_.schema_, *statement);
    first = ReadRows(*statement, false);
    if (byIndexFields && !SettleTies(*first, firstRows))
        first = AtOffset(false, 0, firstRows);
    return EstimateUnder(mark);
}

bool CursorView::UniqueIndexOrder() const {
    // Without index fields the order is the row id alone, which every index walks.
    if (shadow_.keyParts_.size() < 2)
        return false;
    const IndexDef* index = shadow_.def_->FindIndex(shadow_.indexName_);
    return index != nullptr && index->unique;
}

QString CursorView::IndexFieldsFirstSql(int limit) {
    // The key parts are the index's fields and then the row id.
    Connection& connection = *shadow_.connection_;
    const QString order = connection.SqlText(QStringLiteral("index fields order\n") + shadow_.orderBy_[0], [this] {
        QStringList terms;
        for (size_t i = 0; i + 1 < shadow_.keyParts_.size(); ++i) {
            const Cursor::KeyPart& part = shadow_.keyParts_[i];
            terms << shadow_.connection_->dialect().OrderTerm(part.expression, part.descending);
        }
        return terms.join(QStringLiteral(", "));
    });
    return shadow_.selectFrom_ + Where({}) + QStringLiteral(" ORDER BY ") + order +
           QStringLiteral(" LIMIT %1").arg(limit);
}

bool CursorView::SettleTies(std::vector<ViewRow>& rows, int limit) const {
    const size_t fields = shadow_.keyParts_.size() - 1;
    const auto sameFields = [&](const ViewRow& a, const ViewRow& b) {
        for (size_t i = 0; i < fields; ++i) {
            const int column = shadow_.keyParts_[i].column;
            if (CompareStored(a.At(column), b.At(column)) != 0)
                return false;
        }
        return true;
    };
    const auto wanted = static_cast<size_t>(limit);
    // A run of equal fields that goes on past the screen may hold rows
    // with lower row ids beyond the rows read.
    if (rows.size() > wanted && sameFields(rows[wanted - 1], rows[wanted]))
        return false;
    if (rows.size() > wanted)
        rows.resize(wanted);
    for (size_t start = 0; start < rows.size();) {
        size_t end = start + 1;
        while (end < rows.size() && sameFields(rows[start], rows[end]))
            ++end;
        if (end - start > 1)
            std::sort(rows.begin() + static_cast<std::ptrdiff_t>(start),
                      rows.begin() + static_cast<std::ptrdiff_t>(end),
                      [](const ViewRow& a, const ViewRow& b) { return a.rowId < b.rowId; });
        start = end;
    }
    return true;
}

CursorView::CountEstimate CursorView::EstimateUnder(const std::optional<DataMark>& mark) {
    Connection& connection = *shadow_.connection_;
    if (!mark)
        return EstimateFromRows();
    const QString key = QStringLiteral("estimate\n") + shadow_.tableSql_ + QLatin1Char('\n') + shadow_.baseCondition_ +
                        QLatin1Char('\n') + KeyOfParams(shadow_.baseParams_);
    if (const std::vector<std::int64_t>* kept = connection.KeptFigures(key, *mark)) {
        const CountEstimate estimate{(*kept)[0], (*kept)[1] != 0, (*kept)[2] != 0};
        if (estimate.exact)
            count_ = estimate.rows;
        return estimate;
    }
    const CountEstimate estimate = EstimateFromRows();
    connection.KeepFigures(key, *mark, {estimate.rows, estimate.exact ? 1 : 0, estimate.spread ? 1 : 0});
    return estimate;
}

CursorView::CountEstimate CursorView::EstimateFromRows() {
    // A window with fewer of the view's rows than this is not a fair sample.
    constexpr std::int64_t kFairShare = kWidth / 32;
    const Dialect& dialect = shadow_.connection_->dialect();
    const QString rowId = dialect.RowId();
    const QString& table = shadow_.tableSql_;
    Params params;
    params.reserve(shadow_.baseParams_.size() * (kWindows + 1));
    for (std::int64_t k = 0; k <= kWindows; ++k)
        params << shadow_.baseParams_;
    // The filter's values are bound: one text serves every list of a table and filter.
    const QString sql =
        shadow_.connection_->SqlText(QStringLiteral("estimate\n") + table + QLatin1Char('\n') + shadow_.baseCondition_,
                                     [this] { return EstimateSql(); });
    const RowSet rows = shadow_.connection_->Query(sql, params);
    if (rows.rows.empty() || rows.rows[0][0].IsNull() || rows.rows[0][1].IsNull()) {
        count_ = 0;
        return CountEstimate{0, true, false};
    }
    const std::vector<Value>& row = rows.rows[0];
    const std::int64_t lo = row[0].ToInt();
    const std::int64_t spanned = row[1].ToInt() - lo + 1;
    if (spanned <= kWindows * kWidth) {
        count_ = row[2 + kWindows].ToInt();
        return CountEstimate{*count_, true, false};
    }
    std::int64_t inWindow[kWindows];
    std::int64_t matched = 0;
    for (int k = 0; k < kWindows; ++k) {
        inWindow[k] = row[static_cast<size_t>(2 + k)].ToInt();
        matched += inWindow[k];
    }
    const auto [fewest, most] = std::minmax_element(std::begin(inWindow), std::end(inWindow));
    // Agreeing samples: each window at least a quarter full of the view's
    // rows, and none more than an eighth of the mean from another. Rows
    // spread at random over the table rarely agree so closely, and a view of
    // a few rows here and there never does: both read the whole windows.
    const bool agree = *fewest >= kFirstWidth / 4 && (*most - *fewest) * kWindows * 8 <= matched;
    if (agree)
        return CountEstimate{matched * spanned / (kWindows * kFirstWidth), false, true};
    // The rest of each window, from the same edges.
    const QString byRowId = QStringLiteral("(SELECT COUNT(*) FROM ") + dialect.ByRowIdOnly(table);
    QStringList rest;
    Params restParams;
    for (std::int64_t k = 0; k < kWindows; ++k) {
        const std::int64_t from = lo + (spanned - kWidth) * k / (kWindows - 1);
        rest << byRowId + Where(QStringLiteral("%1 >= ? AND %1 < ?").arg(rowId)) + QLatin1Char(')');
        restParams << shadow_.baseParams_ << Value(from + kFirstWidth) << Value(from + kWidth);
    }
    const RowSet restRows =
        shadow_.connection_->Query(QStringLiteral("SELECT ") + rest.join(QStringLiteral(", ")), restParams);
    if (restRows.rows.empty())
        throw StoreError(ErrorCode::General, QStringLiteral("Counting the rows of %1 gave no result").arg(table));
    CountEstimate estimate;
    estimate.spread = true;
    matched = 0;
    for (int k = 0; k < kWindows; ++k) {
        const std::int64_t whole = inWindow[k] + restRows.rows[0][static_cast<size_t>(k)].ToInt();
        matched += whole;
        estimate.spread = estimate.spread && whole >= kFairShare;
    }
    estimate.rows = matched * spanned / (kWindows * kWidth);
    return estimate;
}

QString CursorView::OffsetSql(bool fromEnd, std::int64_t offset, int limit) const {
    return shadow_.selectFrom_ + Where({}) + QStringLiteral(" ORDER BY ") + shadow_.orderBy_[fromEnd ? 1 : 0] +
           QStringLiteral(" LIMIT %1 OFFSET %2").arg(limit).arg(std::max<std::int64_t>(offset, 0));
}

std::vector<ViewRow> CursorView::AtOffset(bool fromEnd, std::int64_t offset, int limit) {
    Definition();
    if (limit <= 0)
        return {};
    return Run(OffsetSql(fromEnd, offset, limit), shadow_.baseParams_, fromEnd);
}

CursorView::KeyScale CursorView::ScaleOf(const ViewRow& first, const ViewRow& last) const {
    KeyScale scale;
    const Cursor::Row a{first.rowId, first.values, {}};
    const Cursor::Row b{last.rowId, last.values, {}};
    const std::vector<Value> low = shadow_.KeyValues(a);
    const std::vector<Value> high = shadow_.KeyValues(b);
    for (size_t i = 0; i < low.size(); ++i) {
        if (low[i] == high[i])
            continue;
        const int column = shadow_.keyParts_[i].column;
        scale.part = static_cast<int>(i);
        scale.text = column >= 0 && IsText(shadow_.def_->columns[column].type);
        if (scale.text) {
            const QString x = low[i].ToString();
            const QString y = high[i].ToString();
            qsizetype shared = 0;
            while (shared < x.size() && shared < y.size() && x.at(shared) == y.at(shared))
                ++shared;
            scale.prefix = x.left(shared);
            scale.decimal =
                shared < x.size() && shared < y.size() && IsAsciiDigit(x.at(shared)) && IsAsciiDigit(y.at(shared));
        }
        scale.low = scale.Of(low[i]);
        scale.high = scale.Of(high[i]);
        if (scale.low == scale.high)
            continue; // differs beyond what the scale sees: try the next field
        return scale;
    }
    return KeyScale{};
}

double CursorView::KeyFraction(const ViewRow& row, const ViewRow& first, const ViewRow& last) const {
    const KeyScale scale = ScaleOf(first, last);
    if (scale.part < 0)
        return 0;
    const Cursor::Row key{row.rowId, row.values, {}};
    const double value = scale.Of(shadow_.KeyValues(key)[static_cast<size_t>(scale.part)]);
    return std::clamp((value - scale.low) / (scale.high - scale.low), 0.0, 1.0);
}

int CursorView::CompareKeys(const ViewRow& a, const ViewRow& b) const {
    for (const Cursor::KeyPart& part : shadow_.keyParts_) {
        int order = 0;
        if (part.column < 0) {
            order = a.rowId < b.rowId ? -1 : (a.rowId > b.rowId ? 1 : 0);
        } else {
            const auto column = static_cast<size_t>(part.column);
            order = CompareStored(a.values.at(column), b.values.at(column));
        }
        if (order != 0)
            return part.descending ? -order : order;
    }
    return 0;
}

std::vector<ViewRow> CursorView::AtFraction(double fraction, const ViewRow& first, const ViewRow& last, int limit) {
    Definition();
    const KeyScale scale = ScaleOf(first, last);
    if (scale.part < 0)
        return First(limit);
    const double target = scale.low + std::clamp(fraction, 0.0, 1.0) * (scale.high - scale.low);
    const Cursor::Row a{first.rowId, first.values, {}};
    std::vector<Value> values = shadow_.KeyValues(a);
    values.resize(static_cast<size_t>(scale.part) + 1);
    const int column = shadow_.keyParts_[static_cast<size_t>(scale.part)].column;
    const ColumnType type = column < 0 ? ColumnType::Integer : shadow_.def_->columns[column].type;
    if (scale.text)
        values.back() = Value(scale.decimal ? TextOfDecimal(scale.prefix, target) : TextOfScalar(scale.prefix, target));
    else if (type == ColumnType::Float || type == ColumnType::Time || type == ColumnType::DateTime)
        values.back() = Value(target);
    else
        values.back() = Value(static_cast<std::int64_t>(std::floor(target)));
    const std::vector<Cursor::KeyPart> parts(shadow_.keyParts_.begin(), shadow_.keyParts_.begin() + scale.part + 1);
    Params params;
    const QString condition = shadow_.RowKeyCondition(parts, values, true, true, params);
    std::vector<ViewRow> rows =
        ToViewRows(shadow_.Fetch(Cursor::Direction::Forward, nullptr, false, limit, condition, params));
    // A key past the last one (rounding): the last rows.
    return rows.empty() ? Last(limit) : rows;
}

std::vector<ViewRow> CursorView::TrailingRows(const Cursor& cursor) {
    if (!cursor.Active() || cursor.State() != CursorState::Browse || !cursor.bufferAtEnd_ || cursor.buffer_.empty())
        return {};
    std::vector<ViewRow> rows;
    rows.reserve(cursor.buffer_.size());
    for (const Cursor::Row& row : cursor.buffer_)
        rows.push_back(ViewRow{row.rowId, row.values, {}});
    return rows;
}

} // namespace orvel::store
