/*
 * Builds the supplier invoice dialog and keeps its dates and reference consistent while the user
 * moves between fields. ShowArrival fills the widgets and Arrival reads the result back from them,
 * so the widgets are the only copy of the data. In between, eventFilter turns focus changes into
 * the Enter and Exit handlers. An Enter handler holds the field's value and the Exit handler acts
 * only when the value has changed. Date changes run into ComputeDueDates, which manual_ can hold
 * back, and done() repeats the checks before OK may close.
 */
#include "purchasing_windows/dialogs/purchase_invoice_dialog.h"

#include "core/date_helpers.h"
#include "core/helper_errors.h"
#include "core/iban_barcode.h"
#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/registers/register_objects_finance.h"
#include "finance/bank_barcode_prompt.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "purchasing/model/purchase_invoice_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/field_checks.h"

#include <QDate>
#include <QEvent>
#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>

namespace orvel {

namespace {

// "#########.##" of the invoice total and the VAT total.
constexpr int kInvoiceAmountDigits = 9;

// The field's own completion ("010327" -> "01.03.27") must run before the
// dialog reads a date it leaves: the filter installed last runs first.
void WatchDateAfterCompletion(CalendarDateEdit* field, QObject* watcher) {
    field->Edit()->removeEventFilter(field);
    field->Edit()->installEventFilter(watcher);
    field->Edit()->installEventFilter(field);
}

int TodayNumber() {
    return DateToDayNumber(QDate::currentDate());
}

} // namespace

TUIP3Ostolasksaap::TUIP3Ostolasksaap(QWidget* owner, const DO3Maksehto& terms) : TVEK3OK(owner), terms_(terms) {
    setObjectName(QStringLiteral("TUIP3Ostolasksaap"));
    setWindowTitle(QStringLiteral("Ostolaskutiedot"));
    QWidget* panel = PanelForm;
    ViewToimittaja = MakeViewField(panel, QStringLiteral("ViewToimittaja"), 30);
    ViewOsasto = MakeViewField(panel, QStringLiteral("ViewOsasto"), 30);
    ViewIban = MakeViewField(panel, QStringLiteral("ViewIban"), 42);
    ViewTilausno = MakeViewField(panel, QStringLiteral("ViewTilausno"), 25);
    ViewOmalasku = MakeNumberField(panel, QStringLiteral("ViewOmalasku"), 6, 0, false);
    // Shown only: the number cannot be typed over or tabbed to, yet Arrival still reads it back
    // from this field.
    ViewOmalasku->setReadOnly(true);
    ViewOmalasku->setFocusPolicy(Qt::NoFocus);
    EditToimlasku = MakeTextField(panel, QStringLiteral("EditToimlasku"), 20);
    EditLaskupaiva = MakePromptDateField(panel, QStringLiteral("EditLaskupaiva"));
    EditKassapaiva = MakePromptDateField(panel, QStringLiteral("EditKassapaiva"));
    EditNettopaiva = MakePromptDateField(panel, QStringLiteral("EditNettopaiva"));
    NumLaskusumma = MakeNumberField(panel, QStringLiteral("NumLaskusumma"), kInvoiceAmountDigits, 2);
    NumAlvyht = MakeNumberField(panel, QStringLiteral("NumAlvyht"), kInvoiceAmountDigits, 2);
    EditPankkiviite = MakeTextField(panel, QStringLiteral("EditPankkiviite"), 20);
    BtnPankkiean = new QPushButton(QStringLiteral("Lue pankkiviivakoodi"), panel);
    BtnPankkiean->setObjectName(QStringLiteral("BtnPankkiean"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter in a field could
    // then open the barcode prompt.
    BtnPankkiean->setAutoDefault(false);

    AddDialogField(this, ViewToimittaja, QStringLiteral("Toimittaja"));
    AddDialogField(this, ViewOsasto, QStringLiteral("Osasto"));
    AddDialogField(this, ViewIban, QStringLiteral("Pankkitili"));
    AddDialogField(this, ViewTilausno, QStringLiteral("Tilausnumero"));
    AddDialogField(this, ViewOmalasku, QStringLiteral("Sisäinen laskuno"));
    AddDialogField(this, EditToimlasku, QStringLiteral("Toimit. laskuno"));
    AddDialogField(this, EditLaskupaiva, QStringLiteral("Laskupäivä"));
    AddDialogField(this, EditKassapaiva, QStringLiteral("Kassapäivä"));
    AddDialogField(this, EditNettopaiva, QStringLiteral("Nettopäivä"));
    AddDialogField(this, NumLaskusumma, QStringLiteral("Laskusumma"));
    AddDialogField(this, NumAlvyht, QStringLiteral("Alv yhteensä"));
    AddDialogField(this, EditPankkiviite, QStringLiteral("Pankkiviite"));
    PanelLayout()->addWidget(BtnPankkiean, PanelLayout()->rowCount(), 1, Qt::AlignLeft);

    // The chain runs through the inner Edit() of each date field, the same widgets whose focus
    // events the filter watches.
    setTabOrder(EditToimlasku, EditLaskupaiva->Edit());
    setTabOrder(EditLaskupaiva->Edit(), EditKassapaiva->Edit());
    setTabOrder(EditKassapaiva->Edit(), EditNettopaiva->Edit());
    setTabOrder(EditNettopaiva->Edit(), NumLaskusumma);
    setTabOrder(NumLaskusumma, NumAlvyht);
    setTabOrder(NumAlvyht, EditPankkiviite);
    setTabOrder(EditPankkiviite, BtnPankkiean);

    for (CalendarDateEdit* field : {EditLaskupaiva, EditKassapaiva, EditNettopaiva})
        WatchDateAfterCompletion(field, this);
    EditPankkiviite->installEventFilter(this);
    // Showing and hiding the calendar is watched too, because a date picked there is not typed
    // into the field.
    EditLaskupaiva->calendarPopup()->installEventFilter(this);
    connect(BtnPankkiean, &QPushButton::clicked, this, [this] { BtnPankkieanClick(); });
    // F5 acts on the date field that has the focus and does nothing when the focus is elsewhere.
    connect(MenuF5, &QAction::triggered, this, [this] {
        for (CalendarDateEdit* field : {EditLaskupaiva, EditKassapaiva, EditNettopaiva})
            if (field->Edit()->hasFocus())
                field->ShowCalendar();
    });
    EditToimlasku->setFocus();
}

// The child widgets are deleted later, by the QWidget destructor, when members such as
// heldReference_ are already gone. Filters and connections are therefore cut here, while the whole
// object still exists.
TUIP3Ostolasksaap::~TUIP3Ostolasksaap() {
    for (CalendarDateEdit* field : {EditLaskupaiva, EditKassapaiva, EditNettopaiva})
        field->Edit()->removeEventFilter(this);
    EditPankkiviite->removeEventFilter(this);
    EditLaskupaiva->calendarPopup()->removeEventFilter(this);
    DisconnectFields(this);
}

// Grouping is for display only, for example "AB12345678" as "AB12 3456 78"; Arrival takes the
// blanks out again.
void TUIP3Ostolasksaap::SetIban(const QString& iban) {
    ViewIban->setText(GroupIbanByFour(iban));
}

void TUIP3Ostolasksaap::ShowArrival(const PurchaseInvoiceArrival& arrival) {
    ViewToimittaja->setText(arrival.supplierName);
    ViewOsasto->setText(arrival.supplierDepartment);
    SetIban(arrival.iban);
    ViewTilausno->setText(arrival.orderNumber);
    ViewOmalasku->SetValue(arrival.ownInvoiceNumber, true);
    EditToimlasku->setText(arrival.supplierInvoiceNumber);
    SetFieldDayNumber(EditLaskupaiva, arrival.invoiceDate);
    SetFieldDayNumber(EditKassapaiva, arrival.cashDate);
    SetFieldDayNumber(EditNettopaiva, arrival.netDate);
    NumLaskusumma->SetValue(arrival.total, true);
    NumAlvyht->SetValue(arrival.vatTotal, true);
    EditPankkiviite->setText(arrival.reference);
    // The loaded date counts as already handled, so loading alone derives nothing and the due
    // dates from the arrival stay as given. manual_ is not touched here.
    heldInvoiceDate_ = arrival.invoiceDate;
}

PurchaseInvoiceArrival TUIP3Ostolasksaap::Arrival() const {
    PurchaseInvoiceArrival arrival;
    arrival.supplierName = ViewToimittaja->text();
    arrival.supplierDepartment = ViewOsasto->text();
    arrival.iban = ViewIban->text().remove(QLatin1Char(' '));
    arrival.orderNumber = ViewTilausno->text();
    arrival.ownInvoiceNumber = static_cast<std::int32_t>(ViewOmalasku->Value());
    arrival.supplierInvoiceNumber = EditToimlasku->text();
    arrival.invoiceDate = DayOf(EditLaskupaiva);
    arrival.cashDate = DayOf(EditKassapaiva);
    arrival.netDate = DayOf(EditNettopaiva);
    arrival.total = NumLaskusumma->Value();
    arrival.vatTotal = NumAlvyht->Value();
    arrival.reference = Reference();
    return arrival;
}

QString TUIP3Ostolasksaap::Reference() const {
    return ReferenceWithoutBlanks(EditPankkiviite->text());
}

// An empty field gives 0, which done() and ComputeDueDates read as a missing date.
int TUIP3Ostolasksaap::DayOf(const CalendarDateEdit* field) {
    return DayNumberOfField(field);
}

// setFocus delivers the focus-out of the old field before it returns, so the flag has to be up
// around the call. Without it, moving the focus from an Exit handler would run another Exit
// handler, with its questions and error messages, in the middle of the first.
void TUIP3Ostolasksaap::FocusField(QWidget* field) {
    deriving_ = true;
    field->setFocus(Qt::OtherFocusReason);
    deriving_ = false;
}

bool TUIP3Ostolasksaap::eventFilter(QObject* watched, QEvent* event) {
    // Either the popup's Hide or the focus coming back into the field can arrive first. Whichever
    // does replaces the -1 in heldInvoiceDate_, so the other one finds a real day number and the
    // dates are derived once per calendar visit.
    if (watched == EditLaskupaiva->calendarPopup()) {
        // The calendar's pick is taken when the field is entered again.
        if (event->type() == QEvent::Show)
            EditLaskupaivaPopupOpen();
        else if (event->type() == QEvent::Hide && heldInvoiceDate_ == -1)
            EditLaskupaivaEnter();
        return false;
    }
    // Losing the focus to a message box or the calendar leaves no field.
    const FieldFocus change = FieldFocusChange(event);
    // A field entered because its window became active again, for instance after a message box,
    // keeps its earlier held value. Holding it anew would take a half-finished edit as the
    // starting value, and the Exit handler would then see no change.
    if (change == FieldFocus::None || (change == FieldFocus::Left && deriving_) ||
        (change == FieldFocus::Entered &&
         static_cast<const QFocusEvent*>(event)->reason() == Qt::ActiveWindowFocusReason))
        return TVEK3OK::eventFilter(watched, event);
    const bool in = change == FieldFocus::Entered;
    if (watched == EditLaskupaiva->Edit())
        in ? EditLaskupaivaEnter() : EditLaskupaivaExit();
    else if (watched == EditKassapaiva->Edit())
        in ? EditKassapaivaEnter() : EditKassapaivaExit();
    else if (watched == EditNettopaiva->Edit())
        in ? EditNettopaivaEnter() : EditNettopaivaExit();
    else if (watched == EditPankkiviite)
        in ? EditPankkiviiteEnter() : EditPankkiviiteExit();
    // The handlers above only observe; the event itself still goes to the base class.
    return TVEK3OK::eventFilter(watched, event);
}

// Has two jobs, told apart by the -1 that EditLaskupaivaPopupOpen leaves. A normal entry just
// holds the date. The entry after the calendar also drops the manual mode and derives the due
// dates, without comparing the pick with the earlier date.
void TUIP3Ostolasksaap::EditLaskupaivaEnter() {
    const bool afterCalendar = heldInvoiceDate_ == -1;
    // Held first: the derivation may move the focus back into this field.
    heldInvoiceDate_ = DayOf(EditLaskupaiva);
    if (afterCalendar) {
        manual_ = 0;
        ComputeDueDates();
    }
}

// A changed invoice date puts the payment terms back in charge, even if the user had confirmed
// typing the due dates by hand. With 100 held, leaving at 100 does nothing and leaving at 101
// derives.
void TUIP3Ostolasksaap::EditLaskupaivaExit() {
    if (DayOf(EditLaskupaiva) == heldInvoiceDate_)
        return;
    manual_ = 0;
    ComputeDueDates();
}

void TUIP3Ostolasksaap::EditLaskupaivaPopupOpen() {
    // Marks that the calendar has been opened. The value works as a marker because 0 already means
    // no date and day numbers of real invoices are positive.
    heldInvoiceDate_ = -1;
}

// Shared by the cash and net dates. One heldDueDate_ is enough for both, because only one of them
// has the focus and each Enter handler overwrites it.
void TUIP3Ostolasksaap::DueDateExit(CalendarDateEdit* field) {
    if (manual_ == 1 || DayOf(field) == heldDueDate_)
        return;
    // A date the terms do not reckon is typed by hand anyway: nothing to ask.
    const bool reckoned = field == EditNettopaiva ? TermsGiveNetDate(terms_.NETTOPAIVIA) : terms_.KASSAPAIVIA != 0;
    if (!reckoned)
        return;
    // Yes keeps the typed date and stops further questions until a new invoice date sets manual_
    // back to 0. No derives the dates from the terms again.
    if (AskQuestion(kQuestionManualDueDates) == kResultYes)
        manual_ = 1;
    else
        ComputeDueDates();
}

// Reads the three dates from the fields, derives the due dates and writes back those that differ.
// Callers on the way out of a field ignore the result; done() uses it to keep the dialog open.
bool TUIP3Ostolasksaap::ComputeDueDates() {
    const InvoiceDueDates shown{DayOf(EditLaskupaiva), DayOf(EditKassapaiva), DayOf(EditNettopaiva)};
    // Dates typed by hand are kept as they are, with no check of the invoice date. An empty net
    // date is still derived, even in manual mode.
    if (manual_ == 1 && shown.net != 0)
        return true;
    const InvoiceDueDates derived = DueDatesFromTerms(shown, terms_.KASSAPAIVIA, terms_.NETTOPAIVIA);
    if (derived.cash != shown.cash)
        SetFieldDayNumber(EditKassapaiva, derived.cash);
    if (derived.net != shown.net)
        SetFieldDayNumber(EditNettopaiva, derived.net);
    if (InvoiceDateFarAhead(derived.invoice, TodayNumber()) && AskWarning(kWarningInvoiceDate) == kResultNo)
        FocusField(EditLaskupaiva->Edit());
    // Both dates must be missing for this error. With a net date but no invoice date the method
    // goes on, which is why done() tests the invoice date itself.
    if (derived.net == 0 && derived.invoice == 0) {
        ShowErrorMessage(kErrorInvoiceDateMissing);
        FocusField(EditLaskupaiva->Edit());
        return false;
    }
    if (derived.net == 0) {
        // Terms without net days leave the net date to the user: the message
        // names it and the focus waits there, not in the invoice date that is
        // already given.
        ShowErrorMessage(kErrorDueDateMissing);
        FocusField(EditNettopaiva->Edit());
        return false;
    }
    // The dates are settled, so the user continues at the total.
    FocusField(NumLaskusumma);
    return true;
}

// Checks the text as typed. On failure the focus returns to the field, and EditPankkiviiteEnter
// then holds the rejected text, so leaving it unchanged raises no second error. OK still refuses
// it.
bool TUIP3Ostolasksaap::CheckReference() {
    if (PaymentReferenceValid(EditPankkiviite->text()))
        return true;
    ShowErrorMessage(kErrorCheckBankReference);
    FocusField(EditPankkiviite);
    return false;
}

void TUIP3Ostolasksaap::EditPankkiviiteEnter() {
    heldReference_ = EditPankkiviite->text();
}

void TUIP3Ostolasksaap::EditPankkiviiteExit() {
    if (EditPankkiviite->text() != heldReference_)
        CheckReference();
}

// The prompt is modal and lives on the stack; closing it any other way than OK changes no field.
void TUIP3Ostolasksaap::BtnPankkieanClick() {
    TUIP3Pankkiean prompt(this);
    if (prompt.exec() != kModalResultOk)
        return;
    ApplyBankBarcode(prompt.GetBarcode());
}

// The reference is set before the date is read, so it stays even when the date field cannot be
// converted. In that case dueDate keeps its 0 and the remaining steps run with no due date.
void TUIP3Ostolasksaap::ApplyBankBarcode(const QString& barcode) {
    EditPankkiviite->setText(ReferenceFromBankBarcode(barcode));
    int dueDate = 0;
    try {
        dueDate = DueDateFromBankBarcode(barcode);
    } catch (const ConversionError& error) {
        // A misread date field: no due date, and the user is told why.
        CurrentPresenter().Show(QStringLiteral("Virhe"), error.text(), MessageIcon::Error, MessageButtons::Ok);
    }
    const InvoiceDueDates shown{DayOf(EditLaskupaiva), DayOf(EditKassapaiva), DayOf(EditNettopaiva)};
    const InvoiceDueDates filled = DatesFromBarcodeDueDate(shown, dueDate, terms_.KASSAPAIVIA, terms_.NETTOPAIVIA);
    SetFieldDayNumber(EditNettopaiva, filled.net);
    if (filled.invoice != shown.invoice)
        SetFieldDayNumber(EditLaskupaiva, filled.invoice);
    if (filled.cash != shown.cash)
        SetFieldDayNumber(EditKassapaiva, filled.cash);
    // Leaving the invoice date now must not derive the dates again.
    heldInvoiceDate_ = filled.invoice;
    // The supplier's invoice number does not come from the barcode, so an empty one gets the focus
    // first. Otherwise the focus goes to the reference just filled in.
    FocusField(EditToimlasku->text().isEmpty() ? static_cast<QWidget*>(EditToimlasku) : EditPankkiviite);
}

// Each failed check returns before the base class is called, which keeps the dialog open with its
// fields as they are. Any result other than OK goes straight through.
void TUIP3Ostolasksaap::done(int result) {
    if (result == kModalResultOk) {
        if (!CheckDateFields(this))
            return;
        if (DayOf(EditLaskupaiva) == 0) {
            ShowErrorMessage(kErrorInvoiceDateMissing);
            return;
        }
        // Derives once more because OK may come by keyboard while the focus is still in a changed
        // date field. The reference is checked only after the dates pass, so one error is shown at
        // a time.
        if (!ComputeDueDates() || !CheckReference())
            return;
    }
    TVEK3OK::done(result);
}

} // namespace orvel
