#pragma once

#include "data/reports/free_form_columns.h"
#include "data/reports/free_form_report.h"
#include "reports/framework/report_window.h"

class QAction;

namespace orvel {

// What a free-form list adds to its report declaration: the chooser's
// command in "&Valitse" (caption kept as each list writes it), the chooser's
// title, and whether OK in the chooser rebuilds a shown list even when no
// column is left (which then hides it).
struct FreeFormDeclaration {
    QString fieldsMenuText;
    QString chooserTitle;
    bool rebuildWithoutColumns = false;
};

// The base of the free-form lists (customers, staff, products): a report
// window whose columns the user chooses, orders, titles and sizes in the
// column chooser (TUIP3Vapaarap, "Kentät", Shift+F5) and whose rows one query
// of its module (a TDR3Vapaaraportti) gives. The chosen columns are the
// report's column table: each build sets them as the grid's columns, and the
// print and the spreadsheet show exactly them, in that order, with the user's
// captions and widths. The query is ordered by the first chosen column. There
// is no period and no totals row; the print has no totals and no subtitle.
//
// A subclass declares itself with DeclareFreeForm and writes its query in
// BuildSql from SelectedColumns and its own criteria; a criterion changed
// calls CriteriaChanged.
class TVEK3Vapaarapform : public TVEK3Rapoform {
    Q_OBJECT
public:
    explicit TVEK3Vapaarapform(QWidget* owner);

    // AvailableColumns: every column of the list in its order; SelectedColumns
    // empty. Called once, from the constructor.
    void InitColumnLists();
    // The grid's columns from SelectedColumns: field, title alignment,
    // caption and width; the cells keep the alignment of their values.
    void ApplyColumnsToGrid();
    // True when the last build filled the list (the query is open).
    bool QueryOpen() const;

    FreeFormColumnLists Columns;
    QAction* MenuVKentat;

protected:
    template <class Module>
    Module* DeclareFreeForm(const ReportDeclaration& declaration, const FreeFormDeclaration& freeForm,
                            std::unique_ptr<Module> module) {
        Module* typed = module.get();
        freeFormModule_ = typed;
        freeForm_ = freeForm;
        DeclareReport(declaration, std::move(module));
        AfterDeclaration();
        return typed;
    }

    // The module writes its statement (TDR3Vapaaraportti::QueryText) from
    // SelectedColumns and the criteria.
    virtual void BuildSql() = 0;
    // A criterion changed: the list is built again when it is shown.
    void CriteriaChanged();

    // Without a chosen column the grid is hidden and nothing is queried;
    // otherwise the base's build. Printing is enabled exactly when rows came.
    void MenuTMuodostaClick() override;
    // Every build has what it needs: the criteria are optional.
    bool CanBuild() override { return true; }
    // The columns applied, the statement written and run.
    void BuildReport() override;
    void ShowCriteria() override {}
    // No totals row.
    QString GridFormDBGridDrawFooterCell(int, const QString&) override { return {}; }
    QString PrintSubtitle() const override { return {}; }
    // The list without totals, once its statement has run.
    void PrintReport(GridPrintMode mode) override;
    // The chooser over a copy of the lists; OK takes the lists and builds the
    // list again when it is shown (see FreeFormDeclaration), "Peruuta" keeps
    // nothing.
    virtual void MenuVKentatClick();

private:
    void AfterDeclaration();

    TDR3Vapaaraportti* freeFormModule_ = nullptr;
    FreeFormDeclaration freeForm_;
};

} // namespace orvel
