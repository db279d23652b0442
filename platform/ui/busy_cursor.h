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

// Pushes (busy) or pops Qt's wait cursor, for calls that come in pairs; the
// program's wait-cursor hook (core/wait_cursor.h). Nothing when no GUI
// application runs; a pop only follows a push of its own, so a stray end
// leaves others' cursors alone.
void ShowOverrideWaitCursor(bool busy);

} // namespace orvel
