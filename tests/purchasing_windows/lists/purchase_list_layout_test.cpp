/*
 * Prints the list of processed purchase orders to PDF and checks its text, then checks that
 * splitter positions outlive the window. The fixture puts its own print output and grid print
 * factory in place of the installed ones, so the list's print command ends as a file in the test's
 * store directory. An order gets into the list by being loaded and cancelled in its edit window.
 * The list itself is made through its main menu row, which needs the stage lists registered first.
 */
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "purchasing_windows/lists/purchase_stage_lists.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/main_menu_table.h"
#include "shell/windows/window_state_store.h"
#include "tests/purchasing_windows/order_window/purchase_window_fixture.h"
#include "tests/support/pdf_text.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QSplitter>

#include <gtest/gtest.h>

namespace orvel {
namespace {

// The list prints written as PDF files into the test's directory.
class ProcessedListPdfOutput final : public ListPrintOutput {
public:
    explicit ProcessedListPdfOutput(QString directory) : directory_(std::move(directory)) {}
    // Preview, dialog print and direct print all end in the same write, so no print route here
    // waits for a user.
    void Preview(QObject*, const PreparedDocument& document) override { Write(document); }
    bool PrintWithDialog(QObject*, const PreparedDocument& document) override {
        Write(document);
        return true;
    }
    void Print(const PreparedDocument& document, const QString&, int) override { Write(document); }
    QStringList files;

private:
    void Write(const PreparedDocument& document) {
        // The number comes from the count before the append: the first print is kasitellyt1.pdf,
        // the second kasitellyt2.pdf. The path is added first because the next line writes to the
        // last entry.
        files << QDir(directory_).filePath(QStringLiteral("kasitellyt%1.pdf").arg(files.size() + 1));
        WritePdf(document, files.last());
    }
    QString directory_;
};

// The processed purchase orders: the list printed, and the layout of the
// purchase lists kept between openings.
class PurchaseListLayout : public test::PurchaseWindowTest {
protected:
    // The base fixture is constructed before the members, so the store's path is ready when the
    // output takes it.
    PurchaseListLayout() : output_(store.path()) {
        RegisterPurchaseStageLists();
        previousOutput_ = SetListPrintOutput(&output_);
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
    }
    ~PurchaseListLayout() override {
        // Both earlier objects go back here because this body runs before the members are
        // destroyed; later, the installed output pointer would refer to a dead output_.
        InstallGridPrintFactory(std::move(previousFactory_));
        SetListPrintOutput(previousOutput_);
    }

    // "Käsitellyt ostotilaukset" as the main menu opens it.
    std::unique_ptr<TOstoOstokast> ProcessedList() {
        const MenuRow* row = FindMenuRow("MenuOKasteltyClick");
        const MenuWindowClass* windowClass = FindMenuWindowClass(ListWindowId::TOstoOstokast);
        // ASSERT cannot be used in a function that returns a value, so a missing row is reported
        // here and passed on as null; callers must check for it.
        EXPECT_NE(row, nullptr);
        EXPECT_NE(windowClass, nullptr);
        if (row == nullptr || windowClass == nullptr)
            return nullptr;
        // The cast is unchecked: it holds only while the window id looked up above belongs to this
        // class.
        std::unique_ptr<TOstoOstokast> list(
            static_cast<TOstoOstokast*>(windowClass->create(WindowOrder{*row, nullptr, db(), {}})));
        windowClass->run(list.get(), MenuStep::OpenStateTable, *row);
        list->show();
        return list;
    }

    // The stored order of the fixture, cancelled in its window: it is then
    // among the processed orders.
    void CancelledOrder() {
        const auto key = StoredOrder();
        TOstotilaEditE window(nullptr, QStringLiteral("Ostotilaus"), PurchaseState::kWaitingForDelivery);
        ASSERT_EQ(window.LoadOrder(*key), 0);
        window.show();
        // The answer must be waiting before the command runs, since the command asks its question
        // within the call.
        presenter.Answer(kResultYes);
        window.MenuTPertilausClick();
        ASSERT_EQ(ListsIn(PurchaseState::kProcessed), std::vector<std::int32_t>{test::kFirstPurchaseList});
    }

    ProcessedListPdfOutput output_;

private:
    ListPrintOutput* previousOutput_ = nullptr;
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(PurchaseListLayout, TheProcessedListPrintsItsOrdersUnderItsCaption) {
    CancelledOrder();
    std::unique_ptr<TOstoOstokast> list = ProcessedList();
    ASSERT_NE(list, nullptr);
    list->MenuTTulosta->trigger();
    ASSERT_EQ(output_.files.size(), 1);
    const QStringList pages = PdfPagesText(output_.files.front());
    ASSERT_EQ(pages.size(), 1);
    QStringList lines;
    // Blank lines are dropped and runs of spaces shrunk to one, so the comparison covers words and
    // their order but not column widths.
    for (const QString& line : pages.front().split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty())
            lines << line.simplified();
    const QString today = QDate::currentDate().toString(QStringLiteral("d.M.yyyy"));
    EXPECT_EQ(lines, (QStringList{today, QStringLiteral("Käsitellyt ostotilaukset Sivu 1 / 1"),
                                  QStringLiteral("Toim.päivä Ostolista Toimittaja Tilausnumero Vastaanottaja"),
                                  today + QStringLiteral(" %1 Toimittaja Oy %2 Oma Yritys Oy")
                                              .arg(test::kFirstPurchaseList)
                                              .arg(test::kFirstPurchaseOrderNumber)}));
}

TEST_F(PurchaseListLayout, TheSplitterPositionsAreKeptUnderTheWindowsSection) {
    {
        std::unique_ptr<TOstoOstokast> list = ProcessedList();
        ASSERT_NE(list, nullptr);
        list->resize(1000, 640);
        // The new size is laid out before the splitters are moved.
        QCoreApplication::processEvents();
        for (const auto& [splitter, position] : {std::pair{list->SplitForm, 420}, std::pair{list->SplitVaaka, 260}}) {
            const QList<int> sizes = splitter->sizes();
            // The second section gets what is left of the sum, so the total stays the same:
            // sections of 500 and 490 with position 420 become 420 and 570.
            splitter->setSizes({position, sizes.value(0) + sizes.value(1) - position});
        }
        // The window is closed and then destroyed at the end of the block, so the values read
        // below come from the store and not from a live window.
        list->close();
    }
    const WindowStateStore store;
    const QString section = WindowStateSection(ListWindowId::TOstoOstokast);
    EXPECT_EQ(section, QStringLiteral("Ikkuna84"));
    const std::optional<QList<int>> form = store.SplitterSizes(section, QStringLiteral("SplitForm"));
    const std::optional<QList<int>> rows = store.SplitterSizes(section, QStringLiteral("SplitVaaka"));
    ASSERT_TRUE(form && rows);
    EXPECT_EQ(form->value(0), 420);
    EXPECT_EQ(rows->value(0), 260);

    std::unique_ptr<TOstoOstokast> again = ProcessedList();
    ASSERT_NE(again, nullptr);
    // The positions are given back once the first show is laid out.
    QCoreApplication::processEvents();
    // The handles are where they were left; the last sections take the rest.
    EXPECT_EQ(again->SplitForm->sizes().value(0), 420);
    EXPECT_EQ(again->SplitVaaka->sizes().value(0), 260);
}

} // namespace
} // namespace orvel
