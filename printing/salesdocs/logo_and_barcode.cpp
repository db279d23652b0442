#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/order_payment.h"
#include "sales/model/sales_order.h"

#include <QFileInfo>

#include <algorithm>

namespace orvel {

namespace {

// The bank barcode: 100 mm wide, with a blank of 6.4 mm at either end that a
// reader needs to find the symbol.
constexpr double kBankBarcodeWidth = 100.0;
constexpr double kBankBarcodeQuietZone = 6.4;

} // namespace

InvoicePayment TUIQ3Myyntulo::Payment() const {
    if (order_ == nullptr) {
        InvoicePayment nothing;
        nothing.payable = false;
        return nothing;
    }
    const bool factoring = InvoicingCustomer != nullptr && InvoicingCustomer->Flags.FactoringCustomer;
    return OrderPayment(*order_, KeyCopy, factoring);
}

QString TUIQ3Myyntulo::BankBarcodeDigits() const {
    return InvoiceBankBarcode(Payment());
}

void TUIQ3Myyntulo::PlaceBankBarcode(double linesAboveBottom) {
    BarcodeItem& barcode = *ImagePankkiviiva;
    barcode.symbology = BarcodeSymbology::Code128C;
    barcode.withText = false;
    // The whole code, quiet zones included, stays on the printable area: a
    // band too narrow for them narrows the code, and a code that would reach
    // below the footer band (into the paper's bottom margin, where a printer
    // may cut it) moves up until it ends with the band.
    const double width = std::min(kBankBarcodeWidth, BandWidth() - 2 * kBankBarcodeQuietZone);
    const double height = 2.5 * LineHeight;
    const double top = std::min(BandFooter->height - linesAboveBottom * LineHeight, BandFooter->height - height);
    barcode.geometry = QRectF((BandWidth() - width) / 2, top, width, height);
    barcode.data = BankBarcodeDigits();
    barcode.enabled = Settings().InvoiceBankBarcode && !barcode.data.isEmpty();
}

} // namespace orvel
