/*
 * Joins a staff member's names for display; with both names empty the result is a single blank.
 */
#include "data/registers/register_objects_staff.h"

#include "data/registers/register_tables_staff.h"

namespace orvel {

QString DO3Henkkunta::GetFullName() const {
    return SUKUNIMI.trimmed() + QLatin1Char(' ') + ETUNIMET.trimmed();
}

} // namespace orvel
