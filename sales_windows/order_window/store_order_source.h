#pragma once

#include "sales/store/sales_document_save.h"
#include "sales_windows/order_window/order_source.h"

namespace orvel {

class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;

// The order window's documents in the program: read whole from the sales
// document store and saved through its one save service, so a window save
// writes the same way as the list runs and imports do.
class StoreOrderSource final : public SalesOrderSource {
public:
    // Null arguments: the session's databases, and a products frame of the
    // save's own for the stock bookings.
    explicit StoreOrderSource(TDB1ATuotteet* products = nullptr, TVEK3Database* database = nullptr,
                              TVEK1Database* older = nullptr)
        : products_(products), database_(database), older_(older) {}

    // The key row goes through writer (a stage list's own locked row) instead
    // of the store's stage tables.
    void SetKeyRowWriter(SalesDocumentSave::KeyRowWriter writer) { keyRowWriter_ = std::move(writer); }
    // Writes that stand or fall with every save of this source (the closing
    // of a combined invoice's sources, the claims an interest invoice bills).
    void SetWritesInTransaction(SalesDocumentSave::TransactionWrites writes) { writes_ = std::move(writes); }

    int ReadOrder(BC1Myyntila& order, const SalesKeyRecord& key) override;
    int SaveOrder(BC1Myyntila& order, int callerState, int targetState) override;

private:
    TDB1ATuotteet* products_;
    TVEK3Database* database_;
    TVEK1Database* older_;
    SalesDocumentSave::KeyRowWriter keyRowWriter_;
    SalesDocumentSave::TransactionWrites writes_;
};

} // namespace orvel
