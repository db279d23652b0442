#pragma once

#include "data/frames/business.h"
#include "data/frames/dao.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <stdexcept>

namespace orvel {

// NumberSeriesId: the series of NUMESARJ that the program takes numbers from.
namespace NumberSeriesId {
inline constexpr int DeliveryNote = 1;
inline constexpr int Invoice = 2;
inline constexpr int CashInvoice = 3;
inline constexpr int SalesList = 4;
inline constexpr int PurchaseOrder = 5;
inline constexpr int PurchaseOwnInvoice = 6;
inline constexpr int Customer = 7;
inline constexpr int Supplier = 8;
inline constexpr int SalesPaymentVoucher = 9;
inline constexpr int PurchaseInvoice = 10;
inline constexpr int PaymentRunVoucher = 11;
inline constexpr int PaymentListVoucher = 13;
inline constexpr int Waybill = 15;
inline constexpr int OfferId = 17;
inline constexpr int OfferNumber = 18;
inline constexpr int FactoringRun = 19;
} // namespace NumberSeriesId

// The wait between two tries on a series row that another copy holds.
using NumberSeriesWait = std::function<void(int milliseconds)>;

// Installs the wait and returns the one it replaces; an empty function puts
// the default back. Tests install one that does not sleep.
NumberSeriesWait SetNumberSeriesWait(NumberSeriesWait wait);

// The default wait: keeps dispatching the program's pending events until the
// time has passed, so the windows stay responsive while a series is busy.
void WaitDispatchingEvents(int milliseconds);

// PeekNumber could not read the series: "Virhe luettaessa lukuarvoa
// numerosarjasta\n" and the series number.
class NumberSeriesError : public std::runtime_error {
public:
    explicit NumberSeriesError(const QString& message);
    const QString& message() const { return message_; }

private:
    QString message_;
};

// The number series of NUMESARJ: the DAO of the register's list, and the
// operations that hand out user-visible document numbers.
//
// Each operation works on a module of its own on the session's database,
// opened for the call and freed at its end, so other copies' changes are seen
// and no lock outlives the call. A series row is taken under its record lock:
// lock, read, store the number plus one, post. While another copy holds the
// row, each refused try shows the table's lock message and the operation waits
// 1000 ms (SetNumberSeriesWait) before the next of its 10 tries. A value of -1
// in an out parameter marks a failed try.
class CDAO3Numesarj : public CVEK3Dao {
public:
    using CVEK3Dao::CVEK3Dao;
    // A TDB3Numesarj on the database, opened.
    std::unique_ptr<TVEK3Table> NewTable(TVEK3Database* database) override;

    // Takes the next number inside whatever transaction the caller has open
    // (without one the write stands at once). 0: value taken and the row holds
    // value + 1. 1: no row for the series, all tries refused (value -1), or the
    // post failed (not retried; the number is not consumed).
    static int TakeNextNumber(int series, std::int32_t& value);
    // The same, the write in a transaction of its own begun after the row is
    // locked. 1 at once, without a message, while another transaction is open
    // (that transaction is left alone); an exception in the transaction rolls
    // it back and counts as a refused try.
    static int TakeNextNumberInTransaction(int series, std::int32_t& value);
    // count numbers in a row, as TakeNextNumberInTransaction takes one: first
    // is the first of them and the row holds first + count. 1 also for a
    // count below one.
    static int TakeNumbersInTransaction(int series, std::int32_t count, std::int32_t& first);
    // The series' next number, unchanged and unlocked afterwards. Throws
    // NumberSeriesError when the row is missing or all tries were refused.
    static std::int32_t PeekNumber(int series);
    // Stores used + 1 as the next number, inside the caller's transaction if
    // any. false = stored, true = failed (no row, or all tries refused).
    static bool StoreUsedNumber(int series, std::int32_t used);
    // Takes the wanted number when it is the series' next one: the row is
    // locked once, compared and written (wanted + 1) under that lock in a
    // transaction of its own, so two copies never claim the same number.
    // 0 claimed. 1: no row, all tries refused, another transaction open, a
    // failed write, or the number is not the next one ("Lukuarvo
    // numerosarjasta jo käytetty" is shown, nothing changes).
    static int ClaimNumber(int series, std::int32_t wanted);
};

// The business object of the number-series list: edits the next number of an
// existing series (rows are neither added nor deleted there).
class CBUS3Numesarj : public CVEK3Business {
public:
    using CVEK3Business::CVEK3Business;
    // A CDAO3Numesarj over the list's view.
    std::unique_ptr<CVEK3Dao> NewDaoOnTable(std::unique_ptr<TVEK3Table> table) override;
    // No rows are made here.
    void AssignNewIds() override {}
};

} // namespace orvel
