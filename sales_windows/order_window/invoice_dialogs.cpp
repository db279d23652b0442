#include "sales_windows/order_window/invoice_dialogs.h"

#include "data/registers/register_objects_finance.h"
#include "parties/picked_row.h"
#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_dialog_rules.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_header_dialogs.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/window_ids.h"

#include <QAbstractButton>
#include <QAction>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <optional>

namespace orvel {

namespace {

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

void StoreChoice(const RadioChoice* choice, std::int16_t& stored) {
    if (choice->ItemIndex() >= 0)
        stored = static_cast<std::int16_t>(choice->ItemIndex());
}

} // namespace

const QStringList& InvoiceTypeCaptions() {
    static const QStringList items{QStringLiteral("Kotimaanlasku"), QStringLiteral("EU-Yhteisölasku"),
                                   QStringLiteral("Ulkomaanlasku")};
    return items;
}

const QStringList& InvoiceKindCaptions() {
    static const QStringList items{QStringLiteral("Veloituslasku"),      QStringLiteral("Käteislasku"),
                                   QStringLiteral("Hyvityslasku"),       QStringLiteral("Korkolasku"),
                                   QStringLiteral("Kokonaan hyvitetty"), QStringLiteral("Takuutoimitus")};
    return items;
}

InvoiceKindDialog::InvoiceKindDialog(QWidget* owner, const QString& objectName, std::uint8_t enabled,
                                     std::int16_t& invoiceType, std::int16_t& invoiceKind)
    : TVEK3OK(owner), invoiceType_(invoiceType), invoiceKind_(invoiceKind) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Laskulaji"));
    RGLaskutyyppi = new RadioChoice(PanelForm, QStringLiteral("RGLaskutyyppi"), QStringLiteral("Laskutyyppi"),
                                    InvoiceTypeCaptions());
    RGLaskulaji =
        new RadioChoice(PanelForm, QStringLiteral("RGLaskulaji"), QStringLiteral("Laskutyyppi"), InvoiceKindCaptions());
    auto* row = new QHBoxLayout;
    row->addWidget(RGLaskutyyppi, 0, Qt::AlignTop);
    row->addWidget(RGLaskulaji, 0, Qt::AlignTop);
    PanelLayout()->addLayout(row, 0, 0, 1, 2);
    RGLaskutyyppi->SetItemIndex(invoiceType);
    RGLaskulaji->SetItemIndex(invoiceKind);
    RGLaskutyyppi->setEnabled(enabled == 1);
    RGLaskulaji->setEnabled(enabled == 1);
    ButtonOk->setFocus();
}

void InvoiceKindDialog::done(int result) {
    if (result == kModalResultOk) {
        StoreChoice(RGLaskutyyppi, invoiceType_);
        StoreChoice(RGLaskulaji, invoiceKind_);
    }
    TVEK3OK::done(result);
}

OrderCurrencyDialog::OrderCurrencyDialog(QWidget* owner, const QString& objectName, const QString& rateName,
                                         const QString& rateCaption, OrderCurrencyFields fields)
    : TVEK3OK(owner), fields_(fields) {
    setObjectName(objectName);
    setWindowTitle(QStringLiteral("Valuuttatiedot"));
    QWidget* panel = PanelForm;
    RGLaskutyyppi =
        new RadioChoice(panel, QStringLiteral("RGLaskutyyppi"), QStringLiteral("Laskutyyppi"), InvoiceTypeCaptions());
    PanelLayout()->addWidget(RGLaskutyyppi, PanelLayout()->rowCount(), 0, 1, 2);

    EditValkoodi = MakeCodeField(panel, QStringLiteral("EditValkoodi"), 3, QStringLiteral("X"));
    SBValuutta = MakeSpeedButton(panel, QStringLiteral("SBValuutta"));
    const int codeRow = PanelLayout()->rowCount();
    PanelLayout()->addWidget(
        MakeFieldLabel(panel, QStringLiteral("LblValkoodi"), QStringLiteral("Valuuttakoodi"), EditValkoodi), codeRow,
        0);
    PanelLayout()->addWidget(PackLeft(panel, {EditValkoodi, SBValuutta}), codeRow, 1);

    documentRate_ = MakeNumberField(panel, rateName, 6, kRateFieldDecimals, false);
    NumLaskukurs = MakeNumberField(panel, QStringLiteral("NumLaskukurs"), 6, kRateFieldDecimals, false);
    NumMaksukurs = MakeNumberField(panel, QStringLiteral("NumMaksukurs"), 6, kRateFieldDecimals, false);
    NumVaihteluraja = MakeNumberField(panel, QStringLiteral("NumVaihteluraja"), 3, 2);
    NumHyvitysosuus = MakeNumberField(panel, QStringLiteral("NumHyvitysosuus"), 3, 2);
    AddDialogField(this, documentRate_, rateCaption);
    AddDialogField(this, NumLaskukurs, QStringLiteral("Laskutuskurssi"));
    AddDialogField(this, NumMaksukurs, QStringLiteral("Maksukurssi"));
    AddDialogField(this, NumVaihteluraja, QStringLiteral("Vaihteluraja %"));
    AddDialogField(this, NumHyvitysosuus, QStringLiteral("Hyvitysosuus %"));

    RGLaskutyyppi->SetItemIndex(fields_.invoiceType);
    EditValkoodi->setText(fields_.currency);
    ShowRate(documentRate_, fields_.documentRate);
    ShowRate(NumLaskukurs, fields_.invoicingRate);
    ShowRate(NumMaksukurs, fields_.paymentRate);
    NumVaihteluraja->SetValue(fields_.tolerance);
    NumHyvitysosuus->SetValue(fields_.creditShare);

    connect(SBValuutta, &QToolButton::clicked, this, [this] { SBValuuttaClick(); });
    connect(MenuF5, &QAction::triggered, this, [this] { SBValuuttaClick(); });
    if (QAbstractButton* checked = RGLaskutyyppi->Item(qMax(0, RGLaskutyyppi->ItemIndex())))
        checked->setFocus();
}

OrderCurrencyDialog::~OrderCurrencyDialog() = default;

void OrderCurrencyDialog::SBValuuttaClick() {
    ShowPicker(pickers_, ListWindowId::TUIL4Valuutta,
               [this] { return CreateCurrencyPicker(this, EditValkoodi->text().trimmed()); });
}

void OrderCurrencyDialog::TakeCurrency(const DO3Valuutta& currency) {
    EditValkoodi->setText(currency.VALUUTTATUNNUS);
    const double rate = currency.VALUUTTATUNNUS.toUpper() == QLatin1String("EUR") ? 1.0 : currency.LASKUKURSSI;
    for (NumberEdit* field : {documentRate_, NumLaskukurs, NumMaksukurs})
        field->SetValue(rate);
    NumVaihteluraja->setFocus();
}

void OrderCurrencyDialog::PickAccepted(int pickCode) {
    if (pickCode != ListWindowId::TUIL4Valuutta)
        return;
    const std::unique_ptr<DA3OrvelDbObj> picked = ReadPickedRow(pickers_.Get(pickCode));
    if (const auto* currency = dynamic_cast<const DO3Valuutta*>(picked.get()))
        TakeCurrency(*currency);
    ChildClosed(pickCode);
}

void OrderCurrencyDialog::ChildClosed(int windowId) {
    if (windowId == ListWindowId::TUIL4Valuutta)
        pickers_.Release(windowId);
}

void OrderCurrencyDialog::done(int result) {
    if (result == kModalResultOk) {
        StoreChoice(RGLaskutyyppi, fields_.invoiceType);
        fields_.currency = EditValkoodi->text();
        StoreRate(documentRate_, fields_.documentRate);
        StoreRate(NumLaskukurs, fields_.invoicingRate);
        StoreRate(NumMaksukurs, fields_.paymentRate);
        fields_.tolerance = NumVaihteluraja->Value();
        fields_.creditShare = NumHyvitysosuus->Value();
    }
    TVEK3OK::done(result);
}

} // namespace orvel
