#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <sys/stat.h>

#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"
#include "platform/prefs/FilePlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd::prefs {
namespace {

namespace fs = std::filesystem;

std::string ReadAll(const fs::path& path) {
    return AtomicFile::Read(path).value_or("<missing>");
}

void WriteRaw(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

class PrefsFolderTest : public testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        m_folder = fs::temp_directory_path() / ("fd-prefs-test-" + std::to_string(seed()));
        fs::create_directories(m_folder);
        DataFolders::SetPersistentDataPath(m_folder);
        engine::PlayerPrefs::InstallPersistence(nullptr);
        engine::PlayerPrefs::DeleteAll();
        AtomicFile::SetBeforeRenameHook(nullptr);
    }
    void TearDown() override {
        AtomicFile::SetBeforeRenameHook(nullptr);
        engine::PlayerPrefs::InstallPersistence(nullptr);
        engine::PlayerPrefs::DeleteAll();
        DataFolders::Reset();
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    fs::path m_folder;
};

using AtomicFileTest = PrefsFolderTest;

TEST_F(AtomicFileTest, WritesCreatesFoldersAndReplacesContent) {
    const fs::path path = m_folder / "deep" / "er" / "file.bin";
    ASSERT_FALSE(AtomicFile::Write(path, "first").has_value());
    ASSERT_FALSE(AtomicFile::Write(path, std::string("sec\0ond", 7)).has_value());
    EXPECT_EQ(ReadAll(path), std::string("sec\0ond", 7));
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(path)));
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u) << "the file may hold secrets: owner only";
}

TEST_F(AtomicFileTest, CrashBeforeRenameLeavesThePreviousFile) {
    const fs::path path = m_folder / "file.bin";
    ASSERT_FALSE(AtomicFile::Write(path, "previous").has_value());
    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    const auto failure = AtomicFile::Write(path, "next");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(ReadAll(path), "previous");
}

TEST_F(AtomicFileTest, UnwritableTargetReportsAndKeepsNothingBehind) {
    fs::create_directories(m_folder / "taken");
    const auto failure = AtomicFile::Write(m_folder / "taken", "x");  // a folder is in the way
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(fs::exists(AtomicFile::TemporaryPathFor(m_folder / "taken")));
    EXPECT_FALSE(AtomicFile::Read(m_folder / "absent").has_value());
}

using FilePlayerPrefsTest = PrefsFolderTest;

TEST_F(FilePlayerPrefsTest, ReopenedStoreReadsBackEveryKindOfValue) {
    {
        FilePlayerPrefs store;
        store.Open();
        engine::PlayerPrefs::SetInt("int", -42);
        engine::PlayerPrefs::SetFloat("float", 0.1f);
        engine::PlayerPrefs::SetString("text", "h\u00e9llo \"q\"\n");
        engine::PlayerPrefs::SetString("empty", "");
        EXPECT_TRUE(engine::PlayerPrefs::Save());
    }
    EXPECT_EQ(engine::PlayerPrefs::InstalledPersistence(), nullptr) << "the store uninstalls itself";
    engine::PlayerPrefs::DeleteAll();

    FilePlayerPrefs reopened;
    EXPECT_EQ(reopened.Path(), m_folder / FilePlayerPrefs::kDefaultFileName);
    reopened.Open();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("int"), -42);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("text"), "h\u00e9llo \"q\"\n");
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("float", 7), 7) << "a value keeps its kind";
}

TEST_F(FilePlayerPrefsTest, NothingReachesDiskBeforeSave) {
    FilePlayerPrefs store;
    store.Open();
    engine::PlayerPrefs::SetInt("unsaved", 1);
    EXPECT_FALSE(fs::exists(store.Path()));
}

TEST_F(FilePlayerPrefsTest, MissingFileGivesEmptyStoreAndReplacesOldValues) {
    engine::PlayerPrefs::SetInt("stale", 1);
    FilePlayerPrefs store;
    store.Open();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("stale"));
}

struct BadFileCase {
    const char* name;
    std::string content;
};

class FilePlayerPrefsBadFile : public PrefsFolderTest, public testing::WithParamInterface<BadFileCase> {};

TEST_P(FilePlayerPrefsBadFile, IsLoggedWithoutValuesSetAsideAndStartsEmpty) {
    const fs::path path = m_folder / "prefs.json";
    WriteRaw(path, GetParam().content);
    engine::ScopedLogCapture capture;
    FilePlayerPrefs store;
    store.Open();
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("unreadable"), std::string::npos);
    EXPECT_EQ(capture.Entries()[0].message.find("SECRET"), std::string::npos)
        << "no stored text reaches the log: " << capture.Entries()[0].message;
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt")), GetParam().content) << "nothing lost";
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlayerPrefsBadFile,
    testing::Values(
        BadFileCase{"Garbage", "SECRET-token-abc"},
        BadFileCase{
            "Truncated",
            R"({"format":"fd-prefs","version":1,"values":[{"key":"t","type":"string","value":"SECRET)"},
        BadFileCase{"OtherFormat", R"({"format":"other","values":[]})"},
        BadFileCase{"FutureVersion", R"({"format":"fd-prefs","version":2,"values":[]})"},
        BadFileCase{"UnknownType",
                    R"({"format":"fd-prefs","version":1,"values":[{"key":"k","type":"blob","value":1}]})"},
        BadFileCase{
            "WrongValueKind",
            R"({"format":"fd-prefs","version":1,"values":[{"key":"k","type":"int","value":"SECRET"}]})"}),
    [](const testing::TestParamInfo<BadFileCase>& row) { return std::string(row.param.name); });

TEST_F(FilePlayerPrefsTest, FailedSaveIsReportedAndKeepsTheFileAndTheValues) {
    FilePlayerPrefs store;
    store.Open();
    engine::PlayerPrefs::SetString("access", "SECRET-1");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const std::string before = ReadAll(store.Path());

    engine::PlayerPrefs::SetString("access", "SECRET-2");
    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    EXPECT_EQ(ReadAll(store.Path()), before) << "a crash before the rename keeps the last good file";
    EXPECT_EQ(engine::PlayerPrefs::GetString("access"), "SECRET-2");
    for (const std::string& message : capture.Messages()) {
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
}

TEST(DataFolders, DefaultsAndOverrides) {
    DataFolders::Reset();
    EXPECT_EQ(DataFolders::ReadOnlyDataPath(), fs::path("data"));
    EXPECT_FALSE(DataFolders::PersistentDataPath().empty());
    DataFolders::SetPersistentDataPath("/tmp/p");
    DataFolders::SetReadOnlyDataPath("/tmp/r");
    EXPECT_EQ(DataFolders::PersistentDataPath(), fs::path("/tmp/p"));
    EXPECT_EQ(DataFolders::ReadOnlyDataPath(), fs::path("/tmp/r"));
    DataFolders::Reset();
}

}  // namespace
}  // namespace fd::prefs
