#pragma once

#include "data/frames/business.h"
#include "data/products/product_record.h"
#include "data/sales/offer_daos.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

// Reading, saving and changing the state of whole offers: the TARJOUS row with
// its product and comment rows, its three texts, and for a prospect (an offer
// without a customer) its name snapshot (SIDOSNIMI) and contact (SIDOSHENK).
//
// Every save and every state change runs in one transaction: all of it is
// stored or none of it. Ids are reserved before the transaction begins; a
// transaction already open makes the operation fail with 1 and is left alone.
// After a failed save the offer in memory is as it was before the save
// (ids given by that save are taken back), so that it can be saved again.
class CBUS3Tarjous : public CVEK3Business {
public:
    // Over the given table module (a list's view); the header VAT code of the
    // offer becomes the VAT code with code 1 (its not-found message when the
    // register lacks it).
    explicit CBUS3Tarjous(std::unique_ptr<TVEK3Table> table);
    // Over a table of its own.
    CBUS3Tarjous();

    // The offer under the table's cursor, locked, with its rows, texts, party,
    // registers and products. 0 read; the lock's result when it failed.
    int Read() override;
    int Save(std::uint8_t isNew) override;
    std::unique_ptr<CVEK3Dao> NewDao() override;
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    void AssignNewIds() override;

    DO3Tarjous* Offer();
    CDAO3Tarjous* OfferDao();

    // The customer by SIDOSID (no message), or the prospect's snapshot by
    // SIDOSNIMIID ("Nimeä ei löydy"), copied into the other object.
    static void LoadParty(DO3Tarjous& offer);

    // Each takes over the object given (null empties the reference).
    void SetCustomer(std::unique_ptr<DO3Asiakas> customer);
    void SetHandler(std::unique_ptr<DO3Henkkunta> handler);
    void SetPaymentTerms(std::unique_ptr<DO3Maksehto> terms);
    void SetDeliveryTerms(std::unique_ptr<DO3Toimehto> terms);
    void SetDeliveryMethod(std::unique_ptr<DO3Toimtapa> method);
    void SetContact(std::unique_ptr<DO3Sidoshenk> contact);
    // Also VALKURSSI := the currency's rate (1.0 for none).
    void SetCurrency(std::unique_ptr<DO3Valuutta> currency);
    void SetRowVatCode(std::unique_ptr<DO3Alvkoodi> vatCode);
    // The current row takes the product: its group, VAT code (3 on an offer
    // that is not domestic), number, name, unit and cost price, then the price
    // of the chosen level (99: the customer's), a contract price, and the
    // recycling fee. Nothing when the product's group is not found.
    void PriceRowFromProduct(const COB1Tuotteet& product, int priceLevel);

    // TARJOUSNO := the next number of series 18; kept when none can be had.
    void TakeOfferNumber();
    // windowState 0 and no id: the id from series 17 (a failure ends with its
    // result, changing nothing); an empty number from series 18; then TILA :=
    // targetState. 0 ok.
    int PrepareSave(std::int32_t windowState, std::int32_t targetState);
    // The loaded offer becomes a new one: id, state and number cleared, dates
    // of today, texts no longer the template's. Rows, party and terms stay.
    void ClearForNew();
    // All the listed offers change to state, or none (1).
    int SetState(std::int32_t state, std::int32_t offerId);
    int SetStateOfSelected(std::int32_t state, const std::vector<std::int32_t>& offerIds);

    // The number series of offer ids and numbers.
    static constexpr int kIdSeries = 17;
    static constexpr int kNumberSeries = 18;

private:
    int SaveParty(DO3Tarjous& offer, bool& appended);
    int SaveContact(DO3Tarjous& offer, bool& appended);
    int SaveTexts(DO3Tarjous& offer, std::vector<DO3Tilaustext*>& appended);
    void LoadReferences(DO3Tarjous& offer);

    std::int32_t pendingNameId_ = 0;
    std::int32_t pendingContactId_ = 0;

public:
    // Set by row pricing when the row got another product than it had.
    bool DifferentProduct = false;
};

} // namespace orvel
