/*
 * Checks how named functions are looked up in a shared library, once in the C library and once in
 * a library that cannot be loaded. Each failure must leave the caller's pointer null, and a later
 * failure must not replace the first error text.
 */
#include <cstddef>
#include <string>

#include "platform/render/SharedLibrary.h"

#include <gtest/gtest.h>

namespace fd::test::shared_library_tests {

using render::SharedLibrary;

// What a library that is missing, or lacks a function, says; the first failure is the one kept.
TEST(SharedLibraryTest, ResolvesFunctionsAndNamesWhatIsMissing) {
    SharedLibrary libc("libc.so.6");
    std::size_t (*length)(const char*) = nullptr;
    libc.Resolve(length, "strlen");
    ASSERT_NE(length, nullptr) << libc.Error();
    EXPECT_EQ(length("farrow"), 6u);
    EXPECT_EQ(libc.Error(), "");

    // Starts out non-null, so the null check below proves that a failed Resolve clears the pointer
    // instead of leaving it alone.
    void (*none)() = +[] {};
    libc.Resolve(none, "fd_no_such_function");
    EXPECT_EQ(none, nullptr);
    libc.Resolve(length, "fd_another_missing_one");
    EXPECT_EQ(libc.Error(), "libc.so.6 has no function fd_no_such_function");

    SharedLibrary missing("libfd-no-such-library.so.0");
    EXPECT_EQ(missing.Error().rfind("cannot load libfd-no-such-library.so.0: ", 0), 0u) << missing.Error();
    length = +[](const char*) -> std::size_t { return 0; };
    missing.Resolve(length, "strlen");
    EXPECT_EQ(length, nullptr);
    EXPECT_EQ(missing.Error().rfind("cannot load libfd-no-such-library.so.0", 0), 0u) << missing.Error();
}

}  // namespace fd::test::shared_library_tests
