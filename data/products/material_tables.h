#pragma once

#include "data/frames/named_table.h"
#include "data/products/material_objects.h"

namespace orvel {

// The columns of MATERIAALI and TUOTEMATE that SQL texts and filters name
// (data/frames/sql_names.h); the declarations use these names.
struct MateriaaliColumns {
    static constexpr const char* MATERIAALIID = "MATERIAALIID";
    static constexpr const char* MATERIAALITUNNUS = "MATERIAALITUNNUS";
    static constexpr const char* MATERIAALITEXT = "MATERIAALITEXT";
};
struct TuotemateColumns {
    static constexpr const char* TUOTEMATEID = "TUOTEMATEID";
    static constexpr const char* TUOTEID = "TUOTEID";
    static constexpr const char* MATERIAALIID = "MATERIAALIID";
};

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
