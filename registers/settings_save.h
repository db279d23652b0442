#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <initializer_list>

namespace orvel {

class CBUS3Setup;

// Stores the given settings groups from Settings() in one transaction of the
// session's database, in the order given, each with its settings stamp: all
// or none of them. 0 stored, 1 failed (engine errors already shown). A
// successful save records the new stamp as seen by this copy. alsoWrite, when
// given, writes more in the same transaction after the groups (0 written).
int SaveSettingsGroupsTogether(std::initializer_list<int> groups,
                               const std::function<int(CBUS3Setup& setup)>& alsoWrite = {});

// The settings file as it is now, to be put back after a later step failed.
class SettingsFileBackup {
public:
    SettingsFileBackup();
    // Writes the kept bytes back (or removes a file that did not exist); true
    // when that succeeded.
    bool Restore() const;

private:
    QString path_;
    bool existed_ = false;
    QByteArray bytes_;
};

} // namespace orvel
