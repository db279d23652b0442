/*
 * Owns the single settings object and the start directory, both created on first use. The group
 * accessors return base-class parts of that one object, and the reset functions overwrite it in
 * place.
 */
#include "core/settings_values.h"

#include <QDir>

namespace orvel {

namespace {

QString& StartDirectoryStore() {
    // Captured at the first call only, so that call must come before anything changes the current
    // directory.
    static QString dir = QDir::currentPath();
    return dir;
}

} // namespace

const QString& StartDirectory() {
    return StartDirectoryStore();
}

QString DefaultDataDirectory() {
    return QDir::homePath() + "/OrvelData";
}

SettingsValues& Settings() {
    static SettingsValues values;
    return values;
}

WorkstationSettings& WorkstationGroup() {
    // Converts to a reference to the base part; nothing is copied.
    return Settings();
}
MandatoryFieldSettings& MandatoryFieldGroup() {
    return Settings();
}
BankAccountSettings& BankAccountGroup() {
    return Settings();
}
DocumentTextSettings& DocumentTextGroup() {
    return Settings();
}
OperatingConditionSettings& OperatingConditionGroup() {
    return Settings();
}
VoucherSeriesSettings& VoucherSeriesGroup() {
    return Settings();
}
PrintLayoutSettings& PrintLayoutGroup() {
    return Settings();
}
ConstantSettings& ConstantGroup() {
    return Settings();
}
CompanySettings& CompanyGroup() {
    return Settings();
}
MiscSettings& MiscGroup() {
    return Settings();
}

void ResetSettings() {
    // Assigns into the existing object, so references obtained earlier stay valid and see the
    // defaults.
    Settings() = SettingsValues{};
}

void ResetSettings(const QString& startDirectory) {
    // Set before the reset, because defaults that name the start directory are worked out there.
    // The path is made absolute and tidied: /a/b/../c becomes /a/c.
    StartDirectoryStore() = QDir::cleanPath(QDir(startDirectory).absolutePath());
    ResetSettings();
}

} // namespace orvel
