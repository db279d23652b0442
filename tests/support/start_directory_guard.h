#pragma once

#include "core/settings_values.h"

#include <QString>

namespace orvel::test {

// Simulates a program start in the given directory: the start directory and
// every setting default follow it. The previous start directory and fresh
// defaults come back when the guard goes.
class StartDirectoryGuard {
public:
    explicit StartDirectoryGuard(const QString& directory) : previous_(StartDirectory()) { ResetSettings(directory); }
    ~StartDirectoryGuard() { ResetSettings(previous_); }
    StartDirectoryGuard(const StartDirectoryGuard&) = delete;
    StartDirectoryGuard& operator=(const StartDirectoryGuard&) = delete;

private:
    QString previous_;
};

} // namespace orvel::test
