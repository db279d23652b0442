#pragma once

#include "data/frames/dao.h"
#include "data/frames/object_list.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_objects_layout.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

// The static finders below build a module of their own on the database they
// are given (null: the session's), read the row without a lock into a new
// object the caller owns, and free the module. Finders by id also find
// soft-deleted rows. Not found with showMessage 1: the error box "Virhe" with
// the text given.

// Separate addresses (SIDOSOSOITE).
class CDAO3Sidososoite : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
    // "Osoitetta ei löydy".
    static std::unique_ptr<DO3Sidososoite> FindById(std::int32_t id, std::uint8_t showMessage,
                                                    TVEK3Database* database = nullptr);
};

// Name snapshots (SIDOSNIMI).
class CDAO3Sidosnimi : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
    // "Nimeä ei löydy".
    static std::unique_ptr<DO3Sidosnimi> FindById(std::int32_t id, std::uint8_t showMessage,
                                                  TVEK3Database* database = nullptr);
};

// Contact persons (SIDOSHENK).
class CDAO3Sidoshenk : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    std::unique_ptr<DO3Sidoshenk> ReadCurrent();
    // The party's live persons: (TILA = 0) AND (SIDOSID = id).
    void FilterByParty(std::int32_t partyId);

    // "Henkilöä ei löydy".
    static std::unique_ptr<DO3Sidoshenk> FindById(std::int32_t id, std::uint8_t showMessage,
                                                  TVEK3Database* database = nullptr);
    // A live person of the party with exactly this name (letter case counts).
    static std::unique_ptr<DO3Sidoshenk> FindByName(std::int32_t partyId, const QString& name, std::uint8_t showMessage,
                                                    TVEK3Database* database = nullptr);
};

// Customer and supplier groups (SIDOSLAJI).
class CDAO3Sidoslaji : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
    // "SIDOSLAJITUNNUS": the group lists search by the code alone.
    QString GetCodeFieldName() override;

    std::unique_ptr<DO3Sidoslaji> ReadCurrent();

    // "Sidoslajia ei löydy".
    static std::unique_ptr<DO3Sidoslaji> FindById(std::int32_t id, std::uint8_t showMessage,
                                                  TVEK3Database* database = nullptr);
    // The live group of the code among the groups of one PartyType; the
    // message is "Sidoslajia " + code + " ei löydy".
    static std::unique_ptr<DO3Sidoslaji> FindByCode(std::int16_t code, std::int16_t partyType, std::uint8_t showMessage,
                                                    TVEK3Database* database = nullptr);
};

// Party memos (SIDOSKOM), keyed by the party id.
class CDAO3Sidoskom : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
};

// A party's layouts (SIDOSLOMAKE).
class CDAO3Sidoslomake : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    // Deletes all of the party's rows, then appends one per layout in list
    // order (its kind and id); stops at the first failure. 0 done (an empty
    // list leaves the party no rows), 1 failed: the caller's transaction must
    // then roll back, which leaves the old rows in place.
    int ReplaceForParty(std::int32_t partyId, const std::vector<const DO3Lomake*>& layouts);
    // Appends one row per layout as ReplaceForParty, deleting nothing: for a
    // party whose id was taken for this save, which no row can hold yet.
    int AppendForParty(std::int32_t partyId, const std::vector<const DO3Lomake*>& layouts);

    // The party's row of one kind, or null; no message.
    static std::unique_ptr<DO3Sidoslomake> FindForParty(std::int32_t partyId, std::int16_t printFormType,
                                                        TVEK3Database* database = nullptr);
    // All rows of the party, one per kind; empty when none.
    static std::unique_ptr<CVEK3Oblist> ListForParty(std::int32_t partyId, TVEK3Database* database = nullptr);
};

// Mailing lists (POSTLISTA).
class CDAO3Postlista : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;
    std::unique_ptr<DO3Postlista> ReadCurrent();
};

// Mailing-list entries (SIDOSTARRA).
class CDAO3Sidostarra : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    // (POSTLISTAID = id).
    void FilterByList(std::int32_t listId);
    // Deletes every entry of the list with one statement; 0 done, 1 failed
    // (no message). The list itself stays.
    int DeleteList(std::int32_t listId);
    // The entry of the list, party and contact (0 = none), exactly.
    bool LocateEntry(std::int32_t listId, std::int32_t partyId, std::int32_t contactId);
};

} // namespace orvel
