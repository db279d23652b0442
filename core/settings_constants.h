#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 7: constants. SmallInvoiceLimit, SmallInvoiceSurcharge and
// ReminderFee are markkas; divide by FimPerEur for euros.
struct ConstantSettings {
    double DefaultVatPercent = 23.0;
    double PenaltyInterestPercent = 13.0;
    double TransportInsurancePercent = 0.0;
    double MarginLimitPercent = 0.0;
    double SmallInvoiceLimit = 0.0;
    double SmallInvoiceSurcharge = 0.0;
    double ReminderFee = 0.0;
    std::int16_t ReminderDays = 8;
    std::int16_t AdvanceDays = 0;
    std::int16_t AllowedPaymentDelayDays = 0;
    std::int16_t ReservationNoticeDays = 0;
};

// This group of the process-wide settings (Settings()).
ConstantSettings& ConstantGroup();

} // namespace orvel
