#include "data/table_catalogue.h"

#include "data/reports/order_backlog_orders.h"
#include "data/sales/sales_tables.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "tests/data/frames/older_family_fixture.h"
#include "tests/data/reports/report_rows_fixture.h"
#include "tests/support/source_tree.h"
#include "tests/support/table_round_trip.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <map>

namespace orvel {
namespace {

// The tables of the schema snapshot that the catalogue leaves out, and why.
const std::map<QString, const char*> kLeftOut = {
    {QStringLiteral("SETUPASC"), "settings: made with their defaults when the data set opens"},
    {QStringLiteral("SETUPINT"), "settings: made with their defaults when the data set opens"},
    {QStringLiteral("SETUPDB"), "settings: made with their defaults when the data set opens"},
    {QStringLiteral("SETUPSEQ"), "counters: rebuilt above the ids in use when missing"},
    {QStringLiteral("RAPORTTI"), "the reports' work tables, in memory"},
    {QStringLiteral("VARTILLI"), "the order list's work table"},
};

QSet<QString> SnapshotTables() {
    QSet<QString> names;
    QDirIterator files(test::SourceTree() + QStringLiteral("/tests/fixtures/schema"), {QStringLiteral("*.txt")},
                       QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (file.open(QIODevice::ReadOnly | QIODevice::Text))
            names.insert(QString::fromUtf8(file.readLine()).trimmed().section(u' ', 1, 1));
    }
    return names;
}

// A layout's columns, their types and its indexes; text sizes left out, for
// some follow the settings (a product name's length).
QString WithoutSizes(QString text) {
    static const QRegularExpression size(QStringLiteral(" size \\d+"));
    return text.remove(size);
}

QString SnapshotText(const QString& layout) {
    QFile file(test::SourceTree() + QStringLiteral("/tests/fixtures/schema/%1.txt").arg(layout.toLower()));
    return file.open(QIODevice::ReadOnly) ? WithoutSizes(QString::fromUtf8(file.readAll())) : QString();
}

class TableCatalogue : public test::OlderFamilyTest {
protected:
    // Where the table lives: its schema on the store's one connection.
    QString SchemaOf(const DataSetTable& table) {
        return table.alias.isEmpty() ? QStringLiteral("main") : db()->VEKSession()->AliasSchema(table.alias);
    }
};

// Every table of the schema snapshot is in the catalogue under its layout, as
// its module makes it, or is left out for a reason; no table is there twice.
TEST_F(TableCatalogue, HoldsEveryTableOfTheSnapshotAsItsModuleMakesIt) {
    const std::vector<DataSetTable> tables = DataSetTables(db(), &database());
    QSet<QString> layouts;
    QSet<QString> names;
    for (const DataSetTable& table : tables) {
        SCOPED_TRACE(table.definition.name.toStdString());
        EXPECT_FALSE(names.contains(table.definition.name.toUpper())) << "twice in the catalogue";
        names.insert(table.definition.name.toUpper());
        layouts.insert(table.layout);
        store::TableDef asLayout = table.definition;
        asLayout.name = table.layout;
        EXPECT_EQ(WithoutSizes(test::SchemaText(asLayout)).toStdString(), SnapshotText(table.layout).toStdString());
    }
    for (const QString& name : SnapshotTables()) {
        if (!kLeftOut.contains(name))
            EXPECT_TRUE(layouts.contains(name)) << name.toStdString() << " is neither in the catalogue nor left out";
        else
            EXPECT_FALSE(layouts.contains(name)) << name.toStdString() << " is left out and in the catalogue";
    }
    // Every stage table by its own name, also the two posting tables.
    for (const char* name :
         {"LAHELUPA", "JALKTOIM", "LASKLUPA", "LASKUTUS", "KAUSLASK", "NAYTTEET", "KASTELTY", "MYYNSAAT",
          "MAKSETUT", "KAUSRIVI", "KORKSAAT", "KORKRIVI", "ODOTATOI", "OSJALKTO", "OSTOLASK", "OSTOKAST",
          "OSTOVELK", "OSTOMAKS", "MYLATILI", "OSLATILI", "TILATRIV", "SAPEIHIN"})
        EXPECT_TRUE(names.contains(QString::fromLatin1(name))) << name;
}

// A new data set gets every table, empty; one that has them keeps its rows;
// and a data set found complete is not looked at again.
TEST_F(TableCatalogue, MakesTheMissingTablesOnceAndKeepsTheRest) {
    store::Connection& c = database().Connection();
    TDB1AMyyntila headers(db(), false);
    ASSERT_EQ(headers.CreateTableIfMissing(), 0);
    headers.OpenTable();
    COB1Myyntila header;
    header.Myyntilista = 7;
    ASSERT_EQ(headers.AppendObject(&header), 0);
    headers.VEKTable->Close();

    MakeMissingDataSetTables(&database());
    for (const DataSetTable& table : DataSetTables(db(), &database())) {
        const QString schema = SchemaOf(table);
        EXPECT_FALSE(
            c.Query(
                 QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(c.dialect().Table(schema, table.definition.name)))
                .columns.isEmpty())
            << table.definition.name.toStdString();
    }
    headers.OpenTable();
    EXPECT_EQ(headers.VEKTable->RecordCount(), 1) << "a table that was there keeps its rows";
    headers.VEKTable->Close();

    const QString schema = db()->VEKSession()->AliasSchema(Settings().SalesAlias);
    c.DropTable(QStringLiteral("MAKSETUT"), schema);
    MakeMissingDataSetTables(&database());
    EXPECT_FALSE(c.TableExists(QStringLiteral("MAKSETUT"), schema)) << "looked at again";
    EXPECT_EQ(presenter.count(), 0);
}

// Older tables whose directory the settings do not name any more are really
// gone: nothing is made for them, nothing fails while trying, and a report
// that reads them still says so ("Taulua ei ole"), while the newer tables are
// made.
TEST_F(TableCatalogue, LeavesTablesWhoseDirectoryIsGoneToTheirReaders) {
    SetOlderStoreAliasDirectorySource([](const QString&) { return QString(); });
    MakeMissingDataSetTables(&database());
    EXPECT_TRUE(database().Connection().TableExists(QStringLiteral("TARJOUS")));
    TDR3Myyntlktilaus report(db(), &database());
    report.PrepareWorkTable(QStringLiteral("RAP47"), 1);
    try {
        report.Build(test::Period(test::ReportDay(2024, 1, 1), test::ReportDay(2024, 12, 31)));
        ADD_FAILURE() << "built without its tables";
    } catch (const store::StoreError& error) {
        EXPECT_EQ(error.code(), store::ErrorCode::TableNotFound);
        EXPECT_EQ(error.Describe(),
                  QStringLiteral("Taulua ei ole (11010).\nTarkista tietokannan hakemisto asetuksista."));
    }
    EXPECT_FALSE(report.Ready);
    EXPECT_EQ(presenter.count(), 0);
}

} // namespace
} // namespace orvel
