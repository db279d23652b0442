#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 10: miscellaneous.
struct MiscSettings {
    QString MiscText1, MiscText2, MiscText3, MiscText4, MiscText5, MiscText6;
    std::int16_t CashQuantityDecimals = 2;
};

// This group of the process-wide settings (Settings()).
MiscSettings& MiscGroup();

} // namespace orvel
