/*
 * Passes the reading and saving of the order window's document to the sales document store,
 * turning any code other than 0 into 1.
 */
#include "sales_windows/order_window/store_order_source.h"

#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"

namespace orvel {

int StoreOrderSource::ReadOrder(BC1Myyntila& order, const SalesKeyRecord& key) {
    // The window hands over a cleared order holding one empty row.
    return ReadSalesOrder(&order, &key, products_, 1, older_) == 0 ? 0 : 1;
}

int StoreOrderSource::SaveOrder(BC1Myyntila& order, int callerState, int targetState) {
    SalesDocumentSave save(database_, older_);
    // Each part is set only when it was given, so the save otherwise keeps its own.
    if (products_ != nullptr)
        save.SetProducts(products_);
    if (keyRowWriter_)
        save.SetKeyRowWriter(keyRowWriter_);
    if (writes_)
        save.SetWritesInTransaction(writes_);
    return save.Save(order, callerState, targetState) == 0 ? 0 : 1;
}

} // namespace orvel
