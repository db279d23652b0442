/*
 * Builds the window for entering or changing one payment of a sales invoice and keeps it in step
 * with entry_, the object that does the sums. Amounts and dates go into entry_ as their fields are
 * left, and ShowEntry writes the resulting amounts back. An invoice comes in by its reference, its
 * number or the receivables picker, and these end in LoadInvoice, while a stored payment comes in
 * through RecordToFields. On saving, BtnTaltClick checks the entry before the base class goes on,
 * and FieldsToRecord makes the record.
 */
#include "sales_windows/payments/payment_editor.h"

#include "core/bank_accounts.h"
#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "sales/payments/payment_posting.h"
#include "sales/sales_logging.h"
#include "sales_windows/stage_windows/receivables_window.h"
#include "shell/dialogs/date_prompts.h"

#include <QAction>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace orvel {

namespace {

// Id of the last radio button, after four bank accounts (0 to 3), Kassa (4) and Luottotappiot (5).
// The constructor's list must keep this order, since the id is also what the payment record holds.
constexpr int kOtherAccountItem = 6;

QLineEdit* AccountNumberField(QWidget* parent, const QString& name) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    SetPictureMask(field, QStringLiteral("99999999"));
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))) + 12);
    return field;
}

// Zero gives an empty text, so a view field shows a figure only when there is an amount; 12345
// cents are formatted as 123.45 euros.
QString MoneyText(Cents cents) {
    return cents == 0 ? QString() : ShowNumberText(ToEuros(cents), 2);
}

// Day number 0 stands for no date and shows as empty.
QString DayText(std::int32_t day) {
    return day == 0 ? QString() : DayNumberToDate(day).toString(QStringLiteral("d.M.yyyy"));
}

QString NumberText(std::int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

QGroupBox* PaymentGroup(QWidget* parent, const QString& name, const QString& title) {
    auto* group = new QGroupBox(title, parent);
    group->setObjectName(name);
    return group;
}

} // namespace

// Lays out four boxes two by two, with invoice and payment above, bank account and entries below,
// then connects the handlers. The fields named View only show values and are not read back; the
// others feed entry_ or the record.
TEPxMyynmaks::TEPxMyynmaks(QWidget* ownerList, std::uint8_t newMode, TVEK1Database* database)
    : TVEKEditdb(ownerList, newMode, Settings().EnterActsAsTab ? 1 : 0), database_(database) {
    setObjectName(QStringLiteral("TEPxMyynmaks"));
    PageForm->setTabText(0, QStringLiteral("Suoritus"));
    auto* page = new QGridLayout(TabSivu1);
    page->setHorizontalSpacing(12);

    // The invoice paid.
    QGroupBox* invoiceBox = PaymentGroup(TabSivu1, QStringLiteral("GBLasku"), QStringLiteral("Lasku"));
    auto* invoiceGrid = new QGridLayout(invoiceBox);
    EditPankkiviite = new QLineEdit(invoiceBox);
    EditPankkiviite->setObjectName(QStringLiteral("EditPankkiviite"));
    // Twenty digits as printed, in groups of five with blanks between.
    EditPankkiviite->setMaxLength(23);
    EditPankkiviite->setMinimumWidth(EditPankkiviite->fontMetrics().horizontalAdvance(QString(20, QLatin1Char('0'))) +
                                     12);
    SBPankkiviite = new QToolButton(invoiceBox);
    SBPankkiviite->setObjectName(QStringLiteral("SBPankkiviite"));
    SBPankkiviite->setText(QStringLiteral("…"));
    SBPankkiviite->setToolTip(QStringLiteral("Valitse myyntisaatavista (F5)"));
    // Keeps the button out of the tab order; F5 in the reference field does the same from the
    // keyboard.
    SBPankkiviite->setFocusPolicy(Qt::NoFocus);
    auto* referenceRow = new QWidget(invoiceBox);
    auto* referenceLayout = new QHBoxLayout(referenceRow);
    referenceLayout->setContentsMargins(0, 0, 0, 0);
    referenceLayout->addWidget(EditPankkiviite, 1);
    referenceLayout->addWidget(SBPankkiviite);
    AddFieldRow(invoiceGrid, QStringLiteral("LblPankkiviite"), QStringLiteral("Pankkiviite"), referenceRow)
        ->setBuddy(EditPankkiviite);
    NumLaskuno = new QLineEdit(invoiceBox);
    NumLaskuno->setObjectName(QStringLiteral("NumLaskuno"));
    SetPictureMask(NumLaskuno, QStringLiteral("99999999"));
    NumLaskuno->setFixedWidth(NumLaskuno->fontMetrics().horizontalAdvance(QString(10, QLatin1Char('0'))) + 12);
    AddFieldRow(invoiceGrid, QStringLiteral("LblLaskuno"), QStringLiteral("Laskunumero"), NumLaskuno);
    ViewAsiakas = MakeViewField(invoiceBox, QStringLiteral("ViewAsiakas"), 24);
    AddFieldRow(invoiceGrid, QStringLiteral("LblAsiakas"), QStringLiteral("Asiakas"), ViewAsiakas);
    ViewTosite = MakeViewField(invoiceBox, QStringLiteral("ViewTosite"), 8, true);
    ViewTosite->setMaximumWidth(ViewTosite->minimumWidth());
    AddFieldRow(invoiceGrid, QStringLiteral("LblTosite"), QStringLiteral("Tosite"), ViewTosite);
    ViewLaskusumma = MakeViewField(invoiceBox, QStringLiteral("ViewLaskusumma"), 12, true);
    ViewLaskusumma->setMaximumWidth(ViewLaskusumma->minimumWidth());
    AddFieldRow(invoiceGrid, QStringLiteral("LblLaskusumma"), QStringLiteral("Laskusumma"), ViewLaskusumma);
    ViewKassapaiva = MakeViewField(invoiceBox, QStringLiteral("ViewKassapaiva"), 10);
    ViewKassapaiva->setMaximumWidth(ViewKassapaiva->minimumWidth());
    AddFieldRow(invoiceGrid, QStringLiteral("LblKassapaiva"), QStringLiteral("Kassapäivä"), ViewKassapaiva);
    ViewNettopaiva = MakeViewField(invoiceBox, QStringLiteral("ViewNettopaiva"), 10);
    ViewNettopaiva->setMaximumWidth(ViewNettopaiva->minimumWidth());
    AddFieldRow(invoiceGrid, QStringLiteral("LblNettopaiva"), QStringLiteral("Nettopäivä"), ViewNettopaiva);
    ViewMaksumuis = MakeViewField(invoiceBox, QStringLiteral("ViewMaksumuis"), 3, true);
    ViewMaksumuis->setMaximumWidth(ViewMaksumuis->minimumWidth());
    AddFieldRow(invoiceGrid, QStringLiteral("LblMaksumuis"), QStringLiteral("Maksumuistutuksia"), ViewMaksumuis);
    // The stretch goes to the empty row after the last one, which keeps the field rows together at
    // the top when the box grows.
    invoiceGrid->setRowStretch(invoiceGrid->rowCount(), 1);

    // The payment.
    QGroupBox* paymentBox = PaymentGroup(TabSivu1, QStringLiteral("GBMaksu"), QStringLiteral("Maksu"));
    auto* paymentGrid = new QGridLayout(paymentBox);
    EditMaksupaiva = MakePromptDateField(paymentBox, QStringLiteral("EditMaksupaiva"));
    AddFieldRow(paymentGrid, QStringLiteral("LblMaksupaiva"), QStringLiteral("Maksupäivä"), EditMaksupaiva);
    EditKirjauspaiva = MakePromptDateField(paymentBox, QStringLiteral("EditKirjauspaiva"));
    AddFieldRow(paymentGrid, QStringLiteral("LblKirjauspaiva"), QStringLiteral("Kirjauspäivä"), EditKirjauspaiva);
    NumMaksettu = MakeMoneyField(paymentBox, QStringLiteral("NumMaksettu"), kFieldNumberLimit);
    AddFieldRow(paymentGrid, QStringLiteral("LblMaksettu"), QStringLiteral("Maksettu"), NumMaksettu);
    ViewLaskkass = MakeViewField(paymentBox, QStringLiteral("ViewLaskkass"), 12, true);
    ViewLaskkass->setMaximumWidth(ViewLaskkass->minimumWidth());
    AddFieldRow(paymentGrid, QStringLiteral("LblLaskkass"), QStringLiteral("Laskettu kassa-alen."), ViewLaskkass);
    ViewKorkopv = MakeViewField(paymentBox, QStringLiteral("ViewKorkopv"), 5, true);
    ViewKorkopv->setMaximumWidth(ViewKorkopv->minimumWidth());
    AddFieldRow(paymentGrid, QStringLiteral("LblKorkopv"), QStringLiteral("Korkopäiviä"), ViewKorkopv);
    ViewKorkosumma = MakeViewField(paymentBox, QStringLiteral("ViewKorkosumma"), 12, true);
    ViewKorkosumma->setMaximumWidth(ViewKorkosumma->minimumWidth());
    AddFieldRow(paymentGrid, QStringLiteral("LblKorkosumma"), QStringLiteral("Korkosumma"), ViewKorkosumma);
    ViewMaksuerotus = MakeViewField(paymentBox, QStringLiteral("ViewMaksuerotus"), 12, true);
    ViewMaksuerotus->setMaximumWidth(ViewMaksuerotus->minimumWidth());
    AddFieldRow(paymentGrid, QStringLiteral("LblMaksuerotus"), QStringLiteral("Maksueroitus"), ViewMaksuerotus);
    paymentGrid->setRowStretch(paymentGrid->rowCount(), 1);

    // Where the paid amount is booked.
    QGroupBox* bankBox = PaymentGroup(TabSivu1, QStringLiteral("GBPankkitili"),
                                      QStringLiteral("Maksettu summa kirjataan pankkitilille"));
    auto* bankLayout = new QVBoxLayout(bankBox);
    RGPankkitili = new QButtonGroup(this);
    RGPankkitili->setObjectName(QStringLiteral("RGPankkitili"));
    QStringList items;
    // An account without its text in the settings still says which it is.
    for (int account = 0; account < 4; ++account) {
        const QString text = GetBankAccountText(account);
        // Accounts count from 0 but are named from 1, so account 0 without a text reads
        // "Pankkitili 1".
        items << (text.trimmed().isEmpty() ? QStringLiteral("Pankkitili %1").arg(account + 1) : text);
    }
    items << QStringLiteral("Kassa") << QStringLiteral("Luottotappiot") << QStringLiteral("Muu kirjaustili");
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items[i], bankBox);
        button->setObjectName(QStringLiteral("RGPankkitili%1").arg(i));
        // The id is the position in the list, 0 to 6, and it is the number BankChoice returns and
        // RecordToFields looks up again.
        RGPankkitili->addButton(button, i);
        bankLayout->addWidget(button);
    }
    NumKirtili = AccountNumberField(bankBox, QStringLiteral("NumKirtili"));
    auto* otherAccount = new QHBoxLayout;
    otherAccount->setContentsMargins(20, 0, 0, 0);
    auto* otherLabel = new QLabel(QStringLiteral("Kirjaustili"), bankBox);
    otherLabel->setObjectName(QStringLiteral("LblKirtili"));
    otherLabel->setBuddy(NumKirtili);
    otherAccount->addWidget(otherLabel);
    otherAccount->addWidget(NumKirtili);
    otherAccount->addStretch(1);
    bankLayout->addLayout(otherAccount);
    bankLayout->addStretch(1);
    RGPankkitili->button(0)->setChecked(true);
    // Set directly because the first account is checked before the handler below is connected.
    NumKirtili->setEnabled(false);
    // The signal comes both for the button that goes off and for the one that comes on. This one
    // handler therefore enables the account field when item 6 is chosen and disables it when
    // another is.
    connect(RGPankkitili, &QButtonGroup::idToggled, this, [this](int id, bool checked) {
        if (id == kOtherAccountItem)
            NumKirtili->setEnabled(checked);
    });

    // The booking entries.
    QGroupBox* entriesBox = PaymentGroup(TabSivu1, QStringLiteral("GBViennit"), QStringLiteral("Viennit"));
    auto* entriesGrid = new QGridLayout(entriesBox);
    NumMyynsaat = MakeMoneyField(entriesBox, QStringLiteral("NumMyynsaat"), kFieldNumberLimit);
    BtnLaske = new QPushButton(QStringLiteral("Laske"), entriesBox);
    BtnLaske->setObjectName(QStringLiteral("BtnLaske"));
    BtnLaske->setToolTip(QStringLiteral("Laske myyntisaatavat kenttä (F2)"));
    BtnLaske->setFocusPolicy(Qt::NoFocus);
    auto* receivableRow = new QWidget(entriesBox);
    auto* receivableLayout = new QHBoxLayout(receivableRow);
    receivableLayout->setContentsMargins(0, 0, 0, 0);
    receivableLayout->addWidget(NumMyynsaat);
    receivableLayout->addWidget(BtnLaske);
    receivableLayout->addStretch(1);
    AddFieldRow(entriesGrid, QStringLiteral("LblMyynsaat"), QStringLiteral("Myyntisaatavat"), receivableRow)
        ->setBuddy(NumMyynsaat);
    // The call gets the addresses of the four field members and fills them in, so those pointers
    // must not be used before it.
    AddMoneyFieldRows(
        entriesGrid, entriesBox, kFieldNumberLimit,
        {{&NumKassalen, QStringLiteral("NumKassalen"), QStringLiteral("LblKassalen"), QStringLiteral("Kassa-alennus")},
         {&NumKorko, QStringLiteral("NumKorko"), QStringLiteral("LblKorko"), QStringLiteral("Korko")},
         {&NumKurssiero, QStringLiteral("NumKurssiero"), QStringLiteral("LblKurssiero"), QStringLiteral("Kurssiero")},
         {&NumPerkulut, QStringLiteral("NumPerkulut"), QStringLiteral("LblPerkulut"), QStringLiteral("Perintäkulut")}});
    NumMuutili = AccountNumberField(entriesBox, QStringLiteral("NumMuutili"));
    AddFieldRow(entriesGrid, QStringLiteral("LblMuutili"), QStringLiteral("Muu tili"), NumMuutili);
    NumMuusumma = MakeMoneyField(entriesBox, QStringLiteral("NumMuusumma"), kFieldNumberLimit);
    AddFieldRow(entriesGrid, QStringLiteral("LblMuusumma"), QStringLiteral("Muu tilin summa"), NumMuusumma);
    ViewAvoin = MakeViewField(entriesBox, QStringLiteral("ViewAvoin"), 12, true);
    ViewAvoin->setFixedWidth(NumMuusumma->width());
    AddFieldRow(entriesGrid, QStringLiteral("LblAvoin"), QStringLiteral("Lasku jää avoimeksi"), ViewAvoin);
    ViewVienero = MakeViewField(entriesBox, QStringLiteral("ViewVienero"), 12, true);
    ViewVienero->setFixedWidth(NumMuusumma->width());
    AddFieldRow(entriesGrid, QStringLiteral("LblVienero"), QStringLiteral("Vientien erotus"), ViewVienero);
    entriesGrid->setRowStretch(entriesGrid->rowCount(), 1);

    page->addWidget(invoiceBox, 0, 0);
    page->addWidget(paymentBox, 0, 1);
    page->addWidget(bankBox, 1, 0);
    page->addWidget(entriesBox, 1, 1);
    page->setColumnStretch(0, 1);
    page->setColumnStretch(1, 1);

    // The popup menu's own commands.
    QAction* computeItem =
        AddPopupCommand(QStringLiteral("&Laske myyntisaatavat kenttä"), QStringLiteral("MenuLaske"), Qt::Key_F2);
    QAction* pickItem = AddPopupCommand(QStringLiteral("&Valitse kenttään"), QStringLiteral("MenuValitse"), Qt::Key_F5);
    PopupForm->insertSeparator(MenuEsc);
    connect(computeItem, &QAction::triggered, this, [this] { MenuLaskeClick(); });
    // F5 acts only while the reference field has the focus. The button works from any field, since
    // SBPankkiviiteClick moves the focus there itself.
    connect(pickItem, &QAction::triggered, this, [this] {
        if (EditPankkiviite->hasFocus())
            SBPankkiviiteClick();
    });
    connect(BtnLaske, &QPushButton::clicked, this, [this] { MenuLaskeClick(); });
    connect(SBPankkiviite, &QToolButton::clicked, this, [this] { SBPankkiviiteClick(); });

    // The signal comes on Enter as well as on leaving, so it can arrive without new text. The
    // reference and number handlers therefore compare with the value they last handled.
    connect(EditPankkiviite, &QLineEdit::editingFinished, this, [this] { EditPankkiviiteExit(); });
    connect(NumLaskuno, &QLineEdit::editingFinished, this, [this] { NumLaskunoExit(); });
    connect(EditMaksupaiva->Edit(), &QLineEdit::editingFinished, this, [this] { EditMaksupaivaExit(); });
    connect(EditKirjauspaiva->Edit(), &QLineEdit::editingFinished, this,
            [this] { entry_.SetBookingDate(DayNumberOfField(EditKirjauspaiva)); });
    connect(NumMaksettu, &QLineEdit::editingFinished, this, [this] { NumMaksettuAfterExit(); });
    // The six entry fields share one handler. The pointer is captured by value, as the loop
    // variable is gone when the signal comes.
    for (NumberEdit* field : {NumMyynsaat, NumKassalen, NumKorko, NumKurssiero, NumPerkulut, NumMuusumma})
        connect(field, &QLineEdit::editingFinished, this, [this, field] { NumMyynsaatAfterExit(field); });

    // Must follow the building of the fields and the button group, since it writes to them. It
    // also leaves the new window unmodified.
    ClearFields();
    resize(sizeHint());
}

TEPxMyynmaks::~TEPxMyynmaks() {
    // Done here while this window is still whole, before its members and then the base class are
    // destroyed.
    pickers_.ReleaseAll();
}

// Without an alarm the field takes the window's background and the disabled text colour, which
// sets it apart from fields that can be typed in. The palette is built anew from the window's, so
// nothing of a former alarm stays.
void TEPxMyynmaks::ColourView(QLineEdit* view, bool alarm) {
    QPalette colours = palette();
    colours.setColor(QPalette::Base, alarm ? QColor(Qt::red) : palette().color(QPalette::Window));
    colours.setColor(QPalette::Text, alarm ? QColor(Qt::black) : palette().color(QPalette::Disabled, QPalette::Text));
    view->setPalette(colours);
}

// Runs when an invoice or record is loaded or the window is cleared. ShowEntry leaves the dates
// alone, so leaving an amount does not rewrite them.
void TEPxMyynmaks::ShowDates() {
    const PaymentInvoice& invoice = entry_.Invoice();
    ViewKassapaiva->setText(DayText(invoice.cashDate));
    ViewNettopaiva->setText(DayText(invoice.netDate));
    SetFieldDayNumber(EditMaksupaiva, entry_.PaymentDate());
    SetFieldDayNumber(EditKirjauspaiva, entry_.BookingDate());
}

// Writes the whole entry to the fields, the amounts that can be typed included. A typed value must
// therefore be in entry_ before this runs, or it is overwritten. The marks of the amount fields
// are gathered in entryChanged_ first, and only ClearModified resets that.
void TEPxMyynmaks::ShowEntry() {
    // Showing a value clears its field's modified mark; the entry keeps it.
    for (const QLineEdit* field : {static_cast<QLineEdit*>(NumMaksettu), static_cast<QLineEdit*>(NumMyynsaat),
                                   static_cast<QLineEdit*>(NumKassalen), static_cast<QLineEdit*>(NumKorko),
                                   static_cast<QLineEdit*>(NumKurssiero), static_cast<QLineEdit*>(NumPerkulut),
                                   static_cast<QLineEdit*>(NumMuusumma)})
        entryChanged_ = entryChanged_ || field->isModified();
    const PaymentInvoice& invoice = entry_.Invoice();
    ViewTosite->setText(NumberText(entry_.voucher));
    ViewAsiakas->setText(invoice.customerName);
    ViewLaskusumma->setText(MoneyText(invoice.invoiceSum));
    ViewMaksumuis->setText(NumberText(invoice.reminders));
    ColourView(ViewMaksumuis, invoice.reminders != 0);
    ViewLaskkass->setText(MoneyText(entry_.ComputedCashDiscount()));
    ViewKorkopv->setText(NumberText(entry_.LateDays()));
    ViewKorkosumma->setText(MoneyText(entry_.InterestClaim()));
    NumMaksettu->SetValue(ToEuros(entry_.Paid()), true);
    NumMyynsaat->SetValue(ToEuros(entry_.Receivable()), true);
    NumKassalen->SetValue(ToEuros(entry_.CashDiscount()), true);
    NumKorko->SetValue(ToEuros(entry_.InterestEntry()), true);
    NumKurssiero->SetValue(ToEuros(entry_.ExchangeDifference()), true);
    NumPerkulut->SetValue(ToEuros(entry_.CollectionCosts()), true);
    NumMuusumma->SetValue(ToEuros(entry_.OtherSum()), true);
    ViewMaksuerotus->setText(MoneyText(entry_.PaymentDifference()));
    ViewVienero->setText(MoneyText(entry_.EntriesDifference()));
    ViewAvoin->setText(MoneyText(entry_.Open()));
    // A credit note is right when nothing is left: the sense turns round.
    const bool credit = entry_.IsCreditNote();
    ColourView(ViewMaksuerotus, (entry_.PaymentDifference() != 0) != credit);
    ColourView(ViewVienero, (entry_.EntriesDifference() != 0) != credit);
    ColourView(ViewAvoin, (entry_.Open() != 0) != credit);
}

// Starts a fresh entry for the invoice, so amounts entered for a former one are dropped; only the
// mode, the voucher number and the booking date carry over. The argument must not refer to the
// invoice inside entry_, because entry_ is replaced before the argument is read. The callers pass
// a local one.
void TEPxMyynmaks::LoadInvoice(const PaymentInvoice& invoice) {
    const PaymentEntryMode mode = entry_.Mode();
    const std::int32_t voucher = entry_.voucher;
    const std::int32_t booking = entry_.BookingDate();
    entry_ = PaymentEntry(mode);
    entry_.voucher = voucher;
    entry_.SetBookingDate(booking);
    entry_.LoadInvoice(invoice);
    EditPankkiviite->setText(invoice.reference);
    NumLaskuno->setText(NumberText(invoice.invoiceNumber));
    // Read back from the field, which cuts a text longer than its maximum length. The comparison
    // on leaving must be with what the field really holds, or the same invoice would be searched
    // for again.
    referenceOnEnter_ = EditPankkiviite->text();
    invoiceOnEnter_ = invoice.invoiceNumber;
    ShowDates();
    ShowEntry();
    UpdateCaption();
    EditMaksupaiva->Edit()->setFocus();
}

// Looks the invoice up only when the text differs from the one last handled. If none is found, the
// text is replaced by its normalised form and the entry is left as it was.
void TEPxMyynmaks::EditPankkiviiteExit() {
    const QString typed = EditPankkiviite->text();
    if (typed == referenceOnEnter_)
        return;
    // Remembered before the search, so a blank text is not handled again on the next exit.
    referenceOnEnter_ = typed;
    if (typed.trimmed().isEmpty())
        return;
    PaymentInvoice invoice;
    if (FindInvoiceByReference(typed, Settings().ReferenceMode, true, invoice, database_) == 0) {
        LoadInvoice(invoice);
        // LoadInvoice set the text from code, which clears the field's modified mark. The change
        // was the user's, so it is marked again for IsModified.
        EditPankkiviite->setModified(true);
    } else {
        EditPankkiviite->setText(NormalisedPaymentReference(typed, Settings().ReferenceMode));
        // The normalised text becomes the one to compare with; otherwise the next exit would take
        // it for a new reference.
        referenceOnEnter_ = EditPankkiviite->text();
    }
}

// A blank field, or one whose text is no number, gives 0 and is passed over, as is the number last
// handled.
void TEPxMyynmaks::NumLaskunoExit() {
    const std::int32_t number = NumLaskuno->text().trimmed().toInt();
    if (number == invoiceOnEnter_ || number == 0)
        return;
    // Set before the search, so that a number that finds nothing is not searched for again each
    // time the field is left.
    invoiceOnEnter_ = number;
    PaymentInvoice invoice;
    if (FindInvoiceByNumber(number, invoice, database_) == 0) {
        LoadInvoice(invoice);
        NumLaskuno->setModified(true);
    }
}

void TEPxMyynmaks::EditMaksupaivaExit() {
    // The entry gets the booking date from its field first, as it works on its own copy. After
    // LeavePaymentDate the field is set from the entry, so that both hold the same date again.
    entry_.SetBookingDate(DayNumberOfField(EditKirjauspaiva));
    entry_.LeavePaymentDate(DayNumberOfField(EditMaksupaiva), Settings().AllowedPaymentDelayDays);
    SetFieldDayNumber(EditKirjauspaiva, entry_.BookingDate());
    ShowEntry();
}

void TEPxMyynmaks::NumMaksettuAfterExit() {
    // The field holds euros and the entry counts in whole cents, so 12.50 is handed over as 1250.
    entry_.LeavePaid(ToCents(NumMaksettu->Value()));
    ShowEntry();
}

void TEPxMyynmaks::NumMyynsaatAfterExit(QLineEdit* field) {
    using E = PaymentEntry::Entry;
    // The cast holds because only NumberEdit fields are connected to this handler; connecting
    // another kind would break it.
    const auto* number = static_cast<NumberEdit*>(field);
    // NumMyynsaat has no branch of its own and keeps this starting value. A further field
    // connected here needs a branch, or its amount would be booked as the receivable.
    E kind = E::Receivable;
    if (field == NumKassalen)
        kind = E::CashDiscount;
    else if (field == NumKorko)
        kind = E::Interest;
    else if (field == NumKurssiero)
        kind = E::ExchangeDifference;
    else if (field == NumPerkulut)
        kind = E::CollectionCosts;
    else if (field == NumMuusumma)
        kind = E::OtherSum;
    entry_.LeaveEntry(kind, ToCents(number->Value()));
    ShowEntry();
}

void TEPxMyynmaks::MenuLaskeClick() {
    entry_.ComputeReceivable();
    ShowEntry();
}

// Opens the receivables list to pick an invoice from. The list is kept under its pick code, so a
// second click shows and raises the same window instead of making another.
void TEPxMyynmaks::SBPankkiviiteClick() {
    EditPankkiviite->setFocus();
    QWidget* picker = pickers_.Get(kPickReceivable);
    if (picker == nullptr) {
        try {
            auto* receivables = new TLPxMyynsaat(this, database_);
            receivables->SetPickerMode();
            picker = receivables;
        } catch (const std::exception& error) {
            // A failure while the list is being made is only logged. No picker has been kept at
            // this point, so the next click tries again.
            qCWarning(lcSales) << "opening the receivables to pick from:" << error.what();
            return;
        }
        pickers_.Keep(kPickReceivable, picker);
    }
    picker->show();
    picker->raise();
}

// Takes the invoice on the picker's current line. If the key or the invoice cannot be read the
// entry stays as it was, and the picker is released in either case.
void TEPxMyynmaks::PickAccepted(int pickCode) {
    if (pickCode != kPickReceivable)
        return;
    if (auto* receivables = qobject_cast<TLPxMyynsaat*>(pickers_.Get(kPickReceivable))) {
        SalesKeyRecord key;
        PaymentInvoice invoice;
        // The order of the tests matters: the key is filled by the first call and used by the
        // second.
        if (receivables->ReadCurrentKey(&key) == 0 && LoadPaymentInvoice(key, invoice, database_) == 0) {
            LoadInvoice(invoice);
            EditPankkiviite->setModified(true);
        }
    }
    // Comes last because it releases the picker, from which the key is read above.
    ChildClosed(pickCode);
}

void TEPxMyynmaks::ChildClosed(int windowId) {
    if (windowId == kPickReceivable)
        pickers_.Release(windowId);
}

std::uint8_t TEPxMyynmaks::BankChoice() const {
    // checkedId gives -1 when no button is checked. Raising it to 0, the first bank account, must
    // come before the cast, which would turn -1 into 255.
    return static_cast<std::uint8_t>(std::max(0, RGPankkitili->checkedId()));
}

// Checks the payment and goes on to the base class's save only when nothing was refused. Moving
// the focus on makes the field being edited run its exit handler, without which its last value
// would be missing from the entry that is checked.
void TEPxMyynmaks::BtnTaltClick(QObject* sender) {
    // Pending exit handlers run first.
    focusNextChild();
    // The account button and the account numbers have no exit handlers that update entry_, so they
    // are collected here before CheckSave looks at it.
    entry_.account = BankChoice();
    // The typed account counts only with item 6. For another choice it is 0, even if the disabled
    // field still holds a number.
    entry_.otherDebitAccount = entry_.account == kOtherAccountItem ? NumKirtili->text().trimmed().toInt() : 0;
    entry_.otherCreditAccount = NumMuutili->text().trimmed().toInt();
    entry_.SetBookingDate(DayNumberOfField(EditKirjauspaiva));
    const std::int32_t invoice = entry_.Invoice().invoiceNumber;
    // A changed row does not count against itself.
    const bool entered = InvoiceEntered && InvoiceEntered(invoice, NewMode == 1 ? 0 : entry_.voucher);
    const int refused = entry_.CheckSave(entered, Settings().ReferenceMode);
    // Shown before the result is looked at, so that whatever the check changed in the entry is
    // visible after a refusal too.
    ShowEntry();
    if (refused != 0)
        return;
    TVEKEditdb::BtnTaltClick(sender);
}

// Fills the window from a stored payment. The entry is built anew with the same mode, and unlike
// in LoadInvoice neither the voucher number nor the booking date of the former entry is carried
// over by hand.
void TEPxMyynmaks::RecordToFields(const InvoicePaymentRecord& record) {
    entry_ = PaymentEntry(entry_.Mode());
    entry_.LoadRecord(record, OpenInvoiceKind(record.Laskuno, database_));
    EditPankkiviite->setText(entry_.Invoice().reference);
    NumLaskuno->setText(NumberText(record.Laskuno));
    referenceOnEnter_ = EditPankkiviite->text();
    invoiceOnEnter_ = record.Laskuno;
    // A stored choice outside 0 to 6 has no button; the lookup then gives null and the checked
    // button stays as it was.
    if (QAbstractButton* button = RGPankkitili->button(record.Pankkitili))
        button->setChecked(true);
    // Taken from the buttons and not from the record, so that a stored choice without a button
    // does not make the window count as modified.
    bankAtLoad_ = RGPankkitili->checkedId();
    NumKirtili->setText(NumberText(record.Muudebettili));
    NumMuutili->setText(NumberText(record.Muukredittili));
    ShowDates();
    ShowEntry();
    UpdateCaption();
}

// Fills the record from entry_, to which the fields have already given their amounts and dates;
// only the account choices are read from the widgets here. Returns 1 when no voucher could be
// taken, and the record is filled even then.
int TEPxMyynmaks::FieldsToRecord(InvoicePaymentRecord& record) {
    entry_.account = BankChoice();
    entry_.otherDebitAccount = entry_.account == kOtherAccountItem ? NumKirtili->text().trimmed().toInt() : 0;
    entry_.otherCreditAccount = NumMuutili->text().trimmed().toInt();
    record = entry_.ToRecord();
    if (TakePaymentVoucher(record) != 0)
        return 1;
    // The voucher is settled on the record, so it is copied back to keep the entry and the record
    // under the same number.
    entry_.voucher = record.Tosite;
    return 0;
}

// Returns the window to an empty payment with the first bank account chosen. The entry is replaced
// first, because ShowDates and ShowEntry fill the fields from it.
std::uint8_t TEPxMyynmaks::ClearFields() {
    entry_ = PaymentEntry(entry_.Mode());
    for (QLineEdit* field : {EditPankkiviite, NumLaskuno, NumKirtili, NumMuutili})
        field->clear();
    SetFieldDayNumber(EditMaksupaiva, 0);
    SetFieldDayNumber(EditKirjauspaiva, 0);
    referenceOnEnter_.clear();
    invoiceOnEnter_ = 0;
    RGPankkitili->button(0)->setChecked(true);
    bankAtLoad_ = 0;
    ShowDates();
    ShowEntry();
    // Must follow ShowEntry, which gathers the marks of the amount fields in entryChanged_. The
    // other way round, a cleared window could still count as modified.
    ClearModified();
    UpdateCaption();
    return 1;
}

// A change can show in three places: the mark of a field, entryChanged_ for amounts whose mark
// ShowEntry has since cleared, and a bank choice that differs from the one remembered.
std::uint8_t TEPxMyynmaks::IsModified() {
    for (const QLineEdit* field :
         {EditPankkiviite, NumLaskuno, static_cast<QLineEdit*>(EditMaksupaiva->Edit()),
          static_cast<QLineEdit*>(EditKirjauspaiva->Edit()), static_cast<QLineEdit*>(NumMaksettu), NumKirtili,
          static_cast<QLineEdit*>(NumMyynsaat), static_cast<QLineEdit*>(NumKassalen), static_cast<QLineEdit*>(NumKorko),
          static_cast<QLineEdit*>(NumKurssiero), static_cast<QLineEdit*>(NumPerkulut), NumMuutili,
          static_cast<QLineEdit*>(NumMuusumma)})
        if (field->isModified())
            return 1;
    // The conditional operator binds last, so the 1 or 0 is chosen by both tests together.
    return entryChanged_ || RGPankkitili->checkedId() != bankAtLoad_ ? 1 : 0;
}

std::uint8_t TEPxMyynmaks::ValidateFields() {
    // The save's own checks (CheckSave) have asked and refused before this.
    return 1;
}

// Goes through the same thirteen fields as IsModified. A new input field must be added to both
// lists, or it is either never noticed or stays marked.
void TEPxMyynmaks::ClearModified() {
    for (QLineEdit* field : {EditPankkiviite, NumLaskuno, static_cast<QLineEdit*>(EditMaksupaiva->Edit()),
                             static_cast<QLineEdit*>(EditKirjauspaiva->Edit()), static_cast<QLineEdit*>(NumMaksettu),
                             NumKirtili, static_cast<QLineEdit*>(NumMyynsaat), static_cast<QLineEdit*>(NumKassalen),
                             static_cast<QLineEdit*>(NumKorko), static_cast<QLineEdit*>(NumKurssiero),
                             static_cast<QLineEdit*>(NumPerkulut), NumMuutili, static_cast<QLineEdit*>(NumMuusumma)})
        field->setModified(false);
    entryChanged_ = false;
    // The present choice becomes the one that later changes are measured against.
    bankAtLoad_ = RGPankkitili->checkedId();
}

void TEPxMyynmaks::FocusFirstField() {
    EditPankkiviite->setFocus();
}

void TEPxMyynmaks::UpdateCaption() {
    QString caption = QStringLiteral("Laskun maksu : ");
    const PaymentInvoice& invoice = entry_.Invoice();
    // Number 0 means that no invoice is loaded, and the caption is then the bare heading. Invoice
    // 1042 gives "Laskun maksu : 1042 " followed by the customer's name.
    if (invoice.invoiceNumber != 0)
        caption += QString::number(invoice.invoiceNumber) + QLatin1Char(' ') + invoice.customerName;
    setWindowTitle(caption);
}

} // namespace orvel
