#include "platform/store/postgres_internal.h"

namespace orvel::store::pg {

namespace {

// The server's snapshot: the transactions that had ended when it was taken
// (every one below xmax that is not in the list of those in progress). Any
// commit that could have changed a row ends a transaction that held a
// transaction id, one in the list or one that began after: either way the
// text is different afterwards. The highest ended id alone would not do: a
// transaction in progress that ends after a later one leaves it as it was.
constexpr const char* kDataMarkSql = "SELECT pg_catalog.pg_current_snapshot()::text";

std::optional<DataMark> DataMarkOf(const PGresult* result) {
    if (PQntuples(result) != 1 || PQnfields(result) != 1 || PQgetisnull(result, 0, 0))
        return std::nullopt;
    DataMark mark;
    mark.text = QByteArray(PQgetvalue(result, 0, 0), PQgetlength(result, 0, 0));
    return mark;
}

} // namespace

PostgresStatement& PostgresDriver::DataMarkStatement() {
    if (!dataMark_) {
        dataMark_ = std::make_unique<PostgresStatement>(this, kDataMarkSql, 0);
        Adopt(dataMark_.get());
    }
    return *dataMark_;
}

std::optional<DataMark> PostgresDriver::MarkOf(const QString& schema) {
    (void)schema; // the snapshot covers every schema of the server
    RequireOpen();
    // Inside a transaction this connection's own changes do not end one.
    if (noDataMark_ || InTransaction())
        return std::nullopt;
    try {
        const Result result = Execute(&DataMarkStatement(), kDataMarkSql, {});
        return DataMarkOf(result.get());
    } catch (const StoreError& error) {
        if (error.code() != ErrorCode::SqlError)
            throw;
        noDataMark_ = true; // a server without the function: figures are computed every time
        return std::nullopt;
    }
}

std::optional<DataMark> PostgresStatement::RunCarryingMark() {
    if (driver_ == nullptr)
        throw StoreError(ErrorCode::General, QStringLiteral("Database is not open"));
    // A plain select list takes one more column in front; a DISTINCT would
    // then tell rows apart by it, and a statement of several selects or
    // another kind is refused by the server or left to the caller here.
    static const QByteArray select = "SELECT ";
    if (carriesNoMark_)
        return std::nullopt;
    if (!markedRead_) {
        // The text never changes: looked at once, when the marked read is made.
        if (!sql_.startsWith(select) || sql_.startsWith("SELECT DISTINCT") || sql_.contains(" UNION ") ||
            sql_.contains(" INTERSECT ") || sql_.contains(" EXCEPT ")) {
            carriesNoMark_ = true;
            return std::nullopt;
        }
        // An uncorrelated sub-select: the server reads the snapshot once, as
        // the statement's first step, and gives every row the same text.
        const QByteArray sql = select + "(" + kDataMarkSql + "), " + sql_.mid(select.size());
        markedRead_ = std::make_unique<PostgresStatement>(driver_, sql, static_cast<int>(values_.size()));
        driver_->Adopt(markedRead_.get());
    }
    markedRead_->values_ = values_;
    markedRead_->DropResult();
    try {
        markedRead_->Run();
    } catch (const StoreError& error) {
        if (error.code() != ErrorCode::SqlError)
            throw;
        // Not a select the column fits in (or a server without the
        // function): the caller reads the mark apart from now on.
        carriesNoMark_ = true;
        return std::nullopt;
    }
    result_ = std::move(markedRead_->result_);
    row_ = -1;
    changes_ = 0;
    hidden_ = 1;
    if (PQntuples(result_.get()) == 0 || PQgetisnull(result_.get(), 0, 0))
        return std::nullopt;
    DataMark mark;
    mark.text = QByteArray(PQgetvalue(result_.get(), 0, 0), PQgetlength(result_.get(), 0, 0));
    return mark;
}

std::optional<DataMark> PostgresDriver::MarkWith(const QString& schema, Statement& next) {
    auto& statement = static_cast<PostgresStatement&>(next);
    RequireOpen();
    // The mark as a column of the rows: one statement, no pipeline. Without
    // rows there is no mark in them, and the two are read as below.
    if (!noDataMark_ && !InTransaction()) {
        if (std::optional<DataMark> mark = statement.RunCarryingMark())
            return mark;
        statement.DropResult();
    }
    const BoundValues bound(statement.Values());
    // Outside a transaction only: the snapshot first, so that the mark is
    // never newer than the rows, each statement prepared in the same round
    // trip when this session has not prepared it yet. A session that the
    // server has closed meanwhile fails them all, and the ordinary way below
    // opens it again: no look at the socket beforehand.
    if (noDataMark_ || InTransaction() || SessionLost() || PQtransactionStatus(conn_) != PQTRANS_IDLE ||
        PQenterPipelineMode(conn_) == 0) {
        const std::optional<DataMark> mark = MarkOf(schema);
        statement.RunNow();
        return mark;
    }
    struct Part {
        PostgresStatement* statement;
        const BoundValues* values;
        QByteArray name;
        bool prepare = false;
    };
    const BoundValues none{std::vector<Value>{}};
    PostgresStatement& markStatement = DataMarkStatement();
    Part parts[] = {{&markStatement, &none, markStatement.Prepared().value(none.shape)},
                    {&statement, &bound, statement.Prepared().value(bound.shape)}};
    bool sent = true;
    int expected = 0;
    for (Part& part : parts) {
        if (part.name.isEmpty()) {
            part.prepare = true;
            part.name = "orvel_" + QByteArray::number(++statementCounter_);
            sent = sent && PQsendPrepare(conn_, part.name.constData(), part.statement->Sql().constData(),
                                         part.values->Count(), part.values->types.data()) != 0;
            ++expected;
        }
        sent = sent &&
               PQsendQueryPrepared(conn_, part.name.constData(), part.values->Count(), part.values->pointers.data(),
                                   part.values->lengths.data(), part.values->formats.data(), 0) != 0;
        ++expected;
    }
    sent = sent && PQpipelineSync(conn_) != 0;
    if (!sent)
        sessionBroken_ = true; // what was sent and what was not cannot be told apart
    std::vector<Result> results;
    while (sent && static_cast<int>(results.size()) < expected && PQstatus(conn_) == CONNECTION_OK) {
        Result result(PQgetResult(conn_));
        if (!result)
            break;
        while (PGresult* extra = PQgetResult(conn_))
            PQclear(extra); // the end of this query's results
        results.push_back(std::move(result));
    }
    EndPipeline(sent);
    // The results in the order sent: a part's preparing, then its run.
    Result runs[2];
    bool ran = static_cast<int>(results.size()) == expected;
    size_t at = 0;
    for (int i = 0; i < 2 && ran; ++i) {
        if (parts[i].prepare) {
            if (!Succeeded(results[at++].get())) {
                ran = false;
                break;
            }
            if (!SessionLost())
                parts[i].statement->Prepared().insert(parts[i].values->shape, parts[i].name);
        }
        runs[i] = std::move(results[at++]);
        ran = Succeeded(runs[i].get());
    }
    if (!ran) {
        // Both only read: run again one at a time, which connects anew or
        // reports the failure as each of them alone does.
        statement.DropResult();
        const std::optional<DataMark> mark = MarkOf(schema);
        statement.RunNow();
        return mark;
    }
    statement.TakeResult(std::move(runs[1]));
    return DataMarkOf(runs[0].get());
}

} // namespace orvel::store::pg
