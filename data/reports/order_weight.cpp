/*
 * Turns the rows of one sales order or one offer into work table lines that carry the weight and
 * volume of each quantity. Both fills open the row table and the product table, walk the rows in
 * range and copy texts and quantity into the shared RowBuffer. A common last step then numbers the
 * line, looks up the product and appends it. That step takes the quantity from SUMMA1, so the walk
 * must set it first.
 */
#include "data/reports/order_weight.h"

#include "core/money.h"
#include "data/frames/older_database.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/sales/offer_tables.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"

namespace orvel {

namespace {

// A quantity below a cent is no row of the weight list.
constexpr int kQuantityDecimals = 2;

// Leaves the work table on its first row whatever the fill did.
class FirstRowAfterFill {
public:
    explicit FirstRowAfterFill(store::Cursor& table) : table_(table) {}
    ~FirstRowAfterFill() {
        if (table_.Active())
            table_.First();
    }
    FirstRowAfterFill(const FirstRowAfterFill&) = delete;
    FirstRowAfterFill& operator=(const FirstRowAfterFill&) = delete;

private:
    store::Cursor& table_;
};

} // namespace

TDR3Myynpaino::TDR3Myynpaino(TVEK1Database* older, TVEK3Database* database) : TDR3Raportti(database), older_(older) {}

TVEK1Database* TDR3Myynpaino::older() {
    return older_ != nullptr ? older_ : GetSession()->GetParadoxDatabase3();
}

void TDR3Myynpaino::FillFromOrder(std::int32_t orderNumber) {
    Ready = true;
    // Its destructor runs on a normal return and also when a failed append throws, so the cursor
    // is moved in both cases.
    FirstRowAfterFill first(VEKTable);
    TDB1AMyynrivi rows(older(), true);
    TDB1ATuotteet products(older(), true);
    AddOrderRows(orderNumber, rows, products);
}

void TDR3Myynpaino::FillFromOffer(std::int32_t offerId) {
    Ready = true;
    FirstRowAfterFill first(VEKTable);
    TDB3Tarjousrivi rows(Database, true);
    TDB1ATuotteet products(older(), true);
    AddOfferRows(offerId, rows, products);
}

void TDR3Myynpaino::AddOrderRows(std::int32_t orderNumber, TDB1AMyynrivi& rows, TDB1ATuotteet& products) {
    // Numbering restarts with each call, so the first line of every order gets LISTA 1.
    rowNumber_ = 0;
    rows.SetRangeInt(orderNumber);
    for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
        COB1Myynrivi source;
        // An unreadable row or a quantity such as 0.004 is skipped before it is numbered, so LISTA
        // has no gaps.
        if (rows.ReadInto(&source) != 0 || IsZeroAt(source.Maara, kQuantityDecimals))
            continue;
        DO3Raportti& row = *RowBuffer;
        // The buffer is reused for each row: without the clearing, a row whose product is missing
        // would keep the previous row's weights.
        row.Clear();
        row.TEKSTI1 = source.Ryhma;
        row.NIMI = source.Tuotenumero;
        row.TEKSTI2 = source.Tuotenimi;
        row.SUMMA1 = source.Maara;
        AppendWeightRow(row, products, source.Tuoteindex, false);
    }
}

void TDR3Myynpaino::AddOfferRows(std::int32_t offerId, TDB3Tarjousrivi& rows, TDB1ATuotteet& products) {
    rowNumber_ = 0;
    rows.SetRangeInt(offerId);
    for (rows.VEKTable.First(); !rows.VEKTable.Eof(); rows.VEKTable.Next()) {
        DO3Myyntirivi source;
        if (rows.ReadInto(&source) != 0 || IsZeroAt(source.MAARA, kQuantityDecimals))
            continue;
        DO3Raportti& row = *RowBuffer;
        row.Clear();
        row.NIMI = source.TUOTETUNNUS;
        row.TEKSTI2 = source.TUOTENIMI;
        row.SUMMA1 = source.MAARA;
        // No group is copied from the offer row here; true lets the append take it from the
        // product, and without a product TEKSTI1 stays as cleared.
        AppendWeightRow(row, products, DO3Tilaustuote::GetRefId(source.Product.get()), true);
    }
}

void TDR3Myynpaino::AppendWeightRow(DO3Raportti& row, TDB1ATuotteet& products, std::int32_t productId,
                                    bool groupFromProduct) {
    row.LISTA = ++rowNumber_;
    COB1Tuotteet product;
    // With id 0, or a product not found or not read, the weights stay as cleared and the line is
    // still appended.
    if (productId != 0 && products.GotoId(productId) && products.ReadInto(&product) == 0) {
        const double quantity = row.SUMMA1;
        row.SUMMA2 = quantity * product.Yksikkopainokg;
        // Guards the division. A quantity of 30 with 12 per parcel and 5 kg a parcel gives 30 / 12
        // * 5 = 12.5 kg, the half parcel counted.
        if (product.Kollissakpl != 0)
            row.SUMMA3 = quantity / product.Kollissakpl * product.Kollipainokg;
        row.SUMMA4 = quantity * product.YksikkotilDM3;
        if (groupFromProduct)
            row.TEKSTI1 = product.Ryhmaindex;
    }
    // The append has shown why it failed; the fill ends there.
    if (AppendObject(&row) != 0)
        throw store::StoreError(0, QString());
}

} // namespace orvel
