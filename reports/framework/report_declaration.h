#pragma once

#include "data/reports/report_criteria.h"
#include "platform/ui/grid_columns.h"
#include "shell/lists/picker_factory.h"

#include <QKeySequence>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace orvel {

// A report says what it is as data: its number and texts, its criteria and
// one table of its columns. The report base (TVEK3Rapoform::DeclareReport)
// makes from it the criteria panel and the "&Valitse" commands, the caption,
// the grid's columns, the footer, the totals computed after every build and
// filter, and the total columns of the print and the spreadsheet. A column is
// named once, by its work-table field: moving it in the table moves its
// footer total and its printed total with it.

// How a column's total adds its values: each one rounded to cents first (the
// rule of the report totals), or as stored (the weight and volume totals).
enum class TotalRounding { CentsFirst, Unrounded };

// A footer cell computed from the column totals of the rows shown rather than
// summed from its own column.
enum class FooterFormula {
    None,
    // part * 100 / |whole| of the two totals; 0 while whole is zero at cents.
    PercentOf,
    // (part - whole) / |whole| * 100 (ChangePercent); empty while either
    // total is zero.
    ChangeOf,
    // The column's own total divided by the number of rows shown; 0 without rows.
    Average,
};

// What the caption shows after the title whenever the criteria change.
enum class ReportCaption {
    // One space and the period (FormatDateRange(false); the one date of a
    // single date).
    Period,
    // The period with its label (FormatDateRange(true)) right after the title.
    LabelledPeriod,
    // The title alone: the period shows only in its fields.
    Title,
    // The text of the pick captionPick right after the title.
    Pick,
    // With either date set " ajalle", one space and the period
    // (FormatDateRange(false)); without dates the title alone.
    ForPeriod,
    // With either date set " ajalle", one space and the start date when it
    // is set, " - " and the end date when it is set: without a start date no
    // space doubles before the dash. Without dates the title alone.
    ForDates,
};

// One column of a report's grid over a field of its work table.
struct ReportColumn {
    // A work-table column (RaporttiDeclaration), e.g. "LASKUSUMMA".
    QString field;
    QString caption;
    // Pixels at the 8-point font; the grid scales it to its own font.
    int width = 0;
    // Cells and title left-aligned; otherwise both right-aligned.
    bool left = false;
    // Fixed decimals of the cells ("0.00" is 2); -1 shows the stored value.
    int decimals = -1;
    // A zero shows as an empty cell (the "#" masks).
    bool blankZero = false;
    // Totalled: summed in one SQL aggregate over the rows shown after every
    // build and filter change, and shown in the footer under the column.
    bool totalled = false;
    TotalRounding rounding = TotalRounding::CentsFirst;
    // Decimals of the footer total (a decimal point, never a comma).
    int totalDecimals = 2;
    // Its total is printed and exported under it (the print sums the rows it
    // prints, cents first). Independent of totalled: a list may print a total
    // that its footer does not show.
    bool printed = false;
    // left sets the title alone; the cells align as their values do
    // (numbers right, the rest left).
    bool titleOnly = false;
    // Never narrower than this text in the grid's font (see DateWide).
    QString fits;
    // A value made from the row's stored fields (reads) instead of a stored
    // field of its own; field then only names it.
    std::function<store::Value(const GridRowValues&)> compute;
    QStringList reads;
    // A footer of its own formula over the totals of part and whole (both
    // summed cents first unless totalled otherwise), shown with totalDecimals.
    FooterFormula formula = FooterFormula::None;
    QString part;
    QString whole;

    // The table reads as one line per column:
    //   ReportColumn::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print()
    static ReportColumn Left(const char* field, const char* caption, int width);
    static ReportColumn Right(const char* field, const char* caption, int width);
    ReportColumn Fixed(int cellDecimals) const;
    // The cells with cellDecimals, a zero as an empty cell ("#" is 0).
    ReportColumn ZeroBlank(int cellDecimals) const;
    // Totalled, summed as rounding says, shown with footerDecimals.
    ReportColumn Total(TotalRounding how = TotalRounding::CentsFirst, int footerDecimals = 2) const;
    ReportColumn Print() const;
    // A column computed from its row, not stored (a per cent of two amounts):
    // compute gives the value (null: an empty cell) from the stored fields
    // reads names; field is then the computed column's own name.
    ReportColumn Computed(std::function<store::Value(const GridRowValues&)> compute, QStringList reads) const;

    ReportColumn TitleOnly() const;

    // The footer: partField's total * 100 / |wholeField's total| with
    // footerDecimals (0 while the whole is zero at cents), e.g. the margin per
    // cent of the margin and sales totals.
    ReportColumn FooterPercent(const char* partField, const char* wholeField, int footerDecimals) const;
    // The footer: the change per cent of nowField's total against
    // beforeField's (ChangePercent), empty while either is zero.
    ReportColumn FooterChange(const char* nowField, const char* beforeField, int footerDecimals) const;
    // The footer: the average of the column over the rows shown, its values
    // added as rounding says, with footerDecimals.
    ReportColumn FooterAverage(TotalRounding how, int footerDecimals) const;
    // A date column at the grid's default width of a date field: never
    // narrower than the widest date ("31.12.2026") in the grid's font.
    ReportColumn DateWide() const;
};

// What "&Muodosta" needs of the period: either date, the start date, or
// nothing (a build over every date).
enum class PeriodNeed { EitherDate, StartDate, Nothing };

// The period of the criteria panel: label, the speed button SBAikavali with
// its hint, the fields DateAlku and DateLoppu, and the command MenuVAikavali
// (Shift+F5) of "&Valitse". single: one date (AskDate), DateAlku alone.
struct ReportPeriod {
    QString label;
    QString hint;
    QString menuText = QStringLiteral("&Aikavälillä");
    bool single = false;
    // The command's object name.
    QString commandName = QStringLiteral("MenuVAikavali");
    // In the panel and in "&Valitse" after the picks rather than before them.
    bool afterPicks = false;
    // A separator before its command in "&Valitse".
    bool separated = false;
    // What a build needs of it; a single date always needs its date.
    PeriodNeed need = PeriodNeed::EitherDate;
};

// A party picked for the report (customer, product, salesperson, supplier,
// product group...): a label, a speed button, a display-only field with the
// picked text, and a command of "&Valitse". The button and the command open
// the register list of kind as a picker; its accepted row gives idField
// (integer) and textField (shown). The report builds only once every pick of
// its declaration is made; a new pick rebuilds while the grid is shown.
struct ReportPick {
    PickerKind kind = PickerKind::Customer;
    QString label;
    QString hint;
    QString menuText;
    QKeySequence shortcut;
    // The field's object name ("EditAsiakas") and width in pixels.
    QString fieldName;
    int fieldWidth = 200;
    // Columns of the picker's row.
    QString idField = {};
    QString textField = {};
    // The object names of the speed button and of the command; empty: "SB"
    // and "MenuV" before fieldName.
    QString buttonName = {};
    QString commandName = {};
    // Reads the pick from the accepted picker, where its row is not read by
    // idField and textField (a list that is not a table list, a text made of
    // several columns). A party not made (PickedParty::IsMade) picks nothing.
    std::function<PickedParty(QWidget* picker)> read = {};
    // The flag of the picker request (1: the plain list of a party kind).
    std::uint8_t flag = 0;
    // Sets the made picker up before it is shown (a list that takes its pick
    // mode from the asking window).
    std::function<void(QWidget* picker)> open = {};
};

struct ReportDeclaration {
    // Window slot, stored-state section "Ikkuna<n>" and work table "RAP<n>";
    // 0 names the work table by the session's report counter (a report of
    // which several windows can be open).
    int number = 0;
    // The work table named by the session's report counter although the
    // window has a slot of its own: a window of which several can be open.
    bool counterTable = false;
    // The window's object name: its class name, as tests find it.
    QString objectName;
    // The caption before the criteria, e.g. "Myyntiraportti : ".
    QString title;
    int helpContext = 0;
    // The spreadsheet's name in the work directory ("Name.xls" is written as
    // "Name.xlsx"); empty: no spreadsheet.
    QString exportFile;
    // Window width in pixels at the 8-point font; 0 keeps the base's.
    int width = 0;

    std::optional<ReportPeriod> period;
    // The customer-group range (A&siakasryhmät, F5): kept rows filtered on
    // LUKU1 and totalled again without a rebuild.
    bool customerGroups = false;
    std::vector<ReportPick> picks;
    // The grid, while shown, takes the focus back when a picker closes.
    bool focusGridAfterPicker = false;

    std::vector<ReportColumn> columns;
    // The caption after the title (ShowCriteria); captionPick: the pick of
    // ReportCaption::Pick.
    ReportCaption caption = ReportCaption::Period;
    std::size_t captionPick = 0;

    // The footer row under the grid; a ranking without totals has none.
    bool footer = true;
    // The footer under the first column.
    QString footerLabel = QStringLiteral("Yhteensä");
    // The print's and the spreadsheet's subtitle when set: this label, " : "
    // and the first pick's field, then with subtitlePeriod six blanks and the
    // period with its label. Empty: the period with its label alone.
    QString subtitleLabel = {};
    bool subtitlePeriod = false;
    // The point size of the printed list; 0: the size of the print settings.
    int printFontSize = 0;
};

} // namespace orvel
