#include "data/table_catalogue.h"

#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/data_log.h"
#include "data/finance/finvoice_extras.h"
#include "data/frames/database.h"
#include "data/frames/older_database.h"
#include "data/parties/party_tables.h"
#include "data/products/material_tables.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/purchases/payment_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/registers/register_tables_staff.h"
#include "data/sales/invoice_payment_table.h"
#include "data/sales/offer_tables.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_row_log.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

#include <QSet>
#include <QStringList>

#include <map>
#include <mutex>
#include <utility>

namespace orvel {

namespace {

// An older table module's table, not opened. layout null: the table's own name.
template <class Module, class... Args>
void AddOlderTable(std::vector<DataSetTable>& tables, const char* layout, TVEK1Database* older, Args&&... args) {
    Module module(older, false, std::forward<Args>(args)...);
    DataSetTable table;
    table.definition = module.VEKTable->Definitions;
    table.definition.name = module.VEKTable->TableName();
    table.layout = layout != nullptr ? QString::fromLatin1(layout) : table.definition.name.toUpper();
    table.alias = module.VEKTable->DatabaseName;
    tables.push_back(std::move(table));
}

template <class Module> void AddNewerTable(std::vector<DataSetTable>& tables, TVEK3Database* database) {
    Module module(database, false);
    DataSetTable table;
    table.definition = *module.TableDefinition();
    table.definition.name = module.TableName;
    table.layout = table.definition.name.toUpper();
    tables.push_back(std::move(table));
}

// The data sets found complete: the connection, its database file and the
// aliases and data directories of the older tables at the time.
QString CompleteKey(store::Connection& connection) {
    const WorkstationSettings& w = WorkstationGroup();
    return QStringList{QString::number(reinterpret_cast<quintptr>(&connection), 16),
                       connection.FileOf(QStringLiteral("main")),
                       w.SalesAlias,
                       w.WarehouseAlias,
                       w.CustomerAlias,
                       w.SalesDirectory,
                       w.WarehouseDirectory,
                       w.CustomerDirectory}
        .join(QLatin1Char('\n'));
}

struct CompleteDataSets {
    std::mutex mutex;
    QSet<QString> keys;
};

CompleteDataSets& Complete() {
    static CompleteDataSets complete;
    return complete;
}

// While it lives the older sessions reach the data set's tables through the
// given connection, as they reach them in the program, also where nothing has
// told them which connection that is (a work table made before any session):
// the program's session is never made or connected for the catalogue. Sources
// that a caller installed stay in force.
class OlderTablesOn {
public:
    explicit OlderTablesOn(store::Connection& connection)
        : connection_(SetOlderStoreConnectionSource({})), user_(SetOlderStoreUserNameSource({})) {
        SetOlderStoreConnectionSource(connection_ ? connection_ : [&connection] { return &connection; });
        SetOlderStoreUserNameSource(user_ ? user_ : [&connection] { return connection.UserName(); });
    }
    ~OlderTablesOn() {
        SetOlderStoreConnectionSource(std::move(connection_));
        SetOlderStoreUserNameSource(std::move(user_));
    }
    OlderTablesOn(const OlderTablesOn&) = delete;
    OlderTablesOn& operator=(const OlderTablesOn&) = delete;

private:
    OlderStoreConnectionSource connection_;
    OlderStoreUserNameSource user_;
};

// The tables of one schema of one connection that the catalogue names.
struct SchemaTables {
    store::Connection* connection = nullptr;
    QString schema;
    std::vector<const store::TableDef*> tables;
};

// The tables of the group that the schema lacks, found with one statement
// that lists the schema's tables: a lookup per table would cost the server
// more to plan than to run. Names compare without letter case, as the
// engines match them.
std::vector<const store::TableDef*> MissingTables(const SchemaTables& group) {
    const store::RowSet found = group.connection->Query(group.connection->dialect().TableNamesQuery(group.schema));
    QSet<QString> present;
    for (const auto& row : found.rows)
        present.insert(row.at(0).ToString().toLower());
    std::vector<const store::TableDef*> missing;
    for (const store::TableDef* table : group.tables) {
        if (!present.contains(table->name.toLower()))
            missing.push_back(table);
    }
    return missing;
}

// Makes the missing tables of the group in one transaction; false when
// something could not be looked at or made (logged).
bool MakeMissingTables(const SchemaTables& group) {
    try {
        const std::vector<const store::TableDef*> missing = MissingTables(group);
        if (missing.empty())
            return true;
        QStringList made;
        store::TransactionScope transaction(*group.connection);
        for (const store::TableDef* table : missing) {
            group.connection->EnsureTable(*table, group.schema);
            made << table->name;
        }
        transaction.Commit();
        qCInfo(lcData).noquote() << "made the tables not made yet in" << group.schema << ":"
                                 << made.join(QStringLiteral(", "));
        return true;
    } catch (...) {
        LogSwallowed("making the data set's missing tables", group.schema);
        return false;
    }
}

} // namespace

std::vector<DataSetTable> DataSetTables(TVEK1Database* older, TVEK3Database* database) {
    std::vector<DataSetTable> tables;
    // Sales documents: headers, rows, comments, payments, waybills, and
    // every stage table of the stage layout by its name.
    AddOlderTable<TDB1AMyyntila>(tables, nullptr, older);
    AddOlderTable<TDB1AMyynrivi>(tables, nullptr, older);
    AddOlderTable<TDB1AMyynkomm>(tables, nullptr, older);
    AddOlderTable<TDB1AMyynsuor>(tables, nullptr, older);
    AddOlderTable<TDB1AMyynrahti>(tables, nullptr, older);
    AddOlderTable<TDB1ALaskmaks>(tables, nullptr, older);
    for (const int state :
         {SalesState::kDeliveryPermission, SalesState::kBackOrders, SalesState::kInvoicingPermission,
          SalesState::kInvoicing, SalesState::kPeriodic, SalesState::kSamples, SalesState::kProcessed}) {
        AddOlderTable<TDB1AMyynkeyt>(tables, "MYYNKEYT", older, SalesStageTableName(state));
    }
    AddOlderTable<TDB1AMyynsaat>(tables, nullptr, older);
    AddOlderTable<TDB1AMyynmaks>(tables, nullptr, older);
    for (const char* name : {kPeriodicTotalsTable, kInterestClaimsTable, kInterestTotalsTable})
        AddOlderTable<TDB1AMyynkeyt>(tables, "MYYNKEYT", older, QString::fromLatin1(name));
    // Purchases: headers, rows (also the arrival list and the rows to be
    // priced), comments, every stage table, and the posting rows of sales
    // and purchase invoices.
    AddOlderTable<TDB1AOstotila>(tables, nullptr, older);
    AddOlderTable<TDB1AOstorivi>(tables, nullptr, older);
    AddOlderTable<TDB1ATilatriv>(tables, "OSTORIVI", older);
    AddOlderTable<TDB1ASapeihin>(tables, "OSTORIVI", older);
    AddOlderTable<TDB1AOstokomm>(tables, nullptr, older);
    for (const int state :
         {PurchaseState::kWaitingForDelivery, PurchaseState::kBackOrder, PurchaseState::kWaitingForInvoice,
          PurchaseState::kProcessed, PurchaseState::kPayable, PurchaseState::kPaid}) {
        AddOlderTable<TDB1AOstokeyt>(tables, "OSTOKEYT", older, PurchaseStageTableName(state));
    }
    for (const char* name : {"MYLATILI", "OSLATILI"})
        AddOlderTable<TDB1ATilirivi>(tables, "TILIRIVI", older, QString::fromLatin1(name));
    // Products and stock.
    AddOlderTable<TDB1ATuotteet>(tables, nullptr, older);
    AddOlderTable<TDB1ATuoteryhma>(tables, nullptr, older);
    AddOlderTable<TDB1AVaraarvo>(tables, nullptr, older);
    AddOlderTable<TDB1AInventar>(tables, nullptr, older);
    AddOlderTable<TDB1AReseptit>(tables, nullptr, older);
    AddOlderTable<TDB1AResetuot>(tables, nullptr, older);
    AddOlderTable<TDB1ATuottoim>(tables, nullptr, older);
    AddOlderTable<TDB1ATuottext>(tables, nullptr, older);
    AddOlderTable<TDB1AAsiahint>(tables, nullptr, older);

    // Parties.
    AddNewerTable<TDA3Sidosdet>(tables, database);
    AddNewerTable<TDA3Asiakas>(tables, database);
    AddNewerTable<TDA3Toimitta>(tables, database);
    AddNewerTable<TDA3Sidososoite>(tables, database);
    AddNewerTable<TDA3Sidosnimi>(tables, database);
    AddNewerTable<TDA3Sidoshenk>(tables, database);
    AddNewerTable<TDA3Sidoslaji>(tables, database);
    AddNewerTable<TDA3Sidoskom>(tables, database);
    AddNewerTable<TDA3Sidoslomake>(tables, database);
    AddNewerTable<TDA3Postlista>(tables, database);
    AddNewerTable<TDA3Sidostarra>(tables, database);
    // Offers, the sales-row log, purchase payments, materials, e-invoices.
    AddNewerTable<TDA3Tarjous>(tables, database);
    AddNewerTable<TDA3Tarjousrivi>(tables, database);
    AddNewerTable<TDA3Tarjouskomm>(tables, database);
    AddNewerTable<TDA3Tarjoustext>(tables, database);
    AddNewerTable<TDA3Myyntirivilog>(tables, database);
    AddNewerTable<TDA3Myyntirividef>(tables, database);
    AddNewerTable<TDA3Ostolama>(tables, database);
    AddNewerTable<TDA3Ostosuor>(tables, database);
    AddNewerTable<TDA3Materiaali>(tables, database);
    AddNewerTable<TDA3Tuotemate>(tables, database);
    AddNewerTable<TDA3Finvoice30>(tables, database);
    // Registers.
    AddNewerTable<TDA3Alvkoodi>(tables, database);
    AddNewerTable<TDA3Kptili>(tables, database);
    AddNewerTable<TDA3Maksehto>(tables, database);
    AddNewerTable<TDA3Valuutta>(tables, database);
    AddNewerTable<TDA3Toimehto>(tables, database);
    AddNewerTable<TDA3Toimtapa>(tables, database);
    AddNewerTable<TDA3Titteli>(tables, database);
    AddNewerTable<TDA3Myynpiiri>(tables, database);
    AddNewerTable<TDA3Kiermaksu>(tables, database);
    AddNewerTable<TDA3Henkkunta>(tables, database);
    AddNewerTable<TDA3Kayttaja>(tables, database);
    AddNewerTable<TDA3Numesarj>(tables, database);
    AddNewerTable<TDA3Lomake>(tables, database);
    AddNewerTable<TDA3Lomkentta>(tables, database);
    return tables;
}

void MakeMissingDataSetTables(TVEK3Database* database) noexcept {
    try {
        if (database == nullptr || !database->Connected())
            return;
        store::Connection& connection = database->Connection();
        if (connection.InTransaction())
            return;
        const QString key = CompleteKey(connection);
        {
            const std::lock_guard lock(Complete().mutex);
            if (Complete().keys.contains(key))
                return;
        }
        // The older tables' modules on a session of their own: nothing of
        // the program's sessions is opened or changed here.
        const OlderTablesOn olderTables(connection);
        TVEK1Database older(nullptr, QString());
        const std::vector<DataSetTable> tables = DataSetTables(&older, database);
        // By connection and schema; an alias whose directory cannot be
        // reached is left to the reads of its tables to tell.
        std::map<std::pair<store::Connection*, QString>, SchemaTables> groups;
        // Each alias's connection and schema, null when it cannot be reached.
        std::map<QString, std::pair<store::Connection*, QString>> aliases;
        bool complete = true;
        for (const DataSetTable& table : tables) {
            std::pair<store::Connection*, QString> where{&connection, QStringLiteral("main")};
            if (!table.alias.isEmpty()) {
                auto known = aliases.find(table.alias);
                if (known == aliases.end()) {
                    std::pair<store::Connection*, QString> found{nullptr, QString()};
                    try {
                        found = {&older.VEKSession()->Connection(), older.VEKSession()->AliasSchema(table.alias)};
                    } catch (...) {
                        LogSwallowed("finding the data directory of the tables", table.alias);
                        complete = false;
                    }
                    known = aliases.emplace(table.alias, found).first;
                }
                if (known->second.first == nullptr)
                    continue;
                where = known->second;
            }
            store::Connection* tableConnection = where.first;
            const QString& schema = where.second;
            SchemaTables& group = groups[{tableConnection, schema.toLower()}];
            group.connection = tableConnection;
            group.schema = schema;
            group.tables.push_back(&table.definition);
        }
        for (const auto& [where, group] : groups) {
            if (group.connection->InTransaction())
                complete = false;
            else if (!MakeMissingTables(group))
                complete = false;
        }
        if (!complete)
            return;
        const std::lock_guard lock(Complete().mutex);
        // Each data set of a run adds one; a test program opens hundreds.
        if (Complete().keys.size() >= 256)
            Complete().keys.clear();
        Complete().keys.insert(key);
    } catch (...) {
        LogSwallowed("making the data set's missing tables", QString());
    }
}

} // namespace orvel
