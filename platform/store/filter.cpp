/*
 * Turns filter text into a tree of conditions and that tree into a WHERE clause with bound values.
 * ParseFilter runs a recursive-descent parser that looks up each field in the table and converts
 * each literal for its column; callers may also build the same tree by hand with Where, And, Or
 * and Not. FilterToSql then walks the tree, looks the fields up again and adds one parameter for
 * each "?" it writes. Both paths convert through CoerceForComparison, which leans on
 * CoerceToColumn, the conversion for stored values. Failures leave as StoreError.
 */
#include "platform/store/filter.h"

#include "platform/store/comparison_operator.h"
#include "platform/store/store_error.h"

#include <QDate>
#include <QTime>

#include <cmath>

namespace orvel::store {

// Takes field and value unchecked: FilterToSql finds the column and converts the value. IsNull and
// IsNotNull leave the value at its default.
FilterExpr FilterExpr::Where(const QString& field, CompareOp op, const Value& value) {
    FilterExpr e;
    e.kind = Kind::Condition;
    e.condition = store::Condition{field, op, value};
    return e;
}

// The parts keep their order, which later becomes the order of the placeholders and their
// parameters.
FilterExpr FilterExpr::And(std::vector<FilterExpr> parts) {
    FilterExpr e;
    e.kind = Kind::And;
    e.children = std::move(parts);
    return e;
}

FilterExpr FilterExpr::Or(std::vector<FilterExpr> parts) {
    FilterExpr e;
    e.kind = Kind::Or;
    e.children = std::move(parts);
    return e;
}

// Holds its one operand as the first child, the only one FilterToSql reads for a Not.
FilterExpr FilterExpr::Not(FilterExpr part) {
    FilterExpr e;
    e.kind = Kind::Not;
    e.children.push_back(std::move(part));
    return e;
}

bool ParseDateText(const QString& text, int* dayNumber) {
    const QString t = text.trimmed();
    QDate date;
    // The first format that gives a valid date wins; the trial stops there so that a later format
    // cannot overwrite it.
    for (const char* format : {"d.M.yyyy", "yyyy-MM-dd", "d.M.yy"}) {
        date = QDate::fromString(t, QLatin1String(format));
        if (date.isValid())
            break;
    }
    // On failure dayNumber keeps what the caller had in it.
    if (!date.isValid())
        return false;
    if (date.year() < 100)
        date = date.addYears(date.year() < 50 ? 2000 : 1900);
    *dayNumber = DayNumber(date);
    return true;
}

namespace {

// Being noreturn, it lets callers go on without a return of their own. ParseComparison catches the
// error and reports it as InvalidFilter.
[[noreturn]] void ConversionFailed(const Value& value, const ColumnDef& column) {
    throw StoreError(ErrorCode::General,
                     QStringLiteral("'%1' is not a valid value for field %2").arg(value.ToString(), column.name));
}

// Reads a date and an optional time split at the first space, giving whole days plus the fraction
// of the day.
bool ParseDateTimeText(const QString& text, double* days) {
    const QString t = text.trimmed();
    const int space = t.indexOf(QLatin1Char(' '));
    int day = 0;
    // Without a space indexOf gives -1 and the whole text is the date, at midnight.
    if (!ParseDateText(space < 0 ? t : t.left(space), &day))
        return false;
    double fraction = 0.0;
    if (space >= 0) {
        // Seconds are optional, so the longer form is tried first. The trim allows several spaces
        // between date and time.
        QTime time = QTime::fromString(t.mid(space + 1).trimmed(), QStringLiteral("H:mm:ss"));
        if (!time.isValid())
            time = QTime::fromString(t.mid(space + 1).trimmed(), QStringLiteral("H:mm"));
        if (!time.isValid())
            return false;
        // A day has 86,400,000 milliseconds: 18:00 is 64,800,000 of them, so the fraction is 0.75.
        fraction = time.msecsSinceStartOfDay() / 86400000.0;
    }
    *days = day + fraction;
    return true;
}

} // namespace

// The column's type picks the conversion and the value's own kind the way to read it. Null passes
// through for every type.
Value CoerceToColumn(const Value& value, const ColumnDef& column) {
    if (value.IsNull())
        return value;
    const bool isText = value.GetKind() == Value::Kind::Text;
    switch (column.type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::AutoInc: {
        if (isText) {
            bool ok = false;
            // The whole text must be an integer: "12.5" or "12a" leaves ok false and is refused,
            // not cut to 12.
            const qlonglong v = value.Bytes().trimmed().toLongLong(&ok);
            if (!ok)
                ConversionFailed(value, column);
            return Value(static_cast<std::int64_t>(v));
        }
        // Rounds halves away from zero: 2.5 is stored as 3 and -2.5 as -3. CoerceForComparison
        // keeps such values away from this line.
        if (value.GetKind() == Value::Kind::Real)
            return Value(static_cast<std::int64_t>(std::llround(value.ToDouble())));
        return Value(value.ToInt());
    }
    case ColumnType::Boolean:
        if (isText) {
            // Only TRUE, FALSE, 1 and 0 are read, in any letter case; another text is an error and
            // does not count as false.
            const QByteArray t = value.Bytes().trimmed().toUpper();
            if (t == "TRUE" || t == "1")
                return Value(1);
            if (t == "FALSE" || t == "0")
                return Value(0);
            ConversionFailed(value, column);
        }
        return Value(value.ToInt() != 0 ? 1 : 0);
    case ColumnType::Date: {
        int day = 0;
        if (isText) {
            if (!ParseDateText(value.ToString(), &day))
                ConversionFailed(value, column);
        } else {
            // Floor drops the time of day in the same direction on both sides of zero: 45.75 gives
            // 45 and -0.25 gives -1, where a plain cast would give 0.
            day = static_cast<int>(std::floor(value.ToDouble()));
        }
        // Day 0 stands for "no date" in a date column. The date-time branch below has no such rule
        // and keeps 0.
        return day == 0 ? Value() : Value(day);
    }
    case ColumnType::DateTime:
        if (isText) {
            double days = 0.0;
            if (!ParseDateTimeText(value.ToString(), &days))
                ConversionFailed(value, column);
            return Value(days);
        }
        return Value(value.ToDouble());
    case ColumnType::Float:
    case ColumnType::Time:
        // A time column takes text only as a plain number, like a float: "10:30" is refused.
        if (isText) {
            bool ok = false;
            const double d = value.Bytes().trimmed().toDouble(&ok);
            if (!ok)
                ConversionFailed(value, column);
            return Value(d);
        }
        return Value(value.ToDouble());
    case ColumnType::Text:
    case ColumnType::Memo: {
        // Empty text is stored as null: "IS NULL" filters and the frames'
        // empty-field checks treat an empty text as no value.
        if (value.Bytes().isEmpty())
            return Value();
        // Text without a size limit needs no cutting, so it is returned as it came.
        if (value.GetKind() == Value::Kind::Text && column.size <= 0)
            return value;
        QString text = value.ToString();
        if (column.type == ColumnType::Text && column.size > 0 && text.size() > column.size) {
            // A sized field keeps its first characters; stored data never
            // exceeds it. The size counts characters, so a character outside
            // the basic plane (two UTF-16 units) is kept whole or not at all.
            qsizetype end = 0;
            // Each turn keeps one character. With size 3 and the text A, a surrogate pair, B, C
            // (five units), end goes 1, 3, 4, so C is dropped. If the text were only A, the pair
            // and B, its four units would pass the size test above, but end would reach 4 and
            // nothing would be cut.
            for (int kept = 0; kept < column.size && end < text.size(); ++kept)
                end += text[end].isHighSurrogate() && end + 1 < text.size() && text[end + 1].isLowSurrogate() ? 2 : 1;
            text.truncate(end);
        }
        return Value(text);
    }
    case ColumnType::Blob:
        return value.GetKind() == Value::Kind::Blob ? value : Value::Blob(value.Bytes());
    }
    return value;
}

// Differs from CoerceToColumn only for whole-number and text columns; the other types go straight
// to it at the end.
Value CoerceForComparison(const Value& value, const ColumnDef& column) {
    if (value.IsNull())
        return value;
    switch (column.type) {
    case ColumnType::Integer:
    case ColumnType::SmallInt:
    case ColumnType::AutoInc: {
        double number = 0.0;
        // Means "not given as an integer, so look at number"; whether there really is a fractional
        // part is tested further down.
        bool fraction = false;
        if (value.GetKind() == Value::Kind::Real) {
            number = value.ToDouble();
            fraction = true;
        } else if (value.GetKind() == Value::Kind::Text) {
            bool whole = false;
            value.Bytes().trimmed().toLongLong(&whole);
            fraction = !whole;
            if (fraction) {
                bool ok = false;
                number = value.Bytes().trimmed().toDouble(&ok);
                if (!ok)
                    break; // not a number at all: CoerceToColumn refuses it
            }
        }
        // A real 3.0 goes on and becomes the integer 3, while 2.5 is returned as it is. Rounded to
        // 3, "A = 2.5" would find rows holding 3 and "A > 2.5" would miss them. The isfinite test
        // is needed because infinity equals its own floor and would otherwise reach llround.
        if (fraction && (!std::isfinite(number) || number != std::floor(number)))
            return Value(number);
        break;
    }
    case ColumnType::Text:
    case ColumnType::Memo:
        // Stored empty text is null, so the search value must be null too; ParseComparison then
        // turns "X = ''" into IS NULL.
        if (value.Bytes().isEmpty())
            return Value();
        return value.GetKind() == Value::Kind::Text ? value : Value(value.ToString());
    default:
        break;
    }
    return CoerceToColumn(value, column);
}

namespace {

// For a String, text holds the content without its quotes and with doubled quotes made single. A
// fresh token is End.
struct Token {
    enum class Kind { End, Identifier, Number, String, Operator, LeftParen, RightParen };
    Kind kind = Kind::End;
    QString text;
};

// Recursive descent with one token of lookahead in current_. Each parsing method starts with
// current_ on its first token and leaves it on the first token after its part. OR binds loosest,
// then AND, then NOT.
class FilterParser {
public:
    // Reads the first token at once, so a bad first character already throws from the constructor.
    FilterParser(const QString& text, const TableDef& table) : text_(text), table_(table) { Advance(); }

    // Blank text gives the Empty expression, which FilterToSql writes as "1 = 1".
    FilterExpr Parse() {
        if (current_.kind == Token::Kind::End)
            return FilterExpr();
        FilterExpr result = ParseOr();
        // ParseOr stops at the first token it cannot use. Without this test "A = 1)" would pass
        // with its tail ignored.
        if (current_.kind != Token::Kind::End)
            Fail(QStringLiteral("unexpected '%1'").arg(current_.text));
        return result;
    }

private:
    [[noreturn]] void Fail(const QString& why) const {
        // Both texts go into one arg call, so a "%2" inside the filter text is not taken for a
        // place marker.
        throw StoreError(ErrorCode::InvalidFilter, QStringLiteral("Invalid filter %1: %2").arg(text_, why));
    }

    // Keywords arrive as identifiers and count only where the grammar asks for them. A quoted
    // 'AND' has the kind String and never matches.
    bool IsKeyword(const char* word) const {
        return current_.kind == Token::Kind::Identifier &&
               current_.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }

    void Advance() {
        while (pos_ < text_.size() && text_[pos_].isSpace())
            ++pos_;
        // Resetting to End first means that the end of the text needs no more work, and further
        // calls stay at End.
        current_ = Token();
        if (pos_ >= text_.size())
            return;
        const QChar c = text_[pos_];
        if (c == QLatin1Char('(') || c == QLatin1Char(')')) {
            current_.kind = c == QLatin1Char('(') ? Token::Kind::LeftParen : Token::Kind::RightParen;
            current_.text = c;
            ++pos_;
            return;
        }
        // The opening quote decides the closing one; the other kind is an ordinary character
        // inside.
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            QString value;
            ++pos_;
            while (true) {
                if (pos_ >= text_.size())
                    Fail(QStringLiteral("unterminated text"));
                if (text_[pos_] == c) {
                    // A doubled quote must be looked for before the text is closed: 'a''b' reads
                    // as a'b.
                    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == c) {
                        value += c;
                        pos_ += 2;
                        continue;
                    }
                    ++pos_;
                    break;
                }
                value += text_[pos_++];
            }
            current_.kind = Token::Kind::String;
            current_.text = value;
            return;
        }
        if (c == QLatin1Char('<') || c == QLatin1Char('>') || c == QLatin1Char('=') || c == QLatin1Char('!')) {
            QString op = c;
            ++pos_;
            // Also joins "==" into one token, which ParseComparison then refuses as an unknown
            // operator.
            if (pos_ < text_.size() &&
                (text_[pos_] == QLatin1Char('=') || (c == QLatin1Char('<') && text_[pos_] == QLatin1Char('>')))) {
                op += text_[pos_];
                ++pos_;
            }
            if (op == QLatin1String("!"))
                Fail(QStringLiteral("unknown operator !"));
            current_.kind = Token::Kind::Operator;
            current_.text = op;
            return;
        }
        // A sign belongs to the number only when a digit follows it directly. There is no
        // arithmetic, so any other + or - is an unexpected character.
        const bool sign =
            (c == QLatin1Char('-') || c == QLatin1Char('+')) && pos_ + 1 < text_.size() && text_[pos_ + 1].isDigit();
        if (c.isDigit() || sign) {
            const int start = pos_++;
            // Takes any run of digits and points; "1.2.3" becomes one token and fails later as a
            // bad number.
            while (pos_ < text_.size() && (text_[pos_].isDigit() || text_[pos_] == QLatin1Char('.')))
                ++pos_;
            current_.kind = Token::Kind::Number;
            current_.text = text_.mid(start, pos_ - start);
            return;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            const int start = pos_++;
            while (pos_ < text_.size() && (text_[pos_].isLetterOrNumber() || text_[pos_] == QLatin1Char('_')))
                ++pos_;
            current_.kind = Token::Kind::Identifier;
            current_.text = text_.mid(start, pos_ - start);
            return;
        }
        Fail(QStringLiteral("unexpected character '%1'").arg(c));
    }

    // A chain makes one flat node: "A = 1 OR B = 2 OR C = 3" has three children. A single part is
    // returned without a node around it.
    FilterExpr ParseOr() {
        std::vector<FilterExpr> parts;
        parts.push_back(ParseAnd());
        while (IsKeyword("OR")) {
            Advance();
            parts.push_back(ParseAnd());
        }
        return parts.size() == 1 ? std::move(parts.front()) : FilterExpr::Or(std::move(parts));
    }

    // Being called from ParseOr makes AND bind tighter: "A = 1 OR B = 2 AND C = 3" becomes Or(A,
    // And(B, C)).
    FilterExpr ParseAnd() {
        std::vector<FilterExpr> parts;
        parts.push_back(ParseUnary());
        while (IsKeyword("AND")) {
            Advance();
            parts.push_back(ParseUnary());
        }
        return parts.size() == 1 ? std::move(parts.front()) : FilterExpr::And(std::move(parts));
    }

    // Each level of parentheses or NOT is one level of recursion here: the
    // limit keeps a hostile text from running the stack out.
    struct Nesting {
        explicit Nesting(FilterParser& parser) : parser(parser) {
            // The count is raised before the test, so 64 levels pass and the 65th is refused.
            if (++parser.depth_ > kMaxFilterNesting)
                parser.Fail(QStringLiteral("nested deeper than %1 levels").arg(kMaxFilterNesting));
        }
        ~Nesting() { --parser.depth_; }
        FilterParser& parser;
    };

    FilterExpr ParseUnary() {
        if (IsKeyword("NOT")) {
            // Must be a named object: it holds the level until the return, after the recursive
            // call has ended.
            const Nesting level(*this);
            Advance();
            // NOT takes just the next unary part: "NOT A = 1 AND B = 2" becomes And(Not(A), B).
            return FilterExpr::Not(ParseUnary());
        }
        if (current_.kind == Token::Kind::LeftParen) {
            const Nesting level(*this);
            Advance();
            // Parentheses leave no node of their own; the shape of the tree keeps the grouping and
            // FilterToSql writes parentheses anew.
            FilterExpr inner = ParseOr();
            if (current_.kind != Token::Kind::RightParen)
                Fail(QStringLiteral("missing )"));
            Advance();
            return inner;
        }
        return ParseComparison();
    }

    FilterExpr ParseComparison() {
        if (current_.kind != Token::Kind::Identifier)
            Fail(QStringLiteral("field name expected"));
        const int column = table_.ColumnIndex(current_.text);
        // Thrown directly and not through Fail, so that callers can tell an unknown field from
        // unreadable text.
        if (column < 0)
            throw StoreError(ErrorCode::UnknownField, QStringLiteral("Field %1 not found").arg(current_.text));
        const ColumnDef& def = table_.columns[column];
        Advance();
        // IS is an identifier token, so it has to be handled before an operator is demanded.
        if (IsKeyword("IS")) {
            Advance();
            bool negate = false;
            if (IsKeyword("NOT")) {
                negate = true;
                Advance();
            }
            if (!IsKeyword("NULL"))
                Fail(QStringLiteral("NULL expected"));
            Advance();
            return FilterExpr::Where(def.name, negate ? CompareOp::IsNotNull : CompareOp::IsNull);
        }
        if (current_.kind != Token::Kind::Operator)
            Fail(QStringLiteral("comparison expected after %1").arg(def.name));
        const QString op = current_.text;
        Advance();
        CompareOp compare;
        if (op == QLatin1String("="))
            compare = CompareOp::Equal;
        else if (op == QLatin1String("<>") || op == QLatin1String("!="))
            compare = CompareOp::NotEqual;
        else if (op == QLatin1String("<"))
            compare = CompareOp::Less;
        else if (op == QLatin1String(">"))
            compare = CompareOp::Greater;
        else if (op == QLatin1String("<="))
            compare = CompareOp::LessEqual;
        else if (op == QLatin1String(">="))
            compare = CompareOp::GreaterEqual;
        else
            Fail(QStringLiteral("unknown operator %1").arg(op));

        Value literal;
        if (current_.kind == Token::Kind::Number) {
            bool ok = false;
            // The point decides the kind: "10.5" is real, "10" an integer. An integer beyond 64
            // bits leaves ok false and is refused.
            if (current_.text.contains(QLatin1Char('.')))
                literal = Value(current_.text.toDouble(&ok));
            else
                literal = Value(static_cast<std::int64_t>(current_.text.toLongLong(&ok)));
            if (!ok)
                Fail(QStringLiteral("bad number %1").arg(current_.text));
        } else if (current_.kind == Token::Kind::String) {
            literal = Value(current_.text);
        } else if (IsKeyword("TRUE") || IsKeyword("FALSE")) {
            literal = Value(IsKeyword("TRUE"));
        } else if (IsKeyword("NULL")) {
            // Steps past NULL here because the returns below skip the common Advance. In SQL "=
            // NULL" is true for no row, hence the IS NULL forms.
            Advance();
            if (compare == CompareOp::Equal)
                return FilterExpr::Where(def.name, CompareOp::IsNull);
            if (compare == CompareOp::NotEqual)
                return FilterExpr::Where(def.name, CompareOp::IsNotNull);
            Fail(QStringLiteral("NULL compared with %1").arg(op));
        } else {
            Fail(QStringLiteral("value expected after %1").arg(op));
        }
        Advance();
        // Turns the General error of a conversion into InvalidFilter, with the whole filter text
        // in the message.
        try {
            literal = CoerceForComparison(literal, def);
        } catch (const StoreError& error) {
            Fail(error.message());
        }
        if (literal.IsNull()) // a date literal of day 0 is "no date"
            return FilterExpr::Where(def.name,
                                     compare == CompareOp::NotEqual ? CompareOp::IsNotNull : CompareOp::IsNull);
        return FilterExpr::Where(def.name, compare, literal);
    }

    // Text and table are only referred to and must outlive the parser, as they do in ParseFilter.
    const QString& text_;
    const TableDef& table_;
    int pos_ = 0;
    int depth_ = 0;
    Token current_;
};

} // namespace

FilterExpr ParseFilter(const QString& text, const TableDef& table) {
    return FilterParser(text, table).Parse();
}

QString ComparisonOperator(CompareOp op) {
    switch (op) {
    case CompareOp::Equal:
        return QStringLiteral("=");
    case CompareOp::NotEqual:
        return QStringLiteral("<>");
    case CompareOp::Less:
        return QStringLiteral("<");
    case CompareOp::Greater:
        return QStringLiteral(">");
    case CompareOp::LessEqual:
        return QStringLiteral("<=");
    case CompareOp::GreaterEqual:
        return QStringLiteral(">=");
    case CompareOp::IsNull:
        return QStringLiteral("IS NULL");
    case CompareOp::IsNotNull:
        return QStringLiteral("IS NOT NULL");
    }
    return QStringLiteral("=");
}

// Walks the tree depth first, left to right. Parameters are appended to whatever the caller has
// already put in params.
QString FilterToSql(const FilterExpr& filter, const TableDef& table, const Dialect& dialect, Params& params) {
    switch (filter.kind) {
    case FilterExpr::Kind::Empty:
        return QStringLiteral("1 = 1");
    case FilterExpr::Kind::Condition: {
        // Looked up again because a tree built by hand has not been checked. Only the declared
        // name, quoted by the dialect, enters the SQL.
        const int column = table.ColumnIndex(filter.condition.field);
        if (column < 0)
            throw StoreError(ErrorCode::UnknownField, QStringLiteral("Field %1 not found").arg(filter.condition.field));
        const QString name = dialect.Quote(table.columns[column].name);
        // Returns before params is touched: these forms have no "?", and the two counts must stay
        // equal.
        if (filter.condition.op == CompareOp::IsNull || filter.condition.op == CompareOp::IsNotNull)
            return name + QLatin1Char(' ') + ComparisonOperator(filter.condition.op);
        // Added in the same step that writes its "?", which keeps positions and values in line.
        params << CoerceForComparison(filter.condition.value, table.columns[column]);
        return QStringLiteral("%1 %2 ?").arg(name, ComparisonOperator(filter.condition.op));
    }
    case FilterExpr::Kind::Not:
        return QStringLiteral("NOT (%1)").arg(FilterToSql(filter.children.front(), table, dialect, params));
    case FilterExpr::Kind::And:
    case FilterExpr::Kind::Or: {
        QStringList parts;
        // Each child gets parentheses so that SQL's own precedence cannot regroup it. Names
        // unquoted, And(A = 1, Or(B = 2, C IS NULL)) gives "(A = ?) AND ((B = ?) OR (C IS NULL))"
        // with parameters 1 and 2.
        for (const FilterExpr& child : filter.children)
            parts << QLatin1Char('(') + FilterToSql(child, table, dialect, params) + QLatin1Char(')');
        return parts.join(filter.kind == FilterExpr::Kind::And ? QLatin1String(" AND ") : QLatin1String(" OR "));
    }
    }
    return QStringLiteral("1 = 1");
}

} // namespace orvel::store
