// "Maksata laskut" posting 10,000 unposted payments, each paying its invoice
// in full, beside plain SQL doing the same writes: for each payment, in one
// transaction, read the first LASKMAKS row, insert the payment received
// (MYYNSUOR), read the receivable, copy it to the paid stage (MAKSETUT) and
// delete it from MYYNSAAT, mark the order paid (MYYNTILA), add to the
// customer's balance (SIDOSDET) and delete the LASKMAKS row. The plain side
// uses the engine's own client library with statements prepared once
// (bench_plain_sql.h). Each run posts a freshly filled data set; the filling
// is not timed. At the end the ratio (posting / plain, medians; goal: 2 or
// less) is printed. With ORVEL_TEST_PG set everything runs on that server.
#include "bench/bench_interleave.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "data/frames/older_database.h"
#include "data/frames/transaction_guard.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/sales/invoice_payment_table.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"
#include "sales/payments/payment_posting.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

using namespace orvel;

// The number i, from 1 to kPayments, is the payment's voucher and its order's Myyntilista, and
// 500000 + i is its invoice. Fill and the plain side both work out every key from i, so a change
// to the numbering must be made in both.
const int kPayments = BenchSize(10000, 40);
constexpr int kCustomers = 100;
constexpr std::int32_t kFirstDay = 45000;

// Holds the one data set that both benchmarks fill and post, and the plain side's prepared
// statements. The constructor works in a fixed order: connect, install the hooks the older tables
// depend on, create the tables, then prepare the SQL, since a statement cannot be prepared on a
// table that does not exist yet. The hooks capture this, so the object must stay at its address
// until the destructor clears them.
struct PaymentData {
    PaymentData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        // The older tables get the connection of the same database object, so the transaction that
        // Fill opens on that object also takes in the rows written through them.
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir.filePath("vanha");
        QDir().mkpath(older);
        // The path is captured by value because the local variable is gone when the hook is called
        // after the constructor.
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        // The balance update finds its customer by these ids, 1 to kCustomers. For an id without a
        // row the plain UPDATE would change nothing and report no error.
        TDB3Sidosdet customers(&database, true);
        for (int id = 1; id <= kCustomers; ++id) {
            DO3Sidosdet customer;
            customer.RecordId = id;
            customers.AppendObject(&customer);
        }
        // Every table both sides write exists before the first run.
        TDB1AMyynsaat receivables(olderDatabase.get(), true);
        TDB1AMyynmaks paid(olderDatabase.get(), true);
        TDB1AMyyntila headers(olderDatabase.get(), true);
        TDB1AMyynsuor received(olderDatabase.get(), false);
        received.CreateTableIfMissing();
        TDB1ALaskmaks entries(olderDatabase.get(), false);
        entries.CreateTableIfMissing();
        entries.OpenTable();
        schema = receivables.VEKTable->SchemaName();
        const store::TableDef& keyTable = receivables.VEKTable->Definition();
        QStringList keyColumns;
        for (const store::ColumnDef& column : keyTable.columns)
            keyColumns << column.name;
        // The id column is the one named after the table with ID added, in any letter case, so
        // SIDOSDETID for a table SIDOSDET. If there is none, the first column is taken.
        const store::TableDef& balanceTable = customers.VEKTable.Definition();
        QString idColumn = balanceTable.columns.front().name;
        for (const store::ColumnDef& column : balanceTable.columns)
            if (column.name.compare(balanceTable.name + QStringLiteral("ID"), Qt::CaseInsensitive) == 0)
                idColumn = column.name;
        const QString balanceSchema = customers.VEKTable.SchemaName();

        plain = std::make_unique<PlainSql>(database.Connection(), qEnvironmentVariable("ORVEL_TEST_PG"),
                                           std::vector<QString>{schema, balanceSchema});
        // Every older table is looked up in the schema of the receivables table, so they must all
        // live in that one.
        const auto table = [this](const char* name) { return plain->Table(schema, QString::fromLatin1(name)); };
        begin = plain->Prepare(QStringLiteral("BEGIN"));
        commit = plain->Prepare(QStringLiteral("COMMIT"));
        // The lowest voucher is the next payment to post: each transaction ends by deleting its
        // own entry, so after payment 1 is committed this finds payment 2.
        firstEntry = plain->Prepare(
            QStringLiteral("SELECT Tosite, Pankkiviite, Laskuno, Asiakasnimi, Laskusumma, Kassapaiva, Nettopaiva, "
                           "Maksupaiva, Kirjauspaiva, Maksettu, Korkopaivia, Korkosumma, Pankkitili, Muudebettili, "
                           "Myyntisaatava, Kassaalen, Korko, Kurssiero, Perintakulut, Muukredittili, Muukreditsumma, "
                           "Erotus, Avoimena, AsiakasID, Nettopaivia, Kassapaivia, Kassapros, Myyntilista FROM ") +
            table("LASKMAKS") + QStringLiteral(" ORDER BY Tosite LIMIT 1"));
        // Nine values are bound, in this order: voucher, invoice, payment day, posting day, amount
        // paid, bank account, receivable, customer and order. The remaining columns are constant
        // zeros, so a new placeholder also shifts the argument list in BM_PostPayments_Plain.
        insertReceived = plain->Prepare(
            QStringLiteral("INSERT INTO ") + table("MYYNSUOR") +
            QStringLiteral(" (Tosite, Laskuno, Maksupaiva, Kirjauspaiva, Maksettu, Pankkitili, Muudebettili, "
                           "Myyntisaatava, Kassaalen, Korko, Kurssiero, Perintakulut, Muukredittili, Muukreditsumma, "
                           "AsiakasID, Myyntilista) VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, 0, 0, 0, 0, 0, ?, ?)"));
        readReceivable =
            plain->Prepare(QStringLiteral("SELECT * FROM ") + table("MYYNSAAT") + QStringLiteral(" WHERE Lasku = ?"));
        // The select list of the copy: each column as it stands, except Tilapaiva, which becomes a
        // placeholder so that the paid row gets the day passed in. Names are quoted in lower case
        // because PostgreSQL compares quoted names exactly, while SQLite ignores case.
        QStringList copied;
        for (const QString& column : keyColumns)
            copied << (column.compare(QStringLiteral("Tilapaiva"), Qt::CaseInsensitive) == 0
                           ? QStringLiteral("?")
                           : QStringLiteral("\"%1\"").arg(column.toLower()));
        QStringList quoted;
        for (const QString& column : keyColumns)
            quoted << QStringLiteral("\"%1\"").arg(column.toLower());
        // Target and source columns pair up by position, so both lists must come from keyColumns
        // in the same order. The day's placeholder stands before the one in WHERE, hence the
        // arguments are day, then invoice.
        copyToPaid = plain->Prepare(QStringLiteral("INSERT INTO ") + table("MAKSETUT") + QStringLiteral(" (") +
                                    quoted.join(QStringLiteral(", ")) + QStringLiteral(") SELECT ") +
                                    copied.join(QStringLiteral(", ")) + QStringLiteral(" FROM ") + table("MYYNSAAT") +
                                    QStringLiteral(" WHERE Lasku = ?"));
        deleteReceivable =
            plain->Prepare(QStringLiteral("DELETE FROM ") + table("MYYNSAAT") + QStringLiteral(" WHERE Lasku = ?"));
        markPaid = plain->Prepare(QStringLiteral("UPDATE ") + table("MYYNTILA") +
                                  QStringLiteral(" SET Tila = 210 WHERE Myyntilista = ?"));
        // The cast is needed because PostgreSQL has a two-argument ROUND for NUMERIC only, not for
        // double precision. The caller passes a negative amount, so a payment lowers the balance.
        addBalance = plain->Prepare(QStringLiteral("UPDATE ") + plain->Table(balanceSchema, balanceTable.name) +
                                    QStringLiteral(" SET SALDO = ROUND(CAST(SALDO + ? AS NUMERIC), 2) WHERE ") +
                                    idColumn + QStringLiteral(" = ?"));
        deleteEntry =
            plain->Prepare(QStringLiteral("DELETE FROM ") + table("LASKMAKS") + QStringLiteral(" WHERE Tosite = ?"));
    }
    ~PaymentData() {
        // The statements go first, as they were prepared for the connection of database, which is
        // still open here. The hooks are cleared last, after the older database and the session
        // that may use them, and before the members they point to are destroyed.
        plain.reset();
        olderDatabase.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    // kPayments open invoices, each with its order header and its unposted
    // payment in full; what a previous run posted is emptied first.
    void Fill() {
        TDB1AMyynsaat receivables(olderDatabase.get(), true);
        TDB1AMyynmaks paid(olderDatabase.get(), true);
        TDB1AMyyntila headers(olderDatabase.get(), true);
        TDB1AMyynsuor received(olderDatabase.get(), true);
        TDB1ALaskmaks entries(olderDatabase.get(), true);
        // Emptying and refilling share one transaction, so the rows are not committed one by one.
        TransactionGuard fill(&database);
        for (TVEK1AFRTable* table :
             std::initializer_list<TVEK1AFRTable*>{&receivables, &paid, &headers, &received, &entries})
            table->VEKTable->EmptyTable();
        for (int i = 1; i <= kPayments; ++i) {
            // Customers repeat in a cycle: i = 99 gives 100, i = 100 gives 1. Each result is an id
            // the constructor stored.
            const std::int32_t customer = 1 + i % kCustomers;
            COB1Myyntila header;
            header.Myyntilista = i;
            header.Tila = 200;
            header.Nettopaiva = kFirstDay;
            headers.AppendObject(&header);
            SalesKeyRecord key;
            key.Index = 500000 + i;
            key.Tilapaiva = kFirstDay;
            key.Lista = i;
            key.Lasku = 500000 + i;
            key.LaskuasID = customer;
            SetKeyLaskunimi(key, QStringLiteral("Asiakas %1 Oy").arg(customer));
            // Whole amounts from 10 to 1009: i = 1 gives 11, i = 1000 gives 10. The plain side
            // repeats this formula instead of reading the sum, so the two must agree.
            key.Laskusumma = 10 + i % 1000;
            receivables.WriteKeyRecord(&key, 0);
            InvoicePaymentRecord payment;
            payment.Tosite = i;
            payment.Laskuno = key.Lasku;
            payment.Laskusumma = key.Laskusumma;
            payment.Nettopaiva = kFirstDay;
            payment.Maksupaiva = kFirstDay;
            payment.Kirjauspaiva = kFirstDay;
            // The invoice is paid in full: for i = 1 the amount paid is 11 and the receivable -11,
            // which cancel out with nothing left for discount, interest or difference.
            payment.Maksettu = key.Laskusumma;
            payment.Myyntisaatava = -key.Laskusumma;
            payment.AsiakasID = customer;
            payment.Myyntilista = i;
            entries.WritePaymentRecord(&payment, 0);
        }
        fill.End(0);
    }

    // Members are destroyed in reverse order, so the directory must stay declared before the
    // database: the files in it are then closed before it is removed.
    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> olderDatabase;
    QString schema;
    std::unique_ptr<PlainSql> plain;
    int begin = -1, commit = -1, firstEntry = -1, insertReceived = -1, readReceivable = -1, copyToPaid = -1,
        deleteReceivable = -1, markPaid = -1, addBalance = -1, deleteEntry = -1;
};

// Built in main once the application object exists, not during static initialisation.
std::unique_ptr<PaymentData> data;

void BM_PostPayments_Program(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        data->Fill();
        state.ResumeTiming();
        PaymentPosting posting(data->olderDatabase.get(), &data->database);
        // The count is checked too, because a run that posted fewer payments would look faster
        // than it is.
        if (posting.PostPayments() != 0 || posting.Posted() != kPayments)
            state.SkipWithError("the posting stopped");
    }
}

void BM_PostPayments_Plain(benchmark::State& state) {
    PlainSql& sql = *data->plain;
    const QByteArray day = QByteArray::number(kFirstDay);
    for (auto _ : state) {
        state.PauseTiming();
        data->Fill();
        state.ResumeTiming();
        // For i = 1 the values are voucher 1, invoice 500001, sum 11 and customer 2, as Fill
        // stored them. The rows read below are therefore not used; the reads are there for their
        // cost.
        for (int i = 1; i <= kPayments; ++i) {
            const QByteArray voucher = QByteArray::number(i);
            const QByteArray invoice = QByteArray::number(500000 + i);
            const QByteArray sum = QByteArray::number(10 + i % 1000);
            const QByteArray customer = QByteArray::number(1 + i % kCustomers);
            sql.Run(data->begin);
            benchmark::DoNotOptimize(sql.Run(data->firstEntry));
            sql.Run(data->insertReceived,
                    {QByteArray::number(124000000 + i), invoice, day, day, sum, "0", "-" + sum, customer, voucher});
            benchmark::DoNotOptimize(sql.Run(data->readReceivable, {invoice}));
            // The copy must come before the delete, since it selects from the row being deleted.
            // The other way round it would insert nothing and raise no error.
            sql.Run(data->copyToPaid, {day, invoice});
            sql.Run(data->deleteReceivable, {invoice});
            // The voucher serves as the order number here, because Fill gives both the value i.
            sql.Run(data->markPaid, {voucher});
            sql.Run(data->addBalance, {"-" + sum, customer});
            sql.Run(data->deleteEntry, {voucher});
            sql.Run(data->commit);
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    data = std::make_unique<PaymentData>();
    // One iteration is one posting of a whole filled data set. The library adds "/iterations:1" to
    // the name for this setting, and the lookups below use that full name, so the two must change
    // together.
    benchmark::RegisterBenchmark("BM_PostPayments_Program", BM_PostPayments_Program)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_PostPayments_Plain", BM_PostPayments_Plain)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double program = reporter.TimeOf("BM_PostPayments_Program/iterations:1");
    const double plain = reporter.TimeOf("BM_PostPayments_Plain/iterations:1");
    // Without a time for both sides, as when a filter picks only one, no ratio is printed.
    if (program > 0 && plain > 0)
        std::printf("\nPosting %d payments / plain SQL (goal: 2 or less): %.2f (%.0f ms against %.0f ms)\n", kPayments,
                    program / plain, program, plain);
    // Released here while the application object still exists; static destruction would come after
    // main has destroyed it.
    data.reset();
    benchmark::Shutdown();
    return 0;
}
