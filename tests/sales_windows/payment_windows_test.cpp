#include "sales_windows/payments/payment_editor.h"
#include "sales_windows/payments/payment_list_window.h"

#include "core/date_helpers.h"
#include "core/message_catalogue.h"
#include "core/money.h"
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

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace orvel::test {
namespace {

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
    explicit ColumnRecordingPrint(QStringList* printed) : printed_(printed) {}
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
        for (const auto& [id, start] : {std::pair{9, 40}, std::pair{13, 801}}) {
            DO3Numesarj row;
            row.RecordId = id;
            row.SELITE = QStringLiteral("Sarja %1").arg(id);
            row.LUKUARVO = start;
            row.MAXARVO = 999999;
            row.HALYTYSRAJA = 999000;
            EXPECT_EQ(series.AppendObject(&row), 0);
        }
        TDB3Sidosdet details(&database(), true);
        DO3Sidosdet customer;
        customer.RecordId = kCustomer;
        EXPECT_EQ(details.AppendObject(&customer), 0);
        Settings().ReferenceMode = 0;
        Settings().AllowedPaymentDelayDays = 0;
    }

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
    static std::int32_t NetDate() { return DateToDayNumber(QDate(2024, 3, 1)); }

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
    EXPECT_EQ(list.CheckInvoiceEntered(0), 1);
    EXPECT_EQ(list.CheckInvoiceEntered(5), 0);
}

TEST_F(PaymentWindowsTest, APaymentTypedByReferenceIsStoredTotalledAndPosted) {
    const std::int32_t number = Invoice(2, 1); // the long reference "100000000010"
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
        EXPECT_EQ(editor->EditPankkiviite->text(), QStringLiteral("100000000010"));
        EXPECT_EQ(editor->NumLaskuno->text(), QStringLiteral("1"));
        EXPECT_TRUE(editor->windowTitle().startsWith(QStringLiteral("Laskun maksu : 1 ")));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        EXPECT_EQ(DayNumberOfField(editor->EditKirjauspaiva), NetDate());
        Leave(editor->NumMaksettu, ShowNumberText(sum, 2));
        EXPECT_DOUBLE_EQ(editor->NumMyynsaat->Value(), -sum);
        EXPECT_EQ(editor->ViewVienero->text(), QString());
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.count(), 0) << presenter.last().text.toStdString();
        // A second payment of the same invoice is refused.
        Leave(editor->NumLaskuno, QString::number(number));
        Leave(editor->EditMaksupaiva->Edit(), QStringLiteral("01.03.2024"));
        editor->BtnTalt->click();
        EXPECT_EQ(presenter.last().text, QStringLiteral("Laskulla on jo vienti !!!"));
        presenter.Answer(kResultNo); // leave without storing the refused second payment
        editor->reject();
    });
    list.OpenEditor(1);
    EXPECT_DOUBLE_EQ(list.ViewYhteensa->value(), sum);
    EXPECT_EQ(list.CheckInvoiceEntered(number), 1);
    EXPECT_EQ(list.ViewMaksettu->text(), ShowNumberText(sum, 2));

    presenter.clear();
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
    editor.SBPankkiviiteClick();
    auto* picker = qobject_cast<TLPxMyynsaat*>(editor.Picker());
    ASSERT_NE(picker, nullptr);
    ASSERT_FALSE(picker->IsEmpty());
    QCoreApplication::sendPostedEvents();
    picker->MenuHyvaksy->trigger();
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(editor.NumLaskuno->text(), QString::number(number));
    EXPECT_EQ(editor.Picker(), nullptr);
    EXPECT_FALSE(editor.ViewLaskusumma->text().isEmpty());
    EXPECT_EQ(editor.NumMaksettu->text(), editor.ViewLaskusumma->text());
}

TEST_F(PaymentWindowsTest, ThePrintLeavesOutReferenceInterestAndDifference) {
    Invoice(1, 7002);
    PaymentInvoice invoice;
    ASSERT_EQ(FindInvoiceByNumber(7002, invoice, db()), 0);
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
    std::unique_ptr<GridPrintFactory> before =
        InstallGridPrintFactory(std::make_unique<ColumnRecordingPrint>(&printed));
    {
        TLPxMyynmaks list(nullptr, db());
        list.MenuTEsikat->trigger();
        EXPECT_EQ(printed,
                  QStringList({"Tosite", "Asiakasnimi", "Laskuno", "Laskusumma", "Kirjauspäivä", "Maksettu",
                               "Kassa-alen.", "Avoimena", "Pankkitili", "Maksusuoritukset myyntireskontraan"}));
        EXPECT_FALSE(list.GridForm->isColumnHidden(9));
    }
    InstallGridPrintFactory(std::move(before));
}

} // namespace
} // namespace orvel::test
