/*
 * Holds the declarations from which the list windows of seven registers are made. Each function
 * builds its declaration once, on the first call, and then returns the same object, which lives
 * until the program ends; lists keep a reference to it, so it must not be a temporary. Base fills
 * the common parts, the function adds its own names, indexes, prompts and columns, and whatever is
 * left unset keeps the default of CodeRegisterDeclaration. The makeView and makeEditor entries are
 * called later by the list, for its own view and its editors. A separate helper gives the rate of
 * a chosen currency.
 */
#include "registers/code_registers_lists.h"

#include "data/frames/table_frame.h"
#include "registers/code_registers_editors.h"
#include "registers/staff_editor.h"
#include "shell/menus/window_ids.h"

namespace orvel {

namespace {

// Every code register opens from a main-menu item of level 2.
constexpr int kCodeRegisterMenuLevel = 2;

// Captions are read as UTF-8 because they hold letters such as "ä", which would come out garbled
// as Latin-1; field names are plain ASCII. The values are given by position, so they must follow
// the member order of GridColumn.
GridColumn TextColumn(const char* field, const char* caption, int width) {
    return {QString::fromLatin1(field), QString::fromUtf8(caption), width, Qt::AlignLeft, {}, {}, {}};
}

// Differs from TextColumn in its right alignment and in a fixed number of decimals, which lines
// the figures up under each other.
GridColumn NumberColumn(const char* field, const char* caption, int width, int decimals) {
    return {QString::fromLatin1(field),
            QString::fromUtf8(caption),
            width,
            Qt::AlignRight,
            {},
            ColumnFormat::Fixed(decimals),
            {}};
}

// The final 1 lets any character be typed. A register with number codes must set textMode to 0
// afterwards.
RegisterSearchPrompt Prompt(const char* caption, const char* label, std::uint16_t length) {
    return {QString::fromUtf8(caption), QString::fromUtf8(label), length, 1};
}

// The parts every register fills the same way.
CodeRegisterDeclaration Base(int windowId, const char* title, const char* name, int helpContext) {
    // Fields not set here keep their defaults: two orders, a nearest-text code search, and the
    // words "tunnuksella" and "tekstillä". A register sets them only where it differs.
    CodeRegisterDeclaration s;
    s.windowId = windowId;
    s.title = QString::fromUtf8(title);
    s.registerName = QString::fromUtf8(name);
    s.menuLevel = kCodeRegisterMenuLevel;
    s.helpContext = helpContext;
    s.transactionType = 0;
    return s;
}

// Has the signature that makeEditor expects, so a declaration can name EditorOf with its editor
// class and needs no lambda. The list is passed as the owner widget, while the returned pointer
// owns the editor.
template <typename Editor> std::unique_ptr<TVEK4Editdb> EditorOf(CodeRegisterList& list, std::uint8_t isNew) {
    return std::make_unique<Editor>(&list, isNew);
}

} // namespace

// The euro counts as 1 whatever rate its row holds, and the code is compared without outer spaces
// or case: " eur " gives 1.0. Another currency gives its stored rate unchanged, so a row with rate
// 0 returns 0, and a caller that divides by the result must allow for that.
double PickedCurrencyRate(const DO3Valuutta& currency) {
    if (currency.VALUUTTATUNNUS.trimmed().toUpper() == QStringLiteral("EUR"))
        return 1.0;
    return currency.LASKUKURSSI;
}

// Column widths are in average characters (about seven pixels each).

const CodeRegisterDeclaration& CurrencyRegister() {
    // Built on first use and not at program start, so it does not depend on the order in which
    // other static objects are set up.
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Valuutta, "Valuutakurssit", "Valuutta", 1620);
        s.sortCaption1 = QStringLiteral("Valuuttatunnus");
        s.sortCaption2 = QStringLiteral("Valuuttateksti");
        // With sortedTextWord left empty, this word serves both sorts: it is on the second search
        // item while sorted by code and on the first while sorted by name.
        s.textWord = QStringLiteral("nimellä");
        // Each index must order the rows by its matching field below, because the nearest-row
        // searches run on codeField under codeIndex and on textField under textIndex.
        s.codeIndex = QStringLiteral("UNQ_VALUUTTA");
        s.textIndex = QStringLiteral("IDX_VALUUTTA_TEXT");
        s.codeField = QStringLiteral("VALUUTTATUNNUS");
        s.textField = QStringLiteral("VALUUTTANIMI");
        s.codeSearch = Prompt("Haetaan valuuttaa", "Anna valuuttaehtotunnus", 3);
        s.textSearch = Prompt("Haetaan valuuttaa", "Anna valuuttanimi", 35);
        s.columns = {TextColumn("VALUUTTATUNNUS", "Tunnus", 7), TextColumn("VALUUTTANIMI", "Valuuttanimi", 25),
                     NumberColumn("LASKUKURSSI", "Laskukurssi", 11, 6),
                     NumberColumn("TULLIKURSSI", "Tullikurssi", 11, 6)};
        // Each call makes a new view, so two open currency lists have separate cursors even though
        // they share the sort flag.
        s.makeView = [] { return std::make_unique<TDV3Valuutta>(); };
        s.makeEditor = EditorOf<TUIE4Valuutta>;
        return s;
    }();
    return declaration;
}

const CodeRegisterDeclaration& DeliveryTermsRegister() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Toimehto, "Toimitusehdot", "Toimitusehto", 1570);
        s.sortCaption1 = QStringLiteral("Toimitusehtotunnus");
        s.sortCaption2 = QStringLiteral("Toimitusehtoteksti");
        s.codeIndex = QStringLiteral("UNQ_TOIMEHTO");
        s.textIndex = QStringLiteral("IDX_TOIMEHTO_TEXT");
        s.codeField = QStringLiteral("TOIMEHTOTUNNUS");
        s.textField = QStringLiteral("TOIMEHTOTEXT");
        // The code length of 3 equals that of the code field in DeliveryTermFields.
        s.codeSearch = Prompt("Haetaan toimitusehtoa", "Anna toimitusehtotunnus", 3);
        s.textSearch = Prompt("Haetaan toimitusehtoa", "Anna toimitusehtoteksti", 35);
        s.columns = {TextColumn("TOIMEHTOTUNNUS", "Tunnus", 7), TextColumn("TOIMEHTOTEXT", "Toimitusehto", 41)};
        s.makeView = [] { return std::make_unique<TDV3Toimehto>(); };
        s.makeEditor = EditorOf<TUIE4Toimehto>;
        return s;
    }();
    return declaration;
}

const CodeRegisterDeclaration& DeliveryMethodRegister() {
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
        // The express flag that TUIE4Toimtapa edits has no column here.
        s.columns = {TextColumn("TOIMTAPATUNNUS", "Tunnus", 7), TextColumn("TOIMTAPATEXT", "Toimitustapa", 41)};
        s.makeView = [] { return std::make_unique<TDV3Toimtapa>(); };
        s.makeEditor = EditorOf<TUIE4Toimtapa>;
        return s;
    }();
    return declaration;
}

const CodeRegisterDeclaration& TitleRegister() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Titteli, "Tittelit", "Titteli", 6050);
        // One order: the sort menu shows it alone and does nothing.
        s.orders = ListOrders::OneInSortMenu;
        // The first title that begins with the text, in any case; a miss stays put.
        s.codeRule = CodeSearchRule::PartialText;
        // There is no second caption, because OneInSortMenu hides the second item.
        s.sortCaption1 = QStringLiteral("Titteli");
        s.codeWord = QStringLiteral("nimellä");
        s.textWord = QString();
        // Both indexes are the same, so OpenSorted gives the title order whichever way the sort
        // flag stands.
        s.codeIndex = QStringLiteral("UNQ_TITTELI");
        s.textIndex = QStringLiteral("UNQ_TITTELI");
        s.codeField = QStringLiteral("TITTELINIMI");
        s.textField = QStringLiteral("TITTELINIMI");
        s.codeSearch = Prompt("Haetaan titteliä", "Anna titteli", 35);
        // The search items do not reach this prompt while there is one order: SearchCurrentField
        // goes to the code search and SearchOtherField returns at once.
        s.textSearch = s.codeSearch;
        s.columns = {TextColumn("TITTELINIMI", "Titteli", 46)};
        s.makeView = [] { return std::make_unique<TDV3Titteli>(); };
        s.makeEditor = EditorOf<TUIE4Titteli>;
        return s;
    }();
    return declaration;
}

const CodeRegisterDeclaration& SalesDistrictRegister() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Myynpiiri, "Myyntipiirit", "Myyntipiiri", 5980);
        s.sortCaption1 = QStringLiteral("Myyntipiiritunnus");
        s.sortCaption2 = QStringLiteral("Myyntipiirinimi");
        s.textWord = QStringLiteral("nimellä");
        s.codeIndex = QStringLiteral("UNQ_MYYNPIIRI");
        s.textIndex = QStringLiteral("IDX_MYYNPIIRI_NIMI");
        s.codeField = QStringLiteral("MYYNPIIRITUNNUS");
        s.textField = QStringLiteral("MYYNPIIRINIMI");
        // The default rule applies to this code. Typing "p1" while sorted by code goes to the code
        // nearest "P1"; while sorted by name it looks for the first code that begins with "P1".
        s.codeSearch = Prompt("Haetaan myyntipiiriä", "Anna myyntipiiritunnus", 12);
        s.textSearch = Prompt("Haetaan myyntipiiriä", "Anna myyntipiirinimi", 35);
        s.columns = {TextColumn("MYYNPIIRITUNNUS", "Tunnus", 13), TextColumn("MYYNPIIRINIMI", "Myyntipiiri", 34)};
        s.makeView = [] { return std::make_unique<TDV3Myynpiiri>(); };
        s.makeEditor = EditorOf<TUIE4Myynpiiri>;
        return s;
    }();
    return declaration;
}

const CodeRegisterDeclaration& StaffRegister() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Henkkunta, "Henkilökunta", "Henkilö", 1860);
        s.sortCaption1 = QStringLiteral("Tunnus");
        s.sortCaption2 = QStringLiteral("Sukunimi");
        s.textWord = QStringLiteral("nimellä");
        s.codeIndex = QStringLiteral("UNQ_HENKKUNTA");
        s.textIndex = QStringLiteral("IDX_HENKKUNTA_NIMI");
        s.codeField = QStringLiteral("TUNNUS");
        // The text side is the surname alone: first names have a column below but take no part in
        // the search.
        s.textField = QStringLiteral("SUKUNIMI");
        s.codeSearch = Prompt("Haetaan henkilöä", "Anna henkilökuntatunnus", 12);
        s.textSearch = Prompt("Haetaan henkilöä", "Anna sukunimi", 35);
        s.columns = {TextColumn("TUNNUS", "Tunnus", 13), TextColumn("SUKUNIMI", "Sukunimi", 31),
                     TextColumn("ETUNIMET", "Etunimet", 31), TextColumn("PUHELIN", "Puhelin", 19),
                     TextColumn("MATKAPUH", "Matkapuhelin", 19)};
        s.makeView = [] { return std::make_unique<TDV3Henkkunta>(); };
        s.makeEditor = EditorOf<TUIE4Henkkunta>;
        return s;
    }();
    return declaration;
}

const CodeRegisterDeclaration& RecyclingFeeRegister() {
    static const CodeRegisterDeclaration declaration = [] {
        CodeRegisterDeclaration s = Base(ListWindowId::TUIL4Kiermaksu, "Kierrätysmaksut", "Kierrätysmaksu", 5430);
        s.sortCaption1 = QStringLiteral("Tunnus");
        s.sortCaption2 = QStringLiteral("Nimi");
        s.codeIndex = QStringLiteral("UNQ_KIERMAKSU");
        s.textIndex = QStringLiteral("IDX_KIERMAKSU_NIMI");
        s.codeField = QStringLiteral("KIERMAKSUTUNNUS");
        s.textField = QStringLiteral("KIERMAKSUNIMI");
        // The code is a number, sought as the nearest while sorted by code.
        s.codeRule = CodeSearchRule::NearestNumber;
        // Sorted by name the first search item reads "nimellä", the other "tekstillä".
        s.sortedTextWord = QStringLiteral("nimellä");
        // Two digits are enough for the highest code, 99. Typing "07" searches for 7: the nearest
        // code while sorted by code, or exactly 7 among live rows while sorted by name.
        s.codeSearch = Prompt("Haetaan kierrätusmaksua", "Anna tunnus", 2);
        // Must come after the assignment above, which replaces the whole prompt and sets textMode
        // to 1.
        s.codeSearch.textMode = 0;
        s.textSearch = Prompt("Haetaan kierrätusmaksua", "Anna kierrätysmaksunimi", 35);
        // The code is a number but is shown as a text column, left-aligned and without a number
        // format; only the fee gets two decimals.
        s.columns = {TextColumn("KIERMAKSUTUNNUS", "Tunnus", 7), TextColumn("KIERMAKSUNIMI", "Kierrätysmaksunimi", 34),
                     NumberColumn("KIERMAKSU", "Maksusumma", 13, 2)};
        s.makeView = [] { return std::make_unique<TDV3Kiermaksu>(); };
        s.makeEditor = EditorOf<TUIE4Kiermaksu>;
        return s;
    }();
    return declaration;
}

} // namespace orvel
