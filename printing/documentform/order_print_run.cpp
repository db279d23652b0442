/*
 * Takes an order form from its layout to paper, preview or file. The form is built and prepared
 * once to learn the page count, then built again so that the count can be printed, and each output
 * afterwards prepares its own document from that second build. The mode picks the printer copies,
 * the preview or the electronic copy. Only an electronic copy written as a file gives back a path;
 * the other routes return an empty string.
 */
#include "printing/documentform/order_print_run.h"

#include "core/settings_values.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "printing/documentform/order_print_form.h"
#include "printing/documentform/print_output.h"

namespace orvel {

namespace {

// The marker goes on before the second copy and stays on: with copies 3 the first print is
// unmarked and the next two are marked. Zero copies print nothing.
void PrintOrderCopies(QWidget* owner, TUIQ3Tilaustulo& form, int copies, const QString& printer) {
    LetPrintMessagesThrough();
    for (int i = 0; i < copies; ++i) {
        if (i > 0)
            form.ShowCopyMarker();
        SendDocumentToPrinter(owner, form.Tuloste.Prepare(), printer);
    }
    LetPrintMessagesThrough();
}

QString ExportOrder(TUIQ3Tilaustulo& form, const OrderPrintJob& job) {
    LetPrintMessagesThrough();
    const SettingsValues& s = Settings();
    const bool rtf = s.ElectronicPrintFormat != 0;
    // Checked before the document is prepared, so a refused name ends the run with nothing
    // written.
    const QString path = PathInsideDirectory(
        s.DocumentDirectory, job.fileBaseName + (rtf ? QStringLiteral(".rtf") : QStringLiteral(".pdf")));
    if (path.isEmpty())
        throw PrintError(QStringLiteral("Tiedostonimi ei kelpaa"));
    PreparedDocument document = form.Tuloste.Prepare();
    if (rtf) {
        WriteRtf(document, path);
    } else {
        document.author = s.CompanyName;
        document.title = job.pdfTitle;
        WritePdf(document, path);
    }
    LetPrintMessagesThrough();
    return path;
}

} // namespace

QString RunOrderPrint(QWidget* owner, TUIQ3Tilaustulo& form, int mode, const OrderPrintJob& job) {
    const SettingsValues& s = Settings();
    const QString printer = InstalledPrinterOrDefault(mode == 2 ? s.ElectronicPrinter : job.printer);
    // Built, counted, and built again with the page count.
    form.Build();
    LetPrintMessagesThrough();
    form.PageCount = form.Tuloste.Prepare().PageCount();
    form.Build();
    switch (mode) {
    case 0:
        PrintOrderCopies(owner, form, job.copies, printer);
        return {};
    case 1: {
        LetPrintMessagesThrough();
        if (PreviewDocument(owner, form.Tuloste.Prepare(), printer))
            form.TulosteAfterPrint();
        LetPrintMessagesThrough();
        if (!form.PrintedFlag)
            return {};
        form.ShowCopyMarker();
        // Counts from 1 because the print made in the preview was the first copy: copies 3 sends
        // two more here.
        for (int i = 1; i < job.copies; ++i)
            SendDocumentToPrinter(owner, form.Tuloste.Prepare(), printer);
        LetPrintMessagesThrough();
        return {};
    }
    default:
        // Tests the setting, not the resolved name: a printer that is set but not installed still
        // gets a print, under the empty name that means the default printer.
        if (!s.ElectronicPrinter.isEmpty()) {
            PrintOrderCopies(owner, form, 1, printer);
            return {};
        }
        return ExportOrder(form, job);
    }
}

} // namespace orvel
