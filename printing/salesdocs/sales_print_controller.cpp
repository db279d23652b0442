/*
 * Takes one sales document through a print run: its data is brought up to date, the form is built,
 * and the pages go to a printer, a preview or a file. The form and the controller work on the
 * caller's order, so the changes to its terms and total come before the build. PrepareKind leaves
 * the printer, the number of copies and a built form in the members, and the output steps rely on
 * them. For an e-invoice customer the message files are written between the build and the output.
 */
#include "printing/salesdocs/sales_print_controller.h"

#include "core/money.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "finance/finvoice_envelope.h"
#include "finance/finvoice_output.h"
#include "platform/print/outputs.h"
#include "platform/print/printers.h"
#include "printing/documentform/print_output.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <QCoreApplication>
#include <QDir>

#include <cmath>
#include <utility>

namespace orvel {

namespace {

// Long runs keep the screen painted between their steps.
void LetMessagesThrough() {
    LetPrintMessagesThrough();
}

void SendToPrinter(QWidget* owner, const PreparedDocument& document, const QString& printerName) {
    SendDocumentToPrinter(owner, document, printerName);
}

} // namespace

SalesPrinterSink SetSalesPrinterSink(SalesPrinterSink sink) {
    return SetDocumentPrinterSink(std::move(sink));
}

SalesPreviewSink SetSalesPreviewSink(SalesPreviewSink sink) {
    return SetDocumentPreviewSink(std::move(sink));
}

// An invoice numbered 1024 gives the file word and number Lasku_1024 and the title Lasku 1024.
// Reminders and cash invoices take their number from the same field, so only the different file
// words keep their files from overwriting the invoice's.
SalesPrintNaming NamingOf(int kind, const BC1Myyntila& order) {
    switch (kind) {
    case SalesPrintChoice::DeliveryNote:
        return {QStringLiteral("Lähete_"), QStringLiteral("Lähete "), order.Key.Lahete};
    case SalesPrintChoice::Invoice:
        return {QStringLiteral("Lasku_"), QStringLiteral("Lasku "), order.Key.Lasku};
    case SalesPrintChoice::ReminderInvoice:
        return {QStringLiteral("Muistutuslasku_"), QStringLiteral("Muistutuslasku "), order.Key.Lasku};
    case SalesPrintChoice::CashInvoice:
        return {QStringLiteral("Kätlasku_"), QStringLiteral("Käteislasku "), order.Key.Lasku};
    case SalesPrintChoice::OrderConfirmation:
        return {QStringLiteral("Tilvah_"), QStringLiteral("Tilausvahvistus "), order.Key.Lista};
    case SalesPrintChoice::WorkOrder:
        return {QStringLiteral("Työ_"), QStringLiteral("Työmääräin "), order.Key.Lista};
    default:
        return {};
    }
}

CUIQ2Myyntulo::CUIQ2Myyntulo(QWidget* owner, bool rtfLayout, BC1Myyntila* order)
    : owner_(owner), form_(std::make_unique<TUIQ3Myyntulo>()), order_(order) {
    form_->RtfLayout = rtfLayout;
    // The form copies the order's key here. The steps of a run change the payment terms, the total
    // and the currency, which lie outside the key, so the copy stays right.
    form_->SetOrder(order);
}

CUIQ2Myyntulo::~CUIQ2Myyntulo() {
    form_.reset();
    LetMessagesThrough();
}

void CUIQ2Myyntulo::Print(int kind, int destination, int reminderText) {
    bool markFirst = false;
    const SettingsValues& s = Settings();
    switch (kind) {
    case SalesPrintChoice::Invoice:
    case SalesPrintChoice::ReminderInvoice: {
        ReloadPaymentTerms();
        // The local destination is passed by reference and may turn from preview to printer;
        // PrepareKind and the switch below both need the changed value.
        if (kind == SalesPrintChoice::ReminderInvoice)
            PrepareReminder(destination, reminderText);
        const bool eInvoiceCustomer = order_->InvoicingCustomer && order_->InvoicingCustomer->Flags.EInvoice;
        PrepareKind(kind, destination, eInvoiceCustomer);
        if (eInvoiceCustomer) {
            WriteEInvoice(reminderText);
            // The copies of an e-invoice customer are marked from the first one on when the two
            // copy settings differ: 1 against 2 marks it, 2 against 2 does not.
            markFirst = s.EInvoiceCopies != s.InvoiceLayout.Copies;
        }
        break;
    }
    case SalesPrintChoice::DeliveryNote:
    case SalesPrintChoice::CashInvoice:
    case SalesPrintChoice::OrderConfirmation:
    case SalesPrintChoice::WorkOrder:
        PrepareKind(kind, destination, false);
        break;
    default:
        qCWarning(lcPrinting) << "no sales document is printed as kind" << kind;
        return;
    }
    switch (destination) {
    case PrintDestination::Printer:
        PrintCopies(markFirst);
        break;
    case PrintDestination::Preview:
        PreviewAndPrint(markFirst);
        break;
    default:
        // A named electronic printer gets a single copy, whatever count PrepareKind set; without
        // one the document becomes a file.
        if (!s.ElectronicPrinter.isEmpty()) {
            copies_ = 1;
            PrintCopies(markFirst);
        } else {
            ExportDocument(kind);
        }
        break;
    }
}

void CUIQ2Myyntulo::ReloadPaymentTerms() {
    // A document without payment terms has none to reload.
    if (order_->Maksuehto.trimmed().isEmpty())
        return;
    std::unique_ptr<DO3Maksehto> terms = ReadMaksehtoByCode(order_->Maksuehto, 1);
    // Terms that cannot be read leave the order with those it has.
    if (terms == nullptr || terms->ReadResult != 0)
        return;
    if (order_->PaymentTerms == nullptr)
        order_->PaymentTerms = std::make_unique<DO3Maksehto>();
    order_->PaymentTerms->Assign(terms.get());
}

void CUIQ2Myyntulo::PrepareReminder(int& destination, int reminderText) {
    // A reminder run prints; it does not stop at a preview of each document.
    if (destination == PrintDestination::Preview)
        destination = PrintDestination::Printer;
    form_->ReminderMode = true;
    form_->ReminderText = reminderText;
    BC1Myyntila& o = *order_;
    // The reminder asks for the open amount, so the order's total is replaced where the two
    // differ. The order is the caller's and keeps the new total after the run.
    const double open = o.Key.Laskusumma;
    const QString currency = o.Valuutta.toUpper();
    if (currency == QLatin1String("EUR")) {
        // The comparison is in cents, so a tiny remainder in a double is not taken for a part
        // payment. Once the total is replaced, the VAT totals of the whole invoice would no longer
        // add up to it, so they are hidden.
        if (ToCents(o.Tilausyht) != ToCents(open)) {
            o.Tilausyht = RoundHalfAway(open, 2);
            form_->ShowVatTotals = false;
        }
    } else if (currency == QLatin1String("FIM")) {
        // The total is replaced without a comparison, because its unit changes from markkas to
        // euros along with the currency code.
        o.Tilausyht = RoundHalfAway(open, 2);
        o.Valuutta = QStringLiteral("EUR");
        form_->ShowVatTotals = false;
    } else {
        // The open amount is in euros; the rate is markkas per unit of the
        // invoice currency, so the euro amount goes back through markkas.
        const double rate = ToCents(o.Laskutuskurssi) == 0 ? FimPerEur : o.Laskutuskurssi;
        if (ToCents(o.Tilausyht * rate / FimPerEur) != ToCents(open))
            o.Tilausyht = RoundHalfAway(open * FimPerEur / rate, 2);
    }
}

void CUIQ2Myyntulo::PrepareKind(int kind, int destination, bool eInvoiceCustomer) {
    const SettingsValues& s = Settings();
    QString printer;
    if (destination == PrintDestination::Electronic) {
        printer = s.ElectronicPrinter;
    } else {
        switch (kind) {
        case SalesPrintChoice::DeliveryNote:
            printer = s.DeliveryNotePrinter;
            break;
        case SalesPrintChoice::CashInvoice:
            printer = s.CashInvoicePrinter;
            break;
        case SalesPrintChoice::OrderConfirmation:
            printer = s.OrderConfirmationPrinter;
            break;
        case SalesPrintChoice::WorkOrder:
            printer = s.WorkOrderPrinter;
            break;
        default:
            printer = s.InvoicePrinter;
            break;
        }
    }
    // A printer that is not installed leaves the default printer.
    printerName_.clear();
    if (!printer.isEmpty() && FindPrinterIndex(printer) >= 0)
        printerName_ = printer;

    // Build switches on kind_, so it is set first. The page count is known only after a pass,
    // hence two builds: the first gives PrepareReport something to count, and the second can place
    // items with the count in hand.
    kind_ = kind;
    Build();
    PrepareReport();
    Build();

    switch (kind) {
    case SalesPrintChoice::DeliveryNote:
        copies_ = s.DeliveryNoteLayout.Copies;
        break;
    case SalesPrintChoice::Invoice:
        copies_ = eInvoiceCustomer ? s.EInvoiceCopies : s.InvoiceLayout.Copies;
        break;
    // A reminder prints once, whatever the copy settings say.
    case SalesPrintChoice::ReminderInvoice:
        copies_ = 1;
        break;
    case SalesPrintChoice::CashInvoice:
        copies_ = s.CashInvoiceLayout.Copies;
        break;
    case SalesPrintChoice::OrderConfirmation:
        copies_ = s.OrderConfirmationLayout.Copies;
        break;
    case SalesPrintChoice::WorkOrder:
        copies_ = s.WorkOrderLayout.Copies;
        break;
    default:
        copies_ = 0;
        break;
    }
}

// Invoices and reminders share the default branch; ReminderMode and ReminderText, already set on
// the form, tell them apart.
void CUIQ2Myyntulo::Build() {
    switch (kind_) {
    case SalesPrintChoice::DeliveryNote:
        form_->BuildDeliveryNote();
        break;
    case SalesPrintChoice::CashInvoice:
        form_->BuildCashInvoice();
        break;
    case SalesPrintChoice::OrderConfirmation:
        form_->BuildOrderConfirmation();
        break;
    case SalesPrintChoice::WorkOrder:
        form_->BuildWorkOrder();
        break;
    default:
        form_->BuildInvoice();
        break;
    }
}

// The form's own Prepare runs both passes in one go; here only the counting pass runs, so that a
// build fits in before the final one.
void CUIQ2Myyntulo::PrepareReport() {
    LetMessagesThrough();
    form_->PageCount = form_->Tuloste.Prepare().PageCount();
}

PreparedDocument CUIQ2Myyntulo::Finished() {
    // The page count is known since PrepareReport and the second build used
    // it, so one layout pass gives the pages to print.
    PreparedDocument document = form_->Tuloste.Prepare();
    // The callers send each copy as a print of its own, since the copy label can change between
    // them; a higher number here would multiply their count.
    document.copies = 1;
    return document;
}

void CUIQ2Myyntulo::PrintCopies(bool markFirst) {
    LetMessagesThrough();
    for (int i = 0; i < copies_; ++i) {
        // With three copies and markFirst false, the first goes out plain and the next two carry
        // the copy label. With markFirst true, all three carry it together with the e-invoice
        // label.
        if (i > 0 || markFirst)
            form_->ShowCopyMarker(markFirst);
        // The pages are laid out again for each copy, because a changed label shows only in a new
        // pass.
        SendToPrinter(owner_, Finished(), printerName_);
    }
    LetMessagesThrough();
}

void CUIQ2Myyntulo::PreviewAndPrint(bool markFirst) {
    if (markFirst)
        form_->ShowCopyMarker(markFirst);
    LetMessagesThrough();
    const PreparedDocument document = Finished();
    // Printing from the preview counts as the first copy. With copies_ at 3, two more follow from
    // the loop below; if the user closes the preview without printing, the run ends there.
    if (PreviewDocument(owner_, document, printerName_))
        form_->TulosteAfterPrint();
    LetMessagesThrough();
    if (!form_->PrintedFlag)
        return;
    form_->ShowCopyMarker(markFirst);
    for (int i = 1; i < copies_; ++i)
        SendToPrinter(owner_, Finished(), printerName_);
    LetMessagesThrough();
}

void CUIQ2Myyntulo::ExportDocument(int kind) {
    LetMessagesThrough();
    const SettingsValues& s = Settings();
    const SalesPrintNaming naming = NamingOf(kind, *order_);
    const QString number = QString::number(naming.number);
    QString path = QDir(s.DocumentDirectory).filePath(naming.fileWord + number);
    PreparedDocument document = Finished();
    // Zero gives a PDF and any other value an RTF file. Only the PDF gets an author and a title.
    if (s.ElectronicPrintFormat != 0) {
        path += QStringLiteral(".rtf");
        WriteRtf(document, path);
    } else {
        path += QStringLiteral(".pdf");
        document.author = s.CompanyName;
        document.title = naming.nameWord + number;
        WritePdf(document, path);
    }
    // The path is kept only after the file is written, so a write that throws leaves no path for
    // ExportNotice to report.
    exportPath_ = path;
    LetMessagesThrough();
}

QString CUIQ2Myyntulo::ExportNotice() const {
    if (exportPath_.isEmpty())
        return {};
    // Only the shown text gets the platform's separators; the stored path stays as it was written.
    return QStringLiteral("Tiedosto tallennettu:\n%1").arg(QDir::toNativeSeparators(exportPath_));
}

void CUIQ2Myyntulo::WriteEInvoice(int reminderText) {
    const QString finvoicePath = WriteFinvoiceMessage(*order_, reminderText);
    QString envelopePath;
    // The message is written for every e-invoice; the envelope comes on top of it when the
    // customer goes through an intermediary. OutputPath is read after saving, and an empty
    // envelopePath tells the lines below that there is no envelope.
    if (order_->InvoicingCustomer && order_->InvoicingCustomer->Flags.EInvoiceViaIntermediary) {
        TUIX4FinvoiceSoap envelope;
        envelope.WriteHeader(*order_, *order_->InvoicingCustomer);
        envelope.WriteBody(*order_);
        envelope.SaveToFile(*order_);
        envelopePath = envelope.OutputPath;
    }
    FinishEInvoiceFiles(finvoicePath, envelopePath);
    eInvoicePath_ = envelopePath.isEmpty() ? finvoicePath : envelopePath;
}

} // namespace orvel
