/*
 * Drives sales documents through the stage windows opened from the main menu and checks what the
 * steps leave in the database, the windows and the PDF files. The fixture replaces process-wide
 * hooks for menus and printing, records the titles of paper prints and restores the hooks
 * afterwards. A document is followed by its list number, which stays the same while documents.Key
 * looks it up in one sales state after another. Dialogs and questions open inside the triggering
 * call, so their answers have to be prepared before the key press or menu command.
 */
#include "core/settings_values.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/user_objects.h"
#include "data/reports/report_criteria.h"
#include "data/session.h"
#include "data/settings/settings_store.h"
#include "list_print/print_factory.h"
#include "platform/print/outputs.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/grid_model.h"
#include "printing/salesdocs/sales_print_controller.h"
#include "sales/stagelists/sales_order_editor_hook.h"
#include "sales/stagelists/stage_list_search.h"
#include "sales_windows/ledger/received_payments_window.h"
#include "sales_windows/order_window/order_save_dialogs.h"
#include "sales_windows/order_window/order_window_registration.h"
#include "sales_windows/stage_windows/customer_ledger_windows.h"
#include "sales_windows/stage_windows/paid_invoices_window.h"
#include "sales_windows/stage_windows/receivables_window.h"
#include "sales_windows/stage_windows/stage_windows.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/dialogs/search_prompt.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "shell/windows/main_window.h"
#include "tests/sales_windows/order_typing_fixture.h"
#include "tests/support/pdf_text.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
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
    // Emptying the registrations hands back the previous ones, so the windows registered in the
    // body start from an empty set.
    StageRoadTest() : savedMenus_(SetMenuRegistrations({})) {
        // Both directories point into the fixture's temporary directory, so a test can list
        // exactly the files it produced, and they are removed with the fixture.
        Settings().DocumentDirectory = documentsDir.path();
        Settings().FinvoiceDirectory = documentsDir.path();
        Settings().ElectronicPrinter.clear();
        Settings().ElectronicPrintFormat = 0;
        // The stage windows need a bank account for their documents.
        Settings().BankBic2 = QStringLiteral("OKOYFIHH");
        Settings().BankIban2 = QStringLiteral("FI4950009420028730");
        // Paper prints end in this sink, which keeps only the title. The lambda captures the
        // fixture, so the destructor has to put the previous sink back.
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
            // These rows must be stored before LoadVatCodes below reads them. Code 1 carries the
            // 24 % that turns the typed order's net 50.00 into 62.00.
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
        // The main window goes first, while the hooks it was built with are still in place; only
        // then are the editor hook, the sink and the menu registrations put back.
        main.reset();
        RegisterSalesOrderEditor({});
        SetSalesPrinterSink(previousPrinter_);
        SetMenuRegistrations(savedMenus_);
    }

    // The window of the main menu's item, opened as a click opens it.
    template <typename Window> Window* OpenFromMenu(const char* item, int windowId) {
        // The item is found by its object name anywhere below the main window. A function that
        // returns a value cannot use the ASSERT macros, so a failure gives nullptr and the callers
        // assert on the result.
        QAction* action = main->findChild<QAction*>(QString::fromLatin1(item));
        EXPECT_NE(action, nullptr) << item;
        if (action == nullptr)
            return nullptr;
        EXPECT_TRUE(action->isEnabled()) << item;
        action->trigger();
        // The cast gives nullptr both when no window is open under the id and when the window
        // there is of another type, so item, id and type must belong together.
        auto* window = qobject_cast<Window*>(main->GetChildWindow(windowId));
        EXPECT_NE(window, nullptr) << item;
        return window;
    }

    // The next print-choice dialog answered with the button of the kind.
    void ChoosePrintKind(const QString& caption) {
        // Call this before the command that opens the dialog. The caption is captured by value
        // because the handler runs after this function has returned.
        AnswerNextDialog<TUIP3TulvalKa>([caption](TUIP3TulvalKa* dialog) {
            for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
                if (button->text().contains(caption)) {
                    button->click();
                    return;
                }
            }
            // Without a matching button the failure is recorded and the dialog rejected, so that
            // the test does not hang in a dialog nobody answers.
            ADD_FAILURE() << "no print choice " << caption.toStdString();
            dialog->reject();
        });
    }

    static std::int32_t CurrentList(StageRunList& list) {
        // Reads the row the table stands on, so the result follows searches and moves in the
        // window; the tests use it to tell which document is current.
        return list.TableForm->FieldByName(QStringLiteral("Lista")).AsInteger();
    }

    QTemporaryDir documentsDir;
    std::unique_ptr<TVEK3ProfApp> main;
    // Kept in the order the sink received them; the tests compare the size to see that a step
    // printed exactly once.
    std::vector<QString> printedTitles;

private:
    MenuRegistrations savedMenus_;
    SalesPrinterSink previousPrinter_;
};

// The list number is read from the delivery window after saving and then used to find the same
// document in the later states. A second customer's document joins at invoicing, so that the
// search and the print have a wrong row they could pick.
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
    // Only the number is typed; the name has to be filled in from the customer added above.
    Type(order->EditToimasno, QString::number(kRoadCustomerNo));
    EXPECT_EQ(order->EditToimasiakas->text(), QStringLiteral("Rakennus Oy"));
    Type(order->EditTilausmerkki, QStringLiteral("Työmaa 7"));
    Press(order, QKeySequence(Qt::Key_F2));
    Type(order->EditTuotenumero, QStringLiteral("AB-1"));
    Type(order->NumMaara, QStringLiteral("3"));
    Press(order, QKeySequence(Qt::Key_F3));
    // No F3 follows this second row, yet the total checked below must already count it.
    Type(order->EditTuotenumero, QStringLiteral("CD-1"));
    Type(order->NumMaara, QStringLiteral("4"));
    // 3 x 10.00 + 4 x 5.00 with 24 % VAT.
    EXPECT_NEAR(order->NumTilausyhtT->Value(), 62.0, 1e-9);
    // The question comes up while F9 is being handled, so the answer has to be waiting beforehand.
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
    // Only EditToimasno was filled in the order window, yet the saved key must carry the same
    // number in Laskuasnum.
    EXPECT_EQ(documents.Key(list, SalesState::kDeliveryPermission).Laskuasnum, kRoadCustomerNo);
    // The print works on the selected rows, so the current row is put into the selection first.
    delivery->DtsrcForm->SelectRow(delivery->DtsrcForm->CurrentRow());
    ChoosePrintKind(QStringLiteral("1 - Lähete"));
    presenter.Answer(kResultYes);
    Press(delivery, QKeySequence(Qt::Key_F8));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Tulostetaan lähete ?"));
    // Shows that the print-choice dialog really opened; a prepared handler that never ran would
    // otherwise go unnoticed.
    EXPECT_EQ(dialogsAnswered, 1);
    ASSERT_EQ(printedTitles.size(), 1u);
    EXPECT_TRUE(printedTitles[0].contains(QStringLiteral("lähete"), Qt::CaseInsensitive))
        << printedTitles[0].toStdString();
    EXPECT_EQ(delivery->DtsrcForm->rowCount(), 0) << "the printed document moved on";
    // The document is already looked up in its next state, because printing the note moved it on.
    // The note number is kept to be compared with the invoice's key at the end.
    const std::int32_t note = documents.Key(list, SalesState::kInvoicingPermission).Lahete;
    EXPECT_NE(note, 0);

    // Invoicing permission: moved on to invoicing.
    auto* permission = OpenFromMenu<TLPxLasklupa>("MenuMLasklupa", ListWindowId::TLPxLasklupa);
    ASSERT_NE(permission, nullptr);
    ASSERT_EQ(permission->DtsrcForm->rowCount(), 1);
    permission->DtsrcForm->SelectRow(permission->DtsrcForm->CurrentRow());
    permission->MenuTLaskutukseen->trigger();
    EXPECT_EQ(permission->DtsrcForm->rowCount(), 0);
    // An equal list number shows that the same document came through the move.
    ASSERT_EQ(documents.Key(list, SalesState::kInvoicing).Lista, list);

    // Another customer's document waits in invoicing too.
    std::unique_ptr<BC1Myyntila> waiting = documents.NewOrder();
    // This document is saved straight into the invoicing state without any window, so the customer
    // links and numbers are filled in here. It has to be stored before the invoicing window opens
    // for that list to show two rows.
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
    // With two rows in the list, the search must have made the first customer's document current;
    // the selection and the print below rely on it.
    ASSERT_EQ(CurrentList(*invoicing), list);
    invoicing->DtsrcForm->SelectRow(invoicing->DtsrcForm->CurrentRow());
    ChoosePrintKind(QStringLiteral("2 - Lasku"));
    presenter.Answer(kResultYes);
    // Clearing comes after the answer is queued and must leave that answer in place. It empties
    // the record of shown messages, so that index 0 below is this print's question.
    presenter.clear();
    invoicing->MenuTSahkoinen->trigger();
    ASSERT_EQ(presenter.count(), 2);
    EXPECT_EQ(presenter.shown()[0].text, QStringLiteral("Tulostetaan lasku ?"));
    // The electronic print says where its file went.
    EXPECT_EQ(
        presenter.shown()[1].text,
        QStringLiteral("Tiedosto tallennettu:\n") +
            QDir(documentsDir.path())
                .filePath(QStringLiteral("Lasku_%1.pdf").arg(documents.Key(list, SalesState::kReceivables).Lasku)));
    EXPECT_EQ(invoicing->DtsrcForm->rowCount(), 1) << "the other customer's document stays";
    // One row is left, so the current row must be the document that was not selected for printing.
    EXPECT_EQ(CurrentList(*invoicing), waiting->Key.Lista);

    // Printing moved the document to receivables. Its invoice number also names the PDF file, and
    // the delivery note number from the earlier stage must have come along.
    const SalesKeyRecord invoice = documents.Key(list, SalesState::kReceivables);
    ASSERT_EQ(invoice.Lista, list);
    ASSERT_NE(invoice.Lasku, 0);
    EXPECT_EQ(invoice.Lahete, note);
    const QString pdf = QDir(documentsDir.path()).filePath(QStringLiteral("Lasku_%1.pdf").arg(invoice.Lasku));
    ASSERT_TRUE(QFileInfo::exists(pdf)) << QDir(documentsDir.path()).entryList().join(u' ').toStdString();
    // The pages are joined into one text, so an expected string may stand on any page of the
    // invoice.
    const QString text = PdfPagesText(pdf).join(u'\n');
    for (const QString& expected :
         {QStringLiteral("Rakennus Oy"), QStringLiteral("Kuusioruuvi M6"), QStringLiteral("Puuruuvi 4x40"),
          QStringLiteral("Työmaa 7"), QString::number(invoice.Lasku), QStringLiteral("MAKSETTAVA"),
          QStringLiteral("62.00")}) {
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in\n" << text.toStdString();
    }

    // Found again by the customer number among the receivables.
    std::unique_ptr<TDB1AMyynkeyt> receivables = OpenSalesStageTable(SalesState::kReceivables, db());
    // The search runs here on a freshly opened table without a window. It leaves the table
    // standing on the record it found, which is why the list number can be read straight after.
    StageListSearch search(*receivables->VEKTable, nullptr);
    ASSERT_TRUE(search.Run(StageSearchKind::InvoicingCustomerNo, QString::number(kRoadCustomerNo)));
    EXPECT_EQ(receivables->VEKTable->FieldByName(QStringLiteral("Lista")).AsInteger(), list);
}

// An invoice in receivables, as the receivables window of the main menu
// shows it: totalled, reminded through both dialogs, filtered by due date,
// shown on the customer's statement and returned to invoicing.
TEST_F(StageRoadTest, AnInvoiceIsRemindedShownOnTheStatementAndReturnedToInvoicing) {
    // The amount is in Finnish marks: at the fixed rate of 5.94573 marks to the euro, 59.4573 /
    // 5.94573 = 10.0, the fee the reminder dialog must propose.
    Settings().ReminderFee = 59.4573; // 10 euros
    const std::int32_t customer = AddCustomer({kRoadCustomerNo, QStringLiteral("Rakennus Oy")});
    // The invoice is saved directly as a receivable, so the name, number and dates that the
    // earlier stages would have given are set by hand.
    std::unique_ptr<BC1Myyntila> invoice = documents.NewOrder();
    invoice->InvoicingCustomer->RecordId = customer;
    invoice->DeliveryCustomer->RecordId = customer;
    invoice->Laskuasnum = kRoadCustomerNo;
    invoice->Laskunimi = QStringLiteral("Rakennus Oy");
    invoice->Laskunumero = 9100;
    invoice->Laskupaiva = 45000;
    invoice->Nettopaiva = 45014;
    SalesDocuments::AddRow(*invoice, 1, 2);
    ASSERT_EQ(documents.Save(*invoice, 0, SalesState::kReceivables), 0);
    const std::int32_t list = invoice->Key.Lista;
    // The sum is read back from the saved key and serves as the expected total of both the
    // receivables window and the statement. The check that it is above zero keeps those
    // comparisons from passing on two empty totals.
    const double sum = documents.Key(list, SalesState::kReceivables).Laskusumma;
    ASSERT_GT(sum, 0);

    auto* receivables = OpenFromMenu<TLPxMyynsaat>("MenuRMyynsaat", ListWindowId::TLPxMyynsaat);
    ASSERT_NE(receivables, nullptr);
    EXPECT_EQ(receivables->windowTitle(), QStringLiteral("Myyntisaatavat"));
    ASSERT_EQ(receivables->DtsrcForm->rowCount(), 1);
    EXPECT_DOUBLE_EQ(receivables->ViewMyynsaat->value(), sum);

    // The reminder: paper, then the reminder dialog with the fee proposed.
    receivables->DtsrcForm->SelectRow(receivables->DtsrcForm->CurrentRow());
    // The handlers are nested because the paper button of the first dialog leads to the second:
    // the reminder's handler must be waiting before that button is clicked.
    AnswerNextDialog<TUIP3TulvalSa>([this](TUIP3TulvalSa* dialog) {
        AnswerNextDialog<TUIP3Huomlask>([](TUIP3Huomlask* reminder) {
            EXPECT_EQ(reminder->ViewAsiakas->text(), QStringLiteral("Rakennus Oy"));
            EXPECT_EQ(reminder->ViewHuomautuksia->text(), QStringLiteral("0"));
            EXPECT_DOUBLE_EQ(reminder->NumMaksu->Value(), 10.0);
            EXPECT_TRUE(reminder->CBHuommaksu->isChecked());
            reminder->ButtonOk->click();
        });
        dialog->findChild<QPushButton*>(QStringLiteral("BtnPaperi"))->click();
    });
    receivables->MenuTMaksmuis->trigger();
    EXPECT_EQ(dialogsAnswered, 2);
    EXPECT_EQ(printedTitles.size(), 1u);
    // The dialog showed 0 earlier reminders, and accepting it must raise the stored count to 1.
    EXPECT_EQ(documents.Key(list, SalesState::kReceivables).Huomautuksia, 1);
    // A reminded row leaves the selection, so the next command does not take it along unasked.
    EXPECT_TRUE(receivables->DtsrcForm->SelectedBookmarks().empty());

    // Due from the invoice date on: the caption ends with the date and " - ".
    AnswerNextDialog<TUIP3Aikavali>([](TUIP3Aikavali* prompt) {
        prompt->SetStartDate(45000);
        prompt->ButtonOk->click();
    });
    receivables->MenuNAikavali->trigger();
    EXPECT_EQ(receivables->windowTitle(),
              QStringLiteral("Myyntisaatavat aikavälillä ") + FormatShortDate(45000) + QStringLiteral(" - "));
    EXPECT_TRUE(receivables->MenuNAikavali->isChecked());
    EXPECT_FALSE(receivables->MenuNKaikki->isChecked());
    // The invoice is due on day 45014, after the start day 45000, and no end day was given, so it
    // stays in the list.
    EXPECT_EQ(receivables->DtsrcForm->rowCount(), 1);
    // Lifts the date filter again, so that the later row counts refer to the whole list.
    receivables->MenuNKaikki->trigger();

    // The customer's statement.
    DO3Asiakas shown;
    shown.RecordId = customer;
    shown.NIMI = QStringLiteral("Rakennus Oy");
    QPointer<QWidget> slot;
    // The window comes back through the slot; the cast then checks that the statement kind really
    // produced a statement window.
    ShowCustomerLedger(slot, nullptr, CustomerLedgerWindowId::kStatement, &shown);
    auto* statement = qobject_cast<TLPxAstiliot*>(slot.data());
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(statement->windowTitle(), QStringLiteral("Tiliote Rakennus Oy"));
    // The full name is NIMI, a space and NIMI2, here empty.
    EXPECT_EQ(statement->Subtitle, QStringLiteral("Asiakas : Rakennus Oy "));
    EXPECT_EQ(statement->DtsrcForm->rowCount(), 1);
    EXPECT_DOUBLE_EQ(statement->ViewMyynsaat->value(), sum);
    // The test ends this window itself; the slot, being a QPointer, turns null with it.
    delete statement;

    // Back to invoicing: the list and its total are empty.
    receivables->DtsrcForm->SelectRow(receivables->DtsrcForm->CurrentRow());
    receivables->MenuTPalauta->trigger();
    EXPECT_EQ(receivables->DtsrcForm->rowCount(), 0);
    EXPECT_DOUBLE_EQ(receivables->ViewMyynsaat->value(), 0.0);
    // Only the one flag is compared, because other bits of Toiminta may be set as well.
    EXPECT_EQ(documents.Key(list, SalesState::kInvoicing).Toiminta & SalesKeyFlags::kReturnedInvoice,
              SalesKeyFlags::kReturnedInvoice);

    // Another invoice credited whole: the credit note numbered and printed,
    // the invoice among the paid ones as fully credited.
    invoice = documents.NewOrder();
    invoice->InvoicingCustomer->RecordId = customer;
    invoice->DeliveryCustomer->RecordId = customer;
    invoice->Laskuasnum = kRoadCustomerNo;
    invoice->Laskunimi = QStringLiteral("Rakennus Oy");
    invoice->Laskunumero = 9101;
    invoice->Laskupaiva = 45000;
    invoice->Nettopaiva = 45014;
    // The credit note's due date comes from the invoice's terms.
    invoice->Maksuehto = QStringLiteral("7");
    SalesDocuments::AddRow(*invoice, 1, 1);
    ASSERT_EQ(documents.Save(*invoice, 0, SalesState::kReceivables), 0);
    const std::int32_t credited = invoice->Key.Lista;
    // The new invoice was saved without the window's knowledge, so the command for all rows is
    // triggered to read the list again.
    receivables->MenuNKaikki->trigger();
    ASSERT_EQ(receivables->DtsrcForm->rowCount(), 1);
    receivables->DtsrcForm->SelectRow(receivables->DtsrcForm->CurrentRow());
    // The answers are used in the order given: the first for crediting the invoice, the second for
    // returning the products to stock.
    presenter.Answer({kResultYes, kResultYes});
    receivables->MenuTHyvitys->trigger();
    // The record of messages is not cleared in this test, so the two questions are counted from
    // its end.
    EXPECT_EQ(presenter.shown()[presenter.count() - 2].text, QStringLiteral("Hyvitetään lasku 9101\nRakennus Oy"));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Palautetaanko hyvitettävät tuotteet varastoon ?"));
    EXPECT_EQ(receivables->DtsrcForm->rowCount(), 0);
    const SalesKeyRecord closed = documents.Key(credited, SalesState::kPaid);
    ASSERT_EQ(closed.Lista, credited);
    EXPECT_EQ(closed.Laskulaji, 4);
    // The state date must be the invoice's own Laskupaiva of 45000, not the day the test runs.
    EXPECT_EQ(closed.Tilapaiva, 45000);
    // The reminder was the first title; the credit note must add exactly one more.
    EXPECT_EQ(printedTitles.size(), 2u);
}

// The grid prints of the lists written as PDF files into a directory.
class PdfListOutput final : public ListPrintOutput {
public:
    explicit PdfListOutput(QString directory) : directory_(std::move(directory)) {}
    void Preview(QObject*, const PreparedDocument& document) override { Write(document); }
    // Returns true as if the user had accepted the print dialog, so the caller sees a finished
    // print.
    bool PrintWithDialog(QObject*, const PreparedDocument& document) override {
        Write(document);
        return true;
    }
    void Print(const PreparedDocument& document, const QString&, int) override { Write(document); }
    QStringList files;

private:
    void Write(const PreparedDocument& document) {
        // The number comes from the list's size before the name is added: the first document
        // becomes lista1.pdf, the next lista2.pdf. Previews and both kinds of print pass through
        // here, so they share one numbering.
        files << QDir(directory_).filePath(QStringLiteral("lista%1.pdf").arg(files.size() + 1));
        WritePdf(document, files.last());
    }
    QString directory_;
};

// A paid invoice as the paid list of the main menu shows it: reprinted as a
// cash invoice to a PDF file, its payments received shown, and moved back to
// the receivables by the hidden command.
TEST_F(StageRoadTest, APaidInvoiceIsReprintedAsACashInvoiceAndMovedBackToReceivables) {
    const std::int32_t customer = AddCustomer({kRoadCustomerNo, QStringLiteral("Rakennus Oy")});
    std::unique_ptr<BC1Myyntila> invoice = documents.NewOrder();
    invoice->InvoicingCustomer->RecordId = customer;
    invoice->DeliveryCustomer->RecordId = customer;
    invoice->Laskuasnum = kRoadCustomerNo;
    invoice->Toimasnum = kRoadCustomerNo;
    invoice->Laskunimi = QStringLiteral("Rakennus Oy");
    invoice->Toimnimi = QStringLiteral("Rakennus Oy");
    // Set so that the last grid column, the field under the grid and the printed list have a value
    // to show.
    invoice->Laskuosasto = QStringLiteral("Ostoreskontra");
    invoice->Laskunumero = 9200;
    invoice->Laskupaiva = 45000;
    invoice->Nettopaiva = 45014;
    SalesDocuments::AddRow(*invoice, 1, 2);
    ASSERT_EQ(documents.Save(*invoice, 0, SalesState::kPaid), 0);
    const std::int32_t list = invoice->Key.Lista;
    {
        TDB1AMyynsuor payments(db(), true);
        COB1Myynsuor payment;
        payment.Tosite = 124000015;
        // The payment is tied to the invoice by its number; with another number the payments view
        // opened below would have no row to show.
        payment.Laskuno = 9200;
        payment.Maksupaiva = 45010;
        payment.Kirjauspaiva = 45010;
        // The paid amount and the change in the receivable cancel out: the invoice sum is entered
        // once as received and once with a minus sign, so the invoice is fully settled.
        payment.Maksettu = invoice->Key.Laskusumma;
        payment.Myyntisaatava = -invoice->Key.Laskusumma;
        payment.PaidInEuros = 1;
        ASSERT_EQ(payments.AppendObject(&payment), 0);
    }

    auto* paid = OpenFromMenu<TLPxMaksetut>("MenuRMaksetut", ListWindowId::TLPxMaksetut);
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->windowTitle(), QStringLiteral("Maksetut"));
    ASSERT_EQ(paid->DtsrcForm->rowCount(), 1);
    QStringList captions;
    for (int column = 0; column < paid->DtsrcForm->columnCount(); ++column)
        captions << paid->DtsrcForm->headerData(column, Qt::Horizontal).toString();
    // The captions are compared as a whole list, so a column that is added, dropped or moved fails
    // here before the index below is used.
    EXPECT_EQ(captions, (QStringList{"Lasku", "Laskupäivä", "Lista", "Toim.asno", "Toimnimi", "Toimosasto", "Laskuasno",
                                     "Laskunimi", "Laskuosasto"}));
    // Columns count from 0, so 8 is the ninth and last caption checked above, Laskuosasto.
    const QModelIndex department = paid->DtsrcForm->index(0, 8);
    EXPECT_EQ(paid->DtsrcForm->data(department).toString(), QStringLiteral("Ostoreskontra"));
    EXPECT_EQ(paid->DBEditLaskuosasto->text(), QStringLiteral("Ostoreskontra"));
    EXPECT_EQ(paid->GridVaaka->model()->rowCount(), 1) << "the invoice's product row";
    EXPECT_TRUE(paid->MenuHMyyntila->isVisible());
    EXPECT_TRUE(paid->MenuNRahtikirja->isVisible());
    EXPECT_EQ(paid->MenuTTulval->shortcut(), QKeySequence(Qt::Key_F8));
    // Runs only when the variable names a file, and then saves a picture of the window there; no
    // check depends on it.
    if (const QByteArray shot = qgetenv("ORVEL_PAID_SHOT"); !shot.isEmpty()) {
        paid->resize(1000, 560);
        paid->grab().save(QString::fromLocal8Bit(shot));
    }

    // Its payments received.
    paid->MenuNMaksusuor->trigger();
    ASSERT_NE(paid->PaymentsView, nullptr);
    EXPECT_EQ(paid->PaymentsView->ViewLaskuno->text(), QStringLiteral("9200"));
    EXPECT_EQ(paid->PaymentsView->Grid->source()->rowCount(), 1);
    paid->PaymentsView->close();

    // Reprinted as a cash invoice, electronically: the PDF copy.
    paid->DtsrcForm->SelectRow(paid->DtsrcForm->CurrentRow());
    AnswerNextDialog<TUIP3TulvalMa>([](TUIP3TulvalMa* dialog) {
        // The dialog was opened by the electronic print, where no preview is offered.
        EXPECT_FALSE(dialog->BtnEsikatselu->isEnabled());
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            if (button->text().contains(QStringLiteral("3 - Käteislasku"))) {
                button->click();
                return;
            }
        }
        ADD_FAILURE() << "no cash-invoice choice";
        dialog->reject();
    });
    presenter.Answer(kResultYes);
    presenter.clear();
    paid->MenuTSahkoinen->trigger();
    ASSERT_GE(presenter.count(), 1);
    EXPECT_EQ(presenter.shown()[0].text, QStringLiteral("Tulostetaan käteislasku ?"));
    EXPECT_TRUE(paid->DtsrcForm->SelectedBookmarks().empty()) << "the printed row leaves the selection";
    EXPECT_EQ(paid->DtsrcForm->rowCount(), 1) << "a reprint moves nothing";
    const QStringList files = QDir(documentsDir.path()).entryList(QDir::Files);
    // The temporary directory is new for every test, so the reprint must be its only file. The
    // test takes whatever name it has instead of assuming one.
    ASSERT_EQ(files.size(), 1) << files.join(u' ').toStdString();
    const QString text = PdfPagesText(QDir(documentsDir.path()).filePath(files[0])).join(u'\n');
    for (const QString& expected : {QStringLiteral("Rakennus Oy"), QStringLiteral("9200")})
        EXPECT_TRUE(text.contains(expected)) << expected.toStdString() << " not in\n" << text.toStdString();
    if (const QByteArray keep = qgetenv("ORVEL_PAID_PDF"); !keep.isEmpty())
        QFile::copy(QDir(documentsDir.path()).filePath(files[0]), QString::fromLocal8Bit(keep));

    // The list itself, printed from "&Tulosta ikkunan tiedot" to a file.
    QTemporaryDir listDir;
    // The output writes into a directory of its own, so the list print does not mix with the
    // document PDF counted above.
    PdfListOutput output(listDir.path());
    ListPrintOutput* previousOutput = SetListPrintOutput(&output);
    std::unique_ptr<GridPrintFactory> previousFactory = InstallGridPrintFactory(MakeListPrintFactory());
    // Refreshes the commands now that the print factory is installed, so that the check below sees
    // the print command's present state.
    paid->UpdateMenuState();
    ASSERT_TRUE(paid->MenuTTulosta->isEnabled());
    paid->MenuTTulosta->trigger();
    // The factory and the output are put back right after the print, because the address handed
    // out above belongs to a local object.
    InstallGridPrintFactory(std::move(previousFactory));
    SetListPrintOutput(previousOutput);
    ASSERT_EQ(output.files.size(), 1);
    const QString listText = PdfPagesText(output.files[0]).join(u'\n');
    for (const QString& expected : {QStringLiteral("Maksetut"), QStringLiteral("Laskuosasto"),
                                    QStringLiteral("Ostoreskontra"), QStringLiteral("9200")})
        EXPECT_TRUE(listText.contains(expected)) << expected.toStdString() << " not in\n" << listText.toStdString();
    if (const QByteArray keep = qgetenv("ORVEL_PAID_LIST_PDF"); !keep.isEmpty())
        QFile::copy(output.files[0], QString::fromLocal8Bit(keep));

    // Shift+Ctrl+F9: back to the receivables after the question.
    const SalesKeyRecord before = documents.Key(list, SalesState::kPaid);
    presenter.Answer(kResultYes);
    // The command is hidden from the menu, so the test reaches it by its key combination.
    Press(paid, QKeySequence(Qt::SHIFT | Qt::CTRL | Qt::Key_F9));
    EXPECT_EQ(presenter.last().text, QStringLiteral("Siirretään myyntisaataviin ?"));
    EXPECT_EQ(paid->DtsrcForm->rowCount(), 0);
    const SalesKeyRecord moved = documents.Key(list, SalesState::kReceivables);
    ASSERT_EQ(moved.Lista, list);
    // Moving back changes the state but must keep the state date and, as checked next, the invoice
    // number.
    EXPECT_EQ(moved.Tilapaiva, before.Tilapaiva);
    EXPECT_EQ(moved.Lasku, 9200);
}

} // namespace
} // namespace orvel::test
