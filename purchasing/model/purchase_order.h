#pragma once

#include "data/purchases/purchase_records.h"
#include "data/purchases/purchase_row_record.h"
#include "sales/model/sales_vat_slots.h"

#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvel {

class CDAO1Tuotteet;
class COB1Tuotteet;
class DO3Henkkunta;
class DO3Maksehto;
class DO3Toimehto;
class DO3Toimitta;
class DO3Toimtapa;
class PurchaseOrderWindow;
class StockRowLocks;
class TDB1ATuotteet;
class TVEK1Database;
class TVEK3Database;
struct StockFailure;

// A stored row of a back order, by its list and row number.
struct BackorderRowRef {
    std::int32_t list = 0;
    std::int16_t row = 0;
    bool operator==(const BackorderRowRef&) const = default;
};

// A back-ordered row taken into this order, to leave its back order with
// this order's save.
struct TakenBackorder {
    BackorderRowRef source;
    std::int32_t productId = 0;
    double quantity = 0;
    QString productNumber;
};

// A selected row of the order list: the product and the quantity to order.
struct OrderListRow {
    std::int32_t productId = 0;
    double quantity = 0;
};

// The steps of a save after which a test may make it fail.
enum class PurchaseSaveStep { StockReversal, StockBooking, Rows, Header, KeyRow };

// Takes the next number of a number series in a transaction of its own: 0 and
// the number, or the series' failure code.
using PurchaseNumberTaker = std::function<int(int series, std::int32_t& value)>;

// One purchase order in memory while its window edits it: the header with its
// parties, the key row as loaded and as it will be stored, and the rows with a
// cursor. Every move of an order between purchase states goes through
// SaveToState.
//
// A save is one transaction of the store (header, rows, comment rows, stock
// bookings and key row): it stores all of it or nothing, and after a failure
// the order in memory is as it was before the call (a list or order number
// once taken stays with it). Numbers are taken before the transaction begins.
// Results are 0 for success and non-zero for a failure already shown.
class CLK1Ostotilaus {
public:
    // form: the owning window, borrowed. database: the older tables' session
    // (null: one of the controller's own); newer: the store whose transactions
    // cover the save (null: the session's).
    explicit CLK1Ostotilaus(PurchaseOrderWindow* form, TVEK1Database* database = nullptr,
                            TVEK3Database* newer = nullptr);
    ~CLK1Ostotilaus();
    CLK1Ostotilaus(const CLK1Ostotilaus&) = delete;
    CLK1Ostotilaus& operator=(const CLK1Ostotilaus&) = delete;

    // Row list; every operation keeps Cursor inside the list, which is never
    // empty but after FreeRows.
    std::unique_ptr<COB1Ostorivi> NewRow() const;
    void ResetRows();
    void FreeRows();
    void NextRow();
    void PriorRow();
    void FirstRow();
    void LastRow();
    // n counts from 1; out of range leaves the cursor.
    void GotoRow(int n);
    void EnsureRows(int n);
    void InsertRow();
    void DeleteRow();
    bool IsCommentRow() const;
    // Only a row whose quantity is zero at 2 decimals becomes a comment row.
    void MakeCommentRow();
    COB1Ostorivi& CurrentRow() { return *Rows[static_cast<std::size_t>(Cursor)]; }

    // Header and its objects, both key rows and the rows cleared.
    void Clear();
    // Loads the order of the key row: 0, or 1 (message 22 when the header is
    // missing).
    int LoadOrder(const COB1Ostokeyt& key);
    // Row totals, VAT slots and the header's totals; shows the total.
    void CalculateTotals();
    // Fills KeyRow for a save from fromState into toState; a new order takes
    // its list number from series 5 here. 0, or the series' failure.
    int BuildKeyRow(int fromState, int toState);
    // Stores the order into toState (fromState 0: a new order).
    int SaveToState(int fromState, int toState);
    // SaveToState, then the rows' back-ordered quantities are saved as a new
    // order into the back-order state.
    int SaveWithBackorder(int fromState, int toState);
    // Turns the order in memory into its back order (see SaveWithBackorder).
    void PrepareBackorder();
    // Tilausnumero from series 6 when it is empty.
    int AssignOrderNumber();
    void PeekOwnInvoiceNumber();
    int ClaimOwnInvoiceNumber();
    // ClaimOwnInvoiceNumber; when another user has taken the peeked number,
    // the series' next number instead, told with notice 6. 0, or 1 when no
    // number could be had (shown).
    int ClaimOwnInvoiceNumberOrNext();
    // The header's Toimpaiva, or the earliest non-zero delivery date of a
    // product row when that is earlier.
    int EarliestDeliveryDate() const;
    // DefaultVatCode from the key row's purchase type; with apply, an empty
    // current row takes it. True when applied.
    bool FindZeroVatCode(bool apply);
    // Prints through the installed purchase-order print.
    void Print();

    // Parties and terms of the header; each shows what changed. A null
    // object (a picker closed without a choice) changes nothing. The objects
    // are copied.
    void SetHandler(const DO3Henkkunta* person);
    void ClearHandler();
    // The supplier's name and address, and for a stored supplier its payment
    // terms (its own, else code "1"), delivery method and terms, purchase
    // type, zero-rate VAT code and currency with the three rates.
    void SetSupplier(const DO3Toimitta& supplier);
    void SetRecipient(const DO3Toimitta& recipient);
    // The company itself receives the goods.
    void ResetRecipientToCompany();
    void SetForwarder(const DO3Toimitta& forwarder);
    void SetCarrier(const DO3Toimitta& carrier);
    void SetPaymentTerms(const DO3Maksehto* terms);
    void ClearPaymentTerms();
    void SetDeliveryTerms(const DO3Toimehto* terms);
    void SetDeliveryMethod(const DO3Toimtapa* method);

    // The product into the current row: stock group, VAT code, account, the
    // supplier's own number, name and price or the standard price, and the
    // product's purchase texts as comment rows below it. A product without
    // a stock group leaves the row as it was.
    void SetRowProduct(const COB1Tuotteet& product);
    // The supplier's own number, name and price into the row: 0, or 1 when
    // the standard price is to be used (no supplier row, or its price zero).
    int ApplySupplierProductData(const COB1Tuotteet& product, COB1Ostorivi& row);
    // The purchase texts of the current row's product as comment rows right
    // below it; the cursor stays on the product.
    void AddPurchaseTexts();
    // The purchase-order texts of a product in line order; empty when it has
    // none or they cannot be read (logged).
    QStringList ReadPurchaseTexts(std::int32_t productId);
    // Back-ordered rows of other orders into this order, each into the
    // current row, which must be empty (else message 28 and the next one is
    // tried); the cursor then moves on. The stored rows and their on-order
    // quantities stay as they are until this order is saved, and stay for
    // good when it is not. Returns the rows taken.
    std::vector<BackorderRowRef> TakeBackorderRows(const std::vector<BackorderRowRef>& chosen);
    bool BackorderRowTaken(const BackorderRowRef& ref) const;
    // The order list's selected rows, each given by nextRow (false when none
    // is left; the row given is consumed), as product rows after the last
    // row (an entirely empty last row is reused); a product that no longer
    // exists is passed over. The totals are computed at the end, also after
    // a failure. Returns the rows added.
    int AddRowsFromOrderList(const std::function<bool(OrderListRow& row)>& nextRow);
    // No product, quantity zero at 2 decimals and no product number.
    bool CurrentRowIsEmpty() const;
    // The current row's VAT code with its rates from the VAT table.
    void SetRowVatCode(std::int16_t code);
    // Every product row's delivery date.
    void SetRowsDeliveryDate(int date);
    // The next save makes a new order.
    void ClearListNumber();

    // For tests: the save fails (everything rolled back) right after the
    // step has succeeded.
    void FailAfterStep(std::optional<PurchaseSaveStep> step) { failAfter_ = step; }
    // Where new list and order numbers come from (default: the number series).
    PurchaseNumberTaker Numbers;

    PurchaseOrderWindow* Form;
    TVEK1Database* Database;
    std::unique_ptr<CDAO1Tuotteet> ProductDao;
    int Cursor = 0;
    std::vector<std::unique_ptr<COB1Ostorivi>> Rows;
    COV1Ostotila Header;
    COB1Ostokeyt KeyRow;
    COB1Ostokeyt LoadedKeyRow;
    std::uint8_t BackorderPending = 0;
    std::uint8_t VatFromRows = 1;
    std::int16_t DefaultVatCode = 0;
    std::int32_t LastSavedList = 0;
    int ProductRowSpan = 0;
    // The VAT breakdown of the last totals, slots in the order in which the
    // rates first occur.
    SalesVatSlots VatSlots;
    // Back-ordered rows taken since the last save.
    std::vector<TakenBackorder> TakenBackorders;

private:
    int TakeNumber(int series, std::int32_t& value);
    int SaveOnce(int fromState, int toState, StockRowLocks* locks, StockFailure& failure);
    int WriteInTransaction(int fromState, int toState, StockFailure& failure);
    std::vector<std::int32_t> StockProducts(int fromState);
    int ReverseStockBooking(int fromState, StockFailure& failure);
    int WriteRowsAndBookStock(int fromState, int toState, StockFailure& failure);
    int WriteRows();
    int WriteHeader();
    // Inside the save's transaction: the taken rows leave their back orders
    // and their on-order quantities are reversed.
    int ReleaseTakenBackorders();
    int StoreKeyRow(int fromState, int toState);
    bool FailsAfter(PurchaseSaveStep step) const { return failAfter_ == step; }

    std::unique_ptr<TVEK1Database> ownDatabase_;
    TVEK3Database* newer_;
    std::unique_ptr<TDB1ATuotteet> products_;
    std::optional<PurchaseSaveStep> failAfter_;
};

// The supplier of a text typed into a supplier-number field: a text whose
// first character is a digit (code 64 or less) by supplier number, any other
// by the live suppliers' sort key. Null when none is found (nothing shown).
std::unique_ptr<DO3Toimitta> FindTypedSupplier(const QString& text);

// Markkas per unit of a currency whose invoicing rate (units per euro) is
// given; a rate that is zero at 6 decimals counts as the euro.
double PurchaseRateFromInvoicingRate(double invoicingRate);
// The factor that turns euro prices into the order's currency for the
// product lookup: 1 for "EUR", FimPerEur for "FIM", else FimPerEur / the
// purchase rate (FimPerEur when that is zero at 6 decimals).
double LookupCurrencyFactor(const QString& currency, double purchaseRate);

} // namespace orvel
