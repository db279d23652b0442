#include "data/frames/older_query.h"

#include "data/data_log.h"

#include "core/settings_workstation.h"
#include "data/frames/query_dialect.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"

#include <QHash>
#include <QRegularExpression>

#include <vector>

namespace orvel {

namespace {

constexpr qsizetype kMaxCutTexts = 256;

// The names a brace may hold: an alias and a table, each of these characters.
const QRegularExpression& BracedIdentifier() {
    static const QRegularExpression identifier(QStringLiteral(R"(\A[A-Za-z0-9_]+\z)"));
    return identifier;
}

OlderStoreSession& OpenSessionOf(const OlderQuery& query) {
    OlderStoreSession* session = OlderStoreSession::Find(query.SessionName);
    if (!session)
        throw store::StoreError(store::ErrorCode::TableClosed,
                                QStringLiteral("Unknown session: %1").arg(query.SessionName));
    return *session;
}

// A statement's text cut at its braced names: the text before each, and the
// alias (empty: the query's own) and table it names; the last piece names none.
struct SqlPiece {
    QString text;
    QString alias;
    QString table;
};

// The pieces of a text, cut once: a report runs the same few texts at every
// build, and the regular expression cost more than running a small one.
const std::vector<SqlPiece>& PiecesOf(const QString& sql) {
    static const QRegularExpression braced(QStringLiteral(R"(\{([A-Za-z0-9_]+)(?:\.([A-Za-z0-9_]+))?\})"));
    thread_local QHash<QString, std::vector<SqlPiece>> cut;
    const auto known = cut.constFind(sql);
    if (known != cut.constEnd())
        return *known;
    std::vector<SqlPiece> pieces;
    qsizetype from = 0;
    auto it = braced.globalMatch(sql);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        const bool otherAlias = match.capturedLength(2) > 0;
        pieces.push_back({sql.mid(from, match.capturedStart() - from), otherAlias ? match.captured(1) : QString(),
                          otherAlias ? match.captured(2) : match.captured(1)});
        from = match.capturedEnd();
    }
    pieces.push_back({sql.mid(from), QString(), QString()});
    if (cut.size() >= kMaxCutTexts)
        cut.clear();
    return *cut.insert(sql, std::move(pieces));
}

} // namespace

const store::Dialect& DialectOf(const OlderQuery& query) {
    return OpenSessionOf(query).Connection().dialect();
}

QString OlderQuery::OtherAliasTable(const QString& alias, const QString& table) {
    for (const QString& name : {alias, table})
        if (!BracedIdentifier().match(name).hasMatch())
            throw store::StoreError(store::ErrorCode::TableNotFound,
                                    QStringLiteral("Not an alias or table name: \"%1\"").arg(name));
    return QStringLiteral("{%1.%2}").arg(alias, table);
}

QString OlderQuery::ResolvedSql() {
    OlderStoreSession* session = &OpenSessionOf(*this);
    store::Connection& connection = session->Connection();
    const QString sql = SQL.join(QLatin1Char('\n'));
    const std::vector<SqlPiece>& pieces = PiecesOf(sql);
    QString result;
    result.reserve(sql.size() + 16 * static_cast<qsizetype>(pieces.size()));
    for (const SqlPiece& piece : pieces) {
        result += piece.text;
        if (piece.table.isEmpty())
            continue;
        // Asked each time: it attaches the alias's files when they are not yet.
        const QString& alias = piece.alias.isEmpty() ? DatabaseName : piece.alias;
        result += connection.dialect().Table(session->AliasSchema(alias), piece.table);
    }
    return result;
}

void OlderQuery::Prepare() {
    const QString sql = ResolvedSql();
    OlderStoreSession* session = OlderStoreSession::Find(SessionName);
    query_.SetConnection(&session->Connection());
    query_.SetSQL(sql);
    for (auto it = params_.cbegin(); it != params_.cend(); ++it)
        query_.SetParam(it.key(), it.value());
}

void OlderQuery::Open() {
    Prepare();
    query_.Open();
}

std::int64_t OlderQuery::ExecSQL() {
    Prepare();
    return query_.ExecSQL();
}

TVEK1AFRQuery::TVEK1AFRQuery(QObject* owner) : QObject(owner) {
    BindSession(GetSession()->GetParadoxDatabase1());
}

TVEK1AFRQuery::TVEK1AFRQuery(TVEK1Database* database, QObject* owner) : QObject(owner) {
    Spare = 0;
    BindSession(database);
}

void TVEK1AFRQuery::BindSession(TVEK1Database* database) {
    if (!database)
        database = GetSession()->GetParadoxDatabase4();
    VEKQuery.SessionName = database->VEKSession()->SessionName();
}

TDQ1Orvelutil::TDQ1Orvelutil(QObject* owner, TVEK1Database* database) : TVEK1AFRQuery(database, owner) {
    VEKQuery.DatabaseName = WorkstationGroup().SalesAlias;
}

void TDQ1Orvelutil::PrepareDelete(const QString& alias, const QString& table, const QString& field,
                                  std::int32_t value) {
    VEKQuery.Close();
    VEKQuery.DatabaseName = alias;
    VEKQuery.SQL.clear();
    VEKQuery.ClearParams();
    // Table and field are this module's constants; the value is bound.
    VEKQuery.SQL << QStringLiteral("delete from {") + table + QStringLiteral("} where ") + field +
                        QStringLiteral(" = :") + field;
    VEKQuery.SetParam(field, value);
}

void TDQ1Orvelutil::PrepareDeleteSalesRows(std::int32_t list) {
    PrepareDelete(WorkstationGroup().SalesAlias, QStringLiteral("MYYNRIVI"), QStringLiteral("Lista"), list);
}

void TDQ1Orvelutil::PrepareDeleteCommentRows(std::int32_t list) {
    PrepareDelete(WorkstationGroup().SalesAlias, QStringLiteral("KOMMRIVI"), QStringLiteral("Lista"), list);
}

void TDQ1Orvelutil::PrepareDeleteCustomerPrices(std::int32_t customerId) {
    // ASIAHINT lives behind the customer alias, not the sales one.
    PrepareDelete(WorkstationGroup().CustomerAlias, QStringLiteral("ASIAHINT"), QStringLiteral("AsiakasID"),
                  customerId);
}

int TDQ1Orvelutil::Execute() {
    try {
        VEKQuery.ExecSQL();
        return 0;
    } catch (...) {
        LogSwallowed("Execute", QString());
        return 1;
    }
}

} // namespace orvel
