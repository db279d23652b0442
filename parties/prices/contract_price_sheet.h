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

// Replaces the customer's contract prices with the rows of the sheet
// "Sopimushinnat" of the file (.xlsx, .xls or .csv). Header rows ("AsiakasID"
// in A) are skipped anywhere and the first row with an empty A ends the data.
// Every row is checked before anything is written, and one bad row changes
// nothing: a row of another customer gives "Asiakastieto ei täsmää
// sopimushinnoissa"; A, C and I must be whole numbers, C a product that exists
// and appears once, I a VAT code 0 to 9; G, H and J numbers with a decimal
// comma (blanks ignored, 0 when empty); K no longer than the stored field. A
// bad cell is named with its row and column ("'x1' ei ole kelvollinen
// kokonaisluku (rivi 500, sarake C)"). A file the reader refuses shows the
// reader's error. A sheet without prices asks before it leaves a customer who
// has prices with none. The delete of the old prices and the writing of the
// new ones run in one transaction: a failed write or Peruuta (during the read
// too) rolls it back. Messages are shown here; the notice "Sopimushinnat
// luettu Excel tiedostosta" on success. 0 imported, 1 not. older null:
// module 4; newer null: the session's database (the connection whose
// transaction covers the older tables too).
int ImportContractPrices(std::int32_t customerId, const QString& path, ContractPriceProgress* progress,
                         TVEK1Database* older = nullptr, TVEK3Database* newer = nullptr);

// The question before a copied price replaces the target's
// (TUIP3AsiahintKop::ConfirmReplace in the window): kResultYes, kResultNo or
// kResultCancel.
using ConfirmReplaceFunction = std::function<int(const QString& group, const QString& number, const QString& name)>;

// Copies every listed price of the list's customer to the target customer:
// a price the target lacks is appended; one it has is replaced only when
// confirm answers Yes; Cancel ends the copy. The target's has-contract-prices
// flag is not changed. The list returns to its first row. 0 done (or
// cancelled), 1 a write failed.
int CopyContractPrices(TDV1AAsiahint& list, std::int32_t targetCustomerId, const ConfirmReplaceFunction& confirm);

} // namespace orvel
