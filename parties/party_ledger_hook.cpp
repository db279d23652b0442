#include "parties/party_ledger_hook.h"

#include "core/message_catalogue.h"
#include "parties/parties_logging.h"
#include "platform/store/store_error.h"

#include <exception>

namespace orvel {

QWidget* ShowPartyLedger(QPointer<QWidget>& slot, const PartyLedgerWindowMaker& maker, QWidget* owner, int windowId,
                         const QString& title, const PartyLedgerTell& tell) {
    if (!maker)
        return nullptr;
    if (slot == nullptr) {
        // The error names the window the user asked for.
        try {
            slot = maker(owner, windowId);
        } catch (const store::StoreError& error) {
            // The engine's own text is English: the user gets the Finnish one.
            qCWarning(lcParties) << "opening" << title << "failed:" << error.message();
            ShowErrorMessage(kErrorCannotOpenDatabase, title + QLatin1Char('\n') + error.Describe());
            return nullptr;
        } catch (const std::exception& error) {
            ShowErrorMessage(kErrorCannotOpenDatabase, title + QLatin1Char('\n') + QString::fromUtf8(error.what()));
            return nullptr;
        }
        // A maker that could not open its view has told the user why.
        if (slot == nullptr)
            return nullptr;
    }
    FollowPartyLedger(slot, tell);
    slot->show();
    slot->raise();
    slot->activateWindow();
    return slot;
}

void FollowPartyLedger(const QPointer<QWidget>& slot, const PartyLedgerTell& tell) {
    if (slot != nullptr && tell)
        tell(slot.data());
}

void ForgetPartyLedger(QPointer<QWidget>& slot) {
    if (slot != nullptr)
        slot->deleteLater();
    slot = nullptr;
}

} // namespace orvel
