/*
 * Seeds a test database with the rows an order needs, then lets tests drive the order window
 * through typed fields, shortcuts and answered dialogs. The constructor works in a fixed order:
 * session and settings, number series, stock group, products, then the terms, staff and currency
 * whose record ids are kept for the customers. Tests add their own customers, open a window and
 * type into it. Workstation settings are shared state, so they are copied before the first change
 * and put back in the destructor.
 */
#pragma once

// Orders typed into the order window as the user types them: a store with
// customers, staff, payment terms, a stock group and products, and the
// keyboard helpers (fields typed key by key and left, shortcut keys, modal
// dialogs answered as they open).

#include "core/settings_values.h"
#include "core/settings_workstation.h"
#include "data/parties/party_business.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/products/stock_groups.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/standard_number_series.h"
#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_row_dialogs.h"
#include "sales_windows/order_window/sales_order_window_la.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/key_input.h"
#include "tests/support/start_directory_guard.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace orvel::test {

// Orders typed into the order window on a store with customers, staff,
// payment terms, a stock group and products.
class OrderTypingFixture : public SalesStoreTest {
protected:
    // The initialiser list runs before the body, so the saved workstation settings are those from
    // before ProductRowSearchMode is changed.
    OrderTypingFixture() : startDirectory_(store.path()), savedWorkstation_(WorkstationGroup()) {
        // Making the session points the frames at its database: point them back.
        GetSession();
        SetDefaultDatabaseProvider([this] { return &database(); });
        Settings().EnterActsAsTab = false;
        WorkstationGroup().ProductRowSearchMode = 1; // by product number
        EXPECT_EQ(PrepareNumberSeries(&database()), 0);
        groups = std::make_unique<TDB1ATuoteryhma>(db(), false);
        Ready(*groups);
        COB1Tuoteryhma group;
        group.Ryhma = QStringLiteral("RU");
        group.Ryhmaindex = StockGroupKey(group.Ryhma);
        group.Ryhmanimi = QStringLiteral("Ruuvit");
        group.Alvkoodi = 1;
        // The sales account belongs to the group, not to the products; saved order rows are later
        // checked to carry 3000.
        group.Myyntitili = 3000;
        EXPECT_EQ(groups->AppendObject(&group), 0);
        // The ids are fixed because tests ask for stock by id. Id 3 is left free here, and one
        // test uses it for a product of its own.
        AddPriced(1, QStringLiteral("AB-1"), QStringLiteral("Kuusioruuvi M6"), 10, 50);
        AddPriced(2, QStringLiteral("AB-2"), QStringLiteral("Kuusioruuvi M8"), 20, 50);
        AddPriced(5, QStringLiteral("AB-3"), QStringLiteral("Kuusioruuvi M10"), 30, 50,
                  QStringLiteral("6400000000035"));
        AddPriced(6, QStringLiteral("CD-1"), QStringLiteral("Puuruuvi 4x40"), 5, 50);

        DO3Maksehto terms;
        terms.MAKSEHTOTUNNUS = QStringLiteral("7");
        terms.MAKSEHTOTEXT = QStringLiteral("7 pv netto");
        terms.NETTOPAIVIA = 7;
        termsId = Add<TDB3Maksehto>(terms);
        DO3Maksehto cash;
        cash.MAKSEHTOTUNNUS = QStringLiteral("1");
        cash.MAKSEHTOTEXT = QStringLiteral("Käteinen");
        Add<TDB3Maksehto>(cash);
        DO3Henkkunta person;
        person.TUNNUS = QStringLiteral("MV");
        person.SUKUNIMI = QStringLiteral("Virtanen");
        person.ETUNIMET = QStringLiteral("Matti");
        staffId = Add<TDB3Henkkunta>(person);
        DO3Valuutta currency;
        currency.VALUUTTATUNNUS = QStringLiteral("SEK");
        currency.LASKUKURSSI = 11.0;
        sekId = Add<TDB3Valuutta>(currency);
    }
    ~OrderTypingFixture() override {
        // The table is let go while the base fixture's database still exists.
        groups.reset();
        WorkstationGroup() = savedWorkstation_;
    }

    // The new id is written into the caller's row before the append, which is why the row is taken
    // by non-const reference. A failed append is recorded, but the id is returned all the same.
    template <typename Table, typename Row> std::int32_t Add(Row& row) {
        Table table(&database(), true);
        row.RecordId = database().NewRecordId();
        EXPECT_EQ(table.AppendObject(&row), 0);
        return row.RecordId;
    }

    void AddPriced(std::int32_t id, const QString& number, const QString& name, double price, double stock,
                   const QString& barcode = QString()) {
        COB1Tuotteet product;
        product.TuoteID = id;
        product.Ryhmaindex = QStringLiteral("RU");
        product.Tuotenumero = number;
        // The index holds the number in upper case, while Tuotenumero keeps it as given.
        product.Tuoteindex = number.toUpper();
        product.Tuotenimi = name;
        product.Yksikko = QStringLiteral("kpl");
        product.Hinta1 = price;
        product.Varastossa = stock;
        product.Viivakoodi = barcode;
        ASSERT_EQ(products->AppendObject(&product), 0);
    }

    // Tests brace only the leading fields and take the defaults for the rest. A zero
    // invoicingParty or currency means that no reference is written.
    struct CustomerRow {
        std::int32_t number;
        QString name;
        QString street = QStringLiteral("Katu 1");
        QString postal = QStringLiteral("00100 HELSINKI");
        std::int16_t salesType = 0;
        std::int32_t invoicingParty = 0;
        std::int32_t currency = 0;
    };
    // Every customer gets the fixture's salesperson and payment terms, so typing its number can
    // fill those fields too. The customer object belongs to business, so its id is read before
    // business goes out of scope.
    std::int32_t AddCustomer(const CustomerRow& given) {
        CBUS3Asiakas business(std::make_unique<TDB3Asiakas>(nullptr, true));
        DO3Asiakas* c = business.Customer();
        c->AAKKOSID = given.name.toUpper();
        c->ASIAKASNO = given.number;
        c->MYYNTYYPPI = given.salesType;
        c->SetNamesAndAddress(given.name, QString(), QString(), given.street, given.postal, QString(), QString());
        c->PUHELIN = QStringLiteral("09-%1").arg(given.number);
        DO3Henkkunta::SetRefId(c->Salesperson, staffId);
        DO3Maksehto::SetRefId(c->PaymentTerms, termsId);
        if (given.invoicingParty != 0)
            DO3Sidosdet::SetRefId(c->InvoicingParty, given.invoicingParty);
        if (given.currency != 0)
            DO3Valuutta::SetRefId(c->Currency, given.currency);
        EXPECT_EQ(business.Save(1), 0) << given.name.toStdString();
        return c->RecordId;
    }

    // Being static, it can be called from dialog answers that capture nothing.
    static void Type(QLineEdit* field, const QString& text) { test::TypeIntoField(field, text); }

    // The enabled item of the window with the key as its shortcut, triggered.
    static void Press(QWidget* window, const QKeySequence& key) {
        // The action is triggered directly, without a key event. Disabled items are passed over,
        // so the first enabled one wins when several share a key; if none matches, the failure is
        // recorded and the test goes on.
        for (QAction* action : window->findChildren<QAction*>()) {
            if (action->shortcut() == key && action->isEnabled()) {
                action->trigger();
                return;
            }
        }
        ADD_FAILURE() << "no item answers " << key.toString().toStdString();
    }

    // Runs answer on the modal dialog that the next step opens; the dialog
    // found is counted, so a dialog that never opened fails the test.
    template <typename Dialog> void AnswerNextDialog(std::function<void(Dialog*)> answer) {
        // A zero timer fires when an event loop next runs, which is the dialog's own loop once it
        // is open. The answer must therefore be armed before the step that opens the dialog.
        QTimer::singleShot(0, [this, answer] {
            auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            ++dialogsAnswered;
            answer(dialog);
        });
    }

    std::unique_ptr<TEPxMyyntilaLA> NewOrderWindow() {
        auto window = std::make_unique<TEPxMyyntilaLA>(nullptr, QStringLiteral("Uusi tilaus"), 0);
        window->show();
        return window;
    }

    std::unique_ptr<TDB1ATuoteryhma> groups;
    // Filled by the constructor: the first two go on every customer from AddCustomer, sekId only
    // on those given a currency.
    std::int32_t termsId = 0;
    std::int32_t staffId = 0;
    std::int32_t sekId = 0;
    int dialogsAnswered = 0;

private:
    StartDirectoryGuard startDirectory_;
    WorkstationSettings savedWorkstation_;
};

} // namespace orvel::test
