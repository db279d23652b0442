/*
 * Fills the current row from a chosen product. SetRowProduct copies the group, VAT and product
 * fields, lets ApplySupplierProductData replace the number, name and price with the supplier's
 * own, and falls back on a standard price when that gives none. Purchase texts are then inserted
 * as comment rows below the product. ProductRowSpan counts the product row and its texts together,
 * and the cursor ends on the product.
 */
#include "purchasing/model/purchase_order.h"

#include "core/money.h"
#include "core/settings_operating_conditions.h"
#include "data/log_caught.h"
#include "data/products/product_dao.h"
#include "data/products/product_extras.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/products/stock_records.h"
#include "data/registers/vat_rate_table.h"
#include "purchasing/model/purchase_order_window.h"
#include "purchasing/purchasing_logging.h"

#include <exception>

namespace orvel {

namespace {

// Kind 2 of TUOTTEXT: the lines printed on purchase orders.
constexpr std::int16_t kPurchaseTextKind = 2;

} // namespace

void CLK1Ostotilaus::SetRowProduct(const COB1Tuotteet& product) {
    if (Rows.empty())
        return;
    // Group, account and VAT code come from here, so a product without a group leaves the row
    // untouched.
    const std::unique_ptr<COB1Tuoteryhma> group = FindProductGroup(product.Ryhmaindex);
    if (!group) {
        if (Form != nullptr)
            Form->ShowCurrentRow();
        return;
    }
    COB1Ostorivi& row = CurrentRow();
    row.Ryhma = group->Ryhma;
    // A default VAT code set on the order overrides the group's code; zero means that there is no
    // default.
    row.Alvkoodi = DefaultVatCode != 0 ? DefaultVatCode : group->Alvkoodi;
    const VatRate rate = VatRateOf(row.Alvkoodi);
    row.Hyvalvpros = rate.vatPercent;
    row.Sisalvpros = rate.includedPercent;
    row.Kptili = group->Ostotili;
    // Has to be read before TuoteID is overwritten: choosing the same product again must not
    // insert its texts a second time.
    const std::int32_t previousProduct = row.TuoteID;
    row.TuoteID = product.TuoteID;
    row.Tuotenumero = product.Tuotenumero;
    row.Tuotenimi = product.Tuotenimi;
    row.Yksikko = product.Yksikko;
    row.Luku1 = product.Varastossa;
    row.Luku2 = product.Keskihinta;

    int useStandardPrice = 1;
    if (HasExtraBit(product, kSuppliersBit))
        useStandardPrice = ApplySupplierProductData(product, row);
    if (useStandardPrice == 1) {
        const OperatingConditionSettings& conditions = OperatingConditionGroup();
        if (KeyRow.Laskutyyppi != 0 || conditions.UseFactoryPriceAsPurchasePrice) {
            row.Hinta = product.Tehdashinta;
            // The discount is kept as text at least five characters wide, so 7.5 becomes " 7.50".
            row.Alennus = QString::asprintf("%5.2lf", product.Tehdasalennus);
        } else {
            // A purchase price that rounds to zero gives way to Keskihinta. The included VAT
            // percentage is then added, so a row with 0 keeps the price as it is.
            const double price =
                IsZeroAt(product.Ostohinta, conditions.PurchasePriceDecimals) ? product.Keskihinta : product.Ostohinta;
            row.Hinta = price * (1 + row.Sisalvpros / 100);
        }
    }
    // Reset before AddPurchaseTexts, which adds one for each text.
    ProductRowSpan = 1;
    if (Form != nullptr)
        Form->ShowCurrentRow();
    if (HasExtraBit(product, kPurchaseTextsBit) && product.TuoteID != previousProduct)
        AddPurchaseTexts();
}

// Returns 1 when the caller must still set a standard price and 0 when the supplier's price
// stands. A supplier row priced at zero returns 1 but has already replaced the number and name, so
// the row then shows the supplier's naming with the standard price. An order without a supplier
// searches with id 0.
int CLK1Ostotilaus::ApplySupplierProductData(const COB1Tuotteet& product, COB1Ostorivi& row) {
    const std::int32_t supplierId = Header.SupplierParty ? Header.SupplierParty->RecordId : 0;
    try {
        TDB1ATuottoim table(Database, false);
        if (!table.TableExists())
            return 1;
        table.OpenTable();
        if (!table.LocateKey({product.TuoteID, supplierId}, 2))
            return 1;
        COB1Tuottoim supplierRow;
        if (table.ReadInto(&supplierRow) != 0)
            return 1;
        row.Tuotenumero = supplierRow.Tuotenumero;
        row.Tuotenimi = supplierRow.Tuotenimi;
        row.Hinta = supplierRow.Hinta;
        return IsZeroAt(supplierRow.Hinta, OperatingConditionGroup().PurchasePriceDecimals) ? 1 : 0;
    } catch (const std::exception&) {
        LogCaught(lcPurchasing, "reading the supplier's product data", QStringLiteral("TUOTTOIM"));
        return 1;
    }
}

// Gives an empty list when the table is missing or the reading throws; lines gathered before the
// exception are dropped, so a product gets no partial set.
QStringList CLK1Ostotilaus::ReadPurchaseTexts(std::int32_t productId) {
    QStringList texts;
    try {
        TDB1ATuottext table(Database, false);
        if (!table.TableExists())
            return texts;
        table.OpenTable();
        // The primary index runs by product, kind and line.
        table.SetRangeInt(productId);
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            COB1Tuottext line;
            // The range covers every kind of text the product has, so other kinds are filtered out
            // here.
            if (table.ReadInto(&line) == 0 && line.LajiID == kPurchaseTextKind)
                texts << line.Teksti;
        }
    } catch (const std::exception&) {
        LogCaught(lcPurchasing, "reading the purchase texts of a product", QStringLiteral("TUOTTEXT"));
        texts.clear();
    }
    return texts;
}

// With the cursor on index 2 and two texts, the comments go to indexes 3 and 4 in their stored
// order, and ProductRowSpan rises from 1 to 3.
void CLK1Ostotilaus::AddPurchaseTexts() {
    if (Rows.empty())
        return;
    const int productRow = Cursor;
    const QStringList texts = ReadPurchaseTexts(CurrentRow().TuoteID);
    int at = productRow;
    for (const QString& text : texts) {
        ++ProductRowSpan;
        ++at;
        // The texts go right below the product, pushing the rows after it down.
        auto comment = NewRow();
        comment->IsComment = 1;
        comment->CommentText = text;
        Rows.insert(Rows.begin() + at, std::move(comment));
    }
    Cursor = productRow;
    if (Form != nullptr)
        Form->ShowCurrentRow();
}

} // namespace orvel
