#pragma once

#include "data/reports/free_form_report.h"

#include <vector>

namespace orvel {

// The free-form staff list (report 74): the live staff members of HENKKUNTA
// with the columns chosen from its 11 known columns. "Prov.pros." shows the
// commission per cent kept in hundredths, rounded half away from zero to 2
// decimals. Rows in the order of the first chosen column, ascending (the
// commission per cent by its stored field), then by staff member.
class TDR3Myyjavapaa : public TDR3Vapaaraportti {
public:
    explicit TDR3Myyjavapaa(TVEK3Database* database = nullptr);

    // The known columns in the order of the chooser's list.
    static const std::vector<FreeFormColumn>& Columns();

    // Writes QueryText and QueryParams for the chosen columns (none: no
    // statement); nothing is
    // run. Throws store::StoreError for an entry no known column has.
    void BuildSql(const std::vector<gridKentta>& selected);
};

} // namespace orvel
