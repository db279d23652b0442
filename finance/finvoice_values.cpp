/*
 * Turns the numbers, dates and postal lines of an invoice into Finvoice text, and works out which
 * bank account receives the payment. The amount, percentage and price formats all go through one
 * decimal-comma helper. SetRowOrderNumbers is the only function here that changes the order, so it
 * has to run before the first row is written.
 */
#include "finance/finvoice_values.h"

#include "core/bank_accounts.h"
#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "core/text_helpers.h"
#include "data/parties/party_objects.h"
#include "sales/model/order_payment.h"
#include "sales/model/sales_order.h"

#include <QDate>

namespace orvel {

namespace {

// FormatWithDecimalComma without parsing a format text: the writers format
// every amount of every message, so this is on the hot path.
QString WithDecimalComma(double value, int decimals) {
    // QString::number formats in the C locale, so the separator is a dot whatever the user's
    // locale. With 0 decimals there is no dot and the text stays as it is.
    QString text = QString::number(value, 'f', decimals);
    const qsizetype dot = text.indexOf(u'.');
    if (dot >= 0)
        text[dot] = u',';
    return text;
}

} // namespace

QString FinvoiceAmount(double amount) {
    return WithDecimalComma(amount, 2);
}

QString FinvoicePercent(double percent) {
    return WithDecimalComma(percent, 1);
}

QString FinvoicePercent2(double percent) {
    return WithDecimalComma(percent, 2);
}

QString FinvoiceUnitPrice(double price) {
    // A negative SalesPriceDecimals counts as 0, which gives a whole number without a comma.
    return WithDecimalComma(price, qMax<int>(0, Settings().SalesPriceDecimals));
}

QString FinvoiceDate(int day) {
    const QDate date = DayNumberToDate(day);
    return QString::asprintf("%04d%02d%02d", date.year(), date.month(), date.day());
}

QString FinvoiceNumber(long number) {
    return QString::number(number);
}

void FinvoiceTownAndPostCode(const QString& postal, QString& town, QString& postCode) {
    int code = 0;
    SplitPostcode(postal, code, town);
    postCode = QString::asprintf("%05ld", static_cast<long>(code));
}

bool FinvoiceNotZero(double amount) {
    return !IsZeroAt(amount, 2);
}

FinvoiceReceivingAccount ReceivingAccount(const InvoicePayment& payment) {
    const int number = payment.account;
    const BankAccountSettings& banks = Settings();
    const QString* const bics[] = {&banks.BankBic1, &banks.BankBic2, &banks.BankBic3, &banks.BankBic4};
    FinvoiceReceivingAccount account;
    account.iban = ReceivingIban(payment);
    // Account numbers start at 1 and the array at 0; a number outside 1 to 4 leaves the BIC empty.
    if (number >= 1 && number <= 4)
        account.bic = bics[number - 1]->trimmed();
    return account;
}

InvoicePayment FinvoicePayment(const BC1Myyntila& order, bool factoring) {
    return OrderPayment(order, order.Key, factoring);
}

void SetRowOrderNumbers(BC1Myyntila& order) {
    const QLatin1String numberMark("TILAUSNUMERO");
    const QLatin1String markMark("TILAUSMERKKI");
    QString running = order.Tilausnumero;
    for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        if (row->IsComment) {
            const qsizetype number = row->CommentText.indexOf(numberMark);
            if (number >= 0) {
                const qsizetype start = number + numberMark.size();
                // "TILAUSNUMERO 1234 TILAUSMERKKI AB" gives start 12 and end 18, so the six
                // characters between them trim to "1234". A missing end mark gives -1, which fails
                // the test below and clears the running text.
                const qsizetype end = row->CommentText.indexOf(markMark);
                running = end >= start ? row->CommentText.mid(start, end - start).trimmed() : QString();
            }
        }
        row->EInvoiceText = running;
    }
}

} // namespace orvel
