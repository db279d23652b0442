#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

class DataControls;
class OlderTableCursor;

// The searches of a sales stage list. Numbers the list is sorted or indexed
// by (list, delivery note and invoice number) are sought exactly; customer
// numbers and names are found as a part of the field from the first row on,
// and F3 goes on from the row after the last one found. Each search is one
// statement of the engine, so a list of years of documents answers at once.
enum class StageSearchKind {
    ListNo,
    DeliveryNoteNo,
    InvoiceNo,
    DeliveryCustomerNo,
    InvoicingCustomerNo,
    DeliveryName,
    InvoicingName,
};

// The one-field prompt of a search.
struct StageSearchPrompt {
    QString caption;
    QString label;
    int length = 0;
    bool digits = false;
};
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

class StageListSearch {
public:
    // controls: the grid that follows the cursor (may be null).
    StageListSearch(OlderTableCursor& table, DataControls* controls) : table_(table), controls_(controls) {}

    // Runs the search for the typed text. Found: the cursor is on the row.
    // Not found: message 10; an exact search leaves the cursor where it was, a
    // scan returns to where it started and one row back.
    bool Run(StageSearchKind kind, const QString& text);
    // F3: one row on and the last scan again; false (message 10) when nothing
    // more is found or there is no scan to continue.
    bool Next();

    StageScanMode Mode() const { return mode_; }
    bool CanContinue() const { return mode_ != StageScanMode::None; }
    const QString& Text() const { return text_; }
    void Reset();

private:
    bool Scan();

    OlderTableCursor& table_;
    DataControls* controls_;
    QString text_;
    StageScanMode mode_ = StageScanMode::None;
};

} // namespace orvel
