/*
 * Looks up a printer's position by exact name among the installed printers.
 */
#include "platform/print/printers.h"

#include <QPrinterInfo>
#include <QStringList>

namespace orvel {

int FindPrinterIndex(const QString& name) {
    return static_cast<int>(QPrinterInfo::availablePrinterNames().indexOf(name));
}

} // namespace orvel
