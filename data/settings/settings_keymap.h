#pragma once

#include "core/settings_values.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

// The numbered settings groups that the settings dialogs load and save together.
namespace SettingsGroup {
inline constexpr int MandatoryFieldSettings = 1;
inline constexpr int BankAccountSettings = 2;
inline constexpr int DocumentTextSettings = 3;
inline constexpr int OperatingConditions = 4;
inline constexpr int VoucherSeriesSettings = 5;
inline constexpr int PrintSettings = 6;
inline constexpr int ConstantSettings = 7;
inline constexpr int CompanySettings = 8;
inline constexpr int MiscSettings = 10;
} // namespace SettingsGroup

// The SETUPINT key that every save writes with the time of the save.
inline constexpr int SettingsStampKey = 131;

enum class SettingsTableKind { Int, Text }; // SETUPINT, SETUPASC

// One stored key of a group and how its settings are packed into it. The save
// stamp has neither load nor save: the save writes it at its place in the
// order, and loading skips it.
struct SettingsKey {
    SettingsTableKind table = SettingsTableKind::Int;
    int key = 0;
    bool stamp = false;
    std::function<void(SettingsValues&, std::int32_t)> loadInt;
    std::function<std::int32_t(const SettingsValues&)> saveInt;
    std::function<void(SettingsValues&, const QString&)> loadText;
    std::function<QString(const SettingsValues&)> saveText;
};

// The keys of one group in the order they are read and written.
struct SettingsKeyMap {
    int group = 0;
    std::vector<SettingsKey> keys;
    // Runs after every key is loaded: fallbacks for values that must not stay 0.
    std::function<void(SettingsValues&)> afterLoad;
};

// The key map of a group; null for a number that names no group.
const SettingsKeyMap* FindSettingsKeyMap(int group);

// Every group in the order LoadAll loads them: 8, 10, 1, 2, 3, 4, 5, 6, 7.
const std::vector<int>& SettingsLoadOrder();

// The print-settings group (6); defined beside the print layouts.
SettingsKeyMap MakePrintSettingsKeyMap();

} // namespace orvel
