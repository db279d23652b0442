#pragma once

namespace orvel {

// Shows the hourglass cursor for the lifetime of the object (report building
// and other long work on the GUI thread); the normal cursor returns also when
// the work throws. Nesting is fine: each object pops only its own cursor.
class BusyCursor {
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

private:
    bool shown_ = false;
};

} // namespace orvel
