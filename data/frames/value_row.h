#pragma once

#include "data/frames/orvel_object.h"

namespace orvel {

// Base of a newer-generation row object that no table declares (rights held
// in memory, a reference filled by hand): its members live in a plain Values
// structure whose member initialisers are the cleared values, so Clear and
// Assign follow the one list of members. The record id and the other members
// of DA3OrvelDbObj are cleared and copied as every row's are.
template <class Self, class Values> class ValueRow : public DA3OrvelDbObj, public Values {
public:
    void Clear() override {
        static_cast<Values&>(*this) = Values{};
        DA3OrvelDbObj::Clear();
    }
    // The root members from any source; the values only from a Self.
    void Assign(const DA3OrvelObj* source) override {
        AssignBase(source);
        if (const auto* other = dynamic_cast<const Self*>(source); other != nullptr && other != this)
            static_cast<Values&>(*this) = static_cast<const Values&>(*other);
    }
};

} // namespace orvel
