/*
 * Runs data entry on the offer editor's header fields. Focus changes arrive in eventFilter:
 * entering a field may take a snapshot or open a picker, and leaving it compares the field with
 * the offer or the snapshot. A changed code is looked up, and one that is not found opens a picker
 * window. Lookup results and picker choices end in the same setters, which give the object to the
 * business object, show what the offer then holds and mark the window modified. Open pickers are
 * held in pickers_ under their window id and reused until a pick or their closing releases them.
 */
#include "sales_windows/offer_editor/offer_header_entry.h"

#include "core/date_helpers.h"
#include "core/helper_errors.h"
#include "core/message_catalogue.h"
#include "core/settings_values.h"
#include "data/log_caught.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_lookups.h"
#include "data/sales/offer_objects.h"
#include "parties/party_contacts.h"
#include "parties/party_list.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales/offers/offer_business.h"
#include "sales/sales_logging.h"
#include "sales_windows/offer_editor/offer_editor_rules.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "sales_windows/order_window/order_entry_checks.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>

#include <exception>

namespace orvel {

namespace {

namespace Id = ListWindowId;

// The customer of a typed text: a name by its sort key among the live
// customers, a number by customer number; null when none is found.
std::unique_ptr<DO3Asiakas> FindOfferCustomer(const QString& text, bool byName) {
    try {
        // For a number, text must already be known to be a whole number: toInt gives 0 for
        // anything else and the search would run for customer 0. CustomerNumberExit makes that
        // check first.
        CDAO3Asiakas dao(std::make_unique<TDB3Asiakas>(nullptr, true));
        const bool found = byName ? dao.LocateActiveName(text) : dao.LocateCustomerNo(text.toInt());
        return found ? dao.ReadCurrent() : nullptr;
    } catch (const std::exception&) {
        // The picker opens instead, as for a customer not found.
        LogCaught(lcSales, "finding a typed customer of an offer", QStringLiteral("ASIAKAS"));
        return nullptr;
    }
}

// Turns the picker's chosen row into a T owned by the caller. A row of another class is destroyed
// with picked and gives null, the same answer as no row at all.
template <typename T> std::unique_ptr<T> OfferPicked(QWidget* picker) {
    std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(picker);
    if (dynamic_cast<T*>(picked.get()) == nullptr)
        return nullptr;
    // The dynamic_cast above has proved the class, so the static_cast is valid. release() comes
    // last so that the row has an owner on every path.
    return std::unique_ptr<T>(static_cast<T*>(picked.release()));
}

// Folds the two ways a read can fail, a null pointer and a row whose ReadResult is not 0, into
// null, so the exit methods need a single test. It takes the row over, and a failed one is
// destroyed here.
template <typename T> std::unique_ptr<T> FoundOnly(std::unique_ptr<T> row) {
    return row != nullptr && row->ReadResult == 0 ? std::move(row) : nullptr;
}

// A customer object alone is not enough: one with RecordId 0 counts as no customer, for instance
// when contacts are to be listed or searched.
bool HasCustomer(const DO3Tarjous& offer) {
    return offer.Customer != nullptr && offer.Customer->RecordId != 0;
}

} // namespace

// The window is both the QObject parent and the source of every field used here, so its widgets
// must be built before this object is created.
OfferHeaderEntry::OfferHeaderEntry(TUIE3TarjousE& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("OfferHeaderEntry"));
    TUIE3TarjousE& w = window;
    // Fields that need work on entry or exit. For the delivery date the filter goes on the inner
    // line edit, the same object FieldEntered and FieldLeft compare against. A field added here
    // does nothing until those methods get a branch for it.
    for (QWidget* field : std::initializer_list<QWidget*>{
             w.EditKasittelija, w.EditAsiakasno, w.EditHenkilo, w.EditToimehto, w.EditToimtapa, w.EditMaksehto,
             w.EditValuutta, w.EditToimvko, w.EditToimpv->Edit(), w.NumToimkulu})
        field->installEventFilter(this);

    // Buttons and menu commands call the same open methods as a failed lookup does, so a picker
    // behaves alike however it is reached. With this as context object the connections end when
    // this object is destroyed.
    connect(w.SBKasittelija, &QToolButton::clicked, this, [this] { OpenStaffPicker(); });
    connect(w.SBAsiakas, &QToolButton::clicked, this, [this] { OpenCustomerPicker(); });
    connect(w.SBHenkilo, &QToolButton::clicked, this, [this] { OpenContactPicker(); });
    connect(w.SBToimehto, &QToolButton::clicked, this, [this] { OpenDeliveryTermsPicker(); });
    connect(w.SBToimtapa, &QToolButton::clicked, this, [this] { OpenDeliveryMethodPicker(); });
    connect(w.SBMaksehto, &QToolButton::clicked, this, [this] { OpenPaymentTermsPicker(); });
    connect(w.SBValuutta, &QToolButton::clicked, this, [this] { OpenCurrencyPicker(); });
    connect(w.MenuHAsiakas, &QAction::triggered, this, [this] { OpenCustomerPicker(); });
    connect(w.MenuHHenkilo, &QAction::triggered, this, [this] { OpenContactPicker(); });
    connect(w.MenuHMaksehto, &QAction::triggered, this, [this] { OpenPaymentTermsPicker(); });
    connect(w.MenuHToimtapa, &QAction::triggered, this, [this] { OpenDeliveryMethodPicker(); });
    connect(w.MenuHToimehto, &QAction::triggered, this, [this] { OpenDeliveryTermsPicker(); });
    connect(w.MenuHValuutta, &QAction::triggered, this, [this] { OpenCurrencyPicker(); });
    // Enables every search action in the menu, the contact search included. SetCustomer later
    // switches that one by whether the offer has a customer, and OpenContactPicker tests it again
    // for itself.
    for (QAction* search : w.MenuHaeM->actions())
        search->setEnabled(true);
}

OfferHeaderEntry::~OfferHeaderEntry() = default;

bool OfferHeaderEntry::eventFilter(QObject* watched, QEvent* event) {
    switch (FieldFocusChange(event)) {
    case FieldFocus::Entered:
        FieldEntered(watched);
        break;
    case FieldFocus::Left:
        // While Busy is not 0, leaving a field starts no lookup, message or picker. Entering is
        // not held back, so the snapshots are still taken.
        if (window_.Busy == 0)
            FieldLeft(watched);
        break;
    case FieldFocus::None:
        break;
    }
    // False lets the event go on to the field, which still needs it for its own focus handling.
    return false;
}

// Keeps the value a number or date field had on entry, for the exit methods to compare with. The
// three terms fields instead open their picker at once when the setting asks for it and the field
// is blank; spaces count as blank.
void OfferHeaderEntry::FieldEntered(QObject* field) {
    TUIE3TarjousE& w = window_;
    const SettingsValues& settings = Settings();
    const auto empty = [](const QLineEdit* edit) { return edit->text().trimmed().isEmpty(); };
    if (field == w.NumToimkulu) {
        deliveryCostOnEntry_ = w.NumToimkulu->Value();
        // Clears the flag so that on exit it tells whether the cost was edited during this visit,
        // not some earlier one.
        w.NumToimkulu->setModified(false);
    } else if (field == w.EditToimpv->Edit()) {
        deliveryDateOnEntry_ = DayNumberOfField(w.EditToimpv);
    } else if (field == w.EditToimehto) {
        if (settings.AutoShowDeliveryTerms && empty(w.EditToimehto))
            OpenDeliveryTermsPicker();
    } else if (field == w.EditToimtapa) {
        if (settings.AutoShowDeliveryMethods && empty(w.EditToimtapa))
            OpenDeliveryMethodPicker();
    } else if (field == w.EditMaksehto) {
        if (settings.AutoShowPaymentTerms && empty(w.EditMaksehto))
            OpenPaymentTermsPicker();
    }
}

// Sends the exit to the method of the field. The branches match the constructor's filter list one
// for one.
void OfferHeaderEntry::FieldLeft(QObject* field) {
    TUIE3TarjousE& w = window_;
    if (field == w.EditKasittelija)
        HandlerExit();
    else if (field == w.EditAsiakasno)
        CustomerNumberExit();
    else if (field == w.EditHenkilo)
        ContactExit();
    else if (field == w.EditToimehto)
        DeliveryTermsExit();
    else if (field == w.EditToimtapa)
        DeliveryMethodExit();
    else if (field == w.EditMaksehto)
        PaymentTermsExit();
    else if (field == w.EditValuutta)
        CurrencyExit();
    else if (field == w.EditToimvko)
        WeekExit();
    else if (field == w.EditToimpv->Edit())
        DeliveryDateExit();
    else if (field == w.NumToimkulu)
        DeliveryCostExit();
}

// Moves the focus only while the header page is active, so a pick or a closed picker does not pull
// the focus from a page the user has gone to meanwhile.
void OfferHeaderEntry::FocusOnHeader(QWidget* field) {
    if (window_.HeaderPageActive())
        field->setFocus();
}

// Registers the picker under its code and brings it to the front. The open methods also pass
// pickers that were already held, so a second request raises the existing window. Null, when no
// picker could be created, is passed back and nothing is registered.
QWidget* OfferHeaderEntry::KeepPicker(int code, QWidget* picker) {
    if (picker == nullptr)
        return nullptr;
    pickers_.Keep(code, picker);
    picker->show();
    picker->raise();
    return picker;
}

void OfferHeaderEntry::ReleasePickers() {
    pickers_.ReleaseAll();
}

// ---- pickers

void OfferHeaderEntry::OpenStaffPicker() {
    // A held picker is used as it stands; the typed code reaches it only at creation. The other
    // register pickers below work the same way.
    QWidget* picker = pickers_.Get(Id::TUIL4Henkkunta);
    if (picker == nullptr)
        picker = CreateStaffPicker(&window_, window_.EditKasittelija->text().trimmed(), 0);
    KeepPicker(Id::TUIL4Henkkunta, picker);
}

void OfferHeaderEntry::OpenCustomerPicker() {
    const QString typed = window_.EditAsiakasno->text().trimmed();
    QWidget* picker = pickers_.Get(Id::TUIL3Asiakas);
    if (picker == nullptr)
        picker = CreateCustomerPicker(&window_, typed, 0);
    if (KeepPicker(Id::TUIL3Asiakas, picker) == nullptr)
        return;
    // Runs for a new and for a reused list, so a name typed while the picker is already open still
    // moves it to that name.
    if (IsCustomerNameText(typed))
        if (auto* list = dynamic_cast<PartyList*>(picker))
            list->GotoAlphaKey(typed);
}

void OfferHeaderEntry::OpenContactPicker() {
    const DO3Tarjous& offer = window_.Offer();
    // Contacts are listed per customer, so without one there is nothing to show and the request is
    // dropped silently.
    if (!HasCustomer(offer))
        return;
    QWidget* picker = pickers_.Get(Id::TUIL3Asiahenk);
    if (picker == nullptr)
        picker = CreateCustomerContactPicker(&window_, 1);
    // Set at every opening, not just at creation, because a list kept open may still show the
    // contacts of an earlier customer.
    if (auto* contacts = dynamic_cast<PartyContactList*>(picker))
        contacts->SetParty(offer.Customer.get());
    KeepPicker(Id::TUIL3Asiahenk, picker);
}

void OfferHeaderEntry::OpenDeliveryTermsPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Toimehto);
    if (picker == nullptr)
        picker = CreateDeliveryTermsPicker(&window_, window_.EditToimehto->text().trimmed());
    KeepPicker(Id::TUIL4Toimehto, picker);
}

void OfferHeaderEntry::OpenDeliveryMethodPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Toimtapa);
    if (picker == nullptr)
        picker = CreateDeliveryMethodPicker(&window_, window_.EditToimtapa->text().trimmed());
    KeepPicker(Id::TUIL4Toimtapa, picker);
}

void OfferHeaderEntry::OpenPaymentTermsPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Maksehto);
    if (picker == nullptr)
        picker = CreatePaymentTermsPicker(&window_, window_.EditMaksehto->text().trimmed());
    KeepPicker(Id::TUIL4Maksehto, picker);
}

void OfferHeaderEntry::OpenCurrencyPicker() {
    QWidget* picker = pickers_.Get(Id::TUIL4Valuutta);
    if (picker == nullptr)
        picker = CreateCurrencyPicker(&window_, window_.EditValuutta->text().trimmed());
    KeepPicker(Id::TUIL4Valuutta, picker);
}

// Chooses the picker from the field that has the focus in the window. The customer's name and
// address fields lead to the customer picker, and the contact's phone and mail fields to the
// contact picker. Date fields open their calendar, and other fields do nothing.
void OfferHeaderEntry::PickForFocusedField() {
    TUIE3TarjousE& w = window_;
    QWidget* focused = w.focusWidget();
    const auto in = [focused](std::initializer_list<QWidget*> fields) {
        return std::find(fields.begin(), fields.end(), focused) != fields.end();
    };
    if (focused == w.EditKasittelija)
        OpenStaffPicker();
    else if (in({w.EditAsiakasno, w.EditAsiakas, w.EditOsasto, w.EditLahiosoite, w.EditPostiosoite}))
        OpenCustomerPicker();
    else if (in({w.EditHenkilo, w.EditPuhelin, w.EditMatkapuhelin, w.EditSahkoposti}))
        OpenContactPicker();
    else if (focused == w.EditTarjouspv->Edit())
        w.EditTarjouspv->ShowCalendar();
    else if (focused == w.EditToimpv->Edit())
        w.EditToimpv->ShowCalendar();
    else if (focused == w.EditSeurantapv->Edit())
        w.EditSeurantapv->ShowCalendar();
    else if (focused == w.EditToimehto)
        OpenDeliveryTermsPicker();
    else if (focused == w.EditToimtapa)
        OpenDeliveryMethodPicker();
    else if (focused == w.EditMaksehto)
        OpenPaymentTermsPicker();
    else if (focused == w.EditValuutta)
        OpenCurrencyPicker();
}

// Takes the chosen row from the picker of pickCode. In each case the row is read before Release,
// since the picker is its source. True means the code belongs to the header, even if no row came
// out of it; false leaves the code to the caller.
bool OfferHeaderEntry::PickAccepted(int pickCode) {
    TUIE3TarjousE& w = window_;
    QWidget* picker = pickers_.Get(pickCode);
    switch (pickCode) {
    case Id::TUIL4Henkkunta: {
        auto handler = OfferPicked<DO3Henkkunta>(picker);
        pickers_.Release(pickCode);
        SetHandler(std::move(handler));
        FocusOnHeader(w.EditAsiakasno);
        return true;
    }
    case Id::TUIL3Asiakas: {
        auto customer = OfferPicked<DO3Asiakas>(picker);
        pickers_.Release(pickCode);
        // A missing row is ignored here, because SetCustomer with null would still run its full
        // course, dropping the contact and resetting the VAT percent. The contact case is guarded
        // likewise, while the remaining cases pass null on to their setter.
        if (customer != nullptr)
            SetCustomer(std::move(customer));
        return true;
    }
    case Id::TUIL3Asiahenk: {
        auto contact = OfferPicked<DO3Sidoshenk>(picker);
        pickers_.Release(pickCode);
        if (contact != nullptr)
            SetContact(std::move(contact));
        return true;
    }
    case Id::TUIL4Toimehto: {
        auto terms = OfferPicked<DO3Toimehto>(picker);
        pickers_.Release(pickCode);
        SetDeliveryTerms(std::move(terms));
        // The focus goes on along the header: delivery terms, delivery method, payment terms,
        // currency, delivery cost. Arriving in a blank terms field can open its picker in turn
        // through FieldEntered.
        FocusOnHeader(w.EditToimtapa);
        return true;
    }
    case Id::TUIL4Toimtapa: {
        auto method = OfferPicked<DO3Toimtapa>(picker);
        pickers_.Release(pickCode);
        SetDeliveryMethod(std::move(method));
        FocusOnHeader(w.EditMaksehto);
        return true;
    }
    case Id::TUIL4Maksehto: {
        auto terms = OfferPicked<DO3Maksehto>(picker);
        pickers_.Release(pickCode);
        SetPaymentTerms(std::move(terms));
        FocusOnHeader(w.EditValuutta);
        return true;
    }
    case Id::TUIL4Valuutta: {
        auto currency = OfferPicked<DO3Valuutta>(picker);
        pickers_.Release(pickCode);
        SetCurrency(std::move(currency));
        FocusOnHeader(w.NumToimkulu);
        return true;
    }
    default:
        return false;
    }
}

// A picker that closes is let go, so the next request creates a fresh one, and the focus returns
// to the field it serves. False means the window id is not one of the header's pickers.
bool OfferHeaderEntry::ChildClosed(int windowId) {
    TUIE3TarjousE& w = window_;
    QWidget* field = nullptr;
    switch (windowId) {
    case Id::TUIL4Henkkunta:
        field = w.EditKasittelija;
        break;
    case Id::TUIL3Asiakas:
        field = w.EditAsiakasno;
        break;
    case Id::TUIL3Asiahenk:
        field = w.EditHenkilo;
        break;
    case Id::TUIL4Toimehto:
        field = w.EditToimehto;
        break;
    case Id::TUIL4Toimtapa:
        field = w.EditToimtapa;
        break;
    case Id::TUIL4Maksehto:
        field = w.EditMaksehto;
        break;
    case Id::TUIL4Valuutta:
        field = w.EditValuutta;
        break;
    default:
        return false;
    }
    pickers_.Release(windowId);
    FocusOnHeader(field);
    return true;
}

// ---- values

void OfferHeaderEntry::SetHandler(std::unique_ptr<DO3Henkkunta> handler) {
    window_.Business().SetHandler(std::move(handler));
    // The fields are filled from the offer after the business object has taken the handler, not
    // from the argument, which has been moved away. The full name is shown only for a handler with
    // a code.
    const DO3Henkkunta* shown = window_.Offer().Handler.get();
    window_.EditKasittelija->setText(shown != nullptr ? shown->TUNNUS : QString());
    window_.ViewKasittelija->setText(shown != nullptr && !shown->TUNNUS.isEmpty() ? shown->GetFullName() : QString());
    window_.Modified = 1;
}

void OfferHeaderEntry::SetCaptionName(const QString& name) {
    // Before any load CaptionPrefix is empty and the prefix is built from the title: "Tarjous"
    // gives "Tarjous : " followed by the name.
    const QString prefix =
        window_.CaptionPrefix.isEmpty() ? window_.Title + QStringLiteral(" : ") : window_.CaptionPrefix;
    window_.setWindowTitle(prefix + name);
}

void OfferHeaderEntry::SetCustomer(std::unique_ptr<DO3Asiakas> customer) {
    TUIE3TarjousE& w = window_;
    CBUS3Tarjous& business = w.Business();
    // Must come first: the party, terms, currency and sales type shown below are read from the
    // offer as the business object leaves it. A null customer takes the same path.
    business.SetCustomer(std::move(customer));
    DO3Tarjous& offer = w.Offer();
    w.ShowParty();
    // Shows payment terms, delivery method and delivery terms as code and name pairs. Terms the
    // offer lacks give empty strings, so nothing from the previous customer stays on screen.
    for (const auto& [edit, view, code, name] :
         {std::tuple{w.EditMaksehto, w.ViewMaksehto,
                     offer.PaymentTerms ? offer.PaymentTerms->MAKSEHTOTUNNUS : QString(),
                     offer.PaymentTerms ? offer.PaymentTerms->MAKSEHTOTEXT : QString()},
          std::tuple{w.EditToimtapa, w.ViewToimtapa,
                     offer.DeliveryMethod ? offer.DeliveryMethod->TOIMTAPATUNNUS : QString(),
                     offer.DeliveryMethod ? offer.DeliveryMethod->TOIMTAPATEXT : QString()},
          std::tuple{w.EditToimehto, w.ViewToimehto,
                     offer.DeliveryTerms ? offer.DeliveryTerms->TOIMEHTOTUNNUS : QString(),
                     offer.DeliveryTerms ? offer.DeliveryTerms->TOIMEHTOTEXT : QString()}}) {
        edit->setText(code);
        view->setText(name);
    }
    w.ShowCurrency();
    SetCaptionName(offer.NameVersion->NIMI);
    // A sales type other than 0 is offered without VAT: MYYNTYYPPI 1 gives 0.0, while 0 gives the
    // default percent from the settings. The field is set as well because DeliveryCostExit reads
    // the percent from there.
    offer.ALVPROS = offer.MYYNTYYPPI != 0 ? 0.0 : Settings().DefaultVatPercent;
    w.NumAlvpros->SetValue(offer.ALVPROS);
    const bool hasCustomer = HasCustomer(offer);
    w.SBHenkilo->setEnabled(hasCustomer);
    w.MenuHHenkilo->setEnabled(hasCustomer);
    // A contact belongs to one customer, so the old one is removed whenever the customer is set,
    // even when the same customer is chosen again.
    business.SetContact(nullptr);
    w.ShowContact();
    w.Modified = 1;
    FocusOnHeader(w.EditHenkilo);
}

// Used for a contact that was found or picked. It moves the focus onward, which is why ContactExit
// clears a contact without calling it.
void OfferHeaderEntry::SetContact(std::unique_ptr<DO3Sidoshenk> contact) {
    window_.Business().SetContact(std::move(contact));
    window_.ShowContact();
    window_.Modified = 1;
    FocusOnHeader(window_.EditTarjousno);
}

// Leaves the focus alone, as do the setters for delivery method, payment terms and currency. The
// callers move it after a find or a pick, but not when the user has just emptied the field.
void OfferHeaderEntry::SetDeliveryTerms(std::unique_ptr<DO3Toimehto> terms) {
    window_.Business().SetDeliveryTerms(std::move(terms));
    const DO3Toimehto* shown = window_.Offer().DeliveryTerms.get();
    window_.EditToimehto->setText(shown != nullptr ? shown->TOIMEHTOTUNNUS : QString());
    window_.ViewToimehto->setText(shown != nullptr ? shown->TOIMEHTOTEXT : QString());
    window_.Modified = 1;
}

void OfferHeaderEntry::SetDeliveryMethod(std::unique_ptr<DO3Toimtapa> method) {
    window_.Business().SetDeliveryMethod(std::move(method));
    const DO3Toimtapa* shown = window_.Offer().DeliveryMethod.get();
    window_.EditToimtapa->setText(shown != nullptr ? shown->TOIMTAPATUNNUS : QString());
    window_.ViewToimtapa->setText(shown != nullptr ? shown->TOIMTAPATEXT : QString());
    window_.Modified = 1;
}

void OfferHeaderEntry::SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms) {
    window_.Business().SetPaymentTerms(std::move(terms));
    const DO3Maksehto* shown = window_.Offer().PaymentTerms.get();
    window_.EditMaksehto->setText(shown != nullptr ? shown->MAKSEHTOTUNNUS : QString());
    window_.ViewMaksehto->setText(shown != nullptr ? shown->MAKSEHTOTEXT : QString());
    window_.Modified = 1;
}

void OfferHeaderEntry::SetCurrency(std::unique_ptr<DO3Valuutta> currency) {
    window_.Business().SetCurrency(std::move(currency));
    // ShowCurrency reads the offer, so it has to follow the change in the business object.
    window_.ShowCurrency();
    window_.Modified = 1;
}

// ---- field exits

void OfferHeaderEntry::HandlerExit() {
    const QString text = window_.EditKasittelija->text().trimmed();
    const DO3Henkkunta* current = window_.Offer().Handler.get();
    const QString code = current != nullptr ? current->TUNNUS.trimmed() : QString();
    // An unchanged code ends here without a database read or marking the window modified. Case is
    // ignored, so "ab" typed over "AB" is no change.
    if (text.compare(code, Qt::CaseInsensitive) == 0)
        return;
    if (text.isEmpty()) {
        SetHandler(nullptr);
        return;
    }
    if (auto handler = FoundOnly(ReadHenkkuntaByCode(text, 0))) {
        SetHandler(std::move(handler));
        FocusOnHeader(window_.EditAsiakasno);
    } else {
        // An unknown code stays in the field and the offer keeps its old handler until something
        // is picked. A newly created picker is given the typed code.
        OpenStaffPicker();
    }
}

void OfferHeaderEntry::CustomerNumberExit() {
    TUIE3TarjousE& w = window_;
    const QString text = w.EditAsiakasno->text().trimmed();
    const DO3Tarjous& offer = w.Offer();
    // The number is compared as text, so "0123" against customer 123 counts as a change and the
    // customer is looked up and set again.
    const QString current = HasCustomer(offer) ? QString::number(offer.Customer->ASIAKASNO) : QString();
    if (text == current)
        return;
    if (text.isEmpty()) {
        SetCustomer(nullptr);
        return;
    }
    const bool byName = IsCustomerNameText(text);
    if (!byName) {
        // toInt also fails on overflow: 99999999999, when taken as a number, does not fit an int
        // and gets the message. The offer is then unchanged and the typed text stays in the field.
        bool whole = false;
        text.toInt(&whole);
        if (!whole) {
            ShowErrorMessage(kTextOnly, QStringLiteral("'%1' ei ole kelvollinen kokonaisluku").arg(text));
            return;
        }
    }
    if (auto customer = FindOfferCustomer(text, byName))
        SetCustomer(std::move(customer));
    else
        OpenCustomerPicker();
}

void OfferHeaderEntry::ContactExit() {
    TUIE3TarjousE& w = window_;
    const QString text = w.EditHenkilo->text().trimmed();
    const DO3Tarjous& offer = w.Offer();
    const DO3Sidoshenk* contact = offer.Contact.get();
    const QString current = contact != nullptr ? contact->NIMI.trimmed() : QString();
    // Unlike the codes, a name is compared with case, so correcting "virtanen" to "Virtanen" leads
    // to a new search.
    if (text == current)
        return;
    if (text.isEmpty()) {
        // Only a contact with a record of its own is removed here. Without one, leaving the blank
        // field changes nothing and does not mark the window modified.
        if (contact != nullptr && contact->RecordId != 0) {
            w.Business().SetContact(nullptr);
            w.ShowContact();
            w.Modified = 1;
        }
        return;
    }
    // Without a customer the typed contact stays in the fields and is saved
    // as the prospect's contact.
    if (!HasCustomer(offer))
        return;
    // The search is limited to this customer's contacts by the customer's record id, so a person
    // of the same name under another customer is not found.
    if (auto found = FoundOnly(CDAO3Sidoshenk::FindByName(offer.Customer->RecordId, text, 0)))
        SetContact(std::move(found));
    else
        OpenContactPicker();
}

// Works as HandlerExit does: same code, nothing; blank, cleared; found, set and on to the next
// field; unknown, the picker. The three exits after this one follow the same steps.
void OfferHeaderEntry::DeliveryTermsExit() {
    const QString text = window_.EditToimehto->text().trimmed();
    const DO3Toimehto* current = window_.Offer().DeliveryTerms.get();
    const QString code = current != nullptr ? current->TOIMEHTOTUNNUS.trimmed() : QString();
    if (text.compare(code, Qt::CaseInsensitive) == 0)
        return;
    if (text.isEmpty())
        SetDeliveryTerms(nullptr);
    else if (auto terms = FoundOnly(ReadToimehtoByCode(text, 0))) {
        SetDeliveryTerms(std::move(terms));
        FocusOnHeader(window_.EditToimtapa);
    } else
        OpenDeliveryTermsPicker();
}

void OfferHeaderEntry::DeliveryMethodExit() {
    const QString text = window_.EditToimtapa->text().trimmed();
    const DO3Toimtapa* current = window_.Offer().DeliveryMethod.get();
    const QString code = current != nullptr ? current->TOIMTAPATUNNUS.trimmed() : QString();
    if (text.compare(code, Qt::CaseInsensitive) == 0)
        return;
    if (text.isEmpty())
        SetDeliveryMethod(nullptr);
    else if (auto method = FoundOnly(ReadToimtapaByCode(text, 0))) {
        SetDeliveryMethod(std::move(method));
        FocusOnHeader(window_.EditMaksehto);
    } else
        OpenDeliveryMethodPicker();
}

void OfferHeaderEntry::PaymentTermsExit() {
    const QString text = window_.EditMaksehto->text().trimmed();
    const DO3Maksehto* current = window_.Offer().PaymentTerms.get();
    const QString code = current != nullptr ? current->MAKSEHTOTUNNUS.trimmed() : QString();
    if (text.compare(code, Qt::CaseInsensitive) == 0)
        return;
    if (text.isEmpty())
        SetPaymentTerms(nullptr);
    else if (auto terms = FoundOnly(ReadMaksehtoByCode(text, 0))) {
        SetPaymentTerms(std::move(terms));
        FocusOnHeader(window_.EditValuutta);
    } else
        OpenPaymentTermsPicker();
}

void OfferHeaderEntry::CurrencyExit() {
    const QString text = window_.EditValuutta->text().trimmed();
    const DO3Valuutta* current = window_.Offer().Currency.get();
    const QString code = current != nullptr ? current->VALUUTTATUNNUS.trimmed() : QString();
    if (text.compare(code, Qt::CaseInsensitive) == 0)
        return;
    if (text.isEmpty())
        SetCurrency(nullptr);
    else if (auto currency = FoundOnly(ReadValuuttaByCode(text, 0))) {
        SetCurrency(std::move(currency));
        FocusOnHeader(window_.NumToimkulu);
    } else
        OpenCurrencyPicker();
}

void OfferHeaderEntry::WeekExit() {
    TUIE3TarjousE& w = window_;
    const QString text = w.EditToimvko->text().trimmed();
    const int shownDate = DayNumberOfField(w.EditToimpv);
    // The week is derived from the date field, not stored here. %04d keeps a leading zero, so 905
    // is compared as "0905"; the text typed must match in that form to count as unchanged.
    const QString shownWeek = shownDate != 0 ? QString::asprintf("%04d", DateToYearWeek(shownDate)) : QString();
    // Without this return, merely passing through the field would replace an exact delivery day
    // with the day YearWeekToDate gives for its week.
    if (text == shownWeek)
        return;
    // 0 stands for no date, so a blank week clears the delivery date in both the field and the
    // offer.
    int date = 0;
    if (!text.isEmpty()) {
        try {
            date = YearWeekToDate(text);
        } catch (const ConversionError& error) {
            // A week that cannot be converted leaves the date as it was; the return keeps the 0
            // above from being written.
            ShowErrorMessage(kTextOnly, error.text());
            return;
        }
    }
    SetFieldDayNumber(w.EditToimpv, date);
    w.Offer().TOIMPAIVA = date;
    // The date was set by this method and not typed, so the snapshot follows it and
    // DeliveryDateExit does not take it for the user's change.
    deliveryDateOnEntry_ = date;
    w.Modified = 1;
}

void OfferHeaderEntry::DeliveryDateExit() {
    TUIE3TarjousE& w = window_;
    const int date = DayNumberOfField(w.EditToimpv);
    // Only a date that differs from the snapshot goes further, so a week text typed by the user is
    // not rewritten by just visiting the date field.
    if (date == deliveryDateOnEntry_)
        return;
    deliveryDateOnEntry_ = date;
    w.Offer().TOIMPAIVA = date;
    w.EditToimvko->setText(date != 0 ? QString::asprintf("%04d", DateToYearWeek(date)) : QString());
}

void OfferHeaderEntry::DeliveryCostExit() {
    TUIE3TarjousE& w = window_;
    // Two tests guard the total: the field must have been edited, and its value must differ from
    // the one on entry. Typing 10 over 10 passes the first and stops at the second.
    if (!w.NumToimkulu->isModified())
        return;
    w.NumToimkulu->setModified(false);
    const double typed = w.NumToimkulu->Value();
    if (typed == deliveryCostOnEntry_)
        return;
    DO3Tarjous& offer = w.Offer();
    // The new total is worked out from the shown total, the cost on entry and the typed cost, so
    // NumTarjousyhtM and the snapshot must both be current here. The VAT setting and percent are
    // passed along with them.
    const DeliveryCostChange change = ChangeDeliveryCost(typed, deliveryCostOnEntry_, w.NumTarjousyhtM->Value(),
                                                         Settings().VatOnDeliveryCosts, w.NumAlvpros->Value());
    // The field, the offer and the snapshot all take the cost that the calculation returns, not
    // the typed number, so they agree with the new total.
    w.NumToimkulu->SetValue(change.cost);
    offer.TOIMKULUT = change.cost;
    offer.TARJOUSYHT = change.total;
    w.ShowTotals();
    // The total now includes this cost. With the old snapshot, another change without a new entry
    // would be reckoned from the wrong starting cost.
    deliveryCostOnEntry_ = change.cost;
    w.Modified = 1;
}

} // namespace orvel
