/*
 * Carries out table operations for a cursor that knows its table only by session name and alias.
 * Resolve turns those two names into a connection and a schema; opening, creating, dropping,
 * editing and deleting go through it first, and it leaves an open table on the connection it
 * already has. Edit, Post and FlushAppends hand a store error to their handler and then throw it
 * on, so the caller sees the failure too.
 */
#include "data/frames/older_table_component.h"

#include "data/frames/older_database.h"
#include "platform/store/connection.h"

namespace orvel {

void OlderTableCursor::Resolve() {
    OlderStoreSession* session = OlderStoreSession::Find(SessionName);
    // An open table needs no session look-up, so a missing session is an error only while the
    // table is closed.
    if (!session && Active())
        return;
    if (!session)
        throw store::StoreError(store::ErrorCode::TableClosed, QStringLiteral("Unknown session: %1").arg(SessionName));
    store::Connection& connection = session->Connection();
    // An open table stays where it was opened.
    if (Active())
        return;
    SetConnection(&connection);
    SetSchemaName(session->AliasSchema(DatabaseName));
}

void OlderTableCursor::Open() {
    if (Active())
        return;
    Resolve();
    try {
        store::Cursor::Open();
    } catch (const store::StoreError& error) {
        // Tables are created when missing, so a window works on a new data
        // set before anything has written to its tables.
        if (error.code() != store::ErrorCode::TableNotFound || Definitions.columns.empty())
            throw;
        // An error from creating the table or from the second open goes straight to the caller;
        // there is no further retry.
        CreateTable();
        store::Cursor::Open();
    }
}

bool OlderTableCursor::Exists() {
    Resolve();
    return connection()->TableExists(TableName(), SchemaName());
}

void OlderTableCursor::CreateTable() {
    Resolve();
    // Works on a copy, so Definitions stays unchanged and a later call takes whatever TableName()
    // holds then.
    store::TableDef table = Definitions;
    table.name = TableName();
    connection()->EnsureTable(table, SchemaName());
}

void OlderTableCursor::DeleteTable() {
    if (Active())
        throw store::StoreError(store::ErrorCode::General,
                                QStringLiteral("Table %1 is open and cannot be deleted.").arg(TableName()));
    Resolve();
    connection()->DropTable(TableName(), SchemaName());
}

void OlderTableCursor::Edit() {
    try {
        // Resolve stands inside the try so that an unknown session reaches OnEditError as well.
        Resolve();
        store::Cursor::Edit();
    } catch (const store::StoreError& error) {
        if (OnEditError)
            OnEditError(error);
        throw;
    }
}

void OlderTableCursor::Delete() {
    Resolve();
    store::Cursor::Delete();
}

void OlderTableCursor::Post() {
    try {
        store::Cursor::Post();
    } catch (const store::StoreError& error) {
        if (OnPostError)
            OnPostError(error);
        // Rethrows the same error, also when no handler is set.
        throw;
    }
}

void OlderTableCursor::FlushAppends() {
    try {
        store::Cursor::FlushAppends();
    } catch (const store::StoreError& error) {
        if (OnPostError)
            OnPostError(error);
        throw;
    }
}

} // namespace orvel
