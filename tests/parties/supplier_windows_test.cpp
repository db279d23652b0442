/*
 * Runs the supplier list and the windows opened from it (card, key prompt, searches, contacts,
 * memo and invoice windows) against a temporary data set, and checks the results with plain SQL.
 * Modal windows block the call that opens them, so their handler is given to OnNextModal
 * beforehand; a prompt opened from inside a card gets its handler inside the card's own. Windows
 * that stay open beside the list follow its current supplier through posted messages, so a case
 * has to deliver the events before it looks at them. The fixture sets up the database, the number
 * series and the groups in its constructor, and the cases add their own suppliers.
 */
#include "core/scoped_override.h"
#include "data/parties/party_business.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_minor_business.h"
#include "data/parties/party_views.h"
#include "data/registers/standard_number_series.h"
#include "parties/key_number_prompt.h"
#include "parties/parties_subsystem.h"
#include "parties/party_contacts.h"
#include "parties/suppliers/supplier_card.h"
#include "parties/suppliers/supplier_groups.h"
#include "parties/suppliers/supplier_ledger_hook.h"
#include "parties/suppliers/supplier_list.h"
#include "parties/suppliers/supplier_memo.h"
#include "platform/store/store_error.h"
#include "platform/ui/form_building.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/support/register_window_fixture.h"
#include "tests/support/temp_data_dir.h"
#include "tests/support/temp_session.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// A stand-in for a supplier's invoice window: it remembers the supplier it
// was told last.
class SupplierLedgerStandIn : public QWidget, public SupplierLedgerWindow {
public:
    // The window flag keeps it a top-level window although it has an owner, which closeEvent later
    // needs as the receiver of its message.
    SupplierLedgerStandIn(QWidget* owner, int windowId) : QWidget(owner, Qt::Window), windowId(windowId) {}
    // Keeps the id alone, so nothing here depends on how long the list's supplier object lives.
    // The pointer must not be null.
    void SetSupplier(const DO3Sidosdet* supplier) override { supplierId = supplier->RecordId; }
    // Closing tells the owner, as the invoice windows do.
    void closeEvent(QCloseEvent* event) override {
        // The message goes out last and is posted, so the owner frees this window only after
        // closeEvent has returned.
        QWidget::closeEvent(event);
        PostWindowMessage(parentWidget(), UM_CHILDCLOSED, windowId, 0);
    }
    // Sent back with the closing message, so the owner can tell which of its windows closed.
    int windowId;
    // Stays 0 until the list names a supplier.
    std::int32_t supplierId = 0;
};

// Holds the session and data set for the supplier cases and the helpers that fill, open and read
// them.
class SupplierWindows : public test::RegisterWindowFixture {
protected:
    SupplierWindows() {
        db_ = GetSession()->GetDatabase(); // on the data set of session_
        // Has to come before the groups and suppliers are saved, as their business objects are
        // made without naming a database.
        SetDefaultDatabaseProvider([this] { return db_; });
        SetUserLevel(0);
        PrepareNumberSeries(db_);
        RegisterSupplierWindows();
        group2_ = AddGroup(2, "Tukkurit");
        group4_ = AddGroup(4, "Valmistajat");
        // Code 2 now exists twice, once for suppliers (type 2) and once for customers (type 1), so
        // a code alone does not identify a group.
        AddGroup(2, "Asiakasryhmä", 1);
    }
    // The picker builders are kept outside the fixture and would outlive it; empty ones leave
    // nothing behind for the next case.
    ~SupplierWindows() override {
        SetPickerBuilder(PickerKind::Supplier, {});
        SetPickerBuilder(PickerKind::SupplierGroup, {});
        SetPickerBuilder(PickerKind::SupplierContact, {});
    }

    // Saves a group as a new row and returns its row id, which is not the code. Type 2, the
    // default, makes it a supplier group.
    std::int32_t AddGroup(std::int16_t code, const QString& name, std::int16_t type = 2) {
        CBUS3Sidoslaji groups(std::make_unique<TDB3Sidoslaji>(nullptr, true));
        auto* group = static_cast<DO3Sidoslaji*>(groups.GetDao()->GetDataObject());
        group->SIDOSLAJITUNNUS = code;
        group->SIDOSLAJINIMI = name;
        group->SIDOSTYYPPI = type;
        EXPECT_EQ(groups.Save(1), 0);
        return group->RecordId;
    }
    // Saves a supplier whose alphabetical key is its name in capitals: "Alfa Oy" is later found
    // with GotoAlphaKey("ALFA OY"). The group is a row id from AddGroup, and 0 leaves the supplier
    // without one.
    std::int32_t AddSupplier(std::int32_t number, const QString& name, std::int32_t group = 0,
                             const QString& town = "00100 HELSINKI") {
        CBUS3Toimitta business;
        DO3Toimitta* s = business.Supplier();
        s->AAKKOSID = name.toUpper();
        s->TOIMITTANO = number;
        s->SetNamesAndAddress(name, "", "", "Tie 1", town, "", "");
        if (group != 0)
            DO3Sidoslaji::AssignRef(s->Group, CDAO3Sidoslaji::FindById(group, 0));
        EXPECT_EQ(business.Save(1), 0);
        return s->RecordId;
    }
    // Opens the list in name order, which the expected row orders rely on. It has no parent, so
    // the caller owns it.
    std::unique_ptr<TUIL3ToimittaA> OpenList() {
        auto list = std::make_unique<TUIL3ToimittaA>(nullptr);
        list->OpenTableWithIndex("UNQ_TOIMITTA_NIMI");
        list->show();
        return list;
    }
    // Collects the supplier numbers in the list's present order and range. It walks the list's own
    // cursor and leaves it on the first row, so a case that needs a certain supplier afterwards
    // has to go to it again.
    static std::vector<std::int32_t> Shown(TUIL3Toimitta& list) {
        std::vector<std::int32_t> numbers;
        store::Cursor& cursor = list.View()->VEKTable;
        for (cursor.First(); !cursor.Eof(); cursor.Next())
            numbers.push_back(cursor.FieldByName("TOIMITTANO").AsInteger());
        cursor.First();
        return numbers;
    }
    // Gives the first column of the first row. No row and an empty field both come back as null,
    // so a case that must tell them apart checks the row first.
    store::Value Column(const QString& sql, const store::Params& params = {}) {
        const auto rows = db_->Connection().Query(sql, params).rows;
        return rows.empty() ? store::Value() : rows.at(0).at(0);
    }
    // Imitates a user typing: focus in, text, focus out, the last of which makes the field take
    // its value. QLineEdit clears the modified mark in setText, so the mark is set after the text.
    static void Enter(QLineEdit* field, const QString& text) {
        QFocusEvent in(QEvent::FocusIn, Qt::TabFocusReason);
        QApplication::sendEvent(field, &in);
        field->setText(text);
        field->setModified(true);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(field, &out);
    }
    // Accepts the picker's current row and delivers the posted events, so the choice has reached
    // the card on return. A failed check leaves only this helper, not the calling case.
    static void Accept(QWidget* picker) {
        ASSERT_NE(picker, nullptr);
        picker->findChild<QAction*>("MenuHyvaksy")->trigger();
        QApplication::sendPostedEvents();
        QApplication::processEvents();
    }

    test::TempSession session_;
    // Belongs to the session and is only borrowed here.
    TVEK3Database* db_ = nullptr;
    // Row ids of the supplier groups with codes 2 and 4.
    std::int32_t group2_ = 0, group4_ = 0;
};

TEST_F(SupplierWindows, NewSupplierKeepsItsMailingAndWarehouseAddresses) {
    const std::int32_t forwarder = AddSupplier(900, "Huolinta Oy");
    // Only looks at the next free number without taking it, so the key prompt must propose the
    // same one.
    const std::int32_t first = CBUS3Toimitta().PeekSupplierNumber();
    auto list = OpenList();
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Toimitta*>(modal);
        ASSERT_NE(card, nullptr);
        card->EditNimi->setText("Oy Esimerkki");
        card->EditNimi->setModified(true);
        // Typed in groups of four; the check on SIDOSDET expects it stored without the spaces.
        card->EditIBAN->setText("FI21 1234 5600 0007 85");
        Enter(card->NumToimryhma, "4");
        EXPECT_EQ(card->ViewToimryhma->text(), "Valmistajat") << "the supplier group, not the customer group";
        card->EditPostlahiosoite->setText("PL 5");
        card->EditPostpostiosoite->setText("00101 HELSINKI");
        card->EditVarlahiosoite->setText("Varastokatu 9");
        card->EditVarpostiosoite->setText("01510 VANTAA");
        card->EditVarmaa->setText("Suomi");
        card->findChild<QToolButton*>("SBHuolitsija")->click();
        // Huolinta Oy is the only supplier stored so far, as the new one is not saved yet, so the
        // current row is the right one.
        Accept(card->OpenPicker(91));
        EXPECT_EQ(card->EditHuolitsija->text(), "Huolinta Oy");
        // Set only now, because saving the card is what opens the key prompt. Set any earlier, it
        // could meet the picker or the card instead.
        OnNextModal([&](QWidget* prompt) {
            auto* keys = qobject_cast<TUIP3Aakkosno*>(prompt);
            ASSERT_NE(keys, nullptr);
            EXPECT_EQ(keys->windowTitle(), "Toimittajan aakkostustekijä ja toimittajanumero");
            EXPECT_EQ(keys->GetNumber(), first);
            keys->EditAakkos->setText("esim");
            // Differs from the proposed number on purpose: the stored row must carry 500, and the
            // series must go on from there to 501.
            keys->SetNumber(500);
            keys->ButtonOk->click();
        });
        card->BtnTalt->click();
        card->BtnPer->click();
    });
    list->OpenEditor(1);

    const store::Value id = Column("SELECT SIDOSID FROM TOIMITTA WHERE AAKKOSID = ?", {"ESIM"});
    ASSERT_FALSE(id.IsNull());
    EXPECT_EQ(Column("SELECT TOIMITTANO FROM TOIMITTA WHERE SIDOSID = ?", {id}).ToInt(), 500);
    EXPECT_EQ(Column("SELECT SIDOSLAJITUNNUS FROM TOIMITTA WHERE SIDOSID = ?", {id}).ToInt(), 4);
    EXPECT_EQ(Column("SELECT HUOLITSIJAID FROM TOIMITTA WHERE SIDOSID = ?", {id}).ToInt(), forwarder);
    EXPECT_EQ(Column("SELECT IBAN FROM SIDOSDET WHERE SIDOSID = ?", {id}).ToString(), "FI2112345600000785");
    EXPECT_EQ(CBUS3Toimitta().PeekSupplierNumber(), 501);

    // Opens the saved supplier in a new card, so the addresses below come from the store and not
    // from the fields typed above.
    list->GotoAlphaKey("ESIM");
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Toimitta*>(modal);
        ASSERT_NE(card, nullptr);
        EXPECT_EQ(card->EditPostlahiosoite->text(), "PL 5");
        EXPECT_EQ(card->EditPostpostiosoite->text(), "00101 HELSINKI");
        EXPECT_EQ(card->EditVarlahiosoite->text(), "Varastokatu 9");
        EXPECT_EQ(card->EditVarpostiosoite->text(), "01510 VANTAA");
        EXPECT_EQ(card->EditVarmaa->text(), "Suomi");
        EXPECT_EQ(card->EditHuolitsija->text(), "Huolinta Oy");
        card->BtnPer->click();
    });
    list->OpenEditor(0);
}

TEST_F(SupplierWindows, RenameAsksTheKeyWithTheNumberFixedAndSearchesFindIt) {
    const std::int32_t id = AddSupplier(10, "Vanha Oy", group2_, "33100 TAMPERE");
    AddSupplier(20, "Toinen Ab", group4_);
    auto list = OpenList();
    OnNextModal([&](QWidget* modal) {
        auto* card = qobject_cast<TUIE3Toimitta*>(modal);
        ASSERT_NE(card, nullptr);
        card->EditNimi->setText("Uusi Oy");
        card->EditNimi->setModified(true);
        OnNextModal([&](QWidget* prompt) {
            auto* keys = qobject_cast<TUIP3Aakkosno*>(prompt);
            ASSERT_NE(keys, nullptr);
            // A rename may change the alphabetical key but not the number, so the field is locked
            // at 10.
            EXPECT_FALSE(keys->NumNumero->isEnabled());
            EXPECT_EQ(keys->GetNumber(), 10);
            // Accepted untouched: the key checked below, "UUSI OY", is the prompt's own proposal
            // from the new name.
            keys->ButtonOk->click();
        });
        card->BtnTalt->click();
    });
    // OpenEditor(0) edits the current row, so the list has to stand on the supplier first.
    list->GotoAlphaKey("VANHA OY");
    list->OpenEditor(0);
    EXPECT_EQ(Column("SELECT AAKKOSID FROM TOIMITTA WHERE SIDOSID = ?", {id}).ToString(), "UUSI OY");

    OnNextModal([](QWidget* modal) {
        auto* prompt = qobject_cast<TVEK4Search*>(modal);
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->windowTitle(), "Haetaan toimittajaa postitoimipaikalla");
        // Small letters from the middle of "33100 TAMPERE": the search must ignore case and look
        // past the postcode.
        prompt->EditHaku->setText("tamp");
        prompt->OKBtn->click();
    });
    list->MenuHPostitoimi->trigger();
    EXPECT_EQ(list->View()->VEKTable.FieldByName("TOIMITTANO").AsInteger(), 10);

    // Group range 2 to 3, then all, then the inactive ones of the remembered range.
    OnNextModal([](QWidget* modal) {
        auto* prompt = qobject_cast<TUIP3Toimitsuod*>(modal);
        ASSERT_NE(prompt, nullptr);
        prompt->NumRyhmasta->setText("2");
        prompt->NumRyhmaan->setText("3");
        prompt->ButtonOk->click();
    });
    list->MenuLValsuod->trigger();
    // Supplier 20 is in group 4, outside the range 2 to 3.
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{10}));
    EXPECT_TRUE(list->MenuLValsuod->isChecked());
    list->MenuLKaikki->trigger();
    // Name order, not number order: Toinen Ab (20) comes before Uusi Oy (10).
    EXPECT_EQ(Shown(*list), (std::vector<std::int32_t>{20, 10}));

    // Realphabetising with a taken number is refused with message 46.
    list->GotoAlphaKey("UUSI OY");
    presenter.clear();
    OnNextModal([](QWidget* modal) {
        auto* keys = qobject_cast<TUIP3Aakkosno*>(modal);
        ASSERT_NE(keys, nullptr);
        // Number 20 already belongs to Toinen Ab, so the prompt's answer has to be refused and the
        // row must keep number 10.
        keys->SetNumber(20);
        keys->ButtonOk->click();
    });
    list->MenuMAakkos->trigger();
    EXPECT_EQ(presenter.texts(), (std::vector<QString>{"20\nToimittajanumero on jo olemassa !!!"}));
    EXPECT_EQ(Column("SELECT TOIMITTANO FROM TOIMITTA WHERE SIDOSID = ?", {id}).ToInt(), 10);
}

TEST_F(SupplierWindows, MainMenuOpensTheSupplierAndGroupLists) {
    // The menu finds a window's class by its id, so both lists have to be registered under theirs.
    for (int id : {ListWindowId::TUIL3Toimitta, ListWindowId::TUIL3Toimryhm})
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
}

TEST_F(SupplierWindows, ContactsFollowTheSupplierAndTheMemoKeepsItsFlag) {
    const std::int32_t first = AddSupplier(1, "Alfa Oy");
    const std::int32_t second = AddSupplier(2, "Beta Oy");
    auto list = OpenList();
    list->GotoAlphaKey("ALFA OY");
    // Opens beside the list instead of blocking it, so no modal handler is needed and the list can
    // move on while it is open.
    list->MenuNYhthenk->trigger();
    auto* contacts = qobject_cast<TUIL3Toimhenk*>(list->ContactWindow.data());
    ASSERT_NE(contacts, nullptr);
    EXPECT_EQ(contacts->windowTitle(), "Toimittajan yhteyshenkilöt");
    EXPECT_EQ(contacts->ViewNimi->text(), "Alfa Oy ");
    OnNextModal([](QWidget* modal) {
        auto* editor = qobject_cast<TUIE3Sidoshenk*>(modal);
        ASSERT_NE(editor, nullptr);
        editor->EditYhteyshenk->setText("Ville");
        editor->EditYhteyshenk->setModified(true);
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    contacts->OpenEditor(1);
    EXPECT_EQ(Column("SELECT SIDOSID FROM SIDOSHENK WHERE NIMI = ?", {"Ville"}).ToInt(), first);
    // Type 2 marks the contact as a supplier's, the same value the supplier groups carry.
    EXPECT_EQ(Column("SELECT SIDOSTYYPPI FROM SIDOSHENK WHERE NIMI = ?", {"Ville"}).ToInt(), 2);
    list->GotoAlphaKey("BETA OY");
    // The move to Beta Oy reaches the contact window as a posted message; without these two calls
    // it would still show Alfa Oy and Ville.
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(contacts->ViewNimi->text(), "Beta Oy ");
    EXPECT_TRUE(contacts->IsEmpty());

    std::unique_ptr<DO3Toimitta> supplier = CDAO3Toimitta::FindById(second, 0);
    TUIM3Toimitta memo(nullptr);
    ASSERT_EQ(memo.LoadPartyMemo(supplier.get()), 0);
    memo.EditMemo->setPlainText("Tilaa aina maanantaina");
    memo.CBNayttoon->setChecked(true);
    EXPECT_EQ(memo.SaveText(), 0);
    EXPECT_EQ(Column("SELECT MUISTIO FROM SIDOSKOM WHERE SIDOSID = ?", {second}).ToString(), "Tilaa aina maanantaina");
    // The box to show the memo is the lowest bit of VALINNAT; the mask leaves the other bits out
    // of the check.
    EXPECT_EQ(Column("SELECT VALINNAT FROM TOIMITTA WHERE SIDOSID = ?", {second}).ToInt() & 1, 1);
}

TEST_F(SupplierWindows, OldPurchaseInvoicesOpenThroughTheRegisteredMakerAndFollowTheSupplier) {
    const std::int32_t first = AddSupplier(1, "Alfa Oy");
    const std::int32_t second = AddSupplier(2, "Beta Oy");
    // An empty maker stands for a program without invoice windows. The override lasts to the end
    // of the case, with the second one laid over it further down.
    const ScopedOverride<SupplierLedgerWindowMaker> none(&RegisterSupplierLedgerWindows, {});
    {
        auto list = OpenList();
        for (QAction* item : {list->MenuNVanhat->menuAction(), list->MenuNVeloista, list->MenuNMaksetuista})
            EXPECT_FALSE(item->isEnabled()) << item->text().toStdString();
        // Called directly, since triggering a disabled action does nothing in Qt; the handler
        // itself must also cope without a maker.
        list->MenuNVeloistaClick();
        EXPECT_EQ(list->PayablesWindow, nullptr);
    }

    // The first attempt fails to open its table, the next ones succeed.
    int made = 0;
    const ScopedOverride<SupplierLedgerWindowMaker> maker(
        &RegisterSupplierLedgerWindows, [&made](QWidget* owner, int windowId) -> QWidget* {
            // Counts failed calls too: one failure, one payables window and one paid window make
            // the 3 checked below.
            if (made++ == 0)
                throw store::StoreError(store::ErrorCode::TableNotFound, QStringLiteral("no such table: OSTOVELK"));
            return new SupplierLedgerStandIn(owner, windowId);
        });
    auto list = OpenList();
    for (QAction* item : {list->MenuNVanhat->menuAction(), list->MenuNVeloista, list->MenuNMaksetuista})
        EXPECT_TRUE(item->isEnabled()) << item->text().toStdString();
    list->GotoAlphaKey("ALFA OY");
    list->MenuNVeloista->trigger();
    EXPECT_EQ(list->PayablesWindow, nullptr);
    // Three lines: what was being opened, the store's text for the error, and the closing notice.
    // The failure ends in this message and must not leave the list as an exception.
    EXPECT_EQ(presenter.texts(),
              std::vector<QString>{"Toimittajan ostovelat\n" + store::ErrorUserText(store::ErrorCode::TableNotFound) +
                                   "\nTietokantaa ei voi avata !!!"});

    // The failed attempt left no window behind, so the same item simply tries again.
    list->MenuNVeloista->trigger();
    list->MenuNMaksetuista->trigger();
    auto* payables = dynamic_cast<SupplierLedgerStandIn*>(list->PayablesWindow.data());
    auto* paid = dynamic_cast<SupplierLedgerStandIn*>(list->PaidWindow.data());
    ASSERT_NE(payables, nullptr);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(payables->windowId, ListWindowId::TOstoToimvelk);
    EXPECT_EQ(paid->windowId, ListWindowId::TOstoToimmaks);
    EXPECT_EQ(payables->supplierId, first);
    EXPECT_TRUE(paid->isVisible());

    // Asking again brings the same window, not a second one.
    list->MenuNVeloista->trigger();
    EXPECT_EQ(list->PayablesWindow.data(), payables);
    EXPECT_EQ(made, 3);

    list->GotoAlphaKey("BETA OY");
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(payables->supplierId, second);
    EXPECT_EQ(paid->supplierId, second);

    // The window's closing message frees it; the other one keeps following.
    payables->close();
    QApplication::sendPostedEvents();
    EXPECT_EQ(list->PayablesWindow, nullptr);
    // Only the paid window is left to follow; the move must pass over the closed one.
    list->GotoAlphaKey("ALFA OY");
    QApplication::sendPostedEvents();
    QApplication::processEvents();
    EXPECT_EQ(paid->supplierId, first);
}

} // namespace
} // namespace orvel
