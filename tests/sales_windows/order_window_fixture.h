#pragma once

// The sales order window on an order source that serves one prepared
// document, with the settings and VAT rates it reads put back after each test
// and its window position kept in a temporary start directory.

#include "core/settings_values.h"
#include "data/registers/vat_rate_table.h"
#include "data/sales/sales_key_record.h"
#include "sales/model/sales_order.h"
#include "sales_windows/order_window/order_source.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/start_directory_guard.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <memory>

namespace orvel::test {

// Serves the document that fill builds: it fills the cleared order as the
// store would (the first row read goes into the order's one empty row).
class FakeOrderSource final : public SalesOrderSource {
public:
    using Fill = std::function<void(BC1Myyntila&)>;
    FakeOrderSource(Fill fill, int result) : fill_(std::move(fill)), result_(result) {}

    int ReadOrder(BC1Myyntila& order, const SalesKeyRecord& key) override {
        ++reads;
        if (result_ != 0)
            return result_;
        EXPECT_EQ(order.Rows.size(), 1u) << "the window hands over a cleared order with one empty row";
        order.Rows.clear();
        fill_(order);
        order.OriginalKey = key;
        order.Key = key;
        return 0;
    }
    int SaveOrder(BC1Myyntila&, int, int) override {
        ++saves;
        return 0;
    }

    int reads = 0;
    int saves = 0;

private:
    Fill fill_;
    int result_;
};

class OrderWindowFixture : public ::testing::Test {
protected:
    OrderWindowFixture() : startDirectory_(directory_.path()), savedRates_(VatRateTable) {
        ClearVatRateTable();
        VatRateTable[0] = {0.0, 0.0};
        VatRateTable[1] = {24.0, 0.0};
        VatRateTable[2] = {24.0, 24.0};
        VatRateTable[3] = {14.0, 14.0};
        Settings().EnterActsAsTab = false;
    }
    ~OrderWindowFixture() override { VatRateTable = savedRates_; }

    // A window whose source serves the document fill builds (or fails with result).
    std::unique_ptr<TEPxMyyntila> MakeWindow(FakeOrderSource::Fill fill = {}, int result = 0, int callerState = 0,
                                             QWidget* owner = nullptr) {
        auto source = std::make_unique<FakeOrderSource>(
            fill ? std::move(fill) : [](BC1Myyntila&) {}, result);
        source_ = source.get();
        auto window =
            std::make_unique<TEPxMyyntila>(owner, callerState, QStringLiteral("Myyntitilaus"), std::move(source));
        window->show();
        return window;
    }

    static SalesKeyRecord Key(std::int32_t list, const QString& name, std::int16_t kind = 0, std::int16_t flags = 0) {
        SalesKeyRecord key;
        key.Lista = list;
        SetKeyToimnimi(key, name);
        key.Laskulaji = kind;
        key.Toiminta = flags;
        return key;
    }

    static BC1Myynrivi& AddProduct(BC1Myyntila& order, const QString& number, const QString& name, double quantity,
                                   double price, std::int16_t vatCode = 1) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->Lista = order.Myyntilista;
        row->Ryhma = QStringLiteral("R1");
        row->Tuotenumero = number;
        row->Tuotenimi = name;
        row->Maara = quantity;
        row->Yksikko = QStringLiteral("kpl");
        row->Hinta = price;
        row->Alvkoodi = vatCode;
        row->Sisalvpros =
            static_cast<std::int16_t>(VatRateTable[static_cast<std::size_t>(vatCode)].includedPercent * 10);
        row->Maksalvpros = static_cast<std::int16_t>(VatRateTable[static_cast<std::size_t>(vatCode)].vatPercent * 10);
        row->CalcRowTotals();
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

    static BC1Myynrivi& AddComment(BC1Myyntila& order, const QString& text) {
        auto row = std::make_unique<BC1Myynrivi>();
        row->IsComment = 1;
        row->CommentText = text;
        order.Rows.push_back(std::move(row));
        return *order.Rows.back();
    }

    // A stored order of n rows: products, every fourth a comment.
    static FakeOrderSource::Fill StoredOrder(int rows) {
        return [rows](BC1Myyntila& order) {
            order.Myyntilista = 1200;
            order.Tila = 10;
            order.Toimnimi = QStringLiteral("Rakennus Oy");
            order.Laskunimi = QStringLiteral("Rakennus Oy");
            order.Toimasnum = 501;
            order.Laskuasnum = 501;
            order.Tilausnumero = QStringLiteral("T-77");
            order.Tilausyht = 199.5;
            for (int i = 1; i <= rows; ++i) {
                if (i % 4 == 0)
                    AddComment(order, QStringLiteral("Kommentti %1").arg(i));
                else
                    AddProduct(order, QStringLiteral("P%1").arg(i), QStringLiteral("Tuote %1").arg(i), i, 2.5 * i);
            }
        };
    }

    // Triggers the one enabled item of the window that has the key as its
    // shortcut, as the key would; false when no enabled item has it.
    static bool PressShortcut(QWidget* window, const QKeySequence& key) {
        QAction* found = nullptr;
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->shortcut() != key || !action->isEnabled())
                continue;
            EXPECT_EQ(found, nullptr) << "two items answer " << key.toString().toStdString();
            found = action;
        }
        if (found == nullptr)
            return false;
        found->trigger();
        return true;
    }

    // Runs answer on the modal dialog that the next step opens.
    template <typename Dialog> static void AnswerNextDialog(std::function<void(Dialog*)> answer) {
        QTimer::singleShot(0, [answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            answer(dialog);
        });
    }

    QTemporaryDir directory_;
    StartDirectoryGuard startDirectory_;
    ScriptedPresenter presenter_;
    FakeOrderSource* source_ = nullptr;

private:
    std::array<VatRate, kVatRateEntries> savedRates_;
};

} // namespace orvel::test
