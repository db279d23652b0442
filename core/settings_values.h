#pragma once

#include "core/settings_bank_accounts.h"
#include "core/settings_company.h"
#include "core/settings_constants.h"
#include "core/settings_document_texts.h"
#include "core/settings_mandatory_fields.h"
#include "core/settings_misc.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_print_layouts.h"
#include "core/settings_voucher_series.h"
#include "core/settings_workstation.h"

#include <QString>

#include <cstdint>

namespace orvel {

// The one process-wide set of settings, one base per group: code that needs
// one group includes that group's header and reaches it through its accessor
// (PrintLayoutGroup(), ...), so that a change to another group does not
// rebuild it. Every member starts at its start-up default; the settings file
// and the settings tables overwrite them at start-up.
// Units: lengths of print layouts are millimetres (one decimal), font sizes are
// points, percentages are percent (23.0 = 23 %), the three amounts of the
// constants group are markkas (divide by FimPerEur), dates are day numbers from
// 30 December 1899 (0 = no date). Radio choices hold the index of the choice.
struct SettingsValues : WorkstationSettings,
                        MandatoryFieldSettings,
                        BankAccountSettings,
                        DocumentTextSettings,
                        OperatingConditionSettings,
                        VoucherSeriesSettings,
                        PrintLayoutSettings,
                        ConstantSettings,
                        CompanySettings,
                        MiscSettings {};

// The database version this program works with.
inline constexpr int kRequiredDatabaseVersion = 4517;

// Fixed values, never stored and never changed.
inline constexpr std::int16_t QuantityDecimals = 2;
inline constexpr double FimPerEur = 5.94573; // markkas per euro
inline constexpr std::int32_t AccountingPeriodId = 0;

// The process-wide settings. Only the GUI thread reads and writes them.
SettingsValues& Settings();

// Sets every value back to its start-up default (tests, and nothing else).
void ResetSettings();

// Fixes the start directory anew and then resets every value, so the defaults
// that name the start directory follow it. For tests that simulate a start.
void ResetSettings(const QString& startDirectory);

} // namespace orvel
