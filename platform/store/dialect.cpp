#include "platform/store/dialect.h"

#include "platform/store/like_pattern.h"

namespace orvel::store {

QString Dialect::Quote(const QString& identifier) const {
    QString quoted = identifier;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString Dialect::Table(const QString& schema, const QString& table) const {
    return Quote(schema) + QLatin1Char('.') + Quote(table);
}

QString Dialect::AddColumn(const QString& schema, const QString& table, const ColumnDef& column) const {
    // NOT NULL cannot be added to rows that exist; new columns read as null.
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
        .arg(Table(schema, table), Quote(column.name), ColumnType(column));
}

QString Dialect::NullSafeEqual(const QString& expression) const {
    return expression + QLatin1String(" IS ?");
}

QStringList Dialect::CreateTable(const QString& schema, const TableDef& table) const {
    QStringList columns;
    for (const ColumnDef& column : table.columns) {
        QString text = Quote(column.name) + QLatin1Char(' ') + ColumnType(column);
        if (column.notNull)
            text += QLatin1String(" NOT NULL");
        columns << text;
    }
    columns << HiddenColumns();
    QStringList statements;
    statements
        << QStringLiteral("CREATE TABLE %1 (%2)").arg(Table(schema, table.name), columns.join(QLatin1String(", ")));
    for (const IndexDef& index : table.indexes)
        statements << CreateIndex(schema, table.name, index);
    return statements;
}

QStringList SqliteDialect::CreateMemoryTable(const QString& schema, const TableDef& table) const {
    QStringList parts;
    for (const ColumnDef& column : table.columns)
        parts << Quote(column.name) + QLatin1Char(' ') + ColumnType(column) +
                     (column.notNull ? QLatin1String(" NOT NULL") : QLatin1String(""));
    parts << HiddenColumns();
    QStringList indexes;
    for (const IndexDef& index : table.indexes) {
        if (!index.unique) {
            indexes << CreateIndex(schema, table.name, index);
            continue;
        }
        QStringList fields;
        for (const IndexField& field : index.fields)
            fields << Quote(field.name) + (field.descending ? QLatin1String(" DESC") : QLatin1String(""));
        parts << QStringLiteral("UNIQUE (%1)").arg(fields.join(QLatin1String(", ")));
    }
    return QStringList{
               QStringLiteral("CREATE TABLE %1 (%2)").arg(Table(schema, table.name), parts.join(QLatin1String(", ")))} +
           indexes;
}

QString Dialect::NextAutoIncValue(const QString& table, const QString& column) const {
    // One statement under the data set's write lock: no other copy inserts in between.
    return QStringLiteral("(SELECT COALESCE(MAX(%1), 0) + 1 FROM %2)").arg(column, table);
}

QString Dialect::RoundHalfAway(const QString& expression, const QString& scale) const {
    const QString e = QStringLiteral("(%1)").arg(expression);
    // trunc(e * scale - 0.5) of a negative e is -trunc(|e| * scale + 0.5)
    // exactly, so the sign times the rounded magnitude gives the same double
    // as the two cases would, with the expression written twice instead of
    // three times.
    return QStringLiteral("(sign(%1) * %2 / %3)")
        .arg(e, Truncate(QStringLiteral("abs%1 * %2 + 0.5").arg(e, scale)), scale);
}

QString Dialect::OrderTerm(const QString& expression, bool descending) const {
    return expression + (descending ? QLatin1String(" DESC") : QLatin1String(" ASC"));
}

QString Dialect::UpperContains(const QString& expression) const {
    return Upper(expression) + QLatin1String(" LIKE ?") + QLatin1String(kLikeEscapeClause);
}

QString Dialect::UnfoldedContains(const QString& expression) const {
    return expression + QLatin1String(" LIKE ?") + QLatin1String(kLikeEscapeClause);
}

Value Dialect::UpperContainsParameter(const QString& upperText) const {
    return Value(ContainsLikePattern(upperText));
}

QString Dialect::PrefixEquals(const QString& expression) const {
    return QStringLiteral("substr(%1, 1, ?) = ?").arg(expression);
}

QString SqliteDialect::ColumnType(const ColumnDef& column) const {
    switch (column.type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::Date:
    case ColumnType::Boolean:
    case ColumnType::AutoInc:
        return QStringLiteral("INTEGER");
    case ColumnType::Float:
    case ColumnType::Time:
    case ColumnType::DateTime:
        return QStringLiteral("REAL");
    case ColumnType::Text:
    case ColumnType::Memo:
        return QStringLiteral("TEXT");
    case ColumnType::Blob:
        return QStringLiteral("BLOB");
    }
    return QStringLiteral("BLOB");
}

QString SqliteDialect::CreateIndex(const QString& schema, const QString& table, const IndexDef& index) const {
    QStringList fields;
    for (const IndexField& field : index.fields)
        fields << Quote(field.name) + (field.descending ? QLatin1String(" DESC") : QLatin1String(""));
    // The tables name their indexes per table, while the engine's index names
    // are per database: the table's name goes into each.
    return QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)")
        .arg(index.unique ? QStringLiteral("UNIQUE ") : QString(),
             Quote(schema) + QLatin1Char('.') +
                 Quote(table + QLatin1Char('_') + (index.name.isEmpty() ? QStringLiteral("PRIMARY") : index.name)),
             Quote(table), fields.join(QLatin1String(", ")));
}

QString SqliteDialect::Truncate(const QString& expression) const {
    // A cast of a real to an integer drops the fraction toward zero.
    return QStringLiteral("CAST((%1) AS INTEGER)").arg(expression);
}

QString SqliteDialect::RoundHalfAway(const QString& expression, const QString& scale) const {
    // To a whole number the scaling is the identity: a sum of cents rounds
    // every row of a list, so it is left out.
    if (scale == QLatin1String("1.0"))
        return QStringLiteral("round(%1)").arg(expression);
    return QStringLiteral("(round((%1) * %2) / %2)").arg(expression, scale);
}

QString SqliteDialect::Upper(const QString& expression) const {
    return QStringLiteral("orvel_upper(%1)").arg(expression);
}

QString SqliteDialect::UpperContains(const QString& expression) const {
    return QStringLiteral("orvel_upper_contains(%1, ?)").arg(expression);
}

QString SqliteDialect::TableExistsQuery(const QString& schema) const {
    return QStringLiteral("SELECT 1 FROM %1.sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE")
        .arg(Quote(schema));
}

QString SqliteDialect::TableNamesQuery(const QString& schema) const {
    return QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'").arg(Quote(schema));
}

} // namespace orvel::store
