#include "sales_windows/order_window/order_header_dialogs.h"

#include "core/settings_values.h"
#include "data/data_log.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/sales_key_record.h"
#include "parties/picked_row.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/number_text.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/field_checks.h"
#include "shell/lists/picker_factory.h"
#include "shell/lists/register_list_form.h"
#include "shell/menus/window_ids.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace orvel {

namespace {

const QStringList& InvoiceTypes() {
    static const QStringList items{QStringLiteral("Kotimaanlasku"), QStringLiteral("EU-Yhteisölasku"),
                                   QStringLiteral("Ulkomaanlasku")};
    return items;
}

const QStringList& InvoiceKinds() {
    static const QStringList items{QStringLiteral("Veloituslasku"),      QStringLiteral("Käteislasku"),
                                   QStringLiteral("Hyvityslasku"),       QStringLiteral("Korkolasku"),
                                   QStringLiteral("Kokonaan hyvitetty"), QStringLiteral("Takuutoimitus")};
    return items;
}

// A radio group across both columns of the dialog's grid.
void AddWholeRow(TVEK3OK* dialog, QWidget* widget) {
    QGridLayout* layout = dialog->PanelLayout();
    layout->addWidget(widget, layout->rowCount(), 0, 1, 2);
}

void ShowDate(CalendarDateEdit* field, int dayNumber) {
    SetFieldDayNumber(field, dayNumber);
}

// Rates at 5 decimals, with room for one more as the register keeps them.
constexpr int kRateFieldDecimals = 6;

void ShowRate(NumberEdit* field, double storedRate) {
    if (const std::optional<double> perEuro = RateAsUnitsPerEuro(storedRate))
        field->SetValue(*perEuro);
    else
        field->clear();
}

void StoreRate(const NumberEdit* field, double& storedRate) {
    if (const std::optional<double> rate = RateFromUnitsPerEuro(field->Value()))
        storedRate = *rate;
}

QLineEdit* AddView(TVEK3OK* dialog, const QString& name, const QString& caption, const QString& text) {
    QLineEdit* field = MakeViewField(dialog->PanelForm, name, 14);
    field->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    field->setText(text);
    AddDialogField(dialog, field, caption);
    return field;
}

QString Amount(double value) {
    return ShowNumberText(value, 2);
}

} // namespace

RadioChoice::RadioChoice(QWidget* parent, const QString& name, const QString& caption, const QStringList& items)
    : QGroupBox(caption, parent), group_(new QButtonGroup(this)) {
    setObjectName(name);
    auto* layout = new QVBoxLayout(this);
    for (int i = 0; i < items.size(); ++i) {
        auto* button = new QRadioButton(items.at(i), this);
        button->setObjectName(name + QString::number(i));
        group_->addButton(button, i);
        layout->addWidget(button);
    }
}

int RadioChoice::ItemIndex() const {
    return group_->checkedId();
}

void RadioChoice::SetItemIndex(int index) {
    if (QAbstractButton* button = group_->button(index)) {
        button->setChecked(true);
        return;
    }
    // No item: every button off.
    group_->setExclusive(false);
    for (QAbstractButton* button : group_->buttons())
        button->setChecked(false);
    group_->setExclusive(true);
}

QAbstractButton* RadioChoice::Item(int index) const {
    return group_->button(index);
}

TUIP3Myynlahe::TUIP3Myynlahe(QWidget* owner, SalesKeyRecord& key, BC1Myyntila& order)
    : TVEK3OK(owner), key_(key), order_(order) {
    setObjectName(QStringLiteral("TUIP3Myynlahe"));
    setWindowTitle(QStringLiteral("Lähete- ja laskutiedot"));
    QWidget* panel = PanelForm;
    NumLista = MakeNumberField(panel, QStringLiteral("NumLista"), 6, 0, false);
    NumLista->setEnabled(false);
    NumLaheteno = MakeNumberField(panel, QStringLiteral("NumLaheteno"), 6, 0, false);
    EditLahetepaiva = MakePromptDateField(panel, QStringLiteral("EditLahetepaiva"));
    NumLaskuno = MakeNumberField(panel, QStringLiteral("NumLaskuno"), 8, 0, false);
    EditLaskupaiva = MakePromptDateField(panel, QStringLiteral("EditLaskupaiva"));
    EditKassapaiva = MakePromptDateField(panel, QStringLiteral("EditKassapaiva"));
    EditNettopaiva = MakePromptDateField(panel, QStringLiteral("EditNettopaiva"));
    AddDialogField(this, NumLista, QStringLiteral("Myyntilista"));
    AddDialogField(this, NumLaheteno, QStringLiteral("Lähetenumero"));
    AddDialogField(this, EditLahetepaiva, QStringLiteral("Lahetepäivä"));
    AddDialogField(this, NumLaskuno, QStringLiteral("Laskunumero"));
    AddDialogField(this, EditLaskupaiva, QStringLiteral("Laskupäivä"));
    AddDialogField(this, EditKassapaiva, QStringLiteral("Kassapäivä"));
    AddDialogField(this, EditNettopaiva, QStringLiteral("Nettopäivä"));

    // A number not yet taken shows as an empty field.
    NumLista->SetValue(order.Myyntilista, true);
    NumLaheteno->SetValue(order.Lahnumero, true);
    NumLaskuno->SetValue(order.Laskunumero, true);
    ShowDate(EditLahetepaiva, order.Lahetepaiva);
    ShowDate(EditLaskupaiva, order.Laskupaiva);
    ShowDate(EditKassapaiva, order.Kassapaiva);
    ShowDate(EditNettopaiva, order.Nettopaiva);

    connect(NumLaskuno, &QLineEdit::editingFinished, this, [this] { NumLaskunoExit(); });
    for (CalendarDateEdit* field : {EditLahetepaiva, EditLaskupaiva, EditKassapaiva, EditNettopaiva})
        connect(MenuF5, &QAction::triggered, field, [field] {
            if (field->isAncestorOf(QApplication::focusWidget()))
                field->ShowCalendar();
        });
    EditLahetepaiva->Edit()->setFocus();
}

TUIP3Myynlahe::~TUIP3Myynlahe() {
    DisconnectFields(this);
}

void TUIP3Myynlahe::NumLaskunoExit() {
    const auto typed = static_cast<std::int32_t>(NumLaskuno->Value());
    const std::int32_t kept = KeptInvoiceNumber(typed, order_.Laskunumero, key_.Toiminta);
    if (kept != typed)
        NumLaskuno->SetValue(kept);
}

void TUIP3Myynlahe::done(int result) {
    // An impossible date is named before the dates are taken into the order.
    if (result == kModalResultOk && !CheckDateFields(this))
        return;
    if (result == kModalResultOk) {
        NumLaskunoExit();
        order_.Lahetepaiva = DayNumberOfField(EditLahetepaiva);
        order_.Lahnumero = static_cast<std::int32_t>(NumLaheteno->Value());
        order_.Laskupaiva = DayNumberOfField(EditLaskupaiva);
        order_.Laskunumero = static_cast<std::int32_t>(NumLaskuno->Value());
        order_.Kassapaiva = DayNumberOfField(EditKassapaiva);
        order_.Nettopaiva = DayNumberOfField(EditNettopaiva);
    }
    TVEK3OK::done(result);
}

TUIP3Myynlaji::TUIP3Myynlaji(QWidget* owner, std::uint8_t enabled, SalesKeyRecord& key) : TVEK3OK(owner), key_(key) {
    setObjectName(QStringLiteral("TUIP3Myynlaji"));
    setWindowTitle(QStringLiteral("Laskulaji"));
    RGLaskutyyppi =
        new RadioChoice(PanelForm, QStringLiteral("RGLaskutyyppi"), QStringLiteral("Laskutyyppi"), InvoiceTypes());
    RGLaskulaji =
        new RadioChoice(PanelForm, QStringLiteral("RGLaskulaji"), QStringLiteral("Laskutyyppi"), InvoiceKinds());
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

void TUIP3Myynlaji::done(int result) {
    if (result == kModalResultOk) {
        if (RGLaskutyyppi->ItemIndex() >= 0)
            key_.Laskutyyppi = static_cast<std::int16_t>(RGLaskutyyppi->ItemIndex());
        if (RGLaskulaji->ItemIndex() >= 0)
            key_.Laskulaji = static_cast<std::int16_t>(RGLaskulaji->ItemIndex());
    }
    TVEK3OK::done(result);
}

TUIP3Myynvalu::TUIP3Myynvalu(QWidget* owner, SalesKeyRecord& key, BC1Myyntila& order)
    : TVEK3OK(owner), key_(key), order_(order) {
    setObjectName(QStringLiteral("TUIP3Myynvalu"));
    setWindowTitle(QStringLiteral("Valuuttatiedot"));
    QWidget* panel = PanelForm;
    RGLaskutyyppi =
        new RadioChoice(panel, QStringLiteral("RGLaskutyyppi"), QStringLiteral("Laskutyyppi"), InvoiceTypes());
    AddWholeRow(this, RGLaskutyyppi);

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
    auto* codeLabel = new QLabel(QStringLiteral("Valuuttakoodi"), panel);
    codeLabel->setObjectName(QStringLiteral("LblValkoodi"));
    codeLabel->setBuddy(EditValkoodi);
    const int codeRowIndex = PanelLayout()->rowCount();
    PanelLayout()->addWidget(codeLabel, codeRowIndex, 0);
    PanelLayout()->addWidget(codeRow, codeRowIndex, 1);

    NumMyynkurs = MakeNumberField(panel, QStringLiteral("NumMyynkurs"), 6, kRateFieldDecimals, false);
    NumLaskukurs = MakeNumberField(panel, QStringLiteral("NumLaskukurs"), 6, kRateFieldDecimals, false);
    NumMaksukurs = MakeNumberField(panel, QStringLiteral("NumMaksukurs"), 6, kRateFieldDecimals, false);
    NumVaihteluraja = MakeNumberField(panel, QStringLiteral("NumVaihteluraja"), 3, 2);
    NumHyvitysosuus = MakeNumberField(panel, QStringLiteral("NumHyvitysosuus"), 3, 2);
    AddDialogField(this, NumMyynkurs, QStringLiteral("Myyntikurssi"));
    AddDialogField(this, NumLaskukurs, QStringLiteral("Laskutuskurssi"));
    AddDialogField(this, NumMaksukurs, QStringLiteral("Maksukurssi"));
    AddDialogField(this, NumVaihteluraja, QStringLiteral("Vaihteluraja %"));
    AddDialogField(this, NumHyvitysosuus, QStringLiteral("Hyvitysosuus %"));

    RGLaskutyyppi->SetItemIndex(key.Laskutyyppi);
    EditValkoodi->setText(order.Valuutta);
    ShowRate(NumMyynkurs, order.Myyntikurssi);
    ShowRate(NumLaskukurs, order.Laskutuskurssi);
    ShowRate(NumMaksukurs, order.Maksukurssi);
    NumVaihteluraja->SetValue(order.Vaihraja);
    NumHyvitysosuus->SetValue(order.Hyvitysosuuspros);

    connect(SBValuutta, &QToolButton::clicked, this, [this] { SBValuuttaClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBValuuttaClick(); });
    if (QAbstractButton* checked = RGLaskutyyppi->Item(qMax(0, RGLaskutyyppi->ItemIndex())))
        checked->setFocus();
}

TUIP3Myynvalu::~TUIP3Myynvalu() = default;

void TUIP3Myynvalu::SBValuuttaClick() {
    QWidget* picker = pickers_.Get(ListWindowId::TUIL4Valuutta);
    if (picker == nullptr) {
        picker = CreateCurrencyPicker(this, EditValkoodi->text().trimmed());
        if (picker == nullptr)
            return;
        pickers_.Keep(ListWindowId::TUIL4Valuutta, picker);
    }
    picker->show();
    picker->raise();
}

void TUIP3Myynvalu::TakeCurrency(const DO3Valuutta& currency) {
    EditValkoodi->setText(currency.VALUUTTATUNNUS);
    const double rate = currency.VALUUTTATUNNUS.toUpper() == QLatin1String("EUR") ? 1.0 : currency.LASKUKURSSI;
    for (NumberEdit* field : {NumMyynkurs, NumLaskukurs, NumMaksukurs})
        field->SetValue(rate);
    NumVaihteluraja->setFocus();
}

void TUIP3Myynvalu::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Valuutta)
        return;
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (const auto* currency = dynamic_cast<const DO3Valuutta*>(picked.get()))
        TakeCurrency(*currency);
    ChildClosed(pickCode);
}

void TUIP3Myynvalu::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Valuutta)
        pickers_.Release(windowId);
}

void TUIP3Myynvalu::done(int result) {
    if (result == kModalResultOk) {
        if (RGLaskutyyppi->ItemIndex() >= 0)
            key_.Laskutyyppi = static_cast<std::int16_t>(RGLaskutyyppi->ItemIndex());
        order_.Valuutta = EditValkoodi->text();
        StoreRate(NumMyynkurs, order_.Myyntikurssi);
        StoreRate(NumLaskukurs, order_.Laskutuskurssi);
        StoreRate(NumMaksukurs, order_.Maksukurssi);
        order_.Vaihraja = NumVaihteluraja->Value();
        order_.Hyvitysosuuspros = NumHyvitysosuus->Value();
    }
    TVEK3OK::done(result);
}

TUIP3Myynprov::TUIP3Myynprov(QWidget* owner, BC1Myyntila& order) : TVEK3OK(owner), order_(order) {
    setObjectName(QStringLiteral("TUIP3Myynprov"));
    setWindowTitle(QStringLiteral("Myyntiprovisio"));
    NumMyyntiprov = MakeNumberField(PanelForm, QStringLiteral("NumMyyntiprov"), 3, 1);
    AddDialogField(this, NumMyyntiprov, QStringLiteral("Tilauksen myyntiprovisio"));
    NumMyyntiprov->SetValue(order.Provisiopros);
    NumMyyntiprov->setFocus();
}

void TUIP3Myynprov::done(int result) {
    if (result == kModalResultOk)
        order_.Provisiopros = NumMyyntiprov->Value();
    TVEK3OK::done(result);
}

TUIP3Myynsumm::TUIP3Myynsumm(QWidget* owner, const BC1Myyntila& order) : TVEK3OK(owner) {
    setObjectName(QStringLiteral("TUIP3Myynsumm"));
    setWindowTitle(QStringLiteral("Summatiedot"));
    EditValuutta = AddView(this, QStringLiteral("EditValuutta"), QStringLiteral("Valuutta"), order.Valuutta);
    EditValuutta->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    NumAlennus1 =
        AddView(this, QStringLiteral("NumAlennus1"), QStringLiteral("Laskualennus 1"), Amount(order.Alennus1));
    NumAlennus2 =
        AddView(this, QStringLiteral("NumAlennus2"), QStringLiteral("Laskualennus 2"), Amount(order.Alennus2));
    NumLaskutuslisa =
        AddView(this, QStringLiteral("NumLaskutuslisa"), QStringLiteral("Laskutuslisä"), Amount(order.Laskutuslisa));
    NumPerintalisa =
        AddView(this, QStringLiteral("NumPerintalisa"), QStringLiteral("Perintälisä"), Amount(order.Perintalisa));
    NumKuljvaksumma = AddView(this, QStringLiteral("NumKuljvaksumma"), QStringLiteral("Kuljetusvakuutus"),
                              Amount(order.Kuljvaksumma));
    NumPennipyor =
        AddView(this, QStringLiteral("NumPennipyor"), QStringLiteral("Pennipyoristys"), Amount(order.Pennipyor));
    NumKorkopros = AddView(this, QStringLiteral("NumKorkopros"), QStringLiteral("Korko %"), Amount(order.Korkopros));
    NumAlvosuus = AddView(this, QStringLiteral("NumAlvosuus"), QStringLiteral("Alv osuus"), Amount(order.Alvosuus));
    NumEialvyht =
        AddView(this, QStringLiteral("NumEialvyht"), QStringLiteral("Tilaus alv:tön osuus"), Amount(order.Eialvyht));
    NumTilausyht =
        AddView(this, QStringLiteral("NumTilausyht"), QStringLiteral("Tilaus yhteensä"), Amount(order.Tilausyht));
    ButtonOk->setFocus();
}

} // namespace orvel
