/*
 * Sends a prepared document to a printer or a PDF file. PrintDocument picks the printer and the
 * copies without asking the user, then hands over to PrintDocumentOn, which PrintWithDialog also
 * calls once the user has chosen. PrintDocumentOn narrows the page range, sets each page's paper
 * and draws through one painter. An unknown printer or a painter that cannot begin ends in a
 * PrintError.
 */
#include "platform/print/outputs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <algorithm>

namespace orvel {

void PrintDocument(const PreparedDocument& document, const QString& printerName, int copies) {
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        throw PrintError(printerName.isEmpty() ? QStringLiteral("Tulostinta ei ole asennettu")
                                               : QStringLiteral("Tulostinta %1 ei löydy").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setCopyCount(copies > 0 ? copies : std::max(1, document.copies));
    printer.setCollateCopies(true);
    PrintDocumentOn(document, printer);
}

void PrintDocumentOn(const PreparedDocument& document, QPrinter& printer) {
    // Puts the painter's origin at the paper's corner, where the prepared millimetres start.
    printer.setFullPage(true);
    printer.setDocName(document.title);
    if (document.pages.empty())
        return;
    int first = 0;
    int last = document.PageCount() - 1;
    // The printer's pages count from 1, the indices from 0. With 5 pages, 2 to 9 gives first 1 and
    // last 4; from 3 with to 0 gives page 3 alone; from 7 gives first 6 beyond last 4, so nothing
    // is printed.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::max(first, printer.fromPage() - 1);
        last = std::min(last, std::max(printer.toPage(), printer.fromPage()) - 1);
    }
    if (first > last)
        return;
    auto layoutOf = [](const PageSetup& setup) {
        return QPageLayout(setup.customPaper.isEmpty() ? QPageSize(QPageSize::A4)
                                                       : QPageSize(setup.customPaper, QPageSize::Millimeter),
                           setup.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    printer.setPageLayout(layoutOf(document.pages[static_cast<size_t>(first)].setup));
    const bool toFile = printer.outputFormat() == QPrinter::PdfFormat;
    const QString target = toFile ? printer.outputFileName() : printer.printerName();
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(toFile ? QStringLiteral("Tiedostoa %1 ei voi kirjoittaa").arg(target)
                                : QStringLiteral("Tulostus tulostimelle %1 ei onnistu").arg(target));
    const double k = printer.resolution() / kMmPerInch;
    for (int i = first; i <= last; ++i) {
        if (i > first) {
            // Set before newPage, because the layout applies to the page that newPage begins.
            printer.setPageLayout(layoutOf(document.pages[static_cast<size_t>(i)].setup));
            printer.newPage();
        }
        DrawPreparedPage(painter, document, i, k);
    }
    painter.end();
}

} // namespace orvel
