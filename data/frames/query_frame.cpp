/*
 * Binds one SQL query to a database and opens it, reporting failure through a flag and the log.
 */
#include "data/frames/query_frame.h"

#include "data/data_log.h"

#include "data/frames/table_frame.h"

namespace orvel {

TVEK3Query::TVEK3Query(TVEK3Database* database) {
    SetDatabase(database);
}

void TVEK3Query::SetDatabase(TVEK3Database* database) {
    Database = database != nullptr ? database : DefaultDatabase();
    VEKQuery.SetConnection(Database != nullptr ? &Database->Connection() : nullptr);
}

void TVEK3Query::OpenQuery() {
    // Lowered first, so a failed reopening does not keep the 1 of an earlier run.
    Opened = 0;
    VEKQuery.Close();
    try {
        VEKQuery.Open();
        Opened = 1;
    } catch (...) {
        LogSwallowed("opening a query", VEKQuery.SQL());
    }
}

} // namespace orvel
