#include "sales/stagelists/stage_list_search.h"

#include "data/sales/sales_tables.h"

namespace orvel {

namespace {

// A number the list is sorted or indexed by is sought exactly; the others are
// scanned for a part of the field, and F3 continues that scan.
constexpr ListSearchField kStageSearchFields[] = {
    MakeListSearchField(StageSearchKind::ListNo, SalesStageColumns::Lista, StageScanMode::None,
                        "Haetaan myyntilistanumerolla", "Anna myyntilistanumero", 6, true),
    MakeListSearchField(StageSearchKind::DeliveryNoteNo, SalesStageColumns::Lahete, StageScanMode::None,
                        "Haetaan lähetenumerolla", "Anna lähetenumero", 6, true),
    // In receivables and paid invoices the first sort key is the invoice number.
    MakeListSearchField(StageSearchKind::InvoiceNo, SalesStageColumns::Index, StageScanMode::None,
                        "Haetaan laskunumerolla", "Anna laskunumero", 8, true),
    MakeListSearchField(StageSearchKind::DeliveryCustomerNo, SalesStageColumns::Toimasnum,
                        StageScanMode::DeliveryCustomerNo, "Haetaan toimitus asiakasnumerolla", "Anna asiakasnumero", 6,
                        true),
    MakeListSearchField(StageSearchKind::InvoicingCustomerNo, SalesStageColumns::Laskuasnum,
                        StageScanMode::InvoicingCustomerNo, "Haetaan laskutus asiakasnumerolla", "Anna asiakasnumero",
                        6, true),
    MakeListSearchField(StageSearchKind::DeliveryName, SalesStageColumns::Toimnimi, StageScanMode::DeliveryName,
                        "Haetaan toimitusnimellä", "Anna toimitusnimi", 30, false),
    MakeListSearchField(StageSearchKind::InvoicingName, SalesStageColumns::Laskunimi, StageScanMode::InvoicingName,
                        "Haetaan laskutusnimellä", "Anna laskutusnimi", 30, false),
};

constexpr ListSearchRules kStageSearchRules{.keepLastRowAtEnd = true, .scanEmptyText = true};

} // namespace

StageSearchPrompt StageSearchPromptOf(StageSearchKind kind) {
    return ListSearchPromptOf(kStageSearchFields, static_cast<int>(kind));
}

StageScanMode StageScanModeOf(StageSearchKind kind) {
    return static_cast<StageScanMode>(ListSearchFieldOf(kStageSearchFields, static_cast<int>(kind)).scan);
}

StageListSearch::StageListSearch(OlderTableCursor& table, DataControls* controls)
    : ListSearch(table, controls, kStageSearchFields, kStageSearchRules) {}

} // namespace orvel
