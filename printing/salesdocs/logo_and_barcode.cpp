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

// The box the logo is shown centred in when the settings give it no size.
constexpr double kLogoDesignWidth = 40.0;
constexpr double kLogoDesignHeight = 20.0;

// The bank barcode: 100 mm wide, with a blank of 6.4 mm at either end that a
// reader needs to find the symbol.
constexpr double kBankBarcodeWidth = 100.0;
constexpr double kBankBarcodeQuietZone = 6.4;

} // namespace

void TUIQ3Myyntulo::LoadLogo(const QString& path) {
    ImageItem* logo = Image(QStringLiteral("ImageLogo"));
    logo->image = QImage();
    logo->enabled = false;
    CompanyNameIndent = 0;
    const QString file = path.isEmpty() ? StartDirectory() + QStringLiteral("/Logo.bmp") : path;
    if (!QFileInfo::exists(file))
        return;
    if (!logo->LoadFile(file)) {
        qCWarning(lcPrinting) << "The logo" << file << "is not a readable picture; documents print without it";
        return;
    }
    logo->enabled = Layout.HeaderShown(20);
    const double left = Layout.HeaderX(20);
    const double top = Layout.HeaderY(20);
    const SettingsValues& s = Settings();
    if (s.LogoWidth > 0 && s.LogoHeight > 0) {
        logo->geometry = QRectF(left, top, s.LogoWidth, s.LogoHeight);
        CompanyNameIndent = s.LogoWidth + 1.0;
        return;
    }
    // At its own size, made smaller only when it would not fit its box.
    const QImage& image = logo->image;
    const double perMm = image.dotsPerMeterX() > 0 ? image.dotsPerMeterX() / 1000.0 : 96.0 / 25.4;
    double width = image.width() / perMm;
    double height = image.height() / (image.dotsPerMeterY() > 0 ? image.dotsPerMeterY() / 1000.0 : perMm);
    const double scale = std::min({1.0, kLogoDesignWidth / width, kLogoDesignHeight / height});
    width *= scale;
    height *= scale;
    logo->geometry =
        QRectF(left + (kLogoDesignWidth - width) / 2, top + (kLogoDesignHeight - height) / 2, width, height);
}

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
