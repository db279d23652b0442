/*
 * Checks the form-building helpers by reading back the Qt grid layout, button group and focus
 * chain they leave behind. Each test builds its own page on the stack, lets the helpers add rows
 * to a grid, then asks the layout where each widget landed. Expected rows are counted from a row
 * read back first, so the tests fix relative order and columns but no absolute starting row.
 */
#include "platform/ui/form_building.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <tuple>
#include <utility>

namespace orvel {

TEST(FormRows, ChoiceBoxesStackAcrossBothColumnsWithTheirButtonsInColumns) {
    QWidget page;
    const TwoColumnPage columns = MakeTwoColumnPage(&page);
    auto* field = new QWidget(&page);
    AddFieldRow(columns.left, QStringLiteral("LblFirst"), QStringLiteral("Eka"), field);
    int fieldRow = -1, fieldColumn = -1, fieldRowSpan = 0, fieldColumnSpan = 0;
    // The field's actual row is the base for the boxes: they are expected one and two rows below
    // it.
    columns.left->getItemPosition(columns.left->indexOf(field), &fieldRow, &fieldColumn, &fieldRowSpan,
                                  &fieldColumnSpan);
    // Three choices in two columns leave the last row half filled, which shows where the wrap
    // falls.
    const RadioChoiceBox three = AddRadioChoiceBox(
        columns.left, &page, QStringLiteral("BoxThree"), QStringLiteral("Kolme"), QStringLiteral("RGThree"),
        {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}, 2, &page);
    const RadioChoiceBox one = AddRadioChoiceBox(columns.left, &page, QStringLiteral("BoxOne"), QStringLiteral("Yksi"),
                                                 QStringLiteral("RGOne"), {QStringLiteral("X")}, 1, &page);

    // Each box takes the next row, across the label and the field column.
    for (const auto& [box, row] : {std::pair{three.box, fieldRow + 1}, std::pair{one.box, fieldRow + 2}}) {
        int at = -1, column = -1, rowSpan = 0, columnSpan = 0;
        columns.left->getItemPosition(columns.left->indexOf(box), &at, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(at, row) << box->objectName().toStdString();
        EXPECT_EQ(column, 0);
        EXPECT_EQ(columnSpan, 2);
    }
    EXPECT_EQ(three.box->objectName(), QStringLiteral("BoxThree"));
    EXPECT_EQ(three.box->title(), QStringLiteral("Kolme"));
    EXPECT_EQ(three.group->objectName(), QStringLiteral("RGThree"));
    // QButtonGroup gives -1 when no button is checked, so a new box must start without a choice.
    EXPECT_EQ(three.group->checkedId(), -1);

    // Buttons are named and numbered by their place, filling the columns row by row.
    auto* inside = qobject_cast<QGridLayout*>(three.box->layout());
    ASSERT_NE(inside, nullptr);
    // With two columns, id i belongs at row i / 2, column i % 2: C has id 2, so row 1, column 0.
    // The object name is the group's name followed by the id.
    const struct {
        int id;
        const char* name;
        const char* text;
        int row;
        int column;
    } buttons[] = {{0, "RGThree0", "A", 0, 0}, {1, "RGThree1", "B", 0, 1}, {2, "RGThree2", "C", 1, 0}};
    for (const auto& expected : buttons) {
        QAbstractButton* button = three.group->button(expected.id);
        ASSERT_NE(button, nullptr) << expected.id;
        EXPECT_EQ(button->objectName(), QString::fromLatin1(expected.name));
        EXPECT_EQ(button->text(), QString::fromLatin1(expected.text));
        // A QButtonGroup is no widget and parents nothing on screen, so the box itself must be the
        // parent.
        EXPECT_EQ(button->parentWidget(), three.box);
        int row = -1, column = -1, rowSpan = 0, columnSpan = 0;
        inside->getItemPosition(inside->indexOf(button), &row, &column, &rowSpan, &columnSpan);
        EXPECT_EQ(row, expected.row) << expected.name;
        EXPECT_EQ(column, expected.column) << expected.name;
    }
}

TEST(FormRows, MoneyRowsAreMadeInTheirOrderBesideTheirLabels) {
    QWidget page;
    auto* column = new QGridLayout(&page);
    NumberEdit* first = nullptr;
    NumberEdit* second = nullptr;
    // The helper hands each new field back through the pointer whose address it is given.
    AddMoneyFieldRows(column, &page, 1000,
                      {{&first, QStringLiteral("NumFirst"), QStringLiteral("LblFirst"), QStringLiteral("&Eka")},
                       {&second, QStringLiteral("NumSecond"), QStringLiteral("LblSecond"), QStringLiteral("Toka")}});
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->objectName(), QStringLiteral("NumFirst"));
    EXPECT_EQ(first->decimals(), 2);
    // The tab order is the order given: the first field comes before the second.
    QWidget* next = first->nextInFocusChain();
    // The focus chain is a ring that also holds widgets Tab skips, such as labels. Stopping on
    // return to the first field keeps the loop finite.
    while (next != first && (next->focusPolicy() & Qt::TabFocus) == 0)
        next = next->nextInFocusChain();
    EXPECT_EQ(next, second);

    int firstRow = -1;
    for (const auto& [field, below, labelName, caption] :
         {std::tuple{first, 0, "LblFirst", "&Eka"}, std::tuple{second, 1, "LblSecond", "Toka"}}) {
        int row = -1, at = -1, rowSpan = 0, columnSpan = 0;
        column->getItemPosition(column->indexOf(field), &row, &at, &rowSpan, &columnSpan);
        // Only the first pass sets the base row, so the tuple with 0 must stay first in the list.
        if (below == 0)
            firstRow = row;
        EXPECT_EQ(row, firstRow + below) << labelName;
        EXPECT_EQ(at, 1) << labelName;
        auto* label = qobject_cast<QLabel*>(column->itemAtPosition(row, 0)->widget());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->objectName(), QString::fromLatin1(labelName));
        EXPECT_EQ(label->text(), QString::fromUtf8(caption));
        // The buddy link is what lets the mnemonic in "&Eka" move focus to the field.
        EXPECT_EQ(label->buddy(), field);
    }
    // The field keeps within its limit.
    first->setText(QStringLiteral("5000"));
    // 5000 is above the limit of 1000 passed when the rows were made.
    EXPECT_FALSE(first->hasAcceptableInput());
}

} // namespace orvel
