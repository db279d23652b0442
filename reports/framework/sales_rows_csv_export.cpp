/*
 * Builds two semicolon-separated text files in the work directory: one line per sales row of the
 * sales lists in a built report, and one line per part of each recipe. Both exports fill a frame
 * in memory, with headings in row 0 and data from row 1, and save it once at the end. The sales
 * export takes only the list numbers from the report's work table and looks up headers, payments,
 * customer groups and rows by them. Record objects are reused between rounds, so they are cleared
 * before each read. A record that is not found or cannot be read is skipped and leaves no empty
 * line.
 */
#include "reports/framework/sales_rows_csv_export.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_daos.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "data/reports/report_work_table.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "list_print/excel_frame.h"
#include "platform/sheet/csv.h"

#include <QDir>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <utility>

namespace orvel {

namespace {

// Only headers in this state have their payments searched; for others the payment date cell stays
// empty.
constexpr int kPaidInvoiceState = 210;

// Resolved at each export, so a null database follows the session rather than being fixed at
// construction.
TVEK1Database* ReportDatabase(TVEK1Database* database) {
    return database != nullptr ? database : GetSession()->GetParadoxDatabase3();
}

QString WorkDirectoryOr(const QString& directory) {
    return directory.isEmpty() ? Settings().WorkDirectory : directory;
}

// Day 0 means not set and gives an empty text, which SetIfAny then leaves unwritten.
QString Date(int dayNumber) {
    return dayNumber == 0 ? QString() : DayNumberToDate(dayNumber).toString(QStringLiteral("dd.MM.yyyy"));
}

// For numbers where 0 means none, such as a missing group or invoice. Customer and list numbers
// bypass this and show 0 as it is.
QString NonZero(std::int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

// Texts of the rows come from other users and outside files: a spreadsheet
// must read them as text, neither as a formula nor a product number "-100" as
// a negative number.
QString KeepAsText(const QString& text) {
    return SpreadsheetText(text, true);
}

QString WithDecimals(double value, int decimals) {
    // A setting outside 0 to 4 is pulled to the nearer end, so 7 gives four decimals.
    decimals = std::clamp(decimals, 0, 4);
    // With decimals 2 the pattern becomes "%.2lf". The value is rounded beforehand, so a tie such
    // as 2.5 with 0 decimals is settled as 3 before it is formatted.
    return FormatWithDecimalComma(QStringLiteral("%.%1lf").arg(decimals), RoundHalfAway(value, decimals));
}

// Moves the customer cursor to the number and reads the group from that row. No number and an
// unknown customer both give 0, which ends up as an empty cell.
std::int32_t CustomerGroup(CDAO3Asiakas& customers, std::int32_t number) {
    if (number == 0 || !customers.LocateCustomerNo(number))
        return 0;
    return customers.CurrentGroupCode();
}

// Matched by position with the values list in WriteSalesRow: a column added, removed or moved here
// needs the same change there. The address headings occur twice, for delivery first and then for
// invoicing.
const QStringList kSalesHeadings = {
    QStringLiteral("Käsittelijä"),
    QStringLiteral("Myyjä"),
    QStringLiteral("Toimitus as asiakasryhmä"),
    QStringLiteral("Toimitus as nro"),
    QStringLiteral("Asiakas"),
    QStringLiteral("Osasto"),
    QStringLiteral("Lähiosoite"),
    QStringLiteral("Postiosoite"),
    QStringLiteral("Laskutus as asiakasryhmä"),
    QStringLiteral("Laskutusosoite as nro"),
    QStringLiteral("Asiakas"),
    QStringLiteral("Osasto"),
    QStringLiteral("Lähiosoite"),
    QStringLiteral("Postiosoite"),
    QStringLiteral("Tilausnumero"),
    QStringLiteral("Tilausmerkki"),
    QStringLiteral("Tuoteryhmä"),
    QStringLiteral("Tuotenumero"),
    QStringLiteral("Tuotenimi"),
    QStringLiteral("Määrä"),
    QStringLiteral("Yksikkö"),
    QStringLiteral("Nettohinta alv 0%"),
    QStringLiteral("Ostohinta alv 0%"),
    QStringLiteral("Myyntilista"),
    QStringLiteral("Tilaus-/myyntipäivä"),
    QStringLiteral("Lähetenumero"),
    QStringLiteral("Toimitus-/lähetepäivä"),
    QStringLiteral("Laskunumero"),
    QStringLiteral("Laskupäivä"),
    QStringLiteral("Maksupäivä"),
};

const QStringList kRecipeHeadings = {
    QStringLiteral("Reseptin ryhmä"),    QStringLiteral("Resepti"),   QStringLiteral("Reseptin tuoteosan ryhmä"),
    QStringLiteral("Reseptin tuoteosa"), QStringLiteral("Kpl-määrä"),
};

void WriteHeader(TVEK3ExcelFrame& frame, const QStringList& headings) {
    for (int column = 0; column < headings.size(); ++column) {
        // Columns are added only when the frame has too few, so this works whatever number it
        // starts with.
        if (frame.ColumnCount() < column + 1)
            frame.AddColumn();
        frame.SetCell(column, 0, headings[column]);
    }
}

void SetIfAny(TVEK3ExcelFrame& frame, int column, int row, const QString& text) {
    if (!text.isEmpty())
        frame.SetCell(column, row, text);
}

// The invoicing group comes before the delivery group here, the reverse of the column order; both
// are plain integers, so swapped arguments would still compile.
void WriteSalesRow(TVEK3ExcelFrame& frame, int r, const COB1Myyntila& h, std::int32_t invoicingGroup,
                   std::int32_t deliveryGroup, const COB1Myynsuor& p, const COB1Myynrivi& row) {
    // Row r needs r + 1 rows because of the headings. At most one row is added, so callers must
    // raise r one at a time.
    if (frame.RowCount() < r + 1)
        frame.AddRow();
    // The position in this list is the column number. The net price is written without its sign,
    // while quantity and purchase price keep theirs.
    const QStringList values = {
        KeepAsText(h.Kasittelija),
        KeepAsText(h.Myyja),
        NonZero(deliveryGroup),
        QString::number(h.Toimasnum),
        KeepAsText(h.Toimnimi),
        KeepAsText(h.Toimosasto),
        KeepAsText(h.Toimkatuos),
        KeepAsText(h.Toimpostios),
        NonZero(invoicingGroup),
        QString::number(h.Laskuasnum),
        KeepAsText(h.Laskunimi),
        KeepAsText(h.Laskuosasto),
        KeepAsText(h.Laskukatuos),
        KeepAsText(h.Laskupostios),
        KeepAsText(h.Tilausnumero),
        KeepAsText(h.Tilausmerkki),
        KeepAsText(row.Ryhma),
        KeepAsText(row.Tuotenumero),
        KeepAsText(row.Tuotenimi),
        FormatWithDecimalComma(QStringLiteral("%.2lf"), row.Maara),
        KeepAsText(row.Yksikko),
        WithDecimals(std::fabs(row.DiscountedUnitPrice), Settings().SalesPriceDecimals),
        WithDecimals(row.Ostohinta, Settings().PurchasePriceDecimals),
        QString::number(h.Myyntilista),
        Date(h.Tilauspaiva),
        NonZero(h.Lahnumero),
        Date(h.Lahetepaiva),
        NonZero(h.Laskunumero),
        Date(h.Laskupaiva),
        Date(p.Maksupaiva),
    };
    for (int column = 0; column < values.size(); ++column)
        SetIfAny(frame, column, r, values[column]);
}

// The payment with the highest voucher number, or a cleared one.
void ReadLastPayment(TDB1AMyynsuor& payments, std::int32_t lista, COB1Myynsuor& payment) {
    // Cleared first, so a list without payments does not show the payment date of the list before
    // it.
    payment.Clear();
    payments.ApplyIntFilter(QStringLiteral("Myyntilista"), lista);
    if (payments.VEKTable->IsEmpty())
        return;
    payments.VEKTable->Last();
    // A nonzero result counts as a failed read, and whatever was filled in by then is dropped.
    if (payments.ReadInto(&payment) != 0)
        payment.Clear();
}

} // namespace

TFR3KavrinExcel::TFR3KavrinExcel(QObject* owner, TVEK1Database* database, QString workDirectory)
    : QObject(owner), database_(database), workDirectory_(std::move(workDirectory)) {}

QString TFR3KavrinExcel::Export(TDR3Raportti& report) {
    TVEK3ExcelFrame frame;
    WriteHeader(frame, kSalesHeadings);

    TVEK1Database* database = ReportDatabase(database_);
    TDB1AMyyntila headers(database, true);
    TDB1AMyynrivi rows(database, true);
    TDB1AMyynsuor payments(database, true);
    auto customerTable = CDAO3Asiakas().NewTable(report.Database);
    // The customers' register is on the newer store the report module uses.
    CDAO3Asiakas customers(std::move(customerTable));
    COB1Myyntila header;
    COB1Myynrivi row;
    COB1Myynsuor payment;
    DO3Raportti reportRow;

    // Runs on across lists and rises only after a written row: if the first list writes three
    // rows, the next one starts at row 4.
    int r = 1;
    report.OpenTable();
    // A reference to the report's own cursor, so the loop below moves the report's current row.
    store::Cursor& work = report.VEKTable;
    for (work.First(); !work.Eof(); work.Next()) {
        reportRow.Clear();
        report.ReadFields(&reportRow);
        header.Clear();
        // The read is tried only once the header is found. If either step fails, the whole list is
        // left out.
        if (!headers.GotoId(reportRow.LISTA) || headers.ReadInto(&header) != 0)
            continue;
        const std::int32_t deliveryGroup = CustomerGroup(customers, header.Toimasnum);
        const std::int32_t invoicingGroup = CustomerGroup(customers, header.Laskuasnum);
        if (header.Tila == kPaidInvoiceState)
            ReadLastPayment(payments, reportRow.LISTA, payment);
        else
            payment.Clear();
        rows.SetRangeInt(reportRow.LISTA);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            row.Clear();
            if (rows.ReadInto(&row) != 0)
                continue;
            row.CalculateTotals();
            WriteSalesRow(frame, r, header, invoicingGroup, deliveryGroup, payment, row);
            ++r;
        }
    }
    // Leaves the report on its first row, not on the one that was current before the export.
    work.First();

    // The time to the second is part of the name, so exports made in different seconds go to
    // separate files.
    const QString path = QDir(WorkDirectoryOr(workDirectory_))
                             .filePath(QStringLiteral("Myynti_Laaja_Csv_") +
                                       Clock().toString(QStringLiteral("yyyyMMdd'_'HHmmss")) + QStringLiteral(".csv"));
    // The semicolon keeps decimal commas apart from the separator: 12,50 stays one cell.
    frame.SaveAsCsv(path, u';');
    return path;
}

TFR3Reserittely::TFR3Reserittely(QObject* owner, TVEK1Database* database, QString workDirectory)
    : QObject(owner), database_(database), workDirectory_(std::move(workDirectory)) {}

QString TFR3Reserittely::ExportRecipeBreakdown() {
    TVEK3ExcelFrame frame;
    WriteHeader(frame, kRecipeHeadings);

    TVEK1Database* database = ReportDatabase(database_);
    TDB1AReseptit recipes(database, true);
    TDB1AResetuot lines(database, true);
    TDB1ATuotteet products(database, true);
    COB1Reseptit recipe;
    COB1Resetuot line;
    COB1Tuotteet product;

    int r = 1;
    for (recipes.VEKTable->First(); !recipes.VEKTable->Eof(); recipes.VEKTable->Next()) {
        recipe.Clear();
        product.Clear();
        if (recipes.ReadInto(&recipe) != 0 || !products.GotoId(recipe.TuoteID) || products.ReadInto(&product) != 0)
            continue;
        // The group and number are copied into the recipe now, because the inner loop reuses
        // product for the parts.
        recipe.Ryhma = product.Ryhmaindex;
        recipe.Tuotenumero = product.Tuotenumero;
        // Lines are found by the recipe's own product id; a recipe without lines writes nothing.
        lines.SetRangeInt(recipe.TuoteID);
        for (lines.VEKTable->First(); !lines.VEKTable->Eof(); lines.VEKTable->Next()) {
            line.Clear();
            product.Clear();
            if (lines.ReadInto(&line) != 0 || !products.GotoId(line.TuoteID) || products.ReadInto(&product) != 0)
                continue;
            if (frame.RowCount() < r + 1)
                frame.AddRow();
            SetIfAny(frame, 0, r, recipe.Ryhma);
            SetIfAny(frame, 1, r, recipe.Tuotenumero);
            SetIfAny(frame, 2, r, product.Ryhmaindex);
            SetIfAny(frame, 3, r, product.Tuotenumero);
            // The shortest text that reads back as the same number, with the
            // decimal comma of the Finnish settings.
            frame.SetCell(4, r, QString::number(line.Maara, 'g', 15).replace(QLatin1Char('.'), QLatin1Char(',')));
            ++r;
        }
        // The range is lifted before the next recipe sets its own.
        lines.VEKTable->CancelRange();
    }

    // The name is fixed, so every run writes to the same path in a given directory.
    const QString path = QDir(WorkDirectoryOr(workDirectory_)).filePath(QStringLiteral("Reseptierittely.csv"));
    frame.SaveAsCsv(path, u';');
    return path;
}

} // namespace orvel
