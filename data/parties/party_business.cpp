/*
 * Reads, saves and numbers customers and suppliers through one shared base. A save reserves new
 * ids first, then writes the addresses, the party row and the layout rows in one transaction, and
 * takes back the ids of appended addresses when it fails. A read fetches the party row and then
 * fills in its references: those of the role, the shared ones, and the layouts. The customer and
 * supplier classes provide the DAO, role references, layouts and number series that the base asks
 * for.
 */
#include "data/parties/party_business.h"

#include "data/data_log.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_minor_daos.h"
#include "data/registers/number_series.h"
#include "data/registers/register_lookups.h"

#include <exception>
#include <utility>

namespace orvel {

namespace {

// Replaces an id-only reference by the row the finder returns; a missing row
// leaves the id (the finder has shown its message).
template <typename T, typename Find> void LoadById(std::unique_ptr<T>& ref, Find&& find) {
    const std::int32_t id = T::GetRefId(ref.get());
    if (id == 0) {
        return;
    }
    // The finder's result is owned here and freed at the end of the block, so the pointer given to
    // AssignRef is valid only during that call.
    if (std::unique_ptr<T> found(find(id)); found) {
        T::AssignRef(ref, found.get());
    }
}

// The same rule as LoadById, for finders that return a smart pointer: id 0 is skipped and a
// missing row leaves the id in place.
template <typename T, typename Find> void LoadOwnedById(std::unique_ptr<T>& ref, Find&& find) {
    const std::int32_t id = T::GetRefId(ref.get());
    if (id == 0) {
        return;
    }
    if (auto found = find(id)) {
        T::AssignRef(ref, found.get());
    }
}

// An address whose row is missing leaves no reference, so that a later save
// makes a new one when the card fills it in.
void LoadAddress(std::unique_ptr<DO3Sidososoite>& ref, TVEK3Database* database) {
    const std::int32_t id = DO3Sidososoite::GetRefId(ref.get());
    if (id == 0) {
        return;
    }
    if (auto found = CDAO3Sidososoite::FindById(id, 1, database)) {
        DO3Sidososoite::AssignRef(ref, found.get());
    } else {
        // Keeping the id would make the next save fail, because SaveAddress returns 1 for an id
        // whose row it cannot find.
        ref.reset();
    }
}

} // namespace

// ---- CBUS3Sidosdet

DO3Sidosdet* CBUS3Sidosdet::Party() {
    return dynamic_cast<DO3Sidosdet*>(GetDao()->GetDataObject());
}

CDAO3Sidosdet* CBUS3Sidosdet::PartyDao() {
    return static_cast<CDAO3Sidosdet*>(GetDao());
}

// The party's id goes straight into the object, but address ids go to the pending fields. An
// address thus keeps RecordId 0 until SaveAddress runs, which is how that method tells a new
// address from a stored one.
void CBUS3Sidosdet::AssignNewIds() {
    DO3Sidosdet* party = Party();
    if (party->RecordId == 0) {
        ReserveId(&party->RecordId);
    }
    for (auto [address, pending] : {std::pair{&party->PostalAddress, &pendingPostalId_},
                                    std::pair{&party->DeliveryAddress, &pendingDeliveryId_}}) {
        DO3Sidososoite* object = DO3Sidososoite::EnsureRef(*address);
        // A blank new address gets no id, and SaveAddress skips it by the same test. The two
        // conditions must stay in step, or an address would be appended with id 0.
        if (object->RecordId == 0 && object->IsBlank() == 0) {
            ReserveId(pending);
        }
    }
}

CDAO3Sidososoite& CBUS3Sidosdet::AddressDao() {
    TVEK3Database* database = GetDao()->GetTable()->Database;
    // The DAO is kept between saves but made anew when the party's table is on another database,
    // so that addresses are written to the same database as their party.
    if (addressDao_ == nullptr || addressDao_->GetTable()->Database != database) {
        addressDao_ = std::make_unique<CDAO3Sidososoite>(database);
    }
    return *addressDao_;
}

CDAO3Sidoslomake& CBUS3Sidosdet::LayoutDao() {
    TVEK3Database* database = GetDao()->GetTable()->Database;
    if (layoutDao_ == nullptr || layoutDao_->GetTable()->Database != database) {
        layoutDao_ = std::make_unique<CDAO3Sidoslomake>(database);
    }
    return *layoutDao_;
}

int CBUS3Sidosdet::SaveAddress(std::unique_ptr<DO3Sidososoite>& address, std::int32_t pendingId, bool& appended) {
    appended = false;
    DO3Sidososoite* object = address.get();
    // Only a new address is skipped for being blank. A stored one that the user has emptied goes
    // on to the update, so its row is kept with blank fields.
    if (object == nullptr || (object->RecordId == 0 && object->IsBlank() != 0)) {
        return 0;
    }
    TVEK3Table* table = AddressDao().GetTable();
    if (object->RecordId != 0) {
        // A stored address whose row has gone gives 1, which fails the whole save.
        return table->GotoId(object->RecordId) ? table->UpdateObject(object, 1) : 1;
    }
    // The id and the appended flag are set before the write, so Save can take the id back even
    // when the append itself fails or throws.
    object->RecordId = pendingId;
    appended = true;
    return table->AppendObject(object);
}

// The order of steps matters. Whether the id is fresh must be noted before the reservation fills
// RecordId, and the addresses are saved before the party so that their ids are set when the party
// row is written. Each step runs only if the one before gave 0.
int CBUS3Sidosdet::Save(std::uint8_t isNew) {
    CDAO3Sidosdet* dao = PartyDao();
    DO3Sidosdet* party = Party();
    // Clears what an earlier save left, so an id reserved then cannot be used a second time.
    pendingPostalId_ = 0;
    pendingDeliveryId_ = 0;
    // A new id has never been handed out, so nothing is stored under it yet.
    const bool freshId = party->RecordId == 0;
    // Ids come first, all in one reservation: none can be had inside the transaction.
    if (!ReserveNewIds()) {
        return 1;
    }
    TransactionGuard transaction(Database());
    if (!transaction.Begun()) {
        return 1;
    }
    bool postalAppended = false;
    bool deliveryAppended = false;
    int result = 1;
    try {
        result = SaveAddress(party->PostalAddress, pendingPostalId_, postalAppended);
        if (result == 0) {
            result = SaveAddress(party->DeliveryAddress, pendingDeliveryId_, deliveryAppended);
        }
        if (result == 0) {
            result = dao->Save(isNew);
        }
        if (result == 0) {
            // Only the first attempt of a new party appends. If it fails, the party keeps its
            // reserved id, so the retry no longer counts as fresh and takes the replacing path.
            result = freshId ? LayoutDao().AppendForParty(party->RecordId, LayoutsToStore())
                             : LayoutDao().ReplaceForParty(party->RecordId, LayoutsToStore());
        }
    } catch (const std::exception& error) {
        qCWarning(lcData) << "save of party" << party->RecordId << "failed:" << error.what();
        // Turning the exception into a result lets the transaction end as failed and the clean-up
        // below run.
        result = 1;
    }
    transaction.End(result);
    if (result != 0) {
        // A failed save leaves its tables in whatever state it stopped in;
        // the next one opens them afresh.
        addressDao_.reset();
        layoutDao_.reset();
        // The rolled-back addresses do not exist: the next save appends them again.
        if (postalAppended) {
            // If the id stayed at, say, 51, the next save would look for row 51 to update, not
            // find it and return 1.
            party->PostalAddress->RecordId = 0;
        }
        if (deliveryAppended) {
            party->DeliveryAddress->RecordId = 0;
        }
        // The open card keeps its lock on the stored row.
        TVEK3Table* table = dao->GetTable();
        // A party saved as new (isNew 1) has no stored row to lock. The row is sought again
        // because the cursor may have moved.
        if (isNew != 1 && table->VEKTable.State() == store::CursorState::Browse && table->GotoId(party->RecordId)) {
            try {
                table->VEKTable.Edit();
            } catch (const std::exception& error) {
                // Failing to get the lock back is only logged; the caller still gets the result of
                // the save.
                qCWarning(lcData) << "party" << party->RecordId << "not locked again:" << error.what();
            }
        }
    }
    return result;
}

// Only the party row decides the result. Once it is read, a missing reference or layout row still
// gives 0.
int CBUS3Sidosdet::Read() {
    if (const int result = CVEK3Business::Read(); result != 0) {
        return result;
    }
    LoadRoleReferences();
    LoadSharedReferences();
    LoadLayouts();
    return 0;
}

void CBUS3Sidosdet::LoadSharedReferences() {
    DO3Sidosdet* party = Party();
    TVEK3Database* database = Database();
    // Addresses differ from the references below: a missing address is dropped, while the others
    // keep their bare id.
    LoadAddress(party->PostalAddress, database);
    LoadAddress(party->DeliveryAddress, database);
    LoadOwnedById(party->InvoicingParty,
                  [database](std::int32_t id) { return CDAO3Sidosdet::FindById(id, 1, database); });
    LoadById(party->VatCode, [](std::int32_t id) { return ReadAlvkoodiById(id, 1); });
    LoadById(party->PaymentTerms, [](std::int32_t id) { return ReadMaksehtoById(id, 1); });
    LoadById(party->DeliveryTerms, [](std::int32_t id) { return ReadToimehtoById(id, 1); });
    LoadById(party->DeliveryMethod, [](std::int32_t id) { return ReadToimtapaById(id, 1); });
    LoadById(party->Currency, [](std::int32_t id) { return ReadValuuttaById(id, 1); });
    LoadById(party->Account, [](std::int32_t id) { return ReadKptiliById(id, 1); });
}

int CBUS3Sidosdet::Delete() {
    return MarkDeleted();
}

int CBUS3Sidosdet::UpdateKeyAndNumber(DO3Sidosdet* object) {
    TVEK3Table* table = GetDao()->GetTable();
    // A null object or a row that is not found gives 0, just like a successful update, so 0 does
    // not prove that something was written. Addresses and layouts are not touched here.
    if (object == nullptr || !table->LocateInt(table->KeyField, object->RecordId)) {
        return 0;
    }
    TransactionGuard transaction(Database());
    if (!transaction.Begun()) {
        return 1;
    }
    const int result = table->UpdateObject(object, 1);
    transaction.End(result);
    return result;
}

std::int32_t CBUS3Sidosdet::PeekNumber() {
    try {
        return CDAO3Numesarj::PeekNumber(NumberSeries());
    } catch (const std::exception& error) {
        qCWarning(lcData) << "number series" << NumberSeries() << "not read:" << error.what();
        // 0 tells the caller that no number could be read.
        return 0;
    }
}

int CBUS3Sidosdet::StoreUsedNumber(std::int32_t number) {
    TransactionGuard transaction(Database());
    if (!transaction.Begun()) {
        return 1;
    }
    const int result = CDAO3Numesarj::StoreUsedNumber(NumberSeries(), number) ? 1 : 0;
    transaction.End(result);
    return result;
}

// ---- CBUS3Asiakas

std::unique_ptr<CVEK3Dao> CBUS3Asiakas::NewDao() {
    return std::make_unique<CDAO3Asiakas>();
}

std::unique_ptr<CVEK3Dao> CBUS3Asiakas::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Asiakas>(std::move(table));
}

DO3Asiakas* CBUS3Asiakas::Customer() {
    return dynamic_cast<DO3Asiakas*>(Party());
}

std::vector<const DO3Lomake*> CBUS3Asiakas::LayoutsToStore() {
    std::vector<const DO3Lomake*> layouts;
    for (const auto& layout : Customer()->Layouts) {
        // The pointers are borrowed: the customer still owns the layouts, so the list must not
        // outlive them. A slot with id 0 has no layout chosen and gets no row.
        if (layout && layout->RecordId != 0) {
            layouts.push_back(layout.get());
        }
    }
    return layouts;
}

void CBUS3Asiakas::LoadRoleReferences() {
    DO3Asiakas* customer = Customer();
    TVEK3Database* database = Database();
    LoadOwnedById(customer->Group, [database](std::int32_t id) { return CDAO3Sidoslaji::FindById(id, 1, database); });
    LoadById(customer->Salesperson, [](std::int32_t id) { return ReadHenkkuntaById(id, 1); });
    LoadById(customer->District, [](std::int32_t id) { return ReadMyynpiiriById(id, 1); });
}

void CBUS3Asiakas::LoadLayouts() {
    DO3Asiakas* customer = Customer();
    const auto rows = CDAO3Sidoslomake::ListForParty(customer->RecordId, Database());
    for (int i = 0; i < rows->Count(); ++i) {
        const auto* row = rows->ItemAs<DO3Sidoslomake>(i);
        // A row whose TULOSTE matches no slot of the customer is passed over.
        std::unique_ptr<DO3Lomake>* ref = row != nullptr ? customer->LayoutOfKind(row->TULOSTE) : nullptr;
        if (ref == nullptr) {
            continue;
        }
        if (std::unique_ptr<DO3Lomake> layout(ReadLomakeById(row->LOMAKEID, 1)); layout) {
            DO3Lomake::AssignRef(*ref, layout.get(), row->TULOSTE);
        } else {
            // The form was not found, but its id is kept in an otherwise unfilled object.
            // LayoutsToStore takes any non-zero id, so the next save writes the link again instead
            // of losing it.
            DO3Lomake::EnsureRef(*ref, row->TULOSTE)->RecordId = row->LOMAKEID;
        }
    }
}

int CBUS3Asiakas::NumberSeries() const {
    return NumberSeriesId::Customer;
}

// The value is the inactive flag: 1 makes customers inactive, 0 active again. It runs over the
// rows the DAO's table currently shows, and the first failure stops the loop and ends the
// transaction as failed.
int CBUS3Asiakas::SetAllActiveFlag(std::int16_t value) {
    TVEK3Table* table = GetDao()->GetTable();
    TransactionGuard transaction(Database());
    if (!transaction.Begun()) {
        return 1;
    }
    int result = 0;
    // The DAO's own data object serves as the work buffer, so whatever party it held before the
    // call is overwritten.
    auto* work = static_cast<DO3Asiakas*>(GetDao()->GetDataObject());
    for (table->VEKTable.First(); result == 0 && !table->VEKTable.Eof(); table->VEKTable.Next()) {
        // The row is read in full before the flag changes, so that the update writes the other
        // fields back as they were.
        result = table->EditReadInto(work);
        if (result == 0) {
            work->Inactive = value != 0;
            result = table->UpdateObject(work, 0);
        }
    }
    transaction.End(result);
    return result;
}

// Sets the inactive flag, as in SetAllActiveFlag, on one customer and the customers invoiced
// through it, all in one transaction. An unknown customer number gives 1.
int CBUS3Asiakas::SetActiveFlagForBillingGroup(std::int32_t customerNumber, std::int16_t value) {
    auto* dao = static_cast<CDAO3Asiakas*>(GetDao());
    TVEK3Table* table = dao->GetTable();
    TransactionGuard transaction(Database());
    if (!transaction.Begun()) {
        return 1;
    }
    int result = dao->LocateCustomerNo(customerNumber) ? 0 : 1;
    auto* work = static_cast<DO3Asiakas*>(dao->GetDataObject());
    const auto setActive = [&] {
        result = table->EditReadInto(work);
        if (result == 0) {
            work->Inactive = value != 0;
            result = table->UpdateObject(work, 0);
        }
    };
    if (result == 0) {
        // Must be read while the table is still on the head customer; the loop below moves it to
        // the members.
        const std::int32_t head = table->GetIntField(QStringLiteral("SIDOSID"));
        setActive();
        // The group: SIDOSDET rows invoiced through the head customer.
        TDB3Sidosdet details(table->Database, true);
        details.ApplyIntFilter(QStringLiteral("LASKUSIDOSID"), head);
        for (details.VEKTable.First(); result == 0 && !details.VEKTable.Eof(); details.VEKTable.Next()) {
            const std::int32_t member = details.GetIntField(QStringLiteral("SIDOSID"));
            // The head may be its own invoicing party and is already done. A member with no row in
            // the customer table is skipped without an error: with head 5 and members 5, 8 and 9,
            // where 8 is no customer, rows 5 and 9 are each updated once.
            if (member != head && table->GotoId(member)) {
                setActive();
            }
        }
    }
    transaction.End(result);
    return result;
}

// ---- CBUS3Toimitta

std::unique_ptr<CVEK3Dao> CBUS3Toimitta::NewDao() {
    return std::make_unique<CDAO3Toimitta>();
}

std::unique_ptr<CVEK3Dao> CBUS3Toimitta::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Toimitta>(std::move(table));
}

DO3Toimitta* CBUS3Toimitta::Supplier() {
    return dynamic_cast<DO3Toimitta*>(Party());
}

std::vector<const DO3Lomake*> CBUS3Toimitta::LayoutsToStore() {
    const auto& layout = Supplier()->PurchaseLayout;
    // A supplier has one layout at most, so the list holds one borrowed pointer or none.
    if (layout && layout->RecordId != 0) {
        return {layout.get()};
    }
    return {};
}

void CBUS3Toimitta::LoadRoleReferences() {
    DO3Toimitta* supplier = Supplier();
    TVEK3Database* database = Database();
    LoadOwnedById(supplier->Group, [database](std::int32_t id) { return CDAO3Sidoslaji::FindById(id, 1, database); });
    // Forwarder and carrier are looked up as general parties, so they need not be suppliers
    // themselves.
    LoadOwnedById(supplier->Forwarder,
                  [database](std::int32_t id) { return CDAO3Sidosdet::FindById(id, 1, database); });
    LoadOwnedById(supplier->Carrier, [database](std::int32_t id) { return CDAO3Sidosdet::FindById(id, 1, database); });
}

void CBUS3Toimitta::LoadLayouts() {
    DO3Toimitta* supplier = Supplier();
    const auto row = CDAO3Sidoslomake::FindForParty(supplier->RecordId, DO3Toimitta::kLayoutKind, Database());
    // With no stored row, PurchaseLayout stays as the party read left it.
    if (!row) {
        return;
    }
    if (std::unique_ptr<DO3Lomake> layout(ReadLomakeById(row->LOMAKEID, 1)); layout) {
        DO3Lomake::AssignRef(supplier->PurchaseLayout, layout.get(), DO3Toimitta::kLayoutKind);
    } else {
        // As for customers, the id of a form that is not found is kept so that a save does not
        // drop the link.
        DO3Lomake::EnsureRef(supplier->PurchaseLayout, DO3Toimitta::kLayoutKind)->RecordId = row->LOMAKEID;
    }
}

int CBUS3Toimitta::NumberSeries() const {
    // Makes the base's PeekNumber and StoreUsedNumber work on the supplier series, apart from the
    // customers' numbers.
    return NumberSeriesId::Supplier;
}

} // namespace orvel
