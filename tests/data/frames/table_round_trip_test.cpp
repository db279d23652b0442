/*
 * Writes a row to each listed table module and reads it back through one typed suite,
 * TableRoundTrip. The suite reaches a table through RoundTripAccess, which names the row type,
 * opens the table, hands over its declaration, writes a row and reads the single row back. Two
 * tables need steps of their own and specialise it here, before the suite is instantiated, as C++
 * requires. The counters are covered by a schema comparison alone.
 */
#include "data/finance/finvoice_extras.h"
#include "data/frames/database.h"
#include "data/parties/party_tables.h"
#include "data/products/material_tables.h"
#include "data/purchases/payment_tables.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/registers/register_tables_staff.h"
#include "data/sales/offer_tables.h"
#include "data/sales/sales_row_log.h"
#include "data/settings/settings_tables.h"
#include "tests/support/table_round_trip.h"

namespace orvel::test {

// The database information has no row objects: it is read and written whole.
template <> struct RoundTripAccess<DatabaseInformationTable> {
    using Row = DatabaseInformation;
    static std::unique_ptr<DatabaseInformationTable> Open(TVEK3Database& database) {
        return std::make_unique<DatabaseInformationTable>(&database);
    }
    // The declaration comes from a free function, so the table argument is there just to fit the
    // common signature.
    static const TableDeclaration<Row>& Declaration(DatabaseInformationTable&) { return SetupdbDeclaration(); }
    // The table's Write gives no result code to pass on, so 0 is returned whatever happens. A
    // value that did not reach the store shows up when the row is read back.
    static int Write(DatabaseInformationTable& table, const Row& row) {
        table.Write(row);
        return 0;
    }
    // The values are read whole and wrapped, so the pointer is never null, unlike the label
    // version below, which can report a missing row.
    static std::unique_ptr<Row> ReadOnlyRow(DatabaseInformationTable& table) {
        return std::make_unique<Row>(table.Read());
    }
};

// A label copies its party's alphabetising key, which may not be empty.
template <> struct RoundTripAccess<TDB3Sidostarra> {
    using Row = DO3Sidostarra;
    // With true passed, the table can be used without a separate OpenTable call.
    static std::unique_ptr<TDB3Sidostarra> Open(TVEK3Database& database) {
        return std::make_unique<TDB3Sidostarra>(&database, true);
    }
    static const TableDeclaration<Row>& Declaration(TDB3Sidostarra& table) { return table.Declaration(); }
    // Takes the row as non-const because it fills in the key before the append. The caller's row
    // then holds the same key as the stored one, and the two can be compared.
    static int Write(TDB3Sidostarra& table, Row& row) {
        DO3Sidosdet::EnsureRef(row.Party)->AAKKOSID = QStringLiteral("OSAPUOLI");
        return table.AppendObject(&row);
    }
    static std::unique_ptr<Row> ReadOnlyRow(TDB3Sidostarra& table) {
        // The cursor may stand elsewhere after the append, so it is rewound first; a null result
        // tells the caller that the table is empty.
        table.VEKTable.First();
        return table.VEKTable.Eof() ? nullptr : ReadNewAs<Row>(table);
    }
};

namespace {

// Every table module of the data layer; a new module joins with one line here.
using DataTableModules = ::testing::Types<TDB3Alvkoodi,      //
                                          TDB3Henkkunta,     //
                                          TDB3Kayttaja,      //
                                          TDB3Kiermaksu,     //
                                          TDB3Kptili,        //
                                          TDB3Lomake,        //
                                          TDB3Lomkentta,     //
                                          TDB3Maksehto,      //
                                          TDB3Myynpiiri,     //
                                          TDB3Numesarj,      //
                                          TDB3Titteli,       //
                                          TDB3Toimehto,      //
                                          TDB3Toimtapa,      //
                                          TDB3Valuutta,      //
                                          TDB3Setupasc,      //
                                          TDB3Sidosdet,      //
                                          TDB3Asiakas,       //
                                          TDB3Toimitta,      //
                                          TDB3Sidososoite,   //
                                          TDB3Sidosnimi,     //
                                          TDB3Sidoshenk,     //
                                          TDB3Sidoslaji,     //
                                          TDB3Sidoskom,      //
                                          TDB3Sidoslomake,   //
                                          TDB3Postlista,     //
                                          TDB3Sidostarra,    //
                                          TDB3Setupint,      //
                                          TDB3Tarjous,       //
                                          TDB3Tarjousrivi,   //
                                          TDB3Tarjouskomm,   //
                                          TDB3Tarjoustext,   //
                                          TDB3Myyntirivilog, //
                                          TDB3Myyntirividef, //
                                          TDB3Ostolama,      //
                                          TDB3Ostosuor,      //
                                          TDB3Materiaali,    //
                                          TDB3Tuotemate,     //
                                          TDB3Finvoice30,    //
                                          DatabaseInformationTable>;

} // namespace

// Generates the suite's tests for each type in the list. A type that does not fit RoundTripAccess
// stops the build here and not at run time.
INSTANTIATE_TYPED_TEST_SUITE_P(DataTables, TableRoundTrip, DataTableModules);

// The counters have no row objects (single statements move them); their
// table is pinned by its snapshot all the same.
TEST(SequenceTable, TheDeclarationMatchesTheSchemaSnapshot) {
    // No row is written; a changed declaration shows up against the stored snapshot.
    ExpectSchemaSnapshot(SequenceTableDef());
}

} // namespace orvel::test
