/*
 * Finds out, just before payments are stored, whether their invoices still stand in the
 * receivables with the sums they were entered for. The constructor readies the two stage tables,
 * and Check then reads the receivables in batches through InvoiceRows. Rows whose invoice is not
 * found there go to a second read, of the paid table, which tells paid, credited and moved
 * invoices apart. InvoiceClosureText turns the outcome into the message for the user.
 */
#include "sales/payments/open_invoice_check.h"

#include "core/money.h"
#include "data/frames/older_table.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/dialect.h"

#include <QHash>
#include <QStringList>

#include <algorithm>
#include <utility>

namespace orvel {

namespace {

constexpr std::int16_t kCreditedInvoiceKind = 4;

// Invoice numbers read with one statement: few enough for any engine's
// limit of parameters.
constexpr std::size_t kInvoicesTogether = 500;

// For each of the invoice numbers, the list number and the wanted field of
// each of its rows in the stage table; the rows held (SharedRowLock) when hold.
QHash<std::int32_t, std::vector<std::pair<std::int64_t, store::Value>>>
InvoiceRows(TDB1AMyynkeyt& stage, const std::vector<std::int32_t>& invoices, const QString& field, bool hold) {
    OlderTableCursor& cursor = *stage.VEKTable;
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    QHash<std::int32_t, std::vector<std::pair<std::int64_t, store::Value>>> found;
    // 1200 numbers are read as 500, 500 and 200. An empty list runs no statement, so an IN with
    // empty brackets is never sent.
    for (std::size_t first = 0; first < invoices.size(); first += kInvoicesTogether) {
        const std::size_t end = std::min(invoices.size(), first + kInvoicesTogether);
        QStringList marks;
        store::Params params;
        for (std::size_t i = first; i < end; ++i) {
            marks << QStringLiteral("?");
            params << store::Value(static_cast<std::int64_t>(invoices[i]));
        }
        // The names are filled in by one arg call, so a percent sign inside a column name is not
        // taken for a place marker. The invoice numbers travel as parameters, one mark each.
        const QString sql =
            QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 IN (%5)%6")
                .arg(layout->QuotedColumn(QStringLiteral("Lasku")), layout->QuotedColumn(QStringLiteral("Lista")),
                     layout->QuotedColumn(field), layout->table, marks.join(QStringLiteral(", ")),
                     hold ? connection.dialect().SharedRowLock() : QString());
        // An invoice can have several rows, and the statement sets no order, so callers must not
        // depend on which comes first.
        for (const std::vector<store::Value>& row : connection.Query(sql, params).rows)
            found[static_cast<std::int32_t>(row[0].ToInt())].emplace_back(row[1].ToInt(), row[2]);
    }
    return found;
}

// The distinct invoice numbers of the rows, in ascending order.
std::vector<std::int32_t> InvoicesOfRows(const std::vector<const InvoicePaymentRecord*>& rows) {
    std::vector<std::int32_t> invoices;
    invoices.reserve(rows.size());
    for (const InvoicePaymentRecord* row : rows)
        invoices.push_back(row->Laskuno);
    // std::unique drops only neighbouring equals, so the sort has to come first: 7002, 7001, 7002
    // becomes 7001, 7002.
    std::sort(invoices.begin(), invoices.end());
    invoices.erase(std::unique(invoices.begin(), invoices.end()), invoices.end());
    return invoices;
}

// A row without its order's list number (entered before it was kept) is
// known by its invoice number alone.
bool OfTheRowsOrder(const InvoicePaymentRecord& row, std::int64_t list) {
    return row.Myyntilista == 0 || list == row.Myyntilista;
}

// The stage tables are made before any transaction: one made inside it
// would go with a rollback.
template <class Table> std::unique_ptr<Table> ReadyStage(TVEK1Database* older) {
    auto table = std::make_unique<Table>(older, false);
    table->CreateTableIfMissing();
    table->OpenTable();
    return table;
}

} // namespace

OpenInvoiceCheck::OpenInvoiceCheck(TVEK1Database* older)
    : receivables_(ReadyStage<TDB1AMyynsaat>(older)), paid_(ReadyStage<TDB1AMyynmaks>(older)) {}

// Defined here because the unique_ptr members need the complete table types, which the header only
// declares.
OpenInvoiceCheck::~OpenInvoiceCheck() = default;

InvoiceClosure OpenInvoiceCheck::Check(const InvoicePaymentRecord& row) {
    return Check(std::vector<InvoicePaymentRecord>{row}).front();
}

std::vector<InvoiceClosure> OpenInvoiceCheck::Check(const std::vector<InvoicePaymentRecord>& rows) {
    // Moved is the answer that remains when neither table has a row of the invoice.
    std::vector<InvoiceClosure> closures(rows.size(), InvoiceClosure::Moved);
    std::vector<const InvoicePaymentRecord*> all;
    all.reserve(rows.size());
    for (const InvoicePaymentRecord& row : rows)
        all.push_back(&row);
    const auto receivables = InvoiceRows(*receivables_, InvoicesOfRows(all), QStringLiteral("Laskusumma"), true);
    std::vector<const InvoicePaymentRecord*> gone;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const InvoicePaymentRecord& row = rows[i];
        bool listed = false;
        for (const auto& [list, sum] : receivables.value(row.Laskuno)) {
            if (!OfTheRowsOrder(row, list))
                continue;
            listed = true;
            // Whole cents are compared because the sums are doubles that may differ in their last
            // bits. One matching row settles it as Open, whatever the other rows hold.
            if (ToCents(sum.ToDouble()) == ToCents(row.Laskusumma)) {
                closures[i] = InvoiceClosure::Open;
                break;
            }
            // Stands only if no later row matches: entered for 100.00 and now 60.00 gives
            // SumChanged.
            closures[i] = InvoiceClosure::SumChanged;
        }
        // An invoice still listed, even with another sum, is not looked for in the paid table.
        if (!listed)
            gone.push_back(&row);
    }
    if (gone.empty())
        return closures;
    const auto paid = InvoiceRows(*paid_, InvoicesOfRows(gone), QStringLiteral("Laskulaji"), false);
    for (const InvoicePaymentRecord* row : gone) {
        // The pointers in gone point into rows, so the subtraction gives the row's index in
        // closures. This holds only while gone is filled from rows itself and not from a copy.
        InvoiceClosure& closure = closures[static_cast<std::size_t>(row - rows.data())];
        for (const auto& [list, kind] : paid.value(row->Laskuno)) {
            if (!OfTheRowsOrder(*row, list))
                continue;
            // One credited row outweighs any paid ones, in whichever order they were read.
            if (kind.ToInt() == kCreditedInvoiceKind) {
                closure = InvoiceClosure::Credited;
                break;
            }
            closure = InvoiceClosure::Paid;
        }
    }
    return closures;
}

QString InvoiceClosureText(std::int32_t invoiceNumber, InvoiceClosure closure) {
    QString text;
    switch (closure) {
    case InvoiceClosure::Open:
        return {};
    case InvoiceClosure::Paid:
        text = QStringLiteral("Lasku %1 on jo maksettu toisella työasemalla.");
        break;
    case InvoiceClosure::Credited:
        text = QStringLiteral("Lasku %1 on hyvitetty toisella työasemalla.");
        break;
    case InvoiceClosure::Moved:
        text = QStringLiteral("Lasku %1 on siirretty pois myyntisaatavista toisella työasemalla.");
        break;
    case InvoiceClosure::SumChanged:
        text = QStringLiteral("Laskun %1 avoin summa on muuttunut toisella työasemalla.");
        break;
    }
    return text.arg(invoiceNumber) + QStringLiteral(" Suoritusta ei tallennettu.");
}

} // namespace orvel
