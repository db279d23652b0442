/*
 * Drives the offer editor offscreen from typed fields to stored offers. Typically a test types
 * into a window, triggers a button or menu action and then checks the questions the scripted
 * presenter collected, the offers read back from the store and the state the window is left in. A
 * refusal has to be scripted before the action that asks; a save question with no scripted answer
 * goes through. A new-offer window has no list behind it and stays open after a save, while one
 * made over a list's business object needs LoadDocument before it is shown and closes after a
 * save.
 */
#include "sales_windows/offer_editor/offer_editor_window.h"

#include "core/message_presenter.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/form_building.h"
#include "sales_windows/offer_editor/offer_dialogs.h"
#include "sales_windows/offer_editor/offer_editor_registration.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/menus/main_menu_table.h"
#include "shell/menus/menu_window_registry.h"
#include "tests/offer_windows/editor/offer_editor_fixture.h"
#include "tests/support/key_input.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <array>
#include <vector>

namespace orvel::test {
namespace {

class OfferEditorWindow : public OfferEditorFixture {
protected:
    // The main menu's new-offer window, shown.
    static std::unique_ptr<TUIE3TarjousE> NewOfferWindow() {
        auto window = std::make_unique<TUIE3TarjousE>(nullptr, nullptr, false, 0, QStringLiteral("Tarjous"));
        window->show();
        return window;
    }

    // A prospect's name and one typed product row, without a product lookup.
    static void TypeOffer(TUIE3TarjousE& window) {
        TypeIntoField(window.EditAsiakas, QStringLiteral("Mahdollinen Oy"));
        // The page change matters: a save without it is refused for missing product data. The name
        // is typed first because its field is on the header page.
        window.SwitchPage();
        ASSERT_TRUE(window.ProductPageActive());
        // The row gets a name but no product number. It comes to 2 x 10 = 20 without VAT, and to
        // 25.1 with the fixture's 25.5 percent.
        TypeIntoField(window.EditTuotenimi, QStringLiteral("Ruuvi"));
        TypeIntoField(window.NumMaara, QStringLiteral("2"));
        TypeIntoField(window.EditYksikko, QStringLiteral("kpl"));
        TypeIntoField(window.NumHinta, QStringLiteral("10"));
    }

    // The print-choice dialog answered with "&1 - Tarjous"; the print runs recorded.
    static void AnswerPrintWithOffer(TUIE3TarjousE& window, std::vector<std::array<int, 2>>& printed) {
        // Stands in for running the dialog: the click sets the result, so it has to come before
        // result() is read.
        window.AnswerPrintChoice = [](TUIP3TulvalTarjous& dialog) {
            dialog.BtnTarjous->click();
            return dialog.result();
        };
        // The vector is captured by reference and has to live for as long as the window may print.
        // The third argument is not recorded.
        window.PrintOffer = [&printed](int kind, int destination, bool) { printed.push_back({kind, destination}); };
    }
};

TEST_F(OfferEditorWindow, ClosingReportsTheDocumentWindowThenTheEditorId) {
    TUIE3TarjousE window(nullptr, nullptr, true, 0, QStringLiteral("Tarjous"));
    std::vector<int> closed;
    QObject::connect(&window, &TUIE3TarjousA::WindowClosed, [&](int id) { closed.push_back(id); });
    window.show();
    window.close();
    // The window reports 200 first and then 94, the number its menu slot is registered under in
    // the last test.
    EXPECT_EQ(closed, (std::vector<int>{200, 94}));
    // An unchanged window asks nothing.
    EXPECT_EQ(presenter_.count(), 0);
}

TEST_F(OfferEditorWindow, ANewOfferIsSavedAndTheWindowClearedForTheNext) {
    auto window = NewOfferWindow();
    TypeOffer(*window);
    // With a single row the row total and the offer total are the same amount, and VAT takes it
    // above the bare 20.
    EXPECT_EQ(window->NumRiviyht->Value(), window->NumTarjousyhtT->Value());
    EXPECT_GT(window->NumTarjousyhtT->Value(), 20.0 - 0.001);
    const QString line = window->TableRivitGetCellData(1);
    // Columns have fixed widths: the 31 blanks before the name are the columns that stay empty
    // when no product was looked up.
    EXPECT_TRUE(line.startsWith(QStringLiteral("      ") + QString(24, QLatin1Char(' ')) + QStringLiteral(" Ruuvi")));

    window->MenuTTaltioi->trigger();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Taltioidaan tarjous ?")});

    const auto stored = StoredOffers();
    ASSERT_EQ(stored.size(), 1u);
    const DO3Tarjous& offer = *stored[0]->Offer();
    EXPECT_EQ(offer.TILA, kOfferOpen);
    EXPECT_EQ(offer.NameVersion->NIMI, QStringLiteral("Mahdollinen Oy"));
    EXPECT_FALSE(offer.TARJOUSNO.isEmpty());
    EXPECT_EQ(offer.TARJOUSPAIVA, TodayDayNumber());
    // The follow-up date starts 14 days after the offer date, in the stored offer here and in the
    // cleared window below.
    EXPECT_EQ(offer.TILAPAIVA, TodayDayNumber() + 14);
    ASSERT_GE(offer.GetRowCount(), 1);
    EXPECT_EQ(offer.GetRow(0)->TUOTENIMI, QStringLiteral("Ruuvi"));
    EXPECT_EQ(offer.GetRow(0)->MAARA, 2.0);
    EXPECT_EQ(offer.GetRow(0)->HINTA, 10.0);

    // The window stays open, empty, on the header page, for the next offer.
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->HeaderPageActive());
    EXPECT_TRUE(window->EditAsiakas->text().isEmpty());
    EXPECT_TRUE(window->EditTarjousno->text().isEmpty());
    // An emptied offer still holds one blank row, so there is a row to type into.
    EXPECT_EQ(window->Offer().GetRowCount(), 1);
    EXPECT_EQ(DayNumberOfField(window->EditTarjouspv), TodayDayNumber());
    EXPECT_EQ(DayNumberOfField(window->EditSeurantapv), TodayDayNumber() + 14);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarjous"));

    // The next offer is a new one, not the last one written over.
    TypeOffer(*window);
    window->BtnOK->click();
    EXPECT_EQ(StoredOffers().size(), 2u);
}

TEST_F(OfferEditorWindow, NothingIsSavedBeforeAnyPageChange) {
    auto window = NewOfferWindow();
    TypeIntoField(window->EditAsiakas, QStringLiteral("Mahdollinen Oy"));
    window->BtnOK->click();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Tuotetiedot puuttuvat.")});
    EXPECT_TRUE(StoredOffers().empty());
}

TEST_F(OfferEditorWindow, ATemplateIsSavedIntoStateTenAndAnOpenOfferStaysOpen) {
    auto window = NewOfferWindow();
    TypeOffer(*window);
    window->MenuTPohjaksi->trigger();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Taltioidaan tarjouspohjaksi ?")});
    auto stored = StoredOffers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Offer()->TILA, kOfferTemplate);
    // Drops the business objects and their tables before the list and the editor open the same
    // store.
    stored.clear();

    // The same command in the window of an open offer keeps it open, and the window closes.
    const std::int32_t id = StoreOpenOffer();
    // The list object is declared before the window, so it outlives the window that was given its
    // address. It has to stand on the offer's record before LoadDocument.
    CBUS3Tarjous list;
    ASSERT_TRUE(list.OfferDao()->GetTable()->GotoId(id));
    TUIE3TarjousE open(nullptr, &list, true, kOfferOpen, QStringLiteral("Tarjous"));
    ASSERT_EQ(open.LoadDocument(), 0);
    open.show();
    EXPECT_EQ(open.windowTitle(), QStringLiteral("Muutetaan tarjousta : Tallennettu Oy"));
    presenter_.clear();
    open.MenuTPohjaksi->trigger();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Taltioidaan tarjous ?")});
    EXPECT_FALSE(open.isVisible());
    // The list's offer is emptied and read again, so the state checked comes from the store and
    // not from memory.
    list.Offer()->Clear();
    ASSERT_TRUE(list.OfferDao()->GetTable()->GotoId(id));
    ASSERT_EQ(list.Read(), 0);
    EXPECT_EQ(list.Offer()->TILA, kOfferOpen);
}

TEST_F(OfferEditorWindow, PrintingANewOfferAnsweredNoNeitherSavesNorPrints) {
    auto window = NewOfferWindow();
    TypeOffer(*window);
    std::vector<std::array<int, 2>> printed;
    AnswerPrintWithOffer(*window, printed);
    presenter_.Answer(kResultNo);
    window->BtnF8->click();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Tulostetaan tarjous ?")});
    EXPECT_TRUE(StoredOffers().empty());
    EXPECT_TRUE(printed.empty());
    // The request is forgotten: a plain save asks the save question.
    window->BtnOK->click();
    // Two questions have been shown by now, so only the last is compared. The print hook is still
    // in place and would record a print carried over from the refused request.
    EXPECT_EQ(presenter_.last().text, QStringLiteral("Taltioidaan tarjous ?"));
    EXPECT_TRUE(printed.empty());
}

TEST_F(OfferEditorWindow, PrintingANewOfferAnsweredYesSavesItOpenThenPrints) {
    auto window = NewOfferWindow();
    TypeOffer(*window);
    std::vector<std::array<int, 2>> printed;
    AnswerPrintWithOffer(*window, printed);
    window->MenuTTulosta->trigger();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Tulostetaan tarjous ?")});
    const auto stored = StoredOffers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Offer()->TILA, kOfferOpen);
    EXPECT_EQ(printed, (std::vector<std::array<int, 2>>{{1, 0}}));
    EXPECT_TRUE(window->EditAsiakas->text().isEmpty());
}

TEST_F(OfferEditorWindow, ADeliveryCostTakesTheVatWhenTheSettingAsks) {
    struct Case {
        bool vatOnDeliveryCosts;
        double shown;
    };
    for (const Case& c : {Case{true, 125.5}, Case{false, 100.0}}) {
        SCOPED_TRACE(c.vatOnDeliveryCosts);
        // Settings are changed before the window is made, since a new window takes its VAT
        // percentage from them. TearDown puts them back.
        Settings().VatOnDeliveryCosts = c.vatOnDeliveryCosts;
        Settings().DefaultVatPercent = 25.5;
        auto window = NewOfferWindow();
        EXPECT_EQ(window->NumAlvpros->Value(), 25.5);
        TypeIntoField(window->NumToimkulu, QStringLiteral("100"));
        // The field itself is rewritten with the VAT: 100 x 1.255 = 125.5, or 100 when the setting
        // is off. With no priced row the offer total is the same amount.
        EXPECT_DOUBLE_EQ(window->NumToimkulu->Value(), c.shown);
        EXPECT_DOUBLE_EQ(window->NumTarjousyhtM->Value(), c.shown);
        // A second change replaces the first in the total.
        TypeIntoField(window->NumToimkulu, QStringLiteral("0"));
        EXPECT_DOUBLE_EQ(window->NumTarjousyhtM->Value(), 0.0);
        // The amount is back at zero, yet the offer still counts as changed.
        EXPECT_EQ(window->Modified, 1);
    }
}

TEST_F(OfferEditorWindow, AMemoOnlyEditAsksOnCloseAndYesSavesIt) {
    const std::int32_t id = StoreOpenOffer();
    CBUS3Tarjous list;
    ASSERT_TRUE(list.OfferDao()->GetTable()->GotoId(id));
    TUIE3TarjousE window(nullptr, &list, true, kOfferOpen, QStringLiteral("Tarjous"));
    ASSERT_EQ(window.LoadDocument(), 0);
    window.show();
    window.PageControl->setCurrentWidget(window.TabMuistio);
    window.MemoMuistio->setPlainText(QStringLiteral("Soita maanantaina"));

    presenter_.Answer(kResultCancel);
    window.close();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Muutokset taltioimatta, taltioidaanko ?")});
    EXPECT_TRUE(window.isVisible());

    presenter_.clear();
    presenter_.Answer(kResultYes);
    window.close();
    // Yes saves at once, without a further question, and closes.
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Muutokset taltioimatta, taltioidaanko ?")});
    EXPECT_FALSE(window.isVisible());
    const auto stored = StoredOffers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0]->Offer()->GetMemoText()->MUISTIO, QStringLiteral("Soita maanantaina"));
    EXPECT_EQ(stored[0]->Offer()->TILA, kOfferOpen);
}

TEST_F(OfferEditorWindow, AnOpeningTextEditAnsweredNoClosesWithoutSaving) {
    const std::int32_t id = StoreOpenOffer();
    CBUS3Tarjous list;
    ASSERT_TRUE(list.OfferDao()->GetTable()->GotoId(id));
    TUIE3TarjousE window(nullptr, &list, true, kOfferOpen, QStringLiteral("Tarjous"));
    ASSERT_EQ(window.LoadDocument(), 0);
    window.show();
    // Filling the fields from the store must not count as an edit, or closing an untouched offer
    // would ask to save.
    EXPECT_EQ(window.Modified, 0);
    window.MemoAlkuteksti->setPlainText(QStringLiteral("Hyvä asiakas"));
    presenter_.Answer(kResultNo);
    window.close();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Muutokset taltioimatta, taltioidaanko ?")});
    EXPECT_FALSE(window.isVisible());
    // The list lets the offer go when its editor has closed.
    list.OfferDao()->GetTable()->VEKTable.Cancel();
    const auto stored = StoredOffers();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_TRUE(stored[0]->Offer()->GetOpeningText()->MUISTIO.isEmpty());
}

TEST_F(OfferEditorWindow, DeletingTheOnlyRowLeavesOneEmptyRow) {
    auto window = NewOfferWindow();
    window->SwitchPage();
    ASSERT_EQ(window->Offer().GetRowCount(), 1);
    window->MenuMPoisrivi->trigger();
    QApplication::processEvents();
    // The deleted row is replaced by a blank one, so there is still a current row to type into.
    EXPECT_EQ(window->Offer().GetRowCount(), 1);
    EXPECT_TRUE(window->Offer().GetRow(0)->TUOTENIMI.isEmpty());
    EXPECT_EQ(window->NumTarjousyhtT->Value(), 0.0);
}

TEST_F(OfferEditorWindow, RowCommandsInsertCommentAndAppendRows) {
    auto window = NewOfferWindow();
    TypeOffer(*window);
    const double total = window->NumTarjousyhtT->Value();
    // F3 past the last row appends an empty one; a row with no quantity becomes a comment.
    window->NextRow();
    ASSERT_EQ(window->Offer().GetRowCount(), 2);
    window->MenuMKommentti->trigger();
    EXPECT_TRUE(window->Row().IsComment);
    EXPECT_TRUE(window->EditKommentti->isVisibleTo(window.get()));
    EXPECT_EQ(window->LblTuote->text(), QStringLiteral("Kommentti"));
    TypeIntoField(window->EditKommentti, QStringLiteral("Toimitus viikolla 12"));
    EXPECT_EQ(window->TableRivitGetCellData(2), QStringLiteral(" Toimitus viikolla 12"));
    // An empty row goes in before the current one.
    window->MenuMLisrivi->trigger();
    ASSERT_EQ(window->Offer().GetRowCount(), 3);
    // The rows are now product, blank, comment: the cursor stays at index 1, on the new row, and
    // the comment has moved to index 2.
    EXPECT_EQ(window->Offer().RowCursor, 1);
    EXPECT_TRUE(window->Offer().GetRow(2)->IsComment);
    // Deleting the product row takes its amount off the total.
    window->FirstRow();
    window->MenuMPoisrivi->trigger();
    EXPECT_EQ(window->Offer().GetRowCount(), 2);
    EXPECT_DOUBLE_EQ(window->NumTarjousyhtT->Value(), 0.0);
    // Without this check a total that was zero from the start would pass the test as well.
    EXPECT_GT(total, 0.0);
    EXPECT_EQ(window->Modified, 1);
}

TEST_F(OfferEditorWindow, ATypedVatCodePricesTheRowAgain) {
    AddVatCode(2, 10);
    auto window = NewOfferWindow();
    TypeOffer(*window);
    EXPECT_DOUBLE_EQ(window->NumTarjousyhtT->Value(), 25.1);
    // The code was added to the register before the window was made. At 10 percent the row's 20.0
    // carries 2.0 of VAT and totals 22.0, against 25.1 at 25.5 percent.
    TypeIntoField(window->NumAlvkoodi, QStringLiteral("2"));
    EXPECT_DOUBLE_EQ(window->NumAlvyht->Value(), 2.0);
    EXPECT_DOUBLE_EQ(window->NumTarjousyhtT->Value(), 22.0);
    EXPECT_EQ(window->Row().VatCode->ALVTUNNUS, 2);
}

TEST_F(OfferEditorWindow, ClosingANewWindowBeforeAnyPageChangeCannotSave) {
    auto window = NewOfferWindow();
    TypeIntoField(window->EditAsiakas, QStringLiteral("Mahdollinen Oy"));
    presenter_.Answer(kResultYes);
    window->close();
    // Yes leads to a save, the save is refused for the missing product data, and a refused save
    // keeps the window open. The presenter is not cleared in between, so both texts are listed in
    // order.
    EXPECT_EQ(presenter_.texts(), (std::vector<QString>{QStringLiteral("Muutokset taltioimatta, taltioidaanko ?"),
                                                        QStringLiteral("Tuotetiedot puuttuvat.")}));
    EXPECT_TRUE(window->isVisible());
    presenter_.Answer(kResultNo);
    window->close();
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(StoredOffers().empty());
}

TEST_F(OfferEditorWindow, ATemplateWindowHidesWhatATemplateCannotDo) {
    TUIE3TarjousE window(nullptr, nullptr, true, kOfferTemplate, QStringLiteral("Tarjous"));
    // The window is never shown here; isVisible on an action tells the action's own setting, so
    // the check works all the same.
    for (QAction* hidden :
         {window.MenuTHaeno, window.MenuTPohjaksi, window.MenuTTulosta, window.MenuTSahkoinen, window.MenuTTyhjenna})
        EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
    EXPECT_FALSE(window.BtnF8->isEnabled());
    EXPECT_TRUE(window.BtnOK->isEnabled());
}

TEST_F(OfferEditorWindow, TheViewChangesNothing) {
    // This is the class the editor is built on, made directly for a processed offer: saving,
    // printing and the customer button are all off.
    TUIE3TarjousA window(nullptr, nullptr, true, kOfferProcessed, QStringLiteral("Tarjous"));
    EXPECT_FALSE(window.BtnOK->isEnabled());
    EXPECT_FALSE(window.BtnF8->isEnabled());
    EXPECT_FALSE(window.MenuTaltioi->isEnabled());
    EXPECT_FALSE(window.SBAsiakas->isEnabled());
}

// A template's list makes a new offer from it: the editor saves it once as
// a new open offer and closes; the template stays as it was.
TEST_F(OfferEditorWindow, AnOfferMadeFromATemplateIsSavedNewAndTheWindowCloses) {
    const std::int32_t templateId = StoreOpenOffer(kOfferTemplate);
    CBUS3Tarjous list;
    ASSERT_TRUE(list.OfferDao()->GetTable()->GotoId(templateId));
    TUIE3TarjousE window(nullptr, &list, true, 0, QStringLiteral("Tarjous"));
    ASSERT_EQ(window.LoadDocument(), 0);
    // The template is loaded first, so its name and rows carry over. ClearForNew and
    // TurnIntoNewOffer then make the loaded offer a new one with no number, which is why the save
    // below adds a second record instead of changing the template.
    list.ClearForNew();
    window.TurnIntoNewOffer();
    window.show();
    EXPECT_TRUE(window.EditTarjousno->text().isEmpty());
    window.BtnOK->click();
    EXPECT_EQ(presenter_.texts(), std::vector<QString>{QStringLiteral("Taltioidaan tarjous ?")});
    EXPECT_FALSE(window.isVisible());
    // The save made a new record, so the list may still hold the template; Cancel releases it
    // before the offers are read.
    list.OfferDao()->GetTable()->VEKTable.Cancel();
    const auto stored = StoredOffers();
    ASSERT_EQ(stored.size(), 2u);
    for (const auto& offer : stored) {
        const bool isTemplate = offer->Offer()->RecordId == templateId;
        EXPECT_EQ(offer->Offer()->TILA, isTemplate ? kOfferTemplate : kOfferOpen);
        EXPECT_EQ(offer->Offer()->NameVersion->NIMI, QStringLiteral("Tallennettu Oy"));
        ASSERT_GE(offer->Offer()->GetRowCount(), 1);
        EXPECT_EQ(offer->Offer()->GetRow(0)->TUOTENIMI, QStringLiteral("Ruuvi"));
    }
}

// Tab moves through a page's fields in the order the handlers move the focus:
// handler, party, contact, offer number, dates, registers, delivery costs.
TEST_F(OfferEditorWindow, TabMovesThroughEachPageInItsOrder) {
    auto window = NewOfferWindow();
    // Collects field names by following the focus chain from the first field. The chain is a ring,
    // so the walk ends when the first name comes round again; the limit of 40 names ends it if
    // that field is itself skipped and never comes up.
    const auto chain = [&window](QWidget* first, QWidget* page) {
        QStringList names;
        for (QWidget* w = first; w != nullptr && names.size() < 40; w = w->nextInFocusChain()) {
            // The chain runs through the whole window, so widgets outside the page, without Tab
            // focus or hidden are stepped over and not listed.
            if (!page->isAncestorOf(w) || (w->focusPolicy() & Qt::TabFocus) == 0 || !w->isVisibleTo(window.get()))
                continue;
            const QString name = w->objectName();
            if (!names.isEmpty() && name == names.first())
                break;
            names << name;
        }
        return names;
    };
    EXPECT_EQ(chain(window->EditKasittelija, window->TabTarjous).join(QLatin1Char(' ')),
              QStringLiteral("EditKasittelija EditAsiakasno EditAsiakas EditOsasto EditLahiosoite EditPostiosoite "
                             "EditHenkilo EditPuhelin EditMatkapuhelin EditSahkoposti EditTarjousno EditTarjouspvText "
                             "EditSeurantapvText EditToimvko EditToimpvText EditToimehto EditToimtapa EditMaksehto "
                             "EditValuutta NumToimkulu EditKuljvak"));
    // Fields on a hidden tab page would be skipped, so the page is changed first.
    window->SwitchPage();
    EXPECT_EQ(chain(window->EditRyhma, window->TabTuote).join(QLatin1Char(' ')),
              QStringLiteral("EditRyhma EditTuotetunnus EditTuotenimi NumMaara EditYksikko NumHinta EditAlennus "
                             "NumAlvkoodi"));
}

TEST_F(OfferEditorWindow, TheMainMenuOpensANewOfferOfItsOwnInSlot94) {
    RegisterOfferEditorWindow();
    const MenuWindowClass* windowClass = FindMenuWindowClass(94);
    ASSERT_NE(windowClass, nullptr);
    const MenuRow* row = FindMenuRow("MenuMTarjuusiClick");
    ASSERT_NE(row, nullptr);
    // create returns a bare pointer; the unique_ptr takes ownership, and window below only looks
    // at the same object.
    std::unique_ptr<QWidget> made(windowClass->create(WindowOrder{*row, nullptr, nullptr, QStringLiteral("Tarjous")}));
    auto* window = dynamic_cast<TUIE3TarjousE*>(made.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->WindowState(), 0);
    EXPECT_EQ(window->NotifyOwner, 0);
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Tarjous"));
    EXPECT_TRUE(window->MenuTTyhjenna->isVisible());
    // The window goes before its slot is unregistered. The registry is shared, so the slot would
    // otherwise remain for later tests.
    made.reset();
    UnregisterMenuWindow(94);
}

} // namespace
} // namespace orvel::test
