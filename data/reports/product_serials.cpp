#include "data/reports/product_serials.h"

#include "data/frames/sql_names.h"
#include "data/reports/report_insert.h"
#include "data/reports/report_query.h"
#include "data/reports/report_sort.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"

namespace orvel {

namespace {

// "column holds the text of parameter, letters in the case given": replacing
// the text changes the column only where it occurs. Both engines replace
// case-sensitively, where LIKE would ignore the case on one of them. An empty
// text changes nothing and so matches nothing; a null column matches nothing.
QString ContainsCaseSensitive(const QString& column, const QString& parameter) {
    return QStringLiteral("REPLACE(%1, :%2, '') <> %1").arg(column, parameter);
}

} // namespace

TDR3Tuotesarjano::TDR3Tuotesarjano(TVEK1Database* older, TVEK3Database* database)
    : TDR3Raportti(database), older_(older) {}

void TDR3Tuotesarjano::Build(std::int32_t productId, const QString& text) {
    using M = MyyntilaColumns;
    using R = MyynriviColumns;
    using K = KommriviColumns;
    ClearWorkTable();
    Ready = false;
    Totals.fill(0);
    if (productId == 0 || text.isEmpty()) {
        Ready = true;
        OpenTable();
        return;
    }
    ReportQuery query(older_);
    ReportInsert insert(Database->Connection().dialect());
    const auto h = [](const char* column) { return SqlColumn(u"h", column); };

    // A document not yet invoiced has no invoice number and is left out.
    const QString from = QStringLiteral("{MYYNTILA} h WHERE %1 <> 0 "
                                        "AND EXISTS (SELECT 1 FROM {MYYNRIVI} r WHERE %2 = %3 AND %4 = :product) "
                                        "AND EXISTS (SELECT 1 FROM {KOMMRIVI} c WHERE %5 = %3 AND %6)")
                             .arg(h(M::Laskunumero), SqlColumn(u"r", R::Lista), h(M::Myyntilista),
                                  SqlColumn(u"r", R::Tuoteindex), SqlColumn(u"c", K::Lista),
                                  ContainsCaseSensitive(SqlColumn(u"c", K::Teksti), QStringLiteral("serial")));
    query.VEKQuery.SetParam(QStringLiteral("product"), productId);
    query.VEKQuery.SetParam(QStringLiteral("serial"), text);

    insert.Set("LISTA", h(M::Myyntilista));
    insert.Set("NIMI", h(M::Toimnimi));
    insert.Set("LASKUNO", h(M::Laskunumero));
    insert.Set("LASKUPAIVA", h(M::Laskupaiva));
    query.InsertInto(*this, insert, from);
    OpenTable();
    SortBy(ReportSort::ByDate);
    Ready = true;
    VEKTable.First();
}

} // namespace orvel
