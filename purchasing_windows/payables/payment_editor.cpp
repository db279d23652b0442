/*
 * Edits one planned payment of a purchase invoice: the row is shown in fields, the amounts are
 * calculated in cents, and FieldsToObject writes the fields back to the row. An invoice number
 * typed or picked ends in FillFromKeyRow, which refuses a second waiting payment, fills the row
 * and redraws the form. Leaving an amount field runs RecalcPayables, which reads the fields,
 * calculates and shows the result. The open amount and the difference have no input field:
 * ShowEntries keeps them in the row, so it must run before they are stored. Pickers report back
 * through PickAccepted with their pick code.
 */
#include "purchasing_windows/payables/payment_editor.h"

#include "core/bank_accounts.h"
#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/purchases/payment_objects.h"
#include "data/purchases/purchase_records.h"
#include "data/registers/register_objects_finance.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "purchasing/payables/payable_lookup.h"
#include "purchasing/purchasing_logging.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/picker_factory.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <array>

namespace orvel {

namespace {

// The button id of "Muu kredit tili": the four bank accounts have 0 to 3 and "Kassa" 4. It must
// follow the order in which BuildBankBox lists the accounts.
constexpr int kOtherCreditAccountItem = 5;
// The message types of the choices "Viitenumero", "Laskun tiedot", "70
// merkin vapaa viesti" and "Veroviesti".
constexpr std::array<std::int16_t, 4> kMessageTypes{1, 2, 5, 7};
// The longest message line in characters; two such lines make the 70 of the free message.
constexpr int kWideMessage = 35;

// The mask has one 9 for each digit, so 5 digits give "99999". The width is measured for two
// digits more, plus 12 pixels for the frame.
QLineEdit* PaymentDigitsField(QWidget* parent, const QString& name, int digits) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(name);
    SetPictureMask(field, QString(digits, QLatin1Char('9')));
    field->setFixedWidth(field->fontMetrics().horizontalAdvance(QString(digits + 2, QLatin1Char('0'))) + 12);
    return field;
}

QToolButton* PaymentPickButton(QWidget* parent, const QString& name, const QString& tip) {
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setText(QStringLiteral("…"));
    button->setToolTip(tip);
    // Without focus of its own the button leaves the cursor in the field, so a click on it does
    // not count as leaving the field.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

// Adding the two widgets to the layout makes the new row widget their parent, in place of the
// group box they were created in.
QWidget* PaymentFieldWithButton(QWidget* parent, QWidget* field, QToolButton* button) {
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(field);
    layout->addWidget(button);
    layout->addStretch(1);
    return row;
}

// An amount that is zero at two decimals gives an empty text, so an empty view means zero and not
// a missing value.
QString PlannedPaymentMoneyText(double value) {
    return IsZeroAt(value, 2) ? QString() : ShowNumberText(value, 2);
}

QString PlannedPaymentDayText(std::int32_t day) {
    return day == 0 ? QString() : DayNumberToDate(day).toString(QStringLiteral("d.M.yyyy"));
}

// The empty text shown for 0 is read back as 0 by toInt, so an unset number survives the way to
// the field and back.
QString PlannedPaymentNumberText(std::int32_t value) {
    return value == 0 ? QString() : QString::number(value);
}

// Zero shows as nothing; a value that is not zero on a red ground.
void ColourPaymentBalanceView(QLineEdit* view, double value) {
    // Both colours are set on each call, the plain ones taken from the application's palette, so a
    // view that was red returns to normal when its value becomes zero.
    QPalette colours = view->palette();
    const bool alarm = !IsZeroAt(value, 2);
    const QPalette standard = QApplication::palette(view);
    colours.setColor(QPalette::Base, alarm ? QColor(Qt::red) : standard.color(QPalette::Window));
    colours.setColor(QPalette::Text, alarm ? QColor(Qt::black) : QColor(Qt::gray));
    view->setPalette(colours);
}

} // namespace

TUIE3Ostolama::TUIE3Ostolama(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* record, PayablesPicker picker,
                             TVEK1Database* older)
    : TVEK3Editdb(ownerList, newMode, record), picker_(std::move(picker)), older_(older) {
    setObjectName(QStringLiteral("TUIE3Ostolama"));
    PageForm->setTabText(0, QStringLiteral("Maksusuoritus"));
    auto* page = new QGridLayout(TabSivu1);
    page->setHorizontalSpacing(12);

    QGroupBox* invoiceBox = BuildInvoiceBox();
    QGroupBox* entriesBox = BuildEntriesBox();
    QGroupBox* bankBox = BuildBankBox();
    QGroupBox* messageBox = BuildMessageBox();
    page->addWidget(invoiceBox, 0, 0);
    page->addWidget(entriesBox, 0, 1);
    page->addWidget(bankBox, 1, 0);
    page->addWidget(messageBox, 1, 1);
    AddPopupCommands();
    // Connects to the widgets created by the four Build methods, so it must come after them.
    ConnectFields();

    ResetRecord(1);
    // A button that does not change sends no toggle, so the credit account field is enabled or
    // disabled here directly.
    RGPankkitiliExit();
    NumLaskunum->setFocus();
    FitToControls(entriesBox, messageBox, 16, 30);
}

QGroupBox* TUIE3Ostolama::BuildInvoiceBox() {
    auto* invoiceBox = new QGroupBox(QStringLiteral("Lasku"), TabSivu1);
    invoiceBox->setObjectName(QStringLiteral("GBLasku"));
    auto* invoice = new QGridLayout(invoiceBox);
    NumLaskunum = PaymentDigitsField(invoiceBox, QStringLiteral("NumLaskunum"), 6);
    SBLaskunum =
        PaymentPickButton(invoiceBox, QStringLiteral("SBLaskunum"), QStringLiteral("Valitse ostoveloista (F5)"));
    // AddFieldRow gets the wrapper that holds the field and its button, so the label's buddy is
    // set to the number field by hand. The other rows with a button do the same.
    AddFieldRow(invoice, QStringLiteral("LblLaskunum"), QStringLiteral("Laskunumero"),
                PaymentFieldWithButton(invoiceBox, NumLaskunum, SBLaskunum))
        ->setBuddy(NumLaskunum);
    ViewTosite = MakeViewField(invoiceBox, QStringLiteral("ViewTosite"), 8, true);
    AddFieldRow(invoice, QStringLiteral("LblTosite"), QStringLiteral("Tosite"), ViewTosite);
    ViewToimittaja = MakeViewField(invoiceBox, QStringLiteral("ViewToimittaja"), 30, false);
    AddFieldRow(invoice, QStringLiteral("LblToimittaja"), QStringLiteral("Toimittaja"), ViewToimittaja);
    ViewToimlasku = MakeViewField(invoiceBox, QStringLiteral("ViewToimlasku"), 12, false);
    AddFieldRow(invoice, QStringLiteral("LblToimlasku"), QStringLiteral("Toimittajan lasku"), ViewToimlasku);
    ViewLaskusumma = MakeViewField(invoiceBox, QStringLiteral("ViewLaskusumma"), 12, true);
    AddFieldRow(invoice, QStringLiteral("LblLaskusumma"), QStringLiteral("Laskusumma"), ViewLaskusumma);
    ViewKassaalen = MakeViewField(invoiceBox, QStringLiteral("ViewKassaalen"), 12, true);
    AddFieldRow(invoice, QStringLiteral("LblKassaalenLask"), QStringLiteral("Lask. kassa-alen"), ViewKassaalen);
    ViewMaksettu = MakeViewField(invoiceBox, QStringLiteral("ViewMaksettu"), 12, true);
    AddFieldRow(invoice, QStringLiteral("LblMaksettu"), QStringLiteral("Maksettu"), ViewMaksettu);
    ViewLaskupaiva = MakeViewField(invoiceBox, QStringLiteral("ViewLaskupaiva"), 10, false);
    AddFieldRow(invoice, QStringLiteral("LblLaskupaiva"), QStringLiteral("Laskupäivä"), ViewLaskupaiva);
    ViewKassapaiva = MakeViewField(invoiceBox, QStringLiteral("ViewKassapaiva"), 10, false);
    AddFieldRow(invoice, QStringLiteral("LblKassapaiva"), QStringLiteral("Kassapäivä"), ViewKassapaiva);
    ViewNettopaiva = MakeViewField(invoiceBox, QStringLiteral("ViewNettopaiva"), 10, false);
    AddFieldRow(invoice, QStringLiteral("LblNettopaiva"), QStringLiteral("Nettopäivä"), ViewNettopaiva);
    // An empty last row takes the spare height, so the fields stay together at the top when the
    // box grows.
    invoice->setRowStretch(invoice->rowCount(), 1);
    return invoiceBox;
}

QGroupBox* TUIE3Ostolama::BuildEntriesBox() {
    auto* entriesBox = new QGroupBox(QStringLiteral("Maksu"), TabSivu1);
    entriesBox->setObjectName(QStringLiteral("GBMaksu"));
    auto* entries = new QGridLayout(entriesBox);
    DateMaksupaiva = MakePromptDateField(entriesBox, QStringLiteral("DateMaksupaiva"));
    AddFieldRow(entries, QStringLiteral("LblMaksupaiva"), QStringLiteral("Maksupäivä"), DateMaksupaiva);
    // The table passes the addresses of the member pointers, and this call is what sets them. It
    // must run before ConnectFields or ShowEntries uses the amount fields.
    AddMoneyFieldRows(
        entries, entriesBox, kFieldNumberLimit,
        {{&NumMaksetaan, QStringLiteral("NumMaksetaan"), QStringLiteral("LblMaksetaan"), QStringLiteral("Maksetaan")},
         {&NumKassaalen, QStringLiteral("NumKassaalen"), QStringLiteral("LblKassaalen"),
          QStringLiteral("Kassa-alennus")},
         {&NumKorko, QStringLiteral("NumKorko"), QStringLiteral("LblKorko"), QStringLiteral("Korko")},
         {&NumKurssiero, QStringLiteral("NumKurssiero"), QStringLiteral("LblKurssiero"), QStringLiteral("Kurssiero")},
         {&NumPerinta, QStringLiteral("NumPerinta"), QStringLiteral("LblPerinta"), QStringLiteral("Perintäkulut")}});
    NumDebettili = PaymentDigitsField(entriesBox, QStringLiteral("NumDebettili"), 5);
    SBDebettili = PaymentPickButton(entriesBox, QStringLiteral("SBDebettili"), QStringLiteral("Valitse tili (F5)"));
    AddFieldRow(entries, QStringLiteral("LblDebettili"), QStringLiteral("Muu tili"),
                PaymentFieldWithButton(entriesBox, NumDebettili, SBDebettili))
        ->setBuddy(NumDebettili);
    NumMuusumma = MakeMoneyField(entriesBox, QStringLiteral("NumMuusumma"), kFieldNumberLimit);
    AddFieldRow(entries, QStringLiteral("LblMuusumma"), QStringLiteral("Muu tilin summa"), NumMuusumma);
    NumOstovelat = MakeMoneyField(entriesBox, QStringLiteral("NumOstovelat"), kFieldNumberLimit);
    SBLaskostovelk =
        PaymentPickButton(entriesBox, QStringLiteral("SBLaskostovelk"), QStringLiteral("Laske ostovelat kenttä (F2)"));
    // Replaces the "…" from PaymentPickButton, as this button calculates and opens no picker.
    SBLaskostovelk->setText(QStringLiteral("="));
    AddFieldRow(entries, QStringLiteral("LblOstovelat"), QStringLiteral("Ostovelat"),
                PaymentFieldWithButton(entriesBox, NumOstovelat, SBLaskostovelk))
        ->setBuddy(NumOstovelat);
    ViewAvoin = MakeViewField(entriesBox, QStringLiteral("ViewAvoin"), 13, true);
    AddFieldRow(entries, QStringLiteral("LblAvoin"), QStringLiteral("Jää avoimeksi"), ViewAvoin);
    ViewErotus = MakeViewField(entriesBox, QStringLiteral("ViewErotus"), 13, true);
    AddFieldRow(entries, QStringLiteral("LblErotus"), QStringLiteral("Vientien erotus"), ViewErotus);
    entries->setRowStretch(entries->rowCount(), 1);
    return entriesBox;
}

QGroupBox* TUIE3Ostolama::BuildBankBox() {
    auto* bankBox = new QGroupBox(QStringLiteral("Maksetaan tililtä"), TabSivu1);
    bankBox->setObjectName(QStringLiteral("GBPankkitili"));
    auto* bank = new QVBoxLayout(bankBox);
    RGPankkitili = new QButtonGroup(this);
    RGPankkitili->setObjectName(QStringLiteral("RGPankkitili"));
    QStringList accounts;
    // An account without its text in the settings still says which it is.
    for (int account = 0; account < 4; ++account) {
        const QString text = GetBankAccountText(account);
        accounts << (text.isEmpty() ? QStringLiteral("Pankkitili %1").arg(account + 1) : text);
    }
    // Their places in the list, 4 and 5, become the button ids, and the ids are stored in the row
    // as PANKKITILI. Inserting or moving an account here changes the meaning of stored rows.
    accounts << QStringLiteral("Kassa") << QStringLiteral("Muu kredit tili");
    for (int i = 0; i < accounts.size(); ++i) {
        auto* button = new QRadioButton(accounts[i], bankBox);
        button->setObjectName(QStringLiteral("RGPankkitili%1").arg(i));
        RGPankkitili->addButton(button, i);
        bank->addWidget(button);
    }
    NumKredittili = PaymentDigitsField(bankBox, QStringLiteral("NumKredittili"), 5);
    SBKredittili = PaymentPickButton(bankBox, QStringLiteral("SBKredittili"), QStringLiteral("Valitse tili (F5)"));
    auto* creditRow = new QHBoxLayout;
    creditRow->setContentsMargins(20, 0, 0, 0);
    auto* creditLabel = new QLabel(QStringLiteral("Kredit tili"), bankBox);
    creditLabel->setObjectName(QStringLiteral("LblKredittili"));
    creditLabel->setBuddy(NumKredittili);
    creditRow->addWidget(creditLabel);
    creditRow->addWidget(NumKredittili);
    creditRow->addWidget(SBKredittili);
    creditRow->addStretch(1);
    bank->addLayout(creditRow);
    bank->addStretch(1);
    return bankBox;
}

QGroupBox* TUIE3Ostolama::BuildMessageBox() {
    auto* messageBox = new QGroupBox(QStringLiteral("Viestityyppi"), TabSivu1);
    messageBox->setObjectName(QStringLiteral("GBViestityyppi"));
    auto* message = new QVBoxLayout(messageBox);
    RGViestityyppi = new QButtonGroup(this);
    RGViestityyppi->setObjectName(QStringLiteral("RGViestityyppi"));
    // The position in this list is the button id and also the index into kMessageTypes, so both
    // must keep the same order.
    const QStringList types{QStringLiteral("Viitenumero"), QStringLiteral("Laskun tiedot"),
                            QStringLiteral("70 merkin vapaa viesti"), QStringLiteral("Veroviesti")};
    for (int i = 0; i < types.size(); ++i) {
        auto* button = new QRadioButton(types[i], messageBox);
        button->setObjectName(QStringLiteral("RGViestityyppi%1").arg(i));
        RGViestityyppi->addButton(button, i);
        message->addWidget(button);
    }
    auto* textLabel = new QLabel(QStringLiteral("Viesti"), messageBox);
    textLabel->setObjectName(QStringLiteral("LblViesti"));
    EditViesti1 = new QLineEdit(messageBox);
    EditViesti1->setObjectName(QStringLiteral("EditViesti1"));
    EditViesti2 = new QLineEdit(messageBox);
    EditViesti2->setObjectName(QStringLiteral("EditViesti2"));
    // The width is set for the longest line once; ApplyMessageRules later changes only the length
    // allowed, so the fields do not change size with the message type.
    for (QLineEdit* text : {EditViesti1, EditViesti2}) {
        text->setMaxLength(kWideMessage);
        text->setMinimumWidth(text->fontMetrics().horizontalAdvance(QString(kWideMessage, QLatin1Char('n'))));
    }
    textLabel->setBuddy(EditViesti1);
    message->addWidget(textLabel);
    message->addWidget(EditViesti1);
    message->addWidget(EditViesti2);
    message->addStretch(1);
    return messageBox;
}

// F2 recalculates wherever the cursor is. F5 depends on the focus: the invoice field opens the
// payables picker, the two account fields open the account picker, and elsewhere it does nothing.
void TUIE3Ostolama::AddPopupCommands() {
    QAction* computeItem =
        AddPopupCommand(QStringLiteral("&Laske ostovelat kenttä"), QStringLiteral("MenuF2"), Qt::Key_F2);
    QAction* pickItem = AddPopupCommand(QStringLiteral("&Valitse kenttään"), QStringLiteral("MenuF5"), Qt::Key_F5);
    PopupForm->insertSeparator(MenuEsc);
    connect(computeItem, &QAction::triggered, this, [this] { RecalcPayables(); });
    connect(pickItem, &QAction::triggered, this, [this] {
        if (NumLaskunum->hasFocus())
            OpenPayablesPicker();
        else if (NumDebettili->hasFocus() || NumKredittili->hasFocus())
            OpenAccountPicker(NumDebettili->hasFocus() ? NumDebettili : NumKredittili);
    });
}

void TUIE3Ostolama::ConnectFields() {
    connect(SBLaskunum, &QToolButton::clicked, this, [this] { OpenPayablesPicker(); });
    connect(SBDebettili, &QToolButton::clicked, this, [this] { OpenAccountPicker(NumDebettili); });
    connect(SBKredittili, &QToolButton::clicked, this, [this] { OpenAccountPicker(NumKredittili); });
    connect(SBLaskostovelk, &QToolButton::clicked, this, [this] { RecalcPayables(); });
    connect(NumLaskunum, &QLineEdit::editingFinished, this, [this] { NumLaskunumAfterExit(); });
    // NumOstovelat is left out on purpose of this loop: leaving it starts no recalculation, so a
    // payables amount typed by hand stands, and BtnTaltClick measures the difference with it.
    for (NumberEdit* amount : {NumMaksetaan, NumKassaalen, NumKorko, NumKurssiero, NumPerinta, NumMuusumma})
        connect(amount, &QLineEdit::editingFinished, this, [this] { RecalcPayables(); });
    // A change of choice sends two toggles, one for the button released and one for the button
    // checked; only the second is acted on. The message types below work the same way.
    connect(RGPankkitili, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RGPankkitiliExit();
    });
    connect(RGViestityyppi, &QButtonGroup::idToggled, this, [this](int, bool checked) {
        if (checked)
            RGViestityyppiExit();
    });
}

TUIE3Ostolama::~TUIE3Ostolama() {
    pickers_.ReleaseAll();
}

// The cast is not checked, so the record given to the constructor must be a DO3Ostolama.
DO3Ostolama* TUIE3Ostolama::Row() const {
    return static_cast<DO3Ostolama*>(GetRecordObject());
}

// Starts from the row and lays the seven typed amounts over it, so whatever has no input field
// here, such as the open amount and the difference, keeps the row's value until it is
// recalculated.
PlannedPaymentEntries TUIE3Ostolama::Entries() const {
    PlannedPaymentEntries e = PlannedPaymentEntries::Of(*Row());
    e.paid = ToCents(NumMaksetaan->Value());
    e.cashDiscount = ToCents(NumKassaalen->Value());
    e.interest = ToCents(NumKorko->Value());
    e.exchangeDifference = ToCents(NumKurssiero->Value());
    e.collectionCosts = ToCents(NumPerinta->Value());
    e.otherSum = ToCents(NumMuusumma->Value());
    e.payables = ToCents(NumOstovelat->Value());
    return e;
}

// Writes a whole set of entries to the screen. The row itself gets only the open amount and the
// difference; the other amounts reach it in FieldsToObject.
void TUIE3Ostolama::ShowEntries(const PlannedPaymentEntries& e) {
    NumMaksetaan->SetValue(ToEuros(e.paid), true);
    NumKassaalen->SetValue(ToEuros(e.cashDiscount), true);
    NumKorko->SetValue(ToEuros(e.interest), true);
    NumKurssiero->SetValue(ToEuros(e.exchangeDifference), true);
    NumPerinta->SetValue(ToEuros(e.collectionCosts), true);
    NumMuusumma->SetValue(ToEuros(e.otherSum), true);
    NumOstovelat->SetValue(ToEuros(e.payables), true);
    ViewAvoin->setText(PlannedPaymentMoneyText(ToEuros(e.open)));
    ViewErotus->setText(PlannedPaymentMoneyText(ToEuros(e.difference)));
    ColourPaymentBalanceView(ViewAvoin, ToEuros(e.open));
    ColourPaymentBalanceView(ViewErotus, ToEuros(e.difference));
    // The object keeps what was computed last, as the views show it.
    Row()->AVOIMENA = ToEuros(e.open);
    Row()->EROTUS = ToEuros(e.difference);
}

void TUIE3Ostolama::RecalcPayables() {
    // The mark is read before ShowEntries rewrites the field and is put back below, so
    // recalculating does not lose the fact that the user typed there.
    const bool modified = NumOstovelat->isModified();
    PlannedPaymentEntries e = Entries();
    // The qualifier is needed: inside the class the plain name finds this method, which takes no
    // entries.
    orvel::RecalcPayables(e);
    ShowEntries(e);
    // A calculated amount that differs from the stored one also counts as a change. With 100.00 in
    // the row and 90.00 calculated, IsModified returns 1 though nobody typed in the field.
    NumOstovelat->setModified(modified || e.payables != ToCents(Row()->OSTOVELKA));
}

// Gives -1 when no button is checked, so callers must test for a negative value before using it as
// an index.
int TUIE3Ostolama::MessageChoice() const {
    return RGViestityyppi->checkedId();
}

// Sets how long the first line may be and whether the second is in use. Shortening the limit cuts
// a text already in the field: going from the free message to "Viitenumero" leaves at most 20 of
// 35 characters. A choice of -1 leaves the limits as they were.
void TUIE3Ostolama::ApplyMessageRules(int choice) {
    switch (choice) {
    case 0:
        EditViesti1->setMaxLength(20);
        EditViesti2->setEnabled(false);
        break;
    case 1:
        EditViesti1->setMaxLength(31);
        EditViesti2->setEnabled(false);
        break;
    case 2:
        EditViesti1->setMaxLength(kWideMessage);
        EditViesti2->setEnabled(true);
        break;
    case 3:
        EditViesti1->setMaxLength(20);
        EditViesti2->setEnabled(true);
        break;
    default:
        break;
    }
}

void TUIE3Ostolama::RGViestityyppiExit() {
    const int choice = MessageChoice();
    // The same choice again changes nothing, so the rules are applied once for each change.
    if (choice == messageChoiceShown_)
        return;
    messageChoiceShown_ = choice;
    ApplyMessageRules(choice);
}

// Only the enabled state changes. An account number already typed stays in the field, and
// FieldsToObject stores it whichever account is chosen.
void TUIE3Ostolama::RGPankkitiliExit() {
    const bool other = RGPankkitili->checkedId() == kOtherCreditAccountItem;
    NumKredittili->setEnabled(other);
    SBKredittili->setEnabled(other);
}

void TUIE3Ostolama::ObjectToFields() {
    const DO3Ostolama& row = *Row();
    ViewTosite->setText(PlannedPaymentNumberText(row.TOSITE));
    ViewToimittaja->setText(row.TOIMITTANIMI1);
    ViewToimlasku->setText(row.TOIMLASKUNO);
    ViewLaskusumma->setText(PlannedPaymentMoneyText(row.LASKUSUMMA));
    ViewKassaalen->setText(PlannedPaymentMoneyText(row.LASKUKASSAALEN));
    // What has been paid is derived from what is still payable: an invoice of 500.00 with 120.00
    // payable shows 380.00.
    ViewMaksettu->setText(PlannedPaymentMoneyText(row.LASKUSUMMA - row.MAKSETTAVA));
    ViewLaskupaiva->setText(PlannedPaymentDayText(row.LASKUPAIVA));
    ViewKassapaiva->setText(PlannedPaymentDayText(row.KASSAPAIVA));
    ViewNettopaiva->setText(PlannedPaymentDayText(row.NETTOPAIVA));
    NumLaskunum->setText(PlannedPaymentNumberText(row.OMALASKUNO));
    // NumLaskunumAfterExit compares the field with this number to see whether it was changed, and
    // a refused number is replaced by it.
    invoiceOnEnter_ = row.OMALASKUNO;
    SetFieldDayNumber(DateMaksupaiva, row.MAKSUPAIVA);
    NumDebettili->setText(PlannedPaymentNumberText(row.MUUDEBETTILI));
    NumKredittili->setText(PlannedPaymentNumberText(row.MUUKREDITTILI));
    // An id with no button gives null, and the account checked before then stays checked.
    if (QAbstractButton* account = RGPankkitili->button(row.PANKKITILI))
        account->setChecked(true);
    RGPankkitiliExit();
    // A stored type outside the four shows no choice.
    const auto* type = std::find(kMessageTypes.begin(), kMessageTypes.end(), row.VIESTITYYPPI);
    // Turns the stored code into a button id: code 5 is third in the table and gives 2, while a
    // code not in the table, such as 0, gives -1.
    const int choice = type == kMessageTypes.end() ? -1 : static_cast<int>(type - kMessageTypes.begin());
    if (choice < 0) {
        // An exclusive group does not let its checked button be released, so the rule is lifted
        // for the moment it takes to clear the choice.
        RGViestityyppi->setExclusive(false);
        if (QAbstractButton* checked = RGViestityyppi->checkedButton())
            checked->setChecked(false);
        RGViestityyppi->setExclusive(true);
    } else {
        RGViestityyppi->button(choice)->setChecked(true);
    }
    // Checking a button above has normally run RGViestityyppiExit already, and the two values are
    // then equal. The limits must be right before the texts are set below, or a 35-character line
    // would be cut to the limit of the row shown before.
    if (choice != messageChoiceShown_)
        ApplyMessageRules(choice);
    messageChoiceShown_ = choice;
    EditViesti1->setText(row.VIESTI1);
    EditViesti2->setText(row.VIESTI2);
    // The stored amounts must be in the fields first, because RecalcPayables reads them from
    // there; in the opposite order it would calculate with the amounts of the row shown before.
    ShowEntries(PlannedPaymentEntries::Of(row));
    RecalcPayables();
}

void TUIE3Ostolama::FieldsToObject() {
    // Moving the focus makes the field being edited finish, so its recalculation or invoice lookup
    // has run before the fields are read.
    focusNextChild();
    DO3Ostolama& row = *Row();
    row.OMALASKUNO = NumLaskunum->text().trimmed().toInt();
    row.MAKSUPAIVA = DayNumberOfField(DateMaksupaiva);
    const PlannedPaymentEntries e = Entries();
    // These two are set aside and put back after StoreInto, so the row keeps what ShowEntries
    // calculated last, whatever StoreInto writes there.
    const double open = row.AVOIMENA;
    const double difference = row.EROTUS;
    e.StoreInto(row);
    row.AVOIMENA = open;
    row.EROTUS = difference;
    row.MUUDEBETTILI = NumDebettili->text().trimmed().toInt();
    row.MUUKREDITTILI = NumKredittili->text().trimmed().toInt();
    // With no button checked the id is -1, and the row gets 0, the first bank account.
    row.PANKKITILI = std::max(0, RGPankkitili->checkedId());
    const int choice = MessageChoice();
    // Stores the code and not the button id: choice 2 is stored as 5, and no choice as 0.
    row.VIESTITYYPPI = choice < 0 ? 0 : kMessageTypes[static_cast<std::size_t>(choice)];
    row.VIESTI1 = EditViesti1->text();
    // A disabled second line is stored empty, so text left from another message type does not go
    // along with the payment.
    row.VIESTI2 = EditViesti2->isEnabled() ? EditViesti2->text() : QString();
}

// Typed fields answer by their modified marks; the date, the account and the message type are
// compared with the row.
std::uint8_t TUIE3Ostolama::IsModified() {
    for (const QLineEdit* field :
         {NumLaskunum, static_cast<QLineEdit*>(NumMaksetaan), static_cast<QLineEdit*>(NumKassaalen),
          static_cast<QLineEdit*>(NumKorko), static_cast<QLineEdit*>(NumKurssiero), static_cast<QLineEdit*>(NumPerinta),
          static_cast<QLineEdit*>(NumMuusumma), NumDebettili, static_cast<QLineEdit*>(NumOstovelat), NumKredittili})
        if (field->isModified())
            return 1;
    const DO3Ostolama& row = *Row();
    const int choice = MessageChoice();
    // Turned into a code as in FieldsToObject, since the row holds codes: button 2 must be
    // compared as 5.
    const std::int16_t type = choice < 0 ? 0 : kMessageTypes[static_cast<std::size_t>(choice)];
    return DayNumberOfField(DateMaksupaiva) != row.MAKSUPAIVA || RGPankkitili->checkedId() != row.PANKKITILI ||
                   type != row.VIESTITYYPPI
               ? 1
               : 0;
}

// Stops at the first field that fails and names it through SetInvalidField. An invoice number that
// is empty or not a number reads as 0 and is refused.
std::uint8_t TUIE3Ostolama::ValidateFields() {
    if (NumLaskunum->text().trimmed().toInt() == 0) {
        SetInvalidField(NumLaskunum);
        return 0;
    }
    if (DayNumberOfField(DateMaksupaiva) == 0) {
        SetInvalidField(DateMaksupaiva);
        return 0;
    }
    // Only an empty text is refused, so a typed zero passes as the amount paid.
    if (NumMaksetaan->text().trimmed().isEmpty()) {
        SetInvalidField(NumMaksetaan);
        return 0;
    }
    return 1;
}

// Goes through the same fields as the loop in IsModified; a field added to one list belongs in the
// other too.
void TUIE3Ostolama::ClearModified() {
    for (QLineEdit* field :
         {NumLaskunum, static_cast<QLineEdit*>(NumMaksetaan), static_cast<QLineEdit*>(NumKassaalen),
          static_cast<QLineEdit*>(NumKorko), static_cast<QLineEdit*>(NumKurssiero), static_cast<QLineEdit*>(NumPerinta),
          static_cast<QLineEdit*>(NumMuusumma), NumDebettili, static_cast<QLineEdit*>(NumOstovelat), NumKredittili})
        field->setModified(false);
}

void TUIE3Ostolama::FocusFirstField() {
    NumLaskunum->setFocus();
}

// The number comes from the field but the supplier's name from the row, so after a change of
// invoice this must run once the row has been filled.
void TUIE3Ostolama::UpdateCaption() {
    QString caption = QStringLiteral("Ostolaskun maksu : ");
    const std::int32_t invoice = NumLaskunum->text().trimmed().toInt();
    if (invoice != 0)
        caption += QString::number(invoice) + QLatin1Char(' ') + Row()->TOIMITTANIMI1;
    setWindowTitle(caption);
}

// The signal can come twice, for Enter and for leaving the field. The comparison keeps an
// unchanged number from being looked up again and its payment from being filled anew.
void TUIE3Ostolama::NumLaskunumAfterExit() {
    if (NumLaskunum->text().trimmed().toInt() != invoiceOnEnter_)
        LookupInvoice();
    UpdateCaption();
}

void TUIE3Ostolama::LookupInvoice() {
    const std::int32_t invoice = NumLaskunum->text().trimmed().toInt();
    // An emptied field is neither looked up nor put back; ValidateFields refuses it on saving.
    if (invoice == 0)
        return;
    PayableLookup lookup(older_);
    const std::unique_ptr<COB1Ostokeyt> key = lookup.FindPayable(invoice);
    if (!key) {
        ShowErrorMessage(kErrorInvoiceNotFound);
        NumLaskunum->setText(PlannedPaymentNumberText(invoiceOnEnter_));
        return;
    }
    FillFromKeyRow(*key);
}

void TUIE3Ostolama::FillFromKeyRow(const COB1Ostokeyt& key) {
    // A second waiting payment of one invoice would pay the supplier twice:
    // the edited row itself may keep its invoice.
    const std::int32_t own = NewMode == 1 ? 0 : Row()->OMALASKUNO;
    // When the waiting payment of invoice 1234 is edited, its own row is counted, so one is
    // allowed. For a new payment, or when the row is moved from 1234 to 1235, none is.
    const int allowed = key.Sisainenlasku == own && own != 0 ? 1 : 0;
    if (WaitingPaymentCount(key.Sisainenlasku) > allowed) {
        ShowErrorMessage(kTextOnly, QStringLiteral("Laskulle %1 on jo maksu maksettavana").arg(key.Sisainenlasku));
        NumLaskunum->setText(PlannedPaymentNumberText(invoiceOnEnter_));
        return;
    }
    // The voucher number belongs to the payment row, so it is set aside and put back after the
    // fill, before ObjectToFields shows it.
    const std::int32_t voucher = Row()->TOSITE;
    PayableLookup lookup(older_);
    if (lookup.FillFromKeyRow(*Row(), key) == 0) {
        Row()->TOSITE = voucher;
        NumLaskunum->setModified(true);
        ObjectToFields();
        // Set after ObjectToFields, which rewrites the field; this way the newly filled payment
        // counts as modified even if its payables equal the stored amount.
        NumOstovelat->setModified(true);
        invoiceOnEnter_ = key.Sisainenlasku;
        // With code 1, "Viitenumero", the focus goes to the bank accounts, to the first one if
        // none is checked; with another type it goes to the checked message type.
        if (Row()->VIESTITYYPPI == 1)
            RGPankkitili->button(std::max(0, RGPankkitili->checkedId()))->setFocus();
        else if (QAbstractButton* type = RGViestityyppi->checkedButton())
            type->setFocus();
    } else {
        ObjectToFields();
    }
    UpdateCaption();
}

// One picker is kept under its pick code, so a second call brings the open one to the front.
// Without a maker, or if the maker returns null, nothing opens.
void TUIE3Ostolama::OpenPayablesPicker() {
    NumLaskunum->setFocus();
    QWidget* picker = pickers_.Get(kPickPayables);
    if (picker == nullptr) {
        if (!picker_.make)
            return;
        picker = picker_.make(this);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickPayables, picker);
    }
    picker->show();
    picker->raise();
}

void TUIE3Ostolama::OpenAccountPicker(QLineEdit* field) {
    // One account picker serves both account fields. The target is set before the picker is looked
    // for, so asking from the other field redirects a picker that is already open; the starting
    // account number is passed only when it is created.
    accountTarget_ = field;
    field->setFocus();
    QWidget* picker = pickers_.Get(kPickAccount);
    if (picker == nullptr) {
        picker = CreateAccountPicker(this, field->text().trimmed().toInt(), 0);
        if (picker == nullptr)
            return;
        pickers_.Keep(kPickAccount, picker);
    }
    picker->show();
    picker->raise();
}

void TUIE3Ostolama::PickAccepted(int pickCode) {
    if (pickCode == kPickPayables) {
        std::unique_ptr<COB1Ostokeyt> key;
        if (picker_.currentKeyRow)
            key = picker_.currentKeyRow(pickers_.Get(kPickPayables));
        // The key row is taken out of the picker first, since closing releases the picker. The
        // payment is filled only afterwards, so a message about a refused invoice does not come up
        // with the picker still held.
        ChildClosed(pickCode);
        if (key)
            FillFromKeyRow(*key);
        return;
    }
    if (pickCode == kPickAccount) {
        const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
        // A null pick or a row of another type makes the cast null: the account field then stays
        // as it was, and the picker is still closed.
        if (const auto* account = dynamic_cast<const DO3Kptili*>(picked.get())) {
            QLineEdit* field = accountTarget_ != nullptr ? accountTarget_ : NumDebettili;
            field->setText(QString::number(account->TILINO));
            // Setting a text from code clears the modified mark, so it is set by hand for
            // IsModified to see the picked account.
            field->setModified(true);
        }
        ChildClosed(pickCode);
    }
}

// Releases only the two pickers this form keeps; another window id is ignored.
void TUIE3Ostolama::ChildClosed(int windowId) {
    if (windowId == kPickPayables || windowId == kPickAccount)
        pickers_.Release(windowId);
}

void TUIE3Ostolama::BtnTaltClick(QObject* sender) {
    // Finishes the field being edited, so its recalculation comes before the check and not in the
    // middle of it.
    focusNextChild();
    // The difference is measured again with the payables as typed: a value
    // typed there after the last balancing must not pass unbalanced.
    PlannedPaymentEntries e = Entries();
    orvel::RecalcBalance(e);
    ShowEntries(e);
    // At most one question: after Yes the entries are checked again as they
    // now stand, and what is still open then is saved open.
    bool asked = false;
    // With 20.00 open and the answer No, the loop ends and the payment is saved with 20.00 open.
    // After Yes the open amount is taken as cash discount and the new entries are checked, so a
    // negative open amount or a difference still stops the saving.
    for (PaymentEntriesCheck check = CheckPaymentEntries(e); check != PaymentEntriesCheck::Ready;
         check = CheckPaymentEntries(e)) {
        if (check == PaymentEntriesCheck::OpenNegative) {
            ShowErrorMessage(kErrorOpenAmountNegative);
            return;
        }
        if (check == PaymentEntriesCheck::Unbalanced) {
            ShowErrorMessage(kErrorEntriesUnbalanced);
            return;
        }
        if (asked ||
            AskQuestion(kQuestionOpenAsCashDiscount, QString::asprintf("%9.2f", ToEuros(e.open))) != kResultYes)
            break;
        asked = true;
        TakeOpenAsCashDiscount(e);
        ShowEntries(e);
        // The discount was filled in by the program and not typed, so its field is marked as
        // modified here.
        NumKassaalen->setModified(true);
    }
    // Reached when the entries are ready or when an open amount was accepted; the two error cases
    // above return before anything is saved.
    TVEK3Editdb::BtnTaltClick(sender);
}

} // namespace orvel
