/*
 * Imports a price list sheet into the products of one stock group within a single transaction. Run
 * first reserves ids for the numbers the group lacks, then maps the group's products by
 * upper-cased number and goes through the sheet row by row: it reads and checks the row, then
 * updates the known product or appends a new one. The column choices govern checking, applying and
 * writing alike. A product locked by another user is passed over and counted, whereas a bad cell,
 * a store failure or a cancel returns before Commit.
 */
#include "products/priceimport/price_list_import.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/frames/older_table.h"
#include "data/frames/table_frame.h"
#include "data/products/product_price_batch.h"
#include "data/products/product_tables.h"
#include "list_print/excel_frame.h"
#include "platform/sheet/sheet.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "products/products_logging.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <limits>

namespace orvel {

namespace {

constexpr int kImportedBarcodeLength = 24;

QString TextCell(const TVEK3ExcelFrame& sheet, int column, int row, int length) {
    // Trimming comes before the cut, so leading spaces do not use up the length: "  AB12" with
    // length 3 gives "AB1".
    return sheet.Cell(column, row).trimmed().left(length);
}

// Added by fail in Run to each of its messages, since all those exits leave without committing.
const QString kGroupKept = QStringLiteral("\nHinnastoa ei tuotu, ryhmä on ennallaan.");

using Batch = ProductPriceBatch;

// The batch field that each column B to N writes.
constexpr int kColumnFields[kPriceListColumnCount] = {
    -1,
    Batch::kTuotenimi,
    Batch::kOstohinta,
    Batch::kHinta1,
    Batch::kKatepros,
    Batch::kHinta1 + 1,
    Batch::kHinta1 + 2,
    Batch::kHinta1 + 3,
    Batch::kHinta1 + 4,
    Batch::kHinta1 + 5,
    Batch::kViivakoodi,
    Batch::kYksikkopainokg,
    Batch::kYksikkotilDM3,
    Batch::kABCluokka,
};

// Must agree with kColumnFields: the value returned for a column goes into the field which that
// table names. Prices 3 to 6 are reached by offset from price 2, so their columns have to be
// consecutive. The default branch serves the ABC class.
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

// Writes the chosen columns of a found product through the batch: only those
// fields, the stock value that follows the purchase price and the change
// stamp, by row id. A long list then moves a handful of values per row
// instead of the whole record.
class ChosenFieldWriter {
public:
    ChosenFieldWriter(ProductPriceBatch& batch, const PriceListChoices& choices) : batch_(batch) {
        // The shape is the set of fields to write, one bit each. It is built once, so all rows of
        // an import write the same fields, and the stock value is among them whatever was chosen.
        shape_ = Batch::Bit(Batch::kVarastoarvo);
        // Starts at 1 because column 0, the product number, has no batch field (-1 in
        // kColumnFields); it finds the product and is not written.
        for (int c = 1; c < kPriceListColumnCount; ++c) {
            if (choices.columns[static_cast<std::size_t>(c)]) {
                columns_.push_back(c);
                shape_ |= Batch::Bit(kColumnFields[c]);
            }
        }
    }

    // false when another user holds the row; throws what the store throws.
    bool Write(Batch::Target& target, const ProductValues& chosen, Batch::Refusal& refusal) {
        // Filled for the chosen columns only. The stock value is in the shape but gets no value
        // here.
        Batch::Values values;
        for (int column : columns_)
            values[static_cast<std::size_t>(kColumnFields[column])] = ColumnValue(chosen, column);
        return batch_.WriteColumns(target, shape_, values, refusal);
    }

private:
    // Held by reference, so the batch must outlive the writer; Run declares it first.
    ProductPriceBatch& batch_;
    std::vector<int> columns_;
    std::uint32_t shape_ = 0;
};

} // namespace

// Turns on the columns only; discount, markers and createMissing keep their defaults.
PriceListChoices PriceListChoices::All() {
    PriceListChoices choices;
    choices.columns.fill(true);
    return choices;
}

PriceListRow ReadPriceListRow(const TVEK3ExcelFrame& sheet, int row, double discount) {
    const SettingsValues& settings = Settings();
    PriceListRow values;
    // Keeps the whole reading in cells and returns its plain value. CheckPriceListRow and
    // NoteReadAsZero later judge the row from those readings without going back to the sheet.
    auto number = [&](int column) {
        auto& cell = values.cells[static_cast<std::size_t>(column)];
        cell = sheet.ReadCellNumber(column, row);
        return cell.value;
    };
    values.number = TextCell(sheet, kPriceColumnNumber, row, settings.ProductNumberLength);
    values.name = TextCell(sheet, kPriceColumnName, row, settings.ProductNameLength);
    double purchase = number(kPriceColumnPurchasePrice);
    // The discount is a percentage: 200 with a discount of 15 becomes (100 - 15) * 0.01 * 200 =
    // 170. A discount or price that is zero at two decimals leaves the price alone.
    if (!IsZeroAt(discount, 2) && !IsZeroAt(purchase, 2))
        purchase = (100 - discount) * 0.01 * purchase;
    // Rounded after the discount, so the stored price has the configured number of decimals.
    values.purchasePrice = RoundHalfAway(purchase, settings.PurchasePriceDecimals);
    values.price1 = number(kPriceColumnPrice1);
    values.margin = number(kPriceColumnMargin);
    // Index 0 is price 2 and index 4 is price 6; ApplyPriceListRow relies on the same order.
    for (int i = 0; i < 5; ++i)
        values.prices[static_cast<std::size_t>(i)] = number(kPriceColumnPrice2 + i);
    values.barcode = TextCell(sheet, kPriceColumnBarcode, row, kImportedBarcodeLength);
    values.weight = number(kPriceColumnWeight);
    values.volume = number(kPriceColumnVolume);
    values.abcClass = number(kPriceColumnAbcClass);
    return values;
}

namespace {

// The number, name and barcode columns are read as text and leave no reading in cells, so the
// checks pass over them.
bool IsNumberColumn(int column) {
    return column != kPriceColumnNumber && column != kPriceColumnName && column != kPriceColumnBarcode;
}

} // namespace

QString PriceListCellProblem::Text() const {
    // The row already counts from 1 here. Column and reason go in through one arg call, so a "%1"
    // inside the reason is not taken for a placeholder.
    return QStringLiteral("Rivi %1, sarake %2: %3").arg(row).arg(SheetColumnName(column), reason);
}

std::optional<PriceListCellProblem> CheckPriceListRow(const PriceListRow& values, int row,
                                                      const PriceListChoices& choices) {
    // Stops at the first bad cell, from left to right. Columns that were not chosen cannot refuse
    // a row, because their values are not stored.
    for (int column = 0; column < kPriceListColumnCount; ++column) {
        const auto& cell = values.cells[static_cast<std::size_t>(column)];
        if (IsNumberColumn(column) && choices.columns[static_cast<std::size_t>(column)] &&
            cell.reading == TVEK3ExcelFrame::CellNumber::Reading::Unstorable)
            return PriceListCellProblem{row + 1, column, UnstorableCellReason(cell)};
    }
    // The class is stored as a 16-bit number; a larger one would wrap into
    // another class.
    if (choices.columns[kPriceColumnAbcClass]) {
        // The same truncation is used when the class is stored, so check and stored value agree:
        // 32767.9 passes as 32767, while 32768 is refused.
        const double whole = std::trunc(values.abcClass);
        if (whole < std::numeric_limits<std::int16_t>::min() || whole > std::numeric_limits<std::int16_t>::max())
            return PriceListCellProblem{row + 1, kPriceColumnAbcClass,
                                        QStringLiteral("ABC-luokka %1 on liian suuri").arg(whole, 0, 'f', 0)};
    }
    return std::nullopt;
}

// Collects the chosen cells that hold something other than a number. They do not stop the import;
// Run returns them with its result.
void NoteReadAsZero(const PriceListRow& values, int row, const PriceListChoices& choices, ReadAsZeroCells& cells) {
    for (int column = 0; column < kPriceListColumnCount; ++column) {
        const auto& cell = values.cells[static_cast<std::size_t>(column)];
        if (IsNumberColumn(column) && choices.columns[static_cast<std::size_t>(column)] &&
            cell.reading == TVEK3ExcelFrame::CellNumber::Reading::NotANumber)
            cells.Add(ReadAsZeroCellText(row, column, cell));
    }
}

// Sets the chosen fields and leaves the others as they were. For an update Run passes a blank
// ProductValues, from which the writer takes just the chosen columns; for a new product the target
// is the record to be appended.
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

// Keeps both pointers without owning them. ids may be null, and ReserveProductIds then draws from
// the default database.
PriceListImport::PriceListImport(TVEK1Database* database, TVEK3Database* ids) : database_(database), ids_(ids) {}

// Draws ids from the counter and drops those that products already have, with a second draw if the
// first falls short. A result shorter than count means failure, so the caller has to compare the
// sizes.
std::vector<std::int32_t> PriceListImport::ReserveProductIds(std::int32_t count) {
    std::vector<std::int32_t> ids;
    if (count <= 0)
        return ids;
    TVEK3Database* source = ids_ != nullptr ? ids_ : DefaultDatabase();
    if (source == nullptr)
        return ids;
    TDB1ATuotteet products(database_, true);
    ids.reserve(static_cast<std::size_t>(count));
    // The ids of [first, last] that no product has, in order.
    const auto keepFree = [&](std::int32_t first, std::int32_t last) {
        // Walks ids and taken side by side, which needs taken in ascending order. For 10 to 14
        // with 11 and 12 taken, it adds 10, 13 and 14.
        const std::vector<std::int32_t> taken = products.TakenProductIds(first, last);
        auto next = taken.cbegin();
        for (std::int32_t id = first;; ++id) {
            while (next != taken.cend() && *next < id)
                ++next;
            if (next == taken.cend() || *next != id)
                ids.push_back(id);
            // The end is tested before the increment, so a range that reaches the largest 32-bit
            // id stops without overflowing.
            if (id == last)
                break;
        }
    };
    // The draw is a run of count consecutive ids starting at first; zero or less means that none
    // were given.
    const std::int32_t first = source->NewRecordIds(count);
    if (first <= 0)
        return ids;
    keepFree(first, first + (count - 1));
    if (static_cast<std::int32_t>(ids.size()) == count)
        return ids;
    // Products hold ids the counter has not reached yet (made from the clock
    // by the product list, or brought from another data set). One draw that
    // reaches past the highest of them gives the rest above every product,
    // whatever the counter said: the ids skipped are keys nobody needs.
    const std::int32_t need = count - static_cast<std::int32_t>(ids.size());
    const std::int64_t highest = products.HighestProductId();
    // Example: count 5 gives 100 to 104, products hold 103 and 104, and the highest id is 120. Two
    // are needed, so span is 121 - 105 + 2 = 18. If the next draw starts at 105 it ends at 122,
    // and the last two, 121 and 122, lie above every product. The sums are made in 64 bits so they
    // cannot wrap.
    const std::int64_t span =
        std::max<std::int64_t>(need, highest + 1 - (std::int64_t{first} + count) + std::int64_t{need});
    // Tested before span is narrowed to 32 bits for the counter.
    if (span > std::numeric_limits<std::int32_t>::max() - highest)
        return ids;
    const std::int32_t drawn = source->NewRecordIds(static_cast<std::int32_t>(span));
    // The counter may have moved on in the meantime, so the end of the actual draw is tested as
    // well.
    if (drawn <= 0 || std::int64_t{drawn} + span - 1 > std::numeric_limits<std::int32_t>::max())
        return ids;
    const auto last = static_cast<std::int32_t>(std::int64_t{drawn} + span - 1);
    // Takes the top need ids of the draw. They go through keepFree like the first ones, so an id
    // that a product has is still left out.
    keepFree(last - (need - 1), last);
    return ids;
}

PriceListResult PriceListImport::Run(const TVEK3ExcelFrame& sheet, const StockGroupValues& group,
                                     const PriceListChoices& choices, PriceListProgress& progress) {
    PriceListResult result;
    // Turns the result into a failure. The counts of updated and created products and the noted
    // cells are cleared, because nothing of the import remains to be reported.
    auto fail = [&result](const QString& text) {
        result.outcome = PriceListResult::Outcome::Failed;
        result.message = text + kGroupKept;
        result.updated = result.created = 0;
        result.readAsZero = {};
        return result;
    };
    // Declared outside the try block so that the handler at the end can name the row being worked
    // on.
    int row = 0;
    try {
        const int count = sheet.RowCount();
        const int numberLength = Settings().ProductNumberLength;
        // The ids of new products are reserved before the transaction, which
        // may not take them from the counter: one for each number of the
        // sheet that the group lacks now.
        std::vector<std::int32_t> freshIds;
        if (choices.createMissing) {
            // Both sets hold upper-cased numbers, so "ab1" and "AB1" on two rows need one id
            // between them. Rows without a number need none.
            QSet<QString> present;
            for (const auto& target : ProductPriceBatch(database_).ReadGroupKeys(group.Ryhmaindex))
                present.insert(target.number.toUpper());
            QSet<QString> missing;
            for (int r = 0; r < count; ++r) {
                const QString key = TextCell(sheet, kPriceColumnNumber, r, numberLength).toUpper();
                if (!key.isEmpty() && !present.contains(key))
                    missing.insert(key);
            }
            const auto wanted = static_cast<std::int32_t>(missing.size());
            freshIds = ReserveProductIds(wanted);
            // Too few ids ends the import here, before the transaction has begun.
            if (static_cast<std::int32_t>(freshIds.size()) < wanted)
                return fail(QStringLiteral("Uusille tuotteille ei saatu tunnuksia. Yritä uudelleen."));
        }
        std::size_t nextFreshId = 0;

        // The exits below that return early do not reach Commit, and the scope then ends with the
        // transaction uncommitted.
        store::TransactionScope transaction(database_->VEKSession()->Connection());
        TDB1ATuotteet products(database_, true);
        ProductPriceBatch batch(database_);

        // The group's products by their upper-cased number, first in key
        // order: one pass over number and row id, so a long list is not a
        // search per row. The key is a bound value, never spliced into SQL.
        std::vector<ProductPriceBatch::Target> targets = batch.ReadGroupKeys(group.Ryhmaindex);
        // Maps to an index and not to a pointer, because targets grows as products are created and
        // may move its elements.
        QHash<QString, std::size_t> known;
        known.reserve(static_cast<qsizetype>(targets.size()));
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const QString key = targets[i].number.toUpper();
            if (!known.contains(key))
                known.insert(key, i);
        }

        ChosenFieldWriter writer(batch, choices);
        const auto lockAhead = static_cast<int>(ProductPriceBatch::kLockAhead);
        QHash<std::int64_t, ProductPriceBatch::Refusal> refusedAhead;
        // These pointers into targets are good only until targets grows, so the list is refilled
        // just before each use.
        std::vector<const ProductPriceBatch::Target*> ahead;
        for (row = 0; row < count; ++row) {
            // Works in blocks: if kLockAhead were 50, a sheet of 120 rows would lock at rows 0, 50
            // and 100, the last block covering 20 rows. Numbers unknown at that point have nothing
            // to lock and are left out.
            if (row % lockAhead == 0) {
                // The products of the next rows are locked before their
                // writes: on a server one round trip instead of one a row.
                ahead.clear();
                for (int next = row; next < std::min(count, row + lockAhead); ++next) {
                    const auto found =
                        known.constFind(TextCell(sheet, kPriceColumnNumber, next, numberLength).toUpper());
                    if (found != known.cend())
                        ahead.push_back(&targets[*found]);
                }
                // The refusals are keyed by row id and hold for this block; the next block
                // replaces them.
                refusedAhead = batch.LockAhead(ahead);
            }
            const PriceListRow values = ReadPriceListRow(sheet, row, choices.discount);
            if (!values.number.isEmpty()) {
                // The row is checked before any of it is written, and one bad cell refuses the
                // whole list, not just its row.
                if (const auto problem = CheckPriceListRow(values, row, choices))
                    return fail(problem->Text());
                NoteReadAsZero(values, row, choices, result.readAsZero);
                const QString key = values.number.toUpper();
                // Looked up row by row, since a product created by an earlier row is added to
                // known as the import goes on.
                const auto found = known.constFind(key);
                if (found != known.cend()) {
                    ProductValues chosen;
                    ApplyPriceListRow(chosen, values, choices, choices.updatedMarker);
                    ProductPriceBatch::Refusal refusal;
                    bool written = false;
                    try {
                        // A product already refused when its block was locked is not tried again;
                        // the stored refusal supplies the holder's name for the message.
                        const auto refusedNow = refusedAhead.constFind(targets[*found].rowId);
                        if (refusedNow != refusedAhead.cend())
                            refusal = *refusedNow;
                        else
                            written = writer.Write(targets[*found], chosen, refusal);
                    } catch (const store::StoreError& error) {
                        // The store's own text goes to the log; the user is told the row and the
                        // number.
                        qCWarning(lcProducts) << "importing product" << values.number << "failed:" << error.message();
                        return fail(
                            QStringLiteral("Rivin %1 tuotetta %2 ei voitu tallentaa.").arg(row + 1).arg(values.number));
                    }
                    if (written) {
                        ++result.updated;
                    } else {
                        // Held by another user: passed over after the table's lock message.
                        ShowRecordLocked(refusal.holder.table, refusal.holder.user);
                        // A locked product does not end the import: the remaining rows go on and
                        // are committed without it.
                        ++result.locked;
                    }
                } else {
                    if (choices.createMissing) {
                        // A product of the group removed since the ids were
                        // reserved leaves one number more to create.
                        if (nextFreshId >= freshIds.size())
                            return fail(QStringLiteral("Rivin %1 tuotetta %2 ei voitu perustaa, koska ryhmän "
                                                       "tuotteita muutettiin samaan aikaan. Tuo hinnasto uudelleen.")
                                            .arg(row + 1)
                                            .arg(values.number));
                        COB1Tuotteet product;
                        // Each created product uses up one reserved id, in the order of the sheet.
                        product.TuoteID = freshIds[nextFreshId++];
                        product.Tuoteindex = key;
                        product.Ryhmaindex = group.Ryhmaindex;
                        product.Tuotenumero = values.number;
                        // Columns that were not chosen keep the defaults of a new product record.
                        ApplyPriceListRow(product, values, choices, choices.newMarker);
                        if (products.AppendObject(&product) != 0)
                            return fail(QStringLiteral("Rivin %1 tuotetta %2 ei voitu perustaa.")
                                            .arg(row + 1)
                                            .arg(values.number));
                        // A later row of the same number updates the new product.
                        known.insert(key, targets.size());
                        // Lands at the index just stored in known, so these two statements must
                        // keep their order. The row id is that of the record just appended, and
                        // the prices and stock quantity give a later update of it the same
                        // starting values as a target read from the table.
                        targets.push_back({products.VEKTable->RowId(),
                                           key,
                                           QString(),
                                           {product.Ostohinta, product.Keskihinta, product.Varastossa}});
                        ++result.created;
                    } else {
                        ++result.notCreated;
                    }
                }
            }
            // Reported for rows without a number too, so progress reaches count on the last row.
            progress.Advance(row + 1, count);
            // Looked at after each row. Even after the last one a cancel still returns before
            // Commit, so the counts are set to zero.
            if (progress.Cancelled()) {
                result.outcome = PriceListResult::Outcome::Cancelled;
                result.message = QStringLiteral("Tuonti keskeytettiin.\nRyhmä on ennallaan.");
                result.updated = result.created = 0;
                return result;
            }
        }
        batch.ReleaseLocks();
        transaction.Commit();
        // A price list may have added products by the thousand: the searches
        // that follow need the planner to know it.
        database_->VEKSession()->Connection().KeepPlannerStatistics();
        return result;
    } catch (...) {
        // Catches what the inner handler does not, such as errors from locking, appending or
        // committing, and turns it into a failed result instead of letting it reach the caller.
        LogProductFailure("importing a price list", QStringLiteral("TUOTTEET"));
        return fail(QStringLiteral("Hinnaston tuonti epäonnistui rivillä %1.").arg(row + 1));
    }
}

} // namespace orvel
