#include "data/settings/settings_tables.h"

#include "data/data_log.h"

namespace orvel {

namespace {

const QString kKey = QStringLiteral("KENTTAID");
const QString kValue = QStringLiteral("ARVO");
const QString kTransaction = QStringLiteral("TAPAHTUMA");

store::TableDef KeyValueTable(const QString& name, store::ColumnDef value) {
    store::TableDef table;
    table.name = name;
    table.columns = {store::IntegerColumn(kKey, true), std::move(value), store::IntegerColumn(kTransaction)};
    table.indexes = {store::MakeIndex(QString(), kKey, true, true)};
    return table;
}

// Writes one key-value row; the value is set by the caller's function.
template <typename SetValue> int WriteKeyRow(TVEK3Table& table, std::int32_t key, SetValue setValue) {
    store::Cursor& cursor = table.VEKTable;
    try {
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
        cursor.FieldByName(kKey).SetInteger(key);
        setValue(cursor.FieldByName(kValue));
        cursor.FieldByName(kTransaction).SetInteger(table.Database != nullptr ? table.Database->CurrentTransaction : 0);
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
    if (const store::TableDef* definition = table.TableDefinition(); definition != nullptr && table.Database != nullptr)
        table.Database->Connection().EnsureTable(*definition);
    table.VEKTable.Open();
}

} // namespace

store::TableDef SetupascTableDef() {
    return KeyValueTable(QStringLiteral("SETUPASC"), store::TextColumn(kValue, 250));
}

store::TableDef SetupintTableDef() {
    return KeyValueTable(QStringLiteral("SETUPINT"), store::IntegerColumn(kValue));
}

store::TableDef SetupdbTableDef() {
    store::TableDef table;
    table.name = QStringLiteral("SETUPDB");
    table.columns = {store::IntegerColumn(QStringLiteral("VERSIO")),
                     store::TextColumn(QStringLiteral("YRITYSNIMI"), 45),
                     store::TextColumn(QStringLiteral("LASKUTUSNIMI"), 45)};
    return table;
}

TDA3Setupasc::TDA3Setupasc(TVEK3Database* database, bool openNow) : TVEK3Table(database) {
    InitNames(true);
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

const store::TableDef* TDA3Setupasc::TableDefinition() const {
    static const store::TableDef definition = SetupascTableDef();
    return &definition;
}

TDA3Setupint::TDA3Setupint(TVEK3Database* database, bool openNow) : TVEK3Table(database) {
    InitNames(true);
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

const store::TableDef* TDA3Setupint::TableDefinition() const {
    static const store::TableDef definition = SetupintTableDef();
    return &definition;
}

int TDB3Setupasc::WriteValue(std::int32_t key, const QString& text) {
    return WriteKeyRow(*this, key, [&text](store::Field field) { field.SetString(text); });
}

QString TDB3Setupasc::ReadValue(std::int32_t key) {
    return GotoId(key) ? VEKTable.FieldByName(kValue).AsString() : QString();
}

int TDB3Setupint::WriteValue(std::int32_t key, std::int32_t value) {
    return WriteKeyRow(*this, key, [value](store::Field field) { field.SetInteger(value); });
}

std::int32_t TDB3Setupint::ReadValue(std::int32_t key) {
    return GotoId(key) ? VEKTable.FieldByName(kValue).AsInteger() : 0;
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
    static const store::TableDef definition = SetupdbTableDef();
    return &definition;
}

DatabaseInformation DatabaseInformationTable::Read() {
    DatabaseInformation information;
    if (!VEKTable.Active()) {
        if (!TableExists())
            return information;
        VEKTable.Open();
    }
    VEKTable.First();
    if (VEKTable.Eof())
        return information;
    information.version = VEKTable.FieldByName(QStringLiteral("VERSIO")).AsInteger();
    information.companyName = VEKTable.FieldByName(QStringLiteral("YRITYSNIMI")).AsString();
    information.invoicingName = VEKTable.FieldByName(QStringLiteral("LASKUTUSNIMI")).AsString();
    return information;
}

void DatabaseInformationTable::Write(const DatabaseInformation& information) {
    if (!VEKTable.Active()) {
        Database->Connection().EnsureTable(*TableDefinition());
        VEKTable.Open();
    }
    VEKTable.First();
    if (VEKTable.Eof())
        VEKTable.Append();
    else
        VEKTable.Edit();
    try {
        VEKTable.FieldByName(QStringLiteral("VERSIO")).SetInteger(information.version);
        VEKTable.FieldByName(QStringLiteral("YRITYSNIMI")).SetString(information.companyName);
        VEKTable.FieldByName(QStringLiteral("LASKUTUSNIMI")).SetString(information.invoicingName);
        VEKTable.Post();
    } catch (...) {
        VEKTable.Cancel();
        throw;
    }
}

} // namespace orvel
