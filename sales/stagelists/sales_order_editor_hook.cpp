/*
 * Holds the single order window opener, made on first use so that registration can come at any
 * point of start-up.
 */
#include "sales/stagelists/sales_order_editor_hook.h"

#include "core/runs_at_start.h"

#include <utility>

namespace orvel {

namespace {
SalesOrderEditorOpener& Opener() {
    static SalesOrderEditorOpener opener;
    return opener;
}
} // namespace

// Handing back the replaced opener lets a caller restore it.
ORVEL_RUNS_AT_START SalesOrderEditorOpener RegisterSalesOrderEditor(SalesOrderEditorOpener opener) {
    return std::exchange(Opener(), std::move(opener));
}

const SalesOrderEditorOpener& SalesOrderEditor() {
    return Opener();
}

} // namespace orvel
