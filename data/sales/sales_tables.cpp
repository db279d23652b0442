#include "data/sales/sales_tables.h"

#include "data/data_log.h"
#include "data/frames/table_frame.h"

#include <stdexcept>

namespace orvel {

namespace {

using Header = COB1Myyntila;
using Row = COB1Myynrivi;
using Key = COB1Myynkeyt;
using Payment = COB1Myynsuor;
using StageLayout = SalesStageLayoutType;
constexpr auto ProductNumber = OlderTextSize::ProductNumber;
constexpr auto ProductName = OlderTextSize::ProductName;

OlderTableNames HeaderNames() {
    return {"Myyntilista", "Myyntitilaus", "Myyntila", "MYYNTILA", &SettingsValues::SalesAlias};
}

OlderTableNames RowNames() {
    return {"Lista;Rivi", "Myyntirivi", "Myynrivi", "MYYNRIVI", &SettingsValues::SalesAlias};
}

OlderTableNames CommentNames() {
    return {"Lista;Rivi", "Myyntikommentti", "KOMMRIVI", "KOMMRIVI", &SettingsValues::SalesAlias};
}

OlderTableNames PaymentNames() {
    return {"Tosite", "Myyntilaskun suoritus", "MYYNSUOR", "MYYNSUOR", &SettingsValues::SalesAlias};
}

OlderTableNames StageNames(const QString& tableName) {
    return {"Index;Tilapaiva;Lista", "Myyntitilauksen päätieto", tableName, tableName, &SettingsValues::SalesAlias};
}

// The 19 fields of every stage table, each also moved through the key record.
StageLayout StageFields() {
    using B = SalesKeyRecord;
    StageLayout layout;
    layout.Int("Index", &Key::Index, &B::Index)
        .Day("Tilapaiva", &Key::Tilapaiva, &B::Tilapaiva)
        .Int("Lista", &Key::Lista, &B::Lista)
        .Int("Lahete", &Key::Lahete, &B::Lahete)
        .Int("Lasku", &Key::Lasku, &B::Lasku)
        .Int("LaskuasID", &Key::LaskuasID, &B::LaskuasID)
        .Int("ToimasID", &Key::ToimasID, &B::ToimasID)
        .Text("Laskunimi", 30, &Key::Laskunimi, &B::Laskunimi)
        .Text("Toimnimi", 30, &Key::Toimnimi, &B::Toimnimi)
        .Day("Laskupaiva", &Key::Laskupaiva, &B::Laskupaiva)
        .Float("Laskusumma", &Key::Laskusumma, &B::Laskusumma)
        .Short("Laskulaji", &Key::Laskulaji, &B::Laskulaji)
        .Short("Laskutyyppi", &Key::Laskutyyppi, &B::Laskutyyppi)
        .Int("Laskuasnum", &Key::Laskuasnum, &B::Laskuasnum)
        .Int("Toimasnum", &Key::Toimasnum, &B::Toimasnum)
        .Int("MyyjaID", &Key::MyyjaID, &B::MyyjaID)
        .Text("Pankkiviite", 20, &Key::Pankkiviite, &B::Pankkiviite)
        .Short("Huomautuksia", &Key::Huomautuksia, &B::Huomautuksia)
        .Short("Toiminta", &Key::Toiminta, &B::Toiminta)
        .Index("VEKTableIndex3", "Index;Tilapaiva;Lista", true, true)
        // Documents are sought by list number in every stage (searches, moves,
        // saves from a list); without it each seek reads the whole table.
        .Index("Lista", "Lista");
    return layout;
}

// MYYNSAAT and MAKSETUT keep index sets of their own, whatever name they are
// opened through.
const StageLayout& StageLayoutOf(const QString& tableName) {
    if (tableName.compare(QStringLiteral("MYYNSAAT"), Qt::CaseInsensitive) == 0)
        return ReceivablesLayout();
    if (tableName.compare(QStringLiteral("MAKSETUT"), Qt::CaseInsensitive) == 0)
        return PaidInvoicesLayout();
    return SalesStageLayout();
}

} // namespace

std::int16_t PackSalesHeaderFlags(const SalesHeaderValues& header) {
    return static_cast<std::int16_t>((header.EuroPurchasePrices ? 0x200 : 0) | (header.CashOnDelivery ? 0x400 : 0));
}

void UnpackSalesHeaderFlags(std::int16_t riveja, SalesHeaderValues& header) {
    header.EuroPurchasePrices = (riveja & 0x200) != 0 ? 1 : 0;
    header.CashOnDelivery = (riveja & 0x400) != 0 ? 1 : 0;
}

const OlderLayout<Header>& SalesHeaderLayout() {
    static const OlderLayout<Header> layout = [] {
        OlderLayout<Header> l;
        l.Int("Myyntilista", &Header::Myyntilista)
            .Short("Tila", &Header::Tila)
            .Text("Kasittelija", 15, &Header::Kasittelija)
            .Text("Myyja", 8, &Header::Myyja)
            .Int("Laskuasnum", &Header::Laskuasnum)
            .Text("Laskunimi", 30, &Header::Laskunimi)
            .Text("Laskuosasto", 30, &Header::Laskuosasto)
            .Text("Laskukatuos", 30, &Header::Laskukatuos)
            .Text("Laskupostios", 30, &Header::Laskupostios)
            .Int("Toimasnum", &Header::Toimasnum)
            .Text("Toimnimi", 30, &Header::Toimnimi)
            .Text("Toimosasto", 30, &Header::Toimosasto)
            .Text("Toimkatuos", 30, &Header::Toimkatuos)
            .Text("Toimpostios", 30, &Header::Toimpostios)
            .Day("Tilauspaiva", &Header::Tilauspaiva)
            .Text("Tilausnumero", 25, &Header::Tilausnumero)
            .Text("Tilausmerkki", 25, &Header::Tilausmerkki)
            .Custom(
                store::SmallIntColumn("Riveja"),
                [](store::Field f, Header& h) { UnpackSalesHeaderFlags(static_cast<std::int16_t>(f.AsInteger()), h); },
                [](store::Field f, Header& h) { f.SetInteger(PackSalesHeaderFlags(h)); })
            .Day("Toimpaiva", &Header::Toimpaiva)
            .Text("Toimehto", 25, &Header::Toimehto)
            .Text("Toimtapa", 25, &Header::Toimtapa)
            .Text("Maksuehto", 1, &Header::Maksuehto)
            .Text("Mkehtoteksti", 25, &Header::Mkehtoteksti)
            .Float("Toimkulut", &Header::Toimkulut)
            .Float("Alvpros", &Header::Alvpros)
            .Text("Kuljvak", 1, &Header::Kuljvak)
            .Day("Lahetepaiva", &Header::Lahetepaiva)
            .Int("Lahnumero", &Header::Lahnumero)
            .Day("Laskupaiva", &Header::Laskupaiva)
            .Int("Laskunumero", &Header::Laskunumero)
            .Day("Kassapaiva", &Header::Kassapaiva)
            .Day("Nettopaiva", &Header::Nettopaiva)
            .Float("Kuljvaksumma", &Header::Kuljvaksumma)
            .Float("Alennus1", &Header::Alennus1)
            .Float("Alennus2", &Header::Alennus2)
            .Float("Laskutuslisa", &Header::Laskutuslisa)
            .Float("Perintalisa", &Header::Perintalisa)
            .Float("Pennipyor", &Header::Pennipyor)
            .Float("Korkopros", &Header::Korkopros)
            .Float("Alvosuus", &Header::Alvosuus)
            .Float("Eialvyht", &Header::Eialvyht)
            .Float("Tilausyht", &Header::Tilausyht)
            .Text("Projekti", 8, &Header::Projekti)
            .Text("Kustpaikka", 5, &Header::Kustpaikka)
            .Text("Valuutta", 3, &Header::Valuutta)
            .Float("Myyntikurssi", &Header::Myyntikurssi)
            .Float("Laskutuskurssi", &Header::Laskutuskurssi)
            .Float("Maksukurssi", &Header::Maksukurssi)
            .Float("Vaihraja", &Header::Vaihraja)
            .Float("Hyvitysosuuspros", &Header::Hyvitysosuuspros)
            .ShortInt("Pankkitili", &Header::Pankkitili)
            .Float("Provisiopros", &Header::Provisiopros)
            .Float("Katemk", &Header::Katemk)
            .Custom(
                store::IntegerColumn("Viimmuutos"), [](store::Field f, Header& h) { h.Viimmuutos = f.AsInteger(); },
                [](store::Field f, Header&) { f.SetInteger(OlderStampNow()); })
            .Text("Toimehtokod", 1, &Header::Toimehtokod)
            .Text("Toimtapakod", 2, &Header::Toimtapakod)
            .Float("Kiermaksutot", &Header::Kiermaksutot)
            .Custom(
                store::IntegerColumn("MyyntilistaOrg"),
                [](store::Field f, Header& h) { h.MyyntilistaOrg = f.AsInteger(); },
                [](store::Field f, Header& h) {
                    // Every written header keeps the list number it was first written under.
                    if (h.MyyntilistaOrg == 0)
                        h.MyyntilistaOrg = h.Myyntilista;
                    f.SetInteger(h.MyyntilistaOrg);
                })
            .Index("VEKTableIndex1", "Myyntilista", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<Row>& SalesRowLayout() {
    static const OlderLayout<Row> layout = [] {
        OlderLayout<Row> l;
        l.Int("Lista", &Row::Lista)
            .Short("Rivi", &Row::Rivi)
            .Int("Tuoteindex", &Row::Tuoteindex)
            .Day("Paiva", &Row::Paiva)
            .Text("Ryhma", 4, &Row::Ryhma)
            .Text("Tuotenumero", 24, &Row::Tuotenumero, ProductNumber)
            .Text("Tuotenimi", 24, &Row::Tuotenimi, ProductName)
            .Float("Maara", &Row::Maara)
            .Text("Yksikko", 4, &Row::Yksikko)
            .Float("Hinta", &Row::Hinta)
            .Text("Alennus", 5, &Row::Alennus)
            .Float("Ostohinta", &Row::Ostohinta)
            .Int("Kptili", &Row::Kptili)
            .Short("Alvkoodi", &Row::Alvkoodi)
            .Short("Sisalvpros", &Row::Sisalvpros)
            .Short("Maksalvpros", &Row::Maksalvpros)
            .Float("Kerroin", &Row::Kerroin)
            .Float("Kiermaksu", &Row::Kiermaksu)
            .Int("MyynriviID", &Row::MyynriviID)
            .Int("MyynriviIDOrg", &Row::MyynriviIDOrg)
            .Index("VEKTableIndex1", "Lista;Rivi", true, true)
            .Index("MyynriviID", "MyynriviID")
            .Index("Tuoteindex", "Tuoteindex");
        return l;
    }();
    return layout;
}

const OlderLayout<NoRecord>& WaybillLayout() {
    static const OlderLayout<NoRecord> layout = [] {
        OlderLayout<NoRecord> l;
        l.Int("LISTA", nullptr).Int("RAHTIKIRJA", nullptr).Index("VEKTableIndex1", "LISTA", true, true);
        return l;
    }();
    return layout;
}

const StageLayout& SalesStageLayout() {
    static const StageLayout layout = [] {
        StageLayout l = StageFields();
        l.Index("LaskuasID", "LaskuasID");
        return l;
    }();
    return layout;
}

const StageLayout& ReceivablesLayout() {
    static const StageLayout layout = [] {
        StageLayout l = StageFields();
        l.Index("Pankkiviite", "Pankkiviite")
            .Index("Laskupaiva", "Laskupaiva")
            .Index("LaskuasID", "LaskuasID")
            .Index("Tilapaiva", "Tilapaiva");
        return l;
    }();
    return layout;
}

const StageLayout& PaidInvoicesLayout() {
    static const StageLayout layout = [] {
        StageLayout l = StageFields();
        l.Index("Laskupaiva", "Laskupaiva").Index("LaskuasID", "LaskuasID");
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Kommrivi>& CommentRowLayout() {
    static const OlderLayout<COB1Kommrivi> layout = [] {
        OlderLayout<COB1Kommrivi> l;
        l.Int("Lista", &COB1Kommrivi::Lista)
            .ShortInt("Rivi", &COB1Kommrivi::Rivi)
            .Text("Teksti", 80, &COB1Kommrivi::Teksti)
            .Index("VEKTableIndex1", "Lista;Rivi", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<Payment>& ReceivedPaymentLayout() {
    static const OlderLayout<Payment> layout = [] {
        OlderLayout<Payment> l;
        l.Int("Tosite", &Payment::Tosite)
            .Int("Laskuno", &Payment::Laskuno)
            .Day("Maksupaiva", &Payment::Maksupaiva)
            .Day("Kirjauspaiva", &Payment::Kirjauspaiva)
            .Float("Maksettu", &Payment::Maksettu)
            .Custom(
                store::SmallIntColumn("Pankkitili"),
                [](store::Field f, Payment& p) {
                    const int stored = f.AsInteger();
                    p.PaidInEuros = (stored & 0x100) != 0 ? 1 : 0;
                    p.Pankkitili = static_cast<std::int16_t>(stored & 0xFF);
                },
                [](store::Field f, Payment& p) { f.SetInteger(p.Pankkitili | (p.PaidInEuros ? 0x100 : 0)); })
            .Int("Muudebettili", &Payment::Muudebettili)
            .Float("Myyntisaatava", &Payment::Myyntisaatava)
            .Float("Kassaalen", &Payment::Kassaalen)
            .Float("Korko", &Payment::Korko)
            .Float("Kurssiero", &Payment::Kurssiero)
            .Float("Perintakulut", &Payment::Perintakulut)
            .Int("Muukredittili", &Payment::Muukredittili)
            .Float("Muukreditsumma", &Payment::Muukreditsumma)
            .Int("AsiakasID", &Payment::AsiakasID)
            .Int("Myyntilista", &Payment::Myyntilista)
            .Index("VEKTableIndex1", "Tosite", true, true)
            .Index("AsiakasID", "AsiakasID")
            .Index("Kirjauspaiva", "Kirjauspaiva");
        return l;
    }();
    return layout;
}

TDB1AMyyntila::TDB1AMyyntila(QObject* owner) : OlderLayoutTable(owner, SalesHeaderLayout(), HeaderNames()) {}

TDB1AMyyntila::TDB1AMyyntila(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, SalesHeaderLayout(), HeaderNames()) {}

TDB1AMyynrivi::TDB1AMyynrivi(QObject* owner) : OlderLayoutTable(owner, SalesRowLayout(), RowNames()) {}

TDB1AMyynrivi::TDB1AMyynrivi(OlderTableCursor* component) : OlderLayoutTable(component, SalesRowLayout(), RowNames()) {}

TDB1AMyynrivi::TDB1AMyynrivi(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, SalesRowLayout(), RowNames()) {}

int TDB1AMyynrivi::ReserveRowId(COB1Myynrivi& row) {
    if (row.MyynriviID != 0)
        return 0;
    TVEK3Database* database = DefaultDatabase();
    const std::int32_t id = database ? database->NewRecordId() : 0;
    if (id == 0)
        return 1;
    row.MyynriviID = id;
    return 0;
}

void TDB1AMyynrivi::WriteFields(DA3OrvelObj* object) {
    Row& row = RecordOf(object);
    if (ReserveRowId(row) != 0)
        throw std::runtime_error("no record id for a new sales row");
    if (row.MyynriviIDOrg == 0)
        row.MyynriviIDOrg = row.MyynriviID;
    layout_.Write(*VEKTable, row);
}

TDB1AMyynrahti::TDB1AMyynrahti(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, WaybillLayout(),
                       {"LISTA", "Myynrahti", "Myynrahti", "MYYNRAHTI", &SettingsValues::SalesAlias}) {}

int TDB1AMyynrahti::GetWaybillNo(std::int32_t& waybill) {
    try {
        waybill = VEKTable->Fields(1).AsInteger();
        return 0;
    } catch (...) {
        LogSwallowed("GetWaybillNo", TableName);
        return 1;
    }
}

int TDB1AMyynrahti::AddWaybillNo(std::int32_t list, std::int32_t waybill) {
    try {
        VEKTable->Append();
        VEKTable->Fields(0).SetInteger(list);
        VEKTable->Fields(1).SetInteger(waybill);
        VEKTable->Post();
        return 0;
    } catch (...) {
        LogSwallowed("AddWaybillNo", TableName);
        try {
            VEKTable->Cancel();
        } catch (...) {
            // Logged above; an unposted new row is never stored.
        }
        return 1;
    }
}

TDB1AMyynkeyt::TDB1AMyynkeyt(TVEK1Database* database, bool openNow, const QString& tableName)
    : TDB1AMyynkeyt(database, openNow, StageLayoutOf(tableName), tableName) {}

TDB1AMyynkeyt::TDB1AMyynkeyt(QObject* owner, const QString& tableName)
    : TDB1AMyynkeyt(owner, StageLayoutOf(tableName), tableName) {}

TDB1AMyynkeyt::TDB1AMyynkeyt(OlderTableCursor* component)
    : OlderLayoutTable(component, SalesStageLayout(), StageNames(component->TableName())) {}

TDB1AMyynkeyt::TDB1AMyynkeyt(QObject* owner, const SalesStageLayoutType& layout, const QString& tableName)
    : OlderLayoutTable(owner, layout, StageNames(tableName)) {}

TDB1AMyynkeyt::TDB1AMyynkeyt(TVEK1Database* database, bool openNow, const SalesStageLayoutType& layout,
                             const QString& tableName)
    : OlderLayoutTable(database, openNow, layout, StageNames(tableName)) {}

int TDB1AMyynkeyt::ReadKeyRecord(SalesKeyRecord* out, std::uint8_t lock) {
    if (!out)
        return 1;
    return ReadToBuffer(*out, lock);
}

int TDB1AMyynkeyt::WriteKeyRecord(const SalesKeyRecord* key, int mode) {
    if (!key)
        return 1;
    return WriteFromBuffer(*key, mode);
}

bool TDB1AMyynkeyt::HasEuroCostFlag() {
    try {
        return (VEKTable->FieldByName(QStringLiteral("Toiminta")).AsInteger() & SalesKeyFlags::kEuroPurchasePrices) !=
               0;
    } catch (...) {
        LogSwallowed("HasEuroCostFlag", TableName, QStringLiteral("Toiminta"));
        return false;
    }
}

TDB1AMyynsaat::TDB1AMyynsaat(QObject* owner) : TDB1AMyynkeyt(owner, ReceivablesLayout(), "MYYNSAAT") {}

TDB1AMyynsaat::TDB1AMyynsaat(TVEK1Database* database, bool openNow)
    : TDB1AMyynkeyt(database, openNow, ReceivablesLayout(), "MYYNSAAT") {}

TDB1AMyynmaks::TDB1AMyynmaks(QObject* owner) : TDB1AMyynkeyt(owner, PaidInvoicesLayout(), "MAKSETUT") {}

TDB1AMyynmaks::TDB1AMyynmaks(TVEK1Database* database, bool openNow)
    : TDB1AMyynkeyt(database, openNow, PaidInvoicesLayout(), "MAKSETUT") {}

TDB1AMyynkomm::TDB1AMyynkomm(QObject* owner) : OlderLayoutTable(owner, CommentRowLayout(), CommentNames()) {}

TDB1AMyynkomm::TDB1AMyynkomm(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, CommentRowLayout(), CommentNames()) {}

TDB1AMyynsuor::TDB1AMyynsuor(QObject* owner) : OlderLayoutTable(owner, ReceivedPaymentLayout(), PaymentNames()) {}

TDB1AMyynsuor::TDB1AMyynsuor(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ReceivedPaymentLayout(), PaymentNames()) {}

} // namespace orvel
