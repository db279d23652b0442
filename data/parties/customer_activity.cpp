#include "data/parties/customer_activity.h"

#include "data/data_log.h"
#include "data/frames/database.h"
#include "data/frames/sql_names.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_tables.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace orvel {

namespace {

using A = AsiakasColumns;
using D = SidosdetColumns;

// Numbers bound in one statement: well below every engine's limit of
// parameters, and few statements for a long ranking.
constexpr std::size_t kNumbersPerStatement = 500;
// AKTIIVI of a listed customer and of one invoiced through it, inside the
// transaction only (stored flags are 0 and 1).
constexpr int kListedMark = 2;
constexpr int kMemberMark = 3;

QString Placeholders(std::size_t count) {
    QStringList marks;
    for (std::size_t i = 0; i < count; ++i)
        marks << QStringLiteral("?");
    return marks.join(QStringLiteral(", "));
}

// Calls run(chunk, its placeholders) over numbers in chunks.
template <class Run> void InChunks(const std::vector<std::int32_t>& numbers, Run run) {
    for (std::size_t at = 0; at < numbers.size(); at += kNumbersPerStatement) {
        const std::size_t count = std::min(kNumbersPerStatement, numbers.size() - at);
        store::Params params;
        for (std::size_t i = 0; i < count; ++i)
            params << store::Value(numbers[at + i]);
        run(params, Placeholders(count));
    }
}

QSet<std::int32_t> KnownNumbers(store::Connection& connection, const std::vector<std::int32_t>& numbers) {
    QSet<std::int32_t> known;
    InChunks(numbers, [&](const store::Params& params, const QString& marks) {
        const store::RowSet rows = connection.Query(
            QStringLiteral("SELECT DISTINCT %1 FROM ASIAKAS WHERE %1 IN (%2)").arg(QLatin1String(A::ASIAKASNO), marks),
            params);
        for (const auto& row : rows.rows)
            known.insert(static_cast<std::int32_t>(row.at(0).ToInt()));
    });
    return known;
}

} // namespace

CustomerActivation ActivateListedCustomers(TVEK3Database& database, const std::vector<std::int32_t>& numbers) {
    CustomerActivation outcome;
    if (numbers.empty())
        return outcome;
    store::Connection& connection = database.Connection();
    TransactionGuard transaction(&database);
    if (!transaction.Begun()) {
        outcome.result = 1;
        outcome.error = QStringLiteral("Asiakkaiden aktiivisuutta ei päivitetty, koska toinen tallennus on kesken.\n"
                                       "Odota hetki ja yritä uudelleen.");
        return outcome;
    }
    try {
        const QSet<std::int32_t> known = KnownNumbers(connection, numbers);
        std::vector<std::int32_t> reached;
        for (const std::int32_t number : numbers) {
            if (known.contains(number)) {
                reached.push_back(number);
                continue;
            }
            outcome.notFound.push_back(number);
            if (static_cast<int>(outcome.notFound.size()) >= kMaxActivationFailures) {
                outcome.stopped = true;
                break;
            }
        }
        // The listed customers and then the customers invoiced through them
        // are marked with values no reader ever sees (the transaction is not
        // committed yet); one pass then makes the marked ones active and
        // every other customer not active. SIDOSDET has no index on the
        // invoicing party, so it is read once, not once per listed customer.
        InChunks(reached, [&](const store::Params& params, const QString& marks) {
            connection.Execute(QStringLiteral("UPDATE ASIAKAS SET %1 = %2 WHERE %3 IN (%4)")
                                   .arg(QLatin1String(A::AKTIIVI))
                                   .arg(kListedMark)
                                   .arg(QLatin1String(A::ASIAKASNO), marks),
                               params);
        });
        connection.Execute(
            QStringLiteral(
                "UPDATE ASIAKAS SET %1 = %2 WHERE %1 <> %3 AND %4 IN (SELECT %5 FROM SIDOSDET d JOIN ASIAKAS "
                "h ON %6 = %7 WHERE %8 = %3)")
                .arg(QLatin1String(A::AKTIIVI))
                .arg(kMemberMark)
                .arg(kListedMark)
                .arg(QLatin1String(A::SIDOSID), SqlColumn(u"d", D::SIDOSID), SqlColumn(u"h", A::SIDOSID),
                     SqlColumn(u"d", D::LASKUSIDOSID), SqlColumn(u"h", A::AKTIIVI)));
        connection.Execute(QStringLiteral("UPDATE ASIAKAS SET %1 = CASE WHEN %1 >= %2 THEN 0 ELSE 1 END")
                               .arg(QLatin1String(A::AKTIIVI))
                               .arg(kListedMark));
        transaction.End(0);
    } catch (const store::StoreError& error) {
        qCWarning(lcData) << "customer activity not updated:" << error.code() << error.message();
        transaction.End(1);
        outcome = CustomerActivation{};
        outcome.result = 1;
        outcome.error =
            QStringLiteral("Asiakkaiden aktiivisuutta ei päivitetty, kaikki asiakkaat jäivät ennalleen.\n") +
            error.Describe();
    }
    return outcome;
}

} // namespace orvel
