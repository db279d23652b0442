/*
 * Builds the fixed-column lines of a factoring transfer file and sums up its invoices. A record is
 * put together from left to right by helpers that cut or pad text to its width; numbers are padded
 * but not cut, so one that is too large makes the line longer instead of losing digits. The
 * contract's la01 flag chooses between the two layouts inside the header, buyer and invoice
 * builders. FactoringTotals::Add gathers the sums invoice by invoice, and they must be complete
 * before the trailer is built.
 */
#include "sales/factoring/factoring_records.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"

#include <cmath>

namespace orvel {

namespace {

const QString kLa01 = QStringLiteral("LA01");
const QString kEuro = QStringLiteral("EUR");
const QString kFinland = QStringLiteral("FI");

QString Blanks(int width) {
    return QString(width, QLatin1Char(' '));
}

// "%06ld" and its kin: zero-filled on the left, longer when the number is.
QString ZeroFilled(std::int64_t number, int width) {
    return QStringLiteral("%1").arg(number, width, 10, QLatin1Char('0'));
}

// The contract number in its six columns: the LA01 contract number is five
// characters and leaves a blank.
QString ContractNoField(const FactoringContract& contract) {
    return FactoringText(contract.contractNo, 6);
}

} // namespace

FactoringContract FactoringContract::FromSettings(const SettingsValues& settings) {
    FactoringContract contract;
    contract.applicationId = settings.FactoringApplicationId;
    contract.contractNo = settings.FactoringContractNo;
    contract.companyCode = settings.FactoringCompanyCode;
    contract.contractId = settings.FactoringContractId;
    contract.businessId = settings.CompanyBusinessId;
    contract.companyName = settings.CompanyName;
    // Compared exactly, so "la01" or an id with blanks around it selects the basic layout.
    contract.la01 = settings.FactoringApplicationId == kLa01;
    return contract;
}

bool FactoringTotals::Add(int kind, double total) {
    // A refused invoice changes no count: the amount is checked first, and an unknown kind returns
    // before invoices is raised.
    if (!std::isfinite(total) || std::fabs(total) > kFieldNumberLimit)
        return false;
    // Summed as written: each invoice at whole cents.
    const double amount = RoundHalfAway(std::abs(total), 2);
    // Amounts enter without their sign: a credit note of -50.00 adds 50.00 to creditTotal.
    switch (kind) {
    case 0:
        ++debitCount;
        debitTotal += amount;
        break;
    case 2:
    case 4:
        ++creditCount;
        creditTotal += amount;
        break;
    case 3:
        ++interestCount;
        interestTotal += amount;
        break;
    default:
        return false;
    }
    ++invoices;
    return true;
}

// The kinds are grouped as in FactoringTotals::Add. A new kind has to be added in both places, or
// its invoices are refused.
QString FactoringKindCode(int kind) {
    switch (kind) {
    case 0:
        return QStringLiteral("01");
    case 2:
    case 4:
        return QStringLiteral("02");
    case 3:
        return QStringLiteral("03");
    default:
        return {};
    }
}

QString FactoringPlainText(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // Both halves are looked at together; taken singly, a pair would give two "?" and push
        // later columns one to the right.
        if (c.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            // One character outside the code page, one column: the encoder's "?".
            plain += QLatin1Char('?');
            ++i;
        } else if (c.isSurrogate()) {
            plain += QLatin1Char('?');
        } else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F) ||
                   c.category() == QChar::Separator_Line || c.category() == QChar::Separator_Paragraph) {
            // A line break or other control inside a record would split it
            // or shift every column after it.
            plain += QLatin1Char(' ');
        } else {
            plain += c;
        }
    }
    return plain;
}

QString FactoringText(const QString& text, int width) {
    // Replacing comes before cutting: a cut made first could fall between the halves of a
    // surrogate pair.
    return FactoringPlainText(text).left(width).leftJustified(width, QLatin1Char(' '));
}

QString FactoringTextNoDash(const QString& text, int width) {
    QString cleaned = text.trimmed();
    // The dashes go before the cut, so they take no column: "1234567-8" at width 10 gives
    // "12345678" and two blanks.
    cleaned.remove(QLatin1Char('-'));
    return FactoringText(cleaned, width);
}

QString FactoringCents(double amount, int width) {
    // No number: a field one column too wide, which the record's length
    // check refuses (llround of NaN or of a huge amount is undefined).
    if (!std::isfinite(amount) || std::fabs(amount) > kFieldNumberLimit)
        return QString(width + 1, QLatin1Char('?'));
    // Rounded at cents first, so 1.9999999999 is 200 cents, not 199.
    const auto cents = static_cast<std::int64_t>(std::llround(RoundHalfAway(std::abs(amount), 2) * 100.0));
    // At width 6, -12.50 gives "001250"; the sign is lost here, and in the invoice record the kind
    // code tells credit from debit.
    return ZeroFilled(cents, width);
}

QString FactoringNoValue(bool la01, int width) {
    return QString(width, la01 ? QLatin1Char('0') : QLatin1Char(' '));
}

QString FactoringDate(bool la01, int day) {
    if (day == 0)
        return FactoringNoValue(la01, 6);
    return DayNumberToDate(day).toString(QStringLiteral("yyMMdd"));
}

QString FactoringReference(const QString& reference) {
    QString digits = reference.trimmed();
    // "00123" gives "123", and a reference of zeros alone gives empty text.
    qsizetype zeros = 0;
    while (zeros < digits.size() && digits[zeros] == QLatin1Char('0'))
        ++zeros;
    return digits.mid(zeros);
}

QString FactoringHeaderRecord(const FactoringContract& contract, const QDateTime& at, const QString& currency,
                              std::int32_t runNumber) {
    // The columns up to the run number come to 79, and 321 blanks fill the line to 400. A change
    // to one width has to be balanced in the blanks, or the length check refuses the header.
    QString line;
    line += FactoringText(contract.applicationId, 4);
    line += QLatin1Char('0');
    line += FactoringTextNoDash(contract.businessId, 17);
    line += at.date().toString(QStringLiteral("yyMMdd"));
    line += at.time().toString(QStringLiteral("hhmm"));
    line += ContractNoField(contract);
    // The LA01 layout writes EUR whatever currency was passed.
    line += FactoringText(contract.la01 ? kEuro : currency, 3);
    line += FactoringText(contract.companyCode, 2);
    line += FactoringText(contract.companyName, 30);
    line += ZeroFilled(runNumber, 6);
    line += Blanks(321);
    return line;
}

QString FactoringBuyerRecord(const FactoringContract& contract, const FactoringBuyer& buyer, const QString& currency) {
    // Applied to name, street and postal line before the cut, since upper case can lengthen a text
    // ("ß" becomes "SS"); name2 keeps its case.
    const auto upper = [&contract](const QString& text) { return contract.la01 ? text.toUpper() : text; };
    QString line;
    line += FactoringText(contract.applicationId, 4);
    line += QLatin1Char('1');
    line += ContractNoField(contract);
    line += ZeroFilled(buyer.number, 6);
    line += Blanks(4);
    line += FactoringTextNoDash(buyer.businessId, 10);
    line += FactoringText(upper(buyer.name), 30);
    line += FactoringText(buyer.name2, 30);
    line += FactoringText(upper(buyer.street), 20);
    line += FactoringText(upper(buyer.postal), 20);
    line += FactoringTextNoDash(buyer.phone, 13);
    line += Blanks(43);
    line += FactoringTextNoDash(buyer.fax, 13);
    line += kFinland;
    line += FactoringText(contract.la01 ? kEuro : currency, 3);
    line += QString(13, QLatin1Char('0'));
    line += contract.la01 ? FactoringText(contract.contractId, 3) : Blanks(3);
    line += contract.la01 ? kFinland : Blanks(2);
    // The columns before these blanks come to 223.
    line += Blanks(177);
    return line;
}

QString FactoringInvoiceRecord(const FactoringContract& contract, const FactoringInvoice& invoice,
                               const QString& currency) {
    const bool la01 = contract.la01;
    // One condition steers three fields, so the discount date, its amount and the "1" mark are
    // filled together or not at all.
    const bool cashDiscount = invoice.cashDate != 0;
    QString line;
    line += FactoringText(contract.applicationId, 4);
    line += QLatin1Char('3');
    line += ContractNoField(contract);
    line += ZeroFilled(invoice.customerNumber, 6);
    line += Blanks(4);
    line += ZeroFilled(invoice.invoiceNumber, 10);
    line += FactoringDate(la01, invoice.invoiceDate);
    // Unlike the header and buyer records, this one carries the passed currency in both layouts.
    line += FactoringText(currency, 3);
    line += la01 ? FactoringDate(la01, invoice.invoiceDate) : Blanks(6);
    // An unknown kind adds nothing here, which leaves the line at 398 characters.
    line += FactoringKindCode(invoice.kind);
    line += FactoringCents(invoice.total, 12);
    line += FactoringDate(la01, invoice.netDate);
    line += cashDiscount ? FactoringDate(la01, invoice.cashDate) : FactoringNoValue(la01, 6);
    line += FactoringNoValue(la01, 12);
    line += Blanks(18);
    line += cashDiscount ? FactoringCents(invoice.cashDiscount, 12) : FactoringNoValue(la01, 12);
    line += FactoringNoValue(la01, 24);
    line += Blanks(36);
    line += cashDiscount ? QStringLiteral("1") : Blanks(1);
    line += Blanks(178);
    line += FactoringDate(la01, invoice.deliveryDate);
    line += la01 ? FactoringText(contract.contractId, 3) : Blanks(3);
    line += Blanks(10);
    // Leading zeros go before the cut to 20 columns, so they do not crowd out later digits.
    line += FactoringText(FactoringReference(invoice.reference), 20);
    line += Blanks(8);
    return line;
}

QString FactoringTrailerRecord(const FactoringContract& contract, const QDateTime& at, const FactoringTotals& totals) {
    QString line;
    line += FactoringText(contract.applicationId, 4);
    line += QLatin1Char('9');
    line += FactoringTextNoDash(contract.businessId, 17);
    line += at.date().toString(QStringLiteral("yyMMdd"));
    line += at.time().toString(QStringLiteral("hhmm"));
    line += ZeroFilled(totals.invoices, 6);
    line += ZeroFilled(totals.debitCount, 6);
    line += FactoringCents(totals.debitTotal, 13);
    line += ZeroFilled(totals.creditCount, 6);
    line += FactoringCents(totals.creditTotal, 13);
    line += ZeroFilled(totals.interestCount, 6);
    line += FactoringCents(totals.interestTotal, 13);
    line += ZeroFilled(totals.otherCount, 6);
    line += FactoringCents(totals.otherTotal, 13);
    // The columns before these blanks come to 114.
    line += Blanks(286);
    return line;
}

} // namespace orvel
