#include "finance/finance_subsystem.h"
#include "tests/shell/startup/startup_fixture.h"

#include "core/date_helpers.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_tables_staff.h"
#include "parties/customers/customer_ledger_hook.h"
#include "parties/mailing/picked_rows.h"
#include "parties/parties_subsystem.h"
#include "products/products_subsystem.h"
#include "registers/registers_subsystem.h"
#include "registers/settings_dialogs_registry.h"
#include "reports/framework/free_form_window.h"
#include "reports/framework/report_picks.h"
#include "reports/framework/report_window.h"
#include "reports/reports_subsystem.h"
#include "sales/stagelists/document_weight_hook.h"
#include "sales_windows/order_window/order_window_registration.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/main_menu_table.h"
#include "shell/menus/menu_window_registry.h"

#include <QAction>
#include <QApplication>
#include <QDate>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace new_data_set_reports {
namespace {

// The registered report windows that build nothing, and why. Each is still
// opened, and must then be as said: never ready, nothing shown.
const std::map<QString, QString> kNotBuilt = {
    {QStringLiteral("TUIR3Myynnelj"), QStringLiteral("holds its slot and lists nothing: no criteria, no build")},
    {QStringLiteral("TUIR3Myyntilkoht"), QStringLiteral("holds its slot and lists nothing: no criteria, no build")},
    {QStringLiteral("TUIR3Tuoteepakur"), QStringLiteral("asks a date and lists nothing: its build does nothing")},
};

// The report windows of the menu as the reports register them, by window id:
// the registry filled by the reports alone.
std::map<int, MenuWindowClass> RegisteredReportWindows() {
    MenuRegistrations others = SetMenuRegistrations({});
    InitReportsSubsystem();
    MenuRegistrations reports = SetMenuRegistrations(std::move(others));
    return std::move(reports.windows);
}

// The menu's command that opens the window id.
const MenuRow* CommandOpening(int windowId) {
    for (const MenuRow& row : MainMenuRows()) {
        if (row.kind == MenuRowKind::Item && row.command == CommandKind::Window && row.windowId == windowId)
            return &row;
    }
    return nullptr;
}

// The party a user picks first: the first row of the pick's picker list as
// the report reads an accepted pick; not made when the list is empty.
PickedParty FirstParty(QWidget* owner, const ReportPick& pick) {
    PickerRequest request;
    request.owner = owner;
    request.flag = pick.flag;
    QPointer<QWidget> picker = CreatePicker(pick.kind, request);
    PickedParty party;
    if (picker) {
        if (pick.open)
            pick.open(picker);
        party = ReadPick(pick, picker);
        ClosePicker(picker);
        QCoreApplication::processEvents();
    }
    return party;
}

class NewDataSetReports : public test::StartupFixture {
protected:
    void SetUp() override {
        InitRegistersSubsystem();
        RegisterSettingsDialogs();
        InitPartiesSubsystem();
        InitProductsSubsystem();
        RegisterSalesOrderWindows();
        InitSalesStageWindows();
        InitReportsSubsystem();
        InitFinanceSubsystem();
        // The data set as the program's first start makes it.
        ASSERT_TRUE(Start().StartupOk);
        window->show();
        QCoreApplication::processEvents();
        presenter.clear();
    }
    void TearDown() override {
        window.reset();
        SetMenuRegistrations({});
    }

    // A customer, a customer group, a supplier, a salesperson, a product
    // group and a product,
    // written as their registers write them; no document of any kind.
    void AddPartiesAndProducts() {
        TVEK3Database* database = GetSession()->GetDatabase();
        TDA3Sidosdet details(database, true);
        TDA3Asiakas customers(database, true);
        TDA3Toimitta suppliers(database, true);
        TDA3Henkkunta staff(database, true);
        store::Connection& c = database->Connection();
        c.Execute(QStringLiteral("INSERT INTO SIDOSDET (SIDOSID, NIMI) VALUES (?, ?), (?, ?)"),
                  {1001, QStringLiteral("Alfa Oy"), 1002, QStringLiteral("Toimittaja Oy")});
        c.Execute(
            QStringLiteral("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, AKTIIVI, TILA) VALUES (?, ?, ?, 0, 0)"),
            {1001, QStringLiteral("ALFA OY"), 101});
        c.Execute(QStringLiteral(
                      "INSERT INTO TOIMITTA (SIDOSID, AAKKOSID, TOIMITTANO, AKTIIVI, TILA) VALUES (?, ?, ?, 0, 0)"),
                  {1002, QStringLiteral("TOIMITTAJA OY"), 201});
        c.Execute(QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, TILA) VALUES (?, ?, ?, 0)"),
                  {1003, QStringLiteral("MY1"), QStringLiteral("Myyjä")});
        TDA3Sidoslaji partyGroups(database, true);
        c.Execute(QStringLiteral("INSERT INTO SIDOSLAJI (SIDOSLAJIID, SIDOSLAJITUNNUS, SIDOSLAJINIMI, SIDOSTYYPPI, "
                                 "TILA) VALUES (?, ?, ?, 1, 0)"),
                  {1005, 3, QStringLiteral("Jälleenmyyjät")});
        TVEK1Database* older = GetSession()->GetParadoxDatabase1();
        TDB1ATuoteryhma groups(older, false);
        ASSERT_EQ(groups.CreateTableIfMissing(), 0);
        groups.OpenTable();
        COB1Tuoteryhma group;
        group.Ryhma = QStringLiteral("T1");
        group.Ryhmaindex = StockGroupKey(group.Ryhma);
        group.Ryhmanimi = QStringLiteral("Työkalut");
        ASSERT_EQ(groups.AppendObject(&group), 0);
        TDB1ATuotteet products(older, false);
        ASSERT_EQ(products.CreateTableIfMissing(), 0);
        products.OpenTable();
        COB1Tuotteet product;
        product.TuoteID = 1004;
        product.Ryhmaindex = group.Ryhmaindex;
        product.Tuotenumero = QStringLiteral("VASARA");
        product.Tuotenimi = QStringLiteral("Vasara");
        ASSERT_EQ(products.AppendObject(&product), 0);
    }

    // Every report window the reports register, opened from its menu command
    // and built over every day there is to now, with the first party of each
    // kind it asks for: it builds, shows nothing and is ready. A report whose
    // party the data set has none of yet is built without it, as the user
    // can, and shows nothing; those are noted in unpicked by name.
    void BuildEveryRegisteredReport(std::set<QString>& unpicked) {
        const std::map<int, MenuWindowClass> registered = RegisteredReportWindows();
        ASSERT_GT(registered.size(), 40u);
        std::set<QString> notBuilt;
        for (const auto& [windowId, windowClass] : registered) {
            const MenuRow* row = CommandOpening(windowId);
            ASSERT_NE(row, nullptr) << "no menu command opens report window " << windowId;
            const QString name = QString::fromLatin1(row->opens);
            SCOPED_TRACE(name.toStdString());
            QAction* command = window->findChild<QAction*>(MenuRowObjectName(*row));
            ASSERT_NE(command, nullptr);
            const std::set<TVEK3Rapoform*> before = OpenReports();
            presenter.clear();
            command->trigger();
            QCoreApplication::processEvents();
            TVEK3Rapoform* report = nullptr;
            for (TVEK3Rapoform* opened : OpenReports()) {
                if (!before.contains(opened))
                    report = opened;
            }
            ASSERT_NE(report, nullptr) << name.toStdString() << " did not open as a report window";
            const bool built = !kNotBuilt.contains(name);
            if (!built)
                notBuilt.insert(name);
            const bool picked = SetCriteria(*report);
            if (!picked)
                unpicked.insert(name);
            Build(*report, name, !built ? Outcome::NotBuilt : picked ? Outcome::Ready : Outcome::Unpicked);
            window->CloseAllWindows();
            QCoreApplication::processEvents();
        }
        std::set<QString> listed;
        for (const auto& [name, why] : kNotBuilt)
            listed.insert(name);
        EXPECT_EQ(notBuilt, listed) << "a window of the list that is not registered any more";

        // The report views that other windows open for one customer, and
        // the weights of one document (none there: an empty list).
        for (const int windowId : {CustomerLedgerWindowId::kSales, CustomerLedgerWindowId::kPaymentBehaviour}) {
            SCOPED_TRACE(windowId);
            const CustomerLedgerWindowMaker& maker = CustomerSalesWindowFactory();
            ASSERT_TRUE(maker);
            std::unique_ptr<QWidget> made(maker(window.get(), windowId));
            auto* report = qobject_cast<TVEK3Rapoform*>(made.get());
            auto* ledger = dynamic_cast<CustomerLedgerWindow*>(made.get());
            ASSERT_TRUE(report != nullptr && ledger != nullptr);
            ReportPick customers;
            customers.idField = QStringLiteral("SIDOSID");
            customers.textField = QStringLiteral("AAKKOSID");
            DO3Asiakas customer;
            customer.RecordId = FirstParty(report, customers).id;
            if (customer.RecordId == 0)
                continue; // opened for a customer only
            presenter.clear();
            ledger->ShowCustomer(&customer);
            ExpectBuilt(*report, QStringLiteral("customer view %1").arg(windowId));
        }
        for (const std::uint8_t offer : {0, 1}) {
            SCOPED_TRACE(offer);
            ASSERT_TRUE(DocumentWeightWindowFactory());
            std::unique_ptr<QWidget> made(
                DocumentWeightWindowFactory()(window.get(), GetSession()->GetParadoxDatabase3()));
            auto* report = qobject_cast<TVEK3Rapoform*>(made.get());
            auto* weights = dynamic_cast<DocumentWeightWindow*>(made.get());
            ASSERT_TRUE(report != nullptr && weights != nullptr);
            presenter.clear();
            weights->ShowDocumentWeight(1, QStringLiteral("Asiakas"), offer);
            ExpectBuilt(*report, QStringLiteral("document weights"));
        }
    }

    std::set<TVEK3Rapoform*> OpenReports() {
        std::set<TVEK3Rapoform*> reports;
        for (TVEK3Rapoform* report : window->findChildren<TVEK3Rapoform*>())
            reports.insert(report);
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (auto* report = qobject_cast<TVEK3Rapoform*>(widget))
                reports.insert(report);
        }
        return reports;
    }

    // The criteria a user gives: a period or a date, the first party of each
    // pick, every column of a free-form list. false when a pick found nothing.
    bool SetCriteria(TVEK3Rapoform& report) {
        const ReportDeclaration& declaration = report.Declaration();
        const bool single = declaration.period.has_value() && declaration.period->single;
        const int today = DateToDayNumber(QDate::currentDate());
        report.DateFrom = single ? today : DateToDayNumber(QDate(2000, 1, 1));
        report.DateTo = single ? 0 : today;
        if (auto* freeForm = qobject_cast<TVEK3Vapaarapform*>(&report))
            freeForm->Columns.SelectedColumns = freeForm->Columns.AvailableColumns;
        bool picked = true;
        for (std::size_t n = 0; n < report.PickCount() && n < declaration.picks.size(); ++n) {
            const PickedParty party = FirstParty(&report, declaration.picks[n]);
            if (party.IsMade())
                report.SetPicked(n, party);
            else
                picked = false;
        }
        report.ShowCriteria();
        return picked;
    }

    // What "&Muodosta" must come to: a report that builds is ready; one that
    // builds nothing is not; one without its pick may build or not. None of
    // them shows anything.
    enum class Outcome { Ready, NotBuilt, Unpicked };

    // "&Muodosta" as the user gives it.
    void Build(TVEK3Rapoform& report, const QString& name, Outcome outcome) {
        presenter.clear();
        // A modal window would stop the build: closed, and told below.
        QStringList modals;
        {
            // Its timers go with it.
            QObject watch;
            std::function<void()> closeModals = [&] {
                if (QWidget* modal = QApplication::activeModalWidget()) {
                    modals << modal->objectName();
                    modal->close();
                }
                QTimer::singleShot(10, &watch, closeModals);
            };
            QTimer::singleShot(10, &watch, closeModals);
            report.MenuTMuodosta->trigger();
            QCoreApplication::processEvents();
        }
        EXPECT_TRUE(modals.isEmpty()) << name.toStdString() << " opened " << modals.join(u',').toStdString();
        if (outcome == Outcome::Ready) {
            ExpectBuilt(report, name);
            return;
        }
        EXPECT_EQ(presenter.texts(), std::vector<QString>{}) << "shown by " << name.toStdString();
        if (outcome == Outcome::NotBuilt) {
            EXPECT_TRUE(report.WorkTable() == nullptr || !report.WorkTable()->Ready) << name.toStdString();
        }
    }

    void ExpectBuilt(TVEK3Rapoform& report, const QString& name) {
        EXPECT_EQ(presenter.texts(), std::vector<QString>{}) << "shown by " << name.toStdString();
        ASSERT_NE(report.WorkTable(), nullptr) << name.toStdString();
        EXPECT_TRUE(report.WorkTable()->Ready) << name.toStdString() << " is not ready";
    }
};

// Nothing entered yet: every report reads the stage, payment and register
// tables that no document or payment has made as empty ones. Those that ask
// for a party have none to pick yet.
TEST_F(NewDataSetReports, EveryReportBuildsOnTheFirstStartsDataSet) {
    std::set<QString> unpicked;
    BuildEveryRegisteredReport(unpicked);
    EXPECT_GT(unpicked.size(), 10u);
    EXPECT_LT(unpicked.size(), 30u);
}

// Customers, a customer group, a supplier, a salesperson and products
// entered, no document yet: every report picks the first of each and finds
// nothing to list.
TEST_F(NewDataSetReports, EveryReportBuildsOnPartiesAndProductsWithoutDocuments) {
    AddPartiesAndProducts();
    std::set<QString> unpicked;
    BuildEveryRegisteredReport(unpicked);
    EXPECT_EQ(unpicked, std::set<QString>{});
}

} // namespace
} // namespace new_data_set_reports
} // namespace orvel
