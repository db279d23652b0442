#pragma once

// Marks a function that runs once while the program starts: a subsystem's
// registration of its windows and pickers, a hook installed before the first
// window. Such functions are placed beside the static initialisers, apart
// from the code that runs while the user works, so starting reads a few
// pages of the program rather than one in every file; the program's memory
// at its first window depends on it (bench/bench_startup). The linker keeps
// that section together (app/CMakeLists.txt).
#if defined(__GNUC__)
#define ORVEL_RUNS_AT_START [[gnu::section(".text.startup")]]
#else
#define ORVEL_RUNS_AT_START
#endif
