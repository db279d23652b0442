#pragma once

#include "data/reports/report_criteria.h"
#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"
#include "reports/framework/report_declaration.h"
#include "shell/lists/grid_print.h"
#include "shell/lists/table_list_form.h"

#include <QPointer>

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

class QAction;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;

namespace orvel {

class ReportGridFooter;

// The base of every report window: a list window with a criteria panel
// (PanelRapo), a grid with a totals footer (GridForm), the build command
// "&Muodosta" (F2 and TBCustom1), printing with totals and the spreadsheet
// export "Tulosta sä&hköinen", the period prompts and the criteria texts.
//
// A report window computes its rows into its own work table and shows that
// table; this base knows nothing of the rows. A report of the usual kind
// declares itself (report_declaration.h) and hands over its data module:
//
//   TableForm = DeclareReport(kDeclaration, std::make_unique<TDR3Name>(...));
//
// The base then claims and prepares the work table, sets the caption, the
// criteria panel, the grid columns, the footer, the totals and the print's
// total columns from the declaration, and builds with the module's Build
// (TDR3Raportti::Build) from Criteria(). The window adds only its own extra
// commands. A report that does not fit overrides ShowCriteria, ShowResults,
// BuildReport, RowFilter or GridFormDBGridDrawFooterCell and calls the base's.
//
// A failed build (any exception of BuildReport or of the totals, or a build
// that ends without Ready 1 because its module caught a failure) is logged,
// shown to the user in Finnish ("Raportin muodostus epäonnistui." and what
// failed, also when the module caught it and kept it in its CaughtFailure; a
// ReportRefusal's text alone), and leaves the work table empty, Ready 0 and
// the grid hidden: no half-built rows are shown or printed, and the next
// build starts afresh.
//
// Every print of a report goes through its one print request (PrintReport),
// the mode given as a value: the print commands give the mode their tag
// names, a run over several parties (PrintForEachPick) prints straight to the
// printer. "Tulosta sä&hköinen" writes the same request as a spreadsheet.
//
// Criteria never reach SQL as text: FormatDateRange and FormatNumberRangeSql
// give the texts shown in captions and print subtitles, while the rows are
// chosen with the bound conditions of DateRangeCondition and
// NumberRangeCondition.
class TVEK3Rapoform : public TVEK3Listform {
    Q_OBJECT
public:
    explicit TVEK3Rapoform(QWidget* owner);
    ~TVEK3Rapoform() override;

    // Shows the current criteria in the caption and the criteria panel; runs
    // after every change of the criteria: DeclaredCaption, the date fields
    // and the picked parties' fields.
    virtual void ShowCriteria();
    // The caption of the declared form (CaptionIn). Undeclared: the title.
    QString DeclaredCaption() const;
    // The caption of a form (ReportCaption) for the criteria as set now: by
    // default the title, and with a declared period one space and
    // FormatDateRange(false) (the one date for a single date).
    QString CaptionIn(ReportCaption form) const;
    // After a build: the grid shown or hidden by the work table's Ready, the
    // columns built when ColumnsBuilt is 0 (declared: the column table), the
    // grid focused.
    virtual void ShowResults();

    // Sets the report up from its declaration and takes its data module
    // (prepared here under its claimed name), then runs InitWindow; returns
    // the module for the subclass's typed pointer. Call once, from the
    // subclass's constructor.
    template <class Module>
    Module* DeclareReport(const ReportDeclaration& declaration, std::unique_ptr<Module> module) {
        Module* typed = module.get();
        if constexpr (std::is_base_of_v<ChosenReportSort, Module>)
            chosenSort_ = typed;
        ownedTable_ = std::move(module);
        ApplyDeclaration(declaration);
        return typed;
    }
    const ReportDeclaration& Declaration() const { return declaration_; }
    // The column table of a report whose columns are chosen at run time (the
    // free-form lists): it replaces the declared one, and the grid's columns
    // are made from it at once. Totals, footer and printed totals follow it.
    void SetColumns(std::vector<ReportColumn> columns);
    // The criteria as set now: dates, customer-group range and picks.
    ReportCriteria Criteria() const;
    // The declared pick n: the party chosen (id 0: none yet).
    const PickedParty& Picked(std::size_t n) const { return picked_.at(n); }
    std::size_t PickCount() const { return picked_.size(); }
    // Sets pick n and its field; rebuilds when the grid is shown.
    void SetPicked(std::size_t n, const PickedParty& party);
    // The report built for each party in turn as pick n and printed through
    // PrintReport in mode, an empty list too. The run ends at the first party
    // the report cannot be built for (CanBuild: no date, say) and at a build
    // that failed (which has said why); the window then shows the last party
    // set. Nothing is printed without a print factory.
    void PrintForEachPick(std::size_t n, const std::vector<PickedParty>& parties, GridPrintMode mode);
    // The display-only field of pick n.
    QLineEdit* PickField(std::size_t n) const { return pickFields_.at(n); }
    // The printed total columns by name, as 1-based positions in the grid's
    // columns (0 = none): the declared columns marked printed, else PrintTotals.
    std::array<int, 6> PrintTotalColumns() const;
    // The total columns of the spreadsheet: those of the print here.
    virtual std::array<int, 6> ExportTotalColumns() const { return PrintTotalColumns(); }

    // The base's, then the gap of the hidden search button closed.
    void InitWindow() override;
    // Re-reads nothing: activating the window again leaves the report as built. Returns 1.
    std::uint8_t RefreshList() override;
    void NextRow() override;
    void PriorRow() override;

    // "Tulosta sä&hköinen", "&Tulosta", "&Esikatselu" and TBTulosta on or off.
    // They stay off while no print factory is installed.
    void EnablePrint(bool on) override;
    // The period prompt "Anna aikaväli" preset with the dates; OK stores both
    // (0 for an empty field) and runs ShowCriteria, Peruuta changes nothing.
    void AskDateRange();
    // The same with the one-date prompt, for DateFrom only.
    void AskDate();
    // Empty when neither date is set; otherwise "Aikavälillä : " (withLabel),
    // DateFrom when set, " - ", DateTo when set, dates as d.M.yyyy.
    QString FormatDateRange(bool withLabel) const;
    // 1 when either date is set.
    int HasDateRange() const;
    // The period on a date field of the report's source rows, bound as values.
    store::FilterExpr DateRangeCondition(const QString& field) const;
    // The text "(LUKU1 >= from) AND (LUKU1 <= to)" (each part only for a
    // non-zero end, empty for (0, 0)) with the same range as a bound condition.
    static ReportCondition FormatNumberRangeSql(std::int32_t from, std::int32_t to);
    // Appends a grid column over a work-table field: left-aligned 1 puts cells
    // and title left, otherwise right; width in pixels. ColumnsBuilt := 1.
    void AddGridColumn(const QString& field, std::uint8_t leftAligned, const QString& title, int width,
                       ColumnFormat format = {});
    // Draws the grid and its footer again after the totals changed.
    void RepaintGrid();
    // A "&Lajittelu" command of the menu bar itself (before the hidden search
    // menu, so it acts at once) named objectName, running click.
    QAction* AddSortAction(const char* objectName, std::function<void()> click);
    // The built rows in the order of the sort code (ReportSort), the first
    // current, with the grid detached while the table sorts.
    void ResortRows(int code);
    // The order the window's sort choice names (a ReportSort code); ByKey
    // here. A data module that ends its builds in a chosen order
    // (ChosenReportSort) is handed it before every build and by PassSortCode.
    virtual int SortCode() const { return ReportSort::ByKey; }
    // SortCode handed to the data module for the builds to come, when the
    // module ends its builds in a chosen order; nothing otherwise.
    void PassSortCode();
    // Widens the window until every grid column shows (after the first build).
    void FitWidthToColumns();

    // The period of the criteria panel: the label, the speed button SBAikavali
    // (hint) and the display-only fields DateAlku and DateLoppu with "-"
    // between them; the command MenuVAikavali (menuText, Shift+F5) appended to
    // "&Valitse". Both run MenuVAikavaliClick.
    void AddPeriodCriteria(const QString& label, const QString& hint, const QString& menuText);
    // A party of the criteria panel: the label, the speed button (its name
    // and hint, given back through button) and the display-only field of
    // the chosen party's text (its name and width in pixels), after the
    // criteria already there. Returns the field.
    QLineEdit* AddPartyCriteria(const QString& label, const QString& buttonName, const QString& hint,
                                const QString& fieldName, int fieldWidth, QToolButton** button);
    // The customer-group range: label "Asiakasryhmät", SBAsryhma and the
    // display-only fields NumRyhmasta and NumRyhmaan (three digits, 0 shown
    // empty); "A&siakasryhmät" (F5) and a separator first in "&Valitse".
    void AddGroupCriteria();
    // The group bounds the fields show; 0 for an empty field.
    std::int32_t GroupFrom() const;
    std::int32_t GroupTo() const;
    void SetGroupRange(std::int32_t from, std::int32_t to);

    // The work table's name for a report: "RAP" + the report number, or
    // "RAP" + the session's next report counter when reportNumber is 0 or an
    // open report window of this program holds that name already. The name
    // stays this window's until it is deleted, so two reports open at once
    // never share a work table.
    QString ClaimWorkTableName(int reportNumber);
    // The prepared work table (owned by the subclass) the grid shows.
    void BindWorkTable(TDR3Raportti* table);
    TDR3Raportti* WorkTable() const { return workTable_; }
    // True when the work table has no shown row.
    bool IsEmpty() const;

    QString ReportTitle;
    // Day numbers from 30.12.1899; 0 = not set.
    int DateFrom = 0;
    int DateTo = 0;
    std::uint8_t ColumnsBuilt = 0;
    int RepaintStep = 1;

    // Set by reports without a declaration (declared reports leave them):
    // SumTotals flags of each build, the printed total columns (1-based grid
    // columns, 0 none). ExportFileName: the spreadsheet's name in the work
    // directory ("Myyntiraportti.xls" is written as .xlsx).
    std::uint16_t TotalFlags = 0;
    std::array<int, 6> PrintTotals{};
    QString ExportFileName;

    QFrame* PanelRapo;
    QHBoxLayout* PanelRapoLayout;
    TVEK3Grid* GridForm;
    ReportGridFooter* GridFooter;
    QAction* MenuTMuodosta;
    QAction* MenuTN2;
    QAction* MenuTSahkoinen;
    QMenu* MenuValitse;
    QToolButton* SBAikavali = nullptr;
    QLineEdit* DateAlku = nullptr;
    QLineEdit* DateLoppu = nullptr;
    QAction* MenuVAikavali = nullptr;
    QToolButton* SBAsryhma = nullptr;
    QLineEdit* NumRyhmasta = nullptr;
    QLineEdit* NumRyhmaan = nullptr;
    QAction* MenuVAsiaryhm = nullptr;
    // The help context of TBApua; 0 when the report has no help.
    int HelpContext = 0;

protected:
    // The period prompt (the one-date prompt for a declared single date);
    // then, accepted or not, a rebuild when the grid is shown.
    virtual void MenuVAikavaliClick();
    // The group prompt "Valitse asiakasryhmät" preset with the fields; on OK
    // the fields take its bounds, and when one changed and the work table is
    // Ready, GroupRangeChanged runs.
    virtual void MenuVAsiaryhmClick();
    // Re-filters and re-totals without a rebuild.
    virtual void GroupRangeChanged() { ApplyGroupFilter(); }
    // The period in the date fields (a date of 0 clears its field).
    void ShowPeriodFields();
    // "&Tulosta"'s subtitle: FormatDateRange(true), or the declared party
    // subtitle (ReportDeclaration::subtitleLabel).
    virtual QString PrintSubtitle() const;
    // The VAT-number option of the print and the export (0: no line).
    virtual int PrintOption() const { return 0; }

    // "&Muodosta": when CanBuild, under the hourglass with the grid detached:
    // the work table emptied (also after a failed build), BuildReport,
    // ApplyGroupFilter; then ShowResults and printing enabled when rows were
    // found. An exception ends the build and goes on to the caller.
    virtual void MenuTMuodostaClick();
    // Whether "&Muodosta" builds: a date is set (declared: what the period
    // needs (PeriodNeed) when it has one, and every declared pick made).
    virtual bool CanBuild();
    // Fills the work table; Ready := 1 when it succeeded. Here: PassSortCode,
    // then the work table's Build with Criteria().
    virtual void BuildReport();
    // The rows kept of a build (empty: all), applied as the work table's
    // filter. Here: the customer-group range when declared.
    virtual ReportCondition RowFilter() const;
    // RowFilter applied, the totals (declared: the totalled columns in one
    // SumColumns; otherwise SumTotals(TotalFlags)), RepaintGrid.
    void ApplyGroupFilter();
    // The footer cell of a grid column while the grid is shown. Declared:
    // the footer label ("Yhteensä") under the first column, each totalled
    // column's total and each formula's value (FooterFormula) with its
    // decimals and a decimal point; otherwise empty.
    virtual QString GridFormDBGridDrawFooterCell(int column, const QString& field);
    // The picker of pick n opened (the register list of its kind, positioned
    // on the current pick). Only one picker is open at a time.
    virtual void PickClick(std::size_t n);
    // A failed build told to the user and logged (see the class comment);
    // error null: the module caught its failure itself and left Ready 0
    // without keeping its cause.
    void ReportBuildFailure(const std::exception* error);

    // The report's print request in mode: the grid as shown, the caption as
    // title, PrintSubtitle, the printed totals, the declared font size and
    // the VAT-number option.
    GridPrintRequest PrintRequest(GridPrintMode mode);
    // Prints PrintRequest(mode) through the print factory, also an empty
    // list; nothing without a factory.
    virtual void PrintReport(GridPrintMode mode);
    // "&Tulosta", "&Esikatselu", TBTulosta: PrintReport in the mode the
    // sender's tag names; nothing while the list is empty.
    void MenuTTulostaClick(QAction* sender) override;
    // The same rows and totals into ExportFileName in the work directory.
    virtual void MenuTSahkoinenClick();

    // The open picker closed or accepted: forgotten, and on accept its row
    // becomes the pick it was opened for. Closed: the shown grid focused
    // when the declaration says so.
    virtual void ChildClosed(int);
    virtual void PickAccepted(int);
    virtual void RowChanged() {}
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;

private:
    void ApplyDeclaration(const ReportDeclaration& declaration);
    // The grid's columns from the declared column table; ColumnsBuilt := 1.
    void AddDeclaredColumns();
    void AddPickCriteria(std::size_t n, const ReportPick& pick);
    // The declared totals: the totalled and averaged columns, and the
    // totals that the footer formulas read.
    std::vector<ReportTotal> DeclaredTotals() const;
    // A declared footer formula's value from the last totals; empty: an empty cell.
    std::optional<double> FooterFormulaValue(const ReportColumn& column) const;
    // Pick n and its field set, the criteria shown; no rebuild.
    void ShowPick(std::size_t n, const PickedParty& party);
    // A failure the module caught (null: none kept) told as ReportBuildFailure does.
    void ReportCaughtFailure(std::exception_ptr caught);
    const ReportColumn* DeclaredColumn(const QString& field) const;

    QString claimedName_;
    TDR3Raportti* workTable_ = nullptr;
    // The data module of a declared report (DeclareReport).
    std::unique_ptr<TDR3Raportti> ownedTable_;
    // The declared module, when it ends its builds in a chosen order.
    ChosenReportSort* chosenSort_ = nullptr;
    ReportDeclaration declaration_;
    bool declared_ = false;
    std::vector<PickedParty> picked_;
    std::vector<QLineEdit*> pickFields_;
    QPointer<QWidget> picker_;
    bool failureShown_ = false;
    // The rows shown when the totals were last summed (the averages' divisor).
    std::int64_t shownRows_ = 0;
    std::size_t pickerFor_ = 0;
};

} // namespace orvel
