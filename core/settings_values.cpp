#include "core/settings_values.h"

#include <QDir>

namespace orvel {

namespace {

QString& StartDirectoryStore() {
    static QString dir = QDir::currentPath();
    return dir;
}

} // namespace

const QString& StartDirectory() {
    return StartDirectoryStore();
}

QString SettingsValues::DefaultDataDirectory() {
    return QDir::homePath() + "/OrvelData";
}

SettingsValues& Settings() {
    static SettingsValues values;
    return values;
}

void ResetSettings() {
    Settings() = SettingsValues{};
}

void ResetSettings(const QString& startDirectory) {
    StartDirectoryStore() = QDir::cleanPath(QDir(startDirectory).absolutePath());
    ResetSettings();
}

} // namespace orvel
