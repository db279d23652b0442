#include "data/registers/register_tables_layout.h"

namespace orvel {

using namespace store;

const TableDef& LomakeTableDef() {
    // Unique over kind, number and TILA, ordered by number.
    static const TableDef def = RegisterTableDef(
        "LOMAKE",
        {IntegerColumn("LOMAKEID", true), SmallIntColumn("TULOSTE", true), SmallIntColumn("LOMAKENO", true),
         TextColumn("LOMAKENIMI", 30), SmallIntColumn("VALINNAT")},
        {MakeIndex("PK_LOMAKE", "LOMAKEID", true, true), MakeIndex("UNQ_LOMAKE", "LOMAKENO;TULOSTE;TILA", true)});
    return def;
}

void TDB3Lomake::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Lomake>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "LOMAKEID");
    row.TULOSTE = static_cast<std::int16_t>(r["TULOSTE"].AsInteger());
    row.LOMAKENO = static_cast<std::int16_t>(r["LOMAKENO"].AsInteger());
    row.LOMAKENIMI = r["LOMAKENIMI"].AsString();
    row.OptionFlag = OptionBit0(r["VALINNAT"].AsInteger());
}

void TDB3Lomake::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Lomake>(object);
    if (row.TULOSTE == 0) {
        // The record operations swallow exceptions, so the text is shown here.
        ShowPlainMessage(QStringLiteral("Tulostetyyppi puuttuu !!!"));
        throw SilentAbort();
    }
    RegisterRow r(*this);
    r.WriteBase(row, "LOMAKEID");
    r["TULOSTE"].SetInteger(row.TULOSTE);
    r["LOMAKENO"].SetInteger(row.LOMAKENO);
    r["LOMAKENIMI"].SetString(row.LOMAKENIMI);
    r["VALINNAT"].SetInteger(row.OptionFlag ? 1 : 0);
}

const TableDef& LomkenttaTableDef() {
    static const TableDef def = RegisterTableDef(
        "LOMKENTTA",
        {IntegerColumn("LOMKENTTAID", true), IntegerColumn("LOMAKEID", true), SmallIntColumn("KENTTANO", true),
         SmallIntColumn("ARVO"), SmallIntColumn("VAAKA"), SmallIntColumn("PYSTY"), TextColumn("TEKSTI", 25)},
        {MakeIndex("PK_LOMKENTTA", "LOMKENTTAID", true, true), MakeIndex("UNQ_LOMKENTTA", "KENTTANO;LOMAKEID", true)},
        false);
    return def;
}

void TDB3Lomkentta::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Lomkentta>(object);
    RegisterRow r(*this);
    r.ReadNoState(row, "LOMKENTTAID");
    row.LOMAKEID = r["LOMAKEID"].AsInteger();
    row.KENTTANO = static_cast<std::int16_t>(r["KENTTANO"].AsInteger());
    row.ARVO = static_cast<std::int16_t>(r["ARVO"].AsInteger());
    row.VAAKA = static_cast<std::int16_t>(r["VAAKA"].AsInteger());
    row.PYSTY = static_cast<std::int16_t>(r["PYSTY"].AsInteger());
    row.TEKSTI = r["TEKSTI"].AsString();
}

void TDB3Lomkentta::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Lomkentta>(object);
    RegisterRow r(*this);
    r.WriteNoState(row, "LOMKENTTAID");
    r["LOMAKEID"].SetInteger(row.LOMAKEID);
    r["KENTTANO"].SetInteger(row.KENTTANO);
    r["ARVO"].SetInteger(row.ARVO);
    r["VAAKA"].SetInteger(row.VAAKA);
    r["PYSTY"].SetInteger(row.PYSTY);
    r["TEKSTI"].SetString(row.TEKSTI);
}

} // namespace orvel
