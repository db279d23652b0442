/*
 * Declares the columns of three settings tables and reads and writes their rows. Two of them hold
 * one value per key and share WriteKeyRow, which turns a failure into a return code; the third
 * holds a single row without a key and lets its errors through. The declarations serve both to
 * create a missing table and to move values between row and cursor. The key tables must be open
 * before a value is read or written, while the single-row table opens itself.
 */
#include "data/settings/settings_tables.h"

#include "data/data_log.h"

namespace orvel {

namespace {

const QString kKey = QStringLiteral("KENTTAID");

// Writes one key-value row through the module's declaration.
template <typename Table, typename Row> int WriteKeyRow(Table& table, const Row& row) {
    const std::int32_t key = row.RecordId;
    store::Cursor& cursor = table.VEKTable;
    try {
        // A failure while finding the row or entering the edit state returns without a Cancel;
        // only the second stage below has a pending row to drop.
        if (table.GotoId(key)) {
            try {
                cursor.Edit();
            } catch (const store::StoreError& error) {
                table.VEKTableEditError(error);
                throw;
            }
        } else {
            cursor.Append();
        }
    } catch (...) {
        LogSwallowed("WriteKeyRow", QString());
        return 1;
    }
    try {
        table.Declaration().Write(row, cursor, table.Database != nullptr ? table.Database->CurrentTransaction : 0);
        try {
            cursor.Post();
        } catch (const store::StoreError& error) {
            table.VEKTablePostError(error);
            throw;
        }
        return 0;
    } catch (...) {
        LogSwallowed("WriteKeyRow", QString());
        // Neither a half-made row nor a held lock may outlive a failed write.
        try {
            // Cancel is called only while a row is still pending, and its own failure is logged,
            // so the caller still gets 1 instead of an exception.
            if (cursor.State() == store::CursorState::Insert || cursor.State() == store::CursorState::Edit)
                cursor.Cancel();
        } catch (...) {
            LogSwallowed("WriteKeyRow", QString());
        }
        return 1;
    }
}

void OpenNow(TVEK3Table& table, bool openNow) {
    if (!openNow || table.VEKTable.Active())
        return;
    // The table is created before it is opened, since a new database does not have it yet. A table
    // object without a database or a definition goes straight to Open.
    if (const store::TableDef* definition = table.TableDefinition(); definition != nullptr && table.Database != nullptr)
        table.Database->Connection().EnsureTable(*definition);
    table.VEKTable.Open();
}

} // namespace

const TableDeclaration<DO3Setupasc>& SetupascDeclaration() {
    using R = DO3Setupasc;
    using C = Columns<R>;
    // Built on the first call and kept for the rest of the run, so the references handed out stay
    // valid.
    static const TableDeclaration<R> table(
        "SETUPASC", {C::Key("KENTTAID", kNoSequence), C::Text("ARVO", 250, &R::ARVO), C::Stamp()},
        {store::MakeIndex(QString(), kKey, true, true)});
    return table;
}

const TableDeclaration<DO3Setupint>& SetupintDeclaration() {
    using R = DO3Setupint;
    using C = Columns<R>;
    static const TableDeclaration<R> table("SETUPINT",
                                           {C::Key("KENTTAID", kNoSequence), C::Integer("ARVO", &R::ARVO), C::Stamp()},
                                           {store::MakeIndex(QString(), kKey, true, true)});
    return table;
}

const TableDeclaration<DatabaseInformation>& SetupdbDeclaration() {
    using R = DatabaseInformation;
    using C = Columns<R>;
    static const TableDeclaration<R> table("SETUPDB", {C::Integer("VERSIO", &R::version),
                                                       C::Text("YRITYSNIMI", 45, &R::companyName),
                                                       C::Text("LASKUTUSNIMI", 45, &R::invoicingName)});
    return table;
}

store::TableDef SetupascTableDef() {
    return SetupascDeclaration().Definition();
}

store::TableDef SetupintTableDef() {
    return SetupintDeclaration().Definition();
}

store::TableDef SetupdbTableDef() {
    return SetupdbDeclaration().Definition();
}

TDA3Setupasc::TDA3Setupasc(TVEK3Database* database, bool openNow) : DeclaredTable(SetupascDeclaration(), database) {
    // The names must be set before OpenNow, which opens the table under the name given here. In a
    // constructor the call reaches this class's InitNames, even while a derived TDB3Setupasc is
    // being made.
    InitNames(true);
    RequireDeclaredNames(*this, Declaration().Definition());
    OpenNow(*this, openNow);
}

void TDA3Setupasc::InitNames(bool set) {
    ClearNames();
    if (!set)
        return;
    KeyField = kKey;
    Caption = QStringLiteral("Teksti määritys");
    SetTableName(QStringLiteral("SETUPASC"));
}

TDA3Setupint::TDA3Setupint(TVEK3Database* database, bool openNow) : DeclaredTable(SetupintDeclaration(), database) {
    InitNames(true);
    RequireDeclaredNames(*this, Declaration().Definition());
    OpenNow(*this, openNow);
}

void TDA3Setupint::InitNames(bool set) {
    ClearNames();
    if (!set)
        return;
    KeyField = kKey;
    Caption = QStringLiteral("Numero määritys");
    SetTableName(QStringLiteral("SETUPINT"));
}

int TDB3Setupasc::WriteValue(std::int32_t key, const QString& text) {
    DO3Setupasc row;
    row.RecordId = key;
    row.ARVO = text;
    return WriteKeyRow(*this, row);
}

QString TDB3Setupasc::ReadValue(std::int32_t key) {
    if (!GotoId(key))
        return QString();
    DO3Setupasc row;
    Declaration().Read(row, VEKTable);
    return row.ARVO;
}

int TDB3Setupint::WriteValue(std::int32_t key, std::int32_t value) {
    DO3Setupint row;
    row.RecordId = key;
    row.ARVO = value;
    return WriteKeyRow(*this, row);
}

std::int32_t TDB3Setupint::ReadValue(std::int32_t key) {
    if (!GotoId(key))
        return 0;
    DO3Setupint row;
    Declaration().Read(row, VEKTable);
    return row.ARVO;
}

DatabaseInformationTable::DatabaseInformationTable(TVEK3Database* database) : TVEK3Table(database) {
    InitNames(true);
}

void DatabaseInformationTable::InitNames(bool set) {
    ClearNames();
    if (!set)
        return;
    Caption = QStringLiteral("Tietokannan tiedot");
    SetTableName(QStringLiteral("SETUPDB"));
}

const store::TableDef* DatabaseInformationTable::TableDefinition() const {
    return &SetupdbDeclaration().Definition();
}

DatabaseInformation DatabaseInformationTable::Read() {
    DatabaseInformation information;
    if (!VEKTable.Active()) {
        // A missing table is not created here: reading leaves the database as it is and gives
        // version 0 and empty names.
        if (!TableExists())
            return information;
        VEKTable.Open();
    }
    VEKTable.First();
    if (VEKTable.Eof())
        return information;
    SetupdbDeclaration().Read(information, VEKTable);
    return information;
}

void DatabaseInformationTable::Write(const DatabaseInformation& information) {
    if (!VEKTable.Active()) {
        Database->Connection().EnsureTable(*TableDefinition());
        VEKTable.Open();
    }
    // Going to the first row tells whether the table is empty. A row found there is edited, so a
    // repeated Write updates it instead of adding another.
    VEKTable.First();
    if (VEKTable.Eof())
        VEKTable.Append();
    else
        VEKTable.Edit();
    try {
        // The 0 stands where the key tables pass their transaction number; this table has no
        // column for it.
        SetupdbDeclaration().Write(information, VEKTable, 0);
        VEKTable.Post();
    } catch (...) {
        // Drops the pending row so that the cursor is not left in edit or insert state; the caller
        // still gets the error.
        VEKTable.Cancel();
        throw;
    }
}

} // namespace orvel
