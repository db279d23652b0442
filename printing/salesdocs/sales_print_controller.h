#pragma once

#include "platform/print/prepared_document.h"
#include "printing/documentform/print_output.h"

#include <QString>

#include <cstdint>

#include <functional>
#include <memory>

class QWidget;

namespace orvel {

class BC1Myyntila;
class TUIQ3Myyntulo;

// What a sales document is printed as (the sales windows' print choice).
// Waybills (6) and parcel labels (7) have reports of their own.
namespace SalesPrintChoice {
inline constexpr int DeliveryNote = 1;
inline constexpr int Invoice = 2;
inline constexpr int CashInvoice = 3;
inline constexpr int OrderConfirmation = 4;
inline constexpr int WorkOrder = 5;
inline constexpr int Waybill = 6;
inline constexpr int ParcelLabels = 7;
inline constexpr int ReminderInvoice = 17;
} // namespace SalesPrintChoice

// Where a print run goes: the printer, the preview, or the electronic output
// (ElectronicPrinter when set, else a PDF or RTF file in DocumentDirectory).
namespace PrintDestination {
inline constexpr int Printer = 0;
inline constexpr int Preview = 1;
inline constexpr int Electronic = 2;
} // namespace PrintDestination

// The one way a sales document is printed: the order window, the stage-list
// runs and the receivables list make one controller for one document, call
// Print once and destroy it. The document stays the caller's; a reminder run
// changes its amount in memory (PrepareReminder) and stores nothing.
//
// Failures are exceptions (PrintError of the outputs, XmlFileError of the
// e-invoice files, std::out_of_range of a document that changed while it was
// laid out); the caller shows them. An e-invoice that cannot be written ends
// the run before anything is printed.
class CUIQ2Myyntulo {
public:
    CUIQ2Myyntulo(QWidget* owner, bool rtfLayout, BC1Myyntila* order);
    ~CUIQ2Myyntulo();
    CUIQ2Myyntulo(const CUIQ2Myyntulo&) = delete;
    CUIQ2Myyntulo& operator=(const CUIQ2Myyntulo&) = delete;

    // kind: SalesPrintChoice 1 to 5 or 17; destination: PrintDestination;
    // reminderText: 0 first reminder text, 1 second, 2 none.
    void Print(int kind, int destination, int reminderText);

    TUIQ3Myyntulo& Form() { return *form_; }
    int Copies() const { return copies_; }
    // The file the last export wrote, and the e-invoice file that stays after
    // the run (the envelope when the customer goes through an intermediary).
    const QString& ExportPath() const { return exportPath_; }
    // What a user is told after an electronic print: where its file went;
    // empty when no file was written.
    QString ExportNotice() const;
    const QString& EInvoicePath() const { return eInvoicePath_; }

    // The steps of Print, in the order it runs them.
    void ReloadPaymentTerms();
    void PrepareReminder(int& destination, int reminderText);
    void PrepareKind(int kind, int destination, bool eInvoiceCustomer);
    void PrepareReport();
    void PrintCopies(bool markFirst);
    void PreviewAndPrint(bool markFirst);
    void ExportDocument(int kind);
    void WriteEInvoice(int reminderText);

private:
    void Build();
    PreparedDocument Finished();

    QWidget* owner_ = nullptr;
    std::unique_ptr<TUIQ3Myyntulo> form_;
    BC1Myyntila* order_ = nullptr;
    int copies_ = 0;
    int kind_ = 0;
    QString printerName_;
    QString exportPath_;
    QString eInvoicePath_;
};

// The file word, document-name word and number of a print kind: "Lasku_",
// "Lasku " and the invoice number for an invoice. Empty words for a kind the
// controller does not print.
struct SalesPrintNaming {
    QString fileWord;
    QString nameWord;
    std::int32_t number = 0;
};
SalesPrintNaming NamingOf(int kind, const BC1Myyntila& order);

// Where the pages of a run go instead of the printer and the preview; tests
// put themselves here. The printer sink gets each print with the printer
// name (empty: the default printer); the preview sink shows the pages and
// answers whether the user printed from the preview. Null puts the real
// output back; each setter returns the one before.
using SalesPrinterSink = DocumentPrinterSink;
using SalesPreviewSink = DocumentPreviewSink;
SalesPrinterSink SetSalesPrinterSink(SalesPrinterSink sink);
SalesPreviewSink SetSalesPreviewSink(SalesPreviewSink sink);

} // namespace orvel
