#pragma once

#include <QString>

#include <vector>

namespace orvel {

class TVEK3Rapoform;

// What a report changes of one of its grid's columns after a build: the
// caption (empty keeps it), the width in pixels (0 keeps it) and whether the
// column is hidden.
struct ReportColumnState {
    QString field;
    QString caption = {};
    int pixels = 0;
    bool hidden = false;
};

// Applies the states to the columns of the window's grid over those fields; a
// field the grid does not show is passed over. The captions and widths are
// set first, then the hidden flags, so a column hidden stays hidden.
void ApplyReportColumnStates(TVEK3Rapoform& window, const std::vector<ReportColumnState>& states);

} // namespace orvel
