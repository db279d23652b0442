#pragma once

#include "shell/lists/picker_references.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class DO3Asiakas;
class DO3Henkkunta;
class DO3Maksehto;
class DO3Valuutta;
class TEPxMyyntila;

// Typing an order's header: the handler, the salesperson, the delivery and
// invoicing customers (by number or by name, with the invoicing-party rules
// and what the invoicing customer brings: salesperson, terms, delivery terms
// and method, invoice type and VAT, currency, memo), the payment terms,
// delivery terms and method, the delivery week and date, the delivery costs
// and the order reference from the customer's contacts. Each picker is made
// once, kept while it is open and answers through the window's
// PickAccepted and ChildClosed. Lives as a child of the window.
class OrderHeaderEditor : public QObject {
    Q_OBJECT
public:
    explicit OrderHeaderEditor(TEPxMyyntila& window);
    ~OrderHeaderEditor() override;

    // The customer's delivery block, then its invoicing customer.
    void SetDeliveryCustomer(const DO3Asiakas& customer);
    // The customer's invoicing block and what it brings to the order.
    void SetInvoicingCustomer(const DO3Asiakas& customer);
    // The customer of the id (its not-found message when missing) as invoicing customer.
    void SetInvoicingCustomerById(std::int32_t customerId);
    // Null does nothing; an empty object clears the field.
    void SetHandler(std::unique_ptr<DO3Henkkunta> person);
    void SetSalesperson(std::unique_ptr<DO3Henkkunta> person);
    void SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms);
    // The order's currency and its three rates (markkas per unit).
    void SetCurrency(const DO3Valuutta& currency);
    void ShowCustomerMemo(const DO3Asiakas* customer);
    // "Asiakkaan &maksukäyttäytyminen" (the invoicing customer's payment
    // behaviour, 67), "&Asiakkaan tiliote" (the invoicing customer's
    // statement, 206) and "Asiakkaan &vanhat laskut" (the delivery customer's
    // open 202 and paid 203 invoices): each made on first use and shown again
    // while it lives.
    void ShowCustomerLedger(int windowId);
    void ShowCustomerContacts(const DO3Asiakas* customer);

    // Entering the handler field: its picker opens by itself in a new order
    // when the settings ask for it and the field is empty.
    void HandlerEnter();
    // F5 on the sales page: the picker of the focused field.
    void PickForFocusedField();
    // The picker answers of the sales page; false for another code.
    bool PickAccepted(int pickCode);
    bool ChildClosed(int windowId);

    // Pickers by purpose.
    void OpenStaffPicker(bool forHandler);
    void OpenCustomerPicker(int purpose);
    void OpenPaymentTermsPicker();
    void OpenDeliveryTermsPicker();
    void OpenDeliveryMethodPicker();

    // Customer picker purposes.
    static constexpr int kForDelivery = 1;
    static constexpr int kForInvoicing = 2;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldEntered(QObject* field);
    void FieldLeft(QObject* field);
    void CustomerNumberExit(int purpose);
    void StaffExit(bool handler);
    void PaymentTermsExit();
    void WeekExit();
    void DateExit();
    void DeliveryCostExit();
    void CopyDeliveryToInvoicing();
    void ClearOrderCommand();
    void PageChanged();
    void SetCaptionName(const QString& name);
    QWidget* KeepPicker(int code, QWidget* picker);

    TEPxMyyntila& window_;
    PickerReferences pickers_;
    QPointer<QWidget> statement_;
    QPointer<QWidget> openInvoices_;
    QPointer<QWidget> paidInvoices_;
    QPointer<QWidget> paymentBehaviour_;
    int customerPurpose_ = 0;
    bool staffForHandler_ = true;
    // Cleared for one close notice when the salesperson picker follows the
    // handler's pick: the handler picker's late notice must not forget it.
    bool forgetStaffPickerOnClose_ = true;
    double deliveryCostOnEnter_ = 0;
    int deliveryDateOnEnter_ = 0;
};

} // namespace orvel
