#pragma once

#include "data/purchases/payment_tables.h"

#include <QString>

namespace orvel {

// The payment-run list's table: OSTOLAMA with its display formats, the
// calculated pay-from account and the total paid.
class TDV3Ostolama : public TDB3Ostolama {
public:
    explicit TDV3Ostolama(TVEK3Database* database = nullptr, bool open = false);

    // The display format of a column: the date format for MAKSUPAIVA,
    // KASSAPAIVA and NETTOPAIVA, two decimals for MAKSETTAVA, MAKSETTU,
    // KASSAALEN, AVOIMENA and EROTUS; empty for any other column.
    static QString DisplayFormat(const QString& column);

    // CALC_PANKKITILI of the current row: the IBAN of company bank account 1-4
    // for 0-3, "Kassa" for 4, "Muu kirjaustili" for 5.
    QString CalcPankkitili();

    // Sets PaidTotal to the sum of every row's MAKSETTU, rounded to two
    // decimals; the cursor stays where it was.
    void ComputeTotal();
    double PaidTotal = 0;
};

// The payments list of one invoice: OSTOSUOR with its display formats and
// calculated fields.
class TDV3Ostosuor : public TDB3Ostosuor {
public:
    explicit TDV3Ostosuor(TVEK3Database* database = nullptr, bool open = false);

    // The date format for MAKSUPAIVA, two decimals for MAKSETTU; empty for any
    // other column.
    static QString DisplayFormat(const QString& column);

    // CALC_PANKKITILI of the current row, as the payment-run list shows it.
    QString CalcPankkitili();
    // CALC_VALUUTTA of the current row: "FIM" when bit 0 of LISATIETO is set,
    // else "EUR".
    QString CalcValuutta();
};

} // namespace orvel
