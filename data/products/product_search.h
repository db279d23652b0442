#pragma once

#include "data/frames/older_query.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

// One product found by the product search.
struct ProductSearchRow {
    std::int32_t TuoteID = 0;
    QString Tuotenumero;
    QString Tuotenimi;
    QString Yksikko;
    double Varastossa = 0;
    double Varattu = 0;
    QString Ryhmaindex;
    // Available for sale: Varastossa - Varattu (VEKQueryCalcFields).
    double Myytavissa = 0;
};

// The product search over TUOTTEET on the warehouse alias: every product whose
// number and/or name contains the typed texts, in any mix of case. The texts
// reach the engine only as bound LIKE patterns, and "%", "_" and "\" typed in
// them match themselves, not any text. No order is asked for.
class TDQ1Tuotehaku : public TVEK1AFRQuery {
public:
    // database null: the session's module 3.
    explicit TDQ1Tuotehaku(QObject* owner, TVEK1Database* database = nullptr);

    // Prepares the statement for the texts; does nothing when both are empty
    // (the statement and its rows stay as they were).
    void BuildQuery(const QString& number, const QString& name);
    // Runs the prepared statement into Rows: 0 = opened, 1 = the engine refused
    // it or nothing was prepared (Rows then empty; the failure is logged).
    int Open();
    void Close();

    // The rows of the last Open, with Myytavissa computed.
    std::vector<ProductSearchRow> Rows;

private:
    void VEKQueryCalcFields(ProductSearchRow& row) const;

    bool built_ = false;
};

} // namespace orvel
