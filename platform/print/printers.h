#pragma once

#include <QString>

namespace orvel {

// Position of the printer named exactly name (case-sensitive) in the list of
// installed printers (QPrinterInfo::availablePrinterNames()); -1 when absent,
// which the print code reads as the default printer.
int FindPrinterIndex(const QString& name);

} // namespace orvel
