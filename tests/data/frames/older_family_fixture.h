#pragma once

// The older sales, purchase and product tables on a fresh store: the newer
// store's database is the session's (record ids, register look-ups) and its
// connection carries the older tables too, every alias naming one directory.
// The change-stamp clock stands still at `now` until a test moves it; message
// boxes are recorded; settings changed by a test are put back.

#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/frames/older_table.h"
#include "tests/support/register_fixture.h"

#include <QDir>
#include <QString>

#include <cstdint>
#include <memory>

namespace orvel::test {

class OlderFamilyTest : public RegisterFixture {
protected:
    OlderFamilyTest() : savedSettings_(Settings()) {
        QDir().mkpath(OlderDirectory());
        SetOlderStoreConnectionSource([this] { return &database().Connection(); });
        SetOlderStoreAliasDirectorySource([this](const QString&) { return OlderDirectory(); });
        SetOlderStoreUserNameSource([] { return QStringLiteral("TESTAAJA"); });
        SetOlderStampClock([this] { return now; });
        older = std::make_unique<TVEK1Database>(nullptr, QStringLiteral("/verkko"));
    }
    ~OlderFamilyTest() override {
        older.reset();
        SetOlderStampClock({});
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        Settings() = savedSettings_;
    }

    QString OlderDirectory() const { return store.path() + QStringLiteral("/vanha"); }
    TVEK1Database* db() { return older.get(); }

    // Creates the module's table and opens it.
    template <class Table> void Ready(Table& table) {
        ASSERT_EQ(table.CreateTableIfMissing(), 0);
        table.OpenTable();
    }

    // The stored value of a column of the table's current row, as the engine holds it.
    static store::Value Stored(TVEK1AFRTable& table, const QString& column) {
        return table.VEKTable->FieldByName(column).AsValue();
    }

    std::int64_t now = 1'700'000'000;
    std::unique_ptr<TVEK1Database> older;

private:
    SettingsValues savedSettings_;
};

} // namespace orvel::test
