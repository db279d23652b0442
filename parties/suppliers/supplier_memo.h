#pragma once

#include "parties/party_memo.h"

namespace orvel {

class DO3Toimitta;

// The supplier's memo (window 227) with the flag that shows it when a purchase
// order of the supplier is opened. Modal: LoadPartyMemo, then exec().
class TUIM3Toimitta : public PartyMemoWindow {
    Q_OBJECT
public:
    explicit TUIM3Toimitta(QWidget* owner);

    // 0 loaded (a null supplier too: nothing is shown), 1 on any failure.
    int LoadPartyMemo(const DO3Toimitta* supplier);

protected:
    bool ShowFlag() const override;
    int StoreShowFlag(std::int32_t partyId, bool on) override;
};

} // namespace orvel
