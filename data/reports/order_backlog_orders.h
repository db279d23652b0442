#pragma once

#include "data/reports/order_backlog_choices.h"
#include "data/reports/party_invoices.h"
#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace orvel {

class OlderQuery;
class TVEK1Database;

// Which open orders a backlog report reads: the key rows of the counted
// stage tables whose date Tilapaiva (the order's delivery date as the order
// controller keeps it in the key row) lies in the period, and, when a party
// is given, that name it (LaskuasID, ToimasID or MyyjaID). An open end of
// the period is not compared.
struct BacklogSelection {
    int DateFrom = 0;
    int DateTo = 0;
    std::optional<InvoiceParty> Party;
};

// The conditions of the selection on a stage table under the alias k, every
// value bound into query; "1 = 1" when there is none.
QString BacklogKeyConditions(const BacklogSelection& selection, OlderQuery& query);

// The order backlog by order (report 47): one row per key row of the
// counted stages whose order header exists, read stage by stage in the
// order LAHELUPA, JALKTOIM, LASKLUPA, LASKUTUS. LISTA the list number, RIVI
// 0, LASKUPAIVA the key row's Tilapaiva, NIMI the invoicing name, TEKSTI1 the
// salesperson code, TEKSTI2 the stage's name (GetSalesStateName), LUKU1 the
// delivery note number, LASKUNO the invoice number, VALUUTTA "EUR"; as
// DO3Raportti::FillFromSalesDocument gives them LASKUTUSKURSSI, ALVOSUUS,
// LASKUSUMMA (without VAT, euros) and SUMMA1 (margin, euros); SUMMA2 the
// margin per cent of |LASKUSUMMA| (0 when the sum is 0 at cents).
// A list number already listed by an earlier stage is shown as the work
// table's duplicate key and left out; the first stage's row stays.
class TDR3Myyntlktilaus : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myyntlktilaus(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // The stages Build(criteria) counts; the window keeps it from its flags.
    OrderStageMask StageMask = kStageLahelupa | kStageJalktoim | kStageLasklupa;

    // Build(selection of the criteria' period, StageMask).
    void Build(const ReportCriteria& criteria) override;
    // Empties the work table and fills it from the counted stages; nothing is
    // read without a date. Ready := 1 when the build succeeded. Engine errors
    // (a stage table that is missing) pass out with Ready 0.
    void Build(const BacklogSelection& selection, OrderStageMask stages);

private:
    void AddStage(const OrderStage& stage, const BacklogSelection& selection);

    TVEK1Database* older_;
};

} // namespace orvel
