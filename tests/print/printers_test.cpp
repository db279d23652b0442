/*
 * Looks up a name no installed printer should have and expects -1.
 */
#include "platform/print/printers.h"

#include <gtest/gtest.h>

namespace orvel {
namespace {

TEST(FindPrinterIndexTest, UnknownPrinterIsMinusOne) {
    EXPECT_EQ(FindPrinterIndex(QStringLiteral("Ei tällaista tulostinta 9f3c")), -1);
}

} // namespace
} // namespace orvel
