#pragma once

#include <QString>

namespace orvel {

// Short names of document stages for lists: 10 "Lähetys" ... 220 "Kät.lasku";
// any other state gives "Tuntematon".
QString GetSalesStateName(int state);

// 10 "Odot.toim", 20 "Os.jalkto"; any other state gives "Tuntematon".
QString GetPurchaseStateName(int state);

} // namespace orvel
