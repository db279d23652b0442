#pragma once

#include "purchasing/terminal_import/terminal_file.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace orvel {

class TVEK1Database;
class TVEK3Database;

// Adds the lines of an order-terminal file to the stored orders they name:
// sales orders of delivery permission (10), invoicing permission (30),
// invoicing (40) and back orders (20), looked for in that order, and purchase
// orders awaiting delivery (10).
//
// The lines go in InImportOrder: a document begins whenever the kind or the
// list number changes, so sales and purchase lines of one list number each
// reach their own document and every document is opened and saved once.
// Its key row is held locked (in edit) while its lines are added; a row that
// another user holds has shown "Tiedot käytössä !!!" and the document's lines
// are passed over, as are those of a document that cannot be loaded.
//
// Product lines find their product by barcode (Viivakoodi) and become product
// rows after the document's last row: a sales row is priced for the order's
// invoicing customer as a product picked in the order window is, then takes
// the quantity, its quantity-break price and totals; a purchase row takes the
// product as the purchase order window does (supplier's price, purchase
// texts), then the quantity. Comment lines become comment rows of their three
// parts joined.
//
// A document is saved into its own stage as its stage list saves it: the
// stored rows' stock effects are reversed, the rows are booked for the stage,
// and the key row of the stage table is rewritten, in the save's one
// transaction. A failed save ends the run (the documents saved before it stay
// saved).
//
// Messages (error box, text alone, one per line): "Tuotetta <barcode> ei
// löydy" for an unknown barcode, "Myyntitilausta <n> ei löydy" and
// "Ostotilausta <n> ei löydy" for an unknown list number.
class TerminalOrderImport {
public:
    // older: the module of the document reads and writes (null: module 4 of
    // the session); newer: the store of the saves' transactions (null: the
    // session's).
    explicit TerminalOrderImport(TVEK1Database* older = nullptr, TVEK3Database* newer = nullptr);
    ~TerminalOrderImport();
    TerminalOrderImport(const TerminalOrderImport&) = delete;
    TerminalOrderImport& operator=(const TerminalOrderImport&) = delete;

    // 0 when every document was saved (or had nothing to save); the failing
    // save's code when one failed and ended the run.
    int AddLinesToOrders(const std::vector<TerminalLine>& lines);

    // The documents saved by the last run, as (kind, list number).
    struct SavedDocument {
        TerminalKind kind = TerminalKind::Sales;
        std::int32_t list = 0;
        bool operator==(const SavedDocument&) const = default;
    };
    const std::vector<SavedDocument>& Saved() const { return saved_; }

private:
    class SalesDocument;
    class PurchaseDocument;
    enum class Opened { Found, NotFound, Skipped };

    Opened OpenSalesOrder(std::int32_t list);
    Opened OpenPurchaseOrder(std::int32_t list);
    void AddSalesLine(const TerminalLine& line);
    void AddPurchaseLine(const TerminalLine& line);
    int FinishSalesOrder();
    int FinishPurchaseOrder();
    int FinishOpenDocument();

    TVEK1Database* older_;
    TVEK3Database* newer_;
    struct Tables;
    std::unique_ptr<Tables> tables_;
    std::unique_ptr<SalesDocument> sales_;
    std::unique_ptr<PurchaseDocument> purchase_;
    std::vector<SavedDocument> saved_;
};

} // namespace orvel
