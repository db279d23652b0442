/*
 * Moves a customer's contract prices between the price table and an xlsx sheet, and copies prices
 * from one customer to another. Export walks the customer's range, builds the whole sheet in
 * memory and only then writes the file. Import goes the other way in three stages: it reads the
 * workbook, turns every data row into a checked price object, and only then replaces the stored
 * prices inside a transaction. Both directions rely on the same fixed column order and report to
 * an optional progress object that can also cancel them. The copy works straight on the tables and
 * asks before it replaces a price.
 */
#include "parties/prices/contract_price_sheet.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/frames/older_query.h"
#include "data/frames/transaction_guard.h"
#include "data/products/contract_prices.h"
#include "data/products/product_tables.h"
#include "data/session.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <QSet>

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

namespace {

Q_LOGGING_CATEGORY(lcPriceSheet, "orvel.parties.prices")

const char* const kHeaders[] = {"AsiakasID", "Asiakas", "TuoteID",  "Ryhma",          "Tuotenumero",  "Tuotenimi",
                                "Hinta",     "Alennus", "Alvkoodi", "Valuuttakurssi", "Valuuttakoodi"};
// Must equal the number of captions in kHeaders, which the export indexes up to this bound.
constexpr int kColumns = 11;

// A null database means the session's own, so callers can pass another one explicitly.
TVEK1Database* OrModule4(TVEK1Database* database) {
    return database != nullptr ? database : GetSession()->GetParadoxDatabase4();
}

// A cell that does not hold what its column needs; the text names the row
// and the column as the sheet shows them.
struct ConversionError {
    QString text;
};

QString CellText(const Sheet& sheet, int row, int column) {
    return sheet.Cell(row, column).DisplayText().trimmed();
}

// The cell's text for a message: a long one is cut, so the box stays readable.
QString Quoted(const QString& text) {
    constexpr int kShown = 40;
    return text.size() <= kShown ? text : text.left(kShown) + QStringLiteral("…");
}

// Rows are counted from 0 in the code but from 1 in the message: row 4 is reported as "rivi 5".
[[noreturn]] void Refuse(const char* what, const QString& text, int row, int column) {
    throw ConversionError{QStringLiteral("'%1' ei ole kelvollinen %2 (rivi %3, sarake %4)")
                              .arg(Quoted(text), QString::fromUtf8(what))
                              .arg(row + 1)
                              .arg(SheetColumnName(column))};
}

std::int32_t WholeNumber(const Sheet& sheet, int row, int column) {
    const SheetCell& cell = sheet.Cell(row, column);
    // The magnitude test keeps the cast within 32 bits. A number cell of 12.0 gives 12 here, while
    // 12.5 or an oversized value falls through to the text conversion below, as does an id typed
    // as text.
    if (cell.kind == SheetCell::Kind::Number && cell.number == std::floor(cell.number) &&
        std::fabs(cell.number) < 2147483648.0)
        return static_cast<std::int32_t>(cell.number);
    const QString text = cell.DisplayText().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    // An empty cell ends here too, since an empty text does not convert to an integer.
    if (!ok)
        Refuse("kokonaisluku", text, row, column);
    return value;
}

// A number cell as it is stored; a text as the sheet grid reads it: blanks
// removed, decimal comma, 0 when empty. A text that is no number with a
// decimal comma ("12.50", "abc") and a value no price can have ("1e999",
// "NaN", one past kFieldNumberLimit) are refused, never read as 0.
double FloatCell(const Sheet& sheet, int row, int column) {
    const SheetCell& cell = sheet.Cell(row, column);
    if (cell.kind == SheetCell::Kind::Number && std::isfinite(cell.number) &&
        std::fabs(cell.number) <= kFieldNumberLimit)
        return cell.number;
    const QString shown = cell.DisplayText().trimmed();
    QString text = shown;
    text.remove(u' ');
    // The no-break space is removed as well, because it is a common thousands separator: "1
    // 234,50" becomes "1234,50" and is read as 1234.5 with either kind of space.
    text.remove(QChar(0x00A0));
    if (text.isEmpty())
        return 0.0;
    bool ok = false;
    const double value = QLocale(QLocale::Finnish).toDouble(text, &ok);
    if (!ok || !std::isfinite(value) || std::fabs(value) > kFieldNumberLimit)
        Refuse("luku", shown, row, column);
    return value;
}

bool IsHeaderRow(const Sheet& sheet, int row) {
    return sheet.Cell(row, 0).DisplayText() == QLatin1String("AsiakasID");
}

// The first row with a blank column A ends the data, so rows below a gap are not imported.
bool EndsData(const Sheet& sheet, int row) {
    return CellText(sheet, row, 0).isEmpty();
}

// Calls Finish on every way out of the scope, early returns and exceptions included. Copying is
// disabled because each copy would call Finish once more. In the export Finish can run without a
// preceding Start, when opening the tables fails.
class ProgressEnd {
public:
    explicit ProgressEnd(ContractPriceProgress* progress) : progress_(progress) {}
    ~ProgressEnd() {
        if (progress_ != nullptr)
            progress_->Finish();
    }
    ProgressEnd(const ProgressEnd&) = delete;
    ProgressEnd& operator=(const ProgressEnd&) = delete;

private:
    ContractPriceProgress* progress_;
};

// False means that the user cancelled. Without a progress object, or with nothing to count, the
// work simply goes on, which also avoids dividing by zero. The product is formed in 64 bits before
// the division rounds down: position 1 of 8 gives 12.
bool Advance(ContractPriceProgress* progress, std::int64_t position, std::int64_t count) {
    if (progress == nullptr || count <= 0)
        return true;
    return progress->SetPercent(static_cast<int>(position * 100 / count));
}

} // namespace

QString ContractPriceSheetPath() {
    return QDir(Settings().WorkDirectory).filePath(QStringLiteral("Sopimushinnat.xlsx"));
}

int ExportContractPrices(std::int32_t customerId, const QString& displayName, const QString& path,
                         ContractPriceProgress* progress, TVEK1Database* database) {
    // The old file goes first, so an export that stops later cannot leave earlier prices on disk
    // looking like the new ones.
    if (QFile::exists(path) && !QFile::remove(path)) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Tiedostoa %1 ei voi poistaa").arg(path));
        return 1;
    }
    ProgressEnd end(progress);
    try {
        TVEK1Database* module = OrModule4(database);
        TDB1AAsiahint prices(module, false);
        prices.CreateTableIfMissing();
        prices.OpenTable();
        TDB1ATuotteet products(module, false);
        products.CreateTableIfMissing();
        products.OpenTable();
        if (progress != nullptr) {
            progress->Start(QStringLiteral("Viedään sopimushinnat Excel tiedostoon"));
            progress->SetPercent(0);
        }
        prices.SetRangeInt(customerId);
        const std::int64_t count = prices.VEKTable->RecordCount();
        // A customer without prices gets no file, and the result is 1 as for a failure.
        if (count == 0)
            return 1;

        Sheet sheet;
        sheet.name = QString::fromLatin1(kContractPriceSheetName);
        for (int c = 0; c < kColumns; ++c)
            sheet.SetCell(0, c, SheetCell::Text(QString::fromLatin1(kHeaders[c])));
        COB1Asiahint price;
        std::int64_t position = 0;
        for (prices.VEKTable->First(); !prices.VEKTable->Eof(); prices.VEKTable->Next()) {
            price.Clear();
            if (prices.ReadInto(&price) != 0)
                return 1;
            // Incremented before use because sheet row 0 holds the captions: the first price goes
            // to row 1.
            const int row = static_cast<int>(++position);
            QString group, number, name;
            // A price whose product is gone is still exported, with group, number and name left
            // empty. ReadPrices accepts such a row back as long as the customer still has that
            // price.
            if (products.GotoId(price.TuoteID)) {
                group = products.GetTextField(QStringLiteral("Ryhmaindex"));
                number = products.GetTextField(QStringLiteral("Tuotenumero"));
                name = products.GetTextField(QStringLiteral("Tuotenimi"));
            }
            // These column positions are a contract with ReadPrices, which reads the cells by
            // index and not by caption. Moving a column means changing kHeaders, this block and
            // the reader together.
            sheet.SetCell(row, 0, SheetCell::Number(price.AsiakasID));
            sheet.SetCell(row, 1, SheetCell::Text(displayName));
            sheet.SetCell(row, 2, SheetCell::Number(price.TuoteID));
            sheet.SetCell(row, 3, SheetCell::Text(group));
            sheet.SetCell(row, 4, SheetCell::Text(number));
            sheet.SetCell(row, 5, SheetCell::Text(name));
            sheet.SetCell(row, 6, SheetCell::Number(price.Hinta));
            sheet.SetCell(row, 7, SheetCell::Number(price.Alennus));
            sheet.SetCell(row, 8, SheetCell::Number(price.Alvkoodi));
            sheet.SetCell(row, 9, SheetCell::Number(price.Valkurssi));
            sheet.SetCell(row, 10, SheetCell::Text(price.Valkoodi));
            // A cancel at this point leaves nothing on disk, since the writer is created only
            // after the loop.
            if (!Advance(progress, position, count))
                return 1;
        }
        prices.VEKTable->CancelRange();

        XlsxWriter writer(path);
        writer.AddSheet(sheet.name);
        for (int r = 0; r < sheet.RowCount(); ++r)
            for (int c = 0; c < kColumns; ++c) {
                const SheetCell& cell = sheet.Cell(r, c);
                if (!cell.IsEmpty())
                    writer.WriteCell(r, c, cell);
            }
        writer.Close();
    } catch (const SheetError& error) {
        // The writer has already been destroyed by unwinding when this runs, so the file that is
        // removed is no longer in use by it.
        QFile::remove(path);
        ShowErrorMessage(kTextOnly, error.text());
        return 1;
    } catch (const std::exception& error) {
        qCWarning(lcPriceSheet) << "contract prices of" << customerId << "not exported:" << error.what();
        QFile::remove(path);
        return 1;
    }
    ShowNotice(kTextOnly, QStringLiteral("Sopimushinnat viety Excel tiedostoon"));
    return 0;
}

namespace {

// The products the customer has prices for now.
QSet<std::int32_t> StoredProductIds(TVEK1Database* module, std::int32_t customerId) {
    TDB1AAsiahint prices(module, false);
    prices.CreateTableIfMissing();
    prices.OpenTable();
    prices.SetRangeInt(customerId);
    // The set serves two checks of the import: which product ids are acceptable although the
    // product is gone, and whether an empty sheet would delete anything. A row that cannot be read
    // is left out of it.
    QSet<std::int32_t> ids;
    COB1Asiahint price;
    for (prices.VEKTable->First(); !prices.VEKTable->Eof(); prices.VEKTable->Next()) {
        price.Clear();
        if (prices.ReadInto(&price) == 0)
            ids.insert(price.TuoteID);
    }
    return ids;
}

// The rows of the sheet as prices of the customer, every cell checked before
// anything is written. A product id must name a product, unless the customer
// has a price for it already: an export holds the prices of deleted products
// too, and importing it unchanged must give them back. Throws ConversionError
// for the first bad cell; false when a row names another customer.
bool ReadPrices(const Sheet& sheet, std::int32_t customerId, TVEK1Database* module, const QSet<std::int32_t>& stored,
                ContractPriceProgress* progress, std::vector<std::unique_ptr<COB1Asiahint>>& prices) {
    TDB1ATuotteet products(module, false);
    products.CreateTableIfMissing();
    products.OpenTable();
    TDB1AAsiahint table(module, false);
    // The limit comes from the table definition, so it follows the column's size. It stays 0 when
    // the column is not found, and the length check below is then skipped.
    int currencyLength = 0;
    for (const store::ColumnDef& column : table.VEKTable->Definitions.columns) {
        if (column.name == QLatin1String("Val.koodi"))
            currencyLength = column.size;
    }
    const int rowCount = sheet.RowCount();
    // Each product may appear once in the sheet; a second row for it is refused, as it would be
    // unclear which price counts.
    QSet<std::int32_t> seen;
    for (int r = 0; r < rowCount; ++r) {
        // The caption row is recognised by its first cell and not by its position, so a sheet
        // without captions is read from its first row.
        if (IsHeaderRow(sheet, r))
            continue;
        if (EndsData(sheet, r))
            break;
        // One row of another customer rejects the whole sheet, which keeps a file exported for one
        // customer from overwriting the prices of another. A cell that is no whole number throws
        // instead.
        if (WholeNumber(sheet, r, 0) != customerId)
            return false;
        auto row = std::make_unique<COB1Asiahint>();
        COB1Asiahint& price = *row;
        price.AsiakasID = customerId;
        price.TuoteID = WholeNumber(sheet, r, 2);
        if (!stored.contains(price.TuoteID) && !products.GotoId(price.TuoteID))
            throw ConversionError{
                QStringLiteral("Tuotetta %1 ei löydy (rivi %2, sarake C)").arg(price.TuoteID).arg(r + 1)};
        if (seen.contains(price.TuoteID))
            throw ConversionError{QStringLiteral("Tuotteella %1 on jo hinta taulukossa (rivi %2, sarake C)")
                                      .arg(price.TuoteID)
                                      .arg(r + 1)};
        seen.insert(price.TuoteID);
        price.Ryhma = CellText(sheet, r, 3);
        price.Tuotenumero = CellText(sheet, r, 4);
        price.Tuotenimi = CellText(sheet, r, 5);
        price.Hinta = FloatCell(sheet, r, 6);
        price.Alennus = FloatCell(sheet, r, 7);
        // The range is checked on the 32-bit value, before narrowing: 65537 would otherwise become
        // 1 in 16 bits and pass as a valid code.
        const std::int32_t vatCode = WholeNumber(sheet, r, 8);
        if (vatCode < 0 || vatCode > 9)
            Refuse("alvkoodi", CellText(sheet, r, 8), r, 8);
        price.Alvkoodi = static_cast<std::int16_t>(vatCode);
        price.Valkurssi = FloatCell(sheet, r, 9);
        price.Valkoodi = CellText(sheet, r, 10);
        if (currencyLength > 0 && price.Valkoodi.size() > currencyLength)
            Refuse("valuuttakoodi", price.Valkoodi, r, 10);
        prices.push_back(std::move(row));
        // Thrown rather than returned, because false already means a row of another customer; the
        // import catches it and ends without a message.
        if (!Advance(progress, r, rowCount))
            throw SheetCancelled();
    }
    return true;
}

} // namespace

// Nothing in the database is changed until the file has been read, every row checked and an empty
// sheet confirmed, so a bad cell or a cancel before that point leaves the stored prices as they
// were.
int ImportContractPrices(std::int32_t customerId, const QString& path, ContractPriceProgress* progress,
                         TVEK1Database* older, TVEK3Database* newer) {
    if (!QFile::exists(path)) {
        ShowNotice(kTextOnly, QStringLiteral("Sopimushinnatiedostoa ei löydy"));
        return 1;
    }
    ProgressEnd end(progress);
    if (progress != nullptr) {
        progress->Start(QStringLiteral("Luetaan sopimushintoja"));
        progress->SetPercent(0);
    }
    Sheet sheet;
    try {
        SheetReadOptions limits;
        if (progress != nullptr)
            limits.progress = [progress](std::int64_t done, std::int64_t total) {
                // The lower bound of 1 avoids a division by zero when the reader reports a total
                // of 0.
                return progress->SetPercent(static_cast<int>(done * 100 / std::max<std::int64_t>(total, 1)));
            };
        const Workbook book = ReadWorkbook(path, {}, limits);
        const Sheet* found = book.SheetByName(QString::fromLatin1(kContractPriceSheetName));
        if (found == nullptr)
            throw SheetError(QStringLiteral("Tiedostossa %1 ei ole taulukkoa %2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromLatin1(kContractPriceSheetName)));
        // Copied out because found points into book, which ends with this block, while the sheet
        // is needed in the next one.
        sheet = *found;
    } catch (const SheetCancelled&) {
        return 1;
    } catch (const SheetError& error) {
        ShowErrorMessage(kTextOnly, error.text());
        return 1;
    }

    try {
        TVEK1Database* module = OrModule4(older);
        std::vector<std::unique_ptr<COB1Asiahint>> rows;
        if (progress != nullptr)
            progress->SetPercent(0);
        // Must be read before the old prices are deleted below, since both the product check and
        // the empty-sheet question depend on it.
        const QSet<std::int32_t> stored = StoredProductIds(module, customerId);
        if (!ReadPrices(sheet, customerId, module, stored, progress, rows)) {
            ShowErrorMessage(kTextOnly, QStringLiteral("Asiakastieto ei täsmää sopimushinnoissa"));
            return 1;
        }
        // A sheet without prices would leave the customer with none.
        if (rows.empty() && !stored.isEmpty() &&
            AskWarning(kTextOnly, QStringLiteral("Taulukossa ei ole sopimushintoja.\n"
                                                 "Poistetaanko asiakkaan kaikki sopimushinnat ?")) != kResultYes)
            return 1;

        TDB1AAsiahint prices(module, false);
        prices.CreateTableIfMissing();
        prices.OpenTable();
        TVEK3Database* database = newer != nullptr ? newer : GetSession()->GetDatabase();
        TransactionGuard transaction(database);
        // Checked before the delete, so that no price is removed while another save holds the
        // transaction.
        if (!transaction.Begun()) {
            ShowErrorMessage(kTextOnly, QStringLiteral("Sopimushintoja ei voitu lukea: toinen tallennus on kesken"));
            return 1;
        }
        TDQ1Orvelutil remove(nullptr, module);
        // The sheet replaces the customer's prices as a whole and is not merged into them: with
        // products 5, 6 and 7 stored and 5 and 8 in the sheet, 5 and 8 remain. Deleting first also
        // means the rows can all be appended without looking for existing ones.
        remove.PrepareDeleteCustomerPrices(customerId);
        if (remove.Execute() != 0) {
            transaction.End(1);
            ShowErrorMessage(kTextOnly, QStringLiteral("Asiakkaan vanhoja sopimushintoja ei voitu poistaa"));
            return 1;
        }
        const auto count = static_cast<std::int64_t>(rows.size());
        for (std::int64_t i = 0; i < count; ++i) {
            // The row is appended before progress is reported, so i + 1 counts finished rows and
            // the last one gives 100 percent. A cancel here is handled like a failed append and
            // ends the transaction with 1; 0 is passed only after the last row.
            if (prices.AppendObject(rows[static_cast<size_t>(i)].get()) != 0 || !Advance(progress, i + 1, count)) {
                transaction.End(1);
                return 1;
            }
        }
        transaction.End(0);
    } catch (const SheetCancelled&) {
        return 1;
    } catch (const ConversionError& error) {
        ShowErrorMessage(kTextOnly, error.text);
        return 1;
    } catch (const std::exception& error) {
        qCWarning(lcPriceSheet) << "contract prices of" << customerId << "not imported:" << error.what();
        ShowErrorMessage(kTextOnly,
                         QStringLiteral("Sopimushintoja ei voitu lukea: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    if (progress != nullptr)
        progress->SetPercent(100);
    ShowNotice(kTextOnly, QStringLiteral("Sopimushinnat luettu Excel tiedostosta"));
    return 0;
}

// Goes through the rows of the list and writes each price to the target customer, returning 1 at
// the first failure. Declining or cancelling is not a failure and leaves the result at 0.
int CopyContractPrices(TDV1AAsiahint& list, std::int32_t targetCustomerId, const ConfirmReplaceFunction& confirm) {
    int result = 0;
    try {
        TDB1AAsiahint target(list.Database, true);
        COB1Asiahint price;
        // The loop runs over a local list of rows because LocateKey moves the position in the list
        // itself.
        const auto rows = list.Rows();
        for (const ContractPriceListRow& row : rows) {
            // A price that can no longer be found is passed over, and the copy continues.
            if (!list.LocateKey({row.AsiakasID, row.TuoteID}, 2))
                continue;
            price.Clear();
            if (list.ReadInto(&price) != 0) {
                result = 1;
                break;
            }
            // Only the object in memory gets the new customer; the source row keeps its own.
            price.AsiakasID = targetCustomerId;
            if (target.LocateKey({targetCustomerId, row.TuoteID}, 2)) {
                // Yes replaces this price, cancel ends the copy, and any other answer skips only
                // this product. With three clashing prices answered yes, no and cancel, the first
                // is replaced, the other two stay, and the result is 0.
                const int answer = confirm(row.Ryhmaindex, row.Tuotenumero, row.Tuotenimi);
                if (answer == kResultCancel)
                    break;
                if (answer != kResultYes)
                    continue;
                if (target.UpdateObject(&price, 1) != 0) {
                    // Drops the pending edit that the failed update may have left on the target
                    // table.
                    target.VEKTable->Cancel();
                    result = 1;
                    break;
                }
            } else if (target.AppendObject(&price) != 0) {
                result = 1;
                break;
            }
        }
    } catch (const std::exception& error) {
        qCWarning(lcPriceSheet) << "contract prices not copied:" << error.what();
        result = 1;
    }
    // Reached after success, cancel and failure alike, because the lookups above have moved the
    // list away from its first row.
    list.SetCurrentIndex(0);
    return result;
}

} // namespace orvel
