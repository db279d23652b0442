#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>

namespace orvel {

// The views of one party's invoices (a customer's receivables, a supplier's
// payables) belong to the windows above the parties, which register a maker
// at start-up; the party lists below open them through it, one view per slot.
// The made view is owned by owner and tells it with UM_CHILDCLOSED (its
// window id) when it closes. A maker may throw what opening its table throws,
// or return null after telling the user itself.
using PartyLedgerWindowMaker = std::function<QWidget*(QWidget* owner, int windowId)>;
// Brings a view to the party it is to show.
using PartyLedgerTell = std::function<void(QWidget* view)>;

// The view of the window id in the slot: made on first use (a failure to open
// shows error 13 with the title and leaves the slot empty), then told the
// party and brought to the front. Null without a maker or when none could be made.
QWidget* ShowPartyLedger(QPointer<QWidget>& slot, const PartyLedgerWindowMaker& maker, QWidget* owner, int windowId,
                         const QString& title, const PartyLedgerTell& tell);
// Tells an open view its party; an empty slot stays empty.
void FollowPartyLedger(const QPointer<QWidget>& slot, const PartyLedgerTell& tell);
// The view's UM_CHILDCLOSED: forgotten now, deleted once its closing is through.
void ForgetPartyLedger(QPointer<QWidget>& slot);

} // namespace orvel
