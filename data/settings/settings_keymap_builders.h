/*
 * Provides the small functions from which the key maps are put together. Most of them end in
 * IntKey or TextKey, which fill a SettingsKey with a pair of load and save functions. Those
 * functions capture pointers to members by value and get the SettingsValues as an argument, so a
 * finished map holds no settings data and can be reused for any instance. Load and save of a key
 * must mirror each other, or a saved setting would come back changed.
 */
#pragma once

// Short builders for the key maps of the settings groups.

#include "core/settings_values_packing.h"
#include "data/settings/settings_keymap.h"

#include <cstdint>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel::settings_keys {

// Names a field without an object; s.*m then reads or writes that field in the given s.
template <typename T> using Member = T SettingsValues::*;

// Its four functions stay empty, and calling an empty std::function throws std::bad_function_call,
// so code that walks a map must check stamp first.
inline SettingsKey StampKey() {
    SettingsKey k;
    k.key = SettingsStampKey;
    k.stamp = true;
    return k;
}

// The table is not set because SettingsKey starts as Int; the text functions remain empty.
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

// Starts from TextKey to get the table and number, then replaces both functions so that the
// conversion applies in each direction.
inline SettingsKey IbanKey(int key, Member<QString> m) {
    SettingsKey k = TextKey(key, m);
    k.loadText = [m](SettingsValues& s, const QString& v) { s.*m = UnpackIban(v); };
    k.saveText = [m](const SettingsValues& s) { return PackIban(s.*m); };
    return k;
}

// C is SettingsValues or the group that declares the member.
template <typename T, typename C> SettingsKey PlainKey(int key, T C::*member) {
    static_assert(std::is_base_of_v<C, SettingsValues>);
    // The address of an inherited member has the type of the base that declares it. This implicit
    // conversion turns it into a pointer to a SettingsValues member, and the assertion above gives
    // a clear error when C is unrelated.
    const Member<T> m = member;
    return IntKey(
        key, [m](SettingsValues& s, std::int32_t v) { s.*m = static_cast<T>(v); },
        [m](const SettingsValues& s) { return static_cast<std::int32_t>(s.*m); });
}

struct BitOf {
    std::int32_t bit;
    Member<bool> setting;
};

// Bits outside the list are ignored on load and written as 0 on save. With bits 1 and 2 listed, a
// stored 7 sets both settings and is saved again as 3.
inline SettingsKey BitsKey(int key, std::vector<BitOf> bits) {
    return IntKey(
        key,
        [bits](SettingsValues& s, std::int32_t v) {
            for (const BitOf& b : bits)
                s.*(b.setting) = BitIsSet(v, b.bit);
        },
        [bits](const SettingsValues& s) {
            std::int32_t word = 0;
            for (const BitOf& b : bits)
                word |= PackBits({{b.bit, s.*(b.setting)}});
            return word;
        });
}

// Two 16-bit settings share one 32-bit word. The order of a and b is part of the stored form, so
// swapping them exchanges the values on the next load.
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

// One member stored through a pack and an unpack function of its own.
template <typename T> SettingsKey PackedKey(int key, Member<T> m, T (*unpack)(std::int32_t), std::int32_t (*pack)(T)) {
    // T must match the signatures of both functions exactly, which keeps a double member from
    // being tied to a 16-bit packing.
    return IntKey(
        key, [m, unpack](SettingsValues& s, std::int32_t v) { s.*m = unpack(v); },
        [m, pack](const SettingsValues& s) { return pack(s.*m); });
}

inline SettingsKey HighPartKey(int key, Member<std::int16_t> m) {
    return PackedKey(key, m, UnpackHighPart, PackHighPart);
}

inline SettingsKey LowPartKey(int key, Member<std::int16_t> m) {
    return PackedKey(key, m, UnpackLowPart, PackLowPart);
}

// Two lengths stored in one word by pack and unpack.
inline SettingsKey LengthPairKey(int key, Member<double> x, Member<double> y, SettingsLengths (*unpack)(std::int32_t),
                                 std::int32_t (*pack)(double, double)) {
    return IntKey(
        key,
        [x, y, unpack](SettingsValues& s, std::int32_t v) {
            const SettingsLengths l = unpack(v);
            s.*x = l.x;
            s.*y = l.y;
        },
        [x, y, pack](const SettingsValues& s) { return pack(s.*x, s.*y); });
}

// Must not be exchanged with the signed variant below for a key already in use, as the two unpack
// a word through different functions.
inline SettingsKey CoordinatesKey(int key, Member<double> x, Member<double> y) {
    return LengthPairKey(key, x, y, UnpackCoordinates, PackCoordinates);
}

inline SettingsKey SignedCoordinatesKey(int key, Member<double> x, Member<double> y) {
    return LengthPairKey(key, x, y, UnpackSignedCoordinates, PackSignedCoordinates);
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
    return PackedKey(key, m, UnpackTenths, PackTenths);
}

// Differs from CentsKey in the conversion functions alone; both bind a double to one integer word.
inline SettingsKey HundredthsKey(int key, Member<double> m) {
    return PackedKey(key, m, UnpackHundredths, PackHundredths);
}

inline SettingsKey CentsKey(int key, Member<double> m) {
    return PackedKey(key, m, UnpackCents, PackCents);
}

} // namespace orvel::settings_keys
