/*
 * Runs the editing window of a purchase order: what the user types, looks up or picks goes into
 * the order behind Order(), and the Show methods put the order's data back into the fields. Field
 * exits arrive through eventFilter, messages through event, and picker answers through
 * PickAccepted and ChildClosed. Busy, when not zero, keeps focus moves made by code from running
 * the field exits, and modified_ records a change that closing has to ask about. The menu commands
 * set TargetState and PrintFlag before SaveAsked reads them. The row on screen has to be stored
 * before another one is shown or the order is saved.
 */
#include "purchasing_windows/order_window/purchase_order_editor.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_company.h"
#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/parties/party_objects.h"
#include "data/products/product_record.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/registers/register_lookups.h"
#include "parties/picked_row.h"
#include "parties/suppliers/supplier_memo.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "products/product_row_lookup_widgets.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing_windows/dialogs/purchase_price_dialog.h"
#include "purchasing_windows/order_window/purchase_order_dialogs.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <algorithm>

namespace orvel {

namespace {

namespace Id = ListWindowId;

constexpr int kSupplierMemoWindowId = 227;
constexpr int kBackorderPickerId = 238;
// Sent to the owner by FormClose in the place of a window id, when the window held a loaded order.
constexpr int kWindowClosedForList = 200;

// Party slots of the supplier picker.
constexpr int kSlotSupplier = 1;
constexpr int kSlotRecipient = 2;
constexpr int kSlotForwarder = 3;
constexpr int kSlotCarrier = 4;

// The "Taltiointi valinta" choice that keeps an order waiting for its invoice.
constexpr int kWaitingForInvoice = 40;
// Print modes.
constexpr int kPrintElectronic = 2;

// Takes the chosen row out of a picker as the record type the caller expects. The type is tested
// while the first pointer still owns the row, so a row of another type is freed and the result is
// null. After that, release and the cast hand the ownership over without a copy. Callers read the
// row before they release the picker, since the picker is what it is read from.
template <typename T> std::unique_ptr<T> PickedAs(QWidget* picker) {
    std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(picker);
    if (dynamic_cast<T*>(picked.get()) == nullptr)
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(picked.release()));
}

// A party counts as a supplier when it is a DO3Toimitta with a record id other than 0; a null
// pointer, another party type or an empty record gives null. dynamic_cast accepts a null argument,
// so callers need not test first. The result points into the caller's party and must not be kept
// longer than that.
const DO3Toimitta* AsSupplier(const DA3OrvelDbObj* party) {
    const auto* supplier = dynamic_cast<const DO3Toimitta*>(party);
    return supplier != nullptr && supplier->RecordId != 0 ? supplier : nullptr;
}

// Day number 0 stands for no date and becomes an invalid QDate; DayNumberOf turns that back into
// 0, so an empty date stays empty on its way between order and field.
void SetDayNumberField(CalendarDateEdit* field, int day) {
    field->SetDate(day != 0 ? DayNumberToDate(day) : QDate());
}

int DayNumberOf(const CalendarDateEdit* field) {
    const QDate date = field->Date();
    return date.isValid() ? DateToDayNumber(date) : 0;
}

} // namespace

// Opens the base window's fields for editing and adds the editor's own menus. The order of the
// steps matters: the row menus must exist before PageChanged sets their states, and lookup_ before
// ApplyCurrencyToLookup, which returns at once without it. An openedState of 0 means a new order;
// another value is the state the order was opened from.
TOstotilaEditE::TOstotilaEditE(QWidget* owner, const QString& caption, int openedState)
    : TOstotilaEditA(owner, caption), openedState_(openedState) {
    setObjectName(QStringLiteral("TOstotilaEditE"));
    SetFieldsReadOnly(false);
    BtnOK->setEnabled(true);
    BtnF8->setEnabled(true);
    MenuTaltioi->setEnabled(true);
    for (QAction* item : {MenuLValuutta, MenuLLahelask, MenuLLaskulaji, MenuLProjekti})
        item->setEnabled(true);
    BuildEditorMenus();
    BuildRowMenus();
    lookup_ = std::make_unique<DocumentProductLookup>(this, 0, EditRyhma, EditTuotenumero, EditTuotenimi, SBTuote,
                                                      NumMaara, nullptr, 1);
    ApplyCurrencyToLookup();
    ConnectFields();
    PageChanged();
    // The default recipient is filled in by code, so the modified marks are cleared after it.
    // AnyFieldModified would otherwise count them, and closing an untouched window would ask about
    // saving.
    if (RecipientMissing()) {
        Order().ResetRecipientToCompany();
        SetHeaderFieldsUnmodified();
    }
}

// Both steps run while this object is still whole. The child widgets are destroyed later, by the
// base classes, and a focus or edit signal from them would then reach handlers of an object
// already half gone.
TOstotilaEditE::~TOstotilaEditE() {
    DisconnectFields(this);
    pickers_.ReleaseAll();
}

void TOstotilaEditE::BuildEditorMenus() {
    QMenu* file = MenuTiedosto;
    QAction* close = MenuTSulje;
    // insertAction places the item before Sulje, moving it if it is in the menu already. The items
    // therefore stand in the order of these calls, with Sulje after them.
    auto add = [this, file, close](const char* name, const char* caption, const QKeySequence& key, auto run) {
        QAction* item = AddMenuItem(file, QString::fromLatin1(name), QString::fromUtf8(caption), key);
        file->insertAction(close, item);
        connect(item, &QAction::triggered, this, run);
        return item;
    };
    MenuHaetilno = add("MenuHaetilno", "&Hae tilausnumero", {}, [this] { MenuHaetilnoClick(); });
    MenuTTaltioi = add("MenuTTaltioi", "&Taltioi", QKeySequence(Qt::Key_F9), [this] { MenuTaltioiClick(); });
    // F9 is the frame's popup item; the menu shows it without a second shortcut.
    MenuTTaltioi->setShortcut({});
    MenuTTaltioi->setText(QStringLiteral("&Taltioi\tF9"));
    MenuTTaltval = add("MenuTTaltval", "T&altiointi valinta...", {}, [this] { MenuTTaltvalClick(); });
    MenuTTulosta = add("MenuTTulosta", "T&ulosta", QKeySequence(Qt::CTRL | Qt::Key_P), [this] { MenuF8Click(); });
    MenuTSahkoinen = add("MenuTSahkoinen", "Tulosta sä&hköinen", {}, [this] { MenuTSahkoinenClick(); });
    MenuTPertilaus = add("MenuTPertilaus", "&Peruuta tilaus", {}, [this] { MenuTPertilausClick(); });
    MenuTTyhjenna = add("MenuTTyhjenna", "T&yhjennä tilaus", {}, [this] { MenuTTyhjennaClick(); });
    // Exactly one of the two shows: a loaded order can be cancelled, while a new one, which is not
    // stored yet, can be emptied.
    MenuTPertilaus->setVisible(openedState_ != 0);
    MenuTTyhjenna->setVisible(openedState_ == 0);
    close->setText(QStringLiteral("&Sulje\tEsc"));

    BuildSearchMenu();
    BuildShowMenu();
    AddRowCommands();

    MenuF5 =
        AddMenuItem(PopupEdit, QStringLiteral("MenuF5"), QStringLiteral("&Valitse kenttään"), QKeySequence(Qt::Key_F5));
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    // The popup alone would not make F5 work, because a context menu is hidden until it is opened.
    // Adding the action to the window as well gives the shortcut a visible widget to work from;
    // the same goes for F8 below.
    addAction(MenuF5);
    MenuF8 = AddMenuItem(PopupEdit, QStringLiteral("MenuF8"), QStringLiteral("T&ulosta"), QKeySequence(Qt::Key_F8));
    connect(MenuF8, &QAction::triggered, this, [this] { MenuF8Click(); });
    addAction(MenuF8);

    connect(MenuLValuutta, &QAction::triggered, this, [this] { MenuLValuuttaClick(); });
    connect(MenuLLahelask, &QAction::triggered, this, [this] { MenuLLahelaskClick(); });
    connect(MenuLLaskulaji, &QAction::triggered, this, [this] { MenuLLaskulajiClick(); });
    connect(MenuLProjekti, &QAction::triggered, this, [this] { MenuLProjektiClick(); });
    connect(BtnF8, &QPushButton::clicked, this, [this] { MenuF8Click(); });
}

// Builds the search menu of the order page. MenuHaeT has the same caption and belongs to the
// product page; PageChanged shows one of the two and hides the other, so the user sees a single
// menu whose items change with the page.
void TOstotilaEditE::BuildSearchMenu() {
    MenuHaeM = new QMenu(QStringLiteral("&Hae"), MainMenu);
    MenuHaeM->setObjectName(QStringLiteral("MenuHaeM"));
    MainMenu->insertMenu(MenuMuokkaa->menuAction(), MenuHaeM);
    auto search = [this](const char* name, const char* caption, auto run) {
        QAction* item = AddMenuItem(MenuHaeM, QString::fromLatin1(name), QString::fromUtf8(caption));
        connect(item, &QAction::triggered, this, run);
    };
    search("MenuHToimittaja", "&Toimittaja", [this] { OpenSupplierPicker(kSlotSupplier); });
    search("MenuHVastottaja", "&Vastaanottaja", [this] { OpenSupplierPicker(kSlotRecipient); });
    search("MenuHHuolitsija", "&Huolitsija", [this] { OpenSupplierPicker(kSlotForwarder); });
    search("MenuHKuljliike", "&Kuljetusliike", [this] { OpenSupplierPicker(kSlotCarrier); });
    search("MenuHMaksehto", "&Maksuehto", [this] { OpenPaymentTermsPicker(); });
    search("MenuHToimtapa", "T&oimitustapa", [this] { OpenDeliveryMethodPicker(); });
    search("MenuHToimehto", "Toimit&usehto", [this] { OpenDeliveryTermsPicker(); });
}

// Works in a pair with MenuNaytaT in the same way. The items hold a party slot and not a supplier,
// so the party is looked up at the click and follows later changes to the order.
void TOstotilaEditE::BuildShowMenu() {
    MenuNaytaM = new QMenu(QStringLiteral("&Näytä"), MainMenu);
    MenuNaytaM->setObjectName(QStringLiteral("MenuNaytaM"));
    MainMenu->insertMenu(MenuMuokkaa->menuAction(), MenuNaytaM);
    auto show = [this](const char* name, const char* caption, auto run) {
        QAction* item = AddMenuItem(MenuNaytaM, QString::fromLatin1(name), QString::fromUtf8(caption));
        connect(item, &QAction::triggered, this, run);
    };
    show("MenuNToimhenk", "&Toimittajan yhteyshenkilöt", [this] { ShowContacts(kSlotSupplier); });
    show("MenuNVastothenk", "&Vastaanottajan yhteyshenkilöt", [this] { ShowContacts(kSlotRecipient); });
    show("MenuNHuolhenk", "&Huolitsijan yhteyshenkilöt", [this] { ShowContacts(kSlotForwarder); });
    show("MenuNKuljhenk", "&Kuljetusliikkeen yhteyshenkilöt", [this] { ShowContacts(kSlotCarrier); });
    MenuNaytaM->addSeparator();
    show("MenuNToimkomm", "T&oimittajan kommentti-ikkuna", [this] { ShowPartyMemo(kSlotSupplier); });
    show("MenuNVastotkomm", "V&astaanottajan kommentti-ikkuna", [this] { ShowPartyMemo(kSlotRecipient); });
    show("MenuNHuolkomm", "H&uolitsijan komentti-ikkuna", [this] { ShowPartyMemo(kSlotForwarder); });
    show("MenuNKuljkomm", "Kulj&etusliikkeen kommentti-ikkuna", [this] { ShowPartyMemo(kSlotCarrier); });
}

// PageChanged enables these three only while the product page is showing, and a disabled action
// ignores its shortcut too. MenuMRivipoisClick relies on this, having no page check of its own; it
// also runs from the UMC_DELETELASTROW message.
void TOstotilaEditE::AddRowCommands() {
    MenuMuokkaa->addSeparator();
    MenuMLisrivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMLisrivi"), QStringLiteral("&Lisää rivi väliin"),
                               QKeySequence(Qt::CTRL | Qt::Key_Insert));
    MenuMRivipois = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMRivipois"), QStringLiteral("&Poista rivi"),
                                QKeySequence(Qt::CTRL | Qt::Key_Delete));
    MenuMKommrivi = AddMenuItem(MenuMuokkaa, QStringLiteral("MenuMKommrivi"), QStringLiteral("&Kommenttirivi"),
                                QKeySequence(Qt::CTRL | Qt::Key_K));
    connect(MenuMLisrivi, &QAction::triggered, this, [this] { MenuMLisriviClick(); });
    connect(MenuMRivipois, &QAction::triggered, this, [this] { MenuMRivipoisClick(); });
    connect(MenuMKommrivi, &QAction::triggered, this, [this] { MenuMKommriviClick(); });
}

// The fields in the list are watched through eventFilter, which sees the focus both arrive and
// leave. Price, discount, comment and delivery date use editingFinished, which QLineEdit sends on
// Enter as well as on losing the focus. NumMaaraExit can therefore run twice for one value and
// must stay without effect the second time.
void TOstotilaEditE::ConnectFields() {
    for (QWidget* field : std::initializer_list<QWidget*>{
             EditKasittelija, EditToimitno, EditVastotno, EditVastottaja, EditMaksehtokd, EditToimehto, EditToimtapa,
             EditToimvko, NumMaara, EditRyhma, EditTuotenumero, EditTuotenimi, NumAlvkoodi, TabOsto})
        field->installEventFilter(this);
    connect(SBKasittelija, &QToolButton::clicked, this, [this] { OpenStaffPicker(); });
    connect(SBToimittaja, &QToolButton::clicked, this, [this] { OpenSupplierPicker(kSlotSupplier); });
    connect(SBVastottaja, &QToolButton::clicked, this, [this] { OpenSupplierPicker(kSlotRecipient); });
    connect(SBHuolitsija, &QToolButton::clicked, this, [this] { OpenSupplierPicker(kSlotForwarder); });
    connect(SBKuljliike, &QToolButton::clicked, this, [this] { OpenSupplierPicker(kSlotCarrier); });
    connect(SBMaksehto, &QToolButton::clicked, this, [this] { OpenPaymentTermsPicker(); });
    connect(SBToimehto, &QToolButton::clicked, this, [this] { OpenDeliveryTermsPicker(); });
    connect(SBToimtapa, &QToolButton::clicked, this, [this] { OpenDeliveryMethodPicker(); });
    connect(SBAlv, &QToolButton::clicked, this, [this] { OpenVatCodePicker(); });
    connect(EditToimpv->Edit(), &QLineEdit::editingFinished, this, [this] { DeliveryDateExit(); });
    connect(NumHinta, &QLineEdit::editingFinished, this, [this] { NumMaaraExit(); });
    connect(EditAlennus, &QLineEdit::editingFinished, this, [this] { NumMaaraExit(); });
    // NumMaaraExit skips comment rows, as they have no sums to reckon, so the text of such a row
    // is stored here.
    connect(EditKommentti, &QLineEdit::editingFinished, this, [this] {
        if (Busy == 0 && Order().IsCommentRow()) {
            StoreCurrentRowFields();
            RedrawRows();
        }
    });
    // textEdited comes from typing and not from setText, so filling the fields from the order
    // leaves modified_ alone. The connection is made for the line edits that exist at this moment;
    // one added later would need its own.
    for (QLineEdit* field : findChildren<QLineEdit*>())
        connect(field, &QLineEdit::textEdited, this, [this] { modified_ = true; });
}

// Entering an empty field can open its picker when the workstation's settings ask for it, and
// leaving a field checks what was typed. The event is not swallowed: each path ends in the base
// class's filter, so the normal focus handling goes on. While Busy is set, neither part runs.
bool TOstotilaEditE::eventFilter(QObject* watched, QEvent* event) {
    const FieldFocus focus = FieldFocusChange(event);
    if (focus == FieldFocus::None || Busy != 0)
        return TOstotilaEditA::eventFilter(watched, event);
    if (focus == FieldFocus::Entered) {
        if (watched == EditKasittelija && OpenedFromMenu && WorkstationGroup().AutoAskHandler &&
            EditKasittelija->text().isEmpty())
            OpenStaffPicker();
        else if (watched == EditMaksehtokd && WorkstationGroup().AutoShowPaymentTerms &&
                 EditMaksehtokd->text().isEmpty())
            OpenPaymentTermsPicker();
        else if (watched == EditToimehto && WorkstationGroup().AutoShowDeliveryTerms && EditToimehto->text().isEmpty())
            OpenDeliveryTermsPicker();
        else if (watched == EditToimtapa && WorkstationGroup().AutoShowDeliveryMethods &&
                 EditToimtapa->text().isEmpty())
            OpenDeliveryMethodPicker();
        else if (watched == NumMaara)
            QuantityAtEntry = NumMaara->Value();
        else if (watched == EditRyhma)
            lookup_->Lookup().GroupFieldEnter();
        else if (watched == EditTuotenumero)
            lookup_->Lookup().NumberFieldEnter();
        else if (watched == EditTuotenimi)
            lookup_->Lookup().NameFieldEnter();
        return TOstotilaEditA::eventFilter(watched, event);
    }
    if (watched == EditKasittelija)
        HandlerExit();
    else if (watched == EditToimitno)
        SupplierNumberExit(kSlotSupplier);
    else if (watched == EditVastotno)
        SupplierNumberExit(kSlotRecipient);
    else if (watched == EditVastottaja)
        RecipientNameExit();
    else if (watched == EditMaksehtokd)
        PaymentTermsExit();
    else if (watched == EditToimvko)
        DeliveryWeekExit();
    else if (watched == NumMaara)
        NumMaaraExit();
    else if (watched == NumAlvkoodi)
        VatCodeExit();
    else if (watched == EditTuotenumero) {
        // The first exit from this field uses the flag up, so one Ctrl+Enter skips one lookup and
        // the next exit searches for the product again.
        if (SkipLookup == 0)
            lookup_->Lookup().LookupTypedProduct();
        SkipLookup = 0;
    }
    return TOstotilaEditA::eventFilter(watched, event);
}

// Messages from the product lookup and from child windows come in here. The three kinds named
// below end here with true, even when wParam matches none of the values tested; other messages and
// ordinary events go on to the base class.
bool TOstotilaEditE::event(QEvent* event) {
    if (WindowMessageEvent* message = AsWindowMessage(event)) {
        switch (message->message()) {
        case UM_PRODUCTLOOKUP:
            if (message->wParam == kProductLookupFilled) {
                Order().SetRowProduct(lookup_->Lookup().CurrentProduct());
                // Set by hand, because a product placed in the row by code does not raise
                // textEdited.
                modified_ = true;
            } else if (message->wParam == kProductLookupMultiPick) {
                // Each product picked from the list gets a row of its own; a
                // cancelled dialog drops the product again.
                const int result = EditPickedRowInDialog();
                message->result = result;
                NumMaaraExit();
                if (result == kModalResultOk) {
                    // A span of 3 runs MenuF3Click three times and a span of 0 still once, so that
                    // the next product picked does not land in the row just filled.
                    for (int i = 0; i < std::max(1, Order().ProductRowSpan); ++i)
                        MenuF3Click();
                }
            } else if (message->wParam == kProductLookupSearchAccepted) {
                lookup_->Lookup().AcceptSearchPick();
            }
            return true;
        case UM_PRODUCTPICKED:
            if (message->wParam == Id::TLPxTuotteet)
                lookup_->Lookup().AcceptListPick(1);
            return true;
        case UM_COMMAND:
            if (message->wParam == UMC_DROPPICKEDROW)
                DropPickedRow();
            else if (message->wParam == UMC_DELETELASTROW)
                MenuMRivipoisClick();
            else if (message->wParam == UMC_ADDORDERLISTROWS)
                TakeOrderListRows();
            return true;
        default:
            break;
        }
    }
    return TOstotilaEditA::event(event);
}

// ---- field exits

void TOstotilaEditE::HandlerExit() {
    // An emptied field clears the handler, and an unchanged code returns before the person is read
    // again. A new code is read from the register; when that gives no person, the staff list opens
    // with the typed text, so the user can choose instead of typing again.
    const QString code = EditKasittelija->text().trimmed();
    CLK1Ostotilaus& order = Order();
    if (code.isEmpty()) {
        if (!order.Header.Kasittelija.isEmpty())
            order.ClearHandler();
        return;
    }
    if (code == order.Header.Kasittelija)
        return;
    if (std::unique_ptr<DO3Henkkunta> person = ReadHenkkuntaByCode(code, 0); person && person->ReadResult == 0)
        order.SetHandler(person.get());
    else
        OpenStaffPicker();
}

void TOstotilaEditE::SupplierNumberExit(int slot) {
    // Serves both the supplier's and the recipient's number. An empty field or the number already
    // stored needs nothing, so passing through the field does not set the party again over a name
    // or address changed by hand. With 1042 stored, typing 1042 returns here; 1050 is looked up,
    // and the list opens if no supplier is found.
    QLineEdit* field = slot == kSlotSupplier ? EditToimitno : EditVastotno;
    const COV1Ostotila& header = Order().Header;
    const std::int32_t stored = slot == kSlotSupplier ? header.Toimittajaasnum : header.Toimitusasnum;
    const QString typed = field->text().trimmed();
    if (typed.isEmpty() || typed == NumberOrEmpty(stored))
        return;
    if (const std::unique_ptr<DO3Toimitta> supplier = FindTypedSupplier(typed)) {
        if (slot == kSlotSupplier)
            Order().SetSupplier(*supplier);
        else
            Order().SetRecipient(*supplier);
        return;
    }
    OpenSupplierPicker(slot);
}

void TOstotilaEditE::RecipientNameExit() {
    // The company comes back as recipient when both number and name are empty. A name alone is
    // enough for a recipient without a supplier record, so it must not be overwritten here.
    if (EditVastotno->text().trimmed().isEmpty() && EditVastottaja->text().trimmed().isEmpty())
        Order().ResetRecipientToCompany();
}

void TOstotilaEditE::PaymentTermsExit() {
    const QString code = EditMaksehtokd->text().trimmed();
    CLK1Ostotilaus& order = Order();
    // Takes the same steps as HandlerExit. Below, ReadResult must be 0 in addition to the pointer
    // being set, since having a record object does not by itself show that the read succeeded.
    if (code.isEmpty()) {
        if (!order.Header.Maksuehto.isEmpty())
            order.ClearPaymentTerms();
        return;
    }
    if (code == order.Header.Maksuehto)
        return;
    if (std::unique_ptr<DO3Maksehto> terms = ReadMaksehtoByCode(code, 0); terms && terms->ReadResult == 0)
        order.SetPaymentTerms(terms.get());
    else
        OpenPaymentTermsPicker();
}

void TOstotilaEditE::DeliveryWeekExit() {
    // A week that the user did not edit must not set the date. The week is coarser than the date,
    // and just passing through the field would replace a chosen day with the single day that
    // YearWeekToDate gives for the week. The mark is cleared at the end, so the next exit does
    // nothing.
    if (!EditToimvko->isModified())
        return;
    const int date = YearWeekToDate(EditToimvko->text());
    Order().Header.Toimpaiva = date;
    EditToimpv->SetDate(date != 0 ? DayNumberToDate(date) : QDate());
    EditToimvko->setModified(false);
}

void TOstotilaEditE::DeliveryDateExit() {
    // Keeps the week in step with the date but leaves an unreadable date alone. The number is
    // padded to four digits, so 905 becomes 0905. Clearing the modified mark stops
    // DeliveryWeekExit from moving the date to the week's own day; the order's header gets the
    // date in StoreHeaderFields.
    if (Busy != 0 || !EditToimpv->Edit()->HasValidInput())
        return;
    const int date = DayNumberOf(EditToimpv);
    const QString week = date != 0 ? QString::asprintf("%04d", DateToYearWeek(date)) : QString();
    if (EditToimvko->text() != week)
        EditToimvko->setText(week);
    EditToimvko->setModified(false);
}

void TOstotilaEditE::VatCodeExit() {
    if (Order().Rows.empty() || Order().IsCommentRow())
        return;
    const auto code = static_cast<std::int16_t>(NumAlvkoodi->Value());
    // An unchanged code is not passed on, so leaving the field does not set the row's tax again.
    if (code != Order().CurrentRow().Alvkoodi)
        Order().SetRowVatCode(code);
}

void TOstotilaEditE::NumMaaraExit() {
    // Brings the fields, the row's sums and the order's total together. The old gross sum must be
    // read before StoreCurrentRowFields changes the row; the total then moves by the difference.
    // With a total of 500, an old row sum of 120 and a new one of 150, the total becomes 530. A
    // second call finds old and new equal and changes nothing. Rounding to four decimals keeps
    // small floating-point errors from adding up over many edits.
    CLK1Ostotilaus& order = Order();
    if (Busy != 0 || order.Rows.empty() || order.IsCommentRow())
        return;
    COB1Ostorivi& row = order.CurrentRow();
    const double oldTotal = row.RowGross;
    StoreCurrentRowFields();
    order.Header.Tilausyht = RoundHalfAway(order.Header.Tilausyht - oldTotal + row.RowGross, 4);
    NumAlvprosrivi->SetValue(row.Sisalvpros);
    NumNettohinta->SetValue(row.UnitNet);
    NumRiviyhteialv->SetValue(row.RowNet);
    NumAlvyht->SetValue(row.RowVat);
    NumRiviyht->SetValue(row.RowGross);
    ShowTotal();
    RedrawRows();
    // The question comes for a loaded order whose quantity went down by an amount that shows in
    // two decimals. Going from 10 to 7 offers a back order of 3; going from 10 to 12 asks nothing.
    if (row.Maara < QuantityAtEntry && !IsZeroAt(QuantityAtEntry - row.Maara, 2) && openedState_ != 0 &&
        WorkstationGroup().AutoAskPurchaseBackorder) {
        if (AskQuestion(kQuestionRestToBackorder) == kResultYes)
            row.BackorderQuantity = QuantityAtEntry - row.Maara;
    }
    // The new quantity becomes the starting point whatever the answer was, so later exits do not
    // ask about the same drop again.
    QuantityAtEntry = row.Maara;
}

void TOstotilaEditE::RefreshRowVat() {
    // The fields take the row's tax values first, because NumMaaraExit stores the fields back into
    // the row; the two have to agree before it runs.
    const COB1Ostorivi& row = Order().CurrentRow();
    NumAlvkoodi->SetValue(row.Alvkoodi);
    NumAlvprosrivi->SetValue(row.Sisalvpros);
    NumMaaraExit();
}

// ---- pickers

void TOstotilaEditE::OpenSupplierPicker(int slot) {
    // One list serves four parties, so the slot asked for is remembered here. PickAccepted uses it
    // to place the answer and ChildClosed to give the focus back. Asking for another party while
    // the list is open changes where the pick goes.
    supplierSlot_ = slot;
    // Forwarder and carrier have no number field here, so they get neither the focus nor a search
    // key.
    QLineEdit* number = slot == kSlotSupplier ? EditToimitno : slot == kSlotRecipient ? EditVastotno : nullptr;
    if (number != nullptr)
        number->setFocus();
    // A typed letter text positions the list on that sort key.
    QString key;
    // Codes above 64 begin at the letter A. Typing "abc" gives the key "abc", while "1042" begins
    // with a digit and leaves the key empty.
    if (number != nullptr && !number->text().isEmpty() && number->text().at(0).unicode() > 64)
        key = number->text().trimmed();
    ShowPicker(pickers_, Id::TUIL3Toimitta, [this, &key] { return CreateSupplierPicker(this, key, 0); });
}

void TOstotilaEditE::OpenStaffPicker() {
    ShowPicker(pickers_, Id::TUIL4Henkkunta,
               [this] { return CreateStaffPicker(this, EditKasittelija->text().trimmed(), 0); });
}

void TOstotilaEditE::OpenPaymentTermsPicker() {
    ShowPicker(pickers_, Id::TUIL4Maksehto,
               [this] { return CreatePaymentTermsPicker(this, EditMaksehtokd->text().trimmed()); });
}

void TOstotilaEditE::OpenDeliveryTermsPicker() {
    ShowPicker(pickers_, Id::TUIL4Toimehto, [this] { return CreateDeliveryTermsPicker(this, QString()); });
}

void TOstotilaEditE::OpenDeliveryMethodPicker() {
    ShowPicker(pickers_, Id::TUIL4Toimtapa, [this] { return CreateDeliveryMethodPicker(this, QString()); });
}

void TOstotilaEditE::OpenVatCodePicker() {
    ShowPicker(pickers_, Id::TUIL4Alvkoodi,
               [this] { return CreateVatCodePicker(this, static_cast<std::int16_t>(NumAlvkoodi->Value())); });
}

void TOstotilaEditE::MenuF5Click() {
    // The list is chosen by the field that has the focus, and the name and address fields of a
    // party stand for that party. The date fields are compared through Edit(), since the inner
    // line edit holds the focus and not the CalendarDateEdit around it. A field without a list
    // does nothing.
    QWidget* focused = focusWidget();
    if (focused == EditKasittelija)
        OpenStaffPicker();
    else if (focused == EditToimitno || focused == EditToimittaja || focused == EditToimitosasto ||
             focused == EditToimitlahos || focused == EditToimitposos)
        OpenSupplierPicker(kSlotSupplier);
    else if (focused == EditVastotno || focused == EditVastottaja || focused == EditVastotosasto ||
             focused == EditVastotlahos || focused == EditVastotposos)
        OpenSupplierPicker(kSlotRecipient);
    else if (focused == EditHuolitsija)
        OpenSupplierPicker(kSlotForwarder);
    else if (focused == EditKuljliike)
        OpenSupplierPicker(kSlotCarrier);
    else if (focused == EditMaksehtokd || focused == EditMaksehtotek)
        OpenPaymentTermsPicker();
    else if (focused == EditToimehto)
        OpenDeliveryTermsPicker();
    else if (focused == EditToimtapa)
        OpenDeliveryMethodPicker();
    else if (focused == NumAlvkoodi)
        OpenVatCodePicker();
    else if (focused == EditRyhma || focused == EditTuotenumero || focused == EditTuotenimi)
        lookup_->Lookup().OpenProductList();
    else if (focused != nullptr && (focused == EditTilauspv->Edit() || focused == EditToimpv->Edit()))
        (focused == EditTilauspv->Edit() ? EditTilauspv : EditToimpv)->ShowCalendar();
}

void TOstotilaEditE::PickAccepted(int pickCode) {
    // The choices from pickers_ go in one order: the row is read, the picker released, then the
    // order changed. The product list and the back-order list belong to lookup_ and
    // backorderPicker_, so their cases release nothing here. An unknown code just releases its
    // picker.
    QWidget* picker = pickers_.Get(pickCode);
    CLK1Ostotilaus& order = Order();
    switch (pickCode) {
    case Id::TUIL3Toimitta: {
        const std::unique_ptr<DO3Toimitta> party = PickedAs<DO3Toimitta>(picker);
        pickers_.Release(pickCode);
        if (!party)
            return;
        if (supplierSlot_ == kSlotSupplier)
            order.SetSupplier(*party);
        else if (supplierSlot_ == kSlotRecipient)
            order.SetRecipient(*party);
        else if (supplierSlot_ == kSlotForwarder)
            order.SetForwarder(*party);
        else if (supplierSlot_ == kSlotCarrier)
            order.SetCarrier(*party);
        // A pick is a change by the user even though no text was typed.
        modified_ = true;
        return;
    }
    case Id::TUIL4Henkkunta: {
        const std::unique_ptr<DO3Henkkunta> person = PickedAs<DO3Henkkunta>(picker);
        pickers_.Release(pickCode);
        order.SetHandler(person.get());
        EditToimitno->setFocus();
        return;
    }
    case Id::TUIL4Maksehto: {
        const std::unique_ptr<DO3Maksehto> terms = PickedAs<DO3Maksehto>(picker);
        pickers_.Release(pickCode);
        order.SetPaymentTerms(terms.get());
        EditMaksehtotek->setFocus();
        return;
    }
    case Id::TUIL4Toimehto: {
        const std::unique_ptr<DO3Toimehto> terms = PickedAs<DO3Toimehto>(picker);
        pickers_.Release(pickCode);
        order.SetDeliveryTerms(terms.get());
        EditToimtapa->setFocus();
        return;
    }
    case Id::TUIL4Toimtapa: {
        const std::unique_ptr<DO3Toimtapa> method = PickedAs<DO3Toimtapa>(picker);
        pickers_.Release(pickCode);
        order.SetDeliveryMethod(method.get());
        EditMaksehtokd->setFocus();
        return;
    }
    case Id::TUIL4Alvkoodi: {
        const std::unique_ptr<DO3Alvkoodi> code = PickedAs<DO3Alvkoodi>(picker);
        pickers_.Release(pickCode);
        if (code)
            order.SetRowVatCode(code->ALVTUNNUS);
        return;
    }
    case Id::TLPxTuotteet:
        lookup_->Lookup().AcceptListPick(0);
        return;
    case kBackorderPickerId:
        TakeChosenBackorders();
        return;
    default:
        pickers_.Release(pickCode);
        return;
    }
}

void TOstotilaEditE::ChildClosed(int windowId) {
    // Windows that are not kept in pickers_ come first and return; each has its own way of being
    // closed.
    if (windowId == Id::TLPxTuotteet) {
        lookup_->Lookup().CloseProductList();
        return;
    }
    if (windowId == kBackorderPickerId) {
        // deleteLater waits until control is back in the event loop, because the closing window
        // may still be in the middle of the call that sent this message.
        if (backorderPicker_.window != nullptr)
            backorderPicker_.window->deleteLater();
        // The whole struct is emptied, the chosenRows and dropRow functions included, since they
        // work on the window that is going away. A null window then makes MenuNJalktuotClick
        // create a new one.
        backorderPicker_ = {};
        return;
    }
    if (windowId == Id::TLPxTilalistVal) {
        if (services_.closeOrderList)
            services_.closeOrderList(this);
        return;
    }
    if (windowId == kSupplierMemoWindowId) {
        if (memoWindow_)
            memoWindow_->deleteLater();
        return;
    }
    // A picker closed without a choice gives the focus back to its field; one
    // that answered has been released already and moved the focus on.
    if (pickers_.Get(windowId) == nullptr)
        return;
    pickers_.Release(windowId);
    // On the product page the order page's fields are out of sight, so the focus is not sent back
    // to them.
    if (RowPageActive())
        return;
    QWidget* field = nullptr;
    switch (windowId) {
    case Id::TUIL4Henkkunta:
        field = EditKasittelija;
        break;
    case Id::TUIL3Toimitta:
        field = supplierSlot_ == kSlotSupplier    ? EditToimitno
                : supplierSlot_ == kSlotRecipient ? EditVastotno
                : supplierSlot_ == kSlotForwarder ? EditHuolitsija
                                                  : EditKuljliike;
        break;
    case Id::TUIL4Maksehto:
        field = EditMaksehtokd;
        break;
    case Id::TUIL4Toimehto:
        field = EditToimehto;
        break;
    case Id::TUIL4Toimtapa:
        field = EditToimtapa;
        break;
    default:
        break;
    }
    if (field != nullptr)
        field->setFocus();
}

// ---- show operations of the controller

void TOstotilaEditE::ShowSupplier() {
    const COV1Ostotila& h = Order().Header;
    EditToimitno->setText(NumberOrEmpty(h.Toimittajaasnum));
    EditToimittaja->setText(h.Toimittajanimi);
    EditToimitosasto->setText(h.Toimittajaosasto);
    EditToimitlahos->setText(h.Toimittajakatuos);
    EditToimitposos->setText(h.Toimittajapostios);
    // The telephone number comes from the supplier record and not from the header's name and
    // address, so it stays empty for a party without a record.
    const DO3Toimitta* supplier = AsSupplier(h.SupplierParty.get());
    ViewToimitpuh->setText(supplier != nullptr ? supplier->PUHELIN : QString());
    if (openedState_ == 0)
        setWindowTitle(baseCaption_ + QStringLiteral(" : ") + h.Toimittajanimi);
    else
        setWindowTitle(windowTitle() + h.Toimittajanimi);
    // An invoice type other than 0 starts with 0 percent tax; type 0 starts with the default
    // percentage from the settings.
    NumAlvpros->SetValue(Order().KeyRow.Laskutyyppi != 0 ? 0.0 : Settings().DefaultVatPercent);
    // setText clears a field's modified mark, so the marks are set again after filling.
    // AnyFieldModified then counts the new supplier as an unsaved change; the other Show methods
    // below do the same for their fields.
    for (QLineEdit* field : {EditToimitno, EditToimittaja, EditToimitosasto, EditToimitlahos, EditToimitposos})
        field->setModified(true);
    modified_ = true;
}

void TOstotilaEditE::ShowRecipient() {
    // Unlike ShowSupplier this leaves modified_ alone. The change is carried by the field marks,
    // which SetHeaderFieldsUnmodified can take back when the recipient is just the default
    // company.
    const COV1Ostotila& h = Order().Header;
    EditVastotno->setText(NumberOrEmpty(h.Toimitusasnum));
    EditVastottaja->setText(h.Toimitusnimi);
    EditVastotosasto->setText(h.Toimitusosasto);
    EditVastotlahos->setText(h.Toimituskatuos);
    EditVastotposos->setText(h.Toimituspostios);
    const DO3Toimitta* recipient = AsSupplier(h.DeliveryParty.get());
    ViewVastotpuh->setText(recipient != nullptr ? recipient->PUHELIN : QString());
    for (QLineEdit* field : {EditVastotno, EditVastottaja, EditVastotosasto, EditVastotlahos, EditVastotposos})
        field->setModified(true);
}

void TOstotilaEditE::ShowHandler() {
    const COV1Ostotila& h = Order().Header;
    EditKasittelija->setText(h.Kasittelija);
    // The name needs both the person's record and a code, so an emptied code does not leave a name
    // standing beside it.
    ViewKasittelija->setText(h.Handler && !h.Kasittelija.isEmpty() ? h.Handler->GetFullName() : QString());
    EditKasittelija->setModified(true);
}

void TOstotilaEditE::ShowPaymentTerms() {
    EditMaksehtokd->setText(Order().Header.Maksuehto);
    EditMaksehtotek->setText(Order().Header.Mkehtoteksti);
    EditMaksehtokd->setModified(true);
}

void TOstotilaEditE::ShowDeliveryTerms() {
    EditToimehto->setText(Order().Header.Toimehto);
    EditToimehto->setModified(true);
}

void TOstotilaEditE::ShowDeliveryMethod() {
    EditToimtapa->setText(Order().Header.Toimtapa);
    EditToimtapa->setModified(true);
}

void TOstotilaEditE::ShowForwarder() {
    // The name is read from the party record, and StoreHeaderFields does not take this field back;
    // the order's forwarder changes through SetForwarder. The carrier works the same way through
    // SetCarrier.
    const DO3Toimitta* party = AsSupplier(Order().Header.ForwarderParty.get());
    EditHuolitsija->setText(party != nullptr ? party->NIMI : QString());
    EditHuolitsija->setModified(true);
}

void TOstotilaEditE::ShowCarrier() {
    const DO3Toimitta* party = AsSupplier(Order().Header.CarrierParty.get());
    EditKuljliike->setText(party != nullptr ? party->NIMI : QString());
    EditKuljliike->setModified(true);
}

// Null means that no supplier record stands behind the slot, which is also the case when the party
// was typed by hand or the slot number is unknown. Callers test for it before they use the record.
// The pointer belongs to the order's header and holds until that party is replaced.
const DO3Toimitta* TOstotilaEditE::PartyOfSlot(int slot) const {
    const COV1Ostotila& h = Order().Header;
    switch (slot) {
    case kSlotSupplier:
        return AsSupplier(h.SupplierParty.get());
    case kSlotRecipient:
        return AsSupplier(h.DeliveryParty.get());
    case kSlotForwarder:
        return AsSupplier(h.ForwarderParty.get());
    case kSlotCarrier:
        return AsSupplier(h.CarrierParty.get());
    default:
        return nullptr;
    }
}

void TOstotilaEditE::ShowPartyMemo(int party) {
    // There is one memo window at a time. While it is open the command just brings it forward, and
    // the party is looked up when a new window has to be made.
    if (!memoWindow_) {
        const DO3Toimitta* supplier = PartyOfSlot(party);
        if (supplier == nullptr)
            return;
        auto* memo = new TUIM3Toimitta(this);
        // memoWindow_ is set after a successful load, so a window that could not be filled is
        // deleted at once, before it was shown or anything refers to it.
        if (memo->LoadPartyMemo(supplier) != 0) {
            delete memo;
            return;
        }
        memoWindow_ = memo;
    }
    memoWindow_->show();
    memoWindow_->raise();
}

void TOstotilaEditE::ShowContacts(int party) {
    const DO3Toimitta* supplier = PartyOfSlot(party);
    // Without a supplier record there are no contacts to list, but a list that is open already can
    // still be brought forward.
    if (supplier == nullptr && !pickers_.Get(Id::TUIL3Toimhenk))
        return;
    QWidget* contacts =
        ShowPicker(pickers_, Id::TUIL3Toimhenk, [this] { return CreateSupplierContactPicker(this, 0); });
    // While the list is open, each item only shows it again.
    if (contacts != nullptr && supplier != nullptr && contacts->property("orvelPartySet").isNull()) {
        // The call goes by name through the meta-object, because the picker is known here as a
        // plain QWidget; SetPartyId must therefore stay a slot or an invokable method with one
        // int. The property marks the window as filled, so a later call leaves the open list on
        // its first party.
        QMetaObject::invokeMethod(contacts, "SetPartyId", Q_ARG(int, supplier->RecordId));
        contacts->setProperty("orvelPartySet", true);
    }
}

void TOstotilaEditE::ApplyCurrencyToLookup() {
    // Does nothing before the lookup exists; the constructor calls it again right after making
    // one.
    if (!lookup_)
        return;
    const COV1Ostotila& h = Order().Header;
    // Written with the namespace, so the free function is called even where the class has a member
    // of the same name.
    lookupFactor_ = orvel::LookupCurrencyFactor(h.Valuutta, h.Ostokurssi);
    lookup_->Lookup().SetCurrency(h.Valuutta, lookupFactor_);
}

// ---- rows

void TOstotilaEditE::ShowCurrentRow(bool focus) {
    TOstotilaEditA::ShowCurrentRow(focus);
    if (Order().Rows.empty())
        return;
    // The shown row's quantity becomes the starting point for the back-order question. Otherwise
    // NumMaaraExit would compare this row with the quantity of the one shown before it.
    QuantityAtEntry = Order().IsCommentRow() ? 0.0 : Order().CurrentRow().Maara;
    // The focus goes to the product search when the caller asked for it, the product page is
    // showing and the row can hold a product. lookup_ is tested because a row may be shown before
    // the constructor has made it.
    if (focus && RowPageActive() && !Order().IsCommentRow() && lookup_) {
        lookup_->Lookup().RememberArmed = 1;
        lookup_->Lookup().FocusStartField();
    }
}

void TOstotilaEditE::PageChanged() {
    // MenuCtrlEnter is the last item BuildRowMenus makes. While it is null the items used below
    // may not exist yet, so just the base class's part runs; a new row item has to be made before
    // it.
    if (MenuCtrlEnter == nullptr) {
        TOstotilaEditA::PageChanged();
        return;
    }
    const bool rows = RowPageActive();
    // The row is stored before the base class handles the page change, so whatever that shows
    // comes from up-to-date values.
    if (rows)
        NumMaaraExit();
    TOstotilaEditA::PageChanged();
    for (QAction* item : {MenuMLisrivi, MenuMRivipois, MenuMKommrivi, MenuMTilalist, MenuLToimaika, MenuLTiliointi,
                          MenuLJalktoim, MenuCtrlEnter})
        item->setEnabled(rows);
    MenuHaeT->menuAction()->setVisible(rows);
    MenuNaytaT->menuAction()->setVisible(rows);
    MenuHaeM->menuAction()->setVisible(!rows);
    MenuNaytaM->menuAction()->setVisible(!rows);
    // Going back to the order page without a recipient puts the company in, just as leaving the
    // emptied fields does.
    if (!rows && Busy == 0 && RecipientMissing())
        Order().ResetRecipientToCompany();
}

void TOstotilaEditE::MenuF3Click() {
    // A shortcut does not take the focus off the field, so no exit has run yet and the last typed
    // value is still only on screen. It is stored here before the base class goes on to another
    // row in the same fields. MenuF4Click does it for the same reason.
    NumMaaraExit();
    TOstotilaEditA::MenuF3Click();
}

void TOstotilaEditE::MenuF4Click() {
    NumMaaraExit();
    TOstotilaEditA::MenuF4Click();
}

void TOstotilaEditE::MenuMLisriviClick() {
    if (!RowPageActive() || Busy != 0)
        return;
    // Busy stays set until the new row is on screen, since the focus moves of ShowCurrentRow would
    // otherwise run exits that store the fields into the wrong row. The edited row is stored
    // first, because InsertRow changes which row is current.
    Busy = 1;
    StoreCurrentRowFields();
    Order().InsertRow();
    ShowCurrentRow(true);
    Busy = 0;
    modified_ = true;
}

void TOstotilaEditE::MenuMRivipoisClick() {
    CLK1Ostotilaus& order = Order();
    if (Busy != 0)
        return;
    Busy = 1;
    // The sum must leave the total before DeleteRow, after which CurrentRow is another row. A
    // total of 530 without a row of 150 becomes 380. Comment rows have no part in the total and
    // are skipped.
    if (!order.IsCommentRow())
        order.Header.Tilausyht = RoundHalfAway(order.Header.Tilausyht - order.CurrentRow().RowGross, 4);
    // Deleting the only row leaves one empty row in its place.
    order.DeleteRow();
    ShowTotal();
    ShowCurrentRow(true);
    Busy = 0;
    modified_ = true;
}

int TOstotilaEditE::EditPickedRowInDialog() {
    // The quantity exit after the dialog sees a quantity changed in it.
    QuantityAtEntry = NumMaara->Value();
    TUIP3Ostohinta dialog(this);
    // The dialog works on copies of the values, so a cancel leaves the row's fields as they were.
    dialog.NumMaara->SetValue(NumMaara->Value());
    dialog.EditYksikko->setText(EditYksikko->text());
    dialog.NumHinta->SetValue(NumHinta->Value());
    dialog.LblHinta->setText(LblHinta->text());
    dialog.EditVal1->setText(Order().Header.Valuutta);
    dialog.EditAlennus->setText(EditAlennus->text());
    dialog.NumAlvkoodi->SetValue(NumAlvkoodi->Value());
    dialog.NumAlvprosrivi->SetValue(NumAlvprosrivi->Value());
    dialog.exec();
    // The dialog's result is reduced to two values. Closing it in some other way than OK counts as
    // a cancel, so the caller has one test to make.
    const int result = dialog.result() == kModalResultOk ? kModalResultOk : kModalResultCancel;
    if (result != kModalResultOk)
        return result;
    NumMaara->SetValue(dialog.NumMaara->Value());
    EditYksikko->setText(dialog.EditYksikko->text());
    NumHinta->SetValue(dialog.NumHinta->Value());
    EditAlennus->setText(dialog.EditAlennus->text());
    // Stored through the quantity exit, so that the order's total takes the
    // row's new sum in place of its old one.
    NumMaaraExit();
    // The tax code goes to the order and not into the field, and last, when the other values are
    // already in the row.
    Order().SetRowVatCode(static_cast<std::int16_t>(dialog.NumAlvkoodi->Value()));
    return result;
}

void TOstotilaEditE::DropPickedRow() {
    CLK1Ostotilaus& order = Order();
    // Takes back a product that the user turned down. As in MenuMRivipoisClick, its sum leaves the
    // total before the row is deleted, but modified_ stays as it was.
    Busy = 1;
    if (!order.IsCommentRow())
        order.Header.Tilausyht = RoundHalfAway(order.Header.Tilausyht - order.CurrentRow().RowGross, 4);
    order.DeleteRow();
    if (order.Rows.size() > 1)
        order.NextRow();
    ShowTotal();
    ShowCurrentRow(true);
    Busy = 0;
}

void TOstotilaEditE::MenuMKommriviClick() {
    if (!RowPageActive() || Busy != 0)
        return;
    // The fields are stored before the row changes its kind, and Busy keeps the redisplay from
    // running an exit on the half-changed row.
    Busy = 1;
    StoreCurrentRowFields();
    Order().MakeCommentRow();
    ShowCurrentRow(true);
    Busy = 0;
}

// ---- header back into the order

void TOstotilaEditE::StoreHeaderFields() {
    // Copies the order page into the header. The product row is not touched here;
    // StoreCurrentRowFields does that.
    COV1Ostotila& h = Order().Header;
    h.Kasittelija = EditKasittelija->text().trimmed();
    // An empty number field keeps the stored number instead of writing 0 over it. Text that is not
    // a number does give 0, as toInt returns that on failure. The recipient's number below follows
    // the same rule.
    if (!EditToimitno->text().trimmed().isEmpty())
        h.Toimittajaasnum = EditToimitno->text().trimmed().toInt();
    h.Toimittajanimi = EditToimittaja->text();
    h.Toimittajaosasto = EditToimitosasto->text();
    h.Toimittajakatuos = EditToimitlahos->text();
    h.Toimittajapostios = EditToimitposos->text();
    if (!EditVastotno->text().trimmed().isEmpty())
        h.Toimitusasnum = EditVastotno->text().trimmed().toInt();
    h.Toimitusnimi = EditVastottaja->text();
    h.Toimitusosasto = EditVastotosasto->text();
    h.Toimituskatuos = EditVastotlahos->text();
    h.Toimituspostios = EditVastotposos->text();
    // An empty or unreadable date is stored as 0, which is why the saves check the dates with
    // DeliveryDateReady before they go on.
    h.Tilauspaiva = DayNumberOf(EditTilauspv);
    h.Toimpaiva = DayNumberOf(EditToimpv);
    h.Tilausnumero = EditTilausno->text();
    h.Tilausmerkki = EditTilausmerkki->text();
    h.Toimehto = EditToimehto->text();
    h.Toimtapa = EditToimtapa->text();
    h.Maksuehto = EditMaksehtokd->text();
    h.Mkehtoteksti = EditMaksehtotek->text();
    h.Alvpros = NumAlvpros->Value();
}

// ---- saving, printing, cancelling

bool TOstotilaEditE::DeliveryDateReady() {
    // After the message the focus goes to the date on the order page: left
    // where it was (a row field of the product page), what the user types
    // next to mend the date would land in that row. The move runs no field's
    // exit: the row is not looked up on the way.
    Busy = 1;
    // The two results are kept apart: an unreadable date is left to CheckDateFields, and the
    // missing-date message comes only when the dates could be read. The user so gets one message
    // and not two.
    const bool readable = CheckDateFields(this);
    const bool missing = readable && !EditToimpv->Date().isValid();
    if (missing) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Toimituspäivä puuttuu"));
        FocusField(EditToimpv->Edit());
    }
    Busy = 0;
    return readable && !missing;
}

// Returns 0 after a successful save, the save's own code when it failed, and -1 when a check or
// the user stopped it. The checks come before the question, so the user is not asked about an
// order that cannot be saved.
int TOstotilaEditE::SaveAsked() {
    if (!DeliveryDateReady())
        return -1;
    if (HasContent == 0) {
        ShowNotice(kNoticeNoProducts);
        return -1;
    }
    // The target can move a loaded order forward but not back. Opened in state 20 with target 10
    // it stays at 20; with target 40 it goes to 40. A new order without a target still has 0 here
    // and is saved as waiting for delivery.
    int target = openedState_;
    if (TargetState != 0 && TargetState > target)
        target = TargetState;
    const int question = PrintFlag != 0 ? kQuestionPrintPurchaseOrder : kQuestionSavePurchaseOrder;
    if (AskQuestion(question) != kResultYes) {
        // After a no, the target and the wish to print are dropped, so that the next plain save
        // does not inherit them.
        TargetState = 0;
        PrintFlag = 0;
        return -1;
    }
    // The menu and F9 can leave the focus in a row field, so the quantity or price typed last
    // reaches the order through this call.
    NumMaaraExit();
    const int result =
        Order().SaveWithBackorder(openedState_, target != 0 ? target : PurchaseState::kWaitingForDelivery);
    if (result == 0)
        modified_ = false;
    return result;
}

void TOstotilaEditE::MenuTaltioiClick() {
    SaveAsked();
}

void TOstotilaEditE::BtnOKClick() {
    MenuTaltioiClick();
}

void TOstotilaEditE::MenuTTaltvalClick() {
    // A target left by an earlier command is dropped first, so a cancel leaves none behind.
    TargetState = 0;
    const int choice = AskSaveChoice(this);
    if (choice == 0)
        return;
    // The state can be chosen for a new order; a loaded one gets the message and is not saved.
    if (openedState_ != 0) {
        ShowErrorMessage(kErrorNotPossible);
        TargetState = 0;
        return;
    }
    TargetState = choice;
    // An order that goes straight to waiting for its invoice skips the delivery step, so the
    // delivery data is asked for here. Cancelling that dialog drops the target, and nothing is
    // saved.
    if (choice == kWaitingForInvoice && AskDelivery(this) != QDialog::Accepted)
        TargetState = 0;
    if (TargetState != 0)
        MenuTaltioiClick();
}

void TOstotilaEditE::MenuF8Click() {
    RunPrintChoice(false);
}

void TOstotilaEditE::MenuTSahkoinenClick() {
    RunPrintChoice(true);
}

void TOstotilaEditE::RunPrintChoice(bool electronic) {
    PrintFlag = 0;
    const PurchasePrintChoice choice = AskPrintChoice(this, electronic);
    if (!choice.accepted)
        return;
    // PrintFlag also decides which question SaveAsked puts to the user.
    PrintFlag = choice.print ? 1 : 0;
    PrintModeValue = electronic ? kPrintElectronic : choice.mode;
    // Printing needs a stored order, so it sets a target, and the target is what starts the save
    // below. For a loaded order in state 40 SaveAsked still keeps 40. A choice accepted without
    // printing saves only when a target was set earlier.
    if (PrintFlag != 0)
        TargetState = PurchaseState::kWaitingForDelivery;
    if (TargetState != 0)
        MenuTaltioiClick();
}

void TOstotilaEditE::MenuTPertilausClick() {
    // The flag is tested in the key row as it was loaded, so changes made to KeyRow while editing
    // do not affect the answer. An order that came back from payables is refused before the user
    // is asked.
    if ((Order().LoadedKeyRow.Toiminta & PurchaseKeyFlags::kReturnedFromPayables) != 0) {
        ShowErrorMessage(kErrorNotPossible);
        return;
    }
    if (AskQuestion(kQuestionCancelOrder) != kResultYes)
        return;
    // Cancelling does not delete the order; it moves from the state it was opened in to the
    // processed orders.
    Order().SaveToState(openedState_, PurchaseState::kProcessed);
}

void TOstotilaEditE::MenuTTyhjennaClick() {
    // Page and focus change before the order is emptied. The exits that these moves set off then
    // run on the old order and cannot put its field values into the new one.
    PageControl->setCurrentWidget(TabOsto);
    EditKasittelija->setFocus();
    ClearOrder(true);
}

void TOstotilaEditE::MenuHaetilnoClick() {
    Order().AssignOrderNumber();
}

bool TOstotilaEditE::RecipientMissing() const {
    // A typed name counts as a recipient even without a supplier record. It is read from the
    // field, because typed text reaches the header only in StoreHeaderFields.
    const COV1Ostotila& h = Order().Header;
    return (!h.DeliveryParty || h.DeliveryParty->RecordId == 0) && EditVastottaja->text().isEmpty();
}

void TOstotilaEditE::ClearOrder(bool show) {
    TOstotilaEditA::ClearOrder(show);
    // A new order is delivered to the company until another recipient is set;
    // that is no change of the user's.
    if (show && RecipientMissing()) {
        Order().ResetRecipientToCompany();
        SetHeaderFieldsUnmodified();
    }
    // What an earlier command or order left behind is reset; an old target here would decide the
    // state in which the next order is saved. modified_ is cleared after the recipient was filled
    // in, so the emptied window closes without a question.
    TargetState = 0;
    PrintFlag = 0;
    PrintModeValue = 0;
    UnattendedFlag = 0;
    SkipLookup = 0;
    QuantityAtEntry = 0;
    modified_ = false;
    // The lookup must follow the emptied order's currency and rate, not those of the order before
    // it.
    ApplyCurrencyToLookup();
}

void TOstotilaEditE::PrintWithOptions(int targetState, bool print, int printMode) {
    // Prints without any dialog: the caller gives the three values that the commands would
    // otherwise have collected, and they must be in place before Print runs.
    TargetState = targetState;
    PrintFlag = print ? 1 : 0;
    PrintModeValue = printMode;
    Order().Print();
}

std::optional<int> TOstotilaEditE::SendSaveRecord(int fromState, int toState) {
    // Without a handler the result is empty, which is not the same as a handler that answered 0;
    // the caller can tell the two apart.
    if (saveRecord_)
        return saveRecord_(fromState, toState);
    return std::nullopt;
}

// ---- the dialogs of "Lisätiedot"

void TOstotilaEditE::MenuLValuuttaClick() {
    if (EditCurrency(this, Order()))
        ShowCurrency();
}

void TOstotilaEditE::MenuLLahelaskClick() {
    EditDeliveryAndInvoiceData(this, Order());
}

void TOstotilaEditE::MenuLLaskulajiClick() {
    EditInvoiceKind(this, Order());
}

void TOstotilaEditE::MenuLProjektiClick() {
    EditProject(this, Order());
}

int TOstotilaEditE::AskDelivery(QWidget* owner) {
    CLK1Ostotilaus& order = Order();
    // The fields go into the header first, so the dialog starts from what is on screen. After OK
    // the date goes to the rows and back into the field; if the field kept the old date, the next
    // StoreHeaderFields would write it over the new one.
    StoreHeaderFields();
    const int result = AskDeliveryData(owner, order);
    if (result == QDialog::Accepted) {
        order.SetRowsDeliveryDate(order.Header.Toimpaiva);
        SetDayNumberField(EditToimpv, order.Header.Toimpaiva);
    }
    return result;
}

int TOstotilaEditE::AskInvoice(QWidget* owner) {
    CLK1Ostotilaus& order = Order();
    // Remembers that the own invoice number was only looked at and not yet reserved. Another user
    // can take it while the dialog is open, so it is claimed after OK. A failed claim ends in
    // Rejected before the rest of the invoice data is written. A number the order already had is
    // not claimed again.
    const bool peeked = order.Header.Omalaskuno == 0;
    if (peeked)
        order.PeekOwnInvoiceNumber();
    if (order.Header.Omalaskuno == 0)
        return 1;
    const DO3Toimitta* supplier = PartyOfSlot(kSlotSupplier);
    // An order that came back from payables keeps the reference it has. Other orders start from
    // the supplier record's VAKIOVIITE, or from an empty reference when there is no record.
    if ((order.KeyRow.Toiminta & PurchaseKeyFlags::kReturnedFromPayables) == 0)
        order.KeyRow.Pankkiviite = supplier != nullptr ? supplier->VAKIOVIITE : QString();
    PurchaseInvoiceEntry entry;
    entry.supplierIban = supplier != nullptr ? supplier->IBAN : QString();
    const int result = AskPurchaseInvoiceData(owner, order, entry);
    if (result != QDialog::Accepted)
        return result;
    order.Header.Omalaskuno = entry.ownInvoiceNumber;
    if (peeked && order.ClaimOwnInvoiceNumberOrNext() != 0)
        return QDialog::Rejected;
    order.Header.Laskunumero = entry.invoiceNumber;
    order.Header.Laskupaiva = entry.invoiceDate;
    order.Header.Kassapaiva = entry.cashDate;
    order.Header.Nettopaiva = entry.netDate;
    // The sums entered from the invoice take the place of those reckoned from the rows.
    order.Header.Tilausyht = entry.invoiceSum;
    order.Header.Alvosuus = entry.vatAmount;
    order.KeyRow.Pankkiviite = entry.reference;
    order.SetRowsDeliveryDate(order.Header.Toimpaiva);
    // Cleared because the tax amount has just been taken from the dialog and not from the rows.
    order.VatFromRows = 0;
    return 1;
}

// ---- closing

bool TOstotilaEditE::AnyFieldModified() const {
    // modified_ covers changes that leave no mark on a field, such as deleted rows and picked
    // parties; the fields' own marks cover the rest. Read-only fields are passed over, as the user
    // cannot have typed in them.
    if (modified_)
        return true;
    for (const QLineEdit* field : findChildren<QLineEdit*>()) {
        if (field->isModified() && !field->isReadOnly())
            return true;
    }
    return false;
}

bool TOstotilaEditE::FormCloseQuery() {
    // Tells whether the window may close. An AskOnClose of 0 lets it close without a question. Of
    // the answers, cancel keeps it open, no closes it without saving, and yes saves first; a
    // failed check or save keeps it open too.
    if (AskOnClose == 0)
        return true;
    if (!AnyFieldModified())
        return true;
    const int answer = AskWarningCancel(kWarningCancelUnsavedChanges);
    if (answer == kResultCancel)
        return false;
    if (answer == kResultNo)
        return true;
    if (HasContent == 0) {
        ShowNotice(kNoticeNoProducts);
        return false;
    }
    if (!DeliveryDateReady())
        return false;
    NumMaaraExit();
    // The save closes a loaded order's window itself; the close asked for
    // here goes on only when it succeeded.
    AskOnClose = 0;
    // TargetState plays no part here: a loaded order keeps its state, so 20 stays 20, and a new
    // one is saved as waiting for delivery.
    const int result =
        Order().SaveWithBackorder(openedState_, openedState_ != 0 ? openedState_ : PurchaseState::kWaitingForDelivery);
    if (result != 0) {
        // The question has to come back after a failed save, or the next close would drop the
        // changes without asking.
        AskOnClose = 1;
        return false;
    }
    return true;
}

void TOstotilaEditE::FormClose() {
    pickers_.ReleaseAll();
    // A window on a new order does not send this message; the owner hears of the closing when an
    // order was loaded from one of its states.
    if (openedState_ != 0)
        SendWindowMessage(owner(), UM_CHILDCLOSED, kWindowClosedForList, 0);
    TOstotilaEditA::FormClose();
    if (OnClosed) {
        // The function is moved out and the member emptied before the call. A second FormClose
        // then does not run it again, and the function that is running is no longer part of this
        // window, whatever it does to it.
        const std::function<void()> closed = std::move(OnClosed);
        OnClosed = nullptr;
        closed();
    }
}

} // namespace orvel

namespace orvel {

// Makes the product page's menus and commands. The constructor calls this before it makes lookup_,
// which works because the search items read lookup_ when they are clicked and not when they are
// built.
void TOstotilaEditE::BuildRowMenus() {
    auto add = [this](QMenu* menu, const char* name, const char* caption, const QKeySequence& key, auto run) {
        QAction* item = AddMenuItem(menu, QString::fromLatin1(name), QString::fromUtf8(caption), key);
        connect(item, &QAction::triggered, this, run);
        return item;
    };
    MenuMTilalist =
        add(MenuMuokkaa, "MenuMTilalist", "Lisää &tuotteita tilauslistalta", {}, [this] { MenuMTilalistClick(); });
    MenuHaeT = new QMenu(QStringLiteral("&Hae"), MainMenu);
    MenuHaeT->setObjectName(QStringLiteral("MenuHaeT"));
    MainMenu->insertMenu(MenuLisatiedot->menuAction(), MenuHaeT);
    add(MenuHaeT, "MenuHTTuotelista", "&Tuotelistalta", {}, [this] { lookup_->Lookup().OpenProductList(); });
    add(MenuHaeT, "MenuCtrlF", "&Hae tuote", QKeySequence(Qt::CTRL | Qt::Key_F),
        [this] { lookup_->Lookup().OpenSearchForm(); });
    add(MenuHaeT, "MenuHTNumero", "T&uotenumerolla", {}, [this] { lookup_->Lookup().SearchByNumber(); });
    add(MenuHaeT, "MenuHTNimi", "Tu&otenimellä", {}, [this] { lookup_->Lookup().SearchByName(); });
    add(MenuHaeT, "MenuHTViivakoodi", "&Viivakoodilla", {}, [this] { lookup_->Lookup().SearchByBarcode(); });
    MenuNaytaT = new QMenu(QStringLiteral("&Näytä"), MainMenu);
    MenuNaytaT->setObjectName(QStringLiteral("MenuNaytaT"));
    MainMenu->insertMenu(MenuLisatiedot->menuAction(), MenuNaytaT);
    // A row without a product has TuoteID 0 and opens no price window.
    MenuNHintikkuna = add(MenuNaytaT, "MenuNTHintikkuna", "&Hintaikkuna", {}, [this] {
        if (!Order().Rows.empty() && Order().CurrentRow().TuoteID != 0)
            lookup_->Lookup().ShowPriceWindow(Order().CurrentRow().TuoteID);
    });
    QAction* separator = MenuNaytaT->addSeparator();
    MenuNJalktuot =
        add(MenuNaytaT, "MenuNJalktuot", "&Jälkitoimituksessa olevat tuotteet", {}, [this] { MenuNJalktuotClick(); });
    // Orders already back-ordered or delivered take no more back orders.
    const bool backorders = openedState_ != PurchaseState::kBackOrder && openedState_ != kWaitingForInvoice;
    // openedState_ is fixed when the window is made, so this is settled once. The separator goes
    // with the item, as it would otherwise end the menu with an empty line.
    separator->setVisible(backorders);
    MenuNJalktuot->setVisible(backorders);

    MenuLisatiedot->addSeparator();
    MenuLToimaika = add(MenuLisatiedot, "MenuLToimaika", "To&imitusaika tuotteelle...",
                        QKeySequence(Qt::CTRL | Qt::Key_A), [this] { MenuLToimaikaClick(); });
    MenuLTiliointi = add(MenuLisatiedot, "MenuLTiliointi", "&Tiliöinti...", QKeySequence(Qt::CTRL | Qt::Key_D),
                         [this] { MenuLTiliointiClick(); });
    MenuLJalktoim = add(MenuLisatiedot, "MenuLJalktoim", "&Jälkitoimitus...", QKeySequence(Qt::CTRL | Qt::Key_J),
                        [this] { MenuLJalktoimClick(); });
    MenuCtrlEnter = add(MenuMuokkaa, "MenuCtrlEnter", "Ei tuotehakua", QKeySequence(Qt::CTRL | Qt::Key_Return),
                        [this] { MenuCtrlEnterClick(); });
}

void TOstotilaEditE::MenuNJalktuotClick() {
    const DO3Toimitta* supplier = PartyOfSlot(kSlotSupplier);
    // Needs a supplier record and the service that makes the window; without either the command
    // does nothing.
    if (supplier == nullptr || !services_.backorderPicker)
        return;
    // The list is made for one supplier and kept until it closes; until then the command shows the
    // same window again. When the service gives no window, the whole struct is reset, so no
    // functions stay behind without one.
    if (backorderPicker_.window == nullptr) {
        backorderPicker_ = services_.backorderPicker(this, supplier->RecordId);
        if (backorderPicker_.window == nullptr) {
            backorderPicker_ = {};
            return;
        }
    }
    backorderPicker_.window->show();
    backorderPicker_.window->raise();
}

void TOstotilaEditE::TakeChosenBackorders() {
    if (!backorderPicker_.chosenRows)
        return;
    const std::vector<BackorderRowRef> chosen = backorderPicker_.chosenRows();
    if (chosen.empty())
        return;
    Busy = 1;
    // The order may take fewer rows than were chosen. Only those it took are dropped from the
    // list: with three chosen and two taken, dropRow runs twice and the third row stays to be
    // picked.
    const std::vector<BackorderRowRef> taken = Order().TakeBackorderRows(chosen);
    Busy = 0;
    if (backorderPicker_.dropRow) {
        for (const BackorderRowRef& row : taken)
            backorderPicker_.dropRow(row);
    }
    if (!taken.empty())
        modified_ = true;
    ShowCurrentRow(true);
}

void TOstotilaEditE::MenuMTilalistClick() {
    if (services_.openOrderList)
        services_.openOrderList(this);
}

void TOstotilaEditE::TakeOrderListRows() {
    if (!services_.takeOrderListRow)
        return;
    Busy = 1;
    // The order fetches the rows through the callback, which fills the row it is given by
    // reference. Busy is held meanwhile, so that no field exit stores the screen into a row being
    // added.
    const int added =
        Order().AddRowsFromOrderList([this](OrderListRow& row) { return services_.takeOrderListRow(this, row); });
    Busy = 0;
    // The list closes whether or not any row was added.
    if (services_.closeOrderList)
        services_.closeOrderList(this);
    if (added > 0)
        modified_ = true;
    ShowCurrentRow(true);
}

void TOstotilaEditE::MenuLToimaikaClick() {
    if (!RowPageActive() || Order().Rows.empty() || Order().IsCommentRow())
        return;
    COB1Ostorivi& row = Order().CurrentRow();
    // Prepares the week text from the row before the dialog takes it. The dialog is modal, so the
    // commands that add or delete rows cannot run while the reference to this row is in use.
    row.FormatDeliveryWeek();
    TUIP3RiviToimaika dialog(this, row.Toimpaiva, row.DeliveryWeekText);
    if (dialog.exec() != kModalResultOk)
        return;
    row.DeliveryWeekText = dialog.WeekText();
    row.Toimpaiva = dialog.Date();
    modified_ = true;
}

void TOstotilaEditE::MenuLTiliointiClick() {
    if (!RowPageActive() || Order().Rows.empty() || Order().IsCommentRow())
        return;
    COB1Ostorivi& row = Order().CurrentRow();
    TUIP3RiviTiliointi dialog(this, row.Kptili, QStringLiteral("Ostotili"));
    if (dialog.exec() != kModalResultOk)
        return;
    // Written only after OK; a cancelled dialog has returned above and leaves both the account and
    // modified_ alone.
    row.Kptili = dialog.Account();
    modified_ = true;
}

void TOstotilaEditE::MenuLJalktoimClick() {
    if (!RowPageActive() || Order().Rows.empty() || Order().IsCommentRow())
        return;
    // States above 20, such as 40, are refused; a new order (0) and the states 10 and 20 can be
    // split.
    if (openedState_ > PurchaseState::kBackOrder) {
        ShowErrorMessage(kErrorNotPossible);
        return;
    }
    // Stored first, so the dialog starts from the quantity on screen and not from the one at the
    // last exit.
    StoreCurrentRowFields();
    COB1Ostorivi& row = Order().CurrentRow();
    TUIP3RiviJalktoim dialog(this, row.BackorderQuantity, row.Maara);
    if (dialog.exec() != kModalResultOk)
        return;
    const BackorderSplit split = dialog.Split();
    row.Maara = split.deliveredNow;
    row.BackorderQuantity = split.backorder;
    NumMaara->SetValue(row.Maara);
    // Set before the exit, which would otherwise see the drop and ask about a back order that has
    // just been made. Splitting 10 into 6 now and 4 later puts 6 in the row; the exit compares 6
    // with 6, asks nothing and still brings the sums up to date.
    QuantityAtEntry = row.Maara;
    NumMaaraExit();
    modified_ = true;
}

void TOstotilaEditE::MenuCtrlEnterClick() {
    QWidget* focused = focusWidget();
    if (focused != EditRyhma && focused != EditTuotenumero)
        return;
    // Must be set before the focus moves, because setFocus runs the number field's exit at once
    // and that exit reads the flag.
    SkipLookup = 1;
    EditTuotenimi->setFocus();
}

} // namespace orvel
