/*
 * Saves settings to the database as one transaction, and holds a byte copy of the settings file
 * for undoing a file write. SaveSettingsGroupsTogether turns exceptions from the steps of the
 * transaction into a result code, which is then handed to EndTransaction. SettingsFileBackup has
 * to be constructed before the file is changed, because its constructor does the reading.
 */
#include "registers/settings_save.h"

#include "core/settings_file.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/settings_keymap.h"
#include "data/settings/settings_store.h"
#include "registers/registers_log.h"

#include <QFile>
#include <QSaveFile>

namespace orvel {

int SaveSettingsGroupsTogether(std::initializer_list<int> groups,
                               const std::function<int(CBUS3Setup& setup)>& alsoWrite) {
    TVEK3Database* database = nullptr;
    try {
        database = GetSession()->GetDatabase();
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "settings save: no database:" << error.what();
        return 1;
    }
    if (database == nullptr || !database->BeginTransaction())
        return 1;
    int result = 1;
    try {
        CBUS3Setup setup(database);
        setup.Dao().Open();
        result = 0;
        for (int group : groups) {
            const SettingsKeyMap* map = FindSettingsKeyMap(group);
            // A group without a key map counts as a failure; the first failure stops the loop and
            // keeps alsoWrite from running.
            result = map != nullptr ? setup.WriteKeys(*map, Settings()) : 1;
            if (result != 0)
                break;
        }
        if (result == 0 && alsoWrite)
            result = alsoWrite(setup);
    } catch (const std::exception& error) {
        qCWarning(lcRegisters) << "settings save failed:" << error.what();
        result = 1;
    }
    try {
        // Reached after success and failure alike, so the transaction begun above is ended with
        // its result either way.
        database->EndTransaction(result);
    } catch (const std::exception& error) {
        // A commit that did not go through is a failed save, never a saved one.
        qCWarning(lcRegisters) << "settings commit failed:" << error.what();
        try {
            database->Rollback();
        } catch (const std::exception& rollbackError) {
            qCWarning(lcRegisters) << "settings rollback failed:" << rollbackError.what();
        }
        result = 1;
    }
    // The stamp is read only after the commit went through; after a failure the session keeps its
    // old one.
    if (result == 0)
        GetSession()->SettingsStamp = ReadSettingsStamp(database);
    return result;
}

SettingsFileBackup::SettingsFileBackup() : path_(SettingsFilePath()) {
    QFile file(path_);
    existed_ = file.exists();
    if (existed_ && file.open(QIODevice::ReadOnly))
        bytes_ = file.readAll();
}

bool SettingsFileBackup::Restore() const {
    if (!existed_)
        return !QFile::exists(path_) || QFile::remove(path_);
    // QSaveFile writes to a temporary file and replaces the target in commit, so a failed write
    // leaves the present file as it is.
    QSaveFile file(path_);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size())
        return false;
    return file.commit();
}

} // namespace orvel
