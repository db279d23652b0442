/*
 * Checks the waybill and parcel label forms, the dialog that fills a waybill, and the stage
 * windows with their menu entries. The form tests set the shared layout settings, give the form an
 * order header and a list number, and build a PreparedDocument whose texts and bar codes are
 * counted without a printer. The window tests save documents or key rows first and then compare
 * what the opened windows show. Settings and menu registrations are shared by the whole program,
 * so they are saved before a change and put back afterwards.
 */
#include "printing/waybills/parcel_label_form.h"
#include "printing/waybills/waybill_form.h"

#include "core/settings_company.h"
#include "core/settings_print_layouts.h"
#include "data/parties/party_objects.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "data/sales/sales_records.h"
#include "data/sales/sales_tables.h"
#include "platform/print/outputs.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "sales_windows/stagelists/waybill_dialogs.h"

#include "shell/menus/menu_window_registry.h"
#include "tests/sales/sales_store_fixture.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>

#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"

#include <QCoreApplication>
#include <QDir>
#include <QPixmap>

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel::test {
namespace {

// Texts of a page as the reader sees them.
QStringList PageTexts(const PreparedDocument& document, int page = 0) {
    QStringList texts;
    // The page must exist, as the index is not checked. Texts are collected in drawing order and
    // repeated ones are kept, so a test can count how often a text is printed.
    for (const PreparedOp& op : document.pages[static_cast<std::size_t>(page)].ops)
        if (const auto* text = std::get_if<PreparedText>(&op))
            texts << text->text;
    return texts;
}

// Counts the bar codes of any symbology on the page. Their contents are not compared, so the tests
// check the encoded numbers through the texts or the number functions.
int Barcodes(const PreparedDocument& document, int page = 0) {
    int count = 0;
    for (const PreparedOp& op : document.pages[static_cast<std::size_t>(page)].ops)
        count += std::holds_alternative<PreparedBarcode>(op) ? 1 : 0;
    return count;
}

TEST(WaybillNumbers, CarryTheSystemNumberAndCheckDigitWhenOneIsSet) {
    // Zero means that no number has been given, and it yields an empty text even when a system
    // number is set.
    EXPECT_EQ(WaybillNumberText(0, 12), QString());
    EXPECT_EQ(WaybillNumberText(345, 0), QStringLiteral("345"));
    // The system number 12 comes first, then 345 filled with zeros to eight digits, then the check
    // digit 1. That digit follows another rule than the modulo 43 character below, which for the
    // digit sum 15 would be F.
    EXPECT_EQ(WaybillNumberText(345, 12), QStringLiteral("12000003451"));
    // Modulo 43: 1+2+3 = 6.
    EXPECT_EQ(WithCode39Check(QStringLiteral("123")), QStringLiteral("1236"));
    // Letters count from A = 10, so F is 15 and the sum is 3+4+5+15+0+3 = 30.
    EXPECT_EQ(WithCode39Check(QStringLiteral("345F03")), QStringLiteral("345F03U")); // 30 is U
}

// The order part is what stands before the opening parenthesis. The purchase part is up to six
// characters from just after it, whatever they are.
TEST(ParcelLabelNumbers, SplitTheTerminalOrderNumber) {
    struct Case {
        const char* number;
        const char* order;
        const char* purchase;
    };
    // With six digits inside, the closing parenthesis falls outside the cut. With three, the cut
    // reaches it and gives "678)". Without a parenthesis the order part is empty and the purchase
    // part is the first six characters of the text.
    for (const Case& c : {Case{"12345(678901)", "12345", "678901"}, Case{"12345(678)", "12345", "678)"},
                          Case{"ABCDEFGH", "", "ABCDEF"}}) {
        EXPECT_EQ(TUIQ3Kollitarr::OrderPart(QString::fromLatin1(c.number)), QString::fromLatin1(c.order));
        EXPECT_EQ(TUIQ3Kollitarr::PurchasePart(QString::fromLatin1(c.number)), QString::fromLatin1(c.purchase));
    }
}

// Gives each test a store with a waybill number series and known sender details. The layout and
// company settings live outside the store, so a fresh store does not reset them.
class WaybillPrintTest : public SalesStoreTest {
protected:
    // The copies are taken in the initialiser list, before the body changes the company settings
    // and before a test changes the layout.
    WaybillPrintTest() : saved_(PrintLayoutGroup()), company_(CompanyGroup()) {
        TDB3Numesarj series(&database(), true);
        DO3Numesarj row;
        // Waybill numbers are drawn from the series with id 15, which starts at 345. Without this
        // row there would be no series for the numbers that the tests expect.
        row.RecordId = 15;
        row.SELITE = QStringLiteral("Rahtikirjat");
        row.LUKUARVO = 345;
        row.MAXARVO = 999999;
        row.HALYTYSRAJA = 999000;
        EXPECT_EQ(series.AppendObject(&row), 0);
        CompanyGroup().InvoicingName = QStringLiteral("Orvel Testi Oy");
        CompanyGroup().CompanyStreet = QStringLiteral("Tehtaankatu 1");
        CompanyGroup().CompanyPostal = QStringLiteral("00100 HELSINKI");
    }
    ~WaybillPrintTest() override {
        // Whole groups are put back, so a test may change any layout or company setting without
        // restoring it itself.
        PrintLayoutGroup() = saved_;
        CompanyGroup() = company_;
    }

    // Sets the delivery address and the order's references, the fields that the forms print as the
    // receiver. A test that needs another order number overwrites it after this call.
    static void Fill(COB1Myyntila& header) {
        header.Toimnimi = QStringLiteral("Vastaanottaja Oy");
        header.Toimosasto = QStringLiteral("Varasto");
        header.Toimkatuos = QStringLiteral("Satamatie 5");
        header.Toimpostios = QStringLiteral("20100 TURKU");
        header.Tilausnumero = QStringLiteral("TIL-77");
        header.Tilausmerkki = QStringLiteral("Kevät");
        header.Valuutta = QStringLiteral("EUR");
    }

    // Where a look at the pages is left: ORVEL_SHOW_DIR, else nowhere.
    static void Keep(const PreparedDocument& document, const char* name) {
        const QString dir = qEnvironmentVariable("ORVEL_SHOW_DIR");
        if (!dir.isEmpty())
            WritePdf(document, QDir(dir).filePath(QString::fromLatin1(name)));
    }

    // Held by value: a reference would follow the changes and leave nothing to restore.
    PrintLayoutSettings saved_;
    CompanySettings company_;
};

// A number is tied to its list, so asking again for list 4711 gives 345 without drawing from the
// series. List 0 stands for a waybill without an order and draws a new number at each call.
TEST_F(WaybillPrintTest, AListKeepsItsNumberAndAFreeWaybillTakesANewOneEachTime) {
    std::int32_t first = 0, again = 0, free1 = 0, free2 = 0;
    ASSERT_EQ(AssignWaybillNumber(4711, first, db()), 0);
    ASSERT_EQ(AssignWaybillNumber(4711, again, db()), 0);
    EXPECT_EQ(first, 345);
    EXPECT_EQ(again, first);
    ASSERT_EQ(AssignWaybillNumber(0, free1, db()), 0);
    ASSERT_EQ(AssignWaybillNumber(0, free2, db()), 0);
    // The first free number is 346 and not 347, which also shows that the repeated call for the
    // list drew nothing.
    EXPECT_EQ(free1, 346);
    EXPECT_EQ(free2, 347);
    TDB1AMyynrahti waybills(db(), true);
    // Free numbers are not stored under list 0. If they were, the next free waybill would find
    // that row and take its number again.
    EXPECT_FALSE(waybills.LocateInt(QStringLiteral("LISTA"), 0));
}

TEST_F(WaybillPrintTest, TheWaybillPrintsItsPartiesRowsAndNumberAsCode39) {
    PrintLayoutGroup().WaybillSystemNo = 12;
    TUIQ3Rahtikirja report;
    SalesKeyRecord key;
    key.Laskutyyppi = 1; // abroad: the sender's country is printed
    report.SetSenderCountryAndReference(key, false);
    COB1Myyntila header;
    Fill(header);
    report.SetOrder(header);
    WaybillData data;
    // One parcel row is filled and the others keep their defaults. The gross total below is a
    // field of its own and is given separately.
    data.rows[0] = {QStringLiteral("M1"), QStringLiteral("LAVA"), QStringLiteral("Kirjoja"), 2, 120.5, 1.25};
    data.grossTotal = 120.5;
    report.SetFromDialog(data);
    // The number has to be assigned before the layout is built, since the page prints it both as
    // text and as a bar code.
    ASSERT_EQ(report.AssignWaybillNumber(4711, db()), 0);
    EXPECT_EQ(report.NumberText(), QStringLiteral("12000003451"));
    const PreparedDocument document = report.BuildLayout();
    Keep(document, "rahtikirja.pdf");
    const QStringList texts = PageTexts(document);
    EXPECT_TRUE(texts.contains(QStringLiteral("00100 HELSINKI FINLAND")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vastaanottaja Oy")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12000003451")));
    EXPECT_TRUE(texts.contains(QStringLiteral("120.5")));
    // Empty parcel rows print as rows of zeros; a zero total leaves its cell empty.
    EXPECT_EQ(texts.count(QStringLiteral("0.0")), 2);
    EXPECT_EQ(Barcodes(document), 1);
}

TEST_F(WaybillPrintTest, LabelsStartAtTheChosenPositionWithARunningParcelNumber) {
    // Two across and four down make a sheet of eight positions.
    PrintLayoutGroup().ParcelLabelsAcross = 2;
    PrintLayoutGroup().ParcelLabelsDown = 4;
    PrintLayoutGroup().ParcelLabelBarcode = true;
    TDB1AMyynrahti waybills(db(), true);
    // The list already has its waybill number in the store, and the labels are prepared from the
    // same list number.
    ASSERT_EQ(waybills.AddWaybillNo(4711, 345), 0);
    TUIQ3Kollitarr labels;
    labels.SelectLayout(0);
    COB1Myyntila header;
    Fill(header);
    labels.SetOrder(header);
    // Starts at position 3 with two labels, which fill positions 3 and 4 of the eight, so a single
    // page is enough.
    labels.PrepareLabels(3, 2, 4711, 2, db());
    const PreparedDocument document = labels.Build();
    Keep(document, "kollitarrat.pdf");
    ASSERT_EQ(document.pages.size(), 1u);
    // Positions 1 and 2 stay blank: two labels, each with its own bar code.
    EXPECT_EQ(PageTexts(document).count(QStringLiteral("Vastaanottaja Oy")), 2);
    EXPECT_EQ(Barcodes(document), 2);
}

TEST_F(WaybillPrintTest, TheTerminalLayoutCarriesTheOrderPartAsCode128) {
    PrintLayoutGroup().ParcelLabelsDown = 4;
    PrintLayoutGroup().ParcelLabelBarcode = false; // the terminal layout draws its code anyway
    TUIQ3Kollitarr labels;
    // Layout 900 is the terminal layout. Unlike the plain layout 0 above, it is selected with the
    // database given.
    labels.SelectLayout(900, &database());
    COB1Myyntila header;
    Fill(header);
    // Replaces the order number from Fill with one that has both parts, so that the page can show
    // 12345 and 678901 as separate texts.
    header.Tilausnumero = QStringLiteral("12345(678901)");
    labels.SetOrder(header);
    labels.PrepareLabels(1, 1, 4711, 1, db());
    const PreparedDocument document = labels.Build();
    const QStringList texts = PageTexts(document);
    EXPECT_TRUE(texts.contains(QStringLiteral("TERMINAALITOIMITUS")));
    EXPECT_TRUE(texts.contains(QStringLiteral("12345")));
    EXPECT_TRUE(texts.contains(QStringLiteral("678901")));
    EXPECT_TRUE(texts.contains(QStringLiteral("Vastaanottaja "))); // the delivery customer up to its first blank
    EXPECT_EQ(Barcodes(document), 1);
}

// When the labels do not differ from each other, one page is built and the printer is asked for
// copies. Bar codes would make each label different, as in the sheet test above.
TEST_F(WaybillPrintTest, ARollWithoutBarCodesPrintsOneLabelInCopiesAndZeroDownIsRefused) {
    PrintLayoutGroup().ParcelLabelsDown = 1;
    PrintLayoutGroup().ParcelLabelWidth = 100;
    PrintLayoutGroup().ParcelLabelHeight = 70;
    PrintLayoutGroup().ParcelLabelBarcode = false;
    TUIQ3Kollitarr labels;
    COB1Myyntila header;
    Fill(header);
    labels.SetOrder(header);
    labels.PrepareLabels(1, 5, 4711, 5, db());
    const PreparedDocument document = labels.Build();
    // Five labels were asked for, yet there is one page; the five appears as the number of copies.
    EXPECT_EQ(document.pages.size(), 1u);
    EXPECT_EQ(labels.Copies(), 5);
    // On a roll the paper is the label itself, so the page width is the label width from the
    // settings.
    EXPECT_DOUBLE_EQ(document.pages[0].setup.PaperSize().width(), 100.0);

    PrintLayoutGroup().ParcelLabelsDown = 0;
    // The constructor itself refuses zero labels down, so the layout settings must be valid before
    // a label form is created.
    EXPECT_THROW(TUIQ3Kollitarr(), std::invalid_argument);
}

TEST_F(WaybillPrintTest, EachStageWindowShowsItsDocuments) {
    // Each of the six stages gets three documents. A window that read a wider range of stages
    // would show more than three rows.
    for (int state : {10, 20, 30, 40, 70, 100}) {
        for (int i = 0; i < 3; ++i) {
            std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
            order->Toimnimi = QStringLiteral("Asiakas %1").arg(i);
            order->Toimosasto = QStringLiteral("Osasto %1").arg(state);
            // The delivery days are a week apart, 45000, 45007 and 45014, so the rows of a window
            // fall in different delivery weeks.
            order->Toimpaiva = 45000 + i * 7;
            ASSERT_EQ(documents.Save(*order, 0, state), 0);
        }
    }
    const QString dir = qEnvironmentVariable("ORVEL_SHOW_DIR");
    std::vector<std::unique_ptr<TLPxMyynkeyt>> windows;
    windows.push_back(std::make_unique<TLPxLahelupa>(nullptr, db()));
    windows.push_back(std::make_unique<TLPxJalktoim>(nullptr, db()));
    windows.push_back(std::make_unique<TLPxLasklupa>(nullptr, db()));
    windows.push_back(std::make_unique<TLPxLaskutus>(nullptr, db()));
    windows.push_back(std::make_unique<TLPxNaytteet>(nullptr, db()));
    windows.push_back(std::make_unique<TLPxKastelty>(nullptr, db()));
    for (const std::unique_ptr<TLPxMyynkeyt>& window : windows) {
        window->resize(1100, 600);
        window->show();
        // Lets Qt deliver the events that showing the window has queued before the rows are
        // counted and the picture is taken.
        QCoreApplication::processEvents();
        EXPECT_EQ(window->DtsrcForm->rowCount(), 3) << window->windowTitle().toStdString();
        if (!dir.isEmpty())
            window->grab().save(QDir(dir).filePath(QStringLiteral("ikkuna%1.png").arg(window->ListState())));
    }
    // Day zero means that no delivery day is set, and it gives an empty text instead of a week
    // number.
    EXPECT_EQ(TLPxMyynkeyt::DeliveryWeekText(0), QString());
}

// Here key rows are inserted without saving any document behind them, so the window has to manage
// with the key table alone.
TEST_F(WaybillPrintTest, TheGridVariantShowsTheKeyRowsAloneAndTotalsThemInEuros) {
    for (std::int32_t list : {1, 2}) {
        SalesKeyRecord key;
        key.Index = list;
        key.Lista = list;
        // At the fixed rate of 5.94573 markkas to the euro, 594.573 becomes 100. With the 10 that
        // is already in euros the total is 110.
        key.Laskusumma = list == 1 ? 594.573 : 10.0; // the first still in markkas
        key.Toiminta = list == 1 ? 0 : SalesKeyFlags::kSumInEuros;
        ASSERT_EQ(InsertSalesKey(200, &key, db()), 0);
    }
    TLPxMyynkeytG window(nullptr, 20, db(), QStringLiteral("MYYNSAAT"));
    window.SetKeyColumns({TLPxMyynkeyt::KeyColumn("Lista", QStringLiteral("Lista"), 50), TLPxMyynkeytG::DaysColumn(),
                          TLPxMyynkeyt::KeyColumn("Laskusumma", QStringLiteral("Summa"), 80)});
    window.OpenTableForm();
    window.show();
    EXPECT_EQ(window.DtsrcForm->rowCount(), 2);
    EXPECT_FALSE(window.GridVaaka->isVisible());
    EXPECT_NEAR(window.SumInvoices(), 110.0, 0.001);
    // Asked twice on purpose: the sum has to start from zero at each call and not add to the
    // previous one.
    EXPECT_NEAR(window.SumInvoices(), 110.0, 0.001);
    // The day comes first and today second, so a day still ahead gives a positive count.
    EXPECT_EQ(TLPxMyynkeytG::DaysFromToday(45010, 45000), 10);

    // The invoice type of the current key row through the window's editor.
    window.InvoiceTypeEditor = [](QWidget*, SalesKeyRecord& key) {
        key.Laskutyyppi = 2;
        key.Laskulaji = 5;
        // Returning true accepts the edit. The window then writes the changed key row back to the
        // store.
        return true;
    };
    window.MenuMMyynlaji->trigger();
    // The row is read again from the store, since a change kept in the window's own copy would not
    // show that it was saved. List 1 is the current row, as nothing has moved the cursor off the
    // first one.
    const SalesKeyRecord changed = documents.Key(1, 200);
    EXPECT_EQ(changed.Laskutyyppi, 2);
    EXPECT_EQ(changed.Laskulaji, 5);
}

TEST_F(WaybillPrintTest, ABlankWaybillTakesAPickedCustomerAsItsReceiver) {
    // The customer and the header are declared before the dialog, so they outlive it. In blank
    // mode the dialog works on these two objects through the pointers it is given.
    DO3Asiakas customer;
    COB1Myyntila header;
    TUIP3Rahtikirja dialog(nullptr, &database());
    dialog.show();
    // F5 on a waybill for an order does nothing.
    dialog.Field(QStringLiteral("EditVastotnimi"))->setFocus();
    dialog.MenuF5Click();
    // No picker has been created, so the receiver of an order's waybill cannot be replaced from
    // here.
    EXPECT_EQ(dialog.CustomerPicker(), nullptr);

    dialog.SetBlankMode(&customer, &header);
    EXPECT_TRUE(dialog.BlankMode());
    DO3Asiakas picked;
    picked.NIMI = QStringLiteral("Poimittu Oy");
    picked.NIMI2 = QStringLiteral("Lähettämö");
    picked.PUHELIN = QStringLiteral("09 123");
    picked.SetStreetAddress(QStringLiteral("Kuja 2"));
    picked.SetPostalAddress(QStringLiteral("33100 TAMPERE"));
    // Takes the customer as if it had been chosen in the picker. The choice goes to three places:
    // the edit fields, the customer object and the delivery address of the header.
    dialog.TakeCustomer(picked);
    EXPECT_EQ(dialog.Field(QStringLiteral("EditVastotnimi"))->text(), QStringLiteral("Poimittu Oy"));
    EXPECT_EQ(dialog.Field(QStringLiteral("EditVastotpuh"))->text(), QStringLiteral("09 123"));
    EXPECT_EQ(customer.NIMI, QStringLiteral("Poimittu Oy"));
    // The second name line of the customer becomes the department line of the delivery address.
    EXPECT_EQ(header.Toimosasto, QStringLiteral("Lähettämö"));
    EXPECT_EQ(header.Toimkatuos, QStringLiteral("Kuja 2"));
    EXPECT_EQ(header.Toimpostios, QStringLiteral("33100 TAMPERE"));
}

TEST_F(WaybillPrintTest, TheMainMenuOpensEachStageWindowWithItsCaptionAndLevel) {
    // Starts from an empty registry, so every row found below was registered by
    // InitSalesStageWindows and not by another test.
    const MenuRegistrations before = SetMenuRegistrations({});
    InitSalesStageWindows();
    struct Case {
        const char* handler;
        const char* caption;
        int level;
    };
    // The first three windows need level 3 and the last three level 2. Each case goes from handler
    // name to menu row, and from the row's window id to the class that creates the window.
    for (const Case& c : {Case{"MenuMLahetysClick", "Lähetys", 3}, Case{"MenuMLasklupaClick", "Laskutuslupa", 3},
                          Case{"MenuMJalktoimClick", "Jälkitoimitus", 3}, Case{"MenuMLaskuClick", "Laskutus", 2},
                          Case{"MenuMNaytteetClick", "Näytteet", 2}, Case{"MenuMKasteltyClick", "Käsitelty", 2}}) {
        SCOPED_TRACE(c.handler);
        const MenuRow* row = FindMenuRow(c.handler);
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->requiredLevel, c.level);
        const MenuWindowClass* windowClass = FindMenuWindowClass(row->windowId);
        ASSERT_NE(windowClass, nullptr);
        std::unique_ptr<QWidget> window(windowClass->create(WindowOrder{*row, nullptr, db(), QString()}));
        EXPECT_EQ(window->windowTitle(), QString::fromUtf8(c.caption));
        // The menu is checked when the window is a stage list; for any other window the caption is
        // enough.
        if (auto* list = dynamic_cast<TLPxMyynkeyt*>(window.get())) {
            QStringList items;
            // Hidden actions are left out and separators become a dash, so the comparison covers
            // the grouping as well as the order. The ampersands stay in the texts, so the shortcut
            // letters are compared too.
            for (QAction* action : list->MenuTiedosto->actions())
                if (action->isVisible())
                    items << (action->isSeparator() ? QStringLiteral("-") : action->text());
            if (c.level == 2 && QString::fromUtf8(c.caption) == QStringLiteral("Laskutus")) {
                EXPECT_EQ(items.join(QStringLiteral("|")),
                          QStringLiteral("T&ulostusvalinta|Tulosta sä&hköinen|Tulosta t&yhjä rahtikirja|-|&Yhdistä "
                                         "laskut|-|Siirrä &näytteisiin|T&akuutoimitus|-|&Palauta laskutuslupaan|-|&"
                                         "Lisää korot myyntitilaukseen|-|&Esikatselu ikkunan tiedot|&Tulosta ikkunan "
                                         "tiedot|-|&Sulje"));
            }
            if (QString::fromUtf8(c.caption) == QStringLiteral("Käsitelty")) {
                // Processed documents offer no operations: the menu is reduced to closing the
                // window, without even a separator.
                EXPECT_EQ(items, QStringList{QStringLiteral("&Sulje")});
            }
        }
    }
    SetMenuRegistrations(before);
}

} // namespace
} // namespace orvel::test
