#pragma once

#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

class BC1Myyntila;
class TDB1ATuotteet;
class TVEK1Database;

// The back-order picker's work table: one row per stored row (MYYNRIVI) of
// every back-order document (JALKTOIM) of a delivery customer, keyed by list
// and row number: LISTA, RIVI, NIMI = Ryhma, TEKSTI1 = Tuotenumero, TEKSTI2 =
// Tuotenimi, TEKSTI3 = Yksikko, SUMMA1 = Maara, SUMMA2 = Hinta, LUKU1 =
// Tuoteindex.
class TDR3Asiakjalk : public TDR3Raportti {
public:
    using TDR3Raportti::TDR3Raportti;

    // Empties the (prepared) table and fills it for the customer, whose id is
    // bound as a value; Ready := 1. Engine errors pass out.
    void Build(std::int32_t customerId, TVEK1Database* older = nullptr);
};

// One row chosen in the picker.
struct PickedBackOrderRow {
    std::int32_t list = 0;
    std::int32_t row = 0;
    std::int32_t product = 0; // LUKU1
    double quantity = 0;      // SUMMA1
};

// The order window as a back-order pick fills it.
class BackOrderPickTarget {
public:
    virtual ~BackOrderPickTarget() = default;
    virtual BC1Myyntila& Order() = 0;
    // Index of the row being edited in Order().Rows.
    virtual int CurrentRowIndex() = 0;
    // The product number field as it stands (it may hold typed text).
    virtual QString ProductNumberField() = 0;
    // The current row shown with focus, then its quantity exit.
    virtual void ShowPickedRow() = 0;
    // F3: on to the next row.
    virtual void NextRow() = 0;
};

// Fills the window's rows from the picked back-order rows, in order. A picked
// row that is no longer stored is passed over; one that meets a current row
// that is not empty gets error 28 and moves nothing. A taken row becomes a
// copy of the stored one (no delivery date, VAT from VatRateTable, a position
// above 10000 less 10000) that remembers where it came from: the stored row
// and its reservation leave the back-order document only when the order is
// saved (the save service does that in its transaction), so an order that is
// cleared or closed unsaved leaves the back order as it was. A product the
// picker listed is read into the row's snapshot (error 19 when it is gone),
// less the reservation that moves with the row.
// removeFromPicker is called for each taken row. Returns the rows taken.
int PickBackOrderRows(const std::vector<PickedBackOrderRow>& picked, BackOrderPickTarget& target,
                      const std::function<void(const PickedBackOrderRow&)>& removeFromPicker,
                      TVEK1Database* older = nullptr, TDB1ATuotteet* products = nullptr);

} // namespace orvel
