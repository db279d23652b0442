/*
 * Keeps the VAT percentages by code in one process-wide array and fills it from the register.
 * LoadVatRateTable writes only the entries that have a live row, so ClearVatRateTable has to run
 * before a reload; otherwise a deleted code would keep its old rate. VatRateOf checks the range
 * before it indexes the array.
 */
#include "data/registers/vat_rate_table.h"

#include "data/data_log.h"

#include "core/message_catalogue.h"
#include "data/registers/register_tables_finance.h"
#include "data/registers/register_transactions_linked.h"

#include <memory>

namespace orvel {

std::array<VatRate, kVatRateEntries> VatRateTable{};

VatRate VatRateOf(int code) {
    if (!HasVatRateEntry(code)) {
        return {0.0, 0.0, false};
    }
    return VatRateTable[static_cast<std::size_t>(code)];
}

bool VatCodeInRegister(int code) {
    // A code such as 10 or -1 has no entry and so gives false here too.
    return VatRateOf(code).inRegister;
}

QString VatCodeNotInRegisterText(int code) {
    return QStringLiteral("Alvkoodia %1 ei ole alvkoodeissa !!!\nLisää koodi kohdassa Asetukset / Alvkoodit.")
        .arg(code);
}

void ClearVatRateTable() {
    VatRateTable.fill(VatRate{0.0, 0.0, false});
}

int TO4Alvkoodi::LoadVatRateTable() {
    try {
        TDB3Alvkoodi table;
        // A new data directory gets the table now (empty), so the program
        // starts on it; only a table that still cannot be found is an error.
        if (!table.TableExists() && table.Database != nullptr) {
            table.Database->Connection().EnsureTable(*table.TableDefinition());
        }
        if (!table.TableExists()) {
            ShowErrorMessage(kErrorVatCodesMissing);
            return 1;
        }
        DO3Alvkoodi code;
        table.VEKTable.Open();
        for (table.VEKTable.First(); !table.VEKTable.Eof(); table.VEKTable.Next()) {
            if (table.ReadInto(&code) != 0) {
                // Caught below like a store error, so an unreadable row ends the load with the
                // same message and result.
                throw std::runtime_error("VAT code row could not be read");
            }
            // Codes outside 0..9 have no entry and are skipped.
            if (code.TILA == 0 && HasVatRateEntry(code.ALVTUNNUS)) {
                // Leaving out the third member gives inRegister its default, true, which is what
                // marks the code as held by the register. If two live rows share a code, the one
                // read later wins.
                VatRateTable[static_cast<std::size_t>(code.ALVTUNNUS)] = {code.ALVPROS, code.ALVSISPROS};
            }
        }
        return 0;
    } catch (const std::exception&) {
        LogSwallowed("loading the VAT rates", QStringLiteral("ALVKOODI"));
        ShowErrorMessage(kTextOnly, QStringLiteral("Virhe luettaessa alvkoodeja"));
        return 1;
    }
}

} // namespace orvel
