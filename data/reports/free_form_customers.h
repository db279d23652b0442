#pragma once

#include "data/reports/free_form_report.h"

#include <cstdint>
#include <vector>

namespace orvel {

// A table a column group of the customer list joins when one of its columns
// is chosen: its code (gridKentta::Source), the table and its alias, and the
// join condition alias.field = table's alias.key.
struct FreeFormJoin {
    const char* code;
    const char* table;
    const char* alias;
    const char* onAlias;
    const char* onField;
    const char* key;
};

// The free-form customer list (report 68): the live customers (ASIAKAS A with
// their party row SIDOSDET S) with the columns chosen from its 39 known
// columns. A column group's table is joined only while one of its columns is
// chosen: the salesperson (1), the customer group (2), the delivery address
// (3), the postal address (4), the payment term (5), the currency (6), the
// live contact persons (7, one row per contact; a customer without one keeps
// one row), the contact's title (8, only with 7) and the sales district (9).
// "Hintaryhmä" shows the stored price group + 1; the invoice discounts show
// the stored hundredths as per cents. Rows in the order of the first chosen
// column, ascending (a calculated column by the stored field behind it), then
// by customer and contact.
class TDR3Asiakvapaa : public TDR3Vapaaraportti {
public:
    explicit TDR3Asiakvapaa(TVEK3Database* database = nullptr);

    // The known columns in the order of the chooser's list, and the join groups.
    static const std::vector<FreeFormColumn>& Columns();
    static const std::vector<FreeFormJoin>& Joins();

    // Writes QueryText and QueryParams for the chosen columns (none: no
    // statement): only the
    // customers of that salesperson (0: all) and, without includeInactive,
    // only the active ones. Nothing is run. Throws store::StoreError for an
    // entry no known column has.
    void BuildSql(const std::vector<gridKentta>& selected, std::int32_t salespersonId, bool includeInactive);
};

} // namespace orvel
