#include "purchasing_windows/dialogs/purchase_header_dialogs.h"

#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "data/registers/register_objects_finance.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "purchasing/model/purchase_invoice_rules.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

namespace orvel {

namespace {

const QStringList& PurchaseInvoiceTypes() {
    static const QStringList items{QStringLiteral("Kotimaanlasku"), QStringLiteral("EU-Yhteisölasku"),
                                   QStringLiteral("Ulkomaanlasku")};
    return items;
}

const QStringList& PurchaseInvoiceKinds() {
    static const QStringList items{QStringLiteral("Veloituslasku"),      QStringLiteral("Käteislasku"),
                                   QStringLiteral("Hyvityslasku"),       QStringLiteral("Korkolasku"),
                                   QStringLiteral("Kokonaan hyvitetty"), QStringLiteral("Takuutoimitus")};
    return items;
}

// "######.######": the rates with room for one decimal more than they keep.
constexpr int kPurchaseRateDecimals = 6;

void ShowPurchaseRate(NumberEdit* field, double storedRate) {
    if (const std::optional<double> perEuro = RateAsUnitsPerEuro(storedRate))
        field->SetValue(*perEuro);
    else
        field->clear();
}

void StorePurchaseRate(const NumberEdit* field, double& storedRate) {
    if (const std::optional<double> rate = RateFromUnitsPerEuro(field->Value()))
        storedRate = *rate;
}

QLineEdit* AddAmountView(TVEK3OK* dialog, const QString& name, const QString& caption, double value) {
    QLineEdit* field = MakeViewField(dialog->PanelForm, name, 14);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setText(ShowNumberText(value, 2));
    AddDialogField(dialog, field, caption);
    return field;
}

// F5 opens the calendar of whichever of the fields has the focus.
void ConnectCalendars(TVEK3OK* dialog, std::initializer_list<CalendarDateEdit*> fields) {
    for (CalendarDateEdit* field : fields)
        QObject::connect(dialog->MenuF5, &QAction::triggered, field, [field] {
            if (field->isAncestorOf(QApplication::focusWidget()))
                field->ShowCalendar();
        });
}

} // namespace

TUIP3Ostovaluutta::TUIP3Ostovaluutta(QWidget* owner, COB1Ostokeyt& key, COB1Ostotila& header)
    : TVEK3OK(owner), key_(key), header_(header) {
    setObjectName(QStringLiteral("TUIP3Ostovaluutta"));
    setWindowTitle(QStringLiteral("Valuuttatiedot"));
    QWidget* panel = PanelForm;
    RGLaskutyyppi =
        new RadioChoice(panel, QStringLiteral("RGLaskutyyppi"), QStringLiteral("Laskutyyppi"), PurchaseInvoiceTypes());
    PanelLayout()->addWidget(RGLaskutyyppi, 0, 0, 1, 2);

    EditValkoodi = MakeTextField(panel, QStringLiteral("EditValkoodi"), 3, QStringLiteral("X"));
    SBValuutta = new QToolButton(panel);
    SBValuutta->setObjectName(QStringLiteral("SBValuutta"));
    SBValuutta->setText(QStringLiteral("..."));
    SBValuutta->setFocusPolicy(Qt::NoFocus);
    auto* codeRow = new QWidget(panel);
    auto* codeLayout = new QHBoxLayout(codeRow);
    codeLayout->setContentsMargins(0, 0, 0, 0);
    codeLayout->addWidget(EditValkoodi);
    codeLayout->addWidget(SBValuutta);
    codeLayout->addStretch();
    codeRow->setObjectName(QStringLiteral("EditValkoodiRow"));
    AddDialogField(this, codeRow, QStringLiteral("Valuuttakoodi"))->setBuddy(EditValkoodi);

    NumOstokurs = MakeNumberField(panel, QStringLiteral("NumOstokurs"), 6, kPurchaseRateDecimals, false);
    NumLaskukurs = MakeNumberField(panel, QStringLiteral("NumLaskukurs"), 6, kPurchaseRateDecimals, false);
    NumMaksukurs = MakeNumberField(panel, QStringLiteral("NumMaksukurs"), 6, kPurchaseRateDecimals, false);
    NumVaihteluraja = MakeNumberField(panel, QStringLiteral("NumVaihteluraja"), 3, 2);
    NumHyvitysosuus = MakeNumberField(panel, QStringLiteral("NumHyvitysosuus"), 3, 2);
    AddDialogField(this, NumOstokurs, QStringLiteral("Ostokurssi"));
    AddDialogField(this, NumLaskukurs, QStringLiteral("Laskutuskurssi"));
    AddDialogField(this, NumMaksukurs, QStringLiteral("Maksukurssi"));
    AddDialogField(this, NumVaihteluraja, QStringLiteral("Vaihteluraja %"));
    AddDialogField(this, NumHyvitysosuus, QStringLiteral("Hyvitysosuus %"));

    RGLaskutyyppi->SetItemIndex(key.Laskutyyppi);
    EditValkoodi->setText(header.Valuutta);
    ShowPurchaseRate(NumOstokurs, header.Ostokurssi);
    ShowPurchaseRate(NumLaskukurs, header.Laskutuskurssi);
    ShowPurchaseRate(NumMaksukurs, header.Maksukurssi);
    NumVaihteluraja->SetValue(header.Vaihraja);
    NumHyvitysosuus->SetValue(header.Hyvitysosuuspros);

    connect(SBValuutta, &QToolButton::clicked, this, [this] { SBValuuttaClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBValuuttaClick(); });
    if (QAbstractButton* checked = RGLaskutyyppi->Item(qMax(0, RGLaskutyyppi->ItemIndex())))
        checked->setFocus();
}

TUIP3Ostovaluutta::~TUIP3Ostovaluutta() = default;

void TUIP3Ostovaluutta::SBValuuttaClick() {
    ShowPicker(pickers_, ListWindowId::TUIL4Valuutta,
               [this] { return CreateCurrencyPicker(this, EditValkoodi->text().trimmed()); });
}

void TUIP3Ostovaluutta::TakeCurrency(const DO3Valuutta& currency) {
    EditValkoodi->setText(currency.VALUUTTATUNNUS);
    // The invoicing rate, not the purchase rate, is what the supplier bills at.
    const double rate = currency.VALUUTTATUNNUS.toUpper() == QLatin1String("EUR") ? 1.0 : currency.LASKUKURSSI;
    for (NumberEdit* field : {NumOstokurs, NumLaskukurs, NumMaksukurs})
        field->SetValue(rate);
    NumVaihteluraja->setFocus();
}

void TUIP3Ostovaluutta::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Valuutta)
        return;
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (const auto* currency = dynamic_cast<const DO3Valuutta*>(picked.get()))
        TakeCurrency(*currency);
    ChildClosed(pickCode);
}

void TUIP3Ostovaluutta::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Valuutta)
        pickers_.Release(windowId);
}

void TUIP3Ostovaluutta::done(int result) {
    if (result == kModalResultOk) {
        if (RGLaskutyyppi->ItemIndex() >= 0)
            key_.Laskutyyppi = static_cast<std::int16_t>(RGLaskutyyppi->ItemIndex());
        header_.Valuutta = EditValkoodi->text();
        StorePurchaseRate(NumOstokurs, header_.Ostokurssi);
        StorePurchaseRate(NumLaskukurs, header_.Laskutuskurssi);
        StorePurchaseRate(NumMaksukurs, header_.Maksukurssi);
        header_.Vaihraja = NumVaihteluraja->Value();
        header_.Hyvitysosuuspros = NumHyvitysosuus->Value();
    }
    TVEK3OK::done(result);
}

TUIP3Ostolahelask::TUIP3Ostolahelask(QWidget* owner, const COB1Ostokeyt& key, COB1Ostotila& header)
    : TVEK3OK(owner), header_(header), toiminta_(key.Toiminta), loadedInvoiceNumber_(header.Laskunumero) {
    setObjectName(QStringLiteral("TUIP3Ostolahelask"));
    setWindowTitle(QStringLiteral("Lähete- ja laskutiedot"));
    QWidget* panel = PanelForm;
    NumLista = MakeNumberField(panel, QStringLiteral("NumLista"), 6, 0, false);
    NumLista->setReadOnly(true);
    NumLista->setFocusPolicy(Qt::NoFocus);
    NumLaheteno = MakeNumberField(panel, QStringLiteral("NumLaheteno"), 6, 0, false);
    EditLahetepaiva = MakePromptDateField(panel, QStringLiteral("EditLahetepaiva"));
    EditLaskuno = MakeTextField(panel, QStringLiteral("EditLaskuno"), 20);
    EditLaskupaiva = MakePromptDateField(panel, QStringLiteral("EditLaskupaiva"));
    EditKassapaiva = MakePromptDateField(panel, QStringLiteral("EditKassapaiva"));
    EditNettopaiva = MakePromptDateField(panel, QStringLiteral("EditNettopaiva"));
    AddDialogField(this, NumLista, QStringLiteral("Ostolista"));
    AddDialogField(this, NumLaheteno, QStringLiteral("Lähetenumero"));
    AddDialogField(this, EditLahetepaiva, QStringLiteral("Lahetepäivä"));
    AddDialogField(this, EditLaskuno, QStringLiteral("Laskunumero"));
    AddDialogField(this, EditLaskupaiva, QStringLiteral("Laskupäivä"));
    AddDialogField(this, EditKassapaiva, QStringLiteral("Kassapäivä"));
    AddDialogField(this, EditNettopaiva, QStringLiteral("Nettopäivä"));

    // A number not yet taken shows as an empty field.
    NumLista->SetValue(header.Ostolista, true);
    NumLaheteno->SetValue(header.Lahnumero, true);
    EditLaskuno->setText(header.Laskunumero);
    SetFieldDayNumber(EditLahetepaiva, header.Lahetepaiva);
    SetFieldDayNumber(EditLaskupaiva, header.Laskupaiva);
    SetFieldDayNumber(EditKassapaiva, header.Kassapaiva);
    SetFieldDayNumber(EditNettopaiva, header.Nettopaiva);

    connect(EditLaskuno, &QLineEdit::editingFinished, this, [this] { NumLaskunoExit(); });
    ConnectCalendars(this, {EditLahetepaiva, EditLaskupaiva, EditKassapaiva, EditNettopaiva});
    EditLahetepaiva->Edit()->setFocus();
}

TUIP3Ostolahelask::~TUIP3Ostolahelask() {
    DisconnectFields(this);
}

void TUIP3Ostolahelask::NumLaskunoExit() {
    const QString kept = KeptSupplierInvoiceNumber(EditLaskuno->text(), loadedInvoiceNumber_, toiminta_);
    if (kept != EditLaskuno->text())
        EditLaskuno->setText(kept);
}

void TUIP3Ostolahelask::done(int result) {
    // An impossible date is named before the dates are taken into the header.
    if (result == kModalResultOk && !CheckDateFields(this))
        return;
    if (result == kModalResultOk) {
        NumLaskunoExit();
        header_.Lahetepaiva = DayNumberOfField(EditLahetepaiva);
        header_.Lahnumero = static_cast<std::int32_t>(NumLaheteno->Value());
        header_.Laskupaiva = DayNumberOfField(EditLaskupaiva);
        header_.Laskunumero = EditLaskuno->text();
        header_.Kassapaiva = DayNumberOfField(EditKassapaiva);
        header_.Nettopaiva = DayNumberOfField(EditNettopaiva);
    }
    TVEK3OK::done(result);
}

TUIP3Ostolasklaji::TUIP3Ostolasklaji(QWidget* owner, std::uint8_t enabled, COB1Ostokeyt& key)
    : TVEK3OK(owner), key_(key) {
    setObjectName(QStringLiteral("TUIP3Ostolasklaji"));
    setWindowTitle(QStringLiteral("Laskulaji"));
    RGLaskutyyppi = new RadioChoice(PanelForm, QStringLiteral("RGLaskutyyppi"), QStringLiteral("Laskutyyppi"),
                                    PurchaseInvoiceTypes());
    RGLaskulaji = new RadioChoice(PanelForm, QStringLiteral("RGLaskulaji"), QStringLiteral("Laskutyyppi"),
                                  PurchaseInvoiceKinds());
    auto* row = new QHBoxLayout;
    row->addWidget(RGLaskutyyppi, 0, Qt::AlignTop);
    row->addWidget(RGLaskulaji, 0, Qt::AlignTop);
    PanelLayout()->addLayout(row, 0, 0, 1, 2);
    RGLaskutyyppi->SetItemIndex(key.Laskutyyppi);
    RGLaskulaji->SetItemIndex(key.Laskulaji);
    RGLaskutyyppi->setEnabled(enabled == 1);
    RGLaskulaji->setEnabled(enabled == 1);
    ButtonOk->setFocus();
}

void TUIP3Ostolasklaji::done(int result) {
    if (result == kModalResultOk) {
        if (RGLaskutyyppi->ItemIndex() >= 0)
            key_.Laskutyyppi = static_cast<std::int16_t>(RGLaskutyyppi->ItemIndex());
        if (RGLaskulaji->ItemIndex() >= 0)
            key_.Laskulaji = static_cast<std::int16_t>(RGLaskulaji->ItemIndex());
    }
    TVEK3OK::done(result);
}

TUIP3Ostotilasumm::TUIP3Ostotilasumm(QWidget* owner, const COB1Ostotila& header) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Ostotilasumm"));
    setWindowTitle(QStringLiteral("Summatiedot"));
    EditValuutta = MakeViewField(PanelForm, QStringLiteral("EditValuutta"), 3);
    EditValuutta->setText(header.Valuutta);
    AddDialogField(this, EditValuutta, QStringLiteral("Valuutta"));
    NumAlvosuus = AddAmountView(this, QStringLiteral("NumAlvosuus"), QStringLiteral("Alv osuus"), header.Alvosuus);
    NumTileialv =
        AddAmountView(this, QStringLiteral("NumTileialv"), QStringLiteral("Tilaus alv:tön osuus"), header.Eialvyht);
    NumTilyht = AddAmountView(this, QStringLiteral("NumTilyht"), QStringLiteral("Tilaus yhteensä"), header.Tilausyht);
    ButtonOk->setFocus();
}

TUIP3Ostotoimitet::TUIP3Ostotoimitet(QWidget* owner) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Ostotoimitet"));
    setWindowTitle(QStringLiteral("Lähetetiedot"));
    QWidget* panel = PanelForm;
    auto* parties = new QGroupBox(panel);
    parties->setObjectName(QStringLiteral("PanelTiedot"));
    auto* partiesLayout = new QGridLayout(parties);
    EditToimittaja = MakeViewField(parties, QStringLiteral("EditToimittaja"), 30);
    EditOsasto = MakeViewField(parties, QStringLiteral("EditOsasto"), 30);
    EditTilausno = MakeViewField(parties, QStringLiteral("EditTilausno"), 25);
    AddFieldRow(partiesLayout, QStringLiteral("LblToimittaja"), QStringLiteral("Toimittaja"), EditToimittaja);
    AddFieldRow(partiesLayout, QStringLiteral("LblOsasto"), QStringLiteral("Osasto"), EditOsasto);
    AddFieldRow(partiesLayout, QStringLiteral("LblTilausno"), QStringLiteral("Tilausnumero"), EditTilausno);
    PanelLayout()->addWidget(parties, 0, 0, 1, 2);

    auto* delivery = new QGroupBox(panel);
    delivery->setObjectName(QStringLiteral("PanelToimitus"));
    auto* deliveryLayout = new QGridLayout(delivery);
    EditToimpaiva = MakePromptDateField(delivery, QStringLiteral("EditToimpaiva"));
    NumLahete = MakeNumberField(delivery, QStringLiteral("NumLahete"), 6, 0, false);
    AddFieldRow(deliveryLayout, QStringLiteral("LblToimpaiva"), QStringLiteral("Toimituspäivä"), EditToimpaiva);
    AddFieldRow(deliveryLayout, QStringLiteral("LblLahete"), QStringLiteral("Lähetenumero"), NumLahete);
    PanelLayout()->addWidget(delivery, 1, 0, 1, 2);

    MenuF5->setText(QStringLiteral("&Kalenteri"));
    connect(MenuF5, &QAction::triggered, this, [this] { MenuF5Click(); });
    EditToimpaiva->Edit()->setFocus();
}

TUIP3Ostotoimitet::~TUIP3Ostotoimitet() = default;

void TUIP3Ostotoimitet::ShowHeader(const COB1Ostotila& header) {
    EditToimittaja->setText(header.Toimittajanimi);
    EditOsasto->setText(header.Toimittajaosasto);
    EditTilausno->setText(header.Tilausnumero);
    SetFieldDayNumber(EditToimpaiva, header.Toimpaiva);
    NumLahete->SetValue(header.Lahnumero, true);
}

void TUIP3Ostotoimitet::StoreInto(COB1Ostotila& header, std::vector<std::unique_ptr<COB1Ostorivi>>& rows) const {
    const int date = DayNumberOfField(EditToimpaiva);
    header.Toimpaiva = date;
    header.Lahnumero = static_cast<std::int32_t>(NumLahete->Value());
    for (const std::unique_ptr<COB1Ostorivi>& row : rows)
        if (row->IsComment == 0)
            row->Toimpaiva = date;
}

void TUIP3Ostotoimitet::MenuF5Click() {
    if (EditToimpaiva->isAncestorOf(QApplication::focusWidget()))
        EditToimpaiva->ShowCalendar();
}

} // namespace orvel
