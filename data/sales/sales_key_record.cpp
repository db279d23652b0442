/*
 * Moves texts in and out of the fixed arrays of a key record, finds the periodic mode in its flag
 * word, and maps a document state to its stage table.
 */
#include "data/sales/sales_key_record.h"

#include "data/frames/older_layout.h"

namespace orvel {

QString KeyLaskunimi(const SalesKeyRecord& key) {
    // sizeof gives the whole array, 31 bytes with the terminator, so the length follows the
    // record's declaration.
    return TextFromBuffer(key.Laskunimi, sizeof key.Laskunimi);
}

QString KeyToimnimi(const SalesKeyRecord& key) {
    return TextFromBuffer(key.Toimnimi, sizeof key.Toimnimi);
}

QString KeyPankkiviite(const SalesKeyRecord& key) {
    return TextFromBuffer(key.Pankkiviite, sizeof key.Pankkiviite);
}

void SetKeyLaskunimi(SalesKeyRecord& key, const QString& text) {
    CopyTextToBuffer(text, key.Laskunimi, sizeof key.Laskunimi);
}

void SetKeyToimnimi(SalesKeyRecord& key, const QString& text) {
    CopyTextToBuffer(text, key.Toimnimi, sizeof key.Toimnimi);
}

void SetKeyPankkiviite(SalesKeyRecord& key, const QString& text) {
    CopyTextToBuffer(text, key.Pankkiviite, sizeof key.Pankkiviite);
}

// Tests the bits from mode 0 upwards, so the lowest set bit wins: 0x104 gives 2. Flags above 0x1F
// are ignored, and 0x300 gives -1.
int SalesKeyFlags::PeriodicModeOf(std::int16_t toiminta) {
    for (int mode = 0; mode <= 4; ++mode)
        if ((toiminta & PeriodicModeBit(mode)) != 0)
            return mode;
    return -1;
}

QString SalesStageTableName(int state) {
    switch (state) {
    case SalesState::kDeliveryPermission:
        return QStringLiteral("LAHELUPA");
    case SalesState::kBackOrders:
        return QStringLiteral("JALKTOIM");
    case SalesState::kInvoicingPermission:
        return QStringLiteral("LASKLUPA");
    case SalesState::kInvoicing:
        return QStringLiteral("LASKUTUS");
    case SalesState::kPeriodic:
        return QStringLiteral("KAUSLASK");
    case SalesState::kSamples:
        return QStringLiteral("NAYTTEET");
    case SalesState::kProcessed:
        return QStringLiteral("KASTELTY");
    case SalesState::kReceivables:
        return QStringLiteral("MYYNSAAT");
    case SalesState::kPaid:
        return QStringLiteral("MAKSETUT");
    // Cash sales (60) end here too, so a caller must check for an empty name before using it as a
    // table.
    default:
        return {};
    }
}

} // namespace orvel
