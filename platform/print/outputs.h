#pragma once

#include "platform/print/prepared_document.h"

#include <QString>

#include <stdexcept>

class QPrinter;

namespace orvel {

// The outputs of a prepared document. Each throws PrintError with a Finnish
// text when the file or printer cannot be used.

class PrintError : public std::runtime_error {
public:
    explicit PrintError(const QString& text) : std::runtime_error(text.toStdString()), text_(text) {}
    const QString& text() const { return text_; }

private:
    QString text_;
};

// PDF with the document's title and author; copies are not repeated in a file.
void WritePdf(const PreparedDocument& document, const QString& path);

// Prints on the printer named printerName (empty: the default printer) with
// copies copies (0: the document's own count).
void PrintDocument(const PreparedDocument& document, const QString& printerName, int copies = 0);

// Prints on a printer as the user set it up in the print dialog: its printer
// or PDF file, its copies and its page range (1-based, clipped to the
// document).
void PrintDocumentOn(const PreparedDocument& document, QPrinter& printer);

// RTF that word processors open: the texts of each page in reading order, rows
// of several texts as table rows, one section per page.
void WriteRtf(const PreparedDocument& document, const QString& path);
QByteArray RtfText(const PreparedDocument& document);

} // namespace orvel
