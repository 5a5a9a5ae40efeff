/*
 * Tests byte counts formatted in a chosen unit, the deletion of local user data, and a colour
 * given a new alpha. The sizes come from a table. The deletion tests share a fixture that empties
 * PlayerPrefs and provides a temporary folder, because DeleteLocalData works on both: it clears
 * the preferences except for the device id and removes one data file from the folder.
 */
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

#include "core/logging/Logging.h"
#include "core/utilities/ColorExtensions.h"
#include "core/utilities/IntExtensions.h"
#include "core/utilities/UserDataUtilities.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd {
namespace engine_extensions_tests {

using Units = IntExtensions::SizeUnits;

struct SizeRow {
    const char* name;
    std::int64_t bytes;
    Units unit;
    const char* expected;
};

class ToSizeTest : public ::testing::TestWithParam<SizeRow> {};

// The text is the bare number; the unit is not part of it.
TEST_P(ToSizeTest, FormatsWithTwoDecimals) {
    EXPECT_EQ(IntExtensions::ToSize(GetParam().bytes, GetParam().unit), GetParam().expected);
}

// Units grow by the factor 1024: 1572864 / 1048576 = 1.5, and 1000 / 1024 = 0.977 is rounded to
// 0.98. INT64_MAX is one byte short of 8 EB and so shows as 8.00.
INSTANTIATE_TEST_SUITE_P(Sizes, ToSizeTest,
                         ::testing::Values(SizeRow{"ZeroKB", 0, Units::KB, "0.00"},
                                           SizeRow{"OneAndAHalfMB", 1572864, Units::MB, "1.50"},
                                           SizeRow{"Bytes", 1023, Units::Byte, "1023.00"},
                                           SizeRow{"RoundsToTwoDecimals", 1000, Units::KB, "0.98"},
                                           SizeRow{"Gigabytes", 5368709120LL, Units::GB, "5.00"},
                                           SizeRow{"Largest", INT64_MAX, Units::EB, "8.00"}),
                         [](const ::testing::TestParamInfo<SizeRow>& row) { return row.param.name; });

class DeleteLocalDataTest : public ::testing::Test {
protected:
    void SetUp() override {
        // PlayerPrefs is reached through static calls, so keys set by an earlier test would
        // otherwise still be there.
        engine::PlayerPrefs::DeleteAll();
        Logging::Initialize({});
        // By process as well: test programs run side by side, and their fixtures may lie at the
        // same address in each.
        m_folder =
            std::filesystem::temp_directory_path() / ("fd_user_data_" + std::to_string(::getpid()) + "_" +
                                                      std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // gtest runs TearDown after failed assertions too, so the folder does not stay behind.
        std::filesystem::remove_all(m_folder);
        engine::PlayerPrefs::DeleteAll();
    }

    std::filesystem::path m_folder;
};

TEST_F(DeleteLocalDataTest, KeepsTheDeviceIdAndDeletesEverythingElse) {
    engine::PlayerPrefs::SetString("device_id", "abc-123");
    engine::PlayerPrefs::SetString("TargetServer", "{}");
    // This key merely begins with the value of the id. Only the key "device_id" itself is spared,
    // so this one must go.
    engine::PlayerPrefs::SetInt("abc-123.authorize_with_reward", 1);
    engine::PlayerPrefs::SetFloat("volume", 0.5f);
    // The temporary stream closes at the end of the statement, so the file is complete on disk
    // before DeleteLocalData runs.
    std::ofstream(m_folder / "AppData.bin") << "cache";
    std::ofstream(m_folder / "other.bin") << "keep";

    UserDataUtilities::DeleteLocalData(m_folder);

    EXPECT_EQ(engine::PlayerPrefs::GetString("device_id"), "abc-123");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("TargetServer"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("abc-123.authorize_with_reward"));
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("volume"));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "AppData.bin"));
    // In the folder only AppData.bin is deleted; other files are left alone.
    EXPECT_TRUE(std::filesystem::exists(m_folder / "other.bin"));
}

TEST_F(DeleteLocalDataTest, WorksWithoutDeviceIdOrDataFile) {
    engine::PlayerPrefs::SetInt("player_level", 4);
    // This folder is never created. Its absence must not throw or keep the preferences from being
    // cleared.
    UserDataUtilities::DeleteLocalData(m_folder / "missing");
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("player_level"));
    // Sparing the id must not create an empty one where none was stored.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("device_id"));
}

TEST(ColorExtensionsTest, SetAlphaReplacesOnlyTheAlpha) {
    const engine::Color color{0.1f, 0.2f, 0.3f, 1.0f};
    // The outer parentheses keep the commas within the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(ColorExtensions::SetAlpha(color, 0.25f), (engine::Color{0.1f, 0.2f, 0.3f, 0.25f}));
}

}  // namespace engine_extensions_tests
}  // namespace fd
