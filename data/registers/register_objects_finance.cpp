/*
 * Supplies the home-currency defaults and reference handling of currency rows, and releases the
 * account references that account and VAT-code rows own.
 */
#include "data/registers/register_objects_finance.h"

#include "data/registers/register_tables_codes.h"
#include "data/registers/register_tables_finance.h"

namespace orvel {

void DO3Valuutta::SetDefaults() {
    VALUUTTATUNNUS = QStringLiteral("EUR");
    VALUUTTANIMI = QStringLiteral("Euroopan Unioni");
    LASKUKURSSI = 1.0;
    OSTOKURSSI = 1.0;
    TULLIKURSSI = 1.0;
}

DO3Valuutta* DO3Valuutta::EnsureRef(std::unique_ptr<DO3Valuutta>& ref, bool setDefaults) {
    if (!ref) {
        ref = std::make_unique<DO3Valuutta>();
        if (setDefaults) {
            ref->SetDefaults();
        }
    }
    return ref.get();
}

DO3Valuutta* DO3Valuutta::AssignRef(std::unique_ptr<DO3Valuutta>& ref, const DA3OrvelObj* source) {
    if (source != nullptr) {
        // The object is made without defaults, since Assign follows at once. With neither a source
        // nor an existing object, nothing is created and the result is null.
        EnsureRef(ref)->Assign(source);
    } else if (ref) {
        ref->Clear();
        ref->SetDefaults();
    }
    return ref.get();
}

// The reference is of the row's own class, so the reset also frees any account that the released
// one holds in turn.
void DO3Kptili::Init() {
    ALVKPTILI.reset();
}

void DO3Alvkoodi::Init() {
    MYYNKPTILI.reset();
    OSTOKPTILI.reset();
}

} // namespace orvel
