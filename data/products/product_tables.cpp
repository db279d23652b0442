/*
 * Declares how the product table and its companions are stored, and wraps each in a table class. A
 * layout function lists a table's indexes and its columns, usually tied to a member of the record,
 * the buffer or both; the constructors hand that layout and the table's names to OlderLayoutTable.
 * The layouts are function statics, built on first call and shared by the table objects of their
 * kind. Beyond the plain mapping there are fields converted on read or write, a cached product
 * declaration, the search for free product ids and the display formats of the order list view.
 */
#include "data/products/product_tables.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/money.h"

#include <cmath>
#include <mutex>
#include <optional>

namespace orvel {

namespace {

using Product = COB1Tuotteet;
using Order = COB1Vartilli;
using OrderBuf = VartilliRecord;
using ValueBuf = VaraarvoRecord;

OlderTableNames WarehouseNames(const QString& key, const QString& caption, const QString& tableName,
                               const QString& componentName) {
    return {key, caption, tableName, componentName, &SettingsValues::WarehouseAlias};
}

OlderTableNames ProductNames() {
    // The key names the same fields as VEKTableIndex1 in ProductLayout. The other tables here
    // repeat their key the same way, so a change in one place needs the other.
    return WarehouseNames("TuoteID", "Tuote", "Tuotteet", "TUOTTEET");
}

OlderTableNames StockValueNames() {
    return WarehouseNames("Index", "Varastoarvo", "Varaarvo", "VARAARVO");
}

OlderTableNames OrderListNames() {
    return WarehouseNames("Ryhma;Tuotenumero", "Tilausrivi", "Vartilli", "VARTILLI");
}

// Viimmuutos of the tables that stamp their writes: read as stored, written as
// the time of the write whatever the object holds.
template <class Record> OlderField<Record, NoBuffer> WriteStamp() {
    // The writer leaves the record alone, so after a save the object still holds the old
    // Viimmuutos until it is read again.
    return OlderColumns<Record>::Custom(
        store::IntegerColumn(TuotteetColumns::Viimmuutos),
        [](store::Field f, Record& r) { r.Viimmuutos = f.AsInteger(); },
        [](store::Field f, Record&) { f.SetInteger(OlderStampNow()); });
}

// Hintaeialv of the recipe tables: a whole number, read rounded and written cut.
template <class Record> OlderField<Record, NoBuffer> WholePrice() {
    // A stored 12.6 reads as 13, and saving that record writes 13. A 12.6 set in memory is written
    // as 12, and -12.6 as -12, since trunc cuts towards zero.
    return OlderColumns<Record>::Custom(
        store::FloatColumn("Hintaeialv"),
        [](store::Field f, Record& r) { r.Hintaeialv = RoundHalfAway(f.AsFloat(), 0); },
        [](store::Field f, Record& r) { f.SetFloat(std::trunc(r.Hintaeialv)); });
}

// "Koodi 1" to "Koodi 6": the price code of each of the six prices.
OlderField<Product, NoBuffer> PriceCode(int i, const char* name) {
    // Reading goes through SetPriceCode, which ignores an index out of range, but writing indexes
    // the array directly. The index must therefore be 0 to 5, as ProductLayout passes it; it is
    // one less than the number in the column name.
    const auto index = static_cast<std::size_t>(i);
    return OlderColumns<Product>::Custom(
        store::TextColumn(QString::fromLatin1(name), 1),
        [i](store::Field f, Product& p) { p.SetPriceCode(i, f.AsString()); },
        [index](store::Field f, Product& p) { f.SetString(p.Koodi[index]); });
}

} // namespace

const OlderLayout<Product>& ProductLayout() {
    using C = OlderColumns<Product>;
    using T = TuotteetColumns;
    // The texts marked ProductNumber or ProductName follow the length settings when Definitions is
    // called, so this layout can stay static while a declaration made from it goes out of date.
    // Varastoarvo is computed from the other members on each write, so the stored value reflects
    // the prices, stock and decimals setting of the last save.
    static const OlderLayout<Product> layout(
        {C::Integer(T::TuoteID, &Product::TuoteID),
         C::Text(T::Tuoteindex, 24, &Product::Tuoteindex, OlderTextSize::ProductNumber),
         C::Text(T::Ryhmaindex, 4, &Product::Ryhmaindex),
         C::Text(T::Tuotenumero, 24, &Product::Tuotenumero, OlderTextSize::ProductNumber),
         C::Text(T::Tuotenimi, 24, &Product::Tuotenimi, OlderTextSize::ProductName),
         C::Text(T::Viivakoodi, 24, &Product::Viivakoodi), C::Text(T::Yksikko, 4, &Product::Yksikko),
         C::Text("Hyllypaikka", 10, &Product::Hyllypaikka), C::Float(T::Pyoristys, &Product::Pyoristys),
         C::Float(T::Hinta1, &Product::Hinta1), C::Float(T::Hinta2, &Product::Hinta2),
         C::Float(T::Hinta3, &Product::Hinta3), C::Float(T::Hinta4, &Product::Hinta4),
         C::Float(T::Hinta5, &Product::Hinta5), C::Float(T::Hinta6, &Product::Hinta6), PriceCode(0, T::Koodi1),
         PriceCode(1, T::Koodi2), PriceCode(2, T::Koodi3), PriceCode(3, T::Koodi4), PriceCode(4, T::Koodi5),
         PriceCode(5, T::Koodi6), C::Float(T::Raja1, &Product::Raja1), C::Float(T::Raja2, &Product::Raja2),
         C::Float(T::Raja3, &Product::Raja3), C::Float(T::Raja4, &Product::Raja4), C::Float(T::Raja5, &Product::Raja5),
         C::Float(T::Varastossa, &Product::Varastossa),
         C::Custom(
             store::FloatColumn(T::Varattu), [](store::Field f, Product& p) { p.Varattu = f.AsFloat(); },
             [](store::Field f, Product& p) {
                 // The limit is applied to the record as well as to the field: a Varattu of -2 is
                 // stored as 0 and the object holds 0 afterwards. Reading does not limit, so a
                 // negative value already in the table reaches the record as it stands.
                 if (p.Varattu < 0)
                     p.Varattu = 0;
                 f.SetFloat(p.Varattu);
             }),
         C::Float(T::Halytysraja, &Product::Halytysraja), C::Float(T::Keskihinta, &Product::Keskihinta),
         C::Float(T::Ostohinta, &Product::Ostohinta),
         // Written for the reports and lists that read the table; never read back.
         C::Custom(store::FloatColumn(T::Varastoarvo), nullptr,
                   [](store::Field f, Product& p) { f.SetFloat(p.StockValue()); }),
         C::Float(T::Tilattuna, &Product::Tilattuna), C::Float(T::Tilausera, &Product::Tilausera),
         C::SmallInt(T::Toimitusaikapv, &Product::Toimitusaikapv), C::Float(T::Tehdashinta, &Product::Tehdashinta),
         C::Float("Tehdasalennus", &Product::Tehdasalennus), C::Float("Hintakerroin", &Product::Hintakerroin),
         C::Float(T::Valuuttakurssi, &Product::Valuuttakurssi), C::Float("Tullipros", &Product::Tullipros),
         C::Float("Tuonnintasauspros", &Product::Tuonnintasauspros), C::Float("Kulupros", &Product::Kulupros),
         C::Float(T::Katepros, &Product::Katepros), C::Float(T::Yksikkopainokg, &Product::Yksikkopainokg),
         C::Float(T::YksikkotilDM3, &Product::YksikkotilDM3), C::Integer("Kollissakpl", &Product::Kollissakpl),
         C::Float("Kollipainokg", &Product::Kollipainokg), C::SmallInt("Resepti", &Product::Resepti),
         C::SmallInt("Reseptitoim", &Product::Reseptitoim), C::SmallInt("Inventaario", &Product::Inventaario),
         C::SmallInt(T::ABCluokka, &Product::ABCluokka), C::Text("Tullinimike", 11, &Product::Tullinimike),
         C::Text(T::Valuuttakoodi, 3, &Product::Valuuttakoodi),
         C::Custom(
             store::SmallIntColumn("Lisakentta"),
             [](store::Field f, Product& p) { UnpackProductFlags(static_cast<std::int16_t>(f.AsInteger()), p); },
             [](store::Field f, Product& p) { f.SetInteger(PackProductFlags(p)); }),
         WriteStamp<Product>()},
        {store::MakeIndex("VEKTableIndex1", "TuoteID", true, true),
         store::MakeIndex("idxRyhma", "Ryhmaindex;Tuoteindex"), store::MakeIndex("Viivakoodi", "Viivakoodi"),
         store::MakeIndex("Tuotenimi", "Tuotenimi"), store::MakeIndex("Tuoteindex", "Tuoteindex")});
    return layout;
}

const OlderLayout<NoRecord, ValueBuf>& StockValueLayout() {
    using C = OlderColumns<NoRecord, ValueBuf>;
    // This table has no record class: the record member is null in each column and the values live
    // in the ValueBuf members alone.
    static const OlderLayout<NoRecord, ValueBuf> layout(
        {C::Text("Index", 4, nullptr, &ValueBuf::Index), C::Text("Ryhma", 4, nullptr, &ValueBuf::Ryhma),
         C::Text("Ryhmanimi", 24, nullptr, &ValueBuf::Ryhmanimi), C::Float("Uusiarvo", nullptr, &ValueBuf::Uusiarvo),
         C::Float("Vanhaarvo", nullptr, &ValueBuf::Vanhaarvo)},
        {store::MakeIndex("VEKTableIndex1", "Index", true, true)});
    return layout;
}

const OlderLayout<Order, OrderBuf>& OrderListLayout() {
    using C = OlderColumns<Order, OrderBuf>;
    // Each column names a member of the record and the matching one of the buffer; a new column
    // needs both.
    static const OlderLayout<Order, OrderBuf> layout(
        {C::Text("Ryhma", 4, &Order::Ryhma, &OrderBuf::Ryhma),
         C::Text("Tuotenumero", 24, &Order::Tuotenumero, &OrderBuf::Tuotenumero, OlderTextSize::ProductNumber),
         C::Text("Tuotenimi", 24, &Order::Tuotenimi, &OrderBuf::Tuotenimi, OlderTextSize::ProductName),
         C::Text("Toimittajanimi", 30, &Order::Toimittajanimi, &OrderBuf::Toimittajanimi),
         C::Text("Toimittajaosasto", 30, &Order::Toimittajaosasto, &OrderBuf::Toimittajaosasto),
         C::Float("Maara", &Order::Maara, &OrderBuf::Maara), C::Date("Paiva", &Order::Paiva, &OrderBuf::Paiva),
         C::Integer("TuoteID", &Order::TuoteID, &OrderBuf::TuoteID),
         C::Integer("ToimID", &Order::ToimID, &OrderBuf::ToimID),
         C::Text("Yksikko", 4, &Order::Yksikko, &OrderBuf::Yksikko)},
        {store::MakeIndex("VEKTableIndex1", "Ryhma;Tuotenumero", true, true)});
    return layout;
}

const OlderLayout<COB1Inventar>& StocktakingLayout() {
    using R = COB1Inventar;
    using C = OlderColumns<R>;
    static const OlderLayout<R> layout({C::Integer("TuoteID", &R::TuoteID), C::Date("Invpaiva", &R::Invpaiva),
                                        C::Float("Varmaara", &R::Varmaara), C::Float("Keskihinta", &R::Keskihinta),
                                        C::Float("Invmaara", &R::Invmaara), C::SmallInt("Paivitys", &R::Paivitys),
                                        C::Float("Valiarvo", &R::Valiarvo)},
                                       {store::MakeIndex("VEKTableIndex1", "TuoteID", true, true)});
    return layout;
}

const OlderLayout<COB1Asiahint>& ContractPriceLayout() {
    using R = COB1Asiahint;
    using C = OlderColumns<R>;
    using A = AsiahintColumns;
    // AsiakasID and TuoteID together are the key. The dots in "Val.kurssi" and "Val.koodi" belong
    // to the column names, while the members are spelt without them.
    static const OlderLayout<R> layout({C::Integer(A::AsiakasID, &R::AsiakasID), C::Integer(A::TuoteID, &R::TuoteID),
                                        C::Float(A::Hinta, &R::Hinta), C::Float(A::Alennus, &R::Alennus),
                                        C::SmallInt("Alvkoodi", &R::Alvkoodi), C::Float("Val.kurssi", &R::Valkurssi),
                                        C::Text("Val.koodi", 4, &R::Valkoodi), WriteStamp<R>()},
                                       {store::MakeIndex("VEKTableIndex1", "AsiakasID;TuoteID", true, true)});
    return layout;
}

const OlderLayout<COB1Reseptit>& RecipeLayout() {
    using R = COB1Reseptit;
    using C = OlderColumns<R>;
    static const OlderLayout<R> layout(
        {C::Integer("TuoteID", &R::TuoteID), C::Float("Omakustannushinta", &R::Omakustannushinta),
         C::Float("Katepros", &R::Katepros), WholePrice<R>(), C::SmallInt("Restoim", &R::Restoim), WriteStamp<R>()},
        {store::MakeIndex("VEKTableIndex1", "TuoteID", true, true)});
    return layout;
}

const OlderLayout<COB1Resetuot>& RecipeComponentLayout() {
    using R = COB1Resetuot;
    using C = OlderColumns<R>;
    // ReseptiID comes first in the key, so the rows of one recipe lie together in the index.
    // Unlike RecipeLayout this table has no stamp, so a changed component leaves no write time of
    // its own.
    static const OlderLayout<R> layout({C::Integer("ReseptiID", &R::ReseptiID), C::Integer("TuoteID", &R::TuoteID),
                                        C::Float("Maara", &R::Maara), WholePrice<R>(),
                                        C::SmallInt("Kaythinta", &R::Kaythinta)},
                                       {store::MakeIndex("VEKTableIndex1", "ReseptiID;TuoteID", true, true)});
    return layout;
}

const OlderLayout<COB1Tuottoim>& ProductSupplierLayout() {
    using R = COB1Tuottoim;
    using C = OlderColumns<R>;
    static const OlderLayout<R> layout(
        {C::Integer("TuoteID", &R::TuoteID), C::Integer("ToimittajaID", &R::ToimittajaID),
         // The supplier's number and name take the lengths of the product's own.
         C::Text("Tuotenumero", 24, &R::Tuotenumero, OlderTextSize::ProductNumber),
         C::Text("Tuotenimi", 24, &R::Tuotenimi, OlderTextSize::ProductName), C::Float("Hinta", &R::Hinta),
         C::Float("Kerroin", &R::Kerroin), C::SmallInt("Sija", &R::Sija)},
        {store::MakeIndex("VEKTableIndex1", "TuoteID;ToimittajaID", true, true)});
    return layout;
}

const OlderLayout<COB1Tuottext>& ProductTextLayout() {
    using R = COB1Tuottext;
    using C = OlderColumns<R>;
    // A product's text is split over rows: TuoteID, LajiID and RiviID order them in the index, and
    // each row holds a piece of Teksti declared with length 70.
    static const OlderLayout<R> layout({C::Integer("TuoteID", &R::TuoteID),
                                        C::SmallInt(TuottextColumns::LajiID, &R::LajiID),
                                        C::SmallInt("RiviID", &R::RiviID), C::Text("Teksti", 70, &R::Teksti)},
                                       {store::MakeIndex("VEKTableIndex1", "TuoteID;LajiID;RiviID", true, true)});
    return layout;
}

TDB1ATuotteet::TDB1ATuotteet(QObject* owner) : OlderLayoutTable(owner, ProductLayout(), ProductNames()) {}

namespace {

// The product table's declaration (more than fifty columns) at the length
// settings of the moment, built once for each pair of lengths: a list window
// opened again and again takes a shared copy instead of building it anew.
store::TableDef ProductDefinitions() {
    // The lock covers both the check and the rebuild, as the three statics below belong together:
    // lengths from one build beside a declaration from another would pass the test as current.
    static std::mutex mutex;
    static std::optional<store::TableDef> built;
    static int numberLength = 0;
    static int nameLength = 0;
    const std::lock_guard<std::mutex> lock(mutex);
    const OperatingConditionSettings& conditions = OperatingConditionGroup();
    // With lengths 24 and 24 cached, a setting of 30 for the number forces a rebuild; equal
    // lengths take the kept one. Other settings are not compared, so a declaration that came to
    // depend on another setting would need it added here.
    if (!built || numberLength != conditions.ProductNumberLength || nameLength != conditions.ProductNameLength) {
        numberLength = conditions.ProductNumberLength;
        nameLength = conditions.ProductNameLength;
        built = ProductLayout().Definitions();
    }
    return *built;
}

// Declares the product table on a closed component that declares no columns
// yet, as the frame's constructor would (the columns, then the table name when
// it has none), before the frame is built on it; the frame then finds it
// declared.
OlderTableCursor* DeclaredAsProducts(OlderTableCursor* component) {
    // A null component, an open one or one with columns of its own is passed on unchanged, so a
    // declaration already made on it is kept.
    if (component != nullptr && !component->Active() && component->Definitions.columns.isEmpty()) {
        component->Definitions = ProductDefinitions();
        if (component->TableName().isEmpty())
            component->SetTableName(ProductNames().componentName);
    }
    return component;
}

} // namespace

// DeclaredAsProducts runs while the base's arguments are evaluated, hence before the
// OlderLayoutTable constructor sees the component. Doing it in the body would be too late.
TDB1ATuotteet::TDB1ATuotteet(OlderTableCursor* component)
    : OlderLayoutTable(DeclaredAsProducts(component), ProductLayout(), ProductNames()) {}

TDB1ATuotteet::TDB1ATuotteet(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ProductLayout(), ProductNames()) {}

// Returns the candidate itself when it is free, otherwise the first gap above it, using one query
// instead of one per try.
std::int32_t TDB1ATuotteet::NextFreeProductId(std::int32_t candidate) {
    store::Connection& connection = *VEKTable->connection();
    const store::Dialect& dialect = connection.dialect();
    const QString column = dialect.Quote(TuotteetColumns::TuoteID);
    const store::RowSet taken =
        connection.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? ORDER BY %1")
                             .arg(column, dialect.Table(VEKTable->SchemaName(), VEKTable->TableName())),
                         {candidate});
    // The ids come in ascending order, which the loop relies on: as long as they match the
    // candidate there is no gap. From 100 with 100, 101 and 103 taken, it passes 100 and 101,
    // stops at 103 and returns 102.
    for (const auto& row : taken.rows) {
        if (row[0].ToInt() != candidate)
            break;
        ++candidate;
    }
    return candidate;
}

std::vector<std::int32_t> TDB1ATuotteet::TakenProductIds(std::int32_t first, std::int32_t last) {
    store::Connection& connection = *VEKTable->connection();
    const store::Dialect& dialect = connection.dialect();
    const QString column = dialect.Quote(QLatin1String(TuotteetColumns::TuoteID));
    // Both ends are included, so 5 to 9 with ids 4, 6, 9 and 12 in the table gives 6 and 9. A
    // first above last gives an empty list.
    const store::RowSet taken =
        connection.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? AND %1 <= ? ORDER BY %1")
                             .arg(column, dialect.Table(VEKTable->SchemaName(), VEKTable->TableName())),
                         {first, last});
    std::vector<std::int32_t> ids;
    ids.reserve(taken.rows.size());
    for (const auto& row : taken.rows)
        ids.push_back(static_cast<std::int32_t>(row[0].ToInt()));
    return ids;
}

std::int32_t TDB1ATuotteet::HighestProductId() {
    store::Connection& connection = *VEKTable->connection();
    const store::Dialect& dialect = connection.dialect();
    const store::RowSet highest =
        connection.Query(QStringLiteral("SELECT MAX(%1) FROM %2")
                             .arg(dialect.Quote(QLatin1String(TuotteetColumns::TuoteID)),
                                  dialect.Table(VEKTable->SchemaName(), VEKTable->TableName())));
    // MAX over an empty table still returns one row, holding null, so the test for no rows is not
    // enough alone. The 0 then means no products.
    if (highest.rows.empty() || highest.rows[0][0].IsNull())
        return 0;
    return static_cast<std::int32_t>(highest.rows[0][0].ToInt());
}

void TDB1ATuotteet::WriteFields(DA3OrvelObj* object) {
    Product& product = RecordOf(object);
    // New products take their id from the clock; two made within one second
    // must not collide, so a taken id moves on to the next free one.
    if (product.TuoteID == 0)
        product.TuoteID = NextFreeProductId(OlderStampNow());
    // The id must be settled before this, as the layout writes TuoteID from the record. Two new
    // products saved one after the other at stamp 1000, with both ids free, get 1000 and 1001, and
    // the record keeps its new id after the write. An id other than 0 is left as given.
    layout_.Write(*VEKTable, product);
}

TDB1AVaraarvo::TDB1AVaraarvo(QObject* owner) : OlderLayoutTable(owner, StockValueLayout(), StockValueNames()) {}

TDB1AVaraarvo::TDB1AVaraarvo(OlderTableCursor* component)
    : OlderLayoutTable(component, StockValueLayout(), StockValueNames()) {}

TDB1AVaraarvo::TDB1AVaraarvo(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, StockValueLayout(), StockValueNames()) {}

TDB1AVartilli::TDB1AVartilli(QObject* owner) : OlderLayoutTable(owner, OrderListLayout(), OrderListNames()) {}

TDB1AVartilli::TDB1AVartilli(OlderTableCursor* component)
    : OlderLayoutTable(component, OrderListLayout(), OrderListNames()) {}

TDB1AVartilli::TDB1AVartilli(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, OrderListLayout(), OrderListNames()) {}

// The base is told not to open, so the view fields are set up before the table is opened here. A
// base constructor cannot reach this class's InitNames, so it is called in the body; the test for
// Active avoids a second opening.
TDV1AVartilli::TDV1AVartilli(TVEK1Database* database, bool openNow) : TDB1AVartilli(database, false) {
    InitNames(true);
    if (openNow && !VEKTable->Active())
        VEKTable->Open();
}

void TDV1AVartilli::InitNames(bool set) {
    TDB1AVartilli::InitNames(set);
    // The view fields are made from the table's definitions, so the base call comes first. The
    // lookups below count on finding Maara and Paiva, so renaming either in OrderListLayout needs
    // the same change here.
    ViewFields = MakeViewFields(VEKTable->Definitions);
    FindViewField(ViewFields, "VEKTableMaara")->DisplayFormat = MakeFixedDecimalsMask(2);
    FindViewField(ViewFields, "VEKTablePaiva")->DisplayFormat = GetDateDisplayFormat();
}

TDB1AInventar::TDB1AInventar(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, StocktakingLayout(),
                       WarehouseNames("TuoteID", "Inventoiva tuote", "INVENTAR", "INVENTAR")) {}

// Contract prices live under the customer alias and not the warehouse alias, so the names are
// written out instead of coming from WarehouseNames.
TDB1AAsiahint::TDB1AAsiahint(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ContractPriceLayout(),
                       {"AsiakasID;TuoteID", "Asiakashinta", "ASIAHINT", "ASIAHINT", &SettingsValues::CustomerAlias}) {}

TDB1AReseptit::TDB1AReseptit(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, RecipeLayout(),
                       WarehouseNames("TuoteID", "Reseptin tuote", "RESEPTIT", "RESEPTIT")) {}

TDB1AResetuot::TDB1AResetuot(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, RecipeComponentLayout(),
                       WarehouseNames("ReseptiID;TuoteID", "Reseptin tuote", "RESETUOT", "RESETUOT")) {}

TDB1ATuottoim::TDB1ATuottoim(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ProductSupplierLayout(),
                       WarehouseNames("TuoteID;ToimittajaID", "Tuotteen toimittaja", "TUOTTOIM", "TUOTTOIM")) {}

// Three fields make the key: without RiviID, the lines of one text could not be told apart.
TDB1ATuottext::TDB1ATuottext(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ProductTextLayout(),
                       WarehouseNames("TuoteID;LajiID;RiviID", "Tuoteteksti", "TUOTTEXT", "TUOTTEXT")) {}

} // namespace orvel
