#pragma once

#include "platform/store/value.h"

#include <cstdint>
#include <limits>

namespace orvel {

// An integer key column's value as a part of the order rows are sorted into
// here instead of by the engine: an empty key sorts first, as both engines
// sort it in ascending order.
inline std::int64_t ReadingOrderKey(const store::Value& key) {
    return key.IsNull() ? std::numeric_limits<std::int64_t>::min() : key.ToInt();
}

} // namespace orvel
