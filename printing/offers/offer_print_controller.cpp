#include "printing/offers/offer_print_controller.h"

#include "core/settings_values.h"
#include "data/sales/offer_objects.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "printing/documentform/print_output.h"
#include "printing/offers/offer_print_form.h"
#include "sales/offers/offer_business.h"

#include <QDir>

namespace orvel {

QString OfferFileBaseName(const QString& offerNumber) {
    return SafeFileNamePart(QStringLiteral("Tarjous_") + offerNumber.trimmed());
}

CUIQ3Tarjoustulo::CUIQ3Tarjoustulo(QWidget* owner, bool rtfLayout, CBUS3Tarjous* business)
    : CUIQ3Tarjoustulo(owner, rtfLayout, business != nullptr ? business->Offer() : nullptr) {}

CUIQ3Tarjoustulo::CUIQ3Tarjoustulo(QWidget* owner, bool rtfLayout, const DO3Tarjous* offer)
    : owner_(owner), form_(std::make_unique<TUIQ3Tarjoustulo>()) {
    form_->RtfLayout = rtfLayout;
    form_->SetOffer(offer);
}

CUIQ3Tarjoustulo::~CUIQ3Tarjoustulo() {
    form_.reset();
    LetPrintMessagesThrough();
}

void CUIQ3Tarjoustulo::Print(int kind, int mode) {
    if (kind != kOfferPrintKind)
        return;
    const SettingsValues& s = Settings();
    printerName_ = InstalledPrinterOrDefault(mode == 2 ? s.ElectronicPrinter : s.OfferPrinter);
    // Built, counted, and built again with the page count.
    form_->BuildReport();
    LetPrintMessagesThrough();
    form_->PageCount = form_->Tuloste.Prepare().PageCount();
    form_->BuildReport();
    copies_ = s.OfferLayout.Copies;
    switch (mode) {
    case 0:
        PrintCopies();
        break;
    case 1: {
        LetPrintMessagesThrough();
        const PreparedDocument document = form_->Tuloste.Prepare();
        if (PreviewDocument(owner_, document, printerName_))
            form_->TulosteAfterPrint();
        LetPrintMessagesThrough();
        if (!form_->PrintedFlag)
            return;
        form_->ShowCopyMarker();
        for (int i = 1; i < copies_; ++i)
            SendDocumentToPrinter(owner_, form_->Tuloste.Prepare(), printerName_);
        LetPrintMessagesThrough();
        break;
    }
    default:
        if (!s.ElectronicPrinter.isEmpty()) {
            copies_ = 1;
            PrintCopies();
        } else {
            Export();
        }
        break;
    }
}

void CUIQ3Tarjoustulo::PrintCopies() {
    LetPrintMessagesThrough();
    for (int i = 0; i < copies_; ++i) {
        if (i > 0)
            form_->ShowCopyMarker();
        SendDocumentToPrinter(owner_, form_->Tuloste.Prepare(), printerName_);
    }
    LetPrintMessagesThrough();
}

void CUIQ3Tarjoustulo::Export() {
    LetPrintMessagesThrough();
    const SettingsValues& s = Settings();
    const DO3Tarjous* offer = form_->Offer();
    const QString number = offer != nullptr ? offer->TARJOUSNO.trimmed() : QString();
    const bool rtf = s.ElectronicPrintFormat != 0;
    const QString path = PathInsideDirectory(
        s.DocumentDirectory, OfferFileBaseName(number) + (rtf ? QStringLiteral(".rtf") : QStringLiteral(".pdf")));
    if (path.isEmpty())
        throw PrintError(QStringLiteral("Tiedostonimi ei kelpaa"));
    PreparedDocument document = form_->Tuloste.Prepare();
    if (rtf) {
        WriteRtf(document, path);
    } else {
        document.author = s.CompanyName;
        document.title = QStringLiteral("Tarjous ") + number;
        WritePdf(document, path);
    }
    exportPath_ = path;
    LetPrintMessagesThrough();
}

} // namespace orvel
