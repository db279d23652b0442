#pragma once

#include "data/frames/business.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_daos.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

// Reading, saving and deleting a whole customer or supplier: the role row,
// SIDOSDET, the mailing and delivery (supplier: warehouse) addresses, the
// party's layouts and its references to the registers.
//
// Save(isNew): ids of the party and of new non-blank addresses are reserved
// first; then in one transaction the addresses, the role row, SIDOSDET and the
// layouts are written. Any failure rolls all of it back (1); a transaction
// already open gives 1 and is left alone. SALDO of an existing party is never
// written by a save. After a failed save of an existing party its role row is
// locked again, so that the open card can save once more.
//
// Read(): the current role row locked and read with SIDOSDET, then every
// reference by id (each showing its own not-found message), then the layouts.
// 0 ok; 1 when the row could not be read and locked.
//
// Delete(): the soft delete (TILA := the party's id); nothing is removed.
class CBUS3Sidosdet : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;

    int Read() override;
    int Save(std::uint8_t isNew) override;
    int Delete() override;
    void AssignNewIds() override;

    DO3Sidosdet* Party();
    CDAO3Sidosdet* PartyDao();

    // Writes the object's role columns over the role row of its SIDOSID in a
    // transaction of its own (SIDOSDET untouched); nothing when the row is
    // missing. 0 done or nothing to do, 1 failed.
    int UpdateKeyAndNumber(DO3Sidosdet* object);

    // The next number of the role's series without taking it; 0 when it
    // cannot be read. The series continues from number + 1, even below its
    // current value: 0 stored, 1 failed.
    std::int32_t PeekNumber();
    int StoreUsedNumber(std::int32_t number);

protected:
    // The party's layout references with a layout id, in the party's order.
    virtual std::vector<const DO3Lomake*> LayoutsToStore() = 0;
    // Loads the references of the role row (group, salesperson...).
    virtual void LoadRoleReferences() = 0;
    // Loads the layout rows into the layout references.
    virtual void LoadLayouts() = 0;
    // The number series of the role's numbers.
    virtual int NumberSeries() const = 0;

private:
    int SaveAddress(std::unique_ptr<DO3Sidososoite>& address, std::int32_t pendingId, bool& appended);
    void LoadSharedReferences();
    // The address and layout tables of the saves, opened at the first save
    // and kept for the next: opening a table checks its layout in the store.
    CDAO3Sidososoite& AddressDao();
    CDAO3Sidoslomake& LayoutDao();

    std::unique_ptr<CDAO3Sidososoite> addressDao_;
    std::unique_ptr<CDAO3Sidoslomake> layoutDao_;

    std::int32_t pendingPostalId_ = 0;
    std::int32_t pendingDeliveryId_ = 0;
};

class CBUS3Asiakas : public CBUS3Sidosdet {
public:
    // Over a table of its own (bulk operations).
    CBUS3Asiakas() = default;
    // Over the customer list's table or view, which the DAO then owns.
    explicit CBUS3Asiakas(std::unique_ptr<TVEK3Table> table) : CBUS3Sidosdet(std::move(table)) {}

    std::unique_ptr<CVEK3Dao> NewDao() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;

    DO3Asiakas* Customer();

    // The next number of series 7 without taking it; 0 when it cannot be read.
    std::int32_t PeekCustomerNumber() { return PeekNumber(); }
    // Series 7 continues from number + 1, even below its current value.
    // 0 stored, 1 failed.
    int StoreUsedCustomerNumber(std::int32_t number) { return StoreUsedNumber(number); }

    // AKTIIVI := value on every row of the DAO's table (soft-deleted ones
    // included) in one transaction; 0 all written, 1 nothing written.
    int SetAllActiveFlag(std::int16_t value);
    // AKTIIVI := value on the customer of the number and on every customer
    // invoiced through it (LASKUSIDOSID) in one transaction; 1 when the number
    // is not found or a write failed (nothing written).
    int SetActiveFlagForBillingGroup(std::int32_t customerNumber, std::int16_t value);

protected:
    std::vector<const DO3Lomake*> LayoutsToStore() override;
    void LoadRoleReferences() override;
    void LoadLayouts() override;
    int NumberSeries() const override;
};

class CBUS3Toimitta : public CBUS3Sidosdet {
public:
    CBUS3Toimitta() = default;
    explicit CBUS3Toimitta(std::unique_ptr<TVEK3Table> table) : CBUS3Sidosdet(std::move(table)) {}

    std::unique_ptr<CVEK3Dao> NewDao() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;

    DO3Toimitta* Supplier();

    // Series 8, as the customer's.
    std::int32_t PeekSupplierNumber() { return PeekNumber(); }
    int StoreUsedSupplierNumber(std::int32_t number) { return StoreUsedNumber(number); }

protected:
    std::vector<const DO3Lomake*> LayoutsToStore() override;
    void LoadRoleReferences() override;
    void LoadLayouts() override;
    int NumberSeries() const override;
};

} // namespace orvel
