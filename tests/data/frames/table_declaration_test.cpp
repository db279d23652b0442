/*
 * Checks tables whose columns are declared once, as bindings between columns and members of a row
 * class. One sample row has a member for each kind of binding; its declaration supplies the table
 * definition, the conversions on writing and reading, and the members that Clear and Assign cover.
 * The sample table module adds its names, has them checked against the declaration and then opens
 * the table. The remaining tests misspell names on purpose and expect a declaration fault.
 */
#include "data/frames/declared_table.h"

#include "data/frames/declared_row.h"
#include "data/registers/register_objects_codes.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel {
namespace {

// A declaration fault throws in the builds the suite runs (NDEBUG) and aborts
// a debug build.
#ifdef NDEBUG
#define EXPECT_DECLARATION_FAULT(statement) EXPECT_THROW(statement, TableDeclarationError)
#else
// A death test runs the statement in a child process, so its effects do not reach the test itself.
// The text is a pattern that the error output must match.
#define EXPECT_DECLARATION_FAULT(statement) EXPECT_DEATH(statement, "table ")
#endif

// The row's base class takes the function's address as a template argument, while the function
// body needs the row's finished members. Hence the function is declared before the class and
// defined after it.
class DO3Kaikki;
const TableDeclaration<DO3Kaikki>& KaikkiDeclaration();

// A row with a member of every kind of binding.
class DO3Kaikki : public DeclaredRow<DO3Kaikki, &KaikkiDeclaration> {
public:
    QString TEKSTI;
    std::int32_t LUKU = 0;
    std::int16_t PIENI = 0;
    double DESIMAALI = 0;
    int PAIVA = 0;
    double HETKI = 0;
    bool TOSI = false;
    double PROSENTTI = 0;
    bool Bitti0 = false;
    bool Bitti2 = false;
    QString MUISTIO;
    QByteArray DATA;
    std::unique_ptr<DO3Titteli> TITTELI;
    // Kept in the object only; 7 when new.
    std::int32_t Laskuri = 7;
};

const TableDeclaration<DO3Kaikki>& KaikkiDeclaration() {
    using R = DO3Kaikki;
    using C = Columns<R>;
    // Built on the first call and shared from then on, so a fault in it would show at first use
    // and not at program start. The order of the bindings is the order of the columns, and the
    // tests index the columns by position. VALINNAT binds bits 0 and 2 and leaves bit 1 free on
    // purpose.
    static const TableDeclaration<R> table(
        "KAIKKI",
        {C::AutoIncKey("KAIKKIID"), C::Text("TEKSTI", 5, &R::TEKSTI, kNotNull), C::Integer("LUKU", &R::LUKU),
         C::SmallInt("PIENI", &R::PIENI), C::Float("DESIMAALI", &R::DESIMAALI), C::Date("PAIVA", &R::PAIVA),
         C::DateTime("HETKI", &R::HETKI), C::Boolean("TOSI", &R::TOSI), C::Hundredths("PROSENTTI", &R::PROSENTTI),
         C::OptionBits("VALINNAT", {{&R::Bitti0, 0}, {&R::Bitti2, 2}}), C::Memo("MUISTIO", &R::MUISTIO),
         C::Blob("DATA", &R::DATA), C::Reference("TITTELIID", &R::TITTELI), C::ObjectOnly(&R::Laskuri),
         C::Constant(store::SmallIntColumn(QStringLiteral("VERSIO")), 3), C::State(), C::Stamp()},
        {store::MakeIndex("PK_KAIKKI", "KAIKKIID", true, true), store::MakeIndex("IDX_TEKSTI", "TEKSTI;TILA")});
    return table;
}

class TDB3Kaikki : public DeclaredTable<DO3Kaikki> {
public:
    // The pointer is kept, not the text, so keyField has to outlive the table; the tests pass
    // literals. Another name than the default lets a test bring in a wrong key field.
    explicit TDB3Kaikki(TVEK3Database* database, const char* keyField = "KAIKKIID")
        : DeclaredTable(KaikkiDeclaration(), database), keyField_(keyField) {
        // Fills in the names that the next call checks. Called from a constructor, it runs this
        // class's InitNames, and keyField_ is already set by then.
        InitNames(true);
        // Stands before OpenTable so that a wrong name stops the construction before the table is
        // opened.
        RequireDeclaredNames(*this, KaikkiDeclaration().Definition());
        OpenTable();
    }
    // With set false the names stay cleared.
    void InitNames(bool set) override {
        ClearNames();
        if (set) {
            KeyField = QString::fromLatin1(keyField_);
            CodeField = QStringLiteral("TEKSTI");
            Caption = QStringLiteral("Kaikki");
            SetTableName(QStringLiteral("KAIKKI"));
        }
    }
    using DeclaredTable::Column;

private:
    const char* keyField_;
};

class TableDeclarationTest : public ::testing::Test {
protected:
    // The member shares its name with the store namespace. Types such as store::TableDef still
    // resolve in the tests, because a name before :: is never looked up as a variable.
    test::TempDatabase store;
    test::ScriptedPresenter presenter;
};

TEST_F(TableDeclarationTest, TheDefinitionFollowsTheBindingsInOrder) {
    const store::TableDef& def = KaikkiDeclaration().Definition();
    QStringList names;
    for (const store::ColumnDef& column : def.columns)
        names << column.name;
    // The object-only member has no column.
    EXPECT_EQ(names,
              (QStringList{"KAIKKIID", "TEKSTI", "LUKU", "PIENI", "DESIMAALI", "PAIVA", "HETKI", "TOSI", "PROSENTTI",
                           "VALINNAT", "MUISTIO", "DATA", "TITTELIID", "VERSIO", "TILA", "TAPAHTUMA"}));
    const store::ColumnDef& text = def.columns[1];
    EXPECT_EQ(text.type, store::ColumnType::Text);
    EXPECT_EQ(text.size, 5);
    EXPECT_TRUE(text.notNull);
    EXPECT_EQ(def.columns[0].type, store::ColumnType::AutoInc);
    // PROSENTTI is a double in the row but a small integer in the table, as it is stored in
    // hundredths. The next column packs its flags into one small integer.
    EXPECT_EQ(def.columns[8].type, store::ColumnType::SmallInt);
    EXPECT_EQ(def.columns[9].type, store::ColumnType::SmallInt);
}

TEST_F(TableDeclarationTest, StoredValuesFollowTheirConversions) {
    // Set before the append, which stamps the number into TAPAHTUMA.
    store.database.CurrentTransaction = 42;
    TDB3Kaikki table(&store.database);
    DO3Kaikki row;
    // Six letters for a column of size 5: the last is cut off. The size counts characters, not
    // bytes, or the accented letters would use it up sooner.
    row.TEKSTI = QStringLiteral("ÄÖÅabc");
    // Stored as hundredths, 1234.6 rounds to 1235 and reads back as 12.35, so the third decimal is
    // lost.
    row.PROSENTTI = 12.346;
    row.Bitti0 = true;
    row.Bitti2 = true;
    row.PAIVA = 45292;
    row.HETKI = 45292.75;
    row.TOSI = true;
    row.MUISTIO = QStringLiteral("rivi 1\nrivi 2");
    // The length is given because the data begins with a zero byte, at which a plain C string
    // would end.
    row.DATA = QByteArray("\0\xff", 2);
    DO3Titteli::SetRefId(row.TITTELI, 9);
    ASSERT_EQ(table.AppendObject(&row), 0);

    table.VEKTable.First();
    EXPECT_EQ(table.Column("KAIKKIID").AsInteger(), 1); // numbered by the store
    EXPECT_EQ(table.Column("TEKSTI").AsString(), QStringLiteral("ÄÖÅab"));
    EXPECT_EQ(table.Column("PROSENTTI").AsInteger(), 1235);
    // Bit 0 gives 1 and bit 2 gives 4, together 5.
    EXPECT_EQ(table.Column("VALINNAT").AsInteger(), 5);
    EXPECT_EQ(table.Column("PAIVA").AsDate(), 45292);
    EXPECT_EQ(table.Column("TITTELIID").AsInteger(), 9);
    EXPECT_EQ(table.Column("VERSIO").AsInteger(), 3);
    EXPECT_EQ(table.Column("TAPAHTUMA").AsInteger(), 42);

    std::unique_ptr<DO3Kaikki> read = ReadNewAs<DO3Kaikki>(table);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RecordId, 1);
    EXPECT_DOUBLE_EQ(read->PROSENTTI, 12.35);
    EXPECT_TRUE(read->Bitti0);
    EXPECT_TRUE(read->Bitti2);
    EXPECT_EQ(read->TAPAHTUMA, 42);
    EXPECT_EQ(read->DATA, row.DATA);

    // Bits the declaration does not name are not kept.
    table.VEKTable.Edit();
    // The value 2 is bit 1 alone, which no member is bound to. Both flags read as false, and the
    // update writes 0 over the 2.
    table.Column("VALINNAT").SetInteger(2);
    table.VEKTable.Post();
    read = ReadNewAs<DO3Kaikki>(table);
    EXPECT_FALSE(read->Bitti0);
    EXPECT_FALSE(read->Bitti2);
    ASSERT_EQ(table.UpdateObject(read.get(), 1), 0);
    EXPECT_EQ(table.Column("VALINNAT").AsInteger(), 0);
}

TEST_F(TableDeclarationTest, ClearAndAssignCoverTheDeclaredMembers) {
    DO3Kaikki filled;
    filled.RecordId = 5;
    filled.TEKSTI = QStringLiteral("A");
    filled.Bitti2 = true;
    filled.Laskuri = 1;
    DO3Titteli::SetRefId(filled.TITTELI, 3);

    DO3Kaikki copy;
    copy.Assign(&filled);
    EXPECT_EQ(copy.RecordId, 5);
    EXPECT_EQ(copy.TEKSTI, QStringLiteral("A"));
    EXPECT_TRUE(copy.Bitti2);
    EXPECT_EQ(copy.Laskuri, 1);
    ASSERT_TRUE(copy.TITTELI);
    EXPECT_EQ(copy.TITTELI->RecordId, 3);
    // The reference is copied as an object of its own. Both rows own theirs through unique_ptr, so
    // sharing one would free it twice.
    EXPECT_NE(copy.TITTELI.get(), filled.TITTELI.get());

    // A source of another class copies only the base members.
    DO3Titteli other;
    other.RecordId = 8;
    copy.Assign(&other);
    EXPECT_EQ(copy.RecordId, 8);
    EXPECT_EQ(copy.TEKSTI, QStringLiteral("A"));

    // Remembered to show that Clear empties the referenced object in place, so a pointer to it
    // stays valid.
    DO3Titteli* reference = copy.TITTELI.get();
    copy.Clear();
    EXPECT_EQ(copy.RecordId, 0);
    EXPECT_TRUE(copy.TEKSTI.isEmpty());
    EXPECT_FALSE(copy.Bitti2);
    EXPECT_EQ(copy.Laskuri, 7);               // back to the new object's value
    EXPECT_EQ(copy.TITTELI.get(), reference); // cleared, not freed
    EXPECT_EQ(copy.TITTELI->RecordId, 0);
}

// A plain struct is enough here: a declaration can be built for a class that does not derive from
// DeclaredRow.
struct Row {
    QString a;
    int b = 0;
};

TEST(TableDeclarationFaults, MisspeltColumnsFailWhenTheDeclarationIsBuilt) {
    using C = Columns<Row>;
    // Wrapped in functions so that each faulty declaration is built inside the expectation in the
    // loop. Built directly in the array, the first one would throw outside it.
    const std::function<void()> faults[] = {
        // An index over a column the table does not declare.
        [] { TableDeclaration<Row>("T", {C::Text("NIMI", 10, &Row::a)}, {store::MakeIndex("I", "NIMMI")}); },
        // A column declared twice (case does not matter to the engines).
        [] {
            TableDeclaration<Row>("T", {C::Text("NIMI", 10, &Row::a), C::Integer("nimi", &Row::b)});
        },
        // A text column without a size.
        [] { TableDeclaration<Row>("T", {C::Text("NIMI", 0, &Row::a)}); },
        // A table without a name.
        [] { TableDeclaration<Row>("", {C::Text("NIMI", 10, &Row::a)}); },
    };
    for (const auto& fault : faults)
        EXPECT_DECLARATION_FAULT(fault());
    // The index says nimi and the column NIMI, which must pass because case is ignored. The extra
    // parentheses keep the commas inside the braces from splitting the macro's argument.
    EXPECT_NO_THROW((TableDeclaration<Row>("T", {C::Text("NIMI", 10, &Row::a)}, {store::MakeIndex("I", "nimi")})));
}

TEST_F(TableDeclarationTest, MisspeltNamesInAModuleFailInsteadOfReadingAsNotFound) {
    // A key field the declaration does not have.
    EXPECT_DECLARATION_FAULT(TDB3Kaikki(&store.database, "KAIKKI_ID"));
    // A look-up of an undeclared column by the module's own code.
    TDB3Kaikki table(&store.database);
    // The doubled T makes this a name no binding has, while the next line differs from a declared
    // name in case only.
    EXPECT_DECLARATION_FAULT(table.Column("TEKSTTI"));
    EXPECT_NO_THROW(table.Column("teksti"));
    // The declaration checks against itself even where the table has the column.
    EXPECT_DECLARATION_FAULT(KaikkiDeclaration().Field(table.VEKTable, QStringLiteral("ROWID")));
}

} // namespace
} // namespace orvel
