#pragma once

#include <QString>

#include <cstdint>
#include <functional>

namespace orvel {

class TVEK1Database;
class TVEK3Database;
class TDV1AAsiahint;

// What the sheet runs show while they work; the window gives its progress
// dialog. SetPercent answers false once the user has pressed Peruuta.
class ContractPriceProgress {
public:
    virtual ~ContractPriceProgress() = default;
    virtual void Start(const QString& text) = 0;
    virtual bool SetPercent(int percent) = 0;
    virtual void Finish() = 0;
};

// "Sopimushinnat.xlsx" in the work directory.
QString ContractPriceSheetPath();
inline constexpr const char* kContractPriceSheetName = "Sopimushinnat";

// Writes the customer's contract prices into the sheet "Sopimushinnat" of the
// file (an existing file of that name is deleted first): a header row in
// columns A to K, then one row per price in product-id order: customer id,
// display name, product id, the product's group, number and name (empty when
// the product is gone), price, discount, VAT code, currency rate and code.
// Numbers are written as numbers with the precision they are stored with, so
// that importing the file unchanged gives back equal values. A customer
// without prices, Peruuta or a row that cannot be read writes no file and
// shows nothing; otherwise the notice "Sopimushinnat viety Excel tiedostoon".
// 0 written, 1 not. database null: module 4.
int ExportContractPrices(std::int32_t customerId, const QString& displayName, const QString& path,
                         ContractPriceProgress* progress, TVEK1Database* database = nullptr);

// Replaces the customer's contract prices with the rows of the sheet. Header
// rows ("AsiakasID" in A) are skipped anywhere and the first row with an
// empty A ends the data. Every row must carry the customer's id, else
// "Asiakastieto ei täsmää sopimushinnoissa" and nothing changes. A, C and I
// must be whole numbers; G, H and J are read as numbers (0 when empty or not
// a number). The delete of the old prices and the writing of the new ones run
// in one transaction: a bad number, a failed write or Peruuta rolls it back,
// and the customer keeps the old prices. Messages are shown here; the notice
// "Sopimushinnat luettu Excel tiedostosta" on success. 0 imported, 1 not.
// older null: module 4; newer null: the session's database (the connection
// whose transaction covers the older tables too).
int ImportContractPrices(std::int32_t customerId, const QString& path, ContractPriceProgress* progress,
                         TVEK1Database* older = nullptr, TVEK3Database* newer = nullptr);

// The question before a copied price replaces the target's: kResultYes,
// kResultNo or kResultCancel.
using ConfirmReplaceFunction = std::function<int(const QString& group, const QString& number, const QString& name)>;

// Copies every listed price of the list's customer to the target customer:
// a price the target lacks is appended; one it has is replaced only when
// confirm answers Yes; Cancel ends the copy. The target's has-contract-prices
// flag is not changed. The list returns to its first row. 0 done (or
// cancelled), 1 a write failed.
int CopyContractPrices(TDV1AAsiahint& list, std::int32_t targetCustomerId, const ConfirmReplaceFunction& confirm);

// The text of the replace question: group, number and name on their lines,
// an empty line, "Asiakkaalla on jo hinta tuotteelle." and "Korvataanko hinta ?".
QString ReplaceQuestionText(const QString& group, const QString& number, const QString& name);

} // namespace orvel
