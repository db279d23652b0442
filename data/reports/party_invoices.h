#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>

namespace orvel {

class DO3Asiakas;
class TVEK1Database;

// Larger than the example report (sales_report.h) for three reports (62, 70 and 71) and the base they share.

// The party whose invoices a report lists, as the key rows of the invoices
// name it: the invoiced customer (LaskuasID), the delivery customer
// (ToimasID) or the salesperson (MyyjaID). id 0: no party chosen.
struct InvoiceParty {
    enum class Field { InvoicedCustomer, DeliveryCustomer, Salesperson };
    Field field = Field::InvoicedCustomer;
    std::int32_t id = 0;
};

// The key of a customer's invoices: a customer invoiced through another
// party (its LASKUSIDOSID refers to one) is found as the delivery customer of
// its invoices, any other customer as the invoiced customer.
InvoiceParty CustomerInvoiceParty(const DO3Asiakas& customer);
// The same key for the customer of that id as its register holds it now, read
// in one statement: a customer without its ASIAKAS or its SIDOSDET row is
// found as the invoiced customer. Engine errors pass out.
InvoiceParty CustomerInvoicePartyOf(std::int32_t id, TVEK3Database& database);
// The key of a salesperson's invoices.
InvoiceParty SalespersonInvoiceParty(std::int32_t staffId);
// The id of the party picked first in the criteria; 0 when none is.
std::int32_t FirstPick(const ReportCriteria& criteria);

// What the invoice lists of one party share: the invoices of the open
// receivables and the paid invoices whose key row names the party and whose
// invoice date lies in the period (no date: every invoice of the party).
// LISTA the list number, RIVI 0, LASKUNO and LASKUPAIVA of the header, NIMI
// the delivery name (Toimnimi), LASKUTUSKURSSI, ALVOSUUS, LASKUSUMMA (without
// VAT) and SUMMA1 (margin) in euros as DO3Raportti::FillFromSalesDocument
// gives them. Rows in invoice-number order.
class InvoicesOfParty : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit InvoicesOfParty(TVEK1Database* older, TVEK3Database* database);

    // The rows of both key tables, the open invoices first. A list number
    // that has a row already is not added again and is shown as the work
    // table's duplicate key. Engine errors pass out.
    void AddInvoices(const InvoiceParty& party, const ReportCriteria& criteria);

protected:
    // Empties the work table and reads both key tables: Ready := 1 and the
    // rows sorted by invoice number. Engine errors pass out with Ready 0.
    void Fill(const InvoiceParty& party, const ReportCriteria& criteria);
    // 62 adds VALUUTTA "EUR" and the margin per cent SUMMA2 to each row.
    bool WithMarginPercent = false;

private:
    TVEK1Database* older_;
};

// A customer's invoices (report 62): also VALUUTTA "EUR" and SUMMA2 the
// margin per cent of |LASKUSUMMA| (0 when the sum is 0 at cents).
class TDR3Asiaklasku : public InvoicesOfParty {
public:
    explicit TDR3Asiaklasku(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // The invoices of the customer picked first in the criteria, found as
    // CustomerInvoiceParty says (as the invoiced customer when the customer
    // row is missing). Nothing is built without a customer.
    void Build(const ReportCriteria& criteria) override;
    // The invoices of the party; nothing is built for id 0. Engine errors
    // pass out with Ready 0.
    void BuildFor(const InvoiceParty& party, const ReportCriteria& criteria);
};

// A salesperson's invoices (report 71).
class TDR3Myyjalasku : public InvoicesOfParty {
public:
    explicit TDR3Myyjalasku(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // The invoices of the salesperson picked first in the criteria; nothing
    // is built without one. A failure is logged and leaves Ready 0, its cause
    // in CaughtFailure.
    void Build(const ReportCriteria& criteria) override;
};

// A salesperson's customers (report 70): the same invoices summed into one
// row per delivery customer: LISTA the delivery customer's id (ToimasID; the
// invoices without one share the row of id 0), RIVI 0, NIMI the delivery
// name of the customer's first invoice (the open ones first, then by key
// row), LASKUSUMMA and SUMMA1 the sums of the invoices' amounts, LUKU1 the
// number of invoices. Rows in name order.
class TDR3Myyjaasiakas : public TDR3Raportti {
public:
    explicit TDR3Myyjaasiakas(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // The customers of the salesperson picked first in the criteria; nothing
    // is built without one. A failure is logged and leaves Ready 0, its cause
    // in CaughtFailure.
    void Build(const ReportCriteria& criteria) override;

private:
    TVEK1Database* older_;
};

} // namespace orvel
