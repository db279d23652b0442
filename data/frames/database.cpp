#include "data/frames/database.h"

#include "data/data_log.h"

#include "core/settings_values.h"

namespace orvel {

store::TableDef SequenceTableDef() {
    store::TableDef table;
    table.name = QStringLiteral("SETUPSEQ");
    table.columns = {store::IntegerColumn(QStringLiteral("KENTTAID"), true),
                     store::IntegerColumn(QStringLiteral("ARVO")), store::IntegerColumn(QStringLiteral("TAPAHTUMA"))};
    table.indexes = {store::MakeIndex(QString(), QStringLiteral("KENTTAID"), true, true)};
    return table;
}

TVEK3Database::TVEK3Database() = default;

TVEK3Database::~TVEK3Database() {
    try {
        Disconnect();
    } catch (...) {
        LogSwallowed("disconnecting the database", QString());
    }
}

void TVEK3Database::VEKDBBeforeConnect() {
    const QString sales = explicitDirectories_ ? salesDirectory_ : Settings().SalesDirectory;
    const QString work = explicitDirectories_ ? workDirectory_ : Settings().WorkDirectory;
    VEKSession.PrivateDir = work;
    VEKDB.DatabaseName = QStringLiteral("Orvel");
    VEKDB.Directory = sales;
    VEKDB.SessionName = VEKSession.SessionName;
    VEKQuery.DatabaseName = VEKDB.DatabaseName;
    VEKQuery.SessionName = VEKDB.SessionName;
}

void TVEK3Database::Connect() {
    if (Connected())
        return;
    explicitDirectories_ = false;
    OpenAndPrepare();
}

void TVEK3Database::Connect(const QString& salesDirectory, const QString& workDirectory) {
    if (Connected())
        return;
    salesDirectory_ = salesDirectory;
    workDirectory_ = workDirectory;
    explicitDirectories_ = true;
    try {
        OpenAndPrepare();
    } catch (...) {
        explicitDirectories_ = false;
        throw;
    }
    explicitDirectories_ = false;
}

void TVEK3Database::OpenAndPrepare() {
    VEKDBBeforeConnect();
    store::Connection& c = Connection();
    c.Open(VEKDB.Directory, VEKDB.DatabaseName, VEKSession.PrivateDir);
    try {
        // A new data directory gets its counters; an existing SETUPSEQ is never
        // given rows (a missing counter row stays an error).
        const bool fresh = !c.TableExists(QStringLiteral("SETUPSEQ"));
        store::TransactionScope transaction(c);
        c.EnsureTable(SequenceTableDef());
        if (fresh) {
            for (int key = 1; key <= 3; ++key)
                c.Execute(QStringLiteral("INSERT INTO SETUPSEQ (KENTTAID, ARVO, TAPAHTUMA) SELECT ?, 1, 0 WHERE NOT "
                                         "EXISTS (SELECT 1 FROM SETUPSEQ WHERE KENTTAID = ?)"),
                          {key, key});
        }
        transaction.Commit();
    } catch (...) {
        c.Close();
        throw;
    }
}

void TVEK3Database::Disconnect() {
    Connection().Close();
}

bool TVEK3Database::Connected() const {
    return VEKDB.Connection.IsOpen();
}

std::int32_t TVEK3Database::NextSequence(std::int32_t key) {
    store::Connection& c = Connection();
    for (int attempt = 0; attempt < kSequenceTries; ++attempt) {
        const store::RowSet rows = c.Query(QStringLiteral("select ARVO from SETUPSEQ where KENTTAID = :paramSeq"),
                                           store::NamedParams{{QStringLiteral("paramSeq"), key}});
        const std::int32_t value = rows.rows.empty() ? 0 : static_cast<std::int32_t>(rows.rows[0][0].toInt());
        const std::int64_t changed =
            c.Execute(QStringLiteral("update SETUPSEQ set ARVO = :paramArvo where KENTTAID = :paramSeq and ARVO = "
                                     ":paramArvoOld"),
                      store::NamedParams{{QStringLiteral("paramSeq"), key},
                                         {QStringLiteral("paramArvo"), value + 1},
                                         {QStringLiteral("paramArvoOld"), value}});
        if (changed == 1)
            return value;
        if (rows.rows.empty())
            break; // no counter row: trying again cannot help
    }
    throw SilentAbort();
}

bool TVEK3Database::BeginTransaction() {
    if (InTransaction())
        return false;
    Connection().BeginTransaction();
    CurrentTransaction = NextSequence(2);
    return true;
}

void TVEK3Database::EndTransaction(int failed) {
    if (failed != 0)
        Rollback();
    else
        Commit();
}

void TVEK3Database::Commit() {
    if (InTransaction())
        Connection().Commit();
}

void TVEK3Database::Rollback() {
    if (InTransaction())
        Connection().Rollback();
}

bool TVEK3Database::InTransaction() const {
    return VEKDB.Connection.InTransaction();
}

std::int32_t TVEK3Database::OwnTransactionSequence(std::int32_t key) {
    if (InTransaction())
        return 0;
    try {
        store::TransactionScope transaction(Connection());
        const std::int32_t value = NextSequence(key);
        transaction.Commit();
        return value;
    } catch (...) {
        LogSwallowed("taking a sequence value", QStringLiteral("SETUPSEQ"), QString::number(key));
        return 0;
    }
}

std::int32_t TVEK3Database::NewRecordId() {
    return OwnTransactionSequence(1);
}

std::int32_t TVEK3Database::NewPaymentFileNumber() {
    return OwnTransactionSequence(3);
}

} // namespace orvel
