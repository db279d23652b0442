#pragma once

#include "platform/print/prepared_document.h"

#include <QDialog>

#include <functional>

class QLabel;
class QPrintDialog;
class QScrollArea;

namespace orvel {

// Preview of a prepared document: page through it, zoom, and print it from
// here. Opens zoomed so that a whole page fits the window.
class PrintPreviewWindow : public QDialog {
    Q_OBJECT
public:
    // print runs when the user presses "Tulosta"; without it the button asks
    // for a printer with the system's printer dialog.
    PrintPreviewWindow(const PreparedDocument& document, QWidget* parent = nullptr, std::function<void()> print = {});

    int CurrentPage() const { return page_; } // 0-based
    double Zoom() const { return zoom_; }     // 1.0 = actual size
    void ShowPage(int page);
    void SetZoom(double zoom);
    void FitPage();

protected:
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void Render();
    void PrintFromPreview();

    const PreparedDocument& document_;
    std::function<void()> print_;
    QScrollArea* scroll_ = nullptr;
    QLabel* pageImage_ = nullptr;
    QLabel* pageLabel_ = nullptr;
    int page_ = 0;
    double zoom_ = 1.0;
    bool fit_ = true;
};

// The system's print dialog, then the print as chosen there: a printer or a
// PDF file, the copies (copies 0: the document's own count) and the pages.
// False when the user cancels; throws PrintError when the output fails.
bool PrintWithDialog(QWidget* parent, const PreparedDocument& document, const QString& printerName = {},
                     int copies = 0);

// The document name the print dialog is given, from which it proposes the
// PDF file: the title made safe for a file name (no colon, no slash), with
// ".pdf". The dialog takes what follows the last dot of the name for an
// extension and puts ".pdf" in its place: the ".pdf" given here is the part it
// drops, so a title that ends in a date ("1.12.2026 - 31.12.2026") keeps its
// year.
QString PrintDialogDocumentName(const QString& title);

// Stands in for the user at the print dialog in tests: fills the dialog's
// printer and answers true to print, false to cancel. Null puts exec() back;
// returns the one before.
using PrintDialogChooser = std::function<bool(QPrintDialog& dialog)>;
PrintDialogChooser SetPrintDialogChooser(PrintDialogChooser chooser);

} // namespace orvel
