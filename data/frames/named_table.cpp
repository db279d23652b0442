/*
 * Gives a table module its fixed names and opens its table on request. The constructor sets the
 * names, checks them and opens last, so a wrong name stops it before the table is touched.
 */
#include "data/frames/named_table.h"

namespace orvel {

NamedTableModule::NamedTableModule(const TableNames& names, TVEK3Database* database, bool open,
                                   const store::TableDef& definition)
    : TVEK3Table(database), names_(names), definition_(definition) {
    InitNames(true);
    RequireDeclaredNames(*this, definition);
    if (open)
        OpenTableDirect(*this);
}

void OpenTableDirect(TVEK3Table& table) {
    if (table.VEKTable.Active()) {
        return;
    }
    // Called from the constructor, TableDefinition resolves to NamedTableModule's version, so the
    // module's own copy creates the table.
    if (const store::TableDef* definition = table.TableDefinition(); definition != nullptr && table.Database) {
        table.Database->Connection().EnsureTable(*definition);
    }
    table.VEKTable.Open();
}

void NamedTableModule::InitNames(bool set) {
    ClearNames();
    if (set) {
        KeyField = QString::fromLatin1(names_.keyField);
        CodeField = QString::fromUtf8(names_.codeField);
        SetTableName(QString::fromLatin1(names_.tableName));
        Caption = QString::fromUtf8(names_.caption);
    }
}

} // namespace orvel
