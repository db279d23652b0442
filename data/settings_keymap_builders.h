/*
 * Builds the entries of a settings key map, each tying a numbered key to one or more members of
 * SettingsValues through a pair of functions, one that loads and one that saves. Nearly all
 * builders go through IntKey or TextKey and differ only in the conversion between the stored value
 * and the members. The functions hold pointers to members, not values, so an entry can be built
 * before any SettingsValues exists and works on whichever object is passed to it. Load and save of
 * an entry have to mirror each other, or a setting would change by being saved and read back.
 */
#pragma once

// Short builders for the key maps of the settings groups.

#include "core/settings_values_packing.h"
#include "data/settings_keymap.h"

#include <cstdint>
#include <cstdlib>
#include <utility>
#include <vector>

namespace orvel::settings_keys {

template <typename T> using Member = T SettingsValues::*;

// Sets no load or save function, so code that walks a map has to test the stamp flag before it
// calls one.
inline SettingsKey StampKey() {
    SettingsKey k;
    k.key = SettingsStampKey;
    k.stamp = true;
    return k;
}

// Leaves the table kind at the default of SettingsKey; only the text builders set it.
inline SettingsKey IntKey(int key, std::function<void(SettingsValues&, std::int32_t)> load,
                          std::function<std::int32_t(const SettingsValues&)> save) {
    SettingsKey k;
    k.key = key;
    k.loadInt = std::move(load);
    k.saveInt = std::move(save);
    return k;
}

inline SettingsKey TextKey(int key, Member<QString> m) {
    SettingsKey k;
    k.table = SettingsTableKind::Text;
    k.key = key;
    k.loadText = [m](SettingsValues& s, const QString& v) { s.*m = v; };
    k.saveText = [m](const SettingsValues& s) { return s.*m; };
    return k;
}

// Keeps the key and table kind from TextKey and replaces both functions, so the member holds the
// unpacked form and the table the packed one.
inline SettingsKey IbanKey(int key, Member<QString> m) {
    SettingsKey k = TextKey(key, m);
    k.loadText = [m](SettingsValues& s, const QString& v) { s.*m = UnpackIban(v); };
    k.saveText = [m](const SettingsValues& s) { return PackIban(s.*m); };
    return k;
}

// Converts with a plain cast and no range check. With T = bool a stored 5 loads as true and is
// saved back as 1.
template <typename T> SettingsKey PlainKey(int key, Member<T> m) {
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = static_cast<T>(v); },
        [m](const SettingsValues& s) { return static_cast<std::int32_t>(s.*m); });
}

struct BitOf {
    std::int32_t bit;
    Member<bool> setting;
};

inline SettingsKey BitsKey(int key, std::vector<BitOf> bits) {
    return IntKey(
        key,
        [bits](SettingsValues& s, std::int32_t v) {
            for (const BitOf& b : bits)
                s.*(b.setting) = BitIsSet(v, b.bit);
        },
        [bits](const SettingsValues& s) {
            // The word is built from zero, not from the stored one, so a bit missing from the list
            // is not carried over by a save.
            std::int32_t word = 0;
            for (const BitOf& b : bits)
                word |= PackBits({{b.bit, s.*(b.setting)}});
            return word;
        });
}

// The order of a and b is part of the stored format: swapping them at a call exchanges the two
// settings when existing data is read.
inline SettingsKey PairKey(int key, Member<std::int16_t> a, Member<std::int16_t> b) {
    return IntKey(
        key,
        [a, b](SettingsValues& s, std::int32_t v) {
            const SettingsPair p = UnpackPair(v);
            s.*a = p.a;
            s.*b = p.b;
        },
        [a, b](const SettingsValues& s) { return PackPair(s.*a, s.*b); });
}

// Save makes the whole word from this one member. Two settings that share a key therefore need
// PairKey, not a HighPartKey beside a LowPartKey.
inline SettingsKey HighPartKey(int key, Member<std::int16_t> m) {
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = UnpackHighPart(v); },
        [m](const SettingsValues& s) { return PackHighPart(s.*m); });
}

inline SettingsKey LowPartKey(int key, Member<std::int16_t> m) {
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = UnpackLowPart(v); },
        [m](const SettingsValues& s) { return PackLowPart(s.*m); });
}

inline SettingsKey CoordinatesKey(int key, Member<double> x, Member<double> y) {
    return IntKey(
        key,
        [x, y](SettingsValues& s, std::int32_t v) {
            const SettingsLengths l = UnpackCoordinates(v);
            s.*x = l.x;
            s.*y = l.y;
        },
        [x, y](const SettingsValues& s) { return PackCoordinates(s.*x, s.*y); });
}

// Not interchangeable with CoordinatesKey for a key already stored, as each has its own packing.
inline SettingsKey SignedCoordinatesKey(int key, Member<double> x, Member<double> y) {
    return IntKey(
        key,
        [x, y](SettingsValues& s, std::int32_t v) {
            const SettingsLengths l = UnpackSignedCoordinates(v);
            s.*x = l.x;
            s.*y = l.y;
        },
        [x, y](const SettingsValues& s) { return PackSignedCoordinates(s.*x, s.*y); });
}

inline SettingsKey MarginWithModeKey(int key, Member<double> margin, Member<std::int16_t> mode) {
    return IntKey(
        key,
        [margin, mode](SettingsValues& s, std::int32_t v) {
            const SettingsMarginMode m = UnpackMarginWithMode(v);
            s.*margin = m.margin;
            s.*mode = m.mode;
        },
        [margin, mode](const SettingsValues& s) { return PackMarginWithMode(s.*margin, s.*mode); });
}

inline SettingsKey TenthsKey(int key, Member<double> m) {
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = UnpackTenths(v); },
        [m](const SettingsValues& s) { return PackTenths(s.*m); });
}

inline SettingsKey HundredthsKey(int key, Member<double> m) {
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = UnpackHundredths(v); },
        [m](const SettingsValues& s) { return PackHundredths(s.*m); });
}

inline SettingsKey CentsKey(int key, Member<double> m) {
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = UnpackCents(v); },
        [m](const SettingsValues& s) { return PackCents(s.*m); });
}

} // namespace orvel::settings_keys
