#include "data/registers/register_tables_staff.h"

#include "core/money.h"

namespace orvel {

using namespace store;

const TableDef& HenkkuntaTableDef() {
    static const TableDef def = RegisterTableDef(
        "HENKKUNTA",
        {IntegerColumn("HENKKUNTAID", true), TextColumn("TUNNUS", 12, true), TextColumn("SUKUNIMI", 30, true),
         TextColumn("ETUNIMET", 30), TextColumn("LAHIOSOITE", 30), TextColumn("POSTITOIMI", 30),
         TextColumn("PUHELIN", 20), TextColumn("MATKAPUH", 20), TextColumn("FAKSI", 20), TextColumn("EMAIL", 80),
         SmallIntColumn("PROVISIOPROS"), SmallIntColumn("LASKENTATAPA"), TextColumn("SOTU", 12),
         SmallIntColumn("VALINNAT")},
        {MakeIndex("PK_HENKKUNTA", "HENKKUNTAID", true, true), MakeIndex("UNQ_HENKKUNTA", "TUNNUS;TILA", true),
         MakeIndex("IDX_HENKKUNTA_NIMI", "SUKUNIMI")});
    return def;
}

void TDB3Henkkunta::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Henkkunta>(object);
    RegisterRow r(*this);
    r.ReadBase(row, "HENKKUNTAID");
    row.TUNNUS = r["TUNNUS"].AsString();
    row.SUKUNIMI = r["SUKUNIMI"].AsString();
    row.ETUNIMET = r["ETUNIMET"].AsString();
    row.LAHIOSOITE = r["LAHIOSOITE"].AsString();
    row.POSTITOIMI = r["POSTITOIMI"].AsString();
    row.PUHELIN = r["PUHELIN"].AsString();
    row.MATKAPUH = r["MATKAPUH"].AsString();
    row.FAKSI = r["FAKSI"].AsString();
    row.EMAIL = r["EMAIL"].AsString();
    row.PROVISIOPROS = ShortToDecimal(static_cast<std::int16_t>(r["PROVISIOPROS"].AsInteger()), 2);
    row.LASKENTATAPA = static_cast<std::int16_t>(r["LASKENTATAPA"].AsInteger());
    row.SOTU = r["SOTU"].AsString();
}

void TDB3Henkkunta::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Henkkunta>(object);
    // The surname is a required column: a row without one is refused before
    // the engine sees it, with no message (the editor lets it through).
    if (row.SUKUNIMI.isEmpty()) {
        throw SilentAbort();
    }
    RegisterRow r(*this);
    r.WriteBase(row, "HENKKUNTAID");
    r["TUNNUS"].SetString(row.TUNNUS);
    r["SUKUNIMI"].SetString(row.SUKUNIMI);
    r["ETUNIMET"].SetString(row.ETUNIMET);
    r["LAHIOSOITE"].SetString(row.LAHIOSOITE);
    r["POSTITOIMI"].SetString(row.POSTITOIMI);
    r["PUHELIN"].SetString(row.PUHELIN);
    r["MATKAPUH"].SetString(row.MATKAPUH);
    r["FAKSI"].SetString(row.FAKSI);
    r["EMAIL"].SetString(row.EMAIL);
    r["PROVISIOPROS"].SetInteger(DecimalToShort(row.PROVISIOPROS, 2));
    r["LASKENTATAPA"].SetInteger(row.LASKENTATAPA);
    r["SOTU"].SetString(row.SOTU);
    r["VALINNAT"].SetInteger(0);
}

const TableDef& KayttajaTableDef() {
    static const TableDef def = RegisterTableDef(
        "KAYTTAJA",
        {IntegerColumn("HENKKUNTAID", true), TextColumn("LOGINTUNNUS", 12, true), TextColumn("LOGINTIETO", 80),
         DateTimeColumn("VIIMLOGIN")},
        {MakeIndex("PK_KAYTTAJA", "HENKKUNTAID", true, true), MakeIndex("UNQ_KAYTTAJA", "LOGINTUNNUS;TILA", true)});
    return def;
}

void TDB3Kayttaja::ReadFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Kayttaja>(object);
    RegisterRow r(*this);
    // RecordId mirrors the key (the person's id) so that generic code can seek the row.
    r.ReadBase(row, "HENKKUNTAID");
    DO3Henkkunta::SetRefId(row.HENKKUNTA, row.RecordId);
    row.LOGINTUNNUS = r["LOGINTUNNUS"].AsString();
    row.VIIMLOGIN = r["VIIMLOGIN"].AsDateTime();
    row.UnpackLoginInfo(r["LOGINTIETO"].AsString());
}

void TDB3Kayttaja::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowAs<DO3Kayttaja>(object);
    RegisterRow r(*this);
    r["HENKKUNTAID"].SetInteger(DO3Henkkunta::GetRefId(row.HENKKUNTA.get()));
    r["LOGINTUNNUS"].SetString(row.LOGINTUNNUS);
    r["LOGINTIETO"].SetString(row.PackLoginInfo());
    r["VIIMLOGIN"].SetDateTime(row.VIIMLOGIN);
    r["TILA"].SetInteger(row.TILA);
    r.StampTransaction();
}

} // namespace orvel
