#pragma once

#include <vector>

namespace orvel {

class BC1Myyntila;
class BC1Myynrivi;

// The lines of a printed sales document, one per detail line: its product and
// comment rows in the order of its row list. That order is the rows' saved
// position order (the store reads comments back into their positions and
// numbers the rows by it when saving), and it is also what the user sees in a
// document that is still being edited, whose position numbers may be stale.
// The rows stay the document's.
std::vector<const BC1Myynrivi*> OrderedPrintRows(const BC1Myyntila& order);

} // namespace orvel
