#pragma once

#include <QtGlobal>

// The size a benchmark runs at. With ORVEL_BENCH_TINY set (the test suite runs
// every benchmark once that way, so that none breaks unseen) each size shrinks
// to its tiny value and the run takes a moment; its figures then mean nothing.
inline bool TinyBenchRun() {
    return qEnvironmentVariableIsSet("ORVEL_BENCH_TINY");
}

inline int BenchSize(int full, int tiny) {
    return TinyBenchRun() ? tiny : full;
}
