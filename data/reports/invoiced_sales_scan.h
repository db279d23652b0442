#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <optional>

namespace orvel {

class COB1Myynkeyt;
class ReportCriteria;
class COB1Myyntila;
class COB1Myynrivi;
class TVEK1Database;

// How the product reports of a customer, a customer group or a salesperson
// walk the invoiced sales rows: the key rows of the open receivables
// (MYYNSAAT) first, then those of the paid invoices (MAKSETUT), each in its
// key order (Index;Tilapaiva;Lista), and for each key row the rows of its list
// in row order. Each key table is read in one statement joining its rows (and
// headers), not sought again list by list.
struct InvoicedSalesScan {
    // The key rows of one party: the key table's column (SalesStageColumns)
    // that must equal partyId; null: every party.
    const char* partyColumn = nullptr;
    std::int32_t partyId = 0;
    // The invoice date Laskupaiva of the key row within these days; 0 leaves
    // that end open.
    int dateFrom = 0;
    int dateTo = 0;
    // Only the key rows whose invoiced customer (LaskuasID) is a customer of
    // ASIAKAS (by party id, deleted rows too) of this group code.
    std::optional<std::int32_t> customerGroup;
    // Whether each key row's sales header is read: a key row whose header is
    // missing is then skipped. Without it the visit gets a cleared header.
    bool readHeaders = true;
    // Whether the rows' product number and name are read; without them the
    // visit gets them empty.
    bool readProductTexts = true;
    // Whether each row's product barcode (Viivakoodi of TUOTTEET, found by the
    // row's product id) is read in the same statement; ScanInvoicedSalesRows
    // with a barcode then gives it, empty for a row without a product id or
    // whose product is not found.
    bool readBarcodes = false;
};

// The invoices of the criteria's period on which the party is the one that
// column of the key rows (SalesStageColumns: LaskuasID, ToimasID, MyyjaID)
// names.
InvoicedSalesScan PartyInvoicesInPeriod(const char* column, std::int32_t id, const ReportCriteria& criteria);

// Calls visit for every row of every list that scan takes, in the order
// above. The key row carries Lista, LaskuasID, ToimasID, MyyjaID, Laskupaiva
// and Toiminta; the header Myyntilista, Laskupaiva, Laskunumero, Valuutta and
// the flags of Riveja; the row every column that MyynriviColumns names; the
// other fields are cleared. Rows of zero quantity are given too (each report
// decides). Engine errors pass out; what was visited before stays visited.
void ScanInvoicedSalesRows(
    TVEK1Database* older, const InvoicedSalesScan& scan,
    const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&)>& visit);
// The same, the visit given each row's product barcode too (empty unless
// scan.readBarcodes).
void ScanInvoicedSalesRows(
    TVEK1Database* older, const InvoicedSalesScan& scan,
    const std::function<void(const COB1Myynkeyt&, const COB1Myyntila&, const COB1Myynrivi&, const QString&)>& visit);

} // namespace orvel
