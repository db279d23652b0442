#pragma once

#include <functional>
#include <utility>

namespace orvel {

// A process-wide value (a hook, a source, a factory, a cost) replaced for as
// long as the scope lives: the previous value is put back when it ends, also
// when a test fails half way. Set installs a value and returns the one it
// replaces, as every setter of shell/startup/process_state.h does; a setter
// with a key takes a lambda that binds it.
template <typename Value> class ScopedOverride {
public:
    using Setter = std::function<Value(Value)>;

    ScopedOverride(Setter set, Value value) : set_(std::move(set)), previous_(set_(std::move(value))) {}
    ~ScopedOverride() { set_(std::move(previous_)); }
    ScopedOverride(const ScopedOverride&) = delete;
    ScopedOverride& operator=(const ScopedOverride&) = delete;

private:
    Setter set_;
    Value previous_;
};

// A plain process-wide variable (a list's remembered sort order, say) kept as
// it is when the scope begins and put back when it ends.
template <typename Value> class ScopedRestore {
public:
    explicit ScopedRestore(Value& variable) : variable_(variable), saved_(variable) {}
    ~ScopedRestore() { variable_ = std::move(saved_); }
    ScopedRestore(const ScopedRestore&) = delete;
    ScopedRestore& operator=(const ScopedRestore&) = delete;

private:
    Value& variable_;
    Value saved_;
};

} // namespace orvel
