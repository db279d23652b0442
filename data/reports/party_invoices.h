#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>

namespace orvel {

class DO3Asiakas;
class TVEK1Database;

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
// The key of a salesperson's invoices.
InvoiceParty SalespersonInvoiceParty(std::int32_t staffId);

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

    // The rows of one key table (MYYNSAAT or MAKSETUT). A list number that
    // has a row already is not added again and is shown as the work table's
    // duplicate key. Engine errors pass out.
    void AddInvoices(const QString& keyTable, const InvoiceParty& party, const ReportCriteria& criteria);

protected:
    // Empties the work table and reads both key tables: Ready := 1 and the
    // rows sorted by invoice number, the LASKUSUMMA and SUMMA1 totals made.
    // Engine errors pass out with Ready 0.
    void Fill(const InvoiceParty& party, const ReportCriteria& criteria);
    // 62 adds VALUUTTA "EUR" and the margin per cent SUMMA2 to each row.
    bool WithMarginPercent = false;

private:
    TVEK1Database* older_;
};

// A customer's invoices (report 62): also VALUUTTA "EUR" and SUMMA2 the
// margin per cent of |LASKUSUMMA| (0 when the sum is 0 at cents); the SUMMA2
// total is the per cent of the two totals (0 while the sum total is 0).
class TDR3Asiaklasku : public InvoicesOfParty {
public:
    explicit TDR3Asiaklasku(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // Does nothing when the party's id is 0. Engine errors pass out with Ready 0.
    void Build(const InvoiceParty& party, const ReportCriteria& criteria);
};

// A salesperson's invoices (report 71).
class TDR3Myyjalasku : public InvoicesOfParty {
public:
    explicit TDR3Myyjalasku(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // Does nothing when the party's id is 0. A failure is logged and leaves
    // Ready 0; nothing is shown.
    void Build(const InvoiceParty& party, const ReportCriteria& criteria);
};

// A salesperson's customers (report 70): the same invoices summed into one
// row per delivery customer: LISTA the delivery customer's id (ToimasID; the
// invoices without one share the row of id 0), RIVI 0, NIMI the delivery
// name of the customer's first invoice (the open ones first, then by key
// row), LASKUSUMMA and SUMMA1 the sums of the invoices' amounts, LUKU1 the
// number of invoices. Rows in name order; RowCounter the number of invoices.
class TDR3Myyjaasiakas : public TDR3Raportti {
public:
    explicit TDR3Myyjaasiakas(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    // Does nothing when the party's id is 0. A failure is logged and leaves
    // Ready 0; nothing is shown.
    void Build(const InvoiceParty& party, const ReportCriteria& criteria);

private:
    TVEK1Database* older_;
};

} // namespace orvel
