/*
 * Composes the texts that sales documents print: titles, amount captions, sales and VAT
 * breakdowns, grouped reference numbers, the cash-day sentence and dates. The functions keep no
 * state and touch no form; they return strings for the caller to place. Both breakdowns share one
 * formatter and differ in the slots they list and the amount they take from each.
 */
#include "printing/salesdocs/document_texts.h"

#include "core/date_helpers.h"
#include "core/invoice_payment.h"
#include "core/money.h"
#include "sales/model/sales_vat_slots.h"

#include <QStringList>

#include <functional>

namespace orvel {

// The invoice kind matters only for the three invoice sets, and an unknown set gives a null
// string.
QString DocumentTitle(int captionSet, bool reminderMode, int invoiceKind) {
    switch (captionSet) {
    case CaptionSet::DeliveryNote:
        return QStringLiteral("LÄHETE");
    case CaptionSet::OrderConfirmation:
        return QStringLiteral("TILAUSVAHVISTUS");
    case CaptionSet::WorkOrder:
        return QStringLiteral("TYÖMÄÄRÄIN");
    case CaptionSet::PlainInvoice:
    case CaptionSet::PreprintedGiro:
    case CaptionSet::PrintedGiro: {
        QString title;
        // Later choices replace the reminder word: a reminder of kind 2 becomes "HYVITYSLASKU",
        // while one of kind 3 stays "MUISTUTUSLASKU" because interest is skipped in reminder mode.
        // Kind 1 never gets the "LASKU" ending. On pre-printed giro paper an ordinary invoice ends
        // up with an empty title.
        if (reminderMode)
            title = QStringLiteral("MUISTUTUS");
        if (invoiceKind == 1)
            title =
                captionSet == CaptionSet::PreprintedGiro ? QStringLiteral("KÄTEIS") : QStringLiteral("KÄTEISKUITTI");
        else if (invoiceKind == 2)
            title = QStringLiteral("HYVITYS");
        else if (invoiceKind == 3 && !reminderMode)
            title = QStringLiteral("KORKO");
        // Pre-printed giro paper carries the word itself.
        if (invoiceKind != 1 && captionSet != CaptionSet::PreprintedGiro)
            title += QStringLiteral("LASKU");
        return title;
    }
    default:
        return {};
    }
}

QString AmountDueCaption(int captionSet, int invoiceKind) {
    if (captionSet == CaptionSet::PlainInvoice || captionSet == CaptionSet::PrintedGiro) {
        if (invoiceKind == 1)
            return QStringLiteral("MAKSETTU");
        if (invoiceKind == 2)
            return QStringLiteral("HYVITETÄÄN");
        return QStringLiteral("MAKSETTAVA");
    }
    if (captionSet == CaptionSet::OrderConfirmation)
        return QStringLiteral("TILAUS YHTEENSÄ");
    return {};
}

namespace {

// Lists the accepted slots once at full value and, with cashDate, again in brackets scaled by
// cashPercent. One slot with key 240 and amount 100, at cashPercent 98, gives "24.0% = 100.00 (
// caption 24.0% = 98.00)".
QString Breakdown(const SalesVatSlots& vatSlots, const std::function<bool(int, const VatSlot&)>& listed,
                  const std::function<double(const VatSlot&)>& amount, bool cashDate, const QString& cashCaption,
                  double cashPercent) {
    auto entries = [&](double factor, bool rounded) {
        QStringList parts;
        for (int n = 0; n < SalesVatSlots::kSlots; ++n) {
            const VatSlot& slot = vatSlots.Slots[static_cast<std::size_t>(n)];
            if (!listed(n, slot))
                continue;
            double value = amount(slot) * factor;
            // Scaling can leave more than two decimals, so the value is rounded before it is
            // formatted: 12.35 at 98 % is 12.103 and prints as 12.10.
            if (rounded)
                value = RoundHalfAway(value, 2);
            parts.append(QString::asprintf("%4.1lf%%", slot.key * 0.1) + QStringLiteral(" = ") +
                         QString::asprintf("%.2lf", value));
        }
        return parts.join(QStringLiteral("  "));
    };
    QString text = entries(1.0, false);
    if (cashDate) {
        text += QStringLiteral(" ( ") + cashCaption + QLatin1Char(' ');
        // At zero percent the brackets hold the caption alone, without a row of zero amounts.
        if (!IsZeroAt(cashPercent, 2))
            text += entries(cashPercent / 100.0, true);
        text += QLatin1Char(')');
    }
    return text;
}

} // namespace

// A zero rate (key 0) is listed here, but negative keys are not. Slot 0 also drops out when its
// net is zero to two decimals; the other slots print even at 0.00.
QString SalesBreakdownText(const SalesVatSlots& vatSlots, bool cashDate, const QString& cashCaption,
                           double cashPercent) {
    return Breakdown(
        vatSlots, [](int n, const VatSlot& slot) { return slot.key >= 0 && !(n == 0 && IsZeroAt(slot.net, 2)); },
        [](const VatSlot& slot) { return slot.net; }, cashDate, cashCaption, cashPercent);
}

QString VatBreakdownText(const SalesVatSlots& vatSlots, bool cashDate, const QString& cashCaption, double cashPercent) {
    // Keys are the rate x 10: a key below 1 is a rate below 0.1 %.
    return Breakdown(
        vatSlots, [](int n, const VatSlot& slot) { return slot.key >= 1 && !(n == 0 && IsZeroAt(slot.vat, 2)); },
        [](const VatSlot& slot) { return slot.vat; }, cashDate, cashCaption, cashPercent);
}

QString FormatReference(const QString& reference) {
    const QString digits = SignificantReference(reference.trimmed());
    QStringList groups;
    // The odd digits go in front so that the groups after them are full fives: 123456789012 has 12
    // % 5 = 2 and becomes "12 34567 89012". An empty reference gives an empty string.
    const qsizetype first = digits.size() % 5;
    if (first > 0)
        groups.append(digits.left(first));
    for (qsizetype at = first; at < digits.size(); at += 5)
        groups.append(digits.mid(at, 5));
    return groups.join(QLatin1Char(' '));
}

QString FormatCashDayText(const QString& pattern, int cashDate, double total, double cashDiscount, double vatTotal,
                          const QString& currency) {
    // Fills only the first occurrence and ignores a placeholder that the pattern lacks, so a
    // pattern may use any subset of the three.
    auto replaceFirst = [](QString& text, const QString& placeholder, const QString& value) {
        const qsizetype at = text.indexOf(placeholder);
        if (at >= 0)
            text.replace(at, placeholder.size(), value);
    };
    const bool hasAmount = pattern.contains(QStringLiteral("%2"));
    const double afterDiscount = RoundHalfAway(total - cashDiscount, 2);
    // The VAT shrinks in proportion to the total: total 124, discount 2.48 and VAT 24 give 121.52
    // to pay and 121.52 x 24 / 124 = 23.52 VAT. The zero test prevents a division by zero, and
    // without "%2" in the pattern the VAT part is 0.
    const double vatPart = !hasAmount || IsZeroAt(total, 2) ? 0.0 : RoundHalfAway(afterDiscount * vatTotal / total, 2);
    QString text = pattern;
    replaceFirst(text, QStringLiteral("%1"), DocumentDate(cashDate));
    replaceFirst(text, QStringLiteral("%2"),
                 QLatin1Char(' ') + QString::asprintf("%.2lf", afterDiscount) + QLatin1Char(' ') + currency);
    replaceFirst(text, QStringLiteral("%3"),
                 QLatin1Char(' ') + QString::asprintf("%.2lf", vatPart) + QLatin1Char(' ') + currency);
    return text;
}

// Day 0 stands for no date and gives a null string; other days print without leading zeros.
QString DocumentDate(int day) {
    return day != 0 ? DayNumberToDate(day).toString(QStringLiteral("d.M.yyyy")) : QString();
}

QString DocumentDateOrEmpty(int day) {
    return day != 0 ? DocumentDate(day) : QString();
}

} // namespace orvel
