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

namespace orvel {
namespace {

// The widget at row and column of the grid, or null for an empty place.
QWidget* OrderGridCell(QGridLayout* grid, int row, int column) {
    QLayoutItem* item = grid->itemAtPosition(row, column);
    return item != nullptr ? item->widget() : nullptr;
}

// The next widget after from that the Tab key reaches.
QWidget* NextTabStop(QWidget* from) {
    QWidget* next = from->nextInFocusChain();
    while (next != from && (next->focusPolicy() & Qt::TabFocus) == 0)
        next = next->nextInFocusChain();
    return next;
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
        QGridLayout* grid = MakeAmountGrid(
            &page,
            {{{quantity, "Määrä"}, {unit, "Yksikkö"}}, {{}, {price, "Bruttohinta", currency, &kept, "LblBrhinta"}}},
            beside);
        page.setLayout(grid);
        const int step = own ? 3 : 2;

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
            EXPECT_EQ(label->buddy(), amount.field);
        }
        EXPECT_EQ(kept, OrderGridCell(grid, 1, step));
        // An amount without a field leaves its place empty.
        EXPECT_EQ(OrderGridCell(grid, 1, 0), nullptr);
        EXPECT_EQ(OrderGridCell(grid, 0, 1), quantity);
        if (own) {
            EXPECT_EQ(OrderGridCell(grid, 1, step + 1), price);
            EXPECT_EQ(OrderGridCell(grid, 1, step + 2), currency);
        } else {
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
    const AddressBoxNaming withPhoneCaption{{"asno", "asiakas", "osasto", "lahios", "postios"},
                                            {"asno", "asiakas", "osasto", "lahios", "postios"},
                                            {"Asiakasnumero", "Nimi", "Osasto", "Lähiosoite", "Postiosoite"},
                                            "Puhelin",
                                            "asiak",
                                            "",
                                            {"Toimitusosoite", "Laskutusosoite"},
                                            {"Toim", "Lasku"}};
    const AddressBoxNaming withoutPhoneCaption{{"no", "taja", "osasto", "lahos", "posos"},
                                               {"no", "nimi", "osasto", "lahos", "posos"},
                                               {"Toimittajan:o", "Toimittaja", "Osasto", "Lähiosoite", "Postiosoite"},
                                               nullptr,
                                               "taja",
                                               "taja",
                                               {"Toimittajaosoite", "Vastaanottajaosoite"},
                                               {"Toimit", "Vastot"}};
    const struct {
        const AddressBoxNaming& naming;
        const char* box;
        const char* title;
        std::array<const char*, 5> fields;
        std::array<const char*, 5> labels;
        const char* picker;
        const char* phone;
        bool phoneCaptioned;
    } cases[] = {{withPhoneCaption,
                  "GroupLasku",
                  "Laskutusosoite",
                  {"EditLaskuasno", "EditLaskuasiakas", "EditLaskuosasto", "EditLaskulahios", "EditLaskupostios"},
                  {"LblLaskuasno", "LblLaskuasiakas", "LblLaskuosasto", "LblLaskulahios", "LblLaskupostios"},
                  "SBLaskuasiak",
                  "ViewLaskupuh",
                  true},
                 {withoutPhoneCaption,
                  "GroupVastottaja",
                  "Vastaanottajaosoite",
                  {"EditVastotno", "EditVastottaja", "EditVastotosasto", "EditVastotlahos", "EditVastotposos"},
                  {"LblVastotno", "LblVastotnimi", "LblVastotosasto", "LblVastotlahos", "LblVastotposos"},
                  "SBVastottaja",
                  "ViewVastotpuh",
                  false}};
    for (const auto& expected : cases) {
        QWidget page;
        std::array<QLineEdit*, 6> lines{};
        QToolButton* picker = nullptr;
        QGroupBox* box = MakeAddressBox(&page, expected.naming, 1,
                                        {&lines[0], &lines[1], &lines[2], &lines[3], &lines[4], &lines[5]}, &picker);
        EXPECT_EQ(box->objectName(), QString::fromLatin1(expected.box));
        EXPECT_EQ(box->title(), QString::fromUtf8(expected.title));
        ASSERT_NE(picker, nullptr);
        EXPECT_EQ(picker->objectName(), QString::fromLatin1(expected.picker));
        EXPECT_EQ(lines[5]->objectName(), QString::fromLatin1(expected.phone));
        auto* grid = qobject_cast<QGridLayout*>(box->layout());
        ASSERT_NE(grid, nullptr);
        for (std::size_t line = 0; line < 5; ++line) {
            EXPECT_EQ(lines[line]->objectName(), QString::fromLatin1(expected.fields[line]));
            auto* label = qobject_cast<QLabel*>(OrderGridCell(grid, static_cast<int>(line), 0));
            ASSERT_NE(label, nullptr) << expected.labels[line];
            EXPECT_EQ(label->objectName(), QString::fromLatin1(expected.labels[line]));
            EXPECT_EQ(label->text(), QString::fromUtf8(expected.naming.captions[line]));
            EXPECT_EQ(label->buddy(), lines[line]);
            // Tab goes down the lines; the picker and the phone are passed over.
            if (line > 0) {
                EXPECT_EQ(NextTabStop(lines[line - 1]), lines[line]) << expected.fields[line];
            }
        }
        // The phone stands beside the number and its picker, with its caption when the window has one.
        auto* phoneLabel = box->findChild<QLabel*>(QStringLiteral("Lbl") + QString::fromLatin1(expected.phone).mid(4));
        EXPECT_EQ(phoneLabel != nullptr, expected.phoneCaptioned);
        EXPECT_EQ(lines[5]->parentWidget(), lines[0]->parentWidget());
        EXPECT_EQ(picker->parentWidget(), lines[0]->parentWidget());
    }
}

TEST(OrderPageBuilding, PageButtonsGoFirstInTheButtonRowAndSwitchBetweenThePages) {
    QWidget window;
    auto* pages = new QTabWidget(&window);
    auto* header = new QWidget;
    pages->addTab(header, QStringLiteral("Otsikko"));
    auto* panel = new QWidget(&window);
    auto* column = new QVBoxLayout(panel);
    column->addWidget(new QWidget(panel));
    auto* buttons = new QHBoxLayout;
    column->addLayout(buttons);
    auto* accept = new QPushButton(QStringLiteral("Taltioi"), panel);
    buttons->addWidget(accept);

    OrderRowPageWidgets fields;
    AddProductPage(pages, fields, header);
    AddPageButtons(panel, fields, QStringLiteral("Myyntisivu"), [&fields] { fields.SwitchPage(); });
    ASSERT_EQ(pages->count(), 2);
    EXPECT_EQ(fields.TabTuote->objectName(), QStringLiteral("TabTuote"));
    EXPECT_EQ(pages->tabText(1), QStringLiteral("T&uotesivu"));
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
        EXPECT_EQ(fields.BtnF2M->isVisibleTo(panel), !productPage);
        EXPECT_EQ(fields.BtnF2T->isVisibleTo(panel), productPage);
    }
}

} // namespace
} // namespace orvel
