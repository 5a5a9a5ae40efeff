#include <filesystem>
#include <string>

#include "platform/prefs/AtomicFile.h"
#include "support/WholeGame.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace start_up_cost_game_tests {

// Counts the writes of one file that reach the rename, which every write of it does.
class FileWrites {
public:
    explicit FileWrites(std::filesystem::path path) : m_path(std::move(path)) {
        prefs::AtomicFile::SetBeforeRenameHook([this](const std::filesystem::path& target) {
            m_count += target == m_path ? 1 : 0;
            return true;
        });
    }
    ~FileWrites() { prefs::AtomicFile::SetBeforeRenameHook(nullptr); }
    FileWrites(const FileWrites&) = delete;
    FileWrites& operator=(const FileWrites&) = delete;
    int Count() const { return m_count; }

private:
    std::filesystem::path m_path;
    int m_count = 0;
};

// The first start saves what it learns (the device's account); a start that learns nothing new
// saves the same values again, which leaves the file as it is instead of writing and flushing it.
TEST(StartUpCostGameTests, AStartThatChangesNoPreferenceDoesNotWriteTheFile) {
    testing::WholeGame game;
    ASSERT_TRUE(game.ServerStarted());
    {
        FileWrites writes(game.PrefsPath());
        ASSERT_TRUE(game.StartUpToTheChainsEnd());
        EXPECT_GT(writes.Count(), 0);
    }
    const std::string saved = prefs::AtomicFile::Read(game.PrefsPath()).value_or("");
    ASSERT_NE(saved.find("\"device_id\""), std::string::npos) << saved;

    FileWrites writes(game.PrefsPath());
    ASSERT_TRUE(game.Reload());
    EXPECT_EQ(writes.Count(), 0);
    EXPECT_EQ(prefs::AtomicFile::Read(game.PrefsPath()).value_or(""), saved);
}

}  // namespace start_up_cost_game_tests
}  // namespace fd::test
