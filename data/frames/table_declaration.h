#pragma once

#include "platform/store/cursor.h"
#include "platform/store/schema.h"
#include "platform/store/value.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvel {

// A table declared once: one binding per column says its name, type, size and
// NOT NULL, the row object's member and the conversion between the two. The
// store's TableDef, reading and writing a row, and the row object's Clear and
// Assign all follow from that one list; code by hand is left only for the
// fields whose rule is special (a refused row, a packed value).
//
// A new table family takes three steps (data/registers/register_tables_codes.cpp
// shows them for real tables):
//
//   // 1. The row object keeps its members; Clear and Assign follow the
//   //    declaration (DeclaredRow, data/frames/declared_row.h).
//   class DO3Maksuehto;
//   const TableDeclaration<DO3Maksuehto>& MaksuehtoDeclaration();
//   class DO3Maksuehto : public DeclaredRow<DO3Maksuehto, &MaksuehtoDeclaration> {
//   public:
//       QString TUNNUS;
//       double KASSAPROS = 0;
//       bool IsExpress = false;
//   };
//
//   // 2. The declaration, in the family's table file.
//   const TableDeclaration<DO3Maksuehto>& MaksuehtoDeclaration() {
//       using R = DO3Maksuehto;
//       using C = Columns<R>;
//       static const TableDeclaration<R> table(
//           "MAKSUEHTO",
//           {C::Key("MAKSUEHTOID"), C::Text("TUNNUS", 3, &R::TUNNUS, kNotNull),
//            C::Hundredths("KASSAPROS", &R::KASSAPROS), C::OptionBits("VALINNAT", {{&R::IsExpress, 0}}),
//            C::State(), C::Stamp()},
//           {store::MakeIndex("PK_MAKSUEHTO", "MAKSUEHTOID", true, true)});
//       return table;
//   }
//
//   // 3. The table module: names and open as before, fields from the declaration
//   //    (data/frames/declared_table.h). A register uses RegisterTable<Row>.
//   class TDA3Maksuehto : public DeclaredTable<DO3Maksuehto> { ... };
//
// and one line in the round-trip test of its test folder
// (tests/support/table_round_trip.h) makes sure every bound member comes back.
//
// Errors: a declaration that names a column twice, an index over a column it
// does not declare, a text without a size, or a look-up of an undeclared column
// name (Field, RequireColumns) is a programming fault: TableDeclarationFault
// aborts a debug build and throws TableDeclarationError otherwise. Reading and
// writing throw the store's StoreError as the cursor does.

class TableDeclarationError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// Logs the fault; aborts in a debug build, throws TableDeclarationError in others.
[[noreturn]] void TableDeclarationFault(const QString& table, const QString& text);

// Faults unless the definition names each column once, every index field is a
// declared column and every text column has a size.
void CheckTableDefinition(const store::TableDef& definition);
// Faults unless every name of the field list ("A;B") is a declared column; what
// names the list in the message (the key field, an index...).
void RequireDeclaredColumns(const store::TableDef& definition, const QString& fieldList, const char* what);

inline constexpr bool kNotNull = true;

// The state column of every newer table (Columns::State), for filters and SQL
// texts that keep to live rows.
inline constexpr const char* kStateColumn = "TILA";

// The counters of SETUPSEQ that number columns (store::ColumnDef::sequence).
inline constexpr int kNoSequence = 0;
inline constexpr int kRecordIdSequence = 1;
inline constexpr int kTransactionSequence = 2;

// One column of a table and the member it fills. A step that is null does
// nothing for this binding (a column written by code by hand, a member with no
// column, the record id that the row object's base copies).
template <typename Row> struct ColumnBinding {
    // Name empty: a member of the object only (cleared and copied, never stored).
    store::ColumnDef column;
    std::function<void(Row&, const store::Field&)> read;
    // The column's value made from its member alone; the row is written with
    // it unless the binding has a write of its own.
    std::function<store::Value(const Row&)> value;
    // transaction: the database's current transaction, for the stamp column.
    std::function<void(const Row&, store::Field, std::int32_t transaction)> write;
    // blank: a new row object, whose member initialisers are the cleared values.
    std::function<void(Row&, const Row& blank)> clear;
    std::function<void(Row&, const Row& source)> assign;
    // For the round-trip test: fill sets the member to a value that differs from
    // the cleared one and from the other members' (seed is the binding's
    // position, from 1); same compares the member of two rows; show prints it.
    std::function<void(Row&, int seed)> fill;
    std::function<bool(const Row&, const Row&)> same;
    std::function<QString(const Row&)> show;

    bool HasColumn() const { return !column.name.isEmpty(); }
    // Clear keeps the member (a row object made for one kind keeps its kind).
    ColumnBinding KeptByClear() && {
        clear = nullptr;
        return std::move(*this);
    }
};

template <typename Row> struct OptionBit {
    bool Row::*member;
    int bit;
};

namespace declaration_detail {

template <typename Row, typename M>
using MemberType = std::remove_cvref_t<decltype(std::declval<Row&>().*std::declval<M>())>;

QString FillText(int seed, int size);
QString ShowValue(const QString& value);
QString ShowValue(const QByteArray& value);
QString ShowValue(double value);
QString ShowValue(std::int64_t value);
QString ShowValue(bool value);

// A binding whose member is copied as it is and whose column converts with
// the given functions (toValue: the member as the column's value).
template <typename Row, typename M, typename Read, typename ToValue, typename Fill>
ColumnBinding<Row> Member(store::ColumnDef column, M member, Read read, ToValue toValue, Fill fill) {
    using T = MemberType<Row, M>;
    ColumnBinding<Row> b;
    b.column = std::move(column);
    b.read = [member, read](Row& row, const store::Field& field) { row.*member = read(field); };
    b.value = [member, toValue](const Row& row) { return toValue(row.*member); };
    b.clear = [member](Row& row, const Row& blank) { row.*member = blank.*member; };
    b.assign = [member](Row& row, const Row& source) { row.*member = source.*member; };
    b.fill = [member, fill](Row& row, int seed) { row.*member = static_cast<T>(fill(seed)); };
    b.same = [member](const Row& a, const Row& c) { return a.*member == c.*member; };
    b.show = [member](const Row& row) {
        if constexpr (std::is_integral_v<T> && !std::is_same_v<T, bool>)
            return ShowValue(static_cast<std::int64_t>(row.*member));
        else
            return ShowValue(row.*member);
    };
    return b;
}

std::int16_t ToHundredths(double value);
double FromHundredths(std::int32_t stored);

} // namespace declaration_detail

// The bindings of a row class. M is a pointer to a member of Row or of one of
// its bases (&R::RecordId).
template <typename Row> class Columns {
public:
    // The record id as the integer key column (NOT NULL), numbered by the
    // record-id counter unless another sequence is given (kNoSequence for a
    // key of fixed values).
    static ColumnBinding<Row> Key(const char* name, int sequence = kRecordIdSequence) {
        auto b = Integer(name, &Row::RecordId, kNotNull);
        b.column.sequence = sequence;
        b.clear = nullptr; // the row object's base clears and copies the record id
        b.assign = nullptr;
        return b;
    }
    // The record id as a key the store numbers on insert: written only when set.
    static ColumnBinding<Row> AutoIncKey(const char* name) {
        auto b = Key(name, kNoSequence);
        b.column = store::AutoIncColumn(QString::fromLatin1(name));
        b.write = [](const Row& row, store::Field field, std::int32_t) {
            if (row.RecordId != 0)
                field.SetInteger(row.RecordId);
        };
        b.fill = nullptr;
        b.same = nullptr;
        return b;
    }
    // TILA: 0 for a live row, the row's own id once deleted.
    static ColumnBinding<Row> State() {
        auto b = Integer(kStateColumn, &Row::TILA);
        b.clear = nullptr;
        b.assign = nullptr;
        return b;
    }
    // TAPAHTUMA: read into the object, written as the database's current transaction.
    static ColumnBinding<Row> Stamp() {
        ColumnBinding<Row> b;
        b.column = store::IntegerColumn(QStringLiteral("TAPAHTUMA"));
        b.column.sequence = kTransactionSequence;
        b.read = [](Row& row, const store::Field& field) { row.TAPAHTUMA = field.AsInteger(); };
        b.write = [](const Row&, store::Field field, std::int32_t transaction) { field.SetInteger(transaction); };
        return b;
    }

    // Text of at most size characters (the store cuts longer text).
    template <typename M> static ColumnBinding<Row> Text(const char* name, int size, M member, bool notNull = false) {
        return declaration_detail::Member<Row>(
            store::TextColumn(QString::fromLatin1(name), size, notNull), member,
            [](const store::Field& f) { return f.AsString(); }, [](const QString& v) { return store::Value(v); },
            [size](int seed) { return declaration_detail::FillText(seed, size); });
    }
    template <typename M> static ColumnBinding<Row> Memo(const char* name, M member) {
        return declaration_detail::Member<Row>(
            store::MemoColumn(QString::fromLatin1(name)), member, [](const store::Field& f) { return f.AsString(); },
            [](const QString& v) { return store::Value(v); },
            [](int seed) { return declaration_detail::FillText(seed, 0) + QStringLiteral("\nrivi 2"); });
    }
    template <typename M> static ColumnBinding<Row> Blob(const char* name, M member) {
        return declaration_detail::Member<Row>(
            store::BlobColumn(QString::fromLatin1(name)), member, [](const store::Field& f) { return f.AsBytes(); },
            [](const QByteArray& v) { return store::Value::Blob(v); },
            [](int seed) { return QByteArray("\0\x01\xff", 3) + QByteArray::number(seed); });
    }
    // 32-bit integer.
    template <typename M> static ColumnBinding<Row> Integer(const char* name, M member, bool notNull = false) {
        return declaration_detail::Member<Row>(
            store::IntegerColumn(QString::fromLatin1(name), notNull), member,
            [](const store::Field& f) { return f.AsInteger(); }, [](std::int64_t v) { return store::Value(v); },
            [](int seed) { return 100000 + seed; });
    }
    // 16-bit integer.
    template <typename M> static ColumnBinding<Row> SmallInt(const char* name, M member, bool notNull = false) {
        return declaration_detail::Member<Row>(
            store::SmallIntColumn(QString::fromLatin1(name), notNull), member,
            [](const store::Field& f) { return static_cast<std::int16_t>(f.AsInteger()); },
            [](std::int64_t v) { return store::Value(v); }, [](int seed) { return 100 + seed; });
    }
    template <typename M> static ColumnBinding<Row> Float(const char* name, M member, bool notNull = false) {
        return declaration_detail::Member<Row>(
            store::FloatColumn(QString::fromLatin1(name), notNull), member,
            [](const store::Field& f) { return f.AsFloat(); }, [](double v) { return store::Value(v); },
            [](int seed) { return seed + 0.375; });
    }
    // A date as its day number from 30.12.1899 in an integer member; 0 = no date.
    template <typename M> static ColumnBinding<Row> Date(const char* name, M member, bool notNull = false) {
        return declaration_detail::Member<Row>(
            store::DateColumn(QString::fromLatin1(name), notNull), member,
            [](const store::Field& f) { return f.AsDate(); },
            [](std::int64_t v) { return store::DayValue(static_cast<int>(v)); }, [](int seed) { return 45000 + seed; });
    }
    // Days from 30.12.1899 with the time as the fraction, in a double member.
    template <typename M> static ColumnBinding<Row> DateTime(const char* name, M member) {
        return declaration_detail::Member<Row>(
            store::DateTimeColumn(QString::fromLatin1(name)), member,
            [](const store::Field& f) { return f.AsDateTime(); }, [](double v) { return store::Value(v); },
            [](int seed) { return 45000 + seed + 0.5; });
    }
    template <typename M> static ColumnBinding<Row> Boolean(const char* name, M member) {
        return declaration_detail::Member<Row>(
            store::BooleanColumn(QString::fromLatin1(name)), member,
            [](const store::Field& f) { return f.AsBoolean(); }, [](bool v) { return store::Value(v); },
            [](int) { return true; });
    }
    // A number with two decimals (a percent) kept as hundredths in a 16-bit
    // column: 24.5 is stored as 2450 (DecimalToShort rounds half away from 0).
    template <typename M> static ColumnBinding<Row> Hundredths(const char* name, M member, bool notNull = false) {
        return declaration_detail::Member<Row>(
            store::SmallIntColumn(QString::fromLatin1(name), notNull), member,
            [](const store::Field& f) { return declaration_detail::FromHundredths(f.AsInteger()); },
            [](double v) { return store::Value(static_cast<std::int64_t>(declaration_detail::ToHundredths(v))); },
            [](int seed) { return seed + 0.25; });
    }
    // Bits of a 16-bit option column, each into a bool member. The bits not
    // declared are not kept: a write stores only the declared ones.
    static ColumnBinding<Row> OptionBits(const char* name, std::vector<OptionBit<Row>> bits) {
        ColumnBinding<Row> b;
        b.column = store::SmallIntColumn(QString::fromLatin1(name));
        b.read = [bits](Row& row, const store::Field& field) {
            const std::int32_t value = field.AsInteger();
            for (const OptionBit<Row>& bit : bits)
                row.*(bit.member) = (value & (1 << bit.bit)) != 0;
        };
        b.write = [bits](const Row& row, store::Field field, std::int32_t) {
            std::int32_t value = 0;
            for (const OptionBit<Row>& bit : bits)
                value |= row.*(bit.member) ? (1 << bit.bit) : 0;
            field.SetInteger(value);
        };
        b.clear = [bits](Row& row, const Row& blank) {
            for (const OptionBit<Row>& bit : bits)
                row.*(bit.member) = blank.*(bit.member);
        };
        b.assign = [bits](Row& row, const Row& source) {
            for (const OptionBit<Row>& bit : bits)
                row.*(bit.member) = source.*(bit.member);
        };
        b.fill = [bits](Row& row, int) {
            for (const OptionBit<Row>& bit : bits)
                row.*(bit.member) = !(row.*(bit.member));
        };
        b.same = [bits](const Row& a, const Row& c) {
            for (const OptionBit<Row>& bit : bits)
                if (a.*(bit.member) != c.*(bit.member))
                    return false;
            return true;
        };
        b.show = [bits](const Row& row) {
            QString text;
            for (const OptionBit<Row>& bit : bits)
                text += row.*(bit.member) ? QLatin1Char('1') : QLatin1Char('0');
            return text;
        };
        return b;
    }
    // The id of another row, kept as a std::unique_ptr<T> to an object of that
    // row's class (the DO3RefFunctions rules: a null pointer stays null for id 0,
    // Clear clears an existing object, Assign copies through T::AssignRef).
    template <typename M> static ColumnBinding<Row> Reference(const char* name, M member, bool notNull = false) {
        using T = typename declaration_detail::MemberType<Row, M>::element_type;
        ColumnBinding<Row> b;
        b.column = store::IntegerColumn(QString::fromLatin1(name), notNull);
        b.read = [member](Row& row, const store::Field& field) { T::SetRefId(row.*member, field.AsInteger()); };
        b.write = [member](const Row& row, store::Field field, std::int32_t) {
            field.SetInteger(T::GetRefId((row.*member).get()));
        };
        b.clear = [member](Row& row, const Row&) {
            if (row.*member)
                (row.*member)->Clear();
        };
        b.assign = [member](Row& row, const Row& source) { T::AssignRef(row.*member, (source.*member).get()); };
        b.fill = [member](Row& row, int seed) { T::SetRefId(row.*member, 700 + seed); };
        b.same = [member](const Row& a, const Row& c) {
            return T::GetRefId((a.*member).get()) == T::GetRefId((c.*member).get());
        };
        b.show = [member](const Row& row) {
            return declaration_detail::ShowValue(static_cast<std::int64_t>(T::GetRefId((row.*member).get())));
        };
        return b;
    }
    // A member with no column: cleared and copied with the others, never stored.
    template <typename M> static ColumnBinding<Row> ObjectOnly(M member) {
        ColumnBinding<Row> b;
        b.clear = [member](Row& row, const Row& blank) { row.*member = blank.*member; };
        b.assign = [member](Row& row, const Row& source) { row.*member = source.*member; };
        return b;
    }
    // A column always written with the same integer and never read.
    static ColumnBinding<Row> Constant(store::ColumnDef column, std::int32_t value) {
        ColumnBinding<Row> b;
        b.column = std::move(column);
        b.write = [value](const Row&, store::Field field, std::int32_t) { field.SetInteger(value); };
        return b;
    }
    // A declared column that the module reads and writes by hand.
    static ColumnBinding<Row> ByHand(store::ColumnDef column) {
        ColumnBinding<Row> b;
        b.column = std::move(column);
        return b;
    }
};

// A table's declaration: its bindings in column order and its indexes.
template <typename Row> class TableDeclaration {
public:
    // Checks the declaration (CheckTableDefinition).
    TableDeclaration(const char* table, std::vector<ColumnBinding<Row>> bindings, QList<store::IndexDef> indexes = {})
        : bindings_(std::move(bindings)) {
        definition_.name = QString::fromLatin1(table);
        for (const ColumnBinding<Row>& binding : bindings_)
            if (binding.HasColumn())
                definition_.columns << binding.column;
        definition_.indexes = std::move(indexes);
        CheckTableDefinition(definition_);
    }
    TableDeclaration(const TableDeclaration&) = delete;
    TableDeclaration& operator=(const TableDeclaration&) = delete;

    const store::TableDef& Definition() const { return definition_; }
    const QString& Name() const { return definition_.name; }
    const std::vector<ColumnBinding<Row>>& Bindings() const { return bindings_; }
    // Whether the columns are the declared ones, by name and in their order.
    bool HasColumnsOf(const QList<store::ColumnDef>& columns) const {
        if (columns.size() != definition_.columns.size())
            return false;
        for (qsizetype i = 0; i < columns.size(); ++i)
            if (columns[i].name != definition_.columns[i].name)
                return false;
        return true;
    }

    // The cursor's current row (or edit buffer) into the row object.
    void Read(Row& row, store::Cursor& cursor) const {
        const bool byPosition = SameColumns(cursor);
        int at = 0;
        for (const ColumnBinding<Row>& binding : bindings_) {
            if (binding.read)
                binding.read(row, FieldOf(cursor, binding, byPosition, at));
            if (binding.HasColumn())
                ++at;
        }
    }
    // The row object into the cursor's edit buffer.
    void Write(const Row& row, store::Cursor& cursor, std::int32_t transaction) const {
        const bool byPosition = SameColumns(cursor);
        int at = 0;
        for (const ColumnBinding<Row>& binding : bindings_) {
            if (binding.write)
                binding.write(row, FieldOf(cursor, binding, byPosition, at), transaction);
            else if (binding.value)
                FieldOf(cursor, binding, byPosition, at).SetValue(binding.value(row));
            if (binding.HasColumn())
                ++at;
        }
    }
    // The declared members back to a new object's values.
    void Clear(Row& row) const {
        // A row class whose constructor calls Clear comes back here while its
        // blank is being made; the blank then already holds the initial values.
        thread_local int makingBlank = 0;
        if (makingBlank > 0)
            return;
        struct Making {
            int& count;
            explicit Making(int& c) : count(c) { ++count; }
            ~Making() { --count; }
        };
        const Row* blank = nullptr;
        {
            Making making(makingBlank);
            static const Row made{};
            blank = &made;
        }
        for (const ColumnBinding<Row>& binding : bindings_)
            if (binding.clear)
                binding.clear(row, *blank);
    }
    void Assign(Row& row, const Row& source) const {
        if (&row == &source)
            return;
        for (const ColumnBinding<Row>& binding : bindings_)
            if (binding.assign)
                binding.assign(row, source);
    }
    // As above when source is an object of Row's class; nothing otherwise.
    template <typename Base> void Assign(Row& row, const Base* source) const {
        if (const auto* same = dynamic_cast<const Row*>(source))
            Assign(row, *same);
    }

    // The cursor's field of a declared column; an undeclared name is a fault.
    store::Field Field(store::Cursor& cursor, const QString& name) const {
        if (definition_.ColumnIndex(name) < 0)
            TableDeclarationFault(definition_.name, QStringLiteral("no column %1").arg(name));
        return cursor.FieldByName(name);
    }

private:
    // Whether the open cursor's columns are the declared ones in their order:
    // a binding's field is then the one at its column's position. Looking
    // each one up by its name took a report a tenth of writing its lines.
    bool SameColumns(const store::Cursor& cursor) const {
        return cursor.Active() && HasColumnsOf(cursor.Definition().columns);
    }
    static store::Field FieldOf(store::Cursor& cursor, const ColumnBinding<Row>& binding, bool byPosition, int at) {
        return byPosition && binding.HasColumn() ? cursor.Fields(at) : cursor.FieldByName(binding.column.name);
    }

    std::vector<ColumnBinding<Row>> bindings_;
    store::TableDef definition_;
};

} // namespace orvel
