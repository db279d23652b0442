/*
 * Packs settings into decimal slots of one integer and reads them back: a writer multiplies the
 * upper part by 1000 or 10000 and adds the lower one, and its reader divides and takes the
 * remainder. Lengths become whole tenths first, and the signed variants fold negative values into
 * the upper half of a slot before that. No part is range-checked, so callers must keep the lower
 * part inside its slot.
 */
#include "core/settings_values_packing.h"

#include "core/money.h"
#include "core/text_helpers.h"

#include <cmath>

namespace orvel {

namespace {

constexpr double kSignedLimit = 500.0; // lengths above this read back as negative

double TenthsToLength(std::int32_t tenths) {
    return tenths / 10.0;
}

double SignedToStored(double length) {
    return length < 0.0 ? kSignedLimit - length : length;
}

double StoredToSigned(double length) {
    return length > kSignedLimit ? kSignedLimit - length : length;
}

} // namespace

std::int32_t PackBits(std::initializer_list<SettingsBit> bits) {
    std::int32_t word = 0;
    for (const SettingsBit& b : bits) {
        if (b.on)
            word |= b.bit;
    }
    return word;
}

bool BitIsSet(std::int32_t stored, std::int32_t bit) {
    return (stored & bit) != 0;
}

std::int32_t PackPair(std::int16_t a, std::int16_t b) {
    return a * 1000 + b;
}

SettingsPair UnpackPair(std::int32_t stored) {
    return {static_cast<std::int16_t>(stored / 1000), static_cast<std::int16_t>(stored % 1000)};
}

std::int32_t PackHighPart(std::int16_t a) {
    return a * 1000;
}

std::int16_t UnpackHighPart(std::int32_t stored) {
    return static_cast<std::int16_t>(stored / 1000);
}

std::int32_t PackLowPart(std::int16_t value) {
    return value;
}

std::int16_t UnpackLowPart(std::int32_t stored) {
    return static_cast<std::int16_t>(stored % 1000);
}

std::int32_t LengthToTenths(double millimetres) {
    return static_cast<std::int32_t>(std::lround(millimetres * 10.0));
}

// y has to stay between 0.0 and 999.9: 12.5 and 30.0 give 125 * 10000 + 300 = 1250300, but a y of
// 1000.0 is 10000 tenths and raises x by 0.1 on reading.
std::int32_t PackCoordinates(double x, double y) {
    return LengthToTenths(x) * 10000 + LengthToTenths(y);
}

SettingsLengths UnpackCoordinates(std::int32_t stored) {
    return {TenthsToLength(stored / 10000), TenthsToLength(stored % 10000)};
}

std::int32_t PackSignedCoordinates(double x, double y) {
    return PackCoordinates(SignedToStored(x), SignedToStored(y));
}

SettingsLengths UnpackSignedCoordinates(std::int32_t stored) {
    const SettingsLengths plain = UnpackCoordinates(stored);
    return {StoredToSigned(plain.x), StoredToSigned(plain.y)};
}

// 25.0 with mode 3 gives 2500003. A mode outside 0 to 9999 would change the margin.
std::int32_t PackMarginWithMode(double margin, std::int16_t mode) {
    return LengthToTenths(margin) * 10000 + mode;
}

SettingsMarginMode UnpackMarginWithMode(std::int32_t stored) {
    return {TenthsToLength(stored / 10000), static_cast<std::int16_t>(stored % 10000)};
}

std::int32_t PackTenths(double millimetres) {
    return LengthToTenths(millimetres);
}

double UnpackTenths(std::int32_t stored) {
    return TenthsToLength(stored % 10000);
}

std::int32_t PackHundredths(double percent) {
    return DecimalToShort(percent, 2);
}

// Going through the unsigned type keeps negative values: a stored -1 masks to 65535 and turns back
// into -1.
double UnpackHundredths(std::int32_t stored) {
    return ShortToDecimal(static_cast<std::int16_t>(static_cast<std::uint16_t>(stored & 0xFFFF)), 2);
}

std::int32_t PackCents(double amount) {
    return DecimalToInt(amount, 2);
}

double UnpackCents(std::int32_t stored) {
    return IntToDecimal(stored, 2);
}

QString PackIban(const QString& iban) {
    return RemoveSpaces(iban);
}

QString UnpackIban(const QString& stored) {
    return RemoveSpaces(stored);
}

} // namespace orvel
