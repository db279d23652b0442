/*
 * Runs whole lists through the print and export calls and checks what comes out at the far end. A
 * print call hands a prepared document to the recording output, from which the tests write a PDF
 * and search its text; an export writes a workbook that is read back cell by cell. The settings
 * and the installed output are shared by the process, so the fixture resets the one and replaces
 * the other around each test. A separate group checks file names made from report data.
 */
#include "list_print/print_factory.h"

#include "core/settings_values.h"
#include "platform/sheet/sheet_reader.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel {
namespace {

class PrintFactoryTest : public testing::Test {
protected:
    void SetUp() override {
        ResetSettings();
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        Settings().CompanyVatNo = QStringLiteral("FI12345678");
    }
    void TearDown() override { ResetSettings(); }

    QString WritePdf(const PreparedDocument& document) {
        const QString path = dir.filePath(QStringLiteral("lista.pdf"));
        // The qualified name is needed because the member function hides the free one of the same
        // name. The file name is fixed, so a second call in a test replaces the first PDF.
        orvel::WritePdf(document, path);
        return path;
    }

    QTemporaryDir dir;
    OutputScope scope;
    QObject sender;
};

TEST_F(PrintFactoryTest, AListWithTotalsPrintsHeaderCaptionsPageNumbersAndTotalsOnTheLastPage) {
    MemoryList list = MakeInvoiceList(300);
    list.SetCurrentRow(17);
    // Tag 0 sends it straight to the printer. The 6 and 4 are grid positions counted from one,
    // with Summa first and Määrä second; a zero leaves a total unused.
    PrintGridListWithTotals(nullptr, TaggedSender(sender, 0), list, list, QStringLiteral("Laskutusraportti"), 6, 4, 0,
                            0, 0, 0, QStringLiteral("Aikavälillä : 1.1.2024 - 31.12.2024"), 0, 1);
    ASSERT_EQ(scope.output.lastCall, QStringLiteral("print"));
    EXPECT_TRUE(scope.output.askedPrinter.isEmpty()); // the report's own printer

    const QStringList pages = PdfPagesText(WritePdf(scope.output.document));
    ASSERT_GE(pages.size(), 5);
    const QString today = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    // Every row sums rounded: (i + 0.13) for i = 1..300, and 1.5 i for the quantities.
    const QString amountTotal = QStringLiteral("45189.00");
    // The numbers 1 to 300 add up to 45150. Amounts give 45150 + 300 * 0.13 = 45189, where summing
    // before rounding would give 45187.50; quantities give 1.5 * 45150 = 67725.
    const QString quantityTotal = QStringLiteral("67725.00");
    for (int i = 0; i < pages.size(); ++i) {
        const QString& page = pages[i];
        SCOPED_TRACE(i);
        EXPECT_TRUE(page.contains(QStringLiteral("Testi Oy")));
        EXPECT_TRUE(page.contains(QStringLiteral("VAT: FI12345678")));
        EXPECT_TRUE(page.contains(QStringLiteral("Laskutusraportti")));
        EXPECT_TRUE(page.contains(QStringLiteral("Aikavälillä : 1.1.2024 - 31.12.2024")));
        EXPECT_TRUE(page.contains(today));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Sivu +%1 ?/ ?%2").arg(i + 1).arg(pages.size()))));
        EXPECT_TRUE(page.contains(QRegularExpression(QStringLiteral("Nro +Asiakas +Päivä +Määrä +Summa"))));
        EXPECT_FALSE(page.contains(QStringLiteral("Piilo")));
        const bool last = i == pages.size() - 1;
        EXPECT_EQ(page.contains(QStringLiteral("Yhteensä")), last);
        EXPECT_EQ(page.contains(amountTotal), last);
        EXPECT_EQ(page.contains(quantityTotal), last);
    }
    // Cells follow the Finnish settings, totals always use a decimal point.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("1 +Asiakas 1 Oy +2\\.1\\.2024 +1,50 +1,1[23]"))));
    EXPECT_TRUE(pages.last().contains(QRegularExpression(QStringLiteral("300 +Asiakas 300 Oy"))));
    EXPECT_EQ(list.CurrentRow(), 17);
    EXPECT_FALSE(list.ControlsDisabled());
}

TEST_F(PrintFactoryTest, WideListsTurnToLandscapeAndWrapOntoASecondLine) {
    MemoryList list;
    for (int i = 0; i < 8; ++i)
        list.columns.append({QStringLiteral("Sarake%1").arg(i + 1), {}, 150});
    for (int r = 0; r < 40; ++r) {
        QVariantList row;
        for (int i = 0; i < 8; ++i)
            row << QStringLiteral("r%1c%2").arg(r).arg(i + 1);
        list.rows.append(row);
    }
    PrintGridList(nullptr, nullptr, list, list, 1, QStringLiteral("Leveä lista"), QString(), 0);
    const QString path = WritePdf(scope.output.document);
    EXPECT_TRUE(PdfInfo(path, QStringLiteral("Page size")).startsWith(QStringLiteral("842 x 595")));
    const QStringList pages = PdfPagesText(path);
    ASSERT_FALSE(pages.isEmpty());
    // The captions break after the fifth column; the cells below must break at the same place or
    // they would stand under the wrong captions.
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("Sarake1 +Sarake2 +Sarake3 +Sarake4 +Sarake5\n"))));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("\n *Sarake6 +Sarake7 +Sarake8"))));
    EXPECT_TRUE(pages[0].contains(QRegularExpression(QStringLiteral("r0c1 +r0c2 +r0c3 +r0c4 +r0c5\n *r0c6 +r0c7"))));
}

TEST_F(PrintFactoryTest, TheSendersTagChoosesTheDestination) {
    MemoryList list = MakeInvoiceList(3);
    struct Case {
        int tag;
        bool answer;
        const char* call;
        const char* printer;
    };
    // Tag 2 previews, tag 1 asks first, and 0 or 3 print at once. A refused dialog leaves dialog
    // as the last call and no printer recorded, because Print was not reached.
    const Case cases[] = {
        {2, true, "preview", ""}, {1, true, "print", "Laskutulostin"}, {1, false, "dialog", ""}, {0, true, "print", ""},
        {3, true, "print", ""},
    };
    for (const Case& c : cases) {
        // Assigning a fresh value clears the last case while the object, and so the installed
        // pointer, stays where it is.
        scope.output = RecordingOutput();
        scope.output.answerDialog = c.answer;
        PrintGridList(nullptr, TaggedSender(sender, c.tag), list, list, 1, QStringLiteral("L"), QString(), 0);
        EXPECT_EQ(scope.output.lastCall, QString::fromLatin1(c.call)) << c.tag;
        EXPECT_EQ(scope.output.askedPrinter, QString::fromLatin1(c.printer)) << c.tag;
    }
    scope.output = RecordingOutput();
    PrintGridList(nullptr, nullptr, list, list, 1, QStringLiteral("L"), QString(), 0);
    EXPECT_EQ(scope.output.lastCall, QStringLiteral("print"));
}

TEST_F(PrintFactoryTest, TheDatasetIsBusyDuringOutputAndRestoredAfterAFailure) {
    MemoryList list = MakeInvoiceList(5);
    list.SetCurrentRow(3);
    bool disabledDuring = false;
    // The hook runs inside the print call, while the list should still be disabled, and its
    // exception then leaves through PrintGridList.
    scope.output.duringOutput = [&] {
        disabledDuring = list.ControlsDisabled();
        throw PrintError(QStringLiteral("Tulostinta ei löydy"));
    };
    EXPECT_THROW(PrintGridList(nullptr, TaggedSender(sender, 2), list, list, 1, QStringLiteral("L"), QString(), 0),
                 PrintError);
    EXPECT_TRUE(disabledDuring);
    EXPECT_EQ(list.CurrentRow(), 3);
    EXPECT_FALSE(list.ControlsDisabled());

    // The directory does not exist, so the writer fails. The hook is still set, but the export
    // never reaches the output, or a PrintError would come instead.
    EXPECT_THROW(ExportGridListToXls(nullptr, nullptr, list, list, QStringLiteral("L"), 6, 0, 0, 0, 0, 0, QString(),
                                     QStringLiteral("/nonexistent/dir/Lista.xls"), 0),
                 SheetError);
    EXPECT_EQ(list.CurrentRow(), 3);
    EXPECT_FALSE(list.ControlsDisabled());
}

TEST_F(PrintFactoryTest, FontSizeAndSubtitleArgumentsChangeOnlyWhenGiven) {
    MemoryList list = MakeInvoiceList(2);
    Settings().ReportDataFontSize = 9;
    // Finds the font size of the first customer's cell on page one. If the text is missing it
    // returns 0, which matches neither expected size.
    auto detailHeight = [&](const PreparedDocument& document) {
        for (const PreparedOp& op : document.pages[0].ops) {
            if (const auto* text = std::get_if<PreparedText>(&op); text && text->text == u"Asiakas 1 Oy")
                return text->font.pointSizeF();
        }
        return 0.0;
    };
    PrintGridList(nullptr, nullptr, list, list, 1, QStringLiteral("L"), QString(), 0);
    EXPECT_EQ(detailHeight(scope.output.document), 9.0);
    PrintGridList(nullptr, nullptr, list, list, 1, QStringLiteral("L"), QString(), 8);
    EXPECT_EQ(detailHeight(scope.output.document), 8.0);
}

TEST_F(PrintFactoryTest, ExportWritesTypedCellsEveryRowAndTheTotalLine) {
    MemoryList list = MakeInvoiceList(250);
    for (int i = 0; i < 14; ++i) // 18 visible columns: more than a page holds, all on one line
        list.columns.append({QStringLiteral("Lisä%1").arg(i + 1), {}, 90});
    list.SetCurrentRow(9);
    const QString requested = dir.filePath(QStringLiteral("Laskutusraportti.xls"));
    ExportGridListToXls(nullptr, TaggedSender(sender, 2), list, list, QStringLiteral("Laskutusraportti"), 6, 0, 0, 0, 0,
                        0, QString(), requested, 0);
    EXPECT_TRUE(scope.output.lastCall.isEmpty()); // the tag does not choose a destination
    EXPECT_FALSE(QFileInfo::exists(requested));
    const Workbook book = ReadXlsx(requested + u'x');
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    EXPECT_EQ(sheet.name, QStringLiteral("Laskutusraportti"));
    ASSERT_EQ(sheet.RowCount(), 252);
    // Five visible columns of the fixture and the 14 added here, whose cells the rows do not
    // supply.
    EXPECT_EQ(sheet.ColumnCount(), 19);
    EXPECT_EQ(sheet.Cell(0, 0).text, QStringLiteral("Nro"));
    EXPECT_EQ(sheet.Cell(0, 4).text, QStringLiteral("Summa")); // the hidden column is left out
    EXPECT_EQ(sheet.Cell(0, 18).text, QStringLiteral("Lisä14"));
    for (int r = 1; r <= 250; ++r) {
        ASSERT_EQ(sheet.Cell(r, 0), SheetCell::Number(r)) << r;
        ASSERT_EQ(sheet.Cell(r, 1), SheetCell::Text(QStringLiteral("Asiakas %1 Oy").arg(r))) << r;
        ASSERT_EQ(sheet.Cell(r, 2).AsDate(), QDate(2024, 1, 1).addDays(r)) << r;
        ASSERT_EQ(sheet.Cell(r, 4), SheetCell::Number(r + 0.125)) << r;
    }
    EXPECT_EQ(sheet.Cell(251, 0).text, QStringLiteral("Yhteensä"));
    // 31375 + 32.5 = 31407.5, whereas unrounded amounts would give 31406.25. Grid position 6 lands
    // in sheet column 4 because Piilo is skipped.
    EXPECT_DOUBLE_EQ(sheet.Cell(251, 4).number, 250 * 251 / 2 + 250 * 0.13);
    EXPECT_EQ(list.CurrentRow(), 9);
}

TEST(ExportFileNameTest, NamesFromDataStayInsideTheirDirectory) {
    QTemporaryDir dir;
    EXPECT_EQ(SpreadsheetFileName(QStringLiteral("/tmp/Myyntiraportti.xls")),
              QStringLiteral("/tmp/Myyntiraportti.xlsx"));
    EXPECT_EQ(SpreadsheetFileName(QStringLiteral("a.csv")), QStringLiteral("a.csv"));
    struct Case {
        const char* part;
        const char* safe;
    };
    // Each forbidden character becomes one underscore. The dots of .. are replaced too, which
    // turns ../../ into six underscores, and dots and spaces at the end are dropped.
    const Case cases[] = {
        {"Ryhmä 1", "Ryhmä 1"},        {"../../etc/passwd", "______etc_passwd"},
        {"a/b\\c:d*e?", "a_b_c_d_e_"}, {"Nimi. ", "Nimi"},
        {"x<y>|\"z", "x_y___z"},
    };
    for (const Case& c : cases) {
        const QString safe = SafeFileNamePart(QString::fromUtf8(c.part));
        EXPECT_EQ(safe, QString::fromUtf8(c.safe)) << c.part;
        EXPECT_TRUE(PathInsideDirectory(dir.path(), safe + QStringLiteral(".xlsx")).startsWith(dir.path())) << c.part;
    }
    // A path that would lead out of the directory comes back empty, so callers must test for that.
    EXPECT_TRUE(PathInsideDirectory(dir.path(), QStringLiteral("../x.xlsx")).isEmpty());
}

TEST(ExportFileNameTest, HiddenControlsGoLongNamesEndCleanlyAndAnEmptyNameHasADefault) {
    struct Case {
        QString part;
        QString safe;
    };
    // These characters are invisible or affect how text is laid out: U+202E shows what follows it
    // from right to left, so the extension on screen may not be the real one. Each becomes an
    // underscore.
    const Case cases[] = {
        {QStringLiteral("lasku\u202Exslx.exe"), QStringLiteral("lasku_xslx.exe")},
        {QStringLiteral("a\u2066b\u200Fc\u200Bd"), QStringLiteral("a_b_c_d")},
        {QStringLiteral("rivi\u2028kaksi\x7F"), QStringLiteral("rivi_kaksi_")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SafeFileNamePart(c.part), c.safe) << c.part.toStdString();

    const QString dir = QStringLiteral("/tmp/vienti/");
    // Nothing but dots and spaces remains before the extension, so the default name steps in; with
    // no extension given, none is added.
    EXPECT_EQ(SpreadsheetFileName(dir + QStringLiteral(".xls")), dir + QStringLiteral("Taulukko.xlsx"));
    EXPECT_EQ(SpreadsheetFileName(dir + QStringLiteral(" . .xls")), dir + QStringLiteral("Taulukko.xlsx"));
    EXPECT_EQ(SpreadsheetFileName(QString()), QStringLiteral("Taulukko"));

    const QString emoji = QStringLiteral("\U0001F600");
    // A cut in the wrong place would halve the emoji's surrogate pair or strip the accent from its
    // e, so the name must end in a whole unit.
    for (const QString& unit : {QStringLiteral("ä"), emoji, QStringLiteral("e\u0301"), QStringLiteral("x")}) {
        QString base;
        while (base.size() < 600)
            base += unit;
        const QString name = SpreadsheetFileName(dir + base + QStringLiteral(".xls"));
        SCOPED_TRACE(unit.toStdString());
        EXPECT_TRUE(name.startsWith(dir));
        EXPECT_TRUE(name.endsWith(unit + QStringLiteral(".xlsx"))) << name.toStdString();
        EXPECT_TRUE(name.isValidUtf16());
        // Two limits hold at once: 218 UTF-16 units for the whole path and 255 UTF-8 bytes for the
        // file name. After the 12 of the directory and 5 of .xlsx, the first allows at most 201 x;
        // the second stops ä at 125 and the emoji at 62.
        EXPECT_LE(name.size(), 218);
        EXPECT_LE(name.mid(dir.size()).toUtf8().size(), 255);
    }
}

TEST_F(PrintFactoryTest, ALongTitleNamesTheSheetAndWriterErrorsAreFinnish) {
    MemoryList list = MakeInvoiceList(2);
    const QString title = QStringLiteral("Myyntiraportti asiakkaittain ja tuotteittain 2024");
    const QString requested = dir.filePath(QStringLiteral("Myyntiraportti.xls"));
    ExportGridListToXls(nullptr, nullptr, list, list, title, 0, 0, 0, 0, 0, 0, QString(), requested, 0);
    // 31 characters is the longest sheet name Excel accepts, so a longer title is cut.
    EXPECT_EQ(ReadXlsx(requested + u'x').sheets.at(0).name, title.left(31));

    try {
        ExportGridListToXls(nullptr, nullptr, list, list, title, 0, 0, 0, 0, 0, 0, QString(),
                            QStringLiteral("/nonexistent/dir/Lista.xls"), 0);
        ADD_FAILURE() << "no error";
    } catch (const SheetError& error) {
        // The text names the .xlsx path that was tried, not the .xls one passed in.
        EXPECT_EQ(error.text(), QStringLiteral("Tiedostoa /nonexistent/dir/Lista.xlsx ei voi kirjoittaa: tiedostoa ei "
                                               "voi luoda (tarkista kansio, kirjoitusoikeus ja nimen pituus)"));
    }
}

} // namespace
} // namespace orvel
