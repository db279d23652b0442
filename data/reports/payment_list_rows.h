#pragma once

#include "data/reports/report_criteria.h"

#include <QString>

namespace orvel {

class OlderQuery;

// What the sales and the purchase payments list build alike.

// The payments of one payment-account code (LUKU2): the text "(Luku2 = code)"
// and the same rows as a bound condition. A negative code keeps every row
// (empty).
ReportCondition PaymentAccountCondition(int code);

// An SQL expression giving the caption of the payment-account code that
// codeExpression yields: GetPaymentAccountName(code, flag) of codes 0 to 6,
// each text bound to the query as a parameter; an empty text for any other
// code.
QString PaymentAccountNames(const QString& codeExpression, int flag, OlderQuery& query);

} // namespace orvel
