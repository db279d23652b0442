#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 4: operating conditions of the whole company.
struct OperatingConditionSettings {
    bool CheckCustomerBalance = false;
    bool UseCentRounding = false;
    bool UpdateAveragePriceOnArrival = true;
    bool VatOnDeliveryCosts = false;
    bool RemindBackup = false;
    bool UserRestrictionsOn = false;
    bool OperatingFlag40 = false;
    bool OperatingFlag80 = false;
    bool RecyclingFeeInPrice = false;
    bool CountOrderedQuantity = true;
    bool PriceRoundingByCode = false;
    bool UseFactoryPriceAsPurchasePrice = false;
    std::int16_t BackupIntervalDays = 7;
    std::int32_t LastBackupDate = 0;
    std::int16_t InvoiceDateMode = 0;       // 0 today, 1 delivery date
    std::int16_t ReferenceMode = 0;         // 0 to 6, 6 = no references
    std::int32_t ReferenceFileLowLimit = 0; // 0 in either limit = no range
    std::int32_t ReferenceFileHighLimit = 0;
    std::int16_t FinanceCompanyNo = 0;
    std::int16_t RowPickingMode = 0; // 0 to 4
    QString RowPickingText;          // empty prints "TOIMITUSPÄIVÄ"
    std::int16_t SalesAccountCount = 0;
    std::int16_t BarcodeKind = 1; // 0 EAN 8, 1 EAN 13, 2 Code 128
    std::int16_t ProductNumberLength = 24;
    std::int16_t ProductNameLength = 24;
    std::int16_t SalesPriceDecimals = 2;
    std::int16_t PurchasePriceDecimals = 2;
    std::int16_t DeliveryNoteDateMode = 0; // 0 delivery-note date, 1 delivery date
};

// This group of the process-wide settings (Settings()).
OperatingConditionSettings& OperatingConditionGroup();

} // namespace orvel
