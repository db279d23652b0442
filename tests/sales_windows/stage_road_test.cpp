#include "core/settings_values.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/user_objects.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "platform/ui/grid_model.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "sales/stagelists/sales_order_editor_hook.h"
#include "sales/stagelists/stage_list_search.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "sales_windows/order_window/order_window_registration.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/main_window.h"
#include "tests/sales_windows/order_typing_fixture.h"
#include "tests/support/pdf_text.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

constexpr std::int32_t kRoadCustomerNo = 501;
constexpr std::int32_t kOtherCustomerNo = 502;

// An order's whole way as the user takes it, through the main menu: typed in
// the order window of "Uusi myynti" and saved for delivery, its delivery note
// printed from the delivery window, moved to invoicing, found there by its
// customer number and its invoice printed to a PDF file.
class StageRoadTest : public OrderTypingFixture {
protected:
    StageRoadTest() : savedMenus_(SetMenuRegistrations({})) {
        Settings().DocumentDirectory = documentsDir.path();
        Settings().FinvoiceDirectory = documentsDir.path();
        Settings().ElectronicPrinter.clear();
        Settings().ElectronicPrintFormat = 0;
        // The stage windows need a bank account for their documents.
        Settings().BankBic2 = QStringLiteral("OKOYFIHH");
        Settings().BankIban2 = QStringLiteral("FI4950009420028730");
        previousPrinter_ = SetSalesPrinterSink(
            [this](const PreparedDocument& document, const QString&) { printedTitles.push_back(document.title); });
        // A main user whose settings are the ones read last: the menu's
        // access check lets every command through and reads the stamp as
        // here, so it reloads nothing over the test's settings.
        CVEK3Istunto* session = GetSession();
        session->User = std::make_unique<DO3Kayttaja>();
        session->User->Level = 0;
        session->SettingsStamp = ReadSettingsStamp();
        RegisterSalesOrderWindows();
        InitSalesStageWindows();
        // The rates come from the VAT register, as the program's start loads them.
        for (const auto& [code, rate] : {std::pair{0, 0.0}, std::pair{1, 24.0}}) {
            DO3Alvkoodi row;
            row.RecordId = database().NewRecordId();
            row.ALVTUNNUS = static_cast<std::int16_t>(code);
            row.ALVPROS = rate;
            row.ALVTEXT = QStringLiteral("Alv %1 %").arg(rate);
            TDB3Alvkoodi table(&database(), true);
            EXPECT_EQ(table.AppendObject(&row), 0);
        }
        main = std::make_unique<TVEK3ProfApp>();
        EXPECT_EQ(main->LoadVatCodes(), 0);
    }
    ~StageRoadTest() override {
        main.reset();
        RegisterSalesOrderEditor({});
        SetSalesPrinterSink(previousPrinter_);
        SetMenuRegistrations(savedMenus_);
    }

    // The window of the main menu's item, opened as a click opens it.
    template <typename Window> Window* OpenFromMenu(const char* item, int windowId) {
        QAction* action = main->findChild<QAction*>(QString::fromLatin1(item));
        EXPECT_NE(action, nullptr) << item;
        if (action == nullptr)
            return nullptr;
        EXPECT_TRUE(action->isEnabled()) << item;
        action->trigger();
        auto* window = qobject_cast<Window*>(main->GetChildWindow(windowId));
        EXPECT_NE(window, nullptr) << item;
        return window;
    }

    // The next print-choice dialog answered with the button of the kind.
    void ChoosePrintKind(const QString& caption) {
        AnswerNextDialog<TUIP3TulvalKa>([caption](TUIP3TulvalKa* dialog) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text().contains(caption)) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no print choice " << caption.toStdString();
            dialog->reject();
        });
    }

    static std::int32_t CurrentList(StageRunList& list) {
        return list.TableForm->FieldByName(QStringLiteral("Lista")).AsInteger();
    }

    QTemporaryDir documentsDir;
    std::unique_ptr<TVEK3ProfApp> main;
    std::vector<QString> printedTitles;

private:
    MenuRegistrations savedMenus_;
    SalesPrinterSink previousPrinter_;
};

TEST_F(StageRoadTest, AnOrderTypedFromTheMainMenuIsDeliveredInvoicedToAPdfAndFoundByItsCustomer) {
    AddCustomer({kRoadCustomerNo, QStringLiteral("Rakennus Oy")});
    const std::int32_t other = AddCustomer({kOtherCustomerNo, QStringLiteral("Sähkö Ky")});

    // "Uusi myynti": the order typed by keyboard and saved for delivery.
    ASSERT_TRUE(main->TBUusitil->isEnabled());
    EXPECT_EQ(main->TBUusitil->text(), QStringLiteral("Uusi myynti"));
    main->TBUusitil->trigger();
    auto* order = qobject_cast<TEPxMyyntilaLA*>(main->GetChildWindow(ListWindowId::TEPxMyyntilaLA));
    ASSERT_NE(order, nullptr);
    EXPECT_TRUE(order->isVisible());
    Type(order->EditToimasno, QString::number(kRoadCustomerNo));
    EXPECT_EQ(order->EditToimasiakas->text(), QStringLiteral("Rakennus Oy"));
    Type(order->EditTilausmerkki, QStringLiteral("Työmaa 7"));
    Press(order, QKeySequence(Qt::Key_F2));
    Type(order->EditTuotenumero, QStringLiteral("AB-1"));
    Type(order->NumMaara, QStringLiteral("3"));
    Press(order, QKeySequence(Qt::Key_F3));
    Type(order->EditTuotenumero, QStringLiteral("CD-1"));
    Type(order->NumMaara, QStringLiteral("4"));
    // 3 x 10.00 + 4 x 5.00 with 24 % VAT.
    EXPECT_NEAR(order->NumTilausyhtT->Value(), 62.0, 1e-9);
    presenter.Answer(kResultYes);
    Press(order, QKeySequence(Qt::Key_F9));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Taltioidaan myyntitilaus ?"));
    EXPECT_TRUE(order->EditToimasno->text().isEmpty()) << "the window is emptied for the next order";

    // The delivery window lists it; its delivery note is printed from there.
    auto* delivery = OpenFromMenu<TLPxLahelupa>("MenuMLahetys", ListWindowId::TLPxLahelupa);
    ASSERT_NE(delivery, nullptr);
    ASSERT_EQ(delivery->DtsrcForm->rowCount(), 1);
    const std::int32_t list = CurrentList(*delivery);
    ASSERT_NE(list, 0);
    EXPECT_EQ(documents.Key(list, SalesState::kDeliveryPermission).Laskuasnum, kRoadCustomerNo);
    delivery->DtsrcForm->SelectRow(delivery->DtsrcForm->CurrentRow());
    ChoosePrintKind(QStringLiteral("1 - Lähete"));
    presenter.Answer(kResultYes);
    Press(delivery, QKeySequence(Qt::Key_F8));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaan lähete ?"));
    EXPECT_EQ(dialogsAnswered, 1);
    ASSERT_EQ(printedTitles.size(), 1u);
    EXPECT_TRUE(printedTitles[0].contains(QStringLiteral("lähete"), Qt::CaseInsensitive))
        << printedTitles[0].toStdString();
    EXPECT_EQ(delivery->DtsrcForm->rowCount(), 0) << "the printed document moved on";
    const std::int32_t note = documents.Key(list, SalesState::kInvoicingPermission).Lahete;
    EXPECT_NE(note, 0);

    // Invoicing permission: moved on to invoicing.
    auto* permission = OpenFromMenu<TLPxLasklupa>("MenuMLasklupa", ListWindowId::TLPxLasklupa);
    ASSERT_NE(permission, nullptr);
    ASSERT_EQ(permission->DtsrcForm->rowCount(), 1);
    permission->DtsrcForm->SelectRow(permission->DtsrcForm->CurrentRow());
    permission->MenuTLaskutukseen->trigger();
    EXPECT_EQ(permission->DtsrcForm->rowCount(), 0);
    ASSERT_EQ(documents.Key(list, SalesState::kInvoicing).Lista, list);

    // Another customer's document waits in invoicing too.
    std::unique_ptr<BC1Myyntila> waiting = documents.NewOrder();
    waiting->InvoicingCustomer->RecordId = other;
    waiting->DeliveryCustomer->RecordId = other;
    waiting->Laskuasnum = kOtherCustomerNo;
    waiting->Toimasnum = kOtherCustomerNo;
    waiting->Nettopaiva = 45030;
    SalesDocuments::AddRow(*waiting, 1, 1);
    ASSERT_EQ(documents.Save(*waiting, 0, SalesState::kInvoicing), 0);

    // Invoicing: found by its customer number, its invoice printed to a file.
    auto* invoicing = OpenFromMenu<TLPxLaskutus>("MenuMLasku", ListWindowId::TLPxLaskutus);
    ASSERT_NE(invoicing, nullptr);
    ASSERT_EQ(invoicing->DtsrcForm->rowCount(), 2);
    AnswerNextDialog<TVEK4Search>([](TVEK4Search* prompt) {
        Type(prompt->EditHaku, QString::number(kRoadCustomerNo));
        prompt->OKBtn->click();
    });
    invoicing->MenuHLaskasno->trigger();
    ASSERT_EQ(CurrentList(*invoicing), list);
    invoicing->DtsrcForm->SelectRow(invoicing->DtsrcForm->CurrentRow());
    ChoosePrintKind(QStringLiteral("2 - Lasku"));
    presenter.Answer(kResultYes);
    invoicing->MenuTSahkoinen->trigger();
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaan lasku ?"));
    EXPECT_EQ(invoicing->DtsrcForm->rowCount(), 1) << "the other customer's document stays";
    EXPECT_EQ(CurrentList(*invoicing), waiting->Key.Lista);

    const SalesKeyRecord invoice = documents.Key(list, SalesState::kReceivables);
    ASSERT_EQ(invoice.Lista, list);
    ASSERT_NE(invoice.Lasku, 0);
    EXPECT_EQ(invoice.Lahete, note);
    const QString pdf = QDir(documentsDir.path()).filePath(QStringLiteral("Lasku_%1.pdf").arg(invoice.Lasku));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << QDir(documentsDir.path()).entryList().join(u' ').toStdString();
    const QString text = PdfPagesText(pdf).join(u'\n');
    for (const QString& expected :
         {QStringLiteral("Rakennus Oy"), QStringLiteral("Kuusioruuvi M6"), QStringLiteral("Puuruuvi 4x40"),
          QStringLiteral("Työmaa 7"), QString::number(invoice.Lasku), QStringLiteral("MAKSETTAVA"),
          QStringLiteral("62.00")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in\n" << text.toStdString();
    }

    // Found again by the customer number among the receivables.
    std::unique_ptr<TDB1AMyynkeyt> receivables = OpenSalesStageTable(SalesState::kReceivables, db());
    StageListSearch search(*receivables->VEKTable, nullptr);
    ASSERT_TRUE(search.Run(StageSearchKind::InvoicingCustomerNo, QString::number(kRoadCustomerNo)));
    EXPECT_EQ(receivables->VEKTable->FieldByName(QStringLiteral("Lista")).AsInteger(), list);
}

} // namespace
} // namespace orvel::test
