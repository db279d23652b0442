#pragma once

#include <QString>

#include <linux/capability.h>

namespace orvel::test {

// A scope in which this thread is held to file modes as any user is: for the
// superuser, the rights to write and search past them (CAP_DAC_OVERRIDE,
// CAP_DAC_READ_SEARCH, CAP_FOWNER) are dropped from the effective set and put
// back at the end. A folder made read-only with chmod then refuses the
// superuser's writes too, in the kernel, as it refuses a user's. For any other
// user it changes nothing.
class FileModesBinding {
public:
    FileModesBinding();
    ~FileModesBinding();
    FileModesBinding(const FileModesBinding&) = delete;
    FileModesBinding& operator=(const FileModesBinding&) = delete;

    // Empty when file modes now bind this thread; otherwise why they do not
    // (for GTEST_SKIP).
    const QString& failure() const { return failure_; }

private:
    bool dropped_ = false;
    __user_cap_data_struct saved_[2]{};
    QString failure_;
};

// Whether a new file can be made in the folder now (made and removed again).
bool CanCreateFileIn(const QString& folder);

} // namespace orvel::test
