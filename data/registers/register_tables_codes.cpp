#include "data/registers/register_tables_codes.h"

#include "core/money.h"

namespace orvel {

using namespace store;

const TableDef& MaksehtoTableDef() {
    static const TableDef def = RegisterTableDef(
        "MAKSEHTO",
        {IntegerColumn("MAKSEHTOID", true), TextColumn("MAKSEHTOTUNNUS", 3, true), TextColumn("MAKSEHTOTEXT", 25),
         SmallIntColumn("KASSAPAIVIA"), SmallIntColumn("NETTOPAIVIA"), SmallIntColumn("KASSAPROS")},
        {MakeIndex("PK_MAKSEHTO", "MAKSEHTOID", true, true), MakeIndex("UNQ_MAKSEHTO", "MAKSEHTOTUNNUS;TILA", true),
         MakeIndex("IDX_MAKSEHTO_TEXT", "MAKSEHTOTEXT")});
    return def;
}

void TDB3Maksehto::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Maksehto>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "MAKSEHTOID");
    row.MAKSEHTOTUNNUS = r["MAKSEHTOTUNNUS"].AsString();
    row.MAKSEHTOTEXT = r["MAKSEHTOTEXT"].AsString();
    row.KASSAPAIVIA = static_cast<std::int16_t>(r["KASSAPAIVIA"].AsInteger());
    row.NETTOPAIVIA = static_cast<std::int16_t>(r["NETTOPAIVIA"].AsInteger());
    row.KASSAPROS = ShortToDecimal(static_cast<std::int16_t>(r["KASSAPROS"].AsInteger()), 2);
}

void TDB3Maksehto::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Maksehto>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "MAKSEHTOID");
    r["MAKSEHTOTUNNUS"].SetString(row.MAKSEHTOTUNNUS);
    r["MAKSEHTOTEXT"].SetString(row.MAKSEHTOTEXT);
    r["KASSAPAIVIA"].SetInteger(row.KASSAPAIVIA);
    r["NETTOPAIVIA"].SetInteger(row.NETTOPAIVIA);
    r["KASSAPROS"].SetInteger(DecimalToShort(row.KASSAPROS, 2));
}

const TableDef& ValuuttaTableDef() {
    static const TableDef def = RegisterTableDef(
        "VALUUTTA",
        {IntegerColumn("VALUUTTAID", true), TextColumn("VALUUTTATUNNUS", 3, true), TextColumn("VALUUTTANIMI", 25),
         FloatColumn("LASKUKURSSI"), FloatColumn("OSTOKURSSI"), FloatColumn("TULLIKURSSI")},
        {MakeIndex("PK_VALUUTTA", "VALUUTTAID", true, true), MakeIndex("UNQ_VALUUTTA", "VALUUTTATUNNUS;TILA", true),
         MakeIndex("IDX_VALUUTTA_TEXT", "VALUUTTANIMI")});
    return def;
}

void TDB3Valuutta::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Valuutta>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "VALUUTTAID");
    row.VALUUTTATUNNUS = r["VALUUTTATUNNUS"].AsString();
    row.VALUUTTANIMI = r["VALUUTTANIMI"].AsString();
    row.LASKUKURSSI = r["LASKUKURSSI"].AsFloat();
    row.OSTOKURSSI = r["OSTOKURSSI"].AsFloat();
    row.TULLIKURSSI = r["TULLIKURSSI"].AsFloat();
}

void TDB3Valuutta::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Valuutta>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "VALUUTTAID");
    r["VALUUTTATUNNUS"].SetString(row.VALUUTTATUNNUS);
    r["VALUUTTANIMI"].SetString(row.VALUUTTANIMI);
    r["LASKUKURSSI"].SetFloat(row.LASKUKURSSI);
    r["OSTOKURSSI"].SetFloat(row.OSTOKURSSI);
    r["TULLIKURSSI"].SetFloat(row.TULLIKURSSI);
}

const TableDef& ToimehtoTableDef() {
    static const TableDef def = RegisterTableDef(
        "TOIMEHTO",
        {IntegerColumn("TOIMEHTOID", true), TextColumn("TOIMEHTOTUNNUS", 3, true), TextColumn("TOIMEHTOTEXT", 25)},
        {MakeIndex("PK_TOIMEHTO", "TOIMEHTOID", true, true), MakeIndex("UNQ_TOIMEHTO", "TOIMEHTOTUNNUS;TILA", true),
         MakeIndex("IDX_TOIMEHTO_TEXT", "TOIMEHTOTEXT")});
    return def;
}

void TDB3Toimehto::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Toimehto>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "TOIMEHTOID");
    row.TOIMEHTOTUNNUS = r["TOIMEHTOTUNNUS"].AsString();
    row.TOIMEHTOTEXT = r["TOIMEHTOTEXT"].AsString();
}

void TDB3Toimehto::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Toimehto>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "TOIMEHTOID");
    r["TOIMEHTOTUNNUS"].SetString(row.TOIMEHTOTUNNUS);
    r["TOIMEHTOTEXT"].SetString(row.TOIMEHTOTEXT);
}

const TableDef& ToimtapaTableDef() {
    static const TableDef def = RegisterTableDef(
        "TOIMTAPA",
        {IntegerColumn("TOIMTAPAID", true), TextColumn("TOIMTAPATUNNUS", 3, true), TextColumn("TOIMTAPATEXT", 25),
         SmallIntColumn("VALINNAT")},
        {MakeIndex("PK_TOIMTAPA", "TOIMTAPAID", true, true), MakeIndex("UNQ_TOIMTAPA", "TOIMTAPATUNNUS;TILA", true),
         MakeIndex("IDX_TOIMTAPA_TEXT", "TOIMTAPATEXT")});
    return def;
}

void TDB3Toimtapa::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Toimtapa>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "TOIMTAPAID");
    row.TOIMTAPATUNNUS = r["TOIMTAPATUNNUS"].AsString();
    row.TOIMTAPATEXT = r["TOIMTAPATEXT"].AsString();
    row.IsExpress = OptionBit0(r["VALINNAT"].AsInteger());
}

void TDB3Toimtapa::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Toimtapa>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "TOIMTAPAID");
    r["TOIMTAPATUNNUS"].SetString(row.TOIMTAPATUNNUS);
    r["TOIMTAPATEXT"].SetString(row.TOIMTAPATEXT);
    // The other option bits are not kept.
    r["VALINNAT"].SetInteger(row.IsExpress ? 1 : 0);
}

const TableDef& TitteliTableDef() {
    static const TableDef def = RegisterTableDef(
        "TITTELI", {IntegerColumn("TITTELIID", true), TextColumn("TITTELINIMI", 30, true)},
        {MakeIndex("PK_TITTELI", "TITTELIID", true, true), MakeIndex("UNQ_TITTELI", "TITTELINIMI;TILA", true)});
    return def;
}

void TDB3Titteli::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Titteli>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "TITTELIID");
    row.TITTELINIMI = r["TITTELINIMI"].AsString();
}

void TDB3Titteli::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Titteli>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "TITTELIID");
    r["TITTELINIMI"].SetString(row.TITTELINIMI);
}

const TableDef& MyynpiiriTableDef() {
    static const TableDef def = RegisterTableDef(
        "MYYNPIIRI",
        {IntegerColumn("MYYNPIIRIID", true), TextColumn("MYYNPIIRITUNNUS", 12, true), TextColumn("MYYNPIIRINIMI", 30)},
        {MakeIndex("PK_MYYNPIIRI", "MYYNPIIRIID", true, true), MakeIndex("UNQ_MYYNPIIRI", "MYYNPIIRITUNNUS;TILA", true),
         MakeIndex("IDX_MYYNPIIRI_NIMI", "MYYNPIIRINIMI")});
    return def;
}

void TDB3Myynpiiri::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Myynpiiri>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "MYYNPIIRIID");
    row.MYYNPIIRITUNNUS = r["MYYNPIIRITUNNUS"].AsString();
    row.MYYNPIIRINIMI = r["MYYNPIIRINIMI"].AsString();
}

void TDB3Myynpiiri::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Myynpiiri>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "MYYNPIIRIID");
    r["MYYNPIIRITUNNUS"].SetString(row.MYYNPIIRITUNNUS);
    r["MYYNPIIRINIMI"].SetString(row.MYYNPIIRINIMI);
}

const TableDef& KiermaksuTableDef() {
    static const TableDef def = RegisterTableDef(
        "KIERMAKSU",
        {IntegerColumn("KIERMAKSUID", true), SmallIntColumn("KIERMAKSUTUNNUS", true), TextColumn("KIERMAKSUNIMI", 30),
         FloatColumn("KIERMAKSU")},
        {MakeIndex("PK_KIERMAKSU", "KIERMAKSUID", true, true), MakeIndex("UNQ_KIERMAKSU", "KIERMAKSUTUNNUS;TILA", true),
         MakeIndex("IDX_KIERMAKSU_NIMI", "KIERMAKSUNIMI")});
    return def;
}

void TDB3Kiermaksu::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Kiermaksu>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "KIERMAKSUID");
    row.KIERMAKSUTUNNUS = static_cast<std::int16_t>(r["KIERMAKSUTUNNUS"].AsInteger());
    row.KIERMAKSUNIMI = r["KIERMAKSUNIMI"].AsString();
    row.KIERMAKSU = r["KIERMAKSU"].AsFloat();
}

void TDB3Kiermaksu::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Kiermaksu>(object);
    if (row.RecordId == 0 && Database != nullptr) {
        row.RecordId = Database->NewRecordId();
    }
    // NewRecordId answers 0 inside a transaction: such a row is refused, never stored with id 0.
    if (row.RecordId == 0) {
        throw SilentAbort();
    }
    RegisterRow r(*this);
    r.WriteBase(row, "KIERMAKSUID");
    r["KIERMAKSUTUNNUS"].SetInteger(row.KIERMAKSUTUNNUS);
    r["KIERMAKSUNIMI"].SetString(row.KIERMAKSUNIMI);
    r["KIERMAKSU"].SetFloat(row.KIERMAKSU);
}

} // namespace orvel
