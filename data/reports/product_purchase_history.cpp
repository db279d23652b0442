/*
 * Lists the purchase rows of one product with their price, supplier and invoice date, searched by
 * arrival or by invoice. Build clears the results of the last run, picks one of the two scans and
 * sorts what it wrote. ScanInvoices gathers the invoices of the period first and then matches rows
 * to them; ScanArrivals filters the rows by date and looks their invoices up afterwards. Both hand
 * their rows to AddRow, which adds up the quantity, finds the supplier through a one-entry cache
 * and appends the line.
 */
#include "data/reports/product_purchase_history.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_daos.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/reports/invoice_list_rows.h"
#include "data/reports/report_query.h"
#include "data/reports/report_row.h"
#include "data/reports/report_sort.h"
#include "data/session.h"
#include "platform/store/connection.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace orvel {

namespace {

// The purchase lists of a stage table, each with its key row's invoice date.
QHash<std::int32_t, int> PurchaseHistoryStageLists(TVEK1Database* older, int stage) {
    QHash<std::int32_t, int> lists;
    TDB1AOstokeyt keys(older, true, PurchaseStageTableName(stage));
    COB1Ostokeyt key;
    for (keys.VEKTable->First(); !keys.VEKTable->Eof(); keys.VEKTable->Next()) {
        // The first readable key row of a list decides its date: dates 100 and then 130 for list
        // 12 give 100. A key row that fails to read is passed over.
        if (keys.ReadInto(&key) == 0 && !lists.contains(key.Lista))
            lists.insert(key.Lista, key.Laskupaiva);
    }
    return lists;
}

// The rows of the product, in the period on dateField when one is given.
store::FilterExpr PurchaseHistoryRowFilter(const ReportCriteria& criteria, std::int32_t productId,
                                           const QString& dateField) {
    std::vector<store::FilterExpr> parts{
        store::FilterExpr::Where(QStringLiteral("TuoteID"), store::CompareOp::Equal, store::Value(productId))};
    // ScanInvoices passes an empty dateField because its period applies to the invoice, not to the
    // row. An empty period is left out, so the product condition then stands alone.
    if (!dateField.isEmpty()) {
        store::FilterExpr period = criteria.DateRangeCondition(dateField);
        if (!period.IsEmpty())
            parts.push_back(std::move(period));
    }
    return store::FilterExpr::And(std::move(parts));
}

} // namespace

TDR3Tuoteostohis::TDR3Tuoteostohis(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Tuoteostohis::Build(const ReportCriteria& criteria) {
    Build(criteria, Search, criteria.Picks.empty() ? 0 : criteria.Picks[0].id);
}

void TDR3Tuoteostohis::Build(const ReportCriteria& criteria, int search, std::int32_t productId) {
    // The reset comes before the product check, so a call with product 0 ends with an empty table
    // and zero totals rather than the last product's.
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    QuantityTotal = 0;
    SupplierReads = 0;
    // Forgetting the cached supplier makes each build read names afresh, so a name changed since
    // the last one shows.
    cachedSupplier_ = 0;
    cachedName_.clear();
    if (productId == 0)
        return;
    TVEK1Database* older = older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
    VEKTable.SetBatchedAppends(true);
    {
        // The scans' many statements under one read lock of the files, not
        // one taken and dropped by each.
        const store::SharedRead together(&Database->Connection());
        // A search value other than kByInvoice is taken as a search by arrival.
        if (search == PurchaseHistorySearch::kByInvoice)
            ScanInvoices(older, criteria, productId);
        else
            ScanArrivals(older, criteria, productId);
        // Buffered lines are written out here, while the lock is still held and before the sort
        // needs them in the table.
        VEKTable.FlushAppends();
    }
    VEKTable.SetBatchedAppends(false);
    SortBy(search == PurchaseHistorySearch::kByInvoice ? ReportSort::ByDate : ReportSort::BySecondDate);
    Ready = true;
    VEKTable.First();
}

void TDR3Tuoteostohis::ScanInvoices(TVEK1Database* older, const ReportCriteria& criteria, std::int32_t productId) {
    // The invoices of the period that hold a row of the product, the open
    // ones first, each key table in its own order (the first key row of a
    // list gives its date); then the product's rows of those invoices, read
    // in one pass rather than list by list. The key rows of other lists are
    // never read.
    using K = PurchaseStageColumns;
    using R = OstoriviColumns;
    const auto k = [](const char* column) { return SqlColumn(u"k", column); };
    QHash<std::int32_t, int> invoiceDates;
    for (const int stage : {PurchaseState::kPayable, PurchaseState::kPaid}) {
        const QString table = PurchaseStageTableName(stage);
        ReportQuery query(older);
        QStringList conditions = InvoiceDateConditions(k(K::Laskupaiva), criteria, query.VEKQuery);
        conditions << QStringLiteral("%1 IN (SELECT %2 FROM {OSTORIVI} r WHERE %3 = :tuote)")
                          .arg(k(K::Lista), SqlColumn(u"r", R::Ostolista), SqlColumn(u"r", R::TuoteID));
        query.VEKQuery.SetParam(QStringLiteral("tuote"), productId);
        query.VEKQuery.SQL << QStringLiteral("SELECT %1, %2 FROM {%3} k WHERE %4 ORDER BY %5")
                                  .arg(k(K::Lista), k(K::Laskupaiva), table, conditions.join(QStringLiteral(" AND ")),
                                       SqlColumnList({K::OstotilaID, K::Tilapaiva, K::Lista}, u"k"));
        query.VEKQuery.Open();
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            const auto list = static_cast<std::int32_t>(query.VEKQuery.Fields(0).AsInteger());
            // The date found first stays: list 40 with day 500 in the payable table and day 520 in
            // the paid one gets 500, because the payable stage is read first.
            if (!invoiceDates.contains(list))
                invoiceDates.insert(list, static_cast<int>(query.VEKQuery.Fields(1).AsInteger()));
        }
        query.VEKQuery.Close();
    }
    TDB1AOstorivi rows(older, true);
    // No date filter here: a row that arrived outside the period is still listed when its invoice
    // falls inside it.
    rows.VEKTable->SetFilter(PurchaseHistoryRowFilter(criteria, productId, QString()));
    rows.VEKTable->SetFiltered(true);
    COB1Ostorivi row;
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        if (rows.ReadInto(&row) != 0)
            continue;
        const auto invoice = invoiceDates.constFind(row.Ostolista);
        if (invoice != invoiceDates.constEnd())
            AddRow(row, *invoice);
    }
    rows.VEKTable->SetFiltered(false);
}

void TDR3Tuoteostohis::ScanArrivals(TVEK1Database* older, const ReportCriteria& criteria, std::int32_t productId) {
    const store::FilterExpr filter = PurchaseHistoryRowFilter(criteria, productId, QStringLiteral("Toimpaiva"));
    COB1Ostorivi row;
    {
        // Received, not yet priced: no invoice yet.
        TDB1ASapeihin unpriced(older, true);
        unpriced.VEKTable->SetFilter(filter);
        unpriced.VEKTable->SetFiltered(true);
        for (unpriced.VEKTable->First(); !unpriced.VEKTable->Eof(); unpriced.VEKTable->Next()) {
            if (unpriced.ReadInto(&row) == 0)
                AddRow(row, 0);
        }
        unpriced.VEKTable->SetFiltered(false);
    }

    // Orders still awaiting delivery, in back-order or handled have not
    // arrived as purchases.
    QSet<std::int32_t> notArrived;
    for (const int stage : {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder, PurchaseState::kProcessed}) {
        const QHash<std::int32_t, int> lists = PurchaseHistoryStageLists(older, stage);
        for (auto it = lists.cbegin(); it != lists.cend(); ++it)
            notArrived.insert(it.key());
    }
    const QHash<std::int32_t, int> payable = PurchaseHistoryStageLists(older, PurchaseState::kPayable);
    const QHash<std::int32_t, int> paid = PurchaseHistoryStageLists(older, PurchaseState::kPaid);

    TDB1AOstorivi rows(older, true);
    rows.VEKTable->SetFilter(filter);
    rows.VEKTable->SetFiltered(true);
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        // ReadInto has to come first, since Ostolista is tested on the row it has just filled.
        if (rows.ReadInto(&row) != 0 || notArrived.contains(row.Ostolista))
            continue;
        int invoiceDate = payable.value(row.Ostolista, 0);
        // Membership is tested, not the date, so a payable invoice dated 0 keeps its 0 even if the
        // list is also in the paid table. A row whose list is in neither table is still listed,
        // with date 0.
        if (!payable.contains(row.Ostolista))
            invoiceDate = paid.value(row.Ostolista, 0);
        AddRow(row, invoiceDate);
    }
    rows.VEKTable->SetFiltered(false);
}

QString TDR3Tuoteostohis::SupplierName(std::int32_t supplierId) {
    if (supplierId == 0) {
        // Id 0 also drops the cached name, so ids 7, 0, 7 read supplier 7 twice.
        cachedSupplier_ = 0;
        cachedName_.clear();
        return {};
    }
    if (supplierId != cachedSupplier_) {
        ++SupplierReads;
        const std::unique_ptr<DO3Toimitta> supplier = CDAO3Toimitta::FindById(supplierId, 0, Database);
        // An id without a supplier is stored as 0, so the next row with it searches again and
        // raises SupplierReads again.
        cachedSupplier_ = supplier ? supplierId : 0;
        cachedName_ = supplier ? supplier->NIMI : QString();
    }
    return cachedName_;
}

void TDR3Tuoteostohis::AddRow(const COB1Ostorivi& row, int invoiceDate) {
    DO3Raportti line(row.Ostolista);
    line.RIVI = row.Ostorivi;
    line.PAIVA1 = row.Toimpaiva;
    line.LASKUPAIVA = invoiceDate;
    line.SUMMA1 = row.Maara;
    line.TEKSTI1 = row.Yksikko;
    // The sign comes from Kerroin alone and that of Hinta is dropped: Hinta -2.50 with Kerroin 4
    // gives 10, Hinta 2.50 with Kerroin -4 gives -10.
    const double price = std::fabs(row.Hinta) * std::fabs(row.Kerroin);
    line.SUMMA2 = RoundHalfAway(row.Kerroin < 0 ? -price : price, Settings().PurchasePriceDecimals);
    line.TEKSTI2 = row.Alennus;
    line.SUMMA3 = row.Sisalvpros;
    line.NIMI = SupplierName(row.ToimID);
    // Added before the zero test, so a quantity of 0.004 counts in the total though it gets no
    // line. The supplier has been looked up by then too, so SupplierReads covers unlisted rows as
    // well.
    QuantityTotal += row.Maara;
    if (IsZeroAt(row.Maara, 2))
        return;
    if (AppendObject(&line) != 0)
        throw store::StoreError(
            store::ErrorCode::General,
            QStringLiteral("purchase history: row %1/%2 not written").arg(line.LISTA).arg(line.RIVI));
}

} // namespace orvel
