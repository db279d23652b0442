// A reference-payment (KTL) file of 100,000 payments read and entered into
// the payment entry, beside plain SQL doing the same work: the invoices that
// already have an unposted payment read once and the payment vouchers taken
// in one update, then for each payment its open invoice looked up by
// reference with its order header (the dates and terms the entry computes
// with) and its unposted payment row (LASKMAKS) inserted, all in one
// transaction. Our side reads the file from disk,
// parses it, matches each payment to its invoice, checks it as a typed
// payment is checked, takes its voucher and writes the rows. Each run starts
// from the same open invoices and an empty payment entry; the filling is not
// timed. At the end the ratio (import / plain, medians; goal: 2 or less) and
// the growth of the resident memory over the import are printed: the file's
// lines and the rows taken are kept, nothing else grows with the file.
#include "bench/bench_interleave.h"
#include "bench/bench_plain_sql.h"
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "core/date_helpers.h"
#include "core/reference_number.h"
#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/frames/transaction_guard.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/sales/invoice_payment_table.h"
#include "data/sales/sales_key_record.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/store/connection.h"
#include "platform/store/driver.h"
#include "sales/payments/bank_payment_files.h"
#include "sales/payments/payment_file_import.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdio>
#include <memory>

namespace {

using namespace orvel;

const int kPayments = BenchSize(100000, 40);
constexpr int kCustomers = 100;
constexpr int kVoucherSeries = 9;

std::int32_t NetDay() {
    return DateToDayNumber(QDate(2024, 3, 1));
}

// The invoice's Finnish reference: its number and the check digit.
QString InvoiceReference(int invoice) {
    const QString digits = QString::number(invoice);
    return digits + QString::number(ReferenceCheckDigit(digits));
}

long PeakResidentKilobytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// The KTL file: a batch header in euros, one payment record per invoice, each
// paying the invoice in full on 30 January 2024, and the batch trailer.
QByteArray KtlFile() {
    QByteArray file = "02401310001123456XXXXX1                    \r\n";
    for (int i = 1; i <= kPayments; ++i) {
        QByteArray line = "312345600012345240131240130ARK0000000000001";
        line += InvoiceReference(500000 + i).toLatin1().rightJustified(20, '0');
        line += "MAKSAJA OY  1 ";
        line += QByteArray::number(1000 + i % 100000).rightJustified(10, '0');
        line += "A  \r\n";
        file += line;
    }
    file += "900000030000000046500                              \r\n";
    return file;
}

struct ImportData {
    ImportData() {
        store::SetDefaultServer(qEnvironmentVariable("ORVEL_TEST_PG"));
        database.Connect(dir.path(), dir.filePath("work"));
        SetDefaultDatabaseProvider([this] { return &database; });
        SetOlderStoreConnectionSource([this] { return &database.Connection(); });
        const QString older = dir.filePath("vanha");
        QDir().mkpath(older);
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("BENCH"); });
        olderDatabase = std::make_unique<TVEK1Database>(nullptr, "/verkko");
        Settings().ReferenceMode = 0;
        TDB3Numesarj series(&database, true);
        DO3Numesarj row;
        row.RecordId = kVoucherSeries;
        row.SELITE = QStringLiteral("Suoritukset");
        row.LUKUARVO = 1;
        row.MAXARVO = 999999999;
        row.HALYTYSRAJA = 999999000;
        series.AppendObject(&row);
        seriesSchema = series.VEKTable.SchemaName();
        TDB1AMyynsaat receivables(olderDatabase.get(), true);
        TDB1AMyyntila headers(olderDatabase.get(), true);
        TDB1ALaskmaks entries(olderDatabase.get(), false);
        entries.CreateTableIfMissing();
        entries.OpenTable();
        schema = receivables.VEKTable->SchemaName();
        FillInvoices(receivables, headers);

        path = dir.filePath("viitesiirto.txt");
        QFile out(path);
        if (!out.open(QIODevice::WriteOnly) || out.write(KtlFile()) < 0)
            std::fprintf(stderr, "could not write the payment file\n");

        plain = std::make_unique<PlainSql>(database.Connection(), qEnvironmentVariable("ORVEL_TEST_PG"),
                                           std::vector<QString>{schema, seriesSchema});
        const auto table = [this](const char* name) { return plain->Table(schema, QString::fromLatin1(name)); };
        begin = plain->Prepare(QStringLiteral("BEGIN"));
        commit = plain->Prepare(QStringLiteral("COMMIT"));
        findInvoice = plain->Prepare(
            QStringLiteral("SELECT s.Lasku, s.Lista, s.LaskuasID, s.Laskunimi, s.Laskusumma, s.Laskulaji, "
                           "s.Huomautuksia, h.Kassapaiva, h.Nettopaiva, h.Korkopros, h.Tilausyht, h.Maksuehto FROM ") +
            table("MYYNSAAT") + QStringLiteral(" s JOIN ") + table("MYYNTILA") +
            QStringLiteral(" h ON h.Myyntilista = s.Lista WHERE s.Pankkiviite = ?"));
        findEntered = plain->Prepare(QStringLiteral("SELECT Laskuno FROM ") + table("LASKMAKS"));
        takeVouchers =
            plain->Prepare(QStringLiteral("UPDATE ") + plain->Table(seriesSchema, QStringLiteral("NUMESARJ")) +
                           QStringLiteral(" SET LUKUARVO = LUKUARVO + ? WHERE NUMESARJID = ?"));
        insertEntry = plain->Prepare(
            QStringLiteral("INSERT INTO ") + table("LASKMAKS") +
            QStringLiteral(" (Tosite, Pankkiviite, Laskuno, Asiakasnimi, Laskusumma, Kassapaiva, Nettopaiva, "
                           "Maksupaiva, Kirjauspaiva, Maksettu, Korkopaivia, Korkosumma, Pankkitili, Muudebettili, "
                           "Myyntisaatava, Kassaalen, Korko, Kurssiero, Perintakulut, Muukredittili, Muukreditsumma, "
                           "Erotus, Avoimena, AsiakasID, Nettopaivia, Kassapaivia, Kassapros, Myyntilista) VALUES "
                           "(?, ?, ?, 'MAKSAJA OY', ?, 0, ?, ?, ?, ?, 0, 0, 0, 0, ?, 0, 0, 0, 0, 0, 0, 0, 0, ?, "
                           "0, 0, 0, ?)"));
        emptyEntries = plain->Prepare(QStringLiteral("DELETE FROM ") + table("LASKMAKS"));
    }
    ~ImportData() {
        plain.reset();
        olderDatabase.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        SetDefaultDatabaseProvider({});
    }

    // kPayments open invoices with their order headers, made once: neither
    // side changes them.
    void FillInvoices(TDB1AMyynsaat& receivables, TDB1AMyyntila& headers) {
        TransactionGuard fill(&database);
        for (int i = 1; i <= kPayments; ++i) {
            COB1Myyntila header;
            header.Myyntilista = i;
            header.Tila = 200;
            header.Nettopaiva = NetDay();
            headers.AppendObject(&header);
            SalesKeyRecord key;
            key.Index = 500000 + i;
            key.Tilapaiva = NetDay() - 14;
            key.Lista = i;
            key.Lasku = 500000 + i;
            key.LaskuasID = 1 + i % kCustomers;
            SetKeyLaskunimi(key, QStringLiteral("Asiakas %1 Oy").arg(key.LaskuasID));
            SetKeyPankkiviite(key, InvoiceReference(key.Lasku));
            key.Laskusumma = (1000 + i % 100000) / 100.0;
            receivables.WriteKeyRecord(&key, 0);
        }
        fill.End(0);
    }

    // The payment entry emptied before a run.
    void EmptyEntries() {
        plain->Run(emptyEntries);
        CDAO3Numesarj::StoreUsedNumber(kVoucherSeries, 0);
    }

    QTemporaryDir dir;
    TVEK3Database database;
    std::unique_ptr<TVEK1Database> olderDatabase;
    QString schema;
    QString seriesSchema;
    QString path;
    std::unique_ptr<PlainSql> plain;
    int begin = -1, commit = -1, findInvoice = -1, findEntered = -1, takeVouchers = -1, insertEntry = -1,
        emptyEntries = -1;
};

std::unique_ptr<ImportData> data;
long memoryGrowth = 0;

void BM_KtlImport_Program(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        data->EmptyEntries();
        const long before = PeakResidentKilobytes();
        state.ResumeTiming();
        const BankFileLines lines = ReadBankFileLines(data->path);
        const BankFileReading reading = ReadKtlLines(lines.lines, 0, 0, 0);
        PaymentFileImport import(PaymentEntryMode::ReferenceFile, data->olderDatabase.get(), &data->database);
        if (!reading.error.isEmpty() || import.Import(reading.payments) != 0 || import.Written() != kPayments)
            state.SkipWithError("the import stopped");
        state.PauseTiming();
        memoryGrowth = std::max(memoryGrowth, PeakResidentKilobytes() - before);
        state.ResumeTiming();
    }
}

void BM_KtlImport_Plain(benchmark::State& state) {
    PlainSql& sql = *data->plain;
    const QByteArray net = QByteArray::number(NetDay());
    const QByteArray booked = QByteArray::number(DateToDayNumber(QDate(2024, 1, 31)));
    const QByteArray paidOn = QByteArray::number(DateToDayNumber(QDate(2024, 1, 30)));
    for (auto _ : state) {
        state.PauseTiming();
        data->EmptyEntries();
        state.ResumeTiming();
        sql.Run(data->begin);
        benchmark::DoNotOptimize(sql.Run(data->findEntered));
        sql.Run(data->takeVouchers, {QByteArray::number(kPayments), QByteArray::number(kVoucherSeries)});
        for (int i = 1; i <= kPayments; ++i) {
            const QByteArray invoice = QByteArray::number(500000 + i);
            const QByteArray reference = InvoiceReference(500000 + i).toLatin1();
            const QByteArray sum = QByteArray::number((1000 + i % 100000) / 100.0, 'f', 2);
            benchmark::DoNotOptimize(sql.Run(data->findInvoice, {reference}));
            sql.Run(data->insertEntry, {QByteArray::number(i), reference, invoice, sum, net, paidOn, booked, sum,
                                        "-" + sum, QByteArray::number(1 + i % kCustomers), QByteArray::number(i)});
        }
        sql.Run(data->commit);
    }
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    data = std::make_unique<ImportData>();
    benchmark::RegisterBenchmark("BM_KtlImport_Program", BM_KtlImport_Program)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    benchmark::RegisterBenchmark("BM_KtlImport_Plain", BM_KtlImport_Plain)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    InterleavedBenchmarkArguments arguments(argc, argv);
    benchmark::Initialize(arguments.Count(), arguments.Values());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double program = reporter.TimeOf("BM_KtlImport_Program/iterations:1");
    const double plain = reporter.TimeOf("BM_KtlImport_Plain/iterations:1");
    if (program > 0 && plain > 0)
        std::printf("\nKTL file of %d payments / plain SQL (goal: 2 or less): %.2f (%.0f ms against %.0f ms)\n",
                    kPayments, program / plain, program, plain);
    std::printf("Resident memory grew by at most %ld kB over an import (%.2f kB a payment)\n", memoryGrowth,
                static_cast<double>(memoryGrowth) / kPayments);
    data.reset();
    benchmark::Shutdown();
    return 0;
}
