#pragma once

#include "data/frames/orvel_object.h"

#include <memory>
#include <tuple>
#include <type_traits>

namespace orvel {

// The owned references of a row class (std::unique_ptr members holding other
// row objects), listed once so that Clear and Assign treat every one of them:
//
//   static auto References() { return OwnedReferences(&DO3Tuote::Group); }
//
// The rules are the DO3RefFunctions ones of each referenced class: Clear clears
// an existing object and keeps it (a null reference stays null), Assign copies
// through T::AssignRef.
template <class Row, class... T> class OwnedReferences {
public:
    using RowType = Row;

    constexpr explicit OwnedReferences(std::unique_ptr<T> Row::*... members) : members_(members...) {}

    void Clear(Row& row) const {
        std::apply([&row](auto... member) { (ClearOne(row.*member), ...); }, members_);
    }
    void Assign(Row& row, const Row& source) const {
        std::apply([&](auto... member) { (AssignOne(row.*member, (source.*member).get()), ...); }, members_);
    }

private:
    template <class R> static void ClearOne(std::unique_ptr<R>& reference) { R::AssignRef(reference, nullptr); }
    template <class R, class S> static void AssignOne(std::unique_ptr<R>& reference, const S* source) {
        R::AssignRef(reference, source);
    }

    std::tuple<std::unique_ptr<T> Row::*...> members_;
};

// Base of a newer-generation row object whose Clear and Assign follow its
// members: the plain members live in a Values structure whose member
// initialisers are the cleared values, the owned references in the list that
// Self::References() returns (when Self has one). A new member therefore cannot
// be left out of Clear or Assign. Base is the row class it extends; the record
// id and the other members of DA3OrvelDbObj are cleared and copied as every
// row's are. A class whose Clear does more (defaults from the settings, rows it
// frees) overrides Clear, calls ValueRow::Clear() and adds that step.
template <class Self, class Values, class Base = DA3OrvelDbObj> class ValueRow : public Base, public Values {
public:
    void Clear() override {
        static_cast<Values&>(*this) = Values{};
        if constexpr (HasReferences())
            Self::References().Clear(static_cast<Self&>(*this));
        Base::Clear();
    }
    // The inherited members from any source; the own ones only from a Self.
    void Assign(const DA3OrvelObj* source) override {
        if constexpr (std::is_same_v<Base, DA3OrvelDbObj>)
            this->AssignBase(source);
        else
            Base::Assign(source);
        const auto* other = dynamic_cast<const Self*>(source);
        if (other == nullptr || other == this)
            return;
        static_cast<Values&>(*this) = static_cast<const Values&>(*other);
        if constexpr (HasReferences())
            Self::References().Assign(static_cast<Self&>(*this), *other);
    }

private:
    // A list of Self's own: the one a base class declares is that class's step.
    static constexpr bool HasReferences() {
        if constexpr (requires { Self::References(); })
            return std::is_same_v<typename decltype(Self::References())::RowType, Self>;
        else
            return false;
    }
};

} // namespace orvel
