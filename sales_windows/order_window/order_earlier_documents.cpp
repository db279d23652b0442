#include "sales_windows/order_window/order_earlier_documents.h"

#include "core/date_helpers.h"
#include "core/money.h"
#include "core/settings_values.h"
#include "data/log_caught.h"
#include "data/parties/party_daos.h"
#include "data/parties/party_objects.h"
#include "data/parties/party_tables.h"
#include "data/products/product_tables.h"
#include "platform/ui/form_building.h"
#include "sales/earlier_documents/earlier_document_operations.h"
#include "sales/earlier_documents/repeat_invoicing.h"
#include "sales/model/sales_order.h"
#include "sales_windows/earlier_documents/back_order_picker.h"
#include "sales_windows/earlier_documents/repeat_invoicing_dialog.h"
#include "sales_windows/order_window/order_entry_editor.h"
#include "sales_windows/order_window/order_header_editor.h"
#include "sales_windows/order_window/order_save_commands.h"
#include "sales_windows/order_window/order_window_logging.h"
#include "sales_windows/order_window/sales_order_window.h"
#include "shell/dialogs/dialog_keys.h"

#include <QAction>
#include <QDate>
#include <QLineEdit>
#include <QMenu>

namespace orvel {

namespace {

// The back-order pick as it runs in the window.
class WindowPickTarget final : public BackOrderPickTarget {
public:
    explicit WindowPickTarget(TEPxMyyntila& window) : window_(window) {}

    BC1Myyntila& Order() override { return window_.Order(); }
    int CurrentRowIndex() override { return window_.CurrentRow(); }
    QString ProductNumberField() override { return window_.EditTuotenumero->text(); }
    void ShowPickedRow() override {
        window_.ShowCurrentRow(true);
        window_.RedrawRows();
        window_.EntryEditor()->QuantityExit();
    }
    void NextRow() override { window_.NextRow(); }

private:
    TEPxMyyntila& window_;
};

// Repeat invoicing through the window's order and save procedure.
class WindowRepeatInvoicing final : public RepeatInvoicingHost {
public:
    explicit WindowRepeatInvoicing(TEPxMyyntila& window) : window_(window) {}

    std::vector<RepeatInvoicingProduct> ProductsOfGroup(const QString& group) override {
        std::vector<RepeatInvoicingProduct> products;
        TDB1ATuotteet table(nullptr, true);
        table.VEKTable->SetFilter(
            store::FilterExpr::Where(QStringLiteral("Ryhmaindex"), store::CompareOp::Equal, group));
        table.VEKTable->SetFiltered(true);
        COB1Tuotteet product;
        for (table.VEKTable->First(); !table.VEKTable->Eof(); table.VEKTable->Next()) {
            if (table.ReadInto(&product) == 0)
                products.push_back({product.Tuotenumero, product.Hinta1});
        }
        return products;
    }

    bool LocateCustomer(std::int32_t number) override {
        found_.reset();
        CDAO3Asiakas customers(std::make_unique<TDB3Asiakas>(nullptr, true));
        if (customers.LocateCustomerNo(number))
            found_ = customers.ReadCurrent();
        return found_ != nullptr;
    }

    int InvoiceLocatedCustomer(double price1) override {
        OrderSaveCommands* commands = window_.SaveCommands();
        if (commands == nullptr || !found_)
            return 1;
        BC1Myyntila& order = window_.Order();
        // The listed customer is also the invoicing customer, whatever
        // invoicing party it has.
        window_.HeaderEditor()->SetDeliveryCustomer(*found_);
        window_.HeaderEditor()->SetInvoicingCustomer(*found_);
        window_.FieldsToOrder();
        // The first row is changed under the window: the fields shown are
        // stored first and shown again after.
        window_.GotoRow(1);
        if (!order.Rows.empty() && order.Rows.front()->IsComment == 0) {
            BC1Myynrivi& first = *order.Rows.front();
            first.Maara = 1;
            if (!IsZeroAt(price1, Settings().SalesPriceDecimals))
                first.Hinta = price1;
            first.CalcRowTotals();
        }
        window_.ShowCurrentRow(false);
        window_.RedrawRows();
        OrderSaveProcedure& procedure = commands->Procedure();
        procedure.ClearAfterSave = false;
        order.Key.Lista = 0;
        // Each customer's document stores its rows as rows of its own.
        for (const std::unique_ptr<BC1Myynrivi>& row : order.Rows)
            row->MyynriviID = 0;
        const int result = procedure.SaveOrder(order, 0, SalesState::kInvoicing);
        procedure.ClearAfterSave = true;
        return result;
    }

private:
    TEPxMyyntila& window_;
    std::unique_ptr<DO3Asiakas> found_;
};

} // namespace

OrderEarlierDocuments::OrderEarlierDocuments(TEPxMyyntila& window) : QObject(&window), window_(window) {
    setObjectName(QStringLiteral("OrderEarlierDocuments"));
    MenuToislasku =
        AddMenuItem(window.MenuToiminnot, QStringLiteral("MenuToislasku"), QStringLiteral("T&oistuva laskutus"));
    MenuNJalktuot = AddMenuItem(window.MenuNaytaM, QStringLiteral("MenuNJalktuot"),
                                QStringLiteral("&Jälkitoimituksessa olevat tuotteet"));
    const int caller = window.CallerState();
    MenuNJalktuot->setVisible(caller != SalesState::kBackOrders && caller != SalesState::kPeriodic);
    connect(MenuToislasku, &QAction::triggered, this, [this] { MenuToislaskuClick(); });
    connect(MenuNJalktuot, &QAction::triggered, this, [this] { MenuNJalktuotClick(); });
}

OrderEarlierDocuments::~OrderEarlierDocuments() {
    delete picker_.data();
}

void OrderEarlierDocuments::MenuNJalktuotClick() {
    const DO3Asiakas* customer = window_.Order().DeliveryCustomer.get();
    if (customer == nullptr || customer->RecordId == 0)
        return;
    try {
        if (picker_.isNull()) {
            picker_ = new TUIR3Asiakjalk(&window_);
            picker_->setAttribute(Qt::WA_DeleteOnClose, true);
            picker_->Accepted = [this] { BackOrderRowsAccepted(); };
        }
        picker_->ShowForCustomer(*customer);
        picker_->show();
        picker_->raise();
    } catch (...) {
        LogCaught(lcSalesOrderWindow, "filling the back-order picker", QStringLiteral("JALKTOIM"));
        delete picker_.data();
    }
}

void OrderEarlierDocuments::BackOrderRowsAccepted() {
    if (picker_.isNull())
        return;
    const std::vector<PickedBackOrderRow> picked = picker_->SelectedRows();
    if (picked.empty())
        return;
    if (!window_.ProductPageActive())
        window_.SwitchPage();
    WindowPickTarget target(window_);
    PickBackOrderRows(picked, target, [this](const PickedBackOrderRow& row) {
        if (!picker_.isNull())
            picker_->RemovePickedRow(row);
    });
    window_.RedrawRows();
}

void OrderEarlierDocuments::MenuToislaskuClick() {
    TUIP3Toisryhm dialog(&window_);
    if (dialog.exec() != kModalResultOk)
        return;
    RepeatInvoicing(dialog.EditRyhma->text());
}

void OrderEarlierDocuments::RepeatInvoicing(const QString& group) {
    if (window_.ProductPageActive())
        window_.SwitchPage();
    WindowRepeatInvoicing host(window_);
    RunRepeatInvoicing(group, host);
    if (OrderSaveCommands* commands = window_.SaveCommands())
        commands->Procedure().AskOnClose = false;
    window_.close();
}

void OrderEarlierDocuments::ForgetListNumber() {
    orvel::ForgetListNumber(window_.Order());
}

void OrderEarlierDocuments::PrepareCopyAsNewOrder() {
    window_.StoreCurrentRow();
    window_.SetCallerState(0);
    orvel::PrepareCopyAsNewOrder(window_.Order(), DateToDayNumber(QDate::currentDate()));
    window_.ShowHeader();
    window_.ShowCurrentRow(false);
    window_.RedrawRows();
}

void OrderEarlierDocuments::TurnIntoCreditNote() {
    window_.StoreCurrentRow();
    // The comment takes the current row's place, so the window shows it.
    orvel::TurnIntoCreditNote(window_.Order(), window_.CurrentRow());
    window_.CreditMode = 1;
    window_.ShowHeader();
    window_.ShowCurrentRow(false);
    window_.RedrawRows();
}

void OrderEarlierDocuments::CopyInvoicingToDelivery() {
    orvel::CopyInvoicingToDelivery(window_.Order());
    window_.ShowHeader();
}

} // namespace orvel
