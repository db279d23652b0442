/*
 * Exercises seven code registers, from currencies to recycling fees, through their lists, editors,
 * pickers and stored tables. A table of cases describes the registers, and the parameterised tests
 * run the same add, change, delete, pick, refuse and look-only steps over each case; separate
 * tests cover what single registers do on their own. Lists and editors are driven by menu items,
 * buttons and keys, with the handler for a modal window installed before the action that opens it.
 * Sort flags and picker builders are program-wide, so the fixture sets them up and undoes them
 * around each test.
 */
#include "registers/code_registers_editors.h"
#include "registers/code_registers_lists.h"
#include "registers/code_registers_windows.h"
#include "registers/number_series_window.h"
#include "registers/registers_subsystem.h"
#include "registers/staff_editor.h"

#include "core/message_presenter.h"
#include "core/scoped_override.h"
#include "data/registers/register_lookups.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/picker_factory.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/window_messages.h"
#include "tests/registers/register_test_texts.h"
#include "tests/support/key_input.h"
#include "tests/support/register_window_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

#include <functional>
#include <memory>
#include <tuple>
#include <vector>

namespace orvel {
namespace {

// What tells one code register from another as a user meets it: how its list
// opens and picks, which fields take the code and the text, and two entries
// with what the list and the editor then show.
struct RegisterCase {
    // Becomes the last part of the test's name, so it must be unique and hold nothing but letters,
    // digits and underscores.
    const char* name;
    QString displayName; // the delete question and the duplicate message name it
    QString title;
    int windowId;
    std::function<std::unique_ptr<CodeRegisterList>()> open;
    // Takes the code as text for every register; the recycling fee case turns it into a number
    // itself.
    std::function<QWidget*(QWidget* owner, const QString& code)> pick;
    std::function<std::unique_ptr<TVEK3Table>()> table;
    // An object name, looked up with findChild, so it must match the name the editor gives its
    // field.
    const char* codeEdit;
    const char* textEdit; // null: the code is the text
    const char* codeField;
    const char* textField;
    int textColumn;
    QString code1, text1, code2, text2; // as typed
    // Differs from the typed code where the register changes the case of letters: nok becomes NOK,
    // but Pohjoinen stays as typed.
    QString listed1, listed2;           // the codes as the list shows them
    QString caption1;                   // the editor's caption for entry 1
};

// googletest finds this through the namespace of RegisterCase and prints the case's name on
// failure; without it the output would be the raw bytes of the struct.
void PrintTo(const RegisterCase& c, std::ostream* os) {
    *os << c.name;
}

// The template argument picks the list class, and each call of the returned function makes a new
// list without an owner, sorted but not yet shown. The pointer is turned into one to the shared
// base, so that all cases fit one field type.
template <typename List> std::function<std::unique_ptr<CodeRegisterList>()> Opener() {
    return [] {
        auto list = std::make_unique<List>(nullptr, 0);
        list->OpenSorted();
        return std::unique_ptr<CodeRegisterList>(std::move(list));
    };
}

// Each call gives a new table that is not open yet; the reader calls OpenTable.
template <typename Table> std::function<std::unique_ptr<TVEK3Table>()> Stored() {
    return [] { return std::unique_ptr<TVEK3Table>(std::make_unique<Table>()); };
}

// The two entries of a case must be given in the order the list sorts them, since the tests
// compare the code column row by row. Recycling fees use 7 and 12, which a sort as text would turn
// round. Titles have one field that is both code and text, so the name of the text field is null
// and the texts are empty. Sales districts and staff show no code in the caption, and the staff
// caption ends in a space because no first name is given.
std::vector<RegisterCase> Registers() {
    return {
        {"Currencies", "Valuutta", "Valuutakurssit", ListWindowId::TUIL4Valuutta, Opener<TUIL4Valuutta>(),
         CreateCurrencyPicker, Stored<TDB3Valuutta>(), "EditKoodi", "EditNimi", "VALUUTTATUNNUS", "VALUUTTANIMI", 1,
         "nok", "Norjan kruunu", "SEK", "Ruotsin kruunu", "NOK", "SEK", "Valuutta : NOK - Norjan kruunu"},
        {"DeliveryTerms", "Toimitusehto", "Toimitusehdot", ListWindowId::TUIL4Toimehto, Opener<TUIL4Toimehto>(),
         CreateDeliveryTermsPicker, Stored<TDB3Toimehto>(), "EditKoodi", "EditEhto", "TOIMEHTOTUNNUS", "TOIMEHTOTEXT",
         1, "exw", "Noudettuna", "FCA", "Vapaasti rahdinkuljettajalla", "EXW", "FCA",
         "Toimitusehto : EXW - Noudettuna"},
        {"DeliveryMethods", "Toimitustapa", "Toimitustavat", ListWindowId::TUIL4Toimtapa, Opener<TUIL4Toimtapa>(),
         CreateDeliveryMethodPicker, Stored<TDB3Toimtapa>(), "EditKoodi", "EditTapa", "TOIMTAPATUNNUS", "TOIMTAPATEXT",
         1, "pos", "Posti", "RAH", "Rahti", "POS", "RAH", "Toimitustapa : POS - Posti"},
        {"Titles",
         "Titteli",
         "Tittelit",
         ListWindowId::TUIL4Titteli,
         Opener<TUIL4Titteli>(),
         CreateTitlePicker,
         Stored<TDB3Titteli>(),
         "EditNimi",
         nullptr,
         "TITTELINIMI",
         "TITTELINIMI",
         0,
         "Insinööri",
         {},
         "Tohtori",
         {},
         "Insinööri",
         "Tohtori",
         "Titteli : Insinööri"},
        {"SalesDistricts", "Myyntipiiri", "Myyntipiirit", ListWindowId::TUIL4Myynpiiri, Opener<TUIL4Myynpiiri>(),
         CreateSalesDistrictPicker, Stored<TDB3Myynpiiri>(), "EditTunnus", "EditNimi", "MYYNPIIRITUNNUS",
         "MYYNPIIRINIMI", 1, "ETELÄ", "Etelä-Suomi", "Pohjoinen", "Pohjois-Suomi", "ETELÄ", "Pohjoinen",
         "Myyntipiiri : Etelä-Suomi"},
        {"Staff", "Henkilö", "Henkilökunta", ListWindowId::TUIL4Henkkunta, Opener<TUIL4Henkkunta>(),
         [](QWidget* owner, const QString& code) { return CreateStaffPicker(owner, code, 0); }, Stored<TDB3Henkkunta>(),
         "EditKoodi", "EditSukunimi", "TUNNUS", "SUKUNIMI", 1, "ab1", "Virtanen", "CD2", "Korhonen", "AB1", "CD2",
         "Henkilö : Virtanen "},
        {"RecyclingFees", "Kierrätysmaksu", "Kierrätysmaksut", ListWindowId::TUIL4Kiermaksu, Opener<TUIL4Kiermaksu>(),
         [](QWidget* owner, const QString& code) { return CreateRecyclingFeePicker(owner, code.toShort()); },
         Stored<TDB3Kiermaksu>(), "NumTunnus", "EditNimi", "KIERMAKSUTUNNUS", "KIERMAKSUNIMI", 1, "7", "Renkaat", "12",
         "Akut", "7", "12", "Kierrätysmaksu : 7 - Renkaat"},
    };
}

// The owner of a picker: keeps what the picker answers and the row chosen.
class PickerOwner : public QWidget {
public:
    std::vector<int> accepted;
    std::unique_ptr<DA3OrvelDbObj> chosen;
    // Set by the test before the acceptance is delivered, because the event handler reads the
    // chosen row through it. The tests delete the picker themselves.
    QWidget* picker = nullptr;

protected:
    // Consumes every window message, known or not, and passes the other events to QWidget. An
    // acceptance is noted and at once turned into an object from the picker's current row, while
    // the picker still exists.
    bool event(QEvent* event) override {
        WindowMessageEvent* message = AsWindowMessage(event);
        if (message == nullptr)
            return QWidget::event(event);
        if (message->message() == UM_PICKACCEPTED) {
            accepted.push_back(message->wParam);
            chosen = static_cast<TVEK4Tableform*>(picker)->CreateCurrentObject();
        }
        return true;
    }
};

// Starts each test with every list in its unswitched sort order and with the pickers installed.
// sorts_ reads the flags before the constructor body resets them, and puts them back after the
// destructor body has run.
class CodeRegisterWindowTest : public test::RegisterWindowFixture {
protected:
    // The lists' remembered sort orders are the program's: put back afterwards.
    ScopedRestore<bool> sorts_[7] = {
        ScopedRestore<bool>(TUIL4Valuutta::SortByText),  ScopedRestore<bool>(TUIL4Toimehto::SortByText),
        ScopedRestore<bool>(TUIL4Toimtapa::SortByText),  ScopedRestore<bool>(TUIL4Titteli::SortByText),
        ScopedRestore<bool>(TUIL4Myynpiiri::SortByText), ScopedRestore<bool>(TUIL4Henkkunta::SortByText),
        ScopedRestore<bool>(TUIL4Kiermaksu::SortByText)};

    CodeRegisterWindowTest() {
        for (bool* sort : {&TUIL4Valuutta::SortByText, &TUIL4Toimehto::SortByText, &TUIL4Toimtapa::SortByText,
                           &TUIL4Titteli::SortByText, &TUIL4Myynpiiri::SortByText, &TUIL4Henkkunta::SortByText,
                           &TUIL4Kiermaksu::SortByText})
            *sort = false;
        InstallCodeRegisterPickers();
    }
    ~CodeRegisterWindowTest() override {
        // The builders are shared by the whole program. An empty builder takes each of the seven
        // kinds out again, so that a later test does not find one left here; a kind added to the
        // installation belongs in this list too.
        for (PickerKind kind :
             {PickerKind::Currency, PickerKind::DeliveryTerms, PickerKind::DeliveryMethod, PickerKind::Title,
              PickerKind::SalesDistrict, PickerKind::Staff, PickerKind::RecyclingFee})
            SetPickerBuilder(kind, {});
    }

    static QString Cell(TVEK4Tableform& list, int row, int column) {
        GridModel* model = list.Grid->source();
        return model->data(model->index(row, column)).toString();
    }
    static std::vector<QString> Column(TVEK4Tableform& list, int column) {
        std::vector<QString> cells;
        for (int row = 0; row < list.Grid->source()->rowCount(); ++row)
            cells.push_back(Cell(list, row, column));
        return cells;
    }

    // Types into the named field of the editor as a user would.
    static void Type(QWidget* editor, const char* name, const QString& text) {
        // The object name is the only link to the field, so a renamed field ends at the assertion
        // below. That assertion leaves just this function: the calling test goes on.
        auto* edit = editor->findChild<QLineEdit*>(QString::fromLatin1(name));
        ASSERT_NE(edit, nullptr) << name;
        edit->clear();
        test::TypeText(edit, text);
        // Set by hand, so that the field counts as edited even when the text is empty and no key
        // was sent.
        edit->setModified(true);
    }
    static void Fill(QWidget* editor, const RegisterCase& c, const QString& code, const QString& text) {
        Type(editor, c.codeEdit, code);
        if (c.textEdit != nullptr)
            Type(editor, c.textEdit, text);
    }
    // The staff editor also needs a surname, which is its text.
    static QString TextOr(const RegisterCase& c, const QString& text) { return c.textEdit ? text : QString(); }

    // Every stored row, deleted ones too: code and TILA.
    static std::vector<std::pair<QString, int>> StoredRows(const RegisterCase& c) {
        // Uses a table of its own, so the cursor of an open list is not moved. TILA is 0 for a
        // live row and something else for a deleted one.
        std::unique_ptr<TVEK3Table> table = c.table();
        table->OpenTable();
        std::vector<std::pair<QString, int>> rows;
        for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next())
            rows.emplace_back(table->VEKTable.FieldByName(QString::fromLatin1(c.codeField)).AsString(),
                              table->VEKTable.FieldByName(QStringLiteral("TILA")).AsInteger());
        return rows;
    }
    static QString StoredText(const RegisterCase& c, const QString& code) {
        std::unique_ptr<TVEK3Table> table = c.table();
        table->OpenTable();
        for (table->VEKTable.First(); !table->VEKTable.Eof(); table->VEKTable.Next()) {
            if (table->VEKTable.FieldByName(QString::fromLatin1(c.codeField)).AsString() == code &&
                table->VEKTable.FieldByName(QStringLiteral("TILA")).AsInteger() == 0)
                return table->VEKTable.FieldByName(QString::fromLatin1(c.textField)).AsString();
        }
        // A visible marker, so a failed comparison tells a missing row from one with an empty
        // text.
        return QStringLiteral("<none>");
    }

    // Adds the two entries of the case through "Lisää".
    void AddBoth(CodeRegisterList& list, const RegisterCase& c, QString* caption = nullptr) {
        // Installed before the menu item is triggered, because the trigger returns only when the
        // editor has closed. Capturing by reference works for the same reason: the handler runs
        // while this function is still active.
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TVEK4Editdb*>(modal);
            Fill(editor, c, c.code1, c.text1);
            // The caption is refreshed and taken before the save, while the first entry is still
            // in the fields.
            editor->UpdateCaption();
            if (caption != nullptr)
                *caption = editor->windowTitle();
            editor->BtnTalt->click();
            // In adding, a save leaves the editor open for the next entry, so both go through one
            // window and BtnPer closes it.
            Fill(editor, c, c.code2, c.text2);
            editor->BtnTalt->click();
            editor->BtnPer->click();
        });
        list.MenuMLisaa->trigger();
    }
};

class EveryCodeRegister : public CodeRegisterWindowTest, public ::testing::WithParamInterface<RegisterCase> {};

// Follows one register through a whole life: two entries added, the first changed and deleted, the
// second picked. Each stage builds on the rows of the one before, so their order can't be changed.
TEST_P(EveryCodeRegister, AddChangeSoftDeleteAndPickAsAUserDoes) {
    const RegisterCase& c = GetParam();
    std::unique_ptr<CodeRegisterList> list = c.open();
    list->show();
    EXPECT_EQ(list->windowTitle(), c.title);
    EXPECT_EQ(list->WindowId, c.windowId);
    EXPECT_TRUE(list->MenuMLisaa->isEnabled());
    EXPECT_FALSE(list->MenuMMuuta->isEnabled()) << "nothing to change yet";

    // Lisää: two entries, one after the other.
    QString caption;
    AddBoth(*list, c, &caption);
    EXPECT_EQ(caption, c.caption1);
    EXPECT_EQ(Column(*list, 0), (std::vector<QString>{c.listed1, c.listed2}));
    if (c.textEdit != nullptr) {
        EXPECT_EQ(Cell(*list, 0, c.textColumn), c.text1);
    }

    // Muuta on the first row: its values in the fields; a save closes the editor.
    list->ViewTable->VEKTable.First();
    // The cursor was moved in the table itself, so the grid has to be told to follow; the Return
    // key further down is pressed in the grid.
    list->Grid->FollowCursor();
    // For titles the new text becomes the code too. Insinööri (AMK) still sorts before Tohtori, so
    // the row stays first.
    const QString changed = c.textEdit ? QStringLiteral("Muutettu") : QStringLiteral("Insinööri (AMK)");
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TVEK4Editdb*>(modal);
        EXPECT_EQ(editor->findChild<QLineEdit*>(QString::fromLatin1(c.codeEdit))->text(), c.listed1);
        EXPECT_EQ(editor->windowTitle(), c.caption1);
        EXPECT_TRUE(editor->BtnTalt->isEnabled());
        Type(editor, c.textEdit ? c.textEdit : c.codeEdit, changed);
        editor->BtnTalt->click();
    });
    test::PressKey(list->Grid->DBGrid, Qt::Key_Return);
    // A changed title has a new code, so from here on it is found under the changed text.
    const QString code1 = c.textEdit ? c.listed1 : changed;
    EXPECT_EQ(StoredText(c, code1), changed);

    // Poista asks with the register's name, then only marks the row.
    presenter.Answer(kResultYes);
    list->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, c.displayName + " ollaan poistamassa\nOletko varma ?");
    // 0 means the row was deleted; a refused delete leaves 1, as the look-only test shows.
    EXPECT_EQ(list->DeleteResult, 0);
    EXPECT_EQ(Column(*list, 0), std::vector<QString>{c.listed2});
    const auto stored = StoredRows(c);
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].first, code1);
    EXPECT_NE(stored[0].second, 0) << "TILA holds the row's own id";
    EXPECT_EQ(stored[1].second, 0);
    list.reset();

    // The picker opens on the code and answers its owner with its id.
    PickerOwner owner;
    // Opens on the second entry, because the first is deleted by now and no longer listed.
    owner.picker = c.pick(&owner, c.listed2);
    ASSERT_NE(owner.picker, nullptr);
    auto* picker = static_cast<CodeRegisterList*>(owner.picker);
    EXPECT_FALSE(picker->isVisible()) << "the caller shows it";
    picker->show();
    EXPECT_TRUE(picker->MenuHyvaksy->isVisible());
    EXPECT_EQ(picker->ViewTable->VEKTable.FieldByName(QString::fromLatin1(c.codeField)).AsString(), c.listed2);
    // Space accepts the row the picker stands on. The answer comes to the owner as a posted
    // message, so it arrives when the owner's events are delivered on the next line.
    test::PressKey(picker->Grid->DBGrid, Qt::Key_Space);
    QCoreApplication::sendPostedEvents(&owner);
    EXPECT_EQ(owner.accepted, std::vector<int>{c.windowId});
    ASSERT_NE(owner.chosen, nullptr);
    EXPECT_NE(owner.chosen->RecordId, 0);
    delete owner.picker;
    EXPECT_EQ(presenter.count(), 1) << "only the delete question was shown";
}

// Tries an empty code and then one in use, in the same open editor, so the first refusal must
// leave the editor usable for the second.
TEST_P(EveryCodeRegister, AnEmptyOrUsedCodeIsRefusedAndNothingWritten) {
    const RegisterCase& c = GetParam();
    std::unique_ptr<CodeRegisterList> list = c.open();
    list->show();
    AddBoth(*list, c);
    presenter.clear();
    // Staff is the one register that shows a message of its own before the general one.
    const bool staff = c.windowId == ListWindowId::TUIL4Henkkunta;
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TVEK4Editdb*>(modal);
        Fill(editor, c, {}, TextOr(c, "Ilman tunnusta"));
        editor->BtnTalt->click();
        const std::vector<QString> empty =
            staff ? std::vector<QString>{"Tunnus puuttuu", kMandatoryMissing} : std::vector<QString>{kMandatoryMissing};
        EXPECT_EQ(presenter.texts(), empty);

        presenter.clear();
        // Typed as it was the first time, so nok must also clash with the stored NOK.
        Fill(editor, c, c.code1, TextOr(c, "Toinen"));
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.texts(), std::vector<QString>{c.displayName + " on jo olemassa !!!"});
        // Compared in upper case, because a field may still show nok while the list shows NOK.
        EXPECT_EQ(editor->findChild<QLineEdit*>(QString::fromLatin1(c.codeEdit))->text().toUpper(), c.listed1.toUpper())
            << "the typed values stay";
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    // StoredRows counts deleted rows too, so not even a marked row was left behind.
    EXPECT_EQ(StoredRows(c).size(), 2u);
    EXPECT_EQ(Column(*list, 0), (std::vector<QString>{c.listed1, c.listed2}));
}

TEST_P(EveryCodeRegister, AUserAboveTheMenuLevelOnlyLooksAlsoInThePicker) {
    const RegisterCase& c = GetParam();
    {
        // The rows are added at the usual level, and this list is gone before the level changes;
        // the picker and the menu's list are then made under the new one.
        std::unique_ptr<CodeRegisterList> list = c.open();
        list->show();
        AddBoth(*list, c);
    }
    SetUserLevel(3); // every code register needs level 2
    PickerOwner owner;
    owner.picker = c.pick(&owner, c.listed1);
    std::unique_ptr<CodeRegisterList> fromMenu = c.open();
    for (auto* list : {static_cast<CodeRegisterList*>(owner.picker), fromMenu.get()}) {
        list->show();
        EXPECT_FALSE(list->MenuMLisaa->isEnabled());
        EXPECT_FALSE(list->MenuMPoista->isEnabled());
        EXPECT_EQ(list->MenuMMuuta->text(), "&Näytä");
        // Called directly, since the menu item is disabled. The delete must refuse by itself, with
        // result 1 and no question.
        list->DeleteCurrent();
        EXPECT_EQ(list->DeleteResult, 1);
        OnNextModal([&](QWidget* modal) {
            auto* editor = static_cast<TVEK4Editdb*>(modal);
            EXPECT_FALSE(editor->findChild<QLineEdit*>(QString::fromLatin1(c.codeEdit))->isEnabled());
            EXPECT_FALSE(editor->BtnTalt->isEnabled());
            editor->BtnPer->click();
        });
        list->MenuMMuuta->trigger();
    }
    delete owner.picker;
    EXPECT_EQ(StoredRows(c).size(), 2u);
    EXPECT_EQ(presenter.count(), 0);
}

// A case added to Registers() is enough to run a new register through the three tests above.
INSTANTIATE_TEST_SUITE_P(CodeRegisters, EveryCodeRegister, ::testing::ValuesIn(Registers()),
                         [](const ::testing::TestParamInfo<RegisterCase>& info) { return info.param.name; });

// ---- what single registers do beyond the pattern ----

TEST_F(CodeRegisterWindowTest, CurrencyRatesShowSixDecimalsAndThePurchaseRateIsKept) {
    TUIL4Valuutta list(nullptr, 0);
    list.OpenSorted();
    list.show();
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Valuutta*>(modal);
        ASSERT_NE(editor, nullptr);
        Type(editor, "EditKoodi", "u1sd"); // letters only
        EXPECT_EQ(editor->EditKoodi->text(), "USD");
        Type(editor, "EditNimi", "Dollari");
        // One rate has a comma and the other a point: both are taken as decimals and listed with a
        // comma and six places.
        Type(editor, "NumLaskutus", "1,5");
        Type(editor, "NumTullaus", "1.25");
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    list.MenuMLisaa->trigger();
    EXPECT_EQ(Cell(list, 0, 2), "1,500000");
    EXPECT_EQ(Cell(list, 0, 3), "1,250000");
    std::unique_ptr<DO3Valuutta> stored = ReadValuuttaByCode("USD", 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_DOUBLE_EQ(stored->OSTOKURSSI, 0.0) << "a new currency has no purchase rate";

    // A purchase rate stored elsewhere survives an edit in the register.
    {
        // Sets the purchase rate straight in the table. The row is read for editing, changed and
        // written back inside a transaction, where a result of 0 means success.
        TDB3Valuutta table;
        table.OpenTable();
        ASSERT_TRUE(table.LocateActiveText("VALUUTTATUNNUS", "USD"));
        std::unique_ptr<DA3OrvelDbObj> row = table.EditReadNew();
        static_cast<DO3Valuutta*>(row.get())->OSTOKURSSI = 1.1;
        ASSERT_TRUE(database().BeginTransaction());
        ASSERT_EQ(table.UpdateObject(row.get(), 0), 0);
        database().EndTransaction(0);
    }
    // The row was changed behind the list's back, so the list is read again before the editor is
    // opened from it.
    list.RefreshList();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Valuutta*>(modal);
        EXPECT_EQ(editor->NumLaskutus->text(), "1,500000");
        Type(editor, "NumLaskutus", "1,6");
        editor->BtnTalt->click();
    });
    list.MenuMMuuta->trigger();
    stored = ReadValuuttaByCode("USD", 0);
    EXPECT_DOUBLE_EQ(stored->LASKUKURSSI, 1.6);
    EXPECT_DOUBLE_EQ(stored->OSTOKURSSI, 1.1);

    // A picked "eur" brings the rate 1 whatever is stored; others their invoicing rate.
    DO3Valuutta euro;
    euro.VALUUTTATUNNUS = "eur";
    // A rate other than 1, to show that the code decides, here even in lower case, and that the
    // stored rate is ignored.
    euro.LASKUKURSSI = 5.94573;
    EXPECT_DOUBLE_EQ(PickedCurrencyRate(euro), 1.0);
    EXPECT_DOUBLE_EQ(PickedCurrencyRate(*stored), 1.6);
}

TEST_F(CodeRegisterWindowTest, TheExpressFlagIsBitZeroAndAloneCountsAsAChange) {
    TUIL4Toimtapa list(nullptr, 0);
    list.OpenSorted();
    list.show();
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Toimtapa*>(modal);
        Type(editor, "EditKoodi", "PIK");
        Type(editor, "EditTapa", "Pikakuljetus");
        editor->CBPikatoimitus->setChecked(true);
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    list.MenuMLisaa->trigger();
    // Opens a new table at each call to see what was last saved. EXPECT is used because a lambda
    // that returns a value can't contain an ASSERT.
    auto valinnat = [this] {
        TDB3Toimtapa table;
        table.OpenTable();
        EXPECT_TRUE(table.LocateActiveText("TOIMTAPATUNNUS", "PIK"));
        return table.VEKTable.FieldByName("VALINNAT").AsInteger();
    };
    EXPECT_EQ(valinnat(), 1);
    {
        // Other bits set by some other writer are not kept.
        TDB3Toimtapa table;
        table.OpenTable();
        ASSERT_TRUE(table.LocateActiveText("TOIMTAPATUNNUS", "PIK"));
        table.VEKTable.Edit();
        // 7 sets bits 0, 1 and 2. Bit 0 still reads as express, and saving with the box unticked
        // gives 0 rather than 6, so the whole field is replaced.
        table.SetIntField("VALINNAT", 7);
        table.VEKTable.Post();
    }
    list.RefreshList();

    // Only unticking the box: closing asks about the change; Yes saves it.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Toimtapa*>(modal);
        EXPECT_TRUE(editor->CBPikatoimitus->isChecked());
        editor->CBPikatoimitus->setChecked(false);
        // Queued before BtnPer, whose click asks about the unsaved change and needs the answer at
        // once.
        presenter.Answer(kResultYes);
        editor->BtnPer->click();
    });
    list.MenuMMuuta->trigger();
    EXPECT_EQ(presenter.last().text, "Muutokset taltioimatta, taltioidaanko ?");
    EXPECT_EQ(valinnat(), 0);
    EXPECT_FALSE(ReadToimtapaByCode("PIK", 0)->IsExpress);
}

TEST_F(CodeRegisterWindowTest, TitlesAreFoundByTheirFirstLettersInTheOneOrder) {
    TUIL4Titteli list(nullptr, 0);
    list.OpenSorted();
    list.show();
    // Tohtori and Toimitusjohtaja share their first two letters, so the search below needs more
    // than those to tell them apart.
    for (const char* title : {"Insinööri", "Tohtori", "Toimitusjohtaja"}) {
        OnNextModal([&](QWidget* modal) {
            Type(modal, "EditNimi", QString::fromUtf8(title));
            static_cast<TVEK4Editdb*>(modal)->BtnTalt->click();
            static_cast<TVEK4Editdb*>(modal)->BtnPer->click();
        });
        list.MenuMLisaa->trigger();
    }
    EXPECT_EQ(list.MenuHHae->text(), "&Hae nimellä");
    EXPECT_EQ(list.MenuHHaeAlt->text(), "H&ae ");
    QString prompted;
    OnNextModal([&](QWidget* modal) {
        auto* search = static_cast<TVEK4Search*>(modal);
        // Lets the prompt handle what was posted to it before its texts are read and typing goes
        // on after the t.
        QCoreApplication::sendPostedEvents(search);
        prompted = search->windowTitle() + "|" + search->LblHaku->text() + "|" + search->EditHaku->text();
        test::TypeText(search->EditHaku, "oim");
        search->OKBtn->click();
    });
    // The cursor starts on Insinööri, so reaching Toimitusjohtaja is the work of the search. The t
    // typed in the grid opens the prompt and is already in its field; oim after it makes toim,
    // which passes over Tohtori and matches in spite of the lower case.
    list.ViewTable->VEKTable.First();
    test::TypeText(list.Grid->DBGrid, "t");
    EXPECT_EQ(prompted, "Haetaan titteliä|Anna titteli|t");
    EXPECT_EQ(list.ViewTable->VEKTable.FieldByName("TITTELINIMI").AsString(), "Toimitusjohtaja");

    // The sort items and the second search do nothing.
    const std::vector<QString> before = Column(list, 0);
    list.MenuLKentta1->trigger();
    list.MenuLKentta2->trigger();
    list.MenuHHaeAlt->trigger();
    EXPECT_EQ(Column(list, 0), before);
    EXPECT_FALSE(TUIL4Titteli::SortByText);
    EXPECT_EQ(presenter.count(), 0);
}

TEST_F(CodeRegisterWindowTest, ASalesDistrictNeedsItsNameAndARecyclingFeeANonZeroCode) {
    struct Case {
        std::function<std::unique_ptr<CodeRegisterList>()> open;
        std::function<void(QWidget*)> fill;
        std::function<std::unique_ptr<TVEK3Table>()> table;
    };
    const Case cases[] = {
        {Opener<TUIL4Myynpiiri>(), [](QWidget* e) { Type(e, "EditTunnus", "LÄNSI"); }, Stored<TDB3Myynpiiri>()},
        {Opener<TUIL4Kiermaksu>(),
         [](QWidget* e) {
             // A name is given as well, so it is the zero code alone that counts as missing.
             Type(e, "NumTunnus", "0");
             Type(e, "EditNimi", "Nolla");
         },
         Stored<TDB3Kiermaksu>()},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CodeRegisterList> list = c.open();
        list->show();
        presenter.clear();
        OnNextModal([&](QWidget* modal) {
            c.fill(modal);
            static_cast<TVEK4Editdb*>(modal)->BtnTalt->click();
            presenter.Answer(kResultNo);
            static_cast<TVEK4Editdb*>(modal)->BtnPer->click();
        });
        list->MenuMLisaa->trigger();
        EXPECT_EQ(presenter.texts().front(), kMandatoryMissing);
        std::unique_ptr<TVEK3Table> table = c.table();
        table->OpenTable();
        EXPECT_TRUE(table->VEKTable.IsEmpty());
    }
}

TEST_F(CodeRegisterWindowTest, RecyclingFeesSearchTheirNumbersAndNameTheirSortWords) {
    TUIL4Kiermaksu list(nullptr, 0);
    list.OpenSorted();
    list.show();
    using Fee = std::tuple<const char*, const char*, const char*>;
    // The codes would sort as 12, 3, 7 if taken as text. The last fee is left empty and must come
    // out as 0,00 in the list.
    for (const Fee& f : std::initializer_list<Fee>{{"3", "Akut", "1,5"}, {"7", "Renkaat", "2"}, {"12", "Öljyt", ""}}) {
        const char* code = std::get<0>(f);
        const char* name = std::get<1>(f);
        const char* fee = std::get<2>(f);
        OnNextModal([&](QWidget* modal) {
            Type(modal, "NumTunnus", code);
            Type(modal, "EditNimi", name);
            Type(modal, "NumMaksu", fee);
            static_cast<TVEK4Editdb*>(modal)->UpdateCaption();
            if (QString(code) == "7") {
                EXPECT_EQ(modal->windowTitle(), "Kierrätysmaksu : 7 - Renkaat");
            }
            static_cast<TVEK4Editdb*>(modal)->BtnTalt->click();
            static_cast<TVEK4Editdb*>(modal)->BtnPer->click();
        });
        list.MenuMLisaa->trigger();
    }
    EXPECT_EQ(Column(list, 0), (std::vector<QString>{"3", "7", "12"})) << "in the order of the numbers";
    EXPECT_EQ(Cell(list, 0, 2), "1,50");
    EXPECT_EQ(Cell(list, 2, 2), "0,00");
    EXPECT_EQ(list.MenuHHae->text(), "&Hae tunnuksella");
    EXPECT_EQ(list.MenuHHaeAlt->text(), "H&ae tekstillä");

    // A code that is not there: the next one.
    OnNextModal([&](QWidget* modal) {
        auto* search = static_cast<TVEK4Search*>(modal);
        EXPECT_EQ(search->EditHaku->maxLength(), 2);
        search->EditHaku->setText("5");
        search->OKBtn->click();
    });
    // The 5 typed in the grid opens the prompt. No fee has that code, so the search goes on to 7,
    // the next higher one.
    test::TypeText(list.Grid->DBGrid, "5");
    EXPECT_EQ(list.ViewTable->VEKTable.FieldByName("KIERMAKSUTUNNUS").AsInteger(), 7);

    // Sorting by name swaps the two searches: the first item now looks for a name and the other
    // for a code.
    list.MenuLKentta2->trigger();
    EXPECT_EQ(list.MenuHHae->text(), "&Hae nimellä");
    EXPECT_EQ(list.MenuHHaeAlt->text(), "H&ae tunnuksella");
    OnNextModal([&](QWidget* modal) {
        auto* search = static_cast<TVEK4Search*>(modal);
        search->EditHaku->setText("12");
        search->OKBtn->click();
    });
    list.MenuHHaeAlt->trigger();
    EXPECT_EQ(list.ViewTable->VEKTable.FieldByName("KIERMAKSUNIMI").AsString(), "Öljyt");

    // The picker takes the fee's number.
    PickerOwner owner;
    owner.picker = CreateRecyclingFeePicker(&owner, 12);
    ASSERT_NE(owner.picker, nullptr);
    EXPECT_EQ(static_cast<TUIL4Kiermaksu*>(owner.picker)->ViewTable->VEKTable.FieldByName("KIERMAKSU").AsFloat(), 0.0);
    EXPECT_EQ(
        static_cast<TUIL4Kiermaksu*>(owner.picker)->ViewTable->VEKTable.FieldByName("KIERMAKSUTUNNUS").AsInteger(), 12);
    delete owner.picker;
}

TEST_F(CodeRegisterWindowTest, StaffCodesAreUpperCasedCommissionKeptAndTheAnniversaryNotStored) {
    TUIL4Henkkunta list(nullptr, 0);
    list.OpenSorted();
    list.show();
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Henkkunta*>(modal);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->PageForm->count(), 2);
        EXPECT_EQ(editor->PageForm->tabText(0), "&Henkilö");
        EXPECT_EQ(editor->PageForm->tabText(1), "&Provisio");
        // Without a surname the table refuses the row: no message, the editor stays.
        Type(editor, "EditKoodi", "ab1");
        // A refused save changes nothing in the fields, so the code still shows as ab1; the row
        // saved later is found under AB1.
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.count(), 0);
        EXPECT_EQ(editor->EditKoodi->text(), "ab1");
        Type(editor, "EditSukunimi", "Virtanen");
        Type(editor, "EditEtunimet", "Matti");
        Type(editor, "EditSahkoposti", "matti.virtanen@example.fi");
        editor->EditMerkkipaiva->SetDate(QDate(2026, 5, 1));
        // Moved to the second page, so that the return to page 0 after the save can be seen.
        editor->PageForm->setCurrentIndex(1);
        Type(editor, "NumProvisio", "2,5");
        // The digit in the button's name is the value stored in LASKENTATAPA, here 4.
        editor->findChild<QRadioButton*>("RGLasktapa4")->setChecked(true);
        editor->UpdateCaption();
        EXPECT_EQ(editor->windowTitle(), "Henkilö : Virtanen Matti");
        editor->BtnTalt->click();
        EXPECT_EQ(editor->PageForm->currentIndex(), 0) << "ready for the next person";
        EXPECT_TRUE(editor->EditMerkkipaiva->Edit()->text().isEmpty());
        editor->BtnPer->click();
    });
    list.MenuMLisaa->trigger();
    std::unique_ptr<DO3Henkkunta> person = ReadHenkkuntaByCode("AB1", 0);
    ASSERT_NE(person, nullptr);
    EXPECT_EQ(person->GetFullName(), "Virtanen Matti");
    EXPECT_EQ(person->EMAIL, "matti.virtanen@example.fi");
    EXPECT_DOUBLE_EQ(person->PROVISIOPROS, 2.5);
    EXPECT_EQ(person->LASKENTATAPA, 4);
    EXPECT_EQ(person->MERKKIPAIVA, 0.0) << "no column keeps the anniversary";
    {
        TDB3Henkkunta table;
        table.OpenTable();
        ASSERT_TRUE(table.LocateActiveText("TUNNUS", "AB1"));
        // The percentage is stored as hundredths in a whole number: 2.5 becomes 250, and the
        // object read above gives 2.5 again.
        EXPECT_EQ(table.VEKTable.FieldByName("PROVISIOPROS").AsInteger(), 250);
    }

    // Changing only the method is a change.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Henkkunta*>(modal);
        EXPECT_TRUE(editor->findChild<QRadioButton*>("RGLasktapa4")->isChecked());
        EXPECT_EQ(editor->NumProvisio->text(), "2,5");
        editor->findChild<QRadioButton*>("RGLasktapa2")->setChecked(true);
        // No drops the choice of 2, so the stored method must still be 4.
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    list.MenuMMuuta->trigger();
    EXPECT_EQ(presenter.last().text, "Muutokset taltioimatta, taltioidaanko ?");
    EXPECT_EQ(ReadHenkkuntaByCode("AB1", 0)->LASKENTATAPA, 4);
}

TEST_F(CodeRegisterWindowTest, AStaffPickerAskedReadOnlyOnlyChooses) {
    TUIL4Henkkunta list(nullptr, 0);
    list.OpenSorted();
    list.show();
    OnNextModal([&](QWidget* modal) {
        Type(modal, "EditKoodi", "AB1");
        Type(modal, "EditSukunimi", "Virtanen");
        static_cast<TVEK4Editdb*>(modal)->BtnTalt->click();
        static_cast<TVEK4Editdb*>(modal)->BtnPer->click();
    });
    list.MenuMLisaa->trigger();
    PickerOwner owner;
    // The last argument asks for read-only, where the register cases above pass 0. This user could
    // add the row above, so the limits below come from the flag alone.
    owner.picker = CreateStaffPicker(&owner, "ab", 1);
    auto* picker = static_cast<TUIL4Henkkunta*>(owner.picker);
    ASSERT_NE(picker, nullptr);
    picker->show();
    EXPECT_FALSE(picker->MenuMLisaa->isEnabled());
    EXPECT_FALSE(picker->MenuMPoista->isEnabled());
    EXPECT_EQ(picker->MenuMMuuta->text(), "&Näytä");
    EXPECT_TRUE(picker->MenuHyvaksy->isEnabled());
    EXPECT_EQ(picker->ViewTable->VEKTable.FieldByName("TUNNUS").AsString(), "AB1");
    delete owner.picker;
}

TEST_F(CodeRegisterWindowTest, TheMenuOpensEveryListAndThePickersAreThere) {
    // Registers windows and pickers for the whole program, so this test has more to clear at its
    // end than the fixture's destructor does.
    InitRegistersSubsystem();
    const int ids[] = {ListWindowId::TUIL3Numesarj, ListWindowId::TUIL4Toimtapa,  ListWindowId::TUIL4Toimehto,
                       ListWindowId::TUIL4Valuutta, ListWindowId::TUIL4Henkkunta, ListWindowId::TUIL4Kiermaksu,
                       ListWindowId::TUIL4Titteli,  ListWindowId::TUIL4Myynpiiri};
    for (int id : ids) {
        // Refused classes are not kept: their commands would stay disabled.
        EXPECT_NE(FindMenuWindowClass(id), nullptr) << id;
    }
    for (PickerKind kind :
         {PickerKind::Currency, PickerKind::DeliveryTerms, PickerKind::DeliveryMethod, PickerKind::Title,
          PickerKind::SalesDistrict, PickerKind::Staff, PickerKind::RecyclingFee, PickerKind::PaymentTerms})
        EXPECT_TRUE(HasPickerBuilder(kind)) << static_cast<int>(kind);
    // The next test in this program starts with nothing registered.
    for (int id = 1; id < 256; ++id)
        UnregisterMenuWindow(id);
    // Runs over the numeric values from 0 to Material, both included, so a kind placed after
    // Material would be missed and stay for the next test.
    for (int kind = 0; kind <= static_cast<int>(PickerKind::Material); ++kind)
        SetPickerBuilder(static_cast<PickerKind>(kind), {});
}

} // namespace
} // namespace orvel
