#pragma once

#include <atomic>

namespace orvel {

// A shared library that is opened at the first call into it, not when the
// program starts. The first window needs none of the libraries behind the
// PostgreSQL client, spreadsheets, XML and barcodes, and every library loaded
// at start (with the libraries it needs in turn) is paid for in start time and
// memory before anything is painted.
class LazyLibrary {
public:
    // soname: the name the library is installed under, "libpq.so.5".
    explicit constexpr LazyLibrary(const char* soname) : soname_(soname) {}

    // The address of the library's symbol `name`, opening the library the
    // first time. Throws std::runtime_error with a Finnish text naming the
    // library when it cannot be opened (its package is missing) or does not
    // have the symbol (its package is too old).
    void* Symbol(const char* name);

    const char* Soname() const { return soname_; }

private:
    const char* soname_;
    std::atomic<void*> handle_{nullptr};
};

} // namespace orvel

// Defines the C function `name` that the library's header declares as a call
// of the library's own function, found at the first call. The header must be
// included first: a parameter list that differs from its declaration does not
// compile. Programs do not export it (--exclude-libs in CMakeLists.txt), so it
// never stands in for the function inside the library itself.
#define ORVEL_LAZY_FUNCTION(library, ret, name, params, args)                                                          \
    extern "C" ret name params {                                                                                       \
        static const auto real = reinterpret_cast<decltype(&name)>((library).Symbol(#name));                           \
        return real args;                                                                                              \
    }
