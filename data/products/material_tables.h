#pragma once

#include "data/frames/named_table.h"
#include "data/products/material_objects.h"

namespace orvel {

// ---- MATERIAALI: the materials register.
class TDA3Materiaali : public NamedTable<DO3Materiaali> {
public:
    explicit TDA3Materiaali(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Materiaali : public TDA3Materiaali {
public:
    using TDA3Materiaali::TDA3Materiaali;
};

// ---- TUOTEMATE: the materials of a product; a link is the pair of product
// and material.
class TDA3Tuotemate : public NamedTable<DO3Tuotemate> {
public:
    explicit TDA3Tuotemate(TVEK3Database* database = nullptr, bool open = false);
};
class TDB3Tuotemate : public TDA3Tuotemate {
public:
    using TDA3Tuotemate::TDA3Tuotemate;
};

} // namespace orvel
