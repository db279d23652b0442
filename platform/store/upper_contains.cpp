#include "platform/store/upper_contains.h"

#include <QVarLengthArray>

#include <array>

namespace orvel::store {

namespace {

// Marks a character whose upper case is not one character below U+0100's
// table (ß becomes "SS"): the text then takes QString's own path.
constexpr char16_t kNoSimpleUpper = 0xFFFF;

// Built from QString itself, so that the quick path cannot disagree with it.
std::array<char16_t, 256> MakeLatin1Uppers() {
    std::array<char16_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        const QString upper = QString(QChar(static_cast<char16_t>(c))).toUpper();
        table[static_cast<size_t>(c)] = upper.size() == 1 ? upper.front().unicode() : kNoSimpleUpper;
    }
    return table;
}

const std::array<char16_t, 256>& Latin1Uppers() {
    static const std::array<char16_t, 256> table = MakeLatin1Uppers();
    return table;
}

// Upper-cases text into out; false at the first character outside the table.
bool UpperLatin1(const unsigned char* text, qsizetype length, QVarLengthArray<char16_t, 256>& out) {
    const std::array<char16_t, 256>& uppers = Latin1Uppers();
    out.reserve(length);
    for (qsizetype i = 0; i < length; ++i) {
        unsigned int code = text[i];
        if (code >= 0x80) {
            // Two-byte sequences of U+0080..U+00FF start with C2 or C3.
            if ((code != 0xC2 && code != 0xC3) || i + 1 >= length || (text[i + 1] & 0xC0) != 0x80)
                return false;
            code = ((code & 0x1F) << 6) | (text[i + 1] & 0x3F);
            ++i;
        }
        const char16_t upper = uppers[code];
        if (upper == kNoSimpleUpper)
            return false;
        out.append(upper);
    }
    return true;
}

} // namespace

bool UpperContains(const char* utf8, qsizetype length, QStringView upperNeedle) {
    QVarLengthArray<char16_t, 256> upper;
    if (UpperLatin1(reinterpret_cast<const unsigned char*>(utf8), length, upper))
        return QStringView(upper.constData(), upper.size()).contains(upperNeedle);
    return QString::fromUtf8(utf8, length).toUpper().contains(upperNeedle);
}

} // namespace orvel::store
