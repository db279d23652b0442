/*
 * Turns one offer and the settings into a print job and passes it with the form to the shared
 * order run. The constructor makes the form and gives it the offer; Print then gathers the
 * printer, the copies and the file name and keeps the path of a written file. The form holds only
 * a pointer to the offer.
 */
#include "printing/offers/offer_print_controller.h"

#include "core/settings_values.h"
#include "data/sales/offer_objects.h"
#include "list_print/print_factory.h"
#include "printing/documentform/order_print_run.h"
#include "printing/documentform/print_output.h"
#include "printing/offers/offer_print_form.h"
#include "sales/offers/offer_business.h"

namespace orvel {

QString OfferFileBaseName(const QString& offerNumber) {
    return SafeFileNamePart(QStringLiteral("Tarjous_") + offerNumber.trimmed());
}

// A null business object becomes a null offer, which the form lays out as an empty one.
CUIQ3Tarjoustulo::CUIQ3Tarjoustulo(QWidget* owner, bool rtfLayout, CBUS3Tarjous* business)
    : CUIQ3Tarjoustulo(owner, rtfLayout, business != nullptr ? business->Offer() : nullptr) {}

CUIQ3Tarjoustulo::CUIQ3Tarjoustulo(QWidget* owner, bool rtfLayout, const DO3Tarjous* offer)
    : owner_(owner), form_(std::make_unique<TUIQ3Tarjoustulo>()) {
    form_->RtfLayout = rtfLayout;
    form_->SetOffer(offer);
}

CUIQ3Tarjoustulo::~CUIQ3Tarjoustulo() {
    // The form is destroyed first, so the events handled next run without it.
    form_.reset();
    LetPrintMessagesThrough();
}

void CUIQ3Tarjoustulo::Print(int kind, int mode) {
    if (kind != kOfferPrintKind)
        return;
    const SettingsValues& s = Settings();
    const DO3Tarjous* offer = form_->Offer();
    const QString number = offer != nullptr ? offer->TARJOUSNO.trimmed() : QString();
    OrderPrintJob job;
    job.printer = s.OfferPrinter;
    job.copies = mode == 2 ? 1 : s.OfferLayout.Copies;
    job.fileBaseName = OfferFileBaseName(number);
    job.pdfTitle = QStringLiteral("Tarjous ") + number;
    copies_ = job.copies;
    const QString path = RunOrderPrint(owner_, *form_, mode, job);
    // A run that writes no file leaves the path of an earlier export in place.
    if (!path.isEmpty())
        exportPath_ = path;
}

} // namespace orvel
