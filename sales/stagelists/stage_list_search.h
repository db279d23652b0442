#pragma once

#include "data/frames/list_search.h"

#include <QString>

namespace orvel {

// The searches of a sales stage list. Numbers the list is sorted or indexed
// by (list, delivery note and invoice number) are sought exactly; customer
// numbers and names are found as a part of the field from the first row on,
// and F3 goes on from the row after the last one found. F3 after a match on
// the last row keeps that row; an empty name is scanned for.
enum class StageSearchKind {
    ListNo,
    DeliveryNoteNo,
    InvoiceNo,
    DeliveryCustomerNo,
    InvoicingCustomerNo,
    DeliveryName,
    InvoicingName,
};

using StageSearchPrompt = ListSearchPrompt;
StageSearchPrompt StageSearchPromptOf(StageSearchKind kind);

// What F3 continues: the scan of a name or a customer number, or nothing
// after an exact search.
enum class StageScanMode {
    None,
    InvoicingName,
    DeliveryName,
    DeliveryCustomerNo,
    InvoicingCustomerNo,
};
StageScanMode StageScanModeOf(StageSearchKind kind);

class StageListSearch : public ListSearch {
public:
    // controls: the grid that follows the cursor (may be null).
    StageListSearch(OlderTableCursor& table, DataControls* controls);

    bool Run(StageSearchKind kind, const QString& text) { return ListSearch::Run(static_cast<int>(kind), text); }
    StageScanMode Mode() const { return static_cast<StageScanMode>(ScanState()); }
};

} // namespace orvel
