/*
 * Completes the picks that a report declares. Each factory takes a ReportPick with its texts
 * filled in, sets the kind of list and stores a function that reads the accepted picker. ReadPick
 * later runs that function and passes on the PickedParty it gives. The stored functions capture
 * nothing, so they stay usable after the factory has returned. Without a usable choice they give
 * an empty PickedParty instead of failing.
 */
#include "reports/framework/report_picks.h"

#include "data/parties/party_daos.h"
#include "data/parties/party_naming.h"
#include "data/products/product_record.h"
#include "data/products/stock_groups.h"
#include "parties/mailing/picked_rows.h"
#include "products/product_list_picker.h"
#include "products/stock_group_list.h"
#include "shell/menus/window_ids.h"

namespace orvel {

// The pick's own read decides alone when it is set: idField and textField are then ignored, even
// if it gives no party. The plain way fills the id and the text but leaves the key as it was made.
PickedParty ReadPick(const ReportPick& pick, QWidget* picker) {
    if (pick.read)
        return pick.read(picker);
    PickedParty party;
    if (const PickedRow row = CurrentRowOfPicker(picker); row.valid) {
        party.id = row.Integer(pick.idField);
        party.text = row.Text(pick.textField);
    }
    return party;
}

namespace {

// The party id of the picker's current row.
std::int32_t PickedPartyId(QWidget* picker) {
    const PickedRow row = CurrentRowOfPicker(picker);
    // No current row gives the id 0, and the callers still look that id up.
    return row.valid ? row.Integer(QStringLiteral("SIDOSID")) : 0;
}

// Owns the record for this call only; the id and the formatted name are all that goes on. A null
// record, as from a lookup that finds nothing, becomes an empty party.
template <class Party> PickedParty PartyOf(std::unique_ptr<Party> party) {
    if (!party)
        return {};
    return PickedParty{party->RecordId, FormatPartyName(party.get()), {}};
}

} // namespace

// The list's row gives only the id; the name comes from the record loaded by it, so the text does
// not depend on the list's columns. Any kind, flag or read already in texts is overwritten.
ReportPick CustomerPick(ReportPick texts) {
    texts.kind = PickerKind::Customer;
    texts.flag = 1;
    texts.read = [](QWidget* picker) { return PartyOf(CDAO3Asiakas::FindById(PickedPartyId(picker), 0)); };
    return texts;
}

ReportPick CustomerGroupPick(ReportPick texts) {
    texts.kind = PickerKind::CustomerGroup;
    texts.read = [](QWidget* picker) {
        const PickedRow row = CurrentRowOfPicker(picker);
        if (!row.valid)
            return PickedParty{};
        const std::int32_t code = row.Integer(QStringLiteral("SIDOSLAJITUNNUS"));
        // The code is given twice, as the number and as the key text: code 12 gives the id 12, the
        // key "12" and a text starting "12 ".
        return PickedParty{code, QString::number(code) + QLatin1Char(' ') + row.Text(QStringLiteral("SIDOSLAJINIMI")),
                           QString::number(code)};
    };
    return texts;
}

ReportPick SupplierPick(ReportPick texts) {
    texts.kind = PickerKind::Supplier;
    texts.flag = 1;
    texts.read = [](QWidget* picker) { return PartyOf(CDAO3Toimitta::FindById(PickedPartyId(picker), 0)); };
    return texts;
}

ReportPick StaffPick(ReportPick texts) {
    texts.kind = PickerKind::Staff;
    texts.read = [](QWidget* picker) {
        const PickedRow row = CurrentRowOfPicker(picker);
        if (!row.valid)
            return PickedParty{};
        // Each name is trimmed before joining, so padding in the stored fields does not widen the
        // gap between them.
        return PickedParty{row.Integer(QStringLiteral("HENKKUNTAID")),
                           row.Text(QStringLiteral("SUKUNIMI")).trimmed() + QLatin1Char(' ') +
                               row.Text(QStringLiteral("ETUNIMET")).trimmed(),
                           {}};
    };
    return texts;
}

ReportPick ProductPick(ReportPick texts) {
    texts.kind = PickerKind::Product;
    // Runs on the made picker before it is shown. A picker of another class is left as it is, and
    // read below then gives an empty party.
    texts.open = [](QWidget* picker) {
        if (auto* list = dynamic_cast<ProductListPicker*>(picker))
            list->SetPickMode(ListWindowId::TLPxTuotteet, false);
    };
    texts.read = [](QWidget* picker) {
        auto* list = dynamic_cast<ProductListPicker*>(picker);
        const std::unique_ptr<COB1Tuotteet> product = list != nullptr ? list->TakePickedProduct() : nullptr;
        if (!product)
            return PickedParty{};
        return PickedParty{product->TuoteID,
                           product->Ryhmaindex + QLatin1Char(' ') + product->Tuotenumero + QLatin1Char(' ') +
                               product->Tuotenimi,
                           {}};
    };
    return texts;
}

ReportPick ProductGroupPick(ReportPick texts) {
    texts.kind = PickerKind::ProductGroup;
    texts.read = [](QWidget* picker) {
        auto* list = dynamic_cast<TUIL1Tuoteryhma*>(picker);
        const std::unique_ptr<COB1Tuoteryhma> group = list != nullptr ? list->GetSelectedGroup() : nullptr;
        if (!group)
            return PickedParty{};
        // The key is Ryhmaindex while the text shows Ryhma, so the shown text cannot stand in for
        // the key.
        return PickedParty{group->RyhmaID, group->Ryhma + QLatin1Char(' ') + group->Ryhmanimi, group->Ryhmaindex};
    };
    return texts;
}

} // namespace orvel
