#pragma once

#include <functional>

class QAction;

namespace orvel {

class TDR3Raportti;
class TVEK3Rapoform;

// The command "&Laaja myyntiraportti" (MenuTLaaja) of the sales report and
// of its twin, the invoicing report: first in "&Tiedosto", a separator after
// it; it runs handler (the window's MenuTLaajaClick).
QAction* AddExtendedSalesCommand(TVEK3Rapoform& window, std::function<void()> handler);

// What MenuTLaajaClick runs: only for a user of access level 0 (any other
// gets the notice "Ei käyttöoikeuksia." and nothing is written), and only
// when the work table holds a finished build with rows. The export runs with
// the grid detached under the hourglass; afterwards, also when it throws,
// the grid is attached again and the work table stands at its first row.
// Errors of the export pass out.
void RunExtendedSalesExport(TVEK3Rapoform& window, const std::function<void()>& exportRows);

} // namespace orvel
