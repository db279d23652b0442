/*
 * Builds two table declarations, each held once and returned by reference. The row class names the
 * declaration function as a template argument and the module constructor passes its result to the
 * base, so both work from the same columns.
 */
#include "tests/support/test_tables.h"

namespace orvel::test {

const TableDeclaration<DO3Testivaluutta>& TestivaluuttaDeclaration() {
    using R = DO3Testivaluutta;
    using C = Columns<R>;
    // Built on the first call, so use during static initialization still finds it complete.
    static const TableDeclaration<R> table(
        "VALUUTTA",
        {C::Key("VALUUTTAID"), C::Text("TUNNUS", 3, &R::TUNNUS, kNotNull), C::Float("KURSSI", &R::KURSSI),
         C::Integer("SIDOSID", &R::SIDOSID), C::State(), C::Stamp()},
        {store::MakeIndex("", "VALUUTTAID", true, true), store::MakeIndex("UNQ_TUNNUS", "TUNNUS;TILA", true),
         store::MakeIndex("IDX_SIDOSID", "SIDOSID")});
    return table;
}

TDB3Testivaluutta::TDB3Testivaluutta(TVEK3Database* database)
    : NamedTable({"VALUUTTA", "VALUUTTAID", "TUNNUS", "Valuutta"}, TestivaluuttaDeclaration(), database, false) {}

const TableDeclaration<DO3Testi>& TestiDeclaration() {
    using R = DO3Testi;
    using C = Columns<R>;
    // With TILA in the unique key, TUNNUS "A" can stand once in each state, not twice in one.
    static const TableDeclaration<R> table(
        "TESTI",
        {C::Key("TESTIID"), C::Text("TUNNUS", 12, &R::TUNNUS), C::Text("NIMI", 30, &R::NIMI), C::State(), C::Stamp()},
        {store::MakeIndex(QString(), "TESTIID", true, true), store::MakeIndex("UNQ_TESTI", "TUNNUS;TILA", true)});
    return table;
}

TDB3Testi::TDB3Testi(TVEK3Database* database)
    : NamedTable({"TESTI", "TESTIID", "TUNNUS", "Testirivi"}, TestiDeclaration(), database, false) {}

} // namespace orvel::test
