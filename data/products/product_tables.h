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
