/*
 * Pairs a select list of purchase-row columns with the code that reads them back by position into
 * a row object. The two orders must match one for one, as no column name is checked when reading.
 */
#include "data/reports/purchase_row_query.h"

#include "data/frames/older_query.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_row_record.h"
#include "data/purchases/purchase_tables.h"

#include <QStringList>

namespace orvel {

QString PurchaseRowQueryColumns(QStringView alias) {
    using R = OstoriviColumns;
    // A column added here needs a read at the same place below and a higher
    // PurchaseRowQueryColumnCount.
    return SqlColumnList({R::TuoteID, "Ryhma", "Tuotenumero", "Tuotenimi", R::Maara, "Hinta", "Alennus", "Sisalvpros",
                          "Hyvalvpros", "Kerroin", R::Toimpaiva},
                         alias);
}

void ReadPurchaseRowQueryColumns(const OlderQuery& query, int first, COB1Ostorivi& row) {
    int column = first;
    // Each call moves on one column, so the order of the statements below is the mapping itself.
    const auto next = [&query, &column] { return query.Fields(column++); };
    row.TuoteID = next().AsInteger();
    row.Ryhma = next().AsString();
    row.Tuotenumero = next().AsString();
    row.Tuotenimi = next().AsString();
    row.Maara = next().AsFloat();
    row.Hinta = next().AsFloat();
    row.Alennus = next().AsString();
    // Stored in tenths of a per cent.
    row.Sisalvpros = next().AsInteger() / 10.0;
    // The divisor 10.0 keeps the decimal: a stored 255 becomes 25.5, where integer division would
    // give 25.
    row.Hyvalvpros = next().AsInteger() / 10.0;
    row.Kerroin = next().AsFloat();
    row.Toimpaiva = next().AsDate();
}

} // namespace orvel
