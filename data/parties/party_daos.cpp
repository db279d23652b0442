/*
 * Keeps one customer or supplier object in step with two rows of the same id: the role row in the
 * DAO's own table and the SIDOSDET row in a second module. Instance methods work on the DAO's
 * table; Read and Save let the base handle the role row first and go on to SIDOSDET only when that
 * succeeded. The static finders and setters build table modules of their own, so they leave the
 * cursor of an open DAO where it is. The setters and AddToBalance change the row through
 * UpdateCurrentRow, which settles whose transaction the write belongs to.
 */
#include "data/parties/party_daos.h"

#include "core/message_catalogue.h"
#include "data/data_log.h"
#include "data/frames/transaction_guard.h"

#include <QLoggingCategory>

#include <exception>
#include <optional>

namespace orvel {

namespace {

// Locks the current row of the table for a one-column update; the lock error
// has been shown when it throws.
void EditShowingErrors(TVEK3Table& table) {
    try {
        table.VEKTable.Edit();
    } catch (const store::StoreError& error) {
        table.VEKTableEditError(error);
        // Showing the message does not end the failure: the rethrow keeps the caller from filling
        // and posting a row that is not in edit state.
        throw;
    }
}

void PostShowingErrors(TVEK3Table& table) {
    try {
        table.VEKTable.Post();
    } catch (const store::StoreError& error) {
        table.VEKTablePostError(error);
        throw;
    }
}

// Runs on the failure path, so nothing may be thrown from here: an exception would leave
// UpdateCurrentRow before it sets its result and ends its transaction. The state is checked
// because a failed lock leaves no edit to cancel.
void CancelPartyEditQuietly(TVEK3Table& table) {
    try {
        if (table.VEKTable.State() == store::CursorState::Edit) {
            table.VEKTable.Cancel();
        }
    } catch (...) {
        LogSwallowed("Cancel", table.VEKTable.TableName());
    }
}

// Runs an edit of the table's current row: inside the caller's transaction when
// one is open and joinOpen is set, else in one of its own. 0 written, 1 failed
// (the edit cancelled, a transaction of its own rolled back); a transaction
// that is open while joinOpen is not set gives 1 and is left alone.
template <typename Edit> int UpdateCurrentRow(TVEK3Table& table, bool joinOpen, Edit&& edit) {
    TVEK3Database* database = table.Database;
    // Stays empty when the caller's transaction is joined, so the End below is reached only for a
    // transaction begun here.
    std::optional<TransactionGuard> own;
    if (!database->InTransaction()) {
        own.emplace(database);
        if (!own->Begun()) {
            return 1;
        }
    } else if (!joinOpen) {
        return 1;
    }
    int result = 0;
    try {
        EditShowingErrors(table);
        edit();
        PostShowingErrors(table);
    } catch (const std::exception& error) {
        qCWarning(lcData) << "update of" << table.TableName << "failed:" << error.what();
        CancelPartyEditQuietly(table);
        result = 1;
    }
    // End gets the result to choose between commit and rollback. In a joined transaction nothing
    // is ended here, so a caller that gets 1 has to roll back itself.
    if (own) {
        own->End(result);
    }
    return result;
}

} // namespace

// ---- CDAO3Sidosdet

TDB3Sidosdet* CDAO3Sidosdet::Details() {
    // Made once and then reused, so reads and saves through this DAO move the same SIDOSDET
    // cursor; its position does not survive the next call.
    if (!details_) {
        details_ = std::make_unique<TDB3Sidosdet>(GetTable()->Database, true);
    }
    return details_.get();
}

int CDAO3Sidosdet::Read() {
    if (const int result = CVEK3Dao::Read(); result != 0) {
        return result;
    }
    auto* object = dynamic_cast<DO3Sidosdet*>(GetDataObject());
    if (ReadDetails(object) != 0) {
        // The base read has already filled the role columns; clearing drops them, so that a party
        // with only half of its data is not taken for a whole one.
        object->Clear();
        return 1;
    }
    return 0;
}

int CDAO3Sidosdet::Save(std::uint8_t isNew) {
    if (const int result = CVEK3Dao::Save(isNew); result != 0) {
        return result;
    }
    // A failure here comes after the role row was written, so only a rollback of the surrounding
    // transaction takes that row back.
    return WriteDetails(dynamic_cast<DO3Sidosdet*>(GetDataObject()));
}

int CDAO3Sidosdet::ReadDetails(DO3Sidosdet* object) {
    if (object == nullptr || !Details()->GotoId(object->RecordId)) {
        return 1;
    }
    return Details()->ReadInto(object);
}

int CDAO3Sidosdet::WriteDetails(DO3Sidosdet* object) {
    if (object == nullptr) {
        return 1;
    }
    // The choice rests on whether the row exists, not on isNew, so an existing party that lacks
    // its SIDOSDET row gets one at its next save.
    if (Details()->GotoId(object->RecordId)) {
        return Details()->UpdateObject(object, 1);
    }
    return Details()->AppendObject(object);
}

int CDAO3Sidosdet::AddToBalance(std::int32_t partyId, double amount) {
    TDB3Sidosdet table(nullptr, true);
    if (!table.GotoId(partyId)) {
        return 0;
    }
    DO3Sidosdet work;
    return UpdateCurrentRow(table, true, [&] {
        // Read after the row is locked, so the amount is added to the current balance and not to
        // an older one: 100.00 stored and -25.00 given writes 75.00.
        table.ReadBalance(&work);
        work.SALDO += amount;
        table.WriteBalance(&work);
    });
}

std::unique_ptr<DO3Sidosdet> CDAO3Sidosdet::FindById(std::int32_t partyId, std::uint8_t showMessage,
                                                     TVEK3Database* database) {
    TDB3Sidosdet table(database, true);
    std::unique_ptr<DO3Sidosdet> found;
    if (table.GotoId(partyId)) {
        found = ReadNewAs<DO3Sidosdet>(table);
    }
    if (!found && showMessage == 1) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Tietoa ei löydy"));
    }
    return found;
}

// ---- CDAO3Asiakas

std::unique_ptr<TVEK3Table> CDAO3Asiakas::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Asiakas>(database, true);
}

std::unique_ptr<DO3Asiakas> CDAO3Asiakas::ReadCurrent() {
    std::unique_ptr<DO3Asiakas> object = ReadNewAs<DO3Asiakas>(*GetTable());
    // AttachDetails takes the object over and gives it back only with its details, so a customer
    // without a SIDOSDET row comes out as null.
    return AttachDetails(std::move(object), *Details());
}

bool CDAO3Asiakas::LocateCustomerNo(std::int32_t number) {
    return GetTable()->LocateInt(QStringLiteral("ASIAKASNO"), number);
}

std::int32_t CDAO3Asiakas::CurrentGroupCode() {
    // The cast is unchecked: the DAO's table must be a TDB3Asiakas, as NewTable builds it, also
    // when the table was handed to the constructor.
    return static_cast<TDB3Asiakas*>(GetTable())->CurrentGroupCode();
}

int CDAO3Asiakas::SetShowMemoOnOrder(std::int32_t partyId, bool on) {
    return SetCustomerFlag(partyId, 1, on);
}

int CDAO3Asiakas::SetHasContractPrices(std::int32_t partyId, bool on) {
    return SetCustomerFlag(partyId, 2, on);
}

int CDAO3Asiakas::SetCustomerFlag(std::int32_t partyId, std::int32_t mask, bool on) {
    TDB3Asiakas table(nullptr, true);
    if (!table.GotoId(partyId)) {
        return 1;
    }
    DO3Asiakas work;
    return UpdateCurrentRow(table, false, [&] {
        // WriteOptions writes the whole set of flags, so they are read first, under the lock;
        // otherwise the flags not being set would be lost.
        table.ReadOptions(&work);
        // Just single bits pass. Mask 4 reaches bit 2, while mask 3 gives a null flag: the row is
        // then written back with no flag changed and the result is still 0.
        const bool settable = mask == 1 || mask == 2 || mask == 4 || mask == 8 || mask == 16 || mask == 32;
        if (bool* flag = settable ? work.Flags.ByMask(mask) : nullptr) {
            *flag = on;
        }
        table.WriteOptions(&work);
    });
}

std::unique_ptr<DO3Asiakas> CDAO3Asiakas::FindById(std::int32_t partyId, std::uint8_t showMessage,
                                                   TVEK3Database* database) {
    TDB3Asiakas table(database, true);
    std::unique_ptr<DO3Asiakas> found;
    if (table.GotoId(partyId)) {
        found = ReadNewAs<DO3Asiakas>(table);
        TDB3Sidosdet details(database, true);
        // A null object passes through AttachDetails as null, and a missing SIDOSDET row gives
        // null too, so both end in the not-found message below.
        found = AttachDetails(std::move(found), details);
    }
    if (!found && showMessage == 1) {
        ShowErrorMessage(kErrorCustomerNotFound, QString());
    }
    return found;
}

// ---- CDAO3Toimitta

std::unique_ptr<TVEK3Table> CDAO3Toimitta::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Toimitta>(database, true);
}

std::unique_ptr<DO3Toimitta> CDAO3Toimitta::ReadCurrent() {
    std::unique_ptr<DO3Toimitta> object = ReadNewAs<DO3Toimitta>(*GetTable());
    return AttachDetails(std::move(object), *Details());
}

void CDAO3Toimitta::ReadCurrentInto(DO3Toimitta* object) {
    // Unlike Read, this does not clear the object when the SIDOSDET row is missing: the role
    // columns stay filled, and the caller is not told.
    if (object != nullptr && GetTable()->ReadInto(object) == 0) {
        ReadDetails(object);
    }
}

bool CDAO3Toimitta::LocateSupplierNo(std::int32_t number) {
    return GetTable()->LocateInt(QStringLiteral("TOIMITTANO"), number);
}

int CDAO3Toimitta::SetShowMemoOnOrder(std::int32_t partyId, bool on) {
    TDB3Toimitta table(nullptr, true);
    if (!table.GotoId(partyId)) {
        return 1;
    }
    DO3Toimitta work;
    // Refuses to join an open transaction, as the customer's setter does; with one fixed flag
    // there is no mask to check.
    return UpdateCurrentRow(table, false, [&] {
        table.ReadOptions(&work);
        work.Flags.ShowMemoOnOrder = on;
        table.WriteOptions(&work);
    });
}

std::unique_ptr<DO3Toimitta> CDAO3Toimitta::FindById(std::int32_t partyId, std::uint8_t showMessage,
                                                     TVEK3Database* database) {
    TDB3Toimitta table(database, true);
    std::unique_ptr<DO3Toimitta> found;
    if (table.GotoId(partyId)) {
        found = ReadNewAs<DO3Toimitta>(table);
        TDB3Sidosdet details(database, true);
        found = AttachDetails(std::move(found), details);
    }
    if (!found && showMessage == 1) {
        ShowErrorMessage(kErrorSupplierNotFound, QString());
    }
    return found;
}

} // namespace orvel
