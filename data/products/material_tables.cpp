/*
 * Declares the columns and indexes of MATERIAALI and TUOTEMATE and builds their table classes on
 * them. Each declaration is a local static, made at the first call and shared by the row class and
 * the table class. The product column of TUOTEMATE is bound by hand through lambdas that use the
 * row's Product without a null check, so they depend on Init having run.
 */
#include "data/products/material_tables.h"

namespace orvel {

using store::MakeIndex;

namespace {

constexpr TableNames kMateriaaliNames{"MATERIAALI", "MATERIAALIID", "MATERIAALITUNNUS", "Materiaali"};
constexpr TableNames kTuotemateNames{"TUOTEMATE", "TUOTEMATEID", "TUOTEID;MATERIAALIID", "Tuotemateriaali"};

} // namespace

const TableDeclaration<DO3Materiaali>& MateriaaliDeclaration() {
    using R = DO3Materiaali;
    using C = Columns<R>;
    using M = MateriaaliColumns;
    // The second index covers the code together with TILA, so one code can occur once for each
    // TILA value.
    static const TableDeclaration<R> table("MATERIAALI",
                                           {C::Key(M::MATERIAALIID),
                                            C::Text(M::MATERIAALITUNNUS, 12, &R::MATERIAALITUNNUS, kNotNull),
                                            C::Text(M::MATERIAALITEXT, 30, &R::MATERIAALITEXT), C::State(), C::Stamp()},
                                           {MakeIndex("PK_MATERIAALI", "MATERIAALIID", true, true),
                                            MakeIndex("UNQ_MATERIAALI", "MATERIAALITUNNUS;TILA", true)});
    return table;
}

TDA3Materiaali::TDA3Materiaali(TVEK3Database* database, bool open)
    : NamedTable(kMateriaaliNames, MateriaaliDeclaration(), database, open) {}

const TableDeclaration<DO3Tuotemate>& TuotemateDeclaration() {
    using R = DO3Tuotemate;
    using C = Columns<R>;
    // LinkedProduct is a plain class and not a declared row like DO3Materiaali, so each operation
    // on the column is spelled out.
    ColumnBinding<R> product;
    using T = TuotemateColumns;
    product.column = store::IntegerColumn(T::TUOTEID, kNotNull);
    // Only the id is stored, so a read leaves the number and name as they were, while clear and
    // assign below act on all three.
    product.read = [](R& row, const store::Field& field) { row.Product->TuoteID = field.AsInteger(); };
    product.write = [](const R& row, store::Field field, std::int32_t) { field.SetInteger(row.Product->TuoteID); };
    product.clear = [](R& row, const R&) { row.Product->Clear(); };
    product.assign = [](R& row, const R& source) { row.Product->Assign(*source.Product); };
    // Seed 3 gives product id 503.
    product.fill = [](R& row, int seed) { row.Product->TuoteID = 500 + seed; };
    // Rows with the same id count as equal even when the product's number or name differs.
    product.same = [](const R& a, const R& b) { return a.Product->TuoteID == b.Product->TuoteID; };
    product.show = [](const R& row) { return QString::number(row.Product->TuoteID); };
    static const TableDeclaration<R> table(
        "TUOTEMATE",
        {C::Key(T::TUOTEMATEID), std::move(product), C::Reference(T::MATERIAALIID, &R::Material, kNotNull), C::Stamp()},
        // A product's materials are found by a filter on its id.
        {MakeIndex("PK_TUOTEMATE", "TUOTEMATEID", true, true), MakeIndex("IDX_TUOTEMATE_TUOTEID", "TUOTEID")});
    return table;
}

TDA3Tuotemate::TDA3Tuotemate(TVEK3Database* database, bool open)
    : NamedTable(kTuotemateNames, TuotemateDeclaration(), database, open) {}

// ---- row objects

DO3Tuotemate::DO3Tuotemate() {
    // The bindings above need both references from the moment a row exists.
    DO3Tuotemate::Init();
}

void DO3Tuotemate::Init() {
    // Both objects are replaced, not emptied, so a pointer taken from either before Init no longer
    // holds.
    Product = std::make_unique<LinkedProduct>();
    Material = std::make_unique<DO3Materiaali>();
}

} // namespace orvel
