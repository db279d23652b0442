/*
 * Turns a loaded offer into a new sales order. The header goes through the target's setters, while
 * each row is copied straight into the order's current row and then shown, so that the window
 * works out its amounts before the next row is opened. The target's current row is the shared
 * state: the loop reads it anew each round and moves it with NextRow. The text functions at the
 * end word the questions and the error around the operation.
 */
#include "sales/offers/offer_to_order.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "data/sales/offer_objects.h"
#include "sales/model/sales_order.h"

namespace orvel {

namespace {

// Offer rows stored at a position above this carry it plus this offset.
constexpr std::int16_t kOfferRowOffset = 10000;
// The highest header rate an order takes over as it stands.
constexpr double kHighestOfferRateKept = 20.0;
// An order row counts as empty at this many decimals of its quantity.
constexpr int kEmptyRowQuantityDecimals = 2;

bool OrderRowIsEmpty(const BC1Myynrivi& row, const QString& numberField) {
    return row.Tuoteindex == 0 && IsZeroAt(row.Maara, kEmptyRowQuantityDecimals) && numberField.trimmed().isEmpty();
}

// The customer goes first because it brings terms of its own, which the offer's then replace.
// Terms, a method or a currency that is missing or has RecordId 0 is not sent, so what the target
// already holds stays.
void FillOrderHeader(const DO3Tarjous& offer, OfferOrderTarget& target) {
    if (offer.Customer)
        target.SetDeliveryCustomer(*offer.Customer);
    else
        target.SetDeliveryCustomer(DO3Asiakas());
    target.SetDeliveryDate(offer.TOIMPAIVA);
    if (offer.PaymentTerms && offer.PaymentTerms->RecordId != 0) {
        // The target takes ownership, so it gets a copy and the offer keeps its own terms.
        auto terms = std::make_unique<DO3Maksehto>();
        terms->Assign(offer.PaymentTerms.get());
        target.SetPaymentTerms(std::move(terms));
    }
    if (offer.DeliveryMethod && offer.DeliveryMethod->RecordId != 0)
        target.SetDeliveryMethod(offer.DeliveryMethod->TOIMTAPATEXT, offer.DeliveryMethod->TOIMTAPATUNNUS);
    if (offer.DeliveryTerms && offer.DeliveryTerms->RecordId != 0)
        target.SetDeliveryTerms(offer.DeliveryTerms->TOIMEHTOTEXT, offer.DeliveryTerms->TOIMEHTOTUNNUS);
    if (offer.Currency && offer.Currency->RecordId != 0)
        target.SetCurrency(*offer.Currency);
    target.SetDeliveryCosts(offer.TOIMKULUT);
    target.SetTransportInsurance(offer.KULJVAK);
    target.SetVatPercent(OrderVatPercentFromOffer(offer.ALVPROS));
}

} // namespace

// The comparison is strict: 20.0 and 14.0 come back unchanged, 25.5 gives the default rate.
double OrderVatPercentFromOffer(double offerPercent) {
    return offerPercent > kHighestOfferRateKept ? Settings().DefaultVatPercent : offerPercent;
}

int FillOrderFromOffer(const DO3Tarjous& offer, OfferOrderTarget& target, TVEK1Database* older,
                       TDB1ATuotteet* products) {
    FillOrderHeader(offer, target);
    target.ShowProductPage();
    std::unique_ptr<TDB1ATuotteet> ownProducts;
    int copied = 0;
    for (int i = 0; i < offer.GetRowCount(); ++i) {
        const auto* offerRow = dynamic_cast<const DO3Myyntirivi*>(offer.GetRow(i));
        if (offerRow == nullptr)
            continue;
        // Fetched again each round, because NextRow moves the current row and may append to Rows.
        BC1Myyntila& order = target.Order();
        const int index = target.CurrentRowIndex();
        if (index < 0 || index >= static_cast<int>(order.Rows.size()))
            continue;
        BC1Myynrivi& row = *order.Rows[static_cast<std::size_t>(index)];
        if (!OrderRowIsEmpty(row, target.ProductNumberField()))
            continue;
        // The row stays the order's: the copy brings the offer's id in its
        // list field, which is the order's to give.
        const std::int32_t list = row.Lista;
        row.AssignFromOfferRow(offerRow);
        row.Lista = list;
        row.Paiva = 0;
        row.Rivi = offerRow->RIVI;
        // A stored position of 10003 becomes 3; 10000 itself is left alone.
        if (row.Rivi > kOfferRowOffset)
            row.Rivi = static_cast<std::int16_t>(row.Rivi - kOfferRowOffset);
        if (row.IsComment == 0 && row.Tuoteindex != 0) {
            if (products == nullptr) {
                // Created at the first product row that needs it and reused for the rest, so an
                // offer of comment rows alone creates no table.
                if (!ownProducts)
                    ownProducts = std::make_unique<TDB1ATuotteet>(older, true);
                products = ownProducts.get();
            }
            COB1Tuotteet product;
            if (products->GotoId(row.Tuoteindex) && products->ReadInto(&product) == 0)
                row.SetProductSnapshot(&product);
            else
                ShowErrorMessage(kErrorProductNotFound, offerRow->TUOTETUNNUS);
        }
        target.ShowRowAndLeaveQuantity();
        target.NextRow();
        ++copied;
    }
    // The NextRow after the last copy left an empty row current, which is the one removed here.
    target.DeleteCurrentRow();
    target.ShowHeaderPage();
    // Comes last so that the offer's own total replaces what the row exits added up.
    target.ShowOrderTotal(offer.TARJOUSYHT);
    return copied;
}

QString MakeOrderQuestion(const QString& offerNumber, const QString& customerName) {
    return QStringLiteral("Muodostetaan uusi tilaus tarjouksesta ") + offerNumber + QLatin1Char('\n') + customerName;
}

QString MarkProcessedQuestion(const QString& offerNumber, const QString& customerName) {
    return QStringLiteral("Siirretäänkö tarjous ") + offerNumber + QStringLiteral(" käsitellyksi\n") + customerName;
}

QString OfferStateNotChangedText(const QString& offerNumber, const QString& customerName) {
    return QStringLiteral("Tarjouksen ") + offerNumber + QStringLiteral(" tilaa ei voitu muuttaa\n") + customerName;
}

} // namespace orvel
