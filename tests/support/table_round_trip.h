#pragma once

#include "data/frames/declared_table.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/source_tree.h"
#include "tests/support/store_fixture.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QString>
#include <QStringList>

#include <memory>

namespace orvel::test {

// Every table module writes a row object whose bound members all hold values
// that differ from a new object's, reads the row back and must return every
// member as written; Assign and Clear of the row object must follow the
// declaration too. A column whose member does not come back (a binding to the
// wrong member, a conversion that loses the value, hand-written code that
// overwrites it) fails here.
//
// A test folder lists its modules once; a new module joins by one line:
//
//   using RegisterModules = ::testing::Types<TDB3Maksehto, TDB3Valuutta, ...>;
//   INSTANTIATE_TYPED_TEST_SUITE_P(Registers, TableRoundTrip, RegisterModules);
//
// A module is a DeclaredTable (it has Row and Declaration()) made with
// Module(database, true), which opens it. A module with another way in
// specialises RoundTripAccess before the instantiation.

template <typename Module> struct RoundTripAccess {
    using Row = typename Module::Row;
    static std::unique_ptr<Module> Open(TVEK3Database& database) { return std::make_unique<Module>(&database, true); }
    static const TableDeclaration<Row>& Declaration(Module& module) { return module.Declaration(); }
    // 0 when the row was written.
    static int Write(Module& module, Row& row) { return module.AppendObject(&row); }
    // The table's only row; null when it cannot be read.
    static std::unique_ptr<Row> ReadOnlyRow(Module& module) {
        module.VEKTable.First();
        if (module.VEKTable.Eof())
            return nullptr;
        return ReadNewAs<Row>(module);
    }
};

// Sets every bound member to its test value (ColumnBinding::fill).
template <typename Row> void FillBoundMembers(const TableDeclaration<Row>& declaration, Row& row) {
    int seed = 0;
    for (const ColumnBinding<Row>& binding : declaration.Bindings()) {
        ++seed;
        if (binding.fill)
            binding.fill(row, seed);
    }
}

// One failure per member that differs.
template <typename Row>
void ExpectSameBoundMembers(const TableDeclaration<Row>& declaration, const Row& expected, const Row& actual) {
    for (const ColumnBinding<Row>& binding : declaration.Bindings()) {
        if (binding.same) {
            EXPECT_TRUE(binding.same(expected, actual))
                << declaration.Name().toStdString() << "." << binding.column.name.toStdString() << ": expected "
                << binding.show(expected).toStdString() << ", got " << binding.show(actual).toStdString();
        }
    }
}

// The declaration as text, one line per column and index, in declaration
// order: what the schema snapshot of tests/fixtures/schema holds.
inline QString SchemaText(const store::TableDef& table) {
    static const char* const types[] = {"Integer",  "SmallInt", "Float", "Text", "Date",   "Time",
                                        "DateTime", "Boolean",  "Memo",  "Blob", "AutoInc"};
    QString text = QStringLiteral("table %1\n").arg(table.name);
    for (const store::ColumnDef& column : table.columns) {
        text +=
            QStringLiteral("column %1 %2").arg(column.name, QString::fromLatin1(types[static_cast<int>(column.type)]));
        if (column.size != 0)
            text += QStringLiteral(" size %1").arg(column.size);
        if (column.notNull)
            text += QStringLiteral(" not-null");
        if (column.sequence != 0)
            text += QStringLiteral(" sequence %1").arg(column.sequence);
        text += QLatin1Char('\n');
    }
    for (const store::IndexDef& index : table.indexes) {
        QStringList fields;
        for (const store::IndexField& field : index.fields)
            fields << (field.descending ? field.name + QStringLiteral(" desc") : field.name);
        text += QStringLiteral("index %1 (%2)").arg(index.name, fields.join(QStringLiteral(", ")));
        if (index.primary)
            text += QStringLiteral(" primary");
        else if (index.unique)
            text += QStringLiteral(" unique");
        text += QLatin1Char('\n');
    }
    return text;
}

// Compares the declaration with its checked-in snapshot, so that a renamed or
// misspelt column, a changed size or a lost index fails a test. With
// ORVEL_UPDATE_SCHEMA_SNAPSHOTS=1 in the environment the snapshot is written
// instead (a new table, or a change made on purpose; review the diff).
inline void ExpectSchemaSnapshot(const store::TableDef& table) {
    const QString actual = SchemaText(table);
    const QString path =
        (test::SourceTree() + QStringLiteral("/tests/fixtures/schema/%1.txt")).arg(table.name.toLower());
    QFile file(path);
    if (qEnvironmentVariable("ORVEL_UPDATE_SCHEMA_SNAPSHOTS") == QLatin1String("1")) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate)) << path.toStdString();
        file.write(actual.toUtf8());
        return;
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << "no schema snapshot " << path.toStdString()
                                                << "; run the test with ORVEL_UPDATE_SCHEMA_SNAPSHOTS=1 to write it:\n"
                                                << actual.toStdString();
    EXPECT_EQ(actual.toStdString(), QString::fromUtf8(file.readAll()).toStdString()) << path.toStdString();
}

template <typename Module> class TableRoundTrip : public ::testing::Test {
protected:
    TempDatabase store;
    ScriptedPresenter presenter;
};

TYPED_TEST_SUITE_P(TableRoundTrip);

TYPED_TEST_P(TableRoundTrip, EveryBoundMemberComesBack) {
    using Access = RoundTripAccess<TypeParam>;
    using Row = typename Access::Row;
    std::unique_ptr<TypeParam> module = Access::Open(this->store.database);
    const TableDeclaration<Row>& declaration = Access::Declaration(*module);
    SCOPED_TRACE(declaration.Name().toStdString());

    auto written = std::make_unique<Row>();
    FillBoundMembers(declaration, *written);
    // A test value equal to the new object's would prove nothing.
    const Row blank{};
    for (const ColumnBinding<Row>& binding : declaration.Bindings()) {
        if (binding.same) {
            EXPECT_FALSE(binding.same(*written, blank)) << binding.column.name.toStdString() << " keeps its new value";
        }
    }

    ASSERT_EQ(Access::Write(*module, *written), 0);
    std::unique_ptr<Row> read = Access::ReadOnlyRow(*module);
    ASSERT_TRUE(read);
    ExpectSameBoundMembers(declaration, *written, *read);
    EXPECT_EQ(this->presenter.count(), 0);
}

TYPED_TEST_P(TableRoundTrip, AssignAndClearFollowTheDeclaration) {
    using Access = RoundTripAccess<TypeParam>;
    using Row = typename Access::Row;
    if constexpr (std::is_base_of_v<DA3OrvelDbObj, Row>) {
        std::unique_ptr<TypeParam> module = Access::Open(this->store.database);
        const TableDeclaration<Row>& declaration = Access::Declaration(*module);
        SCOPED_TRACE(declaration.Name().toStdString());
        Row filled;
        FillBoundMembers(declaration, filled);
        Row copy;
        copy.Assign(&filled);
        ExpectSameBoundMembers(declaration, filled, copy);
        const Row blank{};
        copy.Clear();
        for (const ColumnBinding<Row>& binding : declaration.Bindings()) {
            if (binding.same && binding.clear) {
                EXPECT_TRUE(binding.same(copy, blank)) << binding.column.name.toStdString() << " not cleared";
            }
        }
    }
}

TYPED_TEST_P(TableRoundTrip, TheDeclarationMatchesTheSchemaSnapshot) {
    using Access = RoundTripAccess<TypeParam>;
    std::unique_ptr<TypeParam> module = Access::Open(this->store.database);
    ExpectSchemaSnapshot(Access::Declaration(*module).Definition());
}

REGISTER_TYPED_TEST_SUITE_P(TableRoundTrip, EveryBoundMemberComesBack, AssignAndClearFollowTheDeclaration,
                            TheDeclarationMatchesTheSchemaSnapshot);

} // namespace orvel::test
