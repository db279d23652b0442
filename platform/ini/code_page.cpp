/*
 * Converts between 8-bit text and UTF-16, one character at a time. Both directions share the table
 * for 0x80-0x9F: decoding indexes it with the byte less 0x80, encoding searches it for the
 * character. Latin-1 needs no table, since its bytes equal the code points.
 */
#include "platform/ini/code_page.h"

#include <array>

namespace orvel {

namespace {

// Windows-1252 characters of the bytes 0x80-0x9F; the rest agree with Latin-1.
constexpr std::array<char16_t, 32> kCp1252High = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

char EncodeCp1252(char16_t c) {
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    // The euro sign 0x20AC is entry 0 and so becomes byte 0x80.
    for (std::size_t i = 0; i < kCp1252High.size(); ++i) {
        if (kCp1252High[i] == c)
            return static_cast<char>(0x80 + i);
    }
    return '?';
}

} // namespace

QString DecodeCodePage(QByteArrayView bytes, CodePage codePage) {
    QString text;
    text.reserve(bytes.size());
    for (char b : bytes) {
        // Where char is signed, bytes from 0x80 up are negative and would miss the range test.
        const auto byte = static_cast<unsigned char>(b);
        if (codePage == CodePage::Windows1252 && byte >= 0x80 && byte <= 0x9F)
            text.append(QChar(kCp1252High[byte - 0x80]));
        else
            text.append(QChar(byte));
    }
    return text;
}

QByteArray EncodeCodePage(QStringView text, CodePage codePage) {
    QByteArray bytes;
    bytes.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        // A surrogate pair is one character, so both halves together give one '?'; a lone half
        // gives its own.
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode())) {
            bytes.append('?');
            ++i;
        } else if (codePage == CodePage::Windows1252) {
            bytes.append(EncodeCp1252(c));
        } else {
            bytes.append(c <= 0xFF ? static_cast<char>(c) : '?');
        }
    }
    return bytes;
}

} // namespace orvel
