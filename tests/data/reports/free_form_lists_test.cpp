/*
 * Checks the column chooser and the three free-form lists that are built from chosen columns:
 * customers, staff and products. The first tests need no stored rows: they move entries between
 * two in-memory lists and compare the known columns with the table declarations. The fixture tests
 * share one path: rows are stored, the work table is prepared, Choose turns field names into
 * entries, BuildSql makes the query, OpenQuery runs it, and Rows reads the result back as text.
 * That order matters, since OpenQuery works on what BuildSql left in the list.
 */
#include "data/parties/party_minor_objects.h"
#include "data/parties/party_tables.h"
#include "data/products/price_calculator.h"
#include "data/products/product_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_objects_codes.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"
#include "data/registers/vat_rate_table.h"
#include "data/reports/free_form_customers.h"
#include "data/reports/free_form_products.h"
#include "data/reports/free_form_staff.h"
#include "platform/store/store_error.h"
#include "tests/data/frames/older_family_fixture.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QStringList>

#include <vector>

namespace orvel {
namespace {

// ---- The chooser's list moves.

gridKentta Entry(const char* name) {
    // Field name and caption get the same letter, so the Edit test can change the caption and
    // still see that the field name stays.
    return {QString(), QString::fromLatin1(name), QString::fromLatin1(name), 50, 0};
}

// An empty list gives an empty string, which is how the table of moves writes it.
QString Captions(const std::vector<gridKentta>& list) {
    QStringList captions;
    for (const gridKentta& entry : list)
        captions << entry.Caption;
    return captions.join(QLatin1Char(','));
}

// The lists after a move: one letter per entry, in list order.
struct Move {
    const char* what;
    std::vector<const char*> available;
    std::vector<const char*> selected;
    // ">>", ">", "<", "<<", "up", "down"
    const char* button;
    // Zero-based; -1 means that no line is chosen. ">>" and "<<" do not use it.
    int index;
    const char* availableAfter;
    const char* selectedAfter;
    // The selected line afterwards (up and down).
    int selectionAfter;
};

TEST(FreeFormColumnLists, MovesEntriesBetweenAndWithinTheLists) {
    // Index 1 in A,B,C takes B, while 2 in A,B is one past the end and leaves both lists as they
    // were. Entries are put at the end of the receiving list in their own order, so C with A and B
    // added reads C,A,B.
    const Move moves[] = {
        {"all to the end of the selected", {"A", "B"}, {"C"}, ">>", -1, "", "C,A,B", -1},
        {"all of an empty list", {}, {"C"}, ">>", -1, "", "C", -1},
        {"one to the end of the selected", {"A", "B", "C"}, {"D"}, ">", 1, "A,C", "D,B", -1},
        {"none chosen", {"A", "B"}, {}, ">", -1, "A,B", "", -1},
        {"past the end", {"A", "B"}, {}, ">", 2, "A,B", "", -1},
        {"back to the end, not its place", {"B", "C"}, {"A", "D"}, "<", 0, "B,C,A", "D", -1},
        {"none chosen to remove", {"A"}, {"B"}, "<", -1, "A", "B", -1},
        {"all back in order", {"A"}, {"C", "B"}, "<<", -1, "A,C,B", "", -1},
        {"all back of an empty list", {"A"}, {}, "<<", -1, "A", "", -1},
        {"up", {}, {"A", "B", "C"}, "up", 2, "", "A,C,B", 1},
        {"up from the first", {}, {"A", "B"}, "up", 0, "", "A,B", 0},
        {"up without a line", {}, {"A", "B"}, "up", -1, "", "A,B", -1},
        {"down", {}, {"A", "B", "C"}, "down", 0, "", "B,A,C", 1},
        {"down from the last", {}, {"A", "B"}, "down", 1, "", "A,B", 1},
        {"down without a line", {}, {"A", "B"}, "down", -1, "", "A,B", -1},
    };
    // Every case starts from new lists, and the checks are not fatal, so one failing move does not
    // hide the others.
    for (const Move& m : moves) {
        FreeFormColumnLists lists;
        // The vectors are filled directly, so a case does not depend on the moves that it tests.
        for (const char* name : m.available)
            lists.AvailableColumns.push_back(Entry(name));
        for (const char* name : m.selected)
            lists.SelectedColumns.push_back(Entry(name));
        const QString button = QString::fromLatin1(m.button);
        // Stays -1 for the four moves between the lists, which give no line back; it is compared
        // only for up and down.
        int selection = -1;
        // The last branch takes any other text as "down", so a new kind of move needs a branch of
        // its own.
        if (button == QLatin1String(">>"))
            lists.AddAll();
        else if (button == QLatin1String(">"))
            lists.Add(m.index);
        else if (button == QLatin1String("<"))
            lists.Remove(m.index);
        else if (button == QLatin1String("<<"))
            lists.RemoveAll();
        else if (button == QLatin1String("up"))
            selection = lists.MoveUp(m.index);
        else
            selection = lists.MoveDown(m.index);
        EXPECT_EQ(Captions(lists.AvailableColumns), QString::fromLatin1(m.availableAfter)) << m.what;
        EXPECT_EQ(Captions(lists.SelectedColumns), QString::fromLatin1(m.selectedAfter)) << m.what;
        // The returned line follows the moved entry: C moved up from 2 is at 1. At either end the
        // line stays, and -1 comes back as -1.
        if (button == QLatin1String("up") || button == QLatin1String("down")) {
            EXPECT_EQ(selection, m.selectionAfter) << m.what;
        }
    }
}

TEST(FreeFormColumnLists, EditHoldsCaptionAndWidthWithinTheirLimits) {
    FreeFormColumnLists lists;
    lists.SelectedColumns = {Entry("A"), Entry("B")};
    // With two entries the valid lines are 0 and 1, so -1 and 2 are the nearest wrong ones on each
    // side. A refused edit returns false and changes nothing.
    EXPECT_FALSE(lists.Edit(-1, QStringLiteral("X"), 10));
    EXPECT_FALSE(lists.Edit(2, QStringLiteral("X"), 10));
    EXPECT_EQ(lists.SelectedColumns[0].Caption, QStringLiteral("A"));

    // Values out of range are fitted, not refused: 40 characters are cut to 30, a width of 0
    // becomes 1, and the call still returns true.
    EXPECT_TRUE(lists.Edit(1, QString(40, u'x'), 0));
    EXPECT_EQ(lists.SelectedColumns[1].Caption, QString(30, u'x'));
    EXPECT_EQ(lists.SelectedColumns[1].Width, 1);
    // One above the greatest width, so it comes out as 999999. The short caption replaces the
    // whole of the long one.
    EXPECT_TRUE(lists.Edit(1, QStringLiteral("Nimi"), 1000000));
    EXPECT_EQ(lists.SelectedColumns[1].Caption, QStringLiteral("Nimi"));
    EXPECT_EQ(lists.SelectedColumns[1].Width, 999999);
    // The field it shows is the program's, never the user's.
    EXPECT_EQ(lists.SelectedColumns[1].FieldName, QStringLiteral("B"));
}

// ---- The known columns name the stored fields of their tables.

bool HasColumn(const store::TableDef& table, const char* column) {
    // A negative index is taken to mean that the table has no such column.
    return table.ColumnIndex(QString::fromLatin1(column)) >= 0;
}

TEST(FreeFormColumns, EveryKnownColumnAndJoinNamesAStoredField) {
    // Keyed by the alias that the columns and joins use. T and P stand for the same declaration:
    // the address table can then be joined twice in one query, with the two sets of address
    // columns kept apart.
    const QHash<QString, store::TableDef> customerTables{
        {QStringLiteral("A"), AsiakasDeclaration().Definition()},
        {QStringLiteral("S"), SidosdetDeclaration().Definition()},
        {QStringLiteral("H"), HenkkuntaDeclaration().Definition()},
        {QStringLiteral("R"), SidoslajiDeclaration().Definition()},
        {QStringLiteral("T"), SidososoiteDeclaration().Definition()},
        {QStringLiteral("P"), SidososoiteDeclaration().Definition()},
        {QStringLiteral("M"), MaksehtoDeclaration().Definition()},
        {QStringLiteral("V"), ValuuttaDeclaration().Definition()},
        {QStringLiteral("Y"), SidoshenkDeclaration().Definition()},
        {QStringLiteral("L"), TitteliDeclaration().Definition()},
        {QStringLiteral("I"), MyynpiiriDeclaration().Definition()},
    };
    // The count is fixed because the loop below would also pass for a list that had lost columns,
    // even for an empty one.
    ASSERT_EQ(TDR3Asiakvapaa::Columns().size(), 39u);
    for (const FreeFormColumn& column : TDR3Asiakvapaa::Columns()) {
        // Fatal on purpose: operator[] of a const QHash gives a default-constructed table for an
        // alias it does not have, and the next check would then blame the column instead of the
        // alias.
        ASSERT_TRUE(customerTables.contains(QString::fromLatin1(column.alias))) << column.field;
        EXPECT_TRUE(HasColumn(customerTables[QString::fromLatin1(column.alias)], column.stored)) << column.field;
    }
    for (const FreeFormJoin& join : TDR3Asiakvapaa::Joins()) {
        // operator[] of a const QHash returns by value; binding the result to a const reference
        // keeps it alive to the end of the loop body.
        const store::TableDef& table = customerTables[QString::fromLatin1(join.alias)];
        EXPECT_EQ(table.name, QString::fromLatin1(join.table)) << join.code;
        EXPECT_TRUE(HasColumn(table, join.key)) << join.code;
        // The other end of the join: key belongs to the joined table, onField to the table that
        // onAlias names. A wrong name at either end would make the query fail only when a column
        // of that join is chosen.
        EXPECT_TRUE(HasColumn(customerTables[QString::fromLatin1(join.onAlias)], join.onField)) << join.code;
    }

    ASSERT_EQ(TDR3Myyjavapaa::Columns().size(), 11u);
    // The staff columns all come from one table, so no alias has to be looked up.
    for (const FreeFormColumn& column : TDR3Myyjavapaa::Columns())
        EXPECT_TRUE(HasColumn(HenkkuntaDeclaration().Definition(), column.stored)) << column.field;

    ASSERT_EQ(TQRATuotevapaa::Columns().size(), 42u);
    const store::TableDef products = ProductLayout().Definitions();
    for (const FreeFormColumn& column : TQRATuotevapaa::Columns()) {
        // A calculated column has no field of its own in the table. Its stored name must be a null
        // pointer, and only the other columns are looked up.
        if (column.value == FreeFormValue::Calculated) {
            EXPECT_EQ(column.stored, nullptr) << column.field;
        } else {
            EXPECT_TRUE(HasColumn(products, column.stored)) << column.field;
        }
    }
}

// ---- Reading a built list.

QString CellText(const store::Value& value, store::ColumnType type) {
    // Tested before the type, so a column of a joined row that was not found reads as an empty
    // cell and not as 0.00.
    if (value.IsNull())
        return {};
    // Two decimals whatever the amount: 10.5 reads "10.50".
    if (type == store::ColumnType::Float)
        return QString::number(value.ToDouble(), 'f', 2);
    return value.ToString();
}

// Each row as its fields' cells joined by "|": a stored field as the table
// holds it, a calculated one as the list calculates it from the row.
QStringList Rows(TDR3Vapaaraportti& list, const QStringList& fields) {
    QStringList rows;
    // The list's own cursor, not a copy. After this function it stands past the last row, so
    // whoever reads the list next must call First again.
    store::Cursor& cursor = list.VEKTable;
    // Looks the field up at each call and reads the row where the cursor then stands, so the same
    // function serves every row of the loop and also feeds CalculatedValue.
    const auto stored = [&cursor](const QString& field) { return cursor.Fields(cursor.FieldIndex(field)).AsValue(); };
    for (cursor.First(); !cursor.Eof(); cursor.Next()) {
        QStringList cells;
        for (const QString& field : fields) {
            // A null pointer means that the list does not know the field; it is then read like a
            // stored one.
            const FreeFormColumn* known = list.Known(field);
            if (known != nullptr && known->value == FreeFormValue::Calculated)
                cells << CellText(list.CalculatedValue(*known, stored), store::ColumnType::Float);
            else
                cells << CellText(stored(field), cursor.Fields(cursor.FieldIndex(field)).Type());
        }
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The outer loop runs over the wanted fields, so the result keeps the order asked for and not the
// order of ColumnEntries. That order counts, because the lists sort by the first column. A name
// that matches no entry is skipped without an error.
std::vector<gridKentta> Choose(const TDR3Vapaaraportti& list, const QStringList& fields) {
    std::vector<gridKentta> chosen;
    for (const QString& field : fields) {
        for (const gridKentta& entry : list.ColumnEntries()) {
            if (entry.FieldName == field)
                chosen.push_back(entry);
        }
    }
    return chosen;
}

// ---- The customer list.

class FreeFormCustomers : public test::RegisterFixture {
protected:
    // Ten tables serve the eleven aliases used above, as the two address aliases share one. All
    // are made for every test, whichever columns it chooses.
    FreeFormCustomers() {
        store::Connection& c = database().Connection();
        for (const store::TableDef& table : {AsiakasDeclaration().Definition(), SidosdetDeclaration().Definition(),
                                             HenkkuntaDeclaration().Definition(), SidoslajiDeclaration().Definition(),
                                             SidososoiteDeclaration().Definition(), MaksehtoDeclaration().Definition(),
                                             ValuuttaDeclaration().Definition(), SidoshenkDeclaration().Definition(),
                                             TitteliDeclaration().Definition(), MyynpiiriDeclaration().Definition()})
            c.EnsureTable(table);
        // The ids of each referenced table start at a ten of their own (31, 41, 51 and so on), so
        // a join on the wrong field finds no row instead of a chance match.
        Run("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, TILA) VALUES (?, ?, ?, ?)", {31, "V", "Virta", 0});
        Run("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, TILA) VALUES (?, ?, ?, ?)", {32, "K", "Koski", 0});
        Run("INSERT INTO SIDOSLAJI (SIDOSLAJIID, SIDOSLAJITUNNUS, SIDOSLAJINIMI, SIDOSTYYPPI, TILA) "
            "VALUES (?, ?, ?, ?, ?)",
            {41, 1, "Tukku", 1, 0});
        Run("INSERT INTO SIDOSOSOITE (SIDOSOSOITEID, LAHIOSOITE, POSTIOSOITE, MAA) VALUES (?, ?, ?, ?)",
            {51, "Satama 1", "00100 HELSINKI", "SUOMI"});
        // Differs from the first address in every field, so delivery and postal columns that were
        // swapped would show.
        Run("INSERT INTO SIDOSOSOITE (SIDOSOSOITEID, LAHIOSOITE, POSTIOSOITE, MAA) VALUES (?, ?, ?, ?)",
            {52, "PL 7", "00101 HELSINKI", "FINLAND"});
        Run("INSERT INTO MAKSEHTO (MAKSEHTOID, MAKSEHTOTUNNUS, MAKSEHTOTEXT, TILA) VALUES (?, ?, ?, ?)",
            {61, "14", "14 pv netto", 0});
        Run("INSERT INTO VALUUTTA (VALUUTTAID, VALUUTTATUNNUS, TILA) VALUES (?, ?, ?)", {71, "SEK", 0});
        Run("INSERT INTO TITTELI (TITTELIID, TITTELINIMI, TILA) VALUES (?, ?, ?)", {81, "Johtaja", 0});
        Run("INSERT INTO MYYNPIIRI (MYYNPIIRIID, MYYNPIIRITUNNUS, MYYNPIIRINIMI, TILA) VALUES (?, ?, ?, ?)",
            {91, "E", "Etelä", 0});
        // id, number, name, salesperson, group, district, price group, discount, inactive, state
        AddCustomer(1, 3, "BETA", 31, 41, 91, 2, 250, 0, 0);
        // ALFA refers to nothing and must still be listed, with empty cells for the joined
        // columns.
        AddCustomer(2, 1, "ALFA", 0, 0, 0, 0, 0, 0, 0);
        // Inactive but live: listed only when inactive customers are asked for.
        AddCustomer(3, 2, "GAMMA", 32, 0, 0, 0, 0, 1, 0);
        // A state other than 0 keeps the customer out of every list, also when inactive ones are
        // included and when its salesperson is the one chosen.
        AddCustomer(4, 4, "POISTETTU", 31, 0, 0, 0, 0, 0, 4);
        AddCustomer(5, 5, "DELTA", 0, 0, 0, 1, 0, 0, 0);
        // AddCustomer does not set these four references. Only BETA gets them, so in the address,
        // payment term and currency cases the other customers show empty cells.
        Run("UPDATE SIDOSDET SET TOIMSIDOSOSOITEID = ?, POSTISIDOSOSOITEID = ?, MAKSEHTOID = ?, VALUUTTAID = ? "
            "WHERE SIDOSID = ?",
            {51, 52, 61, 71, 1});
        // BETA's contacts: two live (one with a title), one deleted; DELTA's one is deleted.
        AddContact(101, 1, "Anna", 81, 0);
        AddContact(102, 1, "Bertta", 0, 0);
        // The deleted contacts carry their own ids as state, where the deleted customer has 4:
        // live means state 0, and anything else is out.
        AddContact(103, 1, "Cecilia", 0, 103);
        AddContact(104, 5, "Dora", 0, 104);
    }

    void Run(const char* sql, const store::Params& params) {
        database().Connection().Execute(QString::fromUtf8(sql), params);
    }

    // One customer is two rows with the same SIDOSID, one in SIDOSDET and one in ASIAKAS. A
    // salesperson, group or district of 0 is stored as null; the remaining numbers are stored as
    // given, 0 included.
    void AddCustomer(int id, int number, const char* name, int salesperson, int group, int district, int priceGroup,
                     int discount, int inactive, int state) {
        // Null and not 0, because in SQL a null reference equals no key at all.
        const store::Value none;
        // The balance follows from the id, so a balance from the wrong row is seen at once:
        // customer 5 has 52.50.
        Run("INSERT INTO SIDOSDET (SIDOSID, NIMI, SALDO) VALUES (?, ?, ?)", {id, name, 10.5 * id});
        // The inactive flag goes into AKTIIVI unchanged, so 0 there is an active customer and 1 an
        // inactive one.
        Run("INSERT INTO ASIAKAS (SIDOSID, AAKKOSID, ASIAKASNO, HENKKUNTAID, SIDOSLAJIID, MYYNPIIRIID, HINTARYHMA, "
            "LASKUAL1PROS, AKTIIVI, TILA) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
            {id, name, number, salesperson != 0 ? store::Value(salesperson) : none,
             group != 0 ? store::Value(group) : none, district != 0 ? store::Value(district) : none, priceGroup,
             discount, inactive, state});
    }

    // The phone number is made from the id (101 gives 050-101), which ties each expected row to
    // one contact. A title of 0 is stored as null.
    void AddContact(int id, int party, const char* name, int title, int state) {
        Run("INSERT INTO SIDOSHENK (SIDOSHENKID, SIDOSTYYPPI, SIDOSID, NIMI, PUHELIN, TITTELIID, TILA) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)",
            {id, 1, party, name, QStringLiteral("050-%1").arg(id), title != 0 ? store::Value(title) : store::Value(),
             state});
    }

    // A salesperson of 0 means no restriction: customers without a salesperson are then listed
    // too. The same fields choose the columns and read them back, so the cells stand in the chosen
    // order.
    QStringList Build(const QStringList& fields, std::int32_t salesperson = 0, bool inactive = false) {
        list.BuildSql(Choose(list, fields), salesperson, inactive);
        list.OpenQuery();
        EXPECT_EQ(list.Ready, 1);
        return Rows(list, fields);
    }

    // One list serves all the builds of a test, so each case also shows that a build leaves
    // nothing of the one before it.
    TDR3Asiakvapaa list;
    // Google Test calls this after the constructor has stored the rows and before the test body.
    // The work table is prepared once, however many lists the test then builds.
    void SetUp() override { list.PrepareWorkTable(QStringLiteral("RAP68"), 1); }
};

TEST_F(FreeFormCustomers, EachJoinGroupGivesItsColumnsAndOnlyLiveActiveCustomers) {
    struct Case {
        const char* what;
        QStringList fields;
        std::int32_t salesperson;
        bool inactive;
        QStringList rows;
    };
    // DELTA's only contact is deleted, yet DELTA keeps one row, so the test for live contacts must
    // not drop the customer. In the title case no contact column is chosen: BETA gives one row
    // with an empty title although Anna has one, and the order 3, 1, 5 is that of the customer ids
    // 1, 2, 5. Stored price groups 0, 1, 2 are shown as 1, 2, 3, and a stored discount of 250 as
    // 2.50.
    const Case cases[] = {
        {"no join: live active customers by number",
         {"ASIAKASNO", "NIMI", "SALDO"},
         0,
         false,
         {"1|ALFA|21.00", "3|BETA|10.50", "5|DELTA|52.50"}},
        {"inactive ones too", {"ASIAKASNO"}, 0, true, {"1", "2", "3", "5"}},
        {"one salesperson's", {"ASIAKASNO", "MYYJANIMI"}, 31, false, {"3|Virta"}},
        {"salesperson, group and district",
         {"NIMI", "MYYJANIMI", "ASIAKASRYHMA", "MYYNPIIRINIMI"},
         0,
         true,
         {"ALFA|||", "BETA|Virta|Tukku|Etelä", "DELTA|||", "GAMMA|Koski||"}},
        {"delivery and postal address",
         {"ASIAKASNO", "TLAHIOSOITE", "TPOSTIOSOITE", "TMAA", "PLAHIOSOITE", "PPOSTIOSOITE", "PMAA"},
         0,
         false,
         {"1||||||", "3|Satama 1|00100 HELSINKI|SUOMI|PL 7|00101 HELSINKI|FINLAND", "5||||||"}},
        {"payment term and currency",
         {"ASIAKASNO", "MAKSEHTOTEXT", "VALUUTTATUNNUS"},
         0,
         false,
         {"1||", "3|14 pv netto|SEK", "5||"}},
        {"one row per live contact, with its title; none: one empty row",
         {"NIMI", "YHTHENKNIMI", "YHPUHELIN", "TITTELINIMI"},
         0,
         false,
         {"ALFA|||", "BETA|Anna|050-101|Johtaja", "BETA|Bertta|050-102|", "DELTA|||"}},
        {"a title without a contact is empty; sorted by the customer",
         {"TITTELINIMI", "ASIAKASNO"},
         0,
         false,
         {"|3", "|1", "|5"}},
        {"price group shown from 1 and sorted by the stored group; discount as a per cent",
         {"HINTARYHMACalc", "NIMI", "LASKUAL1PROS"},
         0,
         false,
         {"1|ALFA|0.00", "2|DELTA|0.00", "3|BETA|2.50"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.fields, c.salesperson, c.inactive), c.rows) << c.what;
}

TEST_F(FreeFormCustomers, OnlyTheTablesOfChosenColumnsAreRead) {
    // The text is in QueryText as soon as BuildSql returns, so the joins can be counted without
    // running the query.
    list.BuildSql(Choose(list, {QStringLiteral("NIMI"), QStringLiteral("PUHELIN")}), 0, false);
    EXPECT_FALSE(list.QueryText.contains(QStringLiteral("LEFT JOIN"))) << list.QueryText.toStdString();
    // One column of the payment terms brings in its own join and no other.
    list.BuildSql(Choose(list, {QStringLiteral("NIMI"), QStringLiteral("MAKSEHTOTEXT")}), 0, false);
    EXPECT_EQ(list.QueryText.count(QStringLiteral("LEFT JOIN")), 1) << list.QueryText.toStdString();
}

TEST_F(FreeFormCustomers, NoColumnRunsNothingAndAnUnknownFieldIsRefused) {
    // Leaves the list ready with rows in it, so the checks below show that an empty choice clears
    // both.
    Build({QStringLiteral("NIMI")});
    list.BuildSql({}, 0, false);
    list.OpenQuery();
    EXPECT_EQ(list.Ready, 0);
    EXPECT_TRUE(list.IsEmpty());

    // A column name is part of the SQL text and cannot be passed as a parameter, so only known
    // names may get there. This one begins with a known name, so comparing the beginning alone
    // would not be enough.
    gridKentta typed{QString(), QStringLiteral("NIMI; DROP TABLE ASIAKAS"), QStringLiteral("Nimi"), 50, 0};
    EXPECT_THROW(list.BuildSql({typed}, 0, false), store::StoreError);
}

// ---- The staff list.

class FreeFormStaff : public test::RegisterFixture {
protected:
    // The rows go in as Berg, Aho, Cederberg, so neither the ids nor the order of insertion match
    // the expected order by surname.
    FreeFormStaff() {
        database().Connection().EnsureTable(HenkkuntaDeclaration().Definition());
        AddStaff(1, "MB", "Berg", 1250, "010101-123A", 0);
        AddStaff(2, "MA", "Aho", 1255, "", 0);
        // Five hundredths. Sorted as text, 5 would come after 1250 and 1255; its first place in
        // the commission list shows a sort by number.
        AddStaff(3, "MC", "Cederberg", 5, "", 0);
        // Not live, and its commission would fall between the others, so it would be seen in
        // either list.
        AddStaff(4, "MX", "Poistettu", 100, "", 4);
    }
    void AddStaff(int id, const char* code, const char* surname, int commission, const char* sotu, int state) {
        database().Connection().Execute(
            QStringLiteral("INSERT INTO HENKKUNTA (HENKKUNTAID, TUNNUS, SUKUNIMI, PROVISIOPROS, SOTU, TILA) "
                           "VALUES (?, ?, ?, ?, ?, ?)"),
            {id, code, surname, commission, sotu, state});
    }
    QStringList Build(const QStringList& fields) {
        list.BuildSql(Choose(list, fields));
        list.OpenQuery();
        EXPECT_EQ(list.Ready, 1);
        return Rows(list, fields);
    }
    TDR3Myyjavapaa list;
    void SetUp() override { list.PrepareWorkTable(QStringLiteral("RAP74"), 1); }
};

TEST_F(FreeFormStaff, LiveStaffWithCommissionPerCentSortedByFirstColumn) {
    // An empty cell keeps its separator, so a row without a last value ends in a bar.
    EXPECT_EQ(Build({QStringLiteral("SUKUNIMI"), QStringLiteral("TUNNUS"), QStringLiteral("SOTU")}),
              (QStringList{"Aho|MA|", "Berg|MB|010101-123A", "Cederberg|MC|"}));
    // Kept in hundredths: 1250 is 12.5 per cent, 1255 12.55; sorted by the
    // stored per cent.
    EXPECT_EQ(Build({QStringLiteral("CALC_PROVISIOPROS"), QStringLiteral("TUNNUS")}),
              (QStringList{"0.05|MC", "12.50|MB", "12.55|MA"}));
}

// ---- The product list.

class FreeFormProducts : public test::OlderFamilyTest {
protected:
    // VatRateTable is shared beyond this fixture. The copy is taken in the initialiser list,
    // before the body changes two entries, and the destructor puts it back for the tests that
    // follow.
    FreeFormProducts() : savedVat_(VatRateTable) {
        // Code 1: prices include 24 % VAT; code 2: prices exclude it.
        VatRateTable[1] = {24.0, 24.0, true};
        // The rate is the same for both codes; the second figure is what differs, 24 where the
        // stored price holds the VAT and 0 where it does not.
        VatRateTable[2] = {24.0, 0.0, true};
        TDB1ATuoteryhma groups(db(), false);
        Ready(groups);
        // AddProduct sets no VAT code, so a product gets its VAT through its group: G1 gives code
        // 1 and G2 code 2.
        AddGroup(groups, "G1", 1);
        AddGroup(groups, "G2", 2);
        TDB1ATuotteet products(db(), false);
        Ready(products);
        // Level 1 the price; 2 10 % off level 1; 3 a 25 % margin on the
        // purchase price 75; 4 "%"; 5 and 6 empty.
        AddProduct(products, 1, "G1", "P-1", "Ruuvi", 75.0, {124.0, 10.0, 25.0, 5.0, 0, 0},
                   {"", "-", "+", "%", "", ""});
        // With an empty code the figure is itself the price of its level: level 2 is 80.00, not a
        // change to level 1.
        AddProduct(products, 2, "G2", "P-2", "Mutteri", 40.0, {100.0, 80.0, 0, 0, 0, 0}, {"", "", "", "", "", ""});
        // The same name as product 2, lower level-2 and purchase prices.
        AddProduct(products, 3, "G2", "P-3", "Mutteri", 30.0, {50.0, 70.0, 0, 0, 0, 0}, {"", "", "", "", "", ""});
        // A group without a row: never listed.
        AddProduct(products, 4, "ZZ", "P-4", "Orpo", 1.0, {1.0, 0, 0, 0, 0, 0}, {"", "", "", "", "", ""});
        // This fixture has no SetUp of its own; the work table is prepared here, after the rows
        // are stored.
        list = std::make_unique<TQRATuotevapaa>(db());
        list->PrepareWorkTable(QStringLiteral("RAP59"), 1);
    }
    // The list goes first, so it never meets the restored rates. The base fixture is destroyed
    // only after this body, so the database is still there for it.
    ~FreeFormProducts() override {
        list.reset();
        VatRateTable = savedVat_;
    }

    // A fatal assertion can stand only in a function that returns void, so not in the constructor.
    // If it fails, it leaves this helper and the constructor goes on.
    void AddGroup(TDB1ATuoteryhma& groups, const char* key, int vatCode) {
        COB1Tuoteryhma group;
        group.Ryhmaindex = QString::fromLatin1(key);
        group.Ryhma = QString::fromLatin1(key);
        group.Ryhmanimi = QStringLiteral("Ryhmä ") + QString::fromLatin1(key);
        group.Alvkoodi = static_cast<std::int16_t>(vatCode);
        ASSERT_EQ(groups.AppendObject(&group), 0);
    }

    void AddProduct(TDB1ATuotteet& products, int id, const char* group, const char* number, const char* name,
                    double purchase, std::array<double, 6> prices, std::array<const char*, 6> codes) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QString::fromLatin1(group);
        product.Tuotenumero = QString::fromLatin1(number);
        product.Tuoteindex = product.Tuotenumero;
        product.Tuotenimi = QString::fromLatin1(name);
        product.Ostohinta = purchase;
        product.Hinta1 = prices[0];
        product.Hinta2 = prices[1];
        product.Hinta3 = prices[2];
        product.Hinta4 = prices[3];
        product.Hinta5 = prices[4];
        product.Hinta6 = prices[5];
        // Codes are counted from 0 and the price fields from 1, so code 0 belongs to Hinta1. The
        // code decides how the figure of its level is read.
        for (int i = 0; i < 6; ++i)
            product.SetPriceCode(i, QString::fromLatin1(codes[static_cast<std::size_t>(i)]));
        ASSERT_EQ(products.AppendObject(&product), 0);
    }

    // An empty group asks for the products of every group that has a row.
    QStringList Build(const QStringList& fields, const QString& group = {}) {
        list->BuildSql(Choose(*list, fields), group);
        list->OpenQuery();
        EXPECT_EQ(list->Ready, 1);
        return Rows(*list, fields);
    }

    std::unique_ptr<TQRATuotevapaa> list;

private:
    std::array<VatRate, kVatRateEntries> savedVat_;
};

TEST_F(FreeFormProducts, PriceColumnsAreThePriceCalculationsOfEachLevel) {
    QStringList fields{QStringLiteral("Tuotenumero")};
    // Net before gross for each level, so with the product number first a row has thirteen cells.
    for (int level = 1; level <= 6; ++level)
        fields << QStringLiteral("Hinta%1Eialv").arg(level) << QStringLiteral("Hinta%1Alv").arg(level);
    const QStringList built = Build(fields);
    // P-1, VAT included: 124 is 100 net; 10 % off 124 is 111.60 (90 net); a
    // 25 % margin on 75 is 100 net, 124 gross; "%" gives 0.
    // P-2 and P-3, VAT excluded: the stored price is net, gross times 1.24.
    EXPECT_EQ(built, (QStringList{"P-1|100.00|124.00|90.00|111.60|100.00|124.00|0.00|0.00|0.00|0.00|0.00|0.00",
                                  "P-2|100.00|124.00|80.00|99.20|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00",
                                  "P-3|50.00|62.00|70.00|86.80|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"}));

    // The same figures as the calculation the product card and the order rows use.
    BC1HintaLaskenta calculator(24.0, 24.0, 124.0, 75.0);
    // Level 3 of P-1. The margin is a share of the selling price: 75 / (1 - 0.25) = 100 net and
    // 124 gross, where adding 25 % to 75 would give 93.75.
    calculator.Calculate(25.0, QStringLiteral("+"), 1.0);
    store::Cursor& cursor = list->VEKTable;
    // Rows left the cursor past the end. The first row is P-1, as the list is sorted by product
    // number.
    cursor.First();
    const auto stored = [&cursor](const QString& field) { return cursor.Fields(cursor.FieldIndex(field)).AsValue(); };
    // Compares the values themselves, while the cells above show only two decimals of them.
    EXPECT_DOUBLE_EQ(list->CalculatedValue(*list->Known(QStringLiteral("Hinta3Eialv")), stored).ToDouble(),
                     calculator.Net());
    EXPECT_DOUBLE_EQ(list->CalculatedValue(*list->Known(QStringLiteral("Hinta3Alv")), stored).ToDouble(),
                     calculator.Gross());
}

TEST_F(FreeFormProducts, SortedByTheFirstColumnThenASecondThatIsNoPrice) {
    struct Case {
        const char* what;
        QStringList fields;
        QStringList rows;
    };
    // The two products named Mutteri reveal the second key. By purchase price P-3 (30) comes
    // before P-2 (40); with Hinta2Eialv in second place they stay P-2, P-3 although 70 is less
    // than 80. In the last case P-1 and P-2 tie at 124.00, and the purchase price puts 40 before
    // 75.
    const Case cases[] = {
        {"name, then purchase price",
         {"Tuotenimi", "Ostohinta", "Tuotenumero"},
         {"Mutteri|30.00|P-3", "Mutteri|40.00|P-2", "Ruuvi|75.00|P-1"}},
        {"name alone: a price is no second key",
         {"Tuotenimi", "Hinta2Eialv", "Tuotenumero"},
         {"Mutteri|80.00|P-2", "Mutteri|70.00|P-3", "Ruuvi|90.00|P-1"}},
        {"a calculated price first, sorted after the fetch",
         {"Hinta1Alv", "Tuotenumero"},
         {"62.00|P-3", "124.00|P-1", "124.00|P-2"}},
        {"a calculated price first, then a stored second key",
         {"Hinta1Alv", "Ostohinta"},
         {"62.00|30.00", "124.00|40.00", "124.00|75.00"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Build(c.fields), c.rows) << c.what;
}

TEST_F(FreeFormProducts, ProductsOfOneGroupOrOfEveryGroupWithARow) {
    EXPECT_EQ(Build({QStringLiteral("Tuotenumero"), QStringLiteral("Ryhmaindex")}, QStringLiteral("G2")),
              (QStringList{"P-2|G2", "P-3|G2"}));
    // Without a group P-4 is still missing, since its group ZZ has no row.
    EXPECT_EQ(Build({QStringLiteral("Tuotenumero")}), (QStringList{"P-1", "P-2", "P-3"}));
}

} // namespace
} // namespace orvel
