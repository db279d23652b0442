#include "sales_windows/offer_editor/offer_editor_window.h"

#include "data/sales/offer_objects.h"
#include "sales/offers/offer_business.h"
#include "shell/windows/window_messages.h"

namespace orvel {

TUIE3TarjousA::TUIE3TarjousA(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState,
                             const QString& title)
    : TVEK3Tilaus(owner, title, windowState, notifyOwner ? 1 : 0) {
    if (business == nullptr) {
        ownBusiness_ = std::make_unique<CBUS3Tarjous>();
        business = ownBusiness_.get();
    }
    business_ = business;
    setObjectName(QStringLiteral("TUIE3TarjousA"));
}

TUIE3TarjousA::~TUIE3TarjousA() = default;

DO3Tarjous& TUIE3TarjousA::Offer() const {
    return *business_->Offer();
}

int TUIE3TarjousA::LoadDocument() {
    return business_->Read();
}

void TUIE3TarjousA::ClearDocument(bool) {}

void TUIE3TarjousA::ShowDocument() {}

void TUIE3TarjousA::TurnIntoNewOffer() {
    CloseAfterSave = 1;
}

void TUIE3TarjousA::FormClose() {
    TVEK3Tilaus::FormClose();
    if (NotifyOwner == 1)
        emit WindowClosed(kDocumentWindowClosing);
    PostWindowMessage(owner(), UM_CHILDCLOSED, kOfferEditorWindowId);
    emit WindowClosed(kOfferEditorWindowId);
}

TUIE3TarjousE::TUIE3TarjousE(QWidget* owner, CBUS3Tarjous* business, bool notifyOwner, int windowState,
                             const QString& title)
    : TUIE3TarjousA(owner, business, notifyOwner, windowState, title) {
    setObjectName(QStringLiteral("TUIE3TarjousE"));
}

TUIE3TarjousE::~TUIE3TarjousE() = default;

} // namespace orvel
