/*
 * Maps numeric document states to the short Finnish names shown in lists, one switch for sales and
 * one for purchases. The same number has different names in the two, so a caller must know which
 * kind of document it holds.
 */
#include "core/state_names.h"

namespace orvel {

QString GetSalesStateName(int state) {
    switch (state) {
    case 10:
        return QStringLiteral("Lähetys");
    case 20:
        return QStringLiteral("Jälk.toim");
    case 30:
        return QStringLiteral("Lask.lupa");
    case 40:
        return QStringLiteral("Laskutus");
    case 50:
        return QStringLiteral("Kausilask");
    case 70:
        return QStringLiteral("Näytteet");
    case 100:
        return QStringLiteral("Käsitelty");
    case 200:
        return QStringLiteral("Myyn.saat");
    case 210:
        return QStringLiteral("Maksettu");
    case 220:
        return QStringLiteral("Kät.lasku");
    default:
        return QStringLiteral("Tuntematon");
    }
}

// State 30 has a sales name but falls to the default here.
QString GetPurchaseStateName(int state) {
    switch (state) {
    case 10:
        return QStringLiteral("Odot.toim");
    case 20:
        return QStringLiteral("Os.jalkto");
    default:
        return QStringLiteral("Tuntematon");
    }
}

} // namespace orvel
