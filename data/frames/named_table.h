#pragma once

#include "data/frames/declared_table.h"
#include "data/frames/table_frame.h"

namespace orvel {

// The four names a table module gives its table: KeyField and CodeField are
// column lists joined by ";".
struct TableNames {
    const char* tableName;
    const char* keyField;
    const char* codeField;
    const char* caption;
};

// Creates the module's table when missing and opens it, without the frame's
// message 13 (the table modules' open flag).
void OpenTableDirect(TVEK3Table& table);

// A table module with fixed names over a table definition, from which the
// store creates a missing table: the common part of the table modules (the
// TDA3 classes) of the offer, payment and party families.
class NamedTableModule : public TVEK3Table {
public:
    // database null: the session's. open: opens the table at once; a failure
    // throws the store's error without a message.
    NamedTableModule(const TableNames& names, TVEK3Database* database, bool open, const store::TableDef& definition);

    void InitNames(bool set) override;
    const store::TableDef* TableDefinition() const override { return &definition_; }

private:
    TableNames names_;
    // A copy of the module's own: a definition brought to the settings of the
    // time the module was made stays as it was while the module lives.
    store::TableDef definition_;
};

// A module over its declaration. definition: the table as created, when it
// differs from the declaration's (column widths from the settings).
template <typename Row> class NamedTable : public DeclaredTable<Row, NamedTableModule> {
public:
    NamedTable(const TableNames& names, const TableDeclaration<Row>& declaration, TVEK3Database* database, bool open)
        : NamedTable(names, declaration, database, open, declaration.Definition()) {}
    NamedTable(const TableNames& names, const TableDeclaration<Row>& declaration, TVEK3Database* database, bool open,
               const store::TableDef& definition)
        : DeclaredTable<Row, NamedTableModule>(declaration, names, database, open, definition) {}
    const store::TableDef* TableDefinition() const override { return NamedTableModule::TableDefinition(); }
};

} // namespace orvel
