#pragma once

#include "data/frames/table_frame.h"
#include "data/registers/register_kind.h"
#include "platform/store/schema.h"

#include <QString>

#include <stdexcept>

namespace orvel {

// Common part of the register table modules (the TDA3 classes): the names of
// the register kind and the table's declaration, so that the store creates a
// missing table with its indexes. The TDB3 classes add the column mapping.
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

// Creates the module's table when missing and opens it, without the frame's
// message 13 (the table modules' open flag).
void OpenTableDirect(TVEK3Table& table);

// The row object handed to a module, as the module's class; throws
// std::invalid_argument for an object of another class.
template <typename T> T& RowAs(DA3OrvelDbObj* object) {
    auto* row = dynamic_cast<T*>(object);
    if (row == nullptr) {
        throw std::invalid_argument("row object of another table");
    }
    return *row;
}

// A register table's declaration: the given columns, then TILA (unless the
// table has none) and TAPAHTUMA.
store::TableDef RegisterTableDef(const char* name, QList<store::ColumnDef> columns, QList<store::IndexDef> indexes,
                                 bool hasTila = true);

// A message in the plain box of the program (OK, no caption of its own), where
// an operation's exception text is shown.
void ShowPlainMessage(const QString& text);

// The columns of a module's current row (or its edit buffer) by name.
class RegisterRow {
public:
    explicit RegisterRow(TVEK3Table& table) : table_(table) {}
    store::Field operator[](const char* name) { return table_.VEKTable.FieldByName(QString::fromLatin1(name)); }

    // Record id from the key column, TILA and TAPAHTUMA (a table without TILA: use ReadNoState).
    void ReadBase(DA3OrvelDbObj& object, const char* keyField);
    // The key column and TILA from the object; TAPAHTUMA := the database's current transaction.
    void WriteBase(const DA3OrvelDbObj& object, const char* keyField);
    void ReadNoState(DA3OrvelDbObj& object, const char* keyField);
    void WriteNoState(const DA3OrvelDbObj& object, const char* keyField);
    // TAPAHTUMA := the database's current transaction.
    void StampTransaction();

private:
    TVEK3Table& table_;
};

// Bit 0 of an option column.
inline bool OptionBit0(std::int32_t options) {
    return (options & 1) != 0;
}

} // namespace orvel
