/*
 * Holds the main menu and the toolbar as constant tables and answers questions about them: the row
 * of a handler, the parent of a row, the object name of a row. Small functions create each menu
 * row and chained modifiers refine it, all at compile time. Row order carries the structure, since
 * a row belongs to the last menu or submenu before it that lies one depth higher. Handler names
 * tie toolbar buttons to menu rows, and the row index is the key that the menu builder works with.
 */
#include "shell/menus/main_menu_table.h"

#include "shell/menus/window_ids.h"

#include <array>
#include <cstring>
#include <vector>

namespace orvel {
namespace {

namespace Id = ListWindowId;
using F = FailureKind;
using K = CommandKind;

// A row under construction; the modifiers read as the steps of the command.
struct Row {
    // The only data member, so the nested brace lists in the functions below can fill it directly.
    // Fields that a list does not reach keep their defaults.
    MenuRow r;
    // Implicit on purpose: it lets the list given to std::to_array<MenuRow> consist of Row values,
    // so the finished table holds plain MenuRow entries.
    constexpr operator MenuRow() const { return r; }

    // Adds one step bit and leaves the construction alone, so it combines with the modifiers that
    // choose one, as in .Bank().Db1().
    constexpr Row Bank() const {
        return With([](MenuRow& m) { m.steps |= MenuStep::Bank; });
    }
    // The construction is a single value, not a set of bits. Db1, Sorted, Flag, Caption, Keyt and
    // Construct each replace it, so a row should use one of them; with .Db1().Flag(1) the row
    // would end as OwnerFlag.
    constexpr Row Db1() const {
        return With([](MenuRow& m) { m.construction = Construction::OwnerDb1; });
    }
    // The register lists: picker flag 0, then OpenSorted.
    constexpr Row Sorted() const {
        // The same as Flag(0) with the OpenSorted bit added. Steps set earlier in the chain
        // survive, because the bit is or-ed in, while an earlier construction is replaced.
        return With([](MenuRow& m) {
            m.construction = Construction::OwnerFlag;
            m.constructNumber = 0;
            m.steps |= MenuStep::OpenSorted;
        });
    }
    // Flag(0) is not the same as leaving the modifier out: it still switches the construction to
    // OwnerFlag, as on MenuEHakemClick. MenuPAMakskaytClick uses Flag(1).
    constexpr Row Flag(int flag) const {
        return With([flag](MenuRow& m) {
            m.construction = Construction::OwnerFlag;
            m.constructNumber = flag;
        });
    }
    // This text goes to the construction and is separate from the menu text: the new sales order
    // row shows "&Uusi tilaus" in the menu and passes "Uusi tilaus" here. Only the pointer is
    // stored, so the text must outlive the table, as a string literal does.
    constexpr Row Caption(const char* caption) const {
        return With([caption](MenuRow& m) {
            m.construction = Construction::OwnerCaption;
            m.constructText = caption;
            m.constructNumber = 0;
        });
    }
    // Sets the step and the index name together, so a row written with it has both. The
    // construction stays as it was.
    constexpr Row Index(const char* index) const {
        return With([index](MenuRow& m) {
            m.steps |= MenuStep::OpenWithIndex;
            m.indexName = index;
        });
    }
    // The three offer lists share the index IDX_TARJOUS_TILA and differ in this number: 20 for
    // open offers, 100 for handled ones and 10 for templates. They chain Index and State, and as
    // both or their bit into steps, the row ends with OpenWithIndex and ShowState set.
    constexpr Row State(int state) const {
        return With([state](MenuRow& m) {
            m.steps |= MenuStep::ShowState;
            m.offerState = state;
        });
    }
    // The purchase state lists: the older-store module and their table.
    constexpr Row Keyt() const {
        // Includes the construction that Db1 sets, so a row needs no Db1 beside it. Further steps
        // add to this one: MenuSOstovelkClick ends with both OpenStateTable and CreateTotal.
        return With([](MenuRow& m) {
            m.construction = Construction::OwnerDb1;
            m.steps |= MenuStep::OpenStateTable;
        });
    }
    // For steps that have no modifier of their own. The argument is a bit mask, so several steps
    // can be passed at once; a step can be added this way but not taken away.
    constexpr Row Steps(unsigned steps) const {
        return With([steps](MenuRow& m) { m.steps |= steps; });
    }
    // Writes all three construction fields, so the defaults also clear a text or number left by an
    // earlier modifier. Construct(Construction::OwnerCaption, "x") gives the same row as
    // Caption("x").
    constexpr Row Construct(Construction construction, const char* text = nullptr, int number = 0) const {
        return With([=](MenuRow& m) {
            m.construction = construction;
            m.constructText = text;
            m.constructNumber = number;
        });
    }
    // A hidden row is still built, keeps its index and is found by its handler; the builder only
    // makes its action invisible. Hiding a row instead of removing it therefore leaves the
    // positions of the other rows unchanged.
    constexpr Row Hidden() const {
        return With([](MenuRow& m) { m.hidden = true; });
    }
    // The builder reads the text as portable key text, so write the key names as in "Alt+F4" or
    // "F1", whatever language the program is shown in.
    constexpr Row Shortcut(const char* keys) const {
        return With([keys](MenuRow& m) { m.shortcut = keys; });
    }
    // The number is passed to MainMenuImage, which also serves the toolbar, so the help item and
    // the button TBOhjeet share image 7. The builder sets no icon for a negative number.
    constexpr Row Image(int image) const {
        return With([image](MenuRow& m) { m.image = image; });
    }

    // Changes a copy and returns it, which lets const modifiers be chained on temporaries in a
    // constant expression. The table also calls it directly for fields without a modifier, such as
    // the failure kind of the login row.
    template <class Change> constexpr Row With(Change change) const {
        Row copy = *this;
        change(copy.r);
        return copy;
    }
};

// The depth is fixed at 0, which places the menu on the bar. There is no handler, so the object
// name comes from name, and that is what the builder's Menu and Action look for.
constexpr Row Menu(int formLevel, const char* caption, const char* name) {
    return {{MenuRowKind::Menu, formLevel, 0, caption, name, nullptr}};
}

// The depth is that of the submenu's own entry, and its rows lie one deeper: MenuMToimitus has
// depth 1 and MenuMLahetysClick below it has depth 2.
constexpr Row Sub(int formLevel, int depth, const char* caption, const char* name) {
    return {{MenuRowKind::Submenu, formLevel, depth, caption, name, nullptr}};
}

// A separator has a form level of its own, so it can arrive together with the group it sets apart.
// The one before MenuMTarjous is of level 4 like that submenu, so a menu built only up to level 3
// has no stray line there. Without a name its object name is empty.
constexpr Row Sep(int formLevel, int depth, const char* name = nullptr) {
    return {{MenuRowKind::Separator, formLevel, depth, nullptr, name, nullptr}};
}

// An item whose handler belongs to the main-form class itself.
constexpr Row Own(int formLevel, int depth, const char* caption, const char* handler, K command = K::Frame) {
    // The name stays null because an item takes its object name from the handler. Window class, id
    // and failure kind are not parameters; a row that needs one sets it through With.
    return {{MenuRowKind::Item, formLevel, depth, caption, nullptr, handler, command}};
}

// A command that opens a non-modal window in the slot of its id.
constexpr Row Win(int formLevel, int depth, const char* caption, const char* handler, int level, const char* opens,
                  int id, F failure, const char* title = nullptr) {
    // Two levels meet here: formLevel selects the BuildLevel call that creates the row, while
    // level is a separate number stored for the command. The class name and the id are given
    // separately because they can differ: MenuAAsiakasClick opens "TUIL3AsiakasA" under the id
    // TUIL3Asiakas.
    MenuRow m{MenuRowKind::Item, formLevel, depth, caption, nullptr, handler, K::Window, level, opens, id};
    m.failure = failure;
    // In the table each row of kind C or D gives a title, while rows of kinds A, B and E leave it
    // null. Keep to this when adding a row or changing its kind.
    m.failureTitle = title;
    return {m};
}

// A modal settings dialog; it catches nothing (failure kind M).
constexpr Row Dlg(int depth, const char* caption, const char* handler, int level, const char* opens) {
    // The form level is fixed at 2, so these rows are created by the level 2 build. No window id
    // is passed, and the field keeps its default.
    MenuRow m{MenuRowKind::Item, 2, depth, caption, nullptr, handler, K::Dialog, level, opens};
    m.failure = F::M;
    return {m};
}

// Rows stand in the order in which the menus show them, and form levels may be mixed freely among
// siblings. A menu must come before its rows, and its form level must not be higher than theirs,
// or the builder finds no parent and skips them. A row of depth 1 after a submenu's rows returns
// to the outer menu. Moving a submenu means moving its rows along with it, because nothing but
// position and depth ties them together.
constexpr auto kRows = std::to_array<MenuRow>({
    // Tiedosto
    Menu(1, "&Tiedosto", "MenuTiedosto"),
    Own(2, 1, "&Kirjaudu", "MenuTLoginClick", K::Login).With([](MenuRow& m) { m.failure = F::M; }),
    Win(2, 1, "K&äyttäjät", "MenuTKayttajatClick", 0, "TUIL4Kayttaja", Id::TUIL4Kayttaja, F::A).Sorted(),
    Sep(2, 1, "MenuTN1"),
    Own(1, 1, "&Sulje ikkunat", "MenuTSuljeClick"),
    Sep(1, 1, "MenuTN2"),
    Own(1, 1, "&Lopeta", "MenuTLopetaClick").Shortcut("Alt+F4"),

    // Asetukset
    Menu(2, "As&etukset", "MenuAsetukset"),
    Dlg(1, "&Yritystiedot...", "MenuEYritysClick", 1, "TUIA4Yritys"),
    Dlg(1, "&Vakiotekijät...", "MenuEVakiotClick", 1, "TUIA4Vakiot"),
    Dlg(1, "&Toimintaehdot...", "MenuEToiminehtoClick", 2, "TUIA4Toiminehto").Steps(MenuStep::LoginFollows),
    Dlg(1, "T&ulostukset...", "MenuETulostusClick", 2, "TUIA4Tulostus"),
    Dlg(1, "T&ekstit...", "MenuETekstitClick", 1, "TUIA4Tekstit"),
    Dlg(1, "To&sitesarjat...", "MenuETossarjClick", 1, "TUIA4Tositesar"),
    Dlg(1, "P&akolliset kentät...", "MenuEPakkentClick", 0, "TUIA4Pakkentat"),
    Dlg(1, "&Hakemistot...", "MenuEHakemClick", 0, "TUIA4Hakemisto").Flag(0),
    Sep(2, 1, "MenuEN2"),
    Win(2, 1, "&Maksuehdot", "MenuEMaksehtoClick", 2, "TUIL4Maksehto", Id::TUIL4Maksehto, F::A).Sorted(),
    Win(2, 1, "T&oimitustavat", "MenuEToimtapaClick", 2, "TUIL4Toimtapa", Id::TUIL4Toimtapa, F::A).Sorted(),
    Win(2, 1, "To&imitusehdot", "MenuEToimehtoClick", 2, "TUIL4Toimehto", Id::TUIL4Toimehto, F::A).Sorted(),
    Win(2, 1, "Valuuttaku&rssit", "MenuEValuuttaClick", 2, "TUIL4Valuutta", Id::TUIL4Valuutta, F::A).Sorted(),
    Win(2, 1, "Tili&kartta", "MenuETilikartClick", 1, "TUIL4Kptili", Id::TUIL4Kptili, F::A).Sorted(),
    Win(2, 1, "Alvkoo&dit", "MenuEAlvkoodiClick", 0, "TUIL4Alvkoodi", Id::TUIL4Alvkoodi, F::A).Sorted(),
    Win(2, 1, "&Numerosarjat", "MenuENumesarjClick", 1, "TUIL3Numesarj", Id::TUIL3Numesarj, F::A)
        .Steps(MenuStep::OpenTable),
    Sep(3, 1, "MenuEN3"),
    Win(3, 1, "&Alv-prosenttien muutos", "MenuEAlvkorotusClick", 0, "TUIE3Alvkorotus", Id::TUIE3Alvkorotus, F::A),

    // Myynti
    Menu(3, "&Myynti", "PaaMyynti"),
    Win(3, 1, "&Uusi tilaus", "MenuMUusiClick", 2, "TEPxMyyntilaLA", Id::TEPxMyyntilaLA, F::E)
        .Bank()
        .Caption("Uusi tilaus")
        .Steps(MenuStep::SalesOrderMenu),
    Sep(3, 1),
    Sub(3, 1, "&Toimitus", "MenuMToimitus"),
    Win(3, 2, "&Lähetys", "MenuMLahetysClick", 3, "TLPxLahelupa", Id::TLPxLahelupa, F::C, "Lähetyslupa").Bank().Db1(),
    Sep(3, 2),
    Win(3, 2, "L&askutuslupa", "MenuMLasklupaClick", 3, "TLPxLasklupa", Id::TLPxLasklupa, F::C, "Laskutuslupa")
        .Bank()
        .Db1(),
    Sep(3, 2),
    Win(3, 2, "&Jälkitoimitus", "MenuMJalktoimClick", 3, "TLPxJalktoim", Id::TLPxJalktoim, F::C, "Jälkitoimitus")
        .Bank()
        .Db1(),
    Sep(3, 1),
    Sub(3, 1, "&Laskutus", "MenuMLaskutus"),
    Win(3, 2, "&Laskutus", "MenuMLaskuClick", 2, "TLPxLaskutus", Id::TLPxLaskutus, F::C, "Laskutus").Bank().Db1(),
    Sep(3, 2),
    Win(3, 2, "&Kausilaskutus", "MenuMKauslaskClick", 1, "TLPxKausrivi", Id::TLPxKausrivi, F::C, "Kausilaskutus")
        .Bank()
        .Db1(),
    Sep(3, 1),
    Win(3, 1, "&Näytteet", "MenuMNaytteetClick", 2, "TLPxNaytteet", Id::TLPxNaytteet, F::C, "Näytteet").Db1(),
    Win(3, 1, "Kä&sitellyt", "MenuMKasteltyClick", 2, "TLPxKastelty", Id::TLPxKastelty, F::C, "Käsitelty").Db1(),
    Sep(3, 1),
    Win(3, 1, "&Korot", "MenuMKorotClick", 1, "TLPxKorkrivi", Id::TLPxKorkrivi, F::C, "Korot").Db1(),
    Sep(4, 1),
    Sub(4, 1, "T&arjous", "MenuMTarjous"),
    Win(4, 2, "&Uusi tarjous", "MenuMTarjuusiClick", 2, "TUIE3TarjousE", Id::TUIE3TarjousE, F::A)
        .Bank()
        .Construct(Construction::OwnerOffer, "Tarjous"),
    Sep(4, 2),
    Win(4, 2, "&Avoimet tarjoukset", "MenuMTarjavoinClick", 2, "TUIL3TarjousAvoi", Id::TUIL3TarjousAvoi, F::A)
        .Index("IDX_TARJOUS_TILA")
        .State(20),
    Sep(4, 2),
    Win(4, 2, "&Käsitellyt tarjoukset", "MenuMTarjkastClick", 2, "TUIL3TarjousKast", Id::TUIL3TarjousKast, F::A)
        .Index("IDX_TARJOUS_TILA")
        .State(100),
    Sep(4, 2),
    Win(4, 2, "&Tarjouspohjat", "MenuMTarpohjaClick", 2, "TUIL3TarjousPohj", Id::TUIL3TarjousPohj, F::A)
        .Index("IDX_TARJOUS_TILA")
        .State(10),

    // Reskontra
    Menu(3, "&Reskontra", "PaaMyynresk"),
    Win(3, 1, "&Myyntisaatavat", "MenuRMyynsaatClick", 1, "TLPxMyynsaat", Id::TLPxMyynsaat, F::C, "Myyntisaatavat")
        .Db1()
        .Steps(MenuStep::ShowInvoiceSum),
    Sep(3, 1),
    Win(3, 1, "Myyntilaskun &suoritus", "MenuRSuoritusClick", 1, "TLPxMyynmaks", Id::TLPxMyynmaks, F::C,
        "Myyntisuoritus")
        .Db1()
        .Steps(MenuStep::FirstShowTotal),
    Win(3, 1, "M&aksetut myyntilaskut", "MenuRMaksetutClick", 1, "TLPxMaksetut", Id::TLPxMaksetut, F::C, "Maksetut")
        .Db1(),
    Sep(3, 1),
    Sub(3, 1, "&Kirjanpitotulosteet", "MenuRKirjanpito"),
    Win(3, 2, "&Myyntilaskuluettelo", "MenuRMyynlaskClick", 1, "TUIR3Myynlaskluet", Id::TUIR3Myynlaskluet, F::B),
    Sep(3, 2),
    Win(3, 2, "M&aksusuoritusluettelo", "MenuRMakssuorClick", 1, "TUIR3Myynsuorluet", Id::TUIR3Myynsuorluet, F::B),
    Sep(3, 2),
    Win(3, 2, "Myyntisaatavat &per", "MenuRMyynsaatperClick", 1, "TUIR3Myynsaatper", Id::TUIR3Myynsaatper, F::C,
        "Myyntisaatavat per"),
    Own(3, 2, "M&yyntireskontralista", "MenuRMyynreskClick", K::Nothing).Hidden(),
    Win(4, 1, "Factoring-aineisto", "MenuRFactoringClick", 1, "TUIR3Factoring", Id::TUIR3Factoring, F::C,
        "Factoring aineisto "),

    // Varasto
    Menu(3, "&Varasto", "PaaVarasto"),
    Win(3, 1, "&Tuotteet", "MenuVTuotteetClick", 3, "TLPxTuotteet", Id::TLPxTuotteet, F::C, "Tuotteet").Db1(),
    Sep(3, 1),
    Win(3, 1, "&Hinnoittelu", "MenuVHinnoitClick", 1, "TUIP3Hinnoit", Id::TUIP3Hinnoit, F::C, "Hinnoittelu"),
    Win(3, 1, "&Arvojen asetus", "MenuVArvasetusClick", 1, "TUIP3Hintaset", Id::TUIP3Hintaset, F::C, "Hinta-asetus"),
    Win(4, 1, "Tuotteet &Excel taulusta", "MenuVExcelClick", 2, "TUIE3ImportHinnasto", Id::TUIE3ImportHinnasto, F::A),
    Sep(4, 1),
    Win(4, 1, "&Reseptit", "MenuVReseptitClick", 2, "TReseptitBase", Id::TReseptitView, F::C, "Reseptit")
        .Db1()
        .Steps(MenuStep::LoadList),
    Sep(3, 1),
    Sub(3, 1, "&Ylläpito", "MenuVYllapito"),
    Win(3, 2, "&Tilauslista", "MenuVTilalistClick", 3, "TLPxTilalistVal", Id::TLPxTilalistVal, F::C, "Tilauslista")
        .Db1(),
    Sep(3, 2),
    Win(3, 2, "&Saapumislista", "MenuVSaaplistClick", 4, "TLPxSaaplist", Id::TLPxSaaplist, F::C, "Saapumislista").Db1(),
    Sep(3, 2),
    Win(3, 2, "&Hinnoittelematta", "MenuVSapeihinClick", 3, "TLPxSapeihin", Id::TLPxSapeihin, F::C,
        "Saapumiset ei hintaa")
        .Db1(),
    Sub(3, 1, "&Inventario", "MenuVInventario"),
    Win(3, 2, "&Inventariolistat", "MenuVInvlistClick", 4, "TLPxToinventVal", Id::TLPxToinventVal, F::C, "Inventarioon")
        .Db1(),
    Sep(3, 2),
    Win(3, 2, "I&nventoitu", "MenuVInvtulosClick", 4, "TLPxFrinventVal", Id::TLPxFrinventVal, F::C, "Inventoitu").Db1(),
    Win(3, 1, "&Varastoarvo", "MenuVVaraarvoClick", 2, "TLPxVaraarvo", Id::TLPxVaraarvo, F::C, "Varastoarvo")
        .Db1()
        .Steps(MenuStep::CalculateValues),
    Sep(4, 1),
    Win(4, 1, "&Kierrätysmaksut", "MenuVKiermaksuClick", 2, "TUIL4Kiermaksu", Id::TUIL4Kiermaksu, F::C,
        "Kierrätysmaksut")
        .Sorted(),

    // Asiakkaat
    Menu(3, "&Asiakkaat", "PaaAsiakas"),
    Win(3, 1, "&Asiakkaat", "MenuAAsiakasClick", 2, "TUIL3AsiakasA", Id::TUIL3Asiakas, F::A).Index("UNQ_ASIAKAS_NIMI"),
    Sep(3, 1),
    Win(3, 1, "Asia&kasryhmät", "MenuAAsiaryhmClick", 2, "TUIL3Asiaryhm", Id::TUIL3Asiaryhm, F::A)
        .Index("UNQ_SIDOSLAJI"),
    Win(3, 1, "&Myyntipiirit", "MenuAMyynpiiriClick", 2, "TUIL4Myynpiiri", Id::TUIL4Myynpiiri, F::A).Sorted(),

    // Henkilöt
    Menu(3, "He&nkilöt", "PaaHenkilo"),
    Win(3, 1, "&Henkilökunta", "MenuNMyynhenkClick", 2, "TUIL4Henkkunta", Id::TUIL4Henkkunta, F::A).Sorted(),
    Sep(3, 1),
    Win(3, 1, "&Tittelit", "MenuNTittelitClick", 2, "TUIL4Titteli", Id::TUIL4Titteli, F::A).Sorted(),
    Sep(3, 1),
    Win(3, 1, "&Postitustarrat", "MenuNPosttarrClick", 2, "TUIL3Sidostarra", Id::TUIL3Sidostarra, F::A)
        .Steps(MenuStep::OpenTable),
    Win(3, 1, "&Postituslistat", "MenuNPostlistaClick", 2, "TUIL3Postlista", Id::TUIL3Postlista, F::A)
        .Index("UNQ_POSTLISTA"),

    // Ostotilaus
    Menu(4, "&Ostotilaus", "MenuOstotil"),
    Win(4, 1, "&Uusi ostotilaus", "MenuOUusiostoClick", 2, "TOstotilaEditE", Id::TOstotilaEditE, F::B)
        .Bank()
        .Caption("Uusi ostotilaus")
        .Steps(MenuStep::PurchaseMenu),
    Sep(4, 1),
    Win(4, 1, "&Odottaa toimitusta", "MenuOOdotaClick", 2, "TOstoOdotatoi", Id::TOstoOdotatoi, F::C, "Odota toimitusta")
        .Keyt(),
    Win(4, 1, "&Jälkitoimituksessa", "MenuOJalktoimClick", 2, "TOstoOsjalkto", Id::TOstoOsjalkto, F::C, "Jälkitoimitus")
        .Keyt(),
    Sep(4, 1),
    Win(4, 1, "O&dottaa laskua", "MenuOLaskuClick", 2, "TOstoOstolask", Id::TOstoOstolask, F::C, "Laskua odottavat")
        .Keyt(),
    Sep(4, 1),
    Win(4, 1, "&Käsitellyt", "MenuOKasteltyClick", 2, "TOstoOstokast", Id::TOstoOstokast, F::C, "Käsitellyt").Keyt(),
    Sep(4, 1),
    Own(4, 1, "&Avaa verkkolasku", "MenuOAvaaverlaskuClick", K::EInvoice).With([](MenuRow& m) {
        // Own takes no class name, so it is filled in here. The command kind EInvoice puts the row
        // among those whose enabled state the builder takes from MenuCommandAvailable, just like
        // windows and dialogs.
        m.opens = "TUIP3Avaaverkkolasku";
        m.construction = Construction::OwnerFileMask;
        m.failure = F::M;
    }),

    // Ostoreskontra
    Menu(4, "O&storeskontra", "MenuOstores"),
    Win(4, 1, "&Ostovelat", "MenuSOstovelkClick", 1, "TOstoOstovelk", Id::TOstoOstovelk, F::C, "Ostovelat")
        .Keyt()
        .Steps(MenuStep::CreateTotal),
    Sep(4, 1),
    Win(4, 1, "O&stolaskun suoritus", "MenuSOstosuorClick", 1, "TUIL3Ostolama", Id::TUIL3Ostolama, F::C,
        "Ostolaskun suoritus")
        .Index("IDX_OSTOLASKUMAKSU_MAKSUPAIVA")
        .Steps(MenuStep::EveryShowTotal),
    Win(4, 1, "&Maksetut ostolaskut", "MenuSOstomaksClick", 1, "TOstoOstomaks", Id::TOstoOstomaks, F::C,
        "Maksetut ostolaskut")
        .Keyt(),
    Sep(4, 1),
    Sub(4, 1, "&Kirjanpitotulosteet", "MenuSKirjanpito"),
    Win(4, 2, "Os&tolaskuluettelo", "MenuSOstolaskClick", 1, "TUIR3Ostolaskluet", Id::TUIR3Ostolaskluet, F::C,
        "Ostolaskuluettelo"),
    Sep(4, 2),
    Win(4, 2, "S&uoritusluettelo", "MenuSSuorluetClick", 1, "TUIR3Ostosuorluet", Id::TUIR3Ostosuorluet, F::C,
        "Ostosuoritusluettelo"),
    Sep(4, 2),
    Win(4, 2, "Ostovelat &per", "MenuSOstovelperClick", 1, "TUIR3Ostovelkper", Id::TUIR3Ostovelkper, F::C,
        "Ostovelat per"),

    // Toimittajat
    Menu(4, "&To&imittajat", "MenuToimit"),
    Win(4, 1, "&Toimittajat", "MenuIToimitClick", 2, "TUIL3ToimittaA", Id::TUIL3Toimitta, F::B)
        .Index("UNQ_TOIMITTA_NIMI"),
    Sep(4, 1),
    Win(4, 1, "&T&oimittajaryhmät", "MenuIToimryhmClick", 2, "TUIL3Toimryhm", Id::TUIL3Toimryhm, F::C,
        "Toimittaja ryhmät")
        .Index("UNQ_SIDOSLAJI"),

    // Raportit
    Menu(3, "Ra&portit", "PaaRaportti"),
    Sub(3, 1, "&Myynti", "MenuPMyynti"),
    Win(4, 2, "&Vuosimyynti", "MenuPMVuosimyyntiClick", 2, "TUIR3Myynvuosi", Id::TUIR3Myynvuosi, F::C, "Vuosimyynti"),
    Win(3, 2, "V&uosineljänneksittäin", "MenuPMVuosineljClick", 2, "TUIR3Myynnelj", Id::TUIR3Myynnelj, F::C,
        "Vuosineljännes")
        .Hidden(),
    Sep(4, 2),
    Win(3, 2, "&Laskutusraportti", "MenuPMMyyntilaskutusClick", 2, "TUIR3Myynlaskutus", Id::TUIR3Myynlaskutus, F::C,
        "Laskutusraportti : "),
    Win(3, 2, "&Myyntiraportti", "MenuPMMyyntitilausClick", 2, "TUIR3Myynmyynti", Id::TUIR3Myynmyynti, F::C,
        "Myyntiraportti : "),
    Sep(3, 2),
    Sub(3, 2, "&Tilauskanta", "MenuPMTilkan"),
    Win(3, 3, "&Tilauksittain", "MenuPMTilkanTilausClick", 2, "TUIR3Myyntlktilaus", Id::TUIR3Myyntlktilaus, F::D,
        "Tilauskanta tilauksittain : "),
    Sep(3, 3),
    Win(3, 3, "T&uottettain", "MenuPMTilkanTuoteClick", 2, "TUIR3Myyntlktuote", Id::TUIR3Myyntlktuote, F::D,
        "Tilauskanta tuotteittain : "),
    Sep(4, 2),
    Win(4, 2, "Tilausten t&oimituspainot", "MenuPMTilpainoClick", 2, "TUIR3Tilauspainot", Id::TUIR3Tilauspainot, F::C,
        "Myyntitilausten toimituspainot"),
    Win(3, 2, "Til&auskohtainen", "MenuPMTilkohtClick", 2, "TUIR3Myyntilkoht", Id::TUIR3Myyntilkoht, F::C,
        "Tilauskohtainen")
        .Hidden(),
    Sep(4, 2),
    Win(4, 2, "&Kierrätysmaksut", "MenuPMKiermaksuClick", 2, "TUIR3Kiermaksu", Id::TUIR3Kiermaksu, F::C,
        "Kierrätysmaksut : "),
    Sep(3, 1),
    Sub(3, 1, "&Tuote", "MenuPTuote"),
    Win(3, 2, "&Tuotemyynti", "MenuPTTuotemyynClick", 2, "TUIR3Tuotemyynti", Id::TUIR3Tuotemyynti, F::C,
        "Tuotteen myynti 12 kk alv 0 % alkaen päivästä "),
    Win(3, 2, "&Paras tuote", "MenuPTParastuoteClick", 2, "TUIR3Tuoteparas", Id::TUIR3Tuoteparas, F::C, "Paras tuote "),
    Win(3, 2, "&Epäkurantiti", "MenuPTEpakuranClick", 2, "TUIR3Tuoteepakur", Id::TUIR3Tuoteepakur, F::C,
        "Epäkurantit tuotteet ")
        .Hidden(),
    Sep(3, 2),
    Win(3, 2, "T&uotteen tilauskanta", "MenuPTTilkanClick", 2, "TUIR3Tuotetilkan", Id::TUIR3Tuotetilkan, F::C,
        "Tuotteen tilauskanta "),
    Win(3, 2, "T&uotteen  tilausvertailu", "MenuPTTilverClick", 2, "TUIR3Tuotetilver", Id::TUIR3Tuotetilver, F::C,
        "Tuotteen tilausvertailu "),
    Win(3, 2, "Tuotteen o&stohistoria", "MenuPTOstohisClick", 2, "TUIR3Tuoteostohis", Id::TUIR3Tuoteostohis, F::C,
        "Tuotteen ostohistoria "),
    Sep(3, 2),
    Win(3, 2, "Tuotteen &asiakkaat", "MenuPTTuotasiakClick", 2, "TUIR3Tuoteasiakas", Id::TUIR3Tuoteasiakas, F::C,
        "Tuotteen asiakkaat "),
    Sep(3, 2),
    Win(3, 2, "&Ryhmäkohtainen", "MenuPTRyhmamyynClick", 2, "TUIR3Tuoteryhmyy", Id::TUIR3Tuoteryhmyy, F::C,
        "Tuoteryhmän vuosimyynti alv 0 % "),
    Win(3, 2, "R&yhmän tuotekohtainen", "MenuPTRyhtuoteClick", 2, "TUIR3Tuoteryhtuo", Id::TUIR3Tuoteryhtuo, F::C,
        "Tuoteryhmän tuotteiden myynti"),
    Win(4, 2, "Ryh&män tilauskanta", "MenuPTRyhmaTilauskantaClick", 2, "TUIR3Tuoteryhtilkan", Id::TUIR3Tuoteryhtilkan,
        F::C, "Tuotteen tilauskanta "),
    Sep(3, 2).Hidden(),
    Win(3, 2, "&Vapaamuotoinen", "MenuPTVaapaClick", 2, "TUIR3Tuotevapaa", Id::TUIR3Tuotevapaa, F::C,
        "Tuotteet vapaaraportti"),
    Sep(3, 1),
    Sub(3, 1, "&Asiakas", "MenuPAsiakas"),
    Win(3, 2, "&Asiakas myynti", "MenuPAMyyntiClick", 2, "TUIR3Asiakmyynti", Id::TUIR3Asiakmyynti, F::C,
        "Asiakkaan myynti"),
    Win(3, 2, "&Paras asiakas", "MenuPAParasasiakClick", 2, "TUIR3Asiakparas", Id::TUIR3Asiakparas, F::C,
        "Paras asiakas : "),
    Sep(3, 2),
    Win(3, 2, "Asiakkaan &laskut", "MenuPAAslaskutClick", 2, "TUIR3Asiaklasku", Id::TUIR3Asiaklasku, F::C,
        "Asiakkaan laskut : "),
    Win(3, 2, "Asiakkaan &tilauskanta", "MenuPAAstilkanClick", 2, "TUIR3Asiaktilkan", Id::TUIR3Asiaktilkan, F::A),
    Win(3, 2, "Asiakkaan t&uotteet", "MenuPAAstuoteClick", 2, "TUIR3Asiaktuote", Id::TUIR3Asiaktuote, F::A),
    Win(4, 2, "A&siakkaan tuoteryhmämyynti", "MenuPAsiakasTuoteryhmaClick", 2, "TUIR3AsiakryhmaA", Id::TUIR3AsiakryhmaA,
        F::B),
    Sub(4, 2, "Asiakas&ryhmän myynti", "MenuPAsryhma"),
    Win(4, 3, "Asia&kasryhmän tuotteet", "MenuPAsiaryhmTuoteClick", 2, "TUIR3AsiakryhmaT", Id::TUIR3AsiakryhmaT, F::B),
    Sep(4, 3),
    Win(4, 3, "Asiakasry&hmän tuoteryhmämyynti", "MenuPAsryhmaTuoteryhmaClick", 2, "TUIR3AsiakryhmaR",
        Id::TUIR3AsiakryhmaR, F::B),
    Sep(3, 2),
    Win(3, 2, "&Maksukäyttäytyminen", "MenuPAMakskaytClick", 2, "TUIR3Asiakmakayt", Id::TUIR3Asiakmakayt, F::A).Flag(1),
    Sep(3, 2).Hidden(),
    Win(5, 2, "&Vapaamuotoinen", "MenuPAAsvapaaClick", 2, "TUIR3Asiakvapaa", Id::TUIR3Asiakvapaa, F::C,
        "Asiakas vapaaraportti"),
    Sep(3, 1),
    Sub(3, 1, "Myyj&ä", "MenuPMyyja"),
    Win(3, 2, "&Myyjän myynti", "MenuPYMyyjmyynClick", 2, "TUIR3Myyjamyynti", Id::TUIR3Myyjamyynti, F::C,
        "Myyjän myynti"),
    Sep(3, 2),
    Win(3, 2, "&Provisiolaskenta", "MenuPYProvlaskClick", 2, "TUIR3Myyjaprov", Id::TUIR3Myyjaprov, F::C,
        "Provisiolaskenta"),
    Sep(3, 2),
    Win(3, 2, "Myyjän &asiakkaat", "MenuPYMyyjasiakClick", 2, "TUIR3Myyjaasiakas", Id::TUIR3Myyjaasiakas, F::D,
        "Myyjän asiakkaat"),
    Win(3, 2, "Myyjän &laskut", "MenuPYMyyjlaskuClick", 2, "TUIR3Myyjalasku", Id::TUIR3Myyjalasku, F::C,
        "Myyjän laskut"),
    Win(3, 2, "Myyjän &tilauskanta", "MenuPYMyyjtilkanClick", 2, "TUIR3Myyjatilkan", Id::TUIR3Myyjatilkan, F::D,
        "Myyjän tilauskanta : "),
    Win(3, 2, "Myyjän t&uotteet", "MenuPYMyyjtuotClick", 2, "TUIR3Myyjatuote", Id::TUIR3Myyjatuote, F::C,
        "Myyjän tuotteet"),
    Sep(3, 2).Hidden(),
    Win(3, 2, "&Vapaamuotoinen", "MenuPYMyyjvapaaClick", 2, "TUIR3Myyjavapaa", Id::TUIR3Myyjavapaa, F::C,
        "Myyjän vapaamuotoinen"),
    Sep(4, 1),
    Sub(4, 1, "T&oimittaja", "MenuPToimittaja"),
    Win(4, 2, "Toimittajalta &ostot", "MenuPOOstotClick", 2, "TUIR3Toimosto", Id::TUIR3Toimosto, F::C,
        "Ostot toimittajalta alkaen "),
    Sep(4, 2).Hidden(),
    Win(4, 2, "Toimittajan t&uotteet", "MenuPOTuotteetClick", 2, "TUIR3Toimtuote", Id::TUIR3Toimtuote, F::C,
        "Toimittajan tuotteet : "),
    Win(4, 2, "Toimittajan &avoimet toimitukset", "MenuPOTilkanClick", 2, "TUIR3Toimtilkan", Id::TUIR3Toimtilkan, F::C,
        "Toimittajan avoimet toimitukset : "),
    Sep(4, 1),
    Sub(4, 1, "Ta&rjous", "MenuPTarjous"),
    Win(4, 2, "&Avoimet tarjoukset", "MenuPRAvoimetTarjClick", 2, "TUIR3TarjousAvoimet", Id::TUIR3TarjousAvoimet, F::A),

    // Ohje
    Menu(5, "O&hje", "MenuH"),
    Own(5, 1, "Orvel Professional Ohje", "MenuHOhjeClick").Shortcut("F1").Image(7),
    Sep(5, 1),
    Own(5, 1, "Tietoja Devedivaz", "MenuHTietojaClick"),
});

// A null name makes a separator, and its other fields are not read. The handler must be spelled as
// in kRows, because the button finds its menu item by that name; "MenuOUusiostoClick" leads to the
// item MenuOUusiosto. TBKassamyyn has no handler and is hidden, so it is never linked. The caption
// has to fit under the image, while the hint can be longer, as in "Uusi osto" and "Uusi
// ostotilaus".
constexpr auto kButtons = std::to_array<ToolbarButton>({
    {"TBLopeta", "Lopeta", "Lopeta", 0, "MenuTLopetaClick"},
    {nullptr, nullptr, nullptr, -1, nullptr},
    {"TBUusitil", "Uusi myynti", "Uusi myyntitilaus", 1, "MenuMUusiClick"},
    {"TBUusiosto", "Uusi osto", "Uusi ostotilaus", 8, "MenuOUusiostoClick"},
    {"TBKassamyyn", "Kassamyynti", "Kassamyynti", 9, nullptr, true},
    {nullptr, nullptr, nullptr, -1, nullptr},
    {"TBTuotteet", "Tuotteet", "Tuotteet", 2, "MenuVTuotteetClick"},
    {"TBAsiakkaat", "Asiakkaat", "Asiakkaat", 3, "MenuAAsiakasClick"},
    {"TBMyyjat", "Myyjät", "Myyjät", 4, "MenuNMyynhenkClick"},
    {nullptr, nullptr, nullptr, -1, nullptr},
    {"TBMyynsaat", "Myyntisaat.", "Myyntisaatavat", 5, "MenuRMyynsaatClick"},
    {nullptr, nullptr, nullptr, -1, nullptr},
    {"TBSulje", "Sulje ikk.", "Sulje ikkunat", 6, "MenuTSuljeClick"},
    {nullptr, nullptr, nullptr, -1, nullptr},
    {"TBOhjeet", "Ohjeet", "Ohjeet", 7, "MenuHOhjeClick"},
});

// One pass is enough because a menu precedes its rows. Row 0, MenuTiedosto, gets parent -1 and
// sets open[0] to 0, so rows 1 to 6 at depth 1 get parent 0. Row 7, MenuAsetukset, then sets
// open[0] to 7, and the depth 1 rows after it belong there.
std::vector<int> ComputeParents() {
    std::vector<int> parents(kRows.size(), -1);
    // Four entries allow menus at depths 0 to 3 and rows down to depth 4. The table goes no deeper
    // than 3; a submenu at depth 4 would need a larger array.
    std::array<int, 4> open{-1, -1, -1, -1}; // the last menu or submenu seen at each depth
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        const MenuRow& row = kRows[i];
        parents[i] = row.depth > 0 ? open[static_cast<std::size_t>(row.depth - 1)] : -1;
        // Deeper entries are not cleared when a new menu begins, so open[1] still names the last
        // submenu of the previous menu. A row of depth 2 must therefore follow a submenu of its
        // own menu, or it would be attached to the old one.
        if (row.kind == MenuRowKind::Menu || row.kind == MenuRowKind::Submenu)
            open[static_cast<std::size_t>(row.depth)] = static_cast<int>(i);
    }
    return parents;
}

} // namespace

// The span refers to a constant static array, so it and pointers to its rows stay valid while the
// program runs. A row's position in it is the index that MenuRowParent expects.
std::span<const MenuRow> MainMenuRows() {
    return kRows;
}

// Expects the full handler name with its "Click" ending and compares it exactly, including case.
// The argument must not be null, because strcmp reads it. Menus, submenus and separators have no
// handler and are passed over.
const MenuRow* FindMenuRow(const char* handler) {
    for (const MenuRow& row : kRows)
        if (row.handler != nullptr && std::strcmp(row.handler, handler) == 0)
            return &row;
    return nullptr;
}

int MenuRowParent(int index) {
    // Computed on the first call and then kept, which is enough because the table never changes.
    // BuildLevel asks for parents in a nested loop over the rows, so a fresh computation each time
    // would be costly.
    static const std::vector<int> parents = ComputeParents();
    // -1 stands both for a top-level row and for an index outside the table, so a caller that must
    // tell them apart has to check the index itself.
    return index >= 0 && index < static_cast<int>(parents.size()) ? parents[static_cast<std::size_t>(index)] : -1;
}

// Items are named by their handler and other rows by their name field: "MenuTLopetaClick" gives
// "MenuTLopeta". A handler without the ending is used whole, and a row with neither gives an empty
// string.
QString MenuRowObjectName(const MenuRow& row) {
    if (row.kind == MenuRowKind::Item && row.handler != nullptr) {
        QString name = QString::fromLatin1(row.handler);
        if (name.endsWith(QLatin1String("Click")))
            name.chop(5);
        return name;
    }
    return row.name != nullptr ? QString::fromLatin1(row.name) : QString();
}

// Separators are part of the span, in display order, so a caller must test name for null before
// using an entry as a button.
std::span<const ToolbarButton> ToolbarButtons() {
    return kButtons;
}

} // namespace orvel
