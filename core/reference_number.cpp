#include "core/reference_number.h"

#include "core/helper_errors.h"
#include "core/settings_values.h"

namespace orvel {

namespace {

QString Digits(long value, int width) {
    return QString::asprintf("%0*ld", width, value);
}

// Banks take a reference of at least four significant digits, the check digit
// included. A shorter base is put behind a "1" at eleven digits: no invoice,
// customer or order number (at most ten digits) makes that base itself, so the
// longer reference is no other invoice's, and every base already long enough
// stays exactly as it was.
QString LongEnoughBase(const QString& base) {
    constexpr qsizetype kLeastSignificantDigits = 3;
    constexpr int kPaddedWidth = 10;
    qsizetype zeros = 0;
    while (zeros < base.size() && base.at(zeros) == u'0')
        ++zeros;
    if (base.size() - zeros >= kLeastSignificantDigits)
        return base;
    return QStringLiteral("1") + base.mid(zeros).rightJustified(kPaddedWidth, u'0');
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
    base = LongEnoughBase(base);
    return base + QString::number(ReferenceCheckDigit(base));
}

} // namespace orvel
