#include "sales_windows/offer_lists/offer_order_target.h"

#include "core/date_helpers.h"
#include "data/parties/party_objects.h"
#include "data/registers/register_objects_finance.h"
#include "platform/ui/form_building.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/date_prompts.h"

#include <QLineEdit>
#include <QScopedValueRollback>

namespace orvel {

void WindowOfferOrderTarget::SetDeliveryCustomer(const DO3Asiakas& customer) {
    OrderHeaderEditor& header = *window_.HeaderEditor();
    header.SetDeliveryCustomer(customer);
    // A customer without an address of its own leaves the invoicing block to
    // the user, and the window copies the delivery customer there when its
    // product page is shown, with that customer's terms and VAT. The copy is
    // made now, so that the offer's terms and VAT, set next, are the ones kept.
    const BC1Myyntila& order = window_.Order();
    if ((!order.InvoicingCustomer || order.InvoicingCustomer->RecordId == 0) &&
        window_.EditLaskuasiakas->text().trimmed().isEmpty()) {
        DO3Asiakas copy;
        copy.Assign(order.DeliveryCustomer.get());
        header.SetInvoicingCustomer(copy);
    }
}

void WindowOfferOrderTarget::SetDeliveryDate(std::int32_t day) {
    window_.Order().Toimpaiva = day;
    SetFieldDayNumber(window_.EditToimpv, day);
    window_.EditToimvko->setText(day != 0 ? QString::asprintf("%04d", DateToYearWeek(day)) : QString());
}

void WindowOfferOrderTarget::SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms) {
    window_.HeaderEditor()->SetPaymentTerms(std::move(terms));
}

void WindowOfferOrderTarget::SetDeliveryMethod(const QString& name, const QString& code) {
    window_.EditToimtapa->setText(name);
    window_.Order().Toimtapakod = code;
}

void WindowOfferOrderTarget::SetDeliveryTerms(const QString& name, const QString& code) {
    window_.EditToimehto->setText(name);
    window_.Order().Toimehtokod = code;
}

void WindowOfferOrderTarget::SetCurrency(const DO3Valuutta& currency) {
    window_.HeaderEditor()->SetCurrency(currency);
    window_.ShowCurrency();
}

void WindowOfferOrderTarget::SetDeliveryCosts(double amount) {
    window_.Order().Toimkulut = amount;
    window_.NumToimkulu->SetValue(amount);
}

void WindowOfferOrderTarget::SetTransportInsurance(const QString& text) {
    window_.Order().Kuljvak = text;
    window_.EditKuljvak->setText(text);
}

void WindowOfferOrderTarget::SetVatPercent(double percent) {
    window_.Order().Alvpros = percent;
    window_.NumAlvpros->SetValue(percent);
}

void WindowOfferOrderTarget::ShowProductPage() {
    // The header fields were filled here, not typed: leaving them for the
    // other page must not run their exits (a customer number read again
    // would bring the customer's terms and VAT back over the offer's).
    const QScopedValueRollback busy(window_.Busy, std::uint8_t{1});
    if (!window_.ProductPageActive())
        window_.SwitchPage();
}

void WindowOfferOrderTarget::ShowHeaderPage() {
    const QScopedValueRollback busy(window_.Busy, std::uint8_t{1});
    if (window_.ProductPageActive())
        window_.SwitchPage();
}

BC1Myyntila& WindowOfferOrderTarget::Order() {
    return window_.Order();
}

int WindowOfferOrderTarget::CurrentRowIndex() {
    return window_.CurrentRow();
}

QString WindowOfferOrderTarget::ProductNumberField() {
    return window_.EditTuotenumero->text();
}

void WindowOfferOrderTarget::ShowRowAndLeaveQuantity() {
    window_.ShowCurrentRow(true);
    window_.RedrawRows();
    window_.EntryEditor()->QuantityExit();
}

void WindowOfferOrderTarget::NextRow() {
    window_.NextRow();
}

void WindowOfferOrderTarget::DeleteCurrentRow() {
    window_.EntryEditor()->DeleteRow();
    window_.RedrawRows();
}

void WindowOfferOrderTarget::ShowOrderTotal(double total) {
    window_.NumTilausyhtM->SetValue(total);
    window_.NumTilausyhtT->SetValue(total);
}

} // namespace orvel
