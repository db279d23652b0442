#pragma once

#include <QByteArray>
#include <QDate>
#include <QString>

#include <cstdint>

namespace orvel::store {

// One field or parameter value as the engine stores it. Text is kept in UTF-8
// as read, and decoded only when asked for, so scans cost no conversion.
class Value {
public:
    enum class Kind : std::uint8_t { Null, Integer, Real, Text, Blob };

    Value() = default;
    Value(int v) : kind_(Kind::Integer), int_(v) {}
    Value(std::int64_t v) : kind_(Kind::Integer), int_(v) {}
    Value(long long v) : kind_(Kind::Integer), int_(static_cast<std::int64_t>(v)) {}
    Value(bool v) : kind_(Kind::Integer), int_(v ? 1 : 0) {}
    Value(double v) : kind_(Kind::Real), real_(v) {}
    Value(const QString& v) : kind_(Kind::Text), bytes_(v.toUtf8()) {}
    Value(const char* v) : kind_(Kind::Text), bytes_(v) {}

    static Value Text(QByteArray utf8) {
        Value v;
        v.kind_ = Kind::Text;
        v.bytes_ = std::move(utf8);
        return v;
    }
    static Value Blob(QByteArray data) {
        Value v;
        v.kind_ = Kind::Blob;
        v.bytes_ = std::move(data);
        return v;
    }

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }

    // Lenient conversions, because callers read stored nulls and numeric
    // texts as values: null reads as 0 or empty text,
    // text holding a number reads as that number (otherwise 0), a real read as
    // an integer is truncated toward zero.
    std::int64_t ToInt() const;
    double ToDouble() const;
    QString ToString() const;
    // The stored bytes of text (UTF-8) or a blob; a number as its decimal text.
    QByteArray Bytes() const;
    // The stored bytes of text or a blob without a copy; empty for other kinds.
    const QByteArray& StoredBytes() const { return bytes_; }

    // Same kind and same value; null equals null.
    bool operator==(const Value& other) const;

private:
    Kind kind_ = Kind::Null;
    // The kind tells which one holds the value: a page of rows holds many.
    union {
        std::int64_t int_ = 0;
        double real_;
    };
    QByteArray bytes_;
};

// Dates are kept as whole days from 30 December 1899, 0 meaning no date.
int DayNumber(const QDate& date);
QDate DateOfDayNumber(int day);
// A day number as it is stored: no date as null.
Value DayValue(int dayNumber);

} // namespace orvel::store
