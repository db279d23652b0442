/*
 * Builds column names and comma-separated column lists for SQL texts.
 */
#include "data/frames/sql_names.h"

#include <QStringList>

namespace orvel {

QString SqlColumn(QStringView alias, const char* column) {
    // An empty alias would give ".A", so SqlColumnList tests for that before calling.
    return alias.toString() + u'.' + QLatin1String(column);
}

QString SqlColumnList(std::initializer_list<const char*> columns, QStringView alias) {
    QStringList names;
    for (const char* column : columns)
        names << (alias.isEmpty() ? QString::fromLatin1(column) : SqlColumn(alias, column));
    return names.join(QStringLiteral(", "));
}

} // namespace orvel
