/*
 * Keeps the header of an order in step with what the user types and picks: staff, customers,
 * terms, delivery date and cost. Focus changes arrive through eventFilter. For staff, customers
 * and payment terms, an exit that finds the typed code stores the record through a Set method,
 * while one that does not opens a picker, whose answer comes back through PickAccepted to the same
 * Set methods. A delivery customer leads on to an invoicing customer, who brings the terms, VAT
 * and currency. Pickers are kept by window code and shared between fields, so staffForHandler_ and
 * customerPurpose_ tell which field an answer is for.
 */
#include "sales_windows/order_window/order_header_editor.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/settings_constants.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/log_caught.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_staff.h"
#include "parties/customers/customer_ledger_hook.h"
#include "parties/customers/customer_memo.h"
#include "parties/party_contacts.h"
#include "parties/party_list.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_entry_checks.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_window_logging.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>
#include <exception>

namespace orvel {

namespace {

namespace Id = ListWindowId;

// The payment terms a customer without its own gets.
const QString kDefaultPaymentTerms = QStringLiteral("1");

// The customer of a typed text: a name (a text from "A" upward) by its sort
// key among the live customers, anything else by customer number.
std::unique_ptr<DO3Asiakas> FindTypedCustomer(const QString& text) {
    // A failed read and a customer not found both come back as null, so CustomerNumberExit has a
    // single path for them and a database error does not escape into the focus handling.
    try {
        CDAO3Asiakas dao(std::make_unique<TDB3Asiakas>(nullptr, true));
        const bool found = IsCustomerNameText(text) ? dao.LocateActiveName(text.trimmed())
                                                    : dao.LocateCustomerNo(text.trimmed().toInt());
        return found ? dao.ReadCurrent() : nullptr;
    } catch (const std::exception&) {
        // The picker opens instead, as for a customer not found.
        LogCaught(lcSalesOrderWindow, "finding a typed customer", QStringLiteral("ASIAKAS"));
        return nullptr;
    }
}

// Holds copies of the two lines, because the address record they may come from is freed when
// DeliveryAddress returns.
struct AddressLines {
    QString street;
    QString postal;
};

AddressLines OwnAddress(const DO3Asiakas& customer) {
    return {customer.Address->LAHIOSOITE, customer.Address->POSTIOSOITE};
}

// The delivery address when the customer has one that is not blank, else
// its own address.
AddressLines DeliveryAddress(const DO3Asiakas& customer) {
    // Three things lead to the customer's own address: no reference (id 0), a reference whose
    // record is not found, and a record that is blank.
    if (const std::int32_t id = DO3Sidososoite::GetRefId(customer.DeliveryAddress.get()); id != 0) {
        const std::unique_ptr<DO3Sidososoite> address = CDAO3Sidososoite::FindById(id, 0);
        if (address && address->IsBlank() == 0)
            return {address->LAHIOSOITE, address->POSTIOSOITE};
    }
    return OwnAddress(customer);
}

// Ownership is released after the type has been tested. A row of another type is therefore freed
// with picked, and the caller gets null, as it does when nothing was picked.
template <typename T> std::unique_ptr<T> PickedAs(QWidget* picker) {
    std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(picker);
    if (dynamic_cast<T*>(picked.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(picked.release()));
}

} // namespace

OrderHeaderEditor::OrderHeaderEditor(TEPxMyyntila& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("OrderHeaderEditor"));
    TEPxMyyntila& w = window;
    // The filter goes on the fields that act when they are entered or left. A new field with such
    // behaviour must be added here as well as in FieldEntered or FieldLeft, or its branch there
    // will not run.
    for (QWidget* field : std::initializer_list<QWidget*>{
             w.EditKasittelija, w.EditMyyja, w.EditToimasno, w.EditLaskuasno, w.EditLaskuasiakas, w.EditMaksehtokd,
             w.EditToimehto, w.EditToimtapa, w.EditToimvko, w.EditToimpv, w.NumToimkulu})
        field->installEventFilter(this);

    connect(w.SBKasittelija, &QToolButton::clicked, this, [this] { OpenStaffPicker(true); });
    connect(w.SBMyyja, &QToolButton::clicked, this, [this] { OpenStaffPicker(false); });
    connect(w.SBToimasiak, &QToolButton::clicked, this, [this] { OpenCustomerPicker(kForDelivery); });
    connect(w.SBLaskuasiak, &QToolButton::clicked, this, [this] { OpenCustomerPicker(kForInvoicing); });
    connect(w.SBMaksehto, &QToolButton::clicked, this, [this] { OpenPaymentTermsPicker(); });
    connect(w.SBToimehto, &QToolButton::clicked, this, [this] { OpenDeliveryTermsPicker(); });
    connect(w.SBToimtapa, &QToolButton::clicked, this, [this] { OpenDeliveryMethodPicker(); });
    connect(w.SBTilmerkki, &QToolButton::clicked, this,
            [this] { ShowCustomerContacts(window_.Order().DeliveryCustomer.get()); });

    QMenu* search = w.MenuHaeM;
    // The ASCII name becomes the action's name through Latin-1, while the caption needs UTF-8 for
    // its Finnish letters. The editor is the connection's context, so the handlers end with it.
    const auto item = [this](QMenu* menu, const char* name, const char* caption, auto run) {
        QAction* action = AddMenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption));
        connect(action, &QAction::triggered, this, run);
    };
    item(search, "MenuAToimitus", "&Asiakaslista toimitusosoitteelle", [this] { OpenCustomerPicker(kForDelivery); });
    item(search, "MenuALasku", "A&siakaslista laskutusosoitteelle", [this] { OpenCustomerPicker(kForInvoicing); });
    item(search, "MenuAMyyja", "M&yyjälista", [this] { OpenStaffPicker(false); });
    item(search, "MenuAMaksuehto", "&Maksuehtolista", [this] { OpenPaymentTermsPicker(); });
    item(search, "MenuATapa", "T&oimitustapalista", [this] { OpenDeliveryMethodPicker(); });
    item(search, "MenuAEhto", "Toimit&usehtolista", [this] { OpenDeliveryTermsPicker(); });
    QMenu* show = w.MenuNaytaM;
    // The ledger entries are added if their window factory is registered at this moment. A factory
    // registered after the window was built does not bring them into its menu.
    if (CustomerSalesWindowFactory())
        item(show, "MenuNMaksu", "Asiakkaan &maksukäyttäytyminen",
             [this] { ShowCustomerLedger(CustomerLedgerWindowId::kPaymentBehaviour); });
    if (CustomerLedgerWindowFactory()) {
        item(show, "MenuNTiliote", "&Asiakkaan tiliote",
             [this] { ShowCustomerLedger(CustomerLedgerWindowId::kStatement); });
        QMenu* old = show->addMenu(QStringLiteral("Asiakkaan &vanhat laskut"));
        old->setObjectName(QStringLiteral("MenuNVanha"));
        item(old, "MenuNMyynsaatavista", "&Myynsaatavista",
             [this] { ShowCustomerLedger(CustomerLedgerWindowId::kOpenInvoices); });
        item(old, "MenuNMaksetuista", "M&aksetuista",
             [this] { ShowCustomerLedger(CustomerLedgerWindowId::kPaidInvoices); });
    }
    item(show, "MenuNLaskukomm", "&Laskutusasiakkaan kommentti-ikkuna",
         [this] { ShowCustomerMemo(window_.Order().InvoicingCustomer.get()); });
    item(show, "MenuNToimkomm", "&Toimitusasiakkaan kommenti-ikkuna",
         [this] { ShowCustomerMemo(window_.Order().DeliveryCustomer.get()); });
    item(show, "MenuNLaskuyht", "La&skutusasiakkaan yhteyshenkilöt",
         [this] { ShowCustomerContacts(window_.Order().InvoicingCustomer.get()); });
    item(show, "MenuNToimyht", "T&oimitusasiakkaan yhteyshenkilöt",
         [this] { ShowCustomerContacts(window_.Order().DeliveryCustomer.get()); });
    connect(w.MenuTTyhjenna, &QAction::triggered, this, &OrderHeaderEditor::ClearOrderCommand);
    connect(w.PageControl, &QTabWidget::currentChanged, this, &OrderHeaderEditor::PageChanged);
}

OrderHeaderEditor::~OrderHeaderEditor() = default;

// Reached with a new picker and with one already open; the second is simply shown again and
// raised. Null passes through unkept, which lets a caller stop when no picker could be made.
QWidget* OrderHeaderEditor::KeepPicker(int code, QWidget* picker) {
    if (picker == nullptr)
        return nullptr;
    pickers_.Keep(code, picker);
    picker->show();
    picker->raise();
    return picker;
}

// Returns false in every case, so the field still handles its own focus event. While Busy is set
// exits are ignored, but entries still run and note the values that the exits compare with later.
bool OrderHeaderEditor::eventFilter(QObject* watched, QEvent* event) {
    switch (FieldFocusChange(event)) {
    case FieldFocus::Entered:
        FieldEntered(watched);
        break;
    case FieldFocus::Left:
        if (window_.Busy == 0)
            FieldLeft(watched);
        break;
    case FieldFocus::None:
        break;
    }
    return false;
}

// Notes the cost and the date so that their exits can tell a change, and opens a list unasked
// where the workstation settings want it. A field that already has text does not open one.
void OrderHeaderEditor::FieldEntered(QObject* field) {
    const TEPxMyyntila& w = window_;
    const WorkstationSettings& settings = WorkstationGroup();
    const auto empty = [](const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); };
    if (field == w.NumToimkulu) {
        deliveryCostOnEnter_ = w.NumToimkulu->Value();
    } else if (field == w.EditToimpv) {
        deliveryDateOnEnter_ = DayNumberOfField(w.EditToimpv);
    } else if (field == w.EditKasittelija) {
        HandlerEnter();
    } else if (field == w.EditMyyja) {
        // The staff picker serves both handler and salesperson. If one is open, opening it from
        // here would turn a pending handler choice into a salesperson choice.
        if (w.OpenedFromMenu != 0 && settings.AutoAskSalesperson && empty(w.EditMyyja) &&
            pickers_.Get(Id::TUIL4Henkkunta) == nullptr)
            OpenStaffPicker(false);
    } else if (field == w.EditMaksehtokd) {
        if (settings.AutoShowPaymentTerms && empty(w.EditMaksehtokd))
            OpenPaymentTermsPicker();
    } else if (field == w.EditToimehto) {
        if (settings.AutoShowDeliveryTerms && empty(w.EditToimehto))
            OpenDeliveryTermsPicker();
    } else if (field == w.EditToimtapa) {
        if (settings.AutoShowDeliveryMethods && empty(w.EditToimtapa))
            OpenDeliveryMethodPicker();
    }
}

void OrderHeaderEditor::HandlerEnter() {
    const TEPxMyyntila& w = window_;
    if (w.OpenedFromMenu != 0 && WorkstationGroup().AutoAskHandler && w.EditKasittelija->text().trimmed().isEmpty() &&
        pickers_.Get(Id::TUIL4Henkkunta) == nullptr)
        OpenStaffPicker(true);
}

void OrderHeaderEditor::FieldLeft(QObject* field) {
    const TEPxMyyntila& w = window_;
    if (field == w.EditKasittelija)
        StaffExit(true);
    else if (field == w.EditMyyja)
        StaffExit(false);
    else if (field == w.EditToimasno)
        CustomerNumberExit(kForDelivery);
    else if (field == w.EditLaskuasno)
        CustomerNumberExit(kForInvoicing);
    else if (field == w.EditLaskuasiakas) {
        // Passing through the invoicing name with both number and name empty means that the
        // delivery customer is to be invoiced as well.
        if (w.EditLaskuasno->text().trimmed().isEmpty() && w.EditLaskuasiakas->text().trimmed().isEmpty())
            CopyDeliveryToInvoicing();
    } else if (field == w.EditMaksehtokd)
        PaymentTermsExit();
    else if (field == w.EditToimvko)
        WeekExit();
    else if (field == w.EditToimpv)
        DateExit();
    else if (field == w.NumToimkulu)
        DeliveryCostExit();
}

// Chooses by the window's focused widget; with no match, or no focus at all, nothing happens. A
// customer's address lines count as part of that customer, so F5 on any of them opens the customer
// list for the same purpose.
void OrderHeaderEditor::PickForFocusedField() {
    TEPxMyyntila& w = window_;
    QWidget* focused = w.focusWidget();
    const auto in = [focused](std::initializer_list<QWidget*> fields) {
        return std::find(fields.begin(), fields.end(), focused) != fields.end();
    };
    if (focused == w.EditKasittelija)
        OpenStaffPicker(true);
    else if (focused == w.EditMyyja)
        OpenStaffPicker(false);
    else if (in({w.EditToimasno, w.EditToimasiakas, w.EditToimosasto, w.EditToimlahios, w.EditToimpostios}))
        OpenCustomerPicker(kForDelivery);
    else if (in({w.EditLaskuasno, w.EditLaskuasiakas, w.EditLaskuosasto, w.EditLaskulahios, w.EditLaskupostios}))
        OpenCustomerPicker(kForInvoicing);
    else if (focused != nullptr && (w.EditTilauspv->isAncestorOf(focused) || focused == w.EditTilauspv))
        w.EditTilauspv->ShowCalendar();
    else if (focused != nullptr && (w.EditToimpv->isAncestorOf(focused) || focused == w.EditToimpv))
        w.EditToimpv->ShowCalendar();
    else if (focused == w.EditTilausmerkki)
        ShowCustomerContacts(w.Order().DeliveryCustomer.get());
    else if (focused == w.EditToimehto)
        OpenDeliveryTermsPicker();
    else if (focused == w.EditToimtapa)
        OpenDeliveryMethodPicker();
    else if (focused == w.EditMaksehtokd || focused == w.EditMaksehtotek)
        OpenPaymentTermsPicker();
}

// The purpose is set before the check for an open picker, so a picker opened for the handler
// answers for the salesperson once it is asked for from there. The typed code positions a newly
// created list and does not move one that is already open.
void OrderHeaderEditor::OpenStaffPicker(bool forHandler) {
    staffForHandler_ = forHandler;
    QWidget* picker = pickers_.Get(Id::TUIL4Henkkunta);
    if (picker == nullptr) {
        const QString code = (forHandler ? window_.EditKasittelija : window_.EditMyyja)->text().trimmed();
        picker = CreateStaffPicker(&window_, code, 0);
    }
    KeepPicker(Id::TUIL4Henkkunta, picker);
}

// A new list starts at the order's present customer. If the field holds a name, the list then
// moves to it, which also works on a list that was already open; a typed number does not move it.
void OrderHeaderEditor::OpenCustomerPicker(int purpose) {
    customerPurpose_ = purpose;
    const BC1Myyntila& order = window_.Order();
    const DO3Asiakas* current = purpose == kForDelivery ? order.DeliveryCustomer.get() : order.InvoicingCustomer.get();
    QWidget* picker = pickers_.Get(Id::TUIL3Asiakas);
    if (picker == nullptr)
        picker = CreateCustomerPicker(&window_, current != nullptr ? current->AAKKOSID : QString(), 0);
    if (KeepPicker(Id::TUIL3Asiakas, picker) == nullptr)
        return;
    const QString typed = (purpose == kForDelivery ? window_.EditToimasno : window_.EditLaskuasno)->text().trimmed();
    if (IsCustomerNameText(typed))
        if (auto* list = dynamic_cast<PartyList*>(picker))
            list->GotoAlphaKey(typed);
}

void OrderHeaderEditor::OpenPaymentTermsPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Maksehto);
    if (picker == nullptr)
        picker = CreatePaymentTermsPicker(&window_, window_.EditMaksehtokd->text().trimmed());
    KeepPicker(Id::TUIL4Maksehto, picker);
}

// Starts from the code stored in the order, because the window's field shows the terms' text and
// not the code. The delivery method picker does the same.
void OrderHeaderEditor::OpenDeliveryTermsPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Toimehto);
    if (picker == nullptr)
        picker = CreateDeliveryTermsPicker(&window_, window_.Order().Toimehtokod);
    KeepPicker(Id::TUIL4Toimehto, picker);
}

void OrderHeaderEditor::OpenDeliveryMethodPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Toimtapa);
    if (picker == nullptr)
        picker = CreateDeliveryMethodPicker(&window_, window_.Order().Toimtapakod);
    KeepPicker(Id::TUIL4Toimtapa, picker);
}

// Each case reads the picked row while the picker is still kept, then releases it and moves the
// focus on to the next field to fill in. When no row of the right type was picked, the order keeps
// its values but the picker is still released.
bool OrderHeaderEditor::PickAccepted(int pickCode) {
    TEPxMyyntila& w = window_;
    BC1Myyntila& order = w.Order();
    QWidget* picker = pickers_.Get(pickCode);
    switch (pickCode) {
    case Id::TUIL4Maksehto:
        SetPaymentTerms(PickedAs<DO3Maksehto>(picker));
        pickers_.Release(pickCode);
        w.EditKuljvak->setFocus();
        return true;
    case Id::TUIL4Toimtapa:
        if (const auto method = PickedAs<DO3Toimtapa>(picker)) {
            w.EditToimtapa->setText(method->TOIMTAPATEXT);
            order.Toimtapakod = method->TOIMTAPATUNNUS;
            w.Modified = 1;
        }
        pickers_.Release(pickCode);
        w.EditMaksehtokd->setFocus();
        return true;
    case Id::TUIL4Toimehto:
        if (const auto terms = PickedAs<DO3Toimehto>(picker)) {
            w.EditToimehto->setText(terms->TOIMEHTOTEXT);
            order.Toimehtokod = terms->TOIMEHTOTUNNUS;
            w.Modified = 1;
        }
        pickers_.Release(pickCode);
        w.EditToimtapa->setFocus();
        return true;
    case Id::TUIL3Asiakas: {
        const std::unique_ptr<DO3Asiakas> customer = PickedAs<DO3Asiakas>(picker);
        // Copied before the release, because ChildClosed zeroes customerPurpose_ when this picker
        // reports that it has closed.
        const int purpose = customerPurpose_;
        pickers_.Release(pickCode);
        customerPurpose_ = 0;
        if (customer && purpose == kForDelivery)
            SetDeliveryCustomer(*customer);
        else if (customer && purpose == kForInvoicing)
            SetInvoicingCustomer(*customer);
        return true;
    }
    case Id::TUIL4Henkkunta: {
        std::unique_ptr<DO3Henkkunta> person = PickedAs<DO3Henkkunta>(picker);
        pickers_.Release(pickCode);
        // The handler's picker is already released here, as entering the salesperson field opens a
        // new one if none is kept. With AutoAskSalesperson on, that new picker sits under the same
        // window code when the old one's close notice arrives. The flag makes ChildClosed ignore
        // that one notice and is then set again, so the next close releases the picker normally.
        if (staffForHandler_) {
            SetHandler(std::move(person));
            if (WorkstationGroup().AutoAskSalesperson)
                forgetStaffPickerOnClose_ = false;
            w.EditMyyja->setFocus();
        } else {
            SetSalesperson(std::move(person));
            w.EditToimasno->setFocus();
        }
        return true;
    }
    case Id::TUIL3Asiahenk: {
        std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(picker);
        pickers_.Release(pickCode);
        // The cast also covers a null row; in that case the order reference keeps its text and
        // just gets the focus back.
        if (const auto* contact = dynamic_cast<const DO3Sidoshenk*>(picked.get())) {
            w.EditTilausmerkki->setText(contact->NIMI);
            w.Modified = 1;
        }
        w.EditTilausmerkki->setFocus();
        return true;
    }
    default:
        return false;
    }
}

void OrderHeaderEditor::ShowCustomerLedger(int windowId) {
    BC1Myyntila& order = window_.Order();
    // The statement and the payment behaviour are the invoicing customer's,
    // the old invoices the delivery customer's.
    const bool invoicing =
        windowId == CustomerLedgerWindowId::kStatement || windowId == CustomerLedgerWindowId::kPaymentBehaviour;
    DO3Asiakas* customer = invoicing ? order.InvoicingCustomer.get() : order.DeliveryCustomer.get();
    // A customer typed by hand has RecordId 0 and so no ledger to show.
    if (customer == nullptr || customer->RecordId == 0)
        return;
    // There is one slot for each kind of window, so a statement and the open invoices can be shown
    // side by side, while asking for the same kind again goes to the same slot. ChildClosed must
    // clear the slot that is chosen here.
    QPointer<QWidget>& slot = windowId == CustomerLedgerWindowId::kStatement          ? statement_
                              : windowId == CustomerLedgerWindowId::kPaymentBehaviour ? paymentBehaviour_
                              : windowId == CustomerLedgerWindowId::kOpenInvoices     ? openInvoices_
                                                                                      : paidInvoices_;
    // The qualified name calls the free function; without it the name would resolve to this
    // method.
    orvel::ShowCustomerLedger(slot, &window_, windowId, customer);
}

// Returns true for windows that belong to the header, so the caller knows the notice is dealt
// with. Ledger windows just give up their slot, while most pickers are released and hand the focus
// back to the field they were opened from.
bool OrderHeaderEditor::ChildClosed(int windowId) {
    TEPxMyyntila& w = window_;
    QWidget* focus = nullptr;
    switch (windowId) {
    case CustomerLedgerWindowId::kStatement:
        ForgetPartyLedger(statement_);
        return true;
    case CustomerLedgerWindowId::kOpenInvoices:
        ForgetPartyLedger(openInvoices_);
        return true;
    case CustomerLedgerWindowId::kPaidInvoices:
        ForgetPartyLedger(paidInvoices_);
        return true;
    case CustomerLedgerWindowId::kPaymentBehaviour:
        ForgetPartyLedger(paymentBehaviour_);
        return true;
    case Id::TUIL4Maksehto:
        focus = w.EditMaksehtokd;
        break;
    case Id::TUIL4Toimtapa:
        focus = w.EditToimtapa;
        break;
    case Id::TUIL4Toimehto:
        focus = w.EditToimehto;
        break;
    case Id::TUIL3Asiakas:
        // The purpose is needed to find the field to return to, so it is read before it is zeroed.
        focus = customerPurpose_ == kForInvoicing ? w.EditLaskuasno : w.EditToimasno;
        customerPurpose_ = 0;
        break;
    case Id::TUIL3Asiahenk:
        focus = w.EditTilausmerkki;
        break;
    case Id::TUIL4Henkkunta:
        // The handler picker's late notice leaves the salesperson's alone.
        if (forgetStaffPickerOnClose_)
            pickers_.Release(windowId);
        forgetStaffPickerOnClose_ = true;
        return true;
    case Id::TUIM3Asiakas:
        return true;
    default:
        return false;
    }
    pickers_.Release(windowId);
    // The header fields lie on another page than the product rows, so a picker closing late must
    // not take the focus from a row being typed.
    if (!w.ProductPageActive())
        focus->setFocus();
    return true;
}

// Null leaves the present handler alone, while a person object with an empty code clears the
// field, the name and the order's code; StaffExit uses the latter for an emptied field. The
// order's Handler object must already exist, as it is assigned into and not replaced.
// SetSalesperson follows the same rules.
void OrderHeaderEditor::SetHandler(std::unique_ptr<DO3Henkkunta> person) {
    if (!person)
        return;
    TEPxMyyntila& w = window_;
    w.EditKasittelija->setText(person->TUNNUS);
    w.ViewKasittelija->setText(person->TUNNUS.isEmpty() ? QString() : person->GetFullName());
    w.Order().Kasittelija = person->TUNNUS;
    w.Order().Handler->Assign(person.get());
    w.Modified = 1;
}

void OrderHeaderEditor::SetSalesperson(std::unique_ptr<DO3Henkkunta> person) {
    if (!person)
        return;
    TEPxMyyntila& w = window_;
    w.EditMyyja->setText(person->TUNNUS);
    w.ViewMyyja->setText(person->TUNNUS.isEmpty() ? QString() : person->GetFullName());
    w.Order().Myyja = person->TUNNUS;
    w.Order().Salesperson->Assign(person.get());
    w.Modified = 1;
}

// Null changes nothing and a blank object clears, as with the staff. The order keeps the text
// beside the code and the terms object, so all three must change together.
void OrderHeaderEditor::SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms) {
    if (!terms)
        return;
    TEPxMyyntila& w = window_;
    w.EditMaksehtokd->setText(terms->MAKSEHTOTUNNUS);
    w.EditMaksehtotek->setText(terms->MAKSEHTOTEXT);
    w.Order().Maksuehto = terms->MAKSEHTOTUNNUS;
    w.Order().Mkehtoteksti = terms->MAKSEHTOTEXT;
    w.Order().PaymentTerms->Assign(terms.get());
    w.Modified = 1;
}

void OrderHeaderEditor::SetCurrency(const DO3Valuutta& currency) {
    BC1Myyntila& order = window_.Order();
    order.Valuutta = currency.VALUUTTATUNNUS;
    // The rates are markkas per unit; the register keeps units per euro.
    double rate = FimPerEur;
    // With 2 units per euro the rate becomes FimPerEur / 2. The euro itself, and a currency whose
    // register rate is 0 or less, keep FimPerEur, which also avoids dividing by zero.
    if (currency.VALUUTTATUNNUS.toUpper() != QLatin1String("EUR") && currency.LASKUKURSSI > 0)
        rate = FimPerEur / currency.LASKUKURSSI;
    // The sales, invoicing and payment rates start out equal; the currency dialog can set them
    // apart later.
    order.Myyntikurssi = order.Laskutuskurssi = order.Maksukurssi = rate;
}

// In caller state 0 the caption is rebuilt from the window's Title. In other states the text
// before the first " : " is kept and what follows is replaced, so "A : old" becomes "A : new"; the
// 3 is the separator's length. A caption without a separator stays as it is.
void OrderHeaderEditor::SetCaptionName(const QString& name) {
    TEPxMyyntila& w = window_;
    if (w.CallerState() == 0) {
        w.setWindowTitle(w.Title + QStringLiteral(" : ") + name);
        return;
    }
    const QString title = w.windowTitle();
    const qsizetype at = title.indexOf(QStringLiteral(" : "));
    if (at >= 0)
        w.setWindowTitle(title.left(at + 3) + name);
}

// Fills the delivery block and then settles who is invoiced. The delivery customer is assigned to
// the order first, because SetInvoicingCustomer looks there for a salesperson.
void OrderHeaderEditor::SetDeliveryCustomer(const DO3Asiakas& customer) {
    TEPxMyyntila& w = window_;
    BC1Myyntila& order = w.Order();
    order.DeliveryCustomer->Assign(&customer);
    w.EditToimasno->setText(NumberOrEmpty(customer.ASIAKASNO));
    w.EditToimasiakas->setText(customer.NIMI);
    w.EditToimosasto->setText(customer.NIMI2);
    const AddressLines address = DeliveryAddress(customer);
    w.EditToimlahios->setText(address.street);
    w.EditToimpostios->setText(address.postal);
    w.ViewToimpuh->setText(customer.PUHELIN);
    // The stored number is what CustomerNumberExit compares with, so leaving the field just filled
    // does not look the customer up again.
    order.Toimasnum = customer.ASIAKASNO;
    w.Modified = 1;
    SetCaptionName(customer.NIMI);

    // A separate invoicing party takes precedence over the customer's own address. If its record
    // is not found, the invoicing block stays as it was.
    if (const std::int32_t party = DO3Sidosdet::GetRefId(customer.InvoicingParty.get()); party != 0) {
        SetInvoicingCustomerById(party);
        return;
    }
    const AddressLines own = OwnAddress(customer);
    // One address line that is not blank is enough for the customer to be invoiced directly. With
    // neither, the user is taken to the invoicing number to choose someone.
    if (!own.street.trimmed().isEmpty() || !own.postal.trimmed().isEmpty())
        SetInvoicingCustomer(customer);
    else
        w.EditLaskuasno->setFocus();
}

void OrderHeaderEditor::SetInvoicingCustomerById(std::int32_t customerId) {
    if (const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(customerId, 1))
        SetInvoicingCustomer(*customer);
}

// The invoicing customer decides how the order is paid and taxed, so besides filling its own block
// this replaces the payment terms, invoice type, VAT percent and, where the customer has them, the
// delivery method, delivery terms and currency. Anything the user set earlier in those fields is
// overwritten; the salesperson is the exception.
void OrderHeaderEditor::SetInvoicingCustomer(const DO3Asiakas& customer) {
    TEPxMyyntila& w = window_;
    BC1Myyntila& order = w.Order();
    order.InvoicingCustomer->Assign(&customer);
    w.Modified = 1;
    if (customer.RecordId == 0) {
        // A customer typed by hand: the invoicing block repeats the delivery block.
        SetCaptionName(w.EditToimasiakas->text());
        w.EditLaskuasiakas->setText(w.EditToimasiakas->text());
        w.EditLaskuosasto->setText(w.EditToimosasto->text());
        w.EditLaskulahios->setText(w.EditToimlahios->text());
        w.EditLaskupostios->setText(w.EditToimpostios->text());
        // Terms already chosen for the order are read again and kept; the default code "1" is used
        // when there are none.
        const QString code = order.Maksuehto.trimmed().isEmpty() ? kDefaultPaymentTerms : order.Maksuehto.trimmed();
        SetPaymentTerms(ReadMaksehtoByCode(code, 1));
        w.EditTilauspv->setFocus();
        return;
    }
    w.EditLaskuasno->setText(NumberOrEmpty(customer.ASIAKASNO));
    w.EditLaskuasiakas->setText(customer.NIMI);
    w.EditLaskuosasto->setText(customer.NIMI2);
    const AddressLines address = OwnAddress(customer);
    w.EditLaskulahios->setText(address.street);
    w.EditLaskupostios->setText(address.postal);
    w.ViewLaskupuh->setText(customer.PUHELIN);
    order.Laskuasnum = customer.ASIAKASNO;

    // Fills an empty salesperson and does not replace one already typed. The delivery customer's
    // salesperson comes first and the invoicing customer's is the fallback.
    if (w.EditMyyja->text().trimmed().isEmpty()) {
        std::int32_t person = DO3Henkkunta::GetRefId(order.DeliveryCustomer->Salesperson.get());
        if (person == 0)
            person = DO3Henkkunta::GetRefId(customer.Salesperson.get());
        if (person != 0)
            SetSalesperson(ReadHenkkuntaById(person, 1));
    }
    if (const std::int32_t terms = DO3Maksehto::GetRefId(customer.PaymentTerms.get()); terms != 0)
        SetPaymentTerms(ReadMaksehtoById(terms, 1));
    else
        SetPaymentTerms(ReadMaksehtoByCode(kDefaultPaymentTerms, 1));
    // A customer without a delivery method leaves the order's present one in place, unlike the
    // payment terms, which fall back to the default. The delivery terms below work the same way.
    // Field text and order code change together.
    if (const std::int32_t id = DO3Toimtapa::GetRefId(customer.DeliveryMethod.get()); id != 0) {
        if (const std::unique_ptr<DO3Toimtapa> method = ReadToimtapaById(id, 1)) {
            w.EditToimtapa->setText(method->TOIMTAPATEXT);
            order.Toimtapakod = method->TOIMTAPATUNNUS;
        }
    }
    if (const std::int32_t id = DO3Toimehto::GetRefId(customer.DeliveryTerms.get()); id != 0) {
        if (const std::unique_ptr<DO3Toimehto> terms = ReadToimehtoById(id, 1)) {
            w.EditToimehto->setText(terms->TOIMEHTOTEXT);
            order.Toimehtokod = terms->TOIMEHTOTUNNUS;
        }
    }
    order.Key.Laskutyyppi = customer.MYYNTYYPPI;
    // A customer whose MYYNTYYPPI is not 0 gets VAT 0; the others get the default percent from the
    // settings.
    w.NumAlvpros->SetValue(customer.MYYNTYYPPI != 0 ? 0.0 : ConstantGroup().DefaultVatPercent);
    if (const std::int32_t id = DO3Valuutta::GetRefId(customer.Currency.get()); id != 0) {
        if (const std::unique_ptr<DO3Valuutta> currency = ReadValuuttaById(id, 1))
            SetCurrency(*currency);
    }
    // Comes after the rates are stored, so the window shows the currency just taken from the
    // customer, and runs even when the customer has none.
    w.ShowCurrency();
    // The memo runs as a modal dialog, so it waits until the fields are filled in; the focus is
    // set after it, so the user continues from the order date.
    if (customer.Flags.ShowMemoOnOrder)
        ShowCustomerMemo(&customer);
    w.EditTilauspv->setFocus();
}

// Skips customers without a stored record, and opens the dialog when loading returns 0, so a
// failed load shows nothing.
void OrderHeaderEditor::ShowCustomerMemo(const DO3Asiakas* customer) {
    if (customer == nullptr || customer->RecordId == 0)
        return;
    TUIM3Asiakas memo(&window_);
    if (memo.LoadPartyMemo(customer) == 0)
        memo.Exec();
}

// One picker serves both the delivery and the invoicing customer. SetParty is therefore called on
// each request, as an open list may still show the other one's contacts.
void OrderHeaderEditor::ShowCustomerContacts(const DO3Asiakas* customer) {
    if (customer == nullptr || customer->RecordId == 0)
        return;
    QWidget* picker = pickers_.Get(Id::TUIL3Asiahenk);
    if (picker == nullptr)
        picker = CreateCustomerContactPicker(&window_, 1);
    if (auto* contacts = dynamic_cast<PartyContactList*>(picker))
        contacts->SetParty(customer);
    KeepPicker(Id::TUIL3Asiahenk, picker);
}

// Acts when the text differs from the stored number: with 1042 stored, "1042" does nothing, while
// "1043" or a name is looked up. Emptying the field does not remove the customer. A text that
// finds nobody opens the picker for the same purpose, and the order stays unchanged until a row is
// picked.
void OrderHeaderEditor::CustomerNumberExit(int purpose) {
    TEPxMyyntila& w = window_;
    const BC1Myyntila& order = w.Order();
    const QString text = (purpose == kForDelivery ? w.EditToimasno : w.EditLaskuasno)->text().trimmed();
    const std::int32_t current = purpose == kForDelivery ? order.Toimasnum : order.Laskuasnum;
    if (text.isEmpty() || text == QString::number(current))
        return;
    const std::unique_ptr<DO3Asiakas> customer = FindTypedCustomer(text);
    if (!customer) {
        OpenCustomerPicker(purpose);
        return;
    }
    if (purpose == kForDelivery)
        SetDeliveryCustomer(*customer);
    else
        SetInvoicingCustomer(*customer);
}

// Works on a copy, so that the customer handed to SetInvoicingCustomer is not one of the order's
// own objects. If its RecordId is 0, that method repeats the typed delivery fields instead of
// reading the register.
void OrderHeaderEditor::CopyDeliveryToInvoicing() {
    DO3Asiakas copy;
    copy.Assign(window_.Order().DeliveryCustomer.get());
    SetInvoicingCustomer(copy);
}

// Compares with the stored code first, so passing through the field costs no lookup and does not
// mark the order modified. An emptied field clears the person. An unknown code opens the picker
// and stays in the field, with the order still holding the old code.
void OrderHeaderEditor::StaffExit(bool handler) {
    TEPxMyyntila& w = window_;
    QLineEdit* field = handler ? w.EditKasittelija : w.EditMyyja;
    const QString stored = handler ? w.Order().Kasittelija : w.Order().Myyja;
    const QString text = field->text().trimmed();
    if (text == stored.trimmed())
        return;
    auto set = [this, handler](std::unique_ptr<DO3Henkkunta> person) {
        if (handler)
            SetHandler(std::move(person));
        else
            SetSalesperson(std::move(person));
    };
    if (text.isEmpty()) {
        set(std::make_unique<DO3Henkkunta>());
        return;
    }
    if (std::unique_ptr<DO3Henkkunta> person = ReadHenkkuntaByCode(text, 0))
        set(std::move(person));
    else
        OpenStaffPicker(handler);
}

// Same course as for the staff: unchanged text does nothing, empty text clears the terms through a
// blank object, and an unknown code opens the list.
void OrderHeaderEditor::PaymentTermsExit() {
    TEPxMyyntila& w = window_;
    const QString text = w.EditMaksehtokd->text().trimmed();
    if (text == w.Order().Maksuehto.trimmed())
        return;
    if (text.isEmpty()) {
        SetPaymentTerms(std::make_unique<DO3Maksehto>());
        return;
    }
    if (std::unique_ptr<DO3Maksehto> terms = ReadMaksehtoByCode(text, 1))
        SetPaymentTerms(std::move(terms));
    else
        OpenPaymentTermsPicker();
}

// Compares with the week of the date now shown, not with an earlier text. An untouched week
// therefore does not replace an exact delivery date with the date YearWeekToDate gives for that
// week. Four digits keep the leading zero, so 523 is compared as "0523". An empty week clears the
// date.
void OrderHeaderEditor::WeekExit() {
    TEPxMyyntila& w = window_;
    const QString text = w.EditToimvko->text().trimmed();
    const int shownDate = DayNumberOfField(w.EditToimpv);
    const QString shownWeek = shownDate != 0 ? QString::asprintf("%04d", DateToYearWeek(shownDate)) : QString();
    if (text == shownWeek)
        return;
    const int date = text.isEmpty() ? 0 : YearWeekToDate(text);
    w.Order().Toimpaiva = date;
    SetFieldDayNumber(w.EditToimpv, date);
    // The date field was changed from here, so its comparison value moves along; otherwise
    // DateExit could take this for a change by the user.
    deliveryDateOnEnter_ = date;
    w.Modified = 1;
}

// The counterpart of WeekExit: a changed date is stored and the week field follows it, empty for
// date 0. Updating the remembered date first makes a second exit without a change do nothing.
void OrderHeaderEditor::DateExit() {
    TEPxMyyntila& w = window_;
    const int date = DayNumberOfField(w.EditToimpv);
    if (date == deliveryDateOnEnter_)
        return;
    deliveryDateOnEnter_ = date;
    w.Order().Toimpaiva = date;
    w.EditToimvko->setText(date != 0 ? QString::asprintf("%04d", DateToYearWeek(date)) : QString());
    w.Modified = 1;
}

void OrderHeaderEditor::DeliveryCostExit() {
    TEPxMyyntila& w = window_;
    // Acts on a cost the user has typed. The flag is cleared at once, because a second exit over
    // the same text would add the VAT again below.
    if (!w.NumToimkulu->isModified())
        return;
    w.NumToimkulu->setModified(false);
    double cost = w.NumToimkulu->Value();
    if (cost == deliveryCostOnEnter_)
        return;
    // The typed cost is taken as net and the field then shows it with VAT: 100 at 24 percent
    // becomes 124. An order at VAT 0 keeps the cost as typed.
    if (OperatingConditionGroup().VatOnDeliveryCosts) {
        cost *= 1 + w.NumAlvpros->Value() / 100;
        w.NumToimkulu->SetValue(cost);
    }
    const double total = w.NumTilausyhtM->Value() - deliveryCostOnEnter_ + cost * w.CurrencyFactor();
    w.NumTilausyhtM->SetValue(total);
    w.NumTilausyhtT->SetValue(total);
    deliveryCostOnEnter_ = cost;
    w.Modified = 1;
}

// The focus moves before the order is cleared, so the exit of the field being left still acts on
// the old order. The other way round, that exit could write its text into the emptied one.
void OrderHeaderEditor::ClearOrderCommand() {
    TEPxMyyntila& w = window_;
    w.PageControl->setCurrentWidget(w.TabMyynti);
    w.EditKasittelija->setFocus();
    w.ClearOrder(true);
}

// Runs on the way to the product page and makes sure the order has someone to invoice before rows
// are entered. It copies the delivery customer if no stored invoicing customer is set, the
// invoicing name is blank and a delivery name has been given, so an invoicing name typed by hand
// is kept.
void OrderHeaderEditor::PageChanged() {
    TEPxMyyntila& w = window_;
    if (!w.ProductPageActive())
        return;
    const BC1Myyntila& order = w.Order();
    if ((!order.InvoicingCustomer || order.InvoicingCustomer->RecordId == 0) &&
        w.EditLaskuasiakas->text().trimmed().isEmpty() && !w.EditToimasiakas->text().trimmed().isEmpty())
        CopyDeliveryToInvoicing();
}

} // namespace orvel
