#include "platform/loader/lazy_library.h"

#include <dlfcn.h>

#include <stdexcept>
#include <string>

namespace orvel {

void* LazyLibrary::Symbol(const char* name) {
    void* handle = handle_.load(std::memory_order_acquire);
    if (handle == nullptr) {
        // Two threads may both open it: the loader counts the second open and
        // hands back the same library.
        handle = ::dlopen(soname_, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = ::dlerror();
            throw std::runtime_error(std::string("Kirjastoa ") + soname_ +
                                     " ei voi ladata: " + (why != nullptr ? why : "tuntematon syy"));
        }
        handle_.store(handle, std::memory_order_release);
    }
    ::dlerror();
    void* symbol = ::dlsym(handle, name);
    if (symbol == nullptr)
        throw std::runtime_error(std::string("Kirjastosta ") + soname_ + " puuttuu " + name +
                                 " (kirjaston versio on liian vanha)");
    return symbol;
}

} // namespace orvel
