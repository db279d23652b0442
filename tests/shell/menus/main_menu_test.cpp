#include "tests/shell/startup/startup_fixture.h"

#include "core/helper_errors.h"
#include "core/message_catalogue.h"
#include "data/frames/database.h"
#include "platform/store/store_error.h"
#include "shell/menus/main_menu_table.h"
#include "shell/menus/menu_commands.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"

#include <QAction>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QToolBar>

#include <functional>
#include <set>
#include <string>

namespace orvel {
namespace {

// One line of the menu bar as the user sees it, depth 0 for a menu of the bar.
// An item names its handler, a menu its objectName; "-" is a separator.
// Failure: the failure kind, '-' for none.
struct ExpectedRow {
    // The depth also fixes the parent: a row belongs to the nearest row above it with a smaller
    // depth, so moving a row in the table moves it to another menu.
    int depth;
    const char* caption;
    // For an item this is the action's objectName with "Click" added, so the action MenuTLopeta is
    // listed as MenuTLopetaClick. Separators and submenus have null here, and the test then skips
    // the command checks.
    const char* handler;
    // The highest user level that may run the command; smaller numbers have more rights. With 1
    // here, a user of level 2 or 3 is refused. Menus, separators and commands without a level
    // carry -1.
    int level;
    // The slot of the child window that the command opens. It is 0 for rows that have none, such
    // as separators and the commands that show a modal settings dialog.
    int windowId;
    char failure;
    // Compared to the last character, so the trailing blanks and colons in the table count. Null
    // stands for no title and is compared as an empty text.
    const char* title;
    // Hidden rows stay in the table, because the walk returns hidden actions too and the rows are
    // matched by position.
    bool hidden;
    // True only for a menu nested inside another one. A menu of the bar has false here, since its
    // depth of 0 already tells what it is.
    bool submenu;
};

// Every menu, left to right, each top to bottom.
const ExpectedRow kExpectedMenus[] = {
    {0, "&Tiedosto", "MenuTiedosto", -1, 0, '-', nullptr, false, false},
    {1, "&Kirjaudu", "MenuTLoginClick", -1, 0, 'M', nullptr, false, false},
    {1, "K&äyttäjät", "MenuTKayttajatClick", 0, 1, 'A', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Sulje ikkunat", "MenuTSuljeClick", -1, 0, '-', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Lopeta", "MenuTLopetaClick", -1, 0, '-', nullptr, false, false},
    {0, "As&etukset", "MenuAsetukset", -1, 0, '-', nullptr, false, false},
    {1, "&Yritystiedot...", "MenuEYritysClick", 1, 0, 'M', nullptr, false, false},
    {1, "&Vakiotekijät...", "MenuEVakiotClick", 1, 0, 'M', nullptr, false, false},
    {1, "&Toimintaehdot...", "MenuEToiminehtoClick", 2, 0, 'M', nullptr, false, false},
    {1, "T&ulostukset...", "MenuETulostusClick", 2, 0, 'M', nullptr, false, false},
    {1, "T&ekstit...", "MenuETekstitClick", 1, 0, 'M', nullptr, false, false},
    {1, "To&sitesarjat...", "MenuETossarjClick", 1, 0, 'M', nullptr, false, false},
    {1, "P&akolliset kentät...", "MenuEPakkentClick", 0, 0, 'M', nullptr, false, false},
    {1, "&Hakemistot...", "MenuEHakemClick", 0, 0, 'M', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Maksuehdot", "MenuEMaksehtoClick", 2, 3, 'A', nullptr, false, false},
    {1, "T&oimitustavat", "MenuEToimtapaClick", 2, 4, 'A', nullptr, false, false},
    {1, "To&imitusehdot", "MenuEToimehtoClick", 2, 5, 'A', nullptr, false, false},
    {1, "Valuuttaku&rssit", "MenuEValuuttaClick", 2, 8, 'A', nullptr, false, false},
    {1, "Tili&kartta", "MenuETilikartClick", 1, 7, 'A', nullptr, false, false},
    {1, "Alvkoo&dit", "MenuEAlvkoodiClick", 0, 6, 'A', nullptr, false, false},
    {1, "&Numerosarjat", "MenuENumesarjClick", 1, 2, 'A', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Alv-prosenttien muutos", "MenuEAlvkorotusClick", 0, 113, 'A', nullptr, false, false},
    {0, "&Myynti", "PaaMyynti", -1, 0, '-', nullptr, false, false},
    {1, "&Uusi tilaus", "MenuMUusiClick", 2, 9, 'E', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Toimitus", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Lähetys", "MenuMLahetysClick", 3, 10, 'C', "Lähetyslupa", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "L&askutuslupa", "MenuMLasklupaClick", 3, 11, 'C', "Laskutuslupa", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Jälkitoimitus", "MenuMJalktoimClick", 3, 12, 'C', "Jälkitoimitus", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Laskutus", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Laskutus", "MenuMLaskuClick", 2, 13, 'C', "Laskutus", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Kausilaskutus", "MenuMKauslaskClick", 1, 14, 'C', "Kausilaskutus", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Näytteet", "MenuMNaytteetClick", 2, 16, 'C', "Näytteet", false, false},
    {1, "Kä&sitellyt", "MenuMKasteltyClick", 2, 18, 'C', "Käsitelty", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Korot", "MenuMKorotClick", 1, 19, 'C', "Korot", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "T&arjous", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Uusi tarjous", "MenuMTarjuusiClick", 2, 94, 'A', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Avoimet tarjoukset", "MenuMTarjavoinClick", 2, 95, 'A', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Käsitellyt tarjoukset", "MenuMTarjkastClick", 2, 96, 'A', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Tarjouspohjat", "MenuMTarpohjaClick", 2, 108, 'A', nullptr, false, false},
    {0, "&Reskontra", "PaaMyynresk", -1, 0, '-', nullptr, false, false},
    {1, "&Myyntisaatavat", "MenuRMyynsaatClick", 1, 20, 'C', "Myyntisaatavat", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "Myyntilaskun &suoritus", "MenuRSuoritusClick", 1, 21, 'C', "Myyntisuoritus", false, false},
    {1, "M&aksetut myyntilaskut", "MenuRMaksetutClick", 1, 22, 'C', "Maksetut", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Kirjanpitotulosteet", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Myyntilaskuluettelo", "MenuRMyynlaskClick", 1, 24, 'B', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "M&aksusuoritusluettelo", "MenuRMakssuorClick", 1, 25, 'B', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "Myyntisaatavat &per", "MenuRMyynsaatperClick", 1, 77, 'C', "Myyntisaatavat per", false, false},
    {2, "M&yyntireskontralista", "MenuRMyynreskClick", -1, 0, '-', nullptr, true, false},
    {1, "Factoring-aineisto", "MenuRFactoringClick", 1, 109, 'C', "Factoring aineisto ", false, false},
    {0, "&Varasto", "PaaVarasto", -1, 0, '-', nullptr, false, false},
    {1, "&Tuotteet", "MenuVTuotteetClick", 3, 27, 'C', "Tuotteet", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Hinnoittelu", "MenuVHinnoitClick", 1, 28, 'C', "Hinnoittelu", false, false},
    {1, "&Arvojen asetus", "MenuVArvasetusClick", 1, 29, 'C', "Hinta-asetus", false, false},
    {1, "Tuotteet &Excel taulusta", "MenuVExcelClick", 2, 97, 'A', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Reseptit", "MenuVReseptitClick", 2, 30, 'C', "Reseptit", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Ylläpito", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Tilauslista", "MenuVTilalistClick", 3, 32, 'C', "Tilauslista", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Saapumislista", "MenuVSaaplistClick", 4, 33, 'C', "Saapumislista", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Hinnoittelematta", "MenuVSapeihinClick", 3, 34, 'C', "Saapumiset ei hintaa", false, false},
    {1, "&Inventario", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Inventariolistat", "MenuVInvlistClick", 4, 35, 'C', "Inventarioon", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "I&nventoitu", "MenuVInvtulosClick", 4, 36, 'C', "Inventoitu", false, false},
    {1, "&Varastoarvo", "MenuVVaraarvoClick", 2, 31, 'C', "Varastoarvo", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Kierrätysmaksut", "MenuVKiermaksuClick", 2, 101, 'C', "Kierrätysmaksut", false, false},
    {0, "&Asiakkaat", "PaaAsiakas", -1, 0, '-', nullptr, false, false},
    {1, "&Asiakkaat", "MenuAAsiakasClick", 2, 37, 'A', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "Asia&kasryhmät", "MenuAAsiaryhmClick", 2, 39, 'A', nullptr, false, false},
    {1, "&Myyntipiirit", "MenuAMyynpiiriClick", 2, 107, 'A', nullptr, false, false},
    {0, "He&nkilöt", "PaaHenkilo", -1, 0, '-', nullptr, false, false},
    {1, "&Henkilökunta", "MenuNMyynhenkClick", 2, 41, 'A', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Tittelit", "MenuNTittelitClick", 2, 106, 'A', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Postitustarrat", "MenuNPosttarrClick", 2, 38, 'A', nullptr, false, false},
    {1, "&Postituslistat", "MenuNPostlistaClick", 2, 40, 'A', nullptr, false, false},
    {0, "&Ostotilaus", "MenuOstotil", -1, 0, '-', nullptr, false, false},
    {1, "&Uusi ostotilaus", "MenuOUusiostoClick", 2, 80, 'B', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Odottaa toimitusta", "MenuOOdotaClick", 2, 81, 'C', "Odota toimitusta", false, false},
    {1, "&Jälkitoimituksessa", "MenuOJalktoimClick", 2, 82, 'C', "Jälkitoimitus", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "O&dottaa laskua", "MenuOLaskuClick", 2, 83, 'C', "Laskua odottavat", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Käsitellyt", "MenuOKasteltyClick", 2, 84, 'C', "Käsitellyt", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Avaa verkkolasku", "MenuOAvaaverlaskuClick", -1, 0, 'M', nullptr, false, false},
    {0, "O&storeskontra", "MenuOstores", -1, 0, '-', nullptr, false, false},
    {1, "&Ostovelat", "MenuSOstovelkClick", 1, 85, 'C', "Ostovelat", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "O&stolaskun suoritus", "MenuSOstosuorClick", 1, 86, 'C', "Ostolaskun suoritus", false, false},
    {1, "&Maksetut ostolaskut", "MenuSOstomaksClick", 1, 87, 'C', "Maksetut ostolaskut", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Kirjanpitotulosteet", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "Os&tolaskuluettelo", "MenuSOstolaskClick", 1, 88, 'C', "Ostolaskuluettelo", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "S&uoritusluettelo", "MenuSSuorluetClick", 1, 89, 'C', "Ostosuoritusluettelo", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "Ostovelat &per", "MenuSOstovelperClick", 1, 93, 'C', "Ostovelat per", false, false},
    {0, "&To&imittajat", "MenuToimit", -1, 0, '-', nullptr, false, false},
    {1, "&Toimittajat", "MenuIToimitClick", 2, 91, 'B', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&T&oimittajaryhmät", "MenuIToimryhmClick", 2, 92, 'C', "Toimittaja ryhmät", false, false},
    {0, "Ra&portit", "PaaRaportti", -1, 0, '-', nullptr, false, false},
    {1, "&Myynti", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Vuosimyynti", "MenuPMVuosimyyntiClick", 2, 43, 'C', "Vuosimyynti", false, false},
    {2, "V&uosineljänneksittäin", "MenuPMVuosineljClick", 2, 44, 'C', "Vuosineljännes", true, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Laskutusraportti", "MenuPMMyyntilaskutusClick", 2, 45, 'C', "Laskutusraportti : ", false, false},
    {2, "&Myyntiraportti", "MenuPMMyyntitilausClick", 2, 46, 'C', "Myyntiraportti : ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Tilauskanta", nullptr, -1, 0, '-', nullptr, false, true},
    {3, "&Tilauksittain", "MenuPMTilkanTilausClick", 2, 47, 'D', "Tilauskanta tilauksittain : ", false, false},
    {3, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {3, "T&uottettain", "MenuPMTilkanTuoteClick", 2, 48, 'D', "Tilauskanta tuotteittain : ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "Tilausten t&oimituspainot", "MenuPMTilpainoClick", 2, 117, 'C', "Myyntitilausten toimituspainot", false,
     false},
    {2, "Til&auskohtainen", "MenuPMTilkohtClick", 2, 49, 'C', "Tilauskohtainen", true, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Kierrätysmaksut", "MenuPMKiermaksuClick", 2, 105, 'C', "Kierrätysmaksut : ", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Tuote", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Tuotemyynti", "MenuPTTuotemyynClick", 2, 50, 'C', "Tuotteen myynti 12 kk alv 0 % alkaen päivästä ", false,
     false},
    {2, "&Paras tuote", "MenuPTParastuoteClick", 2, 51, 'C', "Paras tuote ", false, false},
    {2, "&Epäkurantiti", "MenuPTEpakuranClick", 2, 52, 'C', "Epäkurantit tuotteet ", true, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "T&uotteen tilauskanta", "MenuPTTilkanClick", 2, 53, 'C', "Tuotteen tilauskanta ", false, false},
    {2, "T&uotteen  tilausvertailu", "MenuPTTilverClick", 2, 54, 'C', "Tuotteen tilausvertailu ", false, false},
    {2, "Tuotteen o&stohistoria", "MenuPTOstohisClick", 2, 55, 'C', "Tuotteen ostohistoria ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "Tuotteen &asiakkaat", "MenuPTTuotasiakClick", 2, 56, 'C', "Tuotteen asiakkaat ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Ryhmäkohtainen", "MenuPTRyhmamyynClick", 2, 57, 'C', "Tuoteryhmän vuosimyynti alv 0 % ", false, false},
    {2, "R&yhmän tuotekohtainen", "MenuPTRyhtuoteClick", 2, 58, 'C', "Tuoteryhmän tuotteiden myynti", false, false},
    {2, "Ryh&män tilauskanta", "MenuPTRyhmaTilauskantaClick", 2, 116, 'C', "Tuotteen tilauskanta ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, true, false},
    {2, "&Vapaamuotoinen", "MenuPTVaapaClick", 2, 59, 'C', "Tuotteet vapaaraportti", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "&Asiakas", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Asiakas myynti", "MenuPAMyyntiClick", 2, 60, 'C', "Asiakkaan myynti", false, false},
    {2, "&Paras asiakas", "MenuPAParasasiakClick", 2, 61, 'C', "Paras asiakas : ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "Asiakkaan &laskut", "MenuPAAslaskutClick", 2, 62, 'C', "Asiakkaan laskut : ", false, false},
    {2, "Asiakkaan &tilauskanta", "MenuPAAstilkanClick", 2, 63, 'A', nullptr, false, false},
    {2, "Asiakkaan t&uotteet", "MenuPAAstuoteClick", 2, 64, 'A', nullptr, false, false},
    {2, "A&siakkaan tuoteryhmämyynti", "MenuPAsiakasTuoteryhmaClick", 2, 65, 'B', nullptr, false, false},
    {2, "Asiakas&ryhmän myynti", nullptr, -1, 0, '-', nullptr, false, true},
    {3, "Asia&kasryhmän tuotteet", "MenuPAsiaryhmTuoteClick", 2, 111, 'B', nullptr, false, false},
    {3, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {3, "Asiakasry&hmän tuoteryhmämyynti", "MenuPAsryhmaTuoteryhmaClick", 2, 66, 'B', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Maksukäyttäytyminen", "MenuPAMakskaytClick", 2, 67, 'A', nullptr, false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, true, false},
    {2, "&Vapaamuotoinen", "MenuPAAsvapaaClick", 2, 68, 'C', "Asiakas vapaaraportti", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "Myyj&ä", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Myyjän myynti", "MenuPYMyyjmyynClick", 2, 69, 'C', "Myyjän myynti", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "&Provisiolaskenta", "MenuPYProvlaskClick", 2, 42, 'C', "Provisiolaskenta", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {2, "Myyjän &asiakkaat", "MenuPYMyyjasiakClick", 2, 70, 'D', "Myyjän asiakkaat", false, false},
    {2, "Myyjän &laskut", "MenuPYMyyjlaskuClick", 2, 71, 'C', "Myyjän laskut", false, false},
    {2, "Myyjän &tilauskanta", "MenuPYMyyjtilkanClick", 2, 72, 'D', "Myyjän tilauskanta : ", false, false},
    {2, "Myyjän t&uotteet", "MenuPYMyyjtuotClick", 2, 73, 'C', "Myyjän tuotteet", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, true, false},
    {2, "&Vapaamuotoinen", "MenuPYMyyjvapaaClick", 2, 74, 'C', "Myyjän vapaamuotoinen", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "T&oimittaja", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "Toimittajalta &ostot", "MenuPOOstotClick", 2, 104, 'C', "Ostot toimittajalta alkaen ", false, false},
    {2, "-", nullptr, -1, 0, '-', nullptr, true, false},
    {2, "Toimittajan t&uotteet", "MenuPOTuotteetClick", 2, 102, 'C', "Toimittajan tuotteet : ", false, false},
    {2, "Toimittajan &avoimet toimitukset", "MenuPOTilkanClick", 2, 103, 'C',
     "Toimittajan avoimet toimitukset : ", false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "Ta&rjous", nullptr, -1, 0, '-', nullptr, false, true},
    {2, "&Avoimet tarjoukset", "MenuPRAvoimetTarjClick", 2, 112, 'A', nullptr, false, false},
    {0, "O&hje", "MenuH", -1, 0, '-', nullptr, false, false},
    {1, "Orvel Professional Ohje", "MenuHOhjeClick", -1, 0, '-', nullptr, false, false},
    {1, "-", nullptr, -1, 0, '-', nullptr, false, false},
    {1, "Tietoja Devedivaz", "MenuHTietojaClick", -1, 0, '-', nullptr, false, false},
};

// One action of the tool bar, compared field by field with the live button at the same position.
struct ExpectedButton {
    const char* name; // null: a separator
    const char* caption;
    const char* hint;
    // Written without the "Click" that ExpectedRow::handler carries: TBLopeta names MenuTLopeta,
    // not MenuTLopetaClick.
    const char* item; // the menu item the button runs; null for none
    bool hidden;
};

// Separators take a place of their own here, because the tool bar returns them as actions and the
// test compares by index.
const ExpectedButton kExpectedToolbar[] = {
    {"TBLopeta", "Lopeta", "Lopeta", "MenuTLopeta", false},
    {nullptr, nullptr, nullptr, nullptr, false},
    {"TBUusitil", "Uusi myynti", "Uusi myyntitilaus", "MenuMUusi", false},
    {"TBUusiosto", "Uusi osto", "Uusi ostotilaus", "MenuOUusiosto", false},
    {"TBKassamyyn", "Kassamyynti", "Kassamyynti", nullptr, true},
    {nullptr, nullptr, nullptr, nullptr, false},
    {"TBTuotteet", "Tuotteet", "Tuotteet", "MenuVTuotteet", false},
    {"TBAsiakkaat", "Asiakkaat", "Asiakkaat", "MenuAAsiakas", false},
    {"TBMyyjat", "Myyjät", "Myyjät", "MenuNMyynhenk", false},
    {nullptr, nullptr, nullptr, nullptr, false},
    {"TBMyynsaat", "Myyntisaat.", "Myyntisaatavat", "MenuRMyynsaat", false},
    {nullptr, nullptr, nullptr, nullptr, false},
    {"TBSulje", "Sulje ikk.", "Sulje ikkunat", "MenuTSulje", false},
    {nullptr, nullptr, nullptr, nullptr, false},
    {"TBOhjeet", "Ohjeet", "Ohjeet", "MenuHOhje", false},
};

// A row of the live menu bar in the form that Walk writes it, with the fields that can be read
// from the actions alone. Level, slot and failure kind are looked up later by the handler's name.
struct SeenRow {
    int depth;
    QString caption;
    QString handler;
    bool hidden;
    bool submenu;
};

// Appends the rows depth first, each menu before its own items, which is the order of the expected
// table. The visible flag is read from the action itself, so an item of a menu that is not open
// still counts as visible.
void Walk(const QList<QAction*>& actions, int depth, std::vector<SeenRow>& out) {
    for (QAction* action : actions) {
        if (depth == 0) {
            // At depth 0 each action is taken to be a menu, and its menu is used without a null
            // test. A plain action or a separator placed directly on the bar would need a branch
            // of its own here.
            QMenu* menu = action->menu();
            // The menu's objectName goes into the handler field, since a menu of the bar has no
            // command. The submenu flag stays false to match the table.
            out.push_back({0, menu->title(), menu->objectName(), !action->isVisible(), false});
            Walk(menu->actions(), 1, out);
        } else if (action->isSeparator()) {
            // Separators are recorded as "-" and with their hidden flag, since some of them are
            // hidden together with the item they set apart.
            out.push_back({depth, QStringLiteral("-"), QString(), !action->isVisible(), false});
        } else if (QMenu* submenu = action->menu()) {
            // The handler is left empty, as the table gives no name for nested menus. The
            // submenu's row must be written before the recursion, or its items would come ahead of
            // it.
            out.push_back({depth, submenu->title(), QString(), !action->isVisible(), true});
            Walk(submenu->actions(), depth + 1, out);
        } else {
            // The "Click" is added so that the text can be compared with the table and passed to
            // FindMenuRow in the same form.
            out.push_back(
                {depth, action->text(), action->objectName() + QStringLiteral("Click"), !action->isVisible(), false});
        }
    }
}

// Turns the kind into the letter used in the expected table, so that a mismatch prints as a
// readable character.
char FailureLetter(FailureKind kind) {
    switch (kind) {
    case FailureKind::A:
        return 'A';
    case FailureKind::B:
        return 'B';
    case FailureKind::C:
        return 'C';
    case FailureKind::D:
        return 'D';
    case FailureKind::E:
        return 'E';
    case FailureKind::M:
        return 'M';
    case FailureKind::None:
        return '-';
    }
    // Reached only by a value that has no case above. No expected row uses '?', so a new kind
    // without a letter fails the comparison instead of passing unseen.
    return '?';
}

// A window that every menu command can open: it has each constructor and step
// the commands use. Every step is recorded, and `hook` may make one throw.
class ProbeWindow : public QWidget {
public:
    // Static, because the command constructs the window itself and a test has no object to set up
    // beforehand. It gets the same text that is logged, for example "ShowState 20".
    static inline std::function<void(const std::string& step)> hook;
    // One log for all probe windows in the order of the calls. A test that opens several windows
    // clears it in between to see each command alone.
    static inline std::vector<std::string> calls;
    // Counts constructions that were started, including those where the hook threw inside the
    // constructor.
    static inline int constructed = 0;
    // A QPointer, so it turns null by itself when the window is destroyed. That is how a test sees
    // that a failed window is really gone, and why Reset need not touch it.
    static inline QPointer<QWidget> last; // the window made last

    // Qt::Window makes the probe a top-level window even though it has an owner; without the flag
    // it would be drawn inside the owner and isWindow() would be false. Each constructor logs a
    // different text, so the log shows which one the command chose.
    explicit ProbeWindow(QWidget* owner) : QWidget(owner, Qt::Window) { Made("construct"); }
    // The database pointer is not used; the text "construct db1" only records that this overload
    // was taken.
    ProbeWindow(QWidget* owner, TVEK1Database*) : QWidget(owner, Qt::Window) { Made("construct db1"); }
    // The flag is part of the log, so a command that passes 0 gives "construct flag 0" and one
    // that passes 1 gives "construct flag 1".
    ProbeWindow(QWidget* owner, int flag) : QWidget(owner, Qt::Window) {
        Made("construct flag " + std::to_string(flag));
    }
    // Caption and state are both logged: the new sales order gives "construct Uusi tilaus 0".
    ProbeWindow(QWidget* owner, const QString& caption, int state) : QWidget(owner, Qt::Window) {
        Made("construct " + caption.toStdString() + " " + std::to_string(state));
    }
    // Only the caption is logged, as in "construct offer Tarjous"; the two numbers are accepted
    // but not checked. The last parameter takes nothing but a null pointer constant.
    ProbeWindow(QWidget* owner, const QString& caption, int, int, std::nullptr_t) : QWidget(owner, Qt::Window) {
        Made("construct offer " + caption.toStdString());
    }

    void OpenSorted() { Step("OpenSorted"); }
    void OpenTable() { Step("OpenTable"); }
    // The index name is logged with the step, so opening a list in the wrong order shows up as a
    // different text.
    void OpenTableWithIndex(const QString& index) { Step("OpenTableWithIndex " + index.toStdString()); }
    void ShowState(int state) { Step("ShowState " + std::to_string(state)); }
    // A call without an argument is logged as "UpdateTotal 1" and cannot be told from an explicit
    // 1. The purchase payments command is expected to pass 0.
    void UpdateTotal(int redraw = 1) { Step("UpdateTotal " + std::to_string(redraw)); }
    void LoadList() { Step("LoadList"); }
    // The fixed 12.5 is looked for later in ViewMyynsaat, which shows that the command passes the
    // sum on to the field. It fits the spin box's default range and two decimals, so it comes back
    // unchanged.
    double SumInvoices() {
        Step("SumInvoices");
        return 12.5;
    }
    // Returns what the test has set: with 0 the window stays open, with 1 the command treats the
    // calculation as cancelled and destroys the window.
    int CalculateValues() {
        Step("CalculateValues");
        return calculationResult;
    }
    // The sender is ignored; only the fact and the moment of the call are logged.
    void EditKasittelijaEnter(QObject*) { Step("EditKasittelijaEnter"); }

    // Built before the constructor's body runs, so it exists even when the hook throws from there.
    // As a child of the window it is deleted by Qt in that case too.
    QDoubleSpinBox* ViewMyynsaat = new QDoubleSpinBox(this);
    // Set from outside by the new order commands; the probe itself never changes it, so a test may
    // clear it and watch whether a later choice sets it again.
    bool OpenedFromMenu = false;
    // Static for the same reason as the hook: it has to be in place before the command makes or
    // reuses a window.
    static inline int calculationResult = 0;

    // Called before and after each test. The hook may hold references to a test's local values, so
    // it must not live on into the next test.
    static void Reset() {
        hook = nullptr;
        calls.clear();
        constructed = 0;
        calculationResult = 0;
    }

private:
    // The count and the pointer are set before Step, because the hook may throw there. In the
    // other order a window that fails in its constructor would be missing from the count, and
    // `last` would still refer to an earlier one.
    void Made(const std::string& call) {
        ++constructed;
        last = this;
        Step(call);
    }
    // Logs first and calls the hook afterwards, so a step that throws still appears in the log as
    // the last one reached.
    void Step(const std::string& step) {
        calls.push_back(step);
        if (hook)
            hook(step);
    }
};

// A settings or e-invoice dialog that closes at once with `result`.
class ProbeDialog : public QDialog {
public:
    // What exec returns. SetUp puts it back to Rejected, so a test that needs an accepted dialog
    // has to say so.
    static inline int result = QDialog::Rejected;
    // Stands for what the user does while the dialog is open, such as changing a setting. It may
    // also throw, and exec then ends without a result.
    static inline std::function<void()> onExec;
    // Static, so the log can still be read after the dialog is gone; the entry "destroyed" depends
    // on that.
    static inline std::vector<std::string> calls;

    // The three constructors log different texts, as in ProbeWindow, so a test sees which
    // arguments the command passed.
    explicit ProbeDialog(QWidget* owner) : QDialog(owner) { calls.push_back("construct"); }
    ProbeDialog(QWidget* owner, int flag) : QDialog(owner) {
        calls.push_back("construct flag " + std::to_string(flag));
    }
    // The mask is the file pattern for received invoices, logged in full so that the directory can
    // be checked as well.
    ProbeDialog(QWidget* owner, const QString& mask) : QDialog(owner) {
        calls.push_back("construct " + mask.toStdString());
    }
    // The entry proves that the command freed the dialog. It is also written when an exception
    // from exec unwinds through the command.
    ~ProbeDialog() override { calls.push_back("destroyed"); }

    // Replaces the modal loop of QDialog, so the command gets its result at once and the test
    // never waits for input.
    int exec() override {
        calls.push_back("exec");
        if (onExec)
            onExec();
        return result;
    }
    // Expected in the log only after an accepted exec, and before "destroyed", since it is called
    // on the living dialog.
    void OpenInvoice() { calls.push_back("OpenInvoice"); }
};

// A register list that lacks the OpenSorted its command needs.
class UnsortedList : public QWidget {
public:
    // It can be constructed with an owner and a number, as some register lists are, but it has
    // none of the steps that ProbeWindow offers.
    UnsortedList(QWidget* owner, int) : QWidget(owner) {}
};

// Starts the program's main window for each test and keeps account of what the test registers. The
// registrations belong to the program and not to the window, so each one has to be taken back.
class MainMenuTest : public test::StartupFixture {
protected:
    // The probes are reset before the start, so nothing left in them can act while the main window
    // is built.
    void SetUp() override {
        ProbeWindow::Reset();
        ProbeDialog::result = QDialog::Rejected;
        ProbeDialog::onExec = nullptr;
        ProbeDialog::calls.clear();
        ASSERT_TRUE(Start().StartupOk);
        window->show();
        // Lets events queued during the start and the first show run now, so that they do not mix
        // with the events of the test.
        QCoreApplication::processEvents();
        // Boxes recorded during the start are dropped; the tests compare the whole list of texts
        // and would otherwise count them.
        presenter.clear();
    }
    void TearDown() override {
        // The main window goes first, while the windows its commands refer to are still
        // registered.
        window.reset();
        // A registration left behind would enable its item in the next test, and the test that
        // expects commands without windows to be disabled would then fail depending on the order
        // of the run.
        for (int id : registeredWindows)
            UnregisterMenuWindow(id);
        for (const QString& name : registeredDialogs)
            UnregisterMenuDialog(name);
        ProbeWindow::Reset();
    }

    // Makes the probe the window behind a slot. An ASSERT in a helper returns only from the
    // helper, so the calling test goes on after a failure here.
    void RegisterProbe(int windowId) {
        ASSERT_TRUE(RegisterMenuWindow<ProbeWindow>(windowId));
        // A set, because a test may register the same slot several times, while TearDown needs to
        // remove it only once.
        registeredWindows.insert(windowId);
        // Brings the enabled state of the items up to date. Without it the item would stay
        // disabled, and trigger() does nothing on a disabled action.
        window->RefreshMenuCommands();
    }
    // Dialogs are registered by class name instead of a slot number, since they are shown modally
    // and keep no slot.
    void RegisterDialog(const char* className) {
        ASSERT_TRUE(RegisterMenuDialog<ProbeDialog>(QString::fromLatin1(className)));
        registeredDialogs.insert(QString::fromLatin1(className));
        window->RefreshMenuCommands();
    }
    // Finds an action by its objectName, which is the handler's name without "Click":
    // Item("MenuTSulje") belongs to MenuTSuljeClick.
    QAction* Item(const char* name) { return window->findChild<QAction*>(QString::fromLatin1(name)); }
    // Changes the level of the user in the running session, so the next command is already checked
    // against it. A larger number means fewer rights.
    void SetUserLevel(int level) { GetSession()->User->Level = static_cast<std::int16_t>(level); }
    // Fills both halves of the second account only. That one complete pair is enough for the
    // document commands to run.
    static void ConfigureBankAccount() {
        Settings().BankBic2 = QStringLiteral("OKOYFIHH");
        Settings().BankIban2 = QStringLiteral("FI4950009420028730");
    }

    std::set<int> registeredWindows;
    std::set<QString> registeredDialogs;
};

// The menu bar walked as the user sees it: every caption in order, separators,
// submenus and hidden items; for every item its handler, required level, slot
// and failure kind with its title.
TEST_F(MainMenuTest, EveryMenuItemMatchesTheMenuTables) {
    // The live rows are collected first and compared afterwards, so a difference is reported with
    // its line in the table.
    std::vector<SeenRow> seen;
    Walk(window->MainMenu->actions(), 0, seen);
    const std::size_t expectedCount = std::size(kExpectedMenus);
    // Stops at a different count, because the loop indexes both lists with the same number.
    ASSERT_EQ(seen.size(), expectedCount);
    for (std::size_t i = 0; i < expectedCount; ++i) {
        const ExpectedRow& expected = kExpectedMenus[i];
        const SeenRow& row = seen[i];
        SCOPED_TRACE(testing::Message() << "line " << i << " " << expected.caption);
        EXPECT_EQ(row.depth, expected.depth);
        // Captions are read as UTF-8 because of letters such as ä, while handler names are plain
        // ASCII.
        EXPECT_EQ(row.caption, QString::fromUtf8(expected.caption));
        EXPECT_EQ(row.hidden, expected.hidden);
        EXPECT_EQ(row.submenu, expected.submenu);
        // A menu of the bar has a name but no command, so the lookup below is skipped for it.
        if (expected.depth == 0) {
            EXPECT_EQ(row.handler, QString::fromLatin1(expected.handler)); // the menu's name
            continue;
        }
        // Separators and submenus end here; their caption, depth and flags have been checked
        // above.
        if (expected.handler == nullptr)
            continue;
        EXPECT_EQ(row.handler, QString::fromLatin1(expected.handler));
        const MenuRow* command = FindMenuRow(expected.handler);
        // Stops the test before the pointer is used when the live item has no row in the program's
        // command table.
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->requiredLevel, expected.level);
        EXPECT_EQ(command->windowId, expected.windowId);
        EXPECT_EQ(FailureLetter(command->failure), expected.failure);
        // Null and an empty text count as the same title, so the two tables need not agree on how
        // they write "none".
        EXPECT_EQ(QString::fromUtf8(command->failureTitle ? command->failureTitle : ""),
                  QString::fromUtf8(expected.title ? expected.title : ""));
    }
    // Shortcuts and the help item's picture.
    EXPECT_EQ(Item("MenuTLopeta")->shortcut(), QKeySequence(Qt::ALT | Qt::Key_F4));
    EXPECT_EQ(Item("MenuHOhje")->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_FALSE(Item("MenuHOhje")->icon().isNull());
}

// Left to right: names, captions, hints, pictures, hidden buttons and the
// menu item each button runs.
TEST_F(MainMenuTest, EveryToolbarButtonMatchesTheToolbarTable) {
    const QList<QAction*> buttons = window->TyokaluRivi->actions();
    // The count includes the separators and the hidden button, and guards the indexing in the
    // loop.
    ASSERT_EQ(buttons.size(), static_cast<qsizetype>(std::size(kExpectedToolbar)));
    for (qsizetype i = 0; i < buttons.size(); ++i) {
        const ExpectedButton& expected = kExpectedToolbar[i];
        QAction* button = buttons[i];
        SCOPED_TRACE(testing::Message() << "button " << i);
        // A separator has no name, text or picture to compare, so its kind is all that is checked.
        if (expected.name == nullptr) {
            EXPECT_TRUE(button->isSeparator());
            continue;
        }
        EXPECT_EQ(button->objectName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(button->text(), QString::fromUtf8(expected.caption));
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(expected.hint));
        EXPECT_EQ(!button->isVisible(), expected.hidden);
        EXPECT_FALSE(button->icon().isNull());
        // The property holds the item's name without "Click". For the hidden TBKassamyyn, which
        // has no item, it must be empty.
        EXPECT_EQ(button->property("menuHandler").toString(),
                  expected.item ? QString::fromLatin1(expected.item) : QString());
    }
    // A button runs its item's command and is enabled as the item is.
    EXPECT_FALSE(window->TBAsiakkaat->isEnabled());
    // Registering the customer list is enough to enable the button, as the refresh covers the tool
    // bar along with the menu.
    RegisterProbe(ListWindowId::TUIL3Asiakas);
    EXPECT_TRUE(window->TBAsiakkaat->isEnabled());
    window->TBAsiakkaat->trigger();
    // Looking in the item's slot shows that the button ran the same command and did not open a
    // window of its own.
    EXPECT_NE(window->GetChildWindow(ListWindowId::TUIL3Asiakas), nullptr);
}

// An item is enabled only while something is registered for it. The test starts with no probe
// registered, tries registrations that must be refused, and then makes valid ones.
TEST_F(MainMenuTest, CommandsOfWindowsNotBuiltAreDisabled) {
    EXPECT_FALSE(Item("MenuEMaksehto")->isEnabled());
    EXPECT_FALSE(Item("MenuEYritys")->isEnabled());
    EXPECT_FALSE(Item("MenuEAlvkorotus")->isEnabled());
    // Closing windows and showing help need no registered window, so these items are enabled from
    // the start.
    EXPECT_TRUE(Item("MenuTSulje")->isEnabled());
    EXPECT_TRUE(Item("MenuHOhje")->isEnabled());

    // A class without a step its command needs is refused and stays disabled.
    EXPECT_FALSE(RegisterMenuWindow<UnsortedList>(ListWindowId::TUIL4Maksehto));
    // No command opens window 130 or the class "TUIX";
    EXPECT_FALSE(RegisterMenuWindow<ProbeWindow>(130));
    EXPECT_FALSE(RegisterMenuDialog<ProbeDialog>(QStringLiteral("TUIX")));
    // Refreshes by hand, because the refused registrations above did not go through the helpers.
    // Only then does the next check tell that nothing was registered.
    window->RefreshMenuCommands();
    EXPECT_FALSE(Item("MenuEMaksehto")->isEnabled());

    // A submenu whose every command is disabled is disabled too, until one is built.
    QAction* delivery = window->findChild<QMenu*>(QStringLiteral("MenuMToimitus"))->menuAction();
    EXPECT_FALSE(delivery->isEnabled());
    // One of the three commands in the delivery submenu is now available, and that is enough to
    // enable the whole submenu.
    RegisterProbe(ListWindowId::TLPxLahelupa);
    EXPECT_TRUE(delivery->isEnabled());

    // The same slot that refused UnsortedList accepts a complete class, so a refused registration
    // does not block the slot.
    RegisterProbe(ListWindowId::TUIL4Maksehto);
    RegisterProbe(ListWindowId::TUIE3Alvkorotus);
    RegisterDialog("TUIA4Yritys");
    EXPECT_TRUE(Item("MenuEMaksehto")->isEnabled());
    EXPECT_TRUE(Item("MenuEAlvkorotus")->isEnabled());
    EXPECT_TRUE(Item("MenuEYritys")->isEnabled());
}

// A warehouse user is refused a ledger command with the notice; nothing opens.
TEST_F(MainMenuTest, AccessCheckRefusesCommandsAboveTheUsersLevel) {
    RegisterProbe(ListWindowId::TLPxMyynsaat);
    RegisterProbe(ListWindowId::TLPxSaaplist);
    // The sales ledger asks for level 1 and the arrivals list for level 4. A user of level 3 is
    // therefore refused the first, since 3 is above 1, and admitted to the second.
    SetUserLevel(3);
    Item("MenuRMyynsaat")->trigger();
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Ei käyttöoikeuksia.")});
    EXPECT_EQ(presenter.last().caption, QStringLiteral("Ilmoitus"));
    // The check comes before the construction: a refused command must not even build its window.
    EXPECT_EQ(ProbeWindow::constructed, 0);
    EXPECT_FALSE(window->AnyChildWindow());

    // Level 4 admits every logged-in user.
    presenter.clear();
    // Runs the command by its full handler name, "Click" included, without going through the menu
    // item.
    EXPECT_TRUE(window->RunHandler(QStringLiteral("MenuVSaaplistClick")));
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_NE(window->GetChildWindow(ListWindowId::TLPxSaaplist), nullptr);
}

// A command whose window is open brings it to the front: no second copy, no
// creation steps again, the after-show steps every time.
TEST_F(MainMenuTest, OpenWindowComesToTheFrontWithoutASecondCopy) {
    RegisterProbe(ListWindowId::TUIL3Asiakas);
    RegisterProbe(ListWindowId::TUIL3Ostolama);
    Item("MenuAAsiakas")->trigger();
    QWidget* customers = window->GetChildWindow(ListWindowId::TUIL3Asiakas);
    ASSERT_NE(customers, nullptr);
    EXPECT_TRUE(customers->isWindow());
    EXPECT_TRUE(customers->isVisible());
    // Hidden on purpose, so that finding it visible below proves that the second choice showed it
    // again.
    customers->hide();
    Item("MenuAAsiakas")->trigger();
    EXPECT_EQ(window->GetChildWindow(ListWindowId::TUIL3Asiakas), customers);
    EXPECT_TRUE(customers->isVisible());
    // Two choices leave a single construction and a single opening of the table. A second copy or
    // a reload would add entries.
    EXPECT_EQ(ProbeWindow::calls, (std::vector<std::string>{"construct", "OpenTableWithIndex UNQ_ASIAKAS_NIMI"}));

    // Starts a fresh log, so the purchase payments can be compared without the customer list's
    // entries.
    ProbeWindow::calls.clear();
    Item("MenuSOstosuor")->trigger();
    Item("MenuSOstosuor")->trigger();
    // The first choice gives all three kinds of entries, the second only the last "UpdateTotal 0",
    // because updating the total is an after-show step.
    EXPECT_EQ(ProbeWindow::calls,
              (std::vector<std::string>{"construct", "OpenTableWithIndex IDX_OSTOLASKUMAKSU_MAKSUPAIVA",
                                        "UpdateTotal 0", "UpdateTotal 0"}));
    EXPECT_EQ(presenter.count(), 0);

    // The window's own close frees the slot; the next choice makes a new one.
    PostWindowMessage(window.get(), UM_CHILDCLOSED, ListWindowId::TUIL3Asiakas);
    // The message is posted, not sent, so the slot is emptied only when the event loop delivers
    // it.
    QCoreApplication::processEvents();
    EXPECT_EQ(window->GetChildWindow(ListWindowId::TUIL3Asiakas), nullptr);
}

// Each command constructs its window with its own arguments and runs its own
// creation and after-show steps, in order.
TEST_F(MainMenuTest, CommandsConstructTheirWindowsAndRunTheirSteps) {
    // One command with the complete log expected from a single choice of its item.
    struct Case {
        const char* item;
        int windowId;
        // Constructor text first, then the steps in order. The whole list is compared, so an extra
        // step fails as well as a missing one.
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"MenuTKayttajat", ListWindowId::TUIL4Kayttaja, {"construct flag 0", "OpenSorted"}},
        {"MenuENumesarj", ListWindowId::TUIL3Numesarj, {"construct", "OpenTable"}},
        {"MenuMLahetys", ListWindowId::TLPxLahelupa, {"construct db1"}},
        {"MenuMTarjuusi", ListWindowId::TUIE3TarjousE, {"construct offer Tarjous"}},
        {"MenuMTarjavoin",
         ListWindowId::TUIL3TarjousAvoi,
         {"construct", "OpenTableWithIndex IDX_TARJOUS_TILA", "ShowState 20"}},
        {"MenuRMyynsaat", ListWindowId::TLPxMyynsaat, {"construct db1", "SumInvoices"}},
        {"MenuRSuoritus", ListWindowId::TLPxMyynmaks, {"construct db1", "UpdateTotal 1"}},
        {"MenuSOstovelk", ListWindowId::TOstoOstovelk, {"construct db1", "OpenTable", "UpdateTotal 1"}},
        {"MenuOOdota", ListWindowId::TOstoOdotatoi, {"construct db1", "OpenTable"}},
        {"MenuVReseptit", ListWindowId::TReseptitView, {"construct db1", "LoadList"}},
        {"MenuVVaraarvo", ListWindowId::TLPxVaraarvo, {"construct db1", "CalculateValues"}},
        {"MenuMUusi", ListWindowId::TEPxMyyntilaLA, {"construct Uusi tilaus 0"}},
        {"MenuOUusiosto", ListWindowId::TOstotilaEditE, {"construct Uusi ostotilaus 0"}},
        {"MenuPAMakskayt", ListWindowId::TUIR3Asiakmakayt, {"construct flag 1"}},
        {"MenuPRAvoimetTarj", ListWindowId::TUIR3TarjousAvoimet, {"construct"}},
    };
    // The new sales order in the list is refused without a complete bank account, and its log
    // would then stay empty.
    ConfigureBankAccount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        RegisterProbe(c.windowId);
        // Windows of earlier cases stay open, but each case is compared with the calls of its own
        // command only.
        ProbeWindow::calls.clear();
        Item(c.item)->trigger();
        EXPECT_EQ(ProbeWindow::calls, c.calls);
        // The slot must hold the very window just constructed, not merely some window.
        EXPECT_EQ(window->GetChildWindow(c.windowId), ProbeWindow::last.data());
    }
    // Checked once for all cases: no command may have shown a notice or an error on its way.
    EXPECT_EQ(presenter.count(), 0);
    // The cast holds because ProbeWindow is the class that was registered for this slot.
    auto* receivables = static_cast<ProbeWindow*>(window->GetChildWindow(ListWindowId::TLPxMyynsaat));
    EXPECT_DOUBLE_EQ(receivables->ViewMyynsaat->value(), 12.5);
    EXPECT_TRUE(static_cast<ProbeWindow*>(window->GetChildWindow(ListWindowId::TEPxMyyntilaLA))->OpenedFromMenu);
}

// The new sales order opens the handler's staff picker once, when it is made;
// the new purchase order is flagged again on every choice.
TEST_F(MainMenuTest, NewOrdersAreFlaggedAsOpenedFromTheMenu) {
    ConfigureBankAccount();
    // With this setting on, the new sales order also calls EditKasittelijaEnter, a step that is
    // absent from its log in the previous test.
    Settings().AutoAskHandler = true;
    RegisterProbe(ListWindowId::TEPxMyyntilaLA);
    RegisterProbe(ListWindowId::TOstotilaEditE);
    window->TBUusitil->trigger();
    window->TBUusitil->trigger();
    // Two choices give one call of the staff picker, so this step belongs to the making of the
    // window and is not repeated when it comes to the front.
    EXPECT_EQ(ProbeWindow::calls, (std::vector<std::string>{"construct Uusi tilaus 0", "EditKasittelijaEnter"}));

    window->TBUusiosto->trigger();
    auto* purchase = static_cast<ProbeWindow*>(window->GetChildWindow(ListWindowId::TOstotilaEditE));
    ASSERT_NE(purchase, nullptr);
    EXPECT_TRUE(purchase->OpenedFromMenu);
    // Cleared by hand, so that the next check can only pass if the second choice sets it again.
    purchase->OpenedFromMenu = false;
    window->TBUusiosto->trigger();
    EXPECT_TRUE(purchase->OpenedFromMenu);
    // Four choices made two windows: one sales order and one purchase order.
    EXPECT_EQ(ProbeWindow::constructed, 2);
}

// A window that fails while it opens is reported by its command's failure
// kind, destroyed, and its slot left empty.
TEST_F(MainMenuTest, FailuresAreReportedByKindAndClearTheSlot) {
    using Thrower = std::function<void()>;
    // A command, the step at which its window is made to fail, and the boxes that must appear. An
    // empty list means that the user sees nothing.
    struct Case {
        const char* item;
        int windowId;
        // Compared as the beginning of the logged step, so "construct" fits whichever constructor
        // the command uses, for example "construct db1".
        std::string failingStep;
        Thrower thrower;
        std::vector<QString> texts;
    };
    // Three kinds of failure: one with a message, one whose message is empty, and one from the
    // database. The kinds of report differ mostly in how they treat the last two.
    const Thrower helper = [] { throw HelperError(QStringLiteral("Taulu puuttuu")); };
    const Thrower silent = [] { throw SilentAbort(); };
    const Thrower database = [] {
        throw store::StoreError(store::ErrorCode::TableNotFound, QStringLiteral("no table"));
    };
    const Case cases[] = {
        // A: class and message, nothing for an empty message.
        {"MenuTKayttajat", ListWindowId::TUIL4Kayttaja, "OpenSorted", helper, {"HelperError Taulu puuttuu"}},
        {"MenuTKayttajat", ListWindowId::TUIL4Kayttaja, "OpenSorted", silent, {}},
        // B: the class name and a blank also for an empty message.
        {"MenuRMyynlask", ListWindowId::TUIR3Myynlaskluet, "construct", silent, {"SilentAbort "}},
        // C: a database error as message 13 under the command's title; others as B.
        {"MenuOOdota",
         ListWindowId::TOstoOdotatoi,
         "OpenTable",
         database,
         {ComposeMessage(MessageBoxKind::Error, 13,
                         QStringLiteral("Odota toimitusta\n") +
                             store::ErrorUserText(store::ErrorCode::TableNotFound))}},
        {"MenuOOdota", ListWindowId::TOstoOdotatoi, "OpenTable", silent, {"SilentAbort "}},
        // D: the title, a line feed and the message.
        {"MenuPMTilkanTilaus",
         ListWindowId::TUIR3Myyntlktilaus,
         "construct",
         helper,
         {"Tilauskanta tilauksittain : \nTaulu puuttuu"}},
        // E: nothing.
        {"MenuMUusi", ListWindowId::TEPxMyyntilaLA, "EditKasittelijaEnter", helper, {}},
    };
    ConfigureBankAccount();
    // Needed for the last case: without it the new sales order would never reach
    // EditKasittelijaEnter, and nothing would fail.
    Settings().AutoAskHandler = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.item << " at " << c.failingStep);
        // Some cases share a slot, so the same window is registered again here; the registration
        // accepts that.
        RegisterProbe(c.windowId);
        presenter.clear();
        // Holds the case by reference, which is valid because the hook is removed again before the
        // loop moves on.
        ProbeWindow::hook = [&c](const std::string& step) {
            // rfind with position 0 can match only at the very start, which makes it a test for a
            // prefix.
            if (step.rfind(c.failingStep, 0) == 0)
                c.thrower();
        };
        Item(c.item)->trigger();
        ProbeWindow::hook = nullptr;
        EXPECT_EQ(presenter.texts(), c.texts);
        // The slot and the window are checked separately: the first shows that the command can be
        // chosen afresh, the next line that the object itself was destroyed.
        EXPECT_EQ(window->GetChildWindow(c.windowId), nullptr);
        EXPECT_TRUE(ProbeWindow::last.isNull());
    }
}

// A cancelled stock-value calculation destroys the window, also one that was
// already open, and the box names the exception's class.
TEST_F(MainMenuTest, CancelledStockValueClosesItsWindow) {
    RegisterProbe(ListWindowId::TLPxVaraarvo);
    // The first choice calculates with result 0, so the window opens normally and stays.
    Item("MenuVVaraarvo")->trigger();
    QPointer<QWidget> stockValue = window->GetChildWindow(ListWindowId::TLPxVaraarvo);
    ASSERT_FALSE(stockValue.isNull());
    // From now on the calculation reports a cancel. The second choice finds the window open and
    // calculates again, so the cancel meets a window that was already there.
    ProbeWindow::calculationResult = 1;
    Item("MenuVVaraarvo")->trigger();
    EXPECT_TRUE(stockValue.isNull());
    EXPECT_EQ(window->GetChildWindow(ListWindowId::TLPxVaraarvo), nullptr);
    // The command's failure kind is C, but this is no database error, so the text is the class
    // name and a blank with an empty message after it.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("SilentAbort ")});
    EXPECT_EQ(presenter.last().caption, QCoreApplication::applicationName()); // a plain box
}

// Without an account that has both BIC and IBAN the document commands show
// the error and make or change nothing, also with their window open; the
// other lists of the same menu are not affected.
TEST_F(MainMenuTest, DocumentCommandsNeedABankAccount) {
    RegisterProbe(ListWindowId::TEPxMyyntilaLA);
    RegisterProbe(ListWindowId::TLPxNaytteet);
    // The complete expected list, used for both refusals: exactly one box each time.
    const std::vector<QString> refused{
        ComposeMessage(MessageBoxKind::Error, 0, QString::fromUtf8(kBankAccountsMissing))};
    Item("MenuMUusi")->trigger();
    EXPECT_EQ(presenter.texts(), refused);
    EXPECT_EQ(ProbeWindow::constructed, 0);
    EXPECT_FALSE(window->AnyChildWindow());

    ConfigureBankAccount();
    Item("MenuMUusi")->trigger();
    QPointer<QWidget> order = window->GetChildWindow(ListWindowId::TEPxMyyntilaLA);
    ASSERT_FALSE(order.isNull());
    // Hidden so that a refused command which still brought its window to the front would be
    // noticed.
    order->hide();
    // The BIC stays, so the account is only half complete. That must count as no account at all.
    Settings().BankIban2.clear();
    presenter.clear();
    Item("MenuMUusi")->trigger();
    EXPECT_EQ(presenter.texts(), refused);
    // The refusal leaves the open window in its slot; it is neither closed nor replaced.
    EXPECT_EQ(window->GetChildWindow(ListWindowId::TEPxMyyntilaLA), order.data());
    EXPECT_FALSE(order->isVisible());

    presenter.clear();
    // The account is still incomplete here, so the samples list shows that the check belongs to
    // single commands and not to the whole menu.
    Item("MenuMNaytteet")->trigger();
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_NE(window->GetChildWindow(ListWindowId::TLPxNaytteet), nullptr);
}

// The settings dialogs: access check, shown modally and freed; the operating
// conditions set "&Kirjaudu"; an exception passes on to the program's box.
TEST_F(MainMenuTest, SettingsDialogsAreModalAndFreed) {
    RegisterDialog("TUIA4Toiminehto");
    RegisterDialog("TUIA4Hakemisto");
    RegisterDialog("TUIA4Yritys");
    // Plays the user switching the restrictions on inside the dialog; the login item must follow
    // once the dialog has closed.
    ProbeDialog::onExec = [] { Settings().UserRestrictionsOn = true; };
    Item("MenuEToiminehto")->trigger();
    // The full life of the dialog: made, shown once and freed before the command returns.
    EXPECT_EQ(ProbeDialog::calls, (std::vector<std::string>{"construct", "exec", "destroyed"}));
    EXPECT_TRUE(window->MenuTLogin->isEnabled());
    ProbeDialog::onExec = [] { Settings().UserRestrictionsOn = false; };
    Item("MenuEToiminehto")->trigger();
    EXPECT_FALSE(window->MenuTLogin->isEnabled());

    ProbeDialog::calls.clear();
    // The exception leaves exec in the middle of the command, so the dialog has to be freed while
    // the stack unwinds.
    ProbeDialog::onExec = [] { throw HelperError(QStringLiteral("Asetuksia ei voi tallentaa")); };
    Item("MenuEHakem")->trigger();
    // "destroyed" is still logged although exec never returned, and "construct flag 0" shows that
    // this dialog is made with a number.
    EXPECT_EQ(ProbeDialog::calls, (std::vector<std::string>{"construct flag 0", "exec", "destroyed"}));
    // The box holds the composed error text alone, without the class name that a failing child
    // window of kind A would put before it.
    EXPECT_EQ(presenter.texts(), std::vector<QString>{ComposeMessage(MessageBoxKind::Error, 0,
                                                                     QStringLiteral("Asetuksia ei voi tallentaa"))});

    ProbeDialog::calls.clear();
    presenter.clear();
    // The company details ask for level 1, so level 2 is just outside.
    SetUserLevel(2);
    Item("MenuEYritys")->trigger(); // level 1
    // Refused before the dialog is constructed, not merely before it is shown.
    EXPECT_TRUE(ProbeDialog::calls.empty());
    EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Ei käyttöoikeuksia.")});
}

// The main window's caption ends in the invoicing name that a settings dialog
// has just given.
TEST_F(MainMenuTest, TheCaptionFollowsTheInvoicingNameAfterASettingsDialog) {
    RegisterDialog("TUIA4Yritys");
    // The name changes while the dialog is open, so the caption can only be right if it is set
    // again after exec.
    ProbeDialog::onExec = [] { Settings().InvoicingName = QStringLiteral("Oma Yritys Oy"); };
    Item("MenuEYritys")->trigger();
    ProbeDialog::onExec = {};
    // The blank before the name is part of the comparison: the name has to be a separate last part
    // of the caption.
    EXPECT_TRUE(window->windowTitle().endsWith(QStringLiteral(" Oma Yritys Oy")))
        << window->windowTitle().toStdString();
}

// "&Avaa verkkolasku" is never refused; the invoice opens only when accepted.
TEST_F(MainMenuTest, ReceivedEInvoiceOpensWithoutAccessCheck) {
    RegisterDialog("TUIP3Avaaverkkolasku");
    // A level above every level in the menu table, so any command with a level check would refuse
    // this user.
    SetUserLevel(9);
    // Built from the current setting, so the test holds wherever the invoice directory lies.
    const std::string construct =
        "construct " + (Settings().FinvoiceDirectory + QStringLiteral("/*.xml")).toStdString();
    Item("MenuOAvaaverlasku")->trigger();
    // SetUp left the result at Rejected, so the dialog closes without OpenInvoice.
    EXPECT_EQ(ProbeDialog::calls, (std::vector<std::string>{construct, "exec", "destroyed"}));
    ProbeDialog::calls.clear();
    ProbeDialog::result = QDialog::Accepted;
    Item("MenuOAvaaverlasku")->trigger();
    // The invoice is opened after the dialog has been accepted but before it is freed, since the
    // dialog itself does the opening.
    EXPECT_EQ(ProbeDialog::calls, (std::vector<std::string>{construct, "exec", "OpenInvoice", "destroyed"}));
    EXPECT_EQ(presenter.count(), 0);
}

} // namespace
} // namespace orvel
