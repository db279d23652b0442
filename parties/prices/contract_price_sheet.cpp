#include "parties/prices/contract_price_sheet.h"

#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/customer_prices/contract_prices.h"
#include "data/frames/transaction_guard.h"
#include "data/older/older_query.h"
#include "data/older_products/product_tables.h"
#include "data/session.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/sheet/xlsx_writer.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>

#include <cmath>
#include <exception>
#include <optional>
#include <vector>

namespace orvel {

namespace {

Q_LOGGING_CATEGORY(lcPriceSheet, "orvel.parties.prices")

const char* const kHeaders[] = {"AsiakasID", "Asiakas", "TuoteID",  "Ryhma",          "Tuotenumero",  "Tuotenimi",
                                "Hinta",     "Alennus", "Alvkoodi", "Valuuttakurssi", "Valuuttakoodi"};
constexpr int kColumns = 11;

TVEK1Database* OrModule4(TVEK1Database* database) {
    return database != nullptr ? database : GetSession()->GetParadoxDatabase4();
}

// A conversion error of a cell that must hold a whole number.
struct ConversionError {
    QString text;
};

QString CellText(const Sheet& sheet, int row, int column) {
    return sheet.Cell(row, column).DisplayText().trimmed();
}

std::int32_t WholeNumber(const Sheet& sheet, int row, int column) {
    const SheetCell& cell = sheet.Cell(row, column);
    if (cell.kind == SheetCell::Kind::Number && cell.number == std::floor(cell.number) &&
        std::fabs(cell.number) < 2147483648.0)
        return static_cast<std::int32_t>(cell.number);
    const QString text = cell.DisplayText().trimmed();
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok) {
        const QChar letter = QChar(u'A' + column);
        throw ConversionError{QStringLiteral("'%1' ei ole kelvollinen kokonaisluku (rivi %2, sarake %3)")
                                  .arg(text)
                                  .arg(row + 1)
                                  .arg(letter)};
    }
    return value;
}

// A number cell as it is stored; a text as the sheet grid reads it: blanks
// removed, decimal comma, 0 when empty or not a number.
double FloatCell(const Sheet& sheet, int row, int column) {
    const SheetCell& cell = sheet.Cell(row, column);
    if (cell.kind == SheetCell::Kind::Number)
        return cell.number;
    QString text = cell.DisplayText().trimmed();
    text.remove(u' ');
    text.remove(QChar(0x00A0));
    if (text.isEmpty() || text.contains(u'.'))
        return 0.0;
    text.replace(u',', u'.');
    bool ok = false;
    const double value = text.toDouble(&ok);
    return ok ? value : 0.0;
}

bool IsHeaderRow(const Sheet& sheet, int row) {
    return sheet.Cell(row, 0).DisplayText() == QLatin1String("AsiakasID");
}

bool EndsData(const Sheet& sheet, int row) {
    return CellText(sheet, row, 0).isEmpty();
}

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
    if (QFile::exists(path) && !QFile::remove(path)) {
        ShowErrorMessage(0, QStringLiteral("Tiedostoa %1 ei voi poistaa").arg(path));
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
            const int row = static_cast<int>(++position);
            QString group, number, name;
            if (products.GotoId(price.TuoteID)) {
                group = products.GetTextField(QStringLiteral("Ryhmaindex"));
                number = products.GetTextField(QStringLiteral("Tuotenumero"));
                name = products.GetTextField(QStringLiteral("Tuotenimi"));
            }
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
        QFile::remove(path);
        ShowErrorMessage(0, error.text());
        return 1;
    } catch (const std::exception& error) {
        qCWarning(lcPriceSheet) << "contract prices of" << customerId << "not exported:" << error.what();
        QFile::remove(path);
        return 1;
    }
    ShowNotice(0, QStringLiteral("Sopimushinnat viety Excel tiedostoon"));
    return 0;
}

int ImportContractPrices(std::int32_t customerId, const QString& path, ContractPriceProgress* progress,
                         TVEK1Database* older, TVEK3Database* newer) {
    if (!QFile::exists(path)) {
        ShowNotice(0, QStringLiteral("Sopimushinnatiedostoa ei löydy"));
        return 1;
    }
    Sheet sheet;
    try {
        const Workbook book = ReadWorkbook(path);
        const Sheet* found = book.SheetByName(QString::fromLatin1(kContractPriceSheetName));
        if (found == nullptr)
            throw SheetError(QStringLiteral("Tiedostossa %1 ei ole taulukkoa %2")
                                 .arg(QDir::toNativeSeparators(path), QString::fromLatin1(kContractPriceSheetName)));
        sheet = *found;
    } catch (const SheetError& error) {
        ShowErrorMessage(0, error.text());
        return 1;
    }

    ProgressEnd end(progress);
    if (progress != nullptr) {
        progress->Start(QStringLiteral("Luetaan sopimushintoja"));
        progress->SetPercent(0);
    }
    const int rowCount = sheet.RowCount();
    try {
        // Check pass: nothing is changed until every row names this customer.
        for (int r = 0; r < rowCount; ++r) {
            if (IsHeaderRow(sheet, r))
                continue;
            if (EndsData(sheet, r))
                break;
            if (WholeNumber(sheet, r, 0) != customerId) {
                ShowErrorMessage(0, QStringLiteral("Asiakastieto ei täsmää sopimushinnoissa"));
                return 1;
            }
            if (!Advance(progress, r, rowCount))
                return 1;
        }

        TVEK1Database* module = OrModule4(older);
        TDB1AAsiahint prices(module, false);
        prices.CreateTableIfMissing();
        prices.OpenTable();
        TVEK3Database* database = newer != nullptr ? newer : GetSession()->GetDatabase();
        TransactionGuard transaction(database);
        if (!transaction.Begun()) {
            ShowErrorMessage(0, QStringLiteral("Sopimushintoja ei voitu lukea: toinen tallennus on kesken"));
            return 1;
        }
        TDQ1Orvelutil remove(nullptr, module);
        remove.PrepareDeleteCustomerPrices(customerId);
        if (remove.Execute() != 0) {
            transaction.End(1);
            ShowErrorMessage(0, QStringLiteral("Asiakkaan vanhoja sopimushintoja ei voitu poistaa"));
            return 1;
        }
        COB1Asiahint price;
        for (int r = 0; r < rowCount; ++r) {
            if (IsHeaderRow(sheet, r))
                continue;
            if (EndsData(sheet, r))
                break;
            price.Clear();
            price.AsiakasID = WholeNumber(sheet, r, 0);
            price.TuoteID = WholeNumber(sheet, r, 2);
            price.Ryhma = CellText(sheet, r, 3);
            price.Tuotenumero = CellText(sheet, r, 4);
            price.Tuotenimi = CellText(sheet, r, 5);
            price.Hinta = FloatCell(sheet, r, 6);
            price.Alennus = FloatCell(sheet, r, 7);
            price.Alvkoodi = static_cast<std::int16_t>(WholeNumber(sheet, r, 8));
            price.Valkurssi = FloatCell(sheet, r, 9);
            price.Valkoodi = CellText(sheet, r, 10);
            if (prices.AppendObject(&price) != 0 || !Advance(progress, r, rowCount)) {
                transaction.End(1);
                return 1;
            }
        }
        transaction.End(0);
    } catch (const ConversionError& error) {
        ShowErrorMessage(0, error.text);
        return 1;
    } catch (const std::exception& error) {
        qCWarning(lcPriceSheet) << "contract prices of" << customerId << "not imported:" << error.what();
        ShowErrorMessage(0, QStringLiteral("Sopimushintoja ei voitu lukea: %1").arg(QString::fromUtf8(error.what())));
        return 1;
    }
    if (progress != nullptr)
        progress->SetPercent(100);
    ShowNotice(0, QStringLiteral("Sopimushinnat luettu Excel tiedostosta"));
    return 0;
}

QString ReplaceQuestionText(const QString& group, const QString& number, const QString& name) {
    return group + u'\n' + number + u'\n' + name + QStringLiteral("\n\nAsiakkaalla on jo hinta tuotteelle.\n") +
           QStringLiteral("Korvataanko hinta ?");
}

int CopyContractPrices(TDV1AAsiahint& list, std::int32_t targetCustomerId, const ConfirmReplaceFunction& confirm) {
    int result = 0;
    try {
        TDB1AAsiahint target(list.Database, true);
        COB1Asiahint price;
        const auto rows = list.Rows();
        for (const ContractPriceListRow& row : rows) {
            if (!list.LocateKey({row.AsiakasID, row.TuoteID}, 2))
                continue;
            price.Clear();
            if (list.ReadInto(&price) != 0) {
                result = 1;
                break;
            }
            price.AsiakasID = targetCustomerId;
            if (target.LocateKey({targetCustomerId, row.TuoteID}, 2)) {
                const int answer = confirm(row.Ryhmaindex, row.Tuotenumero, row.Tuotenimi);
                if (answer == kResultCancel)
                    break;
                if (answer != kResultYes)
                    continue;
                if (target.UpdateObject(&price, 1) != 0) {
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
    list.SetCurrentIndex(0);
    return result;
}

} // namespace orvel
