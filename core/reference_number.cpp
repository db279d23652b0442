#include "core/reference_number.h"

#include "core/helper_errors.h"
#include "core/settings_values.h"

namespace orvel {

namespace {

QString Digits(long value, int width) {
    return QString::asprintf("%0*ld", width, value);
}

} // namespace

int ReferenceCheckDigit(const QString& digits) {
    bool valid = !digits.isEmpty();
    for (QChar c : digits)
        valid = valid && c >= u'0' && c <= u'9';
    if (!valid)
        throw HelperError(QStringLiteral("Tarkistetta ei voi laskea"));

    static constexpr int kWeights[] = {7, 3, 1};
    int sum = 0;
    int position = 0;
    for (qsizetype i = digits.size() - 1; i >= 0; --i, ++position)
        sum += (digits.at(i).unicode() - u'0') * kWeights[position % 3];
    const int last = sum % 10;
    return last == 0 ? 0 : 10 - last;
}

QString MakePaymentReference(int invoiceNo, int customerNo, int orderNo) {
    const SettingsValues& settings = Settings();
    QString base;
    switch (settings.ReferenceMode) {
    case 0:
        base = Digits(invoiceNo, 6);
        break;
    case 1:
        base = Digits(customerNo, 6) + Digits(invoiceNo, 6);
        break;
    case 2:
        base = Digits(orderNo, 6);
        break;
    case 3:
        base =
            settings.FactoringContractNo.rightJustified(5, u'0') + settings.FactoringContractId + Digits(invoiceNo, 11);
        break;
    case 4:
        base = Digits(settings.FinanceCompanyNo, 4) + QStringLiteral("000") + Digits(invoiceNo, 6);
        break;
    case 5:
        base = QStringLiteral("7") + Digits(settings.FinanceCompanyNo, 8) + Digits(invoiceNo, 10);
        break;
    default: // 6: no references
        return QString();
    }
    return base + QString::number(ReferenceCheckDigit(base));
}

} // namespace orvel
