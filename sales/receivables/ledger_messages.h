#pragma once

#include "core/message_catalogue.h"

namespace orvel::ledger_messages {

// The catalogue's codes that the receivables runs and the customer views show.
using orvel::kErrorCloseOrderFirst;
using orvel::kErrorNotPossible;
using orvel::kQuestionMoveToPaid;
using orvel::kQuestionPrintDeliveryNote;
using orvel::kTextOnly;

} // namespace orvel::ledger_messages
