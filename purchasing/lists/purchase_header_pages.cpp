/*
 * Keeps the header cells of purchase orders in headers_, by list number, so that a list window
 * need not look up a header for each row it paints. PageJoin describes the columns a cursor view
 * can fetch along with its page; ReadPage takes them into the cache and reads the remaining
 * headers with one statement. HeaderOf answers from the cache and falls back to a single look-up.
 * Store errors are logged here and not passed on, so the caller gets empty cells instead of an
 * exception.
 */
#include "purchasing/lists/purchase_header_pages.h"

#include "data/frames/older_table_component.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor_view.h"
#include "platform/store/dialect.h"
#include "platform/store/stored_text.h"
#include "purchasing/purchasing_logging.h"

#include <QStringList>

#include <algorithm>

namespace orvel {

namespace {

// The braces fill the cells by position. The order must match the fields PurchaseCellsRead sets by
// name, or a header found singly would show differently from one read with a page.
PurchaseHeaderCells PurchaseCellsOf(const COB1Ostotila& header) {
    return {store::Value(header.Tilausnumero),   store::Value(header.Toimittajaosasto),
            store::Value(header.Toimitusosasto), header.Tilausyht,
            store::Value(header.Valuutta),       header.Kassapaiva};
}

// One header read by the page's join (after its Ostolista) or by the page
// statement of its own (after the list number): the columns in
// PurchaseHeaderPageSql's order.
template <typename ColumnAt> PurchaseHeaderCells PurchaseCellsRead(const ColumnAt& column) {
    // Column 0 is the list number, which serves as the cache key and is not part of the cells;
    // hence the count starts at 1.
    PurchaseHeaderCells kept;
    kept.Tilausnumero = store::StoredText(column(1));
    kept.Toimosasto = store::StoredText(column(2));
    kept.Vastosasto = store::StoredText(column(3));
    kept.Tilaussumma = column(4).ToDouble();
    kept.Valuutta = store::StoredText(column(5));
    kept.Kassapv = static_cast<int>(column(6).ToInt());
    return kept;
}

// The header columns a list shows, the list number first.
QString PurchaseHeaderPageSql(const store::Dialect& dialect, const QString& table, std::size_t lists) {
    using O = OstotilaColumns;
    QStringList columns;
    // The list number must stay first: columns.front() is reused in the WHERE clause, and the
    // readers take it from column 0.
    for (const char* column : {O::Ostolista, O::Tilausnumero, O::Toimittajaosasto, O::Toimitusosasto, O::Tilausyht,
                               O::Valuutta, O::Kassapaiva})
        columns << dialect.Quote(QString::fromLatin1(column));
    QStringList marks;
    // One mark for each list, so three lists give "IN (?, ?, ?)". The count must be at least 1,
    // which ReadPage ensures by returning early when nothing is missing.
    for (std::size_t i = 0; i < lists; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
        .arg(columns.join(QStringLiteral(", ")), table, columns.front(), marks.join(QStringLiteral(", ")));
}

} // namespace

PurchaseHeaderPages::PurchaseHeaderPages(TVEK1Database* database) : database_(database) {}

PurchaseHeaderPages::~PurchaseHeaderPages() = default;

// Making and opening are separate steps because PageJoin may have made the table without opening
// it. Both callers are inside a handler for StoreError, so a failure to open is left to them.
TDB1AOstotila& PurchaseHeaderPages::Headers() {
    if (!table_)
        table_ = std::make_unique<TDB1AOstotila>(database_, false);
    if (!table_->VEKTable->Active())
        table_->VEKTable->Open();
    return *table_;
}

void PurchaseHeaderPages::ReadPage(const std::vector<store::ViewRow>& rows, const store::CursorView& view) {
    // Negative when the view has no list number column; there is then nothing to look headers up
    // by.
    const int listField = view.FieldIndex(PurchaseStageColumns::Lista);
    if (listField < 0)
        return;
    // Read with the page (PageJoin): Ostolista, then the columns as
    // PurchaseHeaderPageSql reads them. A row the page took from elsewhere
    // (the cursor's own row) carries none and is read below.
    for (const store::ViewRow& row : rows) {
        // Seven is Ostolista plus the six columns PageJoin asks for. A column added there also
        // needs this count, PurchaseHeaderPageSql and PurchaseCellsRead changed, or joined rows
        // are passed over here.
        if (row.joined.size() != 7)
            continue;
        const auto list = static_cast<std::int32_t>(row.values[static_cast<std::size_t>(listField)].ToInt());
        // Several rows may carry the same list number; the first one fills the entry, and a header
        // already kept is not replaced.
        if (headers_.contains(list))
            continue;
        // A null key in the joined part means that the join found no header. Empty cells are kept
        // for it, so the statement below does not ask for that list again.
        if (row.joined[0].IsNull())
            headers_.emplace(list);
        else
            headers_.emplace(list, PurchaseCellsRead([&row](int i) -> const store::Value& {
                                 return row.joined[static_cast<std::size_t>(i)];
                             }));
    }
    // Collects each list number once: rows with lists 12, 15 and 12, none of them kept, give 12
    // and 15, and so two marks in the statement.
    std::vector<std::int32_t> missing;
    missing.reserve(rows.size());
    for (const store::ViewRow& row : rows) {
        const auto list = static_cast<std::int32_t>(row.values[static_cast<std::size_t>(listField)].ToInt());
        if (!headers_.contains(list) && std::find(missing.begin(), missing.end(), list) == missing.end())
            missing.push_back(list);
    }
    if (missing.empty())
        return;
    try {
        store::Cursor& table = *Headers().VEKTable;
        store::Connection* connection = table.connection();
        const QString tableSql = connection->dialect().Table(table.SchemaName(), table.TableName());
        // A list paged again and again asks with the same texts.
        const QString sql =
            connection->SqlText(QStringLiteral("purchase header page\n%1\n%2").arg(tableSql).arg(missing.size()),
                                [&] { return PurchaseHeaderPageSql(connection->dialect(), tableSql, missing.size()); });
        store::Params params;
        params.reserve(static_cast<qsizetype>(missing.size()));
        for (const std::int32_t list : missing)
            params << store::Value(list);
        store::StatementLease statement = connection->Prepare(sql);
        statement.BindAll(params);
        // Gathered apart from headers_, which is filled after the last row has been read. If a
        // step fails halfway, no list is wrongly kept as having no header, and a later ReadPage or
        // HeaderOf can ask again.
        QHash<std::int32_t, PurchaseHeaderCells> read;
        while (statement->Step())
            read.insert(static_cast<std::int32_t>(statement->Column(0).ToInt()),
                        PurchaseCellsRead([&statement](int i) { return statement->Column(i); }));
        // A list without a header is kept as empty data, as a single look-up
        // finds it, so that it is not asked for again.
        for (const std::int32_t list : missing)
            headers_.insert(list, read.value(list));
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "reading the order headers of a page:" << error.message();
    }
}

// The columns are in the order PurchaseCellsRead expects after the key. On a store error the join
// is returned as far as it was filled, and ReadPage then reads the headers by its own statement.
store::CursorView::PageJoin PurchaseHeaderPages::PageJoin() {
    using O = OstotilaColumns;
    store::CursorView::PageJoin join;
    try {
        // Where the headers live is enough: the join is dropped while the
        // table is missing, and ReadPage then opens (makes) it.
        if (!table_)
            table_ = std::make_unique<TDB1AOstotila>(database_, false);
        OlderTableCursor& table = *table_->VEKTable;
        table.Exists();
        join.schema = table.SchemaName();
        join.table = table.TableName();
        join.key = QString::fromLatin1(O::Ostolista);
        join.field = QString::fromLatin1(PurchaseStageColumns::Lista);
        for (const char* column :
             {O::Tilausnumero, O::Toimittajaosasto, O::Toimitusosasto, O::Tilausyht, O::Valuutta, O::Kassapaiva})
            join.columns << QString::fromLatin1(column);
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "opening the order headers for a list:" << error.message();
    }
    return join;
}

// Null means the list has not been kept yet; a list known to have no header gives a pointer to
// empty cells. The pointer leads into headers_ and holds only until the cache next changes.
const PurchaseHeaderCells* PurchaseHeaderPages::Find(std::int32_t list) const {
    const auto found = headers_.constFind(list);
    return found == headers_.constEnd() ? nullptr : &found.value();
}

PurchaseHeaderLookup PurchaseHeaderPages::HeaderOf(std::int32_t list) {
    const PurchaseHeaderCells* kept = Find(list);
    if (kept == nullptr) {
        try {
            TDB1AOstotila& headers = Headers();
            COB1Ostotila header;
            // Both the look-up and the read (0 on success) must succeed before anything is kept. A
            // list not found here stays out of the cache, so the next call looks for it again,
            // unlike one ReadPage has settled as empty.
            if (headers.LocateInt(QString::fromLatin1(OstotilaColumns::Ostolista), list) &&
                headers.ReadInto(&header) == 0)
                kept = &headers_.insert(list, PurchaseCellsOf(header)).value();
        } catch (const store::StoreError& error) {
            qCWarning(lcPurchasing) << "reading the header of purchase list" << list << ":" << error.message();
        }
    }
    // No header, or a failed read: the caller gets a default look-up. The final return fills the
    // result by position, in the same order as the cells.
    if (kept == nullptr)
        return {};
    return {kept->Tilausnumero.ToString(), kept->Toimosasto.ToString(),
            kept->Vastosasto.ToString(),   kept->Tilaussumma,
            kept->Valuutta.ToString(),     kept->Kassapv};
}

} // namespace orvel
