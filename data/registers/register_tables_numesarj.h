#pragma once

#include "data/registers/register_objects_layout.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// Number series (NUMESARJ): one row per series, holding the next number to
// hand out. No code field and no TILA column.
const store::TableDef& NumesarjTableDef();

class TDA3Numesarj : public TVEK3Table {
public:
    // database null: the session's. open: opens the table at once; a failure
    // throws the store's error without a message.
    explicit TDA3Numesarj(TVEK3Database* database = nullptr, bool open = false);
    void InitNames(bool set) override;
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Numesarj>(); }
    const store::TableDef* TableDefinition() const override { return &NumesarjTableDef(); }
};

class TDB3Numesarj : public TDA3Numesarj {
public:
    using TDA3Numesarj::TDA3Numesarj;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
