#include "platform/store/value.h"

#include <charconv>
#include <cmath>
#include <iterator>

namespace orvel::store {

namespace {
// Day 0 of stored dates, 30.12.1899. Made at compile time: constants of other
// files that turn a date into a day number while the program starts would
// otherwise meet it not yet made and count from the Julian day's start.
constexpr QDate kDayZero = QDate::fromJulianDay(2415019);
static_assert(kDayZero.toJulianDay() == 2415019);

// A real as fifteen significant digits with the zeros after its point left
// out. Most stored reals are sums, prices and quantities with a few digits:
// their shortest text that reads back to the same real then has at most
// fifteen digits, and fifteen digits of any real read back to the text they
// came from, so the two are one text. The shortest text is found several
// times faster than rounding to fifteen digits; the rest, and the range where
// the exponent is written, go the general way.
QString RealText(double real) {
    const double size = std::fabs(real);
    if (size >= 1e-4 && size < 1e15) {
        char text[40];
        const std::to_chars_result written = std::to_chars(text, text + sizeof text, real, std::chars_format::fixed);
        if (written.ec == std::errc()) {
            int digits = 0;
            bool leading = true;
            for (const char* c = text; c != written.ptr; ++c) {
                if (*c < '0' || *c > '9' || (leading && *c == '0'))
                    continue;
                leading = false;
                ++digits;
            }
            if (digits <= 15)
                return QString::fromLatin1(text, written.ptr - text);
        }
    }
    return QString::number(real, 'g', 15);
}

// Decimal digits written straight into the text: a list shows a number in
// most cells of a screen, and QString::number goes through the locale's
// general formatting for each.
QString IntegerText(std::int64_t number) {
    char16_t text[20];
    char16_t* start = std::end(text);
    // The magnitude as unsigned, which also holds the lowest number's.
    std::uint64_t magnitude = number < 0 ? 0 - static_cast<std::uint64_t>(number) : static_cast<std::uint64_t>(number);
    do {
        *--start = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (number < 0)
        *--start = u'-';
    return QString(reinterpret_cast<const QChar*>(start), std::end(text) - start);
}
} // namespace

std::int64_t Value::ToInt() const {
    switch (kind_) {
    case Kind::Integer:
        return int_;
    case Kind::Real:
        return std::isfinite(real_) ? static_cast<std::int64_t>(real_) : 0;
    case Kind::Text: {
        bool ok = false;
        const std::int64_t v = bytes_.trimmed().toLongLong(&ok);
        if (ok)
            return v;
        const double d = bytes_.trimmed().toDouble(&ok);
        return ok && std::isfinite(d) ? static_cast<std::int64_t>(d) : 0;
    }
    default:
        return 0;
    }
}

double Value::ToDouble() const {
    switch (kind_) {
    case Kind::Integer:
        return static_cast<double>(int_);
    case Kind::Real:
        return real_;
    case Kind::Text: {
        bool ok = false;
        const double d = bytes_.trimmed().toDouble(&ok);
        return ok ? d : 0.0;
    }
    default:
        return 0.0;
    }
}

QString Value::ToString() const {
    switch (kind_) {
    case Kind::Integer:
        return IntegerText(int_);
    case Kind::Real:
        return RealText(real_);
    case Kind::Text:
    case Kind::Blob:
        return QString::fromUtf8(bytes_);
    default:
        return {};
    }
}

QByteArray Value::Bytes() const {
    switch (kind_) {
    case Kind::Text:
    case Kind::Blob:
        return bytes_;
    case Kind::Null:
        return {};
    default:
        return ToString().toUtf8();
    }
}

bool Value::operator==(const Value& other) const {
    if (kind_ != other.kind_)
        return false;
    switch (kind_) {
    case Kind::Null:
        return true;
    case Kind::Integer:
        return int_ == other.int_;
    case Kind::Real:
        return real_ == other.real_;
    default:
        return bytes_ == other.bytes_;
    }
}

int DayNumber(const QDate& date) {
    return date.isValid() ? static_cast<int>(kDayZero.daysTo(date)) : 0;
}

Value DayValue(int dayNumber) {
    return dayNumber == 0 ? Value() : Value(dayNumber);
}

QDate DateOfDayNumber(int day) {
    return day == 0 ? QDate() : kDayZero.addDays(day);
}

} // namespace orvel::store
