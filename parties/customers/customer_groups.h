#pragma once

#include "parties/party_groups.h"

namespace orvel {

// "Asiakasryhmät" (window 39): the customer groups, also the group picker.
class TUIL3Asiaryhm : public PartyGroupList {
    Q_OBJECT
public:
    explicit TUIL3Asiaryhm(QWidget* owner);
};

// The editor of one customer group.
class TUIE3Asiaryhm : public PartyGroupEditor {
    Q_OBJECT
public:
    TUIE3Asiaryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode);
};

} // namespace orvel
