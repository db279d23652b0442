#pragma once

#include "printing/documentform/order_print_form.h"

namespace orvel {

class DO3Tarjous;

// The printed offer: the generic order form with the title "TARJOUS", the
// offer's number and date, the customer on the left and the contact person
// on the right, the opening text, the offer data (payment and delivery terms,
// delivery week, customer number, delivery method, handler), the rows, and on
// the last page the VAT summary, the offer total and the closing text above
// the company footer.
class TUIQ3Tarjoustulo : public TUIQ3Tilaustulo {
public:
    // The offer form has header items up to 97 (the opening and closing texts
    // and their rules).
    static constexpr int kHeaderEntries = 97;

    TUIQ3Tarjoustulo();
    ~TUIQ3Tarjoustulo() override;

    // Borrows the offer (it must outlive the form).
    void SetOffer(const DO3Tarjous* offer);
    const DO3Tarjous* Offer() const { return offer_; }

    // Lays the whole report out; runs before each of the two passes.
    void BuildReport();

    const DO3Tilaus* GetDocument() const override;
    void InitCaptions() override;
    // OfferPriceMode 0: the unit price excluding VAT; 1: including VAT; any
    // other: no price.
    void SetRowPrice(DO3Tilausrivi& row) override;
    // The VAT summary on the last page (when the offer has VAT), then the
    // amount due.
    void ShowFooterTotals(bool lastPage) override;
    // The base's handling, then the offer's footer items 439 to 446, 490, 491.
    void ApplyLayoutField(const DO3Lomkentta& row) override;
    void Build() override { BuildReport(); }

private:
    void BuildHeader();
    void BuildColumns();
    void BuildFooter();

    const DO3Tarjous* offer_ = nullptr;
    bool hasVatSummary_ = false;
};

// The offer's delivery week as printed: "%04d" of its year and ISO week
// ("2405" for week 5 of 2024); empty without a delivery date.
QString OfferDeliveryWeek(int deliveryDate);

} // namespace orvel
