/*
 * Shows the booked payments of one purchase invoice in a grid and lets a single payment be
 * corrected in a dialog. ShowInvoice filters the table by the purchase list number, and opening a
 * row makes a dialog that works on the record object held by the list's own business object.
 * ObjectToFields copies that record into the fields, leaving an amount field recomputes the
 * payable, and FieldsToObject copies the fields back. Saving is refused while the entries do not
 * balance. Changes are found from the modified flags of the number fields and from three values
 * that ClearModified remembers.
 */
#include "purchasing_windows/lists/purchase_payments_window.h"

#include "core/bank_accounts.h"
#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "data/purchases/payment_business.h"
#include "data/purchases/payment_views.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "purchasing/purchasing_logging.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

// Account numbers are held to five digits twice, by the upper limit 99999 and by the text length.
// The width is measured as nine zeros in the field's own font, so it follows the font size.
NumberEdit* PaymentAccountField(QWidget* parent, const QString& name) {
    auto* field = new NumberEdit(0, 0, 99999, parent);
    field->setObjectName(name);
    field->setMaxLength(5);
    field->setMaximumWidth(field->fontMetrics().horizontalAdvance(QString(9, QLatin1Char('0'))));
    return field;
}

// Checks the button with this id, or clears the whole group when no button has it. After clearing,
// checkedId() gives -1, which FieldsToObject stores as account 0.
void CheckButton(QButtonGroup* group, int id) {
    if (QAbstractButton* button = group->button(id)) {
        button->setChecked(true);
        return;
    }
    // No choice: every button off.
    group->setExclusive(false);
    // Qt does not let the checked button of an exclusive group be switched off, so this loop works
    // only while exclusivity is lifted.
    for (QAbstractButton* button : group->buttons())
        button->setChecked(false);
    // Without this, later clicks could leave several choices on at once.
    group->setExclusive(true);
}

} // namespace

// ---- the list

TUIL3Ostosuor::TUIL3Ostosuor(QWidget* ownerList) : TVEK3Tablelist(ownerList) {
    setObjectName(QStringLiteral("TUIL3Ostosuor"));
    auto* header = new QWidget(this);
    header->setObjectName(QStringLiteral("PanelOtsikko"));
    auto* headerLayout = new QHBoxLayout(header);
    ViewNimi = MakeViewField(header, QStringLiteral("ViewNimi"), 30);
    ViewLaskuno = MakeViewField(header, QStringLiteral("ViewLaskuno"), 6);
    headerLayout->addWidget(new QLabel(QStringLiteral("Toimittaja"), header));
    headerLayout->addWidget(ViewNimi);
    headerLayout->addSpacing(12);
    headerLayout->addWidget(new QLabel(QStringLiteral("Laskunumero"), header));
    headerLayout->addWidget(ViewLaskuno);
    headerLayout->addStretch(1);
    Grid = new TVEK3Grid(this);
    Grid->setObjectName(QStringLiteral("DBGridFrame"));
    AttachBusiness();
    // The base makes the grid the central widget; the header goes above it.
    takeCentralWidget();
    // takeCentralWidget gives the grid back undeleted, while setCentralWidget alone would delete
    // the widget it replaces. The layout below then makes the grid a child of the new body.
    auto* body = new QWidget(this);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(0, 0, 0, 0);
    bodyLayout->addWidget(header);
    bodyLayout->addWidget(Grid, 1);
    setCentralWidget(body);
    InitWindow();
    SetupColumns();
    // UpdateMenuItems disables the two menu commands again after each update by the base, so both
    // places are needed to keep adding and deleting off.
    for (QAction* item : {TBLisaa, SeparatorS1, MenuMLisaa, MenuMN1, MenuMPoista}) {
        item->setVisible(false);
        item->setEnabled(false);
    }
    resize(560, 320);
}

// The id and the title are set first, so the base's InitWindow already finds them.
void TUIL3Ostosuor::InitWindow() {
    WindowId = ListWindowId::TUIL3Ostosuor;
    setWindowTitle(QStringLiteral("Ostolaskujen suoritukset"));
    TVEK3Tablelist::InitWindow();
}

std::unique_ptr<CVEK3Business> TUIL3Ostosuor::CreateBusinessObject() {
    return std::make_unique<CBUS3Ostosuor>(std::make_unique<TDV3Ostosuor>());
}

// The dialog gets a plain pointer to the data object of this list's business object, so
// FieldsToObject writes straight into the object the list side holds. The business object has to
// outlive the dialog.
std::unique_ptr<TVEK3Editdb> TUIL3Ostosuor::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE3Ostosuor>(this, isNew, Business->GetDao()->GetDataObject());
}

void TUIL3Ostosuor::SetupColumns() {
    // Columns are appended, so a second pass would show each of them twice.
    if (ColumnsBuilt == 1)
        return;
    AddGridColumn(QStringLiteral("TOSITE"), 0, QStringLiteral("Tositeno"), 8);
    AddGridColumn(QStringLiteral("OMALASKUNO"), 0, QStringLiteral("Laskuno"), 8);
    AddGridColumn(QStringLiteral("MAKSUPAIVA"), 1, QStringLiteral("Maksupäivä"), 10);
    AddGridColumn(QStringLiteral("MAKSETTU"), 0, QStringLiteral("Maksettu"), 14, ColumnFormat::Fixed(2));
    GridColumn currency = PixelColumn(QStringLiteral("CALC_VALUUTTA"), QStringLiteral("Val."), 30);
    // The lowest bit of LISATIETO decides the currency and the other bits are ignored: 3 & 1 is 1
    // and gives FIM, 2 & 1 is 0 and gives EUR.
    currency.compute = [](const GridRowValues& row) {
        return store::Value((row.Field(QStringLiteral("LISATIETO")).ToInt() & 1) != 0 ? QStringLiteral("FIM")
                                                                                      : QStringLiteral("EUR"));
    };
    // Names the stored field the lambda above reads; the two have to be changed together.
    currency.reads = QStringList{QStringLiteral("LISATIETO")};
    Grid->AddGridColumn(currency);
    GridColumn account = PixelColumn(QStringLiteral("CALC_PANKKITILI"), QStringLiteral("Pankkitilino"), 140);
    account.compute = [](const GridRowValues& row) {
        return store::Value(GetPaymentAccountName(row.Field(QStringLiteral("PANKKITILI")).ToInt(), 1));
    };
    account.reads = QStringList{QStringLiteral("PANKKITILI")};
    Grid->AddGridColumn(account);
}

// A request for a new payment ends here, and any other value is passed on as 0, so this list opens
// the dialog only for an existing row.
void TUIL3Ostosuor::OpenEditor(std::uint8_t isNew) {
    if (isNew == 1)
        return;
    TVEK3Tablelist::OpenEditor(0);
}

void TUIL3Ostosuor::UpdateMenuItems(bool isEmpty) {
    TVEK3Tablelist::UpdateMenuItems(isEmpty);
    // These come after the base call so that they override whatever it set for the two commands.
    MenuMLisaa->setEnabled(false);
    MenuMPoista->setEnabled(false);
}

// Two different numbers of the key row are used: the heading shows Sisainenlasku, while the
// payments are picked by Lista.
void TUIL3Ostosuor::ShowInvoice(const COB1Ostokeyt& key) {
    list_ = key.Lista;
    ViewLaskuno->setText(QString::number(key.Sisainenlasku));
    ViewNimi->setText(key.Toimittaja);
    Table()->ApplyIntFilter(QStringLiteral("OSTOLISTA"), key.Lista);
    // A table that is not open yet only gets its filter. An open one is read again, otherwise the
    // grid would keep the rows of the invoice shown before.
    if (Table()->VEKTable.Active())
        Grid->Reload();
}

void TUIL3Ostosuor::SearchByCode() {
    // The seed is used once: it is cleared before the prompt, so a cancelled search does not leave
    // it for the next one.
    QString text = SearchSeed;
    SearchSeed.clear();
    bool accepted = false;
    {
        OwnWindowScope scope(this);
        accepted = RunSearchPrompt(this, QStringLiteral("Haetaan tosite"), QStringLiteral("Anna tosite"), 6, text, 0);
    }
    bool ok = false;
    // Spaces around the number are accepted, so " 123 " gives 123, while "12a" sets ok to false
    // and the search ends without a message.
    const std::int32_t voucher = text.trimmed().toInt(&ok);
    if (!accepted || !ok || IsEmpty())
        return;
    // The vouchers of this invoice's payments: the shown row of the number.
    bool found = false;
    // A store failure is logged and then handled as no match, so the user gets the same message in
    // both cases.
    try {
        found = Table()->VEKTable.Locate(QStringLiteral("TOSITE"), {voucher});
    } catch (const store::StoreError& error) {
        qCWarning(lcPurchasing) << "seeking voucher" << voucher << ":" << error.message();
    }
    if (!found) {
        OwnWindowScope scope(this);
        ShowErrorMessage(kErrorNothingFound);
        return;
    }
    // Locate moved only the table's cursor; the grid has to be brought to that row separately.
    Grid->FollowCursor();
}

// ---- the editor

TUIE3Ostosuor::TUIE3Ostosuor(QWidget* ownerList, std::uint8_t newMode, DA3OrvelObj* recordObject)
    : TVEK3Editdb(ownerList, newMode, recordObject) {
    setObjectName(QStringLiteral("TUIE3Ostosuor"));
    PageForm->setTabText(0, QStringLiteral("Maksusuoritus"));
    const TwoColumnPage page = MakeTwoColumnPage(TabSivu1);
    BuildPaymentColumn(page.left);
    QGroupBox* type = BuildEntriesColumn(page.right);
    AddCommands();

    // Loading and focusing come after the three building steps, because ObjectToFields and
    // FocusFirstField use widgets of both columns and the member pointers are set only by those
    // steps.
    ResetRecord(0);
    FocusFirstField();
    FitToControls(BtnTalt, type, 80, 30);
}

void TUIE3Ostosuor::BuildPaymentColumn(QGridLayout* left) {
    ViewLaskunum = MakeViewField(TabSivu1, QStringLiteral("ViewLaskunum"), 6);
    ViewTosite = MakeViewField(TabSivu1, QStringLiteral("ViewTosite"), 10);
    DateMaksupaiva = MakePromptDateField(TabSivu1, QStringLiteral("DateMaksupaiva"));
    AddFieldRow(left, QStringLiteral("LblLaskunum"), QStringLiteral("Laskunumero"), ViewLaskunum);
    AddFieldRow(left, QStringLiteral("LblTosite"), QStringLiteral("Tosite"), ViewTosite);
    AddFieldRow(left, QStringLiteral("LblMaksupaiva"), QStringLiteral("Maksupäivä"), DateMaksupaiva);
    // The helper gets the address of the member pointer and sets it, so NumMaksetaan can be used
    // only after this call.
    AddMoneyFieldRows(
        left, TabSivu1, kFieldNumberLimit,
        {{&NumMaksetaan, QStringLiteral("NumMaksetaan"), QStringLiteral("LblMaksetaan"), QStringLiteral("Maksettu")}});

    // The order of the texts carries meaning: loading and storing take id 1 as FIM and id 0 as
    // EUR.
    RGSuorval = AddRadioChoiceBox(left, TabSivu1, QStringLiteral("PanelSuorval"), QStringLiteral("Suoritusvaluutta"),
                                  QStringLiteral("RGSuorval"), {QStringLiteral("EUR"), QStringLiteral("FIM")}, 2, this)
                    .group;
    // The checked id is stored as PANKKITILI, so the order of these texts is part of the data.
    // RGPankkitiliExit expects the last choice at id 5, which holds with four bank account texts:
    // they take 0 to 3, "Kassa" 4 and "Muu kredit tili" 5.
    RGPankkitili =
        AddRadioChoiceBox(left, TabSivu1, QStringLiteral("PanelPankkitili"), QStringLiteral("Maksetaan tililtä"),
                          QStringLiteral("RGPankkitili"),
                          BankAccountTexts() << QStringLiteral("Kassa") << QStringLiteral("Muu kredit tili"), 1, this)
            .group;
    NumKredittili = PaymentAccountField(TabSivu1, QStringLiteral("NumKredittili"));
    AddFieldRow(left, QStringLiteral("LblKredittili"), QStringLiteral("Kredit tili"), NumKredittili);
    // The row after the last used one takes the spare height, which keeps the fields together at
    // the top.
    left->setRowStretch(left->rowCount(), 1);
}

QGroupBox* TUIE3Ostosuor::BuildEntriesColumn(QGridLayout* right) {
    AddMoneyFieldRows(
        right, TabSivu1, kFieldNumberLimit,
        {{&NumKassaalen, QStringLiteral("NumKassaalen"), QStringLiteral("LblKassaalen"),
          QStringLiteral("Kassa-alennus")},
         {&NumKorko, QStringLiteral("NumKorko"), QStringLiteral("LblKorko"), QStringLiteral("Korko")},
         {&NumKurssiero, QStringLiteral("NumKurssiero"), QStringLiteral("LblKurssiero"), QStringLiteral("Kurssiero")},
         {&NumPerinta, QStringLiteral("NumPerinta"), QStringLiteral("LblPerinta"), QStringLiteral("Perintäkulut")}});
    NumDMuutili = PaymentAccountField(TabSivu1, QStringLiteral("NumDMuutili"));
    AddFieldRow(right, QStringLiteral("LblDMuutili"), QStringLiteral("Muu tili"), NumDMuutili);
    // The money rows come in two calls so that the account number row falls between them, directly
    // above its own sum.
    AddMoneyFieldRows(
        right, TabSivu1, kFieldNumberLimit,
        {{&NumMuusumma, QStringLiteral("NumMuusumma"), QStringLiteral("LblMuusumma"),
          QStringLiteral("Muu tilin summa")},
         {&NumOstovelat, QStringLiteral("NumOstovelat"), QStringLiteral("LblOstovelat"), QStringLiteral("Ostovelat")}});
    ViewErotus = MakeViewField(TabSivu1, QStringLiteral("ViewErotus"), 15);
    ViewErotus->setAlignment(Qt::AlignRight);
    ViewErotus->setAutoFillBackground(true);
    AddFieldRow(right, QStringLiteral("LblErotus"), QStringLiteral("Vientien erotus"), ViewErotus);

    const RadioChoiceBox type =
        AddRadioChoiceBox(right, TabSivu1, QStringLiteral("PanelTyyppi"), QStringLiteral("Viestityyppi"),
                          QStringLiteral("RGViestityyppi"),
                          {QStringLiteral("Viitenumero"), QStringLiteral("Laskun tiedot"),
                           QStringLiteral("70 merkin vapaa viesti"), QStringLiteral("Veroviesti")},
                          2, this);
    RGViestityyppi = type.group;
    // The message type is only displayed: the box cannot be clicked and FieldsToObject does not
    // write it back.
    type.box->setEnabled(false);
    ViewViesti1 = MakeViewField(TabSivu1, QStringLiteral("ViewViesti1"), 35);
    ViewViesti2 = MakeViewField(TabSivu1, QStringLiteral("ViewViesti2"), 35);
    ViewSiirtotied = MakeViewField(TabSivu1, QStringLiteral("ViewSiirtotied"), 20);
    AddFieldRow(right, QStringLiteral("LblViesti"), QStringLiteral("Viesti"), ViewViesti1);
    // The second message line has no label of its own, so it goes straight into the field column
    // of the next free row.
    right->addWidget(ViewViesti2, right->rowCount(), 1);
    AddFieldRow(right, QStringLiteral("LblSiirtotied"), QStringLiteral("Siirtotied."), ViewSiirtotied);
    right->setRowStretch(right->rowCount(), 1);
    return type.box;
}

void TUIE3Ostosuor::AddCommands() {
    MenuF2 = new QAction(QStringLiteral("&Laske ostovelat kenttä"), this);
    MenuF2->setObjectName(QStringLiteral("MenuF2"));
    MenuF2->setShortcut(QKeySequence(Qt::Key_F2));
    MenuF5 = new QAction(QStringLiteral("&Valitse kenttään"), this);
    MenuF5->setObjectName(QStringLiteral("MenuF5"));
    MenuF5->setShortcut(QKeySequence(Qt::Key_F5));
    // value(0) gives null for an empty menu, and insertActions then appends instead of inserting
    // in front.
    PopupForm->insertActions(PopupForm->actions().value(0), {MenuF2, MenuF5});
    // Adding the actions to the dialog itself makes their shortcuts work while the popup menu is
    // closed.
    addAction(MenuF2);
    addAction(MenuF5);
    connect(MenuF2, &QAction::triggered, this, [this] { SBLaskostovelkClick(); });

    // Leaving an amount balances the payable again; leaving "Ostovelat" itself does not.
    for (NumberEdit* amount : {NumMaksetaan, NumKassaalen, NumKorko, NumKurssiero, NumPerinta, NumMuusumma})
        amount->installEventFilter(this);
    for (QAbstractButton* button : RGPankkitili->buttons())
        button->installEventFilter(this);
    // One change of choice toggles two buttons, the old one off and the new one on; only the
    // second is acted on.
    connect(RGPankkitili, &QButtonGroup::idToggled, this, [this](int, bool on) {
        if (on)
            RGPankkitiliExit();
    });
}

// Gives null when there is no record or when it is of another type, so callers test the result
// before using it.
DO3Ostosuor* TUIE3Ostosuor::Payment() const {
    return dynamic_cast<DO3Ostosuor*>(RecordObject);
}

// Only fields given this filter arrive here, and NumOstovelat is not among them, so a payable
// typed by hand stays until an amount field is left. Focus also goes out when another window is
// activated, and the recalculation runs then too. The event is still passed to the base.
bool TUIE3Ostosuor::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::FocusOut) {
        if (qobject_cast<NumberEdit*>(watched) != nullptr)
            SBLaskostovelkClick();
        else if (qobject_cast<QRadioButton*>(watched) != nullptr)
            RGPankkitiliExit();
    }
    return TVEK3Editdb::eventFilter(watched, event);
}

PurchasePaymentEntries TUIE3Ostosuor::FieldEntries() const {
    PurchasePaymentEntries entries;
    entries.Maksettu = NumMaksetaan->Value();
    entries.Kassaalen = NumKassaalen->Value();
    entries.Korko = NumKorko->Value();
    entries.Kurssiero = NumKurssiero->Value();
    entries.Perintakulut = NumPerinta->Value();
    entries.Muudebetsumma = NumMuusumma->Value();
    entries.Ostovelka = NumOstovelat->Value();
    return entries;
}

// The payable's flag is read before SetValue and set explicitly afterwards. Stepping through
// untouched amounts therefore does not make the record count as changed, while a changed
// "Maksettu" marks the payable as changed too.
void TUIE3Ostosuor::SBLaskostovelkClick() {
    const bool modified = NumOstovelat->isModified();
    NumOstovelat->SetValue(FieldEntries().BalancingPayable());
    NumOstovelat->setModified(modified || NumMaksetaan->isModified());
    RecalcBalance();
}

void TUIE3Ostosuor::RecalcBalance() {
    const PurchasePaymentEntries entries = FieldEntries();
    // The number is written with two decimals and a comma, without thousands separators: 1234.5
    // becomes "1234,50".
    ViewErotus->setText(QString::number(entries.Difference(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    QPalette colours = ViewErotus->palette();
    if (entries.Balanced()) {
        // Both branches set the same two colours, so nothing of the earlier state stays behind
        // when the balance changes.
        colours.setColor(QPalette::Base, palette().color(QPalette::Window));
        colours.setColor(QPalette::Text, Qt::gray);
    } else {
        colours.setColor(QPalette::Base, Qt::red);
        colours.setColor(QPalette::Text, Qt::black);
    }
    ViewErotus->setPalette(colours);
}

void TUIE3Ostosuor::RGPankkitiliExit() {
    // With no account chosen checkedId() is -1 and the field is disabled as well. Disabling leaves
    // the number in the field as it is.
    NumKredittili->setEnabled(RGPankkitili->checkedId() == 5);
}

std::uint8_t TUIE3Ostosuor::IsModified() {
    for (NumberEdit* field : {NumMaksetaan, NumKassaalen, NumKorko, NumKurssiero, NumPerinta, NumMuusumma, NumDMuutili,
                              NumOstovelat, NumKredittili})
        if (field->isModified())
            return 1;
    // The date and the radio groups are compared with the values kept by ClearModified, so
    // switching EUR to FIM and back counts as unchanged. A number field instead counts by its
    // flag, even when the old amount is typed again.
    return DayNumberOfField(DateMaksupaiva) != loadedDate_ || RGPankkitili->checkedId() != loadedBank_ ||
                   RGSuorval->checkedId() != loadedCurrency_
               ? 1
               : 0;
}

std::uint8_t TUIE3Ostosuor::ValidateFields() {
    // Day number 0 means that no date is given. The checks stop at the first field that fails, so
    // one field is marked at a time.
    if (DayNumberOfField(DateMaksupaiva) == 0) {
        SetInvalidField(DateMaksupaiva);
        return 0;
    }
    // The text is tested and not the value, so a typed 0 is accepted while an empty field is not.
    if (NumMaksetaan->text().trimmed().isEmpty()) {
        SetInvalidField(NumMaksetaan);
        return 0;
    }
    return 1;
}

void TUIE3Ostosuor::ClearModified() {
    // This has to name the same nine fields as IsModified; a field missing here would keep the
    // record changed after its flag was once set.
    for (NumberEdit* field : {NumMaksetaan, NumKassaalen, NumKorko, NumKurssiero, NumPerinta, NumMuusumma, NumDMuutili,
                              NumOstovelat, NumKredittili})
        field->setModified(false);
    loadedDate_ = DayNumberOfField(DateMaksupaiva);
    loadedBank_ = RGPankkitili->checkedId();
    loadedCurrency_ = RGSuorval->checkedId();
}

void TUIE3Ostosuor::FocusFirstField() {
    if (QAbstractButton* button = RGPankkitili->checkedButton())
        button->setFocus();
    else if (QAbstractButton* first = RGPankkitili->button(0))
        first->setFocus();
}

void TUIE3Ostosuor::UpdateCaption() {
    const DO3Ostosuor* payment = Payment();
    setWindowTitle(PurchasePaymentCaption(payment != nullptr ? payment->OMALASKUNO : 0));
}

void TUIE3Ostosuor::ObjectToFields() {
    const DO3Ostosuor empty;
    // The reference binds to the record or to the default one above, which therefore has to be
    // declared first and live as long as the reference.
    const DO3Ostosuor& payment = Payment() != nullptr ? *Payment() : empty;
    ViewLaskunum->setText(payment.OMALASKUNO != 0 ? QString::number(payment.OMALASKUNO) : QString());
    ViewTosite->setText(QString::number(payment.TOSITE));
    SetFieldDayNumber(DateMaksupaiva, payment.MAKSUPAIVA);
    NumMaksetaan->SetValue(payment.MAKSETTU);
    NumKassaalen->SetValue(payment.KASSAALEN);
    NumKorko->SetValue(payment.KORKO);
    NumKurssiero->SetValue(payment.KURSSIERO);
    NumPerinta->SetValue(payment.PERINTAKULUT);
    NumDMuutili->SetValue(payment.MUUDEBETTILI, true);
    NumMuusumma->SetValue(payment.MUUDEBETSUMMA);
    NumOstovelat->SetValue(payment.OSTOVELKA);
    CheckButton(RGSuorval, payment.FimAmounts == 1 ? 1 : 0);
    CheckButton(RGPankkitili, payment.PANKKITILI);
    NumKredittili->SetValue(payment.MUUKREDITTILI, true);
    CheckButton(RGViestityyppi, PaymentMessageTypeIndex(payment.VIESTITYYPPI));
    ViewViesti1->setText(payment.VIESTI1);
    ViewViesti2->setText(payment.VIESTI2);
    ViewSiirtotied->setText(payment.SIIRTOTIED);
    // A stored account without a button switches nothing on, so no toggle signal comes and the
    // credit account field has to be updated here.
    RGPankkitiliExit();
    // This comes last because the balance is computed from the fields and not from the record. It
    // also replaces the OSTOVELKA amount set above with the balancing one.
    SBLaskostovelkClick();
}

// The voucher, the invoice number and the message fields are for display and are not written back.
void TUIE3Ostosuor::FieldsToObject() {
    // Moving the focus sends the current field its focus-out event, so an amount typed last still
    // rebalances the payable before the values are read.
    focusNextChild();
    DO3Ostosuor* payment = Payment();
    if (payment == nullptr)
        return;
    // No choice gives -1 and is stored as 0.
    payment->PANKKITILI = std::max(0, RGPankkitili->checkedId());
    payment->MAKSUPAIVA = DayNumberOfField(DateMaksupaiva);
    payment->FimAmounts = static_cast<std::int16_t>(RGSuorval->checkedId() == 1 ? 1 : 0);
    payment->MAKSETTU = NumMaksetaan->Value();
    payment->KASSAALEN = NumKassaalen->Value();
    payment->KORKO = NumKorko->Value();
    payment->KURSSIERO = NumKurssiero->Value();
    payment->PERINTAKULUT = NumPerinta->Value();
    payment->MUUDEBETTILI = static_cast<std::int32_t>(NumDMuutili->Value());
    payment->MUUDEBETSUMMA = NumMuusumma->Value();
    payment->OSTOVELKA = NumOstovelat->Value();
    payment->MUUKREDITTILI = static_cast<std::int32_t>(NumKredittili->Value());
}

// The focus step works as in FieldsToObject and has to precede the balance check. A difference can
// still remain when the payable itself was typed by hand; then the base is not called and nothing
// is stored.
void TUIE3Ostosuor::BtnTaltClick(QObject* sender) {
    focusNextChild();
    RecalcBalance();
    if (!FieldEntries().Balanced()) {
        ShowErrorMessage(kErrorEntriesUnbalanced);
        return;
    }
    TVEK3Editdb::BtnTaltClick(sender);
}

} // namespace orvel
