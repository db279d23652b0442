/*
 * Implements an owning list of objects over a vector of unique pointers. Indexed access goes
 * through CheckIndex first, and items are either destroyed here or moved out to a new owner.
 */
#include "data/frames/object_list.h"

#include <stdexcept>
#include <string>

namespace orvel {

namespace {

void CheckIndex(int index, int count) {
    if (index < 0 || index >= count) {
        throw std::out_of_range("Listan indeksi " + std::to_string(index) + " on rajojen ulkopuolella");
    }
}

} // namespace

CVEK3Oblist::~CVEK3Oblist() {
    Clear();
}

DA3OrvelObj* CVEK3Oblist::Item(int index) const {
    CheckIndex(index, Count());
    return items_[static_cast<std::size_t>(index)].get();
}

void CVEK3Oblist::Clear() {
    // Detach first so a destructor that looks at this list never sees a freed item.
    Items items;
    items.swap(items_);
    for (std::unique_ptr<DA3OrvelObj>& item : items) {
        item.reset();
    }
}

void CVEK3Oblist::Delete(int index) {
    // Take removes the entry before the object is destroyed, so its destructor sees the list
    // already without it.
    Take(index).reset();
}

std::unique_ptr<DA3OrvelObj> CVEK3Oblist::Take(int index) {
    CheckIndex(index, Count());
    std::unique_ptr<DA3OrvelObj> item = std::move(items_[static_cast<std::size_t>(index)]);
    items_.erase(items_.begin() + index);
    return item;
}

void CVEK3Oblist::Insert(int index, std::unique_ptr<DA3OrvelObj> item) {
    // One more than Count is allowed: with three items, index 3 passes and appends.
    CheckIndex(index, Count() + 1);
    items_.insert(items_.begin() + index, std::move(item));
}

void CVEK3Oblist::Replace(int index, std::unique_ptr<DA3OrvelObj> item) {
    CheckIndex(index, Count());
    items_[static_cast<std::size_t>(index)] = std::move(item);
}

void CVEK3Oblist::AddAll(CVEK3Oblist&& source) {
    // Appending to the vector being looped over would invalidate the iterators.
    if (&source == this) {
        return;
    }
    for (std::unique_ptr<DA3OrvelObj>& item : source.items_) {
        items_.push_back(std::move(item));
    }
    // The moved-from entries are still there as nulls and would be counted.
    source.items_.clear();
}

} // namespace orvel
