/*
 * Carries out a factoring transfer from selected invoice rows to a named file, and takes the sent
 * marks off again on request. CreateTransfer checks the contract, builds the records in Lines,
 * writes them to a file that does not yet have its final name, marks the receivables in one
 * transaction and then names the file. In that order a failure can be undone: before the commit
 * the file is dropped, after it the marks are taken off. The record methods share contract_,
 * runTime_, RunNumber and Totals, which must be set before the first record is added.
 */
#include "sales/factoring/factoring_transfer.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/finance/outgoing_files.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/registers/number_series.h"
#include "data/registers/register_lookups.h"
#include "data/reports/report_row.h"
#include "data/reports/sales_invoice_list.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/ini/code_page.h"
#include "platform/store/store_error.h"
#include "sales/sales_logging.h"
#include "sales/store/sales_document_store.h"

#include <QDir>

#include <cmath>

namespace orvel {

namespace {

const QString kSentMark = QStringLiteral("X");
const QString kReceivablesTable = QStringLiteral("MYYNSAAT");
const QString kListField = QStringLiteral("Lista");
const QString kFileNotSaved = QStringLiteral("KRFL-tiedostoa ei voitu taltioida");

void ShowFactoringText(const QString& text) {
    ShowErrorMessage(kTextOnly, text);
}

// The work table's grid stays detached while a run walks and changes its rows,
// and follows again however the run ends.
class DetachedControls {
public:
    explicit DetachedControls(DataControls& table) : table_(table) { table_.DisableControls(); }
    ~DetachedControls() { table_.EnableControls(); }
    DetachedControls(const DetachedControls&) = delete;
    DetachedControls& operator=(const DetachedControls&) = delete;

private:
    DataControls& table_;
};

// The buyer record's view of a customer: its own address.
FactoringBuyer BuyerOf(const DO3Asiakas& customer) {
    FactoringBuyer buyer;
    buyer.number = customer.ASIAKASNO;
    buyer.businessId = customer.VATNUMERO;
    buyer.name = customer.NIMI;
    buyer.name2 = customer.NIMI2;
    // Without an address both fields stay empty and the record gets blanks there.
    if (customer.Address) {
        buyer.street = customer.Address->LAHIOSOITE;
        buyer.postal = customer.Address->POSTIOSOITE;
    }
    buyer.phone = customer.PUHELIN;
    buyer.fax = customer.FAKSI;
    return buyer;
}

} // namespace

CBUS3Factoring::CBUS3Factoring(TDR3Factoring* table, TVEK1Database* older, TVEK3Database* database)
    : CBUS3Raportti(table), workTable_(table), older_(older),
      database_(database != nullptr ? database : table->Database) {}

CBUS3Factoring::~CBUS3Factoring() = default;

bool CBUS3Factoring::CheckContract() {
    // Read anew for each run: the record builders and the rules below use this copy, so changed
    // settings apply from the next run.
    contract_ = FactoringContract::FromSettings(Settings());
    La01Layout = contract_.la01;
    bool ok = true;
    // A failed rule shows its message and the checks go on, so the user sees all that is wrong
    // with the contract in one run.
    const auto fail = [&ok](const QString& text) {
        ShowFactoringText(text);
        ok = false;
    };
    // FactoringText pads or cuts to the column, so a wrong length would not show in the finished
    // record; it has to be caught here.
    if (La01Layout && contract_.contractNo.size() != 5)
        fail(QStringLiteral("Rahoitus sopimusnumero on oltava 5 merkkiä pitkä"));
    if (!La01Layout && contract_.contractNo.size() != 6)
        fail(QStringLiteral("Rahoitus sopimusnumero on oltava 6 merkkiä pitkä"));
    if (contract_.companyCode.size() != 2)
        fail(QStringLiteral("Rahoitusyhtiön tunnus puuttuu tai liian lyhyt"));
    if (contract_.applicationId.size() != 4)
        fail(QStringLiteral("Rahoitus sovellustunnus puuttuu tai liian lyhyt"));
    if (La01Layout && contract_.contractId.size() != 3)
        fail(QStringLiteral("Rahoitus sopimustunnus puuttuu tai liian lyhyt"));
    if (!La01Layout && !contract_.contractId.isEmpty())
        fail(QStringLiteral("Rahoitus sopimustunnusta ei sallittu tällä rahoitusyhtiöllä"));
    return ok;
}

bool CBUS3Factoring::AddHeaderRecord(const QString& currency) {
    const QString line = FactoringHeaderRecord(contract_, runTime_, currency, RunNumber);
    if (line.size() != kFactoringRecordLength)
        return false;
    Lines << line;
    return true;
}

bool CBUS3Factoring::AddBuyerRecord(const DO3Asiakas& customer, const QString& currency) {
    // The LA01 layout names the buyer's country, and it knows Finland only.
    if (La01Layout && customer.MYYNTYYPPI != 0) {
        ShowFactoringText(QStringLiteral("Tuntematon ostajan maakoodi"));
        return false;
    }
    const QString line = FactoringBuyerRecord(contract_, BuyerOf(customer), currency);
    if (line.size() != kFactoringRecordLength) {
        ShowFactoringText(QStringLiteral("Asiakkaan %1 siirtotietue ei ole 400 merkkiä pitkä").arg(customer.ASIAKASNO));
        return false;
    }
    Lines << line;
    return true;
}

bool CBUS3Factoring::CashDiscountAmount(const COB1Myyntila& header, double& amount) {
    amount = 0;
    const std::unique_ptr<DO3Maksehto> terms = ReadMaksehtoByCode(header.Maksuehto, 1);
    if (!terms || terms->ReadResult != 0)
        return false;
    if (terms->KASSAPROS == 0) {
        // Sent without it, the factoring company would grant no discount the
        // invoice promises.
        ShowFactoringText(QStringLiteral("Laskun %1 maksuehdolla %2 ei ole kassa-alennusprosenttia")
                              .arg(header.Laskunumero)
                              .arg(header.Maksuehto));
        return false;
    }
    // An invoice sum of 200.00 at 2 percent gives 4.00, rounded to cents as the record writes it.
    amount = RoundHalfAway(header.Tilausyht * terms->KASSAPROS / 100.0, 2);
    return true;
}

bool CBUS3Factoring::AddInvoiceRecord(const COB1Myynkeyt& key, const COB1Myyntila& header, std::int32_t customerNumber,
                                      const QString& currency) {
    FactoringInvoice invoice;
    invoice.customerNumber = customerNumber;
    invoice.invoiceNumber = header.Laskunumero;
    invoice.invoiceDate = header.Laskupaiva;
    invoice.netDate = header.Nettopaiva;
    invoice.cashDate = header.Kassapaiva;
    invoice.deliveryDate = header.Toimpaiva;
    invoice.kind = key.Laskulaji;
    invoice.total = header.Tilausyht;
    invoice.reference = key.Pankkiviite;
    // Terms are looked up just for invoices with a cash-discount date; others keep a discount of
    // 0, which the record leaves out.
    if (invoice.cashDate != 0 && !CashDiscountAmount(header, invoice.cashDiscount))
        return false;
    // A sum that is no number would go out as some other sum.
    for (const double amount : {invoice.total, invoice.cashDiscount})
        if (!std::isfinite(amount) || std::fabs(amount) > kFieldNumberLimit) {
            ShowFactoringText(QStringLiteral("Laskun %1 summa ei kelpaa siirtotiedostoon").arg(header.Laskunumero));
            return false;
        }
    // The length is checked before Totals.Add is called, so an invoice whose line has the wrong
    // length does not enter the trailer's sums.
    const QString line = FactoringInvoiceRecord(contract_, invoice, currency);
    // An invoice kind without a code leaves the line short.
    if (line.size() != kFactoringRecordLength || !Totals.Add(invoice.kind, invoice.total)) {
        ShowFactoringText(QStringLiteral("Laskun %1 siirtotietue ei ole 400 merkkiä pitkä").arg(header.Laskunumero));
        return false;
    }
    Lines << line;
    return true;
}

bool CBUS3Factoring::AddTrailerRecord() {
    // Has to come after the last invoice, as Totals is complete only then.
    const QString line = FactoringTrailerRecord(contract_, runTime_, Totals);
    if (line.size() != kFactoringRecordLength)
        return false;
    Lines << line;
    return true;
}

void CBUS3Factoring::DiscardFile() {
    // Not finished, the temporary file is removed.
    file_.reset();
}

bool CBUS3Factoring::WriteTransferFile(const std::vector<const DO3Raportti*>& rows) {
    // What an earlier run left is cleared first, so a refused run does not show old lines, totals
    // or an old number.
    Lines.clear();
    Totals = {};
    RunNumber = 0;
    DiscardFile();
    // The number is needed before the first record: the header carries it and the file is named
    // after it.
    std::int32_t number = 0;
    if (CDAO3Numesarj::TakeNextNumberInTransaction(NumberSeriesId::FactoringRun, number) != 0)
        return false;
    RunNumber = number;
    if (rows.empty())
        return false;

    // The first row's currency is the measure for the rest. The whole selection passes these
    // checks before the first record is built.
    const QString currency = rows.front()->VALUUTTA;
    for (const DO3Raportti* row : rows) {
        if (row->VALUUTTA != currency || currency.trimmed().isEmpty()) {
            ShowErrorMessage(kErrorOneCurrencyOnly);
            return false;
        }
        if (row->SUMMA6 != 0) {
            ShowErrorMessage(kErrorDomesticOnly, QString::number(row->LASKUNO));
            return false;
        }
        if (row->TEKSTI2 == kSentMark) {
            ShowErrorMessage(kErrorInvoiceAlreadyTransferred, QString::number(row->LASKUNO));
            return false;
        }
    }

    // Taken once, so the header and the trailer carry the same time even if the run passes into
    // the next minute. Clock, when set, supplies it.
    runTime_ = Clock ? Clock() : QDateTime::currentDateTime();
    if (!AddHeaderRecord(currency))
        return false;
    CDAO1Myyntila documents(kReceivablesTable, older_);
    for (const DO3Raportti* row : rows) {
        COB1Myynkeyt key;
        COB1Myyntila header;
        // Amounts, dates and flags come from the stored document; the work table's row supplies
        // the list number and, for messages, the invoice number.
        if (documents.ReadByList(row->LISTA, &key, &header) != 0)
            return false;
        // Another workstation may have sent it since the list was built.
        if ((key.Toiminta & SalesKeyFlags::kFactored) != 0) {
            ShowErrorMessage(kErrorInvoiceAlreadyTransferred, QString::number(row->LASKUNO));
            return false;
        }
        const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(key.LaskuasID, 1, database_);
        if (!customer)
            return false;
        // A buyer record goes directly before its invoice, so a customer with three invoices gets
        // three buyer records.
        if (!AddBuyerRecord(*customer, currency) || !AddInvoiceRecord(key, header, customer->ASIAKASNO, currency))
            return false;
    }
    if (!AddTrailerRecord())
        return false;

    // Windows-1252 uses one byte a character, so a record of 400 columns takes 402 bytes with its
    // line end.
    QByteArray bytes;
    for (const QString& line : Lines)
        bytes += EncodeCodePage(line, CodePage::Windows1252) + "\r\n";
    const QString directory = Settings().BankFileDirectory1.trimmed();
    // Run 42 gives "000042.FE".
    const QString name = QStringLiteral("%1.FE").arg(RunNumber, 6, 10, QLatin1Char('0'));
    // Without a folder the file would land wherever the program runs.
    if (directory.isEmpty()) {
        ShowFactoringText(kFileNotSaved);
        return false;
    }
    // Kept in the member beyond this method: MarkReceivables records it in its transaction and
    // CreateTransfer names it.
    file_ = std::make_unique<OutgoingFile>(database_);
    if (!file_->Write(QDir(directory).filePath(name), bytes)) {
        qCWarning(lcSales) << "factoring file" << QDir(directory).filePath(name)
                           << "not written:" << file_->ErrorString();
        DiscardFile();
        ShowFactoringText(kFileNotSaved);
        return false;
    }
    return true;
}

// Sets or clears the factored flag of one receivable. Returns 0 when it is stored; a list not
// found, a failed read, a mark already there or a failed update gives another value, which the
// callers take as a refusal.
int CBUS3Factoring::SetSentMark(TDB1AMyynkeyt& receivables, std::int32_t list, bool sent) {
    if (!receivables.LocateInt(kListField, list))
        return 1;
    COB1Myynkeyt key;
    // Read as part of the edit, so the flag test below looks at the row about to be written. The
    // failing exits after this one cancel the edit.
    if (receivables.EditReadInto(&key) != 0)
        return 1;
    // Marked meanwhile by another workstation: this run must not send it too.
    if (sent && (key.Toiminta & SalesKeyFlags::kFactored) != 0) {
        receivables.VEKTable->Cancel();
        return 1;
    }
    // Just the one bit changes; the other flags in Toiminta are written back as read.
    key.Toiminta = static_cast<std::int16_t>(sent ? key.Toiminta | SalesKeyFlags::kFactored
                                                  : key.Toiminta & ~SalesKeyFlags::kFactored);
    const int result = receivables.UpdateObject(&key, 0);
    if (result != 0)
        receivables.VEKTable->Cancel();
    return result;
}

// All or nothing: one receivable that cannot be marked undoes the marks of the others. The loop
// still goes on after a refusal, so the message can list the invoices concerned.
bool CBUS3Factoring::MarkReceivables(const std::vector<const DO3Raportti*>& rows) {
    QStringList unmarked;
    try {
        // Opened before the transaction: a table made on a new data set
        // inside it would go with a rollback.
        TDB1AMyynkeyt receivables(older_, true, kReceivablesTable);
        TransactionGuard transaction(database_);
        if (!transaction.Begun()) {
            ShowFactoringText(kFileNotSaved);
            return false;
        }
        int marked = 0;
        for (const DO3Raportti* row : rows) {
            // FailMark, when set, is asked with the number marked so far and can make a row fail
            // without touching it.
            const bool failed = (FailMark && FailMark(marked)) || SetSentMark(receivables, row->LISTA, true) != 0;
            if (failed)
                unmarked << QString::number(row->LASKUNO);
            else
                ++marked;
        }
        // The file's record commits with the marks: a copy killed before
        // the file is named leaves it to be named at the next start.
        if (unmarked.isEmpty())
            file_->RecordPending();
        transaction.End(unmarked.isEmpty() ? 0 : 1);
        if (unmarked.isEmpty())
            OutgoingFileCommitted();
    } catch (const store::StoreError& error) {
        qCWarning(lcSales) << "factoring marks not set:" << error.message();
        // Stands for no particular invoice; it makes the list non-empty, so the method reports
        // failure below.
        unmarked << QStringLiteral("?");
        // A commit that failed on its way may have committed all the same:
        // the file stays for the next run or start, which finds its record
        // or not.
        file_->LetGo();
    }
    if (unmarked.isEmpty())
        return true;
    ShowFactoringText(QStringLiteral("Siirtomerkintää ei voitu tehdä laskuille %1.\nSiirtotiedostoa ei muodostettu.")
                          .arg(unmarked.join(QStringLiteral(", "))));
    return false;
}

bool CBUS3Factoring::UnmarkReceivables(const std::vector<const DO3Raportti*>& rows) {
    // Starts as a failure, so a transaction that does not begin counts as marks not taken off.
    int result = 1;
    try {
        TDB1AMyynkeyt receivables(older_, true, kReceivablesTable);
        TransactionGuard transaction(database_);
        if (transaction.Begun()) {
            result = 0;
            // The results are joined with |=, so one failure stays in result while the remaining
            // rows are still tried.
            for (const DO3Raportti* row : rows)
                result |= SetSentMark(receivables, row->LISTA, false);
            // Unmarked, the file must not go out: its record goes with the marks.
            if (result == 0)
                file_->Withdraw();
            transaction.End(result);
        }
    } catch (const store::StoreError& error) {
        qCWarning(lcSales) << "factoring marks not taken off:" << error.message();
        result = 1;
    }
    return result == 0;
}

void CBUS3Factoring::MarkWorkTableRows(const std::vector<const DO3Raportti*>& rows) {
    std::vector<std::int32_t> lists;
    for (const DO3Raportti* row : rows)
        lists.push_back(row->LISTA);
    for (const std::int32_t list : lists) {
        if (!workTable_->LocateInt(QStringLiteral("LISTA"), list))
            continue;
        DO3Raportti row;
        if (workTable_->EditReadInto(&row) != 0)
            continue;
        row.TEKSTI2 = kSentMark;
        if (workTable_->UpdateObject(&row, 0) != 0)
            workTable_->VEKTable.Cancel();
    }
}

// Deletes the rows without the sent mark. MarkWorkTableRows must have run before, or the invoices
// just sent would be deleted too.
void CBUS3Factoring::KeepMarkedRows() {
    TVEK3Table& table = *workTable_;
    table.VEKTable.First();
    while (!table.VEKTable.Eof()) {
        DO3Raportti row;
        // After a delete the loop must not step on, or it would skip a row. A failed read or
        // delete falls through to Next, so the loop still ends.
        if (table.ReadInto(&row) == 0 && row.TEKSTI2 != kSentMark && table.DeleteRecord() == 0)
            continue; // the next row is current now
        table.VEKTable.Next();
    }
    table.VEKTable.First();
}

// Returns the run number, or 0 when the run did not end with a named file.
std::int32_t CBUS3Factoring::CreateTransfer(const std::vector<const DO3Raportti*>& rows) {
    writtenFile_.clear();
    // What a run killed after its commit left goes out first, and what a
    // run killed before it left goes away.
    const QStringList unfinished = FinishOutgoingBankFiles(database_);
    if (!unfinished.isEmpty())
        ShowFactoringText(unfinished.join(QLatin1Char('\n')));
    if (!CheckContract())
        return 0;
    // The rows may be the work table's own objects: the table is changed below.
    std::vector<std::unique_ptr<DO3Raportti>> copies;
    std::vector<const DO3Raportti*> selected;
    for (const DO3Raportti* row : rows) {
        copies.push_back(std::make_unique<DO3Raportti>(row));
        selected.push_back(copies.back().get());
    }
    // The file is written before the receivables are marked, so a missing folder or a failed write
    // costs no marks. When marking fails, MarkReceivables has reported it and the run ends without
    // naming the file.
    const bool written = WriteTransferFile(selected);
    if (!written || !MarkReceivables(selected)) {
        DiscardFile();
        RunNumber = 0;
        return 0;
    }
    // Naming waits for the commit, so the file does not get its final name before its invoices are
    // marked. FailNaming, when set and true, skips Finish and counts as a failed naming.
    const bool named = !(FailNaming && FailNaming()) && file_->Finish();
    if (!named) {
        qCWarning(lcSales) << "factoring file" << file_->Path() << "not named:" << file_->ErrorString();
        // The marks are committed by now, so they have to be taken off in a transaction of their
        // own.
        if (UnmarkReceivables(selected)) {
            DiscardFile();
            ShowFactoringText(kFileNotSaved);
        } else {
            // Sent as far as the data set knows: the file goes out with the
            // next start, which names it.
            file_->LetGo();
            // After LetGo this drops just the object; the file itself stays.
            DiscardFile();
            ShowFactoringText(kFileNotSaved + QStringLiteral("\nLaskut jäivät merkityiksi siirretyiksi; tiedosto "
                                                             "nimetään ohjelman seuraavalla käynnistyskerralla."));
        }
        RunNumber = 0;
        return 0;
    }
    writtenFile_ = file_->Path();
    file_.reset();

    // Lives to the end of the method, so the grid follows again only after the unmarked rows have
    // been dealt with.
    DetachedControls detached(*workTable_);
    MarkWorkTableRows(selected);
    KeepMarkedRows();
    return RunNumber;
}

// Goes through the marked rows one by one, without a common transaction: a receivable that cannot
// be changed keeps its mark while others lose theirs.
void CBUS3Factoring::RemoveFactoringMarks() {
    TDB1AMyynkeyt receivables(older_, true, kReceivablesTable);
    DetachedControls detached(*workTable_);
    TVEK3Table& table = *workTable_;
    for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
        DO3Raportti row;
        if (table.ReadInto(&row) != 0 || row.TEKSTI2 != kSentMark)
            continue;
        // The receivable comes first and the work table's "X" second, so a row does not look
        // unsent while its receivable is still marked.
        if (SetSentMark(receivables, row.LISTA, false) != 0) {
            qCInfo(lcSales) << "factoring mark of list" << row.LISTA << "kept: its receivable is not open or is held";
            continue;
        }
        if (table.EditReadInto(&row) != 0)
            continue;
        row.TEKSTI2.clear();
        if (table.UpdateObject(&row, 0) != 0)
            table.VEKTable.Cancel();
    }
    table.VEKTable.First();
}

} // namespace orvel
