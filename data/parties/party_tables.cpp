/*
 * Ties the party objects to their database tables. Each declaration function builds its columns
 * and indexes once, on first use, and both the object and its table work from that list. Bound
 * columns are moved by the base ReadFields and WriteFields; the overrides here call the base and
 * then move the by-hand columns, such as the own address, the flags and copied values. A customer
 * or supplier is spread over SIDOSDET and a role row, and both reads set the postcode and town, so
 * the one that runs last decides them.
 */
#include "data/parties/party_tables.h"

#include "data/frames/database.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

using store::MakeIndex;

namespace {

constexpr TableNames kSidosdetNames{"SIDOSDET", "SIDOSID", "", "Sidostieto"};
constexpr TableNames kAsiakasNames{"ASIAKAS", "SIDOSID", "AAKKOSID", "Asiakas"};
constexpr TableNames kToimittaNames{"TOIMITTA", "SIDOSID", "AAKKOSID", "Toimittaja"};
constexpr TableNames kSidososoiteNames{"SIDOSOSOITE", "SIDOSOSOITEID", "", "Sidososoite"};
constexpr TableNames kSidosnimiNames{"SIDOSNIMI", "SIDOSNIMIID", "SIDOSID;VERSIO", "Sidosnimi"};
constexpr TableNames kSidoshenkNames{"SIDOSHENK", "SIDOSHENKID", "NIMI", "Yhteyshenkilö"};
constexpr TableNames kSidoslajiNames{"SIDOSLAJI", "SIDOSLAJIID", "SIDOSLAJITUNNUS;SIDOSTYYPPI",
                                     "Asiakas/Toimittaja ryhmä"};
constexpr TableNames kSidoskomNames{"SIDOSKOM", "SIDOSID", "", "Muistiota"};
// Two columns form this key, joined by a semicolon as in PK_SIDOSLOMAKE: a party has at most one
// row for each TULOSTE.
constexpr TableNames kSidoslomakeNames{"SIDOSLOMAKE", "SIDOSID;TULOSTE", "", "Sidoslomake"};
constexpr TableNames kPostlistaNames{"POSTLISTA", "POSTLISTAID", "POSTLISTANIMI", "Postituslistat"};
constexpr TableNames kSidostarraNames{"SIDOSTARRA", "SIDOSTARRAID", "POSTLISTAID;SIDOSID;SIDOSHENKID", "Postitustarra"};

// VERSIO belongs to the object's root, which clears and copies it.
template <typename R> ColumnBinding<R> Version(bool notNull = false) {
    // The binding still carries VERSIO between row and object; only its clear and assign steps are
    // taken out, as the object's own chain does those.
    auto b = Columns<R>::Integer("VERSIO", &R::VERSIO, notNull);
    b.clear = nullptr;
    b.assign = nullptr;
    return b;
}

// Declares a column without tying it to a member. The base read and write then move no value for
// it, so the table's own overrides must handle it in both directions.
template <typename R> ColumnBinding<R> ByHandText(const char* name, int size, bool notNull = false) {
    return Columns<R>::ByHand(store::TextColumn(QString::fromLatin1(name), size, notNull));
}

template <typename R> ColumnBinding<R> ByHandInteger(const char* name, bool notNull = false) {
    return Columns<R>::ByHand(store::IntegerColumn(QString::fromLatin1(name), notNull));
}

// VALINNAT is one of these 16-bit columns; with all eleven customer flags set it holds 2047, well
// within range.
template <typename R> ColumnBinding<R> ByHandSmallInt(const char* name, bool notNull = false) {
    return Columns<R>::ByHand(store::SmallIntColumn(QString::fromLatin1(name), notNull));
}

// The flags that only their own one-flag writers change (bits 0 and 1: the
// memo window and the contract prices) and bit 10 that no window sets: a save
// of the whole party keeps them as stored, so a flag set by another writer
// while the party was open is not lost.
constexpr std::int32_t kCustomerBitsKeptOnUpdate = 1 | 2 | 1024;
// Every supplier flag is set by its one-flag writer or only carried.
constexpr std::int32_t kSupplierBitsKeptOnUpdate = 1 | 2 | 16 | 32;

// On an update the kept bits come from the row as it is now (its edit
// buffer, read when the row was locked); the others from the object.
std::int32_t MergedOptions(TVEK3Table& table, const store::Field& field, std::int32_t fromObject,
                           std::int32_t keptBits) {
    // Outside an edit, as when a new row is inserted, there are no stored bits to keep, so the
    // object's flags are taken whole.
    if (table.VEKTable.State() != store::CursorState::Edit) {
        return fromObject;
    }
    // For a customer the kept mask is 1027. With 2 stored and 5 in the object, 2 & 1027 keeps 2, 5
    // without the kept bits leaves 4, and the row gets 6: the contract prices stay and the
    // object's bit 0 is ignored.
    return (field.AsInteger() & keptBits) | (fromObject & ~keptBits);
}

} // namespace

// ---- SIDOSDET

const TableDeclaration<DO3Sidosdet>& SidosdetDeclaration() {
    using R = DO3Sidosdet;
    using C = Columns<R>;
    using D = SidosdetColumns;
    // The own address lives in a nested object that a member pointer of the row cannot reach, so
    // its columns are by hand. SALDO is by hand too, because a bound column would be written by
    // every save. The static is built on the first call and the returned reference stays valid
    // afterwards.
    static const TableDeclaration<R> table("SIDOSDET",
                                           {C::Key(D::SIDOSID),
                                            C::SmallInt("SIDOSTYYPPI", &R::SIDOSTYYPPI),
                                            C::Text(D::NIMI, 30, &R::NIMI),
                                            C::Text(D::NIMI2, 30, &R::NIMI2),
                                            C::Text(D::NIMI3, 30, &R::NIMI3),
                                            ByHandText<R>(D::LAHIOSOITE, 30),
                                            ByHandText<R>(D::POSTIOSOITE, 30),
                                            ByHandText<R>(D::MAA, 30),
                                            Version<R>(),
                                            C::Reference("POSTISIDOSOSOITEID", &R::PostalAddress),
                                            C::Reference("TOIMSIDOSOSOITEID", &R::DeliveryAddress),
                                            C::Reference(SidosdetColumns::LASKUSIDOSID, &R::InvoicingParty),
                                            C::Text(D::PUHELIN, 20, &R::PUHELIN),
                                            C::Text(D::FAKSI, 20, &R::FAKSI),
                                            C::Text(D::EMAIL, 80, &R::EMAIL),
                                            C::Text("WWWSIVU", 80, &R::WWWSIVU),
                                            C::Text("VATNUMERO", 20, &R::VATNUMERO),
                                            C::Text("SWIFT", 34, &R::SWIFT),
                                            C::Text("IBAN", 34, &R::IBAN),
                                            C::Text("VAKIOVIITE", 20, &R::VAKIOVIITE),
                                            C::ByHand(store::FloatColumn(QStringLiteral("SALDO"))),
                                            C::Float("LUOTTORAJA", &R::LUOTTORAJA),
                                            C::Reference("ALVKOODIID", &R::VatCode),
                                            C::Reference("MAKSEHTOID", &R::PaymentTerms),
                                            C::Reference("TOIMEHTOID", &R::DeliveryTerms),
                                            C::Reference("TOIMTAPAID", &R::DeliveryMethod),
                                            C::Reference("VALUUTTAID", &R::Currency),
                                            C::Reference("KPTILIID", &R::Account),
                                            C::Stamp(),
                                            ByHandText<R>("MAAKOODI", 2)},
                                           {MakeIndex("PK_SIDOSDET", "SIDOSID", true, true)});
    return table;
}

// The base gets the names, the declaration and the open flag; the other tables' constructors
// differ only in the first two.
TDA3Sidosdet::TDA3Sidosdet(TVEK3Database* database, bool open)
    : NamedTable(kSidosdetNames, SidosdetDeclaration(), database, open) {}

void TDB3Sidosdet::ReadFields(DA3OrvelDbObj* object) {
    DO3Sidosdet& row = RowOf(object);
    TDA3Sidosdet::ReadFields(object);
    row.SetStreetAddress(Column("LAHIOSOITE").AsString());
    // Goes through the setter, not the member, so that POSTINO and POSTITOIMI are derived at once.
    // None of these setters raises VERSIO, so a read leaves the loaded version as it was.
    row.SetPostalAddress(Column("POSTIOSOITE").AsString());
    row.SetCountry(Column("MAA").AsString());
    row.SetCountryCode(Column("MAAKOODI").AsString());
    row.SALDO = Column("SALDO").AsFloat();
}

// The derived postcode and town have no column in SIDOSDET; the role row's WriteFields stores
// them. Saving a changed address therefore takes both writes.
void TDB3Sidosdet::WriteFields(DA3OrvelDbObj* object) {
    DO3Sidosdet& row = RowOf(object);
    TDA3Sidosdet::WriteFields(object);
    Column("LAHIOSOITE").SetString(row.Address->LAHIOSOITE);
    Column("POSTIOSOITE").SetString(row.Address->POSTIOSOITE);
    Column("MAA").SetString(row.Address->MAA);
    Column("MAAKOODI").SetString(row.Address->MAAKOODI);
    // The balance belongs to AddToBalance: only a new row takes the object's.
    if (VEKTable.State() == store::CursorState::Insert) {
        // On an update the column keeps its stored value. If the object was read with 100 and the
        // balance has since become 150, the save leaves 150.
        Column("SALDO").SetFloat(row.SALDO);
    }
}

// Refreshes the balance alone from the current row, so other edits in the object are not
// disturbed.
void TDB3Sidosdet::ReadBalance(DO3Sidosdet* object) {
    object->SALDO = Column("SALDO").AsFloat();
}

// Writes a total, not an amount to add: to add 50 to a stored 100, the object must hold 150 first.
// The balance should therefore be read from the same row before it is changed.
void TDB3Sidosdet::WriteBalance(const DO3Sidosdet* object) {
    Column("SALDO").SetFloat(object->SALDO);
}

// ---- ASIAKAS

const TableDeclaration<DO3Asiakas>& AsiakasDeclaration() {
    using R = DO3Asiakas;
    using C = Columns<R>;
    // By hand are the values that do not map to one member of the row: postcode and town from the
    // nested address, the flags packed in VALINNAT, the group's code and the active flag. The two
    // LASKUAL columns hold hundredths, so 2.5 percent is stored as 250. In the list indexes the
    // two filter columns come first and the sort column last, which lets one index both filter and
    // order.
    static const TableDeclaration<R> table(
        "ASIAKAS",
        {C::Key(AsiakasColumns::SIDOSID),
         C::Text("AAKKOSID", 30, &R::AAKKOSID, kNotNull),
         C::Integer(AsiakasColumns::ASIAKASNO, &R::ASIAKASNO, kNotNull),
         C::SmallInt("MYYNTYYPPI", &R::MYYNTYYPPI),
         ByHandInteger<R>("POSTINO"),
         ByHandText<R>("POSTITOIMI", 25),
         C::Reference("SIDOSLAJIID", &R::Group),
         C::Reference("MYYNPIIRIID", &R::District),
         C::Reference("HENKKUNTAID", &R::Salesperson),
         ByHandSmallInt<R>("VALINNAT"),
         C::Text("LISATEKSTI", 30, &R::LISATEKSTI),
         C::Text("RIVIALENNUS", 5, &R::RIVIALENNUS),
         C::Hundredths("LASKUAL1PROS", &R::LASKUAL1PROS),
         C::Hundredths("LASKUAL2PROS", &R::LASKUAL2PROS),
         C::SmallInt("HINTARYHMA", &R::HINTARYHMA),
         C::SmallInt("KAUSILASKUTUS", &R::KAUSILASKUTUS),
         C::SmallInt("RIVIYHDIS", &R::RIVIYHDIS),
         ByHandSmallInt<R>(AsiakasColumns::SIDOSLAJITUNNUS),
         ByHandSmallInt<R>(AsiakasColumns::AKTIIVI),
         C::State(),
         C::Stamp(),
         C::Text("TOIMTUNNISTE", 35, &R::TOIMTUNNISTE)},
        // TILA in the unique indexes: a soft-deleted customer frees its key and number.
        // The list orders again behind the list's filter (TILA, AKTIIVI): a filtered
        // list then walks and counts only its own rows, never the table.
        {MakeIndex("PK_ASIAKAS", "SIDOSID", true, true), MakeIndex("UNQ_ASIAKAS_NIMI", "AAKKOSID;TILA", true),
         MakeIndex("UNQ_ASIAKAS_NO", "ASIAKASNO;TILA", true), MakeIndex("IDX_ASIAKAS_POSTINO", "POSTINO"),
         MakeIndex("IDX_ASIAKAS_LISTA_NIMI", "TILA;AKTIIVI;AAKKOSID"),
         MakeIndex("IDX_ASIAKAS_LISTA_NO", "TILA;AKTIIVI;ASIAKASNO"),
         MakeIndex("IDX_ASIAKAS_LISTA_POSTINO", "TILA;AKTIIVI;POSTINO")});
    return table;
}

TDA3Asiakas::TDA3Asiakas(TVEK3Database* database, bool open)
    : NamedTable(kAsiakasNames, AsiakasDeclaration(), database, open) {}

void TDB3Asiakas::ReadFields(DA3OrvelDbObj* object) {
    DO3Asiakas& row = RowOf(object);
    TDA3Asiakas::ReadFields(object);
    // Takes the stored postcode as it is instead of splitting the address text again; the town on
    // the next line likewise.
    row.Address->POSTINO = Column("POSTINO").AsInteger();
    row.SetPostOffice(Column("POSTITOIMI").AsString());
    // The column's sense is the reverse of its name: 0 is an active customer and any other value
    // an inactive one.
    row.Inactive = Column("AKTIIVI").AsInteger() != 0;
    // Overwrites all eleven flags, so a stored 0 also switches off the two that start as true in a
    // new object.
    row.Flags.Unpack(Column("VALINNAT").AsInteger());
}

void TDB3Asiakas::WriteFields(DA3OrvelDbObj* object) {
    DO3Asiakas& row = RowOf(object);
    TDA3Asiakas::WriteFields(object);
    Column("POSTINO").SetInteger(row.Address->POSTINO);
    Column("POSTITOIMI").SetString(row.Address->POSTITOIMI);
    // A copy of the group's code, renewed by each save; no group gives 0. The group object must
    // have its code loaded, because one that holds only an id would store 0 here.
    Column("SIDOSLAJITUNNUS").SetInteger(DO3Sidoslaji::GetCode(row.Group.get()));
    Column("AKTIIVI").SetInteger(row.Inactive ? 1 : 0);
    store::Field options = Column("VALINNAT");
    // The merge is worked out before SetInteger runs, so it still sees the stored bits through the
    // same field.
    options.SetInteger(MergedOptions(*this, options, row.Flags.Pack(), kCustomerBitsKeptOnUpdate));
}

// Gives the group code stored in the current row, without needing a customer object. Before a save
// this is still the old code, which can be compared with the object's group.
std::int32_t TDB3Asiakas::CurrentGroupCode() {
    return Column("SIDOSLAJITUNNUS").AsInteger();
}

// Refreshes only the flags from the current row and leaves the rest of the object alone.
void TDB3Asiakas::ReadOptions(DO3Asiakas* object) {
    object->Flags.Unpack(Column("VALINNAT").AsInteger());
}

// Writes the flags without merging, including the bits a full save keeps. The object should first
// take the row's flags with ReadOptions, then change the one wanted; otherwise older values
// replace the bits set since.
void TDB3Asiakas::WriteOptions(const DO3Asiakas* object) {
    Column("VALINNAT").SetInteger(object->Flags.Pack());
}

// ---- TOIMITTA

const TableDeclaration<DO3Toimitta>& ToimittaDeclaration() {
    using R = DO3Toimitta;
    using C = Columns<R>;
    // Built like ASIAKAS, with the same by-hand columns and list indexes. HUOLITSIJAID and
    // KULJLIIKEID refer to other parties, so the forwarder and the carrier each need a SIDOSDET
    // row of their own. TILA is part of the unique keys, so the name key and number are unique
    // within one state, not over the whole table.
    static const TableDeclaration<R> table(
        "TOIMITTA",
        {C::Key("SIDOSID"), C::Text("AAKKOSID", 30, &R::AAKKOSID, kNotNull),
         C::Integer("TOIMITTANO", &R::TOIMITTANO, kNotNull), C::SmallInt("OSTOTYYPPI", &R::OSTOTYYPPI),
         ByHandInteger<R>("POSTINO"), ByHandText<R>("POSTITOIMI", 25), C::Reference("SIDOSLAJIID", &R::Group),
         ByHandSmallInt<R>("VALINNAT"), C::Reference("HUOLITSIJAID", &R::Forwarder),
         C::Reference("KULJLIIKEID", &R::Carrier), ByHandSmallInt<R>("SIDOSLAJITUNNUS"), ByHandSmallInt<R>("AKTIIVI"),
         C::State(), C::Stamp()},
        {MakeIndex("PK_TOIMITTA", "SIDOSID", true, true), MakeIndex("UNQ_TOIMITTA_NIMI", "AAKKOSID;TILA", true),
         MakeIndex("UNQ_TOIMITTA_NO", "TOIMITTANO;TILA", true), MakeIndex("IDX_TOIMITTA_POSTINO", "POSTINO"),
         MakeIndex("IDX_TOIMITTA_LISTA_NIMI", "TILA;AKTIIVI;AAKKOSID"),
         MakeIndex("IDX_TOIMITTA_LISTA_NO", "TILA;AKTIIVI;TOIMITTANO"),
         MakeIndex("IDX_TOIMITTA_LISTA_POSTINO", "TILA;AKTIIVI;POSTINO")});
    return table;
}

TDA3Toimitta::TDA3Toimitta(TVEK3Database* database, bool open)
    : NamedTable(kToimittaNames, ToimittaDeclaration(), database, open) {}

void TDB3Toimitta::ReadFields(DA3OrvelDbObj* object) {
    DO3Toimitta& row = RowOf(object);
    TDA3Toimitta::ReadFields(object);
    // As for a customer, the stored postcode and town replace whatever the object held, and
    // AKTIIVI counts as inactive when it is not 0.
    row.Address->POSTINO = Column("POSTINO").AsInteger();
    row.SetPostOffice(Column("POSTITOIMI").AsString());
    row.Inactive = Column("AKTIIVI").AsInteger() != 0;
    row.Flags.Unpack(Column("VALINNAT").AsInteger());
}

void TDB3Toimitta::WriteFields(DA3OrvelDbObj* object) {
    DO3Toimitta& row = RowOf(object);
    TDA3Toimitta::WriteFields(object);
    Column("POSTINO").SetInteger(row.Address->POSTINO);
    Column("POSTITOIMI").SetString(row.Address->POSTITOIMI);
    Column("SIDOSLAJITUNNUS").SetInteger(DO3Sidoslaji::GetCode(row.Group.get()));
    Column("AKTIIVI").SetInteger(row.Inactive ? 1 : 0);
    store::Field options = Column("VALINNAT");
    // The four flags a supplier packs are all kept bits, so an update never takes them from the
    // object: with 33 stored and 0 in the object, the row stays at 33. Changing one in an existing
    // row takes WriteOptions.
    options.SetInteger(MergedOptions(*this, options, row.Flags.Pack(), kSupplierBitsKeptOnUpdate));
}

void TDB3Toimitta::ReadOptions(DO3Toimitta* object) {
    object->Flags.Unpack(Column("VALINNAT").AsInteger());
}

// Replaces the whole VALINNAT value with the object's four flags, so they should be fresh from
// ReadOptions before one is changed.
void TDB3Toimitta::WriteOptions(const DO3Toimitta* object) {
    Column("VALINNAT").SetInteger(object->Flags.Pack());
}

// ---- SIDOSOSOITE

const TableDeclaration<DO3Sidososoite>& SidososoiteDeclaration() {
    using R = DO3Sidososoite;
    using C = Columns<R>;
    // Here the address is the row itself, so street and country can be bound. The postal address
    // stays by hand because reading it must also split it. The table has no country code, so a
    // read leaves MAAKOODI in the object as it was.
    static const TableDeclaration<R> table("SIDOSOSOITE",
                                           {C::Key("SIDOSOSOITEID"), C::Text("LAHIOSOITE", 30, &R::LAHIOSOITE),
                                            ByHandText<R>("POSTIOSOITE", 30), C::Text("MAA", 30, &R::MAA), Version<R>(),
                                            C::Stamp()},
                                           {MakeIndex("PK_SIDOSOSOITE", "SIDOSOSOITEID", true, true)});
    return table;
}

TDA3Sidososoite::TDA3Sidososoite(TVEK3Database* database, bool open)
    : NamedTable(kSidososoiteNames, SidososoiteDeclaration(), database, open) {}

void TDB3Sidososoite::ReadFields(DA3OrvelDbObj* object) {
    TDA3Sidososoite::ReadFields(object);
    // The setter fills in the postcode and town, which this table does not store.
    RowOf(object).SetPostalAddress(Column("POSTIOSOITE").AsString());
}

void TDB3Sidososoite::WriteFields(DA3OrvelDbObj* object) {
    DO3Sidososoite& row = RowOf(object);
    // A new address gets its id here, so its caller need not supply one. With no database the id
    // stays 0 and the test below refuses the row.
    if (row.RecordId == 0 && Database != nullptr) {
        row.RecordId = Database->NewRecordId();
    }
    // NewRecordId answers 0 inside a transaction: such a row is refused, never stored with id 0.
    if (row.RecordId == 0) {
        // Thrown before any column is set, so the row's buffer has not been touched.
        throw SilentAbort();
    }
    // Must follow the id step, because the key column is written from RecordId.
    TDA3Sidososoite::WriteFields(object);
    Column("POSTIOSOITE").SetString(row.POSTIOSOITE);
}

// ---- SIDOSNIMI

const TableDeclaration<DO3Sidosnimi>& SidosnimiDeclaration() {
    using R = DO3Sidosnimi;
    using C = Columns<R>;
    // SIDOSNIMIID is bound as a plain integer and not as the key, because RecordId holds the
    // party's id in this class. SIDOSID is by hand for the same reason. The table stores no
    // country code.
    static const TableDeclaration<R> table("SIDOSNIMI",
                                           {C::Integer("SIDOSNIMIID", &R::SIDOSNIMIID, kNotNull),
                                            ByHandInteger<R>("SIDOSID", kNotNull), Version<R>(kNotNull),
                                            C::Text("NIMI", 30, &R::NIMI), C::Text("NIMI2", 30, &R::NIMI2),
                                            C::Text("NIMI3", 30, &R::NIMI3), ByHandText<R>("LAHIOSOITE", 30),
                                            ByHandText<R>("POSTIOSOITE", 30), ByHandText<R>("MAA", 30), C::Stamp()},
                                           {MakeIndex("PK_SIDOSNIMI", "SIDOSNIMIID", true, true)});
    return table;
}

TDA3Sidosnimi::TDA3Sidosnimi(TVEK3Database* database, bool open)
    : NamedTable(kSidosnimiNames, SidosnimiDeclaration(), database, open) {}

void TDB3Sidosnimi::ReadFields(DA3OrvelDbObj* object) {
    DO3Sidosnimi& row = RowOf(object);
    TDA3Sidosnimi::ReadFields(object);
    // Two snapshots of party 7 both get RecordId 7 and differ in SIDOSNIMIID and VERSIO. RecordId
    // must therefore not be used to tell snapshots apart.
    row.RecordId = Column("SIDOSID").AsInteger();
    row.SetStreetAddress(Column("LAHIOSOITE").AsString());
    row.SetPostalAddress(Column("POSTIOSOITE").AsString());
    row.SetCountry(Column("MAA").AsString());
}

// SIDOSNIMIID must be set before this call, since it can also serve as the party id: a snapshot
// with key 45 and RecordId 0 is stored with SIDOSID 45. The object keeps RecordId 0 until it is
// read again.
void TDB3Sidosnimi::WriteFields(DA3OrvelDbObj* object) {
    DO3Sidosnimi& row = RowOf(object);
    TDA3Sidosnimi::WriteFields(object);
    // A recipient who is no registered party is its own party.
    Column("SIDOSID").SetInteger(row.RecordId != 0 ? row.RecordId : row.SIDOSNIMIID);
    Column("LAHIOSOITE").SetString(row.Address->LAHIOSOITE);
    Column("POSTIOSOITE").SetString(row.Address->POSTIOSOITE);
    Column("MAA").SetString(row.Address->MAA);
}

// ---- SIDOSHENK

const TableDeclaration<DO3Sidoshenk>& SidoshenkDeclaration() {
    using R = DO3Sidoshenk;
    using C = Columns<R>;
    // All columns are bound or constant, so the base read and write are enough. VALINNAT has no
    // member and is given the constant 0. The unique index includes the party and its type, so the
    // same contact name may occur under different parties.
    static const TableDeclaration<R> table(
        "SIDOSHENK",
        {C::Key("SIDOSHENKID"), C::SmallInt("SIDOSTYYPPI", &R::SIDOSTYYPPI, kNotNull),
         C::Integer(SidoshenkColumns::SIDOSID, &R::SIDOSID, kNotNull), C::Text("NIMI", 30, &R::NIMI, kNotNull),
         C::Text("PUHELIN", 20, &R::PUHELIN), C::Text("MATKAPUH", 20, &R::MATKAPUH), C::Text("FAKSI", 20, &R::FAKSI),
         C::Text("EMAIL", 80, &R::EMAIL), C::Date("MERKKIPAIVA", &R::MERKKIPAIVA), C::Reference("TITTELIID", &R::Title),
         C::Constant(store::SmallIntColumn(QStringLiteral("VALINNAT")), 0), C::State(), C::Stamp()},
        // A party's live contacts have distinct names.
        {MakeIndex("PK_SIDOSHENK", "SIDOSHENKID", true, true),
         MakeIndex("UNQ_SIDOSHENK", "NIMI;SIDOSID;SIDOSTYYPPI;TILA", true)});
    return table;
}

TDA3Sidoshenk::TDA3Sidoshenk(TVEK3Database* database, bool open)
    : NamedTable(kSidoshenkNames, SidoshenkDeclaration(), database, open) {}

// ---- SIDOSLAJI

const TableDeclaration<DO3Sidoslaji>& SidoslajiDeclaration() {
    using R = DO3Sidoslaji;
    using C = Columns<R>;
    // The code is unique together with the type, so a customer group 5 and a supplier group 5 can
    // both exist.
    static const TableDeclaration<R> table(
        "SIDOSLAJI",
        {C::Key("SIDOSLAJIID"), C::SmallInt("SIDOSLAJITUNNUS", &R::SIDOSLAJITUNNUS, kNotNull),
         C::Text("SIDOSLAJINIMI", 30, &R::SIDOSLAJINIMI), C::SmallInt("SIDOSTYYPPI", &R::SIDOSTYYPPI, kNotNull),
         C::State(), C::Stamp()},
        {MakeIndex("PK_SIDOSLAJI", "SIDOSLAJIID", true, true),
         MakeIndex("UNQ_SIDOSLAJI", "SIDOSLAJITUNNUS;SIDOSTYYPPI;TILA", true)});
    return table;
}

TDA3Sidoslaji::TDA3Sidoslaji(TVEK3Database* database, bool open)
    : NamedTable(kSidoslajiNames, SidoslajiDeclaration(), database, open) {}

// ---- SIDOSKOM

const TableDeclaration<DO3Sidoskom>& SidoskomDeclaration() {
    using R = DO3Sidoskom;
    using C = Columns<R>;
    // SIDOSID is bound to its own member, so that member, not RecordId, must be set before a memo
    // is saved. The primary key leaves out TILA: a party has at most one memo row, whatever its
    // state.
    static const TableDeclaration<R> table(
        "SIDOSKOM",
        {C::Integer("SIDOSID", &R::SIDOSID, kNotNull), C::Memo("MUISTIO", &R::MUISTIO), C::State(), C::Stamp()},
        {MakeIndex("PK_SIDOSKOM", "SIDOSID", true, true)});
    return table;
}

TDA3Sidoskom::TDA3Sidoskom(TVEK3Database* database, bool open)
    : NamedTable(kSidoskomNames, SidoskomDeclaration(), database, open) {}

// ---- SIDOSLOMAKE

const TableDeclaration<DO3Sidoslomake>& SidoslomakeDeclaration() {
    using R = DO3Sidoslomake;
    using C = Columns<R>;
    // RecordId supplies only the party half of the key; TULOSTE must be set as well to address one
    // row.
    static const TableDeclaration<R> table("SIDOSLOMAKE",
                                           {C::Key("SIDOSID"), C::SmallInt("TULOSTE", &R::TULOSTE, kNotNull),
                                            C::Integer("LOMAKEID", &R::LOMAKEID, kNotNull), C::Stamp()},
                                           {MakeIndex("PK_SIDOSLOMAKE", "SIDOSID;TULOSTE", true, true)});
    return table;
}

TDA3Sidoslomake::TDA3Sidoslomake(TVEK3Database* database, bool open)
    : NamedTable(kSidoslomakeNames, SidoslomakeDeclaration(), database, open) {}

void TDB3Sidoslomake::WriteFields(DA3OrvelDbObj* object) {
    // 0 is the value of a new object, so it means that no printout kind was chosen. Tested before
    // the base write, so a refused row has no columns set.
    if (RowOf(object).TULOSTE == 0) {
        // The record operations swallow exceptions, so the text is shown here.
        ShowPlainMessage(QStringLiteral("Tulostetyyppi puuttuu !!!"));
        throw SilentAbort();
    }
    TDA3Sidoslomake::WriteFields(object);
}

// ---- POSTLISTA

const TableDeclaration<DO3Postlista>& PostlistaDeclaration() {
    using R = DO3Postlista;
    using C = Columns<R>;
    // With no TILA column the unique index covers the whole table: a list name becomes free only
    // when its row is removed or renamed.
    static const TableDeclaration<R> table(
        "POSTLISTA", {C::Key("POSTLISTAID"), C::Text("POSTLISTANIMI", 30, &R::POSTLISTANIMI, kNotNull), C::Stamp()},
        {MakeIndex("PK_POSTLISTA", "POSTLISTAID", true, true), MakeIndex("UNQ_POSTLISTA", "POSTLISTANIMI", true)});
    return table;
}

TDA3Postlista::TDA3Postlista(TVEK3Database* database, bool open)
    : NamedTable(kPostlistaNames, PostlistaDeclaration(), database, open) {}

// ---- SIDOSTARRA

const TableDeclaration<DO3Sidostarra>& SidostarraDeclaration() {
    using R = DO3Sidostarra;
    using C = Columns<R>;
    // AAKKOSID, POSTINO and SIDOSTYYPPI repeat values of the party, so labels can be sorted by
    // name or postcode from this table's own indexes. The copies date from the label's last save.
    // List and party are required, the contact is not.
    static const TableDeclaration<R> table(
        "SIDOSTARRA",
        {C::Key("SIDOSTARRAID"), C::Reference(SidostarraColumns::POSTLISTAID, &R::List, kNotNull),
         C::Reference("SIDOSID", &R::Party, kNotNull), C::Reference("SIDOSHENKID", &R::Contact),
         ByHandText<R>("AAKKOSID", 30, kNotNull), ByHandInteger<R>("POSTINO"), ByHandSmallInt<R>("SIDOSTYYPPI"),
         C::Stamp()},
        {MakeIndex("PK_SIDOSTARRA", "SIDOSTARRAID", true, true), MakeIndex("SIDOSTARRA_AAKKOSID", "AAKKOSID"),
         MakeIndex("IDX_SIDOSTARRA_POSTINO", "POSTINO")});
    return table;
}

TDA3Sidostarra::TDA3Sidostarra(TVEK3Database* database, bool open)
    : NamedTable(kSidostarraNames, SidostarraDeclaration(), database, open) {}

void TDB3Sidostarra::ReadFields(DA3OrvelDbObj* object) {
    DO3Sidostarra& row = RowOf(object);
    TDA3Sidostarra::ReadFields(object);
    // The party may still be null after the base read, so it is made sure of before its members
    // are set. It then holds the id and the three copied values; its names are not filled from
    // this table.
    DO3Sidosdet* party = DO3Sidosdet::EnsureRef(row.Party);
    party->AAKKOSID = Column("AAKKOSID").AsString();
    party->Address->POSTINO = Column("POSTINO").AsInteger();
    party->SIDOSTYYPPI = static_cast<std::int16_t>(Column("SIDOSTYYPPI").AsInteger());
}

void TDB3Sidostarra::WriteFields(DA3OrvelDbObj* object) {
    DO3Sidostarra& row = RowOf(object);
    // A label without a party gets an empty one here, which keeps the lines below from reading
    // through null. This changes the object, although the method otherwise only writes from it.
    const DO3Sidosdet* party = DO3Sidosdet::EnsureRef(row.Party);
    TDA3Sidostarra::WriteFields(object);
    // These values come from the party in memory, so it must be loaded before the label is saved:
    // a new party with only its id set would store an empty sort key, postcode 0 and type 0.
    Column("AAKKOSID").SetString(party->AAKKOSID);
    Column("POSTINO").SetInteger(party->Address->POSTINO);
    Column("SIDOSTYYPPI").SetInteger(party->SIDOSTYYPPI);
}

} // namespace orvel
