#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace orvel {

class CLK1Ostotilaus;
class COV1Ostotila;

// The dialogs of the purchase order window, each over the order it edits.
// A cancelled dialog changes nothing.

// "Valuuttatiedot": invoice type, currency and its three rates; true when confirmed.
bool EditCurrency(QWidget* owner, CLK1Ostotilaus& order);
// "Lähete- ja laskutiedot"; true when confirmed.
bool EditDeliveryAndInvoiceData(QWidget* owner, CLK1Ostotilaus& order);
// "Laskulaji"; true when confirmed.
bool EditInvoiceKind(QWidget* owner, CLK1Ostotilaus& order);
// The order's project and cost centre; true when confirmed.
bool EditProject(QWidget* owner, CLK1Ostotilaus& order);
// "Summatiedot", showing only.
void ShowPurchaseOrderTotals(QWidget* owner, const COV1Ostotila& header);
// "Taltiointi valinta": the chosen state (40), or 0 when cancelled.
int AskSaveChoice(QWidget* owner);

// "Valitse tulostus": whether the purchase order is to be printed and how.
struct PurchasePrintChoice {
    bool accepted = false;
    bool print = false;
    int mode = 0; // 0 printer, 1 preview, 2 electronic copy
};
// electronic: the preview is not offered.
PurchasePrintChoice AskPrintChoice(QWidget* owner, bool electronic);

// "Lähetetiedot": the delivery date and delivery-note number into the
// header; QDialog::Accepted or Rejected.
int AskDeliveryData(QWidget* owner, CLK1Ostotilaus& order);

// What the invoice dialog gives back when confirmed.
struct PurchaseInvoiceEntry {
    // In: the supplier's account, shown.
    QString supplierIban;
    std::int32_t ownInvoiceNumber = 0;
    QString invoiceNumber;
    int invoiceDate = 0;
    int cashDate = 0;
    int netDate = 0;
    double invoiceSum = 0;
    double vatAmount = 0;
    QString reference;
};
// "Ostolaskutiedot" over the order (its payment reference already in the key
// row): QDialog::Accepted with the entry filled, or the dialog's result.
int AskPurchaseInvoiceData(QWidget* owner, CLK1Ostotilaus& order, PurchaseInvoiceEntry& entry);

} // namespace orvel
