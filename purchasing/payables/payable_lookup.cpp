/*
 * Follows a payable from its own invoice number to a filled payment: the key row gives the list
 * number, that gives the purchase order, and the order's terms code gives the payment terms. The
 * caller finds the key row first and passes it to FillFromKeyRow. The count of waiting payments
 * stands apart and reads the newer store.
 */
#include "purchasing/payables/payable_lookup.h"

#include "data/frames/table_frame.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_lookups.h"
#include "data/session.h"
#include "platform/store/store_error.h"
#include "purchasing/payables/planned_payment_entries.h"
#include "purchasing/purchasing_logging.h"

namespace orvel {

namespace {

TVEK1Database* PayablesOlderModule(TVEK1Database* older) {
    return older != nullptr ? older : GetSession()->GetParadoxDatabase4();
}

} // namespace

PayableLookup::PayableLookup(TVEK1Database* older) : older_(PayablesOlderModule(older)) {}

std::unique_ptr<COB1Ostokeyt> PayableLookup::FindPayable(std::int32_t invoice) {
    // Zero counts as no invoice number and is answered before the table is opened.
    if (invoice == 0)
        return nullptr;
    TDB1AOstokeyt payables(older_, true, QStringLiteral("OSTOVELK"));
    if (!payables.LocateInt(QStringLiteral("Sisainenlasku"), invoice))
        return nullptr;
    auto key = std::make_unique<COB1Ostokeyt>();
    if (payables.ReadInto(key.get()) != 0)
        return nullptr;
    return key;
}

std::unique_ptr<COB1Ostotila> PayableLookup::ReadPurchaseOrder(std::int32_t list) {
    try {
        TDB1AOstotila orders(older_, true);
        if (!orders.GotoId(list))
            return nullptr;
        auto order = std::make_unique<COB1Ostotila>();
        if (orders.ReadInto(order.get()) != 0)
            return nullptr;
        return order;
    } catch (const store::StoreError& error) {
        // A store error ends here as a log line and a null, which FillFromKeyRow turns into its
        // result 1.
        qCWarning(lcPurchasing) << "reading purchase order" << list << "for a payment:" << error.what();
        return nullptr;
    }
}

int PayableLookup::FillFromKeyRow(DO3Ostolama& payment, const COB1Ostokeyt& key) {
    // The order is read before the payment is touched, because the fill begins by clearing it.
    const std::unique_ptr<COB1Ostotila> order = ReadPurchaseOrder(key.Lista);
    if (!order)
        return 1;
    // An order without payment terms has nothing to look up: no message.
    std::unique_ptr<DO3Maksehto> terms;
    if (!order->Maksuehto.trimmed().isEmpty())
        terms = ReadMaksehtoByCode(order->Maksuehto, 1);
    // Terms that came back with a failed read are passed on as null, so the fill never takes days
    // or a discount from them.
    const bool found = terms != nullptr && terms->ReadResult == 0;
    FillPaymentFromPayable(payment, key, *order, found ? terms.get() : nullptr);
    return 0;
}

int WaitingPaymentCount(std::int32_t invoice, TVEK3Database* database) {
    TDB3Ostolama waiting(database != nullptr ? database : DefaultDatabase(), true);
    int count = 0;
    // Walks the whole table and compares each row, so several payments of one invoice are all
    // counted.
    for (waiting.VEKTable.First(); !waiting.VEKTable.Eof(); waiting.VEKTable.Next()) {
        if (waiting.GetIntField(QStringLiteral("OMALASKUNO")) == invoice)
            ++count;
    }
    return count;
}

} // namespace orvel
