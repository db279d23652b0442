/*
 * Decides which stored layout a sales document prints on and applies it to the form once. The
 * choice step only gathers a print type, a party's layout id and a default number; the loading
 * step reads the rows and hands them to the form layout. The LayoutLoaded flag on the form layout
 * ties the two together and stops later builds from loading again.
 */
#include "printing/salesdocs/layout_selection.h"

#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/object_list.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_minor_objects.h"
#include "data/registers/register_dao.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_registries.h"
#include "printing/documentform/layout_loading.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/sales_form_layout.h"

#include <memory>

namespace orvel {

SalesLayoutChoice ChooseSalesLayout(int kind, bool cash, const SalesLayoutParties& parties) {
    const PrintLayoutSettings& settings = Settings();
    SalesLayoutChoice choice;
    switch (kind) {
    case DocumentPrintKind::DeliveryNote:
        choice.printType = PrintFormType::DeliveryNote;
        choice.layoutId = PartyLayoutId(parties.deliveryPartyId, choice.printType);
        // Falls back to the invoicing party only when the delivery party has no layout, still
        // under the delivery-note print type.
        if (choice.layoutId == 0)
            choice.layoutId = PartyLayoutId(parties.invoicingPartyId, choice.printType);
        // The default number is filled in even when a party layout was found; the id takes
        // precedence when the layout is read.
        choice.number = settings.DeliveryNoteLayout.FormNo;
        break;
    case DocumentPrintKind::Invoice:
        choice.printType = cash ? PrintFormType::CashInvoice : PrintFormType::Invoice;
        choice.layoutId = PartyLayoutId(parties.invoicingPartyId, choice.printType);
        choice.number = cash ? settings.CashInvoiceLayout.FormNo : settings.InvoiceLayout.FormNo;
        break;
    case DocumentPrintKind::OrderConfirmation:
        choice.printType = PrintFormType::OrderConfirmation;
        choice.layoutId = PartyLayoutId(parties.invoicingPartyId, choice.printType);
        choice.number = settings.OrderConfirmationLayout.FormNo;
        break;
    case DocumentPrintKind::WorkOrder:
        choice.printType = PrintFormType::WorkOrder;
        choice.number = settings.WorkOrderLayout.FormNo;
        break;
    default:
        // An unknown kind gives an all-zero choice, for which None() is true, so nothing is read.
        return {};
    }
    return choice;
}

bool LoadLayout(std::int16_t printType, std::int16_t number, std::int32_t layoutId, SalesFormLayout& layout) {
    bool found = false;
    if (std::unique_ptr<CVEK3Oblist> rows = ReadLayoutFields(printType, number, layoutId, &found))
        layout.ApplyLayoutFields(*rows);
    return found;
}

void SelectLayout(SalesFormLayout& layout, int kind, bool cash, const SalesLayoutParties& parties) {
    if (layout.LayoutLoaded)
        return;
    const SalesLayoutChoice choice = ChooseSalesLayout(kind, cash, parties);
    if (!choice.None())
        LoadLayout(choice.printType, choice.number, choice.layoutId, layout);
    // Set whatever the outcome, so a missing layout is not looked up again for this form. The
    // pre-printed giro invoice reads this flag before its build begins to recognise the first run.
    layout.LayoutLoaded = true;
}

} // namespace orvel
