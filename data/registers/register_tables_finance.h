#pragma once

#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// VAT codes (ALVKOODI).
// The account columns keep only ids; TO4Alvkoodi completes the accounts.
const TableDeclaration<DO3Alvkoodi>& AlvkoodiDeclaration();
class TDA3Alvkoodi : public RegisterTable<DO3Alvkoodi> {
public:
    explicit TDA3Alvkoodi(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Alvkoodi, AlvkoodiDeclaration(), database, open) {}
};
class TDB3Alvkoodi : public TDA3Alvkoodi {
public:
    using TDA3Alvkoodi::TDA3Alvkoodi;
};

// Chart of accounts (KPTILI).
// ALVKPTILIID keeps only the id; TO4Kptili completes the VAT account.
const TableDeclaration<DO3Kptili>& KptiliDeclaration();
class TDA3Kptili : public RegisterTable<DO3Kptili> {
public:
    explicit TDA3Kptili(TVEK3Database* database = nullptr, bool open = false)
        : RegisterTable(RegisterKind::Kptili, KptiliDeclaration(), database, open) {}
};
class TDB3Kptili : public TDA3Kptili {
public:
    using TDA3Kptili::TDA3Kptili;
};

} // namespace orvel
