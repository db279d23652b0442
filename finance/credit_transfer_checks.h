#pragma once

#include <QString>
#include <QStringList>

namespace orvel {

class Pain00100102;

// What makes a credit-transfer message unfit to send, one Finnish text per
// fault in message order; empty when the message may be written. A file that
// the bank refuses pays nobody, and one whose count or control sum does not
// match what it carries may pay the wrong sum, so the message is checked
// whole before anything is written:
// - the group header: message id (at most 35 characters), creation time,
//   grouping and initiating party set; NbOfTxs equal to the number of
//   transactions and above 0; CtrlSum equal, to the cent, to the sum of the
//   amounts;
// - every payment block: a payment method, an execution date, a payer with a
//   SEPA IBAN ("Virheellinen maksajan IBAN-tilinumero") and a valid BIC
//   ("Virheellinen maksajan BIC-tunnus"), at least one transaction;
// - every transaction, named by its payee: an end-to-end id, a payee name, an
//   amount of at least one cent and at most 999 999 999.99 in a currency of
//   three capital letters, the payee's SEPA IBAN ("Virheellinen
//   IBAN-tilinumero saajalla " + name), the payee's bank's BIC when an agent is
//   given ("Virheellinen BIC-tunnus saajalla " + name), a reference of at most
//   35 characters;
// - every postal address: a country code of two capital letters.
QStringList CreditTransferProblems(const Pain00100102& message);

} // namespace orvel
