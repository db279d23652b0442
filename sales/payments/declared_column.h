#pragma once

#include "platform/store/connection.h"

#include <QString>

namespace orvel {

// The quoted column of a declared table, by its declared name, for the
// statements the payment reads and writes build. A name the table does not
// declare throws (store::TableDef::DeclaredColumnIndex) rather than reading
// another column.
inline const QString& DeclaredColumnSql(const store::TableLayout& layout, const QString& name) {
    return layout.quotedColumns.at(layout.definition->DeclaredColumnIndex(name));
}

} // namespace orvel
