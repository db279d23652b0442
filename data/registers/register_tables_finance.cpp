#include "data/registers/register_tables_finance.h"

#include "core/money.h"

namespace orvel {

using namespace store;

const TableDef& AlvkoodiTableDef() {
    // VATCODE follows TILA and TAPAHTUMA in the stored column order; column
    // positions are only used by copies, so it is declared last here as well.
    static const TableDef def = [] {
        TableDef t = RegisterTableDef(
            "ALVKOODI",
            {IntegerColumn("ALVKOODIID", true), SmallIntColumn("ALVTUNNUS", true), TextColumn("ALVKUVAUS", 25),
             TextColumn("ALVTEXT", 25), SmallIntColumn("ALVPROS"), SmallIntColumn("ALVSISPROS"),
             IntegerColumn("MYYNKPTILIID"), IntegerColumn("OSTOKPTILIID")},
            {MakeIndex("PK_ALVKOODI", "ALVKOODIID", true, true), MakeIndex("UNQ_ALVKOODI", "ALVTUNNUS;TILA", true),
             MakeIndex("IDX_ALVKOODI_TEXT", "ALVKUVAUS")});
        t.columns << TextColumn("VATCODE", 10);
        return t;
    }();
    return def;
}

void TDB3Alvkoodi::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Alvkoodi>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "ALVKOODIID");
    row.ALVTUNNUS = static_cast<std::int16_t>(r["ALVTUNNUS"].AsInteger());
    row.ALVKUVAUS = r["ALVKUVAUS"].AsString();
    row.ALVTEXT = r["ALVTEXT"].AsString();
    row.ALVPROS = ShortToDecimal(static_cast<std::int16_t>(r["ALVPROS"].AsInteger()), 2);
    row.ALVSISPROS = ShortToDecimal(static_cast<std::int16_t>(r["ALVSISPROS"].AsInteger()), 2);
    DO3Kptili::SetRefId(row.MYYNKPTILI, r["MYYNKPTILIID"].AsInteger());
    DO3Kptili::SetRefId(row.OSTOKPTILI, r["OSTOKPTILIID"].AsInteger());
    row.VATCODE = r["VATCODE"].AsString();
}

void TDB3Alvkoodi::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Alvkoodi>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "ALVKOODIID");
    r["ALVTUNNUS"].SetInteger(row.ALVTUNNUS);
    r["ALVKUVAUS"].SetString(row.ALVKUVAUS);
    r["ALVTEXT"].SetString(row.ALVTEXT);
    r["ALVPROS"].SetInteger(DecimalToShort(row.ALVPROS, 2));
    r["ALVSISPROS"].SetInteger(DecimalToShort(row.ALVSISPROS, 2));
    r["MYYNKPTILIID"].SetInteger(DO3Kptili::GetRefId(row.MYYNKPTILI.get()));
    r["OSTOKPTILIID"].SetInteger(DO3Kptili::GetRefId(row.OSTOKPTILI.get()));
    r["VATCODE"].SetString(row.VATCODE);
}

const TableDef& KptiliTableDef() {
    // Account numbers are unique within a period among live rows, ordered by number.
    static const TableDef def = RegisterTableDef(
        "KPTILI",
        {IntegerColumn("KPTILIID", true), IntegerColumn("KPKAUSIID", true), IntegerColumn("TILINO", true),
         SmallIntColumn("TILIKOODI"), TextColumn("TILINIMI", 30), IntegerColumn("ALVKPTILIID")},
        {MakeIndex("PK_KPTILI", "KPTILIID", true, true), MakeIndex("UNQ_KPTILI", "TILINO;KPKAUSIID;TILA", true),
         MakeIndex("IDX_KPTILI_NIMI", "TILINIMI")});
    return def;
}

void TDB3Kptili::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Kptili>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "KPTILIID");
    row.KPKAUSIID = r["KPKAUSIID"].AsInteger();
    row.TILINO = r["TILINO"].AsInteger();
    row.TILIKOODI = static_cast<std::int16_t>(r["TILIKOODI"].AsInteger());
    row.TILINIMI = r["TILINIMI"].AsString();
    DO3Kptili::SetRefId(row.ALVKPTILI, r["ALVKPTILIID"].AsInteger());
}

void TDB3Kptili::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Kptili>(object);
    RegisterRow r(*this);
    r.WriteBase(row, "KPTILIID");
    r["KPKAUSIID"].SetInteger(row.KPKAUSIID);
    r["TILINO"].SetInteger(row.TILINO);
    r["TILIKOODI"].SetInteger(row.TILIKOODI);
    r["TILINIMI"].SetString(row.TILINIMI);
    r["ALVKPTILIID"].SetInteger(DO3Kptili::GetRefId(row.ALVKPTILI.get()));
}

} // namespace orvel
