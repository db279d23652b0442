#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>

namespace orvel {

class TVEK1Database;

// Larger than the example report (sales_report.h) since an invoice's open amount is taken back to the date from its
// later payments and from the credit notes that name it in a comment row.

// The invoice a credit note credits, from its first comment row ("Hyvitys
// laskuun " + number + " / " + date): the text between the first "laskuun"
// and the first "/", trimmed, as a whole number; 0 when either is missing or
// the text is not a number.
std::int32_t CreditedInvoiceNumber(const QString& comment);

// The sales receivables at a date (report 77): one row per invoice dated on
// or before the date, with the amount it had open at the end of that day.
// Today's open amount (MYYNSAAT) is taken back to the date by adding the
// payments booked after it (their change of the receivable, negated; a
// markka payment divided by FimPerEur) and the settled credit notes dated
// after it that name the invoice in their first comment row and belong to
// the same customer number. Every contribution is rounded to cents and the
// invoice's row holds their exact sum. An open amount not yet converted to
// euros (a key row without the euro flag) is read in markkas, as the
// receivables list reads it. LISTA the list number, NIMI, LASKUNO, LASKUPAIVA
// and LUKU1 (the customer number) from the order header, LASKUSUMMA the
// amount open, LASKUTUSKURSSI the rate at 5 decimals, VALUUTTA "EUR", LUKU2
// the customer's id. Invoices with invoice number 0 are left out. Rows by
// name and invoice number.
class TDR3Myynsaatper : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Myynsaatper(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it for the date (DateFrom of the
    // criteria, a day number); nothing is read without it. Ready := 1 when
    // every pass succeeded, then the LASKUSUMMA total, the sum of the rows.
    // Engine errors pass out with Ready 0.
    void Build(const ReportCriteria& criteria) override;

private:
    // Passes 1 and 2: the open amounts and the later payments, summed by
    // invoice in one statement.
    void AddOpenInvoicesAndLaterPayments(int date);
    // Pass 3: the credit notes dated after the date.
    void AddLaterCreditNotes(int date);
    struct CreditedInvoice;
    // Adds cents to the invoice's row, or appends the row.
    void AddReceivableRow(const CreditedInvoice& invoice, std::int32_t customerId, double cents);
    TVEK1Database* older_;
};

} // namespace orvel
