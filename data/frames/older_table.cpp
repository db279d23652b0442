/*
 * Wraps one table cursor for the older modules: it opens and creates the table, finds and filters
 * rows, and moves rows to and from record objects. The field rules come from the derived class
 * through CreateDataObject, ReadFields and WriteFields, while the edit, post and error steps
 * around them are kept here. A frame either owns its cursor, with a session and error handlers set
 * up in the constructor, or borrows one from a window and leaves those alone. Record methods that
 * return int give 0 for success and 1 for failure.
 */
#include "data/frames/older_table.h"

#include "data/data_log.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/frames/cursor_rows.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/database.h"
#include "data/frames/repeated_fault.h"
#include "data/session.h"
#include "platform/store/store_error.h"

namespace orvel {

namespace {

// A given database wins over the module number. Without one, 1 selects module 1 and every other
// number module 4.
TVEK1Database* ModuleOrDefault(TVEK1Database* database, int module) {
    if (database)
        return database;
    return module == 1 ? GetSession()->GetParadoxDatabase1() : GetSession()->GetParadoxDatabase4();
}

} // namespace

// For a key violation the text is the subject of the sentence, so callers pass a caption; for a
// lock it is searched for the table and user marks. Other codes ignore it.
QString OlderTableErrorText(int code, const QString& text) {
    if (code == store::ErrorCode::KeyViolation)
        return text + QStringLiteral(" on jo olemassa !!!");
    if (code == store::ErrorCode::OlderRecordLocked) {
        QString message = QStringLiteral("Tiedot käytössä !!!");
        const QString tableMark = QStringLiteral("Table:");
        const QString userMark = QStringLiteral("User:");
        const qsizetype table = text.indexOf(tableMark);
        const qsizetype user = text.indexOf(userMark);
        if (table >= 0 && user >= 0) {
            const qsizetype tableEnd = table + tableMark.size();
            // The cut runs from the end of "Table:" up to "User:", so it keeps the line break
            // between them: "Table: KOMMRIVI\nUser: U1" gives " KOMMRIVI\n" and then the user
            // label on its own line. If the marks come in reverse order, the length is held at 0
            // and the table part stays empty.
            message += QStringLiteral("\n\rTaulu     : ") +
                       text.mid(tableEnd, std::max<qsizetype>(0, user - tableEnd)) + QStringLiteral("Käyttäjä : ") +
                       text.mid(user + userMark.size());
        }
        return message;
    }
    return store::ErrorUserText(code);
}

void ShowParadoxTableError(int code, const QString& text) {
    // A fault held back by the repeat check still leaves a line in the log.
    if (!ShowFaultBoxNow(code)) {
        qCWarning(lcData).noquote() << "engine error" << code << "shown before:" << text;
        return;
    }
    CurrentPresenter().Show(QStringLiteral("Virhe"), OlderTableErrorText(code, text), MessageIcon::Error,
                            MessageButtons::Ok);
}

// The marks "Table:" and "User:" must stay as spelled here, since OlderTableErrorText finds the
// names by them.
void ShowRecordLocked(const QString& table, const QString& user) {
    ShowParadoxTableError(store::ErrorCode::OlderRecordLocked,
                          QStringLiteral("Record locked by another user.\nTable: %1\nUser: %2").arg(table, user));
}

// The owned component is in place before ClearNames, which reads it to decide on closing. Names
// and columns stay empty until the derived constructor calls InitNames.
TVEK1AFRTable::TVEK1AFRTable(QObject* owner)
    : QObject(owner), VEKTable(nullptr), ownComponent_(std::make_unique<OlderTableCursor>()) {
    VEKTable = ownComponent_.get();
    SetControlledCursor(VEKTable);
    ClearNames();
    InstallEvents();
    SetDatabase(ModuleOrDefault(nullptr, 1));
}

// Neither session nor error handlers are set, so the component goes on with those its window gave
// it.
TVEK1AFRTable::TVEK1AFRTable(OlderTableCursor* component) : QObject(nullptr), VEKTable(component) {
    SetControlledCursor(VEKTable);
    ClearNames();
    CloseOnDestroy = 0;
}

// A null database means module 4 here, unlike the owner constructor, which takes module 1.
TVEK1AFRTable::TVEK1AFRTable(TVEK1Database* database)
    : QObject(nullptr), VEKTable(nullptr), ownComponent_(std::make_unique<OlderTableCursor>()) {
    VEKTable = ownComponent_.get();
    SetControlledCursor(VEKTable);
    ClearNames();
    InstallEvents();
    SetDatabase(database);
}

TVEK1AFRTable::~TVEK1AFRTable() {
    if (CloseOnDestroy == 1 && VEKTable && VEKTable->Active()) {
        // An exception leaving a destructor would end the program, so a failed close is only
        // logged.
        try {
            // Closing drops an unposted edit or insert and releases the lock.
            VEKTable->Close();
        } catch (...) {
            LogSwallowed("TVEK1AFRTable", TableName);
        }
    }
}

// The handlers hold this frame's address; they are installed only on a component the frame owns.
void TVEK1AFRTable::InstallEvents() {
    VEKTable->OnEditError = [this](const store::StoreError& error) { VEKTableEditError(error); };
    VEKTable->OnPostError = [this](const store::StoreError& error) { VEKTablePostError(error); };
}

void TVEK1AFRTable::ClearNames() {
    KeyField.clear();
    Caption.clear();
    TableName.clear();
    ErrorFlag = 0;
    // A frame around a window's component never closes it, also when a module's
    // InitNames runs after the constructor has said so.
    CloseOnDestroy = ownComponent_ ? 1 : 0;
}

void TVEK1AFRTable::SetDatabase(TVEK1Database* database) {
    database = ModuleOrDefault(database, 4);
    VEKTable->SessionName = database->VEKSession()->SessionName();
    Database = database;
}

// An open table is left as it is. On failure the user sees the message here and SilentAbort ends
// the caller's work, so callers need no message of their own.
void TVEK1AFRTable::OpenTable() {
    if (VEKTable->Active())
        return;
    try {
        VEKTable->Open();
    } catch (const std::exception& error) {
        // Only a store error has a code and description; any other standard exception is shown by
        // its what() text.
        const auto* storeError = dynamic_cast<const store::StoreError*>(&error);
        if (storeError != nullptr)
            qCWarning(lcData).noquote() << "opening" << TableName << "failed:" << storeError->message();
        ShowErrorMessage(kErrorCannotOpenDatabase,
                         TableName + QStringLiteral("\n") +
                             (storeError ? storeError->Describe() : QString::fromUtf8(error.what())));
        throw SilentAbort();
    }
}

bool TVEK1AFRTable::TableExists() {
    // A closed component without a name would give Exists nothing to look for, so it takes the
    // module's name first.
    if (VEKTable->TableName().isEmpty() && !VEKTable->Active())
        VEKTable->SetTableName(TableName);
    return VEKTable->Exists();
}

void TVEK1AFRTable::SetTableName(const QString& name) {
    TableName = name;
    VEKTable->SetTableName(name);
}

void TVEK1AFRTable::SetIndexName(const QString& name) {
    VEKTable->SetIndexName(name);
}

// Returns 0 both for a table that was there already and for one just created.
int TVEK1AFRTable::CreateTableIfMissing() {
    try {
        if (!TableExists())
            VEKTable->CreateTable();
        return 0;
    } catch (...) {
        LogSwallowed("CreateTableIfMissing", TableName);
        return 1;
    }
}

// Passes the engine's own message on, because a lock error carries the table and user names in it.
void TVEK1AFRTable::VEKTableEditError(const store::StoreError& error) {
    ShowParadoxTableError(error.code(), error.message());
    ErrorFlag = 1;
}

// Passes the caption instead, so a duplicate key reads as the caption followed by "on jo olemassa
// !!!". ErrorFlag stays 1 until it is reset, as ClearNames does.
void TVEK1AFRTable::VEKTablePostError(const store::StoreError& error) {
    ShowParadoxTableError(error.code(), Caption);
    ErrorFlag = 1;
}

std::unique_ptr<DA3OrvelObj> TVEK1AFRTable::EditReadNew() {
    std::unique_ptr<DA3OrvelObj> object;
    const bool read = EditAndRead(
        *VEKTable, [this] { VEKTable->Edit(); },
        [&] {
            object = CreateDataObject();
            ReadFields(object.get());
        });
    // The move is needed: object is a named variable inside a conditional expression, and a
    // unique_ptr cannot be copied. On failure a partly filled object is destroyed and the caller
    // gets null.
    return read ? std::move(object) : nullptr;
}

// Reads without calling Edit, so the row is not locked for a later update; EditReadNew is the one
// for that.
std::unique_ptr<DA3OrvelObj> TVEK1AFRTable::ReadNew() {
    try {
        std::unique_ptr<DA3OrvelObj> object = CreateDataObject();
        ReadFields(object.get());
        return object;
    } catch (...) {
        LogSwallowed("ReadNew", TableName);
        return nullptr;
    }
}

int TVEK1AFRTable::EditReadInto(DA3OrvelObj* object) {
    const bool read = EditAndRead(
        *VEKTable, [this] { VEKTable->Edit(); }, [&] { ReadFields(object); });
    return read ? 0 : 1;
}

// Fields are moved one at a time, so after a return of 1 the object may hold a mix of new and
// earlier values.
int TVEK1AFRTable::ReadInto(DA3OrvelObj* object) {
    try {
        ReadFields(object);
        return 0;
    } catch (...) {
        LogSwallowed("ReadInto", TableName);
        return 1;
    }
}

int TVEK1AFRTable::AppendObject(DA3OrvelObj* object) {
    const bool appended = AppendRow(
        *VEKTable, [&] { WriteFields(object); }, [this] { VEKTable->Post(); });
    return appended ? 0 : 1;
}

void TVEK1AFRTable::SetBatchedAppends(bool on) {
    VEKTable->SetBatchedAppends(on);
}

// With batched appends on, a result of 0 from AppendObject is not the last word; check this one
// too.
int TVEK1AFRTable::FlushAppends() {
    try {
        VEKTable->FlushAppends();
        return 0;
    } catch (...) {
        LogSwallowed("writing appended rows", TableName);
        return 1;
    }
}

// Only editFirst 1 asks for Edit. Any other value is for a row already in edit state, for example
// after EditReadInto.
int TVEK1AFRTable::UpdateObject(DA3OrvelObj* object, std::uint8_t editFirst) {
    const bool updated = UpdateRow(
        *VEKTable, editFirst == 1, [this] { VEKTable->Edit(); }, [&] { WriteFields(object); },
        [this] { VEKTable->Post(); });
    return updated ? 0 : 1;
}

int TVEK1AFRTable::DeleteRecord() {
    try {
        VEKTable->Delete();
        return 0;
    } catch (...) {
        LogSwallowed("DeleteRecord", TableName);
        return 1;
    }
}

// The searches from here on catch nothing: a store error reaches the caller as an exception, not
// as false.
bool TVEK1AFRTable::GotoId(std::int32_t id) {
    return VEKTable->FindKey({id});
}

bool TVEK1AFRTable::GotoKeyText(const QString& text) {
    return VEKTable->FindKey({text});
}

// Compares only the first count key fields. With KeyField "TuoteID;LajiID" and count 1, TuoteID
// alone is matched against the first value.
bool TVEK1AFRTable::LocateKey(const store::Params& values, int count) {
    const QStringList fields = store::SplitFieldList(KeyField).mid(0, count);
    return VEKTable->Locate(fields, values.mid(0, count));
}

// Only the values are cut to count; the field list goes on whole, so it must name just as many
// fields.
bool TVEK1AFRTable::LocateValues(const QString& fields, const store::Params& values, int count) {
    return VEKTable->Locate(fields, values.mid(0, count));
}

bool TVEK1AFRTable::LocateInt(const QString& field, std::int32_t value) {
    return VEKTable->Locate(field, {value});
}

bool TVEK1AFRTable::LocateText(const QString& field, const QString& text) {
    return VEKTable->Locate(field, {text}, store::LocateOptions{true, false});
}

// The result of the search is dropped, so a caller that must know whether a row matched has to
// check the current row.
void TVEK1AFRTable::LocatePartialText(const QString& field, const QString& text) {
    VEKTable->Locate(field, {text}, store::LocateOptions{true, true});
}

// FindNearest gets the value alone; the field name has no influence on the search.
void TVEK1AFRTable::GotoNearestInt(const QString&, std::int32_t value) {
    VEKTable->FindNearest({value});
}

void TVEK1AFRTable::GotoNearestText(const QString&, const QString& text) {
    VEKTable->FindNearest({text});
}

bool TVEK1AFRTable::SearchText(const QString& field, const QString& needle) {
    // The field is looked up at each call, so the text is that of the row the scan stands on.
    return ScanForText(*VEKTable, this, needle, [&] { return VEKTable->FieldByName(field).AsString().toUpper(); });
}

void TVEK1AFRTable::SetRangeInt(std::int32_t value) {
    // Equal lower and upper bounds narrow the cursor to the rows of one key value.
    VEKTable->SetRange({value}, {value});
}

void TVEK1AFRTable::SetRangeText(const QString& text) {
    VEKTable->SetRange({text}, {text});
}

void TVEK1AFRTable::ApplyFilter(const QString& filter) {
    ApplyCursorFilter(*VEKTable, filter);
}

void TVEK1AFRTable::ApplyIntFilter(const QString& field, std::int32_t value) {
    ApplyFilter(IntFilterText(field, value));
}

void TVEK1AFRTable::ClearFilter() {
    ClearCursorFilter(*VEKTable);
}

double TVEK1AFRTable::GetFloatField(const QString& field) {
    return VEKTable->FieldByName(field).AsFloat();
}

std::int32_t TVEK1AFRTable::GetIntField(const QString& field) {
    return VEKTable->FieldByName(field).AsInteger();
}

QString TVEK1AFRTable::GetTextField(const QString& field) {
    return VEKTable->FieldByName(field).AsString();
}

void TVEK1AFRTable::SetIntField(const QString& field, std::int32_t value) {
    VEKTable->FieldByName(field).SetInteger(value);
}

void TVEK1AFRTable::SetTextField(const QString& field, const QString& value) {
    VEKTable->FieldByName(field).SetString(value);
}

// Positions count from 0 in the physical column order, so a column inserted in a layout shifts the
// meaning of every later position.
std::int32_t TVEK1AFRTable::IntAt(int i) const {
    return VEKTable->Fields(i).AsInteger();
}

double TVEK1AFRTable::FloatAt(int i) const {
    return VEKTable->Fields(i).AsFloat();
}

std::int16_t TVEK1AFRTable::ShortAt(int i) const {
    // Keeps the low 16 bits only: a stored 70000 comes back as 4464.
    return static_cast<std::int16_t>(VEKTable->Fields(i).AsInteger());
}

QString TVEK1AFRTable::TextAt(int i) const {
    return VEKTable->Fields(i).AsString();
}

int TVEK1AFRTable::DateAt(int i) const {
    return VEKTable->Fields(i).AsDate();
}

// The setters change the current row's edit buffer; the row needs Edit or Append before and Post
// after.
void TVEK1AFRTable::SetIntAt(int i, std::int32_t value) {
    VEKTable->Fields(i).SetInteger(value);
}

void TVEK1AFRTable::SetFloatAt(int i, double value) {
    VEKTable->Fields(i).SetFloat(value);
}

void TVEK1AFRTable::SetShortAt(int i, std::int16_t value) {
    VEKTable->Fields(i).SetInteger(value);
}

void TVEK1AFRTable::SetTextAt(int i, const QString& value) {
    VEKTable->Fields(i).SetString(value);
}

void TVEK1AFRTable::SetDateAt(int i, int dayNumber) {
    VEKTable->Fields(i).SetDate(dayNumber);
}

} // namespace orvel
