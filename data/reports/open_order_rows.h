#pragma once

#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "platform/store/filter.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) as the one reader of open order rows that the sales and purchase
// backlogs and the order comparison share, for both kinds of orders.

// The rows of open orders as the walk of stage tables meets them: stage
// table by stage table in the order given, the key rows in the stage table's
// key order (Index;Tilapaiva;Lista for sales, OstotilaID;Tilapaiva;Lista for
// purchases, then the order they were written in), and for each the rows of
// its list in row-number order. A key row whose order header is missing
// gives no rows. The stage tables are read in one statement with their
// headers and rows, through the lists that hold the rows chosen: whatever
// the number of open orders, a report of one product reads only the lists
// of that product's rows.

// A sales row with its key row and header. Filled: the key's Index,
// Tilapaiva, Lista, ToimasID and Toiminta; the header's Myyntilista,
// Toimnimi, Toimpaiva, Valuutta and the flags of Riveja; the row's stored
// members but MyynriviID, MyynriviIDOrg, Kptili and Alvkoodi. The rest keep
// their cleared values.
struct OpenSalesRow {
    COB1Myynkeyt key;
    COB1Myyntila header;
    COB1Myynrivi row;
};

// Which rows of a stage table: the key rows that keyCondition takes (their
// own columns; empty: all), and of their rows those of the product (when
// productId is not 0) or of the group code (when not empty). The engine
// compares the code as it compares texts: a caller that needs the exact
// letters compares them again.
struct OpenSalesRowsOf {
    store::FilterExpr keyCondition;
    std::int32_t productId = 0;
    QString groupCode;
};

// Calls visit for each row in the order above with the place of its stage
// table in stageTables. Engine errors pass out; the rows visited before stay
// visited.
void ReadOpenSalesRows(TVEK1Database* older, const QStringList& stageTables, const OpenSalesRowsOf& which,
                       const std::function<void(int, const OpenSalesRow&)>& visit);

// A purchase row with its key row and order header. Filled: the key's
// OstotilaID, Tilapaiva, Lista and Toiminta; the header's Ostolista,
// Toimittajanimi and Toimpaiva; the row's Ostolista, Ostorivi, TuoteID,
// Tilauspaiva, Maara, ToimID and Toimpaiva. The rest keep their cleared
// values.
struct OpenPurchaseRow {
    COB1Ostokeyt key;
    COB1Ostotila header;
    COB1Ostorivi row;
};

// Calls visit for each row of the product in the purchase orders of the
// stage tables, in the order above, with the place of its stage table in
// stageTables. Engine errors pass out.
void ReadOpenPurchaseRows(TVEK1Database* older, const QStringList& stageTables, std::int32_t productId,
                          const std::function<void(int, const OpenPurchaseRow&)>& visit);

} // namespace orvel
