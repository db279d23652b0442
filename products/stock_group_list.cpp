/*
 * Shows the stock groups in a two-column grid and supplies the product group picker.
 * RegisterStockGroupWindows ties BuildProductGroupPicker to PickerKind::ProductGroup; a request
 * for that kind then gets a list with its table open and pick mode set, and whoever asked reads
 * the choice with GetSelectedGroup.
 */
#include "products/stock_group_list.h"

#include "core/runs_at_start.h"
#include "data/frames/database.h"
#include "data/products/stock_groups.h"
#include "data/session.h"
#include "products/products_logging.h"
#include "products/products_subsystem.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

GridColumn GroupColumn(const QString& field, const QString& caption, int pixels) {
    GridColumn column;
    column.field = field;
    column.caption = caption;
    column.width = 4;
    column.pixels = pixels;
    return column;
}

} // namespace

TUIL1Tuoteryhma::TUIL1Tuoteryhma(QWidget* owner, TVEK1Database* database) : TVEK2Tablelist(owner, database) {
    setObjectName(QStringLiteral("TUIL1Tuoteryhma"));
    WindowId = ListWindowId::TUIL1Tuoteryhma;
    setWindowTitle(QStringLiteral("Tuoteryhmät"));
    try {
        Grid = new TVEK2FRGrid(this);
        Grid->AddGridColumn(GroupColumn(QStringLiteral("Ryhma"), QStringLiteral("Tuoteryhmä"), 0));
        Grid->AddGridColumn(GroupColumn(QStringLiteral("Ryhmanimi"), QStringLiteral("Tuoteryhmänimi"), 273));
        AttachDao();
        InitWindow();
    } catch (...) {
        // Logged before the throw, since SilentAbort is raised without the cause.
        LogProductFailure("binding the stock group list", QStringLiteral("VARRYHMA"));
        throw SilentAbort();
    }
}

std::unique_ptr<CVEK1Dao> TUIL1Tuoteryhma::CreateDao() {
    return std::make_unique<CDAO1Tuoteryhma>(Database);
}

// The downcast relies on CreateDao, which makes a CDAO1Tuoteryhma; change the two together.
std::unique_ptr<COB1Tuoteryhma> TUIL1Tuoteryhma::GetSelectedGroup() {
    if (IsEmpty())
        return nullptr;
    return static_cast<CDAO1Tuoteryhma*>(Dao.get())->GetCurrent();
}

// The prompt works on a copy of SearchSeed. Cancelling it or leaving it empty keeps the cursor
// where it is.
void TUIL1Tuoteryhma::SearchGroup() {
    QString text = SearchSeed;
    if (!RunSearchPrompt(this, QStringLiteral("Haetaan tuoteryhmä"), QStringLiteral("Anna tuoteryhma"), 4, text, 1))
        return;
    if (text.isEmpty())
        return;
    // Keys are the upper-case codes.
    Dao->LocateKey(StockGroupKey(text));
}

QWidget* BuildProductGroupPicker(QWidget* owner) {
    // Held by unique_ptr until the table is open and the pick mode set, so an exception in either
    // step destroys the list. After release the caller has a plain pointer.
    auto list = std::make_unique<TUIL1Tuoteryhma>(owner, GetSession()->GetParadoxDatabase2());
    list->OpenTable();
    list->SetPickMode(ListWindowId::TUIL1Tuoteryhma);
    return list.release();
}

ORVEL_RUNS_AT_START void RegisterStockGroupWindows() {
    SetPickerBuilder(PickerKind::ProductGroup,
                     [](const PickerRequest& request) { return BuildProductGroupPicker(request.owner); });
}

} // namespace orvel
