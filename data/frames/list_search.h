#pragma once

#include <QString>

#include <span>

namespace orvel {

class DataControls;
class OlderTableCursor;

// A field found in a table of headers rather than in the list's own table:
// the header whose lookupKey equals the row's key holds it.
struct ListSearchHeaders {
    const char* table;
    const char* key;
    const char* lookupKey;
    // The rows whose headers are read one by one before the headers are
    // searched whole (store::TextLookup::nearRows).
    int nearRows;
};

// One search of a list: the field it looks in, how it looks and the prompt
// that asks for its text. kind is the list's own search kind and scan the
// scan F3 continues (0: the field is sought exactly), both as numbers.
struct ListSearchField {
    int kind;
    int scan;
    const char* field;
    const ListSearchHeaders* headers;
    const char* caption;
    const char* label;
    int length;
    bool digits; // a number, sought or scanned as the number the digits make
};

// A row of a list's search table, from the list's own enums: a number sought
// exactly in field (the list's sort or index key)...
template <class Kind>
constexpr ListSearchField ExactListSearchField(Kind kind, const char* field, const char* caption, const char* label,
                                               int length) {
    return {static_cast<int>(kind), 0, field, nullptr, caption, label, length, true};
}

// ... or a part of field found by the scan that F3 continues.
template <class Kind, class Scan>
constexpr ListSearchField ScannedListSearchField(Kind kind, Scan scan, const char* field, const char* caption,
                                                 const char* label, int length, bool digits,
                                                 const ListSearchHeaders* headers = nullptr) {
    return {static_cast<int>(kind), static_cast<int>(scan), field, headers, caption, label, length, digits};
}

// The one-field prompt of a search.
struct ListSearchPrompt {
    QString caption;
    QString label;
    int length = 0;
    bool digits = false;
};

// Where the lists' searches differ on purpose.
struct ListSearchRules {
    // F3 when the last match is the last row: true, the row stays current and
    // the scan ends with message 10; false, the scan runs again from where
    // the cursor stands (it misses one row before that row).
    bool keepLastRowAtEnd = false;
    // An empty text: true, a text field is scanned for it (a number field
    // still finds nothing); false, no scan finds anything.
    bool scanEmptyText = false;
};

// The searches of a list over its table's cursor. A field sought exactly is
// located by the number typed; the others are found as a part of the field
// from the first row on, and F3 goes on from the row after the last one
// found. Each search is one statement of the engine, so a list of years of
// documents answers at once. Not found: message 10; an exact search leaves
// the cursor where it was, a scan returns to where it started and one row
// back. An exact search always ends the scan F3 would continue.
class ListSearch {
public:
    // fields: the list's search table, kept by reference (a constant table);
    // controls: the grid that follows the cursor (may be null).
    ListSearch(OlderTableCursor& table, DataControls* controls, std::span<const ListSearchField> fields,
               ListSearchRules rules)
        : table_(table), controls_(controls), fields_(fields), rules_(rules) {}

    bool Run(int kind, const QString& text);
    // F3: one row on and the kept scan again; false (message 10) when nothing
    // more is found or there is no scan to continue.
    bool Next();

    int ScanState() const { return scan_; }
    bool CanContinue() const { return scan_ != 0; }
    const QString& Text() const { return text_; }

private:
    bool Scan();

    OlderTableCursor& table_;
    DataControls* controls_;
    std::span<const ListSearchField> fields_;
    ListSearchRules rules_;
    QString text_;
    int scan_ = 0;
};

// The row of kind in a search table; the first row for a kind it lacks.
const ListSearchField& ListSearchFieldOf(std::span<const ListSearchField> fields, int kind);
ListSearchPrompt ListSearchPromptOf(std::span<const ListSearchField> fields, int kind);

} // namespace orvel
