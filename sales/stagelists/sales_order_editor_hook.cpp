#include "sales/stagelists/sales_order_editor_hook.h"

namespace orvel {

namespace {
SalesOrderEditorOpener& Opener() {
    static SalesOrderEditorOpener opener;
    return opener;
}
} // namespace

void RegisterSalesOrderEditor(SalesOrderEditorOpener opener) {
    Opener() = std::move(opener);
}

const SalesOrderEditorOpener& SalesOrderEditor() {
    return Opener();
}

} // namespace orvel
