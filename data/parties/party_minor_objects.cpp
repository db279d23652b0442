/*
 * Starting a contact drops its owned title, leaving none attached.
 */
#include "data/parties/party_minor_objects.h"

#include "data/parties/party_tables.h"

namespace orvel {

void DO3Sidoshenk::Init() {
    Title.reset();
}

} // namespace orvel
