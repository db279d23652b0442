#include "platform/store/value.h"

#include <cmath>

namespace orvel::store {

namespace {
const QDate kDayZero(1899, 12, 30);
}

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
        return QString::number(int_);
    case Kind::Real:
        // A whole number of up to 15 digits reads as 'g' gives it, without
        // the digit generation that costs most of a list cell's formatting
        // (amounts are mostly whole). Negative zero keeps its sign there.
        if (std::abs(real_) < 1e15 && real_ == std::trunc(real_) && !(real_ == 0 && std::signbit(real_)))
            return QString::number(static_cast<qint64>(real_));
        return QString::number(real_, 'g', 15);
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

QDate DateOfDayNumber(int day) {
    return day == 0 ? QDate() : kDayZero.addDays(day);
}

} // namespace orvel::store
