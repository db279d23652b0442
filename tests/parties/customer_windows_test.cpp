/*
 * Drives the real customer windows (list, card, prompts, pickers, contacts, memo, contract prices)
 * through their widgets and actions, then checks the shown texts and the rows in the database. The
 * fixture opens a temporary session and seeds payment terms, staff, a layout and two customer
 * groups; each test adds the customers it needs. A modal window is answered by a callback handed
 * to OnNextModal, which has to be queued before the action that opens the window, and a prompt
 * opened from inside a modal is queued within the outer callback. User messages gather in
 * presenter, so a test clears it before the step whose texts it compares. Mandatory-field
 * settings, picker builders and window makers are shared beyond one test and are put back or
 * emptied afterwards.
 */
#include "core/settings_mandatory_fields.h"
#include "data/parties/party_business.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_views.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_tables_layout.h"
#include "data/registers/register_tables_staff.h"
#include "data/registers/standard_number_series.h"
#include "parties/customers/customer_card.h"
#include "parties/customers/customer_filter_prompt.h"
#include "parties/customers/customer_group_range_prompt.h"
#include "parties/customers/customer_groups.h"
#include "parties/customers/customer_ledger_hook.h"
#include "parties/customers/customer_list.h"
#include "parties/customers/customer_memo.h"
#include "parties/key_number_prompt.h"
#include "parties/mail_to.h"
#include "parties/mailing/mailing_list_window.h"
#include "parties/parties_subsystem.h"
#include "parties/party_contacts.h"
#include "parties/prices/customer_price_editor.h"
#include "parties/prices/customer_price_window.h"
#include "parties/staff_prompt.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/date_edit.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "registers/payment_terms.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_frames.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/data/frames/older_test_table.h"
#include "tests/support/key_input.h"
#include "tests/support/register_window_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/temp_session.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QDesktopServices>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace orvel {
namespace {

// The general refusal text. The customer card shows it second, after the text of the missing
// field; the mailing list editor shows it alone.
const QString kMandatoryMissing = QStringLiteral("Kaikkia pakollisia kenttiä ei ole täytetty !!!");

// Catches what the desktop would open.
class MailCatcher : public QObject {
    Q_OBJECT
public:
    // Qt finds the handler by its name at run time, so the string "Open" must stay equal to the
    // slot's name; the compiler does not notice a mismatch.
    MailCatcher() { QDesktopServices::setUrlHandler(QStringLiteral("mailto"), this, "Open"); }
    // Qt keeps a pointer to the handler object, so the scheme is released before this object goes;
    // otherwise a later mailto link would be sent to a destroyed object.
    ~MailCatcher() override { QDesktopServices::unsetUrlHandler(QStringLiteral("mailto")); }
    // Kept in the order of opening; a test compares the size before and after a command to show
    // that no further mail was started.
    std::vector<QUrl> opened;
public slots:
    void Open(const QUrl& url) { opened.push_back(url); }
};

// Fixture for all tests here. Its constructor builds the complete environment, so a test can open
// windows at once, and its destructor body runs while session_ still exists, because members are
// destroyed after it.
class CustomerWindows : public test::RegisterWindowFixture {
protected:
    CustomerWindows() {
        // The party layer's finders use the session's database: everything runs on it.
        db_ = GetSession()->GetDatabase(); // on the data set of session_
        // The lambda reads db_ when it is called, not when it is set, and is the route by which
        // code that names no database, such as the business objects made in AddCustomer, gets to
        // the session's data.
        SetDefaultDatabaseProvider([this] { return db_; });
        SetUserLevel(0);
        // A full copy, taken before a test can switch single rules on or off; the destructor
        // writes it back.
        saved_ = MandatoryFieldGroup();
        PrepareNumberSeries(db_);
        RegisterCustomerWindows();
        InstallRegisterPickers();
        // Runs last because AddGroup builds its table with a null database and saves through a
        // business object, so it depends on the default provider set above.
        Seed();
    }
    // MandatoryFieldGroup() hands out the shared settings by reference and tests write straight
    // into it, so the saved copy goes back here. The empty builders undo the picker registrations
    // for these four kinds.
    ~CustomerWindows() override {
        MandatoryFieldGroup() = saved_;
        SetPickerBuilder(PickerKind::Customer, {});
        SetPickerBuilder(PickerKind::CustomerGroup, {});
        SetPickerBuilder(PickerKind::PaymentTerms, {});
        SetPickerBuilder(PickerKind::CustomerContact, {});
    }

    TVEK3Database& database() { return *db_; }

    // Appends one row directly through its table class, without a business object. The record id
    // is drawn before the append and stays in the caller's row as well; the returned value is what
    // tests compare with reference columns such as HENKKUNTAID.
    template <typename Table, typename Row> std::int32_t Add(Row& row) {
        Table table(&database(), true);
        row.RecordId = database().NewRecordId();
        EXPECT_TRUE(database().BeginTransaction());
        EXPECT_EQ(table.AppendObject(&row), 0);
        database().EndTransaction(0);
        return row.RecordId;
    }

    // The values are chosen for the tests. Terms "14" and "K" make K the last row of the picker.
    // Group codes 3 and 5 leave a gap, so the range 4 to 5 holds just one group. The two staff
    // members let a filter tell their customers apart.
    void Seed() {
        DO3Maksehto terms;
        terms.MAKSEHTOTUNNUS = "14";
        terms.MAKSEHTOTEXT = "14 pv netto";
        termsId_ = Add<TDB3Maksehto>(terms);
        DO3Maksehto cash;
        cash.MAKSEHTOTUNNUS = "K";
        cash.MAKSEHTOTEXT = "Käteinen";
        cashId_ = Add<TDB3Maksehto>(cash);
        DO3Henkkunta person;
        person.TUNNUS = "MV";
        person.SUKUNIMI = "Virtanen";
        person.ETUNIMET = "Matti";
        staffId_ = Add<TDB3Henkkunta>(person);
        DO3Henkkunta other;
        other.TUNNUS = "LK";
        other.SUKUNIMI = "Korhonen";
        otherStaffId_ = Add<TDB3Henkkunta>(other);
        DO3Lomake layout(2);
        // The number the first test types into NumLaskulom; the card answers with the name set on
        // the next line.
        layout.LOMAKENO = 10;
        layout.LOMAKENIMI = "Oma lasku";
        layoutId_ = Add<TDB3Lomake>(layout);
        group3_ = AddGroup(3, "Tukut");
        group5_ = AddGroup(5, "Kaupat");
    }

    // Saves a group through its business object, which takes over the table object. The group
    // pointer belongs to that table, so it is valid no longer than groups is, and the id is read
    // before the function returns. Save supplies the RecordId; nothing here sets it.
    std::int32_t AddGroup(std::int16_t code, const QString& name) {
        CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
        auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
        group->SIDOSLAJITUNNUS = code;
        group->SIDOSLAJINIMI = name;
        // Type 1 is what the customer group list shows; the supplier group test saves type 2 and
        // expects it to stay out of the list.
        group->SIDOSTYYPPI = 1;
        EXPECT_EQ(groups.Save(1), 0);
        return group->RecordId;
    }

    // Tests fill this as an aggregate, by position: number, name, postal, phone, salesperson,
    // group, email. A field inserted in the middle would shift the meaning of existing calls, so a
    // new one belongs at the end. An empty string passed for postal replaces the default, while
    // leaving it out keeps HELSINKI. Zero for salesperson or group means none.
    struct CustomerRow {
        std::int32_t number;
        QString name;
        QString postal = "00100 HELSINKI";
        QString phone;
        std::int32_t salesperson = 0;
        std::int32_t group = 0;
        QString email;
    };
    // Saves through the business object because a customer is spread over tables: tests read the
    // key and number from ASIAKAS but the name and phone from SIDOSDET.
    std::int32_t AddCustomer(const CustomerRow& given) {
        CBUS3Asiakas business;
        DO3Asiakas* c = business.Customer();
        // The alphabetic key is the name in capitals, so "Eka" is later found with
        // GotoAlphaKey("EKA"). Lists opened with OpenList are ordered by it.
        c->AAKKOSID = given.name.toUpper();
        c->ASIAKASNO = given.number;
        c->SetNamesAndAddress(given.name, "", "", "Katu 1", given.postal, "", "");
        c->PUHELIN = given.phone;
        c->EMAIL = given.email;
        if (given.salesperson != 0)
            DO3Henkkunta::SetRefId(c->Salesperson, given.salesperson);
        // The salesperson is set by id alone, while the group is looked up and assigned as an
        // object: the ASIAKAS row carries both the group's id and its code, SIDOSLAJIID and
        // SIDOSLAJITUNNUS.
        if (given.group != 0)
            DO3Sidoslaji::AssignRef(c->Group, CDAO3Sidoslaji::FindById(given.group, 0));
        EXPECT_EQ(business.Save(1), 0);
        return c->RecordId;
    }

    // Opens the list without a parent, so the returned pointer is its sole owner. Row order comes
    // from the index named here and not from the order of adding, which the expected results of
    // many tests depend on.
    std::unique_ptr<TUIL3AsiakasA> OpenList() {
        auto list = std::make_unique<TUIL3AsiakasA>(nullptr);
        list->OpenTableWithIndex("UNQ_ASIAKAS_NIMI");
        list->show();
        return list;
    }

    // Reads the row on which the list's own cursor stands, so it shows where a search or a
    // GotoAlphaKey ended, independent of what the grid paints.
    static std::int32_t Current(TUIL3Asiakas& list) {
        return list.View()->VEKTable.FieldByName("ASIAKASNO").AsInteger();
    }
    // Walks the list's live cursor, so the current filter and order decide the result. The walk
    // moves the current row and leaves it on the first one; a test that needs another row has to
    // go there again afterwards.
    static std::vector<std::int32_t> Shown(TUIL3Asiakas& list) {
        std::vector<std::int32_t> numbers;
        store::Cursor& cursor = list.View()->VEKTable;
        for (cursor.First(); !cursor.Eof(); cursor.Next())
            numbers.push_back(cursor.FieldByName("ASIAKASNO").AsInteger());
        cursor.First();
        return numbers;
    }

    // Gives the first column of the first row. When no row matches, the result is a default Value,
    // so a test that needs the row checks IsNull first, as the first test does with the new
    // customer's id.
    store::Value Column(const QString& sql, const store::Params& params = {}) {
        const auto rows = database().Connection().Query(sql, params).rows;
        return rows.empty() ? store::Value() : rows.at(0).at(0);
    }

    // Types into a field and leaves it, as the user does.
    static void Enter(QLineEdit* field, const QString& text) {
        // The focus events are sent straight to the field, so neither a visible window nor real
        // keyboard focus is needed. Lookups of codes run when the field is left, which makes the
        // FocusOut at the end the step that fills the name beside the code.
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &in);
        field->setText(text);
        // QLineEdit::setText clears the modified mark, so the mark has to be set after the text.
        // Without it the field would look untouched by the user.
        field->setModified(true);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }

    // Answers the search prompt with the text.
    static void AnswerSearch(const QString& text, QString* caption = nullptr, QString* seed = nullptr) {
        // The callback runs after this function has returned, hence the capture by value. The two
        // pointers are copied too, so the strings they point to must live until the prompt has
        // been answered.
        OnNextModal([=](QWidget* modal) {
            auto* prompt = qobject_cast<TVEK4Search*>(modal);
            ASSERT_NE(prompt, nullptr);
            if (caption != nullptr)
                *caption = prompt->windowTitle();
            // Read before the next step overwrites the field: this is the text with which the
            // prompt opened.
            if (seed != nullptr)
                *seed = prompt->EditHaku->text();
            prompt->EditHaku->setText(text);
            prompt->OKBtn->click();
        });
    }

    // Picks the current row of an open picker.
    static void Accept(QWidget* picker) {
        // A failed ASSERT leaves this helper but not the test that called it, so the caller's
        // later expectations still run. The same holds for ASSERTs inside the modal callbacks.
        ASSERT_NE(picker, nullptr);
        QAction* accept = picker->findChild<QAction*>("MenuHyvaksy");
        ASSERT_NE(accept, nullptr);
        accept->trigger();
        // Work that the pick has posted to the event queue is carried out here, so that a caller
        // can at once check the filled field and that the picker is gone.
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    // Declared before the other members and so destroyed after them; db_ points to the database of
    // this session and does not own it.
    test::TempSession session_;
    TVEK3Database* db_ = nullptr;
    MandatoryFieldSettings saved_;
    std::int32_t termsId_ = 0, cashId_ = 0, staffId_ = 0, otherStaffId_ = 0, layoutId_ = 0, group3_ = 0, group5_ = 0;
};

// Follows a new customer through the whole path: codes resolved on leaving a field, references
// chosen in pickers, the key and number prompt on saving, and finally the stored columns.
TEST_F(CustomerWindows, NewCustomerWithReferencesByCodeAndByPickerIsSavedAfterTheKeyPrompt) {
    // This is the sole customer in the data set, so accepting the customer picker later without
    // moving in it can choose no other.
    const std::int32_t billing = AddCustomer({500, "Pääkonttori"});
    // Peeking does not use the number up. The test compares three moments: this value, the number
    // offered in the prompt, and the value one higher after the save.
    const std::int32_t firstNumber = CBUS3Asiakas().PeekCustomerNumber();
    ASSERT_GT(firstNumber, 0);
    auto list = OpenList();

    QString promptCaption;
    bool numberEditable = false;
    // Capturing by reference works because the card runs inside the OpenEditor call below, while
    // these locals are still alive.
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Asiakas*>(modal);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->windowTitle(), "Asiakas : ");
        card->EditNimi->setText("Oy Testi Ab");
        card->EditNimi->setModified(true);
        Enter(card->EditMyyja, "MV");
        EXPECT_EQ(card->ViewMyyja->text(), "Virtanen Matti");
        Enter(card->EditMaksehto, "14");
        EXPECT_EQ(card->ViewMaksehto->text(), "14 pv netto");
        Enter(card->NumLaskulom, "10");
        EXPECT_EQ(card->ViewLaskulom->text(), "Oma lasku");

        // An unknown code opens the picker of its field; the pick replaces it.
        Enter(card->EditMaksehto, "XX");
        // OpenPicker returns the picker that is open for a field, or null. Here 3 stands for the
        // payment terms, 39 for the group and 37 for the invoicing customer.
        QWidget* termsPicker = card->OpenPicker(3);
        ASSERT_NE(termsPicker, nullptr);
        // The terms are "14" and "K", so the last row is K. It differs from the "14" typed
        // earlier, which proves that the field was changed by the pick.
        termsPicker->findChild<QAction*>("DBNavigatorLast")->trigger();
        Accept(termsPicker);
        EXPECT_EQ(card->EditMaksehto->text(), "K");
        EXPECT_EQ(card->OpenPicker(3), nullptr) << "the picker goes with the pick";

        // The group by its picker, the invoicing customer by the customer picker.
        card->NumAsryhma->setText("5");
        // The 5 was typed without leaving the field. The picker is accepted without moving in it
        // and yields Kaupat, so it opened standing on the typed code.
        card->findChild<QToolButton*>("SBAsryhma")->click();
        Accept(card->OpenPicker(39));
        EXPECT_EQ(card->ViewAsryhma->text(), "Kaupat");
        card->findChild<QToolButton*>("SBLasasiakas")->click();
        Accept(card->OpenPicker(37));
        EXPECT_EQ(card->EditLaskutetas->text(), "Pääkonttori");

        // Queued before the save button is pressed, because the click does not return until the
        // key prompt has been answered. The prompt is expected to suggest the name as typed and
        // the next free number.
        OnNextModal([&](QWidget* prompt) {
            auto* keys = qobject_cast<TUIP3Aakkosno*>(prompt);
            ASSERT_NE(keys, nullptr);
            promptCaption = keys->windowTitle();
            numberEditable = keys->NumNumero->isEnabled();
            EXPECT_EQ(keys->GetKey(), "Oy Testi Ab");
            EXPECT_EQ(keys->GetNumber(), firstNumber);
            keys->ButtonOk->click();
        });
        card->BtnTalt->click();
        EXPECT_EQ(card->EditNimi->text(), "") << "new mode clears the card for the next customer";
        // In new mode the card stays open after a save, so this button ends the modal run and lets
        // OpenEditor return.
        card->BtnPer->click();
    });
    // The argument 1 opens the card for a new customer, and 0 in later tests for the current one.
    // The call returns when the callback above has closed the card.
    list->OpenEditor(1);

    EXPECT_EQ(promptCaption, "Asiakkaan aakkostustekijä ja asiakasnumero");
    EXPECT_TRUE(numberEditable);
    // The prompt was accepted with "Oy Testi Ab" unchanged, while the row holds the key in
    // capitals.
    const store::Value id = Column("SELECT SIDOSID FROM ASIAKAS WHERE AAKKOSID = ?", {"OY TESTI AB"});
    ASSERT_FALSE(id.IsNull()) << presenter.texts().size();
    const store::Params key{id};
    EXPECT_EQ(Column("SELECT ASIAKASNO FROM ASIAKAS WHERE SIDOSID = ?", key).ToInt(), firstNumber);
    EXPECT_EQ(Column("SELECT HENKKUNTAID FROM ASIAKAS WHERE SIDOSID = ?", key).ToInt(), staffId_);
    EXPECT_EQ(Column("SELECT SIDOSLAJIID FROM ASIAKAS WHERE SIDOSID = ?", key).ToInt(), group5_);
    EXPECT_EQ(Column("SELECT SIDOSLAJITUNNUS FROM ASIAKAS WHERE SIDOSID = ?", key).ToInt(), 5);
    // Expects the K terms: first "14" and then "XX" were in the field, and the reference has to
    // follow the final pick rather than the last code that was resolved by typing.
    EXPECT_EQ(Column("SELECT MAKSEHTOID FROM SIDOSDET WHERE SIDOSID = ?", key).ToInt(), cashId_);
    EXPECT_EQ(Column("SELECT LASKUSIDOSID FROM SIDOSDET WHERE SIDOSID = ?", key).ToInt(), billing);
    EXPECT_EQ(Column("SELECT LOMAKEID FROM SIDOSLOMAKE WHERE SIDOSID = ? AND TULOSTE = 2", key).ToInt(), layoutId_);
    EXPECT_EQ(CBUS3Asiakas().PeekCustomerNumber(), firstNumber + 1) << "the number is recorded after the save";
}

// Fills a card completely, empties what one rule covers and expects the save to be refused. No key
// prompt is queued, since the refusal comes before that step.
TEST_F(CustomerWindows, EachMandatoryFieldRefusesTheSaveWithItsText) {
    struct Case {
        // A pointer to member lets the table name the setting to switch on, so one loop serves all
        // the rules.
        bool MandatoryFieldSettings::*setting;
        std::function<void(TUIE3Asiakas&)> clear;
        QString text;
    };
    // Street and postal address are cleared in both the invoicing and the delivery address,
    // because either one satisfies the rule. The credit limit is set to 0.004 and not to zero: an
    // amount below one cent counts as missing, while 0.01 passes further down.
    const Case cases[] = {
        {&MandatoryFieldSettings::RequireCustomerName, [](TUIE3Asiakas& c) { c.EditNimi->clear(); },
         "Asiakasnimi puuttuu"},
        {&MandatoryFieldSettings::RequireCustomerStreet,
         [](TUIE3Asiakas& c) { c.EditLaslahios->clear(), c.EditToimlahios->clear(); }, "Lähiosoite puuttuu"},
        {&MandatoryFieldSettings::RequireCustomerPostal,
         [](TUIE3Asiakas& c) { c.EditLaspostios->clear(), c.EditToimpostios->clear(); }, "Postiosoite puuttuu"},
        {&MandatoryFieldSettings::RequireCustomerPhone, [](TUIE3Asiakas& c) { c.EditPuhelin->clear(); },
         "Puhelinnumero puuttuu"},
        {&MandatoryFieldSettings::RequireCustomerBusinessId, [](TUIE3Asiakas& c) { c.EditVATNum->clear(); },
         "Y-Tunnus puuttuu"},
        {&MandatoryFieldSettings::RequireCustomerPaymentTerms, [](TUIE3Asiakas& c) { c.EditMaksehto->clear(); },
         "Maksuehto puuttuu"},
        {&MandatoryFieldSettings::RequireCustomerCreditLimit, [](TUIE3Asiakas& c) { c.NumLuottoraja->SetValue(0.004); },
         "Luottoraja puuttuu"},
    };
    auto list = OpenList();
    for (const Case& c : cases) {
        MandatoryFieldGroup() = MandatoryFieldSettings{};
        MandatoryFieldGroup().RequireCustomerName = false;
        // Must follow the line that switches the name rule off: in the first round this same
        // setting is the name rule and has to end up on.
        MandatoryFieldGroup().*c.setting = true;
        // The card is built directly, without running as a modal, so the test can press its button
        // and look at it afterwards. It works on the customer object owned by the list's business
        // object, hence list must outlive it.
        TUIE3Asiakas card(list.get(), list->CustomerBusiness()->Customer(), 1, list->CustomerBusiness());
        card.InitNewRecord();
        card.EditNimi->setText("Nimi");
        card.EditLaslahios->setText("Katu 1");
        card.EditLaspostios->setText("00100 HELSINKI");
        card.EditPuhelin->setText("09 1");
        card.EditVATNum->setText("1234567-8");
        Enter(card.EditMaksehto, "14");
        card.NumLuottoraja->SetValue(100);
        // Comes after all fields are filled, so that the one emptied here is the single reason for
        // the refusal.
        c.clear(card);
        presenter.clear();
        card.BtnTalt->click();
        EXPECT_EQ(presenter.texts(), (std::vector<QString>{c.text, kMandatoryMissing})) << c.text.toStdString();
    }
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ASIAKAS").ToInt(), 0);

    // Either street passes; a credit limit of one cent passes.
    MandatoryFieldGroup() = MandatoryFieldSettings{};
    MandatoryFieldGroup().RequireCustomerStreet = true;
    MandatoryFieldGroup().RequireCustomerCreditLimit = true;
    TUIE3Asiakas card(list.get(), list->CustomerBusiness()->Customer(), 1, list->CustomerBusiness());
    card.InitNewRecord();
    card.EditNimi->setText("Nimi");
    card.EditToimlahios->setText("Varasto 1");
    card.NumLuottoraja->SetValue(0.01);
    // Called directly, so a pass, reported as 1, opens no key prompt and saves nothing. The street
    // is given as a delivery address alone.
    EXPECT_EQ(card.ValidateFields(), 1);
}

// With the name rule off, an empty name gets through the mandatory check. There is then nothing to
// make a key from, so no prompt appears, no number is given, and the save stops on the missing
// number.
TEST_F(CustomerWindows, AnEmptyNameAsksNoKeyAndIsRefusedForTheMissingNumber) {
    MandatoryFieldGroup().RequireCustomerName = false;
    auto list = OpenList();
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Asiakas*>(modal);
        ASSERT_NE(card, nullptr);
        card->EditPuhelin->setText("09 1");
        card->EditPuhelin->setModified(true);
        card->BtnTalt->click();
        EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Asiakasnumero puuttuu"}));
        // The edited card asks a question when it is left, and the answer has to be waiting before
        // the button is pressed. With No the card closes and nothing is stored.
        presenter.Answer(kResultNo);
        card->BtnPer->click();
    });
    list->OpenEditor(1);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM ASIAKAS").ToInt(), 0);
}

TEST_F(CustomerWindows, EverySearchFindsTheCustomer) {
    AddCustomer({101, "Aalto Oy", "33100 TAMPERE", "03 111"});
    AddCustomer({205, "Kivi Ab", "00100 HELSINKI", "09 222"});
    AddCustomer({150, "Mäki oy", "90100 OULU", "08 333"});
    auto list = OpenList();

    struct Case {
        QAction* item;
        QString text;
        std::int32_t found;
        QString caption;
    };
    // A key or number without an exact match leads to the next one up: 151 lies between 150 and
    // 205 and finds 205, and postcode 33000 finds 33100, customer 101. "KIVI" and "oulu" show that
    // capitals do not matter in the name and post office searches.
    const Case cases[] = {
        {list->MenuHAakkos, "ki", 205, "Haetaan asiakasta aakkostekijällä"},
        {list->MenuHNumero, "151", 205, "Haetaan asiakasta asiakasnumerolla"},
        {list->MenuHPostino, "33000", 101, "Haetaan asiakasta postinumerolla"},
        {list->MenuHNimi, "KIVI", 205, "Haetaan asiakasta nimellä tai nimen osalla"},
        {list->MenuHPostitoimi, "oulu", 150, "Haetaan asiakasta postitoimipaikalla"},
        {list->MenuHPuhelin, "09", 205, "Haetaan asiakasta puhelinnumerolla"},
    };
    for (const Case& c : cases) {
        // Puts the list back into key order, so that each case starts alike whatever the search
        // before it left behind.
        list->SortByAlphaKey();
        QString caption;
        AnswerSearch(c.text, &caption);
        c.item->trigger();
        EXPECT_EQ(caption, c.caption);
        EXPECT_EQ(Current(*list), c.found) << c.caption.toStdString();
    }

    // The name search continues with F3 and ends with error 10.
    list->SortByAlphaKey();
    // "oy" occurs in Aalto Oy and Mäki oy but not in Kivi Ab. The search therefore stops at 101,
    // continues to 150, and the third try finds nothing, stays on 150 and disables the continue
    // command.
    AnswerSearch("oy");
    list->MenuHNimi->trigger();
    EXPECT_EQ(Current(*list), 101);
    EXPECT_TRUE(list->MenuHSeuraava->isEnabled());
    list->MenuHSeuraava->trigger();
    EXPECT_EQ(Current(*list), 150);
    presenter.clear();
    list->MenuHSeuraava->trigger();
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Haetavaa tietoa ei löydy !!!"}));
    EXPECT_EQ(Current(*list), 150);
    EXPECT_FALSE(list->MenuHSeuraava->isEnabled());

    // A digit typed in the grid starts the number search with it.
    QString seed;
    QString caption;
    // The digit typed next opens the prompt with "1" in it; the helper records that seed and then
    // replaces it with 101.
    AnswerSearch("101", &caption, &seed);
    test::TypeText(list->Grid->DBGrid, "1");
    EXPECT_EQ(caption, "Haetaan asiakasta asiakasnumerolla");
    EXPECT_EQ(seed, "1");
    EXPECT_EQ(Current(*list), 101);
}

// Customer 1 has staff MV and group 3, customer 2 staff LK and group 5, customer 3 staff MV and no
// group, so each filter below gives a different set.
TEST_F(CustomerWindows, FilterBySalespersonAndGroupRange) {
    AddCustomer({1, "A", "", "", staffId_, group3_});
    AddCustomer({2, "B", "", "", otherStaffId_, group5_});
    AddCustomer({3, "C", "", "", staffId_, 0});
    auto list = OpenList();
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{1, 2, 3}));

    const auto filter = [&](const QString& staff, const QString& first, const QString& last) {
        OnNextModal([=](QWidget* modal) {
            auto* prompt = qobject_cast<TUIP3Asiaksuod*>(modal);
            ASSERT_NE(prompt, nullptr);
            EXPECT_EQ(prompt->windowTitle(), "Asiakasvalinta");
            // An earlier choice is not carried over. The second call relies on this: it leaves the
            // salesperson empty and gets customer 2, who belongs to the other one.
            EXPECT_TRUE(prompt->EditMyyja->text().isEmpty()) << "opens empty";
            Enter(prompt->EditMyyja, staff);
            prompt->NumRyhmasta->setText(first);
            prompt->NumRyhmaan->setText(last);
            prompt->ButtonOk->click();
        });
        list->MenuLValinta->trigger();
    };
    filter("MV", "", "");
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{1, 3}));
    EXPECT_TRUE(list->MenuLValinta->isChecked());
    // Of the codes in use, 3 and 5, the range 4 to 5 takes in just 5, which leaves customer 2.
    filter("", "4", "5");
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{2}));
    // A zero counts as no upper end, so the filter is dropped: even customer 3, who has no group,
    // is shown and the menu goes back to the mark for all customers.
    filter("", "3", "0");
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{1, 2, 3})) << "a range needs both ends";
    EXPECT_TRUE(list->MenuLKaikki->isChecked());

    // A group picked in the prompt goes into the focused field.
    OnNextModal([&](QWidget* modal) {
        auto* prompt = qobject_cast<TUIP3Asiaksuod*>(modal);
        ASSERT_NE(prompt, nullptr);
        // After this call the pick lands in NumRyhmaan, the upper end, and NumRyhmasta stays empty
        // until the test fills it with 3.
        prompt->SBRyhmastaClick(2);
        QWidget* picker = prompt->OpenPicker(39);
        ASSERT_NE(picker, nullptr);
        static_cast<TUIL3Asiaryhm*>(picker)->GotoCode(5);
        Accept(picker);
        EXPECT_EQ(prompt->NumRyhmaan->text(), "5");
        EXPECT_EQ(prompt->NumRyhmasta->text(), "");
        prompt->NumRyhmasta->setText("3");
        prompt->ButtonOk->click();
    });
    list->MenuLValinta->trigger();
    // The range is now 3 to 5. Customer 3 has no group and falls outside any complete range.
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{1, 2}));

    // Switching to the active customers and then to all must clear the group range as well, which
    // the return of customer 3 shows.
    list->MenuLAktiiviset->trigger();
    list->MenuLKaikki->trigger();
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{1, 2, 3}));
}

// Contrasts two saves of an existing customer: a changed phone goes straight through, while a
// changed name brings up the key prompt with the number locked.
TEST_F(CustomerWindows, ChangingTheNameAsksTheKeyWithTheNumberFixed) {
    const std::int32_t id = AddCustomer({42, "Vanha Nimi"});
    auto list = OpenList();

    // Only the phone: no prompt.
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Asiakas*>(modal);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->EditNimi->text(), "Vanha Nimi");
        card->EditPuhelin->setText("040 1");
        card->EditPuhelin->setModified(true);
        // No prompt callback is queued here. In edit mode the save also closes the card, so no
        // other button is needed to end the modal.
        card->BtnTalt->click();
    });
    list->OpenEditor(0);
    EXPECT_EQ(Column("SELECT PUHELIN FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToString(), "040 1");

    bool numberEnabled = true;
    std::int32_t shownNumber = 0;
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Asiakas*>(modal);
        ASSERT_NE(card, nullptr);
        card->EditNimi->setText("Uusi Nimi");
        card->EditNimi->setModified(true);
        // Queued inside the card's callback, since the prompt opens while the card is still
        // running.
        OnNextModal([&](QWidget* prompt) {
            auto* keys = qobject_cast<TUIP3Aakkosno*>(prompt);
            ASSERT_NE(keys, nullptr);
            numberEnabled = keys->NumNumero->isEnabled();
            shownNumber = keys->GetNumber();
            // Typed in small letters; the stored key is expected in capitals, as with a new
            // customer.
            keys->EditAakkos->setText("uusi avain");
            keys->ButtonOk->click();
        });
        card->BtnTalt->click();
    });
    list->OpenEditor(0);
    EXPECT_FALSE(numberEnabled);
    EXPECT_EQ(shownNumber, 42);
    EXPECT_EQ(Column("SELECT NIMI FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToString(), "Uusi Nimi");
    EXPECT_EQ(Column("SELECT AAKKOSID FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToString(), "UUSI AVAIN");
    EXPECT_EQ(Column("SELECT ASIAKASNO FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 42);
}

TEST_F(CustomerWindows, RealphabetiseWritesKeyAndNumberUnlessTheNumberIsTaken) {
    const std::int32_t id = AddCustomer({10, "Alfa", "", "", 0, group5_});
    AddCustomer({20, "Beta"});
    auto list = OpenList();
    // The re-alphabetise command works on the current row, so the list has to stand on Alfa first.
    list->GotoAlphaKey("ALFA");

    const auto realphabetise = [&](const QString& key, std::int32_t number) {
        OnNextModal([=](QWidget* modal) {
            auto* keys = qobject_cast<TUIP3Aakkosno*>(modal);
            ASSERT_NE(keys, nullptr);
            // Here the number can be edited, unlike in the prompt that the card shows for an
            // existing customer.
            EXPECT_TRUE(keys->NumNumero->isEnabled());
            keys->EditAakkos->setText(key);
            keys->SetNumber(number);
            keys->ButtonOk->click();
        });
        list->MenuMAakkostus->trigger();
    };
    presenter.clear();
    // Number 20 belongs to Beta. The refusal covers the whole change: the key stays ALFA although
    // "zeta" itself was free.
    realphabetise("zeta", 20);
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"20\nAsiakasnumero on jo olemassa !!!"}));
    EXPECT_EQ(Column("SELECT AAKKOSID FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToString(), "ALFA");

    realphabetise("zeta", 30);
    EXPECT_EQ(Column("SELECT AAKKOSID FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToString(), "ZETA");
    EXPECT_EQ(Column("SELECT ASIAKASNO FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 30);
    EXPECT_EQ(Column("SELECT SIDOSLAJITUNNUS FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt(), 5) << "group code kept";
    // With the key ZETA the customer sorts after BETA, so number 30 now comes second.
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{20, 30})) << "the list shows the new order";
}

// The customers are added in reverse, so the expected rows also prove the order by key. The texts
// are read from the grid's model, that is, what the user sees, rather than from the cursor.
TEST_F(CustomerWindows, TheListShowsEachCustomersNumberNameAndPhone) {
    AddCustomer({205, "Kivi Ab", "00100 HELSINKI", "09 222"});
    AddCustomer({101, "Aalto Oy", "33100 TAMPERE", "03 111"});
    auto list = OpenList();
    GridModel* model = list->Grid->source();
    ASSERT_NE(model, nullptr);
    ASSERT_EQ(model->rowCount(), 2);
    const auto cells = [model](int row) {
        QStringList texts;
        for (int column = 0; column < model->columnCount(); ++column)
            texts << model->data(model->index(row, column)).toString();
        return texts;
    };
    EXPECT_EQ(cells(0), (QStringList{"101", "Aalto Oy", "", "03 111", ""}));
    EXPECT_EQ(cells(1), (QStringList{"205", "Kivi Ab", "", "09 222", ""}));
}

TEST_F(CustomerWindows, EMailGoesToTheDesktopAsAMailtoUrl) {
    AddCustomer({1, "Posti", "", "", 0, 0, "myynti@example.fi"});
    AddCustomer({2, "Tyhjä"});
    // Must exist before the command runs, so that the address reaches this object instead of the
    // desktop's mail program.
    MailCatcher mail;
    auto list = OpenList();
    list->GotoAlphaKey("POSTI");
    list->MenuSSahkoposti->trigger();
    ASSERT_EQ(mail.opened.size(), 1u);
    EXPECT_EQ(mail.opened[0].toString(), "mailto:myynti@example.fi");
    list->GotoAlphaKey("TYHJÄ");
    presenter.clear();
    // Uses the toolbar action where the first customer used the menu, so both ways are covered.
    // The customer without an address gives a message, and the count of opened links stays at one.
    list->TBSahkoposti->trigger();
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Sähköpostiosoite puuttuu !!!"}));
    EXPECT_EQ(mail.opened.size(), 1u);
    EXPECT_EQ(MailToUrl("a b&c@x.fi").scheme(), "mailto");
}

TEST_F(CustomerWindows, MakeAllActiveAlsoReachesHiddenCustomers) {
    // Saved by hand because AddCustomer has no way to mark a customer as inactive.
    CBUS3Asiakas business;
    DO3Asiakas* c = business.Customer();
    c->AAKKOSID = "PASSIIVI";
    c->ASIAKASNO = 7;
    c->Inactive = true;
    ASSERT_EQ(business.Save(1), 0);
    AddCustomer({8, "Aktiivi"});
    auto list = OpenList();
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{8}));
    list->MenuLEiaktiiviset->trigger();
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{7}));
    // The list is back on active customers when the command runs, so customer 7 is not among its
    // rows; his appearance afterwards shows that the command is not limited to the visible ones.
    // AKTIIVI sorts before PASSIIVI, hence 8 before 7.
    list->MenuLAktiiviset->trigger();
    list->MenuMAktiivi->trigger();
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{8, 7}));
}

TEST_F(CustomerWindows, MemoIsAppendedThenUpdatedAndTheFlagIsSet) {
    const std::int32_t id = AddCustomer({1, "Muisti"});
    // The first round finds no memo and appends one, the second changes it; the row count of 1
    // below tells the two apart.
    for (const QString& text : {QStringLiteral("Soita ensin"), QStringLiteral("Soita aina ensin")}) {
        // Loaded anew in each round, so that the second one starts from what the first has stored,
        // including the flag.
        std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(id, 0);
        TUIM3Asiakas memo(nullptr);
        ASSERT_EQ(memo.LoadPartyMemo(customer.get()), 0);
        EXPECT_EQ(memo.ViewNimi->text(), "Muisti ");
        memo.EditMemo->setPlainText(text);
        memo.CBNayttoon->setChecked(true);
        EXPECT_EQ(memo.SaveText(), 0);
    }
    EXPECT_EQ(Column("SELECT COUNT(*) FROM SIDOSKOM WHERE SIDOSID = ?", {id}).ToInt(), 1);
    EXPECT_EQ(Column("SELECT MUISTIO FROM SIDOSKOM WHERE SIDOSID = ?", {id}).ToString(), "Soita aina ensin");
    // The mask looks at the lowest bit alone, so other options in VALINNAT do not affect the
    // check.
    EXPECT_EQ(Column("SELECT VALINNAT FROM ASIAKAS WHERE SIDOSID = ?", {id}).ToInt() & 1, 1);
}

TEST_F(CustomerWindows, ContactListFollowsItsCustomerAndAddsToIt) {
    const std::int32_t first = AddCustomer({1, "Eka"});
    const std::int32_t second = AddCustomer({2, "Toka"});
    auto owner = OpenList();
    // Declared after owner and therefore destroyed before it. The order matters: the window is
    // made with the list as its owner and must not outlive it.
    std::unique_ptr<QWidget> window(CreateCustomerContactPicker(owner.get(), 0));
    auto* contacts = qobject_cast<TUIL3Asiahenk*>(window.get());
    ASSERT_NE(contacts, nullptr);
    contacts->SetPartyId(first);
    EXPECT_EQ(contacts->ViewNimi->text(), "Eka ");
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE3Sidoshenk*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->EditYhteyshenk->setText("Liisa");
        editor->EditYhteyshenk->setModified(true);
        // The first button saves and the second closes, because the contact editor too stays open
        // in new mode.
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    contacts->OpenEditor(1);
    EXPECT_EQ(Column("SELECT SIDOSID FROM SIDOSHENK WHERE NIMI = ?", {"Liisa"}).ToInt(), first);
    // The contact row carries type 1 beside the customer's id, the same type value as the customer
    // groups in the fixture.
    EXPECT_EQ(Column("SELECT SIDOSTYYPPI FROM SIDOSHENK WHERE NIMI = ?", {"Liisa"}).ToInt(), 1);
    EXPECT_FALSE(contacts->IsEmpty());
    contacts->SetPartyId(second);
    EXPECT_TRUE(contacts->IsEmpty());
    EXPECT_EQ(contacts->ViewNimi->text(), "Toka ");
}

TEST_F(CustomerWindows, StaffPromptHandsBackTheChosenMemberOrNone) {
    {
        TUIP3Henkvalinta prompt(nullptr);
        EXPECT_EQ(prompt.windowTitle(), "Henkilövalinta");
        Enter(prompt.EditHenkilo, "LK");
        ASSERT_NE(prompt.Selection(), nullptr);
        EXPECT_EQ(prompt.Selection()->RecordId, otherStaffId_);
        // Emptying the field has to drop the member found a moment ago, not leave the old
        // selection behind.
        Enter(prompt.EditHenkilo, "");
        prompt.accept();
        EXPECT_EQ(prompt.Selection(), nullptr) << "an emptied field hands back no selection";
    }
    TUIP3Henkvalinta prompt(nullptr);
    DO3Henkkunta given;
    given.RecordId = staffId_;
    given.TUNNUS = "MV";
    prompt.SetPerson(&given);
    // Changes the caller's object after it was handed over; the prompt must go on showing MV.
    given.TUNNUS = "XX";
    EXPECT_EQ(prompt.EditHenkilo->text(), "MV") << "a copy is shown";
    // Set without the focus events of Enter, so no lookup has run when accept is called. Accepting
    // must resolve the code itself, and small letters find LK.
    prompt.EditHenkilo->setText("lk");
    prompt.accept();
    ASSERT_NE(prompt.Selection(), nullptr) << "a code typed and not left is looked up";
    EXPECT_EQ(prompt.Selection()->RecordId, otherStaffId_);
}

TEST_F(CustomerWindows, GroupRangePromptPutsThePickIntoTheFocusedField) {
    TUIP3Asiaryhm prompt(nullptr);
    prompt.NumRyhmasta->setText("3");
    // The focus decides where the pick goes. The lower end already holds 3 and has to keep it,
    // while 5 arrives in the upper end.
    prompt.NumRyhmaan->setFocus();
    prompt.MenuF5Click();
    auto* picker = static_cast<TUIL3Asiaryhm*>(prompt.OpenPicker());
    ASSERT_NE(picker, nullptr);
    picker->GotoCode(5);
    Accept(picker);
    EXPECT_EQ(prompt.NumRyhmasta->text(), "3");
    EXPECT_EQ(prompt.NumRyhmaan->text(), "5");
    EXPECT_EQ(prompt.OpenPicker(), nullptr);
}

// Depends on the registration done in the fixture's constructor. Both windows must carry the step
// that opens them with an index, as the tests do by hand through OpenTableWithIndex.
TEST_F(CustomerWindows, MainMenuOpensTheCustomerAndGroupLists) {
    for (int id : {ListWindowId::TUIL3Asiakas, ListWindowId::TUIL3Asiaryhm}) {
        const MenuWindowClass* windowClass = FindMenuWindowClass(id);
        ASSERT_NE(windowClass, nullptr) << id;
        EXPECT_NE(windowClass->steps & MenuStep::OpenWithIndex, 0u) << id;
    }
}

// The contract prices (204) open from the customer list, not from a menu
// command: start-up registers no window that no menu command opens.
TEST_F(CustomerWindows, StartUpRegistersOnlyWindowsThatMenuCommandsOpen) {
    // Qt takes the message handler as a plain function pointer, so the lambda cannot capture and
    // needs a static list. The list outlives one run of the test and is therefore cleared first.
    static QStringList critical;
    critical.clear();
    const QtMessageHandler previous =
        qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
            if (type == QtCriticalMsg)
                critical << text;
        });
    InitPartiesSubsystem();
    // Put back before the expectations, so that later messages take their usual way again.
    qInstallMessageHandler(previous);
    // Other critical messages are let through; just those that speak of a window without a menu
    // command make the test fail.
    EXPECT_TRUE(critical.filter("no menu command").isEmpty()) << critical.join('\n').toStdString();
    EXPECT_EQ(FindMenuWindowClass(ListWindowId::TAsiahintView), nullptr);
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TUIL3Asiakas), nullptr);
}

TEST_F(CustomerWindows, GroupViewNeverShowsSupplierGroups) {
    CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
    auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
    // The same code as the customer group Tukut, so the view cannot tell the two apart by code and
    // has to go by type. AddGroup is not used because it fixes the type at 1.
    group->SIDOSLAJITUNNUS = 3;
    group->SIDOSLAJINIMI = "Toimittajat";
    group->SIDOSTYYPPI = 2;
    ASSERT_EQ(groups.Save(1), 0);
    TUIL3Asiaryhm list(nullptr);
    list.OpenTableWithIndex("UNQ_SIDOSLAJI");
    std::vector<QString> names;
    store::Cursor& cursor = list.Table()->VEKTable;
    for (cursor.First(); !cursor.Eof(); cursor.Next())
        names.push_back(cursor.FieldByName("SIDOSLAJINIMI").AsString());
    EXPECT_EQ(names, (std::vector<QString>{"Tukut", "Kaupat"}));
}

TEST_F(CustomerWindows, ContractPricesFollowTheCurrentCustomer) {
    AddCustomer({1, "Eka"});
    AddCustomer({2, "Toka"});
    // The price table lives in the older store, behind the customer alias.
    QTemporaryDir older;
    test::OlderStoreOn store(older.path(), "testi");
    // Gives the temporary store's sales directory for whichever alias is asked.
    SetOlderStoreAliasDirectorySource([&](const QString&) { return store.SalesDirectory(); });
    auto list = OpenList();
    list->GotoAlphaKey("EKA");
    ASSERT_TRUE(list->MenuNSopimushinnat->isEnabled());
    list->MenuNSopimushinnat->trigger();
    // The price window is found as a child of the list, so it goes when the list goes.
    auto* prices = list->findChild<TAsiahintView*>();
    ASSERT_NE(prices, nullptr) << presenter.texts().size();
    EXPECT_TRUE(prices->isVisible());
    EXPECT_EQ(prices->Customer().AAKKOSID, "EKA");
    // The price window is already open; moving in the list is enough to make it change customer.
    list->GotoAlphaKey("TOKA");
    EXPECT_EQ(prices->Customer().AAKKOSID, "TOKA");
}

// A report view of one customer, as the reports make it: it records the
// customers it is shown.
class RecordingCustomerView : public QWidget, public CustomerLedgerWindow {
public:
    RecordingCustomerView(QWidget* owner, QStringList& shown) : QWidget(owner), shown_(shown) {}
    // Called by the list each time it hands over a customer, so the recorded keys show both the
    // order and the repeats.
    void ShowCustomer(DO3Asiakas* customer) override { shown_ << customer->AAKKOSID; }

private:
    // Refers to the test's own list, which therefore has to outlive the view.
    QStringList& shown_;
};

TEST_F(CustomerWindows, PaymentBehaviourIsMadeOnceAndFollowsTheCurrentCustomer) {
    AddCustomer({1, "Eka"});
    AddCustomer({2, "Toka"});
    QList<int> made;
    QStringList shown;
    // Registering returns the maker that was in force. It is kept and put back at the end, because
    // this one refers to locals of the test.
    const CustomerLedgerWindowMaker previous =
        RegisterCustomerSalesWindow([&made, &shown](QWidget* owner, int windowId) -> QWidget* {
            made << windowId;
            return new RecordingCustomerView(owner, shown);
        });
    {
        // The inner block destroys the list, and with it the view it owns, before the former maker
        // returns and while made and shown still exist.
        auto list = OpenList();
        list->GotoAlphaKey("EKA");
        ASSERT_TRUE(list->MenuNMaksukayt->isEnabled());
        list->MenuNMaksukayt->trigger();
        // A second call must reuse the open view. One entry in made shows that no new view was
        // created, while the second EKA in shown means that the customer was handed over again.
        list->MenuNMaksukayt->trigger();
        EXPECT_EQ(made, QList<int>{CustomerLedgerWindowId::kPaymentBehaviour});
        list->GotoAlphaKey("TOKA");
        EXPECT_EQ(shown, (QStringList{"EKA", "EKA", "TOKA"}));
    }
    RegisterCustomerSalesWindow(previous);
}

// On a new data set the product table is created on first use: the lookup
// answers in Finnish, and a price typed with a comma is saved.
TEST_F(CustomerWindows, AContractPriceIsSavedOnANewDataSet) {
    const std::int32_t customer = AddCustomer({1, "Eka"});
    QTemporaryDir older;
    test::OlderStoreOn store(older.path(), "testi");
    auto list = OpenList();
    list->GotoAlphaKey("EKA");
    list->MenuNSopimushinnat->trigger();
    auto* prices = list->findChild<TAsiahintView*>();
    ASSERT_NE(prices, nullptr) << (presenter.texts().empty() ? QString() : presenter.texts().front()).toStdString();
    presenter.clear();
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TAsiahintEdit*>(modal);
        ASSERT_NE(editor, nullptr);
        Enter(editor->EditRyhma, "1");
        Enter(editor->EditTuotenumero, "A100");
        // The table holds no products yet, so the lookup fails with a message and the focus stays
        // on the product number, ready for correction.
        EXPECT_EQ(presenter.texts(), std::vector<QString>{"Tuotetta 1 A100 ei löydy"});
        EXPECT_EQ(editor->focusWidget(), editor->EditTuotenumero);
        // Ends the dialog directly, without going through its buttons, so nothing is saved in this
        // round.
        editor->done(QDialog::Rejected);
    });
    prices->MenuMLisaa->trigger();

    // The product is added to the older store directly, after the failed round; the same group and
    // number then resolve to its name.
    TDB1ATuotteet products(store.database.get(), true);
    COB1Tuotteet product;
    product.TuoteID = 700;
    product.Ryhmaindex = "1";
    product.Tuotenumero = "A100";
    product.Tuotenimi = "Ruuvi";
    ASSERT_EQ(products.AppendObject(&product), 0);
    presenter.clear();
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TAsiahintEdit*>(modal);
        ASSERT_NE(editor, nullptr);
        Enter(editor->EditRyhma, "1");
        Enter(editor->EditTuotenumero, "A100");
        EXPECT_EQ(editor->EditTuotenimi->text(), "Ruuvi");
        // Tabbing into a field selects its text; the typing replaces it.
        editor->NumHinta->selectAll();
        // A decimal comma is typed here and a decimal point in the discount below; both have to be
        // read as decimals, giving 12.5 and 7.25.
        test::TypeText(editor->NumHinta, "12,5");
        editor->NumAlennus->selectAll();
        test::TypeText(editor->NumAlennus, "7.25");
        editor->BtnTalt->click();
        editor->done(QDialog::Accepted);
    });
    prices->MenuMLisaa->trigger();
    // The streamed text is evaluated when the check fails, and in that case there is a first
    // message to print; with an empty list front() is not reached.
    EXPECT_TRUE(presenter.texts().empty()) << presenter.texts().front().toStdString();
    COB1Asiahint saved;
    TDB1AAsiahint stored(store.database.get(), true);
    // The saved price is found by the pair of customer and product: the id returned by AddCustomer
    // and the 700 given to the product above.
    ASSERT_TRUE(stored.LocateValues("AsiakasID;TuoteID", {customer, 700}, 2));
    ASSERT_EQ(stored.ReadInto(&saved), 0);
    EXPECT_DOUBLE_EQ(saved.Hinta, 12.5);
    EXPECT_DOUBLE_EQ(saved.Alennus, 7.25);
}

// The address panel shows the customer of the row chosen in the grid, by
// mouse or by keys.
TEST_F(CustomerWindows, TheAddressPanelFollowsTheChosenRow) {
    AddCustomer({1, "Aalto", "33100 TAMPERE"});
    AddCustomer({2, "Berg", "00100 HELSINKI"});
    AddCustomer({3, "Carlsson", "20100 TURKU"});
    auto list = OpenList();
    DataGrid* grid = list->Grid->DBGrid;
    EXPECT_EQ(list->ViewPostiosoite->text(), "33100 TAMPERE");
    // Changes the current index as a mouse choice would; the key presses below cover the other
    // way. The panel must already be filled for the first row before either.
    grid->setCurrentIndex(grid->model()->index(1, 0));
    EXPECT_EQ(list->ViewPostiosoite->text(), "00100 HELSINKI");
    test::PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(list->ViewPostiosoite->text(), "20100 TURKU");
    test::PressKey(grid, Qt::Key_Up);
    EXPECT_EQ(list->ViewPostiosoite->text(), "00100 HELSINKI");
}

// The contact panel follows the row too and shows the e-mail and the mobile
// phone; an impossible anniversary is refused with the focus on it.
TEST_F(CustomerWindows, TheContactPanelFollowsTheRowAndDatesAreChecked) {
    const std::int32_t customer = AddCustomer({1, "Eka"});
    auto owner = OpenList();
    std::unique_ptr<QWidget> window(CreateCustomerContactPicker(owner.get(), 0));
    auto* contacts = qobject_cast<TUIL3Asiahenk*>(window.get());
    ASSERT_NE(contacts, nullptr);
    contacts->SetPartyId(customer);
    contacts->show();
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE3Sidoshenk*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->focusWidget(), editor->EditTitteli) << "typing starts in the first field";
        // Both contacts are saved during one opening of the editor, which stays open in new mode.
        for (const auto& [name, mail, mobile] :
             {std::tuple{"Anna", "anna@eka.fi", "040 1"}, std::tuple{"Bertta", "bertta@eka.fi", "050 2"}}) {
            editor->EditYhteyshenk->setText(name);
            editor->EditSahkoposti->setText(mail);
            editor->EditMatkapuhelin->setText(mobile);
            // Stands after the texts because setText resets the mark.
            editor->EditYhteyshenk->setModified(true);
            editor->BtnTalt->click();
        }
        presenter.clear();
        editor->EditYhteyshenk->setText("Cecilia");
        // February has no 31st day, so the save is refused with the text as typed and the field's
        // label, and the focus moves to the date.
        editor->EditMerkkipaiva->setText("31.2.1975");
        editor->EditYhteyshenk->setModified(true);
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.texts(), std::vector<QString>{"Päivämäärä 31.2.1975 ei ole kelvollinen (Merkkipäivä)"});
        EXPECT_EQ(editor->focusWidget(), editor->EditMerkkipaiva);
        // The refused entry is still unsaved, so leaving asks a question; No discards Cecilia, and
        // the count below confirms it.
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    contacts->OpenEditor(1);
    EXPECT_EQ(Column("SELECT COUNT(*) FROM SIDOSHENK WHERE NIMI = ?", {"Cecilia"}).ToInt(), 0);
    DataGrid* grid = contacts->Grid->DBGrid;
    ASSERT_EQ(grid->model()->rowCount(), 2);
    grid->setCurrentIndex(grid->model()->index(0, 0));
    EXPECT_EQ(contacts->ViewHenkNimi->text(), "Anna");
    EXPECT_EQ(contacts->ViewEmail->text(), "anna@eka.fi");
    EXPECT_EQ(contacts->ViewMatkapuh->text(), "040 1");
    test::PressKey(grid, Qt::Key_Down);
    EXPECT_EQ(contacts->ViewHenkNimi->text(), "Bertta");
    EXPECT_EQ(contacts->ViewEmail->text(), "bertta@eka.fi");
    EXPECT_EQ(contacts->ViewMatkapuh->text(), "050 2");
}

// After a refused save the focus is in the field to mend: the mailing list's
// name, the card's first missing field.
TEST_F(CustomerWindows, TheFocusGoesToTheFieldThatWasMissing) {
    DO3Postlista row;
    TUIE3Postlista editor(nullptr, 1, &row);
    editor.show();
    // Lets the pending show events run, so that the first focus is settled before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(editor.focusWidget(), editor.EditNimi) << "a new list's name takes typing at once";
    // Moves the focus away on purpose. Otherwise it would still be in the name field from the
    // opening, and the check after the refused save would prove nothing.
    editor.BtnTalt->setFocus();
    editor.BtnTalt->click();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{kMandatoryMissing});
    EXPECT_EQ(editor.focusWidget(), editor.EditNimi);

    MandatoryFieldGroup().RequireCustomerPhone = true;
    auto list = OpenList();
    TUIE3Asiakas card(list.get(), list->CustomerBusiness()->Customer(), 1, list->CustomerBusiness());
    card.InitNewRecord();
    card.EditNimi->setText("Nimi");
    card.EditPuhelin->clear();
    // As with the mailing list, the button gets the focus first, so that finding it in the phone
    // field can be due to the refusal alone.
    card.BtnTalt->setFocus();
    presenter.clear();
    card.BtnTalt->click();
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"Puhelinnumero puuttuu", kMandatoryMissing}));
    EXPECT_EQ(card.focusWidget(), card.EditPuhelin);
}

} // namespace
} // namespace orvel

#include "customer_windows_test.moc"
