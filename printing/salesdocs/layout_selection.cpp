#include "printing/salesdocs/layout_selection.h"

#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/frames/object_list.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_minor_objects.h"
#include "data/registers/register_dao.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_registries.h"
#include "printing/printing_logging.h"
#include "printing/salesdocs/sales_form_layout.h"

#include <memory>

namespace orvel {

namespace {

std::int32_t PartyLayout(std::int32_t partyId, std::int16_t printType) {
    if (partyId == 0)
        return 0;
    std::unique_ptr<DO3Sidoslomake> row = CDAO3Sidoslomake::FindForParty(partyId, printType);
    return row ? row->LOMAKEID : 0;
}

} // namespace

SalesLayoutChoice ChooseSalesLayout(int kind, bool cash, const SalesLayoutParties& parties) {
    const PrintLayoutSettings& settings = Settings();
    SalesLayoutChoice choice;
    switch (kind) {
    case DocumentPrintKind::DeliveryNote:
        choice.printType = PrintFormType::DeliveryNote;
        choice.layoutId = PartyLayout(parties.deliveryPartyId, choice.printType);
        if (choice.layoutId == 0)
            choice.layoutId = PartyLayout(parties.invoicingPartyId, choice.printType);
        choice.number = settings.DeliveryNoteLayout.FormNo;
        break;
    case DocumentPrintKind::Invoice:
        choice.printType = cash ? PrintFormType::CashInvoice : PrintFormType::Invoice;
        choice.layoutId = PartyLayout(parties.invoicingPartyId, choice.printType);
        choice.number = cash ? settings.CashInvoiceLayout.FormNo : settings.InvoiceLayout.FormNo;
        break;
    case DocumentPrintKind::OrderConfirmation:
        choice.printType = PrintFormType::OrderConfirmation;
        choice.layoutId = PartyLayout(parties.invoicingPartyId, choice.printType);
        choice.number = settings.OrderConfirmationLayout.FormNo;
        break;
    case DocumentPrintKind::WorkOrder:
        choice.printType = PrintFormType::WorkOrder;
        choice.number = settings.WorkOrderLayout.FormNo;
        break;
    default:
        return {};
    }
    return choice;
}

bool LoadLayout(std::int16_t printType, std::int16_t number, std::int32_t layoutId, SalesFormLayout& layout) {
    std::unique_ptr<DO3Lomake> form =
        layoutId != 0 ? ReadLomakeById(layoutId, 1) : ReadLomakeByNumber(printType, number, 1);
    if (!form || form->ReadResult != 0)
        return false;
    auto* fields = dynamic_cast<QO4Lomkentta*>(CS4Dao::Instance().GetDao(RegisterKind::Lomkentta));
    if (fields == nullptr) {
        qCWarning(lcPrinting) << "no DAO for the field rows of layout" << form->RecordId;
        return true;
    }
    // ListByForm closes its table itself, also when reading fails. A table
    // that cannot be opened has shown its message; the document then prints
    // with the positions it has.
    std::unique_ptr<CVEK3Oblist> rows;
    try {
        rows = fields->ListByForm(form->RecordId);
    } catch (const SilentAbort& abort) {
        qCWarning(lcPrinting) << "the field rows of layout" << form->RecordId << "could not be opened:" << abort.what();
        return true;
    }
    if (!rows) {
        qCWarning(lcPrinting) << "the field rows of layout" << form->RecordId << "could not be read";
        return true;
    }
    layout.ApplyLayoutFields(*rows);
    return true;
}

void SelectLayout(SalesFormLayout& layout, int kind, bool cash, const SalesLayoutParties& parties) {
    if (layout.LayoutLoaded)
        return;
    const SalesLayoutChoice choice = ChooseSalesLayout(kind, cash, parties);
    if (!choice.None())
        LoadLayout(choice.printType, choice.number, choice.layoutId, layout);
    layout.LayoutLoaded = true;
}

} // namespace orvel
