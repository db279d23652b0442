#pragma once

#include "data/finance/finvoice_extras.h"
#include "data/frames/older_record.h"

#include <QString>

#include <cstdint>

namespace orvel {

// The members of a sales order header (MYYNTILA), in table order. The flag
// word Riveja is held as its two flags.
struct SalesHeaderValues {
    std::int32_t Myyntilista = 0;
    std::int16_t Tila = 0;
    QString Kasittelija;
    QString Myyja;
    std::int32_t Laskuasnum = 0;
    QString Laskunimi;
    QString Laskuosasto;
    QString Laskukatuos;
    QString Laskupostios;
    std::int32_t Toimasnum = 0;
    QString Toimnimi;
    QString Toimosasto;
    QString Toimkatuos;
    QString Toimpostios;
    int Tilauspaiva = 0;
    QString Tilausnumero;
    QString Tilausmerkki;
    int Toimpaiva = 0;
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
    std::int32_t Laskunumero = 0;
    int Kassapaiva = 0;
    int Nettopaiva = 0;
    double Kuljvaksumma = 0;
    double Alennus1 = 0;
    double Alennus2 = 0;
    double Laskutuslisa = 0;
    double Perintalisa = 0;
    double Pennipyor = 0;
    double Korkopros = 0;
    double Alvosuus = 0;
    double Eialvyht = 0;
    double Tilausyht = 0;
    QString Projekti;
    QString Kustpaikka;
    QString Valuutta;
    double Myyntikurssi = 0;
    double Laskutuskurssi = 0;
    double Maksukurssi = 0;
    double Vaihraja = 0;
    double Hyvitysosuuspros = 0;
    std::int32_t Pankkitili = 0;
    double Provisiopros = 0;
    double Katemk = 0;
    std::int32_t Viimmuutos = 0;
    QString Toimehtokod;
    QString Toimtapakod;
    double Kiermaksutot = 0;
    std::int32_t MyyntilistaOrg = 0;
    // Riveja bit 0x200: the document is kept in euros (its rows' purchase prices too).
    std::uint8_t EuroPurchasePrices = 1;
    // Riveja bit 0x400: cash on delivery.
    std::uint8_t CashOnDelivery = 0;
    // The Finvoice 3.0 texts of the document, kept in FINVOICE30 under
    // MYYNLISTA = Myyntilista (not in MYYNTILA): one value, so that loading,
    // saving and the window's dialog each take or give it in one assignment.
    FinvoiceExtraTexts FinvoiceTexts;
};

class COB1Myyntila : public OlderRecord<COB1Myyntila, SalesHeaderValues> {
public:
    COB1Myyntila() = default;
    explicit COB1Myyntila(const COB1Myyntila* source) { Assign(source); }

    // True when none of the six Finvoice 3.0 texts is set.
    bool HasNoFinvoiceExtras() const { return FinvoiceTexts.HasNoFinvoiceExtras(); }
};

// Riveja of MYYNTILA: only the two bits are written; reading keeps only them.
std::int16_t PackSalesHeaderFlags(const SalesHeaderValues& header);
void UnpackSalesHeaderFlags(std::int16_t riveja, SalesHeaderValues& header);

// A key row of a sales stage table (MYYNSAAT, MAKSETUT and the other stages).
struct SalesKeyRowValues {
    std::int32_t Index = 0; // first key part; its meaning depends on the stage
    int Tilapaiva = 0;
    std::int32_t Lista = 0;
    std::int32_t Lahete = 0;
    std::int32_t Lasku = 0;
    std::int32_t LaskuasID = 0;
    std::int32_t ToimasID = 0;
    QString Laskunimi;
    QString Toimnimi;
    int Laskupaiva = 0;
    double Laskusumma = 0;
    std::int16_t Laskulaji = 0;
    std::int16_t Laskutyyppi = 0;
    std::int32_t Laskuasnum = 0;
    std::int32_t Toimasnum = 0;
    std::int32_t MyyjaID = 0;
    QString Pankkiviite;
    std::int16_t Huomautuksia = 0;
    std::int16_t Toiminta = 0;
};

class COB1Myynkeyt : public OlderRecord<COB1Myynkeyt, SalesKeyRowValues> {
public:
    COB1Myynkeyt() = default;
    explicit COB1Myynkeyt(const COB1Myynkeyt* source) { Assign(source); }
};

// A comment row of a sales (KOMMRIVI) or purchase (OSKORIVI) document.
struct CommentRowValues {
    std::int32_t Lista = 0;
    std::int32_t Rivi = 0;
    QString Teksti;
};

class COB1Kommrivi : public OlderRecord<COB1Kommrivi, CommentRowValues> {
public:
    COB1Kommrivi() = default;
    explicit COB1Kommrivi(const COB1Kommrivi* source) { Assign(source); }
};

// A payment received on a sales invoice (MYYNSUOR).
struct ReceivedPaymentValues {
    std::int32_t Tosite = 0; // voucher number
    std::int32_t Laskuno = 0;
    int Maksupaiva = 0;
    int Kirjauspaiva = 0;
    double Maksettu = 0;
    std::int16_t Pankkitili = 0; // bank account number (the stored low byte)
    std::int32_t Muudebettili = 0;
    double Myyntisaatava = 0;
    double Kassaalen = 0;
    double Korko = 0;
    double Kurssiero = 0;
    double Perintakulut = 0;
    std::int32_t Muukredittili = 0;
    double Muukreditsumma = 0;
    std::int32_t AsiakasID = 0;
    std::int32_t Myyntilista = 0;
    // 1 = paid in euros, 0 = in markkas; stored as bit 0x100 of Pankkitili.
    std::uint8_t PaidInEuros = 0;
};

class COB1Myynsuor : public OlderRecord<COB1Myynsuor, ReceivedPaymentValues> {
public:
    COB1Myynsuor() = default;
    explicit COB1Myynsuor(const COB1Myynsuor* source) { Assign(source); }
};

} // namespace orvel
