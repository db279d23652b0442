#pragma once

#include "platform/print/prepared_document.h"

#include <QString>

#include <functional>

class QWidget;

namespace orvel {

// Where the pages of a document print run go instead of the printer and the
// preview; tests put themselves here. The printer sink gets each print with
// the printer name (empty: the default printer); the preview sink shows the
// pages and answers whether the user printed from the preview. Null puts the
// real output back; each setter returns the one before.
using DocumentPrinterSink = std::function<void(const PreparedDocument& document, const QString& printerName)>;
using DocumentPreviewSink = std::function<bool(const PreparedDocument& document)>;
DocumentPrinterSink SetDocumentPrinterSink(DocumentPrinterSink sink);
DocumentPreviewSink SetDocumentPreviewSink(DocumentPreviewSink sink);

// Prints one copy on the named printer (empty: the default one). Without
// that printer the user chooses one, or a PDF file, in the print dialog; a
// cancelled dialog throws PrintError "Tulostus peruttiin".
void SendDocumentToPrinter(QWidget* owner, const PreparedDocument& document, const QString& printerName);

// Shows the pages in the preview, from which the user may print them on the
// named printer. True when the user printed.
bool PreviewDocument(QWidget* owner, const PreparedDocument& document, const QString& printerName);

// The printer of the settings when it is installed, else empty (the default).
QString InstalledPrinterOrDefault(const QString& printer);

// Long print runs keep the screen painted between their steps.
void LetPrintMessagesThrough();

} // namespace orvel
