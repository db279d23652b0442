#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/declared_table.h"
#include "data/frames/table_frame.h"
#include "platform/store/schema.h"

#include <QString>

#include <cstdint>

namespace orvel {

// The settings tables: one row per key (KENTTAID), its value in ARVO, the
// transaction that last wrote it in TAPAHTUMA. SETUPASC holds texts (at most
// 250 characters), SETUPINT 32-bit integers; the key spaces are separate.
// Rows are never deleted; a key without a row reads as empty or 0. Both
// tables are created when missing, on their first open.
store::TableDef SetupascTableDef();
store::TableDef SetupintTableDef();

class DO3Setupasc;
const TableDeclaration<DO3Setupasc>& SetupascDeclaration();

// One row of SETUPASC (RecordId = KENTTAID).
class DO3Setupasc : public DeclaredRow<DO3Setupasc, &SetupascDeclaration> {
public:
    QString ARVO; // 250
};

class DO3Setupint;
const TableDeclaration<DO3Setupint>& SetupintDeclaration();

// One row of SETUPINT (RecordId = KENTTAID).
class DO3Setupint : public DeclaredRow<DO3Setupint, &SetupintDeclaration> {
public:
    std::int32_t ARVO = 0;
};

class TDA3Setupasc : public DeclaredTable<DO3Setupasc> {
public:
    // database null: the session's. openNow opens the table when it is closed;
    // a failure throws the engine's error without a message.
    explicit TDA3Setupasc(TVEK3Database* database = nullptr, bool openNow = false);
    void InitNames(bool set) override;
};

class TDA3Setupint : public DeclaredTable<DO3Setupint> {
public:
    explicit TDA3Setupint(TVEK3Database* database = nullptr, bool openNow = false);
    void InitNames(bool set) override;
};

// Reads and writes one key. WriteValue: 0 written, 1 failed; the row of the
// key is updated under its record lock or appended, ARVO and TAPAHTUMA (the
// database's current transaction) written. On failure an appended row is
// dropped and an edited row released; an engine error of edit or post has
// been shown (lock, duplicate key). The table must be open.
class TDB3Setupasc : public TDA3Setupasc {
public:
    using TDA3Setupasc::TDA3Setupasc;

    int WriteValue(std::int32_t key, const QString& text);
    // Empty when the key has no row.
    QString ReadValue(std::int32_t key);
};

class TDB3Setupint : public TDA3Setupint {
public:
    using TDA3Setupint::TDA3Setupint;

    int WriteValue(std::int32_t key, std::int32_t value);
    // 0 when the key has no row.
    std::int32_t ReadValue(std::int32_t key);
};

// The database's own information: its version and the two company names. They
// come with the company group and no settings save writes them. One row in
// SETUPDB; kept apart from the key tables so that no settings key can collide.
struct DatabaseInformation {
    int version = 0;
    QString companyName;   // up to 45 characters
    QString invoicingName; // up to 45 characters
};

store::TableDef SetupdbTableDef();
// A side table without a key: the information itself is the row.
const TableDeclaration<DatabaseInformation>& SetupdbDeclaration();

// No row objects: CreateDataObject returns null; Read and Write take the
// information.
class DatabaseInformationTable : public TVEK3Table {
public:
    explicit DatabaseInformationTable(TVEK3Database* database = nullptr);
    void InitNames(bool set) override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return nullptr; }
    void ReadFields(DA3OrvelDbObj*) override {}
    void WriteFields(DA3OrvelDbObj*) override {}
    const store::TableDef* TableDefinition() const override;

    // The first row; empty information when the table or the row is missing.
    DatabaseInformation Read();
    // Writes the one row (appends it when there is none). Throws store::StoreError.
    void Write(const DatabaseInformation& information);
};

} // namespace orvel
