#include "data/reports/report_lines.h"

#include "data/reports/report_insert.h"
#include "data/reports/report_line_values.h"
#include "data/reports/report_work_table.h"
#include "platform/store/connection.h"
#include "platform/store/dialect.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/store_fixture.h"
#include "tests/support/table_round_trip.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace orvel {
namespace report_lines {
namespace {

// Line n with a value of its own in every column: no two columns and no two
// lines hold the same one, so a value bound to the wrong placeholder, or left
// out, reads back wrong.
std::unique_ptr<DO3Raportti> NumberedLine(int n) {
    auto made = std::make_unique<DO3Raportti>();
    DO3Raportti& line = *made;
    line.LISTA = n;
    line.RIVI = 1000 + n;
    line.NIMI = QStringLiteral("Nimi %1").arg(n);
    line.LASKUNO = 2000 + n;
    line.LASKUPAIVA = 40000 + n;
    line.LASKUSUMMA = 3000 + n + 0.25;
    line.LASKUTUSKURSSI = 4000 + n + 0.125;
    line.VALUUTTA = QString::number(100 + n);
    line.KERROIN = -(5000 + n + 0.5);
    line.ALVOSUUS = 6000 + n + 0.75;
    line.SUMMA1 = 7000 + n + 0.01;
    line.SUMMA2 = 8000 + n + 0.02;
    line.SUMMA3 = 9000 + n + 0.03;
    line.SUMMA4 = 10000 + n + 0.04;
    line.SUMMA5 = 11000 + n + 0.05;
    line.SUMMA6 = 12000 + n + 0.06;
    line.LUKU1 = 13000 + n;
    line.LUKU2 = 14000 + n;
    line.LUKU3 = 15000 + n;
    line.TEKSTI1 = QStringLiteral("Teksti1 %1").arg(n);
    line.TEKSTI2 = QStringLiteral("Teksti2 %1").arg(n);
    line.TEKSTI3 = QStringLiteral("Teksti3 %1").arg(n);
    line.TEKSTI4 = QStringLiteral("Teksti4 %1").arg(n);
    line.PAIVA1 = 50000 + n;
    return made;
}

// The members of line in column order as a report's code holds them: a date
// as its day number, 0 for none, and a text as it is, empty or not.
std::vector<store::Value> MemberValues(const DO3Raportti& l) {
    return {l.LISTA,   l.RIVI,     l.NIMI,   l.LASKUNO, l.LASKUPAIVA, l.LASKUSUMMA, l.LASKUTUSKURSSI, l.VALUUTTA,
            l.KERROIN, l.ALVOSUUS, l.SUMMA1, l.SUMMA2,  l.SUMMA3,     l.SUMMA4,     l.SUMMA5,         l.SUMMA6,
            l.LUKU1,   l.LUKU2,    l.LUKU3,  l.TEKSTI1, l.TEKSTI2,    l.TEKSTI3,    l.TEKSTI4,        l.PAIVA1};
}

std::string Shown(const store::Value& value) {
    return value.IsNull() ? std::string("null") : "'" + value.ToString().toStdString() + "'";
}

class ReportLinesTest : public ::testing::Test {
protected:
    TDR3Raportti& WorkTable(int number) {
        auto& table = tables.emplace_back(std::make_unique<TDR3Raportti>(&t.database));
        table->PrepareWorkTable(QStringLiteral("RAP%1").arg(number), 1);
        table->ClearWorkTable();
        return *table;
    }

    // Every column of the stored row keyed lista;rivi, as the engine holds it.
    std::vector<store::Value> StoredLine(TDR3Raportti& table, std::int32_t lista, std::int32_t rivi) {
        store::Connection& connection = t.database.Connection();
        const store::Dialect& dialect = connection.dialect();
        QStringList columns;
        for (const store::ColumnDef& column : RaporttiDeclaration().Definition().columns)
            columns << dialect.Quote(column.name);
        const store::RowSet rows = connection.Query(
            QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? AND %4 = ?")
                .arg(columns.join(QStringLiteral(", ")), dialect.Table(kReportMemorySchema, table.TableName),
                     dialect.Quote(QStringLiteral("LISTA")), dialect.Quote(QStringLiteral("RIVI"))),
            {lista, rivi});
        if (rows.rows.size() != 1) {
            ADD_FAILURE() << rows.rows.size() << " rows keyed " << lista << ";" << rivi << " in "
                          << table.TableName.toStdString();
            return {};
        }
        return rows.rows.front();
    }

    test::TempDatabase t;
    test::ScriptedPresenter boxes;
    std::vector<std::unique_ptr<TDR3Raportti>> tables;
};

// The names of every work-table column in order, for InsertReportLines.
class EveryColumn {
public:
    EveryColumn() {
        for (const store::ColumnDef& column : RaporttiDeclaration().Definition().columns)
            names_.push_back(column.name.toLatin1());
        for (const QByteArray& name : names_)
            pointers_.push_back(name.constData());
    }
    std::span<const char* const> Names() const { return pointers_; }

private:
    std::vector<QByteArray> names_;
    std::vector<const char*> pointers_;
};

// ReportLines takes up to 16 lines through the cursor (in statements of 4
// where rows go alone), more through statements of its own (of 16 lines
// where rows go together); InsertReportLines writes 4 lines a statement by
// default: counts on both sides of each size, full statements and a last one
// of fewer lines.
TEST_F(ReportLinesTest, EveryColumnOfEveryLineComesBackHoweverManyLines) {
    const EveryColumn every;
    for (const int count : {1, 4, 5, 16, 17, 32, 33, 50}) {
        SCOPED_TRACE(testing::Message() << count << " lines");
        TDR3Raportti& gathered = WorkTable(9100 + count);
        ReportLines lines;
        // Added in reverse key order: the lines keep their keys, not their places.
        for (int n = count; n >= 1; --n)
            lines.Add(*NumberedLine(n));
        ASSERT_EQ(lines.Size(), static_cast<std::size_t>(count));
        lines.WriteTo(gathered);

        TDR3Raportti& bound = WorkTable(9200 + count);
        InsertReportLines(bound, every.Names(), static_cast<std::size_t>(count),
                          [](std::size_t at, ReportLineValues& values) {
                              for (const store::Value& value : MemberValues(*NumberedLine(static_cast<int>(at) + 1)))
                                  values << value;
                          });

        for (TDR3Raportti* table : {&gathered, &bound}) {
            SCOPED_TRACE(table == &gathered ? "ReportLines" : "InsertReportLines");
            table->OpenTable();
            int n = 0;
            for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next()) {
                ++n;
                SCOPED_TRACE(testing::Message() << "line " << n);
                DO3Raportti back;
                ASSERT_EQ(table->ReadInto(&back), 0);
                test::ExpectSameBoundMembers(RaporttiDeclaration(), *NumberedLine(n), back);
            }
            EXPECT_EQ(n, count);
        }
    }
}

// A line with empty columns (a text empty, a date 0, amounts 0) is stored the
// same whichever way a report writes it: an empty text and no date as null, a
// number as 0, as the cursor stores a row; so sorting, filtering and totals
// treat the rows of every report alike.
TEST_F(ReportLinesTest, EmptyColumnsAreStoredAlikeByEveryWritingPath) {
    DO3Raportti partly(500);
    partly.RIVI = 1;
    partly.NIMI = QStringLiteral("Tuote");
    partly.VALUUTTA = QStringLiteral("EUR");
    partly.SUMMA2 = 1.5;
    partly.LUKU2 = 7;
    partly.TEKSTI3 = QStringLiteral("Os.jalkto");
    partly.PAIVA1 = 45000;
    DO3Raportti cleared(600);
    cleared.RIVI = 2;
    const std::array<const DO3Raportti*, 2> emptyLines{&partly, &cleared};

    // Through the cursor: the lines alone. Through statements: with more
    // lines than the cursor takes.
    TDR3Raportti& cursorTable = WorkTable(9201);
    {
        ReportLines lines;
        for (const DO3Raportti* line : emptyLines)
            lines.Add(*line);
        lines.WriteTo(cursorTable);
    }
    TDR3Raportti& statementTable = WorkTable(9202);
    {
        ReportLines lines;
        for (const DO3Raportti* line : emptyLines)
            lines.Add(*line);
        for (int n = 1; n <= 20; ++n)
            lines.Add(*NumberedLine(n));
        lines.WriteTo(statementTable);
    }

    // Bound values of every column, as the member holds it.
    const QList<store::ColumnDef>& columns = RaporttiDeclaration().Definition().columns;
    const EveryColumn every;
    TDR3Raportti& boundTable = WorkTable(9203);
    InsertReportLines(boundTable, every.Names(), emptyLines.size(), [&](std::size_t at, ReportLineValues& values) {
        for (const store::Value& value : MemberValues(*emptyLines[at]))
            values << value;
    });

    // An engine's expression of every column, giving what the member holds.
    TDR3Raportti& expressionTable = WorkTable(9204);
    store::Connection& connection = t.database.Connection();
    for (const DO3Raportti* line : emptyLines) {
        ReportInsert insert(connection.dialect());
        store::NamedParams params;
        const std::vector<store::Value> values = MemberValues(*line);
        for (std::size_t i = 0; i < every.Names().size(); ++i) {
            insert.Set(every.Names()[i], QStringLiteral(":c%1").arg(i));
            params.insert(QStringLiteral("c%1").arg(i), values[i]);
        }
        expressionTable.VEKTable.Close();
        connection.Execute(insert.Sql(connection.dialect().Table(kReportMemorySchema, expressionTable.TableName),
                                      QStringLiteral("(SELECT 1 AS x_one) o")),
                           params);
    }

    // The cleared line again, written by naming its key alone: the other
    // columns take what a cleared line holds.
    TDR3Raportti& keyBoundTable = WorkTable(9205);
    constexpr std::array<const char*, 2> key{"LISTA", "RIVI"};
    InsertReportLines(keyBoundTable, key, 1,
                      [&](std::size_t, ReportLineValues& values) { values << cleared.LISTA << cleared.RIVI; });
    TDR3Raportti& keyExpressionTable = WorkTable(9206);
    {
        ReportInsert insert(connection.dialect());
        insert.Set("LISTA", QStringLiteral(":lista"));
        insert.Set("RIVI", QStringLiteral(":rivi"));
        keyExpressionTable.VEKTable.Close();
        connection.Execute(
            insert.Sql(connection.dialect().Table(kReportMemorySchema, keyExpressionTable.TableName),
                       QStringLiteral("(SELECT 1 AS x_one) o")),
            store::NamedParams{{QStringLiteral("lista"), cleared.LISTA}, {QStringLiteral("rivi"), cleared.RIVI}});
    }

    struct Path {
        const char* name;
        TDR3Raportti* table;
        bool clearedOnly;
    };
    const Path paths[] = {{"statements", &statementTable, false},
                          {"bound values", &boundTable, false},
                          {"expressions", &expressionTable, false},
                          {"bound key", &keyBoundTable, true},
                          {"key expressions", &keyExpressionTable, true}};
    for (const DO3Raportti* line : emptyLines) {
        SCOPED_TRACE(testing::Message() << "line " << line->LISTA);
        const std::vector<store::Value> expected = StoredLine(cursorTable, line->LISTA, line->RIVI);
        ASSERT_EQ(expected.size(), static_cast<std::size_t>(columns.size()));
        const std::vector<store::Value> members = MemberValues(*line);
        for (qsizetype i = 0; i < columns.size(); ++i) {
            const store::ColumnDef& column = columns[i];
            const store::Value& stored = expected[static_cast<std::size_t>(i)];
            const store::Value& member = members[static_cast<std::size_t>(i)];
            SCOPED_TRACE(column.name.toStdString());
            const bool empty = column.type == store::ColumnType::Text   ? member.ToString().isEmpty()
                               : column.type == store::ColumnType::Date ? member.ToInt() == 0
                                                                        : false;
            EXPECT_EQ(stored.IsNull(), empty);
            if (empty)
                continue;
            if (column.type == store::ColumnType::Text) {
                EXPECT_EQ(stored.ToString(), member.ToString());
            } else {
                EXPECT_EQ(stored.ToDouble(), member.ToDouble());
            }
        }
        for (const Path& path : paths) {
            if (path.clearedOnly && line != &cleared)
                continue;
            SCOPED_TRACE(path.name);
            const std::vector<store::Value> stored = StoredLine(*path.table, line->LISTA, line->RIVI);
            ASSERT_EQ(stored.size(), expected.size());
            for (qsizetype i = 0; i < columns.size(); ++i) {
                const auto at = static_cast<std::size_t>(i);
                EXPECT_TRUE(stored[at] == expected[at]) << columns[i].name.toStdString() << ": " << Shown(stored[at])
                                                        << " where the cursor stored " << Shown(expected[at]);
            }
        }
    }
}

} // namespace
} // namespace report_lines
} // namespace orvel
