#pragma once

#include "parties/party_memo.h"

namespace orvel {

class DO3Asiakas;

// The customer's memo (window 205) with the flag that shows it when a sales
// order for the customer is opened. Modal: LoadPartyMemo, then exec().
class TUIM3Asiakas : public PartyMemoWindow {
    Q_OBJECT
public:
    explicit TUIM3Asiakas(QWidget* owner);

    // 0 loaded (a null customer too: nothing is shown), 1 on any failure.
    int LoadPartyMemo(const DO3Asiakas* customer);

protected:
    bool ShowFlag() const override;
    int StoreShowFlag(std::int32_t partyId, bool on) override;
};

} // namespace orvel
