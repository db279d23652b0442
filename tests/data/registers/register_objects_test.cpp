/*
 * Checks the register row objects in memory, with no database involved. A table of cases gives,
 * for each listed class, functions that make, fill and print an object, and one test runs Assign
 * and Clear over all of them by comparing the printed strings. The other tests pin down default
 * values, copying between classes and the static functions that manage a linked object held in a
 * unique_ptr. The rule behind these is that a holder owns its linked objects: copies are deep, and
 * an object already present is reused, not replaced.
 */
#include "data/registers/register_objects.h"

#include <gtest/gtest.h>

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace orvel {
namespace {

// Prints the fields shared by the row classes in a fixed order, so two objects can be compared as
// text. After FillBase the result is "11/12/13/14/1/15/16".
QString Base(const DA3OrvelDbObj& o) {
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
        .arg(o.TILA)
        .arg(o.VERSIO)
        .arg(o.RecordId)
        .arg(o.TAPAHTUMA)
        .arg(o.ReadResult)
        .arg(o.Reserved1)
        .arg(o.Reserved2);
}

// The values all differ, so a copy that mixed up two base fields would print differently.
void FillBase(DA3OrvelDbObj& o) {
    o.TILA = 11;
    o.VERSIO = 12;
    o.RecordId = 13;
    o.TAPAHTUMA = 14;
    o.ReadResult = 1;
    o.Reserved1 = 15;
    o.Reserved2 = 16;
}

// Prints only the base fields of the linked object, not its own ones such as TILINO. A missing
// object gives "null", which keeps it apart from one that exists but is cleared.
template <typename T> QString Ref(const std::unique_ptr<T>& ref) {
    return ref ? QStringLiteral("ref(%1)").arg(Base(*ref)) : QStringLiteral("null");
}

// The bar marks where each field ends: without it "ab" and "c" would print the same as "a" and
// "bc".
QString JoinedTexts(std::initializer_list<QString> parts) {
    return QStringList(parts).join(QLatin1Char('|'));
}

// One row class: how to make, fill and print one object, so that Clear and Assign
// can be checked against every field of every class.
struct RowCase {
    const char* name;
    std::function<std::unique_ptr<DA3OrvelDbObj>()> make;
    // Takes the base type so that different classes fit in one list. It may only be given objects
    // made by the same case, since the cast behind it is unchecked.
    std::function<void(DA3OrvelDbObj&)> fill;
    std::function<QString(const DA3OrvelDbObj&)> describe;
};

// Wraps functions written for one class into the general form. The static_cast is valid because
// make and the other two functions share the same T.
template <typename T>
RowCase Case(const char* name, std::function<void(T&)> fill, std::function<QString(const T&)> describe) {
    return RowCase{
        name, [] { return std::make_unique<T>(); },
        [fill](DA3OrvelDbObj& o) {
            // The base is filled first, so a class's own fill could still override a base field.
            FillBase(o);
            fill(static_cast<T&>(o));
        },
        [describe](const DA3OrvelDbObj& o) { return Base(o) + QLatin1Char('#') + describe(static_cast<const T&>(o)); }};
}

// A new field must go into both functions of its class. Left out of the fill, it keeps its default
// and a forgotten copy goes unnoticed; left out of the print, it is not compared at all.
std::vector<RowCase> AllRows() {
    const QString t = QStringLiteral("teksti");
    return {
        Case<DO3Valuutta>(
            "Valuutta",
            [](DO3Valuutta& o) {
                o.VALUUTTATUNNUS = "SEK";
                o.VALUUTTANIMI = "kruunu";
                // The three rates differ from each other, so swapping two of them in Assign
                // changes the printed text.
                o.LASKUKURSSI = 1.5;
                o.OSTOKURSSI = 2.5;
                o.TULLIKURSSI = 3.5;
            },
            [](const DO3Valuutta& o) {
                // QString::number prints a double with six significant digits by default, so test
                // values should differ within those digits.
                return JoinedTexts({o.VALUUTTATUNNUS, o.VALUUTTANIMI, QString::number(o.LASKUKURSSI),
                                    QString::number(o.OSTOKURSSI), QString::number(o.TULLIKURSSI)});
            }),
        Case<DO3Kptili>(
            "Kptili",
            [](DO3Kptili& o) {
                o.TILINO = 3000;
                o.TILIKOODI = 4;
                o.TILINIMI = "Myynti";
                o.KPKAUSIID = 7;
                // Makes a linked account that holds just an id, so the third number inside
                // "ref(...)" becomes 29. Clear and Assign are thereby tested on a reference too.
                DO3Kptili::SetRefId(o.ALVKPTILI, 29);
            },
            [](const DO3Kptili& o) {
                return JoinedTexts({QString::number(o.TILINO), QString::number(o.TILIKOODI), o.TILINIMI,
                                    QString::number(o.KPKAUSIID), Ref(o.ALVKPTILI)});
            }),
        Case<DO3Alvkoodi>(
            "Alvkoodi",
            [](DO3Alvkoodi& o) {
                o.ALVTUNNUS = 1;
                o.ALVKUVAUS = "yleinen";
                o.ALVTEXT = "ALV 24";
                o.ALVPROS = 24;
                o.ALVSISPROS = 24;
                o.VATCODE = "S";
                // Different ids show whether the sales and purchase accounts end up in the right
                // places after a copy.
                DO3Kptili::SetRefId(o.MYYNKPTILI, 5);
                DO3Kptili::SetRefId(o.OSTOKPTILI, 6);
            },
            [](const DO3Alvkoodi& o) {
                return JoinedTexts({QString::number(o.ALVTUNNUS), o.ALVKUVAUS, o.ALVTEXT, QString::number(o.ALVPROS),
                                    QString::number(o.ALVSISPROS), o.VATCODE, Ref(o.MYYNKPTILI), Ref(o.OSTOKPTILI)});
            }),
        Case<DO3Kiermaksu>(
            "Kiermaksu",
            [](DO3Kiermaksu& o) {
                o.KIERMAKSUTUNNUS = 3;
                o.KIERMAKSUNIMI = "rengas";
                o.KIERMAKSU = 2.2;
            },
            [](const DO3Kiermaksu& o) {
                return JoinedTexts({QString::number(o.KIERMAKSUTUNNUS), o.KIERMAKSUNIMI, QString::number(o.KIERMAKSU)});
            }),
        Case<DO3Maksehto>(
            "Maksehto",
            [](DO3Maksehto& o) {
                o.MAKSEHTOTUNNUS = "14";
                o.MAKSEHTOTEXT = "14 pv netto";
                o.KASSAPAIVIA = 7;
                o.NETTOPAIVIA = 14;
                o.KASSAPROS = 2;
            },
            [](const DO3Maksehto& o) {
                return JoinedTexts({o.MAKSEHTOTUNNUS, o.MAKSEHTOTEXT, QString::number(o.KASSAPAIVIA),
                                    QString::number(o.NETTOPAIVIA), QString::number(o.KASSAPROS)});
            }),
        Case<DO3Henkkunta>(
            "Henkkunta",
            [t](DO3Henkkunta& o) {
                // The ten text fields are filled through their addresses. One that Assign missed
                // would print as empty between two bars and fail the comparison.
                for (QString* s : {&o.TUNNUS, &o.SUKUNIMI, &o.ETUNIMET, &o.LAHIOSOITE, &o.POSTITOIMI, &o.PUHELIN,
                                   &o.MATKAPUH, &o.FAKSI, &o.EMAIL, &o.SOTU}) {
                    *s = t;
                }
                o.PROVISIOPROS = 3.5;
                o.LASKENTATAPA = 4;
                o.MERKKIPAIVA = 45000.5;
            },
            [](const DO3Henkkunta& o) {
                return JoinedTexts({o.TUNNUS, o.SUKUNIMI, o.ETUNIMET, o.LAHIOSOITE, o.POSTITOIMI, o.PUHELIN, o.MATKAPUH,
                                    o.FAKSI, o.EMAIL, o.SOTU, QString::number(o.PROVISIOPROS),
                                    QString::number(o.LASKENTATAPA), QString::number(o.MERKKIPAIVA)});
            }),
        Case<DO3Lomkentta>(
            "Lomkentta",
            [](DO3Lomkentta& o) {
                o.LOMAKEID = 8;
                o.KENTTANO = 12;
                // Zero is the telling value here, because a new object already holds 1.
                o.ARVO = 0;
                o.VAAKA = 100;
                o.PYSTY = 200;
                o.TEKSTI = "Viite";
            },
            [](const DO3Lomkentta& o) {
                return JoinedTexts({QString::number(o.LOMAKEID), QString::number(o.KENTTANO), QString::number(o.ARVO),
                                    QString::number(o.VAAKA), QString::number(o.PYSTY), o.TEKSTI});
            }),
        Case<DO3Numesarj>(
            "Numesarj",
            [](DO3Numesarj& o) {
                o.SELITE = "laskut";
                o.LUKUARVO = 1000;
                o.MAXARVO = 9999;
                o.HALYTYSRAJA = 9000;
            },
            [](const DO3Numesarj& o) {
                return JoinedTexts({o.SELITE, QString::number(o.LUKUARVO), QString::number(o.MAXARVO),
                                    QString::number(o.HALYTYSRAJA)});
            }),
        Case<DO3Titteli>(
            "Titteli", [t](DO3Titteli& o) { o.TITTELINIMI = t; }, [](const DO3Titteli& o) { return o.TITTELINIMI; }),
        Case<DO3Toimehto>(
            "Toimehto",
            [t](DO3Toimehto& o) {
                o.TOIMEHTOTUNNUS = "EXW";
                o.TOIMEHTOTEXT = t;
            },
            [](const DO3Toimehto& o) {
                return JoinedTexts({o.TOIMEHTOTUNNUS, o.TOIMEHTOTEXT});
            }),
        Case<DO3Toimtapa>(
            "Toimtapa",
            [t](DO3Toimtapa& o) {
                o.TOIMTAPATUNNUS = "P";
                o.TOIMTAPATEXT = t;
                // A new object holds false; the flag prints as 1 when set and 0 when not.
                o.IsExpress = true;
            },
            [](const DO3Toimtapa& o) {
                return JoinedTexts({o.TOIMTAPATUNNUS, o.TOIMTAPATEXT, QString::number(o.IsExpress)});
            }),
        Case<DO3Myynpiiri>(
            "Myynpiiri",
            [t](DO3Myynpiiri& o) {
                o.MYYNPIIRITUNNUS = "ETELA";
                o.MYYNPIIRINIMI = t;
            },
            [](const DO3Myynpiiri& o) {
                return JoinedTexts({o.MYYNPIIRITUNNUS, o.MYYNPIIRINIMI});
            }),
        Case<DO3Kayttaja>(
            "Kayttaja",
            [](DO3Kayttaja& o) {
                DO3Henkkunta::SetRefId(o.HENKKUNTA, 4);
                o.LOGINTUNNUS = "MATTI";
                // This has seven significant digits and is printed rounded to six. Both sides of a
                // comparison are rounded alike, so the test still holds.
                o.VIIMLOGIN = 45000.25;
                o.Password = "odottaa";
                // A new user has level 2, so 0 shows that the level is really copied and reset.
                o.Level = 0;
            },
            [](const DO3Kayttaja& o) {
                return JoinedTexts({Ref(o.HENKKUNTA), o.LOGINTUNNUS, QString::number(o.VIIMLOGIN), o.Password,
                                    QString::number(o.Level)});
            }),
        Case<DO3Kayttooikeus>(
            "Kayttooikeus",
            [](DO3Kayttooikeus& o) {
                o.Spare1 = 1;
                o.Spare2 = 2;
                o.SpareText = "x";
                // The four levels start at 9 in a new object. Giving them 0 to 3 makes each differ
                // from its default and from the others.
                o.ModifyLevel = 0;
                o.EditLevel = 1;
                o.AddLevel = 2;
                o.DeleteLevel = 3;
            },
            [](const DO3Kayttooikeus& o) {
                return JoinedTexts({QString::number(o.Spare1), QString::number(o.Spare2), o.SpareText,
                                    QString::number(o.ModifyLevel), QString::number(o.EditLevel),
                                    QString::number(o.AddLevel), QString::number(o.DeleteLevel)});
            }),
    };
}

// Clear resets every field to what a new object holds; a reference made by the
// fill stays allocated and cleared, so compare it apart from the fields.
TEST(RegisterObjects, ClearAndAssignCoverEveryField) {
    for (const RowCase& row : AllRows()) {
        SCOPED_TRACE(row.name);
        // An untouched object serves as the measure for what Clear must restore.
        auto fresh = row.make();
        auto filled = row.make();
        row.fill(*filled);
        const QString full = row.describe(*filled);
        // If the filled object printed like a new one, the comparisons below would pass without
        // proving anything.
        ASSERT_NE(full, row.describe(*fresh));

        auto copy = row.make();
        copy->Assign(filled.get());
        EXPECT_EQ(row.describe(*copy), full);

        // Assigning null leaves the target as it was. AssignRef treats a null source differently
        // and clears the object it holds.
        copy->Assign(nullptr);
        EXPECT_EQ(row.describe(*copy), full);

        // Cleared only after the copy was compared, since the same object was the source.
        filled->Clear();
        // A cleared reference prints as ref(0/...) where the new object has null.
        QString cleared = row.describe(*filled);
        // For Kptili the text ends in "ref(0/0/0/0/0/0/0)" after Clear and in "null" for the new
        // object. Only a fully zero reference is replaced, so an id that survived Clear still
        // makes the test fail.
        cleared.replace(QStringLiteral("ref(0/0/0/0/0/0/0)"), QStringLiteral("null"));
        EXPECT_EQ(cleared, row.describe(*fresh));
    }
}

TEST(RegisterObjects, NewObjectsHoldTheirDefaults) {
    EXPECT_EQ(DO3Lomkentta().ARVO, 1);
    EXPECT_EQ(DO3Kayttaja().Level, 2);
    EXPECT_EQ(DO3Kayttaja().HENKKUNTA, nullptr);
    // All four rights start at 9, not at 0, so an object that was not filled in can be told from
    // one with level 0.
    const DO3Kayttooikeus rights;
    EXPECT_EQ(rights.ModifyLevel, 9);
    EXPECT_EQ(rights.EditLevel, 9);
    EXPECT_EQ(rights.AddLevel, 9);
    EXPECT_EQ(rights.DeleteLevel, 9);

    DO3Valuutta currency;
    EXPECT_TRUE(currency.VALUUTTATUNNUS.isEmpty());
    EXPECT_EQ(currency.LASKUKURSSI, 0);
    // Construction leaves the currency blank with zero rates. The euro and the rates of 1.0 come
    // only with this explicit call.
    currency.SetDefaults();
    EXPECT_EQ(currency.VALUUTTATUNNUS, QStringLiteral("EUR"));
    EXPECT_EQ(currency.VALUUTTANIMI, QStringLiteral("Euroopan Unioni"));
    EXPECT_EQ(currency.LASKUKURSSI, 1.0);
    EXPECT_EQ(currency.OSTOKURSSI, 1.0);
    EXPECT_EQ(currency.TULLIKURSSI, 1.0);
}

TEST(RegisterObjects, AssignFromAnotherClassCopiesTheBaseOnly) {
    DO3Titteli title;
    FillBase(title);
    title.TITTELINIMI = "Toimitusjohtaja";
    DO3Toimehto terms;
    terms.TOIMEHTOTEXT = "ennallaan";
    // Source and target share only the base class, so RecordId 13 and the other base fields are
    // taken over while the target's own text stays.
    terms.Assign(&title);
    EXPECT_EQ(Base(terms), Base(title));
    EXPECT_EQ(terms.TOIMEHTOTEXT, QStringLiteral("ennallaan"));
}

TEST(RegisterObjects, LayoutKeepsItsKind) {
    DO3Lomake layout(6);
    layout.LOMAKENO = 2;
    layout.LOMAKENIMI = "Tarjous";
    layout.OptionFlag = true;
    // Clear resets number, name and flag but not the kind from the constructor, so a cleared
    // layout still belongs to kind 6.
    layout.Clear();
    EXPECT_EQ(layout.TULOSTE, 6);
    EXPECT_EQ(layout.LOMAKENO, 0);
    EXPECT_TRUE(layout.LOMAKENIMI.isEmpty());
    EXPECT_FALSE(layout.OptionFlag);

    std::unique_ptr<DO3Lomake> ref;
    EXPECT_EQ(DO3Lomake::GetRefId(ref.get()), 0);
    // The second argument is the kind for an object that has to be made, as here where the holder
    // is empty.
    EXPECT_EQ(DO3Lomake::EnsureRef(ref, 5)->TULOSTE, 5);
    std::unique_ptr<DO3Lomake> empty;
    // With neither an object nor a source there is nothing to clear or copy, so the holder stays
    // empty.
    DO3Lomake::AssignRef(empty, nullptr, 3);
    EXPECT_EQ(empty, nullptr);
    // The object is asked for with kind 3, but the copy then brings the source's 6 with it.
    DO3Lomake::AssignRef(empty, &layout, 3);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->TULOSTE, 6); // the copy takes the source's kind
}

TEST(RegisterObjects, FullNameTrimsBothParts) {
    // Outer blanks go while the one inside "Matti Juhani" stays. The separating blank is added
    // even when both parts are empty, so two empty names give " " and not an empty string.
    struct {
        const char* surname;
        const char* first;
        const char* expected;
    } cases[] = {
        {"Virtanen", "Matti", "Virtanen Matti"},
        {"  Virtanen ", " Matti Juhani  ", "Virtanen Matti Juhani"},
        {"", "", " "},
    };
    for (const auto& c : cases) {
        DO3Henkkunta person;
        person.SUKUNIMI = c.surname;
        person.ETUNIMET = c.first;
        EXPECT_EQ(person.GetFullName(), QString::fromUtf8(c.expected));
    }
}

TEST(ReferenceFunctions, SetRefIdMakesObjectsOnlyForNonZeroIds) {
    std::unique_ptr<DO3Henkkunta> ref;
    // An empty holder stays empty for id 0, so "no link" needs no object. GetRefId then gives 0
    // for the null pointer.
    EXPECT_EQ(DO3Henkkunta::SetRefId(ref, 0), nullptr);
    EXPECT_EQ(ref, nullptr);
    EXPECT_EQ(DO3Henkkunta::GetRefId(ref.get()), 0);

    DO3Henkkunta* made = DO3Henkkunta::SetRefId(ref, 17);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made, ref.get());
    EXPECT_EQ(DO3Henkkunta::GetRefId(ref.get()), 17);

    ref->SUKUNIMI = "Virtanen";
    // An existing object is reused: only its id changes, and the surname from the earlier row
    // remains. A caller that needs matching fields has to read the new row.
    EXPECT_EQ(DO3Henkkunta::SetRefId(ref, 18), made);
    EXPECT_EQ(ref->SUKUNIMI, QStringLiteral("Virtanen")); // only the id changes
    // Id 0 does not remove an object that is already there. A holder may thus be non-null and
    // still refer to nothing, so test the id and not just the pointer.
    EXPECT_EQ(DO3Henkkunta::SetRefId(ref, 0), made);
    EXPECT_EQ(ref->RecordId, 0);
    EXPECT_EQ(ref->SUKUNIMI, QStringLiteral("Virtanen"));
}

TEST(ReferenceFunctions, ReadAccountGetsVatAccountWithIdOnly) {
    DO3Kptili account;
    // Setting the id alone makes an object with number 0 and an empty name. Its other fields stay
    // empty until the account is read by that id.
    DO3Kptili::SetRefId(account.ALVKPTILI, 5);
    ASSERT_NE(account.ALVKPTILI, nullptr);
    EXPECT_EQ(account.ALVKPTILI->RecordId, 5);
    EXPECT_EQ(account.ALVKPTILI->TILINO, 0);
    EXPECT_TRUE(account.ALVKPTILI->TILINIMI.isEmpty());
}

TEST(ReferenceFunctions, EnsureRefKeepsAnExistingObject) {
    std::unique_ptr<DO3Maksehto> ref;
    DO3Maksehto* made = DO3Maksehto::EnsureRef(ref);
    ASSERT_NE(made, nullptr);
    made->MAKSEHTOTUNNUS = "14";
    // The second call returns the same object with its code "14" intact, so pointers taken earlier
    // remain valid.
    EXPECT_EQ(DO3Maksehto::EnsureRef(ref), made);
    EXPECT_EQ(ref->MAKSEHTOTUNNUS, QStringLiteral("14"));

    std::unique_ptr<DO3Valuutta> plain;
    // Without the flag a new currency stays blank; with true it gets its defaults, code "EUR".
    EXPECT_TRUE(DO3Valuutta::EnsureRef(plain)->VALUUTTATUNNUS.isEmpty());
    std::unique_ptr<DO3Valuutta> home;
    EXPECT_EQ(DO3Valuutta::EnsureRef(home, true)->VALUUTTATUNNUS, QStringLiteral("EUR"));
    home->VALUUTTATUNNUS = "SEK";
    // The defaults apply only when the object is made, so a currency already set to "SEK" is not
    // overwritten.
    EXPECT_EQ(DO3Valuutta::EnsureRef(home, true)->VALUUTTATUNNUS, QStringLiteral("SEK"));
}

TEST(ReferenceFunctions, AssignRefWithoutSourceClearsButKeepsTheObject) {
    std::unique_ptr<DO3Valuutta> currency = std::make_unique<DO3Valuutta>();
    currency->RecordId = 3;
    currency->VALUUTTATUNNUS = "SEK";
    currency->LASKUKURSSI = 11.2;
    // Kept to show that the object is emptied in place and not freed and made anew.
    DO3Valuutta* kept = currency.get();
    // A currency without a source falls back to the euro with rates of 1.0, not to blanks and
    // zeros. Its id becomes 0, so the old link is gone.
    EXPECT_EQ(DO3Valuutta::AssignRef(currency, nullptr), kept);
    EXPECT_EQ(currency->RecordId, 0);
    EXPECT_EQ(currency->VALUUTTATUNNUS, QStringLiteral("EUR"));
    EXPECT_EQ(currency->LASKUKURSSI, 1.0);
    EXPECT_EQ(currency->TULLIKURSSI, 1.0);

    std::unique_ptr<DO3Toimtapa> method = std::make_unique<DO3Toimtapa>();
    method->RecordId = 4;
    method->TOIMTAPATUNNUS = "P";
    method->IsExpress = true;
    // Other classes, such as this one, go back to blank fields and false.
    EXPECT_EQ(DO3Toimtapa::AssignRef(method, nullptr), method.get());
    EXPECT_EQ(method->RecordId, 0);
    EXPECT_TRUE(method->TOIMTAPATUNNUS.isEmpty());
    EXPECT_FALSE(method->IsExpress);

    std::unique_ptr<DO3Valuutta> none;
    // An empty holder stays empty, and even a currency is not created just to hold its defaults.
    EXPECT_EQ(DO3Valuutta::AssignRef(none, nullptr), nullptr);
    std::unique_ptr<DO3Titteli> noTitle;
    EXPECT_EQ(DO3Titteli::AssignRef(noTitle, nullptr), nullptr);
}

TEST(ReferenceFunctions, AssignRefCopiesIntoTheHoldersOwnObject) {
    DO3Kptili source;
    source.RecordId = 9;
    source.TILINO = 1763;
    DO3Kptili::SetRefId(source.ALVKPTILI, 10);

    std::unique_ptr<DO3Kptili> ref;
    DO3Kptili::AssignRef(ref, &source);
    ASSERT_NE(ref, nullptr);
    // Changing the source after the copy shows that the holder shares nothing with it, at either
    // level: 1763 and the linked id 10 both stay.
    source.TILINO = 1;
    source.ALVKPTILI->RecordId = 11;
    EXPECT_EQ(ref->TILINO, 1763);
    ASSERT_NE(ref->ALVKPTILI, nullptr);
    EXPECT_NE(ref->ALVKPTILI.get(), source.ALVKPTILI.get());
    EXPECT_EQ(ref->ALVKPTILI->RecordId, 10);

    // A source handed over is freed by the call; the holder keeps its copy.
    auto handed = std::make_unique<DO3Kptili>();
    // This form takes over the source through a unique_ptr. After the move, handed is empty and
    // must not be used.
    handed->TILINO = 2000;
    DO3Kptili* before = ref.get();
    // The contents are copied into the object already held, so its address does not change and the
    // handed object is not adopted in its place.
    EXPECT_EQ(DO3Kptili::AssignRef(ref, std::move(handed)), before);
    EXPECT_EQ(ref->TILINO, 2000);
    // The handed source had no VAT account: the holder's one is cleared, not dropped.
    ASSERT_NE(ref->ALVKPTILI, nullptr);
    // Null and a reference with id 0 mean the same here; GetRefId returns 0 for both.
    EXPECT_EQ(ref->ALVKPTILI->RecordId, 0);
}

TEST(ReferenceFunctions, UserCopiesItsPersonDeeply) {
    DO3Kayttaja found;
    // EnsureRef makes the person first, so the surname and the id below have an object to go into.
    DO3Henkkunta::EnsureRef(found.HENKKUNTA)->SUKUNIMI = "Virtanen";
    found.HENKKUNTA->RecordId = 4;
    DO3Kayttaja session;
    // The session gets a person of its own, which stays valid when the user that was found is
    // freed.
    session.Assign(&found);
    ASSERT_NE(session.HENKKUNTA, nullptr);
    EXPECT_NE(session.HENKKUNTA.get(), found.HENKKUNTA.get());
    // The first names are empty, so the full name ends with the separating blank.
    EXPECT_EQ(session.HENKKUNTA->GetFullName(), QStringLiteral("Virtanen "));
    EXPECT_EQ(DO3Henkkunta::GetRefId(session.HENKKUNTA.get()), 4);
}

} // namespace
} // namespace orvel
