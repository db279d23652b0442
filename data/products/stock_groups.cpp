/*
 * Defines how stock groups are stored in VARRYHMA and gives the table, the data access class and
 * the helpers that save and find a group. The tables built here share one layout object. A group's
 * key is its code in upper case: SaveStockGroup derives it on each save, and FindProductGroup
 * looks a group up by it.
 */
#include "data/products/stock_groups.h"

#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/session.h"

#include <array>

namespace orvel {

namespace {

using Group = COB1Tuoteryhma;

OlderTableNames StockGroupNames() {
    return {QStringLiteral("Ryhmaindex"), QStringLiteral("Tuoteryhmä"), QStringLiteral("VARRYHMA"),
            QStringLiteral("VARRYHMA"), &SettingsValues::WarehouseAlias};
}

} // namespace

// The kind is the position in the list, so 0 gives "Myyntivarasto" and 4 "Ei alennuksia";
// reordering the names would change what a number means. A kind outside the list gives an empty
// string.
QString StockKindName(int kind) {
    static const std::array<const char*, kStockKindCount> names = {"Myyntivarasto", "Puolivalmistevarasto",
                                                                   "Raaka-ainevarasto", "Työhinnasto", "Ei alennuksia"};
    if (kind < 0 || kind >= kStockKindCount)
        return {};
    return QString::fromUtf8(names[static_cast<std::size_t>(kind)]);
}

// Built on the first call and then shared by reference. Viimmuutospaiva is read like other fields,
// but a write stores the current time and ignores the object's value, which stays unchanged.
const OlderLayout<Group>& StockGroupLayout() {
    using C = OlderColumns<Group>;
    static const OlderLayout<Group> layout(
        {C::Text(VarryhmaColumns::Ryhmaindex, 4, &Group::Ryhmaindex), C::Text(VarryhmaColumns::Ryhma, 4, &Group::Ryhma),
         C::Text(VarryhmaColumns::Ryhmanimi, 24, &Group::Ryhmanimi), C::Integer("Myyntitili", &Group::Myyntitili),
         C::SmallInt("Varastolaji", &Group::Varastolaji), C::SmallInt("Alvkoodi", &Group::Alvkoodi),
         C::Float(VarryhmaColumns::Provisio, &Group::Provisio),
         C::Custom(
             store::IntegerColumn("Viimmuutospaiva"),
             [](store::Field f, Group& g) { g.Viimmuutospaiva = f.AsInteger(); },
             [](store::Field f, Group&) { f.SetInteger(OlderStampNow()); }),
         C::Integer(VarryhmaColumns::RyhmaID, &Group::RyhmaID), C::Float("Katepros", &Group::Katepros),
         C::Integer("Ostotili", &Group::Ostotili), C::Integer("Ostoalvtili", &Group::Ostoalvtili)},
        {store::MakeIndex("VEKTableIndex1", "Ryhmaindex", true, true)});
    return layout;
}

TDB1ATuoteryhma::TDB1ATuoteryhma(QObject* owner) : OlderLayoutTable(owner, StockGroupLayout(), StockGroupNames()) {}

TDB1ATuoteryhma::TDB1ATuoteryhma(OlderTableCursor* component)
    : OlderLayoutTable(component, StockGroupLayout(), StockGroupNames()) {}

TDB1ATuoteryhma::TDB1ATuoteryhma(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, false, StockGroupLayout(), StockGroupNames()) {
    if (openNow)
        OpenTable();
}

// Codes that differ only in case get the same key: "ab1" and "AB1" both give "AB1".
QString StockGroupKey(const QString& code) {
    return code.toUpper();
}

// The base is initialised before the member, so it takes the raw pointer while table still holds
// it; givenTable_ then keeps the object alive.
CDAO1Tuoteryhma::CDAO1Tuoteryhma(std::unique_ptr<TDB1ATuoteryhma> table)
    : CVEK1Dao(table.get()), givenTable_(std::move(table)) {}

CDAO1Tuoteryhma::CDAO1Tuoteryhma(TVEK1Database* database) {
    MakeTable(database);
}

std::unique_ptr<DA3OrvelObj> CDAO1Tuoteryhma::NewObject() {
    return std::make_unique<COB1Tuoteryhma>();
}

std::unique_ptr<TVEK1AFRTable> CDAO1Tuoteryhma::NewTable(TVEK1Database* database) {
    auto table = std::make_unique<TDB1ATuoteryhma>(database, false);
    table->CreateTableIfMissing();
    table->OpenTable();
    return table;
}

// Reads the row the table stands on, so the caller positions it first; nullptr means the read
// failed.
std::unique_ptr<COB1Tuoteryhma> CDAO1Tuoteryhma::GetCurrent() {
    auto group = std::make_unique<COB1Tuoteryhma>();
    if (GetTable()->ReadInto(group.get()) != 0)
        return nullptr;
    return group;
}

// Works on a copy, so edited keeps its values. Katepros and Ostoalvtili come from loaded, which
// means changes to them in edited are not saved.
int SaveStockGroup(TDB1ATuoteryhma& table, const COB1Tuoteryhma& edited, const COB1Tuoteryhma& loaded, bool isNew) {
    COB1Tuoteryhma group(&edited);
    group.Ryhmaindex = StockGroupKey(edited.Ryhma);
    group.Katepros = loaded.Katepros;
    group.Ostoalvtili = loaded.Ostoalvtili;
    group.RyhmaID = 0;
    if (isNew)
        return table.AppendObject(&group);
    return table.UpdateObject(&group, 1);
}

// Opens its own table on each call and passes key on without StockGroupKey. A group not found, a
// failed read and an exception all give nullptr; only the exception is logged here.
std::unique_ptr<COB1Tuoteryhma> FindProductGroup(const QString& key) {
    try {
        TDB1ATuoteryhma table(GetSession()->GetParadoxDatabase3(), false);
        if (table.CreateTableIfMissing() != 0)
            return nullptr;
        table.OpenTable();
        if (!table.GotoKeyText(key))
            return nullptr;
        auto group = std::make_unique<COB1Tuoteryhma>();
        if (table.ReadInto(group.get()) != 0)
            return nullptr;
        return group;
    } catch (...) {
        LogSwallowed("finding a stock group", QStringLiteral("VARRYHMA"), QStringLiteral("Ryhmaindex"));
        return nullptr;
    }
}

} // namespace orvel
