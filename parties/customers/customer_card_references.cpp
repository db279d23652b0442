#include "core/settings_values.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_lookups.h"
#include "parties/customers/customer_card.h"
#include "parties/picked_row.h"
#include "shell/picker_factory.h"
#include "shell/window_ids.h"

#include <QLabel>
#include <QLineEdit>

namespace orvel {

namespace {

// The pick id of each picker the card opens.
constexpr int kPickStaff = 41;
constexpr int kPickCustomerGroup = 39;
constexpr int kPickCustomer = 37;
constexpr int kPickDistrict = 107;
constexpr int kPickPaymentTerms = 3;
constexpr int kPickCurrency = 8;
constexpr int kPickDeliveryMethod = 4;
constexpr int kPickDeliveryTerms = 5;
constexpr int kPickVatCode = 6;
constexpr int kPickAccount = 7;
constexpr int kPickLayout = 220;

bool IsLayoutKind(int kind) {
    return kind >= TUIE3Asiakas::KindInvoiceLayout && kind <= TUIE3Asiakas::KindParcelLabelLayout;
}

bool IsNumberKind(int kind) {
    return kind == TUIE3Asiakas::KindGroup || kind == TUIE3Asiakas::KindVatCode || kind == TUIE3Asiakas::KindAccount ||
           IsLayoutKind(kind);
}

template <typename T> T* Live(const std::unique_ptr<T>& ref) {
    return ref != nullptr && ref->RecordId != 0 ? ref.get() : nullptr;
}

template <typename T> void Take(std::unique_ptr<T>& ref, const DA3OrvelDbObj* object) {
    if (object == nullptr || dynamic_cast<const T*>(object) != nullptr)
        T::AssignRef(ref, object);
}

} // namespace

QLineEdit* TUIE3Asiakas::ReferenceField(int kind) const {
    return kind > 0 && kind < static_cast<int>(referenceFields_.size()) ? referenceFields_[kind] : nullptr;
}

int TUIE3Asiakas::KindOfField(const QWidget* field) const {
    for (int kind = 1; kind < static_cast<int>(referenceFields_.size()); ++kind)
        if (field != nullptr && referenceFields_[kind] == field)
            return kind;
    return 0;
}

int TUIE3Asiakas::PickIdOfKind(int kind) const {
    switch (kind) {
    case KindSalesperson:
        return kPickStaff;
    case KindGroup:
        return kPickCustomerGroup;
    case KindInvoicingCustomer:
        return kPickCustomer;
    case KindDistrict:
        return kPickDistrict;
    case KindPaymentTerms:
        return kPickPaymentTerms;
    case KindCurrency:
        return kPickCurrency;
    case KindDeliveryMethod:
        return kPickDeliveryMethod;
    case KindDeliveryTerms:
        return kPickDeliveryTerms;
    case KindVatCode:
        return kPickVatCode;
    case KindAccount:
        return kPickAccount;
    default:
        return IsLayoutKind(kind) ? kPickLayout : 0;
    }
}

std::int16_t TUIE3Asiakas::LayoutTypeOfKind(int kind) const {
    // Invoice, cash invoice, delivery note, order confirmation, offer, parcel label.
    static constexpr std::int16_t kTypes[] = {2, 8, 1, 3, 6, 7};
    return IsLayoutKind(kind) ? kTypes[kind - KindInvoiceLayout] : 0;
}

void TUIE3Asiakas::ShowReferences(int kind) {
    if (kind != 0) {
        ShowReference(kind);
        return;
    }
    for (int k = 1; k < static_cast<int>(referenceFields_.size()); ++k)
        ShowReference(k);
}

void TUIE3Asiakas::ShowReference(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr)
        return;
    QLabel* view = referenceViews_[kind];
    QString code;
    QString name;
    DO3Asiakas& c = *customer_;
    switch (kind) {
    case KindSalesperson:
        if (auto* p = Live(c.Salesperson)) {
            code = p->TUNNUS;
            name = p->GetFullName();
        }
        break;
    case KindGroup:
        if (auto* g = Live(c.Group)) {
            code = QString::number(g->SIDOSLAJITUNNUS);
            name = g->SIDOSLAJINIMI;
        }
        break;
    case KindInvoicingCustomer:
        if (auto* p = Live(c.InvoicingParty))
            code = p->NIMI;
        break;
    case KindDistrict:
        if (auto* d = Live(c.District)) {
            code = d->MYYNPIIRITUNNUS;
            name = d->MYYNPIIRINIMI;
        }
        break;
    case KindPaymentTerms:
        if (auto* t = Live(c.PaymentTerms)) {
            code = t->MAKSEHTOTUNNUS;
            name = t->MAKSEHTOTEXT;
        }
        break;
    case KindCurrency:
        if (auto* v = Live(c.Currency)) {
            code = v->VALUUTTATUNNUS;
            name = v->VALUUTTANIMI;
        }
        break;
    case KindDeliveryMethod:
        if (auto* m = Live(c.DeliveryMethod)) {
            code = m->TOIMTAPATUNNUS;
            name = m->TOIMTAPATEXT;
        }
        break;
    case KindDeliveryTerms:
        if (auto* t = Live(c.DeliveryTerms)) {
            code = t->TOIMEHTOTUNNUS;
            name = t->TOIMEHTOTEXT;
        }
        break;
    case KindVatCode:
        if (auto* v = Live(c.VatCode)) {
            code = QString::number(v->ALVTUNNUS);
            name = v->ALVKUVAUS;
        }
        break;
    case KindAccount:
        if (auto* a = Live(c.Account)) {
            code = QString::number(a->TILINO);
            name = a->TILINIMI;
        }
        break;
    default:
        if (std::unique_ptr<DO3Lomake>* ref = c.LayoutOfKind(LayoutTypeOfKind(kind))) {
            if (auto* l = Live(*ref)) {
                code = QString::number(l->LOMAKENO);
                name = l->LOMAKENIMI;
            }
        }
        break;
    }
    field->setText(code);
    field->setModified(true);
    if (view != nullptr)
        view->setText(name);
    if (field == enteredField_)
        enteredText_ = code;
}

std::unique_ptr<DA3OrvelDbObj> TUIE3Asiakas::LookUp(int kind, const QString& text) const {
    const std::int32_t number = text.trimmed().toInt();
    switch (kind) {
    case KindSalesperson:
        return ReadHenkkuntaByCode(text, 0);
    case KindGroup:
        return CDAO3Sidoslaji::FindByCode(static_cast<std::int16_t>(number), PartyType::Customer, 0);
    case KindDistrict:
        return ReadMyynpiiriByCode(text, 0);
    case KindPaymentTerms:
        return ReadMaksehtoByCode(text, 0);
    case KindCurrency:
        return ReadValuuttaByCode(text, 0);
    case KindDeliveryMethod:
        return ReadToimtapaByCode(text, 0);
    case KindDeliveryTerms:
        return ReadToimehtoByCode(text, 0);
    case KindVatCode:
        return ReadAlvkoodiByCode(static_cast<std::int16_t>(number), 0);
    case KindAccount:
        return ReadKptiliByNumber(AccountingPeriodId, number, 0);
    default:
        if (IsLayoutKind(kind))
            return ReadLomakeByNumber(LayoutTypeOfKind(kind), static_cast<std::int16_t>(number), 0);
        return nullptr;
    }
}

void TUIE3Asiakas::ResolveCodeField(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr || kind == KindInvoicingCustomer)
        return;
    const QString text = field->text().trimmed();
    if (text.isEmpty() || (IsNumberKind(kind) && text.toInt() == 0)) {
        AssignReference(kind, nullptr, false);
        return;
    }
    std::unique_ptr<DA3OrvelDbObj> found;
    try {
        found = LookUp(kind, text);
    } catch (const std::exception&) {
        found.reset();
    }
    if (found)
        AssignReference(kind, std::move(found), false);
    else
        BrowseReference(kind);
}

void TUIE3Asiakas::AssignReference(int kind, std::unique_ptr<DA3OrvelDbObj> object, bool focus) {
    DO3Asiakas& c = *customer_;
    const DA3OrvelDbObj* source = object.get();
    switch (kind) {
    case KindSalesperson:
        Take(c.Salesperson, source);
        break;
    case KindGroup:
        Take(c.Group, source);
        break;
    case KindInvoicingCustomer:
        if (source == nullptr)
            c.InvoicingParty.reset();
        else if (const auto* party = dynamic_cast<const DO3Sidosdet*>(source)) {
            // Only the party part: the invoicing party is a plain SIDOSDET reference.
            DO3Sidosdet::EnsureRef(c.InvoicingParty)->DO3Sidosdet::Assign(party);
        }
        break;
    case KindDistrict:
        Take(c.District, source);
        break;
    case KindPaymentTerms:
        Take(c.PaymentTerms, source);
        break;
    case KindCurrency:
        Take(c.Currency, source);
        break;
    case KindDeliveryMethod:
        Take(c.DeliveryMethod, source);
        break;
    case KindDeliveryTerms:
        Take(c.DeliveryTerms, source);
        break;
    case KindVatCode:
        Take(c.VatCode, source);
        break;
    case KindAccount:
        Take(c.Account, source);
        break;
    default:
        if (IsLayoutKind(kind)) {
            const std::int16_t type = LayoutTypeOfKind(kind);
            if (std::unique_ptr<DO3Lomake>* ref = c.LayoutOfKind(type)) {
                if (source == nullptr)
                    ref->reset();
                else if (dynamic_cast<const DO3Lomake*>(source) != nullptr)
                    DO3Lomake::AssignRef(*ref, source, type);
            }
        }
        break;
    }
    object.reset();
    if (focus) {
        if (QLineEdit* field = ReferenceField(kind))
            field->setFocus();
    }
    ShowReferences(kind);
}

QWidget* TUIE3Asiakas::MakePicker(int kind) {
    const QString text = ReferenceField(kind)->text().trimmed();
    const std::int32_t number = text.toInt();
    switch (kind) {
    case KindSalesperson:
        return CreateStaffPicker(this, text, 0);
    case KindGroup:
        return CreateCustomerGroupPicker(this, static_cast<std::int16_t>(number));
    case KindInvoicingCustomer:
        return CreateCustomerPicker(this, customer_->InvoicingParty ? customer_->InvoicingParty->AAKKOSID : QString(),
                                    1);
    case KindDistrict:
        return CreateSalesDistrictPicker(this, text);
    case KindPaymentTerms:
        return CreatePaymentTermsPicker(this, text);
    case KindCurrency:
        return CreateCurrencyPicker(this, text);
    case KindDeliveryMethod:
        return CreateDeliveryMethodPicker(this, text);
    case KindDeliveryTerms:
        return CreateDeliveryTermsPicker(this, text);
    case KindVatCode:
        return CreateVatCodePicker(this, static_cast<std::int16_t>(number));
    case KindAccount:
        return CreateAccountPicker(this, number, 0);
    default:
        return nullptr;
    }
}

void TUIE3Asiakas::BrowseReference(int kind) {
    QLineEdit* field = ReferenceField(kind);
    if (field == nullptr)
        return;
    field->setFocus();
    if (IsLayoutKind(kind)) {
        OpenLayoutPicker(LayoutTypeOfKind(kind), static_cast<std::int16_t>(field->text().trimmed().toInt()));
        layoutPickerKind_ = kind;
        return;
    }
    const int pickId = PickIdOfKind(kind);
    QWidget* picker = pickers_.Get(pickId);
    if (picker == nullptr) {
        picker = MakePicker(kind);
        if (picker == nullptr)
            return;
        pickers_.Keep(pickId, picker);
    }
    picker->show();
    picker->raise();
    picker->activateWindow();
}

void TUIE3Asiakas::OpenLayoutPicker(std::int16_t type, std::int16_t number) {
    // The list is filtered to one kind, so a picker of another kind is made anew.
    if (QWidget* open = pickers_.Get(kPickLayout); open != nullptr && open->property("layoutType").toInt() != type)
        pickers_.Release(kPickLayout);
    QWidget* picker = pickers_.Get(kPickLayout);
    if (picker == nullptr) {
        picker = CreatePrintFormPicker(this, type, number);
        if (picker == nullptr)
            return;
        picker->setProperty("layoutType", static_cast<int>(type));
        pickers_.Keep(kPickLayout, picker);
    }
    picker->show();
    picker->raise();
    picker->activateWindow();
}

void TUIE3Asiakas::PickAccepted(int pickCode) {
    QWidget* picker = pickers_.Get(pickCode);
    if (picker == nullptr)
        return;
    int kind = 0;
    switch (pickCode) {
    case kPickStaff:
        kind = KindSalesperson;
        break;
    case kPickCustomerGroup:
        kind = KindGroup;
        break;
    case kPickCustomer:
        kind = KindInvoicingCustomer;
        break;
    case kPickDistrict:
        kind = KindDistrict;
        break;
    case kPickPaymentTerms:
        kind = KindPaymentTerms;
        break;
    case kPickCurrency:
        kind = KindCurrency;
        break;
    case kPickDeliveryMethod:
        kind = KindDeliveryMethod;
        break;
    case kPickDeliveryTerms:
        kind = KindDeliveryTerms;
        break;
    case kPickVatCode:
        kind = KindVatCode;
        break;
    case kPickAccount:
        kind = KindAccount;
        break;
    case kPickLayout: {
        const int focused = KindOfField(focusWidget());
        kind = IsLayoutKind(focused) ? focused : 0;
        break;
    }
    default:
        break;
    }
    if (kind != 0) {
        std::unique_ptr<DA3OrvelDbObj> row = ReadPickedRow(picker);
        if (row)
            AssignReference(kind, std::move(row), true);
    }
    ChildClosed(pickCode);
}

void TUIE3Asiakas::ChildClosed(int windowId) {
    pickers_.Release(windowId);
}

} // namespace orvel
