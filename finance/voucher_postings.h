#pragma once

#include <QString>

namespace orvel {

class CBS1Tilirivi;
class DO3Raportti;

// What the posting list does to the voucher of one invoice, on the table of
// the rules' accumulator, which stays restricted to that voucher.

// The voucher shown: when it has no rows yet, they are built and stored.
// A voucher already stored is not checked here (the list shows its
// difference). Empty when the voucher stands; otherwise the message to show,
// and nothing was stored: the missing accounts named, "Tiliöinti ei täsmää"
// for a voucher off by a cent or more, "Tiliöintiä ei voitu tallentaa".
QString ShowVoucherPostings(CBS1Tilirivi& rules, const DO3Raportti& invoice);

// "Tiliöi uudestaan": the voucher built again from the invoice in place of
// its rows, so that corrections made by hand are gone. Refused (the messages
// above): the rows stay as they were.
QString RebuildVoucherPostings(CBS1Tilirivi& rules, const DO3Raportti& invoice);

// Debet plus Kredit over the voucher's stored rows, in cents: the list's
// difference, 0 for a balanced voucher.
long long VoucherDifferenceCents(CBS1Tilirivi& rules);

} // namespace orvel
