#include "purchasing_windows/order_window/purchase_order_dialogs.h"

#include "data/registers/register_objects_finance.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing_windows/dialogs/purchase_choice_dialogs.h"
#include "purchasing_windows/dialogs/purchase_header_dialogs.h"
#include "purchasing_windows/dialogs/purchase_invoice_dialog.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "shell/dialogs/dialog_keys.h"

#include <QDialog>
#include <QLineEdit>

namespace orvel {

bool EditCurrency(QWidget* owner, CLK1Ostotilaus& order) {
    TUIP3Ostovaluutta dialog(owner, order.KeyRow, order.Header);
    return dialog.exec() == kModalResultOk;
}

bool EditDeliveryAndInvoiceData(QWidget* owner, CLK1Ostotilaus& order) {
    TUIP3Ostolahelask dialog(owner, order.KeyRow, order.Header);
    return dialog.exec() == kModalResultOk;
}

bool EditInvoiceKind(QWidget* owner, CLK1Ostotilaus& order) {
    // The order window shows the kind only: the groups stay disabled.
    TUIP3Ostolasklaji dialog(owner, 0, order.KeyRow);
    return dialog.exec() == kModalResultOk;
}

bool EditProject(QWidget* owner, CLK1Ostotilaus& order) {
    TUIP3TilausProjekti dialog(owner, order.Header.Kustpaikka, order.Header.Projekti);
    if (dialog.exec() != kModalResultOk)
        return false;
    order.Header.Projekti = dialog.EditProjekti->text();
    order.Header.Kustpaikka = dialog.EditKustpaikka->text();
    return true;
}

void ShowPurchaseOrderTotals(QWidget* owner, const COV1Ostotila& header) {
    TUIP3Ostotilasumm dialog(owner, header);
    dialog.exec();
}

int AskSaveChoice(QWidget* owner) {
    TUIP3Ostotalval dialog(owner);
    if (dialog.exec() != kModalResultOk)
        return 0;
    return dialog.ChosenState();
}

PurchasePrintChoice AskPrintChoice(QWidget* owner, bool electronic) {
    TUIP3TulvalOsto dialog(owner);
    if (electronic)
        dialog.SetElectronic();
    PurchasePrintChoice choice;
    if (dialog.exec() != kModalResultOk)
        return choice;
    choice.accepted = true;
    choice.print = dialog.PrintOrder() == 1;
    choice.mode = dialog.PrintMode();
    return choice;
}

int AskDeliveryData(QWidget* owner, CLK1Ostotilaus& order) {
    TUIP3Ostotoimitet dialog(owner);
    dialog.ShowHeader(order.Header);
    if (dialog.exec() != kModalResultOk)
        return QDialog::Rejected;
    dialog.StoreInto(order.Header, order.Rows);
    return QDialog::Accepted;
}

int AskPurchaseInvoiceData(QWidget* owner, CLK1Ostotilaus& order, PurchaseInvoiceEntry& entry) {
    const DO3Maksehto noTerms;
    const DO3Maksehto& terms = order.Header.PaymentTerms ? *order.Header.PaymentTerms : noTerms;
    TUIP3Ostolasksaap dialog(owner, terms);
    PurchaseInvoiceArrival arrival;
    arrival.supplierName = order.Header.Toimittajanimi;
    arrival.supplierDepartment = order.Header.Toimittajaosasto;
    arrival.iban = entry.supplierIban;
    arrival.orderNumber = order.Header.Tilausnumero;
    arrival.ownInvoiceNumber = order.Header.Omalaskuno;
    arrival.supplierInvoiceNumber = order.Header.Laskunumero;
    arrival.invoiceDate = order.Header.Laskupaiva;
    arrival.cashDate = order.Header.Kassapaiva;
    arrival.netDate = order.Header.Nettopaiva;
    arrival.total = order.Header.Tilausyht;
    arrival.vatTotal = order.Header.Alvosuus;
    arrival.reference = order.KeyRow.Pankkiviite;
    dialog.ShowArrival(arrival);
    const int result = dialog.exec();
    if (result != kModalResultOk)
        return result;
    const PurchaseInvoiceArrival confirmed = dialog.Arrival();
    entry.ownInvoiceNumber = confirmed.ownInvoiceNumber;
    entry.invoiceNumber = confirmed.supplierInvoiceNumber;
    entry.invoiceDate = confirmed.invoiceDate;
    entry.cashDate = confirmed.cashDate;
    entry.netDate = confirmed.netDate;
    entry.invoiceSum = confirmed.total;
    entry.vatAmount = confirmed.vatTotal;
    entry.reference = confirmed.reference;
    return QDialog::Accepted;
}

} // namespace orvel
