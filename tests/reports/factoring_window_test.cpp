/*
 * Drives the factoring list window through its whole life against a temporary database, with
 * printing captured instead of sent to a printer. The fixture writes the settings, a number
 * series, one customer and the receivables. The main test then works on one window in a fixed
 * order, where the later steps rely on what the earlier ones left behind: refused export, build,
 * row selection, transfer, preview and export, refused second transfer, removal of the mark. A
 * shorter test checks that the window can be found for the menu.
 */
#include "reports/sales/factoring_window.h"

#include "core/date_helpers.h"
#include "core/settings_values.h"
#include "data/parties/party_business.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/session.h"
#include "platform/print/outputs.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "reports/framework/report_grid_footer.h"
#include "reports/reports_subsystem.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/list_print/list_fixture.h"
#include "tests/reports/report_window_cells.h"
#include "tests/support/key_input.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"
#include "tests/support/temp_data_dir.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <memory>

namespace orvel {
namespace {

int FactoringListDay(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// Four receivables of March 2025 for one customer: two debit invoices, a
// cash invoice and an intra-EU one, with the LA01 contract set.
class FactoringWindowTest : public test::OlderFamilyTest {
protected:
    // Members are built before this body runs, so bank and the store already have their paths when
    // the settings take them. The provider lambda holds this and is usable only while the fixture
    // lives.
    FactoringWindowTest() {
        GetSession();
        SetDefaultDatabaseProvider([this] { return &store.database; });
        SettingsValues& s = Settings();
        s.CompanyName = QStringLiteral("Testiyhtiö Oy");
        s.CompanyBusinessId = QStringLiteral("1234567-8");
        s.FactoringApplicationId = QStringLiteral("LA01");
        s.FactoringContractNo = QStringLiteral("12345");
        s.FactoringCompanyCode = QStringLiteral("RY");
        s.FactoringContractId = QStringLiteral("ABC");
        s.BankFileDirectory1 = bank.path();
        s.WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(s.WorkDirectory);
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());

        // The series starts at 7, and the transfer takes that value: the test later reads "7" in
        // ViewSiirtoluettelo and finds the file 000007.FE, the same number padded to six digits.
        TDB3Numesarj series(&database(), true);
        DO3Numesarj row;
        row.RecordId = 19;
        row.SELITE = QStringLiteral("Factoring");
        row.LUKUARVO = 7;
        row.MAXARVO = 999999;
        EXPECT_EQ(series.AppendObject(&row), 0);

        // The customer is saved before the invoices because the key rows below take their
        // LaskuasID from its RecordId. The pointer c is used until the end of the loop, so
        // business has to stay in scope that long.
        CBUS3Asiakas business(std::make_unique<TDB3Asiakas>(&database(), true));
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = QStringLiteral("RAUTAKAUPPA OY");
        c->ASIAKASNO = 501;
        c->SetNamesAndAddress(QStringLiteral("Rautakauppa Oy"), "", "", QStringLiteral("Tehdaskatu 5"),
                              QStringLiteral("33100 Tampere"), "", "");
        EXPECT_EQ(business.Save(1), 0);

        // The paid table is made ready but gets no row here, so the four documents are all open
        // receivables.
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynsaat open(db(), false);
        Ready(open);
        TDB1AMyynmaks paid(db(), false);
        Ready(paid);
        // A kind of 1 marks the cash invoice and a type of 1 the intra-EU one. Only the two
        // documents with 0 in both are listed, so the expected total is 124.5 + 75.5 = 200.00.
        struct Document {
            int list, number, kind, type;
            double total;
        };
        const Document documents[] = {
            {9001, 1001, 0, 0, 124.5}, {9002, 1002, 1, 0, 20.0}, {9003, 1003, 0, 1, 30.0}, {9004, 1004, 0, 0, 75.5}};
        for (const Document& d : documents) {
            COB1Myyntila header;
            header.Myyntilista = d.list;
            header.Laskunumero = d.number;
            header.Laskupaiva = FactoringListDay(2025, 3, 10);
            header.Nettopaiva = FactoringListDay(2025, 3, 24);
            header.Toimpaiva = FactoringListDay(2025, 3, 7);
            header.Laskuasnum = 501;
            header.Laskunimi = QStringLiteral("Rautakauppa Oy");
            header.Tilausyht = d.total;
            header.Valuutta = QStringLiteral("EUR");
            // With EUR as the currency and FimPerEur as the rate, the totals come out in the list
            // as they were entered, 75.5 as 75.50.
            header.Laskutuskurssi = FimPerEur;
            EXPECT_EQ(headers.AppendObject(&header), 0);
            COB1Myynkeyt key;
            // Header and key row carry the same list number, invoice number and invoice date, so
            // the two describe one document.
            key.Lista = d.list;
            key.Lasku = d.number;
            key.Laskupaiva = header.Laskupaiva;
            key.LaskuasID = c->RecordId;
            key.Laskulaji = static_cast<std::int16_t>(d.kind);
            key.Laskutyyppi = static_cast<std::int16_t>(d.type);
            key.Pankkiviite = QStringLiteral("0000%1").arg(d.number);
            EXPECT_EQ(open.AppendObject(&key), 0);
        }
    }
    // The earlier print factory goes back in place, so a later test does not print through the one
    // installed here.
    ~FactoringWindowTest() override {
        InstallGridPrintFactory(std::move(previousFactory_));
        FreeSession();
    }

    static QStringList Column(TVEK3Rapoform& window, int column) { return test::GridColumnCells(window, column); }

    test::TempDataDir bank;
    // Catches what the window prints. The test reads the kind of the last call and the document
    // from it.
    OutputScope printed;

private:
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(FactoringWindowTest, SelectedInvoicesAreTransferredPrintedAndTheirMarksRemoved) {
    TUIR3Factoring list(nullptr, db());
    EXPECT_EQ(list.TableForm->TableName, "RAP109");
    EXPECT_EQ(list.windowTitle(), "Factoring aineisto ");
    EXPECT_EQ(list.MenuTKrfl->text(), "Muodosta &KRFL aineisto");
    EXPECT_EQ(list.MenuMPoistaFE->text(), "&Poista FE merkintä");
    EXPECT_EQ(list.MenuMuokkaa->title(), "&Muokkaa");
    QStringList choose;
    for (QAction* action : list.MenuValitse->actions())
        choose << action->text();
    EXPECT_EQ(choose, (QStringList{"&Aikavälillä", "", "&Valitse", "V&alitse kaikki", "&Poista valinta",
                                   "P&oista kaikki valinnat"}));
    EXPECT_FALSE(list.MenuVValkaikki->isEnabled());

    // Printing before a transfer is refused.
    list.MenuTSahkoinen->setEnabled(true);
    // An action that is disabled ignores trigger(), so the command is enabled by hand above to
    // reach the window's own refusal.
    list.MenuTSahkoinen->trigger();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Siirtotiedosto muodostettava ennen tulostusta !!!"});
    // Emptied so that the later count of 0 speaks for the transfer alone.
    presenter.clear();

    list.DateFrom = FactoringListDay(2025, 3, 1);
    list.DateTo = FactoringListDay(2025, 3, 31);
    list.ShowCriteria();
    EXPECT_EQ(list.windowTitle(), "Factoring aineisto  1.3.2025 - 31.3.2025");
    list.show();
    list.MenuTMuodosta->trigger();
    ASSERT_TRUE(list.GridForm->isVisible());
    // Neither the cash nor the intra-EU invoice is listed.
    EXPECT_EQ(Column(list, 0), (QStringList{"1001", "1004"}));
    EXPECT_EQ(list.GridFooter->CellText(0), "Yhteensä");
    EXPECT_EQ(list.GridFooter->CellText(4), "200.00");
    EXPECT_TRUE(list.MenuVValkaikki->isEnabled());

    // The second row selected with the space key.
    list.GridForm->DBGrid->setCurrentIndex(list.GridForm->source()->index(1, 0));
    // Space works on the current row, which the line above set to row 1, invoice 1004. Row 0 must
    // stay unselected.
    test::PressKey(list.GridForm->DBGrid, Qt::Key_Space);
    EXPECT_TRUE(list.GridForm->IsRowSelected(1));
    EXPECT_FALSE(list.GridForm->IsRowSelected(0));
    // The transfer narrows the list to what was sent. Invoice 1004 remains with an X in column 7,
    // the footer falls from 200.00 to 75.50 and the selection is cleared.
    list.MenuTKrfl->trigger();
    EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
    EXPECT_EQ(list.ViewSiirtoluettelo->text(), "7");
    EXPECT_EQ(Column(list, 0), QStringList{"1004"});
    EXPECT_EQ(Column(list, 7), QStringList{"X"});
    EXPECT_EQ(list.GridFooter->CellText(4), "75.50");
    EXPECT_FALSE(list.GridForm->IsRowSelected(0));
    EXPECT_TRUE(QFileInfo::exists(bank.filePath(QStringLiteral("000007.FE"))));

    list.MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    const QString pdf = store.path() + QStringLiteral("/siirtoluettelo.pdf");
    WritePdf(printed.output.document, pdf);
    const QStringList pages = PdfPagesText(pdf);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_TRUE(pages.front().contains(QStringLiteral("Siirtoluettelonumero : 7"))) << pages.front().toStdString();
    // The pattern does not cross a line break, so the total has to stand on the same printed line
    // as its caption.
    EXPECT_TRUE(pages.front().contains(QRegularExpression("Yhteensä[^\\n]*75\\.50"))) << pages.front().toStdString();
    // The same command that was refused at the start now writes the workbook, because a transfer
    // has been made.
    list.MenuTSahkoinen->trigger();
    EXPECT_TRUE(QFileInfo::exists(Settings().WorkDirectory + QStringLiteral("/Factoringaineisto.xlsx")));

    // Sending it again is refused: the list stays, and no transfer list is at hand any more.
    list.MenuVValkaikki->trigger();
    // The first transfer cleared the selection, hence the select-all just before. The refusal
    // names the invoice and empties the transfer list number, while the X from the first transfer
    // stays.
    list.MenuTKrfl->trigger();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{"Lasku siirretty jo toisella siirtotiedostolla !!!\nLasku 1004"});
    EXPECT_EQ(list.ViewSiirtoluettelo->text(), "");
    EXPECT_EQ(Column(list, 7), QStringList{"X"});

    // Removing the mark keeps the invoice in the list and blanks column 7.
    list.MenuMPoistaFE->trigger();
    EXPECT_EQ(Column(list, 0), QStringList{"1004"});
    EXPECT_EQ(Column(list, 7), QStringList{""});
}

// The lookup gives a null pointer for a window that is not registered, so the subsystem is
// initialised first.
TEST_F(FactoringWindowTest, TheMenuOpensTheFactoringList) {
    InitReportsSubsystem();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIR3Factoring), nullptr);
}

} // namespace
} // namespace orvel
