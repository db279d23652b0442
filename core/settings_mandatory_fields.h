/*
 * Holds one switch per card or document field that must be filled in, as a plain struct that
 * SettingsValues takes as a base. MandatoryFieldGroup() returns that part of the shared object, so
 * a change made through it is seen through Settings() too.
 */
#pragma once

#include <QString>

#include <cstdint>

namespace orvel {

// Settings group 1: mandatory fields of cards and documents.
struct MandatoryFieldSettings {
    bool RequireOrderSalesperson = false;
    bool RequireOrderReference = false;
    bool RequireOrderDeliveryMethod = false;
    bool RequireOrderDeliveryTerms = false;
    bool RequireOrderDeliveryCost = false;
    bool RequireProductName = false;
    bool RequireProductUnit = false;
    bool RequireProductAlarmLimit = false;
    bool RequireProductPrice1 = false;
    bool RequireProductShelf = false;
    bool RequireProductWeight = false;
    bool RequireProductVolume = false;
    // Required from the start, unlike the other customer fields, until loaded settings say
    // otherwise.
    bool RequireCustomerName = true;
    bool RequireCustomerStreet = false;
    bool RequireCustomerPostal = false;
    bool RequireCustomerPhone = false;
    bool RequireCustomerContact = false;
    bool RequireCustomerPaymentTerms = false;
    bool RequireCustomerCreditLimit = false;
    bool RequireCustomerBusinessId = false;
    // The only salesperson field required by default.
    bool RequireSalespersonLastName = true;
    bool RequireSalespersonFirstNames = false;
    bool RequireSalespersonPhone = false;
    bool RequireSalespersonCommission = false;
};

// This group of the process-wide settings (Settings()).
MandatoryFieldSettings& MandatoryFieldGroup();

} // namespace orvel
