/*
 * Carries out a stage list's commands on the current row of its key table: opening, recalculating,
 * retyping, deleting, restoring and totalling. Commands that change an existing row through its
 * record read it under lock first, and CancelEdit releases whatever is still held on the way out.
 * SaveKeyFromOrder is where the order window's save and Recalculate meet: it updates the row in
 * place or moves it to another stage. The int results are 0 for success and otherwise an error.
 * Store errors are shown or logged here instead of being passed on.
 */
#include "sales/stagelists/stage_list_operations.h"

#include "core/data_controls.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "core/state_names.h"
#include "data/frames/cursor_scan.h"
#include "data/frames/cursor_totals.h"
#include "data/frames/older_table.h"
#include "data/frames/older_table_component.h"
#include "data/sales/sales_tables.h"
#include "sales/model/sales_order.h"
#include "sales/sales_logging.h"
#include "sales/stagelists/sales_order_editor_hook.h"
#include "sales/store/sales_document_save.h"
#include "sales/store/sales_document_store.h"

#include <memory>

namespace orvel {

namespace {

// Days from 0001-01-01 of a day number from 1899-12-30: the first sort key
// of a restored row, as the delivery lists sort by it.
constexpr std::int32_t kDaysBefore1899 = 693594;

// Past the last row there is no current row to read, so Eof counts as having none even when the
// table is not empty.
bool HasRows(OlderTableCursor& table) {
    return table.Active() && !table.IsEmpty() && !table.Eof();
}

} // namespace

StageListOperations::StageListOperations(OlderTableCursor& table, int listState, TVEK1Database* older,
                                         TVEK3Database* database)
    : table_(table), listState_(listState), older_(older), database_(database) {}

// Does nothing when the cursor is already browsing, so it can be called on every way out, after
// success as well as failure. An error is only logged, because callers are already finishing and
// have their own result to return.
void StageListOperations::CancelEdit() {
    try {
        if (table_.Active() && table_.State() != store::CursorState::Browse)
            table_.Cancel();
    } catch (const std::exception& error) {
        qCWarning(lcSales) << "releasing the key row of" << table_.TableName() << ":" << error.what();
    }
}

// One editing window at a time: the list has a single cursor, and the row being edited stays
// locked on it. OpenForEditing sets editor_ and OrderWindowClosed clears it.
bool StageListOperations::MayOpenDocument() const {
    if (editor_ == nullptr)
        return true;
    ShowErrorMessage(kErrorCloseOrderFirst);
    return false;
}

// Takes no lock and leaves editor_ alone, so a document can be viewed while another is being
// edited. The request carries no key row writer.
int StageListOperations::OpenReadOnly(QWidget* owner) {
    if (!HasRows(table_) || !SalesOrderEditor())
        return 1;
    SalesOrderEditorRequest request;
    request.owner = owner;
    request.listState = listState_;
    if (ReadKeyRecordOfTable(&table_, &request.key) != 0)
        return 1;
    return SalesOrderEditor()(request) != nullptr ? 0 : 1;
}

// Returns 25 when another document is still being edited and 1 for other failures. On success the
// key row stays locked after the return, until the window reports that it closed.
int StageListOperations::OpenForEditing(QWidget* owner) {
    if (!MayOpenDocument())
        return 25;
    if (!HasRows(table_) || !SalesOrderEditor())
        return 1;
    SalesOrderEditorRequest request;
    request.owner = owner;
    request.listState = listState_;
    request.editable = true;
    if (ReadKeyRecordLocked(&table_, &request.key) != 0) {
        CancelEdit();
        return 1;
    }
    // Both callbacks hold this object, so it must outlive the window.
    request.keyRowWriter = [this](BC1Myyntila& order, int callerState, int targetState) {
        return SaveKeyFromOrder(callerState, targetState, order.Key);
    };
    request.closed = [this] { OrderWindowClosed(); };
    QWidget* window = SalesOrderEditor()(request);
    if (window == nullptr) {
        CancelEdit();
        return 1;
    }
    editor_ = window;
    return 0;
}

// Clearing editor_ lets the next document be opened; the cancel frees the row if the window closed
// without saving.
void StageListOperations::OrderWindowClosed() {
    editor_ = nullptr;
    CancelEdit();
}

// With the same target stage the row is updated where it is; otherwise it is written to the target
// stage and then deleted here. OnLeavesSelection is called only while Moving is set, and before
// this list's row is changed or deleted.
int StageListOperations::SaveKeyFromOrder(int listState, int targetState, const SalesKeyRecord& key) {
    if (targetState == listState) {
        if (Moving && OnLeavesSelection)
            OnLeavesSelection();
        try {
            // A cursor still in edit holds the lock taken when the document was opened or
            // recalculated, so it already stands on the right row.
            if (table_.State() == store::CursorState::Browse) {
                // The row is sought again by its list number: the save may
                // run after the user moved in the list.
                if (!table_.Locate(QStringLiteral("Lista"), {key.Lista}))
                    return 1;
                table_.Edit();
            }
        } catch (const store::StoreError& error) {
            ShowParadoxTableError(error.code(), error.message());
            return 1;
        }
        return UpdateKeyRecordOfTable(&table_, &key);
    }
    // The target row comes first: if it cannot be written, the function returns with this list's
    // row still in place.
    if (const int result = WriteSalesKey(targetState, key.Lista, &key, older_); result != 0)
        return result;
    if (Moving && OnLeavesSelection)
        OnLeavesSelection();
    CancelEdit();
    // Inside the save's transaction: a failed delete undoes the write above.
    return DeleteKeyRowOfTable(&table_, key.Lista);
}

// The result stays 1 when the user declines or the order cannot be read. An empty confirm counts
// as a yes.
int StageListOperations::Recalculate(const std::function<bool(const QString& question)>& confirm) {
    if (!HasRows(table_))
        return 1;
    SalesKeyRecord key;
    if (ReadKeyRecordLocked(&table_, &key) != 0) {
        CancelEdit();
        return 1;
    }
    int result = 1;
    if (!confirm || confirm(QStringLiteral("Lasketaan uudestaan lasku %1\n%2").arg(key.Lasku).arg(KeyLaskunimi(key)))) {
        auto order = std::make_unique<BC1Myyntila>();
        if (ReadSalesOrder(order.get(), &key, products_, 0, older_) == 0) {
            order->CalcTotals(listState_, listState_);
            SalesDocumentSave save(database_, older_);
            save.SetProducts(products_);
            // Caller and target stage are both this list's, so the writer takes the in-place
            // branch and uses the row locked above.
            save.SetKeyRowWriter([this](BC1Myyntila& saved, int callerState, int targetState) {
                return SaveKeyFromOrder(callerState, targetState, saved.Key);
            });
            result = save.Save(*order, listState_, listState_);
        }
    }
    CancelEdit();
    return result;
}

// The edit callback changes a copy of the key, and nothing is written when it returns false. It is
// not asked when the row cannot be locked. Unlike Recalculate's confirm, it must be set.
int StageListOperations::ChangeInvoiceType(const std::function<bool(SalesKeyRecord& key)>& edit) {
    if (!HasRows(table_))
        return 1;
    SalesKeyRecord key;
    int result = 1;
    if (ReadKeyRecordLocked(&table_, &key) == 0 && edit(key))
        result = UpdateKeyRecordOfTable(&table_, &key);
    CancelEdit();
    return result;
}

// Empty when there is no row to read; a waybill whose number cannot be read is reported as no
// waybill.
QString StageListOperations::WaybillNumberText() {
    SalesKeyRecord key;
    if (!HasRows(table_) || ReadKeyRecordOfTable(&table_, &key) != 0)
        return {};
    TDB1AMyynrahti waybills(older_, true);
    std::int32_t number = 0;
    if (waybills.LocateInt(QStringLiteral("LISTA"), key.Lista) && waybills.GetWaybillNo(number) == 0)
        return QStringLiteral("Rahtikirjan numero: %1").arg(number);
    return QStringLiteral("Tilauksella ei rahtikirjaa");
}

// Removes only the list's key row. The order header is not touched, and RestoreKeyRow can build a
// new key row from it.
int StageListOperations::DeleteKeyRow() {
    if (!HasRows(table_))
        return 1;
    try {
        table_.Delete();
        return 0;
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
}

// A header in any stage not listed here is restored to invoicing, so a restored row can land only
// in these stages.
int RestoredKeyRowState(int headerState) {
    switch (headerState) {
    case SalesState::kDeliveryPermission:
    case SalesState::kBackOrders:
    case SalesState::kInvoicingPermission:
    case SalesState::kInvoicing:
    case SalesState::kPeriodic:
    case SalesState::kSamples:
    case SalesState::kProcessed:
        return headerState;
    default:
        return SalesState::kInvoicing;
    }
}

// Rebuilds a lost key row from the order header with that list number. Text that is not a whole
// number, such as "12a", skips the lookup and gives the same message as an unknown list. The
// message is written on every path, so it must not be null.
int StageListOperations::RestoreKeyRow(const QString& listText, QString* message) {
    bool ok = false;
    const std::int32_t listNo = listText.trimmed().toInt(&ok);
    COB1Myyntila header;
    bool found = false;
    if (ok) {
        TDB1AMyyntila headers(older_, true);
        found = headers.LocateInt(QStringLiteral("Myyntilista"), listNo) && headers.ReadInto(&header) == 0;
    }
    if (!found) {
        *message = QStringLiteral("Listaa %1 ei löytynyt").arg(listText);
        return 1;
    }
    SalesKeyRecord key;
    key.Lista = header.Myyntilista;
    key.Tilapaiva = header.Toimpaiva;
    // A Toimpaiva of 45000 gives an Index of 738594.
    key.Index = header.Toimpaiva + kDaysBefore1899;
    key.Huomautuksia = 0;
    // Without the euro flag this row would make SumInvoices start a conversion of the list.
    key.Toiminta = SalesKeyFlags::kSumInEuros;
    const int state = RestoredKeyRowState(header.Tila);
    if (InsertSalesKey(state, &key, older_) != 0) {
        *message = QStringLiteral("Virhe palautuksessa");
        return 1;
    }
    *message = QStringLiteral("Lisätty lista %1 - %2").arg(key.Lista).arg(GetSalesStateName(state));
    return 0;
}

// The first pass also counts rows not flagged as euros. With none, its total stands; otherwise it
// mixes currencies, so the rows are converted and summed again. A closed table or a store error
// gives 0.
double StageListOperations::SumInvoices(DataControls* controls, bool* converted) {
    if (converted != nullptr)
        *converted = false;
    if (!table_.Active())
        return 0;
    const QString amount = QStringLiteral("Laskusumma");
    try {
        RoundedTotal total =
            SumRoundedCents(table_, amount, QLatin1String(SalesStageColumns::Toiminta), SalesKeyFlags::kSumInEuros);
        if (total.rowsWithoutFlag == 0)
            return total.Euros();
        ConvertToEuros(controls);
        if (converted != nullptr)
            *converted = true;
        total = SumRoundedCents(table_, amount);
        return total.Euros();
    } catch (const store::StoreError& error) {
        qCWarning(lcSales) << "totalling" << table_.TableName() << ":" << error.message();
        return 0;
    }
}

// Walks the whole table and rewrites unflagged sums from markkas to euros, then takes the cursor
// back to where it started. A row that cannot be locked keeps its cleared flag, so a later
// totalling tries it again.
void StageListOperations::ConvertToEuros(DataControls* controls) {
    CursorScan scan(table_, controls);
    TDB1AMyynkeyt rows(&table_);
    try {
        for (table_.First(); !table_.Eof(); table_.Next()) {
            SalesKeyRecord shown;
            if (rows.ReadKeyRecord(&shown, 0) != 0)
                break; // logged by the read, as an engine error below is
            // Skipping flagged rows keeps a sum from being divided again on a later run.
            if ((shown.Toiminta & SalesKeyFlags::kSumInEuros) != 0)
                continue;
            SalesKeyRecord key;
            if (ReadKeyRecordLocked(&table_, &key) == 0) {
                // At 5.94573 markkas to the euro, 1000 becomes 168.19. Sum and flag go out in one
                // update, so the flag matches the currency stored beside it.
                key.Laskusumma = RoundHalfAway(key.Laskusumma / FimPerEur, 2);
                key.Toiminta = static_cast<std::int16_t>(key.Toiminta | SalesKeyFlags::kSumInEuros);
                UpdateKeyRecordOfTable(&table_, &key);
            }
            // Lets go of a row whose update failed before the cursor moves on.
            CancelEdit();
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcSales) << "converting" << table_.TableName() << "to euros:" << error.message();
        CancelEdit();
    }
    scan.Release();
    scan.ReturnToStart();
}

// For customer 1234 the condition reads "(column = 1234)". The ids are numbers, so none of these
// filters needs quoting, and the brackets keep the condition whole if it is joined to others.
QString StageListOperations::InvoicingCustomerFilter(const SalesKeyRecord& key) {
    return QStringLiteral("(%1 = %2)").arg(QLatin1String(SalesStageColumns::LaskuasID)).arg(key.LaskuasID);
}

QString StageListOperations::DeliveryCustomerFilter(const SalesKeyRecord& key) {
    return QStringLiteral("(%1 = %2)").arg(QLatin1String(SalesStageColumns::ToimasID)).arg(key.ToimasID);
}

QString StageListOperations::SalespersonFilter(std::int32_t staffId) {
    return QStringLiteral("(%1 = %2)").arg(QLatin1String(SalesStageColumns::MyyjaID)).arg(staffId);
}

} // namespace orvel
