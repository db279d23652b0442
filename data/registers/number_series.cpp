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
            LogSwallowed("Wait", QStringLiteral("NUMESARJ"));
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
    // Posts the locked row in a transaction of its own, begun now. prepare
    // runs inside the transaction just before the write; false from it ends
    // the transaction unwritten. 0 stored; 1 another transaction is open, the
    // begin or the post failed; 2 prepare refused. The edit is dropped
    // whenever the row was not stored. An exception rolls back the transaction
    // begun here, drops the edit and passes on.
    int StoreInOwnTransaction(DO3Numesarj& row, const std::function<bool()>& prepare = {}) {
        TVEK3Database& db = database();
        // Set before BeginTransaction: a transaction it opened before throwing is rolled back.
        bool begun = !db.InTransaction();
        try {
            if (!db.BeginTransaction()) {
                CancelEdit();
                return 1;
            }
            if (prepare && !prepare()) {
                begun = false;
                db.EndTransaction(1);
                CancelEdit();
                return 2;
            }
            const int result = table().UpdateObject(&row, 0);
            db.EndTransaction(result);
            if (result != 0) {
                CancelEdit();
            }
            return result;
        } catch (...) {
            if (begun) {
                try {
                    db.EndTransaction(1);
                } catch (...) {
                    LogSwallowed("Wait", QStringLiteral("NUMESARJ"));
                }
            }
            CancelEdit();
            throw;
        }
    }

private:
    std::unique_ptr<TDB3Numesarj> table_;
    bool found_ = false;
};

// Takes the next number with the tries; the write inside the caller's
// transaction, or in one of its own where an exception counts as a refused try.
int TakeNext(int series, std::int32_t& value, bool ownTransaction) {
    SeriesTable s(series);
    if (!s.found()) {
        return 1;
    }
    for (int attempt = 0; attempt < kTries; ++attempt) {
        std::unique_ptr<DO3Numesarj> row = s.EditRead();
        if (!row) {
            value = -1;
            Wait(kWaitMs);
            continue;
        }
        value = row->LUKUARVO;
        row->LUKUARVO = value + 1;
        if (!ownTransaction) {
            return s.Store(*row);
        }
        try {
            return s.StoreInOwnTransaction(*row);
        } catch (...) {
            LogSwallowed("TakeNext", QStringLiteral("NUMESARJ"));
            value = -1;
            Wait(kWaitMs);
        }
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
    return TakeNext(series, value, false);
}

int CDAO3Numesarj::TakeNextNumberInTransaction(int series, std::int32_t& value) {
    return TakeNext(series, value, true);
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
        if (!dao.StoreIntField(QStringLiteral("LUKUARVO"), used + 1)) {
            return false;
        }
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
        std::unique_ptr<DO3Numesarj> row = s.EditReadWithTries();
        if (!row) {
            return 1;
        }
        const int result = s.StoreInOwnTransaction(*row, [&] {
            if (row->LUKUARVO != wanted) {
                return false;
            }
            row->LUKUARVO = wanted + 1;
            return true;
        });
        if (result == 2) {
            ShowErrorMessage(0, QStringLiteral("Lukuarvo numerosarjasta jo käytetty"));
            return 1;
        }
        return result;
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
