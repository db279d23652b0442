#pragma once

#include "data/frames/older_layout_table.h"
#include "data/frames/older_view_fields.h"
#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"

#include <QList>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

// What a purchase row number stored above it is read less.
inline constexpr int kPurchaseRowNumberOffset = 10000;
// Product and comment rows of an order share one numbering from 1; a number
// stored above kPurchaseRowNumberOffset reads as that number less the offset.
std::int16_t PurchaseRowNumberFromStore(std::int64_t stored);

// Row buffer of the OSTORIVI layout; texts zero-terminated, capacities
// including the terminator; the VAT percentages as stored (times 10).
struct OstoriviRecord {
    std::int32_t Ostolista = 0;
    std::int16_t Ostorivi = 0;
    std::int32_t TuoteID = 0;
    std::int32_t Tilauspaiva = 0;
    char Ryhma[5] = {};
    char Tuotenumero[25] = {};
    char Tuotenimi[37] = {};
    double Maara = 0;
    char Yksikko[5] = {};
    double Hinta = 0;
    char Alennus[6] = {};
    std::int32_t Kptili = 0;
    std::int32_t Kpalvtili = 0;
    std::int16_t Alvkoodi = 0;
    std::int16_t Sisalvpros = 0;
    std::int16_t Hyvalvpros = 0;
    double Kerroin = 0;
    std::int32_t ToimID = 0;
    std::int32_t Toimpaiva = 0;
    double Luku1 = 0;
    double Luku2 = 0;
};

const OlderLayout<COB1Ostorivi, OstoriviRecord>& PurchaseRowLayout();
const OlderLayout<COB1Ostokeyt>& PurchaseStageLayout();
const OlderLayout<COB1Ostotila>& PurchaseOrderLayout();
const OlderLayout<COB1Kommrivi>& PurchaseCommentLayout();
const OlderLayout<COB1Tilirivi>& PostingRowLayout();

// Purchase rows OSTORIVI. The VAT percentages are kept in tenths in the table
// and as percentages in the object: reading divides by 10, writing multiplies
// by 10 and cuts toward zero. The row buffer moves the stored tenths.
class TDB1AOstorivi : public OlderLayoutTable<COB1Ostorivi, OstoriviRecord> {
public:
    explicit TDB1AOstorivi(QObject* owner);
    explicit TDB1AOstorivi(OlderTableCursor* component);
    TDB1AOstorivi(TVEK1Database* database, bool openNow);

protected:
    // The same module on another table of the layout.
    TDB1AOstorivi(TVEK1Database* database, bool openNow, const QString& componentName);
    TDB1AOstorivi(OlderTableCursor* component, const QString& componentName);
};

// The arrival list: the purchase-row layout on the table "Tilatriv"; caption
// and table name stay the purchase row's.
class TDB1ATilatriv : public TDB1AOstorivi {
public:
    explicit TDB1ATilatriv(OlderTableCursor* component);
    TDB1ATilatriv(TVEK1Database* database, bool openNow);
};

// Received purchase rows not yet priced: the purchase-row layout on "Sapeihin".
class TDB1ASapeihin : public TDB1AOstorivi {
public:
    explicit TDB1ASapeihin(OlderTableCursor* component);
    TDB1ASapeihin(TVEK1Database* database, bool openNow);
};

// The purchase-row layout as a grid view: one field object per field, the
// quantity shown with 2 decimals and the price with PurchasePriceDecimals.
class TDV1AOstorivi : public TDB1AOstorivi {
public:
    TDV1AOstorivi(TVEK1Database* database, bool openNow);

    void InitNames(bool set) override;

    QList<OlderViewField> ViewFields;
};

// The columns of the purchase stage tables and of OSTOTILA that SQL texts
// name (data/frames/sql_names.h); the layouts declare them through these names.
struct PurchaseStageColumns {
    static constexpr const char* OstotilaID = "OstotilaID";
    static constexpr const char* Tilapaiva = "Tilapaiva";
    static constexpr const char* Lista = "Lista";
    static constexpr const char* Lasku = "Lasku";
    static constexpr const char* ToimitusID = "ToimitusID";
    static constexpr const char* Toimittaja = "Toimittaja";
    static constexpr const char* Laskupaiva = "Laskupaiva";
    static constexpr const char* Laskulaji = "Laskulaji";
    static constexpr const char* Laskutyyppi = "Laskutyyppi";
    static constexpr const char* Toimittajanum = "Toimittajanum";
    static constexpr const char* Sisainenlasku = "Sisainenlasku";
    static constexpr const char* Laskusumma = "Laskusumma";
    static constexpr const char* Toiminta = "Toiminta";
};
struct OstotilaColumns {
    static constexpr const char* Ostolista = "Ostolista";
    static constexpr const char* Tilausnumero = "Tilausnumero";
    static constexpr const char* Laskupaiva = "Laskupaiva";
    static constexpr const char* Alvosuus = "Alvosuus";
    static constexpr const char* Eialvyht = "Eialvyht";
    static constexpr const char* Tilausyht = "Tilausyht";
    static constexpr const char* Valuutta = "Valuutta";
    static constexpr const char* Laskutuskurssi = "Laskutuskurssi";
    static constexpr const char* Toimitusosasto = "Toimitusosasto";
    static constexpr const char* Toimittajaosasto = "Toimittajaosasto";
    static constexpr const char* Kassapaiva = "Kassapaiva";
    static constexpr const char* Toimittajanimi = "Toimittajanimi";
    static constexpr const char* Toimpaiva = "Toimpaiva";
};
struct OstoriviColumns {
    static constexpr const char* Ostolista = "Ostolista";
    static constexpr const char* Ostorivi = "Ostorivi";
    static constexpr const char* TuoteID = "TuoteID";
    static constexpr const char* Tilauspaiva = "Tilauspaiva";
    static constexpr const char* Maara = "Maara";
    static constexpr const char* ToimID = "ToimID";
    static constexpr const char* Toimpaiva = "Toimpaiva";
    static constexpr const char* Alennus = "Alennus";
};

// One purchase stage table; the table name is given.
class TDB1AOstokeyt : public OlderLayoutTable<COB1Ostokeyt> {
public:
    TDB1AOstokeyt(QObject* owner, const QString& tableName);
    TDB1AOstokeyt(TVEK1Database* database, bool openNow, const QString& tableName);
    // Around a list window's cursor on a state table (names only).
    TDB1AOstokeyt(OlderTableCursor* component, const QString& tableName);

    using OlderLayoutTable::LocateKey;
    // Seeks the row whose OstotilaID, Tilapaiva and Lista are those of key (an
    // empty date matches an empty field) and stays on it when found.
    bool LocateKey(const COB1Ostokeyt& key);
    // True when the current row carries the save mark of the order's save.
    bool HasSaveMark();
};

// Purchase order headers OSTOTILA.
class TDB1AOstotila : public OlderLayoutTable<COB1Ostotila> {
public:
    explicit TDB1AOstotila(QObject* owner);
    TDB1AOstotila(TVEK1Database* database, bool openNow);
};

// Comment rows of purchase documents OSKORIVI.
class TDB1AOstokomm : public OlderLayoutTable<COB1Kommrivi> {
public:
    explicit TDB1AOstokomm(QObject* owner);
    TDB1AOstokomm(TVEK1Database* database, bool openNow);
};

// The columns of the posting-row tables that SQL texts outside the store name.
struct TiliriviColumns {
    static constexpr const char* Tosite = "Tosite";
    static constexpr const char* Tilino = "Tilino";
    static constexpr const char* Debet = "Debet";
    static constexpr const char* Kredit = "Kredit";
};

// Posting rows; the table name is given (OSLATILI, MYLATILI...).
class TDB1ATilirivi : public OlderLayoutTable<COB1Tilirivi> {
public:
    TDB1ATilirivi(TVEK1Database* database, bool openNow, const QString& tableName);

    // The rows of the vouchers numbered first to last handed to take one by
    // one in the order of the key (voucher, account), as one statement steps:
    // a list of many vouchers reads them at once, and a million rows are
    // never held here. Tosite, Tilino, Debet and Kredit are filled. Table
    // errors throw store::StoreError.
    void ReadVoucherSpan(std::int32_t first, std::int32_t last,
                         const std::function<void(const PostingRowValues&)>& take);
};

} // namespace orvel
