#include "data/products/product_tables.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/money.h"

#include <cmath>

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
template <class Record> void AddWriteStamp(OlderLayout<Record>& layout) {
    layout.Custom(
        store::IntegerColumn("Viimmuutos"), [](store::Field f, Record& r) { r.Viimmuutos = f.AsInteger(); },
        [](store::Field f, Record&) { f.SetInteger(OlderStampNow()); });
}

// Hintaeialv of the recipe tables: a whole number, read rounded and written cut.
template <class Record> void AddWholePrice(OlderLayout<Record>& layout) {
    layout.Custom(
        store::FloatColumn("Hintaeialv"),
        [](store::Field f, Record& r) { r.Hintaeialv = RoundHalfAway(f.AsFloat(), 0); },
        [](store::Field f, Record& r) { f.SetFloat(std::trunc(r.Hintaeialv)); });
}

} // namespace

const OlderLayout<Product>& ProductLayout() {
    static const OlderLayout<Product> layout = [] {
        OlderLayout<Product> l;
        l.Int("TuoteID", &Product::TuoteID)
            .Text("Tuoteindex", 24, &Product::Tuoteindex, OlderTextSize::ProductNumber)
            .Text("Ryhmaindex", 4, &Product::Ryhmaindex)
            .Text("Tuotenumero", 24, &Product::Tuotenumero, OlderTextSize::ProductNumber)
            .Text("Tuotenimi", 24, &Product::Tuotenimi, OlderTextSize::ProductName)
            .Text("Viivakoodi", 24, &Product::Viivakoodi)
            .Text("Yksikko", 4, &Product::Yksikko)
            .Text("Hyllypaikka", 10, &Product::Hyllypaikka)
            .Float("Pyoristys", &Product::Pyoristys)
            .Float("Hinta 1", &Product::Hinta1)
            .Float("Hinta 2", &Product::Hinta2)
            .Float("Hinta 3", &Product::Hinta3)
            .Float("Hinta 4", &Product::Hinta4)
            .Float("Hinta 5", &Product::Hinta5)
            .Float("Hinta 6", &Product::Hinta6);
        for (int i = 0; i < 6; ++i) {
            const auto index = static_cast<std::size_t>(i);
            l.Custom(
                store::TextColumn(QStringLiteral("Koodi %1").arg(i + 1), 1),
                [i](store::Field f, Product& p) { p.SetPriceCode(i, f.AsString()); },
                [index](store::Field f, Product& p) { f.SetString(p.Koodi[index]); });
        }
        l.Float("Raja 1", &Product::Raja1)
            .Float("Raja 2", &Product::Raja2)
            .Float("Raja 3", &Product::Raja3)
            .Float("Raja 4", &Product::Raja4)
            .Float("Raja 5", &Product::Raja5)
            .Float("Varastossa", &Product::Varastossa)
            .Custom(
                store::FloatColumn("Varattu"), [](store::Field f, Product& p) { p.Varattu = f.AsFloat(); },
                [](store::Field f, Product& p) {
                    if (p.Varattu < 0)
                        p.Varattu = 0;
                    f.SetFloat(p.Varattu);
                })
            .Float("Halytysraja", &Product::Halytysraja)
            .Float("Keskihinta", &Product::Keskihinta)
            .Float("Ostohinta", &Product::Ostohinta)
            // Written for the reports and lists that read the table; never read back.
            .Custom(store::FloatColumn("Varastoarvo"), nullptr,
                    [](store::Field f, Product& p) { f.SetFloat(p.StockValue()); })
            .Float("Tilattuna", &Product::Tilattuna)
            .Float("Tilausera", &Product::Tilausera)
            .Short("Toimitusaikapv", &Product::Toimitusaikapv)
            .Float("Tehdashinta", &Product::Tehdashinta)
            .Float("Tehdasalennus", &Product::Tehdasalennus)
            .Float("Hintakerroin", &Product::Hintakerroin)
            .Float("Valuuttakurssi", &Product::Valuuttakurssi)
            .Float("Tullipros", &Product::Tullipros)
            .Float("Tuonnintasauspros", &Product::Tuonnintasauspros)
            .Float("Kulupros", &Product::Kulupros)
            .Float("Katepros", &Product::Katepros)
            .Float("Yksikkopainokg", &Product::Yksikkopainokg)
            .Float("YksikkotilDM3", &Product::YksikkotilDM3)
            .Int("Kollissakpl", &Product::Kollissakpl)
            .Float("Kollipainokg", &Product::Kollipainokg)
            .Short("Resepti", &Product::Resepti)
            .Short("Reseptitoim", &Product::Reseptitoim)
            .Short("Inventaario", &Product::Inventaario)
            .Short("ABCluokka", &Product::ABCluokka)
            .Text("Tullinimike", 11, &Product::Tullinimike)
            .Text("Valuuttakoodi", 3, &Product::Valuuttakoodi)
            .Custom(
                store::SmallIntColumn("Lisakentta"),
                [](store::Field f, Product& p) { UnpackProductFlags(static_cast<std::int16_t>(f.AsInteger()), p); },
                [](store::Field f, Product& p) { f.SetInteger(PackProductFlags(p)); });
        AddWriteStamp(l);
        l.Index("VEKTableIndex1", "TuoteID", true, true)
            .Index("idxRyhma", "Ryhmaindex;Tuoteindex")
            .Index("Viivakoodi", "Viivakoodi")
            .Index("Tuotenimi", "Tuotenimi")
            .Index("Tuoteindex", "Tuoteindex");
        return l;
    }();
    return layout;
}

const OlderLayout<NoRecord, ValueBuf>& StockValueLayout() {
    static const OlderLayout<NoRecord, ValueBuf> layout = [] {
        OlderLayout<NoRecord, ValueBuf> l;
        l.Text("Index", 4, nullptr, &ValueBuf::Index)
            .Text("Ryhma", 4, nullptr, &ValueBuf::Ryhma)
            .Text("Ryhmanimi", 24, nullptr, &ValueBuf::Ryhmanimi)
            .Float("Uusiarvo", nullptr, &ValueBuf::Uusiarvo)
            .Float("Vanhaarvo", nullptr, &ValueBuf::Vanhaarvo)
            .Index("VEKTableIndex1", "Index", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<Order, OrderBuf>& OrderListLayout() {
    static const OlderLayout<Order, OrderBuf> layout = [] {
        OlderLayout<Order, OrderBuf> l;
        l.Text("Ryhma", 4, &Order::Ryhma, &OrderBuf::Ryhma)
            .Text("Tuotenumero", 24, &Order::Tuotenumero, &OrderBuf::Tuotenumero, OlderTextSize::ProductNumber)
            .Text("Tuotenimi", 24, &Order::Tuotenimi, &OrderBuf::Tuotenimi, OlderTextSize::ProductName)
            .Text("Toimittajanimi", 30, &Order::Toimittajanimi, &OrderBuf::Toimittajanimi)
            .Text("Toimittajaosasto", 30, &Order::Toimittajaosasto, &OrderBuf::Toimittajaosasto)
            .Float("Maara", &Order::Maara, &OrderBuf::Maara)
            .Day("Paiva", &Order::Paiva, &OrderBuf::Paiva)
            .Int("TuoteID", &Order::TuoteID, &OrderBuf::TuoteID)
            .Int("ToimID", &Order::ToimID, &OrderBuf::ToimID)
            .Text("Yksikko", 4, &Order::Yksikko, &OrderBuf::Yksikko)
            .Index("VEKTableIndex1", "Ryhma;Tuotenumero", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Inventar>& StocktakingLayout() {
    using R = COB1Inventar;
    static const OlderLayout<R> layout = [] {
        OlderLayout<R> l;
        l.Int("TuoteID", &R::TuoteID)
            .Day("Invpaiva", &R::Invpaiva)
            .Float("Varmaara", &R::Varmaara)
            .Float("Keskihinta", &R::Keskihinta)
            .Float("Invmaara", &R::Invmaara)
            .Short("Paivitys", &R::Paivitys)
            .Float("Valiarvo", &R::Valiarvo)
            .Index("VEKTableIndex1", "TuoteID", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Asiahint>& ContractPriceLayout() {
    using R = COB1Asiahint;
    static const OlderLayout<R> layout = [] {
        OlderLayout<R> l;
        l.Int("AsiakasID", &R::AsiakasID)
            .Int("TuoteID", &R::TuoteID)
            .Float("Hinta", &R::Hinta)
            .Float("Alennus", &R::Alennus)
            .Short("Alvkoodi", &R::Alvkoodi)
            .Float("Val.kurssi", &R::Valkurssi)
            .Text("Val.koodi", 4, &R::Valkoodi);
        AddWriteStamp(l);
        l.Index("VEKTableIndex1", "AsiakasID;TuoteID", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Reseptit>& RecipeLayout() {
    using R = COB1Reseptit;
    static const OlderLayout<R> layout = [] {
        OlderLayout<R> l;
        l.Int("TuoteID", &R::TuoteID).Float("Omakustannushinta", &R::Omakustannushinta).Float("Katepros", &R::Katepros);
        AddWholePrice(l);
        l.Short("Restoim", &R::Restoim);
        AddWriteStamp(l);
        l.Index("VEKTableIndex1", "TuoteID", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Resetuot>& RecipeComponentLayout() {
    using R = COB1Resetuot;
    static const OlderLayout<R> layout = [] {
        OlderLayout<R> l;
        l.Int("ReseptiID", &R::ReseptiID).Int("TuoteID", &R::TuoteID).Float("Maara", &R::Maara);
        AddWholePrice(l);
        l.Short("Kaythinta", &R::Kaythinta).Index("VEKTableIndex1", "ReseptiID;TuoteID", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Tuottoim>& ProductSupplierLayout() {
    using R = COB1Tuottoim;
    static const OlderLayout<R> layout = [] {
        OlderLayout<R> l;
        l.Int("TuoteID", &R::TuoteID)
            .Int("ToimittajaID", &R::ToimittajaID)
            // The supplier's number and name take the lengths of the product's own.
            .Text("Tuotenumero", 24, &R::Tuotenumero, OlderTextSize::ProductNumber)
            .Text("Tuotenimi", 24, &R::Tuotenimi, OlderTextSize::ProductName)
            .Float("Hinta", &R::Hinta)
            .Float("Kerroin", &R::Kerroin)
            .Short("Sija", &R::Sija)
            .Index("VEKTableIndex1", "TuoteID;ToimittajaID", true, true);
        return l;
    }();
    return layout;
}

const OlderLayout<COB1Tuottext>& ProductTextLayout() {
    using R = COB1Tuottext;
    static const OlderLayout<R> layout = [] {
        OlderLayout<R> l;
        l.Int("TuoteID", &R::TuoteID)
            .Short("LajiID", &R::LajiID)
            .Short("RiviID", &R::RiviID)
            .Text("Teksti", 70, &R::Teksti)
            .Index("VEKTableIndex1", "TuoteID;LajiID;RiviID", true, true);
        return l;
    }();
    return layout;
}

TDB1ATuotteet::TDB1ATuotteet(QObject* owner) : OlderLayoutTable(owner, ProductLayout(), ProductNames()) {}

TDB1ATuotteet::TDB1ATuotteet(OlderTableCursor* component)
    : OlderLayoutTable(component, ProductLayout(), ProductNames()) {}

TDB1ATuotteet::TDB1ATuotteet(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ProductLayout(), ProductNames()) {}

std::int32_t TDB1ATuotteet::NextFreeProductId(std::int32_t candidate) {
    store::Connection& connection = *VEKTable->connection();
    const store::Dialect& dialect = connection.dialect();
    const QString column = dialect.Quote(QStringLiteral("TuoteID"));
    const store::RowSet taken =
        connection.Query(QStringLiteral("SELECT %1 FROM %2 WHERE %1 >= ? ORDER BY %1")
                             .arg(column, dialect.Table(VEKTable->SchemaName(), VEKTable->TableName())),
                         {candidate});
    for (const auto& row : taken.rows) {
        if (row[0].toInt() != candidate)
            break;
        ++candidate;
    }
    return candidate;
}

void TDB1ATuotteet::WriteFields(DA3OrvelObj* object) {
    Product& product = RecordOf(object);
    // New products take their id from the clock; two made within one second
    // must not collide, so a taken id moves on to the next free one.
    if (product.TuoteID == 0)
        product.TuoteID = NextFreeProductId(OlderStampNow());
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

TDV1AVartilli::TDV1AVartilli(TVEK1Database* database, bool openNow) : TDB1AVartilli(database, false) {
    InitNames(true);
    if (openNow && !VEKTable->Active())
        VEKTable->Open();
}

void TDV1AVartilli::InitNames(bool set) {
    TDB1AVartilli::InitNames(set);
    ViewFields = MakeViewFields(VEKTable->Definitions);
    FindViewField(ViewFields, "VEKTableMaara")->DisplayFormat = MakeFixedDecimalsMask(2);
    FindViewField(ViewFields, "VEKTablePaiva")->DisplayFormat = GetDateDisplayFormat();
}

TDB1AInventar::TDB1AInventar(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, StocktakingLayout(),
                       WarehouseNames("TuoteID", "Inventoiva tuote", "INVENTAR", "INVENTAR")) {}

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

TDB1ATuottext::TDB1ATuottext(TVEK1Database* database, bool openNow)
    : OlderLayoutTable(database, openNow, ProductTextLayout(),
                       WarehouseNames("TuoteID;LajiID;RiviID", "Tuoteteksti", "TUOTTEXT", "TUOTTEXT")) {}

} // namespace orvel
