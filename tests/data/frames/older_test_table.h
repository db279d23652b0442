#pragma once

// A small older-generation table, its record object and its DAO, on a store in
// a temporary directory, for the tests of the older table layer.

#include "core/settings_values.h"
#include "data/frames/older_dao.h"
#include "data/frames/older_database.h"
#include "data/frames/older_table.h"
#include "platform/store/connection.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QString>

#include <memory>
#include <stdexcept>

namespace orvel::test {

class COB1Testi : public DA3OrvelObj {
public:
    void Clear() override {
        DA3OrvelObj::Clear();
        Id = 0;
        Nimi.clear();
        Summa = 0;
        Kpl = 0;
        Pvm = 0;
    }
    std::int32_t Id = 0;
    QString Nimi;
    double Summa = 0;
    std::int16_t Kpl = 0;
    int Pvm = 0;
    // Makes WriteFields throw halfway, after the first fields are written.
    bool FailWrite = false;
};

// TESTI: Id N, Nimi A 20, Summa N, Kpl S, Pvm D; primary index on Id, a
// secondary index NimiIdx on Nimi.
inline store::TableDef TestiDefinitions() {
    store::TableDef def;
    def.columns = {store::IntegerColumn("Id"), store::TextColumn("Nimi", 20), store::FloatColumn("Summa"),
                   store::SmallIntColumn("Kpl"), store::DateColumn("Pvm")};
    def.indexes = {store::MakeIndex("VEKTableIndex1", "Id", true, true), store::MakeIndex("NimiIdx", "Nimi")};
    return def;
}

class TDB1ATesti : public TVEK1AFRTable {
public:
    TDB1ATesti(TVEK1Database* database, bool openNow) : TVEK1AFRTable(database) {
        VEKTable->Definitions = TestiDefinitions();
        InitNames(true);
        VEKTable->SetTableName(TableName);
        if (openNow && !VEKTable->Active())
            VEKTable->Open();
    }
    void InitNames(bool set) override {
        ClearNames();
        KeyField = "Id";
        Caption = "Tuote";
        TableName = "TESTI";
        if (set)
            VEKTable->DatabaseName = Settings().SalesAlias;
    }
    std::unique_ptr<DA3OrvelObj> CreateDataObject() override { return std::make_unique<COB1Testi>(); }
    void ReadFields(DA3OrvelObj* object) override {
        auto* o = static_cast<COB1Testi*>(object);
        o->Id = IntAt(0);
        o->Nimi = TextAt(1);
        o->Summa = FloatAt(2);
        o->Kpl = ShortAt(3);
        o->Pvm = DateAt(4);
    }
    void WriteFields(DA3OrvelObj* object) override {
        auto* o = static_cast<COB1Testi*>(object);
        SetIntAt(0, o->Id);
        SetTextAt(1, o->Nimi);
        if (o->FailWrite)
            throw std::runtime_error("write failed");
        SetFloatAt(2, o->Summa);
        SetShortAt(3, o->Kpl);
        SetDateAt(4, o->Pvm);
    }
};

class CDAO1Testi : public CVEK1Dao {
public:
    CDAO1Testi() = default;
    explicit CDAO1Testi(TVEK1AFRTable* table) : CVEK1Dao(table) {}
    explicit CDAO1Testi(TVEK1Database* database) { MakeTable(database); }
    std::unique_ptr<DA3OrvelObj> NewObject() override { return std::make_unique<COB1Testi>(); }
    std::unique_ptr<TVEK1AFRTable> NewTable(TVEK1Database* database) override {
        auto table = std::make_unique<TDB1ATesti>(database, false);
        table->SetIndexName("NimiIdx");
        return table;
    }
    QString GetKeyFieldName() override { return "Nimi"; }
    COB1Testi* Testi() { return static_cast<COB1Testi*>(GetObject()); }
};

// The older store of a running copy: the connection opened on directory (the
// newer store "Orvel" as main), the sales and warehouse aliases both naming
// "<directory>/myynti", the work alias "<directory>/raportti", the customer
// alias "<directory>/asiakas", and the user
// the copy's locks are taken for. The sources are put back when it goes.
class OlderStoreOn {
public:
    OlderStoreOn(const QString& directory, const QString& user) : directory_(directory) {
        QDir().mkpath(SalesDirectory());
        QDir().mkpath(WorkDirectory());
        QDir().mkpath(CustomerDirectory());
        connection.Open(directory, "Orvel", directory + "/work");
        SetOlderStoreConnectionSource([this] { return &connection; });
        SetOlderStoreAliasDirectorySource([this](const QString& alias) -> QString {
            const SettingsValues& s = Settings();
            if (alias.compare(s.SalesAlias, Qt::CaseInsensitive) == 0 ||
                alias.compare(s.WarehouseAlias, Qt::CaseInsensitive) == 0)
                return SalesDirectory();
            if (alias.compare(s.WorkAlias, Qt::CaseInsensitive) == 0)
                return WorkDirectory();
            if (alias.compare(s.CustomerAlias, Qt::CaseInsensitive) == 0)
                return CustomerDirectory();
            return {};
        });
        SetOlderStoreUserNameSource([user] { return user; });
        database = std::make_unique<TVEK1Database>(nullptr, "/verkko");
    }
    ~OlderStoreOn() {
        database.reset();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
    }
    QString SalesDirectory() const { return directory_ + "/myynti"; }
    QString WorkDirectory() const { return directory_ + "/raportti"; }
    QString CustomerDirectory() const { return directory_ + "/asiakas"; }

    // Creates TESTI and appends rows (id, name).
    void AddRows(const std::vector<std::pair<int, QString>>& rows) {
        TDB1ATesti table(database.get(), false);
        if (table.CreateTableIfMissing() != 0)
            throw std::runtime_error("TESTI not created");
        table.OpenTable();
        for (const auto& [id, name] : rows) {
            COB1Testi row;
            row.Id = id;
            row.Nimi = name;
            if (table.AppendObject(&row) != 0)
                throw std::runtime_error("row not appended");
        }
    }

private:
    QString directory_;

public:
    store::Connection connection;
    std::unique_ptr<TVEK1Database> database;
};

// The same on a fresh temporary directory.
class OlderStore {
    TempDataDir dir_;

public:
    explicit OlderStore(const QString& user = "TESTAAJA") : on(dir_.path(), user) {}
    QString path() const { return dir_.path(); }
    OlderStoreOn on;
    TVEK1Database* db() { return on.database.get(); }
    store::Connection& connection() { return on.connection; }
};

} // namespace orvel::test
