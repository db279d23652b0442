#pragma once

#include <cstdint>

namespace orvel {

class DocumentFormLayout;
using SalesFormLayout = DocumentFormLayout;

// The layout a sales document prints on: a party's own layout (by its id), or
// the kind's default layout by print type and number, or none (the built-in
// positions).
struct SalesLayoutChoice {
    std::int32_t layoutId = 0;
    std::int16_t printType = 0;
    std::int16_t number = 0;

    bool None() const { return layoutId == 0 && number == 0; }
};

// The parties whose own layouts a document may use (SIDOSID, 0 for none).
struct SalesLayoutParties {
    std::int32_t invoicingPartyId = 0;
    std::int32_t deliveryPartyId = 0;
};

// Chooses by the document kind (DocumentPrintKind): a delivery note takes the
// delivery party's delivery-note layout, else the invoicing customer's; an
// invoice the invoicing customer's invoice layout (cash-invoice layout when
// cash); an order confirmation the invoicing customer's; a work order never a
// party's. Without a party layout the default number of the print settings.
SalesLayoutChoice ChooseSalesLayout(int kind, bool cash, const SalesLayoutParties& parties);

// Reads the layout (by id when one is given, else by type and number) and
// applies its field rows in their order. A layout that is not found shows the
// register's not-found message and leaves the form's positions as they are;
// a failure while listing keeps the rows applied so far. True when a layout
// was read.
bool LoadLayout(std::int16_t printType, std::int16_t number, std::int32_t layoutId, SalesFormLayout& layout);

// Once per form: chooses and loads the layout, then marks it loaded (also
// when there was none).
void SelectLayout(SalesFormLayout& layout, int kind, bool cash, const SalesLayoutParties& parties);

} // namespace orvel
