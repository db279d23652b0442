#include "core/message_catalogue.h"

#include "core/message_presenter.h"

#include <algorithm>
#include <iterator>
#include <span>

namespace orvel {
namespace {

// How an entry places the caller's extra text around its fixed parts.
enum class Shape {
    Fixed,              // first
    TextThenFixed,      // text, first
    FixedThenText,      // first, text
    FixedTextFixed,     // first, text, second
    FixedThenLineIfText // first; then, only when text is not empty, "\n", second, text
};

struct Entry {
    int code;
    Shape shape;
    const char* first;
    const char* second;
};

// Sorted by code; gaps in the numbering are codes without a text.
constexpr Entry kErrors[] = {
    {1, Shape::Fixed, "Väärä salasana !!!", nullptr},
    {2, Shape::Fixed, "Väärä käyttäjätunnus !!!", nullptr},
    {3, Shape::Fixed, "Viivakoodia ei löydy !!!", nullptr},
    {4, Shape::Fixed, "Valuuttaa EUR ei löydy !!!", nullptr},
    {5, Shape::Fixed, "Kaikkia pakollisia kenttiä ei ole täytetty !!!", nullptr},
    {6, Shape::Fixed, "Salasanat eivät täsmää !!!", nullptr},
    {7, Shape::FixedThenLineIfText, "Tiedot ovat jo olemassa !!!", ""},
    {8, Shape::Fixed, "Aakkostekijä on jo olemassa !!!", nullptr},
    {9, Shape::TextThenFixed, "\nAsiakasnumero on jo olemassa !!!", nullptr},
    {10, Shape::Fixed, "Haetavaa tietoa ei löydy !!!", nullptr},
    {11, Shape::Fixed, "Katevirhe !!!", nullptr},
    {12, Shape::Fixed, "Tarkista pankkiviite !!!", nullptr},
    {13, Shape::TextThenFixed, "\nTietokantaa ei voi avata !!!", nullptr},
    {14, Shape::TextThenFixed, " tietokantaa ei voi siirtää !!!", nullptr},
    {15, Shape::FixedThenText, " Asiakasta ei löydy ?\n", nullptr},
    {16, Shape::Fixed, "Väärä versio !!!\nPäivitä tietokanta OrvelTools ohjelmalla.", nullptr},
    {18, Shape::Fixed, "Konfigurointi puuttuu !!!", nullptr},
    {19, Shape::FixedThenText, "Tuotetta ei löydy ?\n", nullptr},
    {20, Shape::Fixed, "Alvkoodit puuttuvat !!!", nullptr},
    {21, Shape::Fixed, "Asetustiedot eivät taltioituneet !!!\nYritä uudestaan", nullptr},
    {22, Shape::Fixed, "Tilaustietoja ei löydy !!!", nullptr},
    {23, Shape::Fixed, "Toiminta ei ole mahdollinen !!!", nullptr},
    {24, Shape::Fixed, "Sulje ensin kaikki ikkunat !!!", nullptr},
    {25, Shape::Fixed, "Sulje ensin avoin myyntitilaus !!!", nullptr},
    {26, Shape::Fixed, "Laskua ei löydy !!!", nullptr},
    {27, Shape::FixedThenText, "Pankkiviitettä ei löydy !!!\n", nullptr},
    {28, Shape::Fixed, "Valitse ensin tyhjä tuoterivi !!!", nullptr},
    {29, Shape::Fixed, "Ohjelma käynnistettävä uudelleen !!!", nullptr},
    {30, Shape::Fixed, "Vientien erotus oltava nolla !!!", nullptr},
    {31, Shape::Fixed, "Avoimeksi jäävä summa ei voi olla negatiivinen !!!", nullptr},
    {32, Shape::Fixed, "Laskulla on jo vienti !!!", nullptr},
    {33, Shape::FixedThenText, "Myyjää ei löydy ?\n", nullptr},
    {34, Shape::FixedThenText, "Käyttäjää ei löydy ?\n", nullptr},
    {35, Shape::FixedThenText, "Kausilaskutuksessa tapahtui virhe !!!\n", nullptr},
    {36, Shape::TextThenFixed, "Laskut eivät ole samalle asiakkaalle !!!", nullptr},
    {37, Shape::FixedThenText, "Laskujen yhdistämisessä tapahtui virhe !!!\n", nullptr},
    {38, Shape::Fixed, "Sähköpostiosoite puuttuu !!!", nullptr},
    {39, Shape::FixedThenText, "Maksuehtoa ei löydy ?\n", nullptr},
    {40, Shape::FixedThenText, "Toimitusehtoa ei löydy ?\n", nullptr},
    {41, Shape::FixedThenText, "Toimitustapaa ei löydy ?\n", nullptr},
    {42, Shape::Fixed, "Maksuehto puuttuu !!!", nullptr},
    {43, Shape::FixedThenText, "Varastoryhmää ei löydy ?\n", nullptr},
    {44, Shape::FixedThenText, "Suoritus ei ole reskontravaluutassa !!!\n", nullptr},
    {45, Shape::Fixed, "Varasto on ensin päivitettävä !!!", nullptr},
    {46, Shape::TextThenFixed, "\nToimittajanumero on jo olemassa !!!", nullptr},
    {47, Shape::Fixed, "Laskupäivä puuttuu !!!", nullptr},
    {48, Shape::Fixed, "Kirjautuminen ei onnistunut !!!", nullptr},
    {49, Shape::TextThenFixed, " ei löydy !!!", nullptr},
    {50, Shape::Fixed, "Laskun eräpäivä puuttuu !!!", nullptr},
    {51, Shape::Fixed, "Asiakkaalla ei ole nimeä !!!", nullptr},
    {52, Shape::Fixed, "Virhe luettaessa asetustietoja !!!", nullptr},
    {53, Shape::Fixed, "Maksuja voi suorittaa vain\nyhdeltä pankkitililtä kerrallaan !!!", nullptr},
    {54, Shape::FixedThenText, "Toimittajaa ei löydy ?\n", nullptr},
    {55, Shape::Fixed, "Tiedot voi muodostaa vain\nyhdestä valuutasta kerrallaan !!!", nullptr},
    {56, Shape::FixedThenLineIfText, "Tiedot voi muodostaa vain\nkotimaan aineistosta !!!", "Lasku "},
    {57, Shape::Fixed, "Siirtotiedosto muodostettava ennen tulostusta !!!", nullptr},
    {58, Shape::FixedThenLineIfText, "Lasku siirretty jo toisella siirtotiedostolla !!!", "Lasku "},
    {59, Shape::Fixed, "Annettu pyöristystieto ei ole hyväksyttävä !!!", nullptr},
    {60, Shape::FixedThenText, "Tuntematon pankkiviivakoodi versio ", nullptr},
    {61, Shape::Fixed, "Avoimeksi jäävä summa ei voi olla positiivinen !!!", nullptr},
    {62, Shape::Fixed, "Väärä versio !!!\nPäivitä Orvel ohjelma uudenpaan versioon.", nullptr},
};

constexpr Entry kWarnings[] = {
    {1, Shape::TextThenFixed, " ollaan poistamassa\nOletko varma ?", nullptr},
    {2, Shape::Fixed, "Poistetaan varastoryhmä ja\nkaikki sen tuotteet.\nOletko varma ?", nullptr},
    {3, Shape::Fixed, "Poistetaan tuote.\nOletko varma ?", nullptr},
    {4, Shape::Fixed, "Muutokset taltioimatta, taltioidaanko ?", nullptr},
    {5, Shape::TextThenFixed, "\nVarastosaldon päivitys ei onnistunut.\nYritetäänkö uudestaan ?", nullptr},
    {6, Shape::Fixed, "Oletko varma laskupäivästä ?", nullptr},
};

constexpr Entry kWarningsCancel[] = {
    {1, Shape::Fixed, "Muutokset taltioimatta, taltioidaanko ?", nullptr},
    {2, Shape::TextThenFixed, "\nAsiakkaalla on jo hinta tuotteelle.\nKorvataanko hinta ?", nullptr},
};

constexpr Entry kQuestions[] = {
    {1, Shape::Fixed, "Lopetetaanko ohjelma ?", nullptr},
    {2, Shape::Fixed, "Taltioidaan myyntitilaus ?", nullptr},
    {3, Shape::Fixed, "Työ valmistunut ?", nullptr},
    {4, Shape::FixedTextFixed, "Loput ", " jälkitoimitukseen ?"},
    {5, Shape::Fixed, "Tulostetaan lähete ?", nullptr},
    {6, Shape::Fixed, "Tulostetaan lasku ?", nullptr},
    {7, Shape::Fixed, "Tulostetaan käteislasku ?", nullptr},
    {8, Shape::Fixed, "Tulostetaan tilausvahvistus ?", nullptr},
    {9, Shape::Fixed, "Tulostetaan työmääräin ?", nullptr},
    {10, Shape::Fixed, "Tulostetaan rahtikirja?", nullptr},
    {11, Shape::Fixed, "Tulostetaan kollitarrat ?", nullptr},
    {12, Shape::Fixed, "Tulostetaan pakettikortti ?", nullptr},
    {13, Shape::Fixed, "Peruutetaanko tilaus ?", nullptr},
    {14, Shape::Fixed, "Poistetaanko tuoterivi alkuperäisestä tilauksesta ?", nullptr},
    {15, Shape::FixedThenText, "Kansio puuttuu. Perustetkaanko kansio ?\n", nullptr},
    {16, Shape::FixedTextFixed, "Asiakas suorittanut\n", "\nliian vähän\nHyväksytäänkö kassa-alennus ?"},
    {17, Shape::FixedTextFixed, "Lasku jää avoimeksi summalle\n", "\nJää avoikmeksi ?"},
    {18, Shape::FixedTextFixed, "Muodostetaanko korkolasku summalle\n", "\nHyväksytäänkö ?"},
    {19, Shape::FixedTextFixed, "Asiakas ottanut kassa-alennuksen\n", " pv liian myöhään\nHyväksytäänkö ?"},
    {20, Shape::FixedTextFixed, "Asiakas ottanut kassa-alennusta\n", " liikaa\nHyväksytäänkö ?"},
    {21, Shape::Fixed, "Tulostetaanko tilauslista ?", nullptr},
    {22, Shape::Fixed, "Tulostetaanko saapumislista ?", nullptr},
    {23, Shape::Fixed, "Päivitetäänkö varastoarvo ?", nullptr},
    {24, Shape::Fixed, "Käytetäänkö olemassa olevaa\ntarraluetteloa ?", nullptr},
    {25, Shape::FixedTextFixed, "Lasku jää avoimeksi summalle\n", "\nOtetaanko kassa-alennuksena ?"},
    {26, Shape::Fixed, "Onko maksettu summa\ntodella 0.00 ?", nullptr},
    {27, Shape::Fixed, "Taltioidaan ostotilaus ?", nullptr},
    {28, Shape::Fixed, "Tulostetaan ostotilaus ?", nullptr},
    {29, Shape::Fixed, "Päivitetäänkö asiakkaan sopimushinta ?", nullptr},
    {30, Shape::Fixed, "Palautetaanko hyvitettävät tuotteet varastoon ?", nullptr},
    {31, Shape::Fixed, "Keskeytetäänkö muunnos ?", nullptr},
    {32, Shape::Fixed, "Suljetaanko kassamyynti ?", nullptr},
    {33, Shape::Fixed, "Tyhjennetäänkö myynti ?", nullptr},
    {34, Shape::Fixed, "Eräpäivät lasketaan manuaalisesti ?", nullptr},
    {35, Shape::Fixed, "Taltioidaanko laskutukseen ?", nullptr},
    {36, Shape::Fixed, "Siirretään maksettuihin ?", nullptr},
    {37, Shape::Fixed, "Siirretään myyntisaataviin ?", nullptr},
    {38, Shape::Fixed, "Asiakkaan saldo ylittää luottorajan\nHyväksytäänkö tilaus ?", nullptr},
    {39, Shape::Fixed, "Poistetaanko tilauspääte tiedosto !!!", nullptr},
    {40, Shape::Fixed, "Taltioidaan tarjous ?", nullptr},
    {41, Shape::Fixed, "Tulostetaan tarjous ?", nullptr},
    {42, Shape::Fixed, "Poistetaanko valitut tarjoukset ?", nullptr},
    {43, Shape::Fixed, "Taltioidaan tarjouspohjaksi ?", nullptr},
};

constexpr Entry kNotices[] = {
    {1, Shape::Fixed, "Asiakkaan sopimushinta.", nullptr},
    {2, Shape::Fixed, "Tuotetiedot puuttuvat.", nullptr},
    {3, Shape::Fixed, "Tarkista varastosaldo.", nullptr},
    {4, Shape::Fixed, "Ei käyttöoikeuksia.", nullptr},
    {6, Shape::FixedThenText, "Sisäinen laskunumero muuttunut\nUusi numero on ", nullptr},
    {7, Shape::Fixed, "Asiakkaan sopimushinta päivitetty.", nullptr},
    {8, Shape::Fixed, "Ei maksuerotuksia.", nullptr},
};

std::span<const Entry> TableOf(MessageBoxKind kind) {
    switch (kind) {
    case MessageBoxKind::Error:
        return kErrors;
    case MessageBoxKind::Warning:
        return kWarnings;
    case MessageBoxKind::WarningCancel:
        return kWarningsCancel;
    case MessageBoxKind::Question:
        return kQuestions;
    case MessageBoxKind::Notice:
        return kNotices;
    }
    return {};
}

const Entry* FindEntry(MessageBoxKind kind, int code) {
    const auto table = TableOf(kind);
    const auto it = std::lower_bound(table.begin(), table.end(), code,
                                     [](const Entry& entry, int wanted) { return entry.code < wanted; });
    return it != table.end() && it->code == code ? &*it : nullptr;
}

int Present(MessageBoxKind kind, int code, const QString& text, MessageIcon icon, MessageButtons buttons) {
    return CurrentPresenter().Show(MessageCaption(kind), ComposeMessage(kind, code, text), icon, buttons);
}

} // namespace

QString ComposeMessage(MessageBoxKind kind, int code, const QString& text) {
    const Entry* entry = FindEntry(kind, code);
    if (!entry)
        return text;
    const QString first = QString::fromUtf8(entry->first);
    switch (entry->shape) {
    case Shape::Fixed:
        return first;
    case Shape::TextThenFixed:
        return text + first;
    case Shape::FixedThenText:
        return first + text;
    case Shape::FixedTextFixed:
        return first + text + QString::fromUtf8(entry->second);
    case Shape::FixedThenLineIfText:
        return text.isEmpty() ? first : first + u'\n' + QString::fromUtf8(entry->second) + text;
    }
    return text;
}

QString MessageCaption(MessageBoxKind kind) {
    switch (kind) {
    case MessageBoxKind::Error:
        return QStringLiteral("Virhe");
    case MessageBoxKind::Warning:
    case MessageBoxKind::WarningCancel:
        return QStringLiteral("Varoitus");
    case MessageBoxKind::Question:
        return QStringLiteral("Kysymys");
    case MessageBoxKind::Notice:
        return QStringLiteral("Ilmoitus");
    }
    return {};
}

void ShowErrorMessage(int code, const QString& text) {
    Present(MessageBoxKind::Error, code, text, MessageIcon::Error, MessageButtons::Ok);
}

int AskWarning(int code, const QString& text) {
    return Present(MessageBoxKind::Warning, code, text, MessageIcon::Warning, MessageButtons::YesNo);
}

int AskWarningCancel(int code, const QString& text) {
    return Present(MessageBoxKind::WarningCancel, code, text, MessageIcon::Warning, MessageButtons::YesNoCancel);
}

int AskQuestion(int code, const QString& text) {
    return Present(MessageBoxKind::Question, code, text, MessageIcon::Question, MessageButtons::YesNo);
}

void ShowNotice(int code, const QString& text) {
    Present(MessageBoxKind::Notice, code, text, MessageIcon::Information, MessageButtons::Ok);
}

} // namespace orvel
