/*
 * Fills the back-order picker's work table for one customer, and later copies the rows picked from
 * it into the order being edited. A pick carries just list, row, product and quantity; the stored
 * row is read again by list and row number, so the copy holds what is stored at that moment. The
 * order window is reached through the target interface, in a fixed order for a taken pick: current
 * row, fill, show, next row.
 */
#include "sales/earlier_documents/back_order_rows.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/sales_tables.h"
#include "sales/earlier_documents/back_order_picker_rows.h"
#include "sales/model/sales_order.h"
#include "sales/store/sales_document_store.h"

#include <algorithm>
#include <memory>

namespace orvel {

namespace {

// Rows stored at a position above this carry it plus this offset.
constexpr std::int16_t kStoredRowOffset = 10000;

// The text in the number field counts too: a row with no product and no quantity is still in use
// once a number has been typed for it.
bool IsEmptyRow(const BC1Myynrivi& row, const QString& numberField) {
    return row.IsComment == 0 && row.Tuoteindex == 0 && IsZeroAt(row.Maara, QuantityDecimals) &&
           numberField.trimmed().isEmpty();
}

} // namespace

void TDR3Asiakjalk::Build(std::int32_t customerId, TVEK1Database* older) {
    ClearWorkTable();
    // Lowered before the tables are opened, so the early return below leaves an emptied table that
    // is not marked ready.
    Ready = false;
    std::unique_ptr<TDB1AMyynkeyt> keys = OpenSalesStageTable(SalesState::kBackOrders, older);
    if (!keys)
        return;
    const std::vector<std::int32_t> lists =
        ListsOfParty(*keys, QStringLiteral("ToimasID"), customerId, QStringLiteral("Lista"));
    TDB1AMyynrivi rows(older, true);
    AppendBackOrderRows<COB1Myynrivi>(*this, rows, lists, [](const COB1Myynrivi& stored) {
        return BackOrderRowKey{stored.Lista, stored.Rivi, stored.Tuoteindex};
    });
}

int PickBackOrderRows(const std::vector<PickedBackOrderRow>& picked, BackOrderPickTarget& target,
                      const std::function<void(const PickedBackOrderRow&)>& removeFromPicker, TVEK1Database* older,
                      TDB1ATuotteet* products) {
    TDB1AMyynrivi rows(older, true);
    std::unique_ptr<TDB1ATuotteet> ownProducts;
    if (products == nullptr) {
        ownProducts = std::make_unique<TDB1ATuotteet>(older, true);
        products = ownProducts.get();
    }
    int taken = 0;
    for (const PickedBackOrderRow& pick : picked) {
        COB1Myynrivi stored;
        if (!rows.LocateKey({pick.list, pick.row}, 2) || rows.ReadInto(&stored) != 0)
            continue;
        BC1Myyntila& order = target.Order();
        const int index = target.CurrentRowIndex();
        if (index < 0 || index >= static_cast<int>(order.Rows.size()))
            continue;
        BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
        // A refused pick does not move the window on, so the next one meets the same row.
        if (!IsEmptyRow(row, target.ProductNumberField())) {
            ShowErrorMessage(kErrorChooseEmptyRow);
            continue;
        }
        row.Clear();
        row.Assign(&stored);
        row.Paiva = 0;
        const VatRate rate = VatRateOf(row.Alvkoodi);
        // Percents are held in tenths: 25.5 becomes 255.
        row.Sisalvpros = static_cast<std::int16_t>(rate.includedPercent * 10);
        row.Maksalvpros = static_cast<std::int16_t>(rate.vatPercent * 10);
        if (row.Rivi > kStoredRowOffset)
            row.Rivi = static_cast<std::int16_t>(row.Rivi - kStoredRowOffset);
        // The source position comes from the stored row, since row.Rivi may just have been
        // lowered: 10003 stays 10003 here while row.Rivi is 3.
        row.TakenFromList = stored.Lista;
        row.TakenFromRow = stored.Rivi;
        row.TakenProduct = pick.product;
        // Only a product that is still the one picked gets a new snapshot. The reservation stops
        // at zero: 5 reserved less 8 picked gives 0.
        if (row.Tuoteindex != 0 && row.Tuoteindex == pick.product) {
            COB1Tuotteet product;
            if (products->GotoId(row.Tuoteindex) && products->ReadInto(&product) == 0) {
                // The back order's reservation moves with the row, so the
                // stock check of the quantity exit does not count it.
                product.Varattu = std::max(0.0, product.Varattu - pick.quantity);
                row.SetProductSnapshot(&product);
            } else
                ShowErrorMessage(kErrorProductNotFound, row.Tuotenumero);
        }
        // Also reached when the product was not found: the row is still shown, and counted as
        // taken.
        row.CalcRowTotals();
        target.ShowPickedRow();
        if (removeFromPicker)
            removeFromPicker(pick);
        target.NextRow();
        ++taken;
    }
    return taken;
}

} // namespace orvel
