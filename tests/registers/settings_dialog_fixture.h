/*
 * Gives settings dialog tests a complete program state to work on, and helpers to look at the
 * result from outside the dialog. The constructor points the settings at temporary directories and
 * writes the settings file, SetUp then loads everything, and the destructor takes the session and
 * settings down again. Tests press dialog buttons through Save and Close and then read the tables
 * and the settings file directly, so a wrong value in memory can't hide a wrong value in storage.
 */
#pragma once

#include "core/settings_file.h"
#include "core/settings_values.h"
#include "data/frames/database.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "platform/ini/ini_file.h"
#include "registers/settings_dialog_base.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace orvel::test {

// A running copy on a fresh data set: the settings tables made with their
// start-up defaults in a temporary data directory, the settings file in a
// temporary start directory, a main user logged in, message boxes scripted.
class SettingsDialogFixture : public ::testing::Test {
protected:
    // start_ is built from work_'s path, so work_ has to stay declared before it: members are
    // initialised in the order of declaration.
    SettingsDialogFixture() : start_(work_.path()) {
        FreeSession();
        ResetSettings(work_.path());
        // Each reading moves the clock on by one, so two saves in one test never get the same
        // time. The function holds this, which is why the destructor clears it.
        SetSettingsClock([this] { return now++; });
        PointAt(data_.path());
        // Written after PointAt, when the settings already name the temporary directories.
        WriteIniSettings();
    }
    // The body runs before the members are destroyed, so the session is freed while its temporary
    // directories still exist.
    ~SettingsDialogFixture() override {
        FreeSession();
        SetSettingsClock({});
        ResetSettings();
    }

    void SetUp() override {
        // Loading is done here and not in the constructor because a fatal assertion needs a
        // function it can return from.
        ASSERT_EQ(LoadAllSettings(), 0);
        GetSession()->User->Level = 0;
        // Drops anything shown during loading, so a test sees only its own messages.
        presenter.clear();
    }

    void PointAt(const QString& directory) {
        SettingsValues& s = Settings();
        s.SalesDirectory = directory;
        s.WarehouseDirectory = directory;
        s.CustomerDirectory = directory;
        s.WorkDirectory = work_.path() + QStringLiteral("/RAPORTTI");
        s.DocumentDirectory = work_.path() + QStringLiteral("/RAPORTTI");
        s.FinvoiceDirectory = work_.path() + QStringLiteral("/RAPORTTI");
        QDir().mkpath(directory);
        // A data set is made only where none exists, so a test can point back to a directory
        // without losing its rows.
        if (!QFileInfo::exists(directory + QStringLiteral("/Orvel.db")))
            CreateDataSet(directory);
    }

    store::Connection& Store() { return GetSession()->GetDatabase()->Connection(); }

    // Returns nullopt for a missing row, which keeps "never written" apart from a stored 0.
    std::optional<std::int32_t> StoredInt(int key) {
        const auto rows = Store().Query(QStringLiteral("select ARVO from SETUPINT where KENTTAID = ?"), {key}).rows;
        if (rows.empty())
            return std::nullopt;
        return static_cast<std::int32_t>(rows.front()[0].ToInt());
    }
    std::optional<QString> StoredText(int key) {
        const auto rows = Store().Query(QStringLiteral("select ARVO from SETUPASC where KENTTAID = ?"), {key}).rows;
        if (rows.empty())
            return std::nullopt;
        return rows.front()[0].ToString();
    }

    // A value of the settings file as written now.
    std::optional<QString> IniValue(const QString& section, const QString& key) {
        IniFile ini(SettingsFilePath());
        ini.Load();
        return ini.Value(section, key);
    }
    QByteArray IniBytes() {
        QFile file(SettingsFilePath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Makes every later write of one SETUPINT key fail in the engine.
    void FailWritesOfIntKey(int key) {
        // Both events are needed, since a write may add the row or change it. The key is put into
        // the text because a trigger definition takes no bound parameters.
        for (const char* event : {"insert", "update"})
            Store().Execute(QStringLiteral("create trigger fail_%1_%2 before %1 on SETUPINT when new.KENTTAID = %2 "
                                           "begin select raise(abort, 'refused'); end")
                                .arg(QString::fromLatin1(event))
                                .arg(key));
    }

    // Presses a button of the dialog; true when the dialog closed.
    static bool Press(TVEK4Editconf& dialog, QAbstractButton* button) {
        bool closed = false;
        // The click runs the whole handler before it returns, so the flag is final by then. The
        // connection is cut before returning because the lambda refers to a local variable.
        const auto connection = QObject::connect(&dialog, &QDialog::finished, [&closed] { closed = true; });
        button->click();
        QObject::disconnect(connection);
        return closed;
    }
    static bool Save(TVEK4Editconf& dialog) { return Press(dialog, dialog.BtnOK); }
    static bool Close(TVEK4Editconf& dialog) { return Press(dialog, dialog.BtnSulje); }

    QString workPath() const { return work_.path(); }
    QString dataPath() const { return data_.path(); }

    std::int64_t now = 1'700'000'000;

private:
    TempDataDir work_;
    TempDataDir data_;
    StartDirectoryGuard start_;

protected:
    ScriptedPresenter presenter;
};

inline const QString kUnsavedQuestion = QStringLiteral("Muutokset taltioimatta, taltioidaanko ?");

} // namespace orvel::test
