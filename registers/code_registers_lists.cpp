#include "registers/code_registers_lists.h"

#include "data/frames/table_frame.h"
#include "registers/code_registers_editors.h"
#include "registers/staff_editor.h"
#include "shell/window_ids.h"

#include <QAction>

namespace orvel {

namespace {

// Every code register opens from a main-menu item of level 2.
constexpr int kCodeRegisterMenuLevel = 2;

GridColumn TextColumn(const char* field, const char* caption, int width) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), width, Qt::AlignLeft, {}, {}, {}};
}

GridColumn NumberColumn(const char* field, const char* caption, int width, int decimals) {
    return {QString::fromLatin1(field),
            QString::fromUtf8(caption),
            width,
            Qt::AlignRight,
            {},
            ColumnFormat::Fixed(decimals),
            {}};
}

RegisterSearchPrompt Prompt(const char* caption, const char* label, std::uint16_t length) {
    return {QString::fromUtf8(caption), QString::fromUtf8(label), length, 1};
}

// The parts every register fills the same way.
CodeRegisterDeclaration Base(int windowId, const char* title, const char* name, int helpContext) {
    CodeRegisterDeclaration s;
    s.windowId = windowId;
    s.title = QString::fromUtf8(title);
    s.registerName = QString::fromUtf8(name);
    s.menuLevel = kCodeRegisterMenuLevel;
    s.helpContext = helpContext;
    s.transactionType = 0;
    return s;
}

} // namespace

double PickedCurrencyRate(const DO3Valuutta& currency) {
    if (currency.VALUUTTATUNNUS.trimmed().toUpper() == QStringLiteral("EUR"))
        return 1.0;
    return currency.LASKUKURSSI;
}

// Column widths are in average characters (about seven pixels each).

bool TUIL4Valuutta::SortByText = false;

const CodeRegisterDeclaration& TUIL4Valuutta::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Valuutta, "Valuutakurssit", "Valuutta", 1620);
        s.sortCaption1 = QStringLiteral("Valuuttatunnus");
        s.sortCaption2 = QStringLiteral("Valuuttateksti");
        s.textWord = QStringLiteral("nimellä");
        s.codeIndex = QStringLiteral("UNQ_VALUUTTA");
        s.textIndex = QStringLiteral("IDX_VALUUTTA_TEXT");
        s.codeField = QStringLiteral("VALUUTTATUNNUS");
        s.textField = QStringLiteral("VALUUTTANIMI");
        s.codeSearch = Prompt("Haetaan valuuttaa", "Anna valuuttaehtotunnus", 3);
        s.textSearch = Prompt("Haetaan valuuttaa", "Anna valuuttanimi", 35);
        s.columns = {TextColumn("VALUUTTATUNNUS", "Tunnus", 7), TextColumn("VALUUTTANIMI", "Valuuttanimi", 25),
                     NumberColumn("LASKUKURSSI", "Laskukurssi", 11, 6),
                     NumberColumn("TULLIKURSSI", "Tullikurssi", 11, 6)};
        s.makeView = [] { return std::make_unique<TDV3Valuutta>(); };
        return s;
    }();
    return declaration;
}

TUIL4Valuutta::TUIL4Valuutta(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Valuutta"));
}

std::unique_ptr<TVEK4Editdb> TUIL4Valuutta::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Valuutta>(this, isNew);
}

bool TUIL4Toimehto::SortByText = false;

const CodeRegisterDeclaration& TUIL4Toimehto::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Toimehto, "Toimitusehdot", "Toimitusehto", 1570);
        s.sortCaption1 = QStringLiteral("Toimitusehtotunnus");
        s.sortCaption2 = QStringLiteral("Toimitusehtoteksti");
        s.codeIndex = QStringLiteral("UNQ_TOIMEHTO");
        s.textIndex = QStringLiteral("IDX_TOIMEHTO_TEXT");
        s.codeField = QStringLiteral("TOIMEHTOTUNNUS");
        s.textField = QStringLiteral("TOIMEHTOTEXT");
        s.codeSearch = Prompt("Haetaan toimitusehtoa", "Anna toimitusehtotunnus", 3);
        s.textSearch = Prompt("Haetaan toimitusehtoa", "Anna toimitusehtoteksti", 35);
        s.columns = {TextColumn("TOIMEHTOTUNNUS", "Tunnus", 7), TextColumn("TOIMEHTOTEXT", "Toimitusehto", 41)};
        s.makeView = [] { return std::make_unique<TDV3Toimehto>(); };
        return s;
    }();
    return declaration;
}

TUIL4Toimehto::TUIL4Toimehto(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Toimehto"));
}

std::unique_ptr<TVEK4Editdb> TUIL4Toimehto::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Toimehto>(this, isNew);
}

bool TUIL4Toimtapa::SortByText = false;

const CodeRegisterDeclaration& TUIL4Toimtapa::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Toimtapa, "Toimitustavat", "Toimitustapa", 1520);
        s.sortCaption1 = QStringLiteral("Toimitustapatunnus");
        s.sortCaption2 = QStringLiteral("Toimitustapateksti");
        s.codeIndex = QStringLiteral("UNQ_TOIMTAPA");
        s.textIndex = QStringLiteral("IDX_TOIMTAPA_TEXT");
        s.codeField = QStringLiteral("TOIMTAPATUNNUS");
        s.textField = QStringLiteral("TOIMTAPATEXT");
        s.codeSearch = Prompt("Haetaan toimitustapaa", "Anna toimitustapatunnus", 3);
        s.textSearch = Prompt("Haetaan toimitustapaa", "Anna toimitustapateksti", 35);
        s.columns = {TextColumn("TOIMTAPATUNNUS", "Tunnus", 7), TextColumn("TOIMTAPATEXT", "Toimitustapa", 41)};
        s.makeView = [] { return std::make_unique<TDV3Toimtapa>(); };
        return s;
    }();
    return declaration;
}

TUIL4Toimtapa::TUIL4Toimtapa(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Toimtapa"));
}

std::unique_ptr<TVEK4Editdb> TUIL4Toimtapa::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Toimtapa>(this, isNew);
}

bool TUIL4Titteli::SortByText = false;

const CodeRegisterDeclaration& TUIL4Titteli::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Titteli, "Tittelit", "Titteli", 6050);
        // One order: both sort items stand on it and do nothing.
        s.sortCaption1 = QStringLiteral("Titteli");
        s.codeWord = QStringLiteral("nimellä");
        s.textWord = QString();
        s.codeIndex = QStringLiteral("UNQ_TITTELI");
        s.textIndex = QStringLiteral("UNQ_TITTELI");
        s.codeField = QStringLiteral("TITTELINIMI");
        s.textField = QStringLiteral("TITTELINIMI");
        s.codeSearch = Prompt("Haetaan titteliä", "Anna titteli", 35);
        s.textSearch = s.codeSearch;
        s.columns = {TextColumn("TITTELINIMI", "Titteli", 46)};
        s.makeView = [] { return std::make_unique<TDV3Titteli>(); };
        return s;
    }();
    return declaration;
}

TUIL4Titteli::TUIL4Titteli(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Titteli"));
    MenuLN1->setVisible(false);
    MenuLKentta2->setVisible(false);
}

std::unique_ptr<TVEK4Editdb> TUIL4Titteli::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Titteli>(this, isNew);
}

void TUIL4Titteli::UpdateSortMenus() {
    SetSearchMenus(declaration().codeWord, QString(), false);
}

void TUIL4Titteli::SearchCode(const QString& text) {
    if (IsEmpty())
        return;
    // The first title that begins with the text, in any case; a miss stays put.
    ViewTable->LocatePartialText(declaration().codeField, text.toUpper());
    Grid->FollowCursor();
}

bool TUIL4Myynpiiri::SortByText = false;

const CodeRegisterDeclaration& TUIL4Myynpiiri::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Myynpiiri, "Myyntipiirit", "Myyntipiiri", 5980);
        s.sortCaption1 = QStringLiteral("Myyntipiiritunnus");
        s.sortCaption2 = QStringLiteral("Myyntipiirinimi");
        s.textWord = QStringLiteral("nimellä");
        s.codeIndex = QStringLiteral("UNQ_MYYNPIIRI");
        s.textIndex = QStringLiteral("IDX_MYYNPIIRI_NIMI");
        s.codeField = QStringLiteral("MYYNPIIRITUNNUS");
        s.textField = QStringLiteral("MYYNPIIRINIMI");
        s.codeSearch = Prompt("Haetaan myyntipiiriä", "Anna myyntipiiritunnus", 12);
        s.textSearch = Prompt("Haetaan myyntipiiriä", "Anna myyntipiirinimi", 35);
        s.columns = {TextColumn("MYYNPIIRITUNNUS", "Tunnus", 13), TextColumn("MYYNPIIRINIMI", "Myyntipiiri", 34)};
        s.makeView = [] { return std::make_unique<TDV3Myynpiiri>(); };
        return s;
    }();
    return declaration;
}

TUIL4Myynpiiri::TUIL4Myynpiiri(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Myynpiiri"));
}

std::unique_ptr<TVEK4Editdb> TUIL4Myynpiiri::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Myynpiiri>(this, isNew);
}

bool TUIL4Henkkunta::SortByText = false;

const CodeRegisterDeclaration& TUIL4Henkkunta::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Henkkunta, "Henkilökunta", "Henkilö", 1860);
        s.sortCaption1 = QStringLiteral("Tunnus");
        s.sortCaption2 = QStringLiteral("Sukunimi");
        s.textWord = QStringLiteral("nimellä");
        s.codeIndex = QStringLiteral("UNQ_HENKKUNTA");
        s.textIndex = QStringLiteral("IDX_HENKKUNTA_NIMI");
        s.codeField = QStringLiteral("TUNNUS");
        s.textField = QStringLiteral("SUKUNIMI");
        s.codeSearch = Prompt("Haetaan henkilöä", "Anna henkilökuntatunnus", 12);
        s.textSearch = Prompt("Haetaan henkilöä", "Anna sukunimi", 35);
        s.columns = {TextColumn("TUNNUS", "Tunnus", 13), TextColumn("SUKUNIMI", "Sukunimi", 31),
                     TextColumn("ETUNIMET", "Etunimet", 31), TextColumn("PUHELIN", "Puhelin", 19),
                     TextColumn("MATKAPUH", "Matkapuhelin", 19)};
        s.makeView = [] { return std::make_unique<TDV3Henkkunta>(); };
        return s;
    }();
    return declaration;
}

TUIL4Henkkunta::TUIL4Henkkunta(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Henkkunta"));
}

std::unique_ptr<TVEK4Editdb> TUIL4Henkkunta::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Henkkunta>(this, isNew);
}

bool TUIL4Kiermaksu::SortByText = false;

const CodeRegisterDeclaration& TUIL4Kiermaksu::Declaration() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Kiermaksu, "Kierrätysmaksut", "Kierrätysmaksu", 5430);
        s.sortCaption1 = QStringLiteral("Tunnus");
        s.sortCaption2 = QStringLiteral("Nimi");
        s.codeIndex = QStringLiteral("UNQ_KIERMAKSU");
        s.textIndex = QStringLiteral("IDX_KIERMAKSU_NIMI");
        s.codeField = QStringLiteral("KIERMAKSUTUNNUS");
        s.textField = QStringLiteral("KIERMAKSUNIMI");
        s.codeSearch = Prompt("Haetaan kierrätusmaksua", "Anna tunnus", 2);
        s.codeSearch.textMode = 0;
        s.textSearch = Prompt("Haetaan kierrätusmaksua", "Anna kierrätysmaksunimi", 35);
        s.columns = {TextColumn("KIERMAKSUTUNNUS", "Tunnus", 7), TextColumn("KIERMAKSUNIMI", "Kierrätysmaksunimi", 34),
                     NumberColumn("KIERMAKSU", "Maksusumma", 13, 2)};
        s.makeView = [] { return std::make_unique<TDV3Kiermaksu>(); };
        return s;
    }();
    return declaration;
}

TUIL4Kiermaksu::TUIL4Kiermaksu(QWidget* owner, std::uint8_t pickerMode)
    : CodeRegisterList(owner, pickerMode, Declaration(), SortByText) {
    setObjectName(QStringLiteral("TUIL4Kiermaksu"));
}

std::unique_ptr<TVEK4Editdb> TUIL4Kiermaksu::CreateEditor(std::uint8_t isNew) {
    return std::make_unique<TUIE4Kiermaksu>(this, isNew);
}

void TUIL4Kiermaksu::UpdateSortMenus() {
    // Sorted by name the first item reads "nimellä", as the other "tekstillä".
    if (sortedByText())
        SetSearchMenus(QStringLiteral("nimellä"), declaration().codeWord, true);
    else
        SetSearchMenus(declaration().codeWord, declaration().textWord, false);
}

void TUIL4Kiermaksu::SearchCode(const QString& text) {
    if (IsEmpty())
        return;
    bool ok = false;
    const int code = text.trimmed().toInt(&ok);
    if (!ok)
        return;
    if (sortedByText())
        ViewTable->LocateActiveInt(declaration().codeField, code);
    else
        ViewTable->GotoNearestInt(declaration().codeField, code);
    Grid->FollowCursor();
}

} // namespace orvel
