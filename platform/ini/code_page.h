#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace orvel {

// 8-bit code pages of files whose layout a Windows peer fixed.
enum class CodePage {
    Windows1252, // Latin-1 with printable characters in 0x80-0x9F
    Latin1,      // ISO 8859-1
};

// Every byte decodes to one character. The five bytes that Windows-1252 leaves
// undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) decode to the control character of
// the same number, as Windows does, so they survive a round trip.
QString DecodeCodePage(QByteArrayView bytes, CodePage codePage);

// A character that the code page cannot hold is written as '?'.
QByteArray EncodeCodePage(QStringView text, CodePage codePage);

} // namespace orvel
