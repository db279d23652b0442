/*
 * Sets up a temporary data directory, a session and an older-family database for each test, and
 * offers helpers that add rows and return their record ids. The constructor points the global
 * settings at the temporary directories before it creates the data set and opens the session's
 * database; the destructor undoes this in reverse and puts the saved settings back last. Customers
 * go through the business object's Save, while titles, persons and lists are appended directly to
 * their tables.
 */
#pragma once

// Customers, contact persons, titles and mailing lists for the mailing and
// contract-price tests, on the older-family store (the newer tables and the
// older ones on one connection).

#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/frames/older_layout.h"
#include "data/frames/older_table.h"
#include "data/parties/party_business.h"
#include "data/parties/party_minor_daos.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_codes.h"
#include "data/session.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QDir>
#include <QString>

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace orvel::test {

// Tests fill this with designated initializers, which must follow the order of declaration, so
// moving a field breaks them. An empty or zero optional field means that AddCustomer leaves that
// part out.
struct CustomerRow {
    std::int32_t number = 0;
    QString name;
    QString street;
    QString postal; // "00100 HELSINKI"
    QString country;
    std::int16_t group = 0;
    std::int32_t salesperson = 0;
    bool inactive = false;
    // A mailing address, when street or postal is given.
    QString mailStreet;
    QString mailPostal;
    QString mailCountry;
    QString name2;
};

// The session's database in a temporary sales directory (the business
// objects reach it through the session), with the older tables on its
// connection in one directory for every alias.
class MailingFixture : public ::testing::Test {
protected:
    // The settings are copied before the body changes them. FreeSession drops any session left
    // open, so that GetSession below starts with the new directories.
    MailingFixture() : savedSettings_(Settings()) {
        UseTestEngine();
        FreeSession();
        ResetRegisterRegistries();
        Settings().SalesDirectory = dir_.filePath(QStringLiteral("myynti"));
        Settings().WorkDirectory = dir_.filePath(QStringLiteral("raportti"));
        EXPECT_TRUE(QDir().mkpath(Settings().SalesDirectory));
        EXPECT_TRUE(QDir().mkpath(OlderDirectory()));
        CreateDataSet(Settings().SalesDirectory);
        database_ = GetSession()->GetDatabase();
        // These sources are global and two of them capture this object, so the destructor has to
        // clear them. They are set before the older database is created.
        SetOlderStoreAliasDirectorySource([this](const QString&) { return OlderDirectory(); });
        SetOlderStoreUserNameSource([] { return QStringLiteral("TESTAAJA"); });
        SetOlderStampClock([this] { return now; });
        older_ = std::make_unique<TVEK1Database>(nullptr, QStringLiteral("/verkko"));
    }
    ~MailingFixture() override {
        // The older database goes first, while its sources and the session's connection still
        // exist.
        older_.reset();
        SetOlderStampClock({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        ResetRegisterRegistries();
        FreeSession();
        Settings() = savedSettings_;
    }

    TVEK3Database& database() { return *database_; }
    TVEK1Database* db() { return older_.get(); }
    QString OlderDirectory() const { return dir_.filePath(QStringLiteral("vanha")); }
    // Creates the module's table and opens it.
    template <class Table> void Ready(Table& table) {
        // A failed ASSERT leaves only this function: the table stays unopened and the calling test
        // goes on.
        ASSERT_EQ(table.CreateTableIfMissing(), 0);
        table.OpenTable();
    }

    std::int32_t AddCustomer(const CustomerRow& given) {
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = given.name.toUpper();
        c->ASIAKASNO = given.number;
        c->SetNamesAndAddress(given.name, given.name2, "", given.street, given.postal, given.country, "");
        // A mailCountry given without street or postal is not stored.
        if (!given.mailStreet.isEmpty() || !given.mailPostal.isEmpty())
            DO3Sidososoite::EnsureRef(c->PostalAddress)
                ->SetAddress(given.mailStreet, given.mailPostal, given.mailCountry, "");
        // The group is given by its code, the salesperson by record id; no salesperson row is
        // added here.
        if (given.group != 0)
            DO3Sidoslaji::EnsureRef(c->Group)->SIDOSLAJITUNNUS = given.group;
        if (given.salesperson != 0)
            DO3Henkkunta::SetRefId(c->Salesperson, given.salesperson);
        c->Inactive = given.inactive;
        EXPECT_EQ(business.Save(1), 0) << given.name.toStdString();
        return c->RecordId;
    }

    std::int32_t AddTitle(const QString& name) {
        TDB3Titteli table(&database(), true);
        DO3Titteli title;
        title.RecordId = database().NewRecordId();
        title.TITTELINIMI = name;
        EXPECT_EQ(table.AppendObject(&title), 0);
        return title.RecordId;
    }

    std::int32_t AddPerson(std::int32_t partyId, const QString& name, std::int32_t titleId = 0, bool deleted = false) {
        TDB3Sidoshenk table(&database(), true);
        DO3Sidoshenk person;
        // Appending directly skips the business object, so the record id must be set here, as in
        // AddTitle and AddList.
        person.RecordId = database().NewRecordId();
        person.SIDOSTYYPPI = 1;
        person.SIDOSID = partyId;
        person.NIMI = name;
        if (titleId != 0)
            DO3Titteli::SetRefId(person.Title, titleId);
        // Deleted rows carry their own record id in TILA.
        if (deleted)
            person.TILA = person.RecordId;
        EXPECT_EQ(table.AppendObject(&person), 0);
        return person.RecordId;
    }

    std::int32_t AddList(const QString& name) {
        TDB3Postlista table(&database(), true);
        DO3Postlista list;
        list.RecordId = database().NewRecordId();
        list.POSTLISTANIMI = name;
        EXPECT_EQ(table.AppendObject(&list), 0);
        return list.RecordId;
    }

    // Table and condition become part of the SQL text; values belong in params. The default
    // condition counts every row.
    int Count(const QString& table, const QString& where = QStringLiteral("1=1"), const store::Params& params = {}) {
        return database()
            .Connection()
            .Query(QStringLiteral("SELECT COUNT(*) FROM ") + table + QStringLiteral(" WHERE ") + where, params)
            .rows.at(0)
            .at(0)
            .ToInt();
    }

    // Read at each call of the stamp clock, so a test can change it midway.
    std::int64_t now = 1'700'000'000;

private:
    TempDataDir dir_;
    // Uses the path of dir_, so it must stay declared after it.
    StartDirectoryGuard start_{dir_.path()};
    SettingsValues savedSettings_;
    TVEK3Database* database_ = nullptr;
    std::unique_ptr<TVEK1Database> older_;

protected:
    // Exists before the constructor body runs and until after the destructor body, so it covers
    // setup and teardown too.
    ScriptedPresenter presenter;
};

} // namespace orvel::test
