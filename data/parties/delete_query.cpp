#include "data/parties/delete_query.h"

#include "data/parties/party_logging.h"

#include <exception>

namespace orvel {

void TDQ3Orvelutil::PrepareDeleteLabels(std::int32_t listId) {
    VEKQuery.SetSQL(QStringLiteral("DELETE FROM SIDOSTARRA WHERE POSTLISTAID = :POSTLISTAID"));
    VEKQuery.SetParam(QStringLiteral("POSTLISTAID"), listId);
}

int TDQ3Orvelutil::Execute() {
    try {
        VEKQuery.ExecSQL();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcParties) << "delete failed:" << VEKQuery.SQL() << error.what();
        return 1;
    }
}

} // namespace orvel
