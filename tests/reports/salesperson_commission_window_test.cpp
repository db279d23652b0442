/*
 * Tests a salesperson commission report window on a small store with one salesperson and one
 * two-row invoice. The fixture fills the store; the window tests then pick the salesperson, build
 * the grid and compare titles, cells, totals and print requests with figures worked out from those
 * rows. One test exports through the real list print, another puts a recording print factory in
 * its place. The last two tests need no store: they check how two product columns share a width,
 * and that the menu finds the window class.
 */
#include "core/money.h"
#include "core/product_column_widths.h"
#include "core/settings_values.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_objects_staff.h"
#include "data/sales/sales_row_record.h"
#include "platform/ui/grid_model.h"
#include "reports/reports_subsystem.h"
#include "reports/sales/salesperson_commission_window.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/reports/report_windows_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace salesperson_commission_window {
namespace {

int CommissionWindowDay(int y, int m, int d) {
    return test::ReportDay(y, m, d);
}

// The using-declarations let a test body call PrintSubtitle and build the subclass with the
// window's own constructor arguments.
template <class Window> struct CommissionOpened : Window {
    using Window::PrintSubtitle;
    using Window::Window;
};

// The print requests as the window hands them over.
class CommissionPrints : public GridPrintFactory {
public:
    void PrintGridList(const GridPrintRequest& request) override { printed.push_back(request); }
    // Writes no file. The request and its file name are appended together, so the same index in
    // both lists belongs to one export.
    void ExportGridListToXls(const GridPrintRequest& request, const QString& fileName) override {
        exported.push_back(request);
        files << fileName;
    }
    std::vector<GridPrintRequest> printed;
    std::vector<GridPrintRequest> exported;
    QStringList files;
};

// Salesperson 5 "Virtanen Ville" (2 % of the sales by the invoice date) with
// one open invoice of 10.1.2024 of two rows: 2 x 124.00 with 24 % VAT in the
// price and 1 x 50.00 without VAT, in markkas.
class SalespersonCommissionWindow : public test::OlderFamilyTest {
protected:
    // The session already exists when this body runs, because the windows member is initialised
    // before it. PROVISIOPROS holds hundredths of a percent: 200 is the 2 % behind the factor 0.02
    // in the expected footer.
    SalespersonCommissionWindow() {
        store::Connection& c = database().Connection();
        c.EnsureTable(HenkkuntaDeclaration().Definition());
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, ETUNIMET, PROVISIOPROS, "
                                 "LASKENTATAPA, TILA) VALUES (5, ?, ?, ?, 200, 0, 0)"),
                  {QStringLiteral("MY5"), QStringLiteral("Virtanen"), QStringLiteral("Ville")});
        TDB1ATuotteet products(db(), false);
        Ready(products);
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        test::SalesInvoiceTables tables(db(), true);
        COB1Myyntila header;
        header.Myyntilista = 1;
        header.EuroPurchasePrices = 0;
        COB1Myynkeyt key;
        key.Lista = 1;
        key.Lasku = 7001;
        key.Laskunimi = QStringLiteral("Alfa Oy");
        key.Laskupaiva = CommissionWindowDay(2024, 1, 10);
        key.Tilapaiva = key.Laskupaiva;
        key.MyyjaID = 5;
        tables.Add(&header, key, false);
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        // The last number is the VAT in tenths of a percent, so 240 means 24 %.
        for (const auto& [number, quantity, price, vat] :
             {std::tuple{1, 2.0, 124.0, 240}, std::tuple{2, 1.0, 50.0, 0}}) {
            COB1Myynrivi row;
            row.Lista = 1;
            row.Rivi = static_cast<std::int16_t>(number);
            row.MyynriviID = number;
            row.Maara = quantity;
            row.Hinta = price;
            row.Sisalvpros = static_cast<std::int16_t>(vat);
            // A failed append is recorded without stopping the set-up, since the fatal ASSERT
            // macros cannot be used in a constructor.
            EXPECT_EQ(rows.AppendObject(&row), 0);
        }
    }

    static QStringList Captions(TVEK3Rapoform& window) {
        QStringList captions;
        for (const GridColumn& column : window.GridForm->source()->Columns())
            captions << column.caption;
        return captions;
    }
    // Gives each action as its text, mnemonic sign included, a space and its shortcut, with "-"
    // for a separator, so that one list comparison covers order, texts and keys.
    static QStringList Commands(TVEK3Rapoform& window) {
        QStringList commands;
        for (QAction* action : window.MenuValitse->actions())
            commands << (action->isSeparator() ? QStringLiteral("-")
                                               : action->text() + QStringLiteral(" ") + action->shortcut().toString());
        return commands;
    }
    static QString Cents(double euros) { return QString::number(RoundHalfAway(euros, 2), 'f', 2); }

    // Keeps a reference to the inherited store, so it must be destroyed before it; as a member of
    // the derived class it is.
    test::ReportWindowsScope windows{store};
};

TEST_F(SalespersonCommissionWindow, BuildsOnceASalespersonIsChosen) {
    CommissionOpened<TUIR3Myyjaprov> report(nullptr, db());
    EXPECT_EQ(report.TableForm->TableName, "RAP42");
    EXPECT_EQ(report.HelpContext, 1890);
    EXPECT_EQ(report.windowTitle(), "Myyjän provisiolaskenta ");
    EXPECT_EQ(Commands(report), (QStringList{"&Myyjä F5", "-", "&Aikaväli Shift+F5"}));
    for (const char* name : {"SBMyyja", "SBAikavali"}) {
        const auto* button = report.findChild<QToolButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->toolTip(), "Näytä asiakkaat") << name;
    }

    // Without a salesperson "Muodosta" does nothing.
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_FALSE(report.GridForm->isVisible());
    EXPECT_TRUE(report.IsEmpty());

    // The name is not passed in, so the text expected next has to come from the HENKKUNTA row,
    // surname first.
    report.SetPicked(0, PickedParty{5, QStringLiteral("MY5")});
    EXPECT_EQ(report.PickField(0)->text(), "Virtanen Ville");
    report.DateTo = CommissionWindowDay(2024, 1, 15);
    report.ShowCriteria();
    report.MenuTMuodosta->trigger();
    ASSERT_TRUE(report.GridForm->isVisible());
    // A period with its end alone.
    EXPECT_EQ(report.windowTitle(), "Myyjän provisiolaskenta  ajalle - 15.1.2024");
    // The missing start date leaves two spaces before the dash here, while the window title has
    // one.
    EXPECT_EQ(report.PrintSubtitle(), "Aikavälillä :  - 15.1.2024");
    EXPECT_EQ(Captions(report), (QStringList{"Lista", "Rivi", "Laskuno", "Laskupäivä", "Asiakas", "Summa", "Provisio",
                                             "Ryhmä", "Tuotenumero", "Tuotenimi", "Määrä"}));
    // Cells are asked for by an index from 0, so 1 is "Rivi".
    EXPECT_EQ(test::GridColumnCells(report, 1), (QStringList{"1", "2"}));
    // Row 1 without its VAT is 2 x 124.00 / 1.24 = 200 and row 2 adds 50, which makes 250 markkas,
    // turned into euros. The commission is taken from this unrounded sum.
    const double sum = 250.0 * FimToEurFactor();
    EXPECT_EQ(test::FooterCells(report),
              (QStringList{"Yhteensä", "", "", "", "", Cents(sum), Cents(sum * 0.02), "", "", "", ""}));
    // These column numbers count from 1, unlike the cell index above: 6 is "Summa" and 7
    // "Provisio". Zeros fill the unused places.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{6, 7, 0, 0, 0, 0}));
    report.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(QDir(Settings().WorkDirectory).filePath(QStringLiteral("Provisio.xlsx"))));

    // "Muodosta" is not triggered again: the title and the start date field change through
    // ShowCriteria.
    report.DateFrom = CommissionWindowDay(2024, 1, 1);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Myyjän provisiolaskenta  ajalle 1.1.2024 - 15.1.2024");
    EXPECT_EQ(report.DateAlku->text(), "1.1.2024");
}

TEST_F(SalespersonCommissionWindow, PrintsInEightPointTypeAndExportsAsProvisio) {
    // Stays valid through the test because the installed factory is owned elsewhere until the
    // fixture's scope puts the earlier one back, after the test body has ended.
    CommissionPrints* prints = nullptr;
    {
        auto recording = std::make_unique<CommissionPrints>();
        prints = recording.get();
        InstallGridPrintFactory(std::move(recording));
    }
    CommissionOpened<TUIR3Myyjaprov> report(nullptr, db());
    report.SetPicked(0, PickedParty{5, QStringLiteral("MY5")});
    report.show();
    report.MenuTMuodosta->trigger();
    report.MenuTEsikat->trigger();
    report.MenuTSahkoinen->trigger();
    // Fatal on purpose, as front() on an empty vector is undefined.
    ASSERT_EQ(prints->printed.size(), 1U);
    EXPECT_EQ(prints->printed.front().fontSize, 8);
    EXPECT_EQ(prints->printed.front().title, "Myyjän provisiolaskenta ");
    EXPECT_EQ(prints->printed.front().subtitle, "");
    EXPECT_EQ(prints->printed.front().totals, (std::array<int, 6>{6, 7, 0, 0, 0, 0}));
    ASSERT_EQ(prints->files.size(), 1);
    // The list print writes it as "Provisio.xlsx".
    EXPECT_EQ(prints->files.front(), QDir(Settings().WorkDirectory).filePath(QStringLiteral("Provisio.xls")));
    EXPECT_EQ(prints->exported.front().totals, (std::array<int, 6>{6, 7, 0, 0, 0, 0}));
}

// The number column grows with the length and the name column gets the rest of 334. The expected
// values fit 167 * length / 24 cut to whole pixels, for example 208 for 30, but lengths 12 and 1
// both stay at 88, and 13 gives 90.
TEST(ProductColumnWidths, TheTwoColumnsShare334Pixels) {
    const struct {
        int length, number, name;
    } cases[] = {{24, 167, 167}, {30, 208, 126}, {12, 88, 246}, {1, 88, 246}, {13, 90, 244}};
    for (const auto& c : cases) {
        const ProductColumnWidths widths = ProductColumnWidthsOf(c.length);
        EXPECT_EQ(widths.number, c.number) << c.length;
        EXPECT_EQ(widths.name, c.name) << c.length;
    }
}

// The lookup comes after the subsystem's set-up, and no window is created.
TEST(SalespersonCommissionMenu, TheMenuOpensTheReport) {
    InitReportsSubsystem();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIR3Myyjaprov), nullptr);
}

} // namespace
} // namespace salesperson_commission_window
} // namespace orvel
