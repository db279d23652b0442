#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace orvel {

class BC1Myyntila;
class SalesOrderSource;

// The due-date part of a payment terms row.
struct PaymentTermDays {
    int netDays = 0;  // 9999: the due date is typed by hand
    int cashDays = 0; // 0: no cash discount date
};

// What saving an order asks of the rest of the program: number series,
// payment terms, today's date. The program's own answers the registers;
// tests give fixed ones.
class OrderSaveServices {
public:
    virtual ~OrderSaveServices() = default;
    // Takes the next number of the series in a transaction of its own: 0 and
    // the number, or non-zero when none could be taken.
    virtual int TakeNumber(int series, std::int32_t& value);
    // The terms of the code; nothing when there is no such row.
    virtual std::optional<PaymentTermDays> ReadPaymentTerms(const QString& code);
    virtual int Today();
};

// Where a saved order goes to be printed (the sales document print
// controller in the program).
class OrderPrintHandOff {
public:
    virtual ~OrderPrintHandOff() = default;
    // kind: 1 delivery note ... 5 work order; destination 0 printer,
    // 1 preview, 2 electronic.
    virtual void Print(BC1Myyntila& order, int kind, int destination) = 0;
};

// What the window does after a successful save.
enum class AfterSave { StayOpen, Clear, Close };

// The number series of the sales documents.
namespace SalesNumberSeries {
inline constexpr int kDeliveryNote = 1;
inline constexpr int kInvoice = 2;
inline constexpr int kCashInvoice = 3;
} // namespace SalesNumberSeries

// Saving an order from the order window: the target stage, the save and
// print questions, the credit limit, the delivery-note, invoice and
// cash-invoice numbers with the invoice dates, the store's all-or-nothing
// write, the back-order split into a second order, cancelling and the print
// hand-off. Messages go through the current message presenter.
//
// Numbers are taken before the store's transaction begins, each in its own;
// a number once taken stays in the order when a later step fails, so saving
// again takes no second one (a gap, never a duplicate).
class OrderSaveProcedure {
public:
    OrderSaveProcedure(SalesOrderSource& source, OrderSaveServices& services, OrderPrintHandOff* print = nullptr);

    // The window's state that saving reads and sets.
    int ChosenTarget = 0;
    int PrintKind = 0;
    int PrintDestination = 0;
    bool NoPrint = false;
    bool AskOnClose = true;
    bool ClearAfterSave = true;
    bool InterestInvoiceWindow = false;
    bool SingleOrderWindow = false;
    bool InterestInvoiceSaved = false;
    bool ReturnToStockAsked = false;
    std::int32_t ListNumberAfterSave = 0;
    // Set by a successful save: what the window does next.
    AfterSave After = AfterSave::StayOpen;

    // The save command once the window's mandatory and product checks have
    // passed: target choice, the save question, then SaveWithBackOrders.
    // 0 saved; 1 not saved (refused, answered No or failed).
    int SaveCommand(BC1Myyntila& order, int callerState);
    // The print-choice dialog's answer: kind and destination, then the
    // target for the kind; true when the save command should run.
    bool ChoosePrint(const BC1Myyntila& order, int kind, int destination);
    // The save-to dialog's answer; true when the save command should run.
    bool ChooseSaveTo(const BC1Myyntila& order, int target);
    // "Peruuta tilaus" of a window opened from a list: asks, then saves the
    // order cancelled into processed. 0 saved.
    int Cancel(BC1Myyntila& order, int callerState);

    int SaveWithBackOrders(BC1Myyntila& order, int callerState, int targetState);
    int SaveOrder(BC1Myyntila& order, int callerState, int targetState);
    // The target of a save that the window does not choose (the close
    // question): the caller's stage, or the new order's stage.
    int DefaultTarget(int callerState) const;

    int TakeDeliveryNoteNumber(BC1Myyntila& order);
    int TakeInvoiceNumber(BC1Myyntila& order);
    int TakeCashInvoiceNumber(BC1Myyntila& order);
    int SetInvoiceDates(BC1Myyntila& order);
    // The saved order becomes the unsaved order of its back-ordered rest.
    static void PrepareBackOrderDocument(BC1Myyntila& order);

    // Everything a new order's window forgets when it is emptied.
    void ResetForNewOrder();

private:
    int RecalcTotals(BC1Myyntila& order, int callerState, int targetState);
    bool CreditLimitAccepted(BC1Myyntila& order);
    int TakeNumbers(BC1Myyntila& order, int targetState);
    void DecideAfterSave(const BC1Myyntila& order, int callerState);
    void RefuseAction();

    SalesOrderSource& source_;
    OrderSaveServices& services_;
    OrderPrintHandOff* print_;
};

} // namespace orvel
