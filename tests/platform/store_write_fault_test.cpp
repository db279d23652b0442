// A write the embedded engine cannot make (the disk is full, the file cannot
// be written) reaches the user as a Finnish cause and what to do about it,
// not as a bare "Levy- tai yhteysvirhe", and leaves the rows that
// were there before. The engine is made to refuse from inside (a page limit,
// a read-only connection) because the test runs as any user, root included,
// whom file modes do not stop.
#include "platform/store/store_error.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <functional>

namespace orvel::store {
namespace {

TableDef NotesTable() {
    TableDef t;
    t.name = QStringLiteral("MUISTIO");
    t.columns = {IntegerColumn("ID", true), MemoColumn("TEKSTI")};
    t.indexes = {MakeIndex("", "ID", true, true)};
    return t;
}

TEST(StoreWriteFault, RefusedWritesNameTheirCauseInFinnish) {
    if (!test::TestServer().isEmpty())
        GTEST_SKIP() << "the page limit and query-only mode belong to the embedded engine";
    struct Case {
        const char* name;
        const char* limit; // the statement that makes the engine refuse
        int code;
        const char* shown; // Finnish, with what to do; the engine's text is for the log only
    };
    const Case cases[] = {
        {"disk full", "PRAGMA max_page_count = 1", ErrorCode::DiskFull,
         "Tietokantaan ei voi kirjoittaa, levy on täynnä (11966).\nVapauta levytilaa ja yritä uudelleen."},
        {"read-only", "PRAGMA query_only = 1", ErrorCode::ReadOnly,
         "Tietokantaan ei voi kirjoittaa, se tai sen kansio on vain luettavissa (11965).\nTarkista tietokannan "
         "kansion kirjoitusoikeudet ja yritä uudelleen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempStore store;
        store.connection.EnsureTable(NotesTable());
        store.connection.Execute(QStringLiteral("INSERT INTO MUISTIO (ID, TEKSTI) VALUES (?, ?)"),
                                 {1, QStringLiteral("ennen")});
        store.connection.Execute(QString::fromLatin1(c.limit));

        int code = 0;
        QString shown;
        try {
            // Larger than any page, so the page limit is met by the first row.
            store.connection.Execute(QStringLiteral("INSERT INTO MUISTIO (ID, TEKSTI) VALUES (?, ?)"),
                                     {2, QString(70000, QLatin1Char('x'))});
        } catch (const StoreError& e) {
            code = e.code();
            shown = e.Describe();
        }
        EXPECT_EQ(code, c.code) << shown.toStdString();
        EXPECT_EQ(shown, QString::fromUtf8(c.shown));

        const RowSet rows = store.connection.Query(QStringLiteral("SELECT COUNT(*) FROM MUISTIO"));
        ASSERT_EQ(rows.rows.size(), 1u);
        EXPECT_EQ(rows.rows[0][0].ToInt(), 1);
    }
}

} // namespace
} // namespace orvel::store
