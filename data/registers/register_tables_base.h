#pragma once

#include "data/frames/declared_table.h"
#include "data/frames/named_table.h"
#include "data/frames/table_frame.h"
#include "data/registers/register_kind.h"
#include "platform/store/schema.h"

#include <QString>

namespace orvel {

// Common part of the register table modules (the TDA3 classes): the names of
// the register kind and the table's definition, so that the store creates a
// missing table with its indexes. The key and code fields of the kind must be
// declared columns (RequireDeclaredNames).
class RegisterTableModule : public TVEK3Table {
public:
    // database null: the session's. open: opens the table at once with the
    // engine's own open; a failure throws the store's error without a message.
    RegisterTableModule(RegisterKind kind, const store::TableDef& definition, TVEK3Database* database, bool open);

    void InitNames(bool set) override;
    const store::TableDef* TableDefinition() const override { return &definition_; }
    RegisterKind Kind() const { return kind_; }

protected:
    RegisterKind kind_;
    const store::TableDef& definition_;
};

// A register module over its declaration (data/frames/table_declaration.h).
template <typename Row> class RegisterTable : public DeclaredTable<Row, RegisterTableModule> {
public:
    RegisterTable(RegisterKind kind, const TableDeclaration<Row>& declaration, TVEK3Database* database, bool open)
        : DeclaredTable<Row, RegisterTableModule>(declaration, kind, declaration.Definition(), database, open) {}
};

// The module of one register, its kind and declaration fixed:
//   using TDA3Maksehto = RegisterTableOf<DO3Maksehto, RegisterKind::Maksehto, &MaksehtoDeclaration>;
// database null: the session's; open: opened at once (RegisterTableModule).
template <typename Row, RegisterKind Kind, const TableDeclaration<Row>& (*Declare)()>
class RegisterTableOf : public RegisterTable<Row> {
public:
    explicit RegisterTableOf(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable<Row>(Kind, Declare(), database, open) {}
};

// A message in the plain box of the program (OK, no caption of its own), where
// an operation's exception text is shown.
void ShowPlainMessage(const QString& text);

} // namespace orvel
