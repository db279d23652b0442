#pragma once

#include "data/frames/dao.h"
#include "data/parties/party_tables.h"

#include <cstdint>
#include <memory>

namespace orvel {

// The data-access object of a customer or supplier: one row object filled
// from the role row (the DAO's table, read under its record lock) and the
// party's SIDOSDET row (read without a lock, through the DAO's own SIDOSDET
// module on the role table's database). Saving writes the role row, then
// updates the SIDOSDET row or appends it when the party has none yet; both
// inside the business object's transaction.
class CDAO3Sidosdet : public CVEK3Dao {
public:
    CDAO3Sidosdet() = default;
    // The table becomes this DAO's.
    explicit CDAO3Sidosdet(std::unique_ptr<TVEK3Table> table) : CVEK3Dao(std::move(table)) {}

    // The base read (object cleared, role row locked and read), then the
    // SIDOSDET row. 1 when either fails; a missing SIDOSDET row leaves the
    // object cleared and the role row in edit state for the caller to cancel.
    int Read() override;
    // The base save of the role row, then WriteDetails.
    int Save(std::uint8_t isNew) override;

    // The SIDOSDET row of the object's id into the object; 1 when missing.
    int ReadDetails(DO3Sidosdet* object);
    // Updates the SIDOSDET row of the object's id, or appends it; null: 1.
    int WriteDetails(DO3Sidosdet* object);
    // The DAO's own SIDOSDET module, made on first use.
    TDB3Sidosdet* Details();

    // The object with its SIDOSDET row read in; null (the object freed) when
    // the row is missing or cannot be read.
    template <typename T> static std::unique_ptr<T> AttachDetails(std::unique_ptr<T> object, TDB3Sidosdet& details) {
        if (!object || !details.GotoId(object->RecordId) || details.ReadInto(object.get()) != 0) {
            return nullptr;
        }
        return object;
    }

    // Adds the amount (negative subtracts) to SALDO of the party, the only
    // writer of that column; nothing else of the row changes, TAPAHTUMA
    // included. Inside the caller's open transaction the change commits or
    // rolls back with it; otherwise it runs in a transaction of its own.
    // 0: added, or the party has no SIDOSDET row (nothing changed).
    // 1: the row could not be locked or written (the lock or engine message
    // has been shown), or a transaction of its own could not be begun.
    static int AddToBalance(std::int32_t partyId, double amount);

    // The SIDOSDET row alone; null when missing ("Tietoa ei löydy" when asked).
    static std::unique_ptr<DO3Sidosdet> FindById(std::int32_t partyId, std::uint8_t showMessage,
                                                 TVEK3Database* database = nullptr);

private:
    std::unique_ptr<TDB3Sidosdet> details_;
};

// Customers: ASIAKAS with SIDOSDET.
class CDAO3Asiakas : public CDAO3Sidosdet {
public:
    using CDAO3Sidosdet::CDAO3Sidosdet;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    // The current ASIAKAS row with its SIDOSDET row, unlocked; null on failure.
    std::unique_ptr<DO3Asiakas> ReadCurrent();
    // Any row with the number, soft-deleted ones too.
    bool LocateCustomerNo(std::int32_t number);
    std::int32_t CurrentGroupCode();

    // CustomerFlags bit 0: open the memo with a sales order.
    static int SetShowMemoOnOrder(std::int32_t partyId, bool on);
    // CustomerFlags bit 1: the customer has contract prices.
    static int SetHasContractPrices(std::int32_t partyId, bool on);
    // Sets the flag of mask 1, 2, 4, 8, 16 or 32 (bits 0 to 5) in a transaction
    // of its own; the other flags are written back as read, bits outside the
    // eleven flags as 0; another mask changes no flag. 0 done; 1 when the
    // customer is missing, a transaction is already open, or the write failed.
    static int SetCustomerFlag(std::int32_t partyId, std::int32_t mask, bool on);

    // The customer; null when missing (message 15 when asked).
    static std::unique_ptr<DO3Asiakas> FindById(std::int32_t partyId, std::uint8_t showMessage,
                                                TVEK3Database* database = nullptr);
};

// Suppliers: TOIMITTA with SIDOSDET.
class CDAO3Toimitta : public CDAO3Sidosdet {
public:
    using CDAO3Sidosdet::CDAO3Sidosdet;
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    std::unique_ptr<DO3Toimitta> ReadCurrent();
    // The current TOIMITTA row into the object, then its SIDOSDET row.
    void ReadCurrentInto(DO3Toimitta* object);
    bool LocateSupplierNo(std::int32_t number);

    // SupplierFlags bit 0, as SetCustomerFlag.
    static int SetShowMemoOnOrder(std::int32_t partyId, bool on);

    // The supplier; null when missing (message 54 when asked).
    static std::unique_ptr<DO3Toimitta> FindById(std::int32_t partyId, std::uint8_t showMessage,
                                                 TVEK3Database* database = nullptr);
};

} // namespace orvel
