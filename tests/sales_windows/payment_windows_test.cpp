/*
 * Drives the payment windows against a real test database: payments are typed in the editor,
 * picked from receivables or read from bank files, collected in the list and then posted. Messages
 * go to a scripted presenter, so a test reads their texts and prepares answers instead of meeting
 * a box. The editor is modal, so its script must be queued before the list opens it and must close
 * it again. Several tests write to the payment table directly, playing another workstation that
 * gets in between the editor's early look and its save.
 */
#include "sales_windows/payments/payment_editor.h"
#include "sales_windows/payments/payment_file_dialogs.h"
#include "sales_windows/payments/payment_file_report.h"
#include "sales_windows/payments/payment_list_window.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/settings_bank_accounts.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/registers/number_series.h"
#include "data/registers/register_tables_numesarj.h"
#include "platform/ui/calendar_date_edit.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/form_building.h"
#include "platform/ui/grid_model.h"
#include "platform/ui/number_text.h"
#include "sales/payments/payment_posting.h"
#include "sales_windows/stage_windows/receivables_window.h"
#include "shell/dialogs/date_prompts.h"
#include "shell/lists/grid_print.h"
#include "shell/menus/menu_window_registry.h"
#include "shell/menus/window_ids.h"
#include "tests/sales/sales_store_fixture.h"
#include "tests/support/scripted_presenter.h"
#include "tests/support/source_tree.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvel::test {
namespace {

// Queue this before the call that opens the window, because that call blocks until the window
// closes. The timer then fires inside the window's own event loop. If the active modal window is
// missing or of another type, the look is repeated up to 100 times before the test fails. Scripts
// capture the test's locals by reference, which holds because the opening call is still on the
// stack.
template <class W> void WhenPaymentModal(std::function<void(W*)> script, int tries = 100) {
    QTimer::singleShot(0, [script = std::move(script), tries] {
        if (auto* window = qobject_cast<W*>(QApplication::activeModalWidget()))
            script(window);
        else if (tries > 0)
            WhenPaymentModal<W>(script, tries - 1);
        else
            ADD_FAILURE() << "the window never opened";
    });
}

// Records which grid columns a print would show.
class ColumnRecordingPrint : public GridPrintFactory {
public:
    // The list is borrowed and must outlive the installed factory; the test that uses this puts
    // the previous factory back before its list goes.
    explicit ColumnRecordingPrint(QStringList* printed) : printed_(printed) {}
    // Column visibility is read during the call, so columns hidden just for the print are noticed
    // even when they are shown again afterwards. The title goes last in the list, and an earlier
    // recording is dropped first.
    void PrintGridList(const GridPrintRequest& request) override {
        *printed_ = {};
        const GridColumns& columns = request.model->Columns();
        for (int column = 0; column < static_cast<int>(columns.size()); ++column)
            if (!request.grid->isColumnHidden(column))
                *printed_ << columns[column].caption;
        *printed_ << request.title;
    }
    void ExportGridListToXls(const GridPrintRequest&, const QString&) override {}

private:
    QStringList* printed_;
};

class PaymentWindowsTest : public SalesStoreTest {
protected:
    PaymentWindowsTest() {
        AddProduct(1, 100);
        TDB3Numesarj series(&database(), true);
        // Two number series with different starts, far below both of their limits, so the few
        // numbers that a test takes cannot reach either limit.
        for (const auto& [id, start] : {std::pair{9, 40}, std::pair{13, 801}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
        // The customer's detail row holds nothing but its key.
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomer;
        EXPECT_EQ(details.AppendObject(&customer), 0);
        // Both settings are set explicitly so that references and due dates do not hang on values
        // left by something run earlier.
        Settings().ReferenceMode = 0;
        Settings().AllowedPaymentDelayDays = 0;
    }

    // Stores an invoice of one product row straight into the receivables stage and returns the
    // number it was given. It is dated 14 days before its due date, 16 February for 1 March 2024.
    // The save is checked with EXPECT because the fatal ASSERT form cannot be used in a function
    // that returns a value.
    std::int32_t Invoice(double quantity, std::int32_t number) {
        std::unique_ptr<BC1Myyntila> order = documents.NewOrder();
        order->InvoicingCustomer->RecordId = kCustomer;
        order->DeliveryCustomer->RecordId = kCustomer;
        order->Laskunumero = number;
        order->Laskupaiva = NetDate() - 14;
        order->Nettopaiva = NetDate();
        SalesDocuments::AddRow(*order, 1, quantity);
        EXPECT_EQ(documents.Save(*order, 0, SalesState::kReceivables), 0);
        return number;
    }
    // The due date is fixed and equals the payment date typed in the tests, 01.03.2024, so those
    // payments are neither early nor late.
    static std::int32_t NetDate() { return DateToDayNumber(QDate(2024, 3, 1)); }

    // Imitates a user who types in a field and leaves it. setText clears the modified flag and
    // does not emit editingFinished, so both are done by hand, and the flag has to be set after
    // the text.
    static void Leave(QLineEdit* field, const QString& text) {
        field->setFocus();
        field->setText(text);
        field->setModified(true);
        emit field->editingFinished();
    }

    ScriptedPresenter presenter;
};

TEST_F(PaymentWindowsTest, TheMainMenuOpensTheListWithItsColumnsMenusAndTotal) {
    InitPaymentWindows();
    EXPECT_NE(FindMenuWindowClass(ListWindowId::TLPxMyynmaks), nullptr);
    TLPxMyynmaks list(nullptr, db());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Maksusuoritukset myyntireskontraan"));
    QStringList captions;
    // Captions are taken from the grid's model in column order, so a moved column fails the test
    // as well as a renamed one.
    for (const GridColumn& column : list.DtsrcForm->Columns())
        captions << column.caption;
    EXPECT_EQ(captions,
              QStringList({"Tosite", "Asiakasnimi", "Laskuno", "Laskusumma", "Kirjauspäivä", "Maksettu", "Kassa-alen.",
                           "Avoimena", "Pankkitili", "Pankkiviite", "Korkosumma", "Maksuerotus"}));
    EXPECT_EQ(list.findChild<QLabel*>(QStringLiteral("LblYhteensa"))->text(), QStringLiteral("Maksettu yhteensä"));
    EXPECT_EQ(list.LblValuutta->text(), QStringLiteral("EUR"));
    EXPECT_EQ(list.MenuTMaksata->text(), QStringLiteral("&Maksata laskut"));
    EXPECT_EQ(list.MenuTMaksata->shortcut(), QKeySequence(Qt::Key_F2));
    EXPECT_EQ(list.MenuMKtl->text(), QStringLiteral("Lue &KTL-tiedosto"));
    EXPECT_EQ(list.MenuMPaytrail->text(), QStringLiteral("Lue &Paytrail-tiedosto"));
    // Number 0 counts as entered even in an empty list, while a real number without a payment does
    // not.
    EXPECT_EQ(list.CheckInvoiceEntered(0), 1);
    EXPECT_EQ(list.CheckInvoiceEntered(5), 0);
}

TEST_F(PaymentWindowsTest, APaymentTypedByReferenceIsStoredTotalledAndPosted) {
    const std::int32_t number = Invoice(2, 1); // the long reference "100000000010"
    // The invoice holds its sum in cents, whereas the editor's fields and the list's total are in
    // euros, so it is converted once for the comparisons below.
    const double sum = [&] {
        PaymentInvoice invoice;
        EXPECT_EQ(FindInvoiceByNumber(number, invoice, db()), 0);
        return ToEuros(invoice.invoiceSum);
    }();
    TLPxMyynmaks list(nullptr, db());
    list.UpdateTotal();
    EXPECT_EQ(list.ViewYhteensa->value(), 0);

    WhenPaymentModal<TEPxMyynmaks>([&](TEPxMyynmaks* editor) {
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Laskun maksu : "));
        // As the bank gives it: twenty digits.
        Leave(editor->EditPankkiviite, QStringLiteral("00000000100000000010"));
        // The leading zeros are dropped and the reference alone finds the invoice: its number and
        // the window title are filled without being typed.
        EXPECT_EQ(editor->EditPankkiviite->text(), QStringLiteral("100000000010"));
        EXPECT_EQ(editor->NumLaskuno->text(), QStringLiteral("1"));
        EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("Laskun maksu : 1 ")));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        // Leaving the payment date also fills the posting date.
        EXPECT_EQ(DayNumberOfField(editor->EditKirjauspaiva), NetDate());
        Leave(editor->NumMaksettu, ShowNumberText(sum, 2));
        // The receivable takes the paid sum with its sign turned, and with the full sum paid the
        // difference stays empty.
        EXPECT_DOUBLE_EQ(editor->NumMyynsaat->Value(), -sum);
        EXPECT_EQ(editor->ViewVienero->text(), QString());
        // Storing a new payment leaves the editor open for the next one, which is why the same
        // window is used again below.
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
        // A second payment of the same invoice is refused.
        Leave(editor->NumLaskuno, QString::number(number));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, QStringLiteral("Laskulla on jo vienti !!!"));
        // Rejecting an editor with unsaved values asks a question, so the answer has to be waiting
        // before reject is called.
        presenter.Answer(kResultNo); // leave without storing the refused second payment
        editor->reject();
    });
    // The argument 1 opens the editor for a new payment. The script queued above runs inside this
    // call, and the checks below see the list after the editor has closed.
    list.OpenEditor(1);
    EXPECT_DOUBLE_EQ(list.ViewYhteensa->value(), sum);
    EXPECT_EQ(list.CheckInvoiceEntered(number), 1);
    EXPECT_EQ(list.ViewMaksettu->text(), ShowNumberText(sum, 2));

    presenter.clear();
    // Posting takes the payments out of the list, so the total returns to zero and the invoice
    // number no longer counts as entered.
    list.PostPayments();
    EXPECT_EQ(presenter.count(), 0);
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.ViewYhteensa->value(), 0);
    EXPECT_EQ(list.CheckInvoiceEntered(number), 0);
    PaymentInvoice gone;
    EXPECT_EQ(FindInvoiceByNumber(number, gone, db()), 1); // moved to the paid stage
}

TEST_F(PaymentWindowsTest, TheReceivablesPickerLoadsTheChosenInvoice) {
    const std::int32_t number = Invoice(3, 7001);
    QWidget owner;
    TEPxMyynmaks editor(&owner, 1, db());
    // The picker opens without blocking, so the test can reach it through Picker() and needs no
    // queued script.
    editor.SBPankkiviiteClick();
    auto* picker = qobject_cast<TLPxMyynsaat*>(editor.Picker());
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->IsEmpty());
    // Events posted by the opening are delivered before the choice is made, and those posted by
    // the choice before the results are checked. By then the editor must have let go of the
    // picker.
    QCoreApplication::sendPostedEvents();
    picker->MenuHyvaksy->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(editor.NumLaskuno->text(), QString::number(number));
    EXPECT_EQ(editor.Picker(), nullptr);
    EXPECT_FALSE(editor.ViewLaskusumma->text().isEmpty());
    // Loading an invoice proposes its full sum as the paid amount; later tests rely on this when
    // they leave the paid field with its own text.
    EXPECT_EQ(editor.NumMaksettu->text(), editor.ViewLaskusumma->text());
}

TEST_F(PaymentWindowsTest, ThePrintLeavesOutReferenceInterestAndDifference) {
    Invoice(1, 7002);
    PaymentInvoice invoice;
    ASSERT_EQ(FindInvoiceByNumber(7002, invoice, db()), 0);
    // The payment is built without an editor, in the order a user fills it: invoice, date, then
    // paid sum. The record gets its voucher number before it is written. LeavePaid takes the sum
    // in cents, as the invoice holds it.
    PaymentEntry entry;
    entry.LoadInvoice(invoice);
    entry.LeavePaymentDate(NetDate(), 0);
    entry.LeavePaid(invoice.invoiceSum);
    InvoicePaymentRecord row = entry.ToRecord();
    ASSERT_EQ(TakePaymentVoucher(row), 0);
    {
        TDB1ALaskmaks entries(db(), false);
        Ready(entries);
        ASSERT_EQ(entries.WritePaymentRecord(&row, 0), 0);
    }
    QStringList printed;
    // Installing a factory hands back the previous one. It is kept and put back at the end, since
    // the recorder writes to a list that is local to this test.
    std::unique_ptr<GridPrintFactory> before =
        InstallGridPrintFactory(std::make_unique<ColumnRecordingPrint>(&printed));
    {
        TLPxMyynmaks list(nullptr, db());
        list.MenuTEsikat->trigger();
        EXPECT_EQ(printed,
                  QStringList({"Tosite", "Asiakasnimi", "Laskuno", "Laskusumma", "Kirjauspäivä", "Maksettu",
                               "Kassa-alen.", "Avoimena", "Pankkitili", "Maksusuoritukset myyntireskontraan"}));
        // Column 9, counted from 0, is the bank reference. It was missing from the print but must
        // be visible in the grid again afterwards.
        EXPECT_FALSE(list.GridForm->isColumnHidden(9));
    }
    InstallGridPrintFactory(std::move(before));
}

TEST_F(PaymentWindowsTest, AReferenceFileEntersItsPaymentsAndABadFileLeavesTheListAsItWas) {
    const std::int32_t number = Invoice(1, 7014);
    PaymentInvoice invoice;
    ASSERT_EQ(FindInvoiceByNumber(number, invoice, db()), 0);
    // The reference is the invoice number padded to six digits plus a check digit. With the
    // weights 7, 3, 1 from the right, 7014 gives 28 + 3 + 0 + 49 = 80, so the check digit is 0.
    ASSERT_EQ(invoice.reference, QStringLiteral("0070140"));
    // A batch header in euros and one payment of the invoice, by the bank's 20 digits.
    QByteArray payment = "3" + QByteArray(14, '1') + "240301240301" + QByteArray(16, 'A') +
                         QByteArray("00000000000000070140") + QByteArray("MAKSAJA OY  ") + "1 " +
                         QByteArray::number(invoice.invoiceSum).rightJustified(10, '0') + "A  ";
    QTemporaryDir dir;
    const QString good = dir.filePath(QStringLiteral("viite.txt"));
    QFile file(good);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("0" + QByteArray(21, '0') + "1\r\n" + payment + "\r\n9\r\n");
    file.close();
    TLPxMyynmaks list(nullptr, db());
    const QString bad = SourceTree() + QStringLiteral("/tests/fixtures/payments/ktl_truncated.txt");
    // The two failing reads come before the good one, so an empty list after them shows that
    // neither left anything behind. Both messages end with the path of the file.
    list.ReadKtlFile(bad, 1);
    EXPECT_EQ(presenter.last().text,
              QStringLiteral("Rivin 3 viitesuoritusta ei voi lukea: tietue on liian lyhyt.\n") + bad);
    EXPECT_TRUE(list.IsEmpty());
    list.ReadKtlFile(dir.filePath(QStringLiteral("puuttuu.txt")), 1);
    EXPECT_EQ(presenter.last().text, QStringLiteral("KTL-tiedostoa ei löydy !!!\n") + dir.filePath("puuttuu.txt"));
    presenter.clear();
    list.ReadKtlFile(good, 1);
    EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
    ASSERT_FALSE(list.IsEmpty());
    EXPECT_EQ(list.CheckInvoiceEntered(number), 1);
    EXPECT_DOUBLE_EQ(list.ViewYhteensa->value(), ToEuros(invoice.invoiceSum));
}

// Another workstation stores a payment of the invoice after this editor
// looked: the save's own write refuses the second one.
TEST_F(PaymentWindowsTest, APaymentStoredElsewhereMeanwhileRefusesTheTypedOne) {
    const std::int32_t number = Invoice(2, 1);
    TLPxMyynmaks list(nullptr, db());
    WhenPaymentModal<TEPxMyynmaks>([&](TEPxMyynmaks* editor) {
        // Replacing the look makes the editor believe the invoice is free, so the refusal below
        // can come from nothing but the write.
        editor->InvoiceEntered = [](std::int32_t, std::int32_t) { return false; }; // looked before the other stored
        Leave(editor->NumLaskuno, QString::number(number));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        InvoicePaymentRecord other;
        ASSERT_EQ(editor->FieldsToRecord(other), 0);
        // The copy gets a different voucher number, so that the two payments have just the invoice
        // in common and the clash is about that.
        other.Tosite += 1000;
        {
            TDB1ALaskmaks entries(db(), true);
            ASSERT_EQ(entries.WritePaymentRecord(&other, 0), 0);
        }
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, QStringLiteral("Laskulla on jo vienti !!!"));
        presenter.Answer(kResultNo);
        editor->reject();
    });
    list.OpenEditor(1);
    TDB1ALaskmaks entries(db(), true);
    // The one row left is the other workstation's payment; the typed one was not added beside it.
    EXPECT_EQ(entries.VEKTable->RecordCount(), 1);
}

// Another workstation enters and posts a payment of the invoice while this
// editor holds one filled in: the save's own write refuses it, says which
// invoice and why, and stores nothing; the invoice stays paid once.
TEST_F(PaymentWindowsTest, ATypedPaymentOfAnInvoicePaidElsewhereMeanwhileIsRefused) {
    const std::int32_t number = Invoice(2, 7020);
    TLPxMyynmaks list(nullptr, db());
    WhenPaymentModal<TEPxMyynmaks>([&](TEPxMyynmaks* editor) {
        Leave(editor->NumLaskuno, QString::number(number));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        // Leaving the field with its own text runs the paid-sum step on the proposed amount, as if
        // the user had accepted it.
        Leave(editor->NumMaksettu, editor->NumMaksettu->text()); // paid in full
        InvoicePaymentRecord other;
        ASSERT_EQ(editor->FieldsToRecord(other), 0);
        other.Tosite += 1000;
        {
            TDB1ALaskmaks entries(db(), true);
            ASSERT_EQ(entries.WritePaymentRecord(&other, 0), 0);
        }
        // Posting moves the other payment out of the unposted entries. A check for another entry
        // of the same invoice would now find nothing, so the save has to notice that the invoice
        // itself is paid.
        PaymentPosting posting(db());
        ASSERT_EQ(posting.PostPayments(), 0) << posting.Failure().toStdString();
        presenter.clear();
        editor->BtnTalt->click();
        // The whole list of texts is compared, so an extra question or a second message would fail
        // too.
        EXPECT_EQ(presenter.texts(),
                  std::vector<QString>{
                      QStringLiteral("Lasku %1 on jo maksettu toisella työasemalla. Suoritusta ei tallennettu.")
                          .arg(number)});
        EXPECT_EQ(editor->NumLaskuno->text(), QString::number(number)); // the editor keeps its values
        presenter.Answer(kResultNo);
        editor->reject();
    });
    list.OpenEditor(1);
    EXPECT_TRUE(list.IsEmpty());
    TDB1ALaskmaks entries(db(), true);
    // No unposted entry remains and one payment is received: the other workstation's was posted
    // and the typed one is nowhere.
    EXPECT_EQ(entries.VEKTable->RecordCount(), 0);
    TDB1AMyynsuor received(db(), true);
    EXPECT_EQ(received.VEKTable->RecordCount(), 1);
}

// A stored payment opened again in the editor and switched to an invoice that
// has another unposted payment is refused with error 32, before the questions
// and again by the write itself, and stays as it was; switched to an open
// invoice without one it is stored.
TEST_F(PaymentWindowsTest, AChangedPaymentIsRefusedForAnInvoiceThatHasAnother) {
    const std::int32_t first = Invoice(2, 7031);
    const std::int32_t second = Invoice(1, 7032);
    const std::int32_t third = Invoice(3, 7033);
    // The first two invoices get an unposted payment each; the third stays open without one and is
    // the target that must be accepted.
    for (const std::int32_t number : {first, second}) {
        PaymentInvoice invoice;
        ASSERT_EQ(FindInvoiceByNumber(number, invoice, db()), 0);
        PaymentEntry entry;
        entry.LoadInvoice(invoice);
        entry.LeavePaymentDate(NetDate(), 0);
        entry.LeavePaid(invoice.invoiceSum);
        InvoicePaymentRecord row = entry.ToRecord();
        ASSERT_EQ(TakePaymentVoucher(row), 0);
        TDB1ALaskmaks entries(db(), false);
        Ready(entries);
        ASSERT_EQ(entries.WritePaymentRecord(&row, 0), 0);
    }
    // The table is opened anew at each call, so the rows compared are the stored ones and not a
    // copy held by the list or the editor.
    const auto stored = [&] {
        TDB1ALaskmaks entries(db(), true);
        return StoredRows(*entries.VEKTable);
    };
    const std::vector<QString> before = stored();
    TLPxMyynmaks list(nullptr, db());
    // OpenEditor(0) below opens the list's current row, so the second invoice's payment has to be
    // made current first.
    ASSERT_TRUE(list.LocateInt(QStringLiteral("Laskuno"), second));
    // The invoice goes first because loading it proposes the paid sum that the last step then
    // accepts.
    const auto switchTo = [&](TEPxMyynmaks* editor, std::int32_t number) {
        Leave(editor->NumLaskuno, QString::number(number));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        Leave(editor->NumMaksettu, editor->NumMaksettu->text()); // paid in full
    };
    WhenPaymentModal<TEPxMyynmaks>([&](TEPxMyynmaks* editor) {
        EXPECT_EQ(editor->NumLaskuno->text(), QString::number(second));
        switchTo(editor, first);
        presenter.clear();
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Laskulla on jo vienti !!!")});
        // The write decides also when the look before it found nothing.
        editor->InvoiceEntered = [](std::int32_t, std::int32_t) { return false; };
        presenter.clear();
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.texts(), std::vector<QString>{QStringLiteral("Laskulla on jo vienti !!!")});
        // Whole rows are compared, not just their count, since a refused change could otherwise
        // alter the stored payment without adding one.
        EXPECT_EQ(stored(), before);
        switchTo(editor, third);
        presenter.clear();
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
        // The test does not assume whether saving a changed payment closes the editor; it is
        // rejected just when it is still open, so that OpenEditor can return.
        if (editor->isVisible())
            editor->reject();
    });
    list.OpenEditor(0);
    // The second invoice's payment has become the third's: the second is free again, the first
    // keeps its own, and there are still two rows because the change replaced a row.
    EXPECT_EQ(list.CheckInvoiceEntered(first), 1);
    EXPECT_EQ(list.CheckInvoiceEntered(second), 0);
    EXPECT_EQ(list.CheckInvoiceEntered(third), 1);
    EXPECT_EQ(stored().size(), 2u);
}

// However many payments a file leaves unmatched, they come in one list that
// can be saved, not in a box each; a file without payments says so.
TEST_F(PaymentWindowsTest, AFilesUnmatchedPaymentsAreListedOnceAndAFileWithoutPaymentsSaysSo) {
    QTemporaryDir dir;
    // The file closes when the lambda returns, so its bytes are on disk before the caller hands
    // the path to a reader.
    const auto write = [&dir](const char* name, const QByteArray& bytes) {
        const QString path = dir.filePath(QString::fromLatin1(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return path;
    };
    const auto payment = [](const QByteArray& reference, int cents) {
        return "3" + QByteArray(14, '1') + "240301240301" + QByteArray(16, 'A') + reference.rightJustified(20, '0') +
               QByteArray("MAKSAJA OY  ") + "1 " + QByteArray::number(cents).rightJustified(10, '0') + "A  ";
    };
    // No invoice is stored in this test, so none of the 300 references can match. The sums run
    // from 1 to 300 cents to tell the payments apart.
    QByteArray unmatched = "0" + QByteArray(21, '0') + "1\r\n";
    for (int i = 1; i <= 300; ++i)
        unmatched += payment(QByteArray::number(900000 + i), i) + "\r\n";
    unmatched += "9\r\n";
    TLPxMyynmaks list(nullptr, db());
    list.ReadKtlFile(write("tuntemattomat.txt", unmatched), 1);
    EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
    // The report is a child of the list and does not block, so it is still open when the read
    // returns and can be found by its type.
    auto* report = list.findChild<PaymentFileReport*>();
    ASSERT_NE(report, nullptr);
    EXPECT_TRUE(report->isVisible());
    ASSERT_EQ(report->Lines().size(), 300);
    // The first payment is on row 2 because the batch header is row 1. Reference 900001 is shown
    // in its twenty digits, and 1 cent as 0.01 EUR.
    EXPECT_EQ(report->Lines().front(),
              QStringLiteral("Rivi 2: pankkiviitettä 00000000000000900001 ei löydy (MAKSAJA OY, 0.01 EUR)"));
    EXPECT_EQ(report->ReportText->toPlainText(), report->Lines().join(QLatin1Char('\n')));
    const QString saved = dir.filePath(QStringLiteral("luettelo.txt"));
    ASSERT_TRUE(report->SaveTo(saved));
    QFile back(saved);
    ASSERT_TRUE(back.open(QIODevice::ReadOnly));
    // The saved file is UTF-8 and ends with a line break, which the text shown in the window does
    // not have.
    EXPECT_EQ(QString::fromUtf8(back.readAll()), report->Lines().join(QLatin1Char('\n')) + QLatin1Char('\n'));
    EXPECT_TRUE(list.IsEmpty());
    report->close();

    struct Case {
        const char* name;
        QByteArray bytes;
        bool settlement;
        const char* says;
    };
    // A file of nothing but blanks and line breaks counts as empty, while one with a header but no
    // payment rows gets the other message. Both file types must tell the two apart in the same
    // words.
    const Case cases[] = {
        {"tyhja.txt", "", false, "Tiedosto on tyhjä.\n"},
        {"rivinvaihtoja.txt", "\r\n  \r\n\r\n", false, "Tiedosto on tyhjä.\n"},
        {"otsikko.txt", "0" + QByteArray(21, '0') + "1\r\n9\r\n", false, "Tiedostossa ei ole suorituksia.\n"},
        {"tyhja.csv", "", true, "Tiedosto on tyhjä.\n"},
        {"otsikko.csv", "\"Tilitystunnus\";\"Tyyppi\";\r\n", true, "Tiedostossa ei ole suorituksia.\n"},
    };
    for (const Case& c : cases) {
        presenter.clear();
        const QString path = write(c.name, c.bytes);
        if (c.settlement)
            list.ReadPaytrailFile(0, path);
        else
            list.ReadKtlFile(path, 1);
        // Exactly one message is expected, and it is asserted first so that the text read next
        // belongs to this case.
        ASSERT_EQ(presenter.count(), 1) << c.name;
        EXPECT_EQ(presenter.last().text, QString::fromUtf8(c.says) + path) << c.name;
    }
}

TEST_F(PaymentWindowsTest, TheAccountDialogsOfferOnlyAccountsSetUpForThem) {
    // This is a reference to the settings that the dialogs read, so the values are copied first
    // and put back at the end. The dialogs live in the inner block and are gone before that
    // happens.
    BankAccountSettings& bank = BankAccountGroup();
    const BankAccountSettings saved = bank;
    // Starting from defaults leaves account 2 blank. Account 1 gets a reference file but no IBAN
    // and account 3 the reverse, so each dialog can use a different one of the two.
    bank = BankAccountSettings();
    bank.BankName1 = QStringLiteral("Pankki A");
    bank.BankAccountNo1 = QStringLiteral("FI1");
    bank.BankReferenceFile1 = QStringLiteral("viite.txt");
    bank.BankName3 = QStringLiteral("Pankki C");
    bank.BankAccountNo3 = QStringLiteral("FI3");
    bank.BankIban3 = QStringLiteral("FI3");
    {
        TUIP3KtllukuVal accounts(nullptr);
        EXPECT_EQ(accounts.windowTitle(), QStringLiteral("Valitse pankkitilit"));
        // The settings number accounts from 1 and the dialogs from 0, so CBTili[2] is account 3.
        // The one account that can be used is already chosen.
        EXPECT_TRUE(accounts.CBTili[0]->isEnabled());
        EXPECT_FALSE(accounts.CBTili[2]->isEnabled()); // no reference file
        EXPECT_EQ(accounts.ChosenAccounts(), std::vector<int>{0});
        // Account 1 has no IBAN: nothing is chosen and OK waits for a choice.
        EXPECT_TRUE(TUIP3PaytrailVal::Needed());
        TUIP3PaytrailVal settlement(nullptr);
        EXPECT_EQ(settlement.ChosenAccount(), -1);
        EXPECT_FALSE(settlement.ButtonOk->isEnabled());
        // Choosing by hand enables OK, and the answer changes from -1, nothing chosen, to 2, which
        // is account 3.
        settlement.RGPankkitili->button(2)->click();
        EXPECT_EQ(settlement.ChosenAccount(), 2);
        EXPECT_TRUE(settlement.ButtonOk->isEnabled());
    }
    bank = saved;
}

} // namespace
} // namespace orvel::test
