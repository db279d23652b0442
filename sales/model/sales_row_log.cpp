// The row log of saved sales rows: one event row per change of a row's place
// in the order flow, and a definition row when a row enters it. Nothing in the
// program reads the log back; later tools do. Two events of one row get
// distinct time stamps from the log table itself (NextLogStamp), so no pause
// is needed between them.
#include "data/sales/sales_row_log.h"
#include "core/money.h"
#include "sales/model/sales_order.h"

namespace orvel {

namespace {

// Event codes of AKTIVITEETTI.
constexpr std::int16_t kOrdered = 10;
constexpr std::int16_t kBackOrdered = 20;
constexpr std::int16_t kDelivered = 40;
constexpr std::int16_t kPartlyCancelled = 998;
constexpr std::int16_t kCancelled = 999;

// Samples go out on loan: they are neither ordered nor delivered.
bool DeliveryStage(int state) {
    return state >= SalesState::kInvoicing && state != SalesState::kSamples;
}

void SetCommonValues(DO3Myynrivilog& event, const BC1Myyntila& order, const BC1Myynrivi& row) {
    event.RecordId = row.MyynriviID;
    event.MYYNLISTA = order.Myyntilista;
    event.MYYNLISTAORG = order.MyyntilistaOrg != 0 ? order.MyyntilistaOrg : order.Myyntilista;
    event.MYYNRIVIIDORG = row.MyynriviIDOrg;
    event.MAARATILAT = row.LoadedQuantity;
}

} // namespace

void BC1Myyntila::LogRow(int oldState, int newState, TDB3Myyntirivilog& log, TDB3Myyntirividef& definitions,
                         const BC1Myynrivi& row) {
    const double quantity = row.Maara;
    if (oldState > 0 && oldState == newState && DecimalToInt(quantity, 2) == DecimalToInt(row.LoadedQuantity, 2))
        return;

    if ((oldState == 0 && newState != SalesState::kBackOrders) ||
        (oldState >= 0 && oldState < SalesState::kInvoicing && row.IsNewRow)) {
        DO3Myynrivilog definition;
        definition.RecordId = row.MyynriviID;
        definition.LISTA = row.Lista;
        definition.MAARATILAT = quantity;
        definition.TOIMPAIVA = Toimpaiva;
        definitions.AppendObject(&definition);
    }

    DO3Myynrivilog event;
    SetCommonValues(event, *this, row);
    bool applies = false;
    if (newState == SalesState::kDeliveryPermission ||
        (newState == SalesState::kInvoicingPermission &&
         (oldState == 0 || oldState == SalesState::kInvoicingPermission))) {
        event.AKTIVITEETTI = kOrdered;
        if (oldState == 0 || row.IsNewRow)
            event.MAARATILAT = quantity;
        if (!row.IsNewRow)
            event.MAARATOIM = oldState != 0 ? quantity : 0;
        applies = true;
    } else if (newState == SalesState::kInvoicingPermission && row.IsNewRow) {
        event.AKTIVITEETTI = kOrdered;
        event.MAARATILAT = quantity;
        applies = true;
    } else if (newState == SalesState::kBackOrders) {
        event.AKTIVITEETTI = kBackOrdered;
        event.MAARAJALK = quantity;
        applies = true;
    }
    if (oldState == 0 && DeliveryStage(newState)) {
        // Saved straight past the order stages: it was ordered first.
        event.AKTIVITEETTI = kOrdered;
        event.MAARATILAT = quantity;
        event.MAARATOIM = quantity;
        log.AppendObject(&event);
    }
    if (DeliveryStage(newState)) {
        if (Cancelled) {
            event.AKTIVITEETTI = kCancelled;
            event.MAARAPERUTTU = quantity;
        } else {
            event.AKTIVITEETTI = kDelivered;
            event.MAARATOIM = quantity;
        }
        applies = true;
    }
    if (applies)
        log.AppendObject(&event);

    if (row.CancelledQuantity > 0) {
        event.AKTIVITEETTI = kPartlyCancelled;
        event.MAARATILAT = quantity + row.CancelledQuantity;
        event.MAARATOIM = 0;
        event.MAARAJALK = 0;
        event.MAARAPERUTTU = row.CancelledQuantity;
        log.AppendObject(&event);
    }
}

void BC1Myyntila::LogRemovedRows() {
    TDB3Myyntirivilog log(nullptr, true);
    for (const std::unique_ptr<BC1Myynrivi>& row : RemovedRows) {
        if (row->IsComment || row->MyynriviID == 0)
            continue;
        DO3Myynrivilog event;
        SetCommonValues(event, *this, *row);
        event.AKTIVITEETTI = kCancelled;
        event.MAARATILAT = row->Maara;
        event.MAARAPERUTTU = row->Maara;
        log.AppendObject(&event);
    }
}

} // namespace orvel
