#include "sales/stagelists/stage_list_search.h"

#include "core/data_controls.h"
#include "core/message_catalogue.h"
#include "core/text_helpers.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/older_table_component.h"
#include "data/sales/sales_tables.h"

namespace orvel {

namespace {

// Each search: the field it looks in, how it looks and the prompt that asks
// for its text. A number the list is sorted or indexed by is sought exactly;
// the others are scanned for a part of the field, and F3 continues that scan.
struct StageSearchField {
    StageSearchKind kind;
    const char* field;
    StageScanMode scan; // None: sought exactly
    const char* caption;
    const char* label;
    int length;
    bool digits; // a number, sought or scanned as the number the digits make
};

constexpr StageSearchField kStageSearchFields[] = {
    {StageSearchKind::ListNo, SalesStageColumns::Lista, StageScanMode::None, "Haetaan myyntilistanumerolla",
     "Anna myyntilistanumero", 6, true},
    {StageSearchKind::DeliveryNoteNo, SalesStageColumns::Lahete, StageScanMode::None, "Haetaan lähetenumerolla",
     "Anna lähetenumero", 6, true},
    // In receivables and paid invoices the first sort key is the invoice number.
    {StageSearchKind::InvoiceNo, SalesStageColumns::Index, StageScanMode::None, "Haetaan laskunumerolla",
     "Anna laskunumero", 8, true},
    {StageSearchKind::DeliveryCustomerNo, SalesStageColumns::Toimasnum, StageScanMode::DeliveryCustomerNo,
     "Haetaan toimitus asiakasnumerolla", "Anna asiakasnumero", 6, true},
    {StageSearchKind::InvoicingCustomerNo, SalesStageColumns::Laskuasnum, StageScanMode::InvoicingCustomerNo,
     "Haetaan laskutus asiakasnumerolla", "Anna asiakasnumero", 6, true},
    {StageSearchKind::DeliveryName, SalesStageColumns::Toimnimi, StageScanMode::DeliveryName, "Haetaan toimitusnimellä",
     "Anna toimitusnimi", 30, false},
    {StageSearchKind::InvoicingName, SalesStageColumns::Laskunimi, StageScanMode::InvoicingName,
     "Haetaan laskutusnimellä", "Anna laskutusnimi", 30, false},
};

const StageSearchField& SearchFieldOf(StageSearchKind kind) {
    for (const StageSearchField& entry : kStageSearchFields)
        if (entry.kind == kind)
            return entry;
    return kStageSearchFields[0];
}

// The field a continued scan looks in; null for no scan.
const StageSearchField* ScannedFieldOf(StageScanMode mode) {
    for (const StageSearchField& entry : kStageSearchFields)
        if (entry.scan == mode && mode != StageScanMode::None)
            return &entry;
    return nullptr;
}

} // namespace

StageSearchPrompt StageSearchPromptOf(StageSearchKind kind) {
    const StageSearchField& entry = SearchFieldOf(kind);
    return {QString::fromUtf8(entry.caption), QString::fromUtf8(entry.label), entry.length, entry.digits};
}

StageScanMode StageScanModeOf(StageSearchKind kind) {
    return SearchFieldOf(kind).scan;
}

void StageListSearch::Reset() {
    mode_ = StageScanMode::None;
    text_.clear();
}

bool StageListSearch::Run(StageSearchKind kind, const QString& text) {
    mode_ = StageScanMode::None;
    text_ = text;
    const StageSearchField& target = SearchFieldOf(kind);
    if (target.scan == StageScanMode::None) {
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
    mode_ = target.scan;
    return Scan();
}

bool StageListSearch::Next() {
    if (mode_ == StageScanMode::None || !table_.Active()) {
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    table_.Next();
    if (table_.Eof()) {
        // Nothing after the last row found: it stays current.
        table_.Last();
        mode_ = StageScanMode::None;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    return Scan();
}

bool StageListSearch::Scan() {
    const StageSearchField* target = ScannedFieldOf(mode_);
    const QString needle = target != nullptr && target->digits ? TypedNumberText(text_) : text_;
    if (target == nullptr || (needle.isEmpty() && target->digits)) {
        mode_ = StageScanMode::None;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    const bool found = FindTextFromCurrent(table_, controls_, needle, QString::fromLatin1(target->field));
    if (!found)
        mode_ = StageScanMode::None;
    return found;
}

} // namespace orvel
