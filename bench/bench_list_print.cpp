// Exporting and printing lists: the factory's spreadsheet export against the
// same rows written with libxlsxwriter directly, a 10,000-row list to PDF
// (prepare pass and drawing pass apart), and reading a 100,000-row .xlsx.
#include "bench/bench_ratio_reporter.h"
#include "bench/bench_size.h"
#include "list_print/list_export.h"
#include "list_print/print_factory.h"
#include "list_print/report_list_print.h"
#include "platform/print/outputs.h"
#include "platform/print/prepared_document.h"
#include "platform/sheet/sheet_reader.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <cstdio>

using namespace orvel;

namespace {

// Builds one ten-column list whose cells depend only on the row index, and runs benchmarks over
// it, so the sides of a comparison handle equal data. The list is made before each timing loop,
// and the benchmarks that only draw also prepare their document there. Each BENCHMARK line
// registers its function during static initialization, and main runs them once the application
// object exists. The counters set after a loop reach main through the reporter, which looks them
// up by function and counter name, so a renamed function or counter must be renamed there too.
MemoryList MakeList(int rows) {
    MemoryList list;
    auto number = [](const char* caption, int decimals) {
        return ListColumn{QString::fromUtf8(caption), {},      60, true, Qt::AlignRight, Qt::AlignRight,
                          ColumnKind::Number,         decimals};
    };
    auto text = [](const char* caption, int width) {
        return ListColumn{QString::fromUtf8(caption), {}, width, true, Qt::AlignLeft, Qt::AlignLeft, ColumnKind::Text};
    };
    // The order is a contract: rows are filled by position, and the direct writer addresses cells
    // by index, with 0 as a whole number, 1 to 3 as text, 4 as the date, 5 to 9 with two decimals
    // and 7 as the summed column.
    list.columns = {number("Nro", 0),
                    text("Asiakas", 140),
                    text("Osoite", 120),
                    text("Kaupunki", 80),
                    ListColumn{QStringLiteral("Päivä"), {}, 60, true, Qt::AlignLeft, Qt::AlignLeft, ColumnKind::Date},
                    number("Määrä", 2),
                    number("Hinta", 2),
                    number("Summa", 2),
                    number("Alv", 2),
                    number("Kate", 2)};
    const QDate start(2024, 1, 1);
    // Row 20, for example, gets number 21, the date 21 January 2024, quantity 1.5 * 3 = 4.5, price
    // 29.95 and sum 134.775. The remainders make values repeat at different intervals, while the
    // customer name is different on each row.
    for (int i = 0; i < rows; ++i) {
        list.rows.append({i + 1, QStringLiteral("Asiakas %1 Oy").arg(i), QStringLiteral("Katu %1").arg(i % 300),
                          QStringLiteral("Kaupunki %1").arg(i % 40), start.addDays(i % 365), 1.5 * (i % 17),
                          9.95 + i % 100, (1.5 * (i % 17)) * (9.95 + i % 100), 24.0, 0.35 * (i % 50)});
    }
    return list;
}

const int kExportRows = BenchSize(100000, 200);

// Only the export call is inside the loop. The one MemoryList carries both the columns and the
// rows, so it is passed for both list arguments.
void BM_ExportGridListToXls(benchmark::State& state) {
    MemoryList list = MakeList(kExportRows);
    QTemporaryDir dir;
    for (auto _ : state) {
        ExportGridListToXls(nullptr, nullptr, list, list, QStringLiteral("Lista"), 8, 0, 0, 0, 0, 0, QString(),
                            dir.filePath(QStringLiteral("Lista.xls")), 0);
    }
    // Items are rows, so the reported rate is rows per second: three iterations of 100,000 rows
    // count as 300,000 items.
    state.SetItemsProcessed(state.iterations() * kExportRows);
}
BENCHMARK(BM_ExportGridListToXls)->Unit(benchmark::kMillisecond)->Iterations(3);

// The same cells written straight through libxlsxwriter from the same rows.
void BM_DirectLibxlsxwriter(benchmark::State& state) {
    MemoryList list = MakeList(kExportRows);
    QTemporaryDir dir;
    // The library takes bare char pointers, so the converted paths are kept in named arrays that
    // outlive the loop.
    const QByteArray path = dir.filePath(QStringLiteral("Suora.xlsx")).toLocal8Bit();
    const QByteArray tmp = dir.path().toLocal8Bit();
    for (auto _ : state) {
        lxw_workbook_options options = {};
        // In this mode a row is flushed to a temporary file when a later one is started and can't
        // be written to afterwards. Rows must therefore go in ascending order: captions, data,
        // then the total.
        options.constant_memory = LXW_TRUE;
        options.tmpdir = const_cast<char*>(tmp.constData());
        lxw_workbook* book = workbook_new_opt(path.constData(), &options);
        lxw_worksheet* sheet = workbook_add_worksheet(book, "Lista");
        lxw_format* bold = workbook_add_format(book);
        format_set_bold(bold);
        lxw_format* date = workbook_add_format(book);
        format_set_num_format(date, "d.m.yyyy");
        lxw_format* two = workbook_add_format(book);
        format_set_num_format(two, "0.00");
        lxw_format* zero = workbook_add_format(book);
        format_set_num_format(zero, "0");
        for (int c = 0; c < list.columns.size(); ++c) {
            worksheet_set_column(sheet, c, c, 12, nullptr);
            worksheet_write_string(sheet, 0, c, list.columns[c].caption.toUtf8().constData(), bold);
        }
        // Spreadsheets store a date as a day count, and counting from 30 December 1899 gives the
        // right serial for the dates used here: 1 January 2024 becomes 45292. The cell format
        // alone makes it show as a date.
        const QDate epoch(1899, 12, 30);
        double sum = 0;
        for (int r = 0; r < list.rows.size(); ++r) {
            const QVariantList& row = list.rows[r];
            // Row 0 holds the captions, so list row r lands on sheet row r + 1.
            worksheet_write_number(sheet, r + 1, 0, row[0].toDouble(), zero);
            for (int c = 1; c <= 3; ++c)
                worksheet_write_string(sheet, r + 1, c, row[c].toString().toUtf8().constData(), nullptr);
            worksheet_write_number(sheet, r + 1, 4, static_cast<double>(epoch.daysTo(row[4].toDate())), date);
            for (int c = 5; c < 10; ++c)
                worksheet_write_number(sheet, r + 1, c, row[c].toDouble(), two);
            sum += row[7].toDouble();
        }
        // The first row after the data: with 100,000 rows the data fills sheet rows 1 to 100,000
        // and the total goes to 100,001.
        worksheet_write_string(sheet, list.rows.size() + 1, 0, "Yhteensä", bold);
        worksheet_write_number(sheet, list.rows.size() + 1, 7, sum, two);
        // Closing packs the file and frees the workbook with its sheet and formats, so it belongs
        // to the timed work and none of those pointers may be used after it.
        workbook_close(book);
    }
    state.SetItemsProcessed(state.iterations() * kExportRows);
}
BENCHMARK(BM_DirectLibxlsxwriter)->Unit(benchmark::kMillisecond)->Iterations(3);

const int kPrintRows = BenchSize(10000, 200);

void BM_PrintListPreparePass(benchmark::State& state) {
    MemoryList list = MakeList(kPrintRows);
    SRAPTULAsetus settings;
    settings.Title = QStringLiteral("Lista");
    // The same form arguments and settings are used in each of the print benchmarks. They must
    // stay alike, or the ratios printed by main would compare different documents.
    TVEK3RapprnSum form({8, 6, 0, 0, 0, 0}, settings, list, list);
    int pages = 0;
    for (auto _ : state)
        pages = form.Prepare().PageCount();
    state.counters["pages"] = pages;
    // A rate counter is divided by the measured time, so the pages of all iterations are given:
    // 200 pages over 5 iterations in 2 seconds show as 500 a second.
    state.counters["pages_per_s"] = benchmark::Counter(pages * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintListPreparePass)->Unit(benchmark::kMillisecond);

// The document is prepared once outside the loop, which leaves only the writing of the PDF in the
// measured time.
void BM_PrintListDrawingPassPdf(benchmark::State& state) {
    MemoryList list = MakeList(kPrintRows);
    SRAPTULAsetus settings;
    settings.Title = QStringLiteral("Lista");
    TVEK3RapprnSum form({8, 6, 0, 0, 0, 0}, settings, list, list);
    const PreparedDocument document = form.Prepare();
    QTemporaryDir dir;
    for (auto _ : state)
        WritePdf(document, dir.filePath(QStringLiteral("lista.pdf")));
    state.counters["pages"] = document.PageCount();
    // Taken after the loop, from the file at the path each iteration writes to.
    state.counters["bytes"] = static_cast<double>(QFileInfo(dir.filePath(QStringLiteral("lista.pdf"))).size());
    state.counters["pages_per_s"] =
        benchmark::Counter(document.PageCount() * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintListDrawingPassPdf)->Unit(benchmark::kMillisecond);

// The goal of the drawing pass: a minimal program that draws the same texts
// and lines of the prepared document with QPdfWriter and QPainter on the same
// paper, the font and the line width set only when they change, no clips and
// no saved states.
void BM_MinimalWriterPdf(benchmark::State& state) {
    MemoryList list = MakeList(kPrintRows);
    SRAPTULAsetus settings;
    settings.Title = QStringLiteral("Lista");
    TVEK3RapprnSum form({8, 6, 0, 0, 0, 0}, settings, list, list);
    const PreparedDocument document = form.Prepare();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("minimal.pdf"));
    constexpr int kDpi = 1200;
    // Converts the document's millimetres to device units: at 1200 dots an inch one millimetre is
    // about 47.24 units, so 10 mm becomes about 472.
    const double k = kDpi / 25.4;
    // The first page decides the orientation for the whole file, and the document must have at
    // least one page.
    const bool landscape = document.pages.front().setup.orientation == PageOrientation::Landscape;
    for (auto _ : state) {
        QPdfWriter writer(path);
        writer.setResolution(kDpi);
        // With zero margins the painter's origin is the corner of the paper, so the prepared
        // positions need scaling but no offset.
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4),
                                         landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                         QMarginsF(0, 0, 0, 0)));
        // Declared after the writer so that it is destroyed first: its destructor ends the
        // painting and completes the PDF while the writer still exists.
        QPainter painter(&writer);
        QFont font;
        // No real line has a negative width, so the first line drawn sets the pen.
        double lineWidth = -1;
        bool first = true;
        for (int p = 0; p < document.PageCount(); ++p) {
            // The writer already has its first page open when painting begins; a call here for
            // page one would leave a blank page in front.
            if (!first)
                writer.newPage();
            first = false;
            for (const PreparedOp& op : document.pages[static_cast<size_t>(p)].ops) {
                if (const auto* t = std::get_if<PreparedText>(&op)) {
                    const QString text = ResolvedText(*t, p + 1, document.PageCount());
                    // Tested before the font is compared, so a text that isn't drawn on this page
                    // causes no font change.
                    if (text.isEmpty() || !IsShownOn(t->scope, p + 1, document.PageCount()))
                        continue;
                    if (t->font != font) {
                        font = t->font;
                        painter.setFont(font);
                    }
                    const QRectF r(t->rect.x() * k, t->rect.y() * k, t->rect.width() * k, t->rect.height() * k);
                    painter.drawText(r, static_cast<int>(t->alignment) | Qt::TextDontClip, text);
                } else if (const auto* l = std::get_if<PreparedLine>(&op);
                           l != nullptr && IsShownOn(l->scope, p + 1, document.PageCount())) {
                    if (l->penWidth != lineWidth) {
                        lineWidth = l->penWidth;
                        QPen pen(Qt::black);
                        pen.setWidthF(lineWidth * k);
                        // Qt's default square cap would lengthen each line by half the pen width
                        // at both ends.
                        pen.setCapStyle(Qt::FlatCap);
                        painter.setPen(pen);
                    }
                    painter.drawLine(QLineF(l->line.p1() * k, l->line.p2() * k));
                }
            }
        }
    }
    state.counters["pages"] = document.PageCount();
    state.counters["bytes"] = static_cast<double>(QFileInfo(path).size());
}
BENCHMARK(BM_MinimalWriterPdf)->Unit(benchmark::kMillisecond);

// The form is built, prepared and written anew in each iteration, so unlike in the drawing pass
// the cost of construction and preparation is included.
void BM_PrintListToPdfWhole(benchmark::State& state) {
    MemoryList list = MakeList(kPrintRows);
    QTemporaryDir dir;
    int pages = 0;
    for (auto _ : state) {
        SRAPTULAsetus settings;
        settings.Title = QStringLiteral("Lista");
        TVEK3RapprnSum form({8, 6, 0, 0, 0, 0}, settings, list, list);
        const PreparedDocument document = form.Prepare();
        WritePdf(document, dir.filePath(QStringLiteral("lista.pdf")));
        pages = document.PageCount();
    }
    state.counters["pages_per_s"] = benchmark::Counter(pages * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintListToPdfWhole)->Unit(benchmark::kMillisecond);

void BM_ReadXlsx100k(benchmark::State& state) {
    MemoryList list = MakeList(kExportRows);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Luku.xlsx"));
    // The input file is made once, untimed, by the program's own export.
    ExportGridListToXls(nullptr, nullptr, list, list, QStringLiteral("Lista"), 0, 0, 0, 0, 0, 0, QString(), path, 0);
    for (auto _ : state) {
        const Workbook book = ReadXlsx(path);
        benchmark::DoNotOptimize(book.sheets.front().RowCount());
    }
    state.SetItemsProcessed(state.iterations() * kExportRows);
}
BENCHMARK(BM_ReadXlsx100k)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    // Has to come before the application object, which chooses its platform plugin when
    // constructed. The final 0 keeps a value already set in the environment.
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    const double drawing = reporter.FunctionRatio("BM_PrintListDrawingPassPdf", "BM_MinimalWriterPdf");
    // The divisor only draws an already prepared document, so this ratio also carries the cost of
    // preparation.
    const double whole = reporter.FunctionRatio("BM_PrintListToPdfWhole", "BM_MinimalWriterPdf");
    if (drawing > 0 || whole > 0)
        std::printf("\nList to PDF against the minimal writer (goal: 1.3 or less)\n  drawing pass %.2f\n"
                    "  whole        %.2f (with the prepare pass)\n",
                    drawing, whole);
    // Gives 0 when the function has no recorded counters or none named "bytes", as when a filter
    // left it out. The caller prints only if both sizes are positive, which also rules out a
    // division by zero.
    const auto bytes = [&](const char* function) {
        const auto found = reporter.functionCounters.find(function);
        return found == reporter.functionCounters.end() || found->second.count("bytes") == 0
                   ? 0.0
                   : static_cast<double>(found->second.at("bytes"));
    };
    if (bytes("BM_PrintListDrawingPassPdf") > 0 && bytes("BM_MinimalWriterPdf") > 0)
        std::printf("PDF size against the minimal writer's (goal: 1.0 or less)\n  %.3f (%.0f against %.0f bytes)\n",
                    bytes("BM_PrintListDrawingPassPdf") / bytes("BM_MinimalWriterPdf"),
                    bytes("BM_PrintListDrawingPassPdf"), bytes("BM_MinimalWriterPdf"));
    benchmark::Shutdown();
    return 0;
}
