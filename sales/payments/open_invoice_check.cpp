#include "sales/payments/open_invoice_check.h"

#include "core/money.h"
#include "data/frames/older_table.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/cursor.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

constexpr std::int16_t kCreditedInvoiceKind = 4;

// The quoted column of a declared table, by its declared name.
const QString& CheckedColumn(const store::TableLayout& layout, const QString& name) {
    return layout.quotedColumns.at(layout.fieldIndex.value(name.toUpper()));
}

// The rows of the stage table whose invoice number is the row's, with their
// list number and the wanted field; held (SharedRowLock) when hold.
store::RowSet InvoiceRows(TDB1AMyynkeyt& stage, std::int32_t invoiceNumber, const QString& field, bool hold) {
    OlderTableCursor& cursor = *stage.VEKTable;
    store::Connection& connection = *cursor.connection();
    const std::shared_ptr<const store::TableLayout> layout =
        connection.SharedLayout(cursor.TableName(), cursor.SchemaName());
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ?%5")
                            .arg(CheckedColumn(*layout, QStringLiteral("Lista")), CheckedColumn(*layout, field),
                                 layout->table, CheckedColumn(*layout, QStringLiteral("Lasku")),
                                 hold ? connection.dialect().SharedRowLock() : QString());
    return connection.Query(sql, {store::Value(static_cast<std::int64_t>(invoiceNumber))});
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

OpenInvoiceCheck::~OpenInvoiceCheck() = default;

InvoiceClosure OpenInvoiceCheck::Check(const InvoicePaymentRecord& row) {
    // A row without its order's list number (entered before it was kept)
    // is known by its invoice number alone.
    const auto sameOrder = [&row](const std::vector<store::Value>& found) {
        return row.Myyntilista == 0 || found[0].ToInt() == row.Myyntilista;
    };
    bool open = false;
    for (const std::vector<store::Value>& found :
         InvoiceRows(*receivables_, row.Laskuno, QStringLiteral("Laskusumma"), true).rows) {
        if (!sameOrder(found))
            continue;
        if (ToCents(found[1].ToDouble()) == ToCents(row.Laskusumma))
            return InvoiceClosure::Open;
        open = true;
    }
    if (open)
        return InvoiceClosure::SumChanged;
    InvoiceClosure closure = InvoiceClosure::Moved;
    for (const std::vector<store::Value>& found :
         InvoiceRows(*paid_, row.Laskuno, QStringLiteral("Laskulaji"), false).rows) {
        if (!sameOrder(found))
            continue;
        if (found[1].ToInt() == kCreditedInvoiceKind)
            return InvoiceClosure::Credited;
        closure = InvoiceClosure::Paid;
    }
    return closure;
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
