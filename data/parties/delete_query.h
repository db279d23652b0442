#pragma once

#include "data/frames/query_frame.h"

#include <cstdint>

namespace orvel {

// The query frame of the program's few physical deletes of newer rows. Each
// Prepare sets one statement whose value is a bound parameter.
class TDQ3Orvelutil : public TVEK3Query {
public:
    // database null: the session's.
    explicit TDQ3Orvelutil(TVEK3Database* database = nullptr) : TVEK3Query(database) {}

    // Every SIDOSTARRA entry of the mailing list.
    void PrepareDeleteLabels(std::int32_t listId);
    // Runs the prepared statement: 0 done, 1 on any exception (logged, no message).
    int Execute();
};

} // namespace orvel
