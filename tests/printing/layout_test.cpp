/*
 * Checks how a stored layout changes a sales form and which layout is chosen in the first place.
 * The first group of tests feeds single field rows to a SalesFormLayout in memory and reads back
 * flags, offsets, texts and row settings. The second group seeds layouts through the print fixture
 * and follows the choice from a party's own layout to the default number in the settings, and then
 * the loading of its rows. Column defaults are set before field rows are applied, because the
 * defaults overwrite the column flags.
 */
#include "data/frames/object_list.h"
#include "printing/salesdocs/layout_selection.h"
#include "printing/salesdocs/sales_form_layout.h"
#include "tests/printing/sales_print_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

// A field row of a layout: id, shown flag or value, offsets and text.
struct Field {
    // The id's range decides what a row affects: 1 to 90 the header, 200 to 215 the columns and
    // the bar code image, 401 to 515 the footer, 1201 to 1203 the row settings.
    int id = 0;
    // Shown unless a test says otherwise; for the row setting 1201 the same member carries the
    // font choice instead of a flag.
    int value = 1;
    int across = 0;
    int down = 0;
    QString text;

    // Lets a case table list plain values and still hand over the stored row type. The members are
    // 16 bits wide, so values must stay below 32768; the largest id used here is 32000.
    operator std::unique_ptr<DO3Lomkentta>() const {
        auto row = std::make_unique<DO3Lomkentta>();
        row->KENTTANO = static_cast<std::int16_t>(id);
        row->ARVO = static_cast<std::int16_t>(value);
        row->VAAKA = static_cast<std::int16_t>(across);
        row->PYSTY = static_cast<std::int16_t>(down);
        row->TEKSTI = text;
        return row;
    }
};

// The named pointer triggers the conversion and keeps the row alive during the call.
void Apply(SalesFormLayout& layout, const Field& field) {
    const std::unique_ptr<DO3Lomkentta> row = field;
    layout.ApplyLayoutField(*row);
}

// Translates column indexes back to field ids, so column 3 is reported as 203 and the lists read
// like the ids in a layout.
std::vector<int> ShownColumns(const SalesFormLayout& layout) {
    std::vector<int> shown;
    for (int n = 0; n < SalesFormLayout::kColumns; ++n) {
        if (layout.ColumnShown(n))
            shown.push_back(200 + n);
    }
    return shown;
}

TEST(SalesFormLayoutTest, DefaultColumnsOfEachKind) {
    struct Case {
        int kind;
        bool delivered;
        std::vector<int> ids;
    };
    const std::vector<Case> cases = {
        {DocumentPrintKind::DeliveryNote, false, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 212, 213, 214}},
        {DocumentPrintKind::Invoice, false, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212}},
        {DocumentPrintKind::OrderConfirmation, false, {200, 201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211}},
        {DocumentPrintKind::WorkOrder, false, {200, 201, 202, 203, 204, 205}},
        {DocumentPrintKind::WorkOrder, true, {200, 201, 202, 203, 204, 205, 212}},
    };
    for (const Case& c : cases) {
        SalesFormLayout layout;
        // Column 14 is switched on beforehand to prove that the defaults replace old flags and do
        // not merely add to them. The delivery note shows 214 itself, so it is the other kinds
        // that reveal a leftover.
        layout.SetColumnShown(14, true); // cleared by the defaults
        SetDefaultSalesColumns(layout, c.kind, c.delivered);
        EXPECT_EQ(ShownColumns(layout), c.ids) << "kind " << c.kind;
    }
}

TEST(SalesFormLayoutTest, RowsHideMoveAndRenameItems) {
    SalesFormLayout layout;
    EXPECT_FALSE(layout.HeaderShown(84)) << "the delivery-note time prints only when a layout shows it";
    EXPECT_TRUE(layout.HeaderShown(38));

    // Hiding and moving are independent: the row hides item 38, and its offsets are stored all the
    // same.
    Apply(layout, Field{38, 0, -5, 2});
    Apply(layout, Field{12, 1, 0, 0, "OMA LASKU"});
    Apply(layout, Field{84, 1});
    Apply(layout, Field{448, 1, 3, -4});
    Apply(layout, Field{12, 1, 0, 0, ""}); // an empty text keeps the caption
    EXPECT_FALSE(layout.HeaderShown(38));
    EXPECT_EQ(layout.HeaderX(38), -5);
    EXPECT_EQ(layout.HeaderY(38), 2);
    EXPECT_EQ(layout.HeaderText(12), "OMA LASKU");
    EXPECT_TRUE(layout.HeaderShown(84));
    EXPECT_EQ(layout.FooterX(448), 3);
    EXPECT_EQ(layout.FooterY(448), -4);

    // Has to come before the column rows below; called after them, it would switch column 2 on
    // again.
    SetDefaultSalesColumns(layout, DocumentPrintKind::Invoice, false);
    Apply(layout, Field{202, 0});
    Apply(layout, Field{203, 1, 0, 0, "Nimike"});
    EXPECT_FALSE(layout.ColumnShown(2));
    EXPECT_EQ(layout.ColumnHeading(3), "Nimike");
}

// What a row's numbers mean depends on its id. In 1201 the across value is a width factor in
// tenths, so 9 gives 0.9, while 0 and 12 both leave it at 1.0, and the unknown font 7 falls back
// to the row font. In 1202 the across value is an indent of 15, taken as it is. In 215 the down
// value is a height in tenths, so 30 gives 3.0, and value 0 hides the digits.
TEST(SalesFormLayoutTest, RowSettingsFontsAndFactors) {
    struct Case {
        Field row;
        int font;
        double factor;
        double indent;
        double eanHeight;
        bool digits;
        QString suffix;
    };
    const std::vector<Case> cases = {
        {Field{1201, 3, 9}, RowFontChoice::Small, 0.9, 0, 2.5, true, {}},
        {Field{1201, 2, 0}, RowFontChoice::Normal, 1.0, 0, 2.5, true, {}},
        {Field{1201, 7, 12}, RowFontChoice::Row, 1.0, 0, 2.5, true, {}},
        {Field{1202, 1, 15, 0, "ALV rek."}, RowFontChoice::Row, 1.0, 15, 2.5, true, "ALV rek."},
        {Field{1203, 1, 0, 0, "Suomi"}, RowFontChoice::Row, 1.0, 0, 2.5, true, "Suomi"},
        {Field{215, 0, 0, 30}, RowFontChoice::Row, 1.0, 0, 3.0, false, {}},
    };
    for (const Case& c : cases) {
        // A new layout for each case, so the columns a row does not touch show the built-in
        // values: factor 1.0, no indent, height 2.5 and digits shown.
        SalesFormLayout layout;
        Apply(layout, c.row);
        SCOPED_TRACE(c.row.id);
        EXPECT_EQ(layout.RowFont, c.font);
        EXPECT_DOUBLE_EQ(layout.ColumnWidthFactor, c.factor);
        EXPECT_DOUBLE_EQ(layout.RowIndent, c.indent);
        EXPECT_DOUBLE_EQ(layout.EanImageHeight, c.eanHeight);
        EXPECT_EQ(layout.EanDigitsShown, c.digits);
        EXPECT_EQ(layout.PostalSuffix, c.suffix);
    }
}

TEST(SalesFormLayoutTest, IdsOutOfRangeChangeNothing) {
    SalesFormLayout layout;
    SetDefaultSalesColumns(layout, DocumentPrintKind::Invoice, false);
    // Mostly the ids just outside each valid range. The row hides, moves and renames at once, so a
    // write to a wrong place would show in at least one of the checks below.
    for (int id : {-1, 0, 91, 199, 216, 400, 516, 600, 1200, 1204, 32000})
        Apply(layout, Field{id, 0, 40, 40, "X"});
    SalesFormLayout untouched;
    SetDefaultSalesColumns(untouched, DocumentPrintKind::Invoice, false);
    for (int id = 1; id <= 90; ++id) {
        // Compared with an untouched layout and not with true, because header item 84 is hidden
        // from the start.
        EXPECT_EQ(layout.HeaderShown(id), untouched.HeaderShown(id)) << id;
        EXPECT_EQ(layout.HeaderX(id), 0) << id;
    }
    for (int id = 401; id <= 515; ++id)
        EXPECT_TRUE(layout.FooterShown(id) && layout.FooterY(id) == 0) << id;
    EXPECT_EQ(ShownColumns(layout), ShownColumns(untouched));
    EXPECT_EQ(layout.ColumnWidthFactor, 1.0);
    EXPECT_EQ(layout.RowIndent, 0.0);
    EXPECT_TRUE(layout.PostalSuffix.isEmpty());
}

class LayoutSelectionTest : public test::SalesPrintFixture {};

// Party 70 has only a delivery-note layout, party 80 has layouts for delivery note, cash invoice
// and work order, and 71 and 81 have none. A party pair lists the invoicing customer first and the
// delivery party second. With {80, 70} the note takes 70's layout, and with {80, 71} it falls back
// to 80's. An ordinary invoice for 80 does not borrow the cash layout but goes to default number
// 6.
TEST_F(LayoutSelectionTest, PartyLayoutsComeBeforeTheDefaultNumbers) {
    const std::int32_t ownDelivery = SeedLayout(PrintFormType::DeliveryNote, 2);
    const std::int32_t customerDelivery = SeedLayout(PrintFormType::DeliveryNote, 3);
    const std::int32_t customerCash = SeedLayout(PrintFormType::CashInvoice, 4);
    const std::int32_t customerWork = SeedLayout(PrintFormType::WorkOrder, 5);
    SeedPartyLayout(70, PrintFormType::DeliveryNote, ownDelivery);
    SeedPartyLayout(80, PrintFormType::DeliveryNote, customerDelivery);
    SeedPartyLayout(80, PrintFormType::CashInvoice, customerCash);
    SeedPartyLayout(80, PrintFormType::WorkOrder, customerWork);
    Settings().InvoiceLayout.FormNo = 6;
    Settings().CashInvoiceLayout.FormNo = 7;
    Settings().WorkOrderLayout.FormNo = 8;
    // Zero means that no default is set, so the last case ends with neither an id nor a number.
    Settings().OrderConfirmationLayout.FormNo = 0;

    struct Case {
        const char* what;
        int kind;
        bool cash;
        SalesLayoutParties parties;
        std::int32_t id;
        std::int16_t type;
        std::int16_t number;
    };
    const std::vector<Case> cases = {
        {"the delivery party's own delivery-note layout",
         DocumentPrintKind::DeliveryNote,
         false,
         {80, 70},
         ownDelivery,
         1,
         0},
        {"else the invoicing customer's", DocumentPrintKind::DeliveryNote, false, {80, 71}, customerDelivery, 1, 0},
        {"a cash invoice takes the customer's cash layout",
         DocumentPrintKind::Invoice,
         true,
         {80, 0},
         customerCash,
         8,
         7},
        {"an invoice without its own layout the default number", DocumentPrintKind::Invoice, false, {80, 0}, 0, 2, 6},
        {"a cash invoice without one the type-8 default", DocumentPrintKind::Invoice, true, {81, 0}, 0, 8, 7},
        {"a work order never a party's", DocumentPrintKind::WorkOrder, false, {80, 80}, 0, 4, 8},
        {"no layout at all", DocumentPrintKind::OrderConfirmation, false, {81, 0}, 0, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const SalesLayoutChoice choice = ChooseSalesLayout(c.kind, c.cash, c.parties);
        EXPECT_EQ(choice.layoutId, c.id);
        EXPECT_EQ(choice.printType, c.type);
        // The number matters only when no party layout was found; with an id present the number in
        // the table is not compared.
        if (c.id == 0) {
            EXPECT_EQ(choice.number, c.number);
        }
    }
}

TEST_F(LayoutSelectionTest, SelectingLoadsTheRowsOnceAndAMissingLayoutKeepsTheBuiltInPositions) {
    const std::int32_t layoutId = SeedLayout(PrintFormType::Invoice, 3);
    SeedField(layoutId, 38, 1, -5, 2);
    SeedField(layoutId, 1201, 3, 9);
    Settings().InvoiceLayout.FormNo = 3;

    SalesFormLayout layout;
    SelectLayout(layout, DocumentPrintKind::Invoice, false, {});
    EXPECT_TRUE(layout.LayoutLoaded);
    EXPECT_EQ(layout.HeaderX(38), -5);
    EXPECT_EQ(layout.RowFont, RowFontChoice::Small);
    // A layout that is found loads without any message to the user.
    EXPECT_EQ(presenter.count(), 0);

    // Added after loading on purpose: the second selection on the same form must not read the rows
    // again, so item 40 stays where it was.
    SeedField(layoutId, 40, 1, 7, 0);
    SelectLayout(layout, DocumentPrintKind::Invoice, false, {});
    EXPECT_EQ(layout.HeaderX(40), 0) << "chosen once per form";

    // Number 9 is not seeded. The form still counts as loaded, so the message comes once and the
    // built-in positions stay in use.
    Settings().InvoiceLayout.FormNo = 9;
    SalesFormLayout missing;
    SelectLayout(missing, DocumentPrintKind::Invoice, false, {});
    EXPECT_TRUE(missing.LayoutLoaded);
    EXPECT_EQ(missing.HeaderX(38), 0);
    // Stops the test here if no message came, since the lines below read the last one.
    ASSERT_EQ(presenter.count(), 1);
    // The register's own not-found message, as its look-up words it.
    EXPECT_TRUE(presenter.last().text.startsWith("Lomaketta 9")) << presenter.last().text.toStdString();
    EXPECT_TRUE(presenter.last().text.endsWith("ei löydy"));
}

} // namespace
} // namespace orvel
