#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace orvel {

class COB1Tuotteet;

// The search of a product's serial numbers on the comment rows of sales
// documents (the report window TUIR3Tuotesarjano). The reports sit above the
// products, so the report registers itself here at start-up and the product
// list calls it; the caller keeps the product.
using ProductSerialSearch = std::function<void(QWidget* owner, const QString& serialText, const COB1Tuotteet& product)>;

// Installs the search (empty: none) and returns the one it replaces.
ProductSerialSearch SetProductSerialSearch(ProductSerialSearch search);
bool ProductSerialSearchAvailable();
// Runs the installed search; nothing without one.
void RunProductSerialSearch(QWidget* owner, const QString& serialText, const COB1Tuotteet& product);

} // namespace orvel
