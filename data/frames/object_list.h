#pragma once

#include "data/frames/orvel_object.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace orvel {

// List that owns data objects: document rows, posting rows, report rows and the
// results of ReadAllObjects are handed around in it. Entries may be null. The
// list always owns what it holds; an item leaves it only through Take or AddAll.
class CVEK3Oblist {
public:
    using Items = std::vector<std::unique_ptr<DA3OrvelObj>>;

    CVEK3Oblist() = default;
    CVEK3Oblist(const CVEK3Oblist&) = delete;
    CVEK3Oblist& operator=(const CVEK3Oblist&) = delete;
    // Destroys the items in the order they were added.
    ~CVEK3Oblist();

    // The inner list, in insertion order.
    const Items& List() const { return items_; }

    // Takes the object into the list (null allowed).
    void Add(std::unique_ptr<DA3OrvelObj> item) { items_.push_back(std::move(item)); }
    int Count() const { return static_cast<int>(items_.size()); }
    // Borrowed; throws std::out_of_range for a bad index.
    DA3OrvelObj* Item(int index) const;
    // The item at index cast to T, or null when it is null or of another class.
    template <typename T> T* ItemAs(int index) const { return dynamic_cast<T*>(Item(index)); }

    // Destroys every non-null item and empties the list.
    void Clear();
    // Destroys the item at index (when not null) and removes the entry; later items move up.
    // Throws std::out_of_range for a bad index.
    void Delete(int index);
    // Hands the item at index to the caller and removes the entry; later items move up.
    // Throws std::out_of_range for a bad index.
    std::unique_ptr<DA3OrvelObj> Take(int index);
    // Takes the object into the list at index (0..Count); later items move down.
    // Throws std::out_of_range for a bad index.
    void Insert(int index, std::unique_ptr<DA3OrvelObj> item);
    // Destroys the item at index and puts the given one in its place.
    // Throws std::out_of_range for a bad index.
    void Replace(int index, std::unique_ptr<DA3OrvelObj> item);
    // Moves every item of source to the end of this list, in order; source is
    // left empty. Adding a list to itself changes nothing.
    void AddAll(CVEK3Oblist&& source);

private:
    Items items_;
};

} // namespace orvel
