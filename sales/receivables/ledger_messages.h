#pragma once

namespace orvel::ledger_messages {

// The catalogue's codes that the receivables runs and the customer views show.
inline constexpr int kTextOnly = 0;
inline constexpr int kErrorNotPossible = 23;     // "Toiminta ei ole mahdollinen !!!"
inline constexpr int kErrorCloseOrderFirst = 25; // "Sulje ensin avoin myyntitilaus !!!"
inline constexpr int kQuestionPrintDeliveryNote = 5;
inline constexpr int kQuestionMoveToPaid = 36; // "Siirretään maksettuihin ?"

} // namespace orvel::ledger_messages
