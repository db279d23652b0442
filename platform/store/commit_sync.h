#pragma once

namespace orvel::store {

// Whether a commit on the embedded engine returns only once it has reached the
// disk: on, as the program always runs. A test program switches it off before
// it opens a store: its syncs then return at once (sqlite_unsynced_vfs.h) and
// the engine commits as it does with them, so a copy killed at any instant
// still leaves its files whole, a transaction over several attached files
// too (the operating system keeps what was written). Only a machine that
// loses its power could lose a commit, which no test looks at, while waiting
// for the disk is most of a test run's time. Benchmarks keep it on. Returns
// the setting it replaces; connections opened before keep theirs.
bool SetCommitsReachDisk(bool on);
bool CommitsReachDisk();

} // namespace orvel::store
