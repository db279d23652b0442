#pragma once

#include "data/frames/older_layout_table.h"
#include "data/frames/older_view_fields.h"
#include "data/products/product_record.h"
#include "data/products/stock_records.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// Row buffer of VARAARVO; texts zero-terminated, capacities including the
// terminator.
struct VaraarvoRecord {
    char Index[5] = {};
    char Ryhma[5] = {};
    char Ryhmanimi[25] = {};
    double Uusiarvo = 0;
    double Vanhaarvo = 0;
};

// Row buffer of the VARTILLI layout.
struct VartilliRecord {
    char Ryhma[5] = {};
    char Tuotenumero[25] = {};
    char Tuotenimi[37] = {};
    char Toimittajanimi[31] = {};
    char Toimittajaosasto[31] = {};
    double Maara = 0;
    std::int32_t Paiva = 0;
    std::int32_t TuoteID = 0;
    std::int32_t ToimID = 0;
    char Yksikko[5] = {};
};

// The columns of TUOTTEET and ASIAHINT that SQL texts name (data/frames/sql_names.h);
// the layouts below declare them through these names.
struct TuotteetColumns {
    static constexpr const char* TuoteID = "TuoteID";
    static constexpr const char* Tuoteindex = "Tuoteindex";
    static constexpr const char* Ryhmaindex = "Ryhmaindex";
    static constexpr const char* Tuotenumero = "Tuotenumero";
    static constexpr const char* Tuotenimi = "Tuotenimi";
    static constexpr const char* Viivakoodi = "Viivakoodi";
    static constexpr const char* Yksikko = "Yksikko";
    static constexpr const char* Pyoristys = "Pyoristys";
    static constexpr const char* Hinta1 = "Hinta 1";
    static constexpr const char* Hinta2 = "Hinta 2";
    static constexpr const char* Hinta3 = "Hinta 3";
    static constexpr const char* Hinta4 = "Hinta 4";
    static constexpr const char* Hinta5 = "Hinta 5";
    static constexpr const char* Hinta6 = "Hinta 6";
    static constexpr const char* Koodi1 = "Koodi 1";
    static constexpr const char* Koodi2 = "Koodi 2";
    static constexpr const char* Koodi3 = "Koodi 3";
    static constexpr const char* Koodi4 = "Koodi 4";
    static constexpr const char* Koodi5 = "Koodi 5";
    static constexpr const char* Koodi6 = "Koodi 6";
    static constexpr const char* Raja1 = "Raja 1";
    static constexpr const char* Raja2 = "Raja 2";
    static constexpr const char* Raja3 = "Raja 3";
    static constexpr const char* Raja4 = "Raja 4";
    static constexpr const char* Raja5 = "Raja 5";
    static constexpr const char* Varastossa = "Varastossa";
    static constexpr const char* Varattu = "Varattu";
    static constexpr const char* Halytysraja = "Halytysraja";
    static constexpr const char* Tilattuna = "Tilattuna";
    static constexpr const char* Tilausera = "Tilausera";
    static constexpr const char* Toimitusaikapv = "Toimitusaikapv";
    static constexpr const char* Keskihinta = "Keskihinta";
    static constexpr const char* Ostohinta = "Ostohinta";
    static constexpr const char* Varastoarvo = "Varastoarvo";
    static constexpr const char* Tehdashinta = "Tehdashinta";
    static constexpr const char* Valuuttakurssi = "Valuuttakurssi";
    static constexpr const char* Katepros = "Katepros";
    static constexpr const char* Yksikkopainokg = "Yksikkopainokg";
    static constexpr const char* YksikkotilDM3 = "YksikkotilDM3";
    static constexpr const char* ABCluokka = "ABCluokka";
    static constexpr const char* Valuuttakoodi = "Valuuttakoodi";
    static constexpr const char* Viimmuutos = "Viimmuutos";
};
struct AsiahintColumns {
    static constexpr const char* AsiakasID = "AsiakasID";
    static constexpr const char* TuoteID = "TuoteID";
    static constexpr const char* Hinta = "Hinta";
    static constexpr const char* Alennus = "Alennus";
};

struct TuottextColumns {
    static constexpr const char* LajiID = "LajiID";
};

const OlderLayout<COB1Tuotteet>& ProductLayout();
const OlderLayout<NoRecord, VaraarvoRecord>& StockValueLayout();
const OlderLayout<COB1Vartilli, VartilliRecord>& OrderListLayout();
const OlderLayout<COB1Inventar>& StocktakingLayout();
const OlderLayout<COB1Asiahint>& ContractPriceLayout();
const OlderLayout<COB1Reseptit>& RecipeLayout();
const OlderLayout<COB1Resetuot>& RecipeComponentLayout();
const OlderLayout<COB1Tuottoim>& ProductSupplierLayout();
const OlderLayout<COB1Tuottext>& ProductTextLayout();

// Products TUOTTEET. Writing: a product without TuoteID takes the clock's
// seconds since 1970, or the next free id above when that one is taken (the
// object keeps it); a negative Varattu becomes 0 in the object and the table;
// Varastoarvo is the object's StockValue; Lisakentta packs the five flag
// members; Viimmuutos is the time of the write. Reading skips Varastoarvo.
class TDB1ATuotteet : public OlderLayoutTable<COB1Tuotteet> {
public:
    explicit TDB1ATuotteet(QObject* owner);
    explicit TDB1ATuotteet(OlderTableCursor* component);
    TDB1ATuotteet(TVEK1Database* database, bool openNow);

    void WriteFields(DA3OrvelObj* object) override;

    // The first id from candidate upward that no product has.
    std::int32_t NextFreeProductId(std::int32_t candidate);
    // The ids from first to last (both included) that products have, in order.
    std::vector<std::int32_t> TakenProductIds(std::int32_t first, std::int32_t last);
    // The highest TuoteID of the table; 0 when it holds no product.
    std::int32_t HighestProductId();
};

// Stock values per stock group VARAARVO; no record object, rows move through
// VaraarvoRecord.
class TDB1AVaraarvo : public OlderLayoutTable<NoRecord, VaraarvoRecord> {
public:
    explicit TDB1AVaraarvo(QObject* owner);
    explicit TDB1AVaraarvo(OlderTableCursor* component);
    TDB1AVaraarvo(TVEK1Database* database, bool openNow);
};

// The stock order list VARTILLI.
class TDB1AVartilli : public OlderLayoutTable<COB1Vartilli, VartilliRecord> {
public:
    explicit TDB1AVartilli(QObject* owner);
    explicit TDB1AVartilli(OlderTableCursor* component);
    TDB1AVartilli(TVEK1Database* database, bool openNow);
};

// VARTILLI as a grid view: one field object per field, the quantity with 2
// decimals and the date in the date display format.
class TDV1AVartilli : public TDB1AVartilli {
public:
    TDV1AVartilli(TVEK1Database* database, bool openNow);

    void InitNames(bool set) override;

    QList<OlderViewField> ViewFields;
};

class TDB1AInventar : public OlderLayoutTable<COB1Inventar> {
public:
    TDB1AInventar(TVEK1Database* database, bool openNow);
};

// Contract prices ASIAHINT; Viimmuutos is the time of the write.
class TDB1AAsiahint : public OlderLayoutTable<COB1Asiahint> {
public:
    TDB1AAsiahint(TVEK1Database* database, bool openNow);
};

// Recipes RESEPTIT; Hintaeialv is read rounded and written cut to a whole
// number; Viimmuutos is the time of the write.
class TDB1AReseptit : public OlderLayoutTable<COB1Reseptit> {
public:
    TDB1AReseptit(TVEK1Database* database, bool openNow);
};

// Recipe components RESETUOT; Hintaeialv as for recipes.
class TDB1AResetuot : public OlderLayoutTable<COB1Resetuot> {
public:
    TDB1AResetuot(TVEK1Database* database, bool openNow);
};

class TDB1ATuottoim : public OlderLayoutTable<COB1Tuottoim> {
public:
    TDB1ATuottoim(TVEK1Database* database, bool openNow);
};

class TDB1ATuottext : public OlderLayoutTable<COB1Tuottext> {
public:
    TDB1ATuottext(TVEK1Database* database, bool openNow);
};

} // namespace orvel
