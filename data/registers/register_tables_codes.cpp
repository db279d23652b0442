/*
 * Declares the columns and indexes of seven code registers and adds an id check to the writing of
 * recycling fees. A declaration function builds its table on the first call and returns the same
 * object afterwards; the register module calls it when constructed. Columns are tied to row
 * members by member pointer, while indexes name their columns as text, so a renamed column must be
 * changed in both places. The listed order is the stored column order.
 */
#include "data/registers/register_tables_codes.h"

namespace orvel {

using store::MakeIndex;

// KASSAPROS is held as hundredths in the column: 2.5 percent is stored as 250. The two day counts
// are stored unscaled.
const TableDeclaration<DO3Maksehto>& MaksehtoDeclaration() {
    using R = DO3Maksehto;
    using C = Columns<R>;
    // TILA is part of the unique index, so a code may occur once per TILA value: a row in another
    // state does not block reuse of its code.
    static const TableDeclaration<R> table(
        "MAKSEHTO",
        {C::Key("MAKSEHTOID"), C::Text("MAKSEHTOTUNNUS", 3, &R::MAKSEHTOTUNNUS, kNotNull),
         C::Text("MAKSEHTOTEXT", 25, &R::MAKSEHTOTEXT), C::SmallInt("KASSAPAIVIA", &R::KASSAPAIVIA),
         C::SmallInt("NETTOPAIVIA", &R::NETTOPAIVIA), C::Hundredths("KASSAPROS", &R::KASSAPROS), C::State(),
         C::Stamp()},
        {MakeIndex("PK_MAKSEHTO", "MAKSEHTOID", true, true), MakeIndex("UNQ_MAKSEHTO", "MAKSEHTOTUNNUS;TILA", true),
         MakeIndex("IDX_MAKSEHTO_TEXT", "MAKSEHTOTEXT")});
    return table;
}

// The rates are Float columns, not Hundredths, so a rate such as 1.0843 is not reduced to two
// decimals.
const TableDeclaration<DO3Valuutta>& ValuuttaDeclaration() {
    using R = DO3Valuutta;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "VALUUTTA",
        {C::Key("VALUUTTAID"), C::Text("VALUUTTATUNNUS", 3, &R::VALUUTTATUNNUS, kNotNull),
         C::Text("VALUUTTANIMI", 25, &R::VALUUTTANIMI), C::Float("LASKUKURSSI", &R::LASKUKURSSI),
         C::Float("OSTOKURSSI", &R::OSTOKURSSI), C::Float("TULLIKURSSI", &R::TULLIKURSSI), C::State(), C::Stamp()},
        {MakeIndex("PK_VALUUTTA", "VALUUTTAID", true, true), MakeIndex("UNQ_VALUUTTA", "VALUUTTATUNNUS;TILA", true),
         MakeIndex("IDX_VALUUTTA_TEXT", "VALUUTTANIMI")});
    return table;
}

// Same shape as the payment terms, without figures: a required code of up to 3 characters and a
// text with its own index for ordering by text.
const TableDeclaration<DO3Toimehto>& ToimehtoDeclaration() {
    using R = DO3Toimehto;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "TOIMEHTO",
        {C::Key("TOIMEHTOID"), C::Text("TOIMEHTOTUNNUS", 3, &R::TOIMEHTOTUNNUS, kNotNull),
         C::Text("TOIMEHTOTEXT", 25, &R::TOIMEHTOTEXT), C::State(), C::Stamp()},
        {MakeIndex("PK_TOIMEHTO", "TOIMEHTOID", true, true), MakeIndex("UNQ_TOIMEHTO", "TOIMEHTOTUNNUS;TILA", true),
         MakeIndex("IDX_TOIMEHTO_TEXT", "TOIMEHTOTEXT")});
    return table;
}

const TableDeclaration<DO3Toimtapa>& ToimtapaDeclaration() {
    using R = DO3Toimtapa;
    using C = Columns<R>;
    // VALINNAT keeps bit 0 only; the other bits are not kept.
    static const TableDeclaration<R> table(
        "TOIMTAPA",
        {C::Key("TOIMTAPAID"), C::Text("TOIMTAPATUNNUS", 3, &R::TOIMTAPATUNNUS, kNotNull),
         C::Text("TOIMTAPATEXT", 25, &R::TOIMTAPATEXT), C::OptionBits("VALINNAT", {{&R::IsExpress, 0}}), C::State(),
         C::Stamp()},
        {MakeIndex("PK_TOIMTAPA", "TOIMTAPAID", true, true), MakeIndex("UNQ_TOIMTAPA", "TOIMTAPATUNNUS;TILA", true),
         MakeIndex("IDX_TOIMTAPA_TEXT", "TOIMTAPATEXT")});
    return table;
}

// There is no separate code: the name itself is required and unique per TILA, so its unique index
// also serves ordering by name.
const TableDeclaration<DO3Titteli>& TitteliDeclaration() {
    using R = DO3Titteli;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "TITTELI", {C::Key("TITTELIID"), C::Text("TITTELINIMI", 30, &R::TITTELINIMI, kNotNull), C::State(), C::Stamp()},
        {MakeIndex("PK_TITTELI", "TITTELIID", true, true), MakeIndex("UNQ_TITTELI", "TITTELINIMI;TILA", true)});
    return table;
}

// The district code may have 12 characters, against 3 in the terms and currency registers.
const TableDeclaration<DO3Myynpiiri>& MyynpiiriDeclaration() {
    using R = DO3Myynpiiri;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "MYYNPIIRI",
        {C::Key("MYYNPIIRIID"), C::Text("MYYNPIIRITUNNUS", 12, &R::MYYNPIIRITUNNUS, kNotNull),
         C::Text("MYYNPIIRINIMI", 30, &R::MYYNPIIRINIMI), C::State(), C::Stamp()},
        {MakeIndex("PK_MYYNPIIRI", "MYYNPIIRIID", true, true), MakeIndex("UNQ_MYYNPIIRI", "MYYNPIIRITUNNUS;TILA", true),
         MakeIndex("IDX_MYYNPIIRI_NIMI", "MYYNPIIRINIMI")});
    return table;
}

// KIERMAKSUTUNNUS is a number, so its index puts 9 before 10, where a text code would put 10
// first.
const TableDeclaration<DO3Kiermaksu>& KiermaksuDeclaration() {
    using R = DO3Kiermaksu;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "KIERMAKSU",
        {C::Key("KIERMAKSUID"), C::SmallInt("KIERMAKSUTUNNUS", &R::KIERMAKSUTUNNUS, kNotNull),
         C::Text("KIERMAKSUNIMI", 30, &R::KIERMAKSUNIMI), C::Float("KIERMAKSU", &R::KIERMAKSU), C::State(), C::Stamp()},
        {MakeIndex("PK_KIERMAKSU", "KIERMAKSUID", true, true), MakeIndex("UNQ_KIERMAKSU", "KIERMAKSUTUNNUS;TILA", true),
         MakeIndex("IDX_KIERMAKSU_NIMI", "KIERMAKSUNIMI")});
    return table;
}

// A row with RecordId 57 goes straight to the inherited write. A row with 0 asks for an id: an
// answer of 58 is set in the caller's object and written, an answer of 0 ends in the abort below.
void TDB3Kiermaksu::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowOf(object);
    if (row.RecordId == 0 && Database != nullptr) {
        row.RecordId = Database->NewRecordId();
    }
    // NewRecordId answers 0 inside a transaction: such a row is refused, never stored with id 0.
    if (row.RecordId == 0) {
        // Also reached when Database is null and the row has no id. Throwing before the inherited
        // call means no fields have been written yet.
        throw SilentAbort();
    }
    TDA3Kiermaksu::WriteFields(object);
}

} // namespace orvel
