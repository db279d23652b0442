#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTextStream>

#include "tests/support/source_tree.h"
#include <filesystem>

namespace orvel {
namespace {

// A target compiles its files in batches of eight (ORVEL_UNITY), so two files
// of one target that each keep a helper of one name in an anonymous namespace
// build only while they land in different batches: the file that moves them
// together breaks the build of a change that never touched them. This scan
// finds such a pair in any two files of a target, whichever batch they are in.

// The text with comments, string and character literals blanked, so that
// their braces and words are not read as code.
QString WithoutCommentsAndLiterals(const QString& text) {
    QString out;
    out.reserve(text.size());
    enum class In { Code, LineComment, BlockComment, String, Char, RawString } in = In::Code;
    QString rawEnd;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar next = i + 1 < text.size() ? text[i + 1] : QChar();
        switch (in) {
        case In::Code:
            if (c == '/' && next == '/') {
                in = In::LineComment;
                ++i;
                out += QStringLiteral("  ");
                continue;
            }
            if (c == '/' && next == '*') {
                in = In::BlockComment;
                ++i;
                out += QStringLiteral("  ");
                continue;
            }
            if (c == 'R' && next == '"' && (i == 0 || !(text[i - 1].isLetterOrNumber() || text[i - 1] == '_'))) {
                const qsizetype open = text.indexOf(QLatin1Char('('), i + 2);
                if (open >= 0) {
                    rawEnd = QLatin1Char(')') + text.mid(i + 2, open - i - 2) + QLatin1Char('"');
                    in = In::RawString;
                    out += QString(open - i + 1, QLatin1Char(' '));
                    i = open;
                    continue;
                }
            }
            if (c == '"') {
                in = In::String;
                out += QLatin1Char(' ');
                continue;
            }
            // A digit separator (1'000) is no character literal.
            if (c == '\'' && !(i > 0 && text[i - 1].isDigit())) {
                in = In::Char;
                out += QLatin1Char(' ');
                continue;
            }
            out += c;
            break;
        case In::LineComment:
            if (c == '\n') {
                in = In::Code;
                out += c;
            } else {
                out += QLatin1Char(' ');
            }
            break;
        case In::BlockComment:
            if (c == '*' && next == '/') {
                in = In::Code;
                ++i;
                out += QStringLiteral("  ");
            } else {
                out += c == '\n' ? c : QLatin1Char(' ');
            }
            break;
        case In::String:
        case In::Char:
            if (c == '\\') {
                ++i;
                out += QStringLiteral("  ");
                continue;
            }
            if ((in == In::String && c == '"') || (in == In::Char && c == '\'') || c == '\n')
                in = In::Code;
            out += c == '\n' ? c : QLatin1Char(' ');
            break;
        case In::RawString:
            if (text.mid(i, rawEnd.size()) == rawEnd) {
                out += QString(rawEnd.size(), QLatin1Char(' '));
                i += rawEnd.size() - 1;
                in = In::Code;
            } else {
                out += c == '\n' ? c : QLatin1Char(' ');
            }
            break;
        }
    }
    return out;
}

// The name one declaration at the top of an anonymous namespace introduces:
// a type, an alias, a function or a variable; empty for anything else (a
// macro's call, a stray semicolon).
QString DeclaredName(QString statement) {
    statement = statement.simplified();
    static const QRegularExpression templateHead(QStringLiteral(R"(^template\s*<[^{;]*?>\s*)"));
    statement.remove(templateHead);
    static const QRegularExpression typeName(QStringLiteral(R"(^(?:struct|class|union|enum(?:\s+class)?)\s+(\w+))"));
    static const QRegularExpression alias(QStringLiteral(R"(^using\s+(\w+)\s*=)"));
    for (const QRegularExpression* form : {&typeName, &alias}) {
        const QRegularExpressionMatch match = form->match(statement);
        if (match.hasMatch())
            return match.captured(1);
    }
    if (statement.startsWith(QLatin1String("using ")) || statement.startsWith(QLatin1String("namespace ")) ||
        statement.startsWith(QLatin1String("static_assert")))
        return QString();
    // The name stands before the first of "(", "=", "{" and "[" that is not
    // inside a template's angle brackets.
    int angle = 0;
    qsizetype end = -1;
    for (qsizetype i = 0; i < statement.size() && end < 0; ++i) {
        const QChar c = statement[i];
        if (c == '<')
            ++angle;
        else if (c == '>' && angle > 0)
            --angle;
        else if (angle == 0 && (c == '(' || c == '=' || c == '{' || c == '['))
            end = i;
    }
    if (end < 0)
        end = statement.size();
    static const QRegularExpression lastWord(QStringLiteral(R"((\w+)\s*$)"));
    const QRegularExpressionMatch match = lastWord.match(statement.left(end));
    if (!match.hasMatch())
        return QString();
    const QString name = match.captured(1);
    // A macro's call (Q_LOGGING_CATEGORY(...)) declares nothing of its own
    // name; operators are overloads by their nature.
    static const QRegularExpression macro(QStringLiteral(R"(^[A-Z][A-Z0-9_]*$)"));
    if (macro.match(name).hasMatch() || name == QLatin1String("operator") || name.front().isDigit())
        return QString();
    return name;
}

// What an alias declaration names ("SettingsValues" of "using S =
// SettingsValues"), without spaces; empty for any other declaration. Two
// aliases of one name for the same type may meet in a batch: C++ allows it.
QString AliasTarget(const QString& statement) {
    static const QRegularExpression alias(QStringLiteral(R"(^using\s+\w+\s*=\s*(.+)$)"));
    const QRegularExpressionMatch match = alias.match(statement.simplified());
    return match.hasMatch() ? match.captured(1).remove(QLatin1Char(' ')) : QString();
}

// The names declared directly in the anonymous namespaces of a source text,
// each with the type it aliases (empty when it is no alias).
QMap<QString, QString> AnonymousNamespaceNames(const QString& source) {
    const QString code = WithoutCommentsAndLiterals(source);
    static const QRegularExpression opening(QStringLiteral(R"(\bnamespace\s*\{)"));
    QMap<QString, QString> names;
    QRegularExpressionMatchIterator openings = opening.globalMatch(code);
    while (openings.hasNext()) {
        const QRegularExpressionMatch found = openings.next();
        int depth = 0;
        QString statement;
        for (qsizetype i = found.capturedEnd(); i < code.size(); ++i) {
            const QChar c = code[i];
            if (c == '{') {
                if (depth == 0)
                    statement += c;
                ++depth;
                continue;
            }
            if (c == '}') {
                if (depth == 0)
                    break; // the end of the anonymous namespace
                --depth;
                if (depth == 0) {
                    // A body ends a function or type; an initializer in
                    // braces goes on to its semicolon.
                    const QString name = DeclaredName(statement);
                    if (!name.isEmpty())
                        names.insert(name, QString());
                    statement.clear();
                }
                continue;
            }
            if (depth > 0)
                continue;
            if (c == ';') {
                const QString name = DeclaredName(statement);
                if (!name.isEmpty())
                    names.insert(name, AliasTarget(statement));
                statement.clear();
                continue;
            }
            statement += c;
        }
    }
    return names;
}

TEST(BatchNamesTest, NamesOfAnAnonymousNamespaceAreFound) {
    struct Case {
        const char* source;
        QStringList names;
    };
    const Case cases[] = {
        {"namespace orvel { namespace {\n"
         "// a comment with namespace { and Fake(\n"
         "constexpr int kLimit = 3;\n"
         "const QString kName(\"}\");\n"
         "QString DialectOf(const Connection& c) { if (c) { return {}; } return QStringLiteral(\"{\"); }\n"
         "struct Row { int a; };\n"
         "enum class Mode { One, Two };\n"
         "using Pairs = std::vector<std::pair<int, int>>;\n"
         "template <typename T> T Twice(T v) { return v + v; }\n"
         "std::map<int, std::function<void(int)>> handlers;\n"
         "const auto kTable = [] { return 1; }();\n"
         "Q_LOGGING_CATEGORY(lc, \"x\")\n"
         "} // namespace\n"
         "void Outside() {}\n"
         "}",
         {"kLimit", "kName", "DialectOf", "Row", "Mode", "Pairs", "Twice", "handlers", "kTable"}},
        {"namespace orvel {\nvoid Public();\nnamespace detail { int Hidden(); }\n}", {}},
        {"namespace {\nbool operator==(const A&, const B&) { return true; }\nchar Quote = '{';\n}", {"Quote"}},
        {"namespace {\nconst char* kRaw = R\"x(namespace { int Inside(); })x\";\n}", {"kRaw"}},
    };
    for (const Case& c : cases) {
        const QStringList found = AnonymousNamespaceNames(QString::fromUtf8(c.source)).keys();
        const QSet<QString> wanted(c.names.begin(), c.names.end());
        EXPECT_EQ(QSet<QString>(found.begin(), found.end()), wanted)
            << c.source << "\nfound: " << found.join(' ').toStdString();
    }
    EXPECT_EQ(AnonymousNamespaceNames(QStringLiteral("namespace {\nusing Row = std::pair<int,  int>;\n}")),
              (QMap<QString, QString>{{QStringLiteral("Row"), QStringLiteral("std::pair<int,int>")}}));
}

// The files of every target compiled in batches, one target a line
// ("target<TAB>file;file;..."), written by CMake beside this executable.
QMap<QString, QStringList> BatchTargets() {
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    QFile file(QString::fromStdString((self.parent_path() / "batch_sources.txt").string()));
    QMap<QString, QStringList> targets;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return targets;
    QTextStream in(&file);
    while (!in.atEnd()) {
        const QStringList parts = in.readLine().split(QLatin1Char('\t'));
        if (parts.size() == 2)
            targets.insert(parts[0], parts[1].split(QLatin1Char(';'), Qt::SkipEmptyParts));
    }
    return targets;
}

TEST(BatchNamesTest, NoTwoFilesOfATargetShareAHelperName) {
    const QMap<QString, QStringList> targets = BatchTargets();
    ASSERT_GT(targets.size(), 20) << "batch_sources.txt beside the test executable lists the targets";
    QStringList found;
    for (auto target = targets.begin(); target != targets.end(); ++target) {
        QMap<QString, QStringList> filesOfName;
        QMap<QString, QSet<QString>> aliasedOfName;
        for (const QString& path : target.value()) {
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << path.toStdString();
            const QMap<QString, QString> names = AnonymousNamespaceNames(QString::fromUtf8(file.readAll()));
            for (auto name = names.begin(); name != names.end(); ++name) {
                filesOfName[name.key()] << QDir(test::SourceTree()).relativeFilePath(path);
                aliasedOfName[name.key()].insert(name.value());
            }
        }
        for (auto name = filesOfName.begin(); name != filesOfName.end(); ++name) {
            const QSet<QString>& aliased = aliasedOfName[name.key()];
            const bool oneAlias = aliased.size() == 1 && !aliased.begin()->isEmpty();
            if (name.value().size() > 1 && !oneAlias)
                found << QStringLiteral("%1: %2 in %3")
                             .arg(target.key(), name.key(), name.value().join(QStringLiteral(", ")));
        }
    }
    EXPECT_TRUE(found.isEmpty()) << "helpers in anonymous namespaces need names unique within their target:\n"
                                 << found.join(QLatin1Char('\n')).toStdString();
}

} // namespace
} // namespace orvel
