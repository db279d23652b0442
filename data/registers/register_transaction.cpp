/*
 * Runs register reads and writes through one DAO. Single-row reads go straight to the Do
 * operations, while writes pass through InTransaction, which begins a database transaction, calls
 * the DAO or a Do operation, and ends the transaction with the result. Work that a derived class
 * adds in DoInsert or DoUpdate therefore belongs to the same transaction. Insert makes sure the
 * object has a record id before its transaction begins.
 */
#include "data/registers/register_transaction.h"

#include "data/data_log.h"

#include "data/registers/register_tables_base.h"

namespace orvel {

void ShowExceptionMessage(const std::exception& error) {
    // A store error is also logged with its code, and its message box text comes from Describe;
    // other exceptions show what() read as UTF-8.
    if (const auto* storeError = dynamic_cast<const store::StoreError*>(&error)) {
        qCWarning(lcData).noquote() << "engine error" << storeError->code() << storeError->message();
        ShowPlainMessage(storeError->Describe());
    } else {
        ShowPlainMessage(QString::fromUtf8(error.what()));
    }
}

TO4Transaction::TO4Transaction(TVEK3Table* table) : ownDao_(TO4Transaction::CreateDao(table)) {
    Dao = ownDao_.get();
}

TO4Transaction::TO4Transaction(QO4Dao& dao) : Dao(&dao) {}

TO4Transaction::~TO4Transaction() {
    // Only a borrowed DAO has its table closed here; an own one is freed by ownDao_. Everything is
    // caught because an exception leaving a destructor would end the program.
    if (!ownDao_ && Dao != nullptr) {
        try {
            Dao->CloseTable();
        } catch (...) {
            LogSwallowed("closing the borrowed table", Dao->Table != nullptr ? Dao->Table->TableName : QString());
        }
    }
}

std::unique_ptr<QO4Dao> TO4Transaction::CreateDao(TVEK3Table* table) {
    return std::make_unique<QO4Dao>(table);
}

TVEK3Database* TO4Transaction::Db() const {
    TVEK3Database* database = Dao != nullptr && Dao->Table != nullptr ? Dao->Table->Database : nullptr;
    return database != nullptr ? database : DefaultDatabase();
}

void TO4Transaction::CancelEdit() {
    store::Cursor& cursor = Dao->Table->VEKTable;
    // A closed or browsing table has nothing pending, so the call then does nothing.
    if (cursor.Active() && cursor.State() != store::CursorState::Browse) {
        cursor.Cancel();
    }
}

std::unique_ptr<DA3OrvelDbObj> TO4Transaction::ReadForEdit() {
    return DoReadForEdit();
}

std::unique_ptr<DA3OrvelDbObj> TO4Transaction::ReadCurrent() {
    return DoReadCurrent();
}

int TO4Transaction::ReadInto(DA3OrvelDbObj* object) {
    return DoReadInto(object);
}

std::unique_ptr<CVEK3Oblist> TO4Transaction::ReadAll() {
    return Dao->ReadAll();
}

void TO4Transaction::EnsureId(DA3OrvelDbObj* object) {
    if (object->RecordId == 0) {
        object->RecordId = Db()->NewRecordId();
    }
}

template <typename Write> int TO4Transaction::InTransaction(Write write) {
    TVEK3Database* database = Db();
    // A transaction open before the call is someone else's and is never ended
    // here; one that BeginTransaction opened before it threw is.
    const bool wasOpen = database->InTransaction();
    bool begun = false;
    try {
        // Set before the call, not after it, so that the handlers know to roll back even when
        // BeginTransaction itself throws.
        begun = !wasOpen;
        if (!database->BeginTransaction()) {
            return 1;
        }
        const int result = write();
        // A write that returns 1 without throwing comes here too, so its result decides how the
        // transaction ends. If this call throws, the handlers try once more with 1.
        database->EndTransaction(result);
        return result;
    } catch (const std::exception& error) {
        LogSwallowed("InTransaction", Dao->Table->TableName);
        if (begun) {
            // A failed rollback is only logged, so the message shown afterwards is still about the
            // first error.
            try {
                database->EndTransaction(1);
            } catch (...) {
                LogSwallowed("InTransaction", Dao->Table->TableName);
            }
        }
        ShowExceptionMessage(error);
        return 1;
    } catch (...) {
        LogSwallowed("InTransaction", Dao->Table->TableName);
        // Not one of ours: rolled back all the same, shown with no text of its own.
        if (begun) {
            try {
                database->EndTransaction(1);
            } catch (...) {
                LogSwallowed("InTransaction", Dao->Table->TableName);
            }
        }
        ShowPlainMessage(QString());
        return 1;
    }
}

int TO4Transaction::Insert(DA3OrvelDbObj* object) {
    try {
        EnsureId(object);
    } catch (const std::exception& error) {
        LogSwallowed("taking a record id", Dao->Table != nullptr ? Dao->Table->TableName : QString());
        ShowExceptionMessage(error);
        return 1;
    }
    // No exception, but no id either: stopping here keeps a row with the id 0 from being inserted.
    if (object->RecordId == 0) {
        return 1;
    }
    return InTransaction([&] { return DoInsert(object); });
}

int TO4Transaction::Update(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    return InTransaction([&] { return DoUpdate(object, editFirst); });
}

int TO4Transaction::Delete() {
    return InTransaction([&] { return Dao->Delete(); });
}

int TO4Transaction::MarkDeleted() {
    return InTransaction([&] { return Dao->MarkDeleted(); });
}

std::unique_ptr<DA3OrvelDbObj> TO4Transaction::DoReadForEdit() {
    return Dao->ReadForEdit();
}

int TO4Transaction::DoInsert(DA3OrvelDbObj* object) {
    return Dao->Insert(object);
}

std::unique_ptr<DA3OrvelDbObj> TO4Transaction::DoReadCurrent() {
    return Dao->ReadCurrent();
}

int TO4Transaction::DoReadInto(DA3OrvelDbObj* object) {
    return Dao->ReadInto(object);
}

int TO4Transaction::DoUpdate(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    return Dao->Update(object, editFirst);
}

} // namespace orvel
