/*
 * Pairs contact persons, groups and memos with their DAOs, and completes the read of a person with
 * the title it refers to.
 */
#include "data/parties/party_minor_business.h"

#include "data/registers/register_lookups.h"

namespace orvel {

int CBUS3Sidoshenk::Read() {
    if (const int result = CVEK3Business::Read(); result != 0) {
        return result;
    }
    auto* person = static_cast<DO3Sidoshenk*>(GetDao()->GetDataObject());
    // Id 0 means that no title is set and skips the lookup. A title that is not found leaves the
    // reference as it was, and the read still counts as done.
    if (const std::int32_t title = DO3Titteli::GetRefId(person->Title.get()); title != 0) {
        if (std::unique_ptr<DO3Titteli> found(ReadTitteliById(title, nullptr, 1)); found) {
            DO3Titteli::AssignRef(person->Title, found.get());
        }
    }
    return 0;
}

std::unique_ptr<CVEK3Dao> CBUS3Sidoshenk::NewDaoOnTable(TVEK3Table* table) {
    return std::make_unique<CDAO3Sidoshenk>(table);
}

std::unique_ptr<CVEK3Dao> CBUS3Sidoslaji::NewDaoOnTable(TVEK3Table* table) {
    return std::make_unique<CDAO3Sidoslaji>(table);
}

std::unique_ptr<CVEK3Dao> CBUS3Sidoskom::NewDao() {
    return std::make_unique<CDAO3Sidoskom>(new TDB3Sidoskom(nullptr, true));
}

std::unique_ptr<CVEK3Dao> CBUS3Sidoskom::NewDaoOnTable(TVEK3Table* table) {
    // The given table is not the memo's; it is freed here.
    const std::unique_ptr<TVEK3Table> ignored(table);
    return NewDao();
}

} // namespace orvel
