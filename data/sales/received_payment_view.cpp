/*
 * Turns the stored voucher number and bank account word of a received payment into what a grid
 * shows, and builds the grid's field objects from the table definitions before the table opens.
 */
#include "data/sales/received_payment_view.h"

#include "core/bank_accounts.h"
#include "data/data_log.h"

namespace orvel {

ReceivedPaymentShown ReceivedPaymentShownOf(std::int32_t tosite, int storedPankkitili) {
    ReceivedPaymentShown shown;
    // Keeps the last six digits: 24000123 gives 123.
    shown.Tositeno = tosite % 1000000;
    // The low byte alone names the account, since bit 0x100 of the same word carries the currency:
    // 0x103 looks up account 3.
    shown.Tilino = GetPaymentAccountName(storedPankkitili & 0xFF, 0);
    shown.Valuutta = CurrencyCodeByFlags(storedPankkitili);
    return shown;
}

TDV1AMyynsuor::TDV1AMyynsuor(QObject* owner) : TDB1AMyynsuor(owner) {
    InitNames(true);
}

// The base is told not to open, so the table opens only after ViewFields exists.
TDV1AMyynsuor::TDV1AMyynsuor(TVEK1Database* database, bool openNow) : TDB1AMyynsuor(database, false) {
    InitNames(true);
    if (openNow && !VEKTable->Active())
        VEKTable->Open();
}

void TDV1AMyynsuor::InitNames(bool set) {
    TDB1AMyynsuor::InitNames(set);
    ViewFields = MakeViewFields(VEKTable->Definitions);
    for (OlderViewField& field : ViewFields) {
        if (field.Type == store::ColumnType::Date)
            field.DisplayFormat = QStringLiteral("dd/mm/yyyy");
    }
    if (OlderViewField* paid = FindViewField(ViewFields, QStringLiteral("VEKTableMaksettu")))
        paid->DisplayFormat = QStringLiteral("0.00");
}

ReceivedPaymentShown TDV1AMyynsuor::VEKTableCalcFields() {
    try {
        return ReceivedPaymentShownOf(VEKTable->FieldByName(QStringLiteral("Tosite")).AsInteger(),
                                      VEKTable->FieldByName(QStringLiteral("Pankkitili")).AsInteger());
    } catch (...) {
        // A failed read is logged and gives an empty result, so showing a row never throws.
        LogSwallowed("VEKTableCalcFields", TableName);
        return {};
    }
}

} // namespace orvel
