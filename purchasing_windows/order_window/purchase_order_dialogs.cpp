/*
 * Puts the purchase order window's questions to the user as free functions, whose results tell the
 * caller whether to go on. EditProject runs a dialog and writes into the order once it is
 * confirmed. The other functions show the kErrorNotPossible message and, where they return
 * something, return the cancelled value, so their callers take the same path as after a cancel.
 */
#include "purchasing_windows/order_window/purchase_order_dialogs.h"

#include "core/message_catalogue.h"
#include "purchasing/model/purchase_order.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "shell/dialogs/dialog_keys.h"

#include <QDialog>
#include <QLineEdit>

namespace orvel {

namespace {

// Until the purchase dialogs are installed the command tells so and changes
// nothing.
void DialogNotAvailable() {
    ShowErrorMessage(kErrorNotPossible);
}

} // namespace

bool EditCurrency(QWidget*, CLK1Ostotilaus&) {
    DialogNotAvailable();
    return false;
}

bool EditDeliveryAndInvoiceData(QWidget*, CLK1Ostotilaus&) {
    DialogNotAvailable();
    return false;
}

bool EditInvoiceKind(QWidget*, CLK1Ostotilaus&) {
    DialogNotAvailable();
    return false;
}

bool EditProject(QWidget* owner, CLK1Ostotilaus& order) {
    TUIP3TilausProjekti dialog(owner, order.Header.Kustpaikka, order.Header.Projekti);
    if (dialog.exec() != kModalResultOk)
        return false;
    // Both values are taken together after OK; a cancel has already returned with the header as it
    // was.
    order.Header.Projekti = dialog.EditProjekti->text();
    order.Header.Kustpaikka = dialog.EditKustpaikka->text();
    return true;
}

void ShowPurchaseOrderTotals(QWidget*, const COV1Ostotila&) {
    DialogNotAvailable();
}

// Zero is the cancelled answer, on which MenuTTaltvalClick returns without saving.
int AskSaveChoice(QWidget*) {
    DialogNotAvailable();
    return 0;
}

PurchasePrintChoice AskPrintChoice(QWidget*, bool) {
    DialogNotAvailable();
    return {};
}

int AskDeliveryData(QWidget*, CLK1Ostotilaus&) {
    DialogNotAvailable();
    return QDialog::Rejected;
}

int AskPurchaseInvoiceData(QWidget*, CLK1Ostotilaus&, PurchaseInvoiceEntry&) {
    DialogNotAvailable();
    return QDialog::Rejected;
}

} // namespace orvel
