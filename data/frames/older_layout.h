#pragma once

#include "core/settings_operating_conditions.h"
#include "platform/store/cursor.h"
#include "platform/store/schema.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace orvel {

// The change stamps and clock-made ids of the older tables: whole seconds since
// 1 January 1970 (UTC). Tests install a clock of their own; an empty function
// puts the system clock back.
using OlderStampClock = std::function<std::int64_t()>;
OlderStampClock SetOlderStampClock(OlderStampClock clock);
std::int32_t OlderStampNow();

// Fixed row buffers keep texts zero-terminated in capacity bytes (terminator
// included), one byte per character in Latin-1. A longer text is cut to
// capacity - 1 characters; a character outside Latin-1 becomes "?".
void CopyTextToBuffer(const QString& text, char* buffer, std::size_t capacity);
QString TextFromBuffer(const char* buffer, std::size_t capacity);

// Text fields whose size follows a length setting rather than the declaration.
enum class OlderTextSize { Fixed, ProductNumber, ProductName };

// Stands for the record object or the row buffer of a table that has none.
struct NoRecord {};
struct NoBuffer {};

// One field of an older table: its column and how it moves between the current
// row (the edit buffer while editing) and the record object or the row buffer.
// An empty function moves nothing in that direction.
template <class Record, class Buffer> struct OlderField {
    explicit OlderField(store::ColumnDef def, OlderTextSize rule = OlderTextSize::Fixed)
        : column(std::move(def)), sizeRule(rule) {}

    store::ColumnDef column;
    OlderTextSize sizeRule = OlderTextSize::Fixed;
    std::function<void(store::Field, Record&)> read;
    std::function<void(store::Field, Record&)> write;
    std::function<void(store::Field, Buffer&)> readBuffer;
    std::function<void(store::Field, const Buffer&)> writeBuffer;
};

// The fields of an older table, in the words the newer declarations use
// (Columns in data/frames/table_declaration.h): Integer, SmallInt, Float, Date
// and Text, each with its record member and, for the tables that move rows
// through a fixed buffer, its buffer member. A null member moves nothing in that
// direction. Fields with a rule of their own are declared with Custom.
//
// Conventions: Integer fields (ids, numbers, stamps) are 32-bit integers;
// SmallInt fields 16-bit integers; Float fields doubles; Text fields QStrings in
// the record and zero-terminated Latin-1 in a buffer; Date fields day numbers
// with 0 for an empty date (written back as empty).
template <class Record, class Buffer = NoBuffer> struct OlderColumns {
    using Field = OlderField<Record, Buffer>;

    static Field Integer(const QString& name, std::int32_t Record::*member, std::int32_t Buffer::*buffer = nullptr) {
        Field f{store::IntegerColumn(name)};
        if (member) {
            f.read = [member](store::Field field, Record& r) { r.*member = field.AsInteger(); };
            f.write = [member](store::Field field, Record& r) { field.SetInteger(r.*member); };
        }
        if (buffer) {
            f.readBuffer = [buffer](store::Field field, Buffer& b) { b.*buffer = field.AsInteger(); };
            f.writeBuffer = [buffer](store::Field field, const Buffer& b) { field.SetInteger(b.*buffer); };
        }
        return f;
    }

    static Field SmallInt(const QString& name, std::int16_t Record::*member, std::int16_t Buffer::*buffer = nullptr) {
        Field f{store::SmallIntColumn(name)};
        if (member) {
            f.read = [member](store::Field field, Record& r) {
                r.*member = static_cast<std::int16_t>(field.AsInteger());
            };
            f.write = [member](store::Field field, Record& r) { field.SetInteger(r.*member); };
        }
        if (buffer) {
            f.readBuffer = [buffer](store::Field field, Buffer& b) {
                b.*buffer = static_cast<std::int16_t>(field.AsInteger());
            };
            f.writeBuffer = [buffer](store::Field field, const Buffer& b) { field.SetInteger(b.*buffer); };
        }
        return f;
    }

    // A 16-bit field carried in a 32-bit member: written cut to 16 bits.
    static Field SmallInt(const QString& name, std::int32_t Record::*member) {
        Field f{store::SmallIntColumn(name)};
        f.read = [member](store::Field field, Record& r) { r.*member = static_cast<std::int16_t>(field.AsInteger()); };
        f.write = [member](store::Field field, Record& r) { field.SetInteger(static_cast<std::int16_t>(r.*member)); };
        return f;
    }

    static Field Float(const QString& name, double Record::*member, double Buffer::*buffer = nullptr) {
        Field f{store::FloatColumn(name)};
        if (member) {
            f.read = [member](store::Field field, Record& r) { r.*member = field.AsFloat(); };
            f.write = [member](store::Field field, Record& r) { field.SetFloat(r.*member); };
        }
        if (buffer) {
            f.readBuffer = [buffer](store::Field field, Buffer& b) { b.*buffer = field.AsFloat(); };
            f.writeBuffer = [buffer](store::Field field, const Buffer& b) { field.SetFloat(b.*buffer); };
        }
        return f;
    }

    static Field Date(const QString& name, int Record::*member, std::int32_t Buffer::*buffer = nullptr) {
        Field f{store::DateColumn(name)};
        if (member) {
            f.read = [member](store::Field field, Record& r) { r.*member = field.AsDate(); };
            f.write = [member](store::Field field, Record& r) { field.SetDate(r.*member); };
        }
        if (buffer) {
            f.readBuffer = [buffer](store::Field field, Buffer& b) { b.*buffer = field.AsDate(); };
            f.writeBuffer = [buffer](store::Field field, const Buffer& b) { field.SetDate(b.*buffer); };
        }
        return f;
    }

    static Field Text(const QString& name, int size, QString Record::*member,
                      OlderTextSize rule = OlderTextSize::Fixed) {
        Field f{store::TextColumn(name, size), rule};
        AddTextMember(f, member);
        return f;
    }

    template <std::size_t N>
    static Field Text(const QString& name, int size, QString Record::*member, char (Buffer::*buffer)[N],
                      OlderTextSize rule = OlderTextSize::Fixed) {
        Field f{store::TextColumn(name, size), rule};
        AddTextMember(f, member);
        f.readBuffer = [buffer](store::Field field, Buffer& b) { CopyTextToBuffer(field.AsString(), b.*buffer, N); };
        f.writeBuffer = [buffer](store::Field field, const Buffer& b) {
            field.SetString(TextFromBuffer(b.*buffer, N));
        };
        return f;
    }

    // A field with a rule of its own; a null function moves nothing that way.
    static Field Custom(const store::ColumnDef& column, std::function<void(store::Field, Record&)> read,
                        std::function<void(store::Field, Record&)> write) {
        Field f{column};
        f.read = std::move(read);
        f.write = std::move(write);
        return f;
    }

private:
    static void AddTextMember(Field& f, QString Record::*member) {
        if (member) {
            f.read = [member](store::Field field, Record& r) { r.*member = field.AsString(); };
            f.write = [member](store::Field field, Record& r) { field.SetString(r.*member); };
        }
    }
};

// A table of the older generation declared once: its fields in physical order
// (OlderColumns) and its indexes, as the newer tables are declared:
//
//   const OlderLayout<COB1Tuottext>& ProductTextLayout() {
//       using R = COB1Tuottext;
//       using C = OlderColumns<R>;
//       static const OlderLayout<R> layout(
//           {C::Integer("TuoteID", &R::TuoteID), C::SmallInt("LajiID", &R::LajiID), C::Text("Teksti", 70, &R::Teksti)},
//           {store::MakeIndex("VEKTableIndex1", "TuoteID;LajiID", true, true)});
//       return layout;
//   }
//
// Creating the table, the record copy by field position and the buffer copy all
// read this one list. The table's name comes from its module (one layout can
// serve several tables of the same shape).
template <class Record, class Buffer = NoBuffer> class OlderLayout {
public:
    using Field = OlderField<Record, Buffer>;

    OlderLayout(std::vector<Field> fields, QList<store::IndexDef> indexes = {})
        : fields_(std::move(fields)), indexes_(std::move(indexes)) {}

    int Count() const { return static_cast<int>(fields_.size()); }
    const Field& At(int i) const { return fields_[static_cast<std::size_t>(i)]; }

    // Columns and indexes, with the product-number and product-name fields at
    // the sizes the length settings give now.
    store::TableDef Definitions() const {
        store::TableDef def;
        for (const Field& f : fields_) {
            store::ColumnDef column = f.column;
            if (f.sizeRule == OlderTextSize::ProductNumber)
                column.size = OperatingConditionGroup().ProductNumberLength;
            else if (f.sizeRule == OlderTextSize::ProductName)
                column.size = OperatingConditionGroup().ProductNameLength;
            def.columns.push_back(column);
        }
        def.indexes = indexes_;
        return def;
    }

    // Field i of the cursor's row to and from the record, position by position.
    void Read(store::Cursor& cursor, Record& record) const {
        for (int i = 0; i < Count(); ++i)
            if (At(i).read)
                At(i).read(cursor.Fields(i), record);
    }
    void Write(store::Cursor& cursor, Record& record) const {
        for (int i = 0; i < Count(); ++i)
            if (At(i).write)
                At(i).write(cursor.Fields(i), record);
    }
    // The same with the row buffer; values move as stored.
    void ReadBuffer(store::Cursor& cursor, Buffer& buffer) const {
        for (int i = 0; i < Count(); ++i)
            if (At(i).readBuffer)
                At(i).readBuffer(cursor.Fields(i), buffer);
    }
    void WriteBuffer(store::Cursor& cursor, const Buffer& buffer) const {
        for (int i = 0; i < Count(); ++i)
            if (At(i).writeBuffer)
                At(i).writeBuffer(cursor.Fields(i), buffer);
    }

private:
    std::vector<Field> fields_;
    QList<store::IndexDef> indexes_;
};

} // namespace orvel
