#include "parties/customers/customer_ledger_hook.h"

#include "core/message_catalogue.h"
#include "platform/store/store_error.h"

#include <exception>

namespace orvel {

namespace {

CustomerLedgerWindowMaker& LedgerWindowMaker() {
    static CustomerLedgerWindowMaker maker;
    return maker;
}

// Error 13, "cannot open", names the window the user asked for.
constexpr int kErrorCannotOpen = 13;

QString LedgerTitle(int windowId) {
    switch (windowId) {
    case CustomerLedgerWindowId::kStatement:
        return QStringLiteral("Tiliote");
    case CustomerLedgerWindowId::kOpenInvoices:
        return QStringLiteral("Avoimet myyntilaskut");
    default:
        return QStringLiteral("Maksetut myyntilaskut");
    }
}

} // namespace

void RegisterCustomerLedgerWindows(CustomerLedgerWindowMaker maker) {
    LedgerWindowMaker() = std::move(maker);
}

const CustomerLedgerWindowMaker& CustomerLedgerWindowFactory() {
    return LedgerWindowMaker();
}

QWidget* ShowCustomerLedger(QPointer<QWidget>& slot, QWidget* owner, int windowId, DO3Asiakas* customer) {
    const CustomerLedgerWindowMaker& maker = CustomerLedgerWindowFactory();
    if (!maker || customer == nullptr)
        return nullptr;
    if (slot == nullptr) {
        try {
            slot = maker(owner, windowId);
        } catch (const store::StoreError& error) {
            ShowErrorMessage(kErrorCannotOpen, LedgerTitle(windowId) + QLatin1Char('\n') + error.message());
            return nullptr;
        } catch (const std::exception& error) {
            ShowErrorMessage(kErrorCannotOpen,
                             LedgerTitle(windowId) + QLatin1Char('\n') + QString::fromUtf8(error.what()));
            return nullptr;
        }
    }
    if (auto* view = dynamic_cast<CustomerLedgerWindow*>(slot.data()))
        view->ShowCustomer(customer);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

void FollowCustomerLedger(const QPointer<QWidget>& slot, DO3Asiakas* customer) {
    if (slot == nullptr || customer == nullptr)
        return;
    if (auto* view = dynamic_cast<CustomerLedgerWindow*>(slot.data()))
        view->ShowCustomer(customer);
}

void ForgetCustomerLedger(QPointer<QWidget>& slot) {
    if (slot != nullptr)
        slot->deleteLater();
    slot = nullptr;
}

} // namespace orvel
