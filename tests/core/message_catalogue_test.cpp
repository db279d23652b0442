/*
 * Compares every catalogue text, and the caption, icon and buttons of the box around it, with a
 * hand-written table, and checks which answer each question hands back. Catalogue() holds the
 * expected texts and kBoxes the expected look of each kind, and the tests join the two through the
 * kind. A ScriptedPresenter takes the place of real message boxes: it records what is shown and
 * supplies the answers, so a test must create it before it calls a function that shows a box.
 * Tests that only compose a text need no presenter.
 */
#include "core/message_catalogue.h"

#include "tests/support/scripted_presenter.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace orvel {
namespace {

using K = MessageBoxKind;
using test::ScriptedPresenter;

// One expected message. A code is unique only within its kind: Error 1 and Warning 1 are different
// texts, so lookups need both fields. The text is held as UTF-8 and has to pass through
// QString::fromUtf8 before it is compared.
struct Expected {
    K kind;
    int code;
    const char* text; // as shown with the extra text "XYZ"
};

// Every entry of every box, each written out as the user reads it.
const std::vector<Expected>& Catalogue() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for every test. Comparison is exact, so spacing and line breaks count, down to the
    // leading space of Error 15. Error 17 and Notice 5 are absent on purpose: the test for codes
    // without an entry expects them to show the extra text alone, and a row added here takes its
    // code out of that test.
    static const std::vector<Expected> cases = {
        {K::Error, 1, "Väärä salasana !!!"},
        {K::Error, 2, "Väärä käyttäjätunnus !!!"},
        {K::Error, 3, "Viivakoodia ei löydy !!!"},
        {K::Error, 4, "Valuuttaa EUR ei löydy !!!"},
        {K::Error, 5, "Kaikkia pakollisia kenttiä ei ole täytetty !!!"},
        {K::Error, 6, "Salasanat eivät täsmää !!!"},
        {K::Error, 7, "Tiedot ovat jo olemassa !!!\nXYZ"},
        {K::Error, 8, "Aakkostekijä on jo olemassa !!!"},
        {K::Error, 9, "XYZ\nAsiakasnumero on jo olemassa !!!"},
        {K::Error, 10, "Haetavaa tietoa ei löydy !!!"},
        {K::Error, 11, "Katevirhe !!!"},
        {K::Error, 12, "Tarkista pankkiviite !!!"},
        {K::Error, 13, "XYZ\nTietokantaa ei voi avata !!!"},
        {K::Error, 14, "XYZ tietokantaa ei voi siirtää !!!"},
        {K::Error, 15, " Asiakasta ei löydy ?\nXYZ"},
        {K::Error, 16, "Väärä versio !!!\nPäivitä tietokanta OrvelTools ohjelmalla."},
        {K::Error, 18, "Konfigurointi puuttuu !!!"},
        {K::Error, 19, "Tuotetta ei löydy ?\nXYZ"},
        {K::Error, 20, "Alvkoodit puuttuvat !!!"},
        {K::Error, 21, "Asetustiedot eivät taltioituneet !!!\nYritä uudestaan"},
        {K::Error, 22, "Tilaustietoja ei löydy !!!"},
        {K::Error, 23, "Toiminta ei ole mahdollinen !!!"},
        {K::Error, 24, "Sulje ensin kaikki ikkunat !!!"},
        {K::Error, 25, "Sulje ensin avoin myyntitilaus !!!"},
        {K::Error, 26, "Laskua ei löydy !!!"},
        {K::Error, 27, "Pankkiviitettä ei löydy !!!\nXYZ"},
        {K::Error, 28, "Valitse ensin tyhjä tuoterivi !!!"},
        {K::Error, 29, "Ohjelma käynnistettävä uudelleen !!!"},
        {K::Error, 30, "Vientien erotus oltava nolla !!!"},
        {K::Error, 31, "Avoimeksi jäävä summa ei voi olla negatiivinen !!!"},
        {K::Error, 32, "Laskulla on jo vienti !!!"},
        {K::Error, 33, "Myyjää ei löydy ?\nXYZ"},
        {K::Error, 34, "Käyttäjää ei löydy ?\nXYZ"},
        {K::Error, 35, "Kausilaskutuksessa tapahtui virhe !!!\nXYZ"},
        {K::Error, 36, "XYZLaskut eivät ole samalle asiakkaalle !!!"},
        {K::Error, 37, "Laskujen yhdistämisessä tapahtui virhe !!!\nXYZ"},
        {K::Error, 38, "Sähköpostiosoite puuttuu !!!"},
        {K::Error, 39, "Maksuehtoa ei löydy ?\nXYZ"},
        {K::Error, 40, "Toimitusehtoa ei löydy ?\nXYZ"},
        {K::Error, 41, "Toimitustapaa ei löydy ?\nXYZ"},
        {K::Error, 42, "Maksuehto puuttuu !!!"},
        {K::Error, 43, "Varastoryhmää ei löydy ?\nXYZ"},
        {K::Error, 44, "Suoritus ei ole reskontravaluutassa !!!\nXYZ"},
        {K::Error, 45, "Varasto on ensin päivitettävä !!!"},
        {K::Error, 46, "XYZ\nToimittajanumero on jo olemassa !!!"},
        {K::Error, 47, "Laskupäivä puuttuu !!!"},
        {K::Error, 48, "Kirjautuminen ei onnistunut !!!"},
        {K::Error, 49, "XYZ ei löydy !!!"},
        {K::Error, 50, "Laskun eräpäivä puuttuu !!!"},
        {K::Error, 51, "Asiakkaalla ei ole nimeä !!!"},
        {K::Error, 52, "Virhe luettaessa asetustietoja !!!"},
        {K::Error, 53, "Maksuja voi suorittaa vain\nyhdeltä pankkitililtä kerrallaan !!!"},
        {K::Error, 54, "Toimittajaa ei löydy ?\nXYZ"},
        {K::Error, 55, "Tiedot voi muodostaa vain\nyhdestä valuutasta kerrallaan !!!"},
        {K::Error, 56, "Tiedot voi muodostaa vain\nkotimaan aineistosta !!!\nLasku XYZ"},
        {K::Error, 57, "Siirtotiedosto muodostettava ennen tulostusta !!!"},
        {K::Error, 58, "Lasku siirretty jo toisella siirtotiedostolla !!!\nLasku XYZ"},
        {K::Error, 59, "Annettu pyöristystieto ei ole hyväksyttävä !!!"},
        {K::Error, 60, "Tuntematon pankkiviivakoodi versio XYZ"},
        {K::Error, 61, "Avoimeksi jäävä summa ei voi olla positiivinen !!!"},
        {K::Error, 62, "Väärä versio !!!\nPäivitä Orvel ohjelma uudenpaan versioon."},
        {K::Warning, 1, "XYZ ollaan poistamassa\nOletko varma ?"},
        {K::Warning, 2, "Poistetaan varastoryhmä ja\nkaikki sen tuotteet.\nOletko varma ?"},
        {K::Warning, 3, "Poistetaan tuote.\nOletko varma ?"},
        {K::Warning, 4, "Muutokset taltioimatta, taltioidaanko ?"},
        {K::Warning, 5, "XYZ\nVarastosaldon päivitys ei onnistunut.\nYritetäänkö uudestaan ?"},
        {K::Warning, 6, "Oletko varma laskupäivästä ?"},
        {K::WarningCancel, 1, "Muutokset taltioimatta, taltioidaanko ?"},
        {K::WarningCancel, 2, "XYZ\nAsiakkaalla on jo hinta tuotteelle.\nKorvataanko hinta ?"},
        {K::Question, 1, "Lopetetaanko ohjelma ?"},
        {K::Question, 2, "Taltioidaan myyntitilaus ?"},
        {K::Question, 3, "Työ valmistunut ?"},
        {K::Question, 4, "Loput XYZ jälkitoimitukseen ?"},
        {K::Question, 5, "Tulostetaan lähete ?"},
        {K::Question, 6, "Tulostetaan lasku ?"},
        {K::Question, 7, "Tulostetaan käteislasku ?"},
        {K::Question, 8, "Tulostetaan tilausvahvistus ?"},
        {K::Question, 9, "Tulostetaan työmääräin ?"},
        {K::Question, 10, "Tulostetaan rahtikirja?"},
        {K::Question, 11, "Tulostetaan kollitarrat ?"},
        {K::Question, 12, "Tulostetaan pakettikortti ?"},
        {K::Question, 13, "Peruutetaanko tilaus ?"},
        {K::Question, 14, "Poistetaanko tuoterivi alkuperäisestä tilauksesta ?"},
        {K::Question, 15, "Kansio puuttuu. Perustetkaanko kansio ?\nXYZ"},
        {K::Question, 16, "Asiakas suorittanut\nXYZ\nliian vähän\nHyväksytäänkö kassa-alennus ?"},
        {K::Question, 17, "Lasku jää avoimeksi summalle\nXYZ\nJää avoikmeksi ?"},
        {K::Question, 18, "Muodostetaanko korkolasku summalle\nXYZ\nHyväksytäänkö ?"},
        {K::Question, 19, "Asiakas ottanut kassa-alennuksen\nXYZ pv liian myöhään\nHyväksytäänkö ?"},
        {K::Question, 20, "Asiakas ottanut kassa-alennusta\nXYZ liikaa\nHyväksytäänkö ?"},
        {K::Question, 21, "Tulostetaanko tilauslista ?"},
        {K::Question, 22, "Tulostetaanko saapumislista ?"},
        {K::Question, 23, "Päivitetäänkö varastoarvo ?"},
        {K::Question, 24, "Käytetäänkö olemassa olevaa\ntarraluetteloa ?"},
        {K::Question, 25, "Lasku jää avoimeksi summalle\nXYZ\nOtetaanko kassa-alennuksena ?"},
        {K::Question, 26, "Onko maksettu summa\ntodella 0.00 ?"},
        {K::Question, 27, "Taltioidaan ostotilaus ?"},
        {K::Question, 28, "Tulostetaan ostotilaus ?"},
        {K::Question, 29, "Päivitetäänkö asiakkaan sopimushinta ?"},
        {K::Question, 30, "Palautetaanko hyvitettävät tuotteet varastoon ?"},
        {K::Question, 31, "Keskeytetäänkö muunnos ?"},
        {K::Question, 32, "Suljetaanko kassamyynti ?"},
        {K::Question, 33, "Tyhjennetäänkö myynti ?"},
        {K::Question, 34, "Eräpäivät lasketaan manuaalisesti ?"},
        {K::Question, 35, "Taltioidaanko laskutukseen ?"},
        {K::Question, 36, "Siirretään maksettuihin ?"},
        {K::Question, 37, "Siirretään myyntisaataviin ?"},
        {K::Question, 38, "Asiakkaan saldo ylittää luottorajan\nHyväksytäänkö tilaus ?"},
        {K::Question, 39, "Poistetaanko tilauspääte tiedosto !!!"},
        {K::Question, 40, "Taltioidaan tarjous ?"},
        {K::Question, 41, "Tulostetaan tarjous ?"},
        {K::Question, 42, "Poistetaanko valitut tarjoukset ?"},
        {K::Question, 43, "Taltioidaan tarjouspohjaksi ?"},
        {K::Notice, 1, "Asiakkaan sopimushinta."},
        {K::Notice, 2, "Tuotetiedot puuttuvat."},
        {K::Notice, 3, "Tarkista varastosaldo."},
        {K::Notice, 4, "Ei käyttöoikeuksia."},
        {K::Notice, 6, "Sisäinen laskunumero muuttunut\nUusi numero on XYZ"},
        {K::Notice, 7, "Asiakkaan sopimushinta päivitetty."},
        {K::Notice, 8, "Ei maksuerotuksia."},
    };
    return cases;
}

// What surrounds the text depends on the kind alone, not on the code. That is why it is kept apart
// from Expected instead of being repeated in each row.
struct BoxLook {
    K kind;
    const char* caption;
    MessageIcon icon;
    MessageButtons buttons;
};

// One row for each kind used in Catalogue(). Warning and WarningCancel share caption and icon and
// differ only in the Cancel button, so the buttons are what tells those two apart in a test.
constexpr BoxLook kBoxes[] = {
    {K::Error, "Virhe", MessageIcon::Error, MessageButtons::Ok},
    {K::Warning, "Varoitus", MessageIcon::Warning, MessageButtons::YesNo},
    {K::WarningCancel, "Varoitus", MessageIcon::Warning, MessageButtons::YesNoCancel},
    {K::Question, "Kysymys", MessageIcon::Question, MessageButtons::YesNo},
    {K::Notice, "Ilmoitus", MessageIcon::Information, MessageButtons::Ok},
};

// Shows the box of that kind through its public function.
int ShowBox(K kind, int code, const QString& text) {
    // Has no default case, so compilers that check switches over enums can point here when a kind
    // is added. Error and Notice offer just an OK button, so a fixed kResultOk stands for their
    // answer.
    switch (kind) {
    case K::Error:
        ShowErrorMessage(code, text);
        return kResultOk;
    case K::Warning:
        return AskWarning(code, text);
    case K::WarningCancel:
        return AskWarningCancel(code, text);
    case K::Question:
        return AskQuestion(code, text);
    case K::Notice:
        ShowNotice(code, text);
        return kResultOk;
    }
    // Reached only when the value matches none of the five kinds. It keeps a return on every path.
    return 0;
}

// Linear search by kind. The reference points into the constant table, so callers may keep it.
const BoxLook& LookOf(K kind) {
    for (const BoxLook& look : kBoxes)
        if (look.kind == kind)
            return look;
    // A kind without a row falls back to the first one, the Error look. A new kind therefore needs
    // its own row, or its box is compared with the caption, icon and button of an error.
    return kBoxes[0];
}

TEST(MessageCatalogue, EveryEntryShowsItsTextInItsBox) {
    // One presenter serves the whole loop, so its count adds up over all entries and can be
    // compared with the table size at the end.
    ScriptedPresenter presenter;
    for (const Expected& entry : Catalogue()) {
        // The expectations below don't stop the loop, so one run can report several wrong entries.
        // The trace adds the box and code to each failure, which the compared texts alone would
        // not give.
        SCOPED_TRACE(testing::Message() << "box " << static_cast<int>(entry.kind) << " code " << entry.code);
        const QString expected = QString::fromUtf8(entry.text);
        // The marker XYZ shows where the extra text lands: Question 4 must give "Loput XYZ
        // jälkitoimitukseen ?". The composed text is checked before the box is shown, so a failure
        // here points to the catalogue, while one only further down points to the display.
        EXPECT_EQ(ComposeMessage(entry.kind, entry.code, QStringLiteral("XYZ")), expected);

        // The answer is dropped because only the look matters here. With no scripted answers the
        // presenter presses the first button.
        ShowBox(entry.kind, entry.code, QStringLiteral("XYZ"));
        const BoxLook& look = LookOf(entry.kind);
        EXPECT_EQ(presenter.last().text, expected);
        EXPECT_EQ(presenter.last().caption, QString::fromUtf8(look.caption));
        EXPECT_EQ(presenter.last().icon, look.icon);
        EXPECT_EQ(presenter.last().buttons, look.buttons);
    }
    // Proves that each call showed exactly one box. The checks on last() would not notice a second
    // box shown before it.
    EXPECT_EQ(presenter.count(), static_cast<int>(Catalogue().size()));
}

// Code 0, negative codes, gaps in the numbering and codes past the last entry
// all show the extra text alone, in the box's own caption and buttons.
TEST(MessageCatalogue, CodesWithoutEntryShowTheExtraTextAlone) {
    // Kind and code together form the key, since most codes exist under several kinds.
    std::set<std::pair<K, int>> listed;
    for (const Expected& entry : Catalogue())
        listed.insert({entry.kind, entry.code});

    ScriptedPresenter presenter;
    for (const BoxLook& look : kBoxes) {
        // The list is shared by all kinds, and the codes a kind really has are skipped. 17 is the
        // gap in Error and 5 the gap in Notice, 44 lies just past the last Question (43), and 63
        // just past the last Error (62). For Error that leaves 0, -1, -62, 17, 63, 99 and 1000000.
        for (int code : {0, -1, -62, 17, 5, 44, 63, 99, 1000000}) {
            if (listed.count({look.kind, code}))
                continue;
            SCOPED_TRACE(testing::Message() << "box " << static_cast<int>(look.kind) << " code " << code);
            // The text contains "<b>" so that the check also covers markup characters, which must
            // come through unchanged.
            ShowBox(look.kind, code, QStringLiteral("Oma teksti <b>"));
            EXPECT_EQ(presenter.last().text, QStringLiteral("Oma teksti <b>"));
            EXPECT_EQ(presenter.last().caption, QString::fromUtf8(look.caption));
            EXPECT_EQ(presenter.last().buttons, look.buttons);
        }
        // No stray entry hides between or after the listed codes.
        for (int code = 1; code <= 100; ++code) {
            // Going up to 100 passes the highest listed code, 62. For Error the codes left to
            // check are 17 and 63 to 100.
            if (listed.count({look.kind, code}))
                continue;
            // Composing alone is enough here, as the loop above has already checked the box around
            // such texts.
            EXPECT_EQ(ComposeMessage(look.kind, code, QStringLiteral("T")), QStringLiteral("T"))
                << "box " << static_cast<int>(look.kind) << " code " << code;
        }
    }
}

// Entries that add the extra text on a line of its own only when there is one.
TEST(MessageCatalogue, OptionalSecondLineOnlyWithExtraText) {
    struct Case {
        int code;
        QString text;
        QString expected;
    };
    // Empty braces give a null QString, which must count as no extra text. Code 7 appends the text
    // as it is, while 56 and 58 put "Lasku " before it. Without text the line break and that word
    // go too, so 56 ends at "aineistosta !!!".
    const Case cases[] = {
        {7, {}, QStringLiteral("Tiedot ovat jo olemassa !!!")},
        {7, QStringLiteral("ASIAKAS 12"), QStringLiteral("Tiedot ovat jo olemassa !!!\nASIAKAS 12")},
        {56, {}, QStringLiteral("Tiedot voi muodostaa vain\nkotimaan aineistosta !!!")},
        {56, QStringLiteral("1001"), QStringLiteral("Tiedot voi muodostaa vain\nkotimaan aineistosta !!!\nLasku 1001")},
        {58, {}, QStringLiteral("Lasku siirretty jo toisella siirtotiedostolla !!!")},
        {58, QStringLiteral("1001"), QStringLiteral("Lasku siirretty jo toisella siirtotiedostolla !!!\nLasku 1001")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ComposeMessage(K::Error, c.code, c.text), c.expected) << c.code << " " << c.text.toStdString();
}

// The counterpart of the optional second line: these entries insert the text without testing it.
// Empty text leaves the line break at the start of Error 13 and at the end of Error 15, and two
// adjacent spaces in Question 4.
TEST(MessageCatalogue, EntriesThatTakeTextKeepTheirFixedPartsWhenItIsEmpty) {
    EXPECT_EQ(ComposeMessage(K::Error, 13), QStringLiteral("\nTietokantaa ei voi avata !!!"));
    EXPECT_EQ(ComposeMessage(K::Error, 15), QStringLiteral(" Asiakasta ei löydy ?\n"));
    EXPECT_EQ(ComposeMessage(K::Question, 4), QStringLiteral("Loput  jälkitoimitukseen ?"));
    // Question 26 never uses the extra text.
    EXPECT_EQ(ComposeMessage(K::Question, 26, QStringLiteral("12,50")), ComposeMessage(K::Question, 26));
}

TEST(MessageCatalogue, EmptyComposedTextStillShowsTheBox) {
    ScriptedPresenter presenter;
    // Code 0 has no entry and there is no extra text, so the composed text is empty. The box must
    // still appear.
    ShowErrorMessage(0);
    ShowNotice(0, QString());
    // An ASSERT, because the lines below index shown() and must not run with fewer than two boxes.
    // Boxes are kept in the order shown, so index 1 is the notice.
    ASSERT_EQ(presenter.count(), 2);
    EXPECT_TRUE(presenter.shown()[0].text.isEmpty());
    EXPECT_EQ(presenter.shown()[1].caption, QStringLiteral("Ilmoitus"));
}

TEST(MessageCatalogue, QuestionsReturnTheButtonPressed) {
    ScriptedPresenter presenter;
    // Answers are used up in order, one for each question below, so adding or moving a question
    // shifts the answers of those after it.
    presenter.Answer({kResultNo, kResultYes, kResultCancel, kResultNo, kResultYes});
    EXPECT_EQ(AskWarning(1, QStringLiteral("Asiakas")), kResultNo);
    EXPECT_EQ(AskQuestion(1), kResultYes);
    EXPECT_EQ(AskWarningCancel(1), kResultCancel);
    // WarningCancel ends at code 2, so 3 shows the caller's text. It is still a real question and
    // takes the next scripted answer, kResultNo.
    EXPECT_EQ(AskWarningCancel(3, QStringLiteral("Vain oma teksti")), kResultNo);
    // These two checks must come before the next question, which would replace last().
    EXPECT_EQ(presenter.last().text, QStringLiteral("Vain oma teksti"));
    EXPECT_EQ(presenter.last().buttons, MessageButtons::YesNoCancel);
    EXPECT_EQ(AskQuestion(99, QStringLiteral("Jatketaanko ?")), kResultYes);
    // All five answers were taken, so no question returned without reaching the presenter.
    EXPECT_EQ(presenter.pending(), 0);
}

TEST(ScriptedPresenter, AnswersFirstButtonByDefaultAndRestoresThePreviousPresenter) {
    // Boxes go to the presenter created last. While inner lives, outer must record nothing, and
    // the end of the block, which destroys inner, must put outer back in place.
    ScriptedPresenter outer;
    {
        ScriptedPresenter inner;
        // No answers were scripted, so the first button is pressed: Yes in a Yes/No/Cancel box,
        // and OK in the error box that follows.
        EXPECT_EQ(AskWarningCancel(1), kResultYes);
        ShowErrorMessage(1);
        EXPECT_EQ(inner.last().result, kResultOk);
        EXPECT_EQ(inner.count(), 2);
    }
    EXPECT_EQ(outer.count(), 0);
    ShowNotice(4);
    // Stops the test if outer was not restored, since last() needs a recorded box.
    ASSERT_EQ(outer.count(), 1);
    EXPECT_EQ(outer.last().text, QStringLiteral("Ei käyttöoikeuksia."));
}

} // namespace
} // namespace orvel
