/*
 * Holds a module's table name, ignoring case, and its key and code columns to the definition, and
 * reports a differing name through TableDeclarationFault.
 */
#include "data/frames/declared_table.h"

namespace orvel {

void RequireDeclaredNames(const TVEK3Table& table, const store::TableDef& definition) {
    if (table.TableName.compare(definition.name, Qt::CaseInsensitive) != 0)
        TableDeclarationFault(definition.name, QStringLiteral("module names table %1").arg(table.TableName));
    RequireDeclaredColumns(definition, table.KeyField, "the key field");
    RequireDeclaredColumns(definition, table.CodeField, "the code field");
}

} // namespace orvel
