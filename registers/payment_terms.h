#pragma once

#include "data/registers/register_objects_finance.h"
#include "data/registers/register_tables_codes.h"
#include "registers/code_register_editor.h"
#include "registers/code_register_list.h"

#include <memory>

namespace orvel {

// The list's view of MAKSEHTO: live rows only (TILA = 0).
using TDV3Maksehto = LiveRowsView<TDB3Maksehto>;

// CALC_KASSAAL: KASSAPROS (hundredths) as a percentage; null for 0.
store::Value PaymentTermsDiscountPercent(const GridRowValues& row);

// The payment-terms list "Maksuehdot" (window 3), also picker 3.
const CodeRegisterDeclaration& PaymentTermsRegister();
using TUIL4Maksehto = DeclaredRegisterList<&PaymentTermsRegister>;

// The editor of one payment term.
class TUIE4Maksehto : public CodeRegisterEditor<DO3Maksehto> {
    Q_OBJECT
public:
    TUIE4Maksehto(QWidget* ownerList, std::uint8_t newMode);

    QLineEdit* EditKoodi;
    QLineEdit* EditTeksti;
    NumberEdit* NumKassapv;
    NumberEdit* NumKassapros;
    NumberEdit* NumNettopv;
};

// The payment-terms window of the main menu's slot 3: made, opened sorted,
// not shown. Throws SilentAbort (the message shown) when its table cannot be opened.
QWidget* CreatePaymentTermsWindow(QWidget* owner);

// Registers the pickers of this subsystem with the picker factory.
void InstallRegisterPickers();

} // namespace orvel
