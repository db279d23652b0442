#pragma once

// For test_data only: needs orvel_data.

#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "tests/support/temp_data_dir.h"

#include <QString>

#include <cstdint>
#include <map>

namespace orvel::test {

// A temporary data directory with the newer store connected on it and the
// two settings tables created empty. Settings are reset to their start-up
// defaults and the stamp clock stands at `now` until the fixture goes; the
// session is freed before and after.
class SettingsDatabase {
public:
    static constexpr std::int64_t kNow = 1'700'000'000;

    SettingsDatabase() {
        FreeSession();
        ResetSettings();
        SetSettingsClock([this] { return now; });
        db.Connect(dir_.path(), dir_.path() + QStringLiteral("/work"));
        db.Connection().EnsureTable(SetupascTableDef());
        db.Connection().EnsureTable(SetupintTableDef());
    }
    ~SettingsDatabase() {
        SetSettingsClock({});
        ResetSettings();
        FreeSession();
    }
    SettingsDatabase(const SettingsDatabase&) = delete;
    SettingsDatabase& operator=(const SettingsDatabase&) = delete;

    QString path() const { return dir_.path(); }

    void PutInt(int key, std::int32_t value) {
        db.Connection().Execute(QStringLiteral("insert into SETUPINT (KENTTAID, ARVO) values (?, ?)"), {key, value});
    }
    void PutText(int key, const QString& value) {
        db.Connection().Execute(QStringLiteral("insert into SETUPASC (KENTTAID, ARVO) values (?, ?)"), {key, value});
    }
    // Every stored row by key.
    std::map<int, std::int32_t> Ints() {
        std::map<int, std::int32_t> rows;
        for (const auto& row : db.Connection().Query(QStringLiteral("select KENTTAID, ARVO from SETUPINT")).rows)
            rows[static_cast<int>(row[0].ToInt())] = static_cast<std::int32_t>(row[1].ToInt());
        return rows;
    }
    std::map<int, QString> Texts() {
        std::map<int, QString> rows;
        for (const auto& row : db.Connection().Query(QStringLiteral("select KENTTAID, ARVO from SETUPASC")).rows)
            rows[static_cast<int>(row[0].ToInt())] = row[1].ToString();
        return rows;
    }
    std::int32_t TransactionOf(const QString& table, int key) {
        const auto rows =
            db.Connection().Query(QStringLiteral("select TAPAHTUMA from %1 where KENTTAID = ?").arg(table), {key}).rows;
        return rows.empty() ? -1 : static_cast<std::int32_t>(rows.front()[0].ToInt());
    }
    void Clear() {
        db.Connection().EmptyTable(QStringLiteral("SETUPINT"));
        db.Connection().EmptyTable(QStringLiteral("SETUPASC"));
    }

    std::int64_t now = kNow;

private:
    TempDataDir dir_; // declared before db, so the directory outlives the connection

public:
    TVEK3Database db;
};

} // namespace orvel::test
