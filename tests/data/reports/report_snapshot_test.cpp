#include "core/money.h"
#include "data/frames/older_database.h"
#include "data/reports/order_backlog_orders.h"
#include "data/reports/order_backlog_rows.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "data/table_catalogue.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/support/second_copy.h"
#include "tests/support/store_fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

namespace orvel {
// A namespace of its own: the test files are compiled together.
namespace report_snapshot {
namespace {

// The two stages the orders move between, both counted by the backlogs.
constexpr OrderStageMask kMovedStages = kStageLahelupa | kStageLasklupa;
constexpr int kOrders = 12;

int SnapshotDay(int d) {
    return test::ReportDay(2024, 5, d);
}

BacklogSelection May() {
    return BacklogSelection{.DateFrom = SnapshotDay(1), .DateTo = SnapshotDay(31), .Party = std::nullopt};
}

std::vector<QString> MovedStageTables() {
    std::vector<QString> tables;
    for (const OrderStage& stage : CountedStages(kMovedStages))
        tables.push_back(stage.table);
    return tables;
}

// The columns of a stage table's rows, quoted, without the engine's row id:
// a row copied into the other stage gets an id of that table.
QString StageColumnList(store::Connection& connection, const QString& schema, const QString& table) {
    QStringList columns;
    for (const store::ColumnDef& column : connection.Definition(table, schema).columns)
        columns << connection.dialect().Quote(column.name);
    return columns.join(QStringLiteral(", "));
}

// Orders 1 .. kOrders, each with a header, one product row and its key row,
// the odd ones in the first moved stage and the even ones in the second.
class ReportSnapshotCopies : public test::OlderFamilyTest {
protected:
    void MakeOrders() {
        TDB1AMyyntila headers(db(), false);
        Ready(headers);
        TDB1AMyynrivi rows(db(), false);
        Ready(rows);
        std::vector<std::unique_ptr<TDB1AMyynkeyt>> stages;
        for (const QString& table : MovedStageTables()) {
            stages.push_back(std::make_unique<TDB1AMyynkeyt>(db(), false, table));
            Ready(*stages.back());
        }
        for (int list = 1; list <= kOrders; ++list) {
            COB1Myyntila header;
            header.Myyntilista = list;
            header.Laskunimi = QStringLiteral("Asiakas %1").arg(list);
            header.Tilausyht = 124;
            header.Alvosuus = 24;
            header.Laskutuskurssi = FimPerEur;
            header.Valuutta = QStringLiteral("EUR");
            header.Toimpaiva = SnapshotDay(2);
            ASSERT_EQ(headers.AppendObject(&header), 0);
            COB1Myynrivi row;
            row.Lista = list;
            row.Rivi = 1;
            row.Tuoteindex = 100 + list;
            row.Tuotenumero = QStringLiteral("T%1").arg(list);
            row.Maara = 1;
            row.Hinta = 124;
            row.Sisalvpros = 240;
            row.Maksalvpros = 240;
            row.Kerroin = 1.0;
            row.MyynriviID = 100 * list + 1;
            ASSERT_EQ(rows.AppendObject(&row), 0);
            COB1Myynkeyt key;
            key.Lista = list;
            key.Tilapaiva = SnapshotDay(2);
            key.LaskuasID = 1;
            ASSERT_EQ(stages[static_cast<std::size_t>(list % 2)]->AppendObject(&key), 0);
        }
    }

    static std::vector<int> EveryOrder() {
        std::vector<int> lists;
        for (int list = 1; list <= kOrders; ++list)
            lists.push_back(list);
        return lists;
    }

    // The orders a build listed, in ascending order, each as often as listed.
    template <class Read> static std::vector<int> ListedOrders(TDR3Raportti& table, Read read) {
        std::vector<int> lists;
        for (const DO3Raportti& line : test::ShownRows(table))
            lists.push_back(read(line));
        std::sort(lists.begin(), lists.end());
        return lists;
    }

    QString StopFile() const { return store.path() + QStringLiteral("/stop"); }
};

// Child: moves the orders between the two stages, one order per
// transaction, until the stop file is there; says "moving" after its first
// move and the number of moves at the end.
TEST(ReportSnapshotChild, MovesOrdersBetweenStages) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::UseTestEngine();
    const QString dir = test::SecondCopyArg("dir");
    const QString olderDir = test::SecondCopyArg("older");
    TVEK3Database database;
    database.Connect(dir, dir + QStringLiteral("/work-mover"));
    store::Connection& c = database.Connection();
    const QString schema = OlderStoreSchemaName(olderDir);
    c.Attach(schema, olderDir, QString::fromLatin1(kOlderStoreFileName), store::ErrorCode::OlderRecordLocked);
    const std::vector<QString> stages = MovedStageTables();
    const QString columns = StageColumnList(c, schema, stages[0]);
    const QString list = c.dialect().Quote(QString::fromLatin1(SalesStageColumns::Lista));
    int moves = 0;
    while (!QFileInfo::exists(dir + QStringLiteral("/stop"))) {
        for (int order = 1; order <= kOrders; ++order) {
            store::TransactionScope transaction(c);
            const QString first = c.dialect().Table(schema, stages[0]);
            const QString second = c.dialect().Table(schema, stages[1]);
            const bool inFirst =
                c.Query(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(first, list), {order})
                    .rows[0][0]
                    .ToInt() > 0;
            const QString& from = inFirst ? first : second;
            const QString& to = inFirst ? second : first;
            c.Execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 WHERE %4 = ?").arg(to, columns, from, list),
                      {order});
            c.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(from, list), {order});
            transaction.Commit();
            if (++moves == 1)
                test::SayToParent(QStringLiteral("moving"));
        }
    }
    test::SayToParent(QString::number(moves));
}

TEST_F(ReportSnapshotCopies, BacklogsListEveryOrderOnceWhileAnotherCopyMovesThem) {
    MakeOrders();
    TDR3Myyntlktilaus byOrder(db(), &database());
    byOrder.PrepareWorkTable(QStringLiteral("RAP47"), 1);
    TDR3Myyntlktuote byRow(db(), &database());
    byRow.PrepareWorkTable(QStringLiteral("RAP48"), 1);
    test::SecondCopy mover(QStringLiteral("ReportSnapshotChild.MovesOrdersBetweenStages"),
                           {{"dir", store.path()}, {"older", OlderDirectory()}});
    mover.Expect(QStringLiteral("moving"));
    const std::vector<int> expected = EveryOrder();
    constexpr int kBuilds = 25;
    for (int build = 0; build < kBuilds; ++build) {
        SCOPED_TRACE(build);
        {
            ReportSnapshot snapshot(byOrder);
            byOrder.Build(May(), kMovedStages);
            snapshot.Finish();
        }
        ASSERT_TRUE(byOrder.Ready);
        ASSERT_EQ(ListedOrders(byOrder, [](const DO3Raportti& line) { return line.LISTA; }), expected);
        {
            ReportSnapshot snapshot(byRow);
            byRow.Build(May(), kMovedStages, ProductRowChoice::AllItemised);
            snapshot.Finish();
        }
        ASSERT_TRUE(byRow.Ready);
        ASSERT_EQ(ListedOrders(byRow, [](const DO3Raportti& line) { return line.LASKUNO; }), expected);
    }
    QFile stop(StopFile());
    ASSERT_TRUE(stop.open(QIODevice::WriteOnly));
    stop.close();
    EXPECT_GT(mover.Hear().toInt(), 0);
    EXPECT_EQ(mover.Finish(), 0);
    EXPECT_EQ(presenter.texts(), std::vector<QString>{});
}

// Child: a copy that has built no report yet builds the backlog by orders
// with a busy timeout far below the test's own limits, and says how many
// orders it listed, or the failure.
TEST(ReportSnapshotChild, BuildsItsFirstReport) {
    if (!test::IsSecondCopy())
        GTEST_SKIP() << "runs as a second copy only";
    test::UseTestEngine();
    store::SetDefaultBusyTimeout(200);
    const QString dir = test::SecondCopyArg("dir");
    const QString olderDir = test::SecondCopyArg("older");
    TVEK3Database database;
    database.Connect(dir, dir + QStringLiteral("/work-reader"));
    SetOlderStoreConnectionSource([&database] { return &database.Connection(); });
    SetOlderStoreAliasDirectorySource([olderDir](const QString&) { return olderDir; });
    SetOlderStoreUserNameSource([] { return QStringLiteral("LUKIJA"); });
    try {
        TVEK1Database older(nullptr, QStringLiteral("/verkko"));
        TDR3Myyntlktilaus report(&older, &database);
        report.PrepareWorkTable(QStringLiteral("RAP47"), 1);
        ReportSnapshot snapshot(report);
        report.Build(May(), kMovedStages);
        snapshot.Finish();
        test::SayToParent(QString::number(test::ShownRows(report).size()));
    } catch (const store::StoreError& error) {
        test::SayToParent(error.message());
    }
    SetOlderStoreConnectionSource({});
    SetOlderStoreAliasDirectorySource({});
    SetOlderStoreUserNameSource({});
}

TEST_F(ReportSnapshotCopies, AFirstBuildDoesNotWaitForAnotherCopysOpenSave) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "a server's writers lock rows, never the data set";
    MakeOrders();
    // A data set in use has every table already.
    MakeMissingDataSetTables(&database());
    store::Connection& c = database().Connection();
    const QString schema = OlderStoreSchemaName(OlderDirectory());
    const QString first = c.dialect().Table(schema, MovedStageTables()[0]);
    const QString list = c.dialect().Quote(QString::fromLatin1(SalesStageColumns::Lista));
    // A save that has written and not committed: the data set's write lock.
    store::TransactionScope save(c);
    c.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(first, list), {1});
    test::SecondCopy reader(QStringLiteral("ReportSnapshotChild.BuildsItsFirstReport"),
                            {{"dir", store.path()}, {"older", OlderDirectory()}});
    // Every order as committed: the open save's change is not read.
    reader.Expect(QString::number(kOrders));
    EXPECT_EQ(reader.Finish(), 0);
    save.Rollback();
}

} // namespace
} // namespace report_snapshot
} // namespace orvel
