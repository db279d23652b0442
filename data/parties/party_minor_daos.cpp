/*
 * Finds, filters and lists rows of the smaller party tables and rewrites a party's layout rows.
 * Most static finders go through FindWith, which builds a module, lets a callable position it and
 * turns the row into an object. The filter and locate methods act on the DAO's own table instead
 * and leave it filtered or positioned for the caller. ReplaceForParty empties a party's range and
 * then hands over to AppendForParty; neither begins or ends a transaction, so undoing a partial
 * result is up to the caller.
 */
#include "data/parties/party_minor_daos.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/parties/delete_query.h"

#include <exception>

namespace orvel {

namespace {

// The current row of a fresh module as a new object of its class, or null.
template <typename Row> std::unique_ptr<Row> ReadCurrentAs(TVEK3Table& table) {
    return ReadNewAs<Row>(table);
}

// Position is called once with the fresh module and tells by its result whether the cursor stands
// on the wanted row; the row is read only then. The module ends with the call, while the object
// found lives on with the caller. Module and Row are named at the call, Position is deduced.
template <typename Module, typename Row, typename Position>
std::unique_ptr<Row> FindWith(TVEK3Database* database, Position&& position, std::uint8_t showMessage,
                              const QString& notFound) {
    Module table(database, true);
    std::unique_ptr<Row> found;
    if (position(table)) {
        found = ReadCurrentAs<Row>(table);
    }
    if (!found && showMessage == 1) {
        ShowErrorMessage(kTextOnly, notFound);
    }
    return found;
}

// The parentheses let the condition be joined to others with AND. Column SIDOSID and value 42 give
// "(SIDOSID = 42)"; the value is an integer, so it needs no quoting.
QString Condition(const char* column, std::int32_t value) {
    return QStringLiteral("(%1 = %2)").arg(QString::fromLatin1(column)).arg(value);
}

} // namespace

// ---- SIDOSOSOITE

std::unique_ptr<TVEK3Table> CDAO3Sidososoite::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidososoite>(database, true);
}

std::unique_ptr<DO3Sidososoite> CDAO3Sidososoite::FindById(std::int32_t id, std::uint8_t showMessage,
                                                           TVEK3Database* database) {
    return FindWith<TDB3Sidososoite, DO3Sidososoite>(
        database, [id](TVEK3Table& t) { return t.GotoId(id); }, showMessage, QStringLiteral("Osoitetta ei löydy"));
}

// ---- SIDOSNIMI

std::unique_ptr<TVEK3Table> CDAO3Sidosnimi::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidosnimi>(database, true);
}

std::unique_ptr<DO3Sidosnimi> CDAO3Sidosnimi::FindById(std::int32_t id, std::uint8_t showMessage,
                                                       TVEK3Database* database) {
    return FindWith<TDB3Sidosnimi, DO3Sidosnimi>(
        database, [id](TVEK3Table& t) { return t.GotoId(id); }, showMessage, QStringLiteral("Nimeä ei löydy"));
}

// ---- SIDOSHENK

std::unique_ptr<TVEK3Table> CDAO3Sidoshenk::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidoshenk>(database, true);
}

std::unique_ptr<DO3Sidoshenk> CDAO3Sidoshenk::ReadCurrent() {
    return ReadCurrentAs<DO3Sidoshenk>(*GetTable());
}

void CDAO3Sidoshenk::FilterByParty(std::int32_t partyId) {
    // MakeStatusFilter(0) supplies the live-row half; without it soft-deleted persons would show
    // up among the party's contacts.
    GetTable()->ApplyFilter(MakeStatusFilter(0) + QStringLiteral(" AND ") +
                            Condition(SidoshenkColumns::SIDOSID, partyId));
}

std::unique_ptr<DO3Sidoshenk> CDAO3Sidoshenk::FindById(std::int32_t id, std::uint8_t showMessage,
                                                       TVEK3Database* database) {
    return FindWith<TDB3Sidoshenk, DO3Sidoshenk>(
        database, [id](TVEK3Table& t) { return t.GotoId(id); }, showMessage, QStringLiteral("Henkilöä ei löydy"));
}

std::unique_ptr<DO3Sidoshenk> CDAO3Sidoshenk::FindByName(std::int32_t partyId, const QString& name,
                                                         std::uint8_t showMessage, TVEK3Database* database) {
    // The values must follow the order of the column list: the name for NIMI, the party id for
    // SIDOSID. The party id keeps a person of the same name at another party from being found.
    return FindWith<TDB3Sidoshenk, DO3Sidoshenk>(
        database, [&](TVEK3Table& t) { return t.LocateActiveTextInt(QStringLiteral("NIMI;SIDOSID"), name, partyId); },
        showMessage, QStringLiteral("Henkilöä ei löydy"));
}

// ---- SIDOSLAJI

std::unique_ptr<TVEK3Table> CDAO3Sidoslaji::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidoslaji>(database, true);
}

QString CDAO3Sidoslaji::GetCodeFieldName() {
    return QStringLiteral("SIDOSLAJITUNNUS");
}

std::unique_ptr<DO3Sidoslaji> CDAO3Sidoslaji::ReadCurrent() {
    return ReadCurrentAs<DO3Sidoslaji>(*GetTable());
}

std::unique_ptr<DO3Sidoslaji> CDAO3Sidoslaji::FindById(std::int32_t id, std::uint8_t showMessage,
                                                       TVEK3Database* database) {
    return FindWith<TDB3Sidoslaji, DO3Sidoslaji>(
        database, [id](TVEK3Table& t) { return t.GotoId(id); }, showMessage, QStringLiteral("Sidoslajia ei löydy"));
}

std::unique_ptr<DO3Sidoslaji> CDAO3Sidoslaji::FindByCode(std::int16_t code, std::int16_t partyType,
                                                         std::uint8_t showMessage, TVEK3Database* database) {
    // The module's CodeField names the columns here, not GetCodeFieldName, which gives the code
    // column alone. The code comes first and the party type second.
    return FindWith<TDB3Sidoslaji, DO3Sidoslaji>(
        database, [&](TVEK3Table& t) { return t.LocateActiveInt2(t.CodeField, code, partyType); }, showMessage,
        QStringLiteral("Sidoslajia ") + QString::number(code) + QStringLiteral(" ei löydy"));
}

// ---- SIDOSKOM

std::unique_ptr<TVEK3Table> CDAO3Sidoskom::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidoskom>(database, true);
}

// ---- SIDOSLOMAKE

std::unique_ptr<TVEK3Table> CDAO3Sidoslomake::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidoslomake>(database, true);
}

int CDAO3Sidoslomake::ReplaceForParty(std::int32_t partyId, const std::vector<const DO3Lomake*>& layouts) {
    TVEK3Table* table = GetTable();
    try {
        // The range alone limits the loop below to this party: the loop deletes until no row is
        // visible, so without the range it would empty the table.
        table->SetRangeInt(partyId);
        table->VEKTable.First();
        // There is no step to a next row, because a delete leaves the cursor on the row that
        // follows. With three rows in the range DeleteRecord runs three times, and the range is
        // then empty.
        while (!table->VEKTable.IsEmpty()) {
            if (table->DeleteRecord() != 0) {
                // The range is lifted on the failure path too, since the table outlives this call
                // and would go on hiding the rows of other parties.
                table->VEKTable.CancelRange();
                return 1;
            }
        }
        table->VEKTable.CancelRange();
    } catch (const std::exception& error) {
        qCWarning(lcData) << "layouts of party" << partyId << "not replaced:" << error.what();
        // CancelRange can throw as well; with its own try the method still reports the first
        // failure as 1 instead of throwing from the handler.
        try {
            table->VEKTable.CancelRange();
        } catch (...) {
            // The failure is logged above; a range left set ends with the table.
        }
        return 1;
    }
    // The old rows have to be gone by now: the table holds one row per party and kind, and a kind
    // that the party keeps would meet its old row.
    return AppendForParty(partyId, layouts);
}

int CDAO3Sidoslomake::AppendForParty(std::int32_t partyId, const std::vector<const DO3Lomake*>& layouts) {
    TVEK3Table* table = GetTable();
    try {
        DO3Sidoslomake work;
        for (const DO3Lomake* layout : layouts) {
            // One work object serves the whole list, so it is cleared each time to keep values of
            // the previous row out of the next.
            work.Clear();
            // The record id of a layout row is the party's id; the id of the layout itself goes to
            // LOMAKEID. The list must hold no null pointers, as each entry is read unchecked.
            work.RecordId = partyId;
            work.TULOSTE = layout->TULOSTE;
            work.LOMAKEID = layout->RecordId;
            if (table->AppendObject(&work) != 0) {
                // Rows appended before the failure stay until the caller rolls back: if the third
                // of five layouts fails, two are written and the last two are not tried.
                return 1;
            }
        }
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcData) << "layouts of party" << partyId << "not stored:" << error.what();
        return 1;
    }
}

std::unique_ptr<DO3Sidoslomake> CDAO3Sidoslomake::FindForParty(std::int32_t partyId, std::int16_t printFormType,
                                                               TVEK3Database* database) {
    TDB3Sidoslomake table(database, true);
    // Both parts of the key are given, the party and then the kind, so the match is the party's
    // one row of that kind and not just its first row.
    if (!table.LocateKey({partyId, printFormType}, 2)) {
        return nullptr;
    }
    return ReadCurrentAs<DO3Sidoslomake>(table);
}

std::unique_ptr<CVEK3Oblist> CDAO3Sidoslomake::ListForParty(std::int32_t partyId, TVEK3Database* database) {
    TDB3Sidoslomake table(database, true);
    table.SetRangeInt(partyId);
    std::unique_ptr<CVEK3Oblist> list(table.ReadAllObjects());
    table.VEKTable.CancelRange();
    // A null from ReadAllObjects becomes an empty list, so callers can loop over the result
    // without testing it.
    return list ? std::move(list) : std::make_unique<CVEK3Oblist>();
}

// ---- POSTLISTA

std::unique_ptr<TVEK3Table> CDAO3Postlista::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Postlista>(database, true);
}

std::unique_ptr<DO3Postlista> CDAO3Postlista::ReadCurrent() {
    return ReadCurrentAs<DO3Postlista>(*GetTable());
}

// ---- SIDOSTARRA

std::unique_ptr<TVEK3Table> CDAO3Sidostarra::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Sidostarra>(database, true);
}

void CDAO3Sidostarra::FilterByList(std::int32_t listId) {
    // No status condition is added here, unlike in FilterByParty, so the list id alone decides
    // which entries show.
    GetTable()->ApplyFilter(Condition(SidostarraColumns::POSTLISTAID, listId));
}

int CDAO3Sidostarra::DeleteList(std::int32_t listId) {
    // The statement bypasses the table's cursor but runs on the same database, so it belongs to a
    // transaction open there.
    TDQ3Orvelutil query(GetTable()->Database);
    query.PrepareDeleteLabels(listId);
    return query.Execute();
}

bool CDAO3Sidostarra::LocateEntry(std::int32_t listId, std::int32_t partyId, std::int32_t contactId) {
    // GetNameFieldName has to name three columns in the order list, party, contact, and the count
    // 3 has to match the values given.
    return GetTable()->LocateValues(GetNameFieldName(), {listId, partyId, contactId}, 3);
}

} // namespace orvel
