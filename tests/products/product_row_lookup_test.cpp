/*
 * Runs the product lookup of a document row, CUIP2Tuotehaku, with its windows replaced by scripted
 * doubles, and checks the texts, focus and messages that reach the owner. A typical test picks a
 * search mode, makes the lookup, enters a row, types into TestOwner and calls the lookup, which
 * asks TestScreens for a price window, prompt, search window or product list. The price window
 * searches the fixture's products with a ProductBrowser, while the other doubles give back
 * prepared answers. What the lookup asked for stays in records held by TestScreens, so it can be
 * read after the windows are freed. Scripts and answers have to be set before the call that opens
 * the window.
 */
#include "core/message_presenter.h"
#include "products/product_row_lookup.h"
#include "shell/dialogs/dialog_keys.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/products/product_finding_fixture.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <vector>

namespace orvel {
namespace {

using Field = ProductLookupOwner::Field;

// The document window as the lookup sees it: fields, focus and the messages.
class TestOwner : public ProductLookupOwner {
public:
    // Uses at() because operator[] is not available on a const map. It throws for an absent key,
    // so the map starts with an entry for each of the three fields.
    QString FieldText(Field field) const override { return texts.at(field); }
    void SetFieldText(Field field, const QString& text) override { texts[field] = text; }
    void FocusField(Field field) override { focus = FieldName(field); }
    void FocusNextControl() override { focus = "next"; }
    void EnableFields(bool on) override { enabled = on; }
    int ProductLookup(int wParam) override {
        messages.push_back(wParam);
        // The pointer is null until Make has returned from the constructor, so a fill message sent
        // during construction would be listed in messages without an id or level.
        if (wParam == kProductLookupFilled && lookup) {
            // What the owner reads while it handles the message.
            chosenIds.push_back(lookup->CurrentProduct().TuoteID);
            // The level has to be read inside the message, because the lookup goes back to
            // kNoPriceLevel once the handover is done.
            chosenLevels.push_back(lookup->PriceLevel());
        }
        // Only the multi-pick message has a scripted answer. The default 0 leaves the picked row
        // in the list, and kProductLookupDropProduct makes the lookup drop it.
        return wParam == kProductLookupMultiPick ? multiPickAnswer : 0;
    }
    void DropPickedRow() override { ++ownerDrops; }

    // Writes the texts straight into the map and tells the lookup nothing. A test calls
    // LookupTypedProduct itself to act as the user leaving the field.
    void Type(const QString& group, const QString& number, const QString& name) {
        texts[Field::Group] = group;
        texts[Field::Number] = number;
        texts[Field::Name] = name;
    }
    static QString FieldName(Field field) {
        return field == Field::Group ? "group" : field == Field::Number ? "number" : "name";
    }

    std::map<Field, QString> texts{{Field::Group, ""}, {Field::Number, ""}, {Field::Name, ""}};
    // Holds the last focus target only: a field name from FieldName, or "next" for the control
    // after the row. A test that needs to prove a new focus call clears it first.
    QString focus;
    bool enabled = true;
    std::vector<int> messages;
    // Grows in step with chosenLevels, one entry for each fill message, so the same index in both
    // belongs to the same handover.
    std::vector<std::int32_t> chosenIds;
    std::vector<int> chosenLevels;
    int multiPickAnswer = 0;
    int ownerDrops = 0;
    // Borrowed: the test's unique_ptr owns the lookup, and Make points this at the newest one.
    CUIP2Tuotehaku* lookup = nullptr;
};

// What the user does in a price window that is shown.
struct PriceWindowScript {
    // With the defaults the window is accepted at once on the product it stands on, with the level
    // it was given.
    int result = kModalResultOk;
    int steps = 0;        // F3 presses (negative: F4)
    int chosenLevel = -1; // a key 1 to 6 pressed: level 0 to 5
    // Runs after the window is marked as shown and before any stepping, so it can call back into
    // the lookup while the modal call is still in progress.
    std::function<void()> whileShown;
};

// What the lookup asked of one price window. It lives in TestScreens and not in the window,
// because the tests read it after the window is gone.
struct PriceWindowRecord {
    std::uint8_t navigation = 0;
    ProductKeyKind key = ProductKeyKind::Unchanged;
    int levelGiven = 0;
    bool shown = false;
    // Text searches in call order, each with its locate mode. Searches by product id are not
    // entered here.
    std::vector<std::pair<QString, int>> seeks;
};

// The price window over the test's products, answering as scripted.
class TestPriceWindow : public ProductPriceWindow {
public:
    // The script is copied but the record is a reference: later changes to the script do not reach
    // this window, while what the window does stays visible to the test.
    TestPriceWindow(TVEK1Database* db, PriceWindowRecord& record, PriceWindowScript script, int level)
        : browser_(db), record_(record), script_(script), level_(level) {}
    int LocateByKey(const QString& text, int mode) override {
        // Noted before the search runs, so a failed exact search is listed too, ahead of the
        // nearest search that follows it.
        record_.seeks.emplace_back(text, mode);
        return browser_.LocateByKey(text, mode);
    }
    int LocateProduct(std::int32_t id) override { return browser_.LocateProduct(id); }
    void ShowCurrentProduct() override {}
    // Plays the script in a fixed order and returns without waiting: callback, steps, then the
    // level key. Stepping comes before closing, so GetCurrentProduct afterwards gives the product
    // stepped to.
    int ShowModal() override {
        record_.shown = true;
        if (script_.whileShown)
            script_.whileShown();
        // At most one of the two loops runs. With steps = -1 this one ends at once and the next
        // calls Prior once; with 0 neither moves the browser.
        for (int i = 0; i < script_.steps; ++i)
            browser_.Next();
        for (int i = 0; i > script_.steps; --i)
            browser_.Prior();
        // A level key closes the window with OK whatever result says. For example chosenLevel = 2
        // stands for the key 3 and makes PriceLevel return 2.
        if (script_.chosenLevel >= 0) {
            level_ = script_.chosenLevel;
            return kModalResultOk;
        }
        return script_.result;
    }
    std::unique_ptr<COB1Tuotteet> GetCurrentProduct() override { return browser_.GetCurrentProduct(); }
    int PriceLevel() const override { return level_; }

    ProductBrowser& browser() { return browser_; }

private:
    ProductBrowser browser_;
    PriceWindowRecord& record_;
    PriceWindowScript script_;
    // Starts as the level the lookup passed in, so closing without a level key hands that same
    // level back.
    int level_;
};

// Does no searching of its own: it counts the runs and answers with an id fixed when it was made.
class TestSearchWindow : public ProductSearchWindow {
public:
    TestSearchWindow(std::function<void()> accept, std::int32_t selected, int& searches)
        : accept_(std::move(accept)), selected_(selected), searches_(searches) {}
    void RunSearch() override { ++searches_; }
    // The callback plays the user accepting a row while the window is still open. An empty
    // callback means the window was closed without a pick.
    void ShowModal() override {
        if (accept_)
            accept_();
    }
    std::int32_t GetSelectedId() const override { return selected_; }

private:
    std::function<void()> accept_;
    std::int32_t selected_;
    int& searches_;
};

// Writes into a Record owned by TestScreens, since the tests check the freed count after the list
// itself has been destroyed.
class TestProductList : public ProductListPicker {
public:
    struct Record {
        int made = 0;
        int freed = 0;
        int pickCode = 0;
        bool multi = false;
        QString group;
        QString number;
        QString currency;
        double factor = 0;
        int shows = 0;
        int drops = 0;
        // The row the user stands on in the list; null means that no row is picked.
        std::unique_ptr<COB1Tuotteet> picked;
    };
    explicit TestProductList(Record& record) : record_(record) { ++record_.made; }
    ~TestProductList() override { ++record_.freed; }
    void SetPickMode(int pickCode, bool multiSelect) override {
        record_.pickCode = pickCode;
        record_.multi = multiSelect;
    }
    void PositionOn(const QString& group, const QString& number) override {
        record_.group = group;
        record_.number = number;
    }
    void SetCurrency(const QString& code, double factor) override {
        record_.currency = code;
        record_.factor = factor;
    }
    void ShowList() override { ++record_.shows; }
    // Builds a new product and leaves the recorded one in place, so the same pick can be taken
    // several times without setting it up again.
    std::unique_ptr<COB1Tuotteet> TakePickedProduct() override {
        return record_.picked ? std::make_unique<COB1Tuotteet>(record_.picked.get()) : nullptr;
    }
    void DropPickedRow() override { ++record_.drops; }

private:
    Record& record_;
};

// Makes the windows the lookup asks for and keeps both the answers to give and the records of what
// was asked.
class TestScreens : public ProductLookupScreens {
public:
    explicit TestScreens(TVEK1Database* db) : db_(db) {}

    std::unique_ptr<ProductPriceWindow> MakePriceWindow(std::uint8_t navigation, ProductKeyKind key,
                                                        int priceLevel) override {
        // The window keeps this reference, so the container must not move its elements. A deque
        // leaves existing elements where they are on emplace_back, which a growing vector would
        // not.
        PriceWindowRecord& record = priceWindows.emplace_back();
        record.navigation = navigation;
        record.key = key;
        record.levelGiven = priceLevel;
        auto window = std::make_unique<TestPriceWindow>(db_, record, priceScript, priceLevel);
        // The browser gets its key before the lookup sees the window, so the first LocateByKey
        // already searches by number, name or barcode as asked.
        window->browser().SelectKey(key);
        return window;
    }
    bool AskSearchText(const QString& caption, const QString& label, int maxLength, QString& text) override {
        // Noted before the answer is looked at, so a cancelled prompt counts as shown too.
        prompts.push_back(caption + " | " + label + " | " + QString::number(maxLength));
        // No answer stands for Cancel: the result is false and the caller's text is left as it
        // was.
        if (!promptAnswer)
            return false;
        text = *promptAnswer;
        return true;
    }
    std::unique_ptr<ProductSearchWindow> MakeSearchWindow(const QString& number, const QString& name) override {
        searchCriteria.push_back(number + " | " + name);
        return std::make_unique<TestSearchWindow>(searchAccept, searchSelected, searchRuns);
    }
    std::unique_ptr<ProductListPicker> MakeProductList() override {
        // Stands for a program without a product list; the lookup has to cope with a null picker.
        if (!listBuilt)
            return nullptr;
        return std::make_unique<TestProductList>(list);
    }

    PriceWindowScript priceScript;
    std::deque<PriceWindowRecord> priceWindows;
    // Empty means the user cancels; an empty QString would instead be an accepted, empty answer.
    std::optional<QString> promptAnswer;
    std::vector<QString> prompts;
    std::vector<QString> searchCriteria;
    std::function<void()> searchAccept;
    std::int32_t searchSelected = 0;
    int searchRuns = 0;
    bool listBuilt = true;
    // Shared by every list made in a test, so the counts add up over several lists until a test
    // resets them.
    TestProductList::Record list;

private:
    TVEK1Database* db_;
};

class RowLookup : public test::ProductFindingTest {
protected:
    // The base class is constructed before the members, so db() can already be used for screens.
    // Tests start in mode 1, search by number, unless they choose another.
    RowLookup() : screens(db()) {
        AddStandardProducts();
        Mode(1);
    }

    // The tests use 0 for group and number, 1 for number, 2 for name and 3 for barcode. The mode
    // decides the start field as well as the kind of search.
    void Mode(int mode) { WorkstationGroup().ProductRowSearchMode = static_cast<std::int16_t>(mode); }

    // The caller owns the lookup as a local of the test body, so it is destroyed before owner and
    // screens, which belong to the fixture.
    std::unique_ptr<CUIP2Tuotehaku> Make(std::uint8_t readOnly = 0, std::uint8_t autoOpen = 1) {
        auto lookup = std::make_unique<CUIP2Tuotehaku>(owner, screens, readOnly, products.get(), autoOpen);
        owner.lookup = lookup.get();
        return lookup;
    }

    // The user enters a new row and types into it.
    void EnterRow(CUIP2Tuotehaku& lookup) {
        // Armed before the start field gets focus, and before the test types. The cancel test
        // relies on this to get back the texts the row had before the typing.
        lookup.RememberArmed = 1;
        lookup.FocusStartField();
    }

    void ExpectRow(const QString& group, const QString& number, const QString& name) {
        EXPECT_EQ(owner.texts[Field::Group], group);
        EXPECT_EQ(owner.texts[Field::Number], number);
        EXPECT_EQ(owner.texts[Field::Name], name);
    }

    TestOwner owner;
    TestScreens screens;
};

// The exact search hits, so the window is made for its browser but never shown, and the row goes
// on to the next control. The group and name, left empty by the user, are filled from the product
// found.
TEST_F(RowLookup, AnExactNumberIsTakenWithoutShowingTheWindow) {
    auto lookup = Make();
    EnterRow(*lookup);
    EXPECT_EQ(owner.focus, "number");
    owner.Type("", "ab-2", "");
    lookup->LookupTypedProduct();

    // ASSERT and not EXPECT, because front() on an empty deque is undefined.
    ASSERT_EQ(screens.priceWindows.size(), 1u);
    const PriceWindowRecord& window = screens.priceWindows.front();
    EXPECT_FALSE(window.shown);
    EXPECT_EQ(window.navigation, 1);
    EXPECT_EQ(window.key, ProductKeyKind::Number);
    EXPECT_EQ(window.levelGiven, kNoPriceLevel);
    ASSERT_EQ(window.seeks.size(), 1u);
    EXPECT_EQ(window.seeks.front(), std::make_pair(QString("AB-2"), kLocateExact)) << "the number is upper-cased";

    ExpectRow("RU", "AB-2", "Kuusioruuvi M8");
    EXPECT_EQ(owner.messages, std::vector<int>{kProductLookupFilled});
    EXPECT_EQ(owner.chosenIds, std::vector<std::int32_t>{2});
    EXPECT_EQ(owner.chosenLevels, std::vector<int>{kNoPriceLevel});
    EXPECT_EQ(owner.focus, "next");
    EXPECT_EQ(lookup->CurrentProduct().Tuotenimi, "Kuusioruuvi M8");

    // Leaving the field again with the same number searches no more.
    lookup->LookupTypedProduct();
    EXPECT_EQ(screens.priceWindows.size(), 1u);
}

// AB-3 does not exist, so the exact search fails and the nearest one lands on CD-100, the next
// number in order. The window is then shown, and the key 3 sends level 2 with the fill message.
TEST_F(RowLookup, AMissingNumberShowsTheNearestAndHandsOverTheChosenLevelOnce) {
    auto lookup = Make();
    EnterRow(*lookup);
    screens.priceScript.chosenLevel = 2; // the user presses 3
    owner.Type("", "ab-3", "");
    lookup->LookupTypedProduct();

    ASSERT_EQ(screens.priceWindows.size(), 1u);
    const PriceWindowRecord& window = screens.priceWindows.front();
    EXPECT_TRUE(window.shown);
    const std::vector<std::pair<QString, int>> seeks{{"AB-3", kLocateExact}, {"AB-3", kLocateNearest}};
    EXPECT_EQ(window.seeks, seeks);
    ExpectRow("RU", "CD-100", "Puuruuvi 4x40");
    EXPECT_EQ(owner.chosenLevels, std::vector<int>{2});
    EXPECT_EQ(lookup->PriceLevel(), kNoPriceLevel) << "reset after the handover";

    // The next row starts from no level again.
    EnterRow(*lookup);
    // Back to a script without a level key, so a level seen in the next handover could only be
    // left over from the first row.
    screens.priceScript = {};
    owner.Type("", "zz-9", "");
    lookup->LookupTypedProduct();
    EXPECT_EQ(screens.priceWindows.back().levelGiven, kNoPriceLevel);
    EXPECT_EQ(owner.chosenLevels, (std::vector<int>{2, kNoPriceLevel}));
}

TEST_F(RowLookup, CancelInThePriceWindowPutsThePreviousTextsBack) {
    auto lookup = Make();
    EnterRow(*lookup);
    owner.Type("", "ab-1", "");
    lookup->LookupTypedProduct();
    ExpectRow("RU", "AB-1", "Kuusioruuvi M6");

    // The user changes the number of that row and cancels the window.
    EnterRow(*lookup);
    screens.priceScript.result = kModalResultCancel;
    owner.Type("RU", "nothing", "Kuusioruuvi M6");
    // EnterRow has already set the focus to "number", so without clearing it the check below would
    // pass even if the cancel moved no focus.
    owner.focus.clear();
    lookup->LookupTypedProduct();
    EXPECT_TRUE(screens.priceWindows.back().shown);
    ExpectRow("RU", "AB-1", "Kuusioruuvi M6");
    EXPECT_EQ(owner.focus, "number") << "back to the start field of the mode";
    // The one message comes from the first, accepted lookup; a cancelled one sends no fill
    // message.
    EXPECT_EQ(owner.messages.size(), 1u);
}

// The inner call comes while the outer one waits in ShowModal, with the field still holding the
// unfound text. It has to return without making a window, since a second shown window would run
// the same callback again and nest further.
TEST_F(RowLookup, LeavingTheFieldForThePriceWindowDoesNotLookUpAgain) {
    auto lookup = Make();
    EnterRow(*lookup);
    // Focus leaves the number field for the window that is shown.
    screens.priceScript.whileShown = [&] { lookup->LookupTypedProduct(); };
    owner.Type("", "ab-3", "");
    lookup->LookupTypedProduct();
    EXPECT_EQ(screens.priceWindows.size(), 1u);
    ExpectRow("RU", "CD-100", "Puuruuvi 4x40");
    EXPECT_EQ(owner.messages.size(), 1u);
}

// Unlike number mode there is no exact attempt first, and the text is searched as typed, without
// upper-casing: "Puu" gives a single nearest search.
TEST_F(RowLookup, NameModeAlwaysShowsTheWindowOnTheNearestName) {
    Mode(2);
    auto lookup = Make();
    EnterRow(*lookup);
    EXPECT_EQ(owner.focus, "name");
    owner.Type("", "", "Puu");
    lookup->LookupTypedProduct();
    ASSERT_EQ(screens.priceWindows.size(), 1u);
    EXPECT_EQ(screens.priceWindows[0].key, ProductKeyKind::Name);
    EXPECT_EQ(screens.priceWindows[0].seeks, (std::vector<std::pair<QString, int>>{{"Puu", kLocateNearest}}));
    EXPECT_TRUE(screens.priceWindows[0].shown);
    ExpectRow("RU", "CD-100", "Puuruuvi 4x40");

    // F3 in the window before OK takes the product stepped to.
    EnterRow(*lookup);
    // The search lands on Kuusioruuvi M6 and one step forward in name order reaches Kuusioruuvi
    // M8, so the row must not get the product first found.
    screens.priceScript.steps = 1;
    owner.Type("", "", "Kuusioruuvi M6");
    lookup->LookupTypedProduct();
    ExpectRow("RU", "AB-2", "Kuusioruuvi M8");
}

// A missing barcode has no useful nearest neighbour to show here: the lookup gives a message,
// sends no fill message and leaves the typed texts in the row, where a cancelled price window
// would restore the old ones.
TEST_F(RowLookup, BarcodeModeTakesAnExactCodeOrSaysItIsMissing) {
    Mode(3);
    auto lookup = Make();
    EnterRow(*lookup);
    EXPECT_EQ(owner.focus, "number");
    owner.Type("", "6400000000042", "");
    lookup->LookupTypedProduct();
    EXPECT_FALSE(screens.priceWindows.back().shown);
    EXPECT_EQ(screens.priceWindows.back().key, ProductKeyKind::Barcode);
    ExpectRow("TY", "xAb-1", "Äyskäri 10%_alennus");
    EXPECT_EQ(presenter.count(), 0);

    EnterRow(*lookup);
    owner.Type("TY", "6400000000099", "Äyskäri 10%_alennus");
    lookup->LookupTypedProduct();
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().caption, "Virhe");
    EXPECT_EQ(presenter.last().text, "Viivakoodia ei löydy !!!");
    ExpectRow("TY", "6400000000099", "Äyskäri 10%_alennus");
    EXPECT_FALSE(screens.priceWindows.back().shown);
    EXPECT_EQ(owner.messages.size(), 1u);
}

// This mode uses no price window. The number has to be in the typed group: AB-1 is a product of
// RU, so TY with AB-1 finds nothing and opens the list placed on those two texts.
TEST_F(RowLookup, GroupAndNumberModeFindsInTheGroupOrOpensTheList) {
    Mode(0);
    auto lookup = Make();
    EnterRow(*lookup);
    EXPECT_EQ(owner.focus, "group");

    owner.Type("ru", "ab-2", ""); // the group key and the number in any case
    lookup->LookupTypedProduct();
    ExpectRow("RU", "AB-2", "Kuusioruuvi M8");
    EXPECT_TRUE(screens.priceWindows.empty());
    EXPECT_EQ(screens.list.made, 0);

    // Unchanged texts: no new search.
    lookup->LookupTypedProduct();
    EXPECT_EQ(owner.messages.size(), 1u);

    // A number not in that group opens the list on what was typed.
    EnterRow(*lookup);
    owner.Type("TY", "AB-1", "");
    lookup->LookupTypedProduct();
    EXPECT_EQ(screens.list.made, 1);
    EXPECT_EQ(screens.list.pickCode, ListWindowId::TLPxTuotteet);
    EXPECT_TRUE(screens.list.multi);
    EXPECT_EQ(screens.list.group, "TY");
    EXPECT_EQ(screens.list.number, "AB-1");
    EXPECT_EQ(screens.list.currency, "EUR");
    EXPECT_DOUBLE_EQ(screens.list.factor, 1.0);
    EXPECT_EQ(screens.list.shows, 1);
    EXPECT_TRUE(lookup->ProductListOpen());

    // While the list is open, leaving a field looks nothing up.
    owner.Type("RU", "AB-1", "");
    lookup->LookupTypedProduct();
    // RU with AB-1 would match a product, so the unchanged message count shows that the open list
    // is what holds the lookup back.
    EXPECT_EQ(owner.messages.size(), 1u);
}

// The currency is set before the list opens and is passed on to it. The list is closed before the
// empty row is tried, because an open list would stop the lookup anyway and hide the case under
// test.
TEST_F(RowLookup, AGroupWithoutANumberOpensTheListInThatGroup) {
    Mode(0);
    auto lookup = Make();
    lookup->SetCurrency("SEK", 0.09);
    EnterRow(*lookup);
    owner.Type("ty", "", "");
    lookup->LookupTypedProduct();
    EXPECT_EQ(screens.list.made, 1);
    EXPECT_EQ(screens.list.group, "TY");
    EXPECT_EQ(screens.list.number, "");
    EXPECT_EQ(screens.list.currency, "SEK");
    EXPECT_DOUBLE_EQ(screens.list.factor, 0.09);

    // Nothing typed at all: nothing happens.
    lookup->CloseProductList();
    EnterRow(*lookup);
    owner.Type("", "", "");
    lookup->LookupTypedProduct();
    EXPECT_EQ(screens.list.made, 1);
}

// A null list is passed over in silence: no message is shown, the typed text stays, and the list
// does not count as open.
TEST_F(RowLookup, WithoutABuiltProductListNothingOpens) {
    Mode(0);
    screens.listBuilt = false;
    auto lookup = Make();
    EnterRow(*lookup);
    owner.Type("RU", "", "");
    lookup->LookupTypedProduct();
    EXPECT_FALSE(lookup->ProductListOpen());
    ExpectRow("RU", "", "");
    EXPECT_EQ(presenter.count(), 0);
}

// The argument of AcceptListPick decides the course: 1 fills the row, asks the owner and keeps the
// list for more picks, while 0 fills the row and frees the list.
TEST_F(RowLookup, ListPicksFillTheRowAndAMultiPickMayDropIt) {
    Mode(0);
    auto lookup = Make();
    EnterRow(*lookup);
    lookup->OpenProductList();
    ASSERT_TRUE(lookup->ProductListOpen());

    // "Poimi": the row is filled, the owner is asked, the list stays.
    screens.list.picked = std::make_unique<COB1Tuotteet>();
    screens.list.picked->TuoteID = 5;
    screens.list.picked->Ryhmaindex = "TY";
    screens.list.picked->Tuotenumero = "ZZ-9";
    screens.list.picked->Tuotenimi = "Öljykannu";
    lookup->AcceptListPick(1);
    ExpectRow("TY", "ZZ-9", "Öljykannu");
    // The fill message goes first, so the owner has the product before it is asked whether the row
    // should be dropped.
    EXPECT_EQ(owner.messages, (std::vector<int>{kProductLookupFilled, kProductLookupMultiPick}));
    EXPECT_EQ(screens.list.drops, 0);
    EXPECT_TRUE(lookup->ProductListOpen());

    // The owner answers 2: the row is dropped in the list, then in the owner.
    owner.multiPickAnswer = kProductLookupDropProduct;
    lookup->AcceptListPick(1);
    EXPECT_EQ(screens.list.drops, 1);
    EXPECT_EQ(owner.ownerDrops, 1);

    // "Hyväksy": the row is filled and the list freed.
    lookup->AcceptListPick(0);
    EXPECT_FALSE(lookup->ProductListOpen());
    EXPECT_EQ(screens.list.freed, 1);
    // Three fills of the same product: two multi-picks and the final accept. Being dropped from
    // the list afterwards does not undo the fill message already sent.
    EXPECT_EQ(owner.chosenIds, (std::vector<std::int32_t>{5, 5, 5}));

    // A new row makes the list again.
    lookup->OpenProductList();
    EXPECT_EQ(screens.list.made, 2);
    // Without a picked row nothing is filled or asked.
    screens.list.picked.reset();
    // Cleared so that the empty check below covers the call without a pick alone.
    owner.messages.clear();
    lookup->AcceptListPick(1);
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(RowLookup, AnEmptyRowOpensTheListByItselfOnlyWhenAllowed) {
    Mode(0);
    struct Case {
        bool setting;
        std::uint8_t autoOpen;
        QString typedBefore;
        int made;
    };
    // The first case meets all three conditions: the setting, the autoOpen argument and an empty
    // row. The other three each break one of them, and none of those may open the list.
    const Case cases[] = {{true, 1, "", 1}, {false, 1, "", 0}, {true, 0, "", 0}, {true, 1, "AB-1", 0}};
    for (const Case& c : cases) {
        WorkstationGroup().AutoShowGroupWindow = c.setting;
        // The record is shared between the cases, so the count of the case before has to go.
        screens.list.made = 0;
        // A new lookup for each case, so a list opened in the first is not still open in the next.
        auto lookup = Make(0, c.autoOpen);
        // Typed before EnterRow, unlike in the other tests, because the row's texts are judged
        // when the start field gets focus.
        owner.Type("", c.typedBefore, "");
        EnterRow(*lookup);
        EXPECT_EQ(screens.list.made, c.made)
            << c.setting << " " << int(c.autoOpen) << " " << c.typedBefore.toStdString();
        EXPECT_EQ(owner.focus, "group");
    }
}

// Clearing Active turns off the start focus, the typed lookup and the product list alike, although
// AB-1 is a number that would be found.
TEST_F(RowLookup, ARowFilledByTheOwnerItselfIsNotLookedUp) {
    auto lookup = Make();
    lookup->Active = 0;
    EnterRow(*lookup);
    EXPECT_EQ(owner.focus, "") << "no start field while inactive";
    owner.Type("", "AB-1", "");
    lookup->LookupTypedProduct();
    lookup->OpenProductList();
    EXPECT_TRUE(screens.priceWindows.empty());
    EXPECT_EQ(screens.list.made, 0);
    EXPECT_TRUE(owner.messages.empty());
}

TEST_F(RowLookup, AReadOnlyRowStaysDisabledAndGoesStraightToTheNextControl) {
    auto lookup = Make(1);
    EXPECT_FALSE(owner.enabled);
    EnterRow(*lookup);
    EXPECT_EQ(owner.focus, "next");
    owner.Type("", "AB-1", "");
    lookup->LookupTypedProduct();
    lookup->OpenProductList();
    lookup->OpenSearchForm();
    // With an answer ready, a search that got past the read-only check would go on to make a price
    // window. The empty prompts list shows that it stops before asking.
    screens.promptAnswer = "AB";
    lookup->SearchByNumber();
    EXPECT_TRUE(screens.priceWindows.empty());
    EXPECT_TRUE(screens.prompts.empty());
    EXPECT_EQ(screens.list.made, 0);
    EXPECT_TRUE(owner.messages.empty());

    // The first lookup left the fields disabled, so this also shows that an editable lookup turns
    // them on again and does not just leave them as they are.
    auto editable = Make(0);
    EXPECT_TRUE(owner.enabled);
}

TEST_F(RowLookup, MenuSearchesPromptThenShowTheNearestProduct) {
    // The two lengths differ so that the prompts show which setting each takes: 16 for the number
    // and 30 for the name.
    OperatingConditionGroup().ProductNumberLength = 16;
    OperatingConditionGroup().ProductNameLength = 30;
    auto lookup = Make();
    struct Case {
        std::function<void()> search;
        QString prompt;
        ProductKeyKind key;
        QString answer;
        QString seek;
    };
    const Case cases[] = {
        {[&] { lookup->SearchByNumber(); }, "Haetaan tuotetta tuotenumerolla | Anna tuotenumero | 16",
         ProductKeyKind::Number, "zz", "ZZ"},
        {[&] { lookup->SearchByName(); }, "Haetaan tuotetta tuotenimellä | Anna tuotenimi | 30", ProductKeyKind::Name,
         "Kuusio", "Kuusio"},
    };
    for (const Case& c : cases) {
        screens.prompts.clear();
        // Cleared so that index 0 is the window of this case. No window is alive at this point, so
        // no reference into the deque is left hanging.
        screens.priceWindows.clear();
        screens.promptAnswer = c.answer;
        c.search();
        EXPECT_EQ(screens.prompts, std::vector<QString>{c.prompt});
        ASSERT_EQ(screens.priceWindows.size(), 1u);
        EXPECT_EQ(screens.priceWindows[0].key, c.key);
        EXPECT_EQ(screens.priceWindows[0].seeks, (std::vector<std::pair<QString, int>>{{c.seek, kLocateNearest}}));
        EXPECT_TRUE(screens.priceWindows[0].shown);
    }
    // ZZ lands on product 5 and Kuusio on product 1, in the order of the cases. No row was entered
    // first: the menu searches work without EnterRow.
    EXPECT_EQ(owner.chosenIds, (std::vector<std::int32_t>{5, 1}));

    // Peruuta in the prompt opens nothing.
    screens.priceWindows.clear();
    screens.promptAnswer.reset();
    lookup->SearchByNumber();
    EXPECT_TRUE(screens.priceWindows.empty());
}

// Works in number mode too, so the menu search does not depend on the mode. The start of a code,
// such as 64000, is not enough and gives the same message as in barcode mode.
TEST_F(RowLookup, TheBarcodeMenuSearchTakesOnlyAnExactCode) {
    auto lookup = Make();
    screens.promptAnswer = "6400000000028";
    lookup->SearchByBarcode();
    EXPECT_EQ(screens.prompts, std::vector<QString>{"Haetaan tuotetta viivakoodilla | Anna viivakoodi | 24"});
    EXPECT_FALSE(screens.priceWindows.back().shown);
    ExpectRow("RU", "AB-2", "Kuusioruuvi M8");

    screens.promptAnswer = "64000";
    lookup->SearchByBarcode();
    EXPECT_EQ(presenter.last().text, "Viivakoodia ei löydy !!!");
    EXPECT_EQ(owner.messages.size(), 1u);
}

// The window opens on product 3 and one step back reaches product 2, which is handed over with
// level 5 from the key 6. The key kind stays Unchanged, as no text search decides the order.
TEST_F(RowLookup, ThePriceWindowOfTheRowHandsOverWhereTheUserStepped) {
    auto lookup = Make();
    screens.priceScript.steps = -1; // F4 once
    screens.priceScript.chosenLevel = 5;
    lookup->ShowPriceWindow(3);
    ASSERT_EQ(screens.priceWindows.size(), 1u);
    EXPECT_TRUE(screens.priceWindows[0].shown);
    EXPECT_EQ(screens.priceWindows[0].key, ProductKeyKind::Unchanged);
    EXPECT_EQ(owner.chosenIds, std::vector<std::int32_t>{2});
    EXPECT_EQ(owner.chosenLevels, std::vector<int>{5});

    // A product that is gone shows nothing.
    screens.priceWindows.clear();
    lookup->ShowPriceWindow(77);
    // The window was made, since its browser has to look for id 77, but it is not shown when that
    // search fails.
    EXPECT_FALSE(screens.priceWindows.front().shown);
    EXPECT_EQ(owner.messages.size(), 1u);
}

// One of number and name is enough, but with both empty no window is made. The texts go to the
// search window as typed, without the upper-casing of the number lookup.
TEST_F(RowLookup, TheSearchWindowNeedsATextAndItsPickFillsTheRow) {
    auto lookup = Make();
    lookup->OpenSearchForm();
    ASSERT_EQ(presenter.count(), 1);
    EXPECT_EQ(presenter.last().text, "Tuotenumero tai tuotenimi annettava");
    EXPECT_TRUE(screens.searchCriteria.empty());

    // The window answers the owner, which hands the pick to the lookup.
    screens.searchSelected = 4;
    // Runs inside the window's ShowModal, which is the time when a pick is accepted; the same call
    // after the window has closed does nothing.
    screens.searchAccept = [&] { lookup->AcceptSearchPick(); };
    owner.Type("", "ab", "äys");
    lookup->OpenSearchForm();
    EXPECT_EQ(screens.searchCriteria, std::vector<QString>{"ab | äys"});
    EXPECT_EQ(screens.searchRuns, 1);
    ExpectRow("TY", "xAb-1", "Äyskäri 10%_alennus");
    EXPECT_EQ(owner.chosenIds, std::vector<std::int32_t>{4});

    // A pick arriving when no search window is open is not taken.
    lookup->AcceptSearchPick();
    EXPECT_EQ(owner.messages.size(), 1u);

    // Closing the window without a pick changes nothing.
    screens.searchAccept = nullptr;
    owner.Type("", "zz", "");
    lookup->OpenSearchForm();
    ExpectRow("", "zz", "");
    EXPECT_EQ(owner.messages.size(), 1u);
}

TEST_F(RowLookup, AnAbsentCurrencyCodeIsTheEmptyText) {
    auto lookup = Make();
    EXPECT_EQ(lookup->CurrencyCode(), "EUR");
    lookup->SetCurrency(QString(), 1.5);
    // Both checks are needed: isEmpty is true for a null QString as well, so only isNull tells
    // that the null code was turned into an empty text.
    EXPECT_FALSE(lookup->CurrencyCode().isNull());
    EXPECT_TRUE(lookup->CurrencyCode().isEmpty());
    EXPECT_DOUBLE_EQ(lookup->CurrencyFactor(), 1.5);
}

} // namespace
} // namespace orvel
