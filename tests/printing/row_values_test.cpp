/*
 * Checks how one order row turns into the cells of a printed line, with nothing drawn or written
 * to a file. A test puts rows into an order, changes their fields and passes one to Line, which
 * sets up the default columns for a document kind and calls FillRowValues. The test then compares
 * the enabled cells and their texts. Rows go by reference, so a change made between two calls
 * shows in the second.
 */
#include "printing/salesdocs/print_rows.h"
#include "printing/salesdocs/row_values.h"
#include "printing/salesdocs/sales_form_layout.h"
#include "tests/printing/sales_print_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace orvel {
namespace {

using test::SalesPrintFixture;

class RowValuesTest : public SalesPrintFixture {
protected:
    // The kind argument overrides the one in custom, because it is written after the copy, so
    // callers can leave settings.kind unset. The layout is built anew at each call and carries
    // nothing over.
    RowValues Line(const BC1Myynrivi& row, int kind, const RowPrintSettings* custom = nullptr) {
        SalesFormLayout layout;
        SetDefaultSalesColumns(layout, kind, false);
        if (hideComments)
            layout.SetColumnShown(RowCell::Comment, false);
        RowPrintSettings settings = custom != nullptr ? *custom : RowPrintSettings{};
        settings.kind = kind;
        // The VAT name lookup gives the same name for any code but 0, so a test sees that a name
        // was fetched, not which code was asked for.
        return FillRowValues(row, settings, layout, [](std::int16_t code) {
            return code == 0 ? QString() : QStringLiteral("Veroton myynti");
        });
    }
    // Returns the enabled cell numbers in ascending order, so expected lists must be ascending
    // too. The scan starts at 0, and a cell 0 switched on by mistake would show up in the
    // comparison.
    static std::vector<int> Enabled(const RowValues& values) {
        std::vector<int> cells;
        for (int cell = 0; cell < RowCell::Count; ++cell) {
            if (values.enabled[static_cast<std::size_t>(cell)])
                cells.push_back(cell);
        }
        return cells;
    }

    BC1Myyntila order;
    bool hideComments = false;
};

// Position 2 occurs twice, the second time on the last row. Sorting by position would print P4
// ahead of the comment at position 3, so the expected list holds only if the order of the list
// itself decides.
TEST_F(RowValuesTest, LinesFollowTheDocumentsRowListWhateverTheirPositionNumbers) {
    AddRow(order, 1, "P1", "Ensimmäinen", 1, 10);
    AddRow(order, 2, "P2", "Toinen", 1, 10);
    AddComment(order, 3, "Kolmas on kommentti");
    // A row moved in the order window before the document was saved again.
    AddRow(order, 2, "P4", "Neljäs", 1, 10);
    // OrderedPrintRows has to leave a null entry out: the loop below dereferences what it gets.
    order.Rows.push_back(nullptr);
    std::vector<QString> lines;
    for (const BC1Myynrivi* row : OrderedPrintRows(order))
        lines.push_back(row->IsComment ? row->CommentText : row->Tuotenumero);
    EXPECT_EQ(lines, (std::vector<QString>{"P1", "P2", "Kolmas on kommentti", "P4"}));
}

TEST_F(RowValuesTest, ACommentLineShowsOnlyItsTextAndOnlyWhenTheCommentColumnIsShown) {
    const BC1Myynrivi& comment = AddComment(order, 1, "Toimitus viikolla 12");
    RowValues line = Line(comment, DocumentPrintKind::Invoice);
    EXPECT_EQ(Enabled(line), std::vector<int>{RowCell::Comment});
    EXPECT_EQ(line.text[RowCell::Comment], "Toimitus viikolla 12");
    hideComments = true;
    EXPECT_TRUE(Enabled(Line(comment, DocumentPrintKind::Invoice)).empty());
}

TEST_F(RowValuesTest, InvoiceLines) {
    struct Case {
        const char* what;
        QString group, number, name;
        double quantity;
        std::int16_t payable;
        std::vector<int> cells;
        QString fixedText;
    };
    const std::vector<Case> cases = {
        {"a priced row", "10", "A1", "Ruuvi", 2, 240, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}, {}},
        {"quantity 0 prints no quantity, prices or amounts", "10", "A1", "Ruuvi", 0, 240, {1, 2, 3, 5}, {}},
        {"a VAT-free row names its VAT code",
         "10",
         "A1",
         "Ruuvi",
         2,
         0,
         {1, 2, 3, 4, 5, 6, 7, 8, 12},
         "Veroton myynti"},
        {"a row without group, number and name is an empty line", "", "", "", 2, 240, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BC1Myynrivi& row = AddRow(order, 1, c.number, c.name, c.quantity, 12.5, c.payable);
        row.Ryhma = c.group;
        // The VAT-free row needs a code other than 0, or the lookup in Line would return no name
        // for the fixed cell.
        row.Alvkoodi = c.payable != 0 ? 1 : 4;
        row.Alennus = QStringLiteral("10");
        const RowValues line = Line(row, DocumentPrintKind::Invoice);
        EXPECT_EQ(Enabled(line), c.cells);
        if (!c.fixedText.isEmpty()) {
            EXPECT_EQ(line.text[RowCell::Fixed1], c.fixedText);
        }
    }
    // The priced row's values: 2 x 12.50 less 10 %, 24 % VAT on top.
    const RowValues priced = Line(*order.Rows.front(), DocumentPrintKind::Invoice);
    EXPECT_EQ(priced.text[4], "2.00");
    EXPECT_EQ(priced.text[6], "12.50");
    EXPECT_EQ(priced.text[7], "10");
    EXPECT_EQ(priced.text[8], "22.50");
    EXPECT_EQ(priced.text[9], "5.40");
    EXPECT_EQ(priced.text[10], "27.90");
    EXPECT_EQ(priced.text[11], "24.0");
}

TEST_F(RowValuesTest, DeliveryNoteLinesShowTheOrderedQuantityAndTheBackOrder) {
    BC1Myynrivi& row = AddRow(order, 1, "A1", "Ruuvi", 5, 10);
    row.BackorderQuantity = 3;
    row.Product.Hyllypaikka = QStringLiteral("B-12");
    RowValues line = Line(row, DocumentPrintKind::DeliveryNote);
    // The quantity 5 and the back order 3 add up to the 8.00 in cell 4; the 3 alone is in cell 7.
    EXPECT_EQ(line.text[4], "8.00");
    EXPECT_EQ(line.text[6], "B-12");
    EXPECT_EQ(Enabled(line), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 12}));
    EXPECT_EQ(line.text[7], "3.00");

    // With no back order cell 7 goes off and cell 13 comes on, while cell 12 is on either way.
    row.BackorderQuantity = 0;
    line = Line(row, DocumentPrintKind::DeliveryNote);
    EXPECT_EQ(Enabled(line), (std::vector<int>{1, 2, 3, 4, 5, 6, 12, 13})) << "the back order cell is the fixed one";
    EXPECT_EQ(line.text[4], "5.00");
}

TEST_F(RowValuesTest, InPatientModeADeliveryNoteIsPricedLikeAnInvoice) {
    BC1Myynrivi& row = AddRow(order, 1, "A1", "Hammasproteesi", 0, 100);
    row.BackorderQuantity = 3;
    RowPrintSettings settings;
    settings.patientMode = true;
    EXPECT_EQ(Enabled(Line(row, DocumentPrintKind::DeliveryNote, &settings)), (std::vector<int>{1, 2, 3, 5}))
        << "quantity 0 prints no quantity and no prices, whatever is back-ordered";
    // Only the row's own quantity counts here: it prints as 2.00, and 2 x 100 as 200.00. The back
    // order of 3 is left out, unlike on an ordinary delivery note.
    row.Maara = 2;
    const RowValues line = Line(row, DocumentPrintKind::DeliveryNote, &settings);
    EXPECT_EQ(Enabled(line), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9})) << "within the delivery note's columns";
    EXPECT_EQ(line.text[4], "2.00");
    EXPECT_EQ(line.text[8], "200.00");
}

TEST_F(RowValuesTest, PriceModesChooseTheUnitPriceAndItsVat) {
    // 10.00 without VAT, 20 % discount, 24 % VAT.
    BC1Myynrivi& row = AddRow(order, 1, "A1", "Ruuvi", 1, 10);
    row.Alennus = QStringLiteral("20");
    struct Case {
        int kind;
        int mode;
        QString price;
        QString vat; // cell 9 of a delivery note
    };
    // Worked from 10.00: mode 0 takes off the discount (8.00), mode 1 adds 24 % to that (9.92),
    // mode 2 keeps the full price (10.00) and mode 3 adds VAT to it (12.40). The invoice cases
    // leave the discount out of the unit price: 10.00 in mode 0 and 12.40 in mode 1.
    const std::vector<Case> cases = {
        {DocumentPrintKind::DeliveryNote, 0, "8.00", "0.0"},    {DocumentPrintKind::DeliveryNote, 1, "9.92", "24.0"},
        {DocumentPrintKind::DeliveryNote, 2, "10.00", "0.0"},   {DocumentPrintKind::DeliveryNote, 3, "12.40", "24.0"},
        {DocumentPrintKind::Invoice, 0, "10.00", {}},           {DocumentPrintKind::Invoice, 1, "12.40", {}},
        {DocumentPrintKind::OrderConfirmation, 1, "12.40", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("kind %1 mode %2").arg(c.kind).arg(c.mode).toStdString());
        RowPrintSettings settings;
        settings.deliveryNotePrices = true;
        settings.deliveryNotePriceMode = c.mode;
        settings.invoicePriceMode = c.mode;
        const RowValues line = Line(row, c.kind, &settings);
        if (c.kind == DocumentPrintKind::DeliveryNote) {
            EXPECT_EQ(line.text[8], c.price);
            EXPECT_EQ(line.text[9], c.vat);
            EXPECT_TRUE(line.enabled[8] && line.enabled[9] && line.enabled[RowCell::Fixed3]);
        } else {
            EXPECT_EQ(line.text[6], c.price);
        }
    }
}

TEST_F(RowValuesTest, BarcodesFollowTheirSettingAndTheProductsEan) {
    BC1Myynrivi& row = AddRow(order, 1, "A1", "Ruuvi", 1, 10);
    RowPrintSettings settings;
    settings.deliveryNoteBarcode = true;
    settings.orderConfirmationBarcode = true;
    EXPECT_FALSE(Line(row, DocumentPrintKind::DeliveryNote, &settings).barcode) << "no EAN code";
    row.Product.Viivakoodi = QStringLiteral("6412345678903");
    EXPECT_TRUE(Line(row, DocumentPrintKind::DeliveryNote, &settings).barcode);
    EXPECT_TRUE(Line(row, DocumentPrintKind::OrderConfirmation, &settings).barcode);
    EXPECT_FALSE(Line(row, DocumentPrintKind::Invoice, &settings).barcode);
    settings.deliveryNoteBarcode = false;
    EXPECT_FALSE(Line(row, DocumentPrintKind::DeliveryNote, &settings).barcode);
}

TEST_F(RowValuesTest, WorkOrdersShowTheDeliveredMarkOnlyWhenAskedFor) {
    const BC1Myynrivi& row = AddRow(order, 1, "A1", "Asennus", 2, 50);
    EXPECT_EQ(Enabled(Line(row, DocumentPrintKind::WorkOrder)), (std::vector<int>{1, 2, 3, 4, 5}));
    RowPrintSettings settings;
    settings.workOrderDelivered = true;
    // Line cannot be used here, since it passes false as the last argument of
    // SetDefaultSalesColumns; the kind must then be set by hand as well.
    SalesFormLayout layout;
    SetDefaultSalesColumns(layout, DocumentPrintKind::WorkOrder, true);
    settings.kind = DocumentPrintKind::WorkOrder;
    const RowValues line = FillRowValues(row, settings, layout, {});
    EXPECT_EQ(Enabled(line), (std::vector<int>{1, 2, 3, 4, 5, 12}));
    EXPECT_EQ(line.text[RowCell::Fixed1], "______");
}

TEST_F(RowValuesTest, FillingALineLeavesTheDocumentAsItWas) {
    BC1Myynrivi& row = AddRow(order, 1, "A1", "Ruuvi", 3, 10);
    Line(row, DocumentPrintKind::Invoice);
    EXPECT_EQ(row.NetTotal, 0.0) << "amounts are computed on a copy";
    const RowValues first = Line(row, DocumentPrintKind::Invoice);
    const RowValues again = Line(row, DocumentPrintKind::Invoice);
    EXPECT_EQ(first.text, again.text);
}

} // namespace
} // namespace orvel
