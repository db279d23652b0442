#pragma once

namespace orvel {

// The work table's sort codes (TDR3Raportti::SortBy) by what they order, for
// the windows' sort choices. An even code sorts ascending, the next odd one
// descending; the codes are the work table's, so a name never changes one.
struct ReportSort {
    // LISTA;RIVI, the order the rows were written in.
    static constexpr int ByKey = -1;
    // NIMI;LASKUNO.
    static constexpr int ByNameAndInvoice = 1;
    // LASKUNO;LISTA.
    static constexpr int ByInvoiceAndList = 2;
    // NIMI.
    static constexpr int ByName = 110;
    // LASKUPAIVA.
    static constexpr int ByDate = 170;
    // PAIVA1.
    static constexpr int BySecondDate = 171;
    // LASKUNO.
    static constexpr int ByInvoiceNumber = 180;
};

} // namespace orvel
