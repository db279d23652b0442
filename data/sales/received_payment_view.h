#pragma once

#include "data/frames/older_view_fields.h"
#include "data/sales/sales_tables.h"

#include <QList>
#include <QString>

#include <cstdint>

namespace orvel {

// What the received-payments view shows beside the stored fields of a row.
struct ReceivedPaymentShown {
    std::int32_t Tositeno = 0; // the voucher without its year prefix
    QString Tilino;            // caption of the payment account kind
    QString Valuutta;          // "EUR" or "FIM"
};

// From the stored Tosite and Pankkitili: Tosite mod 1000000; the caption of
// the account kind in the low byte of Pankkitili; "EUR" when bit 0x100 is set,
// else "FIM".
ReceivedPaymentShown ReceivedPaymentShownOf(std::int32_t tosite, int storedPankkitili);

// The received payments as a grid view: one field object per stored field,
// dates shown "dd/mm/yyyy" and Maksettu with two decimals, and the three
// calculated fields of the current row.
class TDV1AMyynsuor : public TDB1AMyynsuor {
public:
    explicit TDV1AMyynsuor(QObject* owner);
    TDV1AMyynsuor(TVEK1Database* database, bool openNow);

    void InitNames(bool set) override;
    // The calculated fields of the current row; empty texts and 0 when the
    // row cannot be read.
    ReceivedPaymentShown VEKTableCalcFields();

    QList<OlderViewField> ViewFields;
};

} // namespace orvel
