/*
 * Adds the terminal's lines to stored sales and purchase orders, with one document open at a time.
 * AddLinesToOrders opens a document when the kind or list number changes, passes it the lines of
 * its group and finishes it before the next is opened, so at most one of sales_ and purchase_ is
 * set. Opening locks the key row in its stage table and loads the order, adding lines changes the
 * order in memory, and finishing drops a trailing empty row, recalculates the totals and saves
 * into the same stage. The product table and the saver in tables_ are shared by the run and must
 * outlive the open document.
 */
#include "purchasing/terminal_import/terminal_orders.h"

#include "core/message_catalogue.h"
#include "core/state_names.h"
#include "data/frames/older_table.h"
#include "data/parties/party_objects.h"
#include "data/products/product_record.h"
#include "data/products/product_tables.h"
#include "data/purchases/purchase_key_rules.h"
#include "data/purchases/purchase_tables.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "purchasing/lists/hidden_purchase_order.h"
#include "purchasing/lists/purchase_stage_moves.h"
#include "purchasing/model/purchase_order.h"
#include "purchasing/purchasing_logging.h"
#include "sales/model/row_pricing.h"
#include "sales/model/sales_order.h"
#include "sales/preorder_import/preorder_import.h"
#include "sales/stagelists/stage_list_operations.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"

namespace orvel {

namespace {

// The sales stages a list number is looked for in, in this order.
constexpr int kTerminalSalesStages[] = {SalesState::kDeliveryPermission, SalesState::kInvoicingPermission,
                                        SalesState::kInvoicing, SalesState::kBackOrders};
// A comment row holds 80 characters.
constexpr qsizetype kTerminalCommentLength = 80;

// The parts were cut from one text in sequence, so joining them without a separator restores it.
QString TerminalCommentText(const TerminalLine& line) {
    return (line.text1 + line.text2 + line.text3).left(kTerminalCommentLength);
}

QString TerminalProductNotFoundText(const QString& barcode) {
    return QStringLiteral("Tuotetta ") + barcode + QStringLiteral(" ei löydy");
}

// An empty product row of a sales order: the next line may take it.
bool IsEmptyTerminalSalesRow(const BC1Myynrivi& row) {
    return row.IsComment == 0 && row.Ryhma.isEmpty() && row.Tuotenumero.isEmpty() && row.Tuotenimi.isEmpty() &&
           row.Maara == 0;
}

// Called from both documents' destructors, so it runs after a save as well as after an opening
// that was given up. A document without a stage table passes null.
void ReleaseTerminalKeyRow(OlderTableCursor* cursor) {
    if (cursor != nullptr)
        CancelKeyRowEdit(cursor);
}

} // namespace

// What the documents of one run share. products is declared before save, which is given its
// address, so it is built first and destroyed last.
struct TerminalOrderImport::Tables {
    Tables(TVEK1Database* older, TVEK3Database* newer) : products(older, true), save(newer, older) {
        save.SetProducts(&products);
    }
    TDB1ATuotteet products;
    SalesDocumentSave save;

    // The product of the barcode; null when none has it.
    std::unique_ptr<COB1Tuotteet> FindByBarcode(const QString& barcode) {
        // An empty barcode is not looked up: a line such as ",5" counts as an unknown product. A
        // product that is found but cannot be read also gives null, so callers treat both alike.
        if (barcode.isEmpty() || !products.LocateText(QLatin1String(TuotteetColumns::Viivakoodi), barcode))
            return nullptr;
        auto product = std::make_unique<COB1Tuotteet>();
        if (products.ReadInto(product.get()) != 0)
            return nullptr;
        return product;
    }
};

// A sales order being filled: its stage table's frame holds the key row in
// edit, and the stage list's key-row step writes it back with the save.
class TerminalOrderImport::SalesDocument {
public:
    // The body runs before the members are destroyed, so the stage table still exists when its
    // edit is cancelled.
    ~SalesDocument() { ReleaseTerminalKeyRow(stage ? stage->VEKTable : nullptr); }

    int state = 0;
    std::unique_ptr<TDB1AMyynkeyt> stage;
    // Built on the cursor of stage, so it is declared after stage and destroyed before it.
    std::unique_ptr<StageListOperations> operations;
    std::unique_ptr<BC1Myyntila> order;
    double currencyFactor = 1.0;

    // The last row when it is an empty product row, else a new row after it.
    BC1Myynrivi& NextRow() {
        // Taking over an empty last row means that a line with an unknown barcode leaves no gap:
        // the row it could not fill goes to the next line.
        if (order->Rows.empty() || !IsEmptyTerminalSalesRow(*order->Rows.back()))
            order->Rows.push_back(std::make_unique<BC1Myynrivi>(static_cast<std::uint8_t>(1)));
        return *order->Rows.back();
    }
};

// A purchase order being filled, over a hidden order window whose saves the
// awaiting-delivery list's key-row step answers on the locked row.
class TerminalOrderImport::PurchaseDocument {
public:
    // The order is fixed by what refers to what: the save callback of hidden refers to moves, and
    // moves works on the cursor of stage. The lock is released last, while stage still exists.
    ~PurchaseDocument() {
        hidden.reset();
        moves.reset();
        ReleaseTerminalKeyRow(stage ? stage->VEKTable : nullptr);
    }

    std::unique_ptr<TDB1AOstokeyt> stage;
    std::unique_ptr<PurchaseStageMoves> moves;
    std::unique_ptr<HiddenPurchaseOrder> hidden;

    CLK1Ostotilaus& Order() { return hidden->Order(); }
};

// One module for the stage tables, the products and every order, as a list
// and the order windows it opens share theirs.
TerminalOrderImport::TerminalOrderImport(TVEK1Database* older, TVEK3Database* newer)
    : older_(older != nullptr ? older : GetSession()->GetParadoxDatabase4()), newer_(newer) {}

// Defined here because the unique_ptr members need the complete nested types to delete them.
TerminalOrderImport::~TerminalOrderImport() = default;

int TerminalOrderImport::AddLinesToOrders(const std::vector<TerminalLine>& lines) {
    saved_.clear();
    tables_ = std::make_unique<Tables>(older_, newer_);
    // Whatever ends the run, the locks of an open document are released.
    struct RunEnd {
        TerminalOrderImport& run;
        ~RunEnd() {
            // The documents go before tables_, since the operations of a sales document were given
            // the address of its product table.
            run.sales_.reset();
            run.purchase_.reset();
            run.tables_.reset();
        }
    } runEnd{*this};

    bool begun = false;
    TerminalKind kind = TerminalKind::Sales;
    std::int32_t list = 0;
    Opened opened = Opened::Skipped;
    for (const TerminalLine& line : InImportOrder(lines)) {
        // begun is needed for lines that come before any order start: they are sales lines of list
        // 0, equal to the initial kind and list, and without it no document would be opened for
        // them.
        if (!begun || line.kind != kind || line.list != list) {
            // Finishing comes before opening, so the previous document is saved and its lock
            // released first. A failed save returns here, and the documents after it are not
            // opened.
            if (const int result = FinishOpenDocument(); result != 0)
                return result;
            begun = true;
            kind = line.kind;
            list = line.list;
            opened = kind == TerminalKind::Sales ? OpenSalesOrder(list) : OpenPurchaseOrder(list);
        }
        // opened holds for the whole group, so three lines for a missing list show the message
        // three times, without searching again.
        if (opened == Opened::NotFound) {
            ShowErrorMessage(kTextOnly, (kind == TerminalKind::Sales ? QStringLiteral("Myyntitilausta ")
                                                                     : QStringLiteral("Ostotilausta ")) +
                                            QString::number(list) + QStringLiteral(" ei löydy"));
            continue;
        }
        if (opened == Opened::Skipped)
            continue;
        if (kind == TerminalKind::Sales)
            AddSalesLine(line);
        else
            AddPurchaseLine(line);
    }
    // The last group has no change of list after it to close it.
    return FinishOpenDocument();
}

// Gives 0 when nothing is open, as after a group that was not found or was skipped.
int TerminalOrderImport::FinishOpenDocument() {
    if (sales_)
        return FinishSalesOrder();
    if (purchase_)
        return FinishPurchaseOrder();
    return 0;
}

// ---- sales

TerminalOrderImport::Opened TerminalOrderImport::OpenSalesOrder(std::int32_t list) {
    // The first stage that holds the list decides. A stage table that cannot be opened is passed
    // over like one without the list, but once the list is found, a failed lock or load ends the
    // search as Skipped and later stages are not tried.
    for (const int state : kTerminalSalesStages) {
        auto document = std::make_unique<SalesDocument>();
        document->state = state;
        document->stage = OpenSalesStageTable(state, older_);
        if (!document->stage || !document->stage->LocateInt(QStringLiteral("Lista"), list))
            continue;
        SalesKeyRecord key;
        if (!LocateAndLockKeyRow(document->stage->VEKTable, list, &key))
            return Opened::Skipped;
        document->order = std::make_unique<BC1Myyntila>();
        if (ReadSalesOrder(document->order.get(), &key, &tables_->products, 0, older_) != 0)
            return Opened::Skipped;
        document->currencyFactor = OrderCurrencyFactor(document->order->Valuutta, document->order->Laskutuskurssi);
        // Works on the same cursor that holds the key row in edit, so the save can write the
        // locked row back through it.
        document->operations = std::make_unique<StageListOperations>(*document->stage->VEKTable, state, older_, newer_);
        document->operations->SetProducts(&tables_->products);
        // Handed over only when every step has succeeded. On the earlier returns the local
        // document is destroyed, and its destructor cancels the edit.
        sales_ = std::move(document);
        return Opened::Found;
    }
    return Opened::NotFound;
}

void TerminalOrderImport::AddSalesLine(const TerminalLine& line) {
    BC1Myyntila& order = *sales_->order;
    if (line.comment) {
        BC1Myynrivi& row = sales_->NextRow();
        row.IsComment = 1;
        row.CommentText = TerminalCommentText(line);
        return;
    }
    const std::unique_ptr<COB1Tuotteet> product = tables_->FindByBarcode(line.text1);
    // A product without its stock group cannot be put on a row either; the
    // row stays empty for the next line.
    BC1Myynrivi& row = sales_->NextRow();
    // The test for null comes first, so pricing gets an existing product. Pricing fills the row
    // directly, before the quantity is known.
    if (!product || !PriceRowForOrder(order, row, *product, sales_->currencyFactor).priced) {
        ShowErrorMessage(kTextOnly, TerminalProductNotFoundText(line.text1));
        return;
    }
    // The quantity exit of the order window: the quantity-break price unless
    // the price came from a contract, then the row totals.
    row.Maara = line.quantity;
    // The price is worked out again only if it came from neither a contract nor a chosen level and
    // the product's Raja1 is above 0. Maara must be set before this, as the call is passed no
    // quantity. An order without an invoicing customer gives an empty discount text.
    if (row.ContractPrice == 0 && row.PriceLevelChosen == 0 && row.Product.Raja1 > 0) {
        const QString discount = order.InvoicingCustomer ? order.InvoicingCustomer->RIVIALENNUS : QString();
        row.PriceForQuantity(discount, sales_->currencyFactor, ProductPriceCalculator());
    }
    row.CalcRowTotals();
}

int TerminalOrderImport::FinishSalesOrder() {
    // Taking the document out of sales_ closes it whatever the save gives: it is destroyed at the
    // end of this method, which releases the lock.
    std::unique_ptr<SalesDocument> document = std::move(sales_);
    BC1Myyntila& order = *document->order;
    // Drops the row left by a last line whose product was unknown. A single row is kept even when
    // empty, so the order does not lose its only row.
    if (order.Rows.size() > 1 && IsEmptyTerminalSalesRow(*order.Rows.back()))
        order.Rows.pop_back();
    order.CalcTotals(document->state, document->state);
    StageListOperations& operations = *document->operations;
    // The writer refers to operations, which belongs to this document, while the saver lives on
    // for the whole run. It is therefore set for this one save and cleared straight after it,
    // before the document is destroyed.
    tables_->save.SetKeyRowWriter([&operations](BC1Myyntila& saved, int callerState, int targetState) {
        return operations.SaveKeyFromOrder(callerState, targetState, saved.Key);
    });
    const int result = tables_->save.Save(order, document->state, document->state);
    tables_->save.SetKeyRowWriter({});
    if (result == 0)
        saved_.push_back({TerminalKind::Sales, order.Key.Lista});
    else
        qCWarning(lcPurchasing) << "the terminal import could not save sales list" << order.Key.Lista;
    return result;
}

// ---- purchases

TerminalOrderImport::Opened TerminalOrderImport::OpenPurchaseOrder(std::int32_t list) {
    const int state = PurchaseState::kWaitingForDelivery;
    auto document = std::make_unique<PurchaseDocument>();
    document->stage = std::make_unique<TDB1AOstokeyt>(older_, true, PurchaseStageTableName(state));
    // Purchase orders are looked for in this one stage, so a list in another stage counts as not
    // found.
    if (!document->stage->LocateInt(QStringLiteral("Lista"), list))
        return Opened::NotFound;
    COB1Ostokeyt locked;
    // Reads the key row and puts it in edit in one call; a failure leaves the document's lines
    // skipped.
    if (document->stage->EditReadInto(&locked) != 0)
        return Opened::Skipped;
    document->moves = std::make_unique<PurchaseStageMoves>(*document->stage->VEKTable, state, older_, newer_);
    PurchaseStageMoves& moves = *document->moves;
    // The callback keeps a reference to the object moves points to. Moving the document into
    // purchase_ later does not move that object, so the reference stays valid.
    document->hidden = std::make_unique<HiddenPurchaseOrder>(
        older_, newer_, [&moves](CLK1Ostotilaus& order, int fromState, int toState) {
            return moves.SaveFromEditor(fromState, toState, order.LoadedKeyRow, order.KeyRow);
        });
    CLK1Ostotilaus& order = document->Order();
    if (order.LoadOrder(locked) != 0)
        return Opened::Skipped;
    // Leaves the order on an empty row for the first line to fill. An empty last row is used as it
    // is, so no blank row comes between the old rows and the new ones.
    order.LastRow();
    if (!order.CurrentRowIsEmpty())
        order.NextRow();
    purchase_ = std::move(document);
    return Opened::Found;
}

// Expects the current row to be empty and leaves it so: a line that is added steps on to a new
// row, and one whose product is refused leaves the row for the next line.
void TerminalOrderImport::AddPurchaseLine(const TerminalLine& line) {
    CLK1Ostotilaus& order = purchase_->Order();
    if (line.comment) {
        order.MakeCommentRow();
        order.CurrentRow().CommentText = TerminalCommentText(line);
        order.NextRow();
        return;
    }
    const std::unique_ptr<COB1Tuotteet> product = tables_->FindByBarcode(line.text1);
    if (product)
        order.SetRowProduct(*product);
    // SetRowProduct leaves the row as it was for a product without its group.
    if (!product || order.CurrentRow().TuoteID != product->TuoteID) {
        ShowErrorMessage(kTextOnly, TerminalProductNotFoundText(line.text1));
        return;
    }
    // Set after the product and before the totals, which are calculated from the row as it then
    // stands.
    order.CurrentRow().Maara = line.quantity;
    order.CurrentRow().CalculateTotals();
    // Past the purchase texts SetRowProduct put below the product.
    order.LastRow();
    order.NextRow();
}

int TerminalOrderImport::FinishPurchaseOrder() {
    std::unique_ptr<PurchaseDocument> document = std::move(purchase_);
    CLK1Ostotilaus& order = document->Order();
    // DeleteRow works on the current row, so the last row must be made current before it is tested
    // and removed. As with sales, a single row stays.
    order.LastRow();
    if (order.Rows.size() > 1 && order.CurrentRowIsEmpty())
        order.DeleteRow();
    order.CalculateTotals();
    const int state = PurchaseState::kWaitingForDelivery;
    // Saving from the stage to the same stage keeps the order where it is. The key row is written
    // by the callback given in OpenPurchaseOrder, on the row still locked by this document.
    const int result = order.SaveToState(state, state);
    if (result == 0)
        saved_.push_back({TerminalKind::Purchase, order.KeyRow.Lista});
    else
        qCWarning(lcPurchasing) << "the terminal import could not save purchase list" << order.KeyRow.Lista;
    return result;
}

} // namespace orvel
