#pragma once

#include <QString>
#include <QStringView>

#include <initializer_list>

namespace orvel {

// Column names in the SQL texts that code outside the store builds. The header
// of a table names the columns such texts use as constants of a struct
// <TABLE>Columns, and the table's declaration declares those columns through
// the same constants: a misspelt constant fails to compile and a misspelt
// value fails the schema snapshot, instead of a search failing at run time.
// A test scans the program for SQL texts that name a column by a literal.

// "A, B, C"; with an alias "t.A, t.B, t.C".
QString SqlColumnList(std::initializer_list<const char*> columns, QStringView alias = {});

// "t.A".
QString SqlColumn(QStringView alias, const char* column);

} // namespace orvel
