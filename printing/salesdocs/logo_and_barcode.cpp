#include "core/bank_accounts.h"
#include "core/settings_values.h"
#include "data/parties/party_objects.h"
#include "finance/iban_barcode.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/document_texts.h"
#include "printing/salesdocs/sales_document_form.h"
#include "sales/model/sales_order.h"

#include <QFileInfo>

#include <algorithm>

namespace orvel {

namespace {

// The box the logo is shown centred in when the settings give it no size.
constexpr double kLogoDesignWidth = 40.0;
constexpr double kLogoDesignHeight = 20.0;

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

QString TUIQ3Myyntulo::BankBarcodeDigits() const {
    if (order_ == nullptr)
        return {};
    const SettingsValues& s = Settings();
    const bool factoring = InvoicingCustomer != nullptr && InvoicingCustomer->Flags.FactoringCustomer;
    const int account = BarcodeBankAccount(s.FactoringBankAccount, factoring);
    const double fee = order_->AddReminderFee != 0 ? order_->ReminderFee : 0.0;
    return BuildBankBarcode(GetBankAccountIban(account - 1), order_->Nettopaiva, KeyPankkiviite(KeyCopy),
                            order_->Tilausyht + fee);
}

void TUIQ3Myyntulo::PlaceBankBarcode(double linesAboveBottom) {
    BarcodeItem& barcode = *ImagePankkiviiva;
    barcode.symbology = BarcodeSymbology::Code128C;
    barcode.withText = false;
    barcode.geometry =
        QRectF((BandWidth() - 100.0) / 2, BandFooter->height - linesAboveBottom * LineHeight, 100.0, 2.5 * LineHeight);
    barcode.data = BankBarcodeDigits();
    barcode.enabled = Settings().InvoiceBankBarcode && !barcode.data.isEmpty();
}

} // namespace orvel
