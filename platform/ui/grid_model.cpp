#include "platform/ui/grid_model.h"

#include "platform/store/store_error.h"

#include <QBrush>
#include <QColor>
#include <QLoggingCategory>

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>
#include <utility>

Q_LOGGING_CATEGORY(lcUi, "orvel.ui")

namespace orvel {

namespace {

class ViewRowValues final : public GridRowValues {
public:
    ViewRowValues(const store::ViewRow& row, const store::CursorView& view,
                  const std::vector<GridModel::ResolvedField>& resolved)
        : row_(row), view_(view), resolved_(resolved) {}
    store::Value Field(const QString& name) const override {
        // The few fields a column names were placed when the view took its
        // fields; a name compared with them costs no hashing and no
        // upper-casing, which a cell painted thousands of times would pay.
        int index = -1;
        for (const GridModel::ResolvedField& field : resolved_) {
            if (field.name == name) {
                index = field.index;
                break;
            }
        }
        return row_.At(index >= 0 ? index : view_.FieldIndex(name));
    }

private:
    const store::ViewRow& row_;
    const store::CursorView& view_;
    const std::vector<GridModel::ResolvedField>& resolved_;
};

// "d.M.yyyy" built by hand: QDate::toString parses its format for every cell
// a grid paints.
// Written digit by digit: a list paints a date in every row of a screen,
// and three numbers and an argument made it cost more than reading the row.
QString DayNumberText(int dayNumber) {
    int year = 0;
    int month = 0;
    int day = 0;
    store::DateOfDayNumber(dayNumber).getDate(&year, &month, &day);
    if (year < 0 || year > 9999)
        return QString::number(day) + QLatin1Char('.') + QString::number(month) + QLatin1Char('.') +
               QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
    char16_t text[10];
    qsizetype length = 0;
    const auto put = [&](int number) {
        if (number >= 10)
            text[length++] = static_cast<char16_t>(u'0' + number / 10);
        text[length++] = static_cast<char16_t>(u'0' + number % 10);
    };
    put(day);
    text[length++] = u'.';
    put(month);
    text[length++] = u'.';
    for (int divisor = 1000; divisor > 0; divisor /= 10)
        text[length++] = static_cast<char16_t>(u'0' + year / divisor % 10);
    return QString(reinterpret_cast<const QChar*>(text), length);
}

// The cell's text moved into the variant: a copy would count the text's
// references up and down again for every cell a grid paints.
QVariant TextCell(QString text) {
    QVariant cell{QMetaType::fromType<QString>()};
    *static_cast<QString*>(cell.data()) = std::move(text);
    return cell;
}

bool IsNumberType(store::ColumnType type) {
    using store::ColumnType;
    return type == ColumnType::Integer || type == ColumnType::SmallInt || type == ColumnType::Float ||
           type == ColumnType::AutoInc;
}

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

GridModel::~GridModel() = default;

void GridModel::SetColumns(GridColumns columns) {
    beginResetModel();
    columns_ = std::move(columns);
    ResolveColumns();
    endResetModel();
}

void GridModel::AddColumn(GridColumn column) {
    const int at = static_cast<int>(columns_.size());
    beginInsertColumns({}, at, at);
    columns_.push_back(std::move(column));
    ResolveColumns();
    endInsertColumns();
}

void GridModel::SetPageReadHook(PageReadHook hook, QStringList reads) {
    pageRead_ = std::move(hook);
    pageReadFields_ = std::move(reads);
    ResolveColumns();
}

void GridModel::SetPageJoin(const store::CursorView::PageJoin& join) {
    view_.SetPageJoin(join);
    // Rows read before carry no joined values.
    DropPages();
}

void GridModel::SetFirstScreenJoin(const store::CursorView::PageJoin& join) {
    firstScreenJoin_ = join;
    firstScreenView_.reset();
}

bool GridModel::ReadFirstScreen() {
    // A view that joins every page reads this one so too.
    if (firstScreenJoin_.table.isEmpty() || cursor_ == nullptr || view_.JoinActive())
        return false;
    try {
        if (!firstScreenView_ || firstScreenFields_ != readFields_) {
            // Made again only when the grid's fields change: the view reads
            // the rows view_ reads, with the same fields, in the same order.
            firstScreenView_ = std::make_unique<store::CursorView>();
            firstScreenView_->SetPageJoin(firstScreenJoin_);
            firstScreenView_->SetFields(readFields_);
            firstScreenFields_ = readFields_;
        }
        firstScreenView_->Follow(*cursor_);
        if (!firstScreenView_->JoinActive())
            return false;
        std::vector<store::ViewRow> rows = firstScreenView_->AtOffset(false, 0, std::min(PageSize(0), rowCount_));
        if (rows.empty())
            return false;
        StorePage(0, Page{std::move(rows)});
        return true;
    } catch (const store::StoreError& error) {
        // Read again as any page is read.
        qCWarning(lcUi) << "grid first screen of" << cursor_->TableName() << "failed:" << error.message();
        return false;
    }
}

QStringList GridModel::ReadFields() const {
    QStringList fields;
    if (pageRead_) {
        if (pageReadFields_.isEmpty())
            return {};
        fields << pageReadFields_;
    }
    for (const GridColumn& column : columns_) {
        if (!column.computed())
            fields << column.field;
        else if (column.reads.isEmpty() && !column.readsNoField)
            return {};
        else
            fields << column.reads;
    }
    // A grid of no columns yet reads whole rows, as before it had any.
    return fields;
}

void GridModel::ResolveColumns() {
    sourceIndex_.assign(columns_.size(), -1);
    readIndex_.assign(columns_.size(), {});
    const QStringList fields = ReadFields();
    if (fields != readFields_) {
        // Rows read before hold other fields.
        readFields_ = fields;
        view_.SetFields(fields);
        DropPages();
    }
    if (!view_.Valid())
        return;
    for (size_t i = 0; i < columns_.size(); ++i) {
        const GridColumn& column = columns_[i];
        if (!column.computed()) {
            sourceIndex_[i] = view_.FieldIndex(column.field);
            continue;
        }
        for (const QString& name : column.reads) {
            const int index = view_.FieldIndex(name);
            if (index >= 0)
                readIndex_[i].push_back(ResolvedField{name, index});
        }
    }
}

void GridModel::SetCursor(store::Cursor* cursor) {
    cursor_ = cursor;
    Refresh();
}

void GridModel::Reset() {
    DropPages();
    rowCount_ = 0;
    exact_ = true;
    estimatedRows_ = 0;
    middleRow_.reset();
    startZoneEdge_.reset();
    endZoneEdge_.reset();
    currentRow_ = -1;
}

void GridModel::DropPages() {
    pages_.clear();
    recent_.clear();
    pageShift_ = 0;
}

void GridModel::Refresh() {
    const int rowBefore = currentRow_;
    beginResetModel();
    Reset();
    try {
        if (cursor_ != nullptr && cursor_->Active()) {
            // The count and the first screen, which a list opened on its
            // first row shows at once, under one read of the files.
            const store::SharedRead together(cursor_->connection());
            view_.Follow(*cursor_);
            ResolveColumns();
            const bool firstScreen = cursor_->Pending() == store::Cursor::PendingMove::First;
            std::optional<std::vector<store::ViewRow>> first;
            rowCount_ =
                static_cast<int>(std::min<std::int64_t>(CountRows(firstScreen ? pageRows_ : 0, first), INT_MAX));
            if (rowCount_ > 0 && firstScreen && first) {
                // Read with the count: a page as ReadPage gives it.
                first->resize(std::min(first->size(), static_cast<size_t>(std::min(PageSize(0), rowCount_))));
                StorePage(0, Page{std::move(*first)});
            } else if (rowCount_ > 0 && firstScreen && !ReadFirstScreen()) {
                LoadPage(0);
            }
            // The cursor's rows read before this refresh are not taken as pages.
            // A cursor at an end it has not read yet is not made to read it.
            const store::Bookmark bookmark =
                cursor_->Pending() == store::Cursor::PendingMove::None ? cursor_->GetBookmark() : store::Bookmark{};
            lastSyncedRowId_ = bookmark.valid ? bookmark.rowId : 0;
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcUi) << "grid refresh of" << (cursor_ ? cursor_->TableName() : QString())
                        << "failed:" << error.message();
        rowCount_ = 0;
    }
    endResetModel();
    SyncFromCursor();
    // A grid left without rows has no current row to report from the sync;
    // the panes that showed the row before must still hear that it is gone.
    // A grid that lets go of its cursor (its window closing) tells nobody.
    if (cursor_ != nullptr && currentRow_ == -1 && rowBefore != -1)
        emit currentRowChanged(-1);
}

std::int64_t GridModel::CountRows(int firstRows, std::optional<std::vector<store::ViewRow>>& first) {
    const store::CursorView::CountEstimate estimate = view_.Estimate(firstRows, first);
    exact_ = estimate.exact;
    if (exact_)
        return estimate.rows;
    // Counting up to kExactRows walks that many index entries, more than the
    // whole first screen costs: a view estimated far larger from samples over
    // the whole table is taken as large without it.
    if (!estimate.spread || estimate.rows <= kSurelyLarge) {
        const std::int64_t counted = view_.CountUpTo(kExactRows + 1);
        exact_ = counted <= kExactRows;
        if (exact_)
            return counted;
    }
    estimatedRows_ = std::max<std::int64_t>(estimate.rows, kExactRows + 1);
    return EstimatedCount();
}

std::int64_t GridModel::EstimatedCount() const {
    // A whole last page: the jump to the end then reads the last screen as
    // one page, which the cursor's own read of its last rows already holds.
    return (estimatedRows_ + pageRows_ - 1) / pageRows_ * pageRows_;
}

int GridModel::FindCached(std::int64_t rowId) const {
    for (const auto& [number, page] : pages_) {
        for (size_t i = 0; i < page.rows.size(); ++i) {
            if (page.rows[i].rowId == rowId)
                return PageStart(number) + static_cast<int>(i);
        }
    }
    return -1;
}

int GridModel::SyncFromCursor() {
    int row = -1;
    if (cursor_ != nullptr && cursor_->Active()) {
        if (!view_.Matches(*cursor_)) {
            Refresh();
            return currentRow_;
        }
        try {
            const store::Cursor::PendingMove pending = cursor_->Pending();
            if (pending != store::Cursor::PendingMove::None) {
                // The cursor was sent to an end and has not read it: the row is
                // known, and the grid's own page there shows it, so the cursor
                // reads its rows only when the program uses them.
                lastSyncedRowId_ = 0;
                if (rowCount_ > 0)
                    row = pending == store::Cursor::PendingMove::First ? 0 : rowCount_ - 1;
                if (row != currentRow_) {
                    currentRow_ = row;
                    emit currentRowChanged(row);
                }
                return row;
            }
            const store::Bookmark bookmark = cursor_->GetBookmark();
            const bool moved = (bookmark.valid ? bookmark.rowId : 0) != lastSyncedRowId_;
            lastSyncedRowId_ = bookmark.valid ? bookmark.rowId : 0;
            if (bookmark.valid) {
                // Placing the row may take several reads.
                const store::SharedRead together(cursor_->connection());
                row = FindCached(bookmark.rowId);
                // At either end of the view the row is known without counting.
                if (row < 0 && cursor_->Bof() && !cursor_->Eof()) {
                    row = 0;
                } else if (row < 0 && cursor_->Eof() && !cursor_->Bof()) {
                    row = rowCount_ - 1;
                    // The rows the cursor has just read up to the end are the
                    // last screen: no second read for it.
                    std::vector<store::ViewRow> trailing =
                        moved ? store::CursorView::TrailingRows(*cursor_) : std::vector<store::ViewRow>{};
                    if (!trailing.empty() && static_cast<int>(trailing.size()) <= rowCount_ &&
                        trailing.back().rowId == bookmark.rowId) {
                        const int first = rowCount_ - static_cast<int>(trailing.size());
                        AdoptRows(first, std::move(trailing));
                    }
                }
                if (row < 0 && exact_ && moved && cursor_->State() == store::CursorState::Browse)
                    row = PlaceCountedRow(CursorRow());
                if (row < 0 && exact_) {
                    const std::int64_t position = view_.Position(bookmark);
                    row = position < rowCount_ ? static_cast<int>(position) : -1;
                } else if (row < 0 && !exact_) {
                    store::ViewRow current = CursorRow();
                    row = EstimatedRow(current);
                    PlaceRow(row, std::move(current));
                }
            }
        } catch (const store::StoreError& error) {
            qCWarning(lcUi) << "grid position on" << cursor_->TableName() << "failed:" << error.message();
            row = -1;
        }
    }
    if (row != currentRow_) {
        currentRow_ = row;
        emit currentRowChanged(row);
    }
    return row;
}

bool GridModel::MoveCursorToRow(int row) {
    if (cursor_ == nullptr || !cursor_->Active() || cursor_->State() != store::CursorState::Browse)
        return false;
    const std::int64_t rowId = RowIdAt(row);
    if (rowId == 0)
        return false;
    try {
        if (!cursor_->GotoBookmark(store::Bookmark{rowId, true}))
            return false;
    } catch (const store::StoreError& error) {
        qCWarning(lcUi) << "grid move on" << cursor_->TableName() << "failed:" << error.message();
        return false;
    }
    // The window's panels show the current row, whichever side moved it.
    if (row != currentRow_) {
        currentRow_ = row;
        emit currentRowChanged(row);
    }
    return true;
}

const GridModel::Page* GridModel::LoadPage(int number) const {
    auto found = pages_.find(number);
    if (found != pages_.end()) {
        if (recent_.front() != number) {
            recent_.remove(number);
            recent_.push_front(number);
        }
        return &found->second;
    }
    Page page;
    // The page and what its read hook reads for it under one read of the
    // files; a page alone shares one only when it takes several reads
    // (ReadPage).
    const store::SharedRead together(pageRead_ && cursor_ != nullptr ? cursor_->connection() : nullptr);
    try {
        page.rows = ReadPage(number);
    } catch (const store::StoreError& error) {
        qCWarning(lcUi) << "grid page" << number << "of" << (cursor_ ? cursor_->TableName() : QString())
                        << "failed:" << error.message();
        return nullptr;
    }
    return StorePage(number, std::move(page));
}

std::vector<store::ViewRow> GridModel::ReadPage(int number) const {
    // A page of one statement takes the engine's read lock by itself, as a
    // statement does; the reads of a page put together from several share
    // one, so that they see one state of the data.
    store::Connection* connection = cursor_ != nullptr ? cursor_->connection() : nullptr;
    // A neighbour page gives the key to read from, which costs one indexed
    // seek; a counted view's page is that one read (FullPage adds none).
    const auto before = pages_.find(number - 1);
    const auto after = pages_.find(number + 1);
    if (before != pages_.end() && static_cast<int>(before->second.rows.size()) == PageSize(number - 1)) {
        const store::SharedRead together(exact_ ? nullptr : connection);
        return FullPage(number, view_.After(before->second.rows.back(), PageSize(number)));
    }
    if (after != pages_.end() && !after->second.rows.empty()) {
        const store::SharedRead together(exact_ ? nullptr : connection);
        return FullPage(number, view_.Before(after->second.rows.front(), PageSize(number)));
    }
    if (exact_) {
        // A count not kept any more is read first.
        const store::SharedRead together(connection);
        return view_.AtPosition(PageStart(number), PageSize(number));
    }
    // A large view: near either end by the distance from that end, in between
    // by the key that the row number stands for.
    const int from = PageStart(number);
    const int rows = std::min(pageRows_, rowCount_ - from);
    if (rows <= 0)
        return {};
    if (from < kExactZone)
        return view_.AtOffset(false, from, rows);
    if (from + rows > rowCount_ - kExactZone)
        return view_.AtOffset(true, rowCount_ - from - rows, rows);
    const store::SharedRead together(connection);
    // Between the rows that bound the middle, whose numbers are exact: keys
    // at the very ends ("...0000001" against "...1000000") would skew the
    // guess towards one end.
    if (!EnsureZoneEdges())
        return {};
    const double fraction = static_cast<double>(from - kExactZone) / (rowCount_ - 1 - 2 * kExactZone);
    return FullPage(number, view_.AtFraction(fraction, *startZoneEdge_, *endZoneEdge_, rows));
}

std::vector<store::ViewRow> GridModel::FullPage(int number, std::vector<store::ViewRow> rows) const {
    // A guessed key may seek past the end, or a page that follows a guessed
    // one by key may run into either end, while the estimated row numbers
    // still promise rows there. The page is then filled from the rows beside
    // it: a screen repeats a few rows rather than showing empty ones.
    if (exact_)
        return rows;
    const int want = std::min(PageSize(number), rowCount_ - PageStart(number));
    const int have = static_cast<int>(rows.size());
    if (want <= 0 || have >= want)
        return rows;
    if (rows.empty())
        return number < PageOf(rowCount_ / 2) ? view_.First(want) : view_.Last(want);
    std::vector<store::ViewRow> after = view_.After(rows.back(), want - have);
    rows.insert(rows.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    if (static_cast<int>(rows.size()) < want) {
        std::vector<store::ViewRow> before = view_.Before(rows.front(), want - static_cast<int>(rows.size()));
        rows.insert(rows.begin(), std::make_move_iterator(before.begin()), std::make_move_iterator(before.end()));
    }
    return rows;
}

const GridModel::Page* GridModel::StorePage(int number, Page page, bool hooked) const {
    if (pageRead_ && !hooked && !page.rows.empty())
        pageRead_(page.rows, view_);
    while (static_cast<int>(recent_.size()) >= maxPages_) {
        pages_.erase(recent_.back());
        recent_.pop_back();
    }
    recent_.push_front(number);
    return &pages_.insert_or_assign(number, std::move(page)).first->second;
}

void GridModel::AdoptRows(int firstRow, std::vector<store::ViewRow> rows) {
    const int end = firstRow + static_cast<int>(rows.size());
    // The pages that lie whole among the rows, as row ranges [from, to).
    struct Span {
        int number;
        int from;
        int to;
    };
    std::vector<Span> spans;
    int spanned = 0;
    for (int number = PageOf(std::max(firstRow, 0)); PageStart(number) < end; ++number) {
        const int from = PageStart(number);
        const int to = std::min(from + PageSize(number), rowCount_);
        if (from < firstRow || to > end || to <= from || pages_.count(number) != 0)
            continue;
        spans.push_back(Span{number, from - firstRow, to - firstRow});
        spanned += to - from;
    }
    // The hook reads what the pages show in one go, not page by page; the
    // rows are handed over as read when the pages take all of them, which
    // they mostly do, and copied only when some are left out.
    if (pageRead_ && !spans.empty()) {
        if (spanned == static_cast<int>(rows.size())) {
            pageRead_(rows, view_);
        } else {
            std::vector<store::ViewRow> hooked;
            hooked.reserve(static_cast<size_t>(spanned));
            for (const Span& span : spans)
                hooked.insert(hooked.end(), rows.begin() + span.from, rows.begin() + span.to);
            pageRead_(hooked, view_);
        }
    }
    for (const Span& span : spans) {
        Page page;
        page.rows.assign(std::make_move_iterator(rows.begin() + span.from),
                         std::make_move_iterator(rows.begin() + span.to));
        StorePage(span.number, std::move(page), true);
    }
}

store::ViewRow GridModel::CursorRow() const {
    if (cursor_->State() != store::CursorState::Browse) {
        if (std::optional<store::ViewRow> read = view_.Read(cursor_->GetBookmark()))
            return std::move(*read);
    }
    store::ViewRow row;
    row.rowId = cursor_->RowId();
    const int fields = cursor_->FieldCount();
    row.values.reserve(static_cast<size_t>(fields));
    for (int i = 0; i < fields; ++i)
        row.values.push_back(cursor_->ValueAt(i));
    return row;
}

bool GridModel::EnsureZoneEdges() const {
    if (!startZoneEdge_ || !endZoneEdge_) {
        std::vector<store::ViewRow> start = view_.AtOffset(false, kExactZone, 1);
        std::vector<store::ViewRow> end = view_.AtOffset(true, kExactZone, 1);
        if (start.empty() || end.empty())
            return false;
        startZoneEdge_ = std::move(start.front());
        endZoneEdge_ = std::move(end.front());
    }
    return true;
}

int GridModel::EstimatedRow(const store::ViewRow& row) {
    // Against the zones' edges, read once, a row in the middle is known as
    // such without counting a thousand rows on either side of it.
    const bool edges = EnsureZoneEdges();
    if (!edges || view_.CompareKeys(row, *startZoneEdge_) < 0) {
        const std::int64_t before = view_.CountBefore(row, kExactZone);
        if (before < kExactZone)
            return static_cast<int>(before);
    }
    if (!edges || view_.CompareKeys(row, *endZoneEdge_) > 0) {
        const std::int64_t after = view_.CountAfter(row, kExactZone);
        if (after < kExactZone)
            return std::max(rowCount_ - 1 - static_cast<int>(after), kExactZone);
    }
    // The same ends as the pages that a scroll-bar position reads.
    if (!edges)
        return kExactZone;
    const double fraction = view_.KeyFraction(row, *startZoneEdge_, *endZoneEdge_);
    const int span = rowCount_ - 1 - 2 * kExactZone;
    const int estimate = kExactZone + static_cast<int>(std::lround(fraction * span));
    // An estimate may as well start a page: the row and the screen below it
    // are then read in one statement. Pages stay clear of the exact zones.
    const int lowest = (kExactZone + pageRows_ - 1) / pageRows_ * pageRows_;
    const int highest = (rowCount_ - kExactZone) / pageRows_ * pageRows_ - pageRows_;
    const int aligned = estimate / pageRows_ * pageRows_;
    return highest >= lowest ? std::clamp(aligned, lowest, highest) : estimate;
}

void GridModel::PlaceRow(int position, store::ViewRow row) {
    // Pages placed around another estimate would not line up with this one.
    DropPages();
    const int at = position % pageRows_;
    std::vector<store::ViewRow> rows = at > 0 ? view_.Before(row, at) : std::vector<store::ViewRow>{};
    const int first = position - static_cast<int>(rows.size());
    std::vector<store::ViewRow> after = view_.After(row, pageRows_ - 1 - at);
    // The found row moved in, not copied: the page holds it once.
    rows.reserve(rows.size() + 1 + after.size());
    rows.push_back(std::move(row));
    std::move(after.begin(), after.end(), std::back_inserter(rows));
    AdoptRows(first, std::move(rows));
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

int GridModel::PageOf(int row) const {
    return (row + pageShift_) / pageRows_;
}

int GridModel::PageStart(int number) const {
    return std::max(number * pageRows_ - pageShift_, 0);
}

int GridModel::PageSize(int number) const {
    return (number + 1) * pageRows_ - pageShift_ - PageStart(number);
}

int GridModel::PlaceCountedRow(const store::ViewRow& row) {
    // Counted from the nearer end, which the row's key tells against the
    // middle row's (read once until the next refresh): half the index
    // entries on average, for every search after the first.
    if (!middleRow_ && rowCount_ > 2 * pageRows_) {
        std::vector<store::ViewRow> middle = view_.AtPosition(rowCount_ / 2, 1);
        if (!middle.empty())
            middleRow_ = std::move(middle.front());
    }
    const bool nearStart = middleRow_ && view_.CompareKeys(row, *middleRow_) < 0;
    // The row and the rows below it, as many as a screen shows, read from
    // its key with its row number in one statement: the first one read is
    // the row itself when it is still in the view as the cursor holds it.
    // Otherwise nothing is placed.
    std::int64_t position = -1;
    std::vector<store::ViewRow> rows = view_.FromWithPosition(row, pageRows_, nearStart, &position);
    if (rows.empty() || rows.front().rowId != row.rowId || view_.CompareKeys(rows.front(), row) != 0)
        return -1;
    if (position < 0 || position >= rowCount_)
        return -1;
    // Pages then start at the row, so the screen from it is that one page,
    // however the row numbers fall; pages kept before are numbered apart.
    DropPages();
    const int at = static_cast<int>(position);
    pageShift_ = (pageRows_ - at % pageRows_) % pageRows_;
    rows.resize(std::min(rows.size(), static_cast<size_t>(rowCount_ - at)));
    AdoptRows(at, std::move(rows));
    return at;
}

const store::ViewRow* GridModel::Row(int row) const {
    if (row < 0 || row >= rowCount_ || !view_.Valid())
        return nullptr;
    const int number = PageOf(row);
    const Page* page = LoadPage(number);
    if (page == nullptr)
        return nullptr;
    const size_t at = static_cast<size_t>(row - PageStart(number));
    return at < page->rows.size() ? &page->rows[at] : nullptr;
}

std::optional<store::ViewRow> GridModel::RowAt(int row) {
    const store::ViewRow* found = Row(row);
    if (found == nullptr)
        return std::nullopt;
    return *found;
}

std::int64_t GridModel::RowIdAt(int row) {
    const store::ViewRow* found = Row(row);
    return found == nullptr ? 0 : found->rowId;
}

store::Value GridModel::CellValue(const store::ViewRow& row, int column) const {
    const GridColumn& c = columns_[static_cast<size_t>(column)];
    if (c.computed())
        return c.compute(ViewRowValues(row, view_, readIndex_[static_cast<size_t>(column)]));
    return row.At(sourceIndex_[static_cast<size_t>(column)]);
}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : rowCount_;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

GridModel::CellKind GridModel::KindOfColumn(int column) const {
    if (column < 0 || column >= static_cast<int>(columns_.size()))
        return CellKind::Text;
    const GridColumn& c = columns_[static_cast<size_t>(column)];
    if (c.computed())
        return c.format.decimals >= 0 ? CellKind::Number : CellKind::Text;
    const int source = sourceIndex_[static_cast<size_t>(column)];
    if (source < 0)
        return CellKind::Text;
    const store::ColumnType type = view_.Definition().columns[source].type;
    if (type == store::ColumnType::Date)
        return c.format.decimals >= 0 ? CellKind::Number : CellKind::Date;
    if (type == store::ColumnType::Float || (IsNumberType(type) && c.format.decimals > 0))
        return CellKind::Number;
    return IsNumberType(type) ? CellKind::Integer : CellKind::Text;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.column() >= static_cast<int>(columns_.size()))
        return {};
    const GridColumn& column = columns_[static_cast<size_t>(index.column())];
    const int source = sourceIndex_[static_cast<size_t>(index.column())];
    const bool storedDate = source >= 0 && view_.Definition().columns[source].type == store::ColumnType::Date;
    switch (role) {
    case Qt::DisplayRole: {
        const store::ViewRow* row = Row(index.row());
        if (row == nullptr)
            return {};
        if (column.text && column.computed() && column.format.decimals < 0) {
            const size_t at = static_cast<size_t>(index.column());
            return TextCell(column.text(ViewRowValues(*row, view_, readIndex_[at])));
        }
        // A stored cell is formatted where it lies, without a copy of its value.
        const store::Value computed = column.computed() ? CellValue(*row, index.column()) : store::Value();
        const store::Value& value = column.computed() ? computed : row->At(source);
        if (storedDate && column.format.decimals < 0) {
            if (value.IsNull() || value.ToInt() == 0)
                return QString();
            return TextCell(DayNumberText(static_cast<int>(value.ToInt())));
        }
        return TextCell(FormatCell(value, column.format));
    }
    case Qt::EditRole: {
        const store::ViewRow* row = Row(index.row());
        if (row == nullptr)
            return {};
        const store::Value value = CellValue(*row, index.column());
        switch (KindOfColumn(index.column())) {
        case CellKind::Integer:
        case CellKind::Number:
            return value.IsNull() ? QVariant() : QVariant(value.ToDouble());
        case CellKind::Date:
            if (value.IsNull() || value.ToInt() == 0)
                return {};
            return store::DateOfDayNumber(static_cast<int>(value.ToInt()));
        case CellKind::Text:
            break;
        }
        return data(index, Qt::DisplayRole);
    }
    case Qt::TextAlignmentRole: {
        Qt::Alignment alignment = column.alignment;
        if (alignment == Qt::Alignment()) {
            const bool number = column.computed()
                                    ? column.format.decimals >= 0
                                    : source >= 0 && IsNumberType(view_.Definition().columns[source].type);
            alignment = number ? Qt::AlignRight : Qt::AlignLeft;
        }
        return QVariant::fromValue(alignment | Qt::AlignVCenter);
    }
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!multiSelect_ || selected_.empty())
            return {};
        const store::ViewRow* row = Row(index.row());
        if (row == nullptr || selected_.count(row->rowId) == 0)
            return {};
        // Chosen rows of a multi-select list are green, whatever row is current.
        return role == Qt::BackgroundRole ? QBrush(QColor(0, 128, 0)) : QBrush(Qt::white);
    }
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(columns_.size()))
        return {};
    const GridColumn& column = columns_[static_cast<size_t>(section)];
    if (role == Qt::DisplayRole)
        return column.caption;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.titleAlignment | Qt::AlignVCenter);
    return {};
}

void GridModel::SetPaging(int pageRows, int maxPages) {
    beginResetModel();
    pageRows_ = std::max(pageRows, 1);
    maxPages_ = std::max(maxPages, 2);
    DropPages();
    endResetModel();
}

void GridModel::SetScreenRows(int rows) {
    const int pageRows = std::max(rows, kMinPageRows);
    if (pageRows == pageRows_)
        return;
    pageRows_ = pageRows;
    // Kept pages are numbered by the old size, and a large view's count is
    // rounded to it.
    DropPages();
    if (!exact_ && rowCount_ > 0) {
        const int count = static_cast<int>(std::min<std::int64_t>(EstimatedCount(), INT_MAX));
        if (count > rowCount_) {
            beginInsertRows({}, rowCount_, count - 1);
            rowCount_ = count;
            endInsertRows();
        } else if (count < rowCount_) {
            beginRemoveRows({}, count, rowCount_ - 1);
            rowCount_ = count;
            endRemoveRows();
        }
    }
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
    // A row placed by its key in the middle of a large view went with its
    // page; rows of a counted view keep their numbers. A row being edited is
    // placed when it is saved.
    if (!exact_ && cursor_ != nullptr && cursor_->Active() && cursor_->State() == store::CursorState::Browse)
        SyncFromCursor();
}

int GridModel::RowsHeld() const {
    int rows = 0;
    for (const auto& [number, page] : pages_)
        rows += static_cast<int>(page.rows.size());
    return rows;
}

void GridModel::SetMultiSelect(bool on) {
    multiSelect_ = on;
    if (!on)
        UnselectAll();
}

void GridModel::ToggleRow(int row) {
    if (IsRowSelected(row))
        UnselectRow(row);
    else
        SelectRow(row);
}

bool GridModel::IsRowSelected(int row) {
    if (!multiSelect_)
        return false;
    const std::int64_t rowId = RowIdAt(row);
    return rowId != 0 && selected_.count(rowId) != 0;
}

void GridModel::SelectRow(int row) {
    if (!multiSelect_)
        return;
    const std::int64_t rowId = RowIdAt(row);
    if (rowId == 0 || !selected_.insert(rowId).second)
        return;
    selectedOrder_.push_back(rowId);
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::UnselectRow(int row) {
    if (!multiSelect_)
        return;
    const std::int64_t rowId = RowIdAt(row);
    if (rowId == 0 || selected_.erase(rowId) == 0)
        return;
    selectedOrder_.erase(std::remove(selectedOrder_.begin(), selectedOrder_.end(), rowId), selectedOrder_.end());
    emit dataChanged(index(row, 0), index(row, columnCount() - 1));
}

void GridModel::SelectAll() {
    if (!multiSelect_ || !view_.Valid())
        return;
    try {
        std::vector<store::ViewRow> chunk = view_.First(1000);
        while (!chunk.empty()) {
            for (const store::ViewRow& row : chunk) {
                if (selected_.insert(row.rowId).second)
                    selectedOrder_.push_back(row.rowId);
            }
            const store::ViewRow last = chunk.back();
            chunk = view_.After(last, 1000);
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcUi) << "grid select all failed:" << error.message();
    }
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

void GridModel::UnselectAll() {
    if (selected_.empty())
        return;
    selected_.clear();
    selectedOrder_.clear();
    if (rowCount_ > 0)
        emit dataChanged(index(0, 0), index(rowCount_ - 1, columnCount() - 1));
}

std::vector<store::Bookmark> GridModel::SelectedBookmarks() {
    std::vector<store::Bookmark> bookmarks;
    bookmarks.reserve(selectedOrder_.size());
    for (const std::int64_t rowId : selectedOrder_)
        bookmarks.push_back(store::Bookmark{rowId, true});
    return bookmarks;
}

} // namespace orvel
