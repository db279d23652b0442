#pragma once

// The offer lists over offers saved in a fresh store: a customer with its
// party row, VAT code 1 in the register, a product, offers saved whole through
// the business object, and the order windows the open-offer list makes kept
// on the store's own databases.

#include "data/frames/older_database.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_objects_staff.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/standard_number_series.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/offer_objects.h"
#include "data/sales/offer_tables.h"
#include "data/session.h"
#include "sales/offers/offer_business.h"
#include "sales_windows/offer_lists/offer_list_windows.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_save_procedure.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "sales_windows/order_window/store_order_source.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/temp_session.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

namespace orvel::test {

// A row of an offer as a test lists it: a product row (product id, number,
// quantity, price) or, with comment text, a comment row.
struct OfferRowValues {
    std::int32_t product = 0;
    QString number;
    double quantity = 0;
    double price = 0;
    QString comment;
};

class OfferListTest : public ::testing::Test {
protected:
    OfferListTest() : savedRates_(VatRateTable) {
        ResetRegisterRegistries();
        SetDefaultDatabaseProvider([] { return GetSession()->GetDatabase(); });
        // The older tables live on the session's connection, every alias in one folder.
        const QString older = session_.filePath(QStringLiteral("vanha"));
        QDir().mkpath(older);
        SetOlderStoreConnectionSource([] { return &GetSession()->GetDatabase()->Connection(); });
        SetOlderStoreAliasDirectorySource([older](const QString&) { return older; });
        SetOlderStoreUserNameSource([] { return QStringLiteral("TESTAAJA"); });
        Settings().DefaultVatPercent = 25.5;
        ClearVatRateTable();
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};
        // The products of the session's product module.
        products = std::make_unique<TDB1ATuotteet>(nullptr, false);
        EXPECT_EQ(products->CreateTableIfMissing(), 0);
        products->OpenTable();
        COB1Tuotteet product;
        product.TuoteID = 1;
        product.Tuoteindex = QStringLiteral("T1");
        product.Tuotenumero = product.Tuoteindex;
        product.Varastossa = 100;
        EXPECT_EQ(products->AppendObject(&product), 0);
        AddCustomer(kCustomer, 4242, QStringLiteral("Asiakas Oy"));
        AddCustomer(kSecondCustomer, 4343, QStringLiteral("Toinen Oy"));
        DO3Alvkoodi vat;
        vat.ALVTUNNUS = 1;
        vat.ALVPROS = 24.0;
        TDB3Alvkoodi codes(&database(), true);
        EXPECT_EQ(codes.AppendObject(&vat), 0);
        // The offer ids and numbers of the editor's saves.
        EXPECT_EQ(PrepareNumberSeries(&database()), 0);
    }
    ~OfferListTest() override {
        lists_.clear();
        QApplication::processEvents();
        products.reset();
        FreeSession();
        SetOlderStoreConnectionSource({});
        SetOlderStoreAliasDirectorySource({});
        SetOlderStoreUserNameSource({});
        ResetRegisterRegistries();
        SetDefaultDatabaseProvider({});
        VatRateTable = savedRates_;
    }

    TVEK3Database& database() { return *GetSession()->GetDatabase(); }

    void AddCustomer(std::int32_t id, std::int32_t number, const QString& name) {
        DO3Asiakas customer;
        customer.RecordId = id;
        customer.ASIAKASNO = number;
        customer.AAKKOSID = name.toUpper();
        TDB3Asiakas customers(&database(), true);
        EXPECT_EQ(customers.AppendObject(&customer), 0);
        DO3Sidosdet details;
        details.RecordId = id;
        details.NIMI = name;
        TDB3Sidosdet detailRows(&database(), true);
        EXPECT_EQ(detailRows.AppendObject(&details), 0);
    }

    // An offer of the customer saved whole; its id.
    std::int32_t SaveOffer(const QString& number, std::int32_t state, const std::vector<OfferRowValues>& rows,
                           double vatPercent = 24.0, std::int32_t customer = kCustomer, std::int32_t handler = 0) {
        CBUS3Tarjous business(std::make_unique<TDB3Tarjous>(&database(), true));
        DO3Tarjous& offer = *business.Offer();
        offer.TARJOUSNO = number;
        offer.TILA = state;
        offer.ALVPROS = vatPercent;
        DO3Asiakas::EnsureRef(offer.Customer)->RecordId = customer;
        if (handler != 0)
            DO3Henkkunta::EnsureRef(offer.Handler)->RecordId = handler;
        for (const OfferRowValues& wanted : rows) {
            auto row = std::make_unique<DO3Myyntirivi>();
            if (!wanted.comment.isEmpty()) {
                row->IsComment = true;
                row->TEKSTI = wanted.comment;
            } else {
                if (wanted.product != 0)
                    DO3Tilaustuote::EnsureRef(row->Product)->RecordId = wanted.product;
                row->TUOTETUNNUS = wanted.number;
                row->TUOTENIMI = QStringLiteral("Nimi ") + wanted.number;
                row->MAARA = wanted.quantity;
                row->HINTA = wanted.price;
            }
            offer.Rows.Add(std::move(row));
        }
        offer.CalcTotals();
        // The id from the offer number series, as the editor takes it.
        EXPECT_EQ(business.PrepareSave(0, state), 0);
        EXPECT_EQ(business.Save(1), 0);
        return offer.RecordId;
    }

    std::int32_t StateOf(std::int32_t offerId) {
        TDB3Tarjous offers(&database(), true);
        if (!offers.GotoId(offerId))
            return -1;
        return offers.VEKTable.FieldByName(QStringLiteral("TILA")).AsInteger();
    }

    double TotalOf(std::int32_t offerId) {
        TDB3Tarjous offers(&database(), true);
        if (!offers.GotoId(offerId))
            return -1;
        return offers.VEKTable.FieldByName(QStringLiteral("TARJOUSYHT")).AsFloat();
    }

    // A list of the kind shown on its state, as the main menu opens it.
    template <class List> List& OpenList(std::int32_t state) {
        auto list = std::make_unique<List>(nullptr);
        list->OpenTableWithIndex(QStringLiteral("IDX_TARJOUS_TILA"));
        list->ShowState(state);
        list->show();
        List& shown = *list;
        lists_.push_back(std::move(list));
        return shown;
    }

    // The open-offer list whose order windows read and save on this store
    // and are counted.
    TUIL3TarjousAvoi& OpenOrderList() {
        TUIL3TarjousAvoi& list = OpenList<TUIL3TarjousAvoi>(kOfferOpen);
        list.MakeOrderWindow = [this](QWidget* owner) -> std::unique_ptr<TEPxMyyntila> {
            ++ordersMade;
            return std::make_unique<TEPxMyyntilaLA>(owner, QStringLiteral("Uusi tilaus"), 0);
        };
        return list;
    }

    // Closes the list's order window without its close question, as after a
    // save, and lets the list answer.
    static void CloseOrderWindow(TUIL3TarjousAvoi& list) {
        ASSERT_NE(list.OrderWindow, nullptr);
        if (OrderSaveCommands* commands = list.OrderWindow->SaveCommands())
            commands->Procedure().AskOnClose = false;
        list.OrderWindow->close();
        for (int i = 0; i < 5; ++i)
            QApplication::processEvents();
    }

    // The texts of the boxes shown that start with the prefix.
    std::vector<QString> Shown(const QString& prefix) const {
        std::vector<QString> texts;
        for (const QString& text : presenter.texts()) {
            if (text.startsWith(prefix))
                texts.push_back(text);
        }
        return texts;
    }

    static constexpr std::int32_t kCustomer = 500;
    static constexpr std::int32_t kSecondCustomer = 501;
    int ordersMade = 0;

private:
    // First: everything after it works in its data set.
    TempSession session_;
    std::array<VatRate, kVatRateEntries> savedRates_;

protected:
    std::unique_ptr<TDB1ATuotteet> products;
    ScriptedPresenter presenter;

private:
    std::vector<std::unique_ptr<TUIL3Tarjous>> lists_;
};

} // namespace orvel::test
