#pragma once

#include "platform/store/schema.h"

#include <QString>

#include <vector>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// One table of a data set as its table module creates it.
struct DataSetTable {
    // The layout the table has, as the schema snapshot names it: the table's
    // own name, or the layout it shares with others (MYYNKEYT for every sales
    // stage table but MYYNSAAT and MAKSETUT, OSTOKEYT, OSTORIVI, TILIRIVI).
    QString layout;
    // The alias of the older table's data directory (the value of its alias
    // setting now); empty for a table of the newer store's database.
    QString alias;
    // Named as the table.
    store::TableDef definition;
};

// The catalogue of a data set's tables: every table that the program keeps
// data in and that its table modules make when missing, with the definition
// that the module gives under the settings of now (sizes that follow the
// product number's length...). The older tables come from their modules on
// older (every stage table of the parametrised stage modules by its name),
// the newer ones from their modules on database; neither is opened.
//
// Left out, for they are made elsewhere and their absence means something
// there: the settings tables and SETUPSEQ (made with their defaults when the
// data set opens), the store's own bookkeeping, the outgoing files, and the
// work tables (the reports' RAPORTTI in memory, the order list's VARTILLI).
//
// A new table gets in by one line below in table_catalogue.cpp; the catalogue
// test fails for a table of the schema snapshot (tests/fixtures/schema) that
// is neither here nor named there as left out.
std::vector<DataSetTable> DataSetTables(TVEK1Database* older, TVEK3Database* database);

// Makes every table of the catalogue that the data set of database has not
// made yet, empty, so that whatever only reads (a report) reads a table that
// nothing has written to yet as an empty one instead of failing on it.
//
// Cheap after the first call: the tables are looked up with one statement per
// schema, the missing ones of a schema are made in one transaction, and a
// data set found complete is not looked at again while this program keeps the
// same connection, aliases and data directories (tables are never dropped
// from a data set).
// Inside a transaction that a caller holds open nothing is made.
//
// Never fails its caller: a table that cannot be made (a data directory gone,
// a file that cannot be written) is logged and left, and the caller's own read
// of it then tells what is wrong ("Taulua ei ole", a missing folder...).
void MakeMissingDataSetTables(TVEK3Database* database) noexcept;

} // namespace orvel
