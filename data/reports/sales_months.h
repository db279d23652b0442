#pragma once

#include "data/reports/month_rows.h"

#include <QDate>

namespace orvel {

class DO3Sidosdet;

// The sales reports of twelve months, each month beside the same month a
// year earlier: invoiced sales documents (key rows of MYYNSAAT and MAKSETUT
// with their headers) whose key row's invoice date lies in the months or in
// the year before them, each added to the month of its header's invoice date.
// LASKUSUMMA and SUMMA1 hold the sales without VAT and the margin in euros
// (DO3Raportti::FillFromSalesDocument), SUMMA4 and SUMMA5 the same a year
// earlier. Report 43 takes every document with an invoice number.
class TDR3Myynvuosi : public TDR3Kuukausiraportti {
public:
    using TDR3Kuukausiraportti::TDR3Kuukausiraportti;

    // The twelve months from the month of startDate; nothing is read when it is 0.
    void Build(int startDate);
    // From criteria.DateFrom.
    void Build(const ReportCriteria& criteria) override;

protected:
    // Only the key rows whose keyColumn (a SalesStageColumns name) is id; all
    // when keyColumn is null. numberedOnly leaves out headers without an
    // invoice number.
    void BuildDocuments(int startDate, const char* keyColumn, int id, bool numberedOnly);
};

// Report 60: the documents of one customer.
class TDR3Asiakmyynti : public TDR3Myynvuosi {
public:
    using TDR3Myynvuosi::TDR3Myynvuosi;

    // Nothing is read without a start date or a customer (id 0).
    void Build(int startDate, const DO3Sidosdet& customer);
    // From criteria.DateFrom and the customer of the first pick, read by its id.
    void Build(const ReportCriteria& criteria) override;
};

// Report 69: the documents of one salesperson (MyyjaID).
class TDR3Myyjamyynti : public TDR3Myynvuosi {
public:
    using TDR3Myynvuosi::TDR3Myynvuosi;

    // Nothing is read without a start date or a salesperson (id 0).
    void Build(int startDate, int staffId);
    // From criteria.DateFrom and the salesperson of the first pick.
    void Build(const ReportCriteria& criteria) override;
};

// Report 201: one customer's sales without VAT (LASKUSUMMA) in the current
// month and the twelve before it, by the key row's invoice date; a document
// of another month is not counted. The amount of a document is its total
// less its VAT at the invoicing rate, converted from markkas and rounded to
// cents once. After a build the work table stands on its last row.
class TDR3Asiakmyyn12 : public TDR3Kuukausiraportti {
public:
    using TDR3Kuukausiraportti::TDR3Kuukausiraportti;

    // Nothing is read for a customer with id 0.
    void Build(const DO3Sidosdet& customer, QDate today = QDate::currentDate());
    // The view is built for the customer it is shown for, not from criteria.
    using TDR3Kuukausiraportti::Build;
};

// The key-row column that finds a customer's documents: ToimasID when the
// customer is invoiced through another party (LASKUSIDOSID), else LaskuasID.
const char* CustomerKeyColumn(const DO3Sidosdet& customer);

} // namespace orvel
