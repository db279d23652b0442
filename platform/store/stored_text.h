#pragma once

#include "platform/store/value.h"

#include <QByteArray>

namespace orvel::store {

// A value kept for a cell that shows it as text: a text as the store gave it
// (its bytes shared, not converted), anything else as the text it reads as,
// and null as an empty text.
inline Value StoredText(const Value& value) {
    if (value.GetKind() == Value::Kind::Text)
        return value;
    return Value::Text(value.IsNull() ? QByteArray() : value.ToString().toUtf8());
}

// The same value's bytes alone, for a cell kept as UTF-8: a text's bytes are
// shared without a copy of the value around them.
inline QByteArray StoredTextBytes(const Value& value) {
    if (value.GetKind() == Value::Kind::Text)
        return value.StoredBytes();
    return StoredText(value).StoredBytes();
}

} // namespace orvel::store
