#pragma once

#include <QString>
#include <QStringView>

#include <span>

namespace orvel {

// The window id of every window class that opens in a slot of the main window
// or as a picker. One number serves as the main-window slot (ids 1 to 129), the
// pick code posted with UM_PICKACCEPTED, the wParam of UM_CHILDCLOSED and the
// window-state section "Ikkuna<id>". Ids 130 and above are opened only by other
// windows. A subclass opened from the main menu keeps its base's id.
namespace ListWindowId {
inline constexpr int TUIL4Kayttaja = 1;
inline constexpr int TUIL3Numesarj = 2;
inline constexpr int TUIL4Maksehto = 3;
inline constexpr int TUIL4Toimtapa = 4;
inline constexpr int TUIL4Toimehto = 5;
inline constexpr int TUIL4Alvkoodi = 6;
inline constexpr int TUIL4Kptili = 7;
inline constexpr int TUIL4Valuutta = 8;
inline constexpr int TEPxMyyntilaLA = 9;
inline constexpr int TLPxLahelupa = 10;
inline constexpr int TLPxLasklupa = 11;
inline constexpr int TLPxJalktoim = 12;
inline constexpr int TLPxLaskutus = 13;
inline constexpr int TLPxKausrivi = 14;
inline constexpr int TLPxNaytteet = 16;
inline constexpr int TLPxKastelty = 18;
inline constexpr int TLPxKorkrivi = 19;
inline constexpr int TLPxMyynsaat = 20;
inline constexpr int TLPxMyynmaks = 21;
inline constexpr int TLPxMaksetut = 22;
inline constexpr int TUIR3Myynlaskluet = 24;
inline constexpr int TUIR3Myynsuorluet = 25;
inline constexpr int TLPxTuotteet = 27;
inline constexpr int TUIP3Hinnoit = 28;
inline constexpr int TUIP3Hintaset = 29;
inline constexpr int TReseptitView = 30;
inline constexpr int TLPxVaraarvo = 31;
inline constexpr int TLPxTilalistVal = 32;
inline constexpr int TLPxSaaplist = 33;
inline constexpr int TLPxSapeihin = 34;
inline constexpr int TLPxToinventVal = 35;
inline constexpr int TLPxFrinventVal = 36;
inline constexpr int TUIL3Asiakas = 37;
inline constexpr int TUIL3Sidostarra = 38;
inline constexpr int TUIL3Asiaryhm = 39;
inline constexpr int TUIL3Postlista = 40;
inline constexpr int TUIL4Henkkunta = 41;
inline constexpr int TUIR3Myyjaprov = 42;
inline constexpr int TUIR3Myynvuosi = 43;
inline constexpr int TUIR3Myynnelj = 44;
inline constexpr int TUIR3Myynlaskutus = 45;
inline constexpr int TUIR3Myynmyynti = 46;
inline constexpr int TUIR3Myyntlktilaus = 47;
inline constexpr int TUIR3Myyntlktuote = 48;
inline constexpr int TUIR3Myyntilkoht = 49;
inline constexpr int TUIR3Tuotemyynti = 50;
inline constexpr int TUIR3Tuoteparas = 51;
inline constexpr int TUIR3Tuoteepakur = 52;
inline constexpr int TUIR3Tuotetilkan = 53;
inline constexpr int TUIR3Tuotetilver = 54;
inline constexpr int TUIR3Tuoteostohis = 55;
inline constexpr int TUIR3Tuoteasiakas = 56;
inline constexpr int TUIR3Tuoteryhmyy = 57;
inline constexpr int TUIR3Tuoteryhtuo = 58;
inline constexpr int TUIR3Tuotevapaa = 59;
inline constexpr int TUIR3Asiakmyynti = 60;
inline constexpr int TUIR3Asiakparas = 61;
inline constexpr int TUIR3Asiaklasku = 62;
inline constexpr int TUIR3Asiaktilkan = 63;
inline constexpr int TUIR3Asiaktuote = 64;
inline constexpr int TUIR3AsiakryhmaA = 65;
inline constexpr int TUIR3AsiakryhmaR = 66;
inline constexpr int TUIR3Asiakmakayt = 67;
inline constexpr int TUIR3Asiakvapaa = 68;
inline constexpr int TUIR3Myyjamyynti = 69;
inline constexpr int TUIR3Myyjaasiakas = 70;
inline constexpr int TUIR3Myyjalasku = 71;
inline constexpr int TUIR3Myyjatilkan = 72;
inline constexpr int TUIR3Myyjatuote = 73;
inline constexpr int TUIR3Myyjavapaa = 74;
inline constexpr int TUIR3Tuotesarjano = 75;
inline constexpr int TUIR3Myynsaatper = 77;
inline constexpr int TOstotilaEditE = 80;
inline constexpr int TOstoOdotatoi = 81;
inline constexpr int TOstoOsjalkto = 82;
inline constexpr int TOstoOstolask = 83;
inline constexpr int TOstoOstokast = 84;
inline constexpr int TOstoOstovelk = 85;
inline constexpr int TUIL3Ostolama = 86;
inline constexpr int TOstoOstomaks = 87;
inline constexpr int TUIR3Ostolaskluet = 88;
inline constexpr int TUIR3Ostosuorluet = 89;
inline constexpr int TUIL3Toimitta = 91;
inline constexpr int TUIL3Toimryhm = 92;
inline constexpr int TUIR3Ostovelkper = 93;
inline constexpr int TUIE3TarjousE = 94;
inline constexpr int TUIL3TarjousAvoi = 95;
inline constexpr int TUIL3TarjousKast = 96;
inline constexpr int TUIE3ImportHinnasto = 97;
inline constexpr int TUIL4Kiermaksu = 101;
inline constexpr int TUIR3Toimtuote = 102;
inline constexpr int TUIR3Toimtilkan = 103;
inline constexpr int TUIR3Toimosto = 104;
inline constexpr int TUIR3Kiermaksu = 105;
inline constexpr int TUIL4Titteli = 106;
inline constexpr int TUIL4Myynpiiri = 107;
inline constexpr int TUIL3TarjousPohj = 108;
inline constexpr int TUIR3Factoring = 109;
inline constexpr int TUIL3Materiaali = 110;
inline constexpr int TUIR3AsiakryhmaT = 111;
inline constexpr int TUIR3TarjousAvoimet = 112;
inline constexpr int TUIE3Alvkorotus = 113;
inline constexpr int TUIR3Tuoteryhtilkan = 116;
inline constexpr int TUIR3Tilauspainot = 117;
inline constexpr int TUIR3Asiakmyyn12 = 201;
inline constexpr int TAsiahintView = 204;
inline constexpr int TUIM3Asiakas = 205; // the customer memo window
inline constexpr int TUIL3Asiahenk = 207;
inline constexpr int TUIL1Tuoteryhma = 217;
inline constexpr int TUIR3Asiakjalk = 218;
inline constexpr int TMyynsuorView = 219;
inline constexpr int TUIL4Lomake = 220;
inline constexpr int TLPxKorksaat = 221;
inline constexpr int TResetuotView = 222;
inline constexpr int TLPxTilalist = 223;
inline constexpr int TUIL3InventTo = 224;
inline constexpr int TUIL3InventFrom = 225;
inline constexpr int TUIL3Toimhenk = 226;
inline constexpr int TUIL3Ostosuor = 229;
inline constexpr int TTuottoimView = 230;
inline constexpr int TTuottextView = 231;
inline constexpr int TOstoToimvelk = 232;
inline constexpr int TOstoToimmaks = 233;
inline constexpr int TUIL1Mylatili = 234;
inline constexpr int TUIL1Oslatili = 236;
inline constexpr int TUIR3Toimjalktoim = 238;
inline constexpr int TUIR3Tilauspaate = 239;
inline constexpr int TUIL4Lomkentta = 240;
inline constexpr int TUIH3Tuotehaku = 241;
inline constexpr int TUIL3Tuotemate = 242;
inline constexpr int TUIR3Myynpaino = 244;
inline constexpr int TUIH3Myyntilahaku = 245;
} // namespace ListWindowId

// The main window's table of window slots: indexes 0 to 129.
inline constexpr int kWindowSlotCount = 130;

// Reserved: a document window sends UM_CHILDCLOSED with this wParam to the
// list that opened it. No window class has it.
inline constexpr int kDocumentWindowClosedId = 200;

struct WindowIdEntry {
    int id;
    const char* className;
};

// Every id with its window class, in ascending id order.
std::span<const WindowIdEntry> WindowIdTable();

// The class that owns the id; empty for an id no class has.
QString WindowClassName(int id);

// The id of the class; 0 when the class has none.
int WindowIdOf(QStringView className);

// True for an index of the main window's slot table (0 to 129). The main
// window acts on UM_CHILDCLOSED only for these.
constexpr bool IsWindowSlot(int id) {
    return id >= 0 && id < kWindowSlotCount;
}

} // namespace orvel
