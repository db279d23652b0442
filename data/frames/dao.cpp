/*
 * Joins one table to one data object and carries rows between them. Both are made on first use,
 * and the object comes from the table, so GetDataObject may create the table as well. Read and
 * Save work through the object, while the locating methods and StoreIntField act on the table
 * directly. Apart from AttachDatabase, which opens the table, these methods leave opening to
 * others.
 */
#include "data/frames/dao.h"

#include "data/data_log.h"

#include "data/session.h"

namespace orvel {

CVEK3Dao::CVEK3Dao() = default;

// table_ is read from ownTable_ after the move, which needs ownTable_ declared before table_.
CVEK3Dao::CVEK3Dao(std::unique_ptr<TVEK3Table> table) : ownTable_(std::move(table)), table_(ownTable_.get()) {}

CVEK3Dao::CVEK3Dao(TVEK3Table& table) : table_(&table) {}

CVEK3Dao::CVEK3Dao(TVEK3Database* database) : database_(database) {}

CVEK3Dao::~CVEK3Dao() {
    // The data object goes before the table. The store writes through at every
    // post and commit: nothing is held back that would need flushing here.
    dataObject_.reset();
}

int CVEK3Dao::Read() {
    DA3OrvelDbObj* object = GetDataObject();
    if (object == nullptr)
        return 1;
    // Cleared before the read so that no old values linger, and again after a failed one so that a
    // half-read row is not taken for data.
    object->Clear();
    const int result = GetTable()->EditReadInto(object);
    if (result != 0)
        object->Clear();
    return result;
}

int CVEK3Dao::Save(std::uint8_t isNew) {
    DA3OrvelDbObj* object = GetDataObject();
    if (object == nullptr)
        return 1;
    // Exactly 1 appends; any other value updates the current row.
    if (isNew == 1)
        return GetTable()->AppendObject(object);
    return GetTable()->UpdateObject(object, 0);
}

int CVEK3Dao::Delete() {
    return GetTable()->DeleteRecord();
}

QString CVEK3Dao::GetCodeFieldName() {
    return GetTable()->CodeField;
}

// Gives the same column as GetCodeFieldName, so with this body LocateActiveName searches the code
// field.
QString CVEK3Dao::GetNameFieldName() {
    return GetTable()->CodeField;
}

TVEK3Table* CVEK3Dao::GetTable() {
    // A table handed to the constructor wins; otherwise one is made on the given database, or on
    // the session's when that is null.
    if (table_ == nullptr) {
        TVEK3Database* database = database_ != nullptr ? database_ : GetSession()->GetDatabase();
        ownTable_ = NewTable(database);
        table_ = ownTable_.get();
    }
    return table_;
}

DA3OrvelDbObj* CVEK3Dao::GetDataObject() {
    if (!dataObject_)
        dataObject_ = GetTable()->CreateDataObject();
    return dataObject_.get();
}

// Null means the session's database. The table ends up open even if it was closed before the call.
void CVEK3Dao::AttachDatabase(TVEK3Database* database) {
    TVEK3Table* table = GetTable();
    // A table stays on the connection it was opened with; rebinding needs a reopen.
    if (table->VEKTable.Active())
        table->VEKTable.Close();
    table->SetDatabase(database != nullptr ? database : GetSession()->GetDatabase());
    table->OpenTable();
}

void CVEK3Dao::GotoNearestCodeText(const QString& text) {
    GetTable()->GotoNearestText(GetCodeFieldName(), text);
}

void CVEK3Dao::GotoNearestCodeInt(std::int32_t value) {
    GetTable()->GotoNearestInt(GetCodeFieldName(), value);
}

void CVEK3Dao::LocateCodeText(const QString& text) {
    GetTable()->LocateText(GetCodeFieldName(), text);
}

void CVEK3Dao::LocateCodeInt(std::int32_t value) {
    GetTable()->LocateInt(GetCodeFieldName(), value);
}

bool CVEK3Dao::LocateActiveName(const QString& text) {
    return GetTable()->LocateActiveText(GetNameFieldName(), text);
}

bool CVEK3Dao::LocateInt(const QString& field, std::int32_t value) {
    return GetTable()->LocateInt(field, value);
}

// The result is reversed against LocateInt: false means stored, true means failed. Edit and Post
// errors go first to the table's own handlers and are then rethrown, so the outer catch alone
// logs, cancels and sets the result.
bool CVEK3Dao::StoreIntField(const QString& field, std::int32_t value) {
    TVEK3Table* table = GetTable();
    store::Cursor& cursor = table->VEKTable;
    try {
        try {
            cursor.Edit();
        } catch (const store::StoreError& error) {
            table->VEKTableEditError(error);
            throw;
        }
        table->SetIntField(field, value);
        try {
            cursor.Post();
        } catch (const store::StoreError& error) {
            table->VEKTablePostError(error);
            throw;
        }
        return false;
    } catch (...) {
        LogSwallowed("StoreIntField", table->TableName);
        try {
            // A failed SetIntField or Post can leave the row in edit, and so locked; an error from
            // the cancel itself is logged and the result is still true.
            if (cursor.State() == store::CursorState::Edit)
                cursor.Cancel();
        } catch (...) {
            LogSwallowed("StoreIntField", table->TableName);
        }
        return true;
    }
}

// For state 0 the text is the state column's name followed by " = 0", all in parentheses.
QString CVEK3Dao::MakeStatusFilter(std::int32_t state) {
    return QStringLiteral("(%1 = %2)").arg(QLatin1String(kStateColumn)).arg(state);
}

} // namespace orvel
