/*
 * Maps purchase rows, stage keys, order headers, comment rows and postings to their table columns,
 * and builds the table classes on those maps. A layout is built at its first use and then shared;
 * the constructors hand it to OlderLayoutTable together with the names of the table and its key
 * fields. Most columns copy straight into a member, while VAT percentages and row numbers pass
 * through conversions of their own. ReadVoucherSpan goes past the layout and runs its own SQL on
 * the connection of the opened table.
 */
#include "data/purchases/purchase_tables.h"

#include "core/format_masks.h"
#include "data/frames/sql_names.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"

namespace orvel {

namespace {

using PurchaseRow = COB1Ostorivi;
using Buf = OstoriviRecord;
using PurchaseKey = COB1Ostokeyt;
using PurchaseHeader = COB1Ostotila;
using Posting = COB1Tilirivi;

// A VAT percentage kept in tenths in a short field and as a percentage in the
// object; the buffer holds the tenths as stored.
OlderField<PurchaseRow, Buf> VatTenths(const QString& name, double PurchaseRow::*member, std::int16_t Buf::*buffer) {
    // The field carries two pairs of functions: read and write serve the object, readBuffer and
    // writeBuffer the plain record. The lambdas capture the member pointers by value, so they stay
    // valid after this function returns.
    OlderField<PurchaseRow, Buf> f{store::SmallIntColumn(name)};
    // The divisor is 10.0 so that the tenth survives: a stored 255 becomes 25.5.
    f.read = [member](store::Field field, PurchaseRow& r) { r.*member = field.AsInteger() / 10.0; };
    f.write = [member](store::Field field, PurchaseRow& r) {
        // Digits beyond the tenth are lost on saving: 25.57 gives 255.7, is stored as 255 and
        // comes back as 25.5.
        field.SetInteger(static_cast<std::int16_t>(r.*member * 10));
    };
    f.readBuffer = [buffer](store::Field field, Buf& b) { b.*buffer = static_cast<std::int16_t>(field.AsInteger()); };
    f.writeBuffer = [buffer](store::Field field, const Buf& b) { field.SetInteger(b.*buffer); };
    return f;
}

// The row number of a product row; the buffer moves the stored number.
OlderField<PurchaseRow, Buf> ProductRowNumber() {
    OlderField<PurchaseRow, Buf> f{store::SmallIntColumn(QString::fromLatin1(OstoriviColumns::Ostorivi))};
    // The offset comes off here and is not put back by write, which stores the member as it
    // stands. A row stored as 10003 is read as 3, and saving that object stores 3.
    f.read = [](store::Field field, PurchaseRow& r) { r.Ostorivi = PurchaseRowNumberFromStore(field.AsInteger()); };
    f.write = [](store::Field field, PurchaseRow& r) { field.SetInteger(r.Ostorivi); };
    // No conversion in the buffer functions, so a row moved through the record keeps a stored
    // 10003 as 10003.
    f.readBuffer = [](store::Field field, Buf& b) { b.Ostorivi = static_cast<std::int16_t>(field.AsInteger()); };
    f.writeBuffer = [](store::Field field, const Buf& b) { field.SetInteger(b.Ostorivi); };
    return f;
}

// Just the component name varies between the tables of this layout; the key fields and the other
// names stay those of the purchase row. The last entry points to the setting that holds the alias
// and is not a copy of its text.
OlderTableNames PurchaseRowNames(const QString& componentName) {
    return {"Ostolista;Ostorivi", "Ostorivi", "Ostorivi", componentName, &SettingsValues::SalesAlias};
}

} // namespace

// A row a writer set aside with the offset still takes its place in the order.
std::int16_t PurchaseRowNumberFromStore(std::int64_t stored) {
    // The comparison is strict: 7 stays 7, 10000 stays 10000 and 10001 becomes 1. The offset is
    // taken off before the value is narrowed to 16 bits.
    return static_cast<std::int16_t>(stored > kPurchaseRowNumberOffset ? stored - kPurchaseRowNumberOffset : stored);
}

// The totals, unit prices, CommentText and the other extra members of PurchaseRowValues have no
// column here. Reading a row therefore does not work them out; CalculateTotals and
// CalculateUnitPrices have to be called for that.
const OlderLayout<PurchaseRow, Buf>& PurchaseRowLayout() {
    using C = OlderColumns<PurchaseRow, Buf>;
    using R = OstoriviColumns;
    // A text size here and the array in OstoriviRecord belong together, the array being at least
    // one longer for the terminator: Ryhma has 4 against char[5], Alennus 5 against char[6].
    // Change both at once.
    static const OlderLayout<PurchaseRow, Buf> layout(
        {C::Integer(R::Ostolista, &PurchaseRow::Ostolista, &Buf::Ostolista),
         ProductRowNumber(),
         C::Integer(R::TuoteID, &PurchaseRow::TuoteID, &Buf::TuoteID),
         C::Date(R::Tilauspaiva, &PurchaseRow::Tilauspaiva, &Buf::Tilauspaiva),
         C::Text("Ryhma", 4, &PurchaseRow::Ryhma, &Buf::Ryhma),
         C::Text("Tuotenumero", 24, &PurchaseRow::Tuotenumero, &Buf::Tuotenumero, OlderTextSize::ProductNumber),
         C::Text("Tuotenimi", 24, &PurchaseRow::Tuotenimi, &Buf::Tuotenimi, OlderTextSize::ProductName),
         C::Float(R::Maara, &PurchaseRow::Maara, &Buf::Maara),
         C::Text("Yksikko", 4, &PurchaseRow::Yksikko, &Buf::Yksikko),
         C::Float("Hinta", &PurchaseRow::Hinta, &Buf::Hinta),
         C::Text("Alennus", 5, &PurchaseRow::Alennus, &Buf::Alennus),
         C::Integer("Kptili", &PurchaseRow::Kptili, &Buf::Kptili),
         C::Integer("Kpalvtili", &PurchaseRow::Kpalvtili, &Buf::Kpalvtili),
         C::SmallInt("Alvkoodi", &PurchaseRow::Alvkoodi, &Buf::Alvkoodi),
         VatTenths("Sisalvpros", &PurchaseRow::Sisalvpros, &Buf::Sisalvpros),
         VatTenths("Hyvalvpros", &PurchaseRow::Hyvalvpros, &Buf::Hyvalvpros),
         C::Float("Kerroin", &PurchaseRow::Kerroin, &Buf::Kerroin),
         C::Integer(R::ToimID, &PurchaseRow::ToimID, &Buf::ToimID),
         C::Date(R::Toimpaiva, &PurchaseRow::Toimpaiva, &Buf::Toimpaiva),
         C::Float("Luku 1", &PurchaseRow::Luku1, &Buf::Luku1),
         C::Float("Luku 2", &PurchaseRow::Luku2, &Buf::Luku2)},
        {store::MakeIndex("VEKTableIndex1", "Ostolista;Ostorivi", true, true),
         store::MakeIndex("idxTuoteid", "TuoteID")});
    return layout;
}

// All stage tables share this one layout, so a column added or resized here changes for each of
// them. It names no buffer type, so stage rows move through COB1Ostokeyt objects.
const OlderLayout<PurchaseKey>& PurchaseStageLayout() {
    using C = OlderColumns<PurchaseKey>;
    using P = PurchaseStageColumns;
    // The index idxToimittaja is on ToimitusID because that column holds the supplier's id, in
    // spite of its name.
    static const OlderLayout<PurchaseKey> layout(
        {C::Integer(P::OstotilaID, &PurchaseKey::OstotilaID), C::Date(P::Tilapaiva, &PurchaseKey::Tilapaiva),
         C::Integer(P::Lista, &PurchaseKey::Lista), C::Integer("Lahete", &PurchaseKey::Lahete),
         C::Text(P::Lasku, 12, &PurchaseKey::Lasku), C::Integer("ToimittajaID", &PurchaseKey::ToimittajaID),
         C::Integer(P::ToimitusID, &PurchaseKey::ToimitusID), C::Text(P::Toimittaja, 30, &PurchaseKey::Toimittaja),
         C::Text("Toimitus", 30, &PurchaseKey::Toimitus), C::Date(P::Laskupaiva, &PurchaseKey::Laskupaiva),
         C::Float(P::Laskusumma, &PurchaseKey::Laskusumma), C::SmallInt(P::Laskulaji, &PurchaseKey::Laskulaji),
         C::SmallInt(P::Laskutyyppi, &PurchaseKey::Laskutyyppi),
         C::Integer(P::Toimittajanum, &PurchaseKey::Toimittajanum),
         C::Integer("Toimitusnum", &PurchaseKey::Toimitusnum), C::Text("Pankkiviite", 20, &PurchaseKey::Pankkiviite),
         C::Integer(P::Sisainenlasku, &PurchaseKey::Sisainenlasku), C::SmallInt(P::Toiminta, &PurchaseKey::Toiminta)},
        {store::MakeIndex("VEKTableIndex1", "OstotilaID;Tilapaiva;Lista", true, true),
         store::MakeIndex("idxTilapaiva", "Tilapaiva"), store::MakeIndex("idxLaskupaiva", "Laskupaiva"),
         store::MakeIndex("idxLasku", "Lasku"), store::MakeIndex("idxToimittaja", "ToimitusID")});
    return layout;
}

// Text sizes follow the sales order header's fields of the same kind
// (Maksuehto the payment-terms code of three characters).
const OlderLayout<PurchaseHeader>& PurchaseOrderLayout() {
    using C = OlderColumns<PurchaseHeader>;
    using O = OstotilaColumns;
    // The header has ids for the forwarder and the carrier but no ToimitusID or ToimittajaID
    // column, which is why COV1Ostotila::LoadRefs needs a stage key row besides the header to find
    // the supplier and the recipient.
    static const OlderLayout<PurchaseHeader> layout(
        {C::Integer(O::Ostolista, &PurchaseHeader::Ostolista),
         C::SmallInt("Tila", &PurchaseHeader::Tila),
         C::Text("Kasittelija", 15, &PurchaseHeader::Kasittelija),
         C::Integer("Toimitusasnum", &PurchaseHeader::Toimitusasnum),
         C::Text("Toimitusnimi", 30, &PurchaseHeader::Toimitusnimi),
         C::Text(O::Toimitusosasto, 30, &PurchaseHeader::Toimitusosasto),
         C::Text("Toimituskatuos", 30, &PurchaseHeader::Toimituskatuos),
         C::Text("Toimituspostios", 30, &PurchaseHeader::Toimituspostios),
         C::Integer("Toimittajaasnum", &PurchaseHeader::Toimittajaasnum),
         C::Text(O::Toimittajanimi, 30, &PurchaseHeader::Toimittajanimi),
         C::Text(O::Toimittajaosasto, 30, &PurchaseHeader::Toimittajaosasto),
         C::Text("Toimittajakatuos", 30, &PurchaseHeader::Toimittajakatuos),
         C::Text("Toimittajapostios", 30, &PurchaseHeader::Toimittajapostios),
         C::Date("Tilauspaiva", &PurchaseHeader::Tilauspaiva),
         C::Text(O::Tilausnumero, 25, &PurchaseHeader::Tilausnumero),
         C::Text("Tilausmerkki", 25, &PurchaseHeader::Tilausmerkki),
         C::SmallInt("Riveja", &PurchaseHeader::Riveja),
         C::Date(O::Toimpaiva, &PurchaseHeader::Toimpaiva),
         C::Text("Toimehto", 25, &PurchaseHeader::Toimehto),
         C::Text("Toimtapa", 25, &PurchaseHeader::Toimtapa),
         C::Text("Maksuehto", 3, &PurchaseHeader::Maksuehto),
         C::Text("Mkehtoteksti", 25, &PurchaseHeader::Mkehtoteksti),
         C::Float("Toimkulut", &PurchaseHeader::Toimkulut),
         C::Float("Alvpros", &PurchaseHeader::Alvpros),
         C::Text("Kuljvak", 1, &PurchaseHeader::Kuljvak),
         C::Date("Lahetepaiva", &PurchaseHeader::Lahetepaiva),
         C::Integer("Lahnumero", &PurchaseHeader::Lahnumero),
         C::Date(O::Laskupaiva, &PurchaseHeader::Laskupaiva),
         C::Text("Laskunumero", 15, &PurchaseHeader::Laskunumero),
         C::Integer("Omalaskuno", &PurchaseHeader::Omalaskuno),
         C::Date(O::Kassapaiva, &PurchaseHeader::Kassapaiva),
         C::Date("Nettopaiva", &PurchaseHeader::Nettopaiva),
         C::Float("Laskutuslisa", &PurchaseHeader::Laskutuslisa),
         C::Float("Perintalisa", &PurchaseHeader::Perintalisa),
         C::Float("Kuljvaksumma", &PurchaseHeader::Kuljvaksumma),
         C::Float("Pennipyor", &PurchaseHeader::Pennipyor),
         C::Float(O::Alvosuus, &PurchaseHeader::Alvosuus),
         C::Float(O::Eialvyht, &PurchaseHeader::Eialvyht),
         C::Float(O::Tilausyht, &PurchaseHeader::Tilausyht),
         C::Text("Projekti", 8, &PurchaseHeader::Projekti),
         C::Text("Kustpaikka", 5, &PurchaseHeader::Kustpaikka),
         C::Text(O::Valuutta, 3, &PurchaseHeader::Valuutta),
         C::Float("Ostokurssi", &PurchaseHeader::Ostokurssi),
         C::Float(O::Laskutuskurssi, &PurchaseHeader::Laskutuskurssi),
         C::Float("Maksukurssi", &PurchaseHeader::Maksukurssi),
         C::Float("Vaihraja", &PurchaseHeader::Vaihraja),
         C::Float("Hyvitysosuuspros", &PurchaseHeader::Hyvitysosuuspros),
         C::Integer("HuolitsijaID", &PurchaseHeader::HuolitsijaID),
         C::Integer("KuljliikeID", &PurchaseHeader::KuljliikeID),
         C::Integer("Viimmuutos", &PurchaseHeader::Viimmuutos)},
        {store::MakeIndex("VEKTableIndex1", "Ostolista", true, true)});
    return layout;
}

// The comment rows of purchase orders: the comment-row fields with the row
// number read as a product row's is.
const OlderLayout<COB1Kommrivi>& PurchaseCommentLayout() {
    using C = OlderColumns<COB1Kommrivi>;
    // Rivi needs the same conversion as Ostorivi because product and comment rows share one
    // numbering: a comment stored as 10004 is read as 4 and takes its place after product row 3.
    // Writing stores the number without the offset.
    static const OlderLayout<COB1Kommrivi> layout(
        {C::Integer("Lista", &COB1Kommrivi::Lista),
         C::Custom(
             store::SmallIntColumn(QStringLiteral("Rivi")),
             [](store::Field field, COB1Kommrivi& r) { r.Rivi = PurchaseRowNumberFromStore(field.AsInteger()); },
             [](store::Field field, COB1Kommrivi& r) { field.SetInteger(r.Rivi); }),
         C::Text("Teksti", 80, &COB1Kommrivi::Teksti)},
        {store::MakeIndex("VEKTableIndex1", "Lista;Rivi", true, true)});
    return layout;
}

const OlderLayout<Posting>& PostingRowLayout() {
    using C = OlderColumns<Posting>;
    using T = TiliriviColumns;
    // Tilinimi has no column here, so a posting read from the table brings the account number and
    // its name has to be looked up separately.
    static const OlderLayout<Posting> layout(
        {C::Integer(T::Tosite, &Posting::Tosite), C::Integer(T::Tilino, &Posting::Tilino),
         C::Float(T::Debet, &Posting::Debet), C::Float(T::Kredit, &Posting::Kredit),
         C::Integer("MuutosID", &Posting::MuutosID)},
        {store::MakeIndex("VEKTableIndex1", "Tosite;Tilino", true, true)});
    return layout;
}

// The public constructors fix the table to OSTORIVI; the two protected ones below take another
// name, for derived classes whose tables have the same columns.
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
    // Replaces whatever table name the cursor came with, so that a derived class built around a
    // foreign cursor works on its own table. It has to follow the base constructor, which sets up
    // VEKTable.
    VEKTable->SetTableName(componentName);
}

// Differs from the purchase row table in the name alone; the fields, indexes and conversions are
// inherited, so a change to PurchaseRowLayout reaches this table and Sapeihin too.
TDB1ATilatriv::TDB1ATilatriv(OlderTableCursor* component) : TDB1AOstorivi(component, "Tilatriv") {}

TDB1ATilatriv::TDB1ATilatriv(TVEK1Database* database, bool openNow) : TDB1AOstorivi(database, openNow, "Tilatriv") {}

TDB1ASapeihin::TDB1ASapeihin(OlderTableCursor* component) : TDB1AOstorivi(component, "Sapeihin") {}

TDB1ASapeihin::TDB1ASapeihin(TVEK1Database* database, bool openNow) : TDB1AOstorivi(database, openNow, "Sapeihin") {}

// The base is told not to open, because a virtual call made while a base constructor runs does not
// reach this class's InitNames. The names and view fields are therefore set up here first, and the
// table is opened after them.
TDV1AOstorivi::TDV1AOstorivi(TVEK1Database* database, bool openNow) : TDB1AOstorivi(database, false) {
    InitNames(true);
    if (openNow && !VEKTable->Active())
        VEKTable->Open();
}

// The base has to run first, since the view fields are made from VEKTable's definitions.
// ViewFields is replaced as a whole on each call whatever set says, so a pointer to one of its
// elements must not be kept across a call.
void TDV1AOstorivi::InitNames(bool set) {
    TDB1AOstorivi::InitNames(set);
    ViewFields = MakeViewFields(VEKTable->Definitions);
    // A view field is found by the table component's name followed by the column name, and the
    // result is used without a null test. Maara and Hinta must therefore stay in the layout under
    // these names.
    FindViewField(ViewFields, "VEKTableMaara")->DisplayFormat = MakeFixedDecimalsMask(2);
    // The number of decimals is read when this runs; a later change of the setting shows after
    // InitNames is called again.
    FindViewField(ViewFields, "VEKTableHinta")->DisplayFormat = MakeFixedDecimalsMask(Settings().PurchasePriceDecimals);
}

// tableName selects the stage, while the key fields are the same for all stages. That lets one
// COB1Ostokeyt be looked for in any stage table through LocateKey.
TDB1AOstokeyt::TDB1AOstokeyt(QObject* owner, const QString& tableName)
    : OlderLayoutTable(owner, PurchaseStageLayout(),
                       {"OstotilaID;Tilapaiva;Lista", "Ostotieto", tableName, tableName, &SettingsValues::SalesAlias}) {
}

TDB1AOstokeyt::TDB1AOstokeyt(TVEK1Database* database, bool openNow, const QString& tableName)
    : OlderLayoutTable(database, openNow, PurchaseStageLayout(),
                       {"OstotilaID;Tilapaiva;Lista", "Ostotieto", tableName, tableName, &SettingsValues::SalesAlias}) {
}

TDB1AOstokeyt::TDB1AOstokeyt(OlderTableCursor* component, const QString& tableName)
    : OlderLayoutTable(component, PurchaseStageLayout(),
                       {"OstotilaID;Tilapaiva;Lista", "Ostotieto", tableName, tableName, &SettingsValues::SalesAlias}) {
}

bool TDB1AOstokeyt::LocateKey(const COB1Ostokeyt& key) {
    // Day number 0 stands for no date. It is turned into an empty value, since the number 0 would
    // be compared as a real day and miss a row whose date field is empty.
    const store::Value date = key.Tilapaiva == 0 ? store::Value() : store::Value(key.Tilapaiva);
    // The values must keep the order of the key fields named in the constructors: OstotilaID,
    // Tilapaiva, Lista. The qualified name picks the base's general search.
    return OlderLayoutTable::LocateKey({key.OstotilaID, date, key.Lista}, 3);
}

bool TDB1AOstokeyt::HasSaveMark() {
    // Toiminta is a set of flags, so the mark is tested with a mask and other bits may be set
    // beside it. The answer is about the row the cursor stands on, so place it first, for example
    // with a LocateKey that returned true.
    return (GetIntField(QStringLiteral("Toiminta")) & PurchaseKeyFlags::kSaveMark) != 0;
}

TDB1AOstotila::TDB1AOstotila(QObject* owner)
    : OlderLayoutTable(owner, PurchaseOrderLayout(),
                       {"Ostolista", "Ostotilaus", "OSTOTILA", "OSTOTILA", &SettingsValues::SalesAlias}) {}

TDB1AOstotila::TDB1AOstotila(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, PurchaseOrderLayout(),
                       {"Ostolista", "Ostotilaus", "OSTOTILA", "OSTOTILA", &SettingsValues::SalesAlias}) {}

// The rows are COB1Kommrivi objects, the type that COB1Ostorivi::NewCommentRow produces and
// AssignFromCommentRow takes, so a purchase row's comment can be saved here and read back into a
// row.
TDB1AOstokomm::TDB1AOstokomm(QObject* owner)
    : OlderLayoutTable(owner, PurchaseCommentLayout(),
                       {"Lista;Rivi", "Ostokommenttirivi", "OSKORIVI", "OSKORIVI", &SettingsValues::SalesAlias}) {}

TDB1AOstokomm::TDB1AOstokomm(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, PurchaseCommentLayout(),
                       {"Lista;Rivi", "Ostokommenttirivi", "OSKORIVI", "OSKORIVI", &SettingsValues::SalesAlias}) {}

// Posting tables share PostingRowLayout and differ by tableName.
TDB1ATilirivi::TDB1ATilirivi(TVEK1Database* database, bool openNow, const QString& tableName)
    : OlderLayoutTable(database, openNow, PostingRowLayout(),
                       {"Tosite;Tilino", "Tiliöinti", tableName, tableName, &SettingsValues::SalesAlias}) {}

// Both ends belong to the span: 100 to 102 reads vouchers 100, 101 and 102, equal ends read one
// voucher, and a first above last finds no rows, so take is not called.
void TDB1ATilirivi::ReadVoucherSpan(std::int32_t first, std::int32_t last,
                                    const std::function<void(const PostingRowValues&)>& take) {
    // The connection and the schema name used below come from the opened table. A table opened
    // here is left open.
    if (!VEKTable->Active())
        VEKTable->Open();
    store::Connection& connection = *VEKTable->connection();
    // The table's name is the program's own and its schema the one the table
    // was opened in.
    using T = TiliriviColumns;
    // Names cannot be bound as parameters, so they are put into the text, while the voucher limits
    // go in as bound values. The ORDER BY is what lets a caller rely on the rows of one voucher
    // arriving together.
    store::StatementLease statement =
        connection.Prepare(QStringLiteral("SELECT %2 FROM %1 WHERE %3 >= ? AND %3 <= ? ORDER BY %4")
                               .arg(connection.dialect().Table(VEKTable->SchemaName(), VEKTable->TableName()),
                                    SqlColumnList({T::Tosite, T::Tilino, T::Debet, T::Kredit}),
                                    QString::fromLatin1(T::Tosite), SqlColumnList({T::Tosite, T::Tilino})));
    statement.BindAll({first, last});
    // One row object serves the whole read and is overwritten at each step, so take must copy what
    // it wants to keep. MuutosID and Tilinimi are not selected and stay at their defaults.
    PostingRowValues row;
    while (statement->Step()) {
        // The column numbers follow the order of the SELECT list above, Tosite, Tilino, Debet,
        // Kredit, counted from 0; a change to that list has to be made here as well.
        row.Tosite = static_cast<std::int32_t>(statement->Column(0).ToInt());
        row.Tilino = static_cast<std::int32_t>(statement->Column(1).ToInt());
        row.Debet = statement->Column(2).ToDouble();
        row.Kredit = statement->Column(3).ToDouble();
        // Called while the statement is still stepping, so an exception thrown by take ends the
        // read and reaches the caller, with the earlier rows already handed over.
        take(row);
    }
}

} // namespace orvel
