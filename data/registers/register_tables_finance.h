#pragma once

#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_base.h"

namespace orvel {

// VAT codes (ALVKOODI).
// The account columns keep only ids; TO4Alvkoodi completes the accounts.
using TDA3Alvkoodi = RegisterTableOf<DO3Alvkoodi, RegisterKind::Alvkoodi, &AlvkoodiDeclaration>;
using TDB3Alvkoodi = TDA3Alvkoodi;

// Chart of accounts (KPTILI).
// ALVKPTILIID keeps only the id; TO4Kptili completes the VAT account.
using TDA3Kptili = RegisterTableOf<DO3Kptili, RegisterKind::Kptili, &KptiliDeclaration>;
using TDB3Kptili = TDA3Kptili;

} // namespace orvel
