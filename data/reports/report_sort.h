#pragma once

namespace orvel {

// The work table's sort codes (TDR3Raportti::SortBy) by what they order: the
// builds end with them and the windows' sort choices pass them on. An even
// code sorts ascending and the next odd one descending (Descending); text
// fields sort without regard to case. The codes are the work table's own, so
// a name never changes one, and a code not named here sorts as ByKey.
struct ReportSort {
    // LISTA;RIVI, the order the rows were written in (no sort index).
    static constexpr int ByKey = -1;
    // NIMI;LASKUPAIVA.
    static constexpr int ByNameAndDate = 0;
    // NIMI;LASKUNO.
    static constexpr int ByNameAndInvoice = 1;
    // LASKUNO;LISTA.
    static constexpr int ByInvoiceAndList = 2;
    // NIMI.
    static constexpr int ByName = 110;
    // TEKSTI1.
    static constexpr int ByText1 = 112;
    // TEKSTI3 (ascending only).
    static constexpr int ByText3 = 116;
    // LASKUPAIVA (ascending only).
    static constexpr int ByDate = 170;
    // PAIVA1 (ascending only).
    static constexpr int BySecondDate = 171;
    // LASKUNO.
    static constexpr int ByInvoiceNumber = 180;
    // LASKUSUMMA.
    static constexpr int ByInvoiceSum = 190;
    // SUMMA<n>, n 1..6.
    static constexpr int BySum(int n) { return 198 + 2 * n; }

    // The descending order of an ascending code that has one.
    static constexpr int Descending(int ascending) { return ascending + 1; }
};

// A report whose build ends sorted in the order its window chooses: the code
// kept for the builds to come. The report window hands its choice over
// (TVEK3Rapoform::SortCode) before every build.
struct ChosenReportSort {
    explicit ChosenReportSort(int initial) : SortCode(initial) {}
    // A ReportSort code.
    int SortCode;
};

} // namespace orvel
