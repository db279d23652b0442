/*
 * Checks that nested BusyCursor objects each undo only their own wait cursor, and that an
 * exception leaving the scope still brings the normal one back.
 */
#include "platform/ui/busy_cursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

#include <stdexcept>

namespace orvel {
namespace {

TEST(BusyCursorTest, NormalCursorReturnsAlsoWhenTheWorkThrows) {
    // The override cursor is shared by the whole application, so the test needs a clean start.
    ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
    try {
        BusyCursor outer;
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
        { BusyCursor inner; }
        EXPECT_NE(QGuiApplication::overrideCursor(), nullptr); // the outer one still holds
        throw std::runtime_error("report failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

} // namespace
} // namespace orvel
