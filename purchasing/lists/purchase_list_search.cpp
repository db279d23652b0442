#include "purchasing/lists/purchase_list_search.h"

#include "core/message_catalogue.h"
#include "core/text_helpers.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/older_table_component.h"
#include "data/purchases/purchase_tables.h"

#include <cstdint>

namespace orvel {

namespace {

// Each search: the field it looks in, the scan F3 continues (kNone: sought
// exactly) and the prompt that asks for its text.
struct PurchaseSearchField {
    PurchaseSearchKind kind;
    const char* field;
    int scanState;
    const char* caption;
    const char* label;
    int length;
    bool digits;
};

constexpr PurchaseSearchField kPurchaseSearchFields[] = {
    {PurchaseSearchKind::InvoiceNo, PurchaseStageColumns::Sisainenlasku, PurchaseSearchState::kNone,
     "Haetaan laskunumerolla", "Anna laskunumero", 6, true},
    {PurchaseSearchKind::SupplierInvoiceNo, PurchaseStageColumns::Lasku, PurchaseSearchState::kSupplierInvoiceNo,
     "Haetaan toimittajan laskuno", "Anna laskuno", 12, false},
    {PurchaseSearchKind::SupplierName, PurchaseStageColumns::Toimittaja, PurchaseSearchState::kSupplierName,
     "Haetaan toimittajanimellä", "Anna toimittajanimi", 30, false},
    {PurchaseSearchKind::SupplierNo, PurchaseStageColumns::Toimittajanum, PurchaseSearchState::kSupplierNo,
     "Haetaan toimittajanumerolla", "Anna toimittajanumero", 6, true},
    {PurchaseSearchKind::ListNo, PurchaseStageColumns::Lista, PurchaseSearchState::kNone, "Haetaan ostolistanumerolla",
     "Anna ostolistanumero", 6, true},
    {PurchaseSearchKind::OrderNo, OstotilaColumns::Tilausnumero, PurchaseSearchState::kOrderNo,
     "Haetaan tilausnumerolla", "Anna tilausnumero", 20, false},
};

// Rows whose headers an order number search reads one by one before it
// searches the headers whole.
constexpr int kOrderNoNearRows = 16;

const PurchaseSearchField& PurchaseSearchFieldOf(PurchaseSearchKind kind) {
    for (const PurchaseSearchField& entry : kPurchaseSearchFields)
        if (entry.kind == kind)
            return entry;
    return kPurchaseSearchFields[0];
}

const PurchaseSearchField* PurchaseScannedField(int state) {
    for (const PurchaseSearchField& entry : kPurchaseSearchFields)
        if (entry.scanState == state && state != PurchaseSearchState::kNone)
            return &entry;
    return nullptr;
}

} // namespace

PurchaseSearchPrompt PurchaseSearchPromptOf(PurchaseSearchKind kind) {
    const PurchaseSearchField& entry = PurchaseSearchFieldOf(kind);
    return {QString::fromUtf8(entry.caption), QString::fromUtf8(entry.label), entry.length, entry.digits};
}

void PurchaseListSearch::Reset() {
    state_ = PurchaseSearchState::kNone;
    text_.clear();
}

bool PurchaseListSearch::Run(PurchaseSearchKind kind, const QString& text) {
    state_ = PurchaseSearchState::kNone;
    text_ = text;
    const PurchaseSearchField& target = PurchaseSearchFieldOf(kind);
    if (target.scanState == PurchaseSearchState::kNone) {
        std::int32_t value = 0;
        if (TypedNumberText(text, &value).isEmpty() || !table_.Active() ||
            !table_.Locate(QString::fromLatin1(target.field), {value})) {
            ShowErrorMessage(kErrorNothingFound);
            return false;
        }
        return true;
    }
    // A browsing list is not read to see whether it is empty: the scan from
    // its first row finds nothing in an empty one, with the same message.
    if (!table_.Active() || (table_.State() != store::CursorState::Browse && table_.IsEmpty())) {
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    table_.First();
    state_ = target.scanState;
    return Scan();
}

bool PurchaseListSearch::FindNext() {
    if (state_ == PurchaseSearchState::kNone || !table_.Active()) {
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    table_.Next();
    return Scan();
}

bool PurchaseListSearch::Scan() {
    const PurchaseSearchField* target = PurchaseScannedField(state_);
    const QString needle = target != nullptr && target->digits ? TypedNumberText(text_) : text_;
    if (target == nullptr || needle.isEmpty()) {
        state_ = PurchaseSearchState::kNone;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    bool found = false;
    if (state_ == PurchaseSearchState::kOrderNo) {
        // The order number is the header's: OSTOTILA's Ostolista is the row's Lista.
        store::TextLookup headers;
        headers.table = QStringLiteral("OSTOTILA");
        headers.key = QString::fromLatin1(PurchaseStageColumns::Lista);
        headers.lookupKey = QString::fromLatin1(OstotilaColumns::Ostolista);
        headers.schema = table_.SchemaName();
        // Each order has a number of its own: a match a few rows on is rare,
        // and each row looked at one by one costs a read of its header.
        headers.nearRows = kOrderNoNearRows;
        found = FindTextFromCurrent(table_, controls_, needle, QString::fromLatin1(target->field), &headers);
    } else {
        found = FindTextFromCurrent(table_, controls_, needle, QString::fromLatin1(target->field));
    }
    if (!found)
        state_ = PurchaseSearchState::kNone;
    return found;
}

int PurchaseDaysFromToday(int day, int today) {
    return day - today;
}

} // namespace orvel
