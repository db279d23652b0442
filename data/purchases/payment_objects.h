#pragma once

#include "data/frames/declared_row.h"
#include "data/frames/orvel_object.h"

#include <QString>

#include <cstdint>

namespace orvel {

class DO3Ostosuor;
const TableDeclaration<DO3Ostosuor>& OstosuorDeclaration();

// A booked payment of a purchase invoice (OSTOSUOR; key KPKAUSI and TOSITE;
// RecordId is not used).
class DO3Ostosuor : public DeclaredRow<DO3Ostosuor, &OstosuorDeclaration> {
public:
    std::int16_t KPKAUSI = 0;
    std::int32_t TOSITE = 0;
    std::int32_t OMALASKUNO = 0;
    std::int32_t MAKSUPAIVA = 0;
    double MAKSETTU = 0;
    // 0 to 3 the company's bank accounts 1 to 4, 4 "Kassa", 5 "Muu kredit tili".
    std::int32_t PANKKITILI = 0;
    std::int32_t MUUKREDITTILI = 0; // an account number, kept in a float column
    double OSTOVELKA = 0;
    double KASSAALEN = 0;
    double KORKO = 0;
    double KURSSIERO = 0;
    double PERINTAKULUT = 0;
    std::int32_t MUUDEBETTILI = 0; // an account number, kept in a float column
    double MUUDEBETSUMMA = 0;
    std::int32_t TOIMITTAID = 0;
    std::int32_t OSTOLISTA = 0;
    // 1 reference, 2 invoice data, 5 free text, 7 tax message.
    std::int16_t VIESTITYYPPI = 0;
    QString VIESTI1;        // 35
    QString VIESTI2;        // 35
    QString SIIRTOTIED;     // 20
    QString LASKUVALTUNNUS; // 3
    // 1 when paid in markka; LISATIETO bit 0, written as 1 only for exactly 1.
    std::int16_t FimAmounts = 0;
};

class DO3Ostolama;
const TableDeclaration<DO3Ostolama>& OstolamaDeclaration();

// A payment waiting in a payment run (OSTOLAMA; key AUTOINDEX, numbered by the
// store and not held here). KPKAUSI, SIIRTOTIED and FimAmounts have no column
// and stay at their defaults when a row is read.
class DO3Ostolama : public DeclaredRow<DO3Ostolama, &OstolamaDeclaration, DO3Ostosuor> {
public:
    QString TOIMITTANIMI1; // 30
    QString TOIMLASKUNO;   // 12
    double LASKUSUMMA = 0;
    double LASKUKASSAALEN = 0;
    double MAKSETTAVA = 0;
    std::int32_t LASKUPAIVA = 0;
    std::int32_t KASSAPAIVA = 0;
    std::int32_t NETTOPAIVA = 0;
    double EROTUS = 0;
    double AVOIMENA = 0;
    std::int16_t NETTOPAIVIA = 0;
    std::int16_t KASSAPAIVIA = 0;
    double KASSAPROS = 0; // percent; the column keeps hundredths
};

} // namespace orvel
