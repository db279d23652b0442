/*
 * Forms report columns by chained calls. Left and Right start a column, and the other methods
 * return a changed copy, leaving the one they are called on as it was. A returned column must
 * therefore be used or the change is lost. Where two methods set the same member, the later call
 * in the chain wins.
 */
#include "reports/framework/report_declaration.h"

namespace orvel {

ReportColumn ReportColumn::Left(const char* field, const char* caption, int width) {
    ReportColumn column;
    column.field = QString::fromLatin1(field);
    // Captions are read as UTF-8 because they may hold letters such as ä, while field names are
    // read as Latin-1.
    column.caption = QString::fromUtf8(caption);
    column.width = width;
    column.left = true;
    return column;
}

ReportColumn ReportColumn::Right(const char* field, const char* caption, int width) {
    ReportColumn column = Left(field, caption, width);
    column.left = false;
    return column;
}

ReportColumn ReportColumn::Fixed(int cellDecimals) const {
    ReportColumn column = *this;
    column.decimals = cellDecimals;
    return column;
}

ReportColumn ReportColumn::ZeroBlank(int cellDecimals) const {
    // Sets the decimals as well, so no separate Fixed is needed; a later Fixed changes them but
    // keeps zeros blank.
    ReportColumn column = Fixed(cellDecimals);
    column.blankZero = true;
    return column;
}

ReportColumn ReportColumn::Total(TotalRounding how, int footerDecimals) const {
    ReportColumn column = *this;
    column.totalled = true;
    column.rounding = how;
    // The footer has decimals of its own, apart from those of the cells. The percentage and
    // average footers write the same member.
    column.totalDecimals = footerDecimals;
    return column;
}

ReportColumn ReportColumn::Print() const {
    ReportColumn column = *this;
    column.printed = true;
    return column;
}

// The fields that compute uses are listed in reads by the caller; nothing here checks that the two
// agree.
ReportColumn ReportColumn::Computed(std::function<store::Value(const GridRowValues&)> compute,
                                    QStringList reads) const {
    ReportColumn column = *this;
    column.compute = std::move(compute);
    column.reads = std::move(reads);
    return column;
}

ReportColumn ReportColumn::TitleOnly() const {
    ReportColumn column = *this;
    column.titleOnly = true;
    return column;
}

// Names the two fields the footer figure is formed from and leaves totalled as it was.
ReportColumn ReportColumn::FooterPercent(const char* partField, const char* wholeField, int footerDecimals) const {
    ReportColumn column = *this;
    column.formula = FooterFormula::PercentOf;
    column.part = QString::fromLatin1(partField);
    column.whole = QString::fromLatin1(wholeField);
    column.totalDecimals = footerDecimals;
    return column;
}

ReportColumn ReportColumn::FooterChange(const char* nowField, const char* beforeField, int footerDecimals) const {
    ReportColumn column = FooterPercent(nowField, beforeField, footerDecimals);
    // Reuses the part and whole fields for the new and the earlier value, then replaces the
    // formula that FooterPercent has just set.
    column.formula = FooterFormula::ChangeOf;
    return column;
}

ReportColumn ReportColumn::FooterAverage(TotalRounding how, int footerDecimals) const {
    ReportColumn column = *this;
    column.formula = FooterFormula::Average;
    column.rounding = how;
    column.totalDecimals = footerDecimals;
    return column;
}

ReportColumn ReportColumn::DateWide() const {
    ReportColumn column = *this;
    // Digits are alike wide in the grid fonts: two of the day, two of the
    // month and four of the year.
    column.fits = QStringLiteral("00.00.0000");
    return column;
}

} // namespace orvel
