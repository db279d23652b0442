/*
 * Gives each offer window test a newly created data set in a temporary folder, with helpers that
 * write and read offers through business objects instead of the window. SetUp points the shared
 * settings at that folder before it creates the data set, and TearDown drops the session and puts
 * the settings back. A test can therefore drive a window and compare it with what StoredOffers
 * reads from the store.
 */
#pragma once

#include "core/settings_values.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/standard_number_series.h"
#include "data/sales/offer_objects.h"
#include "data/sales/offer_tables.h"
#include "data/session.h"
#include "sales/offers/offer_business.h"
#include "sales_windows/offer_editor/offer_editor_window.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"
#include "tests/support/store_fixture.h"
#include "tests/support/temp_data_dir.h"

#include <QAction>
#include <QDir>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel::test {

// A fresh data set with its number series, for offer windows driven offscreen.
class OfferEditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        UseTestEngine();
        FreeSession();
        ResetRegisterRegistries();
        Settings().SalesDirectory = dir_.path() + QStringLiteral("/myynti");
        Settings().WorkDirectory = dir_.path() + QStringLiteral("/raportti");
        ASSERT_TRUE(QDir().mkpath(Settings().SalesDirectory));
        CreateDataSet(Settings().SalesDirectory);
        // Saving an offer takes its number from these series. A fatal failure here skips the test
        // body, but TearDown still runs.
        ASSERT_EQ(PrepareNumberSeries(GetSession()->GetDatabase()), 0);
        // The code new offer rows start with.
        AddVatCode(1, 25.5);
    }

    // The text is built from the rate, so 25.5 gives "Alv 25.5 %".
    static void AddVatCode(std::int16_t code, double rate) {
        TVEK3Database& database = *GetSession()->GetDatabase();
        DO3Alvkoodi row;
        row.RecordId = database.NewRecordId();
        row.ALVTUNNUS = code;
        row.ALVPROS = rate;
        row.ALVTEXT = QStringLiteral("Alv %1 %").arg(rate);
        TDB3Alvkoodi table(&database, true);
        ASSERT_EQ(table.AppendObject(&row), 0);
    }
    void TearDown() override {
        ResetRegisterRegistries();
        FreeSession();
        Settings() = settings_;
    }

    // The stored offers, each read whole by a business object of its own.
    static std::vector<std::unique_ptr<CBUS3Tarjous>> StoredOffers() {
        // The ids are collected first, and the scanning table is closed by its block before any
        // offer is opened for reading.
        std::vector<std::int32_t> ids;
        {
            TDB3Tarjous table(nullptr, true);
            DO3Tarjous offer;
            for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
                table.ReadFields(&offer);
                ids.push_back(offer.RecordId);
            }
        }
        std::vector<std::unique_ptr<CBUS3Tarjous>> offers;
        for (const std::int32_t id : ids) {
            auto business = std::make_unique<CBUS3Tarjous>();
            // EXPECT is used because the ASSERT macros return without a value and do not compile
            // in a function that returns one.
            EXPECT_TRUE(business->OfferDao()->GetTable()->GotoId(id));
            EXPECT_EQ(business->Read(), 0);
            // Read for looking only: the lock goes at once.
            business->OfferDao()->GetTable()->VEKTable.Cancel();
            offers.push_back(std::move(business));
        }
        return offers;
    }

    // A stored open offer for a prospect with one product row.
    static std::int32_t StoreOpenOffer(std::int32_t state = kOfferOpen) {
        CBUS3Tarjous business;
        DO3Tarjous& offer = *business.Offer();
        offer.NameVersion->NIMI = QStringLiteral("Tallennettu Oy");
        auto row = std::make_unique<DO3Myyntirivi>();
        row->TUOTENIMI = QStringLiteral("Ruuvi");
        row->MAARA = 3;
        row->HINTA = 4;
        offer.Rows.Add(std::move(row));
        // PrepareSave readies the new record's id and state, so it comes before Save, and the id
        // is returned after both.
        EXPECT_EQ(business.PrepareSave(0, state), 0);
        EXPECT_EQ(business.Save(1), 0);
        return offer.RecordId;
    }

    // The enabled item of the window that answers the key.
    static QAction* ItemFor(QWidget* window, const QKeySequence& key) {
        for (QAction* action : window->findChildren<QAction*>())
            if (action->shortcut() == key && action->isEnabled())
                return action;
        return nullptr;
    }

    // Declared before start_, whose initializer takes its path.
    TempDataDir dir_;
    StartDirectoryGuard start_{dir_.path()};
    ScriptedPresenter presenter_;
    // Copied while the fixture is constructed, before SetUp changes the shared settings.
    const SettingsValues settings_ = Settings();
};

} // namespace orvel::test
