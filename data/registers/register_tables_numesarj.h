#pragma once

#include "data/frames/declared_table.h"
#include "data/registers/register_objects_layout.h"

namespace orvel {

// Number series (NUMESARJ): one row per series, holding the next number to
// hand out. No code field and no TILA column.

class TDA3Numesarj : public DeclaredTable<DO3Numesarj> {
public:
    // database null: the session's. open: opens the table at once; a failure
    // throws the store's error without a message.
    explicit TDA3Numesarj(TVEK3Database* database = nullptr, bool open = false);
    void InitNames(bool set) override;
};

class TDB3Numesarj : public TDA3Numesarj {
public:
    using TDA3Numesarj::TDA3Numesarj;
};

} // namespace orvel
