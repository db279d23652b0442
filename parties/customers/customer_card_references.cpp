/*
 * Connects the reference fields of the customer card to the customer's own references: what to
 * show, how to find a typed code, which picker to open and how to take over the result.
 * Salesperson, district and invoicing customer have their own cases, while the six layout kinds
 * share the default branch and differ just by the type number from LayoutTypeOfKind.
 */
#include "core/settings_values.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "parties/customers/customer_card.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

bool IsLayoutKind(int kind) {
    return kind >= TUIE3Asiakas::KindInvoiceLayout && kind <= TUIE3Asiakas::KindParcelLabelLayout;
}

// Invoice, cash invoice, delivery note, order confirmation, offer, parcel label.
std::int16_t LayoutTypeOfKind(int kind) {
    // In enum order, not in the order of the fields on the card. KindConfirmationLayout is 14, so
    // 14 - 11 = 3 picks type 3; KindParcelLabelLayout gives index 5 and type 7.
    static constexpr std::int16_t kTypes[] = {2, 8, 1, 3, 6, 7};
    // The range check guards the index; other kinds give 0.
    return IsLayoutKind(kind) ? kTypes[kind - TUIE3Asiakas::KindInvoiceLayout] : 0;
}

} // namespace

std::pair<QString, QString> TUIE3Asiakas::ReferenceText(int kind) const {
    QString code;
    QString name;
    DO3Asiakas& c = *customer_;
    switch (kind) {
    case KindSalesperson:
        if (auto* p = LiveRef(c.Salesperson)) {
            code = p->TUNNUS;
            name = p->GetFullName();
        }
        break;
    case KindInvoicingCustomer:
        // The name takes the place of a code, and the second text stays empty as the field has no
        // view.
        if (auto* p = LiveRef(c.InvoicingParty))
            code = p->NIMI;
        break;
    case KindDistrict:
        if (auto* d = LiveRef(c.District)) {
            code = d->MYYNPIIRITUNNUS;
            name = d->MYYNPIIRINIMI;
        }
        break;
    default:
        // Two things can be absent: the slot for this type, and a layout in the slot. Both leave
        // the texts empty.
        if (const std::unique_ptr<DO3Lomake>* ref = c.LayoutOfKind(LayoutTypeOfKind(kind))) {
            if (auto* l = LiveRef(*ref)) {
                code = QString::number(l->LOMAKENO);
                name = l->LOMAKENIMI;
            }
        }
        break;
    }
    return {code, name};
}

std::unique_ptr<DA3OrvelDbObj> TUIE3Asiakas::LookUp(int kind, const QString& text) const {
    // Text that is not a number gives 0. The staff and district lookups use the text as typed.
    const std::int32_t number = text.trimmed().toInt();
    switch (kind) {
    case KindSalesperson:
        return ReadHenkkuntaByCode(text, 0);
    case KindDistrict:
        return ReadMyynpiiriByCode(text, 0);
    default:
        // The invoicing customer has no case, so typed text finds nothing and null is returned.
        if (IsLayoutKind(kind))
            return ReadLomakeByNumber(LayoutTypeOfKind(kind), static_cast<std::int16_t>(number), 0);
        return nullptr;
    }
}

void TUIE3Asiakas::TakeReference(int kind, const DA3OrvelDbObj* source) {
    DO3Asiakas& c = *customer_;
    switch (kind) {
    case KindSalesperson:
        TakeRef(c.Salesperson, source);
        break;
    case KindInvoicingCustomer:
        TakePartyRef(c.InvoicingParty, source);
        break;
    case KindDistrict:
        TakeRef(c.District, source);
        break;
    default:
        if (IsLayoutKind(kind)) {
            const std::int16_t type = LayoutTypeOfKind(kind);
            if (std::unique_ptr<DO3Lomake>* ref = c.LayoutOfKind(type)) {
                // Null empties the slot, while an object of another class is ignored and the old
                // layout stays.
                if (source == nullptr)
                    ref->reset();
                else if (dynamic_cast<const DO3Lomake*>(source) != nullptr)
                    DO3Lomake::AssignRef(*ref, source, type);
            }
        }
        break;
    }
}

QWidget* TUIE3Asiakas::MakePicker(int kind, const QString& text) {
    const std::int32_t number = text.toInt();
    switch (kind) {
    case KindSalesperson:
        return CreateStaffPicker(this, text, 0);
    case KindInvoicingCustomer:
        // The field shows a name, so the picker is given the sort key of the current invoicing
        // customer instead of the typed text, or an empty string when there is none.
        return CreateCustomerPicker(this, customer_->InvoicingParty ? customer_->InvoicingParty->AAKKOSID : QString(),
                                    1);
    case KindDistrict:
        return CreateSalesDistrictPicker(this, text);
    default:
        if (!IsLayoutKind(kind))
            return nullptr;
        // The list is filtered to the field's kind of layouts.
        return CreatePrintFormPicker(this, LayoutTypeOfKind(kind), static_cast<std::int16_t>(number));
    }
}

} // namespace orvel
