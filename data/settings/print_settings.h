#pragma once

#include "core/settings_values.h"
#include "data/settings/settings_keymap.h"

namespace orvel {

// The print-layout group (6) is loaded and saved with the other groups
// (CBUS3Setup::LoadPrintSettings, CBUS3Setup::SavePrintSettings); its key map
// is MakePrintSettingsKeyMap (data/settings_keymap.h).

// Document font sizes that read as 0 get their defaults (company 14, heading
// 12, normal 10, small 8, row 8, customer 10) and empty font names "Arial";
// the styles keep 0. Runs after the font keys are loaded.
void ApplyDocumentFontFallbacks(SettingsValues& settings);

} // namespace orvel
