#include "purchasing/lists/purchase_header_pages.h"

#include "data/frames/older_table_component.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor_view.h"
#include "platform/store/dialect.h"
#include "purchasing/purchasing_logging.h"

#include <QStringList>

#include <algorithm>

namespace orvel {

namespace {

PurchaseHeaderLookup PurchaseLookupOf(const COB1Ostotila& header) {
    return {header.Tilausnumero, header.Toimittajaosasto, header.Toimitusosasto,
            header.Tilausyht,    header.Valuutta,         header.Kassapaiva};
}

// The header columns a list shows, the list number first.
QString PurchaseHeaderPageSql(const store::Dialect& dialect, const QString& table, std::size_t lists) {
    using O = OstotilaColumns;
    QStringList columns;
    for (const char* column : {O::Ostolista, O::Tilausnumero, O::Toimittajaosasto, O::Toimitusosasto, O::Tilausyht,
                               O::Valuutta, O::Kassapaiva})
        columns << dialect.Quote(QString::fromLatin1(column));
    QStringList marks;
    for (std::size_t i = 0; i < lists; ++i)
        marks << QStringLiteral("?");
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 IN (%4)")
        .arg(columns.join(QStringLiteral(", ")), table, columns.front(), marks.join(QStringLiteral(", ")));
}

} // namespace

PurchaseHeaderPages::PurchaseHeaderPages(TVEK1Database* database) : database_(database) {}

PurchaseHeaderPages::~PurchaseHeaderPages() = default;

TDB1AOstotila& PurchaseHeaderPages::Headers() {
    if (!table_)
        table_ = std::make_unique<TDB1AOstotila>(database_, false);
    if (!table_->VEKTable->Active())
        table_->VEKTable->Open();
    return *table_;
}

void PurchaseHeaderPages::ReadPage(const std::vector<store::ViewRow>& rows, const store::CursorView& view) {
    const int listField = view.FieldIndex(PurchaseStageColumns::Lista);
    if (listField < 0)
        return;
    // Read with the page (PageJoin): Ostolista, then the columns as
    // PurchaseHeaderPageSql reads them. A row the page took from elsewhere
    // (the cursor's own row) carries none and is read below.
    for (const store::ViewRow& row : rows) {
        if (row.joined.size() != 7)
            continue;
        const auto list = static_cast<std::int32_t>(row.values[static_cast<std::size_t>(listField)].ToInt());
        const auto [place, added] = headers_.try_emplace(list);
        if (!added || row.joined[0].IsNull())
            continue;
        PurchaseHeaderLookup& kept = place->second;
        kept.Tilausnumero = row.joined[1].ToString();
        kept.Toimosasto = row.joined[2].ToString();
        kept.Vastosasto = row.joined[3].ToString();
        kept.Tilaussumma = row.joined[4].ToDouble();
        kept.Valuutta = row.joined[5].ToString();
        kept.Kassapv = static_cast<int>(row.joined[6].ToInt());
    }
    std::vector<std::int32_t> missing;
    missing.reserve(rows.size());
    for (const store::ViewRow& row : rows) {
        const auto list = static_cast<std::int32_t>(row.values[static_cast<std::size_t>(listField)].ToInt());
        if (headers_.count(list) == 0 && std::find(missing.begin(), missing.end(), list) == missing.end())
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
        std::map<std::int32_t, PurchaseHeaderLookup> read;
        while (statement->Step()) {
            PurchaseHeaderLookup& kept = read[static_cast<std::int32_t>(statement->Column(0).ToInt())];
            kept.Tilausnumero = statement->Column(1).ToString();
            kept.Toimosasto = statement->Column(2).ToString();
            kept.Vastosasto = statement->Column(3).ToString();
            kept.Tilaussumma = statement->Column(4).ToDouble();
            kept.Valuutta = statement->Column(5).ToString();
            kept.Kassapv = static_cast<int>(statement->Column(6).ToInt());
        }
        // A list without a header is kept as empty data, as a single look-up
        // finds it, so that it is not asked for again.
        for (const std::int32_t list : missing)
            headers_[list] = std::move(read[list]);
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "reading the order headers of a page:" << error.message();
    }
}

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

const PurchaseHeaderLookup* PurchaseHeaderPages::Find(std::int32_t list) const {
    const auto found = headers_.find(list);
    return found == headers_.end() ? nullptr : &found->second;
}

PurchaseHeaderLookup PurchaseHeaderPages::HeaderOf(std::int32_t list) {
    if (const PurchaseHeaderLookup* kept = Find(list))
        return *kept;
    PurchaseHeaderLookup kept;
    try {
        TDB1AOstotila& headers = Headers();
        COB1Ostotila header;
        if (headers.LocateInt(QString::fromLatin1(OstotilaColumns::Ostolista), list) &&
            headers.ReadInto(&header) == 0) {
            kept = PurchaseLookupOf(header);
            headers_[list] = kept;
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "reading the header of purchase list" << list << ":" << error.message();
    }
    return kept;
}

} // namespace orvel
