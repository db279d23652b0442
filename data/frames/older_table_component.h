#pragma once

#include "platform/store/cursor.h"
#include "platform/store/schema.h"
#include "platform/store/store_error.h"

#include <QString>

#include <functional>

namespace orvel {

class OlderStoreSession;

// The table component of the older generation: a store cursor that is reached
// through a session name and an alias, as the older tables were, and that
// carries its own field and index definitions for creating the table.
//
// Edit and Post call OnEditError / OnPostError with the engine error before it
// is thrown on; the handlers cannot swallow it. Call them through this class:
// the cursor's own Edit and Post (also the implicit post of a move) raise no
// event. Every failure throws store::StoreError.
class OlderTableCursor : public store::Cursor {
public:
    using ErrorEvent = std::function<void(const store::StoreError& error)>;

    OlderTableCursor() = default;

    // The alias of the table's data directory.
    QString DatabaseName;
    // The engine session (OlderStoreSession::SessionName) the table opens on.
    QString SessionName;
    // Columns in field order, and the indexes; the name is taken from
    // TableName() when the table is created.
    store::TableDef Definitions;
    ErrorEvent OnEditError;
    ErrorEvent OnPostError;

    // Opens on the session and alias, creating a missing table from
    // Definitions first; throws TableNotFound when the table does not exist
    // and nothing declares it, and for an unknown session or alias.
    void Open();
    bool Exists();
    // Creates the table from Definitions (its columns in field order).
    void CreateTable();
    // Drops the table; the table must be closed.
    void DeleteTable();

    // Edit and Delete take the row's lock in the name of the session's user.
    void Edit();
    void Post();
    void Delete();
    // Writes the rows kept by batched appends (store::Cursor::
    // SetBatchedAppends); a failure goes to OnPostError as Post's does.
    void FlushAppends();

private:
    void Resolve();
};

} // namespace orvel
