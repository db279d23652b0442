/*
 * Wraps one table cursor, VEKTable, for code that works with whole data objects or with named
 * fields. Locate, search and move calls place the cursor, and the read, edit and delete calls that
 * follow act on that row. Edits and posts pass through handlers that show the engine's error,
 * after which the object-level methods turn the exception into null or 1. The connection and the
 * table name must be set before OpenTable. The two scans that can take long, SearchText and
 * SumFloatField, hold a Busy object meanwhile.
 */
#include "data/table_frame.h"

#include "core/message_catalogue.h"
#include "core/money.h"

#include <memory>

namespace orvel {

namespace {
// A function-local static is built at its first use, so the hook can be set whatever order the
// program's other statics are built in.
std::function<void(bool)>& WaitCursorHook() {
    static std::function<void(bool)> hook;
    return hook;
}
std::function<TVEK3Database*()>& DatabaseProvider() {
    static std::function<TVEK3Database*()> provider;
    return provider;
}
} // namespace

// Replaces the earlier hook; an empty function turns it off, since Busy tests the hook before
// calling it.
void SetWaitCursorHook(std::function<void(bool)> hook) {
    WaitCursorHook() = std::move(hook);
}
void SetDefaultDatabaseProvider(std::function<TVEK3Database*()> provider) {
    DatabaseProvider() = std::move(provider);
}
// The first parentheses fetch the stored provider, the second run it. The result is null while no
// provider is set, and a SetDatabase(nullptr) then leaves the cursor without a connection.
TVEK3Database* DefaultDatabase() {
    return DatabaseProvider() ? DatabaseProvider()() : nullptr;
}

// The text is used for a key violation alone, where it begins the sentence: "Asiakas" gives
// "Asiakas on jo olemassa !!!". Codes without a case of their own show just their number.
void ShowTableEngineError(int code, const QString& text) {
    QString message;
    if (code == store::ErrorCode::KeyViolation)
        message = text + QStringLiteral(" on jo olemassa !!!");
    else if (code == store::ErrorCode::RecordLocked)
        message = QStringLiteral("Tiedot toisen käyttäjän käytössä !!!\nYritä kohta uudelleen.");
    else
        message = QString::number(code);
    CurrentPresenter().Show(QStringLiteral("Virhe"), message, MessageIcon::Error, MessageButtons::Ok);
}

// Hourglass and detached controls for the length of a scan.
class TVEK3Table::Busy {
public:
    explicit Busy(DataControls* controls) : controls_(controls) {
        if (WaitCursorHook())
            WaitCursorHook()(true);
        if (controls_ != nullptr)
            controls_->DisableControls();
    }
    // May run twice, once from the scan and once from the destructor; the flag makes the second
    // call return at once, so one DisableControls is matched by one EnableControls.
    void Release() {
        if (released_)
            return;
        released_ = true;
        if (controls_ != nullptr)
            controls_->EnableControls();
        if (WaitCursorHook())
            WaitCursorHook()(false);
    }
    // Ends the busy state when an exception leaves a scan before its own Release call.
    ~Busy() { Release(); }

private:
    DataControls* controls_;
    bool released_ = false;
};

TVEK3Table::TVEK3Table(TVEK3Database* database) {
    ClearNames();
    SetDatabase(database);
}

// An exception leaving a destructor would end the program, so a failed close is swallowed.
TVEK3Table::~TVEK3Table() {
    if (CloseOnDestroy == 1 && VEKTable.Active()) {
        try {
            VEKTable.Close();
        } catch (...) {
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

// A name the cursor already has wins; TableName is copied to it when it has none and is closed.
bool TVEK3Table::TableExists() {
    if (VEKTable.TableName().isEmpty() && !VEKTable.Active())
        VEKTable.SetTableName(TableName);
    return VEKTable.Exists();
}

void TVEK3Table::OpenTable() {
    if (VEKTable.Active())
        return;
    try {
        // The table is ensured before Open, and just when it has a definition and a database is
        // set.
        if (const store::TableDef* definition = TableDefinition(); definition != nullptr && Database != nullptr)
            Database->Connection().EnsureTable(*definition);
        VEKTable.Open();
    } catch (const std::exception& error) {
        const auto* storeError = dynamic_cast<const store::StoreError*>(&error);
        ShowErrorMessage(13, TableName + QStringLiteral("\n") +
                                 (storeError != nullptr ? storeError->message() : QString::fromUtf8(error.what())));
        // The user has seen the reason by now, so SilentAbort takes the place of the original
        // exception and stops the caller.
        throw SilentAbort();
    }
}

void TVEK3Table::VEKTableEditError(const store::StoreError& error) {
    ShowTableEngineError(error.code(), error.message());
    ErrorFlag = 1;
}

// Passes Caption, not the engine's text, so a duplicate key is reported under the name the user
// knows. ErrorFlag stays 1 after a later successful post; ClearNames sets it back.
void TVEK3Table::VEKTablePostError(const store::StoreError& error) {
    ShowTableEngineError(error.code(), Caption);
    ErrorFlag = 1;
}

// Shows the error, then rethrows so that the calling method can clean up and return its failure
// value.
void TVEK3Table::EditWithEvents() {
    try {
        VEKTable.Edit();
    } catch (const store::StoreError& error) {
        VEKTableEditError(error);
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

// On success the row stays in edit state and the caller owns the object. If ReadFields throws, the
// unique_ptr frees the half-read object and null is returned.
DA3OrvelDbObj* TVEK3Table::EditReadNew() {
    std::unique_ptr<DA3OrvelDbObj> object;
    try {
        EditWithEvents();
        object.reset(CreateDataObject());
        ReadFields(object.get());
        return object.release();
    } catch (...) {
        // A row left locked after a failed read would block every other user.
        if (VEKTable.State() == store::CursorState::Edit)
            VEKTable.Cancel();
        return nullptr;
    }
}

// Same steps as EditReadNew on the caller's own object, which may be partly filled when 1 is
// returned.
int TVEK3Table::EditReadInto(DA3OrvelDbObj* object) {
    try {
        EditWithEvents();
        ReadFields(object);
        return 0;
    } catch (...) {
        if (VEKTable.State() == store::CursorState::Edit)
            VEKTable.Cancel();
        return 1;
    }
}

DA3OrvelDbObj* TVEK3Table::ReadNew() {
    std::unique_ptr<DA3OrvelDbObj> object;
    try {
        object.reset(CreateDataObject());
        ReadFields(object.get());
        return object.release();
    } catch (...) {
        return nullptr;
    }
}

int TVEK3Table::ReadInto(DA3OrvelDbObj* object) {
    try {
        ReadFields(object);
        return 0;
    } catch (...) {
        return 1;
    }
}

int TVEK3Table::AppendObject(DA3OrvelDbObj* object) {
    try {
        VEKTable.Append();
        WriteFields(object);
        PostWithEvents();
        return 0;
    } catch (...) {
        // Append itself may be what failed, and then there is no new row to cancel.
        if (VEKTable.State() == store::CursorState::Insert)
            VEKTable.Cancel();
        return 1;
    }
}

// A row already in edit state, as EditReadNew leaves it, is not edited again. With editFirst other
// than 1 the caller must have started the edit.
int TVEK3Table::UpdateObject(DA3OrvelDbObj* object, std::uint8_t editFirst) {
    try {
        if (editFirst == 1 && VEKTable.State() != store::CursorState::Edit)
            EditWithEvents();
        WriteFields(object);
        PostWithEvents();
        return 0;
    } catch (...) {
        return 1;
    }
}

// A failed delete shows no message and leaves ErrorFlag alone; the returned 1 is the only sign.
int TVEK3Table::DeleteRecord() {
    try {
        VEKTable.Delete();
        return 0;
    } catch (...) {
        return 1;
    }
}

QString TVEK3Table::GetFieldUpperText(const QString& field) {
    return VEKTable.FieldByName(field).AsString().toUpper();
}

bool TVEK3Table::GotoId(std::int32_t id) {
    return VEKTable.FindKey({id});
}

bool TVEK3Table::LocateKey(const store::Params& values, int count) {
    return VEKTable.Locate(KeyField, values.mid(0, count));
}

// Adds the condition TILA = 0: field NRO with value 7 searches "NRO;TILA" for 7 and 0. The other
// LocateActive methods build their search the same way.
bool TVEK3Table::LocateActiveInt(const QString& field, std::int32_t value) {
    return VEKTable.Locate(field + QStringLiteral(";TILA"), {value, 0});
}

// The fields are given as one text separated by a semicolon, in the order of the values.
bool TVEK3Table::LocateActiveInt2(const QString& fields, std::int32_t value1, std::int32_t value2) {
    return VEKTable.Locate(fields + QStringLiteral(";TILA"), {value1, value2, 0});
}

bool TVEK3Table::LocateActiveText(const QString& field, const QString& text) {
    return VEKTable.Locate(field + QStringLiteral(";TILA"), {text, 0}, store::LocateOptions{true, false});
}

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

// Sets the second locate option, which LocateText leaves off, and does not tell the caller whether
// a row matched.
void TVEK3Table::LocatePartialText(const QString& field, const QString& text) {
    VEKTable.Locate(field, {text}, store::LocateOptions{true, true});
}

// The field name is ignored: FindNearest gets the value alone, so the cursor's own key order
// decides the place.
void TVEK3Table::GotoNearestInt(const QString&, std::int32_t value) {
    VEKTable.FindNearest({value});
}

void TVEK3Table::GotoNearestText(const QString&, const QString& text) {
    VEKTable.FindNearest({text});
}

// Starts at the current row, which is tested too, so rows above it are not searched. Both texts
// are put in upper case to ignore case. On a hit the cursor stays on the found row.
bool TVEK3Table::SearchText(const QString& field, const QString& needle) {
    Busy busy(controls_);
    const store::Bookmark start = VEKTable.GetBookmark();
    const QString upper = needle.toUpper();
    bool found = false;
    for (; !VEKTable.Eof(); VEKTable.Next()) {
        if (GetFieldUpperText(field).contains(upper)) {
            found = true;
            break;
        }
    }
    // Released before the message below, so the user does not answer it under an hourglass.
    busy.Release();
    if (!found) {
        // A miss leaves the cursor one step before the starting row, not on it.
        VEKTable.GotoBookmark(start);
        VEKTable.Prior();
        ShowErrorMessage(10);
    }
    return found;
}

void TVEK3Table::SetRangeInt(std::int32_t value) {
    VEKTable.SetRange({value}, {value});
}

// The text goes in before filtering is turned on, so an unfiltered table does not apply an older
// text first.
void TVEK3Table::ApplyFilter(const QString& filter) {
    VEKTable.SetFilterText(filter);
    VEKTable.SetFiltered(true);
}

// Field NRO and value 5 give the filter "(NRO=5)".
void TVEK3Table::ApplyIntFilter(const QString& field, std::int32_t value) {
    ApplyFilter(QStringLiteral("(") + field + QStringLiteral("=") + QString::number(value) + QStringLiteral(")"));
}

void TVEK3Table::ClearFilter() {
    if (VEKTable.Filtered()) {
        VEKTable.SetFiltered(false);
        VEKTable.SetFilterText(QString());
    }
}

// The cursor is closed while the table is emptied and reopened only if it was open before.
// Database must be set.
void TVEK3Table::EmptyTableExclusive() {
    const bool wasOpen = VEKTable.Active();
    if (wasOpen)
        VEKTable.Close();
    Database->Connection().EmptyTable(VEKTable.TableName(), VEKTable.SchemaName());
    if (wasOpen)
        VEKTable.Open();
}

double TVEK3Table::SumFloatField(const QString& field) {
    Busy busy(controls_);
    const store::Bookmark start = VEKTable.GetBookmark();
    double sum = 0.0;
    try {
        // Each value is rounded to two decimals before it is added, so two rows of 0.125 give
        // 0.26, not 0.25.
        for (VEKTable.First(); !VEKTable.Eof(); VEKTable.Next())
            sum += RoundHalfAway(VEKTable.FieldByName(field).AsFloat(), 2);
    } catch (...) {
        // The sum so far is returned; the position is restored below either way.
    }
    busy.Release();
    // A failed return to the old row must not lose the sum, so it is ignored.
    try {
        VEKTable.GotoBookmark(start);
    } catch (...) {
    }
    return sum;
}

std::int32_t TVEK3Table::GetIntField(const QString& field) {
    return VEKTable.FieldByName(field).AsInteger();
}

void TVEK3Table::SetIntField(const QString& field, std::int32_t value) {
    VEKTable.FieldByName(field).SetInteger(value);
}

// All or nothing: one row that cannot be read makes the result null, while an empty table gives an
// empty list. The cursor is left at the end, and the caller owns the list.
CVEK3Oblist* TVEK3Table::ReadAllObjects() {
    auto list = std::make_unique<CVEK3Oblist>();
    try {
        for (VEKTable.First(); !VEKTable.Eof(); VEKTable.Next()) {
            DA3OrvelDbObj* object = ReadNew();
            if (object == nullptr)
                return nullptr;
            list->Add(object);
        }
    } catch (...) {
        return nullptr;
    }
    return list.release();
}

} // namespace orvel
