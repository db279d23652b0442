#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 5: voucher series of bookkeeping vouchers.
struct VoucherSeriesSettings {
    std::int16_t SalesInvoiceVoucherSeries = 0;
    std::int16_t SalesLedgerVoucherSeries = 0;
    std::int16_t PurchaseInvoiceVoucherSeries = 0;
    std::int16_t PurchaseLedgerVoucherSeries = 0;
    std::int16_t CashBookVoucherSeries = 0;
};

// This group of the process-wide settings (Settings()).
VoucherSeriesSettings& VoucherSeriesGroup();

} // namespace orvel
