/*
 * Drives the label, mailing list and contract price windows, with their prompts and the label
 * entry editor, by calling their methods and setting their widgets, then checks the widgets and
 * the stored rows. Each case starts from the same data: customers Alfa Oy and Beta Oy and the list
 * JOULU, which holds one label entry for each of them. Further lists, persons, products and prices
 * are added before the window that reads them is opened or given its customer. Answers to
 * questions go through the fixture's presenter and have to be queued before the call that asks.
 */
#include "data/parties/mailing_business.h"
#include "data/session.h"
#include "parties/mailing/label_editor.h"
#include "parties/mailing/label_prompts.h"
#include "parties/mailing/label_window.h"
#include "parties/mailing/mailing_list_window.h"
#include "parties/prices/customer_price_window.h"
#include "tests/data/parties/mailing_fixture.h"
#include "tests/support/start_directory_guard.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

#include <gtest/gtest.h>

// The cases name only the conditions and fields they set.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvel {
namespace {

// The windows on the mailing fixture, with a session for their state store.
class MailingWindows : public test::MailingFixture {
protected:
    // An empty selection takes both customers into the list, which is why the label window case
    // finds two rows. The checks here use EXPECT, as googletest's ASSERT macros return from the
    // function and cannot stand in a constructor.
    MailingWindows() {
        GetSession()->User->Level = 0;
        alfa = AddCustomer({.number = 1, .name = QStringLiteral("Alfa Oy"), .postal = QStringLiteral("00100 HKI")});
        AddCustomer({.number = 2, .name = QStringLiteral("Beta Oy"), .postal = QStringLiteral("00200 HKI")});
        list = AddList(QStringLiteral("JOULU"));
        CBUS3Sidostarra business;
        EXPECT_EQ(business.BuildFromCustomers(nullptr, list, {}), 0);
    }
    // The row id of Alfa Oy, not its customer number 1. Beta Oy's id is not kept; a case that
    // needs it locates customer number 2.
    std::int32_t alfa = 0;
    // The row id of JOULU; some cases hide this member behind a local variable of the same name.
    std::int32_t list = 0;
};

TEST_F(MailingWindows, LabelWindowStartsWithoutAListAndShowsTheChosenOne) {
    TUIL3Sidostarra window(nullptr);
    window.OpenTable();
    EXPECT_EQ(window.Grid->source()->rowCount(), 0);
    EXPECT_FALSE(window.MenuMLisaa->isEnabled());

    // Emptied first, so that the last message can only come from the click below.
    presenter.clear();
    window.MenuTMuodasiakClick();
    EXPECT_EQ(presenter.last().text, "Ei valittua postituslistaa");

    // The choice is built by hand: the id selects the entries and the name is what the window
    // shows.
    DO3Postlista chosen;
    chosen.RecordId = list;
    chosen.POSTLISTANIMI = QStringLiteral("JOULU");
    window.ApplyList(chosen);
    EXPECT_EQ(window.ViewPostlista->text(), "JOULU");
    EXPECT_TRUE(window.MenuMLisaa->isEnabled());
    EXPECT_TRUE(window.MenuLAakkos->isChecked());
    GridModel* model = window.Grid->source();
    // The alphabetical order is the one checked in the menu, so Alfa Oy comes before Beta Oy.
    ASSERT_EQ(model->rowCount(), 2);
    EXPECT_EQ(model->data(model->index(0, 0), Qt::DisplayRole).toString(), "Alfa Oy");
    EXPECT_EQ(model->data(model->index(1, 0), Qt::DisplayRole).toString(), "Beta Oy");
}

// List names are stored in capitals; the picker finds one typed in small
// letters, and so does a search in the open picker.
TEST_F(MailingWindows, ListConformanceTheListSearchIgnoresCase) {
    AddList(QStringLiteral("KESÄ"));
    AddList(QStringLiteral("SYKSY"));
    // The first two are beginnings of the name in either case; the third also needs the small "ä"
    // to match the stored capital, beyond plain ASCII folding.
    for (const char* typed : {"kes", "KES", "Kesä"}) {
        // Built without a parent, so the pointer here owns the picker and frees it at the end of
        // each round.
        const std::unique_ptr<QWidget> picker(BuildMailingListPicker(nullptr, QString::fromUtf8(typed)));
        auto* list = qobject_cast<TUIL3Postlista*>(picker.get());
        ASSERT_NE(list, nullptr) << typed;
        std::unique_ptr<DO3Postlista> current = list->ReadCurrentList();
        ASSERT_NE(current, nullptr) << typed;
        EXPECT_EQ(current->POSTLISTANIMI, QStringLiteral("KESÄ")) << typed;

        // The second search starts from KESÄ, so the picker has to move on from the row it was
        // opened at.
        list->GotoListName(QStringLiteral("syk"));
        current = list->ReadCurrentList();
        ASSERT_NE(current, nullptr) << typed;
        EXPECT_EQ(current->POSTLISTANIMI, QStringLiteral("SYKSY")) << typed;
    }
}

// A list opened in record order (not on its name index) still finds a list
// by name: the search puts it on the name index instead of seeking the name
// as a record id.
TEST_F(MailingWindows, NameSearchWorksOnAListOpenedInRecordOrder) {
    // Added against the alphabet: record order gives JOULU, SYKSY, KESÄ, name order JOULU, KESÄ,
    // SYKSY. Rows 1 and 2 below therefore tell which order the window is in after the search.
    AddList(QStringLiteral("SYKSY"));
    AddList(QStringLiteral("KESÄ"));
    TUIL3Postlista window(nullptr);
    window.OpenTable();
    ASSERT_NO_THROW(window.GotoListName(QStringLiteral("kes")));
    std::unique_ptr<DO3Postlista> current = window.ReadCurrentList();
    ASSERT_NE(current, nullptr);
    EXPECT_EQ(current->POSTLISTANIMI, QStringLiteral("KESÄ"));
    GridModel* model = window.Grid->source();
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->data(model->index(1, 0), Qt::DisplayRole).toString(), "KESÄ");
    EXPECT_EQ(model->data(model->index(2, 0), Qt::DisplayRole).toString(), "SYKSY");
}

TEST_F(MailingWindows, LineOrderPromptWritesTheChosenLines) {
    DT3SidostarraJarj order;
    TUIP3SidostarraJarj prompt(nullptr, order);
    EXPECT_EQ(prompt.CBoxHenknimi->currentIndex(), 1);
    EXPECT_EQ(prompt.CBoxMaa->count(), 9);
    EXPECT_EQ(prompt.CBoxMaa->itemText(8), "Tarran riville 8");
    prompt.CBoxMaa->setCurrentIndex(6);
    prompt.CBoxHenknimi->setCurrentIndex(0);
    prompt.ButtonOk->click();
    EXPECT_EQ(prompt.result(), kModalResultOk);
    EXPECT_EQ(order.Line(LabelItem::Maa), 6);
    EXPECT_EQ(order.Line(LabelItem::Henknimi), 0);
}

TEST_F(MailingWindows, SelectionPromptReadsItsConditions) {
    TUIP3SidostarraEhto prompt(nullptr);
    EXPECT_FALSE(prompt.CBAinaTarra->isEnabled());
    // The one-label choice depends on this box and stays disabled until it is checked, hence the
    // order of the two.
    prompt.CBHenkryhm->setChecked(true);
    EXPECT_TRUE(prompt.CBAinaTarra->isEnabled());
    prompt.CBAinaTarra->setChecked(true);
    prompt.EditPostino1->setText(QStringLiteral("00100"));
    prompt.EditPostino2->setText(QStringLiteral("00990"));
    prompt.EditMyyja->setText(QStringLiteral("MYYJÄ"));
    const MailingBuildConditions c = prompt.Conditions();
    // Postcodes are compared as numbers, so leading zeros drop out: "00100" becomes 100 and
    // "00990" becomes 990.
    EXPECT_EQ(c.postcodeFrom, 100);
    EXPECT_EQ(c.postcodeTo, 990);
    EXPECT_EQ(c.salespersonId, 0) << "a typed code without the picker sets no salesperson";
    EXPECT_TRUE(c.considerPersons);
    EXPECT_TRUE(c.oneLabelAlways);
    // The fields are read anew at each call, so the same prompt that gave valid conditions now
    // throws for a postcode with a letter in it.
    prompt.EditPostino2->setText(QStringLiteral("0099x"));
    EXPECT_THROW(prompt.Conditions(), PromptValueError);
}

TEST_F(MailingWindows, DeletingTheLastContractPriceSwitchesTheFlagOff) {
    TDB1ATuotteet products(db(), false);
    Ready(products);
    COB1Tuotteet product;
    product.TuoteID = 100;
    product.Ryhmaindex = QStringLiteral("A1");
    product.Tuotenumero = QStringLiteral("RUUVI");
    product.Tuotenimi = QStringLiteral("Ruuvi");
    ASSERT_EQ(products.AppendObject(&product), 0);
    TDB1AAsiahint prices(db(), false);
    Ready(prices);
    COB1Asiahint price;
    price.AsiakasID = alfa;
    price.TuoteID = 100;
    price.Hinta = 2.5;
    ASSERT_EQ(prices.AppendObject(&price), 0);
    // Set by hand, so that the check after the deletion sees the flag go from on to off.
    ASSERT_EQ(CDAO3Asiakas::SetHasContractPrices(alfa, true), 0);

    TAsiahintBase window(nullptr, db());
    auto customer = CDAO3Asiakas::FindById(alfa, 1);
    ASSERT_NE(customer, nullptr);
    window.ShowCustomer(*customer);
    EXPECT_EQ(window.EditAsiakas->text(), "Alfa Oy ");
    ASSERT_EQ(window.DBGrid->model()->rowCount(), 1);
    EXPECT_EQ(window.DBGrid->model()->data(window.DBGrid->model()->index(0, 1)).toString(), "RUUVI");
    // The price 2.5 is shown with a decimal comma and two decimals.
    EXPECT_EQ(window.DBGrid->model()->data(window.DBGrid->model()->index(0, 3)).toString(), "2,50");

    // Queued before the click, because the deletion asks for a confirmation and takes its answer
    // from here.
    presenter.Answer(kResultYes);
    window.MenuMPoistaClick();
    EXPECT_EQ(window.DBGrid->model()->rowCount(), 0);
    // Read from the store again, as the window's own copy of the customer would not prove that the
    // change was saved.
    EXPECT_FALSE(CDAO3Asiakas::FindById(alfa, 1)->Flags.HasContractPrices);
    EXPECT_FALSE(window.MenuMPoista->isEnabled());
}

TEST_F(MailingWindows, PickingAnotherCustomerClearsThePerson) {
    const std::int32_t person = AddPerson(alfa, QStringLiteral("Aino Alfa"));
    DO3Postlista chosen;
    chosen.RecordId = list;
    DO3Sidostarra entry;
    TUIE3Sidostarra editor(nullptr, 1, &entry, chosen);
    editor.TakeParty(CDAO3Asiakas::FindById(alfa, 1));
    editor.TakePerson(CDAO3Sidoshenk::FindById(person, 1));
    EXPECT_EQ(editor.ViewNimi->text(), "Alfa Oy");
    EXPECT_EQ(editor.ViewHenkilo->text(), "Aino Alfa");
    // A second object read for the same customer: the editor has to compare ids, not pointers, to
    // keep the person.
    editor.TakeParty(CDAO3Asiakas::FindById(alfa, 1));
    EXPECT_EQ(editor.ViewHenkilo->text(), "Aino Alfa") << "the same customer keeps the person";

    CDAO3Asiakas customers;
    ASSERT_TRUE(customers.LocateCustomerNo(2));
    // SIDOSID of the located row is the id that FindById takes; the customer number 2 would not
    // do.
    editor.TakeParty(CDAO3Asiakas::FindById(customers.GetTable()->GetIntField(QStringLiteral("SIDOSID")), 1));
    EXPECT_EQ(editor.ViewNimi->text(), "Beta Oy");
    EXPECT_EQ(editor.ViewHenkilo->text(), "");

    // The new entry takes the chosen list and is saved with the party's key.
    editor.FieldsToObject();
    EXPECT_EQ(DO3Postlista::GetRefId(entry.List.get()), list);
    EXPECT_EQ(entry.Party->AAKKOSID, "BETA OY");
    EXPECT_EQ(entry.Party->SIDOSTYYPPI, 1);
}

TEST_F(MailingWindows, SavingAPriceSwitchesTheContractFlagOn) {
    TDB1ATuotteet products(db(), false);
    Ready(products);
    COB1Tuotteet product;
    product.TuoteID = 100;
    product.Tuotenumero = QStringLiteral("RUUVI");
    ASSERT_EQ(products.AppendObject(&product), 0);
    TAsiahintBase window(nullptr, db());
    window.ShowCustomer(*CDAO3Asiakas::FindById(alfa, 1));
    // Makes sure the flag starts off, or the checks after the save would prove nothing.
    ASSERT_FALSE(window.Customer().Flags.HasContractPrices);
    COB1Asiahint price;
    price.TuoteID = 100;
    price.Tuotenumero = QStringLiteral("RUUVI");
    price.Hinta = 1.25;
    // The price names no customer; saving fills in the one the window shows. The flag is then
    // checked both in the window's copy and in the stored row, since either could be left behind.
    ASSERT_EQ(window.SaveEditor(price, true), 0);
    EXPECT_EQ(price.AsiakasID, alfa);
    EXPECT_TRUE(window.Customer().Flags.HasContractPrices);
    EXPECT_TRUE(CDAO3Asiakas::FindById(alfa, 1)->Flags.HasContractPrices);
    EXPECT_EQ(window.DBGrid->model()->rowCount(), 1);
}

} // namespace
} // namespace orvel
