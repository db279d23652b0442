/*
 * Runs a caller-supplied invoicing function over the selected customers, and picks customers by
 * periodic mode or by group number. The run takes the selection apart and rebuilds it from the
 * failures, so running it again retries just those. Both pickers read the customers one by one
 * through the DAOs and keep the order of ids, repeated ids included.
 */
#include "sales/periodic/periodic_invoicing.h"

#include "data/parties/party_daos.h"
#include "data/parties/party_minor_daos.h"
#include "data/parties/party_objects.h"

#include <QStringList>

namespace orvel {

QString RunPeriodicInvoicing(std::vector<PeriodicCustomer>& selected, const PeriodicCustomerInvoicer& invoice) {
    QStringList failures;
    std::vector<PeriodicCustomer> left;
    for (PeriodicCustomer& customer : selected) {
        // Id 0 never reaches the invoicer.
        const QString failure = customer.id == 0 ? QStringLiteral("Vaihe1") : invoice(customer.id);
        if (failure.isEmpty())
            continue;
        // Name and failure go in through one arg call, so a "%3" inside a name is not replaced by
        // the failure text. The text must be built before customer is moved from.
        failures << QStringLiteral("Asiakas %1 %2: %3").arg(customer.number).arg(customer.name.trimmed(), failure);
        left.push_back(std::move(customer));
    }
    selected = std::move(left);
    if (failures.isEmpty())
        return {};
    return failures.join(QLatin1Char('\n')) +
           QStringLiteral("\nLaskuttamatta jäi %1 asiakasta; ne jäivät valituiksi.").arg(failures.size());
}

std::vector<std::int32_t> CustomersOfPeriodicMode(const std::vector<std::int32_t>& ids, int mode) {
    std::vector<std::int32_t> picked;
    for (const std::int32_t id : ids) {
        const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(id, 0);
        if (customer && customer->KAUSILASKUTUS == mode)
            picked.push_back(id);
    }
    return picked;
}

// For example, 10 and 0 accept 10 and up, while reversed bounds such as 20 and 10 accept nothing.
bool GroupNumberInRange(int number, int from, int to) {
    if (from != 0 && to != 0)
        return from <= number && number <= to;
    if (from != 0)
        return number >= from;
    if (to != 0)
        return number <= to;
    return false;
}

std::vector<std::int32_t> CustomersOfGroupRange(const std::vector<std::int32_t>& ids, int from, int to) {
    std::vector<std::int32_t> picked;
    if (from == 0 && to == 0)
        return picked;
    for (const std::int32_t id : ids) {
        const std::unique_ptr<DO3Asiakas> customer = CDAO3Asiakas::FindById(id, 0);
        if (!customer || !customer->Group || customer->Group->RecordId == 0)
            continue;
        // The number compared comes from the group's own record, read by the id the customer
        // holds.
        const std::unique_ptr<DO3Sidoslaji> group = CDAO3Sidoslaji::FindById(customer->Group->RecordId, 1);
        if (group && GroupNumberInRange(group->SIDOSLAJITUNNUS, from, to))
            picked.push_back(id);
    }
    return picked;
}

} // namespace orvel
