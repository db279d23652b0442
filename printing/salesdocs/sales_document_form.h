#pragma once

#include "core/invoice_payment.h"
#include "data/sales/sales_key_record.h"
#include "platform/print/prepared_document.h"
#include "platform/print/report.h"
#include "printing/documentform/document_form.h"
#include "printing/salesdocs/row_values.h"
#include "printing/salesdocs/sales_form_layout.h"

#include <QFont>
#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel {

class BC1Myyntila;
class BC1Myynrivi;
class DO3Asiakas;

// The one form on which every sales document is laid out: an A4 report with
// a page header band, a detail band of one line per document row (product
// and comment rows in their order) and a page footer band. The form knows no
// window: it is given a document and reads the print settings, and Prepare
// gives the pages for a printer, a preview, a PDF or an RTF file.
//
// Items are the named labels, rules and images of the bands (form_inventory.h),
// all off when the form is made; the blocks that build a document kind
// enable, fill and place them, applying the layout's placement (Layout) to
// every item that has a layout id. Positions are millimetres inside the band.
class TUIQ3Myyntulo : public DocumentForm {
public:
    TUIQ3Myyntulo();
    ~TUIQ3Myyntulo() override;

    // Borrows the document (it must outlive the form), copies its key record
    // and takes its parties. Its rows are read again on every pass.
    void SetOrder(const BC1Myyntila* order);
    const BC1Myyntila* Order() const { return order_; }

    // The calculated values of the current detail line, applied to the row
    // cells. Gives the same result however often it is called for a line.
    RowValues FillRowValues();

    // The description of a VAT code from the register; empty for code 0 and
    // for a code the register lacks (its not-found message is shown once per
    // form, not once per line and pass).
    QString VatCodeText(std::int16_t vatCode);

    // Marks the prints that follow: the copy label, and the e-invoice label
    // with it when eInvoiceMark is set; nothing when the layout hides the copy
    // label (item 13).
    void ShowCopyMarker(bool eInvoiceMark);

    // The default columns of DocumentPrintKind.
    void SetDefaultColumns();
    // Chooses and applies the print layout once per form: its placement, and
    // its texts in place of the captions, prefixes and column headings set so
    // far (an empty text keeps them).
    void SelectLayout(bool cash);

    // The builders of the document kinds; each may run any number of times
    // on one form. BuildInvoice follows InvoiceBaseLayout (0 plain paper,
    // 1 pre-printed giro paper, 2 giro printed with the invoice) and builds
    // nothing (and logs it) for another value; a cash invoice is always on plain paper.
    void BuildInvoice();
    void BuildCashInvoice();
    // The three invoice layouts; cash prints a cash invoice on plain paper.
    void BuildPlainInvoice(bool cash);
    void BuildPreprintedGiroInvoice();
    void BuildGiroInvoice();
    void BuildDeliveryNote();
    void BuildOrderConfirmation();
    void BuildWorkOrder();

    // Lays the document out: a first pass counts the pages, the second prints
    // with the page count known, so page numbers and the last-page blocks are
    // right. Throws std::out_of_range when a line has no row (a document that
    // changed between passes).
    PreparedDocument Prepare();

    // Report events.
    void TulosteBeforePrint();
    void TulosteStartPage(int pageNumber);
    void TulosteAfterPrint() { PrintedFlag = true; }

    // Called on every page start with whether it is the last page: delivery
    // notes show their extra texts there, invoices and order confirmations
    // their totals.
    void ShowFooterExtraTexts(bool lastPage);
    void ShowFooterTotals(bool lastPage);
    // The amount due: the total with the reminder fee on the last page,
    // "./.." on the others, right-aligned in the amount column.
    void PlaceAmountDue(bool lastPage);

    // The Finnish bank barcode of the document, centred and 100 mm wide, its
    // top linesAboveBottom lines above the bottom of the footer band, or
    // higher where it would otherwise end below the band; narrower where the
    // band leaves no 6.4 mm quiet zone beside it. Drawn straight into the
    // page. No barcode when its digits cannot be made.
    void PlaceBankBarcode(double linesAboveBottom);
    // The digits of the bank barcode (54), or empty when they cannot be made
    // or nothing is to be paid.
    QString BankBarcodeDigits() const;
    // What the document asks its payer to pay (OrderPayment): the account,
    // reference, amount and due date of the amount line, the giro form and the
    // bank barcode. Without an order, a payment of nothing.
    InvoicePayment Payment() const;

    // The rows' product bar code (EAN-13), the list number's bar code (Code
    // 39) in the header and the bank barcode in the footer.
    BarcodeItem* ImageViivakoodi = nullptr;
    BarcodeItem* ImageListaean = nullptr;
    BarcodeItem* ImagePankkiviiva = nullptr;

    // Form fields.
    int DocumentPrintKind = 0;
    bool ReminderMode = false;
    int ReminderText = 0;
    bool ShowVatTotals = true;
    bool RowCellsPlaced = false;
    // Product rows take two lines (a bar code beside the product number): the
    // name, quantity and unit on the second.
    bool TwoLineRows = false;
    double AmountColumnX = 0;
    int GiroBankCount = 0;
    // The caption set of the builder (CaptionSet) and whether the document is
    // a cash invoice.
    int CaptionSetNo = 0;
    bool Cash = false;
    // The frame and field captions of a giro form printed with the document;
    // shown on the last page only.
    std::vector<ReportItem*> GiroFrame;
    SalesKeyRecord KeyCopy{};
    const DO3Asiakas* InvoicingCustomer = nullptr;
    const DO3Asiakas* DeliveryCustomer = nullptr;

    // Texts put before the invoice discounts; a layout may replace them.
    QString DiscountCaption1;
    QString DiscountCaption2;

    // The row print settings of this document kind, taken when the document
    // is built (RowPrintSettings::FromSettings); tests may set them.
    std::optional<RowPrintSettings> RowSettings;

private:
    void ApplyRowValues(const RowValues& values);
    void PlaceRowCells();
    void ApplyLayoutTexts();

    const BC1Myyntila* order_ = nullptr;
    std::vector<const BC1Myynrivi*> rows_;
    int current_ = -1;
    QHash<std::int16_t, QString> vatTexts_;
};

} // namespace orvel
