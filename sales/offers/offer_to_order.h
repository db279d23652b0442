#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class BC1Myyntila;
class DO3Asiakas;
class DO3Maksehto;
class DO3Tarjous;
class DO3Valuutta;
class TDB1ATuotteet;
class TVEK1Database;

// A new sales order window as an offer fills it, through the window's own
// operations, so that the order's totals, shown rows and fields stay as the
// window keeps them.
class OfferOrderTarget {
public:
    virtual ~OfferOrderTarget() = default;

    // The delivery customer and what it brings (invoicing customer, terms).
    virtual void SetDeliveryCustomer(const DO3Asiakas& customer) = 0;
    // The delivery date and its week.
    virtual void SetDeliveryDate(std::int32_t day) = 0;
    // Takes the copy.
    virtual void SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms) = 0;
    // The field shows the name; the order keeps the code.
    virtual void SetDeliveryMethod(const QString& name, const QString& code) = 0;
    virtual void SetDeliveryTerms(const QString& name, const QString& code) = 0;
    // The order's currency and rates, shown.
    virtual void SetCurrency(const DO3Valuutta& currency) = 0;
    virtual void SetDeliveryCosts(double amount) = 0;
    virtual void SetTransportInsurance(const QString& text) = 0;
    virtual void SetVatPercent(double percent) = 0;

    virtual void ShowProductPage() = 0;
    virtual void ShowHeaderPage() = 0;
    virtual BC1Myyntila& Order() = 0;
    // Index of the row being edited in Order().Rows.
    virtual int CurrentRowIndex() = 0;
    // The product number field as it stands (it may hold typed text).
    virtual QString ProductNumberField() = 0;
    // The current row shown, then its quantity exit (row amounts, totals).
    virtual void ShowRowAndLeaveQuantity() = 0;
    // F3: on to the next row, appending an empty one past the last.
    virtual void NextRow() = 0;
    // "&Poista rivi" on the current row.
    virtual void DeleteCurrentRow() = 0;
    // Both order-total fields.
    virtual void ShowOrderTotal(double total) = 0;
};

// The offer's header VAT percentage as the order takes it: a rate above
// 20.0 is the offer's default rate of an earlier time and becomes today's
// DefaultVatPercent; 20.0 and below (reduced rates, 0 of a foreign offer)
// are kept.
double OrderVatPercentFromOffer(double offerPercent);

// Fills the new order of the target from the loaded offer (its party, terms,
// currency and rows read): the header, then on the product page every offer
// row in order, product and comment rows alike, each into an empty current
// row (a row already filled, or a typed product number, skips that offer
// row), then the trailing empty row deleted and the header page shown with
// the offer's total. A row's product is read from TUOTTEET by its id; a
// product that is gone shows error 19 with the row's product number and the
// row stays as copied. Not copied: handler, contact, project, cost centre,
// the offer's number, dates and texts, and its rate fields.
// products: the table to read products from (null: one of its own on older).
// Returns the rows copied.
int FillOrderFromOffer(const DO3Tarjous& offer, OfferOrderTarget& target, TVEK1Database* older = nullptr,
                       TDB1ATuotteet* products = nullptr);

// The question before an order is made from an offer.
QString MakeOrderQuestion(const QString& offerNumber, const QString& customerName);
// The question after its order window has closed.
QString MarkProcessedQuestion(const QString& offerNumber, const QString& customerName);
// The error when the offer could not be marked processed.
QString OfferStateNotChangedText(const QString& offerNumber, const QString& customerName);

} // namespace orvel
