#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "tests/support/source_tree.h"
#include <algorithm>
#include <vector>

namespace orvel {
namespace {

// Rules that the compiler cannot hold and a reader would otherwise have to:
// each scan reads every source file of the program (not the tests, which
// exercise the rules' raw values) and names the file and line of a breach.

QString ScannedRoot() {
    return test::SourceTree();
}

struct SourceFile {
    QString path; // relative to the source root
    QString text;
};

// Every source of the program outside tests/.
std::vector<SourceFile> ProgramSources() {
    const QDir root(ScannedRoot());
    std::vector<SourceFile> sources;
    QDirIterator files(root.absolutePath(), {QStringLiteral("*.h"), QStringLiteral("*.cpp")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString relative = root.relativeFilePath(files.next());
        const QString top = relative.section(QLatin1Char('/'), 0, 0);
        if (top == QLatin1String("tests") || top.startsWith(QLatin1String("build")) || top.startsWith(u'.'))
            continue;
        QFile file(root.filePath(relative));
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        sources.push_back({relative, QString::fromUtf8(file.readAll())});
    }
    return sources;
}

int LineAt(const QString& text, qsizetype offset) {
    return static_cast<int>(text.left(offset).count(QLatin1Char('\n'))) + 1;
}

// A message box shown by a bare number: the reader cannot see which message it is.
const QRegularExpression& BareMessageCode() {
    static const QRegularExpression pattern(
        QStringLiteral(R"(\b(ShowErrorMessage|AskWarning|AskWarningCancel|AskQuestion|ShowNotice)\(\s*-?\d+)"));
    return pattern;
}

QStringList Breaches(const std::vector<SourceFile>& sources, const QRegularExpression& pattern) {
    QStringList found;
    for (const SourceFile& source : sources) {
        auto matches = pattern.globalMatch(source.text);
        while (matches.hasNext()) {
            const QRegularExpressionMatch match = matches.next();
            found << QStringLiteral("%1:%2: %3")
                         .arg(source.path)
                         .arg(LineAt(source.text, match.capturedStart()))
                         .arg(match.captured().simplified());
        }
    }
    return found;
}

TEST(SourceScanTest, BareMessageCodesAreRecognised) {
    struct Case {
        const char* code;
        bool bare;
    };
    const Case cases[] = {
        {"ShowErrorMessage(10);", true},
        {"ShowErrorMessage(\n        13, title);", true},
        {"if (AskQuestion(0) == kResultYes)", true},
        {"AskWarningCancel(-1)", true},
        {"ShowNotice(4);", true},
        {"ShowErrorMessage(kErrorNothingFound);", false},
        {"AskQuestion(PrintQuestionOf(kind))", false},
        {"ShowErrorMessage(kTextOnly, text);", false},
        {"MyShowNotice(4);", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BareMessageCode().match(QString::fromUtf8(c.code)).hasMatch(), c.bare) << c.code;
}

TEST(SourceScanTest, NoMessageIsShownByABareNumber) {
    const std::vector<SourceFile> sources = ProgramSources();
    ASSERT_GT(sources.size(), 100u) << "source root not found: " << ScannedRoot().toStdString();
    const QStringList found = Breaches(sources, BareMessageCode());
    EXPECT_TRUE(found.isEmpty()) << "name the message (core/message_catalogue.h):\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

// Every column name the schema snapshot holds (tests/fixtures/schema), in
// lower case: the same names the declarations must give.
QSet<QString> DeclaredColumnNames() {
    QSet<QString> names;
    QDirIterator files(QDir(ScannedRoot()).filePath(QStringLiteral("tests/fixtures/schema")), {QStringLiteral("*.txt")},
                       QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
            continue;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
            if (line.startsWith(QLatin1String("column ")))
                names.insert(line.section(QLatin1Char(' '), 1, 1).toLower());
        }
    }
    return names;
}

// The string literals of a source text with their offsets; comments are skipped.
struct Literal {
    QString text;
    qsizetype offset;
};

std::vector<Literal> LiteralsOf(const QString& source) {
    static const QRegularExpression token(QStringLiteral(R"("(?:[^"\\\n]|\\.)*"|//[^\n]*|/\*.*?\*/)"),
                                          QRegularExpression::DotMatchesEverythingOption);
    std::vector<Literal> literals;
    auto tokens = token.globalMatch(source);
    while (tokens.hasNext()) {
        const QRegularExpressionMatch match = tokens.next();
        if (match.captured().startsWith(u'"'))
            literals.push_back({match.captured().mid(1, match.capturedLength() - 2), match.capturedStart()});
    }
    return literals;
}

// A literal that reads as SQL: a statement's keyword, or a comparison as a
// filter or a condition writes it ("(X = ", "X = :p", "X >= 5").
bool LooksLikeSql(const QString& literal) {
    static const QRegularExpression sql(QStringLiteral(
        R"(\b(select|SELECT|from|FROM|where|WHERE|join|JOIN|order by|ORDER BY|update|UPDATE|insert|INSERT|)"
        R"(delete|DELETE|AND|OR)\b|\(\s*\w+\s*(=|<>|>=|<=|<|>)\s|\w\s*(=|<>|>=|<=)\s*[:?%\d'])"));
    return sql.match(literal).hasMatch();
}

// The words of an SQL literal that are declared columns; a ":name" parameter
// and a "{TABLE}" name are not columns.
QStringList ColumnsNamedIn(const QString& literal, const QSet<QString>& columns) {
    static const QRegularExpression word(QStringLiteral(R"([A-Za-z_][A-Za-z_0-9]*)"));
    QStringList found;
    auto words = word.globalMatch(literal);
    while (words.hasNext()) {
        const QRegularExpressionMatch match = words.next();
        const qsizetype at = match.capturedStart();
        if (at > 0 && (literal.at(at - 1) == u':' || literal.at(at - 1) == u'{'))
            continue;
        if (columns.contains(match.captured().toLower()))
            found << match.captured();
    }
    return found;
}

// A column name handed by literal to a function that splices it into SQL:
// the dialect's (Quote, Upper, ...) or a filter's condition maker.
bool SplicedByDialect(const QString& source, const Literal& literal) {
    static const QRegularExpression call(
        QStringLiteral(R"(\b(Quote|Upper|Lower|OrderTerm|Condition)\(\s*(QStringLiteral\(\s*)?$)"));
    const qsizetype quote = literal.offset;
    return call.match(source.mid(std::max<qsizetype>(0, quote - 40), std::min<qsizetype>(quote, 40))).hasMatch();
}

QStringList SqlColumnLiterals(const SourceFile& source, const QSet<QString>& columns) {
    QStringList found;
    for (const Literal& literal : LiteralsOf(source.text)) {
        QStringList named;
        if (SplicedByDialect(source.text, literal) && columns.contains(literal.text.toLower()))
            named << literal.text;
        else if (LooksLikeSql(literal.text))
            named = ColumnsNamedIn(literal.text, columns);
        if (!named.isEmpty())
            found << QStringLiteral("%1:%2: \"%3\" names %4")
                         .arg(source.path)
                         .arg(LineAt(source.text, literal.offset))
                         .arg(literal.text.left(80), named.join(QStringLiteral(", ")));
    }
    return found;
}

TEST(SourceScanTest, ColumnLiteralsInSqlAreRecognised) {
    const QSet<QString> columns{QStringLiteral("tuotenumero"), QStringLiteral("tila"), QStringLiteral("luku1"),
                                QStringLiteral("hinta")};
    struct Case {
        const char* code;
        bool found;
    };
    const Case cases[] = {
        {R"c(QStringLiteral("select Tuotenumero from {TUOTTEET}"))c", true},
        {R"c(QStringLiteral("(TILA = 0)"))c", true},
        {R"c(QStringLiteral("(LUKU1 >= %1)").arg(from))c", true},
        {R"c(QStringLiteral("Tila = :Tila"))c", true},
        {R"c(dialect.Upper(QStringLiteral("Tuotenumero")))c", true},
        {R"c(d.Quote("Tila"))c", true},
        {R"c(ApplyFilter(Condition("TILA", 0)))c", true},
        // Named through a declaration, or not SQL at all.
        {R"c(QStringLiteral("select %1 from {TUOTTEET} where %2 = :Tila"))c", false},
        {R"c(QStringLiteral("(%1 = %2)").arg(QLatin1String(kStateColumn)).arg(0))c", false},
        {R"c(QStringLiteral("Asiakkaalla on jo hinta tuotteelle."))c", false},
        {R"c(// "(TILA = 0)" is what the filter reads)c", false},
        {R"c(QStringLiteral("Tuotenumero"))c", false},
    };
    for (const Case& c : cases) {
        const SourceFile source{QStringLiteral("case.cpp"), QString::fromUtf8(c.code)};
        EXPECT_EQ(!SqlColumnLiterals(source, columns).isEmpty(), c.found) << c.code;
    }
}

TEST(SourceScanTest, NoSqlTextOutsideTheStoreNamesAColumnByALiteral) {
    const QSet<QString> columns = DeclaredColumnNames();
    ASSERT_TRUE(columns.contains(QStringLiteral("tuotenumero"))) << "schema snapshot not found";
    QStringList found;
    for (const SourceFile& source : ProgramSources()) {
        if (source.path.startsWith(QLatin1String("platform/store/")) || source.path.startsWith(QLatin1String("bench/")))
            continue;
        found += SqlColumnLiterals(source, columns);
    }
    EXPECT_TRUE(found.isEmpty()) << "name the column through its table's declaration (data/frames/sql_names.h):\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace orvel
