#pragma once

#include "shell/lists/picker_references.h"

#include <QObject>
#include <QString>

#include <memory>

class QLineEdit;

namespace orvel {

class DO3Asiakas;
class DO3Henkkunta;
class DO3Maksehto;
class DO3Sidoshenk;
class DO3Toimehto;
class DO3Toimtapa;
class DO3Valuutta;
class TUIE3TarjousE;

// Typing an offer's header: the register fields (handler, delivery terms,
// delivery method, payment terms, currency) read by their codes or picked,
// the customer or a prospect typed by hand, the contact person, the delivery
// week and date, and the delivery costs. Every value taken goes to the
// business object, which owns it from then on. It lives as a child of the
// window and works through the window's fields.
class OfferHeaderEntry : public QObject {
    Q_OBJECT
public:
    explicit OfferHeaderEntry(TUIE3TarjousE& window);
    ~OfferHeaderEntry() override;

    // The pickers of the header page (buttons, F5 and "&Hae").
    void OpenStaffPicker();
    void OpenCustomerPicker();
    void OpenContactPicker();
    void OpenDeliveryTermsPicker();
    void OpenDeliveryMethodPicker();
    void OpenPaymentTermsPicker();
    void OpenCurrencyPicker();
    // F5 on the header page: the picker or calendar of the focused field.
    void PickForFocusedField();

    // The values taken from a picker, a typed code or a lookup.
    void SetHandler(std::unique_ptr<DO3Henkkunta> handler);
    void SetCustomer(std::unique_ptr<DO3Asiakas> customer);
    void SetContact(std::unique_ptr<DO3Sidoshenk> contact);
    void SetDeliveryTerms(std::unique_ptr<DO3Toimehto> terms);
    void SetDeliveryMethod(std::unique_ptr<DO3Toimtapa> method);
    void SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms);
    void SetCurrency(std::unique_ptr<DO3Valuutta> currency);

    // The answers of the header page's pickers; false for another code.
    bool PickAccepted(int pickCode);
    bool ChildClosed(int windowId);
    // Every picker is let go (the window is cleared or closes).
    void ReleasePickers();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FieldEntered(QObject* field);
    void FieldLeft(QObject* field);
    void HandlerExit();
    void CustomerNumberExit();
    void ContactExit();
    void DeliveryTermsExit();
    void DeliveryMethodExit();
    void PaymentTermsExit();
    void CurrencyExit();
    void WeekExit();
    void DeliveryDateExit();
    void DeliveryCostExit();
    QWidget* KeepPicker(int code, QWidget* picker);
    void SetCaptionName(const QString& name);
    // Moves the focus only while the header page is shown.
    void FocusOnHeader(QWidget* field);

    TUIE3TarjousE& window_;
    PickerReferences pickers_;
    double deliveryCostOnEntry_ = 0;
    int deliveryDateOnEntry_ = 0;
};

} // namespace orvel
