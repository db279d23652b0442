#pragma once

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/frames/older_record.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"

#include <QDate>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace orvel {

// A key row of a purchase stage table (ODOTATOI to OSTOMAKS).
struct PurchaseKeyRowValues {
    std::int32_t OstotilaID = 0;
    int Tilapaiva = 0;
    std::int32_t Lista = 0; // purchase list number
    std::int32_t Lahete = 0;
    QString Lasku; // the supplier's invoice number
    // The two ids run against their names: ToimittajaID is the delivery
    // recipient (0 for the company itself) and ToimitusID the supplier, while
    // the names and numbers follow theirs (Toimittaja, Toimittajanum: supplier).
    std::int32_t ToimittajaID = 0;
    std::int32_t ToimitusID = 0;
    QString Toimittaja; // the supplier's name
    QString Toimitus;   // the recipient's name
    int Laskupaiva = 0;
    double Laskusumma = 0;
    std::int16_t Laskulaji = 0;
    std::int16_t Laskutyyppi = 0;
    std::int32_t Toimittajanum = 0;
    std::int32_t Toimitusnum = 0;
    QString Pankkiviite;
    std::int32_t Sisainenlasku = 0; // own invoice number
    std::int16_t Toiminta = 0;
};

class COB1Ostokeyt : public OlderRecord<COB1Ostokeyt, PurchaseKeyRowValues> {
public:
    COB1Ostokeyt() = default;
    explicit COB1Ostokeyt(const COB1Ostokeyt* source) { Assign(source); }
};

// A purchase order header (OSTOTILA). A cleared header is dated today, in
// euros, with the three rates at FimPerEur (rates are markkas per unit of the
// currency).
struct PurchaseOrderValues {
    std::int32_t Ostolista = 0;
    std::int16_t Tila = 0;
    QString Kasittelija;
    std::int32_t Toimitusasnum = 0;
    QString Toimitusnimi;
    QString Toimitusosasto;
    QString Toimituskatuos;
    QString Toimituspostios;
    std::int32_t Toimittajaasnum = 0;
    QString Toimittajanimi;
    QString Toimittajaosasto;
    QString Toimittajakatuos;
    QString Toimittajapostios;
    int Tilauspaiva = DateToDayNumber(QDate::currentDate());
    QString Tilausnumero;
    QString Tilausmerkki;
    std::int16_t Riveja = 0;
    int Toimpaiva = DateToDayNumber(QDate::currentDate());
    QString Toimehto;
    QString Toimtapa;
    QString Maksuehto;
    QString Mkehtoteksti;
    double Toimkulut = 0;
    double Alvpros = 0;
    QString Kuljvak;
    int Lahetepaiva = 0;
    std::int32_t Lahnumero = 0;
    int Laskupaiva = 0;
    QString Laskunumero;
    std::int32_t Omalaskuno = 0;
    int Kassapaiva = 0;
    int Nettopaiva = 0;
    double Laskutuslisa = 0;
    double Perintalisa = 0;
    double Kuljvaksumma = 0;
    double Pennipyor = 0;
    double Alvosuus = 0;
    double Eialvyht = 0;
    double Tilausyht = 0;
    QString Projekti;
    QString Kustpaikka;
    QString Valuutta = QStringLiteral("EUR");
    double Ostokurssi = FimPerEur;
    double Laskutuskurssi = FimPerEur;
    double Maksukurssi = FimPerEur;
    double Vaihraja = 0;
    double Hyvitysosuuspros = 0;
    std::int32_t HuolitsijaID = 0; // forwarder party
    std::int32_t KuljliikeID = 0;  // carrier party
    std::int32_t Viimmuutos = 0;
};

class COB1Ostotila : public OlderRecord<COB1Ostotila, PurchaseOrderValues> {
public:
    COB1Ostotila() = default;
    explicit COB1Ostotila(const COB1Ostotila* source) { Assign(source); }
};

// What the purchase records need of the party layer's suppliers: a new, cleared
// supplier object, and the supplier of an id as a new object (null when there is
// none). The look-up shows nothing. The party layer installs it; until then
// COV1Ostotila holds no party objects and LoadRefs fails.
struct SupplierAccess {
    std::function<std::unique_ptr<DA3OrvelDbObj>()> NewSupplier;
    std::function<std::unique_ptr<DA3OrvelDbObj>(std::int32_t id)> FindSupplierById;
};
SupplierAccess SetSupplierAccess(SupplierAccess access);
const SupplierAccess& GetSupplierAccess();

// A purchase order header with the parties, handler and payment terms it
// refers to. Clear and Assign are the header's; ClearAll clears the six
// objects too.
class COV1Ostotila : public COB1Ostotila {
public:
    COV1Ostotila();
    ~COV1Ostotila() override;

    void ClearAll();
    // Fills the objects from the registers (the database is not used): the
    // supplier by the key row's ToimitusID and the delivery recipient by its
    // ToimittajaID (a missing one is cleared and shows error 54), forwarder and carrier by
    // HuolitsijaID and KuljliikeID (no message), the handler by Kasittelija
    // (no message) and the payment terms by Maksuehto (with the not-found
    // message). An id of 0 leaves its object as it was. 0, or 1 when anything
    // failed; the objects filled so far stay filled.
    int LoadRefs(TVEK1Database* database, const COB1Ostokeyt& key);

    std::unique_ptr<DA3OrvelDbObj> DeliveryParty;
    std::unique_ptr<DA3OrvelDbObj> SupplierParty;
    std::unique_ptr<DA3OrvelDbObj> ForwarderParty;
    std::unique_ptr<DA3OrvelDbObj> CarrierParty;
    std::unique_ptr<DO3Henkkunta> Handler;
    std::unique_ptr<DO3Maksehto> PaymentTerms;
};

// A posting row (Tilirivi layout; OSLATILI, MYLATILI and the others).
struct PostingRowValues {
    std::int32_t Tosite = 0; // voucher
    std::int32_t Tilino = 0; // account number
    double Debet = 0;
    double Kredit = 0;
    std::int32_t MuutosID = 0;
    // The account's name, not stored; filled by the windows that show the rows.
    QString Tilinimi;
};

class COB1Tilirivi : public OlderRecord<COB1Tilirivi, PostingRowValues> {
public:
    COB1Tilirivi() = default;
    explicit COB1Tilirivi(const COB1Tilirivi* source) { Assign(source); }
};

} // namespace orvel
