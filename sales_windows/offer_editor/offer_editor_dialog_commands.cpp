/*
 * Runs the extra-information commands of the offer window, each through a modal dialog. The two
 * row commands return at once unless the product page is active, and they store the row fields
 * first so that the dialog starts from what was just typed. The others work on the offer as a
 * whole, and the ones that edit it take results over on OK.
 */
#include "data/sales/offer_objects.h"
#include "sales_windows/offer_editor/offer_dialogs.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/order_window/order_row_dialogs.h"

#include <QLineEdit>

namespace orvel {

void TUIE3TarjousA::MenuLToimaikaClick() {
    if (!ProductPageActive())
        return;
    StoreCurrentRow();
    TUIP3RiviToimaika dialog(this, Row());
    if (dialog.exec() == kModalResultOk)
        Row().PAIVA = dialog.Date();
}

void TUIE3TarjousA::MenuLOstohintaClick() {
    if (!ProductPageActive())
        return;
    StoreCurrentRow();
    if (DO3Myyntirivi* row = OfferRow()) {
        TUIP3Tarjousostohinta dialog(this, *row);
        dialog.exec();
    }
}

void TUIE3TarjousA::MenuLSummaClick() {
    if (ProductPageActive())
        StoreCurrentRow();
    // Copied before CalcTotals, so the totals come from an offer holding the charge now on screen.
    Offer().TOIMKULUT = NumToimkulu->Value();
    Offer().CalcTotals();
    TUIP3Tarjoussumm dialog(this, Offer());
    dialog.exec();
}

void TUIE3TarjousA::MenuLValtietoClick() {
    TUIP3Tarjousvaluutta dialog(this, Offer());
    if (dialog.exec() == kModalResultOk)
        ShowCurrency();
}

void TUIE3TarjousA::MenuLProjektiClick() {
    DO3Tarjous& offer = Offer();
    TUIP3TilausProjekti dialog(this, offer.KUSTPAIKKA, offer.PROJEKTI);
    if (dialog.exec() == kModalResultOk) {
        offer.PROJEKTI = dialog.EditProjekti->text();
        offer.KUSTPAIKKA = dialog.EditKustpaikka->text();
    }
}

} // namespace orvel
