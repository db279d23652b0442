/*
 * Changes the master data behind a VAT change: the VAT codes and the default percentage, the
 * products' rounding values with the setting that selects how they are used, and the customer
 * prices. Passes over a table run inside one transaction, so a failure or a cancel part way leaves
 * the stored rows as they were. Settings are loaded by group, changed in memory and saved as a
 * group. The customer prices depend on the rate table in memory, so the VAT codes have to be
 * raised and loaded again before them. Functions that return a result give 0 for success and 1
 * otherwise.
 */
#include "purchasing/vat_change/vat_change_master.h"

#include "core/message_catalogue.h"
#include "core/money.h"
#include "core/price_rounding.h"
#include "core/settings_values.h"
#include "data/frames/older_database.h"
#include "data/frames/older_table_component.h"
#include "data/frames/transaction_guard.h"
#include "data/products/product_tables.h"
#include "data/registers/register_dao.h"
#include "data/registers/register_objects_finance.h"
#include "data/registers/register_registries.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_transactions_linked.h"
#include "data/registers/vat_rate_table.h"
#include "data/settings/settings_store.h"
#include "platform/store/connection.h"
#include "platform/store/store_error.h"
#include "purchasing/purchasing_logging.h"
#include "purchasing/vat_change/vat_change_progress.h"

#include <stdexcept>

namespace orvel {

namespace {

constexpr int kConstantsGroup = 7;
constexpr int kOperatingConditionsGroup = 4;

// The register's VAT-code transaction loads VatRateTable; its cached table is
// closed afterwards, as the start-up does.
int ReloadVatRatesFromRegister() {
    TO4Transaction* transaction = nullptr;
    try {
        transaction = CS4Transaction::Instance().GetTransaction(1);
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "opening the VAT-code register failed:" << error.what();
        return 1;
    }
    if (transaction == nullptr)
        return 1;
    // Stays 1 when the transaction is not the VAT-code one, so a register of the wrong type counts
    // as a failed load.
    int result = 1;
    if (auto* vatCodes = dynamic_cast<TO4Alvkoodi*>(transaction))
        result = vatCodes->LoadVatRateTable();
    if (transaction->Dao != nullptr)
        transaction->Dao->CloseTable();
    return result;
}

// A pass over every row of an older table in one transaction on its
// connection: the rows' writes stand or fall together. body returns 0 to go
// on and 1 to stop with everything rolled back.
int WriteOlderTableInOneTransaction(TVEK1AFRTable& table, const std::function<int()>& writes) {
    // Without a connection the writes are not run at all, and the caller gets the same 1 as for a
    // pass that was rolled back.
    store::Connection* connection = table.VEKTable->connection();
    if (connection == nullptr)
        return 1;
    return WriteInOneTransaction(*connection, writes);
}

} // namespace

// Empties the rate table in memory before anything else and does not fill it again, whatever the
// result. The caller has to load it afterwards, as ChangeVatCodesAndDefault does on both of its
// paths.
int RaiseVatCodes(TVEK3Database* database) {
    ClearVatRateTable();
    try {
        TDB3Alvkoodi table(database);
        if (!table.TableExists()) {
            ShowErrorMessage(kErrorVatCodesMissing);
            return 1;
        }
        TransactionGuard transaction(table.Database);
        if (!transaction.Begun())
            throw std::runtime_error("another transaction is open");
        table.OpenTable();
        DO3Alvkoodi code;
        int result = 0;
        for (table.VEKTable.First(); result == 0 && !table.VEKTable.Eof(); table.VEKTable.Next()) {
            if (table.ReadInto(&code) != 0) {
                result = 1;
                break;
            }
            // Only rows with TILA 0 are raised; the others keep their stored rates.
            if (code.TILA != 0)
                continue;
            const double vat = ChangeVatRate(code.ALVPROS);
            const double included = ChangeVatRate(code.ALVSISPROS);
            // A row is written as soon as one of its two rates comes back different. When both
            // come back the same there is nothing to store, and the row is passed over.
            if (vat == code.ALVPROS && included == code.ALVSISPROS)
                continue;
            code.ALVPROS = vat;
            code.ALVSISPROS = included;
            result = table.UpdateObject(&code, 1);
        }
        transaction.End(result);
        // Turns a row that failed by return code into an exception, so it takes the same path to
        // the log and the error message as a failure in the store.
        if (result != 0)
            throw std::runtime_error("a VAT code could not be read or written");
        return 0;
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "raising the VAT codes failed:" << error.what();
        ShowErrorMessage(kTextOnly, QStringLiteral("Virhe luettaessa alvkoodeja"));
        return 1;
    }
}

int ChangeVatCodesAndDefault(TVEK3Database* database) {
    // The group is loaded first so that the default is raised from its stored value and not from
    // one changed in memory.
    LoadSettingsGroup(kConstantsGroup, database);
    const double before = Settings().DefaultVatPercent;
    Settings().DefaultVatPercent = ChangeVatRate(before);
    if (SaveSettingsGroup(kConstantsGroup, database) != 0) {
        // The save failed, so the old percentage is put back to keep the settings in memory in
        // step with what is stored. The VAT codes have not been touched at this point.
        Settings().DefaultVatPercent = before;
        return 1;
    }
    int result = RaiseVatCodes(database);
    if (result == 0) {
        // After a successful raise the reload decides the result, so the notice appears only when
        // the new rates are both stored and in use. After a failed raise the reload's own result
        // is ignored and the failure is returned.
        result = ReloadVatRatesFromRegister();
    } else {
        // The table was cleared: it holds the stored rates again.
        ReloadVatRatesFromRegister();
    }
    if (result == 0)
        ShowNotice(kTextOnly, QStringLiteral("Alv-prosentit korotettu"));
    return result;
}

// Only mode 1 converts anything; with another mode the products are read and the progress moves,
// but no row is written.
int ConvertRoundingCodes(int mode, VatChangeProgress& progress, TVEK1Database* database) {
    progress.Start(QString());
    try {
        TDB1ATuotteet products(database, true);
        const auto count = static_cast<int>(products.VEKTable->RecordCount());
        return WriteOlderTableInOneTransaction(products, [&] {
            COB1Tuotteet product;
            int done = 0;
            for (products.VEKTable->First(); !products.VEKTable->Eof(); products.VEKTable->Next()) {
                if (products.ReadInto(&product) != 0) {
                    ShowErrorMessage(kTextOnly, QStringLiteral("Virhe luettaessa tuotetta"));
                    return 1;
                }
                // Products whose rounding value is zero at two decimals have no rounding to
                // convert and are left alone. Of the rest, only those whose converted value
                // differs are written.
                if (mode == 1 && !IsZeroAt(product.Pyoristys, 2)) {
                    const double converted = OldRoundingCode(product.Pyoristys);
                    if (converted != product.Pyoristys) {
                        product.Pyoristys = converted;
                        if (products.UpdateObject(&product, 1) != 0) {
                            products.VEKTable->Cancel();
                            ShowErrorMessage(kTextOnly, QStringLiteral("Virhe luettaessa tuotetta"));
                            return 1;
                        }
                    }
                }
                progress.Advance(++done, count);
                // A cancel rolls back the products converted so far, unlike the document runs,
                // where the documents already saved stay changed. No message is shown for it here.
                if (progress.Cancelled())
                    return 1;
            }
            return 0;
        });
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "converting the rounding values failed:" << error.what();
        ShowErrorMessage(kTextOnly, QStringLiteral("Virhe käsiteltäessä tuotetta"));
        return 1;
    }
}

int UseOldRounding(VatChangeProgress& progress, TVEK1Database* database, TVEK3Database* settings) {
    LoadSettingsGroup(kOperatingConditionsGroup, settings);
    // The products are converted before the setting is switched, so a failed or cancelled
    // conversion leaves the setting as it was loaded.
    if (ConvertRoundingCodes(1, progress, database) != 0)
        return 1;
    Settings().PriceRoundingByCode = false;
    if (SaveSettingsGroup(kOperatingConditionsGroup, settings) != 0)
        return 1;
    ShowNotice(kTextOnly, QStringLiteral("Alkuperäiset pyöristykset otettu käyttöön"));
    return 0;
}

// Switches the setting only; the rounding values on the products are not converted here.
int UseNewRounding(TVEK3Database* settings) {
    LoadSettingsGroup(kOperatingConditionsGroup, settings);
    Settings().PriceRoundingByCode = true;
    if (SaveSettingsGroup(kOperatingConditionsGroup, settings) != 0)
        return 1;
    ShowNotice(kTextOnly, QStringLiteral("Uudet pyöristykset otettu käyttöön"));
    return 0;
}

// Puts the setting back without a notice or a result, and leaves the products' rounding values
// alone.
void UndoNewRounding(TVEK3Database* settings) {
    LoadSettingsGroup(kOperatingConditionsGroup, settings);
    Settings().PriceRoundingByCode = false;
    SaveSettingsGroup(kOperatingConditionsGroup, settings);
}

int ChangeCustomerPrices(VatChangeRounding rounding, double multiplier, VatChangeProgress& progress,
                         TVEK1Database* database) {
    // A multiplier that is zero at four decimals means there is no price change to make. This
    // counts as success, as does a missing customer price table below.
    if (IsZeroAt(multiplier, 4))
        return 0;
    try {
        TDB1AAsiahint prices(database, false);
        if (!prices.TableExists())
            return 0;
        TDB1ATuotteet products(database, true);
        progress.Start(QStringLiteral("Asiakashintojen käsittely"));
        prices.OpenTable();
        const auto count = static_cast<int>(prices.VEKTable->RecordCount());
        return WriteOlderTableInOneTransaction(prices, [&] {
            COB1Asiahint price;
            COB1Tuotteet product;
            int done = 0;
            for (prices.VEKTable->First(); !prices.VEKTable->Eof(); prices.VEKTable->Next()) {
                if (prices.ReadInto(&price) != 0)
                    return 1;
                const VatRate rate = VatRateOf(price.Alvkoodi);
                // The rate comes from the table in memory, so only prices whose code already has
                // the new rate are changed. Nothing in the row records the change: each completed
                // run applies the multiplier again.
                if (HasVatRateEntry(price.Alvkoodi) && IsNewVatRate(rate.vatPercent)) {
                    double value = CustomerPriceAfterChange(price.Hinta, rate.includedPercent, multiplier);
                    // The product is looked up only for rounding by product card. If it cannot be
                    // found or read, the price goes on without the product's rounding and the pass
                    // does not fail.
                    if (rounding == VatChangeRounding::ByProductCard && products.GotoId(price.TuoteID) &&
                        products.ReadInto(&product) == 0)
                        value = RoundPriceByCode(value, product.Pyoristys);
                    // Applied to every changed price, with or without product rounding. With two
                    // sales decimals, 12.346 is stored as 12.35.
                    price.Hinta = RoundHalfAway(value, Settings().SalesPriceDecimals);
                    if (prices.UpdateObject(&price, 1) != 0) {
                        prices.VEKTable->Cancel();
                        return 1;
                    }
                }
                progress.Advance(++done, count);
                if (progress.Cancelled())
                    return 1;
            }
            return 0;
        });
    } catch (const std::exception& error) {
        qCWarning(lcPurchasing) << "changing the customer prices failed:" << error.what();
        ShowErrorMessage(kTextOnly, QStringLiteral("Virhe käsiteltäessä asiakashintoja"));
        return 1;
    }
}

} // namespace orvel
