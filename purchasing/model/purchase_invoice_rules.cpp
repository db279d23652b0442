/*
 * Derives invoice and due dates from payment terms or a bank barcode, and checks the texts typed
 * beside them. The functions share no state: each date rule changes its own copy of the dates and
 * returns it. TermsGiveNetDate decides for both date rules whether net days may be used, so
 * forward and backward calculation agree.
 */
#include "purchasing/model/purchase_invoice_rules.h"

#include "core/helper_errors.h"
#include "core/money.h"
#include "core/reference_number.h"

namespace orvel {

namespace {

constexpr int kFarAheadDays = 10;

} // namespace

bool TermsGiveNetDate(int netDays) {
    return netDays != 0 && netDays != kNetDaysTypedByHand;
}

InvoiceDueDates DueDatesFromTerms(InvoiceDueDates dates, int cashDays, int netDays) {
    if (dates.invoice == 0)
        return dates;
    if (cashDays != 0)
        dates.cash = dates.invoice + cashDays;
    if (TermsGiveNetDate(netDays))
        dates.net = dates.invoice + netDays;
    return dates;
}

bool InvoiceDateFarAhead(int invoiceDate, int today) {
    // The limit itself still passes: with today 1000, day 1010 gives false and 1011 true.
    return invoiceDate != 0 && invoiceDate > today + kFarAheadDays;
}

InvoiceDueDates DatesFromBarcodeDueDate(InvoiceDueDates dates, int barcodeDueDate, int cashDays, int netDays) {
    dates.net = barcodeDueDate;
    if (dates.net == 0)
        return dates;
    // The invoice date comes first because the cash date is counted from it: barcode 1030 with net
    // 30 and cash 14 gives invoice 1000, then cash 1014.
    if (TermsGiveNetDate(netDays) && dates.invoice == 0)
        dates.invoice = dates.net - netDays;
    if (cashDays != 0 && dates.cash == 0 && dates.invoice != 0)
        dates.cash = dates.invoice + cashDays;
    return dates;
}

QString ReferenceWithoutBlanks(const QString& typed) {
    QString result;
    result.reserve(typed.size());
    for (const QChar c : typed)
        if (c != QLatin1Char(' '))
            result.append(c);
    return result;
}

bool PaymentReferenceValid(const QString& typed) {
    const QString reference = ReferenceWithoutBlanks(typed);
    if (reference.isEmpty())
        return true;
    const QChar last = reference.back();
    if (reference.size() == 1)
        return last == QLatin1Char('0');
    try {
        // For "1232" the base 123 weighs 3*7 + 2*3 + 1*1 = 28, and 2 more reach 30, so the last
        // digit must be 2.
        return last == QLatin1Char(static_cast<char>('0' + ReferenceCheckDigit(reference.chopped(1))));
    } catch (const HelperError&) {
        // Letters or signs in the base: no check digit can belong to it.
        return false;
    }
}

QString KeptSupplierInvoiceNumber(const QString& typed, const QString& loaded, std::int16_t toiminta) {
    if (typed.isEmpty() && (toiminta & 0x20) != 0)
        return loaded;
    return typed;
}

QString PurchasePriceCaption(double includedVatPercent) {
    return IsZeroAt(includedVatPercent, 2) ? QStringLiteral("Ostohinta ei alv") : QStringLiteral("Ostohinta sis alv");
}

} // namespace orvel
