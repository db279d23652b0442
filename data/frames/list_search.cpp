/*
 * Searches a list through its table cursor, by exact number or by scanning for part of a field.
 * Run picks the entry for the requested kind and either locates the number at once or goes to the
 * first row and hands over to Scan; Next steps one row on and calls Scan again. The two share
 * text_ and scan_, and a nonzero scan_ means there is a scan to continue. A failed Scan sets it
 * back to 0.
 */
#include "data/frames/list_search.h"

#include "core/message_catalogue.h"
#include "core/text_helpers.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/older_table_component.h"

#include <cstdint>

namespace orvel {

namespace {

// The field a kept scan looks in; null for no scan.
const ListSearchField* ScannedListField(std::span<const ListSearchField> fields, int scan) {
    // Exact entries all carry scan 0, so 0 must match nothing here. Scan numbers have to differ
    // between entries, since the first match decides the field.
    for (const ListSearchField& entry : fields)
        if (entry.scan == scan && scan != 0)
            return &entry;
    return nullptr;
}

} // namespace

const ListSearchField& ListSearchFieldOf(std::span<const ListSearchField> fields, int kind) {
    for (const ListSearchField& entry : fields)
        if (entry.kind == kind)
            return entry;
    // The table needs at least one entry, because front() on an empty span is undefined.
    return fields.front();
}

ListSearchPrompt ListSearchPromptOf(std::span<const ListSearchField> fields, int kind) {
    const ListSearchField& entry = ListSearchFieldOf(fields, kind);
    return {QString::fromUtf8(entry.caption), QString::fromUtf8(entry.label), entry.length, entry.digits};
}

bool ListSearch::Run(int kind, const QString& text) {
    // Reset before anything can fail, so F3 never goes on with an earlier scan after an exact or
    // refused search.
    scan_ = 0;
    text_ = text;
    const ListSearchField& target = ListSearchFieldOf(fields_, kind);
    if (target.scan == 0) {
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
    // Set before the call because Scan finds its field by this number, not by kind.
    scan_ = target.scan;
    return Scan();
}

bool ListSearch::Next() {
    if (scan_ == 0 || !table_.Active()) {
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    table_.Next();
    if (rules_.keepLastRowAtEnd && table_.Eof()) {
        // Nothing after the last row found: it stays current.
        table_.Last();
        scan_ = 0;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    return Scan();
}

bool ListSearch::Scan() {
    const ListSearchField* target = ScannedListField(fields_, scan_);
    const QString needle = target != nullptr && target->digits ? TypedNumberText(text_) : text_;
    // With an empty needle a number field always gives up, while a text field goes on if
    // scanEmptyText is set.
    if (target == nullptr || (needle.isEmpty() && (target->digits || !rules_.scanEmptyText))) {
        scan_ = 0;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    bool found = false;
    if (target->headers != nullptr) {
        store::TextLookup headers;
        headers.table = QString::fromLatin1(target->headers->table);
        headers.key = QString::fromLatin1(target->headers->key);
        headers.lookupKey = QString::fromLatin1(target->headers->lookupKey);
        headers.schema = table_.SchemaName();
        headers.nearRows = target->headers->nearRows;
        found = FindTextFromCurrent(table_, controls_, needle, QString::fromLatin1(target->field), &headers);
    } else {
        found = FindTextFromCurrent(table_, controls_, needle, QString::fromLatin1(target->field));
    }
    // Once dropped, the next F3 gets its message from Next without moving the cursor.
    if (!found)
        scan_ = 0;
    return found;
}

} // namespace orvel
