/*
 * Sends finished pages to a replaceable sink or, without one, to the real printer and preview.
 * Each output asks its sink first, so a sink that is set bypasses the printer lookup, the dialog
 * and the preview window. A print started in the preview window goes back through
 * SendDocumentToPrinter and follows the same rules as a direct one.
 */
#include "printing/documentform/print_output.h"

#include "platform/print/outputs.h"
#include "platform/print/preview/print_preview.h"
#include "platform/print/printers.h"

#include <QCoreApplication>
#include <QPrinterInfo>

#include <utility>

namespace orvel {

namespace {

// The static is made on the first call, so a sink can be set during start-up without depending on
// the order in which globals are initialised.
DocumentPrinterSink& DocumentPrinterSinkSlot() {
    static DocumentPrinterSink sink;
    return sink;
}

DocumentPreviewSink& DocumentPreviewSinkSlot() {
    static DocumentPreviewSink sink;
    return sink;
}

// An empty name asks for the system's default printer, so false can also mean that there is no
// default.
bool DocumentPrinterInstalled(const QString& printerName) {
    return !(printerName.isEmpty() ? QPrinterInfo::defaultPrinter() : QPrinterInfo::printerInfo(printerName)).isNull();
}

} // namespace

DocumentPrinterSink SetDocumentPrinterSink(DocumentPrinterSink sink) {
    return std::exchange(DocumentPrinterSinkSlot(), std::move(sink));
}

DocumentPreviewSink SetDocumentPreviewSink(DocumentPreviewSink sink) {
    return std::exchange(DocumentPreviewSinkSlot(), std::move(sink));
}

void SendDocumentToPrinter(QWidget* owner, const PreparedDocument& document, const QString& printerName) {
    if (DocumentPrinterSinkSlot()) {
        DocumentPrinterSinkSlot()(document, printerName);
        return;
    }
    if (DocumentPrinterInstalled(printerName)) {
        PrintDocument(document, printerName, 1);
        return;
    }
    if (!PrintWithDialog(owner, document, QString(), 1))
        throw PrintError(QStringLiteral("Tulostus peruttiin"));
}

bool PreviewDocument(QWidget* owner, const PreparedDocument& document, const QString& printerName) {
    if (DocumentPreviewSinkSlot())
        return DocumentPreviewSinkSlot()(document);
    bool printed = false;
    // The callback refers to locals of this call, which outlive the window. The flag is set after
    // the send, so a print that throws does not count as printed.
    PrintPreviewWindow preview(document, owner, [&] {
        SendDocumentToPrinter(owner, document, printerName);
        printed = true;
    });
    preview.exec();
    return printed;
}

QString InstalledPrinterOrDefault(const QString& printer) {
    return !printer.isEmpty() && FindPrinterIndex(printer) >= 0 ? printer : QString();
}

void LetPrintMessagesThrough() {
    QCoreApplication::processEvents();
}

} // namespace orvel
