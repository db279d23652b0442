#pragma once

#include "data/reports/month_rows.h"

#include <QString>

namespace orvel {

// The product reports of twelve months, each month beside the same month a
// year earlier: invoiced sales rows (MYYNRIVI rows whose document has a key
// row in MYYNSAAT, or else in MAKSETUT, which also tells whether the
// document's purchase prices are in euros) whose date lies in the months or
// in the year before them, each added to the month of its date. Amounts are
// those of DO3Raportti::FillFromSalesRow: SUMMA1 the quantity, SUMMA2 the row
// net in euros, SUMMA3 the margin in euros; SUMMA4, SUMMA5 and SUMMA6 the
// same a year earlier.
class TDR3Myyntirivikk : public TDR3Kuukausiraportti {
public:
    using TDR3Kuukausiraportti::TDR3Kuukausiraportti;

protected:
    // The rows under rowCondition (over the rows' alias r), its values bound
    // into query.
    void BuildRows(int startDate, class OlderQuery& query, const QString& rowCondition);
};

// Report 50: the rows of one product (Tuoteindex).
class TDR3Tuotemyynti : public TDR3Myyntirivikk {
public:
    using TDR3Myyntirivikk::TDR3Myyntirivikk;

    // Nothing is read without a start date or a product (id 0).
    void Build(int startDate, int productId);
    // From criteria.DateFrom and the product (TuoteID) of the first pick.
    void Build(const ReportCriteria& criteria) override;
};

// Report 57: the rows of one product group, whose Ryhma holds the group's
// Ryhmaindex or its Ryhma code; both are bound values.
class TDR3Tuoteryhmyy : public TDR3Myyntirivikk {
public:
    using TDR3Myyntirivikk::TDR3Myyntirivikk;

    // Nothing is read without a start date or with an empty Ryhmaindex: false
    // then, true when the report was built.
    bool Build(int startDate, const QString& ryhmaindex, const QString& ryhma);
    // From criteria.DateFrom and the group whose Ryhmaindex is the first
    // pick's key (its code read from the group register; a key no group has
    // is its own code).
    void Build(const ReportCriteria& criteria) override;
};

} // namespace orvel
