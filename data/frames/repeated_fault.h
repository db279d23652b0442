#pragma once

namespace orvel {

// Whether a box about an engine error of that code is to be shown now. A
// fault of the machine or the network (store::IsRepeatingFault: disk full,
// server gone) fails every step of a long run or every repaint of a list;
// its box is shown once, and again only after kRepeatingFaultQuiet seconds in
// which it did not occur. Any other code is always shown.
bool ShowFaultBoxNow(int code);
inline constexpr int kRepeatingFaultQuiet = 30;

// Forgets the faults seen so far, so the next of each is shown (tests).
void ForgetRepeatedFaults();

} // namespace orvel
