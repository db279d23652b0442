#include "sales/stagelists/stage_list_search.h"

#include "core/data_controls.h"
#include "core/message_catalogue.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/older_table_component.h"

namespace orvel {

namespace {

struct SearchTarget {
    const char* field;
    bool exact;
    bool number;
};

SearchTarget TargetOf(StageSearchKind kind) {
    switch (kind) {
    case StageSearchKind::ListNo:
        return {"Lista", true, true};
    case StageSearchKind::DeliveryNoteNo:
        return {"Lahete", true, true};
    case StageSearchKind::InvoiceNo:
        // In receivables and paid invoices the first sort key is the invoice number.
        return {"Index", true, true};
    case StageSearchKind::DeliveryCustomerNo:
        return {"Toimasnum", false, true};
    case StageSearchKind::InvoicingCustomerNo:
        return {"Laskuasnum", false, true};
    case StageSearchKind::DeliveryName:
        return {"Toimnimi", false, false};
    case StageSearchKind::InvoicingName:
        return {"Laskunimi", false, false};
    }
    return {"Lista", true, true};
}

// The digits as the number they make, written back as text ("007" finds 7);
// empty when they make no number.
QString NumberText(const QString& text, std::int32_t* value = nullptr) {
    bool ok = false;
    const std::int32_t number = text.trimmed().toInt(&ok);
    if (!ok)
        return {};
    if (value != nullptr)
        *value = number;
    return QString::number(number);
}

} // namespace

StageSearchPrompt StageSearchPromptOf(StageSearchKind kind) {
    switch (kind) {
    case StageSearchKind::ListNo:
        return {QStringLiteral("Haetaan myyntilistanumerolla"), QStringLiteral("Anna myyntilistanumero"), 6, true};
    case StageSearchKind::DeliveryNoteNo:
        return {QStringLiteral("Haetaan lähetenumerolla"), QStringLiteral("Anna lähetenumero"), 6, true};
    case StageSearchKind::InvoiceNo:
        return {QStringLiteral("Haetaan laskunumerolla"), QStringLiteral("Anna laskunumero"), 8, true};
    case StageSearchKind::DeliveryCustomerNo:
        return {QStringLiteral("Haetaan toimitus asiakasnumerolla"), QStringLiteral("Anna asiakasnumero"), 6, true};
    case StageSearchKind::InvoicingCustomerNo:
        return {QStringLiteral("Haetaan laskutus asiakasnumerolla"), QStringLiteral("Anna asiakasnumero"), 6, true};
    case StageSearchKind::DeliveryName:
        return {QStringLiteral("Haetaan toimitusnimellä"), QStringLiteral("Anna toimitusnimi"), 30, false};
    case StageSearchKind::InvoicingName:
        return {QStringLiteral("Haetaan laskutusnimellä"), QStringLiteral("Anna laskutusnimi"), 30, false};
    }
    return {};
}

int StageSearchModeOf(StageSearchKind kind) {
    switch (kind) {
    case StageSearchKind::InvoicingName:
        return 1;
    case StageSearchKind::DeliveryName:
        return 2;
    case StageSearchKind::DeliveryCustomerNo:
        return 3;
    case StageSearchKind::InvoicingCustomerNo:
        return 4;
    default:
        return 0;
    }
}

void StageListSearch::Reset() {
    mode_ = 0;
    text_.clear();
}

bool StageListSearch::Run(StageSearchKind kind, const QString& text) {
    mode_ = 0;
    text_ = text;
    const SearchTarget target = TargetOf(kind);
    if (target.exact) {
        std::int32_t value = 0;
        if (NumberText(text, &value).isEmpty() || !table_.Active() ||
            !table_.Locate(QString::fromLatin1(target.field), {value})) {
            ShowErrorMessage(kErrorNothingFound);
            return false;
        }
        return true;
    }
    if (!table_.Active() || table_.IsEmpty()) {
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    table_.First();
    mode_ = StageSearchModeOf(kind);
    return Scan();
}

bool StageListSearch::Next() {
    if (mode_ == 0 || !table_.Active()) {
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    table_.Next();
    if (table_.Eof()) {
        // Nothing after the last row found: it stays current.
        table_.Last();
        mode_ = 0;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    return Scan();
}

bool StageListSearch::Scan() {
    const int mode = mode_;
    const bool number = mode == 3 || mode == 4;
    const QString needle = number ? NumberText(text_) : text_;
    const char* field = mode == 1 ? "Laskunimi" : mode == 2 ? "Toimnimi" : mode == 3 ? "Toimasnum" : "Laskuasnum";
    if (needle.isEmpty() && number) {
        mode_ = 0;
        ShowErrorMessage(kErrorNothingFound);
        return false;
    }
    const bool found = FindTextFromCurrent(table_, controls_, needle, QString::fromLatin1(field));
    if (!found)
        mode_ = 0;
    return found;
}

} // namespace orvel
