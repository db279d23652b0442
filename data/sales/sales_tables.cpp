/*
 * Binds the older sales tables to their record types. Each layout function lists a table's
 * columns, the record member behind each column and the indexes, and each table class hands one
 * layout and one set of names to OlderLayoutTable. The layouts are static and shared by the table
 * objects, so they hold nothing that belongs to one table or row. Values pass straight between
 * column and member except in a few Custom columns, which split flag bits, stamp the write or keep
 * a first id. A new sales row needs an id from the newer store before its fields are written.
 */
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

// The first text repeats the field list of the primary index in SalesHeaderLayout, and the other
// name functions pair with their layouts in the same way; change a key in both places.
OlderTableNames HeaderNames() {
    return {"Myyntilista", "Myyntitilaus", "Myyntila", "MYYNTILA", &SettingsValues::SalesAlias};
}

OlderTableNames RowNames() {
    return {"Lista;Rivi", "Myyntirivi", "Myynrivi", "MYYNRIVI", &SettingsValues::SalesAlias};
}

// Comment rows have the same key fields as sales rows but a table of their own, so a Rivi taken in
// MYYNRIVI is still free in KOMMRIVI for the same list.
OlderTableNames CommentNames() {
    return {"Lista;Rivi", "Myyntikommentti", "KOMMRIVI", "KOMMRIVI", &SettingsValues::SalesAlias};
}

OlderTableNames PaymentNames() {
    return {"Tosite", "Myyntilaskun suoritus", "MYYNSUOR", "MYYNSUOR", &SettingsValues::SalesAlias};
}

// The given name fills both of the last two places, which lets one class serve every stage table.
// Lista is only the last part of the key, so the key does not stop a list number from appearing on
// several rows.
OlderTableNames StageNames(const QString& tableName) {
    return {"Index;Tilapaiva;Lista", "Myyntitilauksen päätieto", tableName, tableName, &SettingsValues::SalesAlias};
}

// The 19 fields of every stage table, each also moved through the key record.
std::vector<StageLayout::Field> StageFields() {
    using B = SalesKeyRecord;
    using C = OlderColumns<Key, B>;
    using S = SalesStageColumns;
    // Each entry ties one column to a COB1Myynkeyt member and to a SalesKeyRecord member, so the
    // record object and the plain key record move the same columns. A field added here needs a
    // member in both types and appears in all three stage layouts at once.
    return {C::Integer(S::Index, &Key::Index, &B::Index),
            C::Date(S::Tilapaiva, &Key::Tilapaiva, &B::Tilapaiva),
            C::Integer(S::Lista, &Key::Lista, &B::Lista),
            C::Integer(S::Lahete, &Key::Lahete, &B::Lahete),
            C::Integer(S::Lasku, &Key::Lasku, &B::Lasku),
            C::Integer(S::LaskuasID, &Key::LaskuasID, &B::LaskuasID),
            C::Integer(S::ToimasID, &Key::ToimasID, &B::ToimasID),
            C::Text(S::Laskunimi, 30, &Key::Laskunimi, &B::Laskunimi),
            C::Text(S::Toimnimi, 30, &Key::Toimnimi, &B::Toimnimi),
            C::Date(S::Laskupaiva, &Key::Laskupaiva, &B::Laskupaiva),
            C::Float(S::Laskusumma, &Key::Laskusumma, &B::Laskusumma),
            C::SmallInt(S::Laskulaji, &Key::Laskulaji, &B::Laskulaji),
            C::SmallInt(S::Laskutyyppi, &Key::Laskutyyppi, &B::Laskutyyppi),
            C::Integer(S::Laskuasnum, &Key::Laskuasnum, &B::Laskuasnum),
            C::Integer(S::Toimasnum, &Key::Toimasnum, &B::Toimasnum),
            C::Integer(S::MyyjaID, &Key::MyyjaID, &B::MyyjaID),
            C::Text("Pankkiviite", 20, &Key::Pankkiviite, &B::Pankkiviite),
            C::SmallInt("Huomautuksia", &Key::Huomautuksia, &B::Huomautuksia),
            C::SmallInt(S::Toiminta, &Key::Toiminta, &B::Toiminta)};
}

// The indexes of every stage table, then the table's own.
QList<store::IndexDef> StageIndexes(const QList<store::IndexDef>& own) {
    QList<store::IndexDef> indexes{store::MakeIndex("VEKTableIndex3", "Index;Tilapaiva;Lista", true, true),
                                   // Documents are sought by list number in every stage (searches, moves,
                                   // saves from a list); without it each seek reads the whole table.
                                   store::MakeIndex("Lista", "Lista")};
    // The shared indexes come first and the table's own after them, so the primary index keeps the
    // first place in every stage layout.
    return indexes + own;
}

// MYYNSAAT and MAKSETUT keep index sets of their own, whatever name they are
// opened through.
const StageLayout& StageLayoutOf(const QString& tableName) {
    // Case is ignored, so "myynsaat" gets the receivables indexes too.
    if (tableName.compare(QStringLiteral("MYYNSAAT"), Qt::CaseInsensitive) == 0)
        return ReceivablesLayout();
    if (tableName.compare(QStringLiteral("MAKSETUT"), Qt::CaseInsensitive) == 0)
        return PaidInvoicesLayout();
    // Any other name gets the common layout; the name is not checked against a list of known stage
    // tables.
    return SalesStageLayout();
}

} // namespace

// Any nonzero member counts as set. With both set the result is 0x200 | 0x400 = 0x600, that is
// 1536; the only other results are 0, 512 and 1024, so the cast to 16 bits loses nothing.
std::int16_t PackSalesHeaderFlags(const SalesHeaderValues& header) {
    return static_cast<std::int16_t>((header.EuroPurchasePrices ? 0x200 : 0) | (header.CashOnDelivery ? 0x400 : 0));
}

// The members become exactly 0 or 1 and other bits are ignored: 0x405 gives EuroPurchasePrices 0
// and CashOnDelivery 1. The masks must stay the same as in PackSalesHeaderFlags, or a header would
// change its flags when it is read and saved.
void UnpackSalesHeaderFlags(std::int16_t riveja, SalesHeaderValues& header) {
    header.EuroPurchasePrices = (riveja & 0x200) != 0 ? 1 : 0;
    header.CashOnDelivery = (riveja & 0x400) != 0 ? 1 : 0;
}

// Maksuehto holds the payment-terms code as the register keeps it, three
// characters: one character kept "1" of "14N", and the order came back with
// another code's terms and due dates.
const OlderLayout<Header>& SalesHeaderLayout() {
    using C = OlderColumns<Header>;
    using M = MyyntilaColumns;
    // Viimmuutos goes one way in each direction: reading fills the member, but writing ignores it
    // and stores OlderStampNow. Setting the member before a save therefore has no effect, and
    // after the save the record in memory still holds the earlier stamp until the row is read
    // again.
    static const OlderLayout<Header> layout(
        {C::Integer(M::Myyntilista, &Header::Myyntilista),
         C::SmallInt(M::Tila, &Header::Tila),
         C::Text("Kasittelija", 15, &Header::Kasittelija),
         C::Text(M::Myyja, 8, &Header::Myyja),
         C::Integer(M::Laskuasnum, &Header::Laskuasnum),
         C::Text(M::Laskunimi, 30, &Header::Laskunimi),
         C::Text(M::Laskuosasto, 30, &Header::Laskuosasto),
         C::Text(M::Laskukatuos, 30, &Header::Laskukatuos),
         C::Text(M::Laskupostios, 30, &Header::Laskupostios),
         C::Integer("Toimasnum", &Header::Toimasnum),
         C::Text(M::Toimnimi, 30, &Header::Toimnimi),
         C::Text(M::Toimosasto, 30, &Header::Toimosasto),
         C::Text(M::Toimkatuos, 30, &Header::Toimkatuos),
         C::Text(M::Toimpostios, 30, &Header::Toimpostios),
         C::Date(M::Tilauspaiva, &Header::Tilauspaiva),
         C::Text("Tilausnumero", 25, &Header::Tilausnumero),
         C::Text("Tilausmerkki", 25, &Header::Tilausmerkki),
         C::Custom(
             store::SmallIntColumn(M::Riveja),
             [](store::Field f, Header& h) { UnpackSalesHeaderFlags(static_cast<std::int16_t>(f.AsInteger()), h); },
             [](store::Field f, Header& h) { f.SetInteger(PackSalesHeaderFlags(h)); }),
         C::Date(M::Toimpaiva, &Header::Toimpaiva),
         C::Text("Toimehto", 25, &Header::Toimehto),
         C::Text("Toimtapa", 25, &Header::Toimtapa),
         C::Text("Maksuehto", 3, &Header::Maksuehto),
         C::Text("Mkehtoteksti", 25, &Header::Mkehtoteksti),
         C::Float(M::Toimkulut, &Header::Toimkulut),
         C::Float(M::Alvpros, &Header::Alvpros),
         C::Text("Kuljvak", 1, &Header::Kuljvak),
         C::Date("Lahetepaiva", &Header::Lahetepaiva),
         C::Integer(M::Lahnumero, &Header::Lahnumero),
         C::Date(M::Laskupaiva, &Header::Laskupaiva),
         C::Integer(M::Laskunumero, &Header::Laskunumero),
         C::Date("Kassapaiva", &Header::Kassapaiva),
         C::Date(M::Nettopaiva, &Header::Nettopaiva),
         C::Float("Kuljvaksumma", &Header::Kuljvaksumma),
         C::Float("Alennus1", &Header::Alennus1),
         C::Float("Alennus2", &Header::Alennus2),
         C::Float("Laskutuslisa", &Header::Laskutuslisa),
         C::Float("Perintalisa", &Header::Perintalisa),
         C::Float("Pennipyor", &Header::Pennipyor),
         C::Float("Korkopros", &Header::Korkopros),
         C::Float(M::Alvosuus, &Header::Alvosuus),
         C::Float(M::Eialvyht, &Header::Eialvyht),
         C::Float(M::Tilausyht, &Header::Tilausyht),
         C::Text("Projekti", 8, &Header::Projekti),
         C::Text("Kustpaikka", 5, &Header::Kustpaikka),
         C::Text(M::Valuutta, 3, &Header::Valuutta),
         C::Float("Myyntikurssi", &Header::Myyntikurssi),
         C::Float(M::Laskutuskurssi, &Header::Laskutuskurssi),
         C::Float("Maksukurssi", &Header::Maksukurssi),
         C::Float("Vaihraja", &Header::Vaihraja),
         C::Float("Hyvitysosuuspros", &Header::Hyvitysosuuspros),
         C::SmallInt("Pankkitili", &Header::Pankkitili),
         C::Float(M::Provisiopros, &Header::Provisiopros),
         C::Float(M::Katemk, &Header::Katemk),
         C::Custom(
             store::IntegerColumn("Viimmuutos"), [](store::Field f, Header& h) { h.Viimmuutos = f.AsInteger(); },
             [](store::Field f, Header&) { f.SetInteger(OlderStampNow()); }),
         C::Text("Toimehtokod", 1, &Header::Toimehtokod),
         C::Text("Toimtapakod", 2, &Header::Toimtapakod),
         C::Float("Kiermaksutot", &Header::Kiermaksutot),
         C::Custom(
             store::IntegerColumn("MyyntilistaOrg"),
             [](store::Field f, Header& h) { h.MyyntilistaOrg = f.AsInteger(); },
             [](store::Field f, Header& h) {
                 // Every written header keeps the list number it was first written under.
                 if (h.MyyntilistaOrg == 0)
                     h.MyyntilistaOrg = h.Myyntilista;
                 // The number is set in the record as well as in the column, so later writes of
                 // the same object keep it. A header with Myyntilista 5120 and MyyntilistaOrg 0
                 // stores 5120; written later under list 6033, it still stores 5120. Myyntilista
                 // must be set before the first write: if it is 0, 0 is stored and the next write
                 // tries again.
                 f.SetInteger(h.MyyntilistaOrg);
             })},
        {store::MakeIndex("VEKTableIndex1", "Myyntilista", true, true)});
    return layout;
}

// The computed members of COB1Myynrivi, such as RowNet and MarginPercent, have no column here.
// Reading a row leaves them as they were, so CalculateTotals has to run after a read before they
// match the row.
const OlderLayout<Row>& SalesRowLayout() {
    using C = OlderColumns<Row>;
    using R = MyynriviColumns;
    // Sisalvpros and Maksalvpros are whole numbers of tenths, which lets a small integer column
    // hold a rate such as 25.5 % as 255.
    static const OlderLayout<Row> layout({C::Integer(R::Lista, &Row::Lista),
                                          C::SmallInt(R::Rivi, &Row::Rivi),
                                          C::Integer(R::Tuoteindex, &Row::Tuoteindex),
                                          C::Date(R::Paiva, &Row::Paiva),
                                          C::Text(R::Ryhma, 4, &Row::Ryhma),
                                          C::Text(R::Tuotenumero, 24, &Row::Tuotenumero, ProductNumber),
                                          C::Text(R::Tuotenimi, 24, &Row::Tuotenimi, ProductName),
                                          C::Float(R::Maara, &Row::Maara),
                                          C::Text(R::Yksikko, 4, &Row::Yksikko),
                                          C::Float(R::Hinta, &Row::Hinta),
                                          C::Text(R::Alennus, 5, &Row::Alennus),
                                          C::Float(R::Ostohinta, &Row::Ostohinta),
                                          C::Integer("Kptili", &Row::Kptili),
                                          C::SmallInt("Alvkoodi", &Row::Alvkoodi),
                                          C::SmallInt(R::Sisalvpros, &Row::Sisalvpros),
                                          C::SmallInt(R::Maksalvpros, &Row::Maksalvpros),
                                          C::Float(R::Kerroin, &Row::Kerroin),
                                          C::Float(R::Kiermaksu, &Row::Kiermaksu),
                                          C::Integer("MyynriviID", &Row::MyynriviID),
                                          C::Integer("MyynriviIDOrg", &Row::MyynriviIDOrg)},
                                         {store::MakeIndex("VEKTableIndex1", "Lista;Rivi", true, true),
                                          store::MakeIndex("MyynriviID", "MyynriviID"),
                                          store::MakeIndex("Tuoteindex", "Tuoteindex")});
    return layout;
}

// There is no record type, so the columns have no members and TDB1AMyynrahti reads and writes them
// by position.
const OlderLayout<NoRecord>& WaybillLayout() {
    using C = OlderColumns<NoRecord>;
    // The order matters: GetWaybillNo and AddWaybillNo take LISTA as field 0 and RAHTIKIRJA as
    // field 1. The primary index on LISTA allows one waybill row for each list.
    static const OlderLayout<NoRecord> layout({C::Integer("LISTA", nullptr), C::Integer("RAHTIKIRJA", nullptr)},
                                              {store::MakeIndex("VEKTableIndex1", "LISTA", true, true)});
    return layout;
}

const StageLayout& SalesStageLayout() {
    // The static is built on the first call and lives until the program ends, so the returned
    // reference stays valid for every table object that uses it.
    static const StageLayout layout(StageFields(), StageIndexes({store::MakeIndex("LaskuasID", "LaskuasID")}));
    return layout;
}

const StageLayout& ReceivablesLayout() {
    // Has the same fields as SalesStageLayout; only the index set differs. The indexes on
    // Pankkiviite and Tilapaiva are found in this stage layout alone.
    static const StageLayout layout(
        StageFields(),
        StageIndexes({store::MakeIndex("Pankkiviite", "Pankkiviite"), store::MakeIndex("Laskupaiva", "Laskupaiva"),
                      store::MakeIndex("LaskuasID", "LaskuasID"), store::MakeIndex("Tilapaiva", "Tilapaiva")}));
    return layout;
}

const StageLayout& PaidInvoicesLayout() {
    // The fields are again those of StageFields, so a key record read from a receivables row can
    // be written to MAKSETUT without conversion.
    static const StageLayout layout(StageFields(), StageIndexes({store::MakeIndex("Laskupaiva", "Laskupaiva"),
                                                                 store::MakeIndex("LaskuasID", "LaskuasID")}));
    return layout;
}

const OlderLayout<COB1Kommrivi>& CommentRowLayout() {
    using C = OlderColumns<COB1Kommrivi>;
    using K = KommriviColumns;
    // Teksti is declared with 80 characters; a longer comment needs several rows, told apart by
    // Rivi.
    static const OlderLayout<COB1Kommrivi> layout({C::Integer(K::Lista, &COB1Kommrivi::Lista),
                                                   C::SmallInt(K::Rivi, &COB1Kommrivi::Rivi),
                                                   C::Text(K::Teksti, 80, &COB1Kommrivi::Teksti)},
                                                  {store::MakeIndex("VEKTableIndex1", "Lista;Rivi", true, true)});
    return layout;
}

const OlderLayout<Payment>& ReceivedPaymentLayout() {
    using C = OlderColumns<Payment>;
    using P = MyynsuorColumns;
    static const OlderLayout<Payment> layout(
        {C::Integer(P::Tosite, &Payment::Tosite), C::Integer(P::Laskuno, &Payment::Laskuno),
         C::Date(P::Maksupaiva, &Payment::Maksupaiva), C::Date(P::Kirjauspaiva, &Payment::Kirjauspaiva),
         C::Float(P::Maksettu, &Payment::Maksettu),
         C::Custom(
             store::SmallIntColumn(P::Pankkitili),
             [](store::Field f, Payment& p) {
                 // One stored number carries two values. 0x103, that is 259, gives PaidInEuros 1
                 // and Pankkitili 3.
                 const int stored = f.AsInteger();
                 p.PaidInEuros = (stored & 0x100) != 0 ? 1 : 0;
                 // Only the low byte is the account, so the member must be within 0 to 255 when it
                 // is written. An account of 256 would itself set bit 0x100 and come back as
                 // account 0, paid in euros.
                 p.Pankkitili = static_cast<std::int16_t>(stored & 0xFF);
             },
             [](store::Field f, Payment& p) { f.SetInteger(p.Pankkitili | (p.PaidInEuros ? 0x100 : 0)); }),
         C::Integer("Muudebettili", &Payment::Muudebettili), C::Float(P::Myyntisaatava, &Payment::Myyntisaatava),
         C::Float(P::Kassaalen, &Payment::Kassaalen), C::Float(P::Korko, &Payment::Korko),
         C::Float(P::Kurssiero, &Payment::Kurssiero), C::Float(P::Perintakulut, &Payment::Perintakulut),
         C::Integer(P::Muukredittili, &Payment::Muukredittili), C::Float(P::Muukreditsumma, &Payment::Muukreditsumma),
         C::Integer(P::AsiakasID, &Payment::AsiakasID), C::Integer(P::Myyntilista, &Payment::Myyntilista)},
        {store::MakeIndex("VEKTableIndex1", "Tosite", true, true), store::MakeIndex("AsiakasID", "AsiakasID"),
         store::MakeIndex("Kirjauspaiva", "Kirjauspaiva")});
    return layout;
}

TDB1AMyyntila::TDB1AMyyntila(QObject* owner) : OlderLayoutTable(owner, SalesHeaderLayout(), HeaderNames()) {}

// openNow goes on to the base class; the layout and names are the same as for a table with an
// owner, so the two constructors differ only in where the table gets its database.
TDB1AMyyntila::TDB1AMyyntila(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, SalesHeaderLayout(), HeaderNames()) {}

TDB1AMyynrivi::TDB1AMyynrivi(QObject* owner) : OlderLayoutTable(owner, SalesRowLayout(), RowNames()) {}

TDB1AMyynrivi::TDB1AMyynrivi(OlderTableCursor* component) : OlderLayoutTable(component, SalesRowLayout(), RowNames()) {}

TDB1AMyynrivi::TDB1AMyynrivi(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, SalesRowLayout(), RowNames()) {}

// Calling this again for the same row is harmless: a row that already has an id returns 0 at once
// and uses up no new number. This is what lets callers reserve ids ahead and WriteFields still
// call it for each row.
int TDB1AMyynrivi::ReserveRowId(COB1Myynrivi& row) {
    if (row.MyynriviID != 0)
        return 0;
    // This is the session's database, which GetSession provides; the first use of it also makes
    // the connection.
    TVEK3Database* database = DefaultDatabase();
    const std::int32_t id = database ? database->NewRecordId() : 0;
    // A missing database and a refused id both end up as 0 here, so one test covers them.
    if (id == 0)
        return 1;
    // The row is touched only after an id has been received, so a failed call can be repeated with
    // the same row.
    row.MyynriviID = id;
    return 0;
}

// The ids are settled before any column is set, in this order: MyynriviID, then MyynriviIDOrg,
// then the fields. A new row that receives id 812 is stored with 812 in both; a row that comes
// with MyynriviIDOrg 640 and no id is stored with 812 and 640.
void TDB1AMyynrivi::WriteFields(DA3OrvelObj* object) {
    Row& row = RecordOf(object);
    // WriteFields has no return value, so the failure leaves as an exception, before the layout
    // has written anything.
    if (ReserveRowId(row) != 0)
        throw std::runtime_error("no record id for a new sales row");
    // This has to follow ReserveRowId; before it, a new row's MyynriviID is still 0 and the origin
    // would be stored as 0.
    if (row.MyynriviIDOrg == 0)
        row.MyynriviIDOrg = row.MyynriviID;
    // The layout writes from the row, so the ids set above reach the table and also stay in the
    // caller's object.
    layout_.Write(*VEKTable, row);
}

TDB1AMyynrahti::TDB1AMyynrahti(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, WaybillLayout(),
                       {"LISTA", "Myynrahti", "Myynrahti", "MYYNRAHTI", &SettingsValues::SalesAlias}) {}

// Works on the row the cursor stands on and does no search, so the caller must first move to the
// right list. On failure waybill keeps its earlier value, so test the result before using it.
int TDB1AMyynrahti::GetWaybillNo(std::int32_t& waybill) {
    try {
        waybill = VEKTable->Fields(1).AsInteger();
        return 0;
    } catch (...) {
        LogSwallowed("GetWaybillNo", TableName);
        return 1;
    }
}

// Append, both fields and Post form one unit: any failure among them goes to the same handler,
// which drops the new row.
int TDB1AMyynrahti::AddWaybillNo(std::int32_t list, std::int32_t waybill) {
    try {
        VEKTable->Append();
        VEKTable->Fields(0).SetInteger(list);
        VEKTable->Fields(1).SetInteger(waybill);
        // The key is checked when the row is posted, so a list that already has a waybill fails
        // here and not at Append.
        VEKTable->Post();
        return 0;
    } catch (...) {
        // Logged before Cancel, so the first failure is on record even if Cancel fails as well.
        LogSwallowed("AddWaybillNo", TableName);
        try {
            // Takes the cursor out of the unfinished insertion; otherwise the half-made row would
            // still be pending at the next call.
            VEKTable->Cancel();
        } catch (...) {
            // Logged above; an unposted new row is never stored.
        }
        return 1;
    }
}

// The layout is chosen from the name and passed to the protected constructor, so name and index
// set agree without the caller's help.
TDB1AMyynkeyt::TDB1AMyynkeyt(TVEK1Database* database, bool openNow, const QString& tableName)
    : TDB1AMyynkeyt(database, openNow, StageLayoutOf(tableName), tableName) {}

TDB1AMyynkeyt::TDB1AMyynkeyt(QObject* owner, const QString& tableName)
    : TDB1AMyynkeyt(owner, StageLayoutOf(tableName), tableName) {}

// The component must not be null, since its table name is read while the base class is being
// built. The fields are the same for all stage tables, so key records move correctly whichever one
// the component is on.
TDB1AMyynkeyt::TDB1AMyynkeyt(OlderTableCursor* component)
    : OlderLayoutTable(component, SalesStageLayout(), StageNames(component->TableName())) {}

// Layout and name arrive separately and are not compared; a subclass must pass a pair that belongs
// together.
TDB1AMyynkeyt::TDB1AMyynkeyt(QObject* owner, const SalesStageLayoutType& layout, const QString& tableName)
    : OlderLayoutTable(owner, layout, StageNames(tableName)) {}

TDB1AMyynkeyt::TDB1AMyynkeyt(TVEK1Database* database, bool openNow, const SalesStageLayoutType& layout,
                             const QString& tableName)
    : OlderLayoutTable(database, openNow, layout, StageNames(tableName)) {}

// The null test comes before the base call, so a call without a buffer neither reads nor locks the
// row.
int TDB1AMyynkeyt::ReadKeyRecord(SalesKeyRecord* out, std::uint8_t lock) {
    if (!out)
        return 1;
    return ReadToBuffer(*out, lock);
}

// mode is passed on unchanged. With mode 3 the row is left unposted, so the caller must post or
// cancel it.
int TDB1AMyynkeyt::WriteKeyRecord(const SalesKeyRecord* key, int mode) {
    if (!key)
        return 1;
    return WriteFromBuffer(*key, mode);
}

// Looks at one column of the current row without reading a whole key record. The result is also
// false when the column cannot be read, so false alone does not prove that the bit is clear.
bool TDB1AMyynkeyt::HasEuroCostFlag() {
    try {
        return (VEKTable->FieldByName(QStringLiteral("Toiminta")).AsInteger() & SalesKeyFlags::kEuroPurchasePrices) !=
               0;
    } catch (...) {
        LogSwallowed("HasEuroCostFlag", TableName, QStringLiteral("Toiminta"));
        return false;
    }
}

// Names its layout directly; it is the one StageLayoutOf would pick for MYYNSAAT, so both ways of
// opening the table use the same indexes.
TDB1AMyynsaat::TDB1AMyynsaat(QObject* owner) : TDB1AMyynkeyt(owner, ReceivablesLayout(), "MYYNSAAT") {}

TDB1AMyynsaat::TDB1AMyynsaat(TVEK1Database* database, bool openNow)
    : TDB1AMyynkeyt(database, openNow, ReceivablesLayout(), "MYYNSAAT") {}

// As with TDB1AMyynsaat, layout and name are fixed here and must stay in step with StageLayoutOf.
TDB1AMyynmaks::TDB1AMyynmaks(QObject* owner) : TDB1AMyynkeyt(owner, PaidInvoicesLayout(), "MAKSETUT") {}

TDB1AMyynmaks::TDB1AMyynmaks(TVEK1Database* database, bool openNow)
    : TDB1AMyynkeyt(database, openNow, PaidInvoicesLayout(), "MAKSETUT") {}

TDB1AMyynkomm::TDB1AMyynkomm(QObject* owner) : OlderLayoutTable(owner, CommentRowLayout(), CommentNames()) {}

TDB1AMyynkomm::TDB1AMyynkomm(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, CommentRowLayout(), CommentNames()) {}

// The bank account and euro flag are split and joined in the layout, so users of this class see
// two separate members.
TDB1AMyynsuor::TDB1AMyynsuor(QObject* owner) : OlderLayoutTable(owner, ReceivedPaymentLayout(), PaymentNames()) {}

TDB1AMyynsuor::TDB1AMyynsuor(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ReceivedPaymentLayout(), PaymentNames()) {}

} // namespace orvel
