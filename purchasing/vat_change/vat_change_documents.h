#pragma once

#include "purchasing/vat_change/vat_change_progress.h"
#include "purchasing/vat_change/vat_change_rules.h"

#include <cstdint>
#include <functional>

namespace orvel {

class BC1Myyntila;
class CLK1Ostotilaus;
class DO3Tarjous;
class TVEK1Database;
class TVEK3Database;

// The rates and prices of one document in memory moved to the new rate (the
// header's VAT percentage and every row but comment rows, by ChangeRowPrice).
// Rows whose rate is the new rate are then rounded by their product's
// rounding value when rounding asks for it and roundingOf finds the product
// (it returns false otherwise). Rows of other rates keep their prices.
// Offers ignore rounding. decimals: the price decimals of the document kind.
struct VatChangeDocumentRule {
    VatChangeMode mode = VatChangeMode::RaisePrices;
    VatChangeRounding rounding = VatChangeRounding::None;
    double multiplier = kVatChangeMultiplier;
    int decimals = 2;
};
// The rounding value of a product by its id; false when it is not found.
using ProductRoundingLookup = std::function<bool(std::int32_t productId, double& roundingValue)>;

void ChangeSalesOrderVat(BC1Myyntila& order, const VatChangeDocumentRule& rule,
                         const ProductRoundingLookup& roundingOf);
void ChangePurchaseOrderVat(CLK1Ostotilaus& order, const VatChangeDocumentRule& rule,
                            const ProductRoundingLookup& roundingOf);
// The VAT code (ALVTUNNUS) of a VAT-code row by its id; false when the
// register does not hold it.
using VatCodeLookup = std::function<bool(std::int32_t vatCodeId, int& code)>;
// Rows take their two percentages from VatRateTable by their VAT code; a row
// without a VAT code, or whose code the lookup does not find, is left as it
// is.
void ChangeOfferVat(DO3Tarjous& offer, const VatChangeDocumentRule& rule, const VatCodeLookup& codeOf);

// The runs over the documents of one stage or state: every document is read,
// changed and saved back into the same stage in a transaction of its own.
// A document that another user holds, or whose save fails, is left as it was
// and named in the result with the reason; the run goes on. The messages
// that a save would show are collected into that line instead (a question
// about a stock booking is answered No). A cancel ends the run after the
// document at hand; the documents saved so far stay changed.
class VatChangeDocuments {
public:
    // database null: the session's; older null: module 4 of the session.
    explicit VatChangeDocuments(TVEK3Database* database = nullptr, TVEK1Database* older = nullptr);

    // Sales stages 10, 20, 30, 40, 50 and 70 (their stage tables).
    void ChangeSalesOrders(int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
                           VatChangeDocumentsResult& result);
    // Purchase stages 10, 20 and 40.
    void ChangePurchaseOrders(int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
                              VatChangeDocumentsResult& result);
    // Offers of TILA state (10 templates, 20 open, 100 handled).
    void ChangeOffers(int state, const VatChangeDocumentRule& rule, VatChangeProgress& progress,
                      VatChangeDocumentsResult& result);

private:
    TVEK3Database* database_;
    TVEK1Database* older_;
};

} // namespace orvel
