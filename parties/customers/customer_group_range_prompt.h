#pragma once

#include "parties/party_group_range.h"

namespace orvel {

// "Valitse asiakasryhmät": a range of customer-group codes for the sales
// reports and periodic invoicing. The caller fills both fields before showing
// it and reads them back after OK (0 = no limit).
class TUIP3Asiaryhm : public PartyGroupRangePrompt {
    Q_OBJECT
public:
    explicit TUIP3Asiaryhm(QWidget* owner);
};

} // namespace orvel
