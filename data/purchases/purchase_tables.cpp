#include "data/purchases/purchase_tables.h"

#include "core/format_masks.h"
#include "data/sales/sales_tables.h"

namespace orvel {

namespace {

using Row = COB1Ostorivi;
using Buf = OstoriviRecord;
using Key = COB1Ostokeyt;
using Order = COB1Ostotila;
using Posting = COB1Tilirivi;

// A VAT percentage kept in tenths in a short field and as a percentage in the
// object; the buffer holds the tenths as stored.
OlderField<Row, Buf> VatTenths(const QString& name, double Row::*member, std::int16_t Buf::*buffer) {
    OlderField<Row, Buf> f{store::SmallIntColumn(name)};
    f.read = [member](store::Field field, Row& r) { r.*member = field.AsInteger() / 10.0; };
    f.write = [member](store::Field field, Row& r) { field.SetInteger(static_cast<std::int16_t>(r.*member * 10)); };
    f.readBuffer = [buffer](store::Field field, Buf& b) { b.*buffer = static_cast<std::int16_t>(field.AsInteger()); };
    f.writeBuffer = [buffer](store::Field field, const Buf& b) { field.SetInteger(b.*buffer); };
    return f;
}

OlderTableNames PurchaseRowNames(const QString& componentName) {
    return {"Ostolista;Ostorivi", "Ostorivi", "Ostorivi", componentName, &SettingsValues::SalesAlias};
}

} // namespace

const OlderLayout<Row, Buf>& PurchaseRowLayout() {
    using C = OlderColumns<Row, Buf>;
    static const OlderLayout<Row, Buf> layout(
        {C::Integer("Ostolista", &Row::Ostolista, &Buf::Ostolista),
         C::SmallInt("Ostorivi", &Row::Ostorivi, &Buf::Ostorivi),
         C::Integer("TuoteID", &Row::TuoteID, &Buf::TuoteID),
         C::Date("Tilauspaiva", &Row::Tilauspaiva, &Buf::Tilauspaiva),
         C::Text("Ryhma", 4, &Row::Ryhma, &Buf::Ryhma),
         C::Text("Tuotenumero", 24, &Row::Tuotenumero, &Buf::Tuotenumero, OlderTextSize::ProductNumber),
         C::Text("Tuotenimi", 24, &Row::Tuotenimi, &Buf::Tuotenimi, OlderTextSize::ProductName),
         C::Float("Maara", &Row::Maara, &Buf::Maara),
         C::Text("Yksikko", 4, &Row::Yksikko, &Buf::Yksikko),
         C::Float("Hinta", &Row::Hinta, &Buf::Hinta),
         C::Text("Alennus", 5, &Row::Alennus, &Buf::Alennus),
         C::Integer("Kptili", &Row::Kptili, &Buf::Kptili),
         C::Integer("Kpalvtili", &Row::Kpalvtili, &Buf::Kpalvtili),
         C::SmallInt("Alvkoodi", &Row::Alvkoodi, &Buf::Alvkoodi),
         VatTenths("Sisalvpros", &Row::Sisalvpros, &Buf::Sisalvpros),
         VatTenths("Hyvalvpros", &Row::Hyvalvpros, &Buf::Hyvalvpros),
         C::Float("Kerroin", &Row::Kerroin, &Buf::Kerroin),
         C::Integer("ToimID", &Row::ToimID, &Buf::ToimID),
         C::Date("Toimpaiva", &Row::Toimpaiva, &Buf::Toimpaiva),
         C::Float("Luku 1", &Row::Luku1, &Buf::Luku1),
         C::Float("Luku 2", &Row::Luku2, &Buf::Luku2)},
        {store::MakeIndex("VEKTableIndex1", "Ostolista;Ostorivi", true, true),
         store::MakeIndex("idxTuoteid", "TuoteID")});
    return layout;
}

const OlderLayout<Key>& PurchaseStageLayout() {
    using C = OlderColumns<Key>;
    static const OlderLayout<Key> layout(
        {C::Integer("OstotilaID", &Key::OstotilaID), C::Date("Tilapaiva", &Key::Tilapaiva),
         C::Integer("Lista", &Key::Lista), C::Integer("Lahete", &Key::Lahete), C::Text("Lasku", 12, &Key::Lasku),
         C::Integer("ToimittajaID", &Key::ToimittajaID), C::Integer("ToimitusID", &Key::ToimitusID),
         C::Text("Toimittaja", 30, &Key::Toimittaja), C::Text("Toimitus", 30, &Key::Toimitus),
         C::Date("Laskupaiva", &Key::Laskupaiva), C::Float("Laskusumma", &Key::Laskusumma),
         C::SmallInt("Laskulaji", &Key::Laskulaji), C::SmallInt("Laskutyyppi", &Key::Laskutyyppi),
         C::Integer("Toimittajanum", &Key::Toimittajanum), C::Integer("Toimitusnum", &Key::Toimitusnum),
         C::Text("Pankkiviite", 20, &Key::Pankkiviite), C::Integer("Sisainenlasku", &Key::Sisainenlasku),
         C::SmallInt("Toiminta", &Key::Toiminta)},
        {store::MakeIndex("VEKTableIndex1", "OstotilaID;Tilapaiva;Lista", true, true),
         store::MakeIndex("idxTilapaiva", "Tilapaiva"), store::MakeIndex("idxLaskupaiva", "Laskupaiva"),
         store::MakeIndex("idxLasku", "Lasku"), store::MakeIndex("idxToimittaja", "ToimitusID")});
    return layout;
}

// Text sizes follow the sales order header's fields of the same kind.
const OlderLayout<Order>& PurchaseOrderLayout() {
    using C = OlderColumns<Order>;
    static const OlderLayout<Order> layout({C::Integer("Ostolista", &Order::Ostolista),
                                            C::SmallInt("Tila", &Order::Tila),
                                            C::Text("Kasittelija", 15, &Order::Kasittelija),
                                            C::Integer("Toimitusasnum", &Order::Toimitusasnum),
                                            C::Text("Toimitusnimi", 30, &Order::Toimitusnimi),
                                            C::Text("Toimitusosasto", 30, &Order::Toimitusosasto),
                                            C::Text("Toimituskatuos", 30, &Order::Toimituskatuos),
                                            C::Text("Toimituspostios", 30, &Order::Toimituspostios),
                                            C::Integer("Toimittajaasnum", &Order::Toimittajaasnum),
                                            C::Text("Toimittajanimi", 30, &Order::Toimittajanimi),
                                            C::Text("Toimittajaosasto", 30, &Order::Toimittajaosasto),
                                            C::Text("Toimittajakatuos", 30, &Order::Toimittajakatuos),
                                            C::Text("Toimittajapostios", 30, &Order::Toimittajapostios),
                                            C::Date("Tilauspaiva", &Order::Tilauspaiva),
                                            C::Text("Tilausnumero", 25, &Order::Tilausnumero),
                                            C::Text("Tilausmerkki", 25, &Order::Tilausmerkki),
                                            C::SmallInt("Riveja", &Order::Riveja),
                                            C::Date("Toimpaiva", &Order::Toimpaiva),
                                            C::Text("Toimehto", 25, &Order::Toimehto),
                                            C::Text("Toimtapa", 25, &Order::Toimtapa),
                                            C::Text("Maksuehto", 1, &Order::Maksuehto),
                                            C::Text("Mkehtoteksti", 25, &Order::Mkehtoteksti),
                                            C::Float("Toimkulut", &Order::Toimkulut),
                                            C::Float("Alvpros", &Order::Alvpros),
                                            C::Text("Kuljvak", 1, &Order::Kuljvak),
                                            C::Date("Lahetepaiva", &Order::Lahetepaiva),
                                            C::Integer("Lahnumero", &Order::Lahnumero),
                                            C::Date("Laskupaiva", &Order::Laskupaiva),
                                            C::Text("Laskunumero", 12, &Order::Laskunumero),
                                            C::Integer("Omalaskuno", &Order::Omalaskuno),
                                            C::Date("Kassapaiva", &Order::Kassapaiva),
                                            C::Date("Nettopaiva", &Order::Nettopaiva),
                                            C::Float("Laskutuslisa", &Order::Laskutuslisa),
                                            C::Float("Perintalisa", &Order::Perintalisa),
                                            C::Float("Kuljvaksumma", &Order::Kuljvaksumma),
                                            C::Float("Pennipyor", &Order::Pennipyor),
                                            C::Float("Alvosuus", &Order::Alvosuus),
                                            C::Float("Eialvyht", &Order::Eialvyht),
                                            C::Float("Tilausyht", &Order::Tilausyht),
                                            C::Text("Projekti", 8, &Order::Projekti),
                                            C::Text("Kustpaikka", 5, &Order::Kustpaikka),
                                            C::Text("Valuutta", 3, &Order::Valuutta),
                                            C::Float("Ostokurssi", &Order::Ostokurssi),
                                            C::Float("Laskutuskurssi", &Order::Laskutuskurssi),
                                            C::Float("Maksukurssi", &Order::Maksukurssi),
                                            C::Float("Vaihraja", &Order::Vaihraja),
                                            C::Float("Hyvitysosuuspros", &Order::Hyvitysosuuspros),
                                            C::Integer("HuolitsijaID", &Order::HuolitsijaID),
                                            C::Integer("KuljliikeID", &Order::KuljliikeID),
                                            C::Integer("Viimmuutos", &Order::Viimmuutos)},
                                           {store::MakeIndex("VEKTableIndex1", "Ostolista", true, true)});
    return layout;
}

const OlderLayout<Posting>& PostingRowLayout() {
    using C = OlderColumns<Posting>;
    static const OlderLayout<Posting> layout({C::Integer("Tosite", &Posting::Tosite),
                                              C::Integer("Tilino", &Posting::Tilino),
                                              C::Float("Debet", &Posting::Debet), C::Float("Kredit", &Posting::Kredit),
                                              C::Integer("MuutosID", &Posting::MuutosID)},
                                             {store::MakeIndex("VEKTableIndex1", "Tosite;Tilino", true, true)});
    return layout;
}

TDB1AOstorivi::TDB1AOstorivi(QObject* owner)
    : OlderLayoutTable(owner, PurchaseRowLayout(), PurchaseRowNames("OSTORIVI")) {}

TDB1AOstorivi::TDB1AOstorivi(OlderTableCursor* component)
    : OlderLayoutTable(component, PurchaseRowLayout(), PurchaseRowNames("OSTORIVI")) {}

TDB1AOstorivi::TDB1AOstorivi(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, PurchaseRowLayout(), PurchaseRowNames("OSTORIVI")) {}

TDB1AOstorivi::TDB1AOstorivi(TVEK1Database* database, bool openNow, const QString& componentName)
    : OlderLayoutTable(database, openNow, PurchaseRowLayout(), PurchaseRowNames(componentName)) {}

TDB1AOstorivi::TDB1AOstorivi(OlderTableCursor* component, const QString& componentName)
    : OlderLayoutTable(component, PurchaseRowLayout(), PurchaseRowNames(componentName)) {
    VEKTable->SetTableName(componentName);
}

TDB1ATilatriv::TDB1ATilatriv(OlderTableCursor* component) : TDB1AOstorivi(component, "Tilatriv") {}

TDB1ATilatriv::TDB1ATilatriv(TVEK1Database* database, bool openNow) : TDB1AOstorivi(database, openNow, "Tilatriv") {}

TDB1ASapeihin::TDB1ASapeihin(TVEK1Database* database, bool openNow) : TDB1AOstorivi(database, openNow, "Sapeihin") {}

TDV1AOstorivi::TDV1AOstorivi(TVEK1Database* database, bool openNow) : TDB1AOstorivi(database, false) {
    InitNames(true);
    if (openNow && !VEKTable->Active())
        VEKTable->Open();
}

void TDV1AOstorivi::InitNames(bool set) {
    TDB1AOstorivi::InitNames(set);
    ViewFields = MakeViewFields(VEKTable->Definitions);
    FindViewField(ViewFields, "VEKTableMaara")->DisplayFormat = MakeFixedDecimalsMask(2);
    FindViewField(ViewFields, "VEKTableHinta")->DisplayFormat = MakeFixedDecimalsMask(Settings().PurchasePriceDecimals);
}

TDB1AOstokeyt::TDB1AOstokeyt(TVEK1Database* database, bool openNow, const QString& tableName)
    : OlderLayoutTable(database, openNow, PurchaseStageLayout(),
                       {"OstotilaID;Tilapaiva;Lista", "Ostotieto", tableName, tableName, &SettingsValues::SalesAlias}) {
}

TDB1AOstotila::TDB1AOstotila(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, PurchaseOrderLayout(),
                       {"Ostolista", "Ostotilaus", "OSTOTILA", "OSTOTILA", &SettingsValues::SalesAlias}) {}

TDB1AOstokomm::TDB1AOstokomm(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, CommentRowLayout(),
                       {"Lista;Rivi", "Ostokommenttirivi", "OSKORIVI", "OSKORIVI", &SettingsValues::SalesAlias}) {}

TDB1ATilirivi::TDB1ATilirivi(TVEK1Database* database, bool openNow, const QString& tableName)
    : OlderLayoutTable(database, openNow, PostingRowLayout(),
                       {"Tosite;Tilino", "Tiliöinti", tableName, tableName, &SettingsValues::SalesAlias}) {}

} // namespace orvel
