#pragma once

#include "data/frames/older_record.h"

#include <QString>

#include <cstdint>

namespace orvel {

// A stocktaking row (INVENTAR).
struct StocktakingValues {
    std::int32_t TuoteID = 0;
    int Invpaiva = 0;
    double Varmaara = 0;   // quantity in stock
    double Keskihinta = 0; // average price
    double Invmaara = 0;   // counted quantity
    std::int16_t Paivitys = 0;
    double Valiarvo = 0;
};

class COB1Inventar : public OlderRecord<COB1Inventar, StocktakingValues> {
public:
    COB1Inventar() = default;
    explicit COB1Inventar(const COB1Inventar* source) { Assign(source); }
};

// A customer contract price (ASIAHINT). The product's group code, number and
// name are not stored; the windows fill them.
struct ContractPriceValues {
    std::int32_t AsiakasID = 0;
    std::int32_t TuoteID = 0;
    double Hinta = 0;
    double Alennus = 0; // a percentage, not a discount text
    std::int16_t Alvkoodi = 1;
    double Valkurssi = 1.0;                   // "Val.kurssi"
    QString Valkoodi = QStringLiteral("EUR"); // "Val.koodi"
    std::int32_t Viimmuutos = 0;
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
};

class COB1Asiahint : public OlderRecord<COB1Asiahint, ContractPriceValues> {
public:
    COB1Asiahint() = default;
    explicit COB1Asiahint(const COB1Asiahint* source) { Assign(source); }
};

// A recipe header (RESEPTIT); the three product texts are not stored.
struct RecipeValues {
    std::int32_t TuoteID = 0; // the recipe product
    double Omakustannushinta = 0;
    double Katepros = 0;
    double Hintaeialv = 0;
    std::int16_t Restoim = 0;
    std::int32_t Viimmuutos = 0;
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
};

class COB1Reseptit : public OlderRecord<COB1Reseptit, RecipeValues> {
public:
    COB1Reseptit() = default;
    explicit COB1Reseptit(const COB1Reseptit* source) { Assign(source); }
};

// A recipe component (RESETUOT); the three product texts are not stored.
struct RecipeComponentValues {
    std::int32_t ReseptiID = 0;
    std::int32_t TuoteID = 0; // the component product
    double Maara = 0;
    double Hintaeialv = 0;
    std::int16_t Kaythinta = 0;
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
};

class COB1Resetuot : public OlderRecord<COB1Resetuot, RecipeComponentValues> {
public:
    COB1Resetuot() = default;
    explicit COB1Resetuot(const COB1Resetuot* source) { Assign(source); }
};

// A product supplier (TUOTTOIM); the supplier's name and department are not
// stored.
struct ProductSupplierValues {
    std::int32_t TuoteID = 0;
    std::int32_t ToimittajaID = 0;
    QString Tuotenumero; // the supplier's
    QString Tuotenimi;
    double Hinta = 0;
    double Kerroin = 0;
    std::int16_t Sija = 0; // SupplierPriority: 0 primary, 1 backup
    QString Toimittajanimi;
    QString Toimittajaosasto;
};

class COB1Tuottoim : public OlderRecord<COB1Tuottoim, ProductSupplierValues> {
public:
    COB1Tuottoim() = default;
    explicit COB1Tuottoim(const COB1Tuottoim* source) { Assign(source); }
};

// A product text line (TUOTTEXT). A cleared one has no kind yet and line
// number 1, the number a new line proposes.
struct ProductTextValues {
    std::int32_t TuoteID = 0;
    std::int16_t LajiID = 0; // ProductTextKind: 1 sales-order text, 2 purchase-order text
    std::int16_t RiviID = 1;
    QString Teksti;
};

class COB1Tuottext : public OlderRecord<COB1Tuottext, ProductTextValues> {
public:
    COB1Tuottext() = default;
    explicit COB1Tuottext(const COB1Tuottext* source) { Assign(source); }
};

// An order-list row (VARTILLI).
struct OrderListValues {
    QString Ryhma;
    QString Tuotenumero;
    QString Tuotenimi;
    QString Toimittajanimi;
    QString Toimittajaosasto;
    double Maara = 0;
    int Paiva = 0;
    std::int32_t TuoteID = 0;
    std::int32_t ToimID = 0;
    QString Yksikko;
};

class COB1Vartilli : public OlderRecord<COB1Vartilli, OrderListValues> {
public:
    COB1Vartilli() = default;
    explicit COB1Vartilli(const COB1Vartilli* source) { Assign(source); }
};

} // namespace orvel
