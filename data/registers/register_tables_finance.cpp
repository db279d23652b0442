/*
 * Declares the stored form of VAT codes and ledger accounts, which refer to accounts by id.
 * Reading a row through these declarations gives reference objects with just an id; the
 * transactions named in the header fill in the rest.
 */
#include "data/registers/register_tables_finance.h"

namespace orvel {

using store::MakeIndex;

// Both percentages are stored as hundredths, so 25.5 becomes 2550. ALVTUNNUS is a required number
// and unique per TILA.
const TableDeclaration<DO3Alvkoodi>& AlvkoodiDeclaration() {
    using R = DO3Alvkoodi;
    using C = Columns<R>;
    // VATCODE follows TILA and TAPAHTUMA in the stored column order.
    static const TableDeclaration<R> table(
        "ALVKOODI",
        {C::Key("ALVKOODIID"), C::SmallInt("ALVTUNNUS", &R::ALVTUNNUS, kNotNull),
         C::Text("ALVKUVAUS", 25, &R::ALVKUVAUS), C::Text("ALVTEXT", 25, &R::ALVTEXT),
         C::Hundredths("ALVPROS", &R::ALVPROS), C::Hundredths("ALVSISPROS", &R::ALVSISPROS),
         C::Reference("MYYNKPTILIID", &R::MYYNKPTILI), C::Reference("OSTOKPTILIID", &R::OSTOKPTILI), C::State(),
         C::Stamp(), C::Text("VATCODE", 10, &R::VATCODE)},
        {MakeIndex("PK_ALVKOODI", "ALVKOODIID", true, true), MakeIndex("UNQ_ALVKOODI", "ALVTUNNUS;TILA", true),
         MakeIndex("IDX_ALVKOODI_TEXT", "ALVKUVAUS")});
    return table;
}

// Account 3000 may exist in periods 1 and 2, but not twice in period 1 with the same TILA. TILINO
// leads the unique index, which gives the ordering by number; putting KPKAUSIID first would group
// by period instead.
const TableDeclaration<DO3Kptili>& KptiliDeclaration() {
    using R = DO3Kptili;
    using C = Columns<R>;
    // Account numbers are unique within a period among live rows, ordered by number.
    static const TableDeclaration<R> table(
        "KPTILI",
        {C::Key("KPTILIID"), C::Integer("KPKAUSIID", &R::KPKAUSIID, kNotNull),
         C::Integer("TILINO", &R::TILINO, kNotNull), C::SmallInt(KptiliColumns::TILIKOODI, &R::TILIKOODI),
         C::Text("TILINIMI", 30, &R::TILINIMI), C::Reference("ALVKPTILIID", &R::ALVKPTILI), C::State(), C::Stamp()},
        {MakeIndex("PK_KPTILI", "KPTILIID", true, true), MakeIndex("UNQ_KPTILI", "TILINO;KPKAUSIID;TILA", true),
         MakeIndex("IDX_KPTILI_NIMI", "TILINIMI")});
    return table;
}

} // namespace orvel
