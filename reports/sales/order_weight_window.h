#pragma once

#include "data/reports/order_weight.h"
#include "reports/framework/report_window.h"
#include "sales/stagelists/document_weight_hook.h"

#include <cstdint>
#include <memory>

namespace orvel {

// Larger than the example report (sales_report_window.h) for another window opens it for one document at a time, with
// no criteria, and its product columns follow the product-number length.

class TVEK1Database;

// The weight window of one sales order or one offer (report 244): each row's
// quantity, weight, parcel weight and volume, with the totals of the last
// three in the footer, printed and exported as "Myyntitilauspaino.xls". It is
// opened by a list for its current document and reused for the next one
// (ShowDocumentWeight); it has no build command and no criteria. Several can
// be open at once, each with a work table of its own, named by the session's
// report counter. It closes as soon as another window is activated, unless it
// is printing.
class TUIR3Myynpaino : public TVEK3Rapoform, public DocumentWeightWindow {
    Q_OBJECT
public:
    // older: the module the rows are read on (null: module 3 of the session).
    explicit TUIR3Myynpaino(QWidget* owner, TVEK1Database* older = nullptr);

    // The caption "Paino myyntitilaukselle : " + number + " " + name, and the
    // rows of the order (offer 0, number its list number) or of the offer
    // (offer 1, number its id). Engine errors pass out.
    void ShowDocumentWeight(std::int32_t number, const QString& name, std::uint8_t offer) override;
    // The base's; the product columns as wide as ProductNumberLength says.
    void ShowResults() override;

    // The data module, owned by the base.
    TDR3Myynpaino* TableForm;
    // Set while a print or export runs: the window then stays open when the
    // print dialog or preview takes the focus.
    std::uint8_t Printing = 0;

protected:
    void BuildReport() override {}
    bool CanBuild() override { return false; }
    bool ClosesOnDeactivate() const override { return Printing == 0; }
    void PrintReport(GridPrintMode mode) override;
    void MenuTSahkoinenClick() override;
};

} // namespace orvel
