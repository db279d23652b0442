#pragma once

namespace orvel {

// Lets the C library keep freed memory at the top of its heap for the next
// allocations instead of handing it back to the system at once. A list drops
// its pages of rows whenever it is refreshed, closed or shows another group;
// with the library's defaults each free at the heap's top then returns a page
// or two to the system, a system call and a flush of the processor's address
// caches each, which cost more than reading the rows. Called once at start,
// before any window; it changes nothing where the C library has no such
// setting. The memory kept is bounded (kKeptHeapBytes).
void KeepFreedHeapForReuse();

// Freed memory the heap may hold at its top before it is given back.
constexpr int kKeptHeapBytes = 16 * 1024 * 1024;

} // namespace orvel
