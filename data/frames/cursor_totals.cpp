#include "data/frames/cursor_totals.h"

#include "platform/store/dialect.h"

#include <QStringList>

#include <cmath>

namespace orvel {

namespace {

// The column as the table declares it, quoted: the SQL text never holds a
// name that the declaration does not.
QString DeclaredColumn(store::Cursor& cursor, const QString& field) {
    const int index = cursor.FieldIndex(field);
    return cursor.connection()->dialect().Quote(cursor.Definition().columns[static_cast<std::size_t>(index)].name);
}

} // namespace

RoundedTotal SumRoundedCents(store::Cursor& cursor, const QString& field, const QString& flagsField,
                             std::int64_t flag) {
    const store::Dialect& dialect = cursor.connection()->dialect();
    const QString value = DeclaredColumn(cursor, field);
    QStringList expressions;
    expressions << QStringLiteral("SUM(CASE WHEN %1 > 0 THEN %2 WHEN %1 < 0 THEN %3 ELSE 0 END)")
                       .arg(value, dialect.Truncate(value + QStringLiteral(" * 100.0 + 0.5")),
                            dialect.Truncate(value + QStringLiteral(" * 100.0 - 0.5")));
    const bool flagAsked = !flagsField.isEmpty();
    if (flagAsked) {
        expressions << QStringLiteral("SUM(CASE WHEN (COALESCE(%1, 0) & %2) = 0 THEN 1 ELSE 0 END)")
                           .arg(DeclaredColumn(cursor, flagsField))
                           .arg(flag);
    }
    const std::vector<store::Value> sums = cursor.Aggregates(expressions);
    RoundedTotal total;
    // Whole numbers either way: an integer on SQLite, a double on a server.
    if (!sums.empty() && !sums[0].IsNull())
        total.cents = std::llround(sums[0].ToDouble());
    if (flagAsked && sums.size() > 1 && !sums[1].IsNull())
        total.rowsWithoutFlag = sums[1].ToInt();
    return total;
}

} // namespace orvel
