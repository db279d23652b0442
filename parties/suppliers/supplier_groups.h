#pragma once

#include "parties/party_group_range.h"
#include "parties/party_groups.h"

#include <cstdint>

namespace orvel {

// "Toimittajaryhmät" (window 92): the supplier groups, also the group picker.
class TUIL3Toimryhm : public PartyGroupList {
    Q_OBJECT
public:
    explicit TUIL3Toimryhm(QWidget* owner);
};

// The editor of one supplier group.
class TUIE3Toimryhm : public PartyGroupEditor {
    Q_OBJECT
public:
    TUIE3Toimryhm(QWidget* ownerList, DO3Sidoslaji* group, std::uint8_t newMode);
};

// "Toimittajavalinta": the supplier-group range of the supplier list's filter.
class TUIP3Toimitsuod : public PartyGroupRangePrompt {
    Q_OBJECT
public:
    explicit TUIP3Toimitsuod(QWidget* owner);
};

} // namespace orvel
