#include "sales/stagelists/stage_list_search.h"

#include "data/sales/sales_tables.h"

namespace orvel {

namespace {

// A number the list is sorted or indexed by is sought exactly; the others are
// scanned for a part of the field, and F3 continues that scan.
constexpr ListSearchField kStageSearchFields[] = {
    ExactListSearchField(StageSearchKind::ListNo, SalesStageColumns::Lista, "Haetaan myyntilistanumerolla",
                         "Anna myyntilistanumero", 6),
    ExactListSearchField(StageSearchKind::DeliveryNoteNo, SalesStageColumns::Lahete, "Haetaan lähetenumerolla",
                         "Anna lähetenumero", 6),
    // In receivables and paid invoices the first sort key is the invoice number.
    ExactListSearchField(StageSearchKind::InvoiceNo, SalesStageColumns::Index, "Haetaan laskunumerolla",
                         "Anna laskunumero", 8),
    ScannedListSearchField(StageSearchKind::DeliveryCustomerNo, StageScanMode::DeliveryCustomerNo,
                           SalesStageColumns::Toimasnum, "Haetaan toimitus asiakasnumerolla", "Anna asiakasnumero", 6,
                           true),
    ScannedListSearchField(StageSearchKind::InvoicingCustomerNo, StageScanMode::InvoicingCustomerNo,
                           SalesStageColumns::Laskuasnum, "Haetaan laskutus asiakasnumerolla", "Anna asiakasnumero", 6,
                           true),
    ScannedListSearchField(StageSearchKind::DeliveryName, StageScanMode::DeliveryName, SalesStageColumns::Toimnimi,
                           "Haetaan toimitusnimellä", "Anna toimitusnimi", 30, false),
    ScannedListSearchField(StageSearchKind::InvoicingName, StageScanMode::InvoicingName, SalesStageColumns::Laskunimi,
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
