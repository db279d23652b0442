/*
 * Tests that a library opened by name at run time yields a working function, and that a failed
 * look-up throws an error whose Finnish text names what is missing.
 */
#include "platform/loader/lazy_library.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace orvel {
namespace {

TEST(LazyLibraryTest, FindsAFunctionOfALibraryNotLinkedIn) {
    LazyLibrary zlib("libz.so.1");
    using Version = const char* (*)();
    const auto version = reinterpret_cast<Version>(zlib.Symbol("zlibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version()).substr(0, 2), "1.");
    // The second look-up uses the library already open.
    EXPECT_EQ(reinterpret_cast<Version>(zlib.Symbol("zlibVersion")), version);
}

TEST(LazyLibraryTest, AMissingLibraryOrFunctionIsNamedInFinnish) {
    struct Case {
        const char* soname;
        const char* symbol;
        const char* expected;
    };
    const Case cases[] = {
        {"liborvel-ei-ole.so.1", "f", "Kirjastoa liborvel-ei-ole.so.1 ei voi ladata: "},
        {"libz.so.1", "orvelEiOle", "Kirjastosta libz.so.1 puuttuu orvelEiOle (kirjaston versio on liian vanha)"},
    };
    for (const Case& c : cases) {
        // Built outside the try block: the error for a missing library is expected from Symbol,
        // not from the constructor.
        LazyLibrary library(c.soname);
        try {
            library.Symbol(c.symbol);
            ADD_FAILURE() << c.soname << " " << c.symbol << " was found";
        } catch (const std::runtime_error& error) {
            // rfind from position 0 can match only at the start, so whatever follows the expected
            // text is left open.
            EXPECT_EQ(std::string(error.what()).rfind(c.expected, 0), 0u) << error.what();
        }
    }
}

} // namespace
} // namespace orvel
