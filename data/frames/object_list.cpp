#include "data/frames/object_list.h"

#include <stdexcept>
#include <string>

namespace orvel {

CVEK3Oblist::~CVEK3Oblist() {
    if (OwnsObjects == 1) {
        Clear();
    }
}

DA3OrvelObj* CVEK3Oblist::Item(int index) const {
    if (index < 0 || index >= Count()) {
        throw std::out_of_range("Listan indeksi " + std::to_string(index) + " on rajojen ulkopuolella");
    }
    return items_[static_cast<std::size_t>(index)];
}

void CVEK3Oblist::Clear() {
    // Detach first so a destructor that looks at this list never sees a freed item.
    Items items;
    items.swap(items_);
    for (DA3OrvelObj* item : items) {
        delete item;
    }
}

void CVEK3Oblist::Delete(int index) {
    DA3OrvelObj* item = Item(index);
    items_.erase(items_.begin() + index);
    delete item;
}

void CVEK3Oblist::AddAll(const CVEK3Oblist& source) {
    if (&source == this) {
        return;
    }
    items_.insert(items_.end(), source.items_.begin(), source.items_.end());
}

} // namespace orvel
