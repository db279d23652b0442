/*
 * Reads a customer's interest claims, builds the order rows that bill them and deletes them
 * afterwards. The list from ReadInterestClaims can serve both AppendInterestRows and
 * DeleteInterestClaims, which recognises a billed claim by its Lista. Reading lets a StoreError
 * through to the caller, while deleting turns it into a message and a return code.
 */
#include "sales/interest/interest_claims.h"

#include "core/money.h"
#include "data/frames/older_table.h"
#include "data/reports/report_criteria.h"
#include "data/sales/sales_tables.h"
#include "platform/store/store_error.h"
#include "sales/model/sales_order.h"
#include "sales/model/sales_row.h"

#include <algorithm>
#include <set>

namespace orvel {

namespace {

// The claims are found by their customer id, which the posting writes both
// into Index and LaskuasID; the LaskuasID index also finds claims whose
// Index holds something else.
void RangeOfCustomer(TDB1AMyynkeyt& table, std::int32_t customer) {
    table.SetIndexName(QStringLiteral("LaskuasID"));
    table.SetRangeInt(customer);
}

} // namespace

std::vector<SalesKeyRecord> ReadInterestClaims(TVEK1Database* older, std::int32_t customer) {
    TDB1AMyynkeyt claims(older, true, QString::fromLatin1(kInterestClaimsTable));
    RangeOfCustomer(claims, customer);
    std::vector<SalesKeyRecord> read;
    for (claims.VEKTable->First(); !claims.VEKTable->Eof(); claims.VEKTable->Next()) {
        SalesKeyRecord claim;
        // A record that cannot be read is skipped and gets no row, whereas DeleteInterestClaims
        // gives up at one.
        if (claims.ReadKeyRecord(&claim, 0) == 0)
            read.push_back(claim);
    }
    std::stable_sort(read.begin(), read.end(), [](const SalesKeyRecord& a, const SalesKeyRecord& b) {
        return a.Tilapaiva != b.Tilapaiva ? a.Tilapaiva < b.Tilapaiva : a.Lista < b.Lista;
    });
    return read;
}

std::unique_ptr<BC1Myynrivi> InterestClaimRow(const SalesKeyRecord& claim, double factor) {
    auto row = std::make_unique<BC1Myynrivi>();
    row->Tuotenumero = QStringLiteral("LASKU %1 KORKOAIKA").arg(claim.Lasku);
    row->Tuotenimi = FormatShortDate(claim.Tilapaiva) + QStringLiteral(" - ") + FormatShortDate(LastInterestDay(claim));
    row->Maara = 1;
    // Rounded after the factor is applied, so the price is in whole cents: 10.00 x 5.94573 =
    // 59.4573 becomes 59.46.
    row->Hinta = RoundHalfAway(claim.Laskusumma * factor, 2);
    row->Alvkoodi = 0;
    row->Sisalvpros = 0;
    row->Maksalvpros = 0;
    row->IsNewRow = 1;
    return row;
}

void AppendInterestRows(BC1Myyntila& order, const std::vector<SalesKeyRecord>& claims, double factor) {
    for (const SalesKeyRecord& claim : claims) {
        std::unique_ptr<BC1Myynrivi> row = InterestClaimRow(claim, factor);
        // InterestClaimRow does not know the order, so the date is set here, before the order
        // takes ownership of the row.
        row->Paiva = order.Toimpaiva;
        order.Rows.push_back(std::move(row));
    }
}

int DeleteInterestClaims(TVEK1Database* older, std::int32_t customer, const std::vector<SalesKeyRecord>& billed) {
    std::set<std::int32_t> numbers;
    for (const SalesKeyRecord& claim : billed)
        numbers.insert(claim.Lista);
    try {
        // The first pass deletes only claims listed in billed; the second deletes every totals row
        // of the customer, even when billed is empty.
        for (const bool claims : {true, false}) {
            TDB1AMyynkeyt rows(older, true, QString::fromLatin1(claims ? kInterestClaimsTable : kInterestTotalsTable));
            RangeOfCustomer(rows, customer);
            SalesKeyRecord row;
            rows.VEKTable->First();
            while (!rows.VEKTable->Eof()) {
                // Rows deleted before this return come back only if the caller rolls back its own
                // transaction.
                if (rows.ReadKeyRecord(&row, 0) != 0)
                    return 1;
                // Delete leaves the cursor on the following row, so Next is called only for a row
                // that stays.
                if (!claims || numbers.contains(row.Lista))
                    rows.VEKTable->Delete();
                else
                    rows.VEKTable->Next();
            }
        }
    } catch (const store::StoreError& error) {
        ShowParadoxTableError(error.code(), error.message());
        return 1;
    }
    return 0;
}

} // namespace orvel
