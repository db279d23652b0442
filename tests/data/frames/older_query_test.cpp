/*
 * Runs SQL over the older tables, whose names stand in braces in the text and are resolved through
 * an alias. The bulk deletes are prepared first and then executed, with their value passed as a
 * parameter. The join mixes a newer table, an older one and a work table of another alias in one
 * statement. Since a name cannot be a parameter, the last test checks which names may be joined to
 * the text.
 */
#include "data/frames/older_query.h"

#include "platform/store/store_error.h"
#include "tests/data/frames/older_test_table.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

using test::COB1Testi;
using test::TDB1ATesti;

// The key spans both columns, so several rows may share the first value as long as the second
// differs.
store::TableDef TwoColumns(const QString& name, const QString& first, const QString& second) {
    store::TableDef def;
    def.name = name;
    def.columns = {store::IntegerColumn(first), store::IntegerColumn(second)};
    def.indexes = {store::MakeIndex("", first + ";" + second, true, true)};
    return def;
}

// The alias a bulk delete's table lives behind.
QString AliasOf(const QString& table) {
    return table == QLatin1String("ASIAHINT") ? Settings().CustomerAlias : Settings().SalesAlias;
}

// Counts directly on the connection, with the schema looked up here, so the result does not depend
// on the query class being tested. The condition goes into the statement as it stands and must be
// fixed text.
int Count(test::OlderStore& s, const QString& table, const QString& where) {
    const QString schema = s.db()->VEKSession()->AliasSchema(AliasOf(table));
    return static_cast<int>(
        s.connection()
            .Query("SELECT COUNT(*) FROM " + s.connection().dialect().Table(schema, table) + " WHERE " + where)
            .rows[0][0]
            .ToInt());
}

TEST(OlderQuery, BulkDeletesTakeOnlyTheirListOrCustomer) {
    test::OlderStore s;
    const QString schema = s.db()->VEKSession()->AliasSchema(Settings().SalesAlias);
    struct Case {
        QString table;
        QString field;
        // A pointer to member lets one loop run the three prepare methods, which share this
        // signature.
        void (TDQ1Orvelutil::*prepare)(std::int32_t);
    };
    const Case cases[] = {
        {"MYYNRIVI", "Lista", &TDQ1Orvelutil::PrepareDeleteSalesRows},
        {"KOMMRIVI", "Lista", &TDQ1Orvelutil::PrepareDeleteCommentRows},
        {"ASIAHINT", "AsiakasID", &TDQ1Orvelutil::PrepareDeleteCustomerPrices},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.table.toStdString());
        const QString home = s.db()->VEKSession()->AliasSchema(AliasOf(c.table));
        s.connection().EnsureTable(TwoColumns(c.table, c.field, "Toinen"), home);
        // The second column gets the number of rows already there, 0, 1 and then 2, so the two
        // rows with 42 do not collide on the key.
        for (int key : {42, 42, 7})
            s.connection().Execute("INSERT INTO " + s.connection().dialect().Table(home, c.table) +
                                       " VALUES (?, (SELECT COUNT(*) FROM " +
                                       s.connection().dialect().Table(home, c.table) + "))",
                                   {key});

        TDQ1Orvelutil util(nullptr, s.db());
        (util.*c.prepare)(42);
        EXPECT_EQ(util.VEKQuery.SQL.size(), 1);
        EXPECT_EQ(util.VEKQuery.SQL.first(), "delete from {" + c.table + "} where " + c.field + " = :" + c.field);
        EXPECT_EQ(util.Execute(), 0);
        EXPECT_EQ(Count(s, c.table, c.field + " = 42"), 0);
        // The row with 7 has to survive: a delete that lost its condition would still pass the
        // check on 42.
        EXPECT_EQ(Count(s, c.table, c.field + " = 7"), 1);
    }

    // A table that is not there: 1, nothing raised.
    s.connection().DropTable("KOMMRIVI", schema);
    TDQ1Orvelutil util(nullptr, s.db());
    util.PrepareDeleteCommentRows(7);
    EXPECT_EQ(util.Execute(), 1);
}

TEST(OlderQuery, JoinsOlderAndNewerTables) {
    test::OlderStore s;
    store::TableDef customers;
    customers.name = "ASIAKAS";
    customers.columns = {store::IntegerColumn("ID"), store::TextColumn("NIMI", 30)};
    customers.indexes = {store::MakeIndex("", "ID", true, true)};
    // This table stands outside the aliases, so the query below names it without braces.
    s.connection().EnsureTable(customers);
    s.connection().Execute("INSERT INTO ASIAKAS VALUES (1, 'Oy Yksi'), (2, 'Kaksi Ab'), (3, 'Kolmonen')");

    TDB1ATesti older(s.db(), false);
    ASSERT_EQ(older.CreateTableIfMissing(), 0);
    older.OpenTable();
    for (auto [id, sum] : {std::pair{1, 10.0}, {2, 250.0}, {3, 300.0}}) {
        COB1Testi row;
        row.Id = id;
        row.Summa = sum;
        ASSERT_EQ(older.AppendObject(&row), 0);
    }
    // A work table of another alias joins in the same statement.
    TDB1ATesti work(s.db(), false);
    // Alias and name are both set before the table is created; otherwise this would be the sales
    // alias's TESTI again.
    work.VEKTable->DatabaseName = Settings().WorkAlias;
    work.SetTableName("RAP1001");
    ASSERT_EQ(work.CreateTableIfMissing(), 0);
    work.OpenTable();
    COB1Testi marked;
    marked.Id = 3;
    ASSERT_EQ(work.AppendObject(&marked), 0);

    TVEK1AFRQuery query(s.db(), nullptr);
    // A braced name without an alias, such as {TESTI}, is looked up through this one, while
    // RAP1001 carries its own alias in the text.
    query.VEKQuery.DatabaseName = Settings().SalesAlias;
    query.VEKQuery.SQL << "select a.NIMI, t.Summa from ASIAKAS a join {TESTI} t on t.Id = a.ID"
                       << "where t.Summa > :raja and t.Id not in (select Id from {" + Settings().WorkAlias +
                              ".RAP1001})"
                       << "order by a.NIMI";
    query.VEKQuery.SetParam("raja", 100.0);
    query.VEKQuery.Open();
    // The limit of 100 drops customer 1 with its 10.0, and the work table holds 3, which drops the
    // 300.0. Only customer 2 with 250.0 remains.
    ASSERT_EQ(query.VEKQuery.RecordCount(), 1);
    EXPECT_EQ(query.VEKQuery.FieldByName("NIMI").AsString(), "Kaksi Ab");
    EXPECT_DOUBLE_EQ(query.VEKQuery.FieldByName("Summa").AsFloat(), 250.0);
}

// A table of another alias named by a setting: only a name the braces accept
// joins the text, so a setting cannot change the statement.
TEST(OlderQuery, AnotherAliasJoinsTheTextOnlyAsAName) {
    EXPECT_EQ(OlderQuery::OtherAliasTable("OrvVarastoDB", "TUOTTEET"), "{OrvVarastoDB.TUOTTEET}");
    EXPECT_EQ(OlderQuery::OtherAliasTable("Varasto_2", "TUOTTEET"), "{Varasto_2.TUOTTEET}");
    // Each alias breaks the name rule in its own way: empty, a space, a closing brace with more
    // SQL behind it, braces of its own, and letters outside ASCII.
    for (const char* alias : {"", "Oma varasto", "x.TUOTTEET} t; drop table ASIAHINT; --", "{x}", "Värastö"}) {
        EXPECT_THROW(OlderQuery::OtherAliasTable(QString::fromUtf8(alias), "TUOTTEET"), store::StoreError) << alias;
    }
    // The table part is held to the same rule even when the alias is a good one.
    EXPECT_THROW(OlderQuery::OtherAliasTable("OrvVarastoDB", "TUOTTEET t"), store::StoreError);
}

} // namespace
} // namespace orvel
