/*
 * Checks table declarations and supplies the conversions and test values that column bindings use.
 * A failed check ends in TableDeclarationFault, which logs and then aborts or throws; since it
 * never returns, the checks need no error path after it.
 */
#include "data/frames/table_declaration.h"

#include "core/money.h"

#include <QLoggingCategory>
#include <QSet>

#include <cstdlib>

namespace orvel {

namespace {
Q_LOGGING_CATEGORY(lcDeclaration, "orvel.data.declaration")
}

void TableDeclarationFault(const QString& table, const QString& text) {
    const QString message = QStringLiteral("table %1: %2").arg(table, text);
    // Logged first, so the message is out before an abort ends the process.
    qCCritical(lcDeclaration).noquote() << message;
#ifndef NDEBUG
    std::abort();
#else
    throw TableDeclarationError(message.toStdString());
#endif
}

void CheckTableDefinition(const store::TableDef& definition) {
    // Checked before the columns, because the later messages quote the table name.
    if (definition.name.isEmpty())
        TableDeclarationFault(QStringLiteral("?"), QStringLiteral("no table name"));
    QSet<QString> seen;
    for (const store::ColumnDef& column : definition.columns) {
        // Upper-cased keys make "Tunnus" and "TUNNUS" the same column, and let the index fields
        // below match in any case.
        const QString key = column.name.toUpper();
        if (seen.contains(key))
            TableDeclarationFault(definition.name, QStringLiteral("column %1 declared twice").arg(column.name));
        seen.insert(key);
        if (column.type == store::ColumnType::Text && column.size <= 0)
            TableDeclarationFault(definition.name, QStringLiteral("text column %1 without a size").arg(column.name));
    }
    // Runs after the column loop, since seen must hold every column before an index field can be
    // called undeclared.
    for (const store::IndexDef& index : definition.indexes)
        for (const store::IndexField& field : index.fields)
            if (!seen.contains(field.name.toUpper()))
                TableDeclarationFault(definition.name,
                                      QStringLiteral("index %1 names no column %2").arg(index.name, field.name));
}

void RequireDeclaredColumns(const store::TableDef& definition, const QString& fieldList, const char* what) {
    for (const QString& name : store::SplitFieldList(fieldList))
        if (definition.ColumnIndex(name) < 0)
            TableDeclarationFault(definition.name,
                                  QStringLiteral("%1 names no column %2").arg(QLatin1String(what), name));
}

namespace declaration_detail {

QString FillText(int seed, int size) {
    // The seed stands near the front so that it survives the cut: seed 7 with size 3 gives "Ä7t".
    // Size 0 means no cut, as Memo asks for.
    QString text = QStringLiteral("Ä%1teksti").arg(seed);
    return size > 0 ? text.left(size) : text;
}

QString ShowValue(const QString& value) {
    return QLatin1Char('"') + value + QLatin1Char('"');
}
QString ShowValue(const QByteArray& value) {
    return QString::fromLatin1(value.toHex());
}
QString ShowValue(double value) {
    // With 17 significant digits two different doubles never print alike, so a small round-trip
    // difference stays visible.
    return QString::number(value, 'g', 17);
}
QString ShowValue(std::int64_t value) {
    return QString::number(value);
}
QString ShowValue(bool value) {
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

// The stored value has 16 bits, so the column can hold only -327.68 to 327.67.
std::int16_t ToHundredths(double value) {
    return DecimalToShort(value, 2);
}
double FromHundredths(std::int32_t stored) {
    return ShortToDecimal(static_cast<std::int16_t>(stored), 2);
}

} // namespace declaration_detail

} // namespace orvel
