/*
 * Loads and stores a fixed run of remembered texts through CDAO3Setup, and formats the delivery
 * note line of a waybill. Text i belongs to key kWaybillFirstKey + i in both directions, so the
 * order of the array is the stored layout and changing it would hand old values to other fields.
 */
#include "sales/stagelists/waybill_defaults.h"

#include "data/frames/transaction_guard.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "sales/sales_logging.h"

namespace orvel {

WaybillTexts LoadWaybillDefaults(TVEK3Database* database) {
    WaybillTexts texts;
    CDAO3Setup setup(database);
    if (!setup.TablesExist())
        return texts;
    setup.Open();
    for (int i = 0; i < kWaybillRememberedTexts; ++i)
        texts[static_cast<std::size_t>(i)] = setup.ReadText(kWaybillFirstKey + i);
    return texts;
}

int SaveWaybillDefaults(const WaybillTexts& texts, TVEK3Database* database) {
    CDAO3Setup setup(database);
    TransactionGuard transaction(setup.Database());
    if (!transaction.Begun()) {
        qCWarning(lcSales) << "waybill defaults not saved: another transaction is open";
        return 1;
    }
    int result = 0;
    setup.Open();
    // The first failed write ends the loop, and its code reaches transaction.End as the outcome.
    for (int i = 0; i < kWaybillRememberedTexts && result == 0; ++i)
        result = setup.WriteText(kWaybillFirstKey + i, texts[static_cast<std::size_t>(i)]);
    transaction.End(result);
    setup.Flush();
    return result;
}

QString WaybillDeliveryNoteLine(std::int32_t deliveryNoteNo) {
    return QStringLiteral("LÄHETENRO : %1").arg(deliveryNoteNo, 6, 10, QLatin1Char('0'));
}

} // namespace orvel
