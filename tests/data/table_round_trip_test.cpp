/*
 * Runs the shared TableRoundTrip suite on the table classes named in one type list. Most of them
 * use the general RoundTripAccess of the support header; DatabaseInformationTable gets its own
 * specialisation here, which opens it, names its declaration, writes a row and reads it back. The
 * specialisation has to stand before the instantiation, which picks it by type.
 */
#include "data/offers/material_tables.h"
#include "data/offers/offer_tables.h"
#include "data/offers/payment_tables.h"
#include "data/offers/sales_row_log.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/registers/register_tables_staff.h"
#include "data/settings/settings_tables.h"
#include "tests/support/table_round_trip.h"

namespace orvel::test {

// The database information has no row objects: it is read and written whole.
template <> struct RoundTripAccess<DatabaseInformationTable> {
    using Row = DatabaseInformation;
    static std::unique_ptr<DatabaseInformationTable> Open(TVEK3Database& database) {
        return std::make_unique<DatabaseInformationTable>(&database);
    }
    static const TableDeclaration<Row>& Declaration(DatabaseInformationTable&) { return SetupdbDeclaration(); }
    // Write() hands no result on here, so the code is a constant 0; a failed write can show only
    // as an exception or as a difference in the row read back.
    static int Write(DatabaseInformationTable& table, const Row& row) {
        table.Write(row);
        return 0;
    }
    // The information read is moved or copied into a heap object that the caller owns, the form a
    // row has in the suite.
    static std::unique_ptr<Row> ReadOnlyRow(DatabaseInformationTable& table) {
        return std::make_unique<Row>(table.Read());
    }
};

namespace {

// Every table module of the data layer; a new module joins with one line here.
using DataTableModules =
    ::testing::Types<TDB3Alvkoodi,  //
                     TDB3Henkkunta, //
                     TDB3Kayttaja,  //
                     TDB3Kiermaksu, //
                     TDB3Kptili,    //
                     TDB3Lomake,    //
                     TDB3Lomkentta, //
                     TDB3Maksehto,  //
                     TDB3Myynpiiri, //
                     TDB3Numesarj,  //
                     TDB3Titteli,   //
                     TDB3Toimehto,  //
                     TDB3Toimtapa,  //
                     TDB3Valuutta,  //
                     TDB3Tarjous, TDB3Tarjousrivi, TDB3Tarjouskomm, TDB3Tarjoustext, TDB3Myyntirivilog,
                     TDB3Myyntirividef, TDB3Ostolama, TDB3Ostosuor, TDB3Materiaali, TDB3Tuotemate, //
                     TDB3Setupasc,                                                                 //
                     TDB3Setupint,                                                                 //
                     DatabaseInformationTable>;

} // namespace

// TableRoundTrip is a type-parameterised suite, so its tests run on these types only through this
// line.
INSTANTIATE_TYPED_TEST_SUITE_P(DataTables, TableRoundTrip, DataTableModules);

} // namespace orvel::test
