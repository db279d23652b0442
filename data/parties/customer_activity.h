#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace orvel {

class TVEK3Database;

// What ActivateListedCustomers did.
struct CustomerActivation {
    // 0 written (also when some numbers were passed over), 1 nothing changed.
    int result = 0;
    // The listed numbers that no customer has, in the order of the list; each
    // is told to the user as "Asiakasta <n> ei aktivoitu".
    std::vector<std::int32_t> notFound;
    // The walk stopped at the 30th unknown number; the lines after it were
    // not reached ("Asiakkaiden aktivointi keskeytettiin").
    bool stopped = false;
    // With result 1: what failed, in Finnish, for the user.
    QString error;
};

// Walks that many unknown numbers at most.
inline constexpr int kMaxActivationFailures = 30;

// Marks exactly the customers of the listed numbers (in the order of a
// ranking) and every customer invoiced through one of them (SIDOSDET
// LASKUSIDOSID) active (AKTIIVI 0) and every other customer row not active
// (AKTIIVI 1), soft-deleted rows included. The reset and all the activations
// are one transaction: a failure of any of them (or a transaction already
// open in this program) changes nothing and gives result 1 with the error.
// A number no customer has is passed over and reported; at the 30th such
// number the walk stops and the customers of the later lines stay not
// active. An empty list changes nothing.
CustomerActivation ActivateListedCustomers(TVEK3Database& database, const std::vector<std::int32_t>& numbers);

} // namespace orvel
