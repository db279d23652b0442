/*
 * Common ground of the free-form lists: it matches the user's chosen entries to a fixed set of
 * known columns, builds the INSERT ... SELECT that fills the work table, and opens the result. A
 * derived report calls Chosen, then InsertSelect, adds its own FROM, filter and OrderBy, and
 * leaves the text in QueryText for OpenQuery. Calculated columns are written as NULL and get their
 * values from CalculatedValue.
 */
#include "data/reports/free_form_report.h"

#include "core/settings_operating_conditions.h"
#include "data/reports/report_insert.h"
#include "platform/store/dialect.h"
#include "platform/store/store_error.h"

namespace orvel {

namespace {

// Characters of a text column of the rows; the stored texts are shorter.
constexpr int kFreeFormTextSize = 80;

} // namespace

// The settings are read on each call, so a changed number of decimals applies from the next cell
// on. A column's plain digit count must never equal one of the two markers.
int CellDecimals(const FreeFormColumn& column) {
    if (column.decimals == kSalesPriceDecimals)
        return OperatingConditionGroup().SalesPriceDecimals;
    if (column.decimals == kPurchasePriceDecimals)
        return OperatingConditionGroup().PurchasePriceDecimals;
    return column.decimals;
}

TDR3Vapaaraportti::TDR3Vapaaraportti(const std::vector<FreeFormColumn>& known, TVEK3Database* database)
    : TDR3Raportti(database), known_(known) {}

std::vector<gridKentta> TDR3Vapaaraportti::ColumnEntries() const {
    std::vector<gridKentta> entries;
    entries.reserve(known_.size());
    for (const FreeFormColumn& column : known_) {
        entries.push_back({QString::fromLatin1(column.source), QString::fromLatin1(column.field),
                           QString::fromUtf8(column.caption), column.width,
                           static_cast<std::uint8_t>(column.titleRight ? 1 : 0)});
    }
    return entries;
}

// Letter case is ignored, and the first match wins. Null means no such column, which Chosen turns
// into an error.
const FreeFormColumn* TDR3Vapaaraportti::Known(const QString& field) const {
    for (const FreeFormColumn& column : known_) {
        if (field.compare(QLatin1String(column.field), Qt::CaseInsensitive) == 0)
            return &column;
    }
    return nullptr;
}

// Keeps the order and any duplicates of the selection, since the reports sort by the first
// entries. InsertSelect is what drops the duplicates.
std::vector<const FreeFormColumn*> TDR3Vapaaraportti::Chosen(const std::vector<gridKentta>& selected) const {
    std::vector<const FreeFormColumn*> chosen;
    chosen.reserve(selected.size());
    for (const gridKentta& entry : selected) {
        const FreeFormColumn* column = Known(entry.FieldName);
        if (column == nullptr)
            throw store::StoreError(store::ErrorCode::UnknownField, entry.FieldName);
        chosen.push_back(column);
    }
    return chosen;
}

// Lays out every known column and not just the chosen ones, so one layout fits any selection.
store::TableDef TDR3Vapaaraportti::WorkTableLayout(const QString& tableName) const {
    store::TableDef def;
    def.name = tableName;
    for (const FreeFormColumn& column : known_) {
        store::ColumnDef field;
        field.name = QString::fromLatin1(column.field);
        // Dividing by a hundred gives a fraction, such as 12.55 from 1255, so the declared type is
        // overridden.
        field.type = column.value == FreeFormValue::Hundredths ? store::ColumnType::Float : column.type;
        field.size = field.type == store::ColumnType::Text ? kFreeFormTextSize : 0;
        def.columns.append(field);
    }
    return def;
}

QString TDR3Vapaaraportti::Qualified(const char* alias, const char* field) const {
    return QString::fromLatin1(alias) + QLatin1Char('.') +
           Database->Connection().dialect().Quote(QString::fromLatin1(field));
}

QString TDR3Vapaaraportti::Ascending(const QString& expression) const {
    return Database->Connection().dialect().OrderTerm(expression, false);
}

// Gives the SQL for one column. PlusOne turns a stored 2 into 3 and NULL into 1. Hundredths
// divides by 100.0, because an integer division would make 12 of 1255.
QString TDR3Vapaaraportti::ValueOf(const FreeFormColumn& column) const {
    if (column.value == FreeFormValue::Calculated || column.stored == nullptr)
        return QStringLiteral("NULL");
    const QString stored = Qualified(column.alias, column.stored);
    switch (column.value) {
    case FreeFormValue::PlusOne:
        return QStringLiteral("COALESCE(%1, 0) + 1").arg(stored);
    case FreeFormValue::Hundredths:
        return ReportInsert(Database->Connection().dialect())
            .RoundHalfAway(QStringLiteral("%1 / 100.0").arg(stored), 2);
    case FreeFormValue::Stored:
    case FreeFormValue::Calculated:
        break;
    }
    return stored;
}

// A column with an empty source needs no join and is present in any statement.
bool TDR3Vapaaraportti::Present(const FreeFormColumn& column, const QStringList& joined) {
    const QString source = QString::fromLatin1(column.source);
    return source.isEmpty() || joined.contains(source);
}

// Returns the statement only up to the SELECT list. Names and values are added in pairs, so both
// lists keep the same length. A column whose table is not joined gets NULL, as its alias would be
// unknown to the FROM clause. Extra fields are not checked for duplicates.
QString TDR3Vapaaraportti::InsertSelect(const std::vector<const FreeFormColumn*>& chosen, const QStringList& joined,
                                        const std::vector<ExtraField>& extra) const {
    const store::Dialect& dialect = Database->Connection().dialect();
    QStringList fields;
    QStringList values;
    for (const FreeFormColumn* column : chosen) {
        const QString field = QString::fromLatin1(column->field);
        // A column chosen twice (two entries of one field) is written once.
        if (fields.contains(dialect.Quote(field)))
            continue;
        fields << dialect.Quote(field);
        values << (Present(*column, joined) ? ValueOf(*column) : QStringLiteral("NULL"));
    }
    for (const ExtraField& more : extra) {
        fields << dialect.Quote(more.field);
        values << more.value;
    }
    return QStringLiteral("INSERT INTO %1 (%2) SELECT %3")
        .arg(dialect.Table(kReportMemorySchema, TableName), fields.join(QStringLiteral(", ")),
             values.join(QStringLiteral(", ")));
}

// Needs at least one term; an empty list would leave a bare ORDER BY.
QString TDR3Vapaaraportti::OrderBy(const QStringList& terms) {
    return QStringLiteral(" ORDER BY ") + terms.join(QStringLiteral(", "));
}

// Default for reports without calculated columns. One that has them overrides this together with
// CalculatedReads.
store::Value TDR3Vapaaraportti::CalculatedValue(const FreeFormColumn&, const FieldOfRow&) const {
    return {};
}

QStringList TDR3Vapaaraportti::CalculatedReads(const FreeFormColumn&) const {
    return {};
}

// The old rows go first, so an empty statement leaves an empty table and Ready false.
void TDR3Vapaaraportti::OpenQuery() {
    ClearWorkTable();
    Ready = false;
    if (QueryText.isEmpty())
        return;
    if (VEKTable.Active())
        VEKTable.Close();
    Database->Connection().Execute(QueryText, QueryParams);
    Finish();
}

// Last step of a fill, shared with overrides of OpenQuery; the rows must already be in their final
// order.
void TDR3Vapaaraportti::Finish() {
    Ready = true;
    OpenTable();
    VEKTable.First();
}

} // namespace orvel
