#pragma once

#include "data/frames/orvel_object.h"

#include <QString>

#include <cstdint>

namespace orvel {

class COB1Myynrivi;
class COB1Myyntila;
class COB1Ostorivi;

// Which members AddAmounts adds: one bit per member.
enum ReportAmountFlags : std::uint16_t {
    AddLaskusumma = 0x1,
    AddAlvosuus = 0x2,
    AddSumma1 = 0x4,
    AddSumma2 = 0x8,
    AddSumma3 = 0x10,
    AddSumma4 = 0x20,
    AddSumma5 = 0x40,
    AddSumma6 = 0x80,
    AddLuku1 = 0x100,
    AddLuku2 = 0x200,
    AddLuku3 = 0x400,
};

// One row of a report work table, one member per column in column order, and
// the calculations that turn stored sales and purchase rows and sales
// documents into report amounts. Dates are day numbers from 30.12.1899; 0 is
// no date.
class DO3Raportti : public DA3OrvelDbObj {
public:
    DO3Raportti() = default;
    // A cleared row with LISTA preset.
    explicit DO3Raportti(std::int32_t lista) : LISTA(lista) {}
    // A copy of source; null gives a cleared row.
    explicit DO3Raportti(const DO3Raportti* source) { Assign(source); }

    // Every column member to 0 or empty (KERROIN too); TILA and VERSIO stay.
    // Written out because a report row has no record id: unlike DeclaredRow it
    // leaves the inherited members alone.
    void Clear() override;
    // Every column member from a DO3Raportti; TILA and VERSIO stay. Null or
    // another class changes nothing.
    void Assign(const DA3OrvelObj* source) override;

    // For each flag bit, this row's member += the other's. Null adds nothing.
    void AddAmounts(const DO3Raportti* other, std::uint16_t flags);
    // Adds a sales row's quantity, net and margin (SUMMA1, SUMMA4, SUMMA5) to
    // this summed line, whose net price (SUMMA2 and SUMMA3) becomes the mean
    // and SUMMA6 the margin per cent; each keeps its value while its divisor
    // is 0 at cents.
    void AddToSummedSalesLine(const DO3Raportti& row);
    // Adds a purchase row's quantity and net (SUMMA1, SUMMA4) to this summed
    // line, whose SUMMA3 becomes the mean price while the quantity is not 0
    // at cents.
    void AddToSummedPurchaseLine(const DO3Raportti& row);
    // SUMMA1..SUMMA6 of one sales row in euros (the row's prices are markkas).
    // euroCost non-zero: the row's purchase price is already in euros.
    void FillFromSalesRow(const COB1Myynrivi& row, std::uint16_t euroCost);
    // SUMMA1..SUMMA4 of one purchase row, in its own currency.
    void FillFromPurchaseRow(const COB1Ostorivi& row);
    // LASKUTUSKURSSI, ALVOSUUS, LASKUSUMMA (without VAT) and SUMMA1 (margin)
    // of one sales document header, in euros.
    void FillFromSalesDocument(const COB1Myyntila& header);

    std::int32_t LISTA = 0;
    std::int32_t RIVI = 0;
    QString NIMI;
    std::int32_t LASKUNO = 0;
    std::int32_t LASKUPAIVA = 0;
    double LASKUSUMMA = 0;
    double LASKUTUSKURSSI = 0;
    QString VALUUTTA;
    double KERROIN = 0;
    double ALVOSUUS = 0;
    double SUMMA1 = 0;
    double SUMMA2 = 0;
    double SUMMA3 = 0;
    double SUMMA4 = 0;
    double SUMMA5 = 0;
    double SUMMA6 = 0;
    std::int32_t LUKU1 = 0;
    std::int32_t LUKU2 = 0;
    std::int32_t LUKU3 = 0;
    QString TEKSTI1;
    QString TEKSTI2;
    QString TEKSTI3;
    QString TEKSTI4;
    std::int32_t PAIVA1 = 0;
};

} // namespace orvel
