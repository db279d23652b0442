/*
 * Reads and writes sales documents over the tables they are spread across: header, product rows,
 * comment rows, FINVOICE30 texts and a key table per stage. ReadSalesOrder builds a whole order in
 * memory, and its steps lean on one another: header, product rows, comment rows, parties, then the
 * VAT breakdown. Functions that take an open frame let a caller keep tables open or a row in edit
 * between calls; the overloads that take a database open a frame of their own for the same work.
 * The key row functions act on the caller's cursor, where a row put in edit stays so until it is
 * posted or cancelled.
 */
#include "sales/store/sales_document_store.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/finance/finvoice_extras.h"
#include "data/frames/table_frame.h"
#include "data/frames/transaction_guard.h"
#include "data/log_caught.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/products/product_tables.h"
#include "data/registers/register_lookups.h"
#include "data/registers/vat_rate_table.h"
#include "platform/store/connection.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"

#include <cmath>

namespace orvel {

namespace {

// Stored positions above 10000 come from an older numbering of the rows.
std::int16_t DisplayPosition(std::int32_t stored) {
    // Stored 10003 becomes 3, while 10000 and anything below it pass unchanged.
    return static_cast<std::int16_t>(stored > 10000 ? stored - 10000 : stored);
}

// The texts of the list into the header when FINVOICE30 has a row for it; a
// failed read leaves the header's texts empty and is logged.
void ReadTextsInto(TDB3Finvoice30& table, std::int32_t listNo, COB1Myyntila& header) {
    FinvoiceExtraTexts texts;
    if (ReadFinvoiceExtras(table, listNo, texts) != 0)
        qCWarning(lcSales) << "FINVOICE30: the texts of list" << listNo << "could not be read";
    // Assigned after a failed read too, so a header object used before does not keep the texts of
    // its previous document.
    header.FinvoiceTexts = texts;
}

// Positions the frame on the list's header row; false when there is none.
bool FindHeader(TDB1AMyyntila& headers, std::int32_t listNo) {
    try {
        return headers.LocateInt(QStringLiteral("Myyntilista"), listNo);
    } catch (...) {
        // A read error is logged and answered with false, the same answer as for a list without a
        // header row.
        LogCaught(lcSales, "finding a sales header", headers.TableName);
        return false;
    }
}

// The invoicing customer's share (percent) of an invoice discount, or 0.
double DiscountFactor(double percent) {
    // 5 percent gives (100 - 5) / 100 = 0.95; a negative percentage counts as 0 and gives 1.
    return (100 - std::max(percent, 0.0)) / 100;
}

// Fills the order's customers and staff from the key and the header texts. Nothing here fails the
// load: a party that is not found is left empty, and only a missing customer shows a message, with
// the name stored in the key.
void ReadParties(BC1Myyntila& order, const SalesKeyRecord& key) {
    const auto readCustomer = [](std::int32_t id, DO3Asiakas& into, const QString& name) {
        into.Clear();
        // Id 0 means no customer was chosen, so the object stays cleared without a message.
        if (id == 0)
            return;
        std::unique_ptr<DO3Asiakas> found = CDAO3Asiakas::FindById(id, 0);
        if (found)
            into.Assign(found.get());
        else
            ShowErrorMessage(kErrorCustomerNotFound, name);
    };
    readCustomer(key.LaskuasID, *order.InvoicingCustomer, KeyLaskunimi(key));
    readCustomer(key.ToimasID, *order.DeliveryCustomer, KeyToimnimi(key));

    order.Salesperson->Clear();
    // The header's text decides whether there is a salesperson at all, but the record is fetched
    // by the key's MyyjaID. The handler below has no id here and is fetched by code.
    if (!order.Myyja.isEmpty()) {
        if (ReadHenkkuntaById(key.MyyjaID, *order.Salesperson, 1) != 0)
            order.Salesperson->Clear();
    }
    order.Handler->Clear();
    if (!order.Kasittelija.isEmpty()) {
        // The same code as the salesperson's saves a second read. This relies on the salesperson
        // having been filled just above.
        if (order.Kasittelija == order.Myyja)
            order.Handler->Assign(order.Salesperson.get());
        else if (ReadHenkkuntaByCode(order.Kasittelija, *order.Handler, 1) != 0)
            order.Handler->Clear();
    }
}

// The breakdown of the stored rows is scaled by the invoice discounts that
// were given, then the header items are split into it.
void BreakDownHeaderItems(BC1Myyntila& order) {
    // Each discount counts only when its stored amount is not zero at two decimals, and the two
    // are chained: 10 and 5 percent give 0.90 * 0.95 = 0.855, not 0.85.
    double factor = 1;
    if (!IsZeroAt(order.Alennus1, 2))
        factor *= DiscountFactor(order.InvoicingCustomer->LASKUAL1PROS);
    if (!IsZeroAt(order.Alennus2, 2))
        factor *= DiscountFactor(order.InvoicingCustomer->LASKUAL2PROS);
    if (!IsZeroAt(factor, 5))
        order.ScaleVatSlots(factor);
    // Split in after the scaling, so the invoice discounts do not reduce these header items.
    for (const double item : {order.Toimkulut, order.Laskutuslisa, order.Kuljvaksumma, order.Perintalisa}) {
        if (!IsZeroAt(item, 2))
            order.SplitHeaderItem(item);
    }
}

// Appends the list's product rows to the order and adds them to its VAT breakdown. read counts the
// rows taken so far, also when a later row fails; the caller uses it to tell whether the reused
// first row has been filled.
int ReadProductRows(BC1Myyntila& order, const SalesKeyRecord& key, TDB1ATuotteet* products, bool reuseFirstRow,
                    TVEK1Database* database, int& read) {
    read = 0;
    TDB1AMyynrivi rows(database, true);
    // Below kProcessed the rows take their percentages from the VAT table by code. From kProcessed
    // on, and for returned invoices, the percentages stored with the row stand.
    const bool refreshVat =
        order.Tila < SalesState::kProcessed && (key.Toiminta & SalesKeyFlags::kReturnedInvoice) == 0;
    bool firstFree = reuseFirstRow && !order.Rows.empty();
    try {
        rows.SetRangeInt(key.Lista);
        for (rows.VEKTable->First(); !rows.VEKTable->Eof(); rows.VEKTable->Next()) {
            COB1Myynrivi stored;
            if (const int result = rows.ReadInto(&stored); result != 0)
                return result;
            BC1Myynrivi* row = nullptr;
            if (firstFree) {
                row = order.Rows.front().get();
                firstFree = false;
            } else {
                order.Rows.push_back(std::make_unique<BC1Myynrivi>());
                row = order.Rows.back().get();
            }
            row->Assign(&stored);
            ++read;
            // Keeps the quantity as stored, apart from Maara, which may change after loading.
            row->LoadedQuantity = row->Maara;
            if (refreshVat) {
                const VatRate rate = VatRateOf(row->Alvkoodi);
                // Percentages are held in whole tenths, with further decimals cut off: 25.5
                // becomes 255, and AddVat below gets 255 * 0.1 = 25.5 again.
                row->Sisalvpros = static_cast<std::int16_t>(std::trunc(rate.includedPercent * 10));
                row->Maksalvpros = static_cast<std::int16_t>(std::trunc(rate.vatPercent * 10));
            }
            row->Rivi = DisplayPosition(row->Rivi);
            // A product that cannot be read shows a message, but the row stays in the order
            // without a snapshot and loading goes on.
            if (products != nullptr && row->Tuoteindex != 0) {
                COB1Tuotteet product;
                if (products->GotoId(row->Tuoteindex) && products->ReadInto(&product) == 0)
                    row->SetProductSnapshot(&product);
                else
                    ShowErrorMessage(kErrorProductNotFound, row->Tuotenumero);
            }
            row->UpdateWeekText();
            row->CalcRowTotals();
            // Uses the row's totals, so it has to follow CalcRowTotals. Rows whose quantity is
            // zero stay out of the breakdown.
            if (!IsZeroAt(row->Maara, QuantityDecimals))
                order.AddVat(row->Maksalvpros * 0.1, row->NetTotal, row->VatTotal);
        }
    } catch (...) {
        LogCaught(lcSales, "reading sales rows", rows.TableName);
        return 1;
    }
    return 0;
}

// Places the comment rows among the product rows already in the order, so it must run after
// ReadProductRows. firstFree says that the order's first row is still empty and may take the first
// comment.
int ReadCommentRows(BC1Myyntila& order, const SalesKeyRecord& key, bool firstFree, TVEK1Database* database) {
    TDB1AMyynkomm comments(database, true);
    try {
        comments.SetRangeInt(key.Lista);
        for (comments.VEKTable->First(); !comments.VEKTable->Eof(); comments.VEKTable->Next()) {
            COB1Kommrivi stored;
            if (const int result = comments.ReadInto(&stored); result != 0)
                return result;
            stored.Rivi = DisplayPosition(stored.Rivi);
            if (firstFree) {
                order.Rows.front()->AssignFromCommentRow(&stored);
                firstFree = false;
                continue;
            }
            // Product rows came first and comments arrive by rising position,
            // so each one goes back where it was saved.
            auto row = std::make_unique<BC1Myynrivi>();
            row->AssignFromCommentRow(&stored);
            // Positions count from 1. With product rows A, B, C a comment at position 2 gets index
            // 1, giving A, comment, B, C. Position 0 or less is treated as 1, and a position past
            // the end, such as 9, is limited to the row count and appends.
            const std::size_t index =
                std::min<std::size_t>(static_cast<std::size_t>(std::max(stored.Rivi, 1) - 1), order.Rows.size());
            order.Rows.insert(order.Rows.begin() + static_cast<std::ptrdiff_t>(index), std::move(row));
        }
    } catch (...) {
        LogCaught(lcSales, "reading comment rows", comments.TableName);
        return 1;
    }
    return 0;
}

} // namespace

// Receivables and paid invoices have frame classes of their own; other states share one class and
// differ by table name. A state without a table name gives null, which callers must check.
std::unique_ptr<TDB1AMyynkeyt> OpenSalesStageTable(int state, TVEK1Database* database) {
    switch (state) {
    case SalesState::kReceivables:
        return std::make_unique<TDB1AMyynsaat>(database, true);
    case SalesState::kPaid:
        return std::make_unique<TDB1AMyynmaks>(database, true);
    default:
        break;
    }
    const QString name = SalesStageTableName(state);
    if (name.isEmpty())
        return nullptr;
    return std::make_unique<TDB1AMyynkeyt>(database, true, name);
}

int ReadSalesHeaderFields(std::int32_t listNo, COB1Myyntila* header, TVEK1Database* database) {
    TDB1AMyyntila headers(database, true);
    return ReadSalesHeaderFields(headers, listNo, header);
}

// Gives 1 for a missing header as well as for a failed read, without the message ReadSalesHeader
// shows, and leaves the FINVOICE30 texts alone.
int ReadSalesHeaderFields(TDB1AMyyntila& headers, std::int32_t listNo, COB1Myyntila* header) {
    return FindHeader(headers, listNo) && headers.ReadInto(header) == 0 ? 0 : 1;
}

int ReadSalesHeader(std::int32_t listNo, COB1Myyntila* header, TVEK1Database* database) {
    TDB1AMyyntila headers(database, true);
    if (!FindHeader(headers, listNo)) {
        ShowErrorMessage(kErrorOrderNotFound);
        return 1;
    }
    if (headers.ReadInto(header) != 0)
        return 1;
    TDB3Finvoice30 texts(nullptr, true);
    ReadTextsInto(texts, listNo, *header);
    return 0;
}

// A non-zero reuseFirstRow keeps the order as it is and loads the first stored row into its
// existing first row; 0 clears the order beforehand. A failure part way returns at once and leaves
// what was loaded so far in the order.
int ReadSalesOrder(BC1Myyntila* order, const SalesKeyRecord* key, TDB1ATuotteet* products, int reuseFirstRow,
                   TVEK1Database* database) {
    if (order == nullptr || key == nullptr)
        return 1;
    // The key may be the order's own, which clearing empties.
    const SalesKeyRecord loaded = *key;
    if (reuseFirstRow == 0)
        order->Clear();
    order->Key = loaded;
    order->OriginalKey = loaded;
    if (ReadSalesHeader(loaded.Lista, order, database) != 0)
        return 1;
    // Alvpros comes from the header read just above, so this cannot move ahead of it.
    order->SetHeaderVatRate(order->Alvpros);
    int productRows = 0;
    if (const int result = ReadProductRows(*order, loaded, products, reuseFirstRow != 0, database, productRows);
        result != 0)
        return result;
    // The reused first row is still empty when no product row was read.
    const bool firstFree = reuseFirstRow != 0 && productRows == 0 && !order->Rows.empty();
    if (const int result = ReadCommentRows(*order, loaded, firstFree, database); result != 0)
        return result;
    // Must come before BreakDownHeaderItems, which takes the discount percentages from the
    // invoicing customer. The breakdown in turn needs the VAT sums gathered by the product rows.
    ReadParties(*order, loaded);
    BreakDownHeaderItems(*order);
    return 0;
}

int WriteSalesOrderHeader(std::int32_t listNo, BC1Myyntila* order, TDB1AMyyntila& headers,
                          TDB3Finvoice30& finvoiceTexts) {
    if (order == nullptr)
        return 1;
    order->Myyntilista = listNo;
    int result = 0;
    // A caller may already hold this header in edit, as SalesDocumentSave does to lock the
    // document. That row is then written without a new search, so the same edit carries through to
    // the write.
    const bool editing = headers.VEKTable->State() == store::CursorState::Edit &&
                         headers.GetIntField(QStringLiteral("Myyntilista")) == listNo;
    if (editing || FindHeader(headers, listNo)) {
        result = headers.UpdateObject(order, 1);
        if (result != 0) {
            try {
                // Ends the edit left by the failed update, so that the row does not stay locked or
                // get posted later.
                headers.VEKTable->Cancel();
            } catch (...) {
                LogCaught(lcSales, "cancelling a header edit", headers.TableName);
            }
        }
    } else {
        result = headers.AppendObject(order);
    }
    if (result != 0)
        return result;
    // The texts never fail the header: an invoice without them is still whole.
    if (SaveFinvoiceExtras(finvoiceTexts, listNo, order->FinvoiceTexts) != 0)
        qCWarning(lcSales) << "FINVOICE30: the texts of list" << listNo << "were not written";
    return 0;
}

int WriteSalesOrderHeader(std::int32_t listNo, BC1Myyntila* order, TVEK1Database* database) {
    TDB1AMyyntila headers(database, true);
    TDB3Finvoice30 texts(nullptr, true);
    return WriteSalesOrderHeader(listNo, order, headers, texts);
}

// Appends without looking for a row of the same list, unlike WriteSalesKey, which replaces such a
// row when it finds one.
int InsertSalesKey(int state, const SalesKeyRecord* key, TVEK1Database* database) {
    std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, database);
    if (!table)
        return 1;
    return table->WriteKeyRecord(key, WriteAppend);
}

int WriteSalesKey(int state, std::int32_t listNo, const SalesKeyRecord* key, TVEK1Database* database) {
    std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, database);
    if (!table)
        return 1;
    return WriteSalesKey(*table, listNo, key);
}

// Writes over the list's row, or appends one when the table has none. The found row is put in edit
// first because WritePost writes to the row being edited.
int WriteSalesKey(TDB1AMyynkeyt& table, std::int32_t listNo, const SalesKeyRecord* key) {
    try {
        if (!table.LocateInt(QStringLiteral("Lista"), listNo))
            return table.WriteKeyRecord(key, WriteAppend);
        table.VEKTable->Edit();
    } catch (const store::StoreError&) {
        // The frame's edit event has shown the lock or engine message.
        return 1;
    }
    const int result = table.WriteKeyRecord(key, WritePost);
    if (result != 0) {
        try {
            table.VEKTable->Cancel();
        } catch (...) {
            LogCaught(lcSales, "cancelling a key row edit", table.TableName);
        }
    }
    return result;
}

int DeleteSalesKey(int state, std::int32_t listNo, TVEK1Database* database) {
    std::unique_ptr<TDB1AMyynkeyt> table = OpenSalesStageTable(state, database);
    if (!table)
        return 1;
    return DeleteKeyRowOfTable(table->VEKTable, listNo);
}

int ReadKeyRecordLocked(OlderTableCursor* component, SalesKeyRecord* out) {
    TDB1AMyynkeyt frame(component);
    return frame.ReadKeyRecord(out, 1);
}

int ReadKeyRecordOfTable(OlderTableCursor* component, SalesKeyRecord* out) {
    TDB1AMyynkeyt frame(component);
    return frame.ReadKeyRecord(out, 0);
}

// True leaves the cursor on the row with the row in edit; the caller then ends it with
// UpdateKeyRecordOfTable or CancelKeyRowEdit. False covers a closed table, a list that is not
// there and a row that could not be locked or read.
bool LocateAndLockKeyRow(OlderTableCursor* component, std::int32_t listNo, SalesKeyRecord* out) {
    try {
        if (!component->Active() || !component->Locate(QStringLiteral("Lista"), {listNo}))
            return false;
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return false;
    }
    if (ReadKeyRecordLocked(component, out) != 0) {
        // The read may have failed after the row went into edit, so the edit is dropped here
        // rather than left to the caller.
        CancelKeyRowEdit(component);
        return false;
    }
    return true;
}

// Does nothing on a closed or browsing cursor, so it can be called without knowing whether an edit
// is pending. Errors are logged and not thrown, which suits its use in clean-up after another
// failure.
void CancelKeyRowEdit(OlderTableCursor* component) {
    try {
        if (component->Active() && component->State() != store::CursorState::Browse)
            component->Cancel();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "releasing a key row of" << component->TableName() << ":" << error.what();
    }
}

// Writes to the row the cursor stands on without searching for the list, so the caller must have
// positioned and locked it, for example with LocateAndLockKeyRow.
int UpdateKeyRecordOfTable(OlderTableCursor* component, const SalesKeyRecord* key) {
    TDB1AMyynkeyt frame(component);
    return frame.WriteKeyRecord(key, WritePost);
}

// A list without a row counts as done and gives 0, so deleting twice is no error. The cursor is
// moved by the search.
int DeleteKeyRowOfTable(OlderTableCursor* component, std::int32_t listNo) {
    TDB1AMyynkeyt frame(component);
    try {
        if (!frame.LocateInt(QStringLiteral("Lista"), listNo))
            return 0;
        frame.VEKTable->Delete();
        return 0;
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
}

// Moves the row the source cursor stands on to the other table. The target is opened before the
// transaction begins, and the append and the delete share that transaction.
int MoveKeyRow(TDB1AMyynkeyt* source, const QString& targetTableName) {
    if (source == nullptr)
        return 1;
    store::Connection* connection = source->VEKTable->connection();
    if (connection == nullptr)
        return 1;
    TDB1AMyynkeyt target(source->Database, true, targetTableName);
    const auto move = [&] {
        SalesKeyRecord key;
        if (source->ReadKeyRecord(&key, 1) != 0)
            return 1;
        if (target.WriteKeyRecord(&key, WriteAppend) != 0) {
            source->VEKTable->Cancel();
            return 1;
        }
        // Reading the key with 1 left the source row in edit. The edit is cancelled before Delete,
        // and the delete comes only after the target has taken the row.
        source->VEKTable->Cancel();
        source->VEKTable->Delete();
        return 0;
    };
    int result = 1;
    try {
        result = WriteInOneTransaction(*connection, move);
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        result = 1;
    }
    try {
        // Runs after a failed move too, so the list shows what is stored. An error here is only
        // logged and does not change the result.
        source->VEKTable->Refresh();
    } catch (...) {
        LogCaught(lcSales, "refreshing a stage table", source->TableName);
    }
    return result;
}

// Changes the state in the header row only; the key row stays in its stage table, and moving it is
// up to the caller.
int SetSalesOrderState(std::int32_t listNo, int state, TVEK1Database* database) {
    TDB1AMyyntila headers(database, true);
    if (!FindHeader(headers, listNo)) {
        ShowErrorMessage(kErrorOrderNotFound);
        return 1;
    }
    COB1Myyntila header;
    if (headers.EditReadInto(&header) != 0)
        return 1;
    header.Tila = static_cast<std::int16_t>(state);
    if (headers.UpdateObject(&header, 0) != 0) {
        try {
            headers.VEKTable->Cancel();
        } catch (...) {
            LogCaught(lcSales, "cancelling a header edit", headers.TableName);
        }
        return 1;
    }
    return 0;
}

// The three frames live as long as the object, so reading many lists through one object does not
// open the tables again each time.
CDAO1Myyntila::CDAO1Myyntila(const QString& stageTableName, TVEK1Database* database)
    : keys_(std::make_unique<TDB1AMyynkeyt>(database, true, stageTableName)),
      headers_(std::make_unique<TDB1AMyyntila>(database, true)),
      finvoiceTexts_(std::make_unique<TDB3Finvoice30>(nullptr, true)) {}

CDAO1Myyntila::~CDAO1Myyntila() = default;

// Both the key row in this stage's table and the header must exist, and either one missing shows
// the same message. keyOut is already filled when the header turns out to be missing, so the
// outputs count only when the result is 0.
int CDAO1Myyntila::ReadByList(std::int32_t listNo, COB1Myynkeyt* keyOut, COB1Myyntila* headerOut) {
    if (!keys_->LocateInt(QStringLiteral("Lista"), listNo)) {
        ShowErrorMessage(kErrorOrderNotFound);
        return 1;
    }
    if (const int result = keys_->ReadInto(keyOut); result != 0)
        return result;
    if (!FindHeader(*headers_, listNo)) {
        ShowErrorMessage(kErrorOrderNotFound);
        return 1;
    }
    if (const int result = headers_->ReadInto(headerOut); result != 0)
        return result;
    ReadTextsInto(*finvoiceTexts_, listNo, *headerOut);
    return 0;
}

} // namespace orvel
