#include "platform/store/sqlite_unsynced_vfs.h"

#include <sqlite3.h>

#include <cstddef>

namespace orvel::store {

namespace {

// A file of the layer: its own methods, then the system layer's file.
struct UnsyncedFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_vfs* systemLayer = nullptr;

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<UnsyncedFile*>(file)->real;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods != nullptr ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xRead(Real(file), buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    return Real(file)->pMethods->xWrite(Real(file), buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    return Real(file)->pMethods->xTruncate(Real(file), size);
}
// What was written is the operating system's already: a copy killed now
// leaves it in the file; only a machine losing its power would not.
int Sync(sqlite3_file*, int) {
    return SQLITE_OK;
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
    return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* held) {
    return Real(file)->pMethods->xCheckReservedLock(Real(file), held);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    return Real(file)->pMethods->xFileControl(Real(file), op, arg);
}
int SectorSize(sqlite3_file* file) {
    return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
    return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}

// Version 1: no shared memory (the store keeps a rollback journal, never a
// write-ahead log) and no memory mapping, which the store leaves off.
const sqlite3_io_methods kMethods = {1,
                                     &Close,
                                     &Read,
                                     &Write,
                                     &Truncate,
                                     &Sync,
                                     &FileSize,
                                     &Lock,
                                     &Unlock,
                                     &CheckReservedLock,
                                     &FileControl,
                                     &SectorSize,
                                     &DeviceCharacteristics,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr,
                                     nullptr};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* unsynced = reinterpret_cast<UnsyncedFile*>(file);
    unsynced->base.pMethods = nullptr;
    unsynced->real = reinterpret_cast<sqlite3_file*>(unsynced + 1);
    const int rc = systemLayer->xOpen(systemLayer, name, unsynced->real, flags, outFlags);
    // The engine closes a file whose methods are set, also after a failed open.
    if (unsynced->real->pMethods != nullptr)
        unsynced->base.pMethods = &kMethods;
    return rc;
}

// The directory is not synced after the delete either.
int Delete(sqlite3_vfs*, const char* name, int) {
    return systemLayer->xDelete(systemLayer, name, 0);
}

sqlite3_vfs* MakeLayer() {
    systemLayer = sqlite3_vfs_find(nullptr);
    static sqlite3_vfs layer = *systemLayer;
    layer.pNext = nullptr;
    layer.zName = "orvel-unsynced";
    layer.szOsFile = static_cast<int>(sizeof(UnsyncedFile)) + systemLayer->szOsFile;
    layer.xOpen = &Open;
    layer.xDelete = &Delete;
    sqlite3_vfs_register(&layer, 0);
    return &layer;
}

} // namespace

const char* UnsyncedVfsName() {
    static const sqlite3_vfs* layer = MakeLayer();
    return layer->zName;
}

} // namespace orvel::store
