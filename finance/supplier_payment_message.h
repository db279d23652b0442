#pragma once

#include "finance/credit_transfer.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <optional>

namespace orvel {

class DO3Ostolama;
class DO3Sidososoite;
class DO3Toimitta;

// The settings of company bank account 1-4 (PANKKITILI 0-3).
struct CompanyBank {
    bool makesFiles = false;
    QString directory;
    QString serviceId;
    QString iban;
    QString bic;
};
std::optional<CompanyBank> CompanyBankOf(std::int32_t account);

// The supplier's own address (empty texts when it has none).
const DO3Sidososoite& SupplierAddress(const DO3Toimitta& supplier);

// Why a supplier cannot be paid by a SEPA file (a foreign supplier, no
// country code, an IBAN or BIC that fails its check), or empty. An account
// that fails its check would be paid to nobody, or to somebody else.
QString SupplierPaymentProblem(const DO3Toimitta& supplier);

// The message's group header as the company sends it: its id from the day
// and the file number, the creation time, the initiating party.
GroupHeader1& StartSupplierPaymentMessage(Pain00100102& message, const QDateTime& now, std::int32_t fileNumber);

// One payment block with its one transfer to the supplier, numbered index
// (from 1) in the message; the remittance from the payment's message. Empty
// when it is fine, else the reason the file cannot be made.
QString AddSupplierTransfer(Pain00100102& message, int index, const DO3Ostolama& payment, const DO3Toimitta& supplier,
                            const CompanyBank& bank);

} // namespace orvel
