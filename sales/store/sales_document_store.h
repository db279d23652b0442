#pragma once

#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace orvel {

class BC1Myyntila;
class OlderTableCursor;
class TDB1ATuotteet;
class TDB3Finvoice30;
class TVEK1Database;

// Reading and writing whole sales documents of the older tables: the MYYNTILA
// header with its FINVOICE30 texts, the product and comment rows, and the key
// row in the stage table of a state. Every function opens its own frames (on
// the given older module, null meaning module 4 of the session) and frees
// them, with their record locks, before it returns. Inside an open store
// transaction the writes join it; a function opens none of its own (the save
// service, sales_document_save.h, holds the one transaction of a save).
//
// Results: 0 done, 1 (or the failing table operation's code) otherwise. The
// table frames have shown engine errors; the messages named below are shown
// here.

// A new, opened frame on the stage table of the state (MYYNSAAT and MAKSETUT
// with their own index sets); null for a state without a table (60, 220 ...).
std::unique_ptr<TDB1AMyynkeyt> OpenSalesStageTable(int state, TVEK1Database* database = nullptr);

// The header of the list with its Finvoice texts. Missing: error 22
// "Tilaustietoja ei löydy !!!" and 1.
int ReadSalesHeader(std::int32_t listNo, COB1Myyntila* header, TVEK1Database* database = nullptr);
// The header's own fields alone, without its Finvoice texts: 1 when it is
// missing, and nothing is shown.
int ReadSalesHeaderFields(std::int32_t listNo, COB1Myyntila* header, TVEK1Database* database = nullptr);
// The same on the caller's open header frame, for many reads in a row.
int ReadSalesHeaderFields(TDB1AMyyntila& headers, std::int32_t listNo, COB1Myyntila* header);

// The whole document of the key: header, product rows in their saved order
// with the comment rows back at their positions, parties and staff, and the
// VAT breakdown of the rows and header items (the stored totals stay).
// Below state 100, and unless the key marks a returned invoice, the rows take
// their VAT percentages from the current VatRateTable. reuseFirstRow 1: the
// order is cleared already and holds one empty row, which takes the first row
// read; 0 clears the order first. products, when given, fills each row's
// product snapshot (error 19 with the product number for a missing one).
// A missing party shows error 15 and stays empty; the read still succeeds.
int ReadSalesOrder(BC1Myyntila* order, const SalesKeyRecord* key, TDB1ATuotteet* products, int reuseFirstRow,
                   TVEK1Database* database = nullptr);

// Updates the list's header row, or appends one; then the Finvoice texts (an
// existing row is rewritten, a new one only when a text is set). The texts'
// outcome does not change the result.
int WriteSalesOrderHeader(std::int32_t listNo, BC1Myyntila* order, TVEK1Database* database = nullptr);
// As above on the caller's header frame; when it is in edit on the list's row
// (the save service holds its lock so) that row is written.
int WriteSalesOrderHeader(std::int32_t listNo, BC1Myyntila* order, TDB1AMyyntila& headers,
                          TDB3Finvoice30& finvoiceTexts);

// Appends the key row to the stage table of the state; 1 for a state without
// a table (nothing written).
int InsertSalesKey(int state, const SalesKeyRecord* key, TVEK1Database* database = nullptr);
// Rewrites the list's key row in the state's table, or appends it when the
// table has none.
int WriteSalesKey(int state, std::int32_t listNo, const SalesKeyRecord* key, TVEK1Database* database = nullptr);
// Removes the list's key row from the state's table: 0 also when there is
// none; 1 for a state without a table or a failed delete.
int DeleteSalesKey(int state, std::int32_t listNo, TVEK1Database* database = nullptr);
// WriteSalesKey on a stage-table frame the caller keeps open.
int WriteSalesKey(TDB1AMyynkeyt& table, std::int32_t listNo, const SalesKeyRecord* key);

// On a stage-table component that a list window holds (it is not closed):
// the current row, with its record lock (Locked) or without.
int ReadKeyRecordLocked(OlderTableCursor* component, SalesKeyRecord* out);
int ReadKeyRecordOfTable(OlderTableCursor* component, SalesKeyRecord* out);
// Moves to the list's row and reads it with its record lock; false (the store
// error shown, the edit released) when the row is gone or locked elsewhere.
bool LocateAndLockKeyRow(OlderTableCursor* component, std::int32_t listNo, SalesKeyRecord* out);
// Releases the row lock of an edit left open; a failure is only logged, as
// the caller is already leaving the row.
void CancelKeyRowEdit(OlderTableCursor* component);
// Writes into the current row, which must be in edit already, and posts.
int UpdateKeyRecordOfTable(OlderTableCursor* component, const SalesKeyRecord* key);
// Deletes the row of the list; 0 also when there is none.
int DeleteKeyRowOfTable(OlderTableCursor* component, std::int32_t listNo);

// Moves the source frame's current row into the stage table of that name.
// The append and the delete run in one store transaction (the caller's, or
// one of its own), so the row is never in both tables nor in neither; a
// target that refuses the row leaves the source as it was.
int MoveKeyRow(TDB1AMyynkeyt* source, const QString& targetTableName);

// Tila of the list's header := state (with the row's lock; the write stamps
// Viimmuutos). Missing header: error 22 and 1.
int SetSalesOrderState(std::int32_t listNo, int state, TVEK1Database* database = nullptr);

// The key row and header of a list of one stage table (factoring reads its
// invoices so).
class CDAO1Myyntila {
public:
    explicit CDAO1Myyntila(const QString& stageTableName, TVEK1Database* database = nullptr);
    ~CDAO1Myyntila();
    CDAO1Myyntila(const CDAO1Myyntila&) = delete;
    CDAO1Myyntila& operator=(const CDAO1Myyntila&) = delete;

    // Missing key row or header: error 22 and 1.
    int ReadByList(std::int32_t listNo, COB1Myynkeyt* keyOut, COB1Myyntila* headerOut);

private:
    std::unique_ptr<TDB1AMyynkeyt> keys_;
    std::unique_ptr<TDB1AMyyntila> headers_;
    std::unique_ptr<TDB3Finvoice30> finvoiceTexts_;
};

} // namespace orvel
