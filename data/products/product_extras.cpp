/*
 * Keeps a product's extra bits in step with its text and supplier rows. A save or a delete works
 * on the row first, and only its success leads to the flag: SwitchBit writes the bit to the
 * product table and then, if that worked, to the caller's copy. The result tells of the row alone,
 * so a failed flag write does not undo it.
 */
#include "data/products/product_extras.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/frames/older_table.h"
#include "data/products/product_dao.h"
#include "data/products/product_record.h"

namespace orvel {

namespace {

// Gives null for a bit without a member, such as the 0 of TextKindBit, and SetExtraBit then does
// nothing.
std::uint8_t* BitMember(ProductValues& product, std::int16_t bit) {
    switch (bit) {
    case kSalesTextsBit:
        return &product.HasSalesTexts;
    case kPurchaseTextsBit:
        return &product.HasPurchaseTexts;
    case kSuppliersBit:
        return &product.HasSuppliers;
    default:
        return nullptr;
    }
}

// Documents choose texts and supplier data by these bits, so a bit that could
// not be written is reported with the product it belongs to.
void SwitchBit(ProductValues& product, std::int16_t bit, bool on) {
    if (CDAO1Tuotteet::SetExtraFlagBits(product.TuoteID, bit, on ? 1 : 0) != 0) {
        qCWarning(lcData) << "product flag bit" << bit << "not written for product" << product.TuoteID;
        ShowErrorMessage(kTextOnly, QStringLiteral("Tuotteen %1 %2 lisätietomerkintää ei voitu päivittää.\n"
                                                   "Tilaukset eivät ehkä näytä sen lisätekstejä tai toimittajia.")
                                        .arg(product.Tuotenumero, product.Tuotenimi));
        return;
    }
    // Reached only after the table took the bit. When switching on fails, the copy still lacks the
    // bit, so the next saved row of that kind tries the write again.
    SetExtraBit(product, bit, on);
}

} // namespace

std::int16_t TextKindBit(int kind) {
    return kind == 1 ? kSalesTextsBit : kind == 2 ? kPurchaseTextsBit : 0;
}

bool HasExtraBit(const ProductValues& product, std::int16_t bit) {
    switch (bit) {
    case kSalesTextsBit:
        return product.HasSalesTexts != 0;
    case kPurchaseTextsBit:
        return product.HasPurchaseTexts != 0;
    case kSuppliersBit:
        return product.HasSuppliers != 0;
    default:
        return false;
    }
}

void SetExtraBit(ProductValues& product, std::int16_t bit, bool on) {
    if (std::uint8_t* member = BitMember(product, bit))
        *member = on ? 1 : 0;
}

int SaveProductExtraRow(TVEK1AFRTable& table, DA3OrvelObj* row, bool isNew, ProductValues& product, std::int16_t bit) {
    const int written = isNew ? table.AppendObject(row) : table.UpdateObject(row, 1);
    if (written != 0) {
        // A failed update can leave the table in edit state, so the edit is dropped before the
        // caller goes on.
        if (!isNew && table.VEKTable->State() != store::CursorState::Browse)
            table.VEKTable->Cancel();
        return 1;
    }
    if (!HasExtraBit(product, bit))
        SwitchBit(product, bit, true);
    return 0;
}

int DeleteProductExtraRow(TVEK1AFRTable& table, ProductValues& product, std::int16_t bit) {
    // The empty table is tested first, so DeleteRecord runs only when there is a row.
    if (table.VEKTable->IsEmpty() || table.DeleteRecord() != 0)
        return 1;
    // Emptiness is judged within the table's current limits: with two texts of one kind, deleting
    // the first keeps the bit and deleting the second clears it.
    if (table.VEKTable->IsEmpty())
        SwitchBit(product, bit, false);
    return 0;
}

} // namespace orvel
