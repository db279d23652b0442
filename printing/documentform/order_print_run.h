#pragma once

#include <QString>

class QWidget;

namespace orvel {

class TUIQ3Tilaustulo;

// What one run of an order form needs beyond the form: its printer and
// copies, and the name of its electronic copy.
struct OrderPrintJob {
    // The document's own printer setting (empty: the default printer).
    QString printer;
    int copies = 1;
    // The file name of the electronic copy without extension ("Tarjous_1",
    // already made safe) and the PDF title ("Tarjous 1").
    QString fileBaseName;
    QString pdfTitle;
};

// Runs an order form: built, prepared once to count the pages, built again,
// then by mode 0 the copies on the printer (the copies after the first
// marked), 1 the preview (after a print from it, the remaining copies
// marked), 2 one copy on ElectronicPrinter when set, else a PDF (title and
// CompanyName as author) or RTF file (ElectronicPrintFormat 1) in
// DocumentDirectory. Returns the file written, empty when none. A file name
// that would leave the directory throws PrintError "Tiedostonimi ei kelpaa";
// the outputs' failures are PrintError too.
QString RunOrderPrint(QWidget* owner, TUIQ3Tilaustulo& form, int mode, const OrderPrintJob& job);

} // namespace orvel
