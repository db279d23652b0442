#pragma once

#include <QDateTime>
#include <QString>

#include <cstdint>

namespace orvel {

struct SettingsValues;

// The records of a factoring transfer file: lines of exactly 400 characters
// in fixed columns, written in Windows-1252 and ended by CR LF. A builder
// returns its line as built; a value that does not fit its column (a customer
// number of seven digits, an amount past its width, an invoice kind without a
// code) gives a line of another length, which the caller refuses.

inline constexpr int kFactoringRecordLength = 400;

// The factoring contract as the company settings hold it. The LA01 layout is
// the one of the application id "LA01"; every other id uses the basic layout.
struct FactoringContract {
    QString applicationId;
    QString contractNo;
    QString companyCode;
    QString contractId;
    QString businessId;
    QString companyName;
    bool la01 = false;

    static FactoringContract FromSettings(const SettingsValues& settings);
};

// The party an invoice is sold to, as the buyer record names it.
struct FactoringBuyer {
    std::int32_t number = 0;
    QString businessId;
    QString name;
    QString name2;
    QString street;
    QString postal;
    QString phone;
    QString fax;
};

// One invoice of the run. Dates are day numbers from 30.12.1899, 0 = none;
// kind is Laskulaji; amounts in the invoice's currency.
struct FactoringInvoice {
    std::int32_t customerNumber = 0;
    std::int32_t invoiceNumber = 0;
    int invoiceDate = 0;
    int netDate = 0;
    int cashDate = 0;
    int deliveryDate = 0;
    int kind = 0;
    double total = 0;
    double cashDiscount = 0; // written only with a cash-discount date
    QString reference;
};

// The counts and sums of absolute amounts of the trailer.
struct FactoringTotals {
    int invoices = 0;
    int debitCount = 0;
    double debitTotal = 0;
    int creditCount = 0;
    double creditTotal = 0;
    int interestCount = 0;
    double interestTotal = 0;
    // A group no invoice kind fills: always written as zeros.
    int otherCount = 0;
    double otherTotal = 0;

    // Counts the invoice into its kind's group; false for a kind without a
    // code or a total that is no number or past kFieldNumberLimit.
    bool Add(int kind, double total);
};

// The kind code of the invoice record: "01" debit invoice (Laskulaji 0), "02"
// credit note (2, or 4 fully credited), "03" interest invoice (3); empty for
// any other kind.
QString FactoringKindCode(int kind);

// The text with every control character (a line break, a tab, C1 controls,
// the line and paragraph separators) as a blank and every character beyond
// one UTF-16 unit as one "?": one column a character, as the code page writes.
QString FactoringPlainText(const QString& text);
// The plain text cut to width, or padded with blanks on the right.
QString FactoringText(const QString& text, int width);
// The text trimmed of surrounding blanks and without any "-", then cut or padded.
QString FactoringTextNoDash(const QString& text, int width);
// The absolute amount rounded half away from zero to cents, as the number of
// cents padded on the left with "0" to width (1.00 gives "...0100"). An
// amount that is no number, infinite or past kFieldNumberLimit gives width + 1
// characters, so the record is refused rather than written with a made-up sum.
QString FactoringCents(double amount, int width);
// A field without a value: "0"s in the LA01 layout, blanks in the basic one.
QString FactoringNoValue(bool la01, int width);
// A date as "yymmdd"; a missing date (0) as a field without a value.
QString FactoringDate(bool la01, int day);
// The payment reference without its leading zeros (and surrounding blanks).
QString FactoringReference(const QString& reference);

// Record "0": the contract, the company, the run's time and number.
QString FactoringHeaderRecord(const FactoringContract& contract, const QDateTime& at, const QString& currency,
                              std::int32_t runNumber);
// Record "1": the buyer of one invoice. The country code "FI" after the
// contract id in the LA01 layout: the caller sends domestic buyers only.
QString FactoringBuyerRecord(const FactoringContract& contract, const FactoringBuyer& buyer, const QString& currency);
// Record "3": one invoice.
QString FactoringInvoiceRecord(const FactoringContract& contract, const FactoringInvoice& invoice,
                               const QString& currency);
// Record "9": the counts and totals of the run.
QString FactoringTrailerRecord(const FactoringContract& contract, const QDateTime& at, const FactoringTotals& totals);

} // namespace orvel
