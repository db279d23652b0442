#pragma once

#include <QString>

#include <vector>

namespace orvel {

class TVEK3Database;

struct StandardNumberSeries {
    int id;
    const char* description; // SELITE, at most 30 characters
};

// The series the program takes numbers from. A data directory made by the
// program itself has no other tool to create them, so they are added there.
const std::vector<StandardNumberSeries>& StandardNumberSeriesList();

// Adds every standard series that the register lacks, each starting at 1, in
// one transaction; when none is missing nothing is written. Existing rows are
// never changed. Returns 0, or 1 when the rows could not be written (nothing
// is then written).
int PrepareNumberSeries(TVEK3Database* database);

} // namespace orvel
