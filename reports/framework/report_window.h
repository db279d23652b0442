#pragma once

#include "data/reports/report_criteria.h"
#include "shell/lists/table_list_form.h"

#include <array>
#include <cstdint>

class QAction;
class QFrame;
class QHBoxLayout;
class QLineEdit;
class QMenu;
class QToolButton;

namespace orvel {

class ReportGridFooter;
class TDR3Raportti;

// The base of every report window: a list window with a criteria panel
// (PanelRapo), a grid with a totals footer (GridForm), the build command
// "&Muodosta" (F2 and TBCustom1), printing with totals and the spreadsheet
// export "Tulosta sä&hköinen", the period prompts and the criteria texts.
//
// A report window computes its rows into its own work table (a TDR3Raportti
// it owns) and shows that table; this base knows nothing of the rows. The
// subclass's constructor names the work table (ClaimWorkTableName), prepares
// it, binds it (BindWorkTable), sets ReportTitle and the caption, then sets
// WindowId and calls InitWindow.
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
    // after every change of the criteria.
    virtual void ShowCriteria() = 0;
    // After a build: the grid shown or hidden by the work table's Ready, the
    // columns built when ColumnsBuilt is 0, the grid focused.
    virtual void ShowResults() = 0;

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

    // The period of the criteria panel: the label, the speed button SBAikavali
    // (hint) and the display-only fields DateAlku and DateLoppu with "-"
    // between them; the command MenuVAikavali (menuText, Shift+F5) appended to
    // "&Valitse". Both run MenuVAikavaliClick.
    void AddPeriodCriteria(const QString& label, const QString& hint, const QString& menuText);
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

    // Set by the subclass: SumTotals flags of each build, the printed total
    // columns (1-based grid columns, 0 none) and the spreadsheet's name in the
    // work directory ("Myyntiraportti.xls" is written as .xlsx).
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
    // The period prompt; then, accepted or not, a rebuild when the grid is shown.
    virtual void MenuVAikavaliClick();
    // The group prompt "Valitse asiakasryhmät" preset with the fields; on OK
    // the fields take its bounds, and when one changed and the work table is
    // Ready, GroupRangeChanged runs.
    virtual void MenuVAsiaryhmClick();
    // Re-filters and re-totals without a rebuild.
    virtual void GroupRangeChanged() { ApplyGroupFilter(); }
    // The period in the date fields (a date of 0 clears its field).
    void ShowPeriodFields();
    // "&Tulosta"'s subtitle (FormatDateRange(true) here).
    virtual QString PrintSubtitle() const { return FormatDateRange(true); }
    // The VAT-number option of the print and the export (0: no line).
    virtual int PrintOption() const { return 0; }

    // "&Muodosta": when CanBuild, under the hourglass with the grid detached:
    // the work table emptied (also after a failed build), BuildReport,
    // ApplyGroupFilter; then ShowResults and printing enabled when rows were
    // found. An exception ends the build and goes on to the caller.
    virtual void MenuTMuodostaClick();
    // Whether "&Muodosta" builds: a date is set.
    virtual bool CanBuild() { return HasDateRange() == 1; }
    // Fills the work table; Ready := 1 when it succeeded.
    virtual void BuildReport() = 0;
    // The rows kept of a build (empty: all), applied as the work table's filter.
    virtual ReportCondition RowFilter() const { return {}; }
    // RowFilter applied, SumTotals(TotalFlags), RepaintGrid.
    void ApplyGroupFilter();
    // The footer cell of a grid column while the grid is shown; empty here.
    virtual QString GridFormDBGridDrawFooterCell(int column, const QString& field);

    // "&Tulosta", "&Esikatselu", TBTulosta: the grid with PrintTotals, the
    // caption as title and FormatDateRange(true) as subtitle.
    void MenuTTulostaClick(QAction* sender) override;
    // The same rows and totals into ExportFileName in the work directory.
    virtual void MenuTSahkoinenClick();

    virtual void ChildClosed(int) {}
    virtual void PickAccepted(int) {}
    virtual void RowChanged() {}
    bool WindowMessage(int message, int wParam, int lParam, int& result) override;

private:
    QString claimedName_;
    TDR3Raportti* workTable_ = nullptr;
};

} // namespace orvel
