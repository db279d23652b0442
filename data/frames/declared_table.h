#pragma once

#include "data/frames/table_declaration.h"
#include "data/frames/table_frame.h"

#include <stdexcept>
#include <utility>

namespace orvel {

// A table module whose row object, fields and definition come from its
// declaration: CreateDataObject makes a Row, ReadFields and WriteFields follow
// the bindings (the stamp column gets Database->CurrentTransaction), and the
// table is created from the declaration when missing. A module overrides
// ReadFields or WriteFields only for a special rule and calls these first or
// last; its hand-written fields go through Column(name), which faults on a name
// the declaration does not have.
//
// Base is TVEK3Table or a frame derived from it (RegisterTableModule); its
// constructor gets the remaining arguments.
template <typename RowT, typename Base = TVEK3Table> class DeclaredTable : public Base {
public:
    using Row = RowT;

    template <typename... Args>
    explicit DeclaredTable(const TableDeclaration<Row>& declaration, Args&&... args)
        : Base(std::forward<Args>(args)...), declaration_(declaration) {}

    DA3OrvelDbObj* CreateDataObject() override { return new Row(); }
    void ReadFields(DA3OrvelDbObj* object) override { declaration_.Read(RowOf(object), this->VEKTable); }
    void WriteFields(DA3OrvelDbObj* object) override {
        declaration_.Write(RowOf(object), this->VEKTable,
                           this->Database != nullptr ? this->Database->CurrentTransaction : 0);
    }
    const store::TableDef* TableDefinition() const override { return &declaration_.Definition(); }
    const TableDeclaration<Row>& Declaration() const { return declaration_; }

    // The row object handed to the module; throws std::invalid_argument for an
    // object of another class (the record operations report it as a failure).
    static Row& RowOf(DA3OrvelDbObj* object) {
        auto* row = dynamic_cast<Row*>(object);
        if (row == nullptr)
            throw std::invalid_argument("row object of another table");
        return *row;
    }

protected:
    // A declared column of the current row or edit buffer.
    store::Field Column(const char* name) { return declaration_.Field(this->VEKTable, QString::fromLatin1(name)); }

private:
    const TableDeclaration<Row>& declaration_;
};

// Faults unless the module's table name is its definition's and its KeyField
// and CodeField name declared columns. Module constructors call it after
// InitNames(true).
void RequireDeclaredNames(const TVEK3Table& table, const store::TableDef& definition);

} // namespace orvel
