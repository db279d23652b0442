#include "data/reports/party_products.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/products/product_tables.h"
#include "data/reports/invoiced_lists.h"
#include "data/reports/invoiced_sales_scan.h"
#include "data/reports/party_invoices.h"
#include "data/reports/report_lines.h"
#include "data/reports/report_query.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace orvel {

namespace {

TVEK1Database* PartyProductsModule(TVEK1Database* older) {
    return older != nullptr ? older : GetSession()->GetParadoxDatabase3();
}

// The barcodes (Viivakoodi) of the products of those ids that TUOTTEET holds,
// read a few hundred ids a statement instead of seeking each product.
QHash<std::int32_t, QString> BarcodesOf(TVEK1Database* older, const QList<std::int32_t>& ids) {
    using T = TuotteetColumns;
    QHash<std::int32_t, QString> barcodes;
    if (ids.isEmpty())
        return barcodes;
    constexpr qsizetype kIdsPerStatement = 500;
    for (qsizetype start = 0; start < ids.size(); start += kIdsPerStatement) {
        TVEK1AFRQuery query(older, nullptr);
        query.VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
        QStringList marks;
        for (qsizetype i = start; i < std::min(ids.size(), start + kIdsPerStatement); ++i) {
            const QString name = QStringLiteral("t%1").arg(i - start);
            marks << QLatin1Char(':') + name;
            query.VEKQuery.SetParam(name, ids[i]);
        }
        query.VEKQuery.SQL << QStringLiteral("SELECT %1, %2 FROM %3 p WHERE %1 IN (%4)")
                                  .arg(SqlColumn(u"p", T::TuoteID), SqlColumn(u"p", T::Viivakoodi),
                                       OlderQuery::OtherAliasTable(Settings().WarehouseAlias,
                                                                   QStringLiteral("TUOTTEET")),
                                       marks.join(QStringLiteral(", ")));
        query.VEKQuery.Open();
        for (query.VEKQuery.First(); !query.VEKQuery.Eof(); query.VEKQuery.Next()) {
            const std::int32_t id = query.VEKQuery.Fields(0).AsInteger();
            // One product per id, as a seek by the key finds it.
            if (!barcodes.contains(id))
                barcodes.insert(id, query.VEKQuery.Fields(1).AsString());
        }
        query.VEKQuery.Close();
    }
    return barcodes;
}

// The lines that show their product's barcode, filled once the rows are read.
class BarcodeLines {
public:
    void Add(const DO3Raportti& line, std::int32_t productId) {
        if (productId == 0)
            return;
        lines_.push_back({line.LISTA, line.RIVI, productId});
        if (!seen_.contains(productId)) {
            seen_.insert(productId);
            ids_ << productId;
        }
    }
    // Each line's TEKSTI3 := its product's barcode; left as it is when the
    // product is not found.
    void Fill(TVEK1Database* older, ReportLines& lines) const {
        const QHash<std::int32_t, QString> barcodes = BarcodesOf(older, ids_);
        for (const Pending& pending : lines_) {
            const auto barcode = barcodes.constFind(pending.productId);
            if (barcode == barcodes.constEnd())
                continue;
            if (DO3Raportti* line = lines.Find(pending.lista, pending.rivi))
                line->TEKSTI3 = *barcode;
        }
    }

private:
    struct Pending {
        std::int32_t lista;
        std::int32_t rivi;
        std::int32_t productId;
    };
    std::vector<Pending> lines_;
    QSet<std::int32_t> seen_;
    QList<std::int32_t> ids_;
};

} // namespace

int CustomerProductsSortCode(int item) {
    switch (item) {
    case 0:
        return 110;
    case 1:
        return 112;
    case 2:
        return 170;
    case 3:
        return 180;
    default:
        return -1;
    }
}

TDR3Asiaktuote::TDR3Asiaktuote(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Asiaktuote::Build(const ReportCriteria& criteria) {
    if (FirstPick(criteria) == 0)
        return;
    try {
        Fill(criteria);
    } catch (...) {
        LogSwallowed("building a customer's products", TableName);
        CaughtFailure = std::current_exception();
        Ready = false;
    }
    if (VEKTable.Active())
        VEKTable.First();
}

void TDR3Asiaktuote::Fill(const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    RowCounter = 0;
    const std::int32_t id = FirstPick(criteria);
    InvoiceParty party{InvoiceParty::Field::InvoicedCustomer, id};
    if (const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(id, 0, Database))
        party = CustomerInvoiceParty(*customer);
    const InvoicedSalesScan scan =
        PartyInvoicesInPeriod(party.field == InvoiceParty::Field::DeliveryCustomer ? SalesStageColumns::ToimasID
                                                                                   : SalesStageColumns::LaskuasID,
                              id, criteria);

    TVEK1Database* older = PartyProductsModule(older_);
    BarcodeLines barcodes;
    const bool summed = SumsRows(RowChoice);
    const bool stockOnly = StockRowsOnly(RowChoice);
    ReportLines lines;
    ScanInvoicedSalesRows(older, scan, [&](const COB1Myynkeyt&, const COB1Myyntila& header, const COB1Myynrivi& row) {
        if (IsZeroAt(row.Maara, QuantityDecimals))
            return;
        DO3Raportti buffer;
        if (summed) {
            if (stockOnly && row.Tuoteindex == 0)
                return;
            buffer.LISTA = row.Tuoteindex;
        } else {
            // Every row uses a running number, also one left out.
            const std::int32_t running = RowCounter++;
            if (stockOnly && row.Tuoteindex == 0)
                return;
            buffer.LISTA = row.Tuoteindex != 0 ? row.Tuoteindex : running;
            buffer.RIVI = running;
        }
        buffer.LASKUNO = header.Laskunumero;
        buffer.LASKUPAIVA = header.Laskupaiva;
        buffer.VALUUTTA = header.Valuutta;
        buffer.NIMI = row.Tuotenumero;
        buffer.TEKSTI1 = row.Tuotenimi;
        buffer.TEKSTI2 = row.Alennus;
        buffer.TEKSTI4 = row.Ryhma;
        buffer.ALVOSUUS = row.Maksalvpros / 10.0;
        buffer.FillFromSalesRow(row, header.EuroPurchasePrices);

        DO3Raportti* line = summed ? lines.Find(buffer.LISTA, 0) : nullptr;
        if (line == nullptr) {
            barcodes.Add(lines.Add(buffer), row.Tuoteindex);
            return;
        }
        line->AddAmounts(&buffer, AddSumma1 | AddSumma4 | AddSumma5);
        if (!IsZeroAt(line->SUMMA1, 2))
            line->SUMMA2 = line->SUMMA4 / line->SUMMA1;
        line->SUMMA3 = line->SUMMA2;
        if (!IsZeroAt(line->SUMMA4, 2))
            line->SUMMA6 = line->SUMMA5 / line->SUMMA4 * 100;
    });
    barcodes.Fill(older, lines);
    lines.WriteTo(*this);
    SortBy(SortCode);
    Ready = true;
}

TDR3Myyjatuote::TDR3Myyjatuote(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

void TDR3Myyjatuote::Build(const ReportCriteria& criteria) {
    const std::int32_t id = FirstPick(criteria);
    if (id == 0)
        return;
    try {
        Fill(id, criteria);
    } catch (...) {
        LogSwallowed("building a salesperson's products", TableName);
        CaughtFailure = std::current_exception();
        Ready = false;
    }
    if (VEKTable.Active())
        VEKTable.First();
}

void TDR3Myyjatuote::Fill(std::int32_t salesperson, const ReportCriteria& criteria) {
    ClearWorkTable();
    Ready = false;
    InvoicedSalesScan scan = PartyInvoicesInPeriod(SalesStageColumns::MyyjaID, salesperson, criteria);
    scan.readHeaders = false;
    ReportLines lines;
    ScanInvoicedSalesRows(
        PartyProductsModule(older_), scan, [&](const COB1Myynkeyt& key, const COB1Myyntila&, const COB1Myynrivi& row) {
            if (row.Tuoteindex == 0)
                return;
            DO3Raportti buffer;
            buffer.LISTA = row.Tuoteindex;
            buffer.NIMI = row.Tuotenumero;
            buffer.TEKSTI1 = row.Tuotenimi;
            buffer.VALUUTTA = QStringLiteral("EUR");
            buffer.FillFromSalesRow(row, (key.Toiminta & SalesKeyFlags::kEuroPurchasePrices) != 0 ? 1 : 0);
            if (DO3Raportti* line = lines.Find(buffer.LISTA, 0))
                line->AddAmounts(&buffer, AddSumma1 | AddSumma4);
            else
                lines.Add(buffer);
        });
    lines.WriteTo(*this);
    SortBy(110);
    Ready = true;
}

std::optional<double> SalespersonAveragePrice(double quantity, double net) {
    if (IsZeroAt(quantity, 2))
        return std::nullopt;
    return RoundHalfAway(net / quantity, 2);
}

} // namespace orvel
