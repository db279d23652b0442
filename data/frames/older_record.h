#pragma once

#include "data/frames/orvel_object.h"

namespace orvel {

// Base of the older record objects: the stored (and extra) members live in a
// plain Values structure whose member initialisers are the cleared values, so
// Clear and Assign follow the one list of members. TILA and VERSIO of the root
// are neither cleared nor copied.
template <class Self, class Values> class OlderRecord : public DA3OrvelObj, public Values {
public:
    OlderRecord() = default;

    void Clear() override { static_cast<Values&>(*this) = Values{}; }
    // Null, or a record of another class, changes nothing.
    void Assign(const DA3OrvelObj* source) override {
        if (const auto* other = dynamic_cast<const Self*>(source))
            static_cast<Values&>(*this) = static_cast<const Values&>(*other);
    }
};

} // namespace orvel
