#include "platform/print/outputs.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace orvel {

void PrintDocument(const PreparedDocument& document, const QString& printerName, int copies) {
    QPrinterInfo info = printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName);
    if (info.isNull())
        throw PrintError(printerName.isEmpty() ? QStringLiteral("Tulostinta ei ole asennettu")
                                               : QStringLiteral("Tulostinta %1 ei löydy").arg(printerName));
    QPrinter printer(info, QPrinter::HighResolution);
    printer.setFullPage(true);
    printer.setDocName(document.title);
    printer.setCopyCount(copies > 0 ? copies : std::max(1, document.copies));
    printer.setCollateCopies(true);
    if (document.pages.empty())
        return;
    auto layoutOf = [](const PageSetup& setup) {
        return QPageLayout(QPageSize(QPageSize::A4),
                           setup.orientation == PageOrientation::Landscape ? QPageLayout::Landscape
                                                                           : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    printer.setPageLayout(layoutOf(document.pages.front().setup));
    QPainter painter;
    if (!painter.begin(&printer))
        throw PrintError(QStringLiteral("Tulostus tulostimelle %1 ei onnistu").arg(info.printerName()));
    const double k = printer.resolution() / kMmPerInch;
    for (int i = 0; i < document.PageCount(); ++i) {
        if (i > 0) {
            printer.setPageLayout(layoutOf(document.pages[static_cast<size_t>(i)].setup));
            printer.newPage();
        }
        DrawPreparedPage(painter, document, i, k);
    }
    painter.end();
}

} // namespace orvel
