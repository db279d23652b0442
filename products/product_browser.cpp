/*
 * Keeps one products table open and moves its cursor for a caller. SelectKey sets the index order,
 * the locate calls seek, Next and Prior step, and GetCurrentProduct copies the row reached into a
 * new object. They share that single cursor, so the row one call leaves is the row the next step
 * or read uses. Exceptions from seeks and steps are logged and end as 0 or no report, while those
 * from the constructor and SelectKey reach the caller.
 */
#include "products/product_browser.h"

#include "data/session.h"
#include "products/products_logging.h"

namespace orvel {

namespace {

QString IndexOf(ProductKeyKind kind) {
    switch (kind) {
    case ProductKeyKind::Number:
        return QStringLiteral("Tuoteindex");
    case ProductKeyKind::Name:
        return QStringLiteral("Tuotenimi");
    case ProductKeyKind::Barcode:
        return QStringLiteral("Viivakoodi");
    // Primary ends here too: a null name selects the primary index, as in LocateProduct and the
    // destructor.
    default:
        return QString();
    }
}

} // namespace

ProductBrowser::ProductBrowser(TVEK1Database* database)
    : table_(std::make_unique<TDB1ATuotteet>(database ? database : GetSession()->GetParadoxDatabase2(), false)) {
    table_->OpenTable();
}

ProductBrowser::~ProductBrowser() {
    try {
        // The members are destroyed after this body, so the table still exists here. An exception
        // leaving a destructor would end the program, hence the catch.
        table_->SetIndexName(QString());
    } catch (...) {
        LogProductFailure("restoring the product index", table_->TableName);
    }
}

void ProductBrowser::SelectKey(ProductKeyKind kind) {
    if (kind == ProductKeyKind::Unchanged)
        return;
    table_->SetIndexName(IndexOf(kind));
}

int ProductBrowser::LocateByKey(const QString& text, int mode) {
    try {
        OlderTableCursor& cursor = *table_->VEKTable;
        cursor.First();
        // Without this check a nearest seek would report 1 for a table that has no row to stand
        // on.
        if (cursor.IsEmpty())
            return 0;
        // The primary index holds the id, the others text.
        const store::Value key = cursor.IndexFields().value(0) == QStringLiteral("TuoteID")
                                     ? store::Value(static_cast<std::int64_t>(text.toLongLong()))
                                     : store::Value(text);
        if (mode == kLocateExact)
            return cursor.FindKey({key}) ? 1 : 0;
        // The row reached is not compared with the key, so a caller that needs a match must use
        // kLocateExact or check the product itself.
        cursor.FindNearest({key});
        return 1;
    } catch (...) {
        LogProductFailure("seeking a product", table_->TableName);
        return 0;
    }
}

// Leaves the table on the primary index whether or not the id is found. Next and Prior then step
// in id order until SelectKey is called again.
int ProductBrowser::LocateProduct(std::int32_t id) {
    try {
        table_->SetIndexName(QString());
        return table_->VEKTable->FindKey({store::Value(static_cast<std::int64_t>(id))}) ? 1 : 0;
    } catch (...) {
        LogProductFailure("finding a product by id", table_->TableName);
        return 0;
    }
}

void ProductBrowser::Next() {
    try {
        table_->VEKTable->Next();
    } catch (...) {
        LogProductFailure("moving to the next product", table_->TableName);
    }
}

void ProductBrowser::Prior() {
    try {
        table_->VEKTable->Prior();
    } catch (...) {
        LogProductFailure("moving to the previous product", table_->TableName);
    }
}

std::unique_ptr<COB1Tuotteet> ProductBrowser::GetCurrentProduct() {
    try {
        if (table_->VEKTable->IsEmpty())
            return nullptr;
    } catch (...) {
        LogProductFailure("reading a product", table_->TableName);
        return nullptr;
    }
    // A non-zero result from ReadInto means the read failed, and the half-filled object is dropped
    // rather than returned.
    auto product = std::make_unique<COB1Tuotteet>();
    if (table_->ReadInto(product.get()) != 0)
        return nullptr;
    return product;
}

} // namespace orvel
