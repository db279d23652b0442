/*
 * Implements a table module whose names come from a TableNames record: the constructor sets them,
 * runs the name check against the definition and then opens the table if asked.
 */
#include "data/offers/named_table.h"

#include "data/registers/register_tables_base.h"

namespace orvel {

// Only the address of definition is kept, so it must outlive the module.
NamedTableModule::NamedTableModule(const TableNames& names, TVEK3Database* database, bool open,
                                   const store::TableDef& definition)
    : TVEK3Table(database), names_(names), definition_(&definition) {
    InitNames(true);
    RequireDeclaredNames(*this, definition);
    if (open)
        OpenTableDirect(*this);
}

void NamedTableModule::InitNames(bool set) {
    ClearNames();
    if (set) {
        KeyField = QString::fromLatin1(names_.keyField);
        CodeField = QString::fromLatin1(names_.codeField);
        SetTableName(QString::fromLatin1(names_.tableName));
        Caption = QString::fromUtf8(names_.caption);
    }
}

} // namespace orvel
