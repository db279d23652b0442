#pragma once

#include "core/settings_file.h"
#include "core/settings_values.h"
#include "data/registers/register_objects.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/vat_rate_table.h"
#include "data/session.h"
#include "data/settings/store_configuration.h"
#include "shell/windows/main_window.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QApplication>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <vector>

namespace orvel::test {

// One attempt in the login dialog: the texts typed into the two fields, and
// whether the user pressed OK (false: Peruuta).
struct LoginAttempt {
    QString id;
    QString password;
    bool ok = true;
};

// The texts of the two fields as the dialog showed them when it came up.
struct LoginFields {
    QString id;
    QString password;
};

// A program start in a temporary working directory whose settings file points
// every data directory at a temporary data directory. Start() simulates a new
// run: fresh settings, a new session, the main window constructed and its
// start-up run (not shown). Message boxes go to a scripted presenter; the
// login dialog is answered from `logins`; the directories dialog only records
// that it was asked for.
class StartupFixture : public ::testing::Test {
protected:
    StartupFixture() : start_(work_.path()) {
        QApplication::setQuitOnLastWindowClosed(false);
        FreeSession();
        ResetRegisterRegistries();
        ResetDefaultNetworkDirectory();
        SetDirectoriesDialogFactory([this](QWidget*, int flag) {
            directoriesDialogs.push_back(flag);
            return std::unique_ptr<QDialog>();
        });
        WriteSettingsFile(data_.path());
        CreateDataSet(data_.path());
    }
    ~StartupFixture() override {
        window.reset();
        SetDirectoriesDialogFactory({});
        ResetRegisterRegistries();
        FreeSession();
        ResetDefaultNetworkDirectory();
        ClearVatRateTable();
    }

    QString workPath() const { return work_.path(); }
    QString dataPath() const { return data_.path(); }

    // The settings file of the working directory, with these data directories.
    void WriteSettingsFile(const QString& dataDirectory) {
        ResetSettings(work_.path());
        Settings().SalesDirectory = dataDirectory;
        Settings().WarehouseDirectory = dataDirectory;
        Settings().CustomerDirectory = dataDirectory;
        WriteIniSettings();
        ResetSettings(work_.path());
    }

    TVEK3ProfApp& Start() {
        window.reset();
        ResetSettings(work_.path());
        ResetDefaultNetworkDirectory();
        ClearVatRateTable();
        presenter.clear();
        window = std::make_unique<TVEK3ProfApp>();
        window->LoginRunner = [this](TVEK3Login& dialog) {
            shownFields.push_back({dialog.EditTunnus->text(), dialog.EditSalasana->text()});
            if (logins.empty())
                return kModalResultCancel;
            const LoginAttempt attempt = logins.front();
            logins.pop_front();
            if (!attempt.ok)
                return kModalResultCancel;
            dialog.EditTunnus->setText(attempt.id);
            dialog.EditSalasana->setText(attempt.password);
            return kModalResultOk;
        };
        window->Startup();
        return *window;
    }

    // A staff member and the user that is this person, on the session's database.
    void AddUser(std::int32_t id, const QString& login, const QString& password, std::int16_t level,
                 const QString& surname, const QString& firstNames) {
        TVEK3Database* database = GetSession()->GetDatabase();
        TDB3Henkkunta people(database, true);
        DO3Henkkunta person;
        person.RecordId = id;
        person.TUNNUS = login.left(12);
        person.SUKUNIMI = surname;
        person.ETUNIMET = firstNames;
        ASSERT_EQ(people.AppendObject(&person), 0);
        TDB3Kayttaja users(database, true);
        DO3Kayttaja user;
        user.RecordId = id;
        DO3Henkkunta::SetRefId(user.HENKKUNTA, id);
        user.LOGINTUNNUS = login;
        user.Level = level;
        user.Password = password;
        ASSERT_EQ(users.AppendObject(&user), 0);
    }

private:
    TempDataDir work_;
    TempDataDir data_;
    StartDirectoryGuard start_;

protected:
    ScriptedPresenter presenter;
    std::deque<LoginAttempt> logins;
    std::vector<LoginFields> shownFields;
    std::vector<int> directoriesDialogs;
    std::unique_ptr<TVEK3ProfApp> window;
};

} // namespace orvel::test
