/*
 * Totals the payables in view, turning markka rows into euros on the way, and moves single key
 * rows back to the orders awaiting an invoice. Both jobs work directly on the window's own cursor,
 * so a failed step must not leave it in edit state; CancelEdit is their shared clean-up. The two
 * free functions only build text for the list: its due date filter and a message.
 */
#include "purchasing/payables/payables_runs.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/cursor_totals.h"
#include "data/frames/older_table_component.h"
#include "data/frames/transaction_guard.h"
#include "data/log_caught.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/session.h"
#include "platform/store/store_error.h"
#include "purchasing/purchasing_logging.h"

#include <QStringList>

#include <utility>

namespace orvel {

namespace {

// Toiminta: Laskusumma already in euros; the order may no longer be cancelled.
constexpr std::int16_t kPayableInEuros = 0x100;
constexpr std::int16_t kPayableReturned = 0x20;
// In OSTOVELK the key row's Tilapaiva is the invoice's due date.
constexpr const char* kPayableDueDateColumn = "Tilapaiva";

} // namespace

PayablesRuns::PayablesRuns(OlderTableCursor& table, TVEK1Database* older)
    : table_(table), older_(older != nullptr ? older : GetSession()->GetParadoxDatabase4()) {}

// Lets no exception out, so the catch blocks below can call it while they handle another error. A
// cursor already in browse state is left alone.
void PayablesRuns::CancelEdit() {
    try {
        if (table_.Active() && table_.State() != store::CursorState::Browse)
            table_.Cancel();
    } catch (...) {
        LogCaught(lcPurchasing, "cancelling the edit of a payable", table_.TableName());
    }
}

double PayablesRuns::ConvertAndTotal(DataControls* controls) {
    const QString flags = QStringLiteral("Toiminta");
    const QString amount = QStringLiteral("Laskusumma");
    try {
        // The first sum also counts the rows without the euro flag. When there are none, this
        // total is the answer and no row is written.
        RoundedTotal total = SumRoundedCents(table_, amount, flags, kPayableInEuros);
        if (total.rowsWithoutFlag == 0)
            return total.Euros();
        ConvertToEuros(controls);
        // This sum does not ask for the flag, since a row that could not be converted must still
        // be counted.
        total = SumRoundedCents(table_, amount);
        return total.Euros();
    } catch (...) {
        LogCaught(lcPurchasing, "totalling the payables", table_.TableName());
        return 0;
    }
}

void PayablesRuns::ConvertToEuros(DataControls* controls) {
    CursorScan scan(table_, controls);
    TDB1AOstokeyt payables(&table_, table_.TableName());
    try {
        for (table_.First(); !table_.Eof(); table_.Next()) {
            if ((payables.GetIntField(QStringLiteral("Toiminta")) & kPayableInEuros) != 0)
                continue;
            COB1Ostokeyt key;
            // A row held by another user keeps its markkas until a later pass.
            if (payables.EditReadInto(&key) == 0) {
                // At the fixed rate of 5.94573 markkas to the euro, 1000.00 becomes 168.19.
                key.Laskusumma = RoundHalfAway(key.Laskusumma / FimPerEur, 2);
                // The flag is added to the other bits of Toiminta and goes out with the amount.
                // Written separately, a failure between the two could let a later pass divide the
                // same amount again.
                key.Toiminta = static_cast<std::int16_t>(key.Toiminta | kPayableInEuros);
                // A refused write drops only this row's edit; the walk goes on with the next row.
                if (payables.UpdateObject(&key, 0) != 0)
                    CancelEdit();
            }
        }
        scan.ReturnToStart();
    } catch (...) {
        LogCaught(lcPurchasing, "converting the payables to euros", table_.TableName());
        CancelEdit();
    }
    scan.Release();
}

int PayablesRuns::ReturnCurrentToOrders() {
    TDB1AOstokeyt payables(&table_, table_.TableName());
    COB1Ostokeyt key;
    try {
        if (payables.EditReadInto(&key) != 0)
            return 1;
        // Set before the append, so the row arrives in the other table already marked. The row
        // here is never rewritten.
        key.Toiminta = static_cast<std::int16_t>(key.Toiminta | kPayableReturned);
        TDB1AOstokeyt awaiting(older_, true, PurchaseStageTableName(PurchaseState::kWaitingForInvoice));
        const int result = WriteInOneTransaction(*table_.connection(), [&] {
            // A refused append returns before the delete, so the payable is not removed without
            // its copy.
            if (const int appended = awaiting.AppendObject(&key); appended != 0)
                return appended;
            // The edit served to lock and read the row. It is dropped before the delete, and
            // nothing is lost because the changed values live in key.
            table_.Cancel();
            table_.Delete();
            return 0;
        });
        if (result != 0)
            CancelEdit();
        return result;
    } catch (const store::StoreError& error) {
        // A store error is shown to the user, while anything else is only logged. Both paths then
        // cancel the edit and return 1.
        ShowParadoxTableError(error.code(), error.message());
    } catch (...) {
        LogCaught(lcPurchasing, "returning a payable to the orders", table_.TableName());
    }
    CancelEdit();
    return 1;
}

// Both bounds are inclusive. With one day given the result is a single bracketed comparison; AND
// is added only between two.
QString PayablesDueDateFilter(int startDay, int endDay) {
    const QString column = QLatin1String(kPayableDueDateColumn);
    const auto day = [](int number) { return DayNumberToDate(number).toString(QStringLiteral("d.M.yyyy")); };
    QString filter;
    if (startDay != 0)
        filter = QStringLiteral("(%1 >= '%2')").arg(column, day(startDay));
    if (startDay != 0 && endDay != 0)
        filter += QStringLiteral(" AND ");
    if (endDay != 0)
        filter += QStringLiteral("(%1 <= '%2')").arg(column, day(endDay));
    return filter;
}

// Invoices 12 and 15 give the sentence and then "12, 15" on a line of its own.
QString PayablesNotReturnedText(const std::vector<std::int32_t>& invoices) {
    if (invoices.empty())
        return {};
    QStringList numbers;
    for (const std::int32_t invoice : invoices)
        numbers << QString::number(invoice);
    return QStringLiteral("Näitä laskuja ei voitu palauttaa ostotilauksiin:\n%1")
        .arg(numbers.join(QStringLiteral(", ")));
}

} // namespace orvel
