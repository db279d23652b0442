/*
 * Exercises the report window base class in two ways: with a subclass that overrides its hooks by
 * hand, and with windows made from a declaration plus a table module. In both, dates, picks and
 * group ranges are set first, a build writes the shared sales fixture into a work table, and the
 * grid, footer, print and spreadsheet are then read back as a user would see them. The two kinds
 * filter differently: the hand-made report stores every sale and hides rows by condition, while
 * the declared one's module skips sales outside the period as it builds. Message boxes, modal
 * prompts and printer output are captured by the fixtures, so each test must arrange its answers
 * before it triggers an action.
 */
#include "reports/framework/report_window.h"

#include "core/date_helpers.h"
#include "core/format_masks.h"
#include "core/settings_values.h"
#include "data/reports/report_work_table.h"
#include "platform/print/outputs.h"
#include "platform/sheet/sheet_reader.h"
#include "platform/store/store_error.h"
#include "platform/ui/calendar_date_edit.h"
#include "reports/framework/report_grid_footer.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/grid_print.h"
#include "tests/list_print/list_fixture.h"
#include "tests/support/pdf_text.h"
#include "tests/support/qt_print.h"
#include "tests/support/register_window_fixture.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <stdexcept>
#include <variant>
#include <vector>

namespace orvel {
namespace {

int DayOf(int y, int m, int d) {
    return DateToDayNumber(QDate(y, m, d));
}

// One sales document of the fixture.
struct Sale {
    // The tests identify rows by this number, which the reports put in their LISTA column.
    int lista;
    int day;
    int group;
    QString customer;
    double sum;
    double margin;
};

// The dates sit on the edges of January 2024: 1003 falls on its last day, 1004 one day after it
// and 1005 one day before it, so an off-by-one in a period condition changes the rows. The sum
// 100.004 shows whether totals round each value to cents first, and 1003 is negative so that
// totals must also subtract. Expected totals throughout the tests are worked out from these
// numbers.
const std::vector<Sale>& Sales() {
    static const std::vector<Sale> sales = {
        {1001, DayOf(2024, 1, 3), 1, QStringLiteral("Alfa Oy"), 100.004, 20.0},
        {1002, DayOf(2024, 1, 15), 2, QStringLiteral("Beeta Ky"), 250.5, 50.25},
        {1003, DayOf(2024, 1, 31), 3, QStringLiteral("Gamma Ab"), -40.0, -8.0},
        {1004, DayOf(2024, 2, 1), 2, QStringLiteral("Delta Oy"), 999.0, 99.0},
        {1005, DayOf(2023, 12, 31), 1, QStringLiteral("Epsilon Oy"), 77.0, 7.0},
    };
    return sales;
}

// The least report that uses the base: its work table filled from the
// fixture, the period and a customer-group range as bound conditions, two
// totals in the footer, the print and the spreadsheet.
class SalesTestReport : public TVEK3Rapoform {
public:
    explicit SalesTestReport(QWidget* owner, int reportNumber = 46) : TVEK3Rapoform(owner) {
        // The report owns its table and gives the base class a plain pointer to it, so the table
        // has to be created and prepared before BindWorkTable. The name is claimed rather than
        // fixed because another open report may already hold the one for this number.
        TableForm = std::make_unique<TDR3Raportti>();
        TableForm->PrepareWorkTable(ClaimWorkTableName(reportNumber), 1);
        ReportTitle = QStringLiteral("Testiraportti : ");
        setWindowTitle(ReportTitle);
        BindWorkTable(TableForm.get());
        GridForm->setVisible(TableForm->Ready);
        TotalFlags = TotalLaskusumma | TotalSumma1;
        // These are column positions counted from one, with 0 for an unused slot: 4 and 5 are
        // Laskusumma and Katesumma, which have grid indexes 3 and 4. Reordering the columns in
        // ShowResults means changing these too.
        PrintTotals = {4, 5, 0, 0, 0, 0};
        ExportFileName = QStringLiteral("Testiraportti.xls");

        auto* label = new QLabel(QStringLiteral("Myynti aikavälillä"), PanelRapo);
        DateAlku = new QLineEdit(PanelRapo);
        DateAlku->setObjectName(QStringLiteral("DateAlku"));
        DateAlku->setEnabled(false);
        DateAlku->setFixedWidth(90);
        DateLoppu = new QLineEdit(PanelRapo);
        DateLoppu->setObjectName(QStringLiteral("DateLoppu"));
        DateLoppu->setEnabled(false);
        DateLoppu->setFixedWidth(90);
        PanelRapoLayout->addWidget(label);
        PanelRapoLayout->addWidget(DateAlku);
        PanelRapoLayout->addWidget(new QLabel(QStringLiteral("-"), PanelRapo));
        PanelRapoLayout->addWidget(DateLoppu);
        PanelRapoLayout->addStretch();
        MenuVAikavali = MenuValitse->addAction(QStringLiteral("&Aikavälillä"));
        MenuVAikavali->setObjectName(QStringLiteral("MenuVAikavali"));
        // The grid stays hidden until a build has made the table ready, so the first choice of a
        // period only sets the dates. Once results are on screen, a new choice rebuilds them at
        // once.
        connect(MenuVAikavali, &QAction::triggered, this, [this] {
            AskDateRange();
            if (GridForm->isVisible())
                MenuTMuodostaClick();
        });

        WindowId = reportNumber;
        InitWindow();
    }

    void ShowCriteria() override {
        // The title already ends in a space and another is added here, so the expected captions
        // have two spaces after the colon.
        setWindowTitle(ReportTitle + QStringLiteral(" ") + FormatDateRange(false));
        DateAlku->setText(FormatShortDate(DateFrom));
        DateLoppu->setText(FormatShortDate(DateTo));
    }
    void ShowResults() override {
        GridForm->setVisible(TableForm->Ready);
        // ShowResults runs again after later builds, so the columns are added only while there are
        // none; otherwise each build would append the same six again. Their order matters to the
        // tests, which read the document number from column 0 and the totals from columns 3 and 4.
        if (ColumnsBuilt == 0) {
            AddGridColumn(QStringLiteral("LISTA"), 0, QStringLiteral("Lista"), 50);
            AddGridColumn(QStringLiteral("LASKUPAIVA"), 1, QStringLiteral("Tilauspäivä"), 64);
            AddGridColumn(QStringLiteral("NIMI"), 1, QStringLiteral("Asiakas"), 217);
            AddGridColumn(QStringLiteral("LASKUSUMMA"), 0, QStringLiteral("Laskusumma"), 80, ColumnFormat::Fixed(2));
            AddGridColumn(QStringLiteral("SUMMA1"), 0, QStringLiteral("Katesumma"), 80, ColumnFormat::Fixed(2));
            AddGridColumn(QStringLiteral("LUKU1"), 0, QStringLiteral("Ryhmä"), 40);
        }
        if (TableForm->Ready)
            GridForm->DBGrid->setFocus();
    }
    void Build() { MenuTMuodostaClick(); }
    void Regroup() { ApplyGroupFilter(); }

    std::unique_ptr<TDR3Raportti> TableForm;
    QLineEdit* DateAlku;
    QLineEdit* DateLoppu;
    QAction* MenuVAikavali;
    int GroupFrom = 0;
    int GroupTo = 0;
    // Throws after this many rows of a build (-1: never).
    int FailAfter = -1;
    int Builds = 0;

protected:
    // Writes every sale whatever the period is, because RowFilter decides what is shown. That lets
    // a changed group range take effect without another build. It only appends, so emptying the
    // table between builds is left to the base class.
    void BuildReport() override {
        ++Builds;
        int written = 0;
        for (const Sale& sale : Sales()) {
            // The check comes before the append, so a value of 2 throws with exactly two rows
            // already in the table, and 0 throws before the first one. The value -1 can't match,
            // since the count starts at 0.
            if (written == FailAfter)
                throw std::runtime_error("lukuvirhe");
            DO3Raportti& row = *TableForm->RowBuffer;
            // One buffer serves every row, so it is cleared to keep values of the previous sale
            // out of the next.
            row.Clear();
            row.LISTA = sale.lista;
            row.LASKUPAIVA = sale.day;
            row.LUKU1 = sale.group;
            row.NIMI = sale.customer;
            row.LASKUSUMMA = sale.sum;
            row.SUMMA1 = sale.margin;
            row.VALUUTTA = QStringLiteral("EUR");
            TableForm->AppendObject(&row);
            ++written;
        }
        // Set after the loop, so a build that throws part-way does not mark the table as ready.
        TableForm->Ready = true;
    }
    // Joins the period and the group range into one condition that both the rows and the totals
    // follow. With GroupFrom 2 and a January period, 1001 fails the group part and 1004 the period
    // part, which leaves 1002 and 1003.
    ReportCondition RowFilter() const override {
        ReportCondition groups = FormatNumberRangeSql(GroupFrom, GroupTo);
        std::vector<store::FilterExpr> parts;
        // Elements of a braced list are const, so the loop takes each by value in order to move it
        // on. An open period or range gives an empty expression, which is dropped rather than
        // joined.
        for (store::FilterExpr part : {DateRangeCondition(QStringLiteral("LASKUPAIVA")), groups.condition}) {
            if (!part.IsEmpty())
                parts.push_back(std::move(part));
        }
        // Only the bound condition is replaced; the text keeps describing the group range alone.
        // With no parts at all the empty range is returned as it is, meaning no filter.
        if (!parts.empty())
            groups.condition = store::FilterExpr::And(std::move(parts));
        return groups;
    }
    // The label goes by position and the totals by field name, so a total stays under its own
    // column even if the columns move. Other columns get an empty text.
    QString GridFormDBGridDrawFooterCell(int column, const QString& field) override {
        if (column == 0)
            return QStringLiteral("Yhteensä");
        if (field == QStringLiteral("LASKUSUMMA"))
            return FormatDecimals(TableForm->TotalLaskusummaValue(), 2);
        if (field == QStringLiteral("SUMMA1"))
            return FormatDecimals(TableForm->TotalSumma(1), 2);
        return {};
    }
};

class ReportWindowTest : public test::RegisterWindowFixture {
protected:
    // Settings and the print factory are shared by the whole process, so they are reset and
    // replaced here and put back in the destructor, or one test would affect the next. The work
    // directory must exist before a spreadsheet is exported into it.
    ReportWindowTest() {
        ResetSettings();
        Settings().InvoicingName = QStringLiteral("Testi Oy");
        Settings().WorkDirectory = store.path() + QStringLiteral("/raportti");
        QDir().mkpath(Settings().WorkDirectory);
        previousFactory_ = InstallGridPrintFactory(MakeListPrintFactory());
    }
    ~ReportWindowTest() override {
        InstallGridPrintFactory(std::move(previousFactory_));
        ResetSettings();
    }

    // The window is shown before the build because a Qt child widget counts as visible only while
    // its parents are, and the tests ask whether the grid is visible. The caller gets ownership,
    // so a test can close the report early and see its table name released.
    std::unique_ptr<SalesTestReport> OpenBuilt(int from, int to) {
        auto report = std::make_unique<SalesTestReport>(nullptr);
        report->DateFrom = from;
        report->DateTo = to;
        report->ShowCriteria();
        report->show();
        report->Build();
        return report;
    }
    // Reads the grid's model rather than the table, so the result reflects the active filter. It
    // suits reports whose first column is LISTA.
    static std::vector<int> ShownLists(TVEK3Rapoform& report) {
        std::vector<int> lists;
        GridModel* model = report.GridForm->source();
        for (int row = 0; row < model->rowCount(); ++row)
            lists.push_back(model->data(model->index(row, 0)).toInt());
        return lists;
    }

    OutputScope printed;

private:
    std::unique_ptr<GridPrintFactory> previousFactory_;
};

TEST_F(ReportWindowTest, AFreshReportHasNothingToPrintAndNoSearch) {
    SalesTestReport report(nullptr);
    EXPECT_EQ(report.TableForm->TableName, "RAP46");
    EXPECT_EQ(report.windowTitle(), "Testiraportti : ");
    EXPECT_TRUE(report.MenuTSahkoinen->isVisible());
    for (QAction* print : {report.MenuTSahkoinen, report.MenuTTulosta, report.MenuTEsikat, report.TBTulosta})
        EXPECT_FALSE(print->isEnabled()) << print->objectName().toStdString();
    EXPECT_FALSE(report.TBHae->isVisible());
    EXPECT_FALSE(report.SeparatorB2->isVisible());
    EXPECT_FALSE(report.MenuHae->menuAction()->isVisible());
    EXPECT_TRUE(report.TBCustom1->isVisible());
    EXPECT_EQ(report.MenuTMuodosta->shortcut(), QKeySequence(Qt::Key_F2));
    const QList<QAction*> file = report.MenuTiedosto->actions();
    // The build command comes directly after the print command, and the electronic output follows
    // it with one entry in between.
    EXPECT_EQ(file.indexOf(report.MenuTMuodosta), file.indexOf(report.MenuTTulosta) + 1);
    EXPECT_EQ(file.indexOf(report.MenuTSahkoinen), file.indexOf(report.MenuTMuodosta) + 2);
    // The window has not been shown, so isVisible would be false whatever the grid's own state is;
    // isVisibleTo asks about the grid itself.
    EXPECT_FALSE(report.GridForm->isVisibleTo(&report));

    // Without a period "&Muodosta" builds nothing and says nothing.
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.Builds, 0);
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_FALSE(report.MenuTTulosta->isEnabled());
}

TEST_F(ReportWindowTest, TheCriteriaTextsFollowTheDatesAndRanges) {
    SalesTestReport report(nullptr);
    struct Case {
        int from;
        int to;
        QString withLabel;
        QString caption;
    };
    // A zero day number means that end is open. A period with only an end begins with \" - \",
    // which after the two spaces of the caption gives three spaces before the dash.
    const Case cases[] = {
        {0, 0, "", "Testiraportti :  "},
        {DayOf(2024, 1, 1), 0, "Aikavälillä : 1.1.2024 - ", "Testiraportti :  1.1.2024 - "},
        {0, DayOf(2024, 1, 31), "Aikavälillä :  - 31.1.2024", "Testiraportti :   - 31.1.2024"},
        {DayOf(2024, 1, 1), DayOf(2024, 1, 31), "Aikavälillä : 1.1.2024 - 31.1.2024",
         "Testiraportti :  1.1.2024 - 31.1.2024"},
    };
    for (const Case& c : cases) {
        report.DateFrom = c.from;
        report.DateTo = c.to;
        report.ShowCriteria();
        EXPECT_EQ(report.FormatDateRange(true), c.withLabel);
        EXPECT_EQ(report.windowTitle(), c.caption);
        // The conditional binds more loosely than the or, so this expects 1 when either end is set
        // and 0 when neither is.
        EXPECT_EQ(report.HasDateRange(), c.from != 0 || c.to != 0 ? 1 : 0);
    }
    // Zero leaves that side of the range open, so {3, 0} has a lower bound only and {0, 0} yields
    // no condition at all. Both bounds are inclusive.
    const std::tuple<int, int, const char*> ranges[] = {
        {0, 0, ""}, {3, 0, "(LUKU1 >= 3)"}, {0, 5, "(LUKU1 <= 5)"}, {10, 20, "(LUKU1 >= 10) AND (LUKU1 <= 20)"}};
    for (const auto& [from, to, text] : ranges) {
        const ReportCondition range = TVEK3Rapoform::FormatNumberRangeSql(from, to);
        EXPECT_EQ(range.text, QString::fromLatin1(text));
        EXPECT_EQ(range.IsEmpty(), from == 0 && to == 0);
    }
}

TEST_F(ReportWindowTest, ThePeriodPromptSetsTheDatesOnlyWhenAccepted) {
    SalesTestReport report(nullptr);
    report.show();
    // The answer is registered before the action is triggered, because the prompt is modal and the
    // trigger does not return until one of its buttons closes it. The cast relies on the next
    // modal being the period prompt.
    OnNextModal([](QWidget* modal) {
        auto* prompt = static_cast<TUIP3Aikavali*>(modal);
        SetFieldDayNumber(prompt->EditAlku, DayOf(2024, 1, 1));
        SetFieldDayNumber(prompt->EditLoppu, DayOf(2024, 1, 31));
        prompt->ButtonOk->click();
    });
    report.MenuVAikavali->trigger();
    EXPECT_EQ(report.DateFrom, DayOf(2024, 1, 1));
    EXPECT_EQ(report.DateTo, DayOf(2024, 1, 31));
    EXPECT_EQ(report.windowTitle(), "Testiraportti :  1.1.2024 - 31.1.2024");
    EXPECT_EQ(report.DateAlku->text(), "1.1.2024");
    EXPECT_EQ(report.Builds, 0) << "the first period choice only sets the dates";

    // Peruuta changes nothing, also when a field was emptied.
    OnNextModal([](QWidget* modal) {
        auto* prompt = static_cast<TUIP3Aikavali*>(modal);
        // The prompt opens with the dates already chosen, so reopening it does not lose the
        // earlier period.
        EXPECT_EQ(prompt->GetStartDate(), DayOf(2024, 1, 1));
        SetFieldDayNumber(prompt->EditAlku, 0);
        prompt->ButtonPer->click();
    });
    report.MenuVAikavali->trigger();
    EXPECT_EQ(report.DateFrom, DayOf(2024, 1, 1));
    EXPECT_EQ(report.windowTitle(), "Testiraportti :  1.1.2024 - 31.1.2024");
}

TEST_F(ReportWindowTest, TheOneDatePromptSetsOnlyTheStartDate) {
    SalesTestReport report(nullptr);
    // The end date is set beforehand so that a prompt which cleared or overwrote it would be
    // noticed in both the field and the caption.
    report.DateTo = DayOf(2024, 6, 30);
    OnNextModal([](QWidget* modal) {
        auto* prompt = static_cast<TUIP3Aikapaiva*>(modal);
        SetFieldDayNumber(prompt->EditPaiva, DayOf(2024, 6, 1));
        prompt->ButtonOk->click();
    });
    report.AskDate();
    EXPECT_EQ(report.DateFrom, DayOf(2024, 6, 1));
    EXPECT_EQ(report.DateTo, DayOf(2024, 6, 30));
    EXPECT_EQ(report.windowTitle(), "Testiraportti :  1.6.2024 - 30.6.2024");
}

TEST_F(ReportWindowTest, ABuildShowsTheFilteredRowsWithTotalsAndEnablesPrinting) {
    auto report = OpenBuilt(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
    EXPECT_TRUE(report->GridForm->isVisible());
    // The period includes both its ends: 1003 on 31 January is shown, while 1005 on 31 December
    // and 1004 on 1 February are not.
    EXPECT_EQ(ShownLists(*report), (std::vector<int>{1001, 1002, 1003}));
    EXPECT_EQ(report->GridFooter->CellText(0), "Yhteensä");
    EXPECT_EQ(report->GridFooter->CellText(3), "310.50"); // 100.00 + 250.50 - 40.00, cents first
    // The margins of the rows shown: 20.00 + 50.25 - 8.00.
    EXPECT_EQ(report->GridFooter->CellText(4), "62.25");
    EXPECT_EQ(report->GridFooter->CellText(2), "");
    for (QAction* print : {report->MenuTSahkoinen, report->MenuTTulosta, report->MenuTEsikat, report->TBTulosta})
        EXPECT_TRUE(print->isEnabled()) << print->objectName().toStdString();

    // A group range filters and totals again without a rebuild.
    report->GroupFrom = 2;
    report->Regroup();
    EXPECT_EQ(ShownLists(*report), (std::vector<int>{1002, 1003}));
    // Without 1001 the sum is 250.50 - 40.00, so the footer follows the rows on screen and not the
    // whole work table.
    EXPECT_EQ(report->GridFooter->CellText(3), "210.50");
    EXPECT_EQ(report->Builds, 1);

    // Building again gives the same rows and totals; activating re-reads nothing.
    report->Build();
    report->Build();
    EXPECT_EQ(ShownLists(*report), (std::vector<int>{1002, 1003}));
    EXPECT_EQ(report->GridFooter->CellText(3), "210.50");
    EXPECT_EQ(report->RefreshList(), 1);

    // A period with no rows disables printing again.
    report->DateFrom = DayOf(2025, 1, 1);
    report->DateTo = 0;
    report->Build();
    EXPECT_TRUE(ShownLists(*report).empty());
    EXPECT_FALSE(report->MenuTTulosta->isEnabled());
    EXPECT_FALSE(report->MenuTSahkoinen->isEnabled());
}

TEST_F(ReportWindowTest, ABuildAfterAFailedOneGivesTheRowsOfAFirstBuild) {
    auto report = std::make_unique<SalesTestReport>(nullptr);
    report->DateFrom = DayOf(2024, 1, 1);
    report->show();
    // Two rows are already written when the build throws, so the checks below can tell an emptied
    // table from one that was merely left alone.
    report->FailAfter = 2;
    report->Build();
    ASSERT_EQ(presenter.count(), 1);
    // The message is a fixed first line followed by the text of the exception on a line of its
    // own.
    EXPECT_EQ(presenter.last().text, "Raportin muodostus epäonnistui.\nlukuvirhe");
    EXPECT_EQ(report->TableForm->Ready, 0);
    EXPECT_EQ(report->GridForm->source()->rowCount(), 0) << "the grid follows the emptied table";

    report->FailAfter = -1;
    report->Build();
    // Rows left from the failed build would show 1001 and 1002 twice. The period has no end here,
    // so 1004 belongs too and the sum is 100.00 + 250.50 - 40.00 + 999.00.
    EXPECT_EQ(ShownLists(*report), (std::vector<int>{1001, 1002, 1003, 1004}));
    EXPECT_EQ(report->GridFooter->CellText(3), "1309.50");
}

TEST_F(ReportWindowTest, TwoReportsOpenAtOnceNeverShareAWorkTable) {
    auto first = OpenBuilt(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
    // Read before the next two windows are made, since each of them takes a number from it. The
    // second wants 46, which is in use, and the third passes 0, which names no fixed table, so
    // they get counter + 1 and counter + 2 in the order they are constructed.
    const int counter = GetSession()->ReportCounter;
    SalesTestReport second(nullptr);
    SalesTestReport third(nullptr, 0);
    EXPECT_EQ(first->TableForm->TableName, "RAP46");
    EXPECT_EQ(second.TableForm->TableName, QStringLiteral("RAP%1").arg(counter + 1));
    EXPECT_EQ(third.TableForm->TableName, QStringLiteral("RAP%1").arg(counter + 2));
    EXPECT_EQ(ShownLists(*first).size(), 3u) << "preparing another report's table left this one alone";
    EXPECT_TRUE(second.IsEmpty());

    // Once the first is gone its name is free again.
    first.reset();
    SalesTestReport fourth(nullptr);
    EXPECT_EQ(fourth.TableForm->TableName, "RAP46");
}

TEST_F(ReportWindowTest, ASecondRunningCopyHasWorkTablesOfItsOwn) {
    auto report = OpenBuilt(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
    // Another copy of the program: its own connection to the same data set.
    TVEK3Database other;
    other.Connect(store.path(), store.path() + QStringLiteral("/work"));
    TDR3Raportti theirs(&other);
    // Both copies ask for the same table name over the same store. If the name led to one shared
    // table, preparing it here would wipe the open report's rows, or this copy would see them.
    theirs.PrepareWorkTable(QStringLiteral("RAP46"), 1);
    theirs.OpenTable();
    EXPECT_TRUE(theirs.VEKTable.IsEmpty());
    DO3Raportti row;
    row.LISTA = 9999;
    ASSERT_EQ(theirs.AppendObject(&row), 0);
    report->Build();
    EXPECT_EQ(ShownLists(*report), (std::vector<int>{1001, 1002, 1003}));
}

TEST_F(ReportWindowTest, PrintingWritesTheRowsTotalsAndPeriodToThePdf) {
    auto report = OpenBuilt(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
    report->MenuTEsikat->trigger();
    ASSERT_EQ(printed.output.lastCall, "preview");
    report->TBTulosta->trigger();
    ASSERT_EQ(printed.output.lastCall, "print");

    const QString path = store.path() + QStringLiteral("/raportti.pdf");
    // Rendered from the document of the latest output, here the direct print and not the preview
    // before it.
    WritePdf(printed.output.document, path);
    const QStringList pages = PdfPagesText(path);
    ASSERT_EQ(pages.size(), 1);
    const QString& page = pages.front();
    EXPECT_TRUE(page.contains("Testi Oy"));
    EXPECT_TRUE(page.contains(QRegularExpression("Testiraportti : +1\\.1\\.2024 - 31\\.1\\.2024")));
    EXPECT_TRUE(page.contains("Aikavälillä : 1.1.2024 - 31.1.2024"));
    EXPECT_TRUE(page.contains(QRegularExpression("Lista +Tilauspäivä +Asiakas +Laskusumma +Katesumma +Ryhmä")));
    // Spacing between columns depends on the layout, so the patterns accept any run of spaces. Row
    // amounts are printed with a decimal comma, whereas the footer totals further down keep the
    // point of the footer's own text.
    EXPECT_TRUE(page.contains(QRegularExpression("1002 +15\\.1\\.2024 +Beeta Ky +250,50 +50,25 +2")));
    EXPECT_TRUE(page.contains(QRegularExpression("1003 +31\\.1\\.2024 +Gamma Ab +-40,00 +-8,00 +3")));
    EXPECT_FALSE(page.contains("Delta Oy"));
    // The excluded line break keeps the label and both totals on one printed line, so totals that
    // slipped to another row would fail.
    EXPECT_TRUE(page.contains(QRegularExpression("Yhteensä[^\\n]*310\\.50 +62\\.25")));
}

TEST_F(ReportWindowTest, TheSpreadsheetHoldsTheSameRowsAndTotals) {
    auto report = OpenBuilt(DayOf(2024, 1, 1), DayOf(2024, 1, 31));
    report->MenuTSahkoinen->trigger();
    // The report names its export with the ending .xls, but the file written is an .xlsx workbook
    // in the work directory.
    const QString path = Settings().WorkDirectory + QStringLiteral("/Testiraportti.xlsx");
    ASSERT_TRUE(QFileInfo::exists(path));
    const Workbook book = ReadXlsx(path);
    ASSERT_EQ(book.sheets.size(), 1u);
    const Sheet& sheet = book.sheets.front();
    // One caption row, three sales and one totals row. Sheet rows count from 0, so the sales are
    // rows 1 to 3 and the totals row 4.
    ASSERT_EQ(sheet.RowCount(), 5);
    const QStringList captions = {"Lista", "Tilauspäivä", "Asiakas", "Laskusumma", "Katesumma", "Ryhmä"};
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(sheet.Cell(0, c).text, captions[c]);
    EXPECT_EQ(sheet.Cell(1, 0), SheetCell::Number(1001));
    EXPECT_EQ(sheet.Cell(1, 1).AsDate(), QDate(2024, 1, 3));
    EXPECT_EQ(sheet.Cell(1, 2), SheetCell::Text("Alfa Oy"));
    EXPECT_EQ(sheet.Cell(2, 3), SheetCell::Number(250.5));
    EXPECT_EQ(sheet.Cell(3, 4), SheetCell::Number(-8));
    EXPECT_EQ(sheet.Cell(3, 5), SheetCell::Number(3));
    EXPECT_EQ(sheet.Cell(4, 0).text, "Yhteensä");
    // Compared as a number, so the rounding shows: adding the raw values would give 310.504
    // instead of 310.5.
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 3).number, 310.5);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 4).number, 62.25);
}

// The work table of the declared test report: the fixture's sales as its
// build writes them, or a failure after some rows.
class DeclaredTestTable : public TDR3Raportti {
public:
    // Clears the table and Ready before anything can fail, so each failing path leaves Ready at 0.
    // The criteria and the build count are stored first, which lets tests see what a failed build
    // was asked for. The group range is not applied here; it is left to the filter over the
    // written rows.
    void Build(const ReportCriteria& criteria) override {
        ++Builds;
        Seen = criteria;
        ClearWorkTable();
        Ready = false;
        int written = 0;
        for (const Sale& sale : Sales()) {
            // Counts rows written, not sales looked at, so sales outside the period do not bring
            // the failure closer.
            if (written == FailAfter) {
                if (Failure == BuildFailure::Swallowed)
                    return; // as a module that catches and logs its own failure: Ready stays 0
                try {
                    if (Failure == BuildFailure::Store)
                        throw store::StoreError(store::ErrorCode::IoError, QStringLiteral("disk I/O error"));
                    throw std::runtime_error("Myyntitilauksia ei voitu lukea");
                } catch (...) {
                    // The exception is really thrown and caught because std::current_exception has
                    // something to return only while a handler is active. Thrown and Store
                    // failures leave through the rethrow, so the window sees the exception itself.
                    if (Failure != BuildFailure::Kept)
                        throw;
                    // As a module that catches its failure and keeps its cause.
                    CaughtFailure = std::current_exception();
                    return;
                }
            }
            // Each bound applies only when it is set, and a sale on the bound itself is kept.
            if ((criteria.DateFrom != 0 && sale.day < criteria.DateFrom) ||
                (criteria.DateTo != 0 && sale.day > criteria.DateTo))
                continue;
            DO3Raportti& row = *RowBuffer;
            row.Clear();
            row.LISTA = sale.lista;
            row.LASKUPAIVA = sale.day;
            row.LUKU1 = sale.group;
            row.NIMI = sale.customer;
            row.LASKUSUMMA = sale.sum;
            row.SUMMA1 = sale.margin;
            row.SUMMA2 = sale.margin / 3.0; // an amount kept unrounded, as weights are
            AppendObject(&row);
            ++written;
        }
        Ready = true;
    }
    int Builds = 0;
    int FailAfter = -1;
    enum class BuildFailure { Thrown, Store, Swallowed, Kept };
    BuildFailure Failure = BuildFailure::Thrown;
    ReportCriteria Seen;
};

// Gives tests one complete declaration to vary: a period, customer groups and one staff pick,
// which is index 0 in SetPicked and PickField. Passing no columns selects the default set below.
ReportDeclaration TestDeclaration(std::vector<ReportColumn> columns) {
    using C = ReportColumn;
    ReportDeclaration declaration{
        .number = 47,
        .objectName = QStringLiteral("TUIR3Testi"),
        .title = QStringLiteral("Testiraportti : "),
        .helpContext = 1234,
        .exportFile = QStringLiteral("Testiraportti.xls"),
        .width = 0,
        .period = ReportPeriod{.label = QStringLiteral("Myynti aikavälillä"), .hint = QStringLiteral("Aikaväli")},
        .customerGroups = true,
        .picks = {ReportPick{.kind = PickerKind::Staff,
                             .label = QStringLiteral("Myyjä"),
                             .hint = QStringLiteral("Valitse myyjä"),
                             .menuText = QStringLiteral("&Myyjä"),
                             .shortcut = QKeySequence(Qt::Key_F6),
                             .fieldName = QStringLiteral("EditMyyja"),
                             .fieldWidth = 120,
                             .idField = QStringLiteral("HENKKUNTAID"),
                             .textField = QStringLiteral("TUNNUS")}},
        .columns = std::move(columns),
    };
    // The defaults mix the column options on purpose: Laskusumma has both a footer total and a
    // printed one, Katesumma is only printed, and Kate/3 has only a footer total.
    if (declaration.columns.empty()) {
        declaration.columns = {
            C::Right("LISTA", "Lista", 50),
            C::Left("NIMI", "Asiakas", 217),
            C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print(),
            C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Print(),
            C::Right("SUMMA2", "Kate/3", 80).Fixed(2).Total(TotalRounding::Unrounded, 3),
            C::Right("LUKU1", "Ryhmä", 40),
        };
    }
    return declaration;
}

// A report made of its declaration alone, as a report window of the usual kind is.
class DeclaredTestReport : public TVEK3Rapoform {
public:
    explicit DeclaredTestReport(ReportDeclaration declaration = TestDeclaration({})) : TVEK3Rapoform(nullptr) {
        // The table is handed over to the base class, and the pointer kept here is for looking at
        // it, so it must not be deleted.
        TableForm = DeclareReport(declaration, std::make_unique<DeclaredTestTable>());
    }
    using TVEK3Rapoform::CanBuild;
    using TVEK3Rapoform::GroupRangeChanged;
    using TVEK3Rapoform::MenuTMuodostaClick;
    DeclaredTestTable* TableForm;
};

TEST_F(ReportWindowTest, ADeclarationMakesTheCriteriaCaptionColumnsFooterAndPrintedTotals) {
    DeclaredTestReport report;
    EXPECT_EQ(report.objectName(), "TUIR3Testi");
    EXPECT_EQ(report.TableForm->TableName, "RAP47");
    EXPECT_EQ(report.WindowId, 47);
    EXPECT_EQ(report.HelpContext, 1234);
    EXPECT_EQ(report.ExportFileName, "Testiraportti.xls");
    QStringList commands;
    for (QAction* action : report.MenuValitse->actions())
        commands << (action->isSeparator() ? QStringLiteral("-") : action->text());
    EXPECT_EQ(commands, (QStringList{"A&siakasryhmät", "-", "&Aikavälillä", "&Myyjä"}));
    // The button and the menu action get their object names from the pick's field name, EditMyyja,
    // with SB and MenuV put in front.
    ASSERT_NE(report.findChild<QToolButton*>(QStringLiteral("SBEditMyyja")), nullptr);
    EXPECT_EQ(report.findChild<QToolButton*>(QStringLiteral("SBEditMyyja"))->toolTip(), "Valitse myyjä");
    EXPECT_EQ(report.findChild<QAction*>(QStringLiteral("MenuVEditMyyja"))->shortcut(), QKeySequence(Qt::Key_F6));

    // Without the pick nothing is built and nothing is said.
    report.DateFrom = DayOf(2024, 1, 1);
    report.DateTo = DayOf(2024, 1, 31);
    report.ShowCriteria();
    EXPECT_EQ(report.windowTitle(), "Testiraportti :  1.1.2024 - 31.1.2024");
    report.show();
    // The period is complete at this point, so the missing pick alone is what stops the build.
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.TableForm->Builds, 0);
    EXPECT_EQ(presenter.count(), 0);

    report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
    EXPECT_EQ(report.PickField(0)->text(), "MYY");
    EXPECT_EQ(report.TableForm->Builds, 0) << "a pick rebuilds only a shown report";
    report.SetGroupRange(2, 0);
    report.MenuTMuodosta->trigger();
    ASSERT_EQ(report.TableForm->Builds, 1);
    EXPECT_EQ(report.TableForm->Seen.Picks.at(0).id, 7);
    EXPECT_EQ(report.TableForm->Seen.GroupFrom, 2);
    EXPECT_EQ(ShownLists(report), (std::vector<int>{1002, 1003}));

    QStringList captions;
    for (const GridColumn& column : report.GridForm->source()->Columns())
        captions << column.caption;
    EXPECT_EQ(captions, (QStringList{"Lista", "Asiakas", "Laskusumma", "Katesumma", "Kate/3", "Ryhmä"}));
    // Rounding each value to cents first would make the Kate/3 total 16.75 - 2.67 = 14.080, so the
    // third decimal tells the two ways of adding apart.
    QStringList footer;
    for (int column = 0; column < 6; ++column)
        footer << report.GridFooter->CellText(column);
    // 250.50 - 40.00; 50.25/3 - 8/3 = 14.083... kept unrounded, shown with 3 decimals.
    EXPECT_EQ(footer, (QStringList{"Yhteensä", "", "210.50", "", "14.083", ""}));
    // Positions count from one. Katesumma is included although its footer cell is empty, and
    // Kate/3 is left out although it has a footer total.
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{3, 4, 0, 0, 0, 0}));

    // A new pick while the report is shown rebuilds it at once.
    report.SetPicked(0, PickedParty{8, QStringLiteral("MUU")});
    EXPECT_EQ(report.TableForm->Builds, 2);
    EXPECT_EQ(report.TableForm->Seen.Picks.at(0).id, 8);
}

TEST_F(ReportWindowTest, PrintedTotalsFollowTheirColumnsByName) {
    using C = ReportColumn;
    // The printed columns are moved to the first and last places, so totals tied to fixed
    // positions would land under the wrong captions.
    DeclaredTestReport report(TestDeclaration({
        C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total().Print(),
        C::Right("LISTA", "Lista", 50),
        C::Left("NIMI", "Asiakas", 217),
        C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total().Print(),
    }));
    report.DateFrom = DayOf(2024, 1, 1);
    report.DateTo = DayOf(2024, 1, 31);
    report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
    report.show();
    report.MenuTMuodosta->trigger();
    EXPECT_EQ(report.PrintTotalColumns(), (std::array<int, 6>{1, 4, 0, 0, 0, 0}));
    // In the grid the label keeps the first cell even though that column has a total; the
    // spreadsheet below treats the same cell differently.
    EXPECT_EQ(report.GridFooter->CellText(0), "Yhteensä");
    EXPECT_EQ(report.GridFooter->CellText(3), "310.50");

    report.MenuTSahkoinen->trigger();
    const Workbook book = ReadXlsx(Settings().WorkDirectory + QStringLiteral("/Testiraportti.xlsx"));
    const Sheet& sheet = book.sheets.front();
    ASSERT_EQ(sheet.RowCount(), 5);
    // The total under the first column takes the place of "Yhteensä" there.
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 0).number, 62.25);
    EXPECT_DOUBLE_EQ(sheet.Cell(4, 3).number, 310.5);
}

// A total rounded to cents first adds each row's value at cents; its footer
// shows more decimals than that, so a total of the unrounded values would show.
TEST_F(ReportWindowTest, ACentsFirstTotalAddsEveryValueRoundedToCents) {
    using C = ReportColumn;
    DeclaredTestReport report(TestDeclaration({
        C::Left("NIMI", "Asiakas", 217),
        C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total(TotalRounding::CentsFirst, 3),
        C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total(TotalRounding::Unrounded, 3),
    }));
    report.DateFrom = DayOf(2024, 1, 1);
    report.DateTo = DayOf(2024, 1, 31);
    report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
    report.show();
    report.MenuTMuodosta->trigger();
    // 100.004 counts as 100.00: 100.00 + 250.50 - 40.00.
    EXPECT_EQ(report.GridFooter->CellText(1), "310.500");
    EXPECT_EQ(report.GridFooter->CellText(2), "62.250");
}

TEST_F(ReportWindowTest, TheCaptionTakesTheDeclaredFormAndThePeriodFieldsAlwaysShowTheDates) {
    struct Case {
        ReportCaption form;
        const char* caption;
    };
    const Case cases[] = {
        {ReportCaption::Period, "Testiraportti :  1.1.2024 - 31.1.2024"},
        {ReportCaption::LabelledPeriod, "Testiraportti : Aikavälillä : 1.1.2024 - 31.1.2024"},
        {ReportCaption::Title, "Testiraportti : "},
        {ReportCaption::Pick, "Testiraportti : MYY"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ReportDeclaration declaration = TestDeclaration({});
        declaration.caption = c.form;
        DeclaredTestReport report(declaration);
        report.DateFrom = DayOf(2024, 1, 1);
        report.DateTo = DayOf(2024, 1, 31);
        // The dates were assigned straight to the fields, which updates no text by itself. Setting
        // the pick refreshes the caption and the period fields, so it has to come after the dates.
        report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
        EXPECT_EQ(report.windowTitle(), QString::fromUtf8(c.caption));
        EXPECT_EQ(report.DateAlku->text(), "1.1.2024");
        EXPECT_EQ(report.DateLoppu->text(), "31.1.2024");
        EXPECT_EQ(report.PickField(0)->text(), "MYY");
    }
}

TEST_F(ReportWindowTest, TheTwoAjalleFormsDifferOnlyWithoutAStartDate) {
    struct Case {
        ReportCaption form;
        int from, to;
        const char* caption;
    };
    const int first = DayOf(2024, 1, 1);
    const int last = DayOf(2024, 1, 31);
    // With only an end date, ForPeriod leaves two spaces before the dash and ForDates one. With no
    // dates at all both fall back to the bare title.
    const Case cases[] = {
        {ReportCaption::ForPeriod, first, last, "Testiraportti :  ajalle 1.1.2024 - 31.1.2024"},
        {ReportCaption::ForPeriod, first, 0, "Testiraportti :  ajalle 1.1.2024 - "},
        {ReportCaption::ForPeriod, 0, last, "Testiraportti :  ajalle  - 31.1.2024"},
        {ReportCaption::ForPeriod, 0, 0, "Testiraportti : "},
        {ReportCaption::ForDates, first, last, "Testiraportti :  ajalle 1.1.2024 - 31.1.2024"},
        {ReportCaption::ForDates, first, 0, "Testiraportti :  ajalle 1.1.2024 - "},
        {ReportCaption::ForDates, 0, last, "Testiraportti :  ajalle - 31.1.2024"},
        {ReportCaption::ForDates, 0, 0, "Testiraportti : "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        ReportDeclaration declaration = TestDeclaration({});
        declaration.caption = c.form;
        DeclaredTestReport report(declaration);
        report.DateFrom = c.from;
        report.DateTo = c.to;
        report.ShowCriteria();
        EXPECT_EQ(report.windowTitle(), QString::fromUtf8(c.caption));
    }
}

// A module that ends its builds in the order its window chooses.
class SortedTestTable : public DeclaredTestTable, public ChosenReportSort {
public:
    SortedTestTable() : ChosenReportSort(ReportSort::ByName) {}
    void Build(const ReportCriteria& criteria) override {
        // Recorded before the rows are written, so it shows the order known at the start of the
        // build rather than one handed over afterwards.
        BuiltWith = SortCode;
        DeclaredTestTable::Build(criteria);
    }
    int BuiltWith = 0;
};

class SortedTestReport : public TVEK3Rapoform {
public:
    SortedTestReport() : TVEK3Rapoform(nullptr) {
        TableForm = DeclareReport(TestDeclaration({}), std::make_unique<SortedTestTable>());
    }
    int SortCode() const override { return Chosen; }
    SortedTestTable* TableForm;
    // Differs from the module's own starting order, so a choice that was not passed on is noticed.
    int Chosen = ReportSort::Descending(ReportSort::ByInvoiceSum);
};

TEST_F(ReportWindowTest, TheWindowsSortChoiceReachesItsModuleBeforeEachBuildAndWhenHandedOver) {
    SortedTestReport report;
    EXPECT_EQ(report.TableForm->SortCode, ReportSort::ByName) << "nothing is handed over before it is asked for";
    report.DateFrom = DayOf(2024, 1, 1);
    report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_EQ(report.TableForm->Builds, 1);
    EXPECT_EQ(report.TableForm->BuiltWith, ReportSort::Descending(ReportSort::ByInvoiceSum));

    // Changing the choice does not reach the module by itself; PassSortCode carries it over.
    report.Chosen = ReportSort::ByDate;
    report.PassSortCode();
    EXPECT_EQ(report.TableForm->SortCode, ReportSort::ByDate);
    EXPECT_EQ(report.TableForm->Builds, 1) << "handing the order over builds nothing";
}

TEST_F(ReportWindowTest, DeclaredFooterFormulasFollowTheTotalsOfTheRowsShown) {
    using C = ReportColumn;
    // The percentage and change columns name the fields they are worked out from, so their footers
    // ignore the values in their own column. SUMMA2 holds a third of the margin in each row, yet
    // its footer is SUMMA1 as a share of LASKUSUMMA.
    ReportDeclaration declaration = TestDeclaration({
        C::Right("LISTA", "Lista", 50),
        C::Right("LASKUSUMMA", "Laskusumma", 80).Fixed(2).Total(),
        C::Right("SUMMA1", "Katesumma", 80).Fixed(2).Total(),
        C::Right("SUMMA2", "Kate %", 40).Fixed(1).FooterPercent("SUMMA1", "LASKUSUMMA", 2),
        C::Right("SUMMA3", "Muutos %", 40).FooterChange("LASKUSUMMA", "SUMMA1", 1),
        C::Right("LUKU1", "Ryhmä", 40).FooterAverage(TotalRounding::Unrounded, 1),
    });
    declaration.footerLabel = QStringLiteral("Keskimäärin");
    DeclaredTestReport report(declaration);
    report.DateFrom = DayOf(2024, 1, 1);
    report.DateTo = DayOf(2024, 1, 31);
    report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
    report.show();
    report.MenuTMuodosta->trigger();
    ASSERT_EQ(ShownLists(report), (std::vector<int>{1001, 1002, 1003}));
    const auto footer = [&report] {
        QStringList cells;
        for (int column = 0; column < 6; ++column)
            cells << report.GridFooter->CellText(column);
        return cells;
    };
    struct Case {
        const char* what;
        std::int32_t groupFrom;
        QStringList cells;
    };
    // For groups 2 and up, rows 1002 and 1003 give 42.25 * 100 / 210.50 = 20.07, (210.50 - 42.25)
    // / 42.25 * 100 = 398.2 and (2 + 3) / 2 = 2.5. No sale has a group of 4 or more, so the last
    // case shows no rows.
    const Case cases[] = {
        // 100.00 + 250.50 - 40.00 (cents first) and 62.25: 62.25 * 100 / 310.50,
        // (310.50 - 62.25) / 62.25 * 100, groups (1 + 2 + 3) / 3.
        {"every row", 0, {"Keskimäärin", "310.50", "62.25", "20.05", "398.8", "2.0"}},
        {"groups 2 and up", 2, {"Keskimäärin", "210.50", "42.25", "20.07", "398.2", "2.5"}},
        // No row: the per cent of a zero whole is 0, a change of zeros is not
        // shown, an average of nothing is 0.
        {"no row", 4, {"Keskimäärin", "0.00", "0.00", "0.00", "", "0.0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        report.SetGroupRange(c.groupFrom, 0);
        // Setting the range only stores it; this call applies it to the rows and brings the footer
        // up to date.
        report.GroupRangeChanged();
        EXPECT_EQ(footer(), c.cells);
    }
}

TEST_F(ReportWindowTest, AFailedBuildIsToldInFinnishLoggedAndLeavesNothingHalfBuilt) {
    using F = DeclaredTestTable::BuildFailure;
    struct Case {
        F failure;
        QString text;
    };
    // A store error is told in the user text for its code and not with the message it was thrown
    // with. A swallowed failure leaves no cause to tell, so only the first line appears.
    const Case cases[] = {
        {F::Thrown, QStringLiteral("Raportin muodostus epäonnistui.\nMyyntitilauksia ei voitu lukea")},
        {F::Store,
         QStringLiteral("Raportin muodostus epäonnistui.\n") + store::ErrorUserText(store::ErrorCode::IoError)},
        // Caught by the module with its cause kept: told as a thrown one.
        {F::Kept, QStringLiteral("Raportin muodostus epäonnistui.\nMyyntitilauksia ei voitu lukea")},
        {F::Swallowed, QStringLiteral("Raportin muodostus epäonnistui.")},
    };
    for (const Case& c : cases) {
        DeclaredTestReport report;
        report.DateFrom = DayOf(2024, 1, 1);
        report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
        report.show();
        // A successful build comes first, so that the failing one has a visible grid, old rows and
        // enabled print commands to take away.
        report.MenuTMuodosta->trigger();
        ASSERT_TRUE(report.GridForm->isVisible());

        const int before = presenter.count();
        report.TableForm->FailAfter = 2;
        report.TableForm->Failure = c.failure;
        report.MenuTMuodosta->trigger();
        ASSERT_EQ(presenter.count(), before + 1);
        EXPECT_EQ(presenter.last().caption, "Virhe");
        EXPECT_EQ(presenter.last().text, c.text);
        EXPECT_EQ(report.TableForm->Ready, 0);
        EXPECT_FALSE(report.GridForm->isVisible());
        EXPECT_TRUE(report.IsEmpty()) << "no half-built rows stay to be printed";
        EXPECT_FALSE(report.MenuTTulosta->isEnabled());

        report.TableForm->FailAfter = -1;
        report.MenuTMuodosta->trigger();
        EXPECT_EQ(presenter.count(), before + 1);
        EXPECT_TRUE(report.GridForm->isVisible());
        // The period has no end, so 1004 is included: 100.00 + 250.50 - 40.00 + 999.00. Rows left
        // over from the failed build would raise the sum.
        EXPECT_EQ(report.GridFooter->CellText(2), "1309.50");
    }
}

// The point size of the first text of the printed document that reads text.
double PrintedPointSize(const PreparedDocument& document, const QString& text) {
    for (const PreparedPage& page : document.pages)
        for (const PreparedOp& op : page.ops)
            if (const auto* item = std::get_if<PreparedText>(&op); item != nullptr && item->text == text)
                return item->font.pointSizeF();
    return 0;
}

// A run over several parties prints each through the report's own print
// request, straight to the printer, and stops where the report cannot be
// built or its build failed.
TEST_F(ReportWindowTest, EachPartyIsPrintedByTheReportsOwnPrintUntilOneCannotBeBuilt) {
    ReportDeclaration declaration = TestDeclaration({});
    declaration.printFontSize = 7;
    DeclaredTestReport report(declaration);
    report.DateFrom = DayOf(2024, 1, 1);
    report.DateTo = DayOf(2024, 1, 31);
    report.SetPicked(0, PickedParty{7, QStringLiteral("MYY")});
    report.show();
    report.MenuTMuodosta->trigger();
    report.TBTulosta->trigger();
    ASSERT_EQ(printed.output.lastCall, "print");
    const double ownSize = PrintedPointSize(printed.output.document, QStringLiteral("Alfa Oy"));
    EXPECT_EQ(ownSize, 7.0);

    QStringList prints;
    printed.output.lastCall.clear();
    // Runs during each output, when the call name and the document are already recorded, so it can
    // note which party was picked and at what size it was printed. Looking after the run would
    // show just the last state.
    printed.output.duringOutput = [&] {
        prints << printed.output.lastCall + QLatin1Char(' ') + report.PickField(0)->text() + QLatin1Char(' ') +
                      QString::number(PrintedPointSize(printed.output.document, QStringLiteral("Alfa Oy")));
    };
    // The third party has id 0, which counts as no pick, so the report can't be built and the
    // fourth is not reached.
    const std::vector<PickedParty> parties{
        {8, QStringLiteral("MUU")}, {9, QStringLiteral("KOLMAS")}, {0, QString()}, {10, QStringLiteral("EI TULOSTU")}};
    report.PrintForEachPick(0, parties, GridPrintMode::Direct);
    EXPECT_EQ(prints, (QStringList{"print MUU 7", "print KOLMAS 7"})) << "no pick: the run ends";
    EXPECT_EQ(report.PickField(0)->text(), "");
    // The empty pick was put in the field but started no build, so the criteria last seen are
    // still those of the second party.
    EXPECT_EQ(report.TableForm->Seen.Picks.at(0).id, 9);

    // A build that fails says why once and ends the run.
    prints.clear();
    const int before = presenter.count();
    // The failure is switched on while the first party is being printed, so that print succeeds
    // and the build for the second party throws before writing a row.
    printed.output.duringOutput = [&] {
        prints << report.PickField(0)->text();
        report.TableForm->FailAfter = 0;
    };
    report.PrintForEachPick(0, {parties[0], parties[1], parties[3]}, GridPrintMode::Direct);
    EXPECT_EQ(prints, (QStringList{"MUU"}));
    EXPECT_EQ(presenter.count(), before + 1);
    // The run stops with the failing party still picked, and the third is not tried.
    EXPECT_EQ(report.PickField(0)->text(), "KOLMAS");
}

} // namespace
} // namespace orvel
