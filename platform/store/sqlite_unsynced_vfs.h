#pragma once

namespace orvel::store {

// The name of a file layer for SQLite that does everything the system's own
// layer does but wait for the disk: its syncs return at once. A connection
// whose commits need not reach the disk (commit_sync.h) opens its files
// through it and keeps synchronous on. Switching synchronous off instead
// would also switch off the engine's commit over several attached files
// (the super-journal, which it writes only where syncs are on): each file
// would then commit on its own, one after the other, and a copy killed
// between them would leave a save half in one file. Made at the first call,
// over the layer that is the default then.
const char* UnsyncedVfsName();

} // namespace orvel::store
