#pragma once

#include "purchasing/vat_change/vat_change_rules.h"

namespace orvel {

class TVEK1Database;
class TVEK3Database;
class VatChangeProgress;

// The steps of the VAT-rate change that work on master data: the VAT-code
// register with the default VAT percentage, the products' rounding values and
// the customer prices. Results are 0 for success and 1 for a failure that has
// been shown. Each step writes in one transaction: it is done whole or not at
// all, so running it again after a failure never changes a row twice.

// "Alvkoodien muutos" after the user said yes: DefaultVatPercent (settings
// group 7) moves to the new rate and is saved; then RaiseVatCodes, then
// VatRateTable is loaded again. database null: the session's. A failed settings save ends the step before
// the register is touched. Whatever fails after VatRateTable was cleared,
// the table is loaded again from the register, so that it always holds the
// stored rates.
int ChangeVatCodesAndDefault(TVEK3Database* database = nullptr);

// Every live ALVKOODI row has both its percentages moved by ChangeVatRate, in
// one transaction. VatRateTable is cleared first. No table: error 20, 1. A
// failed write or read: "Virhe luettaessa alvkoodeja", nothing changed, 1.
int RaiseVatCodes(TVEK3Database* database = nullptr);

// Every product whose rounding value is not zero at 2 decimals gets
// OldRoundingCode of it (mode 1; mode 0 reads only), in one transaction over
// TUOTTEET. A row that cannot be read or written ("Virhe luettaessa
// tuotetta"), an exception ("Virhe käsiteltäessä tuotetta") or a cancel
// leaves every product as it was and gives 1. database null: module 4.
int ConvertRoundingCodes(int mode, VatChangeProgress& progress, TVEK1Database* database = nullptr);

// "Alkuperäiset pyöristykset käyttöön" after the user said yes:
// ConvertRoundingCodes(1), then PriceRoundingByCode off and settings group 4
// saved; the notice "Alkuperäiset pyöristykset otettu käyttöön" on success.
int UseOldRounding(VatChangeProgress& progress, TVEK1Database* database = nullptr, TVEK3Database* settings = nullptr);

// "Uudet pyöristykset käyttöön" after yes: PriceRoundingByCode on and group 4
// saved; the notice "Uudet pyöristykset otettu käyttöön" on success.
int UseNewRounding(TVEK3Database* settings = nullptr);
// Puts the scheme back when the value-setting window could not be opened.
void UndoNewRounding(TVEK3Database* settings = nullptr);

// Customer prices (ASIAHINT) whose VAT code's rate in VatRateTable is the new
// rate: CustomerPriceAfterChange, then (rounding by product card, the product
// found) RoundPriceByCode with its rounding value, then rounded half away to
// SalesPriceDecimals. Codes outside 0..9 and other rates are left alone.
// Nothing happens (0) for a multiplier that is zero at 4 decimals or when the
// table does not exist. One transaction: a row that cannot be locked or
// written, or a cancel, leaves every price as it was (1).
int ChangeCustomerPrices(VatChangeRounding rounding, double multiplier, VatChangeProgress& progress,
                         TVEK1Database* database = nullptr);

} // namespace orvel
