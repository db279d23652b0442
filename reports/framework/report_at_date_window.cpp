/*
 * Adds a two-way sort menu to reports at a single date. Picking an order re-sorts the built work
 * table and reloads the grid without a new build, while a build puts the mark back on the first
 * item.
 */
#include "reports/framework/report_at_date_window.h"

#include "data/reports/report_sort.h"
#include "data/reports/report_work_table.h"

#include <array>

namespace orvel {

namespace {

// Indexed by menu position, so the order must match the items in AddSortMenu.
constexpr std::array<int, 2> kAtDateSortCodes = {ReportSort::ByNameAndInvoice, ReportSort::ByInvoiceAndList};

} // namespace

ReportAtDateWindow::~ReportAtDateWindow() = default;

void ReportAtDateWindow::AddSortMenu(const QString& title, const ReportChoice& byName, const ReportChoice& byNumber) {
    ReportChoice second = byNumber;
    second.separatorBefore = true;
    MenuLajittelu =
        std::make_unique<ReportChoiceMenu>(*this, title, "MenuLajittelu", std::vector<ReportChoice>{byName, second},
                                           [this](int order) { SortList(order); });
}

void ReportAtDateWindow::SortList(int order) {
    // The menu restores its old mark before calling here, so the new one must be set explicitly.
    MenuLajittelu->Check(order);
    WorkTable()->SortBy(kAtDateSortCodes.at(static_cast<std::size_t>(order)));
    GridForm->Reload();
    RepaintGrid();
}

void ReportAtDateWindow::MenuTMuodostaClick() {
    TVEK3Rapoform::MenuTMuodostaClick();
    // The menu is null until AddSortMenu has been called.
    if (MenuLajittelu != nullptr)
        MenuLajittelu->Check(0);
}

} // namespace orvel
