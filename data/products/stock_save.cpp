#include "data/products/stock_save.h"

#include "core/message_catalogue.h"
#include "core/message_presenter.h"
#include "data/data_log.h"
#include "data/frames/database.h"
#include "data/frames/transaction_guard.h"
#include "data/products/product_tables.h"
#include "data/products/stock_records.h"
#include "data/registers/number_series.h"
#include "platform/store/connection.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace orvel {

namespace {

StockRowWait& CurrentStockRowWait() {
    static StockRowWait wait;
    return wait;
}

void WaitForStockRow(int milliseconds) {
    if (const StockRowWait& wait = CurrentStockRowWait())
        wait(milliseconds);
    else
        WaitDispatchingEvents(milliseconds);
}

// Most rows are held for one short transaction of another save: the first
// tries come soon, and the pauses grow so that a row held longer (a product
// card open for editing) costs few tries.
constexpr int kFirstPauseMs = 10;
constexpr int kLongestPauseMs = 500;

// A product row to lock: its TuoteID orders the locking.
struct StockRow {
    std::int32_t productId = 0;
    std::int64_t rowId = 0;
};

QString ProductText(TDB1ATuotteet& products) {
    const QString name = products.GetTextField(QStringLiteral("Tuotenimi"));
    const QString number = products.GetTextField(QStringLiteral("Tuotenumero"));
    return name.isEmpty() ? number : number + QLatin1Char(' ') + name;
}

// The rows of the products and of the components of the recipe products
// among them, in TuoteID order, each once.
std::vector<StockRow> RowsToLock(TDB1ATuotteet& products, std::vector<std::int32_t> productIds) {
    if (!products.VEKTable->IndexName().isEmpty())
        products.SetIndexName(QString());
    std::vector<StockRow> rows;
    std::unordered_set<std::int32_t> seen;
    std::vector<std::int32_t> recipes;
    const auto add = [&](std::int32_t id) {
        if (id == 0 || !seen.insert(id).second || !products.GotoId(id))
            return;
        rows.push_back(StockRow{id, products.VEKTable->RowId()});
        if (products.GetIntField(QStringLiteral("Resepti")) != 0)
            recipes.push_back(id);
    };
    for (const std::int32_t id : productIds)
        add(id);
    if (!recipes.empty()) {
        // A recipe books its components' stock itself (one level down).
        TDB1AResetuot lines(products.Database, false);
        if (lines.CreateTableIfMissing() == 0) {
            lines.OpenTable();
            std::vector<std::int32_t> components;
            for (const std::int32_t recipe : recipes) {
                lines.SetRangeInt(recipe);
                for (lines.VEKTable->First(); !lines.VEKTable->Eof(); lines.VEKTable->Next()) {
                    COB1Resetuot line;
                    if (lines.ReadInto(&line) == 0)
                        components.push_back(line.TuoteID);
                }
            }
            lines.VEKTable->CancelRange();
            for (const std::int32_t id : components)
                add(id);
        }
    }
    std::sort(rows.begin(), rows.end(), [](const StockRow& a, const StockRow& b) { return a.productId < b.productId; });
    return rows;
}

} // namespace

StockRowWait SetStockRowWait(StockRowWait wait) {
    return std::exchange(CurrentStockRowWait(), std::move(wait));
}

StockRowLocks::StockRowLocks(TDB1ATuotteet& products) : products_(products) {}

StockRowLocks::~StockRowLocks() {
    Release();
}

void StockRowLocks::Release() noexcept {
    if (!holding_)
        return;
    holding_ = false;
    try {
        store::Connection* connection = products_.VEKTable->connection();
        if (connection != nullptr && connection->IsOpen())
            connection->driver().UnlockAll(this);
    } catch (...) {
        LogSwallowed("releasing the product rows of a save", products_.TableName);
    }
}

bool StockRowLocks::Lock(std::vector<std::int32_t> productIds, StockFailure& held) {
    store::Cursor& cursor = *products_.VEKTable;
    store::Connection& connection = *cursor.connection();
    store::Driver& driver = connection.driver();
    std::vector<StockRow> rows;
    {
        // The look-ups share one read lock of the files instead of taking one
        // each; it ends before any row is asked for, so no wait below holds
        // another copy's commit up.
        const store::SharedRead together(&connection);
        rows = RowsToLock(products_, std::move(productIds));
    }
    holding_ = true;
    try {
        // Everything from next on is asked in one call where the engine can;
        // rows granted past the first refused one are given back, so that
        // this copy waits only while it holds rows of lower ids.
        std::size_t next = 0;
        while (next < rows.size()) {
            std::vector<std::int64_t> asked;
            asked.reserve(rows.size() - next);
            for (std::size_t i = next; i < rows.size(); ++i)
                asked.push_back(rows[i].rowId);
            const std::vector<store::Driver::RefusedRow> refused =
                driver.LockRows(cursor.SchemaName(), cursor.TableName(), asked, this, connection.UserName(),
                                store::Driver::RefusalWait::NoWait);
            if (refused.empty())
                return true;
            std::unordered_set<std::int64_t> refusedIds;
            for (const store::Driver::RefusedRow& row : refused)
                refusedIds.insert(row.rowId);
            std::size_t first = next;
            while (refusedIds.count(rows[first].rowId) == 0)
                ++first;
            for (std::size_t i = first + 1; i < rows.size(); ++i) {
                if (refusedIds.count(rows[i].rowId) == 0)
                    driver.UnlockRow(cursor.SchemaName(), cursor.TableName(), rows[i].rowId, this);
            }
            bool granted = false;
            int pause = kFirstPauseMs;
            for (int waited = 0; !granted && waited < kWaitMs;
                 waited += pause, pause = std::min(pause * 2, kLongestPauseMs)) {
                WaitForStockRow(pause);
                granted = driver.TryLockRow(cursor.SchemaName(), cursor.TableName(), rows[first].rowId, this,
                                            connection.UserName(), nullptr);
            }
            if (!granted) {
                Release();
                const std::int32_t id = rows[first].productId;
                held.Note(id, products_.GotoId(id) ? ProductText(products_) : QString::number(id));
                return false;
            }
            next = first + 1;
        }
        return true;
    } catch (...) {
        Release();
        throw;
    }
}

void StockRowLocks::KeepForTransaction() {
    // Released inside the transaction, the rows stay locked against other
    // copies until it ends (the store's rule for rows a transaction touched),
    // and the tables of this copy take them over without asking anyone.
    Release();
}

int RunStockSave(TDB1ATuotteet& products, const std::function<std::vector<std::int32_t>()>& productIds,
                 const std::function<int(StockRowLocks& locks, StockFailure& failure)>& attempt) {
    store::Connection* connection = products.VEKTable->connection();
    if (connection == nullptr || connection->InTransaction()) {
        StockRowLocks none(products);
        StockFailure failure;
        return attempt(none, failure);
    }
    std::vector<std::int32_t> learned;
    for (;;) {
        StockFailure failure;
        int result = 1;
        {
            StockRowLocks locks(products);
            bool locked = false;
            try {
                std::vector<std::int32_t> ids = productIds();
                ids.insert(ids.end(), learned.begin(), learned.end());
                locked = locks.Lock(std::move(ids), failure);
            } catch (...) {
                LogSwallowed("locking the product rows of a save", products.TableName);
                return 1;
            }
            if (locked)
                result = attempt(locks, failure);
        }
        if (result == 0)
            return 0;
        if (!failure.Failed() || connection->InTransaction())
            return result;
        // A product the save did not name (a row read only inside the
        // transaction) is locked with the rest next time.
        if (failure.productId != 0 && std::find(learned.begin(), learned.end(), failure.productId) == learned.end())
            learned.push_back(failure.productId);
        if (AskWarning(kWarningStockUpdateFailed, failure.product) != kResultYes)
            return result;
    }
}

int WriteInStockTransaction(TVEK3Database* database, StockRowLocks* locks, const std::function<int()>& write) {
    if (database->InTransaction())
        return write();
    TransactionGuard transaction(database);
    if (!transaction.Begun())
        return 1;
    if (locks != nullptr)
        locks->KeepForTransaction();
    const int result = write();
    transaction.End(result);
    return result;
}

} // namespace orvel
