/*
 * Sets up the stock group prompt with this dialog's own names and captions, and exposes its button
 * as SBRyhma.
 */
#include "sales_windows/earlier_documents/repeat_invoicing_dialog.h"

namespace orvel {

TUIP3Toisryhm::TUIP3Toisryhm(QWidget* owner)
    : TUIP3Varryhma(owner, QStringLiteral("TUIP3Toisryhm"), QStringLiteral("Valitse ryhmä"), QStringLiteral("SBRyhma"),
                    QStringLiteral("Laskutettava ryhmä")),
      SBRyhma(SBVarryhma) {}

} // namespace orvel
