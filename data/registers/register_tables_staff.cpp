#include "data/registers/register_tables_staff.h"

namespace orvel {

using store::MakeIndex;

const TableDeclaration<DO3Henkkunta>& HenkkuntaDeclaration() {
    using R = DO3Henkkunta;
    using C = Columns<R>;
    static const TableDeclaration<R> table(
        "HENKKUNTA",
        {C::Key("HENKKUNTAID"), C::Text("TUNNUS", 12, &R::TUNNUS, kNotNull),
         C::Text("SUKUNIMI", 30, &R::SUKUNIMI, kNotNull), C::Text("ETUNIMET", 30, &R::ETUNIMET),
         C::Text("LAHIOSOITE", 30, &R::LAHIOSOITE), C::Text("POSTITOIMI", 30, &R::POSTITOIMI),
         C::Text("PUHELIN", 20, &R::PUHELIN), C::Text("MATKAPUH", 20, &R::MATKAPUH), C::Text("FAKSI", 20, &R::FAKSI),
         C::Text("EMAIL", 80, &R::EMAIL), C::Hundredths("PROVISIOPROS", &R::PROVISIOPROS),
         C::SmallInt("LASKENTATAPA", &R::LASKENTATAPA), C::Text("SOTU", 12, &R::SOTU),
         C::Constant(store::SmallIntColumn(QStringLiteral("VALINNAT")), 0), C::State(), C::Stamp(),
         C::ObjectOnly(&R::MERKKIPAIVA)},
        {MakeIndex("PK_HENKKUNTA", "HENKKUNTAID", true, true), MakeIndex("UNQ_HENKKUNTA", "TUNNUS;TILA", true),
         MakeIndex("IDX_HENKKUNTA_NIMI", "SUKUNIMI")});
    return table;
}

void TDB3Henkkunta::WriteFields(DA3OrvelDbObj* object) {
    // The surname is a required column: a row without one is refused before
    // the engine sees it, with no message (the editor lets it through).
    if (RowOf(object).SUKUNIMI.isEmpty()) {
        throw SilentAbort();
    }
    TDA3Henkkunta::WriteFields(object);
}

const TableDeclaration<DO3Kayttaja>& KayttajaDeclaration() {
    using R = DO3Kayttaja;
    using C = Columns<R>;
    // The key is the person's id, kept in the HENKKUNTA reference; the password
    // members are the row object's own.
    static const TableDeclaration<R> table(
        "KAYTTAJA",
        {C::Reference("HENKKUNTAID", &R::HENKKUNTA, kNotNull), C::Text("LOGINTUNNUS", 12, &R::LOGINTUNNUS, kNotNull),
         C::ByHand(store::TextColumn(QStringLiteral("LOGINTIETO"), 80)), C::DateTime("VIIMLOGIN", &R::VIIMLOGIN),
         C::State(), C::Stamp()},
        {MakeIndex("PK_KAYTTAJA", "HENKKUNTAID", true, true), MakeIndex("UNQ_KAYTTAJA", "LOGINTUNNUS;TILA", true)});
    return table;
}

void TDB3Kayttaja::ReadFields(DA3OrvelDbObj* object) {
    TDA3Kayttaja::ReadFields(object);
    auto& row = RowOf(object);
    // RecordId mirrors the key (the person's id) so that generic code can seek the row.
    row.RecordId = Column("HENKKUNTAID").AsInteger();
    row.UnpackLoginInfo(Column("LOGINTIETO").AsString());
}

void TDB3Kayttaja::WriteFields(DA3OrvelDbObj* object) {
    auto& row = RowOf(object);
    // The log-in finds an id without regard to case: stored in upper case (the
    // fold the store's look-ups use), the unique index keeps ids unique that way too.
    row.LOGINTUNNUS = row.LOGINTUNNUS.toUpper();
    TDA3Kayttaja::WriteFields(object);
    Column("LOGINTIETO").SetString(row.PackLoginInfo());
}

} // namespace orvel
