#pragma once

#include "data/frames/orvel_object.h"

#include <cstdint>
#include <memory>
#include <type_traits>

namespace orvel {

// The class-level reference functions of the DO3 row objects.
//
// A column holding another row's id is kept as an owned pointer to an object of
// that row's class (std::unique_ptr<T>); the id lives in the object's RecordId and
// the pointer is null while the column is 0 and no object was made. A row class
// gets the four functions by deriving from DO3RefFunctions<itself>; a class that
// needs different ones (currency defaults, layout kind) hides them with its own.
// A row class derived from another row class with the functions derives from
// DO3RefFunctions<itself> as well and brings its own four into scope with
// using-declarations (using DO3RefFunctions<Derived>::EnsureRef; ...), which hide
// the parent's and avoid an ambiguous call.
//
// Pattern of every DO3 class:
//  - member initialisers give the cleared values; references start null, or are
//    made in the constructor when the class always has them;
//  - Clear empties the own fields, clears (never frees) existing references, then
//    calls the inherited Clear;
//  - Assign calls the parent's Assign (AssignBase at the first level), then copies
//    its own fields when the source is of its class, references through AssignRef.
template <typename T> class DO3RefFunctions {
public:
    // The referenced row's id; 0 for no object.
    static std::int32_t GetRefId(const T* ref) { return ref != nullptr ? ref->RecordId : 0; }

    // The object, made new and cleared when the pointer is null.
    static T* EnsureRef(std::unique_ptr<T>& ref) {
        if (!ref) {
            ref = std::make_unique<T>();
        }
        return ref.get();
    }

    // Id not 0: ensures the object and sets only its RecordId. Id 0: an existing
    // object keeps everything but its RecordId, a null pointer stays null.
    static T* SetRefId(std::unique_ptr<T>& ref, std::int32_t id) {
        if (id != 0) {
            T::EnsureRef(ref)->RecordId = id;
        } else if (ref) {
            ref->RecordId = 0;
        }
        return ref.get();
    }

    // Source given: ensures the object and copies the source into it. No source:
    // clears an existing object (the pointer is kept); a null pointer stays null.
    static T* AssignRef(std::unique_ptr<T>& ref, const DA3OrvelObj* source) {
        if (source != nullptr) {
            T::EnsureRef(ref)->Assign(source);
        } else if (ref) {
            ref->Clear();
        }
        return ref.get();
    }

    // As above, and the source is freed afterwards.
    template <typename S> static T* AssignRef(std::unique_ptr<T>& ref, std::unique_ptr<S> source) {
        static_assert(std::is_base_of_v<DA3OrvelObj, S>);
        return T::AssignRef(ref, static_cast<const DA3OrvelObj*>(source.get()));
    }
};

} // namespace orvel
