#pragma once

#include "data/frames/database.h"
#include "platform/store/query.h"

#include <cstdint>

namespace orvel {

// Base of the free-form report and print queries: one SQL query on the
// database, opened with a success flag.
class TVEK3Query {
public:
    // database null: the default database (the session's).
    explicit TVEK3Query(TVEK3Database* database = nullptr);
    virtual ~TVEK3Query() = default;
    TVEK3Query(const TVEK3Query&) = delete;
    TVEK3Query& operator=(const TVEK3Query&) = delete;

    void SetDatabase(TVEK3Database* database);
    // Opened := 1 when the query opened; any failure is swallowed (no message)
    // and leaves Opened 0.
    void OpenQuery();

    store::Query VEKQuery;
    std::uint8_t Opened = 0;
    TVEK3Database* Database = nullptr;
};

} // namespace orvel
