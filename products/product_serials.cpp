/*
 * Keeps one replaceable callback in a function-local static that the functions here share, so
 * installing, testing and running a search see the same one.
 */
#include "products/product_serials.h"

#include <utility>

namespace orvel {

namespace {

ProductSerialSearch& Installed() {
    // Built on first use, so start-up code can install a search whatever the order of static
    // initialisation.
    static ProductSerialSearch search;
    return search;
}

} // namespace

ProductSerialSearch SetProductSerialSearch(ProductSerialSearch search) {
    return std::exchange(Installed(), std::move(search));
}

bool ProductSerialSearchAvailable() {
    return static_cast<bool>(Installed());
}

void RunProductSerialSearch(QWidget* owner, const QString& serialText, const COB1Tuotteet& product) {
    if (Installed())
        Installed()(owner, serialText, product);
}

} // namespace orvel
