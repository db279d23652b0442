/*
 * Takes an order from the save, print or cancel command to a stored document. The choice methods
 * leave a target and print kind in the object, SaveCommand turns them into one target and asks for
 * confirmation, and SaveOrder recalculates, checks credit, takes numbers, stores and prints, in
 * that order. When rows are back-ordered, the same order object is then reshaped and saved a
 * second time. Result codes are 0 for success and non-zero for a stop, and After tells the window
 * what to do next.
 */
#include "sales_windows/order_window/order_save_procedure.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "core/settings_constants.h"
#include "core/settings_operating_conditions.h"
#include "core/settings_workstation.h"
#include "data/log_caught.h"
#include "data/parties/party_objects.h"
#include "data/registers/number_series.h"
#include "data/registers/register_lookups.h"
#include "data/registers/register_objects_finance.h"
#include "data/sales/sales_key_record.h"
#include "sales/model/sales_order.h"
#include "sales/model/sales_row.h"
#include "sales_windows/order_window/order_source.h"
#include "sales_windows/order_window/order_window_logging.h"

#include <QDate>

#include <cmath>
#include <exception>

namespace orvel {

namespace {

constexpr int kNoDueDate = 9999;

bool ZeroAt2(double value) {
    return std::llround(value * 100.0) == 0;
}

bool HasFlag(const BC1Myyntila& order, std::int16_t flag) {
    return (order.Key.Toiminta & flag) != 0;
}

} // namespace

// Turns an exception from the number store into result 1, so callers need to check only the return
// value.
int OrderSaveServices::TakeNumber(int series, std::int32_t& value) {
    try {
        return CDAO3Numesarj::TakeNextNumberInTransaction(series, value);
    } catch (const std::exception&) {
        // The save stops here with nothing written; the store has reported why.
        LogCaught(lcSalesOrderWindow, "taking a sales document number", QStringLiteral("NUMESARJ"));
        return 1;
    }
}

// An unknown code gives nothing, and SetInvoiceDates then relies on a due date already in the
// order.
std::optional<PaymentTermDays> OrderSaveServices::ReadPaymentTerms(const QString& code) {
    const std::unique_ptr<DO3Maksehto> terms = ReadMaksehtoByCode(code, 0);
    if (!terms)
        return std::nullopt;
    return PaymentTermDays{terms->NETTOPAIVIA, terms->KASSAPAIVIA};
}

int OrderSaveServices::Today() {
    return DateToDayNumber(QDate::currentDate());
}

OrderSaveProcedure::OrderSaveProcedure(SalesOrderSource& source, OrderSaveServices& services, OrderPrintHandOff* print)
    : source_(source), services_(services), print_(print) {}

// Clears the pending choice along with the message, so that a refused print or target does not
// carry over into the next save.
void OrderSaveProcedure::RefuseAction() {
    ChosenTarget = 0;
    PrintKind = 0;
    ShowErrorMessage(kErrorNotPossible);
}

int OrderSaveProcedure::DefaultTarget(int callerState) const {
    if (callerState != 0)
        return callerState;
    return WorkstationGroup().SaveNewOrderToInvoicing ? SalesState::kInvoicingPermission
                                                      : SalesState::kDeliveryPermission;
}

// An interest invoice passes only with print kind 2, the kind ChoosePrint maps to receivables.
// Refusing, or answering anything but Yes, also drops the pending target and print kind.
int OrderSaveProcedure::SaveCommand(BC1Myyntila& order, int callerState) {
    if (order.InterestInvoice != 0 && PrintKind != 2) {
        RefuseAction();
        return 1;
    }
    // The higher of the two stages wins, so a choice cannot move a document backwards: opened from
    // stage 40 with 30 chosen, it stays at 40. Zero means a new order with nothing chosen, which
    // gets the workstation's default.
    int target = callerState;
    if (ChosenTarget > target)
        target = ChosenTarget;
    if (target == 0)
        target = DefaultTarget(0);
    const int question = PrintKind > 0 ? PrintQuestionOf(PrintKind) : kQuestionSaveOrder;
    if (AskQuestion(question) != kResultYes) {
        ChosenTarget = 0;
        PrintKind = 0;
        return 1;
    }
    return SaveWithBackOrders(order, callerState, target);
}

// The table is indexed by kind, with slot 0 as filler, so the range check has to come before the
// lookup. Kinds 6 and 7, which TUIP3TulvalKa offers, return false here with no message.
bool OrderSaveProcedure::ChoosePrint(const BC1Myyntila& order, int kind, int destination) {
    static constexpr int kTargets[] = {0,
                                       SalesState::kInvoicingPermission,
                                       SalesState::kReceivables,
                                       SalesState::kPaid,
                                       SalesState::kDeliveryPermission,
                                       SalesState::kDeliveryPermission};
    PrintKind = 0;
    if (kind < 1 || kind > 5)
        return false;
    PrintKind = kind;
    PrintDestination = destination;
    ChosenTarget = kTargets[kind];
    if (order.InterestInvoice != 0 && ChosenTarget != SalesState::kReceivables) {
        RefuseAction();
        return false;
    }
    return true;
}

// A zero target means the dialog was left without a choice and ends quietly. A returned invoice is
// refused only for invoicing permission, an interest invoice for every target.
bool OrderSaveProcedure::ChooseSaveTo(const BC1Myyntila& order, int target) {
    ChosenTarget = target;
    if (target == 0)
        return false;
    if ((target == SalesState::kInvoicingPermission && HasFlag(order, SalesKeyFlags::kReturnedInvoice)) ||
        order.InterestInvoice != 0) {
        ShowErrorMessage(kErrorNotPossible);
        ChosenTarget = 0;
        return false;
    }
    return true;
}

// Needs a stored document, so a new order (callerState 0) returns 1 at once. It calls SaveOrder
// directly, so cancelling does not split off a back order.
int OrderSaveProcedure::Cancel(BC1Myyntila& order, int callerState) {
    if (callerState == 0)
        return 1;
    if (HasFlag(order, SalesKeyFlags::kReturnedInvoice)) {
        ShowErrorMessage(kErrorNotPossible);
        return 1;
    }
    if (AskQuestion(kQuestionCancelOrder) != kResultYes)
        return 1;
    // The mark must be set before the save so that the store receives it, and is taken back on
    // failure so the open order does not look cancelled.
    order.Cancelled = 1;
    const int result = SaveOrder(order, callerState, SalesState::kProcessed);
    if (result != 0)
        order.Cancelled = 0;
    return result;
}

int OrderSaveProcedure::SaveWithBackOrders(BC1Myyntila& order, int callerState, int targetState) {
    const int first = SaveOrder(order, callerState, targetState);
    if (first != 0 || order.HasBackorderRows == 0)
        return first;
    // The first save has already printed; clearing the kind keeps the back order from being
    // printed or given a delivery note number.
    PrintKind = 0;
    PrepareBackOrderDocument(order);
    // Caller state 0 makes the rest a new document. Its own outcome would be that of a new order,
    // so a window opened from a list is set to close afterwards.
    const int second = SaveOrder(order, 0, SalesState::kBackOrders);
    if (callerState != 0) {
        AskOnClose = false;
        After = AfterSave::Close;
    }
    return second;
}

// The question comes up only for negative rows going to periodic or to receivables and beyond.
// ReturnToStockAsked is set before the answer is known, so a retry after a failed save does not
// ask again; a No is kept as a flag in Key.Toiminta.
int OrderSaveProcedure::RecalcTotals(BC1Myyntila& order, int callerState, int targetState) {
    const int negativeRows = order.CalcTotals(callerState, targetState);
    if (negativeRows != 0 && (targetState == SalesState::kPeriodic || targetState >= SalesState::kReceivables) &&
        !HasFlag(order, SalesKeyFlags::kCreditedRowsNotToStock) && !ReturnToStockAsked) {
        ReturnToStockAsked = true;
        if (AskQuestion(kQuestionReturnToStock) != kResultYes)
            order.Key.Toiminta = static_cast<std::int16_t>(order.Key.Toiminta | SalesKeyFlags::kCreditedRowsNotToStock);
    }
    return negativeRows;
}

// A limit that is zero at two decimals means no limit. Reaching the limit exactly is accepted:
// with limit 1000 and balance 800, a sum of 200 passes and 201 asks the user. CalcKeySum has to
// run first because the comparison reads Key.Laskusumma.
bool OrderSaveProcedure::CreditLimitAccepted(BC1Myyntila& order) {
    if (!OperatingConditionGroup().CheckCustomerBalance || !order.InvoicingCustomer ||
        ZeroAt2(order.InvoicingCustomer->LUOTTORAJA))
        return true;
    order.CalcKeySum();
    if (order.InvoicingCustomer->SALDO + order.Key.Laskusumma <= order.InvoicingCustomer->LUOTTORAJA)
        return true;
    return AskQuestion(kQuestionCreditLimit) == kResultYes;
}

// An order that already has a number keeps it, and its date is not touched either. A delivery date
// entered beforehand survives the taking of a new number.
int OrderSaveProcedure::TakeDeliveryNoteNumber(BC1Myyntila& order) {
    if (order.Lahnumero != 0)
        return 0;
    std::int32_t number = 0;
    if (const int result = services_.TakeNumber(SalesNumberSeries::kDeliveryNote, number); result != 0)
        return result;
    order.Lahnumero = number;
    if (order.Lahetepaiva == 0)
        order.Lahetepaiva = services_.Today();
    return 0;
}

// Existing invoice dates are kept, but the due date is recalculated from the terms each time: day
// 1000 with 14 net days and 7 cash days gives 1014 and 1007. With unknown terms or 9999 net days,
// Nettopaiva must already be filled in, otherwise the save stops.
int OrderSaveProcedure::SetInvoiceDates(BC1Myyntila& order) {
    if (order.Laskupaiva == 0) {
        if (OperatingConditionGroup().InvoiceDateMode == 1)
            order.Laskupaiva = order.Toimpaiva != 0 ? order.Toimpaiva : services_.Today();
        else
            order.Laskupaiva = services_.Today();
    }
    const std::optional<PaymentTermDays> terms = services_.ReadPaymentTerms(order.Maksuehto);
    if (terms && terms->netDays != kNoDueDate) {
        order.Nettopaiva = order.Laskupaiva + terms->netDays;
        if (terms->cashDays != 0)
            order.Kassapaiva = order.Laskupaiva + terms->cashDays;
        return 0;
    }
    if (order.Nettopaiva != 0)
        return 0;
    ShowErrorMessage(kErrorDueDateMissing);
    return 1;
}

// Dates come before the number, so a missing due date stops the save without using up a number
// from the series.
int OrderSaveProcedure::TakeInvoiceNumber(BC1Myyntila& order) {
    if (const int result = SetInvoiceDates(order); result != 0)
        return result;
    if (order.Laskunumero != 0)
        return 0;
    std::int32_t number = 0;
    if (const int result = services_.TakeNumber(SalesNumberSeries::kInvoice, number); result != 0)
        return result;
    order.Laskunumero = number;
    return 0;
}

// A cash invoice is due on its invoice date, so payment terms are not read. The due date is set
// only together with a newly filled invoice date.
int OrderSaveProcedure::TakeCashInvoiceNumber(BC1Myyntila& order) {
    if (order.Laskunumero == 0) {
        std::int32_t number = 0;
        if (const int result = services_.TakeNumber(SalesNumberSeries::kCashInvoice, number); result != 0)
            return result;
        order.Laskunumero = number;
    }
    if (order.Laskupaiva == 0) {
        order.Laskupaiva = services_.Today();
        order.Nettopaiva = order.Laskupaiva;
    }
    return 0;
}

// A delivery note number depends on the print kind, an invoice number on the target stage. A
// credit note going to paid uses the ordinary invoice series, and MakePaymentReferenceNow asks for
// an invoice number at any stage.
int OrderSaveProcedure::TakeNumbers(BC1Myyntila& order, int targetState) {
    if (PrintKind == 1)
        if (const int result = TakeDeliveryNoteNumber(order); result != 0)
            return result;
    if (targetState == SalesState::kReceivables || (targetState == SalesState::kPaid && order.CreditNote != 0) ||
        order.MakePaymentReferenceNow != 0)
        return TakeInvoiceNumber(order);
    if (targetState == SalesState::kPaid)
        return TakeCashInvoiceNumber(order);
    return 0;
}

// The credit check stands before the numbers so that a declined limit takes none. A failure sets
// After as well, not just a success.
int OrderSaveProcedure::SaveOrder(BC1Myyntila& order, int callerState, int targetState) {
    if (callerState == SalesState::kBackOrders)
        order.Key.Toiminta = static_cast<std::int16_t>(order.Key.Toiminta | SalesKeyFlags::kFromBackOrders);
    RecalcTotals(order, callerState, targetState);
    int result = CreditLimitAccepted(order) ? 0 : 1;
    if (result == 0)
        result = TakeNumbers(order, targetState);
    // The store prepares the key record and writes stock, rows, header, key
    // row and balance in one transaction; a failure leaves none of them.
    if (result == 0)
        result = source_.SaveOrder(order, callerState, targetState);
    if (result != 0) {
        if (InterestInvoiceWindow) {
            InterestInvoiceWindow = false;
            After = AfterSave::Close;
        } else {
            After = AfterSave::StayOpen;
        }
        return result;
    }
    // Copied only after the store has succeeded. PrepareBackOrderDocument later reads Myyntilista
    // to link the back order to this document.
    ListNumberAfterSave = order.Key.Lista;
    order.Myyntilista = order.Key.Lista;
    order.Tila = static_cast<std::int16_t>(targetState);
    // Printing waits for the stored document, so a failed save prints nothing. The result of the
    // save does not depend on the print.
    if (!NoPrint && PrintKind != 0 && print_ != nullptr)
        print_->Print(order, PrintKind, PrintDestination);
    DecideAfterSave(order, callerState);
    return 0;
}

// With back-order rows still present the window stays open, because SaveWithBackOrders goes on to
// save the rest from the same order object. For a document opened from a list, NoPrint keeps the
// window open; for a new order, the interest invoice and single-order windows take precedence over
// clearing.
void OrderSaveProcedure::DecideAfterSave(const BC1Myyntila& order, int callerState) {
    After = AfterSave::StayOpen;
    if (order.HasBackorderRows != 0)
        return;
    if (callerState != 0) {
        if (!NoPrint) {
            AskOnClose = false;
            After = AfterSave::Close;
        }
        return;
    }
    if (InterestInvoiceWindow) {
        InterestInvoiceSaved = true;
        AskOnClose = false;
        After = AfterSave::Close;
    } else if (SingleOrderWindow) {
        AskOnClose = false;
        After = AfterSave::Close;
    } else if (ClearAfterSave) {
        After = AfterSave::Clear;
    }
}

void OrderSaveProcedure::PrepareBackOrderDocument(BC1Myyntila& order) {
    // Must run before Myyntilista is zeroed below, since it holds the list number of the document
    // just saved.
    order.MyyntilistaOrg = order.Myyntilista;
    order.Key.Lista = 0;
    order.Key.Toiminta = 0;
    order.Myyntilista = 0;
    order.Tila = 0;
    // The Take methods skip any number that is not zero, so leftovers here would put the first
    // document's numbers and dates on the back order.
    order.Lahetepaiva = order.Laskupaiva = order.Kassapaiva = order.Nettopaiva = 0;
    order.Lahnumero = order.Laskunumero = 0;
    order.Toimkulut = order.Kuljvaksumma = order.Alennus1 = order.Alennus2 = 0;
    order.Laskutuslisa = order.Perintalisa = order.Pennipyor = 0;
    order.Alvosuus = order.Eialvyht = order.Tilausyht = 0;
    order.Korkopros = ConstantGroup().PenaltyInterestPercent;
    SalesRowList kept;
    // Comment rows move over unchanged. Other rows stay only with a back-ordered quantity, which
    // becomes the row quantity: a row with 4 on back order continues with Maara 4, a cleared row
    // ID and fresh totals. Rows left out are destroyed when the list is replaced.
    for (std::unique_ptr<BC1Myynrivi>& row : order.Rows) {
        if (row->IsComment != 0) {
            kept.push_back(std::move(row));
            continue;
        }
        if (ZeroAt2(row->BackorderQuantity))
            continue;
        row->Maara = row->BackorderQuantity;
        row->BackorderQuantity = 0;
        row->MyynriviID = 0;
        row->CalcRowTotals();
        kept.push_back(std::move(row));
    }
    order.Rows = std::move(kept);
    // Lets the second save reach a normal decision in DecideAfterSave instead of stopping at the
    // back-order check.
    order.HasBackorderRows = 0;
}

// Without clearing ReturnToStockAsked, the next order in the same window would not get its
// return-to-stock question. The window mode flags are left as they are.
void OrderSaveProcedure::ResetForNewOrder() {
    ChosenTarget = 0;
    PrintKind = 0;
    ReturnToStockAsked = false;
}

} // namespace orvel
