#pragma once

#include "data/frames/orvel_object.h"

#include <cstddef>
#include <vector>

namespace orvel {

// List that owns data objects: document rows, posting rows, report rows and the
// results of ReadAllObjects are handed around in it. Entries may be null.
class CVEK3Oblist {
public:
    using Items = std::vector<DA3OrvelObj*>;

    CVEK3Oblist() = default;
    CVEK3Oblist(const CVEK3Oblist&) = delete;
    CVEK3Oblist& operator=(const CVEK3Oblist&) = delete;
    // Destroys the items when OwnsObjects is 1.
    ~CVEK3Oblist();

    // The inner list, in insertion order; callers add, count and index through it.
    Items& List() { return items_; }
    const Items& List() const { return items_; }

    // Takes the object into the list (null allowed).
    void Add(DA3OrvelObj* item) { items_.push_back(item); }
    int Count() const { return static_cast<int>(items_.size()); }
    // Throws std::out_of_range for a bad index.
    DA3OrvelObj* Item(int index) const;
    // The item at index cast to T, or null when it is null or of another class.
    template <typename T> T* ItemAs(int index) const { return dynamic_cast<T*>(Item(index)); }

    // Destroys every non-null item and empties the list, whatever OwnsObjects says.
    void Clear();
    // Destroys the item at index (when not null) and removes the entry; later items move up.
    // Throws std::out_of_range for a bad index.
    void Delete(int index);
    // Appends every item reference of source in order; the items are shared, not copied.
    // To move items, append them, then set source.OwnsObjects to 0 before destroying source.
    void AddAll(const CVEK3Oblist& source);

    // 1 = destroying the list destroys its items; 0 = they belong to someone else.
    unsigned char OwnsObjects = 1;

private:
    Items items_;
};

} // namespace orvel
