#pragma once

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel {

// Periodic invoicing apart from its windows: which customers a selection
// command picks, and the run that invoices the selected customers one by one.

// One selected row of the periodic totals (KAUSRIVI).
struct PeriodicCustomer {
    std::int32_t id = 0; // LaskuasID
    std::int32_t number = 0;
    QString name;
};

// Invoices one customer: its waiting documents into one invoice, saved and
// its sources closed all or nothing. Empty when done, else why not.
using PeriodicCustomerInvoicer = std::function<QString(std::int32_t customerId)>;

// The invoicing run over the selected customers, first selected first. An
// invoiced customer leaves selected; a customer that fails stays in it as it
// was, and the run goes on with the next. A row without a customer id fails
// as "Vaihe1". Returns the text that names every failed customer and why,
// one per line (empty when all were invoiced); the caller shows it once,
// after error 35's own text.
QString RunPeriodicInvoicing(std::vector<PeriodicCustomer>& selected, const PeriodicCustomerInvoicer& invoice);

// The customers among ids whose periodic mode (KAUSILASKUTUS) is mode;
// customers that cannot be read are passed over.
std::vector<std::int32_t> CustomersOfPeriodicMode(const std::vector<std::int32_t>& ids, int mode);

// A group number against the range of "Asiakas&ryhmän mukaan" (0 = bound not
// given): from only: number >= from; to only: number <= to; both: between
// them; neither: never.
bool GroupNumberInRange(int number, int from, int to);

// The customers among ids whose group number is in the range. A customer
// without a group is passed over; a group that cannot be read has shown
// "Sidoslajia ei löydy" and its customer is passed over.
std::vector<std::int32_t> CustomersOfGroupRange(const std::vector<std::int32_t>& ids, int from, int to);

} // namespace orvel
