#pragma once

#include "data/products/stock_groups.h"
#include "list_print/excel_frame.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {

class TVEK1Database;
class TVEK3Database;
struct ProductValues;

// The fourteen columns of a supplier's price list, A to N, by position.
enum PriceListColumn : int {
    kPriceColumnNumber = 0,        // A: the key, always read
    kPriceColumnName = 1,          // B: Tuotenimi
    kPriceColumnPurchasePrice = 2, // C: Ostohinta after the discount
    kPriceColumnPrice1 = 3,        // D: Hinta 1
    kPriceColumnMargin = 4,        // E: Katepros
    kPriceColumnPrice2 = 5,        // F to J: Hinta 2 to Hinta 6
    kPriceColumnBarcode = 10,      // K: Viivakoodi
    kPriceColumnWeight = 11,       // L: Yksikkopainokg
    kPriceColumnVolume = 12,       // M: YksikkotilDM3
    kPriceColumnAbcClass = 13,     // N: ABCluokka, the fraction cut off
};
inline constexpr int kPriceListColumnCount = 14;

// What the user chose in the import window.
struct PriceListChoices {
    // The columns to write, by PriceListColumn; A is always used.
    std::array<bool, kPriceListColumnCount> columns{};
    // "Perusta tuote, jos sitä ei löydy".
    bool createMissing = true;
    // "Alennus %", taken off column C.
    double discount = 0;
    // Appended to the name of a new and of an updated product (3 characters).
    QString newMarker;
    QString updatedMarker;

    // Every column checked, products created.
    static PriceListChoices All();
};

// One sheet row read as the price list's columns are read: texts trimmed and
// cut to their fields, numbers through the sheet grid's ReadCellNumber (0 when
// empty, no number or one no field holds), column C with the discount and
// rounded half away at PurchasePriceDecimals.
struct PriceListRow {
    QString number;
    QString name;
    double purchasePrice = 0;
    double price1 = 0;
    double margin = 0;
    std::array<double, 5> prices{}; // Hinta 2 to Hinta 6
    QString barcode;
    double weight = 0;
    double volume = 0;
    double abcClass = 0; // as read; the stored class is its whole part
    // How each number column (C to J, L to N) was read, by PriceListColumn.
    std::array<TVEK3ExcelFrame::CellNumber, kPriceListColumnCount> cells{};
};

PriceListRow ReadPriceListRow(const TVEK3ExcelFrame& sheet, int row, double discount);

// A cell of a checked column whose value the product cannot hold: its sheet
// row and column as the spreadsheet shows them (row 1, column "A").
struct PriceListCellProblem {
    int row = 0;
    int column = 0;
    QString reason;

    // "Rivi 12, sarake N: ..." for the message box.
    QString Text() const;
};

// The problem of a checked cell of the row (row is the sheet's 0-based row),
// or none: a number no field holds (NaN, infinite, past kFieldNumberLimit) or
// an ABC class past its 16 bits.
std::optional<PriceListCellProblem> CheckPriceListRow(const PriceListRow& values, int row,
                                                      const PriceListChoices& choices);

// Adds the checked cells of the row that held text but no number, read as 0.
void NoteReadAsZero(const PriceListRow& values, int row, const PriceListChoices& choices, ReadAsZeroCells& cells);

// Writes the checked columns of the row into the product; the name is B
// followed by marker, cut to the name's length.
void ApplyPriceListRow(ProductValues& product, const PriceListRow& values, const PriceListChoices& choices,
                       const QString& marker);

// What a run tells its progress window and asks of it.
class PriceListProgress {
public:
    virtual ~PriceListProgress() = default;
    // After each sheet row: done of count rows.
    virtual void Advance(int done, int count) = 0;
    // Lets pending events through and says whether "Peruuta" was pressed.
    virtual bool Cancelled() = 0;
};

struct PriceListResult {
    enum class Outcome { Done, Cancelled, Failed };
    Outcome outcome = Outcome::Done;
    int updated = 0;
    int created = 0;
    // Rows of unknown numbers left alone because products are not created.
    int notCreated = 0;
    // Products another user held; passed over after the lock message.
    int locked = 0;
    // Failed: what went wrong, naming the row (and the column of a bad cell).
    QString message;
    // Done: checked cells that held no number and were read as 0.
    ReadAsZeroCells readAsZero;
};

// Reads a loaded price-list sheet into the products of one stock group, every
// row from the first (a heading row is data like any other).
//
// A product is the group's product whose Tuoteindex equals column A
// upper-cased, compared without regard to case; the first in the group's key
// order when several do. A product that cannot be locked is passed over after
// the table frame's lock message. A found product gets the chosen columns, the
// stored stock value that follows its purchase price and the change stamp; its
// other fields are not written.
//
// The whole run is one transaction: a bad cell, a failed write, "Peruuta" or
// an engine error rolls it back, so the group is either imported in full or
// left as it was; the result then says why (Failed, with the message) or that
// the user stopped it (Cancelled).
//
// New products take their ids from the store's record-id reservation, made
// before the transaction for the numbers of the sheet that the group lacks,
// leaving out ids that products already have; where products stand above the
// counter, the ids are taken above the highest product id. Two copies
// importing at once never give the same id, and neither waits for the other's
// transaction.
// Ids reserved and not used (a rollback, a product made meanwhile) are
// skipped, never given again.
class PriceListImport {
public:
    // ids: the newer store's database whose counter reserves the ids; null:
    // the frames' default database (the session's).
    explicit PriceListImport(TVEK1Database* database, TVEK3Database* ids = nullptr);

    PriceListResult Run(const TVEK3ExcelFrame& sheet, const StockGroupValues& group, const PriceListChoices& choices,
                        PriceListProgress& progress);

private:
    // count ids that no product has, or fewer when the store gives none.
    std::vector<std::int32_t> ReserveProductIds(std::int32_t count);

    TVEK1Database* database_;
    TVEK3Database* ids_;
};

} // namespace orvel
