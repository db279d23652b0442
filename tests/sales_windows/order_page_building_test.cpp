/*
 * Builds parts of the order window's pages on bare widgets and checks their places, names,
 * captions and Tab order. The building functions hand the widgets back through pointers or a
 * struct that the test holds, while the Qt parents own them, so the parent has to outlive their
 * use. The tests find widgets by grid position or by object name, which makes both part of what
 * the functions promise.
 */
#include "sales_windows/order_window/order_page_building.h"

#include "platform/ui/form_building.h"
#include "sales_windows/order_window/order_address_box.h"
#include "sales_windows/order_window/order_fields.h"
#include "sales_windows/order_window/order_page_widgets.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace orvel {
namespace {

// The widget at row and column of the grid, or null for an empty place.
QWidget* OrderGridCell(QGridLayout* grid, int row, int column) {
    // An item that holds a nested layout has no widget, so such a place gives null as well.
    QLayoutItem* item = grid->itemAtPosition(row, column);
    return item != nullptr ? item->widget() : nullptr;
}

// The widgets of window that Tab reaches, in the order it reaches them.
std::vector<QWidget*> OrderTabStops(QWidget* window) {
    std::vector<QWidget*> stops;
    // The focus chain is a ring that leads back to the window, which ends the loop. Widgets that
    // take focus only by click, or not at all, are in the chain too and are filtered out by their
    // policy.
    for (QWidget* widget = window->nextInFocusChain(); widget != window; widget = widget->nextInFocusChain()) {
        if ((widget->focusPolicy() & Qt::TabFocus) != 0)
            stops.push_back(widget);
    }
    return stops;
}

TEST(OrderPageBuilding, AmountsStandInTheirPlacesBesideCaptionsNamedAfterTheirFields) {
    // The same two lines laid out with the widget beside in a column of its
    // own (three columns an amount) and packed into the field's cell (two).
    for (const BesideAmount beside : {BesideAmount::OwnColumn, BesideAmount::SameCell}) {
        const bool own = beside == BesideAmount::OwnColumn;
        QWidget page;
        NumberEdit* quantity = MakeNumberField(&page, QStringLiteral("NumMaara"), kAmountDigits, 2);
        QLineEdit* unit = MakeTextField(&page, QStringLiteral("EditYksikko"), 4);
        NumberEdit* price = MakeNumberField(&page, QStringLiteral("NumHinta"), kAmountDigits, 2);
        QLineEdit* currency = MakeCurrencyView(&page, QStringLiteral("EditVal1"));
        QLabel* kept = nullptr;
        // An inner list is one line of the grid, and an entry in it is a field with its caption.
        // The price also passes the widget beside it, a pointer that receives the label, and a
        // label name to use instead of the one made from the field's name. The empty entry keeps
        // its place, so the price stands under the unit.
        QGridLayout* grid = MakeAmountGrid(
            &page,
            {{{quantity, "Määrä"}, {unit, "Yksikkö"}}, {{}, {price, "Bruttohinta", currency, &kept, "LblBrhinta"}}},
            beside);
        page.setLayout(grid);
        // The columns one amount takes: caption and field, and one more when the widget beside has
        // its own. The second amount therefore starts at column 3 or 2.
        const int step = own ? 3 : 2;

        // The caption's expected places. The first two names come from the field, as LblMaara from
        // NumMaara; the price's is the one passed in, since its field would give LblHinta.
        const struct {
            QWidget* field;
            int row;
            int column;
            const char* labelName;
            const char* caption;
        } amounts[] = {{quantity, 0, 0, "LblMaara", "Määrä"},
                       {unit, 0, step, "LblYksikko", "Yksikkö"},
                       {price, 1, step, "LblBrhinta", "Bruttohinta"}};
        for (const auto& amount : amounts) {
            auto* label = qobject_cast<QLabel*>(OrderGridCell(grid, amount.row, amount.column));
            ASSERT_NE(label, nullptr) << amount.labelName;
            EXPECT_EQ(label->objectName(), QString::fromLatin1(amount.labelName));
            EXPECT_EQ(label->text(), QString::fromUtf8(amount.caption));
            // The buddy ties the caption to its field, so that a shortcut in the caption would
            // move the focus there.
            EXPECT_EQ(label->buddy(), amount.field);
        }
        EXPECT_EQ(kept, OrderGridCell(grid, 1, step));
        // An amount without a field leaves its place empty.
        EXPECT_EQ(OrderGridCell(grid, 1, 0), nullptr);
        // A field with no widget beside it stands in the grid itself in both layouts.
        EXPECT_EQ(OrderGridCell(grid, 0, 1), quantity);
        if (own) {
            EXPECT_EQ(OrderGridCell(grid, 1, step + 1), price);
            EXPECT_EQ(OrderGridCell(grid, 1, step + 2), currency);
        } else {
            // Here the grid holds a container, and the price and its currency are children of that
            // container.
            QWidget* cell = OrderGridCell(grid, 1, step + 1);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(price->parentWidget(), cell);
            EXPECT_EQ(currency->parentWidget(), cell);
        }
        // The column after the widest line takes the spare width, and only it.
        for (int column = 0; column <= 2 * step; ++column)
            EXPECT_EQ(grid->columnStretch(column), column == 2 * step ? 1 : 0) << column;
    }
}

TEST(OrderPageBuilding, AddressBoxesAreNamedByTheirWindowAndTakeTheFocusLineByLine) {
    AddressBoxNaming naming{};
    // An object name is put together from the kind of widget, the box's prefix and the line's end:
    // Edit, Ala and nro give EditAlanro. The arrays run in parallel, one place for each line of
    // the box.
    naming.fieldEnds = {"nro", "nimi", "osasto", "katu", "posti"};
    // The name line's caption is named apart from its field, as a window may.
    naming.labelEnds = {"nro", "nimike", "osasto", "katu", "posti"};
    naming.captions = {"Numero", "Nimi", "Osasto", "Katuosoite", "Postiosoite"};
    naming.phoneCaption = "Puh";
    naming.pickerEnd = "hae";
    naming.boxEnd = "laatikko";
    // Place 0 of the titles and prefixes belongs to the upper box, place 1 to the lower.
    naming.titles = {"Yläosoite", "Alaosoite"};
    naming.prefixes = {"Yla", "Ala"};
    QWidget page;
    auto* handler = new QLineEdit(&page);
    // Six places a box: five address lines and then the phone. The upper box has 0 to 5 and the
    // lower 6 to 11, so the phones are 5 and 11.
    std::array<QLineEdit*, 12> lines{};
    std::array<QToolButton*, 2> pickers{};
    QVBoxLayout* left =
        MakePartyColumn(&page,
                        {&lines[0], &lines[1], &lines[2], &lines[3], &lines[4], &lines[5], &lines[6], &lines[7],
                         &lines[8], &lines[9], &lines[10], &lines[11]},
                        {&pickers[0], &pickers[1]}, naming, {{"LblKasittelija", "Käsittelijä", handler, {handler}}});
    // The finished column belongs to no layout yet. Adding it to the page's layout gives it an
    // owner.
    auto* column = new QHBoxLayout(&page);
    column->addLayout(left);

    // The staff lines stand above the upper box, the upper box above the lower.
    ASSERT_NE(left->itemAt(0)->layout(), nullptr);
    // indexOf gives -1 for a widget that the layout does not hold, so this checks that the caption
    // stands in the staff lines.
    EXPECT_NE(left->itemAt(0)->layout()->indexOf(page.findChild<QLabel*>(QStringLiteral("LblKasittelija"))), -1);
    auto* upper = qobject_cast<QGroupBox*>(left->itemAt(1)->widget());
    auto* lower = qobject_cast<QGroupBox*>(left->itemAt(2)->widget());
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    EXPECT_EQ(upper->objectName(), QStringLiteral("GroupYlalaatikko"));
    EXPECT_EQ(upper->title(), QStringLiteral("Yläosoite"));
    EXPECT_EQ(lower->objectName(), QStringLiteral("GroupAlalaatikko"));
    EXPECT_EQ(lower->title(), QStringLiteral("Alaosoite"));

    const std::array<const char*, 5> fields{"EditAlanro", "EditAlanimi", "EditAlaosasto", "EditAlakatu",
                                            "EditAlaposti"};
    const std::array<const char*, 5> labels{"LblAlanro", "LblAlanimike", "LblAlaosasto", "LblAlakatu", "LblAlaposti"};
    auto* grid = qobject_cast<QGridLayout*>(lower->layout());
    ASSERT_NE(grid, nullptr);
    for (std::size_t line = 0; line < 5; ++line) {
        // The lower box is the one checked line by line, and its fields start at place 6.
        QLineEdit* field = lines[6 + line];
        EXPECT_EQ(field->objectName(), QString::fromLatin1(fields[line]));
        auto* label = qobject_cast<QLabel*>(OrderGridCell(grid, static_cast<int>(line), 0));
        ASSERT_NE(label, nullptr) << labels[line];
        EXPECT_EQ(label->objectName(), QString::fromLatin1(labels[line]));
        EXPECT_EQ(label->text(), QString::fromUtf8(naming.captions[line]));
        EXPECT_EQ(label->buddy(), field);
    }
    EXPECT_EQ(lines[5]->objectName(), QStringLiteral("ViewYlapuh"));
    EXPECT_EQ(lines[11]->objectName(), QStringLiteral("ViewAlapuh"));
    EXPECT_EQ(pickers[1]->objectName(), QStringLiteral("SBAlahae"));
    // The number line: the number, its picker, the phone's caption and the phone.
    QWidget* numberLine = lines[6]->parentWidget();
    // Column 1 of the first line holds a container, not the number field, because four widgets
    // share that place.
    EXPECT_EQ(OrderGridCell(grid, 0, 1), numberLine);
    for (QWidget* beside : {static_cast<QWidget*>(pickers[1]), static_cast<QWidget*>(lines[11])})
        EXPECT_EQ(beside->parentWidget(), numberLine);
    auto* phoneCaption = numberLine->findChild<QLabel*>(QStringLiteral("LblAlapuh"));
    ASSERT_NE(phoneCaption, nullptr);
    EXPECT_EQ(phoneCaption->text(), QStringLiteral("Puh"));

    // Tab goes from the handler down the upper box's lines, then the lower
    // box's: the pickers and the phones are passed over.
    const std::vector<QWidget*> expected{handler,  lines[0], lines[1], lines[2], lines[3], lines[4],
                                         lines[6], lines[7], lines[8], lines[9], lines[10]};
    // The whole list is compared, so an extra stop fails as much as a missing one.
    EXPECT_EQ(OrderTabStops(&page), expected);

    // A window without the phone's caption has none.
    AddressBoxNaming uncaptioned = naming;
    // A null caption drops only the label: the phone field is still handed back in the last place
    // of the box.
    uncaptioned.phoneCaption = nullptr;
    QWidget other;
    std::array<QLineEdit*, 6> box{};
    QToolButton* picker = nullptr;
    QGroupBox* made =
        MakeAddressBox(&other, uncaptioned, 0, {&box[0], &box[1], &box[2], &box[3], &box[4], &box[5]}, &picker);
    // One label for each of the five lines. A sixth would be the phone's, and the search goes down
    // into the number line's container too.
    EXPECT_EQ(made->findChildren<QLabel*>().size(), 5);
    EXPECT_EQ(picker->parentWidget(), box[0]->parentWidget());
}

TEST(OrderPageBuilding, PageButtonsGoFirstInTheButtonRowAndSwitchBetweenThePages) {
    QWidget window;
    auto* pages = new QTabWidget(&window);
    auto* header = new QWidget;
    pages->addTab(header, QStringLiteral("Otsikko"));
    auto* panel = new QWidget(&window);
    auto* column = new QVBoxLayout(panel);
    // A plain widget stands before the button row, so AddPageButtons, which is given only the
    // panel, has to find the row behind it.
    column->addWidget(new QWidget(panel));
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    // This button is in the row first, yet must end up fourth, after the three that are added.
    auto* accept = new QPushButton(QStringLiteral("Taltioi"), panel);
    buttons->addWidget(accept);

    OrderRowPageWidgets fields;
    AddProductPage(pages, fields, header);
    // The function runs later, on a click, and holds a reference, so fields must still exist then.
    // AddProductPage has to fill it with the page before the first click.
    AddPageButtons(panel, fields, QStringLiteral("Myyntisivu"), [&fields] { fields.SwitchPage(); });
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(fields.TabTuote->objectName(), QStringLiteral("TabTuote"));
    // The ampersand makes the u the tab's shortcut letter and is not shown.
    EXPECT_EQ(pages->tabText(1), QStringLiteral("T&uotesivu"));
    // Each of the two page buttons carries the name of the page it leads to, not of the page it is
    // shown on.
    const struct {
        QPushButton* button;
        const char* name;
        const char* caption;
    } made[] = {{fields.BtnF2M, "BtnF2M", "Tuotesivu"},
                {fields.BtnF2T, "BtnF2T", "Myyntisivu"},
                {fields.BtnF8, "BtnF8", "Tulosta"}};
    for (int place = 0; place < 3; ++place) {
        EXPECT_EQ(buttons->itemAt(place)->widget(), made[place].button);
        EXPECT_EQ(made[place].button->objectName(), QString::fromLatin1(made[place].name));
        EXPECT_EQ(made[place].button->text(), QString::fromUtf8(made[place].caption));
        // With autoDefault on, Enter in a dialog could press a page button instead of the dialog's
        // own default.
        EXPECT_FALSE(made[place].button->autoDefault());
    }
    EXPECT_EQ(buttons->itemAt(3)->widget(), accept);

    // Either page button goes to the other page, there and back.
    EXPECT_FALSE(fields.ProductPageActive());
    fields.BtnF2M->click();
    EXPECT_TRUE(fields.ProductPageActive());
    EXPECT_EQ(pages->currentWidget(), fields.TabTuote);
    fields.BtnF2T->click();
    EXPECT_FALSE(fields.ProductPageActive());
    EXPECT_EQ(pages->currentWidget(), header);
    for (const bool productPage : {true, false}) {
        ShowPageButtons(fields, productPage);
        // The window is not shown in this test, so isVisible would be false for both buttons.
        // isVisibleTo asks whether the button would show if the panel did.
        EXPECT_EQ(fields.BtnF2M->isVisibleTo(panel), !productPage);
        EXPECT_EQ(fields.BtnF2T->isVisibleTo(panel), productPage);
    }
}

} // namespace
} // namespace orvel
