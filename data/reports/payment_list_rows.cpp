#include "data/reports/payment_list_rows.h"

#include "core/bank_accounts.h"
#include "data/frames/older_query.h"

#include <QStringList>

namespace orvel {

namespace {

// Payment-account codes: company bank accounts 1-4, cash, credit losses (or
// another credit account), another booking account.
constexpr int kPaymentAccountCodes = 7;

// A caption longer than the work table's text column would be cut by it.
constexpr int kCaptionLength = 36;

} // namespace

ReportCondition PaymentAccountCondition(int code) {
    if (code < 0)
        return {};
    // The text names the column as the purchase payments list always wrote it.
    const QString column = QStringLiteral("Luku2");
    return {QStringLiteral("(%1 = %2)").arg(column).arg(code),
            store::FilterExpr::Where(QStringLiteral("LUKU2"), store::CompareOp::Equal, store::Value(code))};
}

QString PaymentAccountNames(const QString& codeExpression, int flag, OlderQuery& query) {
    QStringList cases;
    for (int code = 0; code < kPaymentAccountCodes; ++code) {
        const QString parameter = QStringLiteral("tili%1").arg(code);
        cases << QStringLiteral("WHEN %1 THEN :%2").arg(code).arg(parameter);
        query.SetParam(parameter, GetPaymentAccountName(code, flag).left(kCaptionLength));
    }
    return QStringLiteral("(CASE %1 %2 ELSE '' END)").arg(codeExpression, cases.join(QLatin1Char(' ')));
}

} // namespace orvel
