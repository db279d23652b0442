#pragma once

#include "platform/store/driver.h"

#include <QString>

#include <cstdint>

namespace orvel::store {

// The PostgreSQL engine (MakePostgresDriver in driver.h), for several
// workstations on one data set.
//
// Layout on the server: every store file of the embedded engine becomes a
// schema of the one database the conninfo names: the newer store of a data
// directory, and the older tables of each alias's directory. The file itself
// stays in the directory as a small text that names its schema, so every
// workstation that reaches the directory finds the same schema, and a
// workstation still set to the embedded engine refuses the directory rather
// than starting a second, empty data set beside it. Databases in memory
// (report work tables) are schemas of the connection alone, dropped when it
// closes (and by the next copy that opens, when a copy was killed).
// orvel_shared holds the list of data sets (schema and directory) and the
// holders of record locks released before their transaction's end.
//
// Transactions: copies write side by side; the server's row locks order the
// writers of one row (a writer waits for another copy's open transaction on
// that row, up to busyTimeoutMs, then fails with DatabaseBusy), and changes of
// the table layouts of one schema wait for one another (a transaction-level
// advisory lock per schema, so a long transaction that made a table holds up
// no other data set's set-up). A failed statement inside a transaction
// fails the whole transaction: every later statement is refused and the
// commit fails, so nothing of it is stored (see Savepoints for the parts
// that recover). A new statement is prepared in the round trip of its first
// run (pipeline mode). A connection the server or the
// network has closed is opened again outside a transaction; inside one the
// transaction fails with ConnectionLost, and so does every statement and the
// commit until the caller ends it.
//
// Auto-increment columns are identity columns, so the server's sequence
// numbers rows that copies append at once.
//
// Record locks: session advisory locks (pg_try_advisory_lock on LockKey) of
// the copy's own session, so they hold across its transactions and go when
// the copy ends, also when it is killed. An edit takes its lock in the row
// filter of the locked read (FOR NO KEY UPDATE NOWAIT): one round trip reads
// the row, takes the record lock and the server's row lock, the latter only
// when the former was granted. The session's application name names the
// copy's process and user; a refused copy reads it through the server's lock
// table, only when refused. A posted row's lock goes at once outside a
// transaction. Inside one it is kept until the transaction ends or 64 are
// kept; then they go in one round trip: the server's row lock keeps the row
// until the end, and an edit of another copy that reads the row is refused at
// once (RecordLocked), also when the edit here was only cancelled. Such rows
// are named by holder rows in orvel_shared, written on a second connection
// (its writes seen at once) that opens only when a transaction first releases
// locks early, and deleted when the transaction ends. So a copy holds few
// advisory locks however large its transaction.
//
// Savepoints: only inside a RecoverableWrite, where a caller goes on with
// its transaction after a failed statement, does a failed statement undo
// only itself, as in SQLite: there each change runs after a savepoint, moved
// past the change in the change's own round trip. Elsewhere none is set, as
// a savepoint per change costs a quarter of an append transaction.
//
// Passwords: never in the conninfo of the settings file. libpq takes them from
// the password file (~/.pgpass or PGPASSFILE), a service file (PGSERVICEFILE,
// service=...) or PGPASSWORD.
//
// Errors: StoreError; unique violation 9729, not-null 9732, lock or statement
// wait ended 10243, unknown table 11010, bad SQL 11949, a connection or file
// failure 11013.

// The server schema of a store file: read from the file, or, with create,
// chosen from its path (its name and a hash of the directory) and written
// there when the file does not exist; the file appears whole or not at all
// (written beside it, flushed to disk, then renamed). Throws StoreError:
// IoError for a file of the embedded engine or one that cannot be read or
// written, DamagedFile for one that names no valid schema, DataSetMissing for
// a missing file without create.
QString ServerSchemaOfFile(const QString& path, bool create = true);

// The advisory lock key of a row: 64 bits of a hash of schema, table and row.
std::int64_t ServerLockKey(const QString& physicalSchema, const QString& table, std::int64_t rowId);

} // namespace orvel::store
