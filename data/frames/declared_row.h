#pragma once

#include "data/frames/orvel_object.h"
#include "data/frames/table_declaration.h"

#include <type_traits>

namespace orvel {

// Base of a row object whose members are the ones its table declaration binds:
// Clear and Assign come from that declaration, so a row class writes neither
// and a member bound to a column cannot be left out of them.
//
//   class DO3Titteli;
//   const TableDeclaration<DO3Titteli>& TitteliDeclaration();
//   class DO3Titteli : public DeclaredRow<DO3Titteli, &TitteliDeclaration> {
//   public:
//       QString TITTELINIMI;
//   };
//
// The declaration function is declared before the class because the class
// names it. Base is the row class this one extends: Clear clears the declared
// members and then calls Base::Clear; Assign copies the inherited members first
// (AssignBase for DA3OrvelDbObj, else Base::Assign) and then the declared ones.
// A row filled by two tables chains two bases:
//
//   DeclaredRow<R, &LogDeclaration, DeclaredRow<R, &DefDeclaration>>
//
// A row whose Clear or Assign does more (defaults from the settings, members
// read by hand, secrets to wipe) writes its own and says why.
template <class Self, const TableDeclaration<Self>& (*Declaration)(), class Base = DA3OrvelDbObj>
class DeclaredRow : public Base {
public:
    void Clear() override {
        Declaration().Clear(static_cast<Self&>(*this));
        Base::Clear();
    }
    // The inherited members from any source; the declared ones only from a Self.
    void Assign(const DA3OrvelObj* source) override {
        if constexpr (std::is_same_v<Base, DA3OrvelDbObj>)
            this->AssignBase(source);
        else
            Base::Assign(source);
        Declaration().Assign(static_cast<Self&>(*this), source);
    }
};

} // namespace orvel
