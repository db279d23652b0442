/*
 * Supplies the older tables' time stamps from a replaceable clock and moves texts to and from
 * fixed Latin-1 row buffers. The clock is one static shared by the whole program, so an installed
 * clock stays in use until the caller puts back the one it got in return.
 */
#include "data/frames/older_layout.h"

#include <QDateTime>

#include <algorithm>
#include <cstring>
#include <utility>

namespace orvel {

namespace {

OlderStampClock& StampClock() {
    static OlderStampClock clock;
    return clock;
}

} // namespace

OlderStampClock SetOlderStampClock(OlderStampClock clock) {
    return std::exchange(StampClock(), std::move(clock));
}

std::int32_t OlderStampNow() {
    const std::int64_t seconds = StampClock() ? StampClock()() : QDateTime::currentSecsSinceEpoch();
    return static_cast<std::int32_t>(seconds);
}

void CopyTextToBuffer(const QString& text, char* buffer, std::size_t capacity) {
    if (capacity == 0)
        return;
    const QByteArray bytes = text.left(static_cast<qsizetype>(capacity - 1)).toLatin1();
    const std::size_t length = std::min(static_cast<std::size_t>(bytes.size()), capacity - 1);
    std::memcpy(buffer, bytes.constData(), length);
    // Zeroes the whole tail, terminator included: "AB" in capacity 5 gives two bytes and three
    // zeros.
    std::memset(buffer + length, 0, capacity - length);
}

QString TextFromBuffer(const char* buffer, std::size_t capacity) {
    const auto* end = static_cast<const char*>(std::memchr(buffer, 0, capacity));
    // A buffer without a zero byte is read to its full capacity.
    const std::size_t length = end ? static_cast<std::size_t>(end - buffer) : capacity;
    return QString::fromLatin1(buffer, static_cast<qsizetype>(length));
}

} // namespace orvel
