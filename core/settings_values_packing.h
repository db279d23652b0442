#pragma once

#include <QString>

#include <cstdint>
#include <initializer_list>

namespace orvel {

// How settings are packed into the 32-bit integers of the settings tables.
// Division truncates toward zero ("div" and "mod" of the stored integer), so
// a stored value whose parts left their range reads back as what the
// arithmetic gives, never as an error: PackPair(5, 1000) reads as 6 and 0.

struct SettingsPair {
    std::int16_t a = 0; // stored div 1000
    std::int16_t b = 0; // stored mod 1000
};

struct SettingsLengths {
    double x = 0.0; // millimetres, from stored div 10000
    double y = 0.0; // millimetres, from stored mod 10000
};

struct SettingsMarginMode {
    double margin = 0.0; // millimetres
    std::int16_t mode = 0;
};

struct SettingsBit {
    std::int32_t bit; // 1, 2, 4, 8, ...
    bool on;
};

// Bits: each setting owns one bit; bits that no setting owns are written as 0.
std::int32_t PackBits(std::initializer_list<SettingsBit> bits);
bool BitIsSet(std::int32_t stored, std::int32_t bit);

// Pair: a × 1000 + b.
std::int32_t PackPair(std::int16_t a, std::int16_t b);
SettingsPair UnpackPair(std::int32_t stored);

// High part: a × 1000, read back as stored div 1000.
std::int32_t PackHighPart(std::int16_t a);
std::int16_t UnpackHighPart(std::int32_t stored);

// Low part: stored unchanged, read back as stored mod 1000.
std::int32_t PackLowPart(std::int16_t value);
std::int16_t UnpackLowPart(std::int32_t stored);

// A length in millimetres as whole tenths, rounded to the nearest tenth
// (halves away from zero): 2.3 gives 23.
std::int32_t LengthToTenths(double millimetres);

// Coordinates: X × 10000 + Y in tenths of a millimetre.
std::int32_t PackCoordinates(double x, double y);
SettingsLengths UnpackCoordinates(std::int32_t stored);

// Signed coordinates, for heights that may be negative: a negative length v
// is written as 500 − v (−5.0 as 505.0); a length read back above 500.0 turns
// into 500 − length. The caller's values are not changed.
std::int32_t PackSignedCoordinates(double x, double y);
SettingsLengths UnpackSignedCoordinates(std::int32_t stored);

// Margin with mode: M × 10000 + p, M the margin in tenths.
std::int32_t PackMarginWithMode(double margin, std::int16_t mode);
SettingsMarginMode UnpackMarginWithMode(std::int32_t stored);

// Tenths: one length as its tenths, read back from stored mod 10000.
std::int32_t PackTenths(double millimetres);
double UnpackTenths(std::int32_t stored);

// Hundredths: a percentage as a 16-bit number of hundredths (DecimalToShort
// at 2 decimals); reading takes the low 16 bits as a signed number, so a
// stored 70000 reads as 44.64.
std::int32_t PackHundredths(double percent);
double UnpackHundredths(std::int32_t stored);

// Cents: an amount as a 32-bit number of hundredths (DecimalToInt at 2 decimals).
std::int32_t PackCents(double amount);
double UnpackCents(std::int32_t stored);

// IBAN texts are trimmed and stripped of every blank when written and when read.
QString PackIban(const QString& iban);
QString UnpackIban(const QString& stored);

} // namespace orvel
