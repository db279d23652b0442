#include "products/priceimport/price_list_import.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/cursor_rows.h"
#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/frames/older_table_component.h"
#include "data/products/product_dao.h"
#include "data/products/product_tables.h"
#include "list_print/excel_frame.h"
#include "platform/sheet/sheet.h"
#include "platform/store/connection.h"
#include "products/products_logging.h"

#include <QHash>

#include <cmath>
#include <limits>

namespace orvel {

namespace {

constexpr int kBarcodeLength = 24;

QString TextCell(const TVEK3ExcelFrame& sheet, int column, int row, int length) {
    return sheet.Cell(column, row).trimmed().left(length);
}

const QString kGroupKept = QStringLiteral("\nHinnastoa ei tuotu, ryhmä on ennallaan.");

// The product field that each column B to N writes.
const char* const kColumnFields[kPriceListColumnCount] = {
    nullptr,   "Tuotenimi", "Ostohinta", "Hinta 1",    "Katepros",       "Hinta 2",       "Hinta 3",
    "Hinta 4", "Hinta 5",   "Hinta 6",   "Viivakoodi", "Yksikkopainokg", "YksikkotilDM3", "ABCluokka",
};

store::Value ColumnValue(const ProductValues& p, int column) {
    switch (column) {
    case kPriceColumnName:
        return p.Tuotenimi;
    case kPriceColumnPurchasePrice:
        return p.Ostohinta;
    case kPriceColumnPrice1:
        return p.Hinta1;
    case kPriceColumnMargin:
        return p.Katepros;
    case kPriceColumnPrice2:
        return p.Hinta2;
    case kPriceColumnPrice2 + 1:
        return p.Hinta3;
    case kPriceColumnPrice2 + 2:
        return p.Hinta4;
    case kPriceColumnPrice2 + 3:
        return p.Hinta5;
    case kPriceColumnPrice2 + 4:
        return p.Hinta6;
    case kPriceColumnBarcode:
        return p.Viivakoodi;
    case kPriceColumnWeight:
        return p.Yksikkopainokg;
    case kPriceColumnVolume:
        return p.YksikkotilDM3;
    default:
        return static_cast<std::int64_t>(p.ABCluokka);
    }
}

// Writes the chosen columns into the current product row, locked by the
// caller's Edit, and posts it: only those fields, the stock value that follows
// the purchase price and the change stamp. A long list then moves a handful of
// values per row instead of the whole record. Throws what the store throws.
class ChosenFieldWriter {
public:
    ChosenFieldWriter(OlderTableCursor& cursor, const PriceListChoices& choices) : cursor_(cursor) {
        for (int c = 1; c < kPriceListColumnCount; ++c) {
            if (choices.columns[static_cast<std::size_t>(c)])
                fields_.push_back({c, cursor.FieldIndex(QString::fromLatin1(kColumnFields[c]))});
        }
        stock_ = cursor.FieldIndex(QStringLiteral("Varastossa"));
        average_ = cursor.FieldIndex(QStringLiteral("Keskihinta"));
        purchase_ = cursor.FieldIndex(QStringLiteral("Ostohinta"));
        value_ = cursor.FieldIndex(QStringLiteral("Varastoarvo"));
        stamp_ = cursor.FieldIndex(QStringLiteral("Viimmuutos"));
    }

    void Write(const ProductValues& chosen) {
        for (const auto& [column, field] : fields_)
            cursor_.Fields(field).SetValue(ColumnValue(chosen, column));
        cursor_.Fields(value_).SetFloat(CDAO1Tuotteet::StockValueOf(
            cursor_.Fields(purchase_).AsFloat(), cursor_.Fields(average_).AsFloat(), cursor_.Fields(stock_).AsFloat()));
        cursor_.Fields(stamp_).SetInteger(OlderStampNow());
        cursor_.Post();
    }

private:
    // The frame's component: its Edit and Post show the lock and engine messages.
    OlderTableCursor& cursor_;
    std::vector<std::pair<int, int>> fields_; // column, field index
    int stock_, average_, purchase_, value_, stamp_;
};

} // namespace

PriceListChoices PriceListChoices::All() {
    PriceListChoices choices;
    choices.columns.fill(true);
    return choices;
}

PriceListRow ReadPriceListRow(const TVEK3ExcelFrame& sheet, int row, double discount) {
    const SettingsValues& settings = Settings();
    PriceListRow values;
    values.number = TextCell(sheet, kPriceColumnNumber, row, settings.ProductNumberLength);
    values.name = TextCell(sheet, kPriceColumnName, row, settings.ProductNameLength);
    double purchase = sheet.CellAsFloat(kPriceColumnPurchasePrice, row);
    if (!IsZeroAt(discount, 2) && !IsZeroAt(purchase, 2))
        purchase = (100 - discount) * 0.01 * purchase;
    values.purchasePrice = RoundHalfAway(purchase, settings.PurchasePriceDecimals);
    values.price1 = sheet.CellAsFloat(kPriceColumnPrice1, row);
    values.margin = sheet.CellAsFloat(kPriceColumnMargin, row);
    for (int i = 0; i < 5; ++i)
        values.prices[static_cast<std::size_t>(i)] = sheet.CellAsFloat(kPriceColumnPrice2 + i, row);
    values.barcode = TextCell(sheet, kPriceColumnBarcode, row, kBarcodeLength);
    values.weight = sheet.CellAsFloat(kPriceColumnWeight, row);
    values.volume = sheet.CellAsFloat(kPriceColumnVolume, row);
    values.abcClass = sheet.CellAsFloat(kPriceColumnAbcClass, row);
    return values;
}

QString PriceListCellProblem::Text() const {
    return QStringLiteral("Rivi %1, sarake %2: %3").arg(row).arg(SheetColumnName(column), reason);
}

std::optional<PriceListCellProblem> CheckPriceListRow(const PriceListRow& values, int row,
                                                      const PriceListChoices& choices) {
    // The class is stored as a 16-bit number; a larger one would wrap into
    // another class.
    if (choices.columns[kPriceColumnAbcClass]) {
        const double whole = std::trunc(values.abcClass);
        if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
            return PriceListCellProblem{row + 1, kPriceColumnAbcClass,
                                        QStringLiteral("ABC-luokka %1 on liian suuri").arg(whole, 0, 'f', 0)};
    }
    return std::nullopt;
}

void ApplyPriceListRow(ProductValues& product, const PriceListRow& values, const PriceListChoices& choices,
                       const QString& marker) {
    const auto& on = choices.columns;
    if (on[kPriceColumnName])
        product.Tuotenimi = (values.name + marker).left(Settings().ProductNameLength);
    if (on[kPriceColumnPurchasePrice])
        product.Ostohinta = values.purchasePrice;
    if (on[kPriceColumnPrice1])
        product.Hinta1 = values.price1;
    if (on[kPriceColumnMargin])
        product.Katepros = values.margin;
    double* const prices[] = {&product.Hinta2, &product.Hinta3, &product.Hinta4, &product.Hinta5, &product.Hinta6};
    for (int i = 0; i < 5; ++i) {
        if (on[static_cast<std::size_t>(kPriceColumnPrice2 + i)])
            *prices[i] = values.prices[static_cast<std::size_t>(i)];
    }
    if (on[kPriceColumnBarcode])
        product.Viivakoodi = values.barcode;
    if (on[kPriceColumnWeight])
        product.Yksikkopainokg = values.weight;
    if (on[kPriceColumnVolume])
        product.YksikkotilDM3 = values.volume;
    if (on[kPriceColumnAbcClass])
        product.ABCluokka = static_cast<std::int16_t>(std::trunc(values.abcClass));
}

PriceListImport::PriceListImport(TVEK1Database* database, std::int32_t idSeed)
    : NewProductIdSeed(idSeed), database_(database) {}

PriceListResult PriceListImport::Run(const TVEK3ExcelFrame& sheet, const StockGroupValues& group,
                                     const PriceListChoices& choices, PriceListProgress& progress) {
    PriceListResult result;
    auto fail = [&result](const QString& text) {
        result.outcome = PriceListResult::Outcome::Failed;
        result.message = text + kGroupKept;
        result.updated = result.created = 0;
        return result;
    };
    int row = 0;
    try {
        store::TransactionScope transaction(database_->VEKSession()->Connection());
        TDB1ATuotteet products(database_, true);

        std::int32_t highestId = 0;
        if (!products.VEKTable->IsEmpty()) {
            products.VEKTable->Last();
            highestId = products.GetIntField(QStringLiteral("TuoteID"));
        }

        // The group's products by their upper-cased number, first in key
        // order: one pass, so a long list is not a search per row. The key is
        // a bound range value, never spliced into a filter text.
        products.SetIndexName(QStringLiteral("idxRyhma"));
        products.SetRangeText(group.Ryhmaindex);
        QHash<QString, store::Bookmark> known;
        const int numberField = products.VEKTable->FieldIndex(QStringLiteral("Tuoteindex"));
        for (products.VEKTable->First(); !products.VEKTable->Eof(); products.VEKTable->Next()) {
            const QString key = products.VEKTable->Fields(numberField).AsString().toUpper();
            if (!known.contains(key))
                known.insert(key, products.VEKTable->GetBookmark());
        }

        ChosenFieldWriter writer(*products.VEKTable, choices);
        const int count = sheet.RowCount();
        for (row = 0; row < count; ++row) {
            const PriceListRow values = ReadPriceListRow(sheet, row, choices.discount);
            if (!values.number.isEmpty()) {
                if (const auto problem = CheckPriceListRow(values, row, choices))
                    return fail(problem->Text());
                const QString key = values.number.toUpper();
                const auto found = known.constFind(key);
                if (found != known.cend()) {
                    OlderTableCursor& cursor = *products.VEKTable;
                    if (!cursor.GotoBookmark(*found) || !EditAndRead(
                                                            cursor, [&] { cursor.Edit(); }, [] {})) {
                        // Held by another user; the frame has shown its lock message.
                        ++result.locked;
                    } else {
                        ProductValues chosen;
                        ApplyPriceListRow(chosen, values, choices, choices.updatedMarker);
                        if (!UpdateRow(
                                cursor, false, [] {}, [&] { writer.Write(chosen); }, [] {})) {
                            CancelPending(cursor, store::CursorState::Edit);
                            return fail(QStringLiteral("Rivin %1 tuotetta %2 ei voitu tallentaa.")
                                            .arg(row + 1)
                                            .arg(values.number));
                        }
                        ++result.updated;
                    }
                } else {
                    const std::int32_t id = std::max(NewProductIdSeed, highestId + 1);
                    NewProductIdSeed = id + 1;
                    if (choices.createMissing) {
                        COB1Tuotteet product;
                        product.TuoteID = id;
                        product.Tuoteindex = key;
                        product.Ryhmaindex = group.Ryhmaindex;
                        product.Tuotenumero = values.number;
                        ApplyPriceListRow(product, values, choices, choices.newMarker);
                        if (products.AppendObject(&product) != 0)
                            return fail(QStringLiteral("Rivin %1 tuotetta %2 ei voitu perustaa.")
                                            .arg(row + 1)
                                            .arg(values.number));
                        highestId = id;
                        known.insert(key, products.VEKTable->GetBookmark());
                        ++result.created;
                    } else {
                        ++result.notCreated;
                    }
                }
            }
            progress.Advance(row + 1, count);
            if (progress.Cancelled()) {
                result.outcome = PriceListResult::Outcome::Cancelled;
                result.message = QStringLiteral("Tuonti keskeytettiin.\nRyhmä on ennallaan.");
                result.updated = result.created = 0;
                return result;
            }
        }
        products.VEKTable->CancelRange();
        transaction.Commit();
        return result;
    } catch (...) {
        LogProductFailure("importing a price list", QStringLiteral("TUOTTEET"));
        return fail(QStringLiteral("Hinnaston tuonti epäonnistui rivillä %1.").arg(row + 1));
    }
}

} // namespace orvel
