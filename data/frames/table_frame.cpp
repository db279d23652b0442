/*
 * Ties one store cursor, VEKTable, to data objects: rows are found through the cursor, copied into
 * objects by ReadFields and written back by WriteFields. A table gets its database at
 * construction, either the one passed in or the one the process-wide provider returns, then needs
 * a table name before OpenTable. Edits and posts made for objects go through EditWithEvents and
 * PostWithEvents, which tell the user about a store error and rethrow it. The object methods turn
 * the outcome into a return value, 0 or an object for success and 1 or null for failure, while
 * OpenTable throws SilentAbort.
 */
#include "data/frames/table_frame.h"

#include "data/data_log.h"

#include "core/message_catalogue.h"
#include "data/frames/cursor_rows.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/cursor_totals.h"
#include "data/frames/repeated_fault.h"

#include <memory>
#include <utility>

namespace orvel {

namespace {
// A function-local static is built on first use, so a provider can be installed even while other
// files' globals are still being initialised.
std::function<TVEK3Database*()>& DatabaseProvider() {
    static std::function<TVEK3Database*()> provider;
    return provider;
}
} // namespace

namespace {
// Goes up when an installed provider is replaced, so a holder of something made from the old
// database can compare numbers. Installing A leaves 1, clearing it gives 2, and installing B after
// that leaves 2.
std::uint64_t g_defaultDatabaseGeneration = 1;
} // namespace

std::function<TVEK3Database*()> SetDefaultDatabaseProvider(std::function<TVEK3Database*()> provider) {
    // Installing the first provider changes nothing that was made: without one
    // no frame had a database.
    if (DatabaseProvider())
        ++g_defaultDatabaseGeneration;
    // The previous provider goes back to the caller, who can put it back later; doing so replaces
    // a provider too and raises the generation again.
    return std::exchange(DatabaseProvider(), std::move(provider));
}

const std::function<TVEK3Database*()>& DefaultDatabaseProvider() {
    return DatabaseProvider();
}

std::uint64_t DefaultDatabaseGeneration() {
    return g_defaultDatabaseGeneration;
}
// Asks the provider on every call and keeps nothing. Null means that no provider is installed or
// that the provider had no database to give.
TVEK3Database* DefaultDatabase() {
    return DatabaseProvider() ? DatabaseProvider()() : nullptr;
}

namespace {
// The user named by the store's lock-conflict text ("...\nUser: name"); empty
// when the store does not know who holds the row.
QString LockHolderUser(const QString& text) {
    const QString mark = QStringLiteral("User:");
    // The last mark counts, in case the text before it also contains "User:". From "Locked\nUser:
    // X1\nmore" the part after the mark is " X1\nmore", and its first line trimmed is "X1".
    const qsizetype at = text.lastIndexOf(mark);
    return at < 0 ? QString() : text.mid(at + mark.size()).section(u'\n', 0, 0).trimmed();
}
} // namespace

// The meaning of text depends on the code: for a key violation it is the caption that starts the
// sentence, for a locked row it is the store's message that may name the holder, and otherwise it
// is only logged.
void ShowTableEngineError(int code, const QString& text) {
    QString message;
    if (code == store::ErrorCode::KeyViolation) {
        message = text + QStringLiteral(" on jo olemassa !!!");
    } else if (code == store::ErrorCode::RecordLocked) {
        message = QStringLiteral("Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.");
        // Who holds the row tells the user whom to ask.
        if (const QString user = LockHolderUser(text); !user.isEmpty())
            message += QStringLiteral("\nKäyttäjä : ") + user;
    } else {
        // What the engine said is not Finnish: it goes to the log.
        qCWarning(lcData).noquote() << "engine error" << code << text;
        // When the box is held back for this code, the log line above is the only trace of the
        // error.
        if (!ShowFaultBoxNow(code))
            return;
        message = store::ErrorUserText(code);
    }
    CurrentPresenter().Show(QStringLiteral("Virhe"), message, MessageIcon::Error, MessageButtons::Ok);
}

TVEK3Table::TVEK3Table(TVEK3Database* database) {
    SetControlledCursor(&VEKTable);
    ClearNames();
    SetDatabase(database);
}

TVEK3Table::~TVEK3Table() {
    if (CloseOnDestroy == 1 && VEKTable.Active()) {
        // An exception leaving a destructor would end the program, so a failed close is only
        // logged.
        try {
            VEKTable.Close();
        } catch (...) {
            LogSwallowed("TVEK3Table", TableName);
        }
    }
}

void TVEK3Table::ClearNames() {
    KeyField.clear();
    CodeField.clear();
    Caption.clear();
    TableName.clear();
    ErrorFlag = 0;
    CloseOnDestroy = 1;
}

// Null selects the default database as it is at this moment. A provider installed later does not
// reach this table until SetDatabase is called again.
void TVEK3Table::SetDatabase(TVEK3Database* database) {
    Database = database != nullptr ? database : DefaultDatabase();
    VEKTable.SetConnection(Database != nullptr ? &Database->Connection() : nullptr);
}

void TVEK3Table::SetTableName(const QString& name) {
    TableName = name;
    VEKTable.SetTableName(name);
}

void TVEK3Table::SetIndexName(const QString& name) {
    VEKTable.SetIndexName(name);
}

bool TVEK3Table::TableExists() {
    // The cursor gets the name only when it has none and is closed, so a name already set on it is
    // kept.
    if (VEKTable.TableName().isEmpty() && !VEKTable.Active())
        VEKTable.SetTableName(TableName);
    return VEKTable.Exists();
}

// Does nothing on an open cursor. Otherwise the table is first ensured from its definition, if it
// has one, because the open below needs it to exist.
void TVEK3Table::OpenTable() {
    if (VEKTable.Active())
        return;
    try {
        // In the cursor's own schema: a table of another database (a report's
        // work table in memory) must not be made again in the data set's file.
        if (const store::TableDef* definition = TableDefinition(); definition != nullptr && Database != nullptr)
            Database->Connection().EnsureTable(*definition, VEKTable.SchemaName());
        VEKTable.Open();
    } catch (const std::exception& error) {
        const auto* storeError = dynamic_cast<const store::StoreError*>(&error);
        if (storeError != nullptr)
            qCWarning(lcData).noquote() << "opening" << TableName << "failed:" << storeError->message();
        ShowErrorMessage(kErrorCannotOpenDatabase,
                         TableName + QStringLiteral("\n") +
                             (storeError != nullptr ? storeError->Describe() : QString::fromUtf8(error.what())));
        // The user has already seen the message, so this exception only stops the caller's work.
        throw SilentAbort();
    }
}

void TVEK3Table::VEKTableEditError(const store::StoreError& error) {
    ShowTableEngineError(error.code(), error.message());
    ErrorFlag = 1;
}

void TVEK3Table::VEKTablePostError(const store::StoreError& error) {
    if (error.code() != store::ErrorCode::KeyViolation && error.code() != store::ErrorCode::RecordLocked)
        qCWarning(lcData).noquote() << TableName << "post failed:" << error.message();
    // The lock message is passed on because the holder's name is read from it; other codes get the
    // caption, which the key violation sentence begins with. The engine's own text would then be
    // lost, hence the separate log line above.
    ShowTableEngineError(error.code(), error.code() == store::ErrorCode::RecordLocked ? error.message() : Caption);
    ErrorFlag = 1;
}

void TVEK3Table::EditWithEvents() {
    try {
        VEKTable.Edit();
    } catch (const store::StoreError& error) {
        VEKTableEditError(error);
        // Rethrown so that the calling code learns that the edit failed; showing the message does
        // not settle the error.
        throw;
    }
}

void TVEK3Table::PostWithEvents() {
    try {
        VEKTable.Post();
    } catch (const store::StoreError& error) {
        VEKTablePostError(error);
        throw;
    }
}

std::unique_ptr<DA3OrvelDbObj> TVEK3Table::EditReadNew() {
    std::unique_ptr<DA3OrvelDbObj> object;
    const bool read = EditAndRead(
        VEKTable, [this] { EditWithEvents(); },
        [&] {
            object = CreateDataObject();
            ReadFields(object.get());
        });
    // A failure in ReadFields comes after the object was created, so it is dropped here and the
    // caller never gets a half-filled one.
    if (!read)
        object.reset();
    return object;
}

int TVEK3Table::EditReadInto(DA3OrvelDbObj* object) {
    const bool read = EditAndRead(
        VEKTable, [this] { EditWithEvents(); }, [&] { ReadFields(object); });
    // The helper's true becomes 0 and false becomes 1, the convention of the int-returning methods
    // here.
    return read ? 0 : 1;
}

// Reads the current row without putting it in edit mode. A failure is logged but not shown, and
// the caller sees null.
std::unique_ptr<DA3OrvelDbObj> TVEK3Table::ReadNew() {
    try {
        std::unique_ptr<DA3OrvelDbObj> object = CreateDataObject();
        ReadFields(object.get());
        return object;
    } catch (...) {
        LogSwallowed("ReadNew", TableName);
        return nullptr;
    }
}

int TVEK3Table::ReadInto(DA3OrvelDbObj* object) {
    try {
        ReadFields(object);
        return 0;
    } catch (...) {
        LogSwallowed("ReadInto", TableName);
        return 1;
    }
}

int TVEK3Table::AppendObject(DA3OrvelDbObj* object) {
    const bool appended = AppendRow(
        VEKTable, [&] { WriteFields(object); }, [this] { PostWithEvents(); });
    return appended ? 0 : 1;
}

// Only an editFirst of exactly 1 asks for EditWithEvents before the write; 0 and other values pass
// false to UpdateRow.
int TVEK3Table::UpdateObject(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    const bool updated = UpdateRow(
        VEKTable, editFirst == 1, [this] { EditWithEvents(); }, [&] { WriteFields(object); },
        [this] { PostWithEvents(); });
    return updated ? 0 : 1;
}

int TVEK3Table::DeleteRecord() {
    try {
        VEKTable.Delete();
        return 0;
    } catch (...) {
        LogSwallowed("DeleteRecord", TableName);
        return 1;
    }
}

QString TVEK3Table::GetFieldUpperText(const QString& field) {
    return VEKTable.FieldByName(field).AsString().toUpper();
}

bool TVEK3Table::GotoId(std::int32_t id) {
    return VEKTable.FindKey({id});
}

// Only the first count values are used, so count should match the number of fields listed in
// KeyField.
bool TVEK3Table::LocateKey(const store::Params& values, int count) {
    return VEKTable.Locate(KeyField, values.mid(0, count));
}

// Adds TILA = 0 to the search: field "X" with value 7 looks for "X;TILA" equal to {7, 0}, so a row
// with another TILA is passed over.
bool TVEK3Table::LocateActiveInt(const QString& field, std::int32_t value) {
    return VEKTable.Locate(field + QStringLiteral(";TILA"), {value, 0});
}

// The fields text must already join two names with a semicolon, in the order of the values, since
// TILA is added as the third.
bool TVEK3Table::LocateActiveInt2(const QString& fields, std::int32_t value1, std::int32_t value2) {
    return VEKTable.Locate(fields + QStringLiteral(";TILA"), {value1, value2, 0});
}

bool TVEK3Table::LocateActiveText(const QString& field, const QString& text) {
    return VEKTable.Locate(field + QStringLiteral(";TILA"), {text, 0}, store::LocateOptions{true, false});
}

// Uses the default locate options, unlike LocateActiveText, so the two may match text differently.
bool TVEK3Table::LocateActiveTextInt(const QString& fields, const QString& text, std::int32_t value) {
    return VEKTable.Locate(fields + QStringLiteral(";TILA"), {text, value, 0});
}

bool TVEK3Table::LocateInt(const QString& field, std::int32_t value) {
    return VEKTable.Locate(field, {value});
}

bool TVEK3Table::LocateText(const QString& field, const QString& text) {
    return VEKTable.Locate(field, {text}, store::LocateOptions{true, false});
}

bool TVEK3Table::LocateValues(const QString& fields, const store::Params& values, int count) {
    return VEKTable.Locate(fields, values.mid(0, count));
}

// Differs from LocateText in the second option, and gives no result: the caller can't tell from
// the call whether a row was found.
void TVEK3Table::LocatePartialText(const QString& field, const QString& text) {
    VEKTable.Locate(field, {text}, store::LocateOptions{true, true});
}

// The field name is ignored, as FindNearest takes only the value; the order the cursor is in
// decides what is near.
void TVEK3Table::GotoNearestInt(const QString&, std::int32_t value) {
    VEKTable.FindNearest({value});
}

void TVEK3Table::GotoNearestText(const QString&, const QString& text) {
    VEKTable.FindNearest({text});
}

bool TVEK3Table::SearchText(const QString& field, const QString& needle) {
    return ScanForText(VEKTable, this, needle, [&] { return GetFieldUpperText(field); });
}

// The same value is both ends of the range, which narrows the cursor to rows with that one key
// value.
void TVEK3Table::SetRangeInt(std::int32_t value) {
    VEKTable.SetRange({value}, {value});
}

void TVEK3Table::ApplyFilter(const QString& filter) {
    ApplyCursorFilter(VEKTable, filter);
}

void TVEK3Table::ApplyIntFilter(const QString& field, std::int32_t value) {
    ApplyFilter(IntFilterText(field, value));
}

void TVEK3Table::ClearFilter() {
    ClearCursorFilter(VEKTable);
}

void TVEK3Table::EmptyTableExclusive() {
    const bool wasOpen = VEKTable.Active();
    // The cursor lets go of the table before it is emptied, and is opened again only if it was
    // open to begin with.
    if (wasOpen)
        VEKTable.Close();
    Database->Connection().EmptyTable(VEKTable.TableName(), VEKTable.SchemaName());
    if (wasOpen)
        VEKTable.Open();
}

double TVEK3Table::SumFloatField(const QString& field) {
    try {
        return SumRoundedCents(VEKTable, field).Euros();
    } catch (...) {
        LogSwallowed("summing a field", VEKTable.TableName(), field);
        // A failed sum looks the same to the caller as a true total of zero; the log tells them
        // apart.
        return 0;
    }
}

std::int32_t TVEK3Table::GetIntField(const QString& field) {
    return VEKTable.FieldByName(field).AsInteger();
}

void TVEK3Table::SetIntField(const QString& field, std::int32_t value) {
    VEKTable.FieldByName(field).SetInteger(value);
}

// All or nothing: an empty table gives an empty list, while a single unreadable row gives null and
// discards the objects read so far. The cursor is moved and not put back, so after success it
// stands at the end.
std::unique_ptr<CVEK3Oblist> TVEK3Table::ReadAllObjects() {
    auto list = std::make_unique<CVEK3Oblist>();
    try {
        for (VEKTable.First(); !VEKTable.Eof(); VEKTable.Next()) {
            std::unique_ptr<DA3OrvelDbObj> object = ReadNew();
            // ReadNew catches and logs its own failures, so null has to be checked here; the catch
            // below covers moving the cursor and adding to the list.
            if (object == nullptr)
                return nullptr;
            list->Add(std::move(object));
        }
    } catch (...) {
        LogSwallowed("ReadAllObjects", TableName);
        return nullptr;
    }
    return list;
}

} // namespace orvel
