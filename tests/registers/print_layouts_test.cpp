/*
 * Tests print layouts first in memory and then through the database. A layout is a set of field
 * rows, and a row's item number chooses the element that its ARVO, VAAKA, PYSTY and TEKSTI hide,
 * move or caption. The first tests give such rows directly to an AppliedPrintLayout. The fixture
 * tests store layouts and rows, load them with LoadPrintLayout and maintain them through the
 * layout list, its field list and their editors. A layout has to be stored before its field rows,
 * since they carry its id.
 */
#include "registers/print_layouts_applier.h"
#include "registers/print_layouts_register.h"

#include "core/message_presenter.h"
#include "data/frames/object_list.h"
#include "data/registers/register_lookups.h"
#include "shell/lists/picker_factory.h"
#include "tests/registers/users_finance_fixture.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <memory>
#include <vector>

namespace orvel {
namespace {

// Builds a row that belongs to no layout yet; SeedField fills in LOMAKEID when the row is to be
// stored. The caller owns the result and either moves it into a list or uses it for a single
// Apply.
std::unique_ptr<DO3Lomkentta> FieldRow(int item, int value, int across = 0, int down = 0, const char* text = "") {
    auto row = std::make_unique<DO3Lomkentta>();
    row->KENTTANO = static_cast<std::int16_t>(item);
    row->ARVO = static_cast<std::int16_t>(value);
    row->VAAKA = static_cast<std::int16_t>(across);
    row->PYSTY = static_cast<std::int16_t>(down);
    row->TEKSTI = QString::fromUtf8(text);
    return row;
}

TEST(PrintLayoutApplier, WithoutRowsEveryElementStaysInPlaceAndTheDeliveryTimeHidden) {
    const AppliedPrintLayout layout;
    for (int item = 1; item <= AppliedPrintLayout::kSalesHeadEntries; ++item) {
        // Looked up as a pointer that can be null, so it is asserted before the checks below
        // follow it.
        ASSERT_NE(layout.Head(item), nullptr);
        EXPECT_EQ(layout.Head(item)->shown, item != LayoutItem::DeliveryNoteTime) << item;
        EXPECT_EQ(layout.Head(item)->dx, 0);
        EXPECT_TRUE(layout.Head(item)->caption.isEmpty());
    }
    // Elements are asked for by their full item number, not by an index. 515 is the last foot item
    // and 90 the last head item, so 516 and 91 give null.
    EXPECT_TRUE(layout.Foot(515)->shown);
    EXPECT_EQ(layout.Head(91), nullptr);
    EXPECT_EQ(layout.Foot(516), nullptr);
    EXPECT_TRUE(layout.Column(214)->shown);
    EXPECT_TRUE(layout.barcodeDigitsShown);
    EXPECT_EQ(layout.rowFontRole, 0);
}

TEST(PrintLayoutApplier, RowsMoveHideAndCaptionByTheirItemNumbers) {
    AppliedPrintLayout layout;
    // Rows are applied in the order they are added. Item 16 is in the list twice, so the later -60
    // has to replace the -50.
    CVEK3Oblist rows;
    rows.Add(FieldRow(12, 1, 0, 0, "LASKU"));
    rows.Add(FieldRow(16, 1, -50, 30));
    rows.Add(FieldRow(13, 0));
    rows.Add(FieldRow(84, 1));
    rows.Add(FieldRow(401, 1, 5, -5, "Viiva"));
    // Hiding and captioning are independent: ARVO 0 hides this column, yet its heading is still
    // taken.
    rows.Add(FieldRow(203, 0, 0, 0, "Määrä"));
    rows.Add(FieldRow(205, 1, 0, 0, "Hinta"));
    // PYSTY is read in tenths here, so 15 gives a height factor of 1.5, while ARVO 0 turns the
    // digits off.
    rows.Add(FieldRow(215, 0, 0, 15));
    // ARVO gives the font role, 2, and VAAKA the width in tenths: 12 becomes 1.2.
    rows.Add(FieldRow(1201, 2, 12));
    // For this item and the next, ARVO 0 does not switch anything off: the offset of 40 and the
    // suffix text are taken all the same.
    rows.Add(FieldRow(1202, 0, 40));
    rows.Add(FieldRow(1203, 0, 0, 0, "FINLAND"));
    rows.Add(FieldRow(16, 1, -60, 30));
    layout.ApplyAll(rows);

    EXPECT_EQ(layout.Head(12)->caption, "LASKU");
    EXPECT_EQ(layout.Head(16)->dx, -60) << "the row read last wins";
    EXPECT_EQ(layout.Head(16)->dy, 30);
    EXPECT_FALSE(layout.Head(13)->shown);
    EXPECT_TRUE(layout.Head(84)->shown);
    EXPECT_EQ(layout.Foot(401)->dx, 5);
    EXPECT_EQ(layout.Foot(401)->caption, "Viiva");
    EXPECT_FALSE(layout.Column(203)->shown);
    EXPECT_EQ(layout.Column(203)->heading, "Määrä");
    EXPECT_EQ(layout.Column(205)->heading, "Hinta");
    EXPECT_FALSE(layout.barcodeDigitsShown);
    EXPECT_DOUBLE_EQ(layout.barcodeHeightFactor, 1.5);
    EXPECT_EQ(layout.rowFontRole, 2);
    EXPECT_DOUBLE_EQ(layout.rowWidthFactor, 1.2);
    EXPECT_EQ(layout.addressAreaOffset, 40);
    EXPECT_EQ(layout.postalAddressSuffix, "FINLAND");

    // The title: an empty text keeps the caption, ARVO 0 hides it.
    layout.Apply(*FieldRow(12, 0));
    EXPECT_FALSE(layout.Head(12)->shown);
    EXPECT_EQ(layout.Head(12)->caption, "LASKU");
}

TEST(PrintLayoutApplier, ItemsWithoutAnEntryChangeNothing) {
    AppliedPrintLayout layout;
    const AppliedPrintLayout untouched;
    // Numbers outside the known ranges, many of them direct neighbours such as 91, 400, 516, 1200
    // and 1204. Each row would hide, move and caption at once, so a number taken by mistake would
    // leave a trace.
    for (int item : {0, 91, 150, 199, 300, 400, 516, 599, 600, 1200, 1204, 9999, -5})
        layout.Apply(*FieldRow(item, 0, 99, 99, "X"));
    // Compared with a fresh layout instead of with true, because one head element is hidden from
    // the start. The foot has no such exception.
    for (int item = 1; item <= 90; ++item)
        EXPECT_EQ(layout.Head(item)->shown, untouched.Head(item)->shown) << item;
    for (int item = 401; item <= 515; ++item)
        EXPECT_TRUE(layout.Foot(item)->shown) << item;
    EXPECT_TRUE(layout.postalAddressSuffix.isEmpty());

    // A form with fewer entries ignores items past them.
    AppliedPrintLayout small(20, 10);
    small.Apply(*FieldRow(21, 0));
    small.Apply(*FieldRow(411, 0));
    EXPECT_EQ(small.Head(21), nullptr);
    EXPECT_TRUE(small.Foot(410)->shown);
}

class PrintLayoutsTest : public test::UsersFinanceFixture {
protected:
    // Returns the id of the stored layout, which its field rows need. The id is drawn before TILA
    // is set, because a deleted layout is marked with its own id.
    std::int32_t SeedLayout(std::int16_t kind, std::int16_t number, const char* name, bool deleted = false) {
        DO3Lomake layout(kind);
        layout.LOMAKENO = number;
        layout.LOMAKENIMI = QString::fromUtf8(name);
        layout.RecordId = database().NewRecordId();
        layout.TILA = deleted ? layout.RecordId : 0;
        return test::SeedRow<TDB3Lomake>(database(), layout);
    }
    // Takes the row over and ties it to its layout just before it is written; the row is freed on
    // return.
    void SeedField(std::int32_t layoutId, std::unique_ptr<DO3Lomkentta> row) {
        row->LOMAKEID = layoutId;
        test::SeedRow<TDB3Lomkentta>(database(), *row);
    }
    // Reads one column of the grid as numbers, top to bottom. A cell that is empty or not a number
    // comes out as 0.
    static std::vector<int> Numbers(CodeRegisterList& list, int column = 0) {
        std::vector<int> numbers;
        GridModel* model = list.Grid->source();
        for (int row = 0; row < model->rowCount(); ++row)
            numbers.push_back(model->data(model->index(row, column)).toInt());
        return numbers;
    }
    // Counts the field rows of all layouts together, so a test has to reckon with everything it
    // has seeded.
    int StoredFields() {
        TDB3Lomkentta table;
        table.OpenTable();
        int count = 0;
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next())
            ++count;
        return count;
    }
};

TEST_F(PrintLayoutsTest, PrintFormsFindTheLayoutByIdOrByKindAndNumber) {
    // Both layouts have number 3, so the number finds the right one only together with the kind.
    const std::int32_t invoice = SeedLayout(PrintFormType::Invoice, 3, "Oma lasku");
    const std::int32_t other = SeedLayout(PrintFormType::DeliveryNote, 3, "Lähete");
    SeedField(invoice, FieldRow(12, 1, 0, 0, "LASKU"));
    SeedField(other, FieldRow(12, 0));

    // An id of 0 means that the layout is looked up by kind and number.
    std::optional<AppliedPrintLayout> byNumber = LoadPrintLayout(PrintFormType::Invoice, 0, 3);
    ASSERT_TRUE(byNumber.has_value());
    EXPECT_EQ(byNumber->Head(12)->caption, "LASKU");
    EXPECT_TRUE(byNumber->Head(12)->shown);
    // The id belongs to a delivery note layout while the kind and number point to the invoice one.
    // The hidden item 12 shows that the id decides.
    std::optional<AppliedPrintLayout> byId = LoadPrintLayout(PrintFormType::Invoice, other, 3);
    ASSERT_TRUE(byId.has_value());
    EXPECT_FALSE(byId->Head(12)->shown) << "a party's own layout goes by id";
    EXPECT_EQ(presenter.count(), 0);

    EXPECT_FALSE(LoadPrintLayout(PrintFormType::Invoice, 0, 7).has_value()) << "the form prints its own layout";
    EXPECT_EQ(presenter.count(), 1) << "with the look-up's not-found message";
}

TEST_F(PrintLayoutsTest, ThePickerShowsTheKindsLiveLayoutsAndTheirFieldRows) {
    // Seeded out of order, with a deleted layout and one of another kind among them, so that 3 and
    // 5 in the list prove the sort and both filters.
    SeedLayout(PrintFormType::PurchaseOrder, 5, "Toinen");
    const std::int32_t three = SeedLayout(PrintFormType::PurchaseOrder, 3, "Perus");
    SeedLayout(PrintFormType::PurchaseOrder, 4, "Poistettu", true);
    SeedLayout(PrintFormType::Invoice, 1, "Lasku");
    SeedField(three, FieldRow(16, 1, -50, 30));
    SeedField(three, FieldRow(12, 0));

    test::PickerOwner owner;
    owner.picker = CreatePrintFormPicker(&owner, PrintFormType::PurchaseOrder, 3);
    ASSERT_NE(owner.picker, nullptr);
    auto* list = static_cast<TUIL4Lomake*>(owner.picker);
    list->show();
    EXPECT_EQ(list->windowTitle(), "Ostotilauslomakkeet");
    EXPECT_EQ(Numbers(*list), (std::vector<int>{3, 5}));
    EXPECT_EQ(list->ViewTable->VEKTable.FieldByName("LOMAKENO").AsInteger(), 3);
    EXPECT_FALSE(list->MenuHHaeAlt->isVisible());
    EXPECT_EQ(list->MenuHHae->text(), "&Hae numerolla");

    list->MenuNLomkentat->trigger();
    TUIL4Lomkentta* fields = list->FieldList();
    ASSERT_NE(fields, nullptr);
    EXPECT_EQ(fields->windowTitle(), "Ostotilauslomakkeen 3 kentät");
    // The field rows come in item order, although 16 was stored before 12. Column 2 shows VAAKA,
    // hence 0 and -50.
    EXPECT_EQ(Numbers(*fields), (std::vector<int>{12, 16}));
    EXPECT_EQ(Numbers(*fields, 2), (std::vector<int>{0, -50}));

    // Add a row, then change one; bad input is refused with nothing written.
    OnNextModal([&](QWidget* modal) {
        auto* editor = qobject_cast<TUIE4Lomkentta*>(modal);
        ASSERT_NE(editor, nullptr);
        Type(editor->NumKentta, "84");
        Type(editor->NumArvo, "1");
        editor->EditKoodiAfterExit();
        EXPECT_EQ(editor->windowTitle(), "Tulostuslomake - 3 - Kenttä - 84");
        editor->BtnTalt->click();
        // The save of 84 left the editor open for another row. Item 0 counts as not filled in, and
        // 16 is already defined for this layout.
        for (const char* item : {"0", "16"}) {
            presenter.clear();
            Type(editor->NumKentta, item);
            editor->BtnTalt->click();
            EXPECT_EQ(presenter.last().text, *item == '0' ? "Kaikkia pakollisia kenttiä ei ole täytetty !!!"
                                                          : "Tulostuskentän määritys on jo olemassa !!!");
        }
        // The refused 16 is still in the editor, so closing asks about it; No drops it and the
        // stored count stays at the two seeded rows plus 84.
        presenter.Answer(kResultNo);
        editor->BtnPer->click();
    });
    fields->MenuMLisaa->trigger();
    EXPECT_EQ(Numbers(*fields), (std::vector<int>{12, 16, 84}));
    EXPECT_EQ(StoredFields(), 3);

    // Poista removes the row for good: field rows have no TILA.
    fields->GotoCode("84");
    presenter.Answer(kResultYes);
    fields->MenuMPoista->trigger();
    EXPECT_EQ(presenter.last().text, "Tulostuskentän määritys ollaan poistamassa\nOletko varma ?");
    EXPECT_EQ(StoredFields(), 2);
    std::optional<AppliedPrintLayout> applied = LoadPrintLayout(PrintFormType::PurchaseOrder, three, 0);
    ASSERT_TRUE(applied.has_value());
    EXPECT_EQ(applied->Head(16)->dx, -50);

    // The picker answers its owner with 220.
    fields->close();
    // The layout list lets go of its field list only when the queued events have been delivered,
    // so they are run before FieldList is checked.
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(list->FieldList(), nullptr);
    AcceptPick(list);
    EXPECT_EQ(owner.accepted, std::vector<int>{220});
    // The work in the field list has not moved the layout list: the pick still answers with the
    // layout it was opened on.
    EXPECT_EQ(dynamic_cast<DO3Lomake*>(owner.picked.get())->LOMAKENO, 3);
}

TEST_F(PrintLayoutsTest, ANewLayoutTakesTheKindOfItsList) {
    test::PickerOwner owner;
    owner.picker = CreatePrintFormPicker(&owner, PrintFormType::Offer, 0);
    auto* list = static_cast<TUIL4Lomake*>(owner.picker);
    list->show();
    EXPECT_EQ(list->windowTitle(), "Tarjouslomakkeet");
    EXPECT_EQ(list->Grid->source()->rowCount(), 0);
    // The first save, with nothing filled in, is refused and leaves the editor open, so the same
    // window then takes the proper values.
    OnNextModal([&](QWidget* modal) {
        auto* editor = static_cast<TUIE4Lomake*>(modal);
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, "Kaikkia pakollisia kenttiä ei ole täytetty !!!");
        Type(editor->NumLomakeno, "2");
        Type(editor->EditLomakenimi, "Tarjous");
        editor->BtnTalt->click();
        editor->BtnPer->click();
    });
    list->MenuMLisaa->trigger();
    // Only a number and a name were typed, so finding the row under the Offer kind shows that
    // TULOSTE came from the list.
    std::unique_ptr<DO3Lomake> stored = ReadLomakeByNumber(PrintFormType::Offer, 2, 0);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->TULOSTE, PrintFormType::Offer);
    EXPECT_EQ(stored->LOMAKENIMI, "Tarjous");
}

TEST_F(PrintLayoutsTest, ThePrintingSettingsPickALayoutNumber) {
    SeedLayout(PrintFormType::Invoice, 1, "Perus");
    SeedLayout(PrintFormType::Invoice, 4, "Oma");
    QWidget settings;
    // The user moves to the next layout and accepts it.
    QTimer::singleShot(0, [] {
        // The picker's window is not handed to the test, so it is looked for among the top-level
        // windows; the visibility check passes over lists that are not on screen.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* list = qobject_cast<TUIL4Lomake*>(top); list != nullptr && list->isVisible()) {
                // The picker opened on number 1, so one step forward is layout 4, the expected
                // answer.
                list->ViewTable->VEKTable.Next();
                list->Grid->FollowCursor();
                AcceptPick(list);
            }
        }
    });
    EXPECT_EQ(PickPrintLayoutNumber(&settings, PrintFormType::Invoice, 1), std::optional<int>(4));
    // Closed without a pick: nothing.
    QTimer::singleShot(0, [] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (auto* list = qobject_cast<TUIL4Lomake*>(top); list != nullptr && list->isVisible())
                list->close();
        }
    });
    // Closing without a pick gives no value at all, not the number 4 that was passed in, so the
    // caller can tell a cancel from a choice.
    EXPECT_EQ(PickPrintLayoutNumber(&settings, PrintFormType::Invoice, 4), std::nullopt);
}

} // namespace
} // namespace orvel
