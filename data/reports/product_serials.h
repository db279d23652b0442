#pragma once

#include "data/reports/report_work_table.h"

#include <QString>

#include <cstdint>

namespace orvel {

class TVEK1Database;

// The invoiced sales documents of one product whose comment rows hold a text
// (report 75), typically a serial number written under the product's row:
// one line per document that has a row of the product (MYYNRIVI.Tuoteindex),
// a comment row (KOMMRIVI, any of the document's) whose text contains the
// searched text, letter case as typed, and an invoice number. LISTA the list
// number, NIMI the delivery customer's name, LASKUNO the invoice number,
// LASKUPAIVA the invoice date. Rows by invoice date.
class TDR3Tuotesarjano : public TDR3Raportti {
public:
    // older: the module of the sales tables (null: module 3 of the session).
    explicit TDR3Tuotesarjano(TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);

    // Empties the work table and fills it; an empty text or product 0 finds
    // nothing. Ready := 1 when it succeeded; engine errors pass out with
    // Ready 0.
    void Build(std::int32_t productId, const QString& text);

private:
    TVEK1Database* older_;
};

} // namespace orvel
