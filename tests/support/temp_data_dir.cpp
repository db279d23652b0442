/*
 * Creates a uniquely named directory under the system temp path; failure is recorded without
 * aborting.
 */
#include "tests/support/temp_data_dir.h"

#include <gtest/gtest.h>

namespace orvel::test {

TempDataDir::TempDataDir() : dir_(QDir::tempPath() + QStringLiteral("/orvel-test-XXXXXX")) {
    EXPECT_TRUE(dir_.isValid()) << "could not create a temporary directory";
}

} // namespace orvel::test
