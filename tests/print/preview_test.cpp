#include "platform/print/preview/print_preview.h"
#include "platform/print/report.h"
#include "tests/support/pdf_text.h"
#include "tests/support/temp_data_dir.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>

#include <gtest/gtest.h>

#include <utility>

namespace orvel {
namespace {

PreparedDocument ThreePages() {
    Report report;
    report.title = QStringLiteral("Esikatseltava");
    int current = 0;
    report.AddBand(BandKind::Detail, 100).Add<TextItem>(QRectF(0, 0, 50, 10)).textFunction = [&] {
        return QString::number(current);
    };
    report.resetRows = [&] { current = 0; };
    report.nextRow = [&] { return ++current <= 5; }; // two 100 mm bands a page
    return report.Prepare();
}

TEST(PrintPreviewTest, PagesThroughZoomsAndPrintsFromThePreview) {
    const PreparedDocument document = ThreePages();
    ASSERT_EQ(document.PageCount(), 3);
    int printed = 0;
    PrintPreviewWindow window(document, nullptr, [&] { ++printed; });
    auto* label = window.findChild<QLabel*>(QStringLiteral("PreviewPageLabel"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), QStringLiteral("Sivu 1 / 3"));
    window.findChild<QAction*>(QStringLiteral("PreviewNext"))->trigger();
    window.findChild<QAction*>(QStringLiteral("PreviewNext"))->trigger();
    window.findChild<QAction*>(QStringLiteral("PreviewNext"))->trigger();
    EXPECT_EQ(window.CurrentPage(), 2);
    EXPECT_EQ(label->text(), QStringLiteral("Sivu 3 / 3"));
    window.findChild<QAction*>(QStringLiteral("PreviewFirst"))->trigger();
    EXPECT_EQ(window.CurrentPage(), 0);
    window.SetZoom(1.0);
    const int width = window.findChild<QLabel*>(QStringLiteral("PreviewPage"))->pixmap().width();
    EXPECT_NEAR(width, 794, 2); // A4 at 96 dpi
    window.findChild<QAction*>(QStringLiteral("PreviewZoomIn"))->trigger();
    EXPECT_DOUBLE_EQ(window.Zoom(), 1.25);
    window.findChild<QAction*>(QStringLiteral("PreviewPrint"))->trigger();
    EXPECT_EQ(printed, 1);
}

// Opened, the whole page fits the window; zoomed in, the page scrolls both
// ways.
TEST(PrintPreviewTest, OpensWithTheWholePageAndScrollsAZoomedOne) {
    const PreparedDocument document = ThreePages();
    PrintPreviewWindow window(document);
    window.resize(700, 800);
    window.show();
    QApplication::processEvents();
    auto* scroll = window.findChild<QScrollArea*>();
    auto* page = window.findChild<QLabel*>(QStringLiteral("PreviewPage"));
    ASSERT_NE(scroll, nullptr);
    const QSize room = scroll->viewport()->size();
    const QSize shown = page->pixmap().deviceIndependentSize().toSize();
    EXPECT_LE(shown.height(), room.height());
    EXPECT_LE(shown.width(), room.width());
    EXPECT_GT(shown.height(), room.height() * 8 / 10) << "a page, not a thumbnail";
    window.SetZoom(2.0);
    QApplication::processEvents();
    EXPECT_GT(scroll->horizontalScrollBar()->maximum(), 0);
    EXPECT_GT(scroll->verticalScrollBar()->maximum(), 0);
}

// "Tulosta" of the preview goes through the print dialog: its PDF choice
// writes the chosen pages into the file named there.
TEST(PrintPreviewTest, ThePrintDialogsPdfChoiceWritesTheChosenPages) {
    PreparedDocument document = ThreePages();
    document.title = QStringLiteral("Myyntilaskuluettelo : Kaikki");
    test::TempDataDir dir;
    const QString path = dir.filePath(QStringLiteral("lista.pdf"));
    SetPrintDialogChooser([&](QPrintDialog& dialog) {
        dialog.show();
        auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
        auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
        auto* range = dialog.findChild<QRadioButton*>(QStringLiteral("printRange"));
        auto* from = dialog.findChild<QSpinBox*>(QStringLiteral("from"));
        auto* to = dialog.findChild<QSpinBox*>(QStringLiteral("to"));
        QStringList missing;
        for (const auto& [name, found] :
             {std::pair{"printers", printers != nullptr}, std::pair{"filename", fileName != nullptr},
              std::pair{"printRange", range != nullptr}, std::pair{"from", from != nullptr},
              std::pair{"to", to != nullptr}})
            if (!found)
                missing << QString::fromLatin1(name);
        EXPECT_TRUE(missing.isEmpty()) << missing.join(u' ').toStdString();
        if (!missing.isEmpty())
            return false;
        printers->setCurrentIndex(printers->count() - 1); // the PDF file comes last
        // The dialog names the file it offers by the document: without the
        // title's colon.
        EXPECT_EQ(dialog.printer()->docName(), QStringLiteral("Myyntilaskuluettelo _ Kaikki.pdf"));
        fileName->setText(path);
        range->setChecked(true);
        from->setValue(2);
        to->setValue(3);
        dialog.accept();
        return dialog.result() == QDialog::Accepted;
    });
    PrintPreviewWindow window(document);
    window.findChild<QAction*>(QStringLiteral("PreviewPrint"))->trigger();
    SetPrintDialogChooser({});
    ASSERT_TRUE(QFile::exists(path));
    const QStringList text = PdfPagesText(path);
    ASSERT_EQ(text.size(), 2);
    EXPECT_TRUE(text[0].contains(u'3')) << text[0].toStdString();
    EXPECT_TRUE(text[1].contains(u'5')) << text[1].toStdString();
}

// The print dialog proposes the PDF file from the document's name: it takes
// what follows the name's last dot for an extension and puts ".pdf" in its
// place. A title that ends in a date keeps its year, and a title with a dot
// of its own keeps the dot.
TEST(PrintPreviewTest, ThePrintDialogProposesTheWholeTitleAsThePdfFile) {
    // The dialog's own rule, as Qt's print dialog applies it on X11.
    const auto proposed = [](const QString& docName) {
        const QRegularExpressionMatch extension =
            QRegularExpression(QRegularExpression::anchoredPattern(QStringLiteral("(.*)\\.\\S+"))).match(docName);
        return (extension.hasMatch() ? extension.captured(1) : docName) + QStringLiteral(".pdf");
    };
    const struct {
        const char* title;
        const char* file;
    } cases[] = {
        {"Laskutusraportti :  1.12.2026 - 31.12.2026", "Laskutusraportti _  1.12.2026 - 31.12.2026.pdf"},
        {"Myyntiraportti : ", "Myyntiraportti _.pdf"},
        {"Hinnasto v.2", "Hinnasto v.2.pdf"},
        {"Tuoteryhmän myynti tuotteittain ", "Tuoteryhmän myynti tuotteittain.pdf"},
    };
    for (const auto& c : cases) {
        const QString name = PrintDialogDocumentName(QString::fromUtf8(c.title));
        EXPECT_EQ(name, QString::fromUtf8(c.file));
        EXPECT_EQ(proposed(name), name) << "the dialog keeps the whole name";
    }

    // The dialog is given that name.
    PreparedDocument document = ThreePages();
    document.title = QString::fromUtf8(cases[0].title);
    QString given;
    SetPrintDialogChooser([&](QPrintDialog& dialog) {
        given = dialog.printer()->docName();
        return false;
    });
    EXPECT_FALSE(PrintWithDialog(nullptr, document));
    SetPrintDialogChooser({});
    EXPECT_EQ(given, PrintDialogDocumentName(document.title));
}

} // namespace
} // namespace orvel
