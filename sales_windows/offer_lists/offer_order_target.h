#pragma once

#include "sales/offers/offer_to_order.h"

namespace orvel {

class TEPxMyyntila;

// The sales order window as an offer fills it: each step through the
// window's own header editor, row moves and quantity exit.
class WindowOfferOrderTarget final : public OfferOrderTarget {
public:
    explicit WindowOfferOrderTarget(TEPxMyyntila& window) : window_(window) {}

    void SetDeliveryCustomer(const DO3Asiakas& customer) override;
    void SetDeliveryDate(std::int32_t day) override;
    void SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms) override;
    void SetDeliveryMethod(const QString& name, const QString& code) override;
    void SetDeliveryTerms(const QString& name, const QString& code) override;
    void SetCurrency(const DO3Valuutta& currency) override;
    void SetDeliveryCosts(double amount) override;
    void SetTransportInsurance(const QString& text) override;
    void SetVatPercent(double percent) override;
    void ShowProductPage() override;
    void ShowHeaderPage() override;
    BC1Myyntila& Order() override;
    int CurrentRowIndex() override;
    QString ProductNumberField() override;
    void ShowRowAndLeaveQuantity() override;
    void NextRow() override;
    void DeleteCurrentRow() override;
    void ShowOrderTotal(double total) override;

private:
    TEPxMyyntila& window_;
};

} // namespace orvel
