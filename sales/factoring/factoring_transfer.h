#pragma once

#include "data/reports/report_business.h"
#include "sales/factoring/factoring_records.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace orvel {

class COB1Myynkeyt;
class COB1Myyntila;
class DO3Asiakas;
class DO3Raportti;
class OutgoingFile;
class TDB1AMyynkeyt;
class TDR3Factoring;
class TVEK1Database;
class TVEK3Database;

// The transfer of sold invoices to the factoring company: the file of
// 400-character records of the invoices selected in the factoring list,
// numbered from number series 19, and the sent mark (Toiminta bit 0x800) of
// each receivable, which keeps it from being sent twice and which
// RemoveFactoringMarks takes off again.
//
// Nobody may be paid twice for an invoice nor miss one, so a run leaves the
// file and all of its marks, or neither, whenever it is killed: the file is
// written under a temporary name, the marks are set in one store transaction
// that also records the file, and the file takes its name only after that
// transaction committed (an OutgoingFile: a copy killed in between leaves it
// to the next run or start to name). A file that cannot be named takes the
// marks off again. The run number is used up once taken.
class CBUS3Factoring : public CBUS3Raportti {
public:
    // table: the list's work table, which stays the caller's. older: the
    // module of the sales tables (null: the frames' own default); database:
    // the store of the marks' transaction (null: the work table's).
    explicit CBUS3Factoring(TDR3Factoring* table, TVEK1Database* older = nullptr, TVEK3Database* database = nullptr);
    ~CBUS3Factoring() override;

    // The contract checks, the file and the marks over the rows in the order
    // given. Returns RunNumber, or 0 when nothing was sent; every refusal has
    // shown its message. Afterwards the work table keeps only its rows marked
    // sent ("X" in TEKSTI2) and stands on its first row.
    std::int32_t CreateTransfer(const std::vector<const DO3Raportti*>& rows);
    // Clears bit 0x800 (the other bits stay) of every receivable the work
    // table shows marked, and the mark of its row; rows whose receivable is not
    // open (MYYNSAAT), or is held by another user, keep their mark.
    void RemoveFactoringMarks();

    // Contract settings checked, every failing check's message shown; sets
    // La01Layout. True when all passed.
    bool CheckContract();
    // Takes the run number, checks the rows, builds the records and writes
    // them under the temporary name. False, after its message, when nothing
    // may be sent.
    bool WriteTransferFile(const std::vector<const DO3Raportti*>& rows);
    // Each appends its line; false (nothing appended) when the line is not
    // exactly 400 characters.
    bool AddHeaderRecord(const QString& currency);
    bool AddBuyerRecord(const DO3Asiakas& customer, const QString& currency);
    bool AddInvoiceRecord(const COB1Myynkeyt& key, const COB1Myyntila& header, std::int32_t customerNumber,
                          const QString& currency);
    bool AddTrailerRecord();
    // Tilausyht x KASSAPROS of the header's payment terms / 100, at cents.
    // False, after a message, when the terms cannot be read or have no
    // cash-discount percentage.
    bool CashDiscountAmount(const COB1Myyntila& header, double& amount);
    // Deletes every shown work-table row not marked sent.
    void KeepMarkedRows();

    FactoringTotals Totals;
    std::int32_t RunNumber = 0;
    bool La01Layout = false;
    // The lines collected so far, without their line ends.
    QStringList Lines;

    // The full path of the file the last run wrote; empty otherwise.
    const QString& WrittenFile() const { return writtenFile_; }

    // The run's date and time: now unless a test sets it.
    std::function<QDateTime()> Clock;
    // Called before each receivable is marked with the number marked so far;
    // a test fails the mark by returning true.
    std::function<bool(int)> FailMark;
    // Called before the file takes its name; a test makes that fail by
    // returning true.
    std::function<bool()> FailNaming;

private:
    // Sets the sent mark of every row's receivable in one transaction. False
    // when any could not be set (all rolled back; those invoices named).
    bool MarkReceivables(const std::vector<const DO3Raportti*>& rows);
    // Sets or clears bit 0x800 of the list's receivable under its lock. 0 done.
    int SetSentMark(TDB1AMyynkeyt& receivables, std::int32_t list, bool sent);
    // Takes the marks of a committed run off again; false when one stayed.
    bool UnmarkReceivables(const std::vector<const DO3Raportti*>& rows);
    void MarkWorkTableRows(const std::vector<const DO3Raportti*>& rows);
    void DiscardFile();

    TDR3Factoring* workTable_;
    TVEK1Database* older_;
    TVEK3Database* database_;
    FactoringContract contract_;
    QDateTime runTime_;
    std::unique_ptr<OutgoingFile> file_;
    QString writtenFile_;
};

} // namespace orvel
