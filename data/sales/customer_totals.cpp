/*
 * Sums sales key rows into one row per invoicing customer. Both rebuilds run through one helper,
 * which reads the whole source table into memory, then empties the totals and adds the entries
 * back one by one inside a transaction. They differ in their tables and in whether the customer
 * number must be looked up. The adding step can also be called alone, to put one more entry on a
 * total without a rebuild.
 */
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
    // Index holds the customer id, so this finds the customer's row and the read and write below
    // work on it.
    if (totals.LocateInt(QStringLiteral("Index"), entry.LaskuasID)) {
        if (totals.ReadKeyRecord(&total, 1) != 0)
            return 1;
        // Laskulaji is a counter here: a row of 100.00 with count 2 and an entry of 50.00 become
        // 150.00 with count 3.
        total.Laskusumma += entry.Laskusumma;
        total.Laskulaji = static_cast<std::int16_t>(total.Laskulaji + 1);
        return totals.WriteKeyRecord(&total, 1);
    }
    // Index must equal LaskuasID, because the search above goes by Index; otherwise the customer's
    // next entry would append a second row.
    total.Index = entry.LaskuasID;
    total.LaskuasID = entry.LaskuasID;
    total.Laskuasnum = entry.Laskuasnum;
    SetKeyLaskunimi(total, KeyLaskunimi(entry));
    total.Laskusumma = entry.Laskusumma;
    total.Laskulaji = 1;
    return totals.WriteKeyRecord(&total, 0);
}

namespace {

// The totals table emptied and filled again from every row of the source
// table, in one transaction. numbersFromRegister: the source rows carry no
// customer number, so it is read from the customer register by id.
int RebuildCustomerTotals(TVEK1Database* older, const QString& sourceTable, const char* totalsTable,
                          bool numbersFromRegister) {
    try {
        TDB1AMyynkeyt source(older, true, sourceTable);
        TDB1AMyynkeyt totals(older, true, QString::fromLatin1(totalsTable));
        // Read before the transaction: the customer register is another store.
        std::vector<SalesKeyRecord> read;
        // Customer numbers already looked up, by customer id, so that a customer with several
        // claims is sought in the register once. A missing customer is remembered too, as 0.
        std::map<std::int32_t, std::int32_t> numbers;
        for (source.VEKTable->First(); !source.VEKTable->Eof(); source.VEKTable->Next()) {
            SalesKeyRecord entry;
            if (source.ReadKeyRecord(&entry, 0) != 0)
                return 1;
            if (numbersFromRegister) {
                if (!numbers.contains(entry.LaskuasID)) {
                    const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(entry.LaskuasID, 0);
                    numbers[entry.LaskuasID] = customer ? customer->ASIAKASNO : 0;
                }
                entry.Laskuasnum = numbers[entry.LaskuasID];
            }
            read.push_back(entry);
        }
        store::Connection* connection = totals.VEKTable->connection();
        if (connection == nullptr)
            return 1;
        // Begun only when the whole source has been read, so a failed read returns with the totals
        // untouched. A return before Commit leaves the old rows in place.
        store::TransactionScope scope(*connection);
        totals.VEKTable->EmptyTable();
        for (const SalesKeyRecord& entry : read) {
            if (AddToCustomerTotal(totals, entry) != 0)
                return 1;
        }
        scope.Commit();
        totals.VEKTable->First();
    } catch (const store::StoreError& error) {
        // The scope has been unwound by the time this runs, so the message is shown after the
        // transaction has ended.
        qCWarning(lcData) << "rebuilding" << totalsTable << ":" << error.message();
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
    return 0;
}

} // namespace

int RebuildInterestTotals(TVEK1Database* older) {
    return RebuildCustomerTotals(older, QString::fromLatin1(kInterestClaimsTable), kInterestTotalsTable, true);
}

int RebuildPeriodicTotals(TVEK1Database* older) {
    return RebuildCustomerTotals(older, SalesStageTableName(SalesState::kPeriodic), kPeriodicTotalsTable, false);
}

} // namespace orvel
