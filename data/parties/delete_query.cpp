/*
 * Deletes the rows of one mailing list or one offer for good: a Prepare method puts its statement
 * and id on VEKQuery, and Execute runs whatever the last Prepare left there, so each delete needs
 * its own Prepare first.
 */
#include "data/parties/delete_query.h"

#include "data/data_log.h"
#include "data/parties/party_objects.h"
#include "data/sales/offer_tables.h"

#include <exception>

namespace orvel {

void TDQ3Orvelutil::PrepareDeleteLabels(std::int32_t listId) {
    VEKQuery.SetSQL(QStringLiteral("DELETE FROM SIDOSTARRA WHERE %1 = :POSTLISTAID")
                        .arg(QLatin1String(SidostarraColumns::POSTLISTAID)));
    VEKQuery.SetParam(QStringLiteral("POSTLISTAID"), listId);
}

void TDQ3Orvelutil::PrepareDeleteOfferRows(std::int32_t offerId) {
    VEKQuery.SetSQL(
        QStringLiteral("DELETE FROM TARJOUSRIVI WHERE %1 = :TARJOUSID").arg(QLatin1String(OfferRowColumns::TARJOUSID)));
    VEKQuery.SetParam(QStringLiteral("TARJOUSID"), offerId);
}

void TDQ3Orvelutil::PrepareDeleteOfferComments(std::int32_t offerId) {
    // The column name comes from the offer rows' constants, so TARJOUSKOMM must name its offer
    // column the same.
    VEKQuery.SetSQL(
        QStringLiteral("DELETE FROM TARJOUSKOMM WHERE %1 = :TARJOUSID").arg(QLatin1String(OfferRowColumns::TARJOUSID)));
    VEKQuery.SetParam(QStringLiteral("TARJOUSID"), offerId);
}

int TDQ3Orvelutil::Execute() {
    try {
        VEKQuery.ExecSQL();
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcData) << "delete failed:" << VEKQuery.SQL() << error.what();
        return 1;
    }
}

} // namespace orvel
