#include "data/registers/number_series.h"

#include "data/data_log.h"

#include "core/message_catalogue.h"
#include "data/registers/register_tables_numesarj.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace orvel {
namespace {

NumberSeriesWait& CurrentWait() {
    static NumberSeriesWait wait;
    return wait;
}

void Wait(int milliseconds) {
    if (const NumberSeriesWait& wait = CurrentWait()) {
        wait(milliseconds);
    } else {
        WaitDispatchingEvents(milliseconds);
    }
}

constexpr int kTries = 10;
constexpr int kWaitMs = 1000;

// The series module of one call: opened on the session's database and
// positioned on the series row (found() false when there is none).
class SeriesTable {
public:
    explicit SeriesTable(int series) : table_(std::make_unique<TDB3Numesarj>(nullptr, true)) {
        found_ = table_->GotoId(series);
    }
    bool found() const { return found_; }
    TDB3Numesarj& table() { return *table_; }
    TVEK3Database& database() { return *table_->Database; }
    // Drops a pending edit so that the row lock goes at once.
    void CancelEdit() {
        try {
            if (table_->VEKTable.State() != store::CursorState::Browse) {
                table_->VEKTable.Cancel();
            }
        } catch (...) {
            LogSwallowed("cancelling a number series edit", QStringLiteral("NUMESARJ"));
        }
    }
    // Locks the row and reads it; null when the lock was refused (shown by the table).
    std::unique_ptr<DO3Numesarj> EditRead() {
        std::unique_ptr<DA3OrvelDbObj> row = table_->EditReadNew();
        return std::unique_ptr<DO3Numesarj>(static_cast<DO3Numesarj*>(row.release()));
    }
    // EditRead with the tries and waits.
    std::unique_ptr<DO3Numesarj> EditReadWithTries() {
        for (int attempt = 0; attempt < kTries; ++attempt) {
            if (auto row = EditRead()) {
                return row;
            }
            Wait(kWaitMs);
        }
        return nullptr;
    }
    // Posts the locked row inside whatever transaction is open: 0 stored, 1
    // not (the edit is then dropped).
    int Store(DO3Numesarj& row) {
        const int result = table().UpdateObject(&row, 0);
        if (result != 0) {
            CancelEdit();
        }
        return result;
    }

private:
    std::unique_ptr<TDB3Numesarj> table_;
    bool found_ = false;
};

// Lock order between copies: the data set's write lock first, the series
// row after it. A copy never waits for a row while it holds the write lock it
// took itself: a refused row gives the write lock back (the transaction begun
// for the try is rolled back) before the wait. So the copy holding the row
// never waits for a write lock that a waiting copy keeps, and copies that are
// only starting or reading are never held up by the wait.

// A write transaction for one try: when the caller has none open, one of the
// store's own (not numbered: the row keeps the last transaction number, as a
// write outside any transaction does), rolled back unless committed.
class TryScope {
public:
    explicit TryScope(TVEK3Database& db) : db_(db), own_(!db.InTransaction()) {
        if (own_) {
            db_.Connection().BeginTransaction();
        }
    }
    ~TryScope() {
        if (own_) {
            try {
                db_.Rollback();
            } catch (...) {
                // A destructor must not throw; a transaction whose rollback
                // failed was never committed, and the store drops it.
            }
        }
    }
    TryScope(const TryScope&) = delete;
    TryScope& operator=(const TryScope&) = delete;
    void Commit() {
        if (own_) {
            own_ = false;
            db_.Commit();
        }
    }

private:
    TVEK3Database& db_;
    bool own_;
};

// Ends a transaction begun with BeginTransaction by rollback unless ended.
class NumberedTransaction {
public:
    explicit NumberedTransaction(TVEK3Database& db) : db_(db) {}
    ~NumberedTransaction() {
        if (open_) {
            try {
                db_.EndTransaction(1);
            } catch (...) {
                // A destructor must not throw; an unfinished transaction was
                // never committed, and the store drops it.
            }
        }
    }
    NumberedTransaction(const NumberedTransaction&) = delete;
    NumberedTransaction& operator=(const NumberedTransaction&) = delete;
    // false: another transaction is open (left untouched). Throws what
    // BeginTransaction throws, with the transaction it opened rolled back.
    bool Begin() {
        open_ = !db_.InTransaction();
        return db_.BeginTransaction();
    }
    void End(int result) {
        open_ = false;
        db_.EndTransaction(result);
    }

private:
    TVEK3Database& db_;
    bool open_ = false;
};

// TakeNextNumber: the write inside the caller's transaction, or, without
// one, in a store transaction of the try.
int TakeNextInCallersTransaction(int series, std::int32_t& value) {
    SeriesTable s(series);
    if (!s.found()) {
        return 1;
    }
    // Inside the caller's transaction on an engine where a writer holds the
    // data set alone, the write lock cannot be given back before a wait: a
    // refused row fails the caller's save at once instead of stalling every
    // other copy's writes for the tries.
    const bool holdsDataSet = s.database().InTransaction() && !s.database().Connection().dialect().ConcurrentWriters();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        {
            TryScope scope(s.database());
            if (std::unique_ptr<DO3Numesarj> row = s.EditRead()) {
                value = row->LUKUARVO;
                row->LUKUARVO = value + 1;
                const int result = s.Store(*row);
                if (result == 0) {
                    scope.Commit();
                }
                return result;
            }
        } // the write lock of an own try goes before the wait
        value = -1;
        if (holdsDataSet) {
            return 1;
        }
        Wait(kWaitMs);
    }
    return 1;
}

// TakeNextNumberInTransaction: each try begins the numbered transaction and
// then locks the row; a refused row or an exception rolls the try back.
int TakeNextInOwnTransaction(int series, std::int32_t count, std::int32_t& value) {
    SeriesTable s(series);
    if (!s.found()) {
        return 1;
    }
    TVEK3Database& db = s.database();
    for (int attempt = 0; attempt < kTries; ++attempt) {
        try {
            NumberedTransaction transaction(db);
            if (!transaction.Begin()) {
                return 1; // the caller's transaction stays as it is
            }
            if (std::unique_ptr<DO3Numesarj> row = s.EditRead()) {
                value = row->LUKUARVO;
                row->LUKUARVO = value + count;
                const int result = s.table().UpdateObject(row.get(), 0);
                transaction.End(result);
                if (result != 0) {
                    s.CancelEdit();
                }
                return result;
            }
        } catch (...) {
            LogSwallowed("TakeNext", QStringLiteral("NUMESARJ"));
            s.CancelEdit();
        }
        value = -1;
        Wait(kWaitMs);
    }
    return 1;
}

} // namespace

NumberSeriesError::NumberSeriesError(const QString& message)
    : std::runtime_error(message.toStdString()), message_(message) {}

std::unique_ptr<TVEK3Table> CDAO3Numesarj::NewTable(TVEK3Database* database) {
    return std::make_unique<TDB3Numesarj>(database, true);
}

std::unique_ptr<CVEK3Dao> CBUS3Numesarj::NewDaoOnTable(std::unique_ptr<TVEK3Table> table) {
    return std::make_unique<CDAO3Numesarj>(std::move(table));
}

int CDAO3Numesarj::TakeNextNumber(int series, std::int32_t& value) {
    return TakeNextInCallersTransaction(series, value);
}

int CDAO3Numesarj::TakeNextNumberInTransaction(int series, std::int32_t& value) {
    return TakeNextInOwnTransaction(series, 1, value);
}

int CDAO3Numesarj::TakeNumbersInTransaction(int series, std::int32_t count, std::int32_t& first) {
    if (count < 1) {
        first = -1;
        return 1;
    }
    return TakeNextInOwnTransaction(series, count, first);
}

std::int32_t CDAO3Numesarj::PeekNumber(int series) {
    SeriesTable s(series);
    if (s.found()) {
        if (std::unique_ptr<DO3Numesarj> row = s.EditReadWithTries()) {
            s.CancelEdit();
            return row->LUKUARVO;
        }
    }
    throw NumberSeriesError(QStringLiteral("Virhe luettaessa lukuarvoa numerosarjasta\n") + QString::number(series));
}

bool CDAO3Numesarj::StoreUsedNumber(int series, std::int32_t used) {
    SeriesTable s(series);
    if (!s.found()) {
        return true;
    }
    // The DAO borrows the module only for the call.
    CDAO3Numesarj dao(s.table());
    for (int attempt = 0; attempt < kTries; ++attempt) {
        {
            TryScope scope(s.database());
            if (!dao.StoreIntField(QStringLiteral("LUKUARVO"), used + 1)) {
                scope.Commit();
                return false;
            }
        } // the write lock of an own try goes before the wait
        Wait(kWaitMs);
    }
    return true;
}

int CDAO3Numesarj::ClaimNumber(int series, std::int32_t wanted) {
    try {
        SeriesTable s(series);
        if (!s.found()) {
            return 1;
        }
        // The row is locked, compared and written inside the transaction
        // begun here, so of two copies claiming one number only one gets it.
        for (int attempt = 0; attempt < kTries; ++attempt) {
            {
                NumberedTransaction transaction(s.database());
                if (!transaction.Begin()) {
                    return 1;
                }
                if (std::unique_ptr<DO3Numesarj> row = s.EditRead()) {
                    if (row->LUKUARVO != wanted) {
                        s.CancelEdit();
                        transaction.End(1);
                        ShowErrorMessage(kTextOnly, QStringLiteral("Lukuarvo numerosarjasta jo käytetty"));
                        return 1;
                    }
                    row->LUKUARVO = wanted + 1;
                    const int result = s.table().UpdateObject(row.get(), 0);
                    transaction.End(result);
                    if (result != 0) {
                        s.CancelEdit();
                    }
                    return result;
                }
            } // the write lock goes before the wait
            Wait(kWaitMs);
        }
        return 1;
    } catch (...) {
        LogSwallowed("ClaimNumber", QStringLiteral("NUMESARJ"));
        return 1;
    }
}

NumberSeriesWait SetNumberSeriesWait(NumberSeriesWait wait) {
    return std::exchange(CurrentWait(), std::move(wait));
}

void WaitDispatchingEvents(int milliseconds) {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || QThread::currentThread() != app->thread()) {
        QThread::msleep(static_cast<unsigned long>(milliseconds));
        return;
    }
    QDeadlineTimer deadline(milliseconds, Qt::PreciseTimer);
    // The timer's event wakes the blocking dispatch when nothing else arrives.
    // It is started again for what is left on every pass: a timer that fired a
    // little before the deadline must not leave the dispatch waiting for ever.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    while (!deadline.hasExpired()) {
        wake.start(static_cast<int>(std::max<qint64>(1, deadline.remainingTime())));
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
    }
}

} // namespace orvel
