#include "data/sales/customer_totals.h"

#include "data/data_log.h"
#include "data/frames/older_table.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"

#include <map>
#include <vector>

namespace orvel {

int AddToCustomerTotal(TDB1AMyynkeyt& totals, const SalesKeyRecord& entry) {
    SalesKeyRecord total;
    if (totals.LocateInt(QStringLiteral("Index"), entry.LaskuasID)) {
        if (totals.ReadKeyRecord(&total, 1) != 0)
            return 1;
        total.Laskusumma += entry.Laskusumma;
        total.Laskulaji = static_cast<std::int16_t>(total.Laskulaji + 1);
        return totals.WriteKeyRecord(&total, 1);
    }
    total.Index = entry.LaskuasID;
    total.LaskuasID = entry.LaskuasID;
    total.Laskuasnum = entry.Laskuasnum;
    SetKeyLaskunimi(total, KeyLaskunimi(entry));
    total.Laskusumma = entry.Laskusumma;
    total.Laskulaji = 1;
    return totals.WriteKeyRecord(&total, 0);
}

int RebuildInterestTotals(TVEK1Database* older) {
    try {
        TDB1AMyynkeyt claims(older, true, QString::fromLatin1(kInterestClaimsTable));
        TDB1AMyynkeyt totals(older, true, QString::fromLatin1(kInterestTotalsTable));
        // Read before the transaction: the customer register is another store.
        std::vector<SalesKeyRecord> read;
        std::map<std::int32_t, std::int32_t> numbers;
        for (claims.VEKTable->First(); !claims.VEKTable->Eof(); claims.VEKTable->Next()) {
            SalesKeyRecord claim;
            if (claims.ReadKeyRecord(&claim, 0) != 0)
                return 1;
            if (!numbers.contains(claim.LaskuasID)) {
                const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(claim.LaskuasID, 0);
                numbers[claim.LaskuasID] = customer ? customer->ASIAKASNO : 0;
            }
            claim.Laskuasnum = numbers[claim.LaskuasID];
            read.push_back(claim);
        }
        store::Connection* connection = totals.VEKTable->connection();
        if (connection == nullptr)
            return 1;
        store::TransactionScope scope(*connection);
        totals.VEKTable->EmptyTable();
        for (const SalesKeyRecord& claim : read) {
            if (AddToCustomerTotal(totals, claim) != 0)
                return 1;
        }
        scope.Commit();
        totals.VEKTable->First();
    } catch (const store::StoreError& error) {
        qCWarning(lcData) << "rebuilding the interest totals:" << error.message();
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
    return 0;
}

} // namespace orvel
