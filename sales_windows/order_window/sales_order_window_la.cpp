/*
 * Builds the sales order window on a document source: the short constructor makes a
 * StoreOrderSource and delegates to the one that takes any source, and entering the handler field
 * is passed on to the header editor.
 */
#include "sales_windows/order_window/sales_order_window_la.h"

#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/store_order_source.h"

namespace orvel {

TEPxMyyntilaLA::TEPxMyyntilaLA(QWidget* owner, const QString& caption, int callerState)
    : TEPxMyyntilaLA(owner, caption, callerState, std::make_unique<StoreOrderSource>()) {}

TEPxMyyntilaLA::TEPxMyyntilaLA(QWidget* owner, const QString& caption, int callerState,
                               std::unique_ptr<SalesOrderSource> source)
    : TEPxMyyntila(owner, callerState, caption, std::move(source)) {
    setObjectName(QStringLiteral("TEPxMyyntilaLA"));
}

void TEPxMyyntilaLA::EditKasittelijaEnter(QObject*) {
    HeaderEditor()->HandlerEnter();
}

} // namespace orvel
