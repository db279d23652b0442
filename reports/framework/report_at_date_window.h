#pragma once

#include "reports/framework/report_choice_menu.h"
#include "reports/framework/report_window.h"

#include <memory>

namespace orvel {

// What the receivables and the payables at a date add alike to their
// declarations (a single date): the order menu, by name
// (ReportSort::ByNameAndInvoice, after every build) or by invoice number
// (ByInvoiceAndList), and a print without a subtitle.
class ReportAtDateWindow : public TVEK3Rapoform {
    Q_OBJECT
public:
    // An order of the menu: 0 by name and invoice number, 1 by invoice number.
    void SortList(int order);

    std::unique_ptr<ReportChoiceMenu> MenuLajittelu;

protected:
    explicit ReportAtDateWindow(QWidget* owner) : TVEK3Rapoform(owner) {}
    ~ReportAtDateWindow() override;
    // The order menu (title "&Lajittelu" or "Lajittelu") with its two items.
    void AddSortMenu(const QString& title, const ReportChoice& byName, const ReportChoice& byNumber);
    // The build, then the name order checked: the build sorts by name.
    void MenuTMuodostaClick() override;
    QString PrintSubtitle() const override { return {}; }
};

} // namespace orvel
