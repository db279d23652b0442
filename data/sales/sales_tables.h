#pragma once

#include "data/frames/older_layout_table.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_row_record.h"

#include <QObject>
#include <QString>

#include <cstdint>

namespace orvel {

// The columns of MYYNTILA, MYYNRIVI and of every stage table that searches, filters and
// SQL texts name (data/frames/sql_names.h); the layouts declare them through
// these names.
struct MyyntilaColumns {
    static constexpr const char* Myyntilista = "Myyntilista";
    static constexpr const char* Tila = "Tila";
    static constexpr const char* Toimnimi = "Toimnimi";
    static constexpr const char* Toimosasto = "Toimosasto";
    static constexpr const char* Toimkatuos = "Toimkatuos";
    static constexpr const char* Toimpostios = "Toimpostios";
    static constexpr const char* Laskunimi = "Laskunimi";
    static constexpr const char* Laskuosasto = "Laskuosasto";
    static constexpr const char* Laskukatuos = "Laskukatuos";
    static constexpr const char* Laskupostios = "Laskupostios";
    static constexpr const char* Myyja = "Myyja";
    static constexpr const char* Laskuasnum = "Laskuasnum";
    static constexpr const char* Tilauspaiva = "Tilauspaiva";
    static constexpr const char* Laskupaiva = "Laskupaiva";
    static constexpr const char* Laskunumero = "Laskunumero";
    static constexpr const char* Nettopaiva = "Nettopaiva";
    static constexpr const char* Alvosuus = "Alvosuus";
    static constexpr const char* Eialvyht = "Eialvyht";
    static constexpr const char* Tilausyht = "Tilausyht";
    static constexpr const char* Valuutta = "Valuutta";
    static constexpr const char* Laskutuskurssi = "Laskutuskurssi";
    static constexpr const char* Katemk = "Katemk";
    static constexpr const char* Toimkulut = "Toimkulut";
    static constexpr const char* Alvpros = "Alvpros";
    static constexpr const char* Riveja = "Riveja";
    static constexpr const char* Provisiopros = "Provisiopros";
    static constexpr const char* Toimpaiva = "Toimpaiva";
    static constexpr const char* Lahnumero = "Lahnumero";
};
struct MyynriviColumns {
    static constexpr const char* Lista = "Lista";
    static constexpr const char* Rivi = "Rivi";
    static constexpr const char* Tuotenumero = "Tuotenumero";
    static constexpr const char* Tuotenimi = "Tuotenimi";
    static constexpr const char* Maksalvpros = "Maksalvpros";
    static constexpr const char* Tuoteindex = "Tuoteindex";
    static constexpr const char* Paiva = "Paiva";
    static constexpr const char* Ryhma = "Ryhma";
    static constexpr const char* Maara = "Maara";
    static constexpr const char* Yksikko = "Yksikko";
    static constexpr const char* Hinta = "Hinta";
    static constexpr const char* Alennus = "Alennus";
    static constexpr const char* Ostohinta = "Ostohinta";
    static constexpr const char* Sisalvpros = "Sisalvpros";
    static constexpr const char* Kerroin = "Kerroin";
    static constexpr const char* Kiermaksu = "Kiermaksu";
};
struct SalesStageColumns {
    static constexpr const char* Index = "Index";
    static constexpr const char* Tilapaiva = "Tilapaiva";
    static constexpr const char* Laskupaiva = "Laskupaiva";
    static constexpr const char* Lista = "Lista";
    static constexpr const char* Lahete = "Lahete";
    static constexpr const char* Laskusumma = "Laskusumma";
    static constexpr const char* Lasku = "Lasku";
    static constexpr const char* LaskuasID = "LaskuasID";
    static constexpr const char* ToimasID = "ToimasID";
    static constexpr const char* Laskunimi = "Laskunimi";
    static constexpr const char* Toimnimi = "Toimnimi";
    static constexpr const char* Laskuasnum = "Laskuasnum";
    static constexpr const char* Toimasnum = "Toimasnum";
    static constexpr const char* MyyjaID = "MyyjaID";
    static constexpr const char* Laskulaji = "Laskulaji";
    static constexpr const char* Laskutyyppi = "Laskutyyppi";
    static constexpr const char* Toiminta = "Toiminta";
};
struct MyynsuorColumns {
    static constexpr const char* Tosite = "Tosite";
    static constexpr const char* Laskuno = "Laskuno";
    static constexpr const char* Maksupaiva = "Maksupaiva";
    static constexpr const char* Kirjauspaiva = "Kirjauspaiva";
    static constexpr const char* Maksettu = "Maksettu";
    static constexpr const char* Pankkitili = "Pankkitili";
    static constexpr const char* Myyntisaatava = "Myyntisaatava";
    static constexpr const char* Kassaalen = "Kassaalen";
    static constexpr const char* Korko = "Korko";
    static constexpr const char* Kurssiero = "Kurssiero";
    static constexpr const char* Perintakulut = "Perintakulut";
    static constexpr const char* Muukredittili = "Muukredittili";
    static constexpr const char* Muukreditsumma = "Muukreditsumma";
    static constexpr const char* AsiakasID = "AsiakasID";
    static constexpr const char* Myyntilista = "Myyntilista";
};
struct KommriviColumns {
    static constexpr const char* Lista = "Lista";
    static constexpr const char* Rivi = "Rivi";
    static constexpr const char* Teksti = "Teksti";
};

// The layouts of the older sales tables, declared once each.
const OlderLayout<COB1Myyntila>& SalesHeaderLayout();
const OlderLayout<COB1Myynrivi>& SalesRowLayout();
const OlderLayout<NoRecord>& WaybillLayout();
// Stage tables: the same 19 fields, moved to and from COB1Myynkeyt or the key
// record SalesKeyRecord, with the index set of each table. Every stage table
// has the primary index Index;Tilapaiva;Lista and indexes on Lista and LaskuasID;
// MYYNSAAT adds Pankkiviite, Laskupaiva and Tilapaiva, MAKSETUT Laskupaiva.
using SalesStageLayoutType = OlderLayout<COB1Myynkeyt, SalesKeyRecord>;
const SalesStageLayoutType& SalesStageLayout();
const SalesStageLayoutType& ReceivablesLayout();
const SalesStageLayoutType& PaidInvoicesLayout();
const OlderLayout<COB1Kommrivi>& CommentRowLayout();
const OlderLayout<COB1Myynsuor>& ReceivedPaymentLayout();

// Sales order headers MYYNTILA. Writing packs the two flags into Riveja, stamps
// Viimmuutos with the time of the write and gives a header without
// MyyntilistaOrg its Myyntilista.
class TDB1AMyyntila : public OlderLayoutTable<COB1Myyntila> {
public:
    explicit TDB1AMyyntila(QObject* owner);
    TDB1AMyyntila(TVEK1Database* database, bool openNow);
};

// Sales rows MYYNRIVI. A row written without MyynriviID takes a new record id
// of the newer store first; when none can be had (a transaction of the newer
// store is open, or no database) the write fails and nothing is stored, so 0
// is never written as a row id. Callers that save inside a transaction reserve
// the ids of new rows with ReserveRowId before it begins. A row without
// MyynriviIDOrg gets its own MyynriviID there.
class TDB1AMyynrivi : public OlderLayoutTable<COB1Myynrivi> {
public:
    explicit TDB1AMyynrivi(QObject* owner);
    explicit TDB1AMyynrivi(OlderTableCursor* component);
    TDB1AMyynrivi(TVEK1Database* database, bool openNow);

    void WriteFields(DA3OrvelObj* object) override;

    // A row with MyynriviID 0 gets a new record id of the newer store (the
    // session's database); 0 when the row has an id afterwards, 1 when none
    // could be had (nothing changed then).
    static int ReserveRowId(COB1Myynrivi& row);
};

// Waybill numbers MYYNRAHTI; no record object.
class TDB1AMyynrahti : public OlderLayoutTable<NoRecord> {
public:
    TDB1AMyynrahti(TVEK1Database* database, bool openNow);

    // RAHTIKIRJA of the current row; 1 when it cannot be read.
    int GetWaybillNo(std::int32_t& waybill);
    // Appends the list's waybill row. A list that has one already fails with 1
    // after the key-violation message; the insertion is cancelled.
    int AddWaybillNo(std::int32_t list, std::int32_t waybill);
};

// One sales stage table (LAHELUPA ... MAKSETUT, and KAUSRIVI, KORKSAAT,
// KORKRIVI of the same layout); the table name is given. The names MYYNSAAT
// and MAKSETUT bring their own index sets.
class TDB1AMyynkeyt : public OlderLayoutTable<COB1Myynkeyt, SalesKeyRecord> {
public:
    TDB1AMyynkeyt(TVEK1Database* database, bool openNow, const QString& tableName);
    // On a window: module 1's session.
    TDB1AMyynkeyt(QObject* owner, const QString& tableName);
    // Around a stage-table component of a list window; it is not closed here.
    explicit TDB1AMyynkeyt(OlderTableCursor* component);

    // The current row into out; lock 1 puts it into edit first (the record
    // lock, held until the caller posts or cancels). 0 read, 1 when the engine
    // failed (a lock conflict has shown its message) or out is null.
    int ReadKeyRecord(SalesKeyRecord* out, std::uint8_t lock);
    // Mode 0 appends a new row; any other mode writes into the current row,
    // which the caller has put into edit. Every field is set (a zero date is
    // stored empty); unless mode is 3 the row is posted. 0 written, 1 on an
    // engine failure (a failed append leaves no row) or a null key.
    int WriteKeyRecord(const SalesKeyRecord* key, int mode);
    // Toiminta of the current row has 0x200 (purchase prices in euros).
    bool HasEuroCostFlag();

protected:
    TDB1AMyynkeyt(QObject* owner, const SalesStageLayoutType& layout, const QString& tableName);
    TDB1AMyynkeyt(TVEK1Database* database, bool openNow, const SalesStageLayoutType& layout, const QString& tableName);
};

// Open receivables, stage 200.
class TDB1AMyynsaat : public TDB1AMyynkeyt {
public:
    explicit TDB1AMyynsaat(QObject* owner);
    TDB1AMyynsaat(TVEK1Database* database, bool openNow);
};

// Paid invoices, stage 210.
class TDB1AMyynmaks : public TDB1AMyynkeyt {
public:
    explicit TDB1AMyynmaks(QObject* owner);
    TDB1AMyynmaks(TVEK1Database* database, bool openNow);
};

// Comment rows of sales documents KOMMRIVI.
class TDB1AMyynkomm : public OlderLayoutTable<COB1Kommrivi> {
public:
    explicit TDB1AMyynkomm(QObject* owner);
    TDB1AMyynkomm(TVEK1Database* database, bool openNow);
};

// Received payments MYYNSUOR; PaidInEuros travels as bit 0x100 of Pankkitili.
class TDB1AMyynsuor : public OlderLayoutTable<COB1Myynsuor> {
public:
    explicit TDB1AMyynsuor(QObject* owner);
    TDB1AMyynsuor(TVEK1Database* database, bool openNow);
};

} // namespace orvel
