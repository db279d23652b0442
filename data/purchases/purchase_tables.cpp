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
    static const OlderLayout<Row, Buf> layout = [] {
        OlderLayout<Row, Buf> l;
        l.Int("Ostolista", &Row::Ostolista, &Buf::Ostolista)
            .Short("Ostorivi", &Row::Ostorivi, &Buf::Ostorivi)
            .Int("TuoteID", &Row::TuoteID, &Buf::TuoteID)
            .Day("Tilauspaiva", &Row::Tilauspaiva, &Buf::Tilauspaiva)
            .Text("Ryhma", 4, &Row::Ryhma, &Buf::Ryhma)
            .Text("Tuotenumero", 24, &Row::Tuotenumero, &Buf::Tuotenumero, OlderTextSize::ProductNumber)
            .Text("Tuotenimi", 24, &Row::Tuotenimi, &Buf::Tuotenimi, OlderTextSize::ProductName)
            .Float("Maara", &Row::Maara, &Buf::Maara)
            .Text("Yksikko", 4, &Row::Yksikko, &Buf::Yksikko)
            .Float("Hinta", &Row::Hinta, &Buf::Hinta)
            .Text("Alennus", 5, &Row::Alennus, &Buf::Alennus)
            .Int("Kptili", &Row::Kptili, &Buf::Kptili)
            .Int("Kpalvtili", &Row::Kpalvtili, &Buf::Kpalvtili)
            .Short("Alvkoodi", &Row::Alvkoodi, &Buf::Alvkoodi)
            .Custom(VatTenths("Sisalvpros", &Row::Sisalvpros, &Buf::Sisalvpros))
            .Custom(VatTenths("Hyvalvpros", &Row::Hyvalvpros, &Buf::Hyvalvpros))
            .Float("Kerroin", &Row::Kerroin, &Buf::Kerroin)
            .Int("ToimID", &Row::ToimID, &Buf::ToimID)
            .Day("Toimpaiva", &Row::Toimpaiva, &Buf::Toimpaiva)
            .Float("Luku 1", &Row::Luku1, &Buf::Luku1)
            .Float("Luku 2", &Row::Luku2, &Buf::Luku2)
            .Index("VEKTableIndex1", "Ostolista;Ostorivi", true, true)
            .Index("idxTuoteid", "TuoteID");
        return l;
    }();
    return layout;
}

const OlderLayout<Key>& PurchaseStageLayout() {
    static const OlderLayout<Key> layout = [] {
        OlderLayout<Key> l;
        l.Int("OstotilaID", &Key::OstotilaID)
            .Day("Tilapaiva", &Key::Tilapaiva)
            .Int("Lista", &Key::Lista)
            .Int("Lahete", &Key::Lahete)
            .Text("Lasku", 12, &Key::Lasku)
            .Int("ToimittajaID", &Key::ToimittajaID)
            .Int("ToimitusID", &Key::ToimitusID)
            .Text("Toimittaja", 30, &Key::Toimittaja)
            .Text("Toimitus", 30, &Key::Toimitus)
            .Day("Laskupaiva", &Key::Laskupaiva)
            .Float("Laskusumma", &Key::Laskusumma)
            .Short("Laskulaji", &Key::Laskulaji)
            .Short("Laskutyyppi", &Key::Laskutyyppi)
            .Int("Toimittajanum", &Key::Toimittajanum)
            .Int("Toimitusnum", &Key::Toimitusnum)
            .Text("Pankkiviite", 20, &Key::Pankkiviite)
            .Int("Sisainenlasku", &Key::Sisainenlasku)
            .Short("Toiminta", &Key::Toiminta)
            .Index("VEKTableIndex1", "OstotilaID;Tilapaiva;Lista", true, true)
            .Index("idxTilapaiva", "Tilapaiva")
            .Index("idxLaskupaiva", "Laskupaiva")
            .Index("idxLasku", "Lasku")
            .Index("idxToimittaja", "ToimitusID");
        return l;
    }();
    return layout;
}

// Text sizes follow the sales order header's fields of the same kind.
const OlderLayout<Order>& PurchaseOrderLayout() {
    static const OlderLayout<Order> layout = [] {
        OlderLayout<Order> l;
        l.Int("Ostolista", &Order::Ostolista)
            .Short("Tila", &Order::Tila)
            .Text("Kasittelija", 15, &Order::Kasittelija)
            .Int("Toimitusasnum", &Order::Toimitusasnum)
            .Text("Toimitusnimi", 30, &Order::Toimitusnimi)
            .Text("Toimitusosasto", 30, &Order::Toimitusosasto)
            .Text("Toimituskatuos", 30, &Order::Toimituskatuos)
            .Text("Toimituspostios", 30, &Order::Toimituspostios)
            .Int("Toimittajaasnum", &Order::Toimittajaasnum)
            .Text("Toimittajanimi", 30, &Order::Toimittajanimi)
            .Text("Toimittajaosasto", 30, &Order::Toimittajaosasto)
            .Text("Toimittajakatuos", 30, &Order::Toimittajakatuos)
            .Text("Toimittajapostios", 30, &Order::Toimittajapostios)
            .Day("Tilauspaiva", &Order::Tilauspaiva)
            .Text("Tilausnumero", 25, &Order::Tilausnumero)
            .Text("Tilausmerkki", 25, &Order::Tilausmerkki)
            .Short("Riveja", &Order::Riveja)
            .Day("Toimpaiva", &Order::Toimpaiva)
            .Text("Toimehto", 25, &Order::Toimehto)
            .Text("Toimtapa", 25, &Order::Toimtapa)
            .Text("Maksuehto", 1, &Order::Maksuehto)
            .Text("Mkehtoteksti", 25, &Order::Mkehtoteksti)
            .Float("Toimkulut", &Order::Toimkulut)
            .Float("Alvpros", &Order::Alvpros)
            .Text("Kuljvak", 1, &Order::Kuljvak)
            .Day("Lahetepaiva", &Order::Lahetepaiva)
            .Int("Lahnumero", &Order::Lahnumero)
            .Day("Laskupaiva", &Order::Laskupaiva)
            .Text("Laskunumero", 12, &Order::Laskunumero)
            .Int("Omalaskuno", &Order::Omalaskuno)
            .Day("Kassapaiva", &Order::Kassapaiva)
            .Day("Nettopaiva", &Order::Nettopaiva)
            .Float("Laskutuslisa", &Order::Laskutuslisa)
            .Float("Perintalisa", &Order::Perintalisa)
            .Float("Kuljvaksumma", &Order::Kuljvaksumma)
            .Float("Pennipyor", &Order::Pennipyor)
            .Float("Alvosuus", &Order::Alvosuus)
            .Float("Eialvyht", &Order::Eialvyht)
            .Float("Tilausyht", &Order::Tilausyht)
            .Text("Projekti", 8, &Order::Projekti)
            .Text("Kustpaikka", 5, &Order::Kustpaikka)
            .Text("Valuutta", 3, &Order::Valuutta)
            .Float("Ostokurssi", &Order::Ostokurssi)
            .Float("Laskutuskurssi", &Order::Laskutuskurssi)
            .Float("Maksukurssi", &Order::Maksukurssi)
            .Float("Vaihraja", &Order::Vaihraja)
            .Float("Hyvitysosuuspros", &Order::Hyvitysosuuspros)
            .Int("HuolitsijaID", &Order::HuolitsijaID)
            .Int("KuljliikeID", &Order::KuljliikeID)
            .Int("Viimmuutos", &Order::Viimmuutos)
            .Index("VEKTableIndex1", "Ostolista", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<Posting>& PostingRowLayout() {
    static const OlderLayout<Posting> layout = [] {
        OlderLayout<Posting> l;
        l.Int("Tosite", &Posting::Tosite)
            .Int("Tilino", &Posting::Tilino)
            .Float("Debet", &Posting::Debet)
            .Float("Kredit", &Posting::Kredit)
            .Int("MuutosID", &Posting::MuutosID)
            .Index("VEKTableIndex1", "Tosite;Tilino", true, true);
        return l;
    }();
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
