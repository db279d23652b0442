#pragma once

#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// VAT codes (ALVKOODI).
// The account columns keep only ids; TO4Alvkoodi completes the accounts.
const store::TableDef& AlvkoodiTableDef();
class TDA3Alvkoodi : public RegisterTableModule {
public:
    explicit TDA3Alvkoodi(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Alvkoodi, AlvkoodiTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Alvkoodi>(); }
};
class TDB3Alvkoodi : public TDA3Alvkoodi {
public:
    using TDA3Alvkoodi::TDA3Alvkoodi;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

// Chart of accounts (KPTILI).
// ALVKPTILIID keeps only the id; TO4Kptili completes the VAT account.
const store::TableDef& KptiliTableDef();
class TDA3Kptili : public RegisterTableModule {
public:
    explicit TDA3Kptili(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTableModule(RegisterKind::Kptili, KptiliTableDef(), database, open) {}
    std::unique_ptr<DA3OrvelDbObj> CreateDataObject() override { return std::make_unique<DO3Kptili>(); }
};
class TDB3Kptili : public TDA3Kptili {
public:
    using TDA3Kptili::TDA3Kptili;
    void ReadFields(DA3OrvelDbObj* object) override;
    void WriteFields(DA3OrvelDbObj* object) override;
};

} // namespace orvel
