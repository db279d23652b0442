/*
 * Stores one received payment through the table's own connection, turning a StoreError into a
 * shown message and the result 1.
 */
#include "sales/ledger/received_payment_store.h"

#include "data/frames/older_table.h"
#include "data/frames/transaction_guard.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"

namespace orvel {

int StoreReceivedPayment(TDB1AMyynsuor& table, COB1Myynsuor& record, bool isNew) {
    store::Connection* connection = table.VEKTable->connection();
    // Without a connection there is no store to open a transaction on, so nothing is attempted.
    if (connection == nullptr)
        return 1;
    try {
        return WriteInOneTransaction(*connection, [&table, &record, isNew] {
            return isNew ? table.AppendObject(&record) : table.UpdateObject(&record, 1);
        });
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
}

} // namespace orvel
