/*
 * Checks how preferences are kept on disk, from single file replacements up to whole runs that
 * crash, find damaged files or save during a frame. Tests set values through the process-wide
 * PlayerPrefs, a FilePlayerPrefs store opened on a temporary folder carries them to a JSON file,
 * and AtomicFile does the writing. A crash is played by a hook that is asked before each rename
 * and can refuse it. The values, the installed store, the folder setting and the hook are all
 * global, so the fixture resets them around each test.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <sys/stat.h>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/prefs/AtomicFile.h"
#include "platform/prefs/DataFolders.h"
#include "platform/prefs/FilePlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd::prefs {
namespace file_player_prefs_tests {

namespace fs = std::filesystem;

// A failed read becomes a visible text, so a missing file cannot be mistaken for an empty one in a
// comparison.
std::string ReadAll(const fs::path& path) {
    return AtomicFile::Read(path).value_or("<missing>");
}

// Bypasses AtomicFile: the write truncates in place, follows links and never calls the rename
// hook. That makes it fit for planting damage without disturbing the counts of writes. The
// temporary stream closes the file at the end of the statement.
void WriteRaw(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Gives each test an empty folder of its own and clean global state, both before and after, so
// that a failed test does not pass its hook or values on to the next.
class PrefsFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device seed;
        // A random number in the name keeps test processes that run at the same time out of each
        // other's folder.
        m_folder = fs::temp_directory_path() / ("fd-prefs-test-" + std::to_string(seed()));
        fs::create_directories(m_folder);
        DataFolders::SetPersistentDataPath(m_folder);
        // The store is uninstalled before the values are cleared, so the clearing concerns memory
        // alone.
        engine::PlayerPrefs::InstallPersistence(nullptr);
        engine::PlayerPrefs::DeleteAll();
        AtomicFile::SetBeforeRenameHook(nullptr);
    }
    void TearDown() override {
        AtomicFile::SetBeforeRenameHook(nullptr);
        engine::PlayerPrefs::InstallPersistence(nullptr);
        engine::PlayerPrefs::DeleteAll();
        DataFolders::Reset();
        // With an error code the removal does not throw out of the teardown.
        std::error_code error;
        fs::remove_all(m_folder, error);
    }
    fs::path m_folder;
};

using AtomicFileTest = PrefsFolderTest;

// The names in `folder` that a write of `target` uses for its temporary files.
int TemporaryFilesOf(const fs::path& target) {
    // Looks only in the target's own folder, which must exist because the iterator throws
    // otherwise. The target itself need not exist.
    int count = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path())) {
        count += AtomicFile::IsTemporaryFileOf(target, entry.path()) ? 1 : 0;
    }
    return count;
}

unsigned ModeOf(const fs::path& path) {
    // lstat describes a link itself and not what it points to, so a link left at the path would
    // not pass with its target's mode. The structure starts zeroed, so a failed call yields mode 0
    // beside the reported failure.
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

TEST_F(AtomicFileTest, WritesCreatesFoldersAndReplacesContent) {
    const fs::path path = m_folder / "deep" / "er" / "file.bin";
    // Write returns an optional that is filled on failure, so ASSERT_FALSE on has_value() means
    // success. WriteNew, CreateFolders and MoveWithoutReplacing follow the same rule; Read is the
    // reverse and is filled on success.
    ASSERT_FALSE(AtomicFile::Write(path, "first").has_value());
    // The explicit length of 7 keeps the zero byte and what follows it; built from the literal
    // alone, the string would end after "sec".
    ASSERT_FALSE(AtomicFile::Write(path, std::string("sec\0ond", 7)).has_value());
    EXPECT_EQ(ReadAll(path), std::string("sec\0ond", 7));
    EXPECT_EQ(TemporaryFilesOf(path), 0);
    EXPECT_EQ(ModeOf(path), 0600u) << "the file may hold secrets: owner only";
    EXPECT_EQ(ModeOf(m_folder / "deep"), 0700u) << "created folders are the owner's only";
    EXPECT_EQ(ModeOf(m_folder / "deep" / "er"), 0700u);
}

// What was written reads back byte for byte, whatever its size; an empty file reads empty and a
// missing one not at all.
TEST_F(AtomicFileTest, ReadsBackWhatWasWrittenAtAnySize) {
    for (const std::size_t size :
         {std::size_t{0}, std::size_t{1}, std::size_t{4095}, std::size_t{4096}, std::size_t{70001}}) {
        std::string content(size, '\0');
        for (std::size_t i = 0; i < size; ++i) {
            // 31 is odd, so 256 consecutive positions produce all 256 byte values, zero and
            // newline among them: position 0 gives 7, position 8 gives 255, position 9 wraps to
            // 30.
            content[i] = static_cast<char>((i * 31 + 7) % 256);
        }
        const fs::path path = m_folder / ("file-" + std::to_string(size));
        ASSERT_FALSE(AtomicFile::Write(path, content).has_value());
        const std::optional<std::string> read = AtomicFile::Read(path);
        ASSERT_TRUE(read.has_value()) << size;
        EXPECT_EQ(*read, content) << size;
    }
    EXPECT_FALSE(AtomicFile::Read(m_folder / "no-such-file").has_value());
    EXPECT_FALSE(AtomicFile::Read(m_folder).has_value()) << "a folder is no file";
    // A file without a size (most often longer than the first read's room) reads to its end.
    const std::optional<std::string> maps = AtomicFile::Read("/proc/self/maps");
    ASSERT_TRUE(maps.has_value());
    // The stack is listed towards the end of the map and the last line ends with a newline, so
    // both checks fail if reading stops after a first part.
    EXPECT_NE(maps->find("[stack]"), std::string::npos);
    EXPECT_EQ(maps->back(), '\n');
}

TEST_F(AtomicFileTest, FoldersThatExistKeepTheirMode) {
    fs::create_directories(m_folder / "shared");
    // The mode is set explicitly because the one given at creation depends on the process's umask.
    fs::permissions(m_folder / "shared", fs::perms(0755));
    ASSERT_FALSE(AtomicFile::Write(m_folder / "shared" / "mine" / "file.bin", "x").has_value());
    EXPECT_EQ(ModeOf(m_folder / "shared"), 0755u);
    EXPECT_EQ(ModeOf(m_folder / "shared" / "mine"), 0700u);
    // Folders that already exist are a success, not an error.
    ASSERT_FALSE(AtomicFile::CreateFolders(m_folder / "shared" / "mine").has_value());
    WriteRaw(m_folder / "plain", "x");
    EXPECT_TRUE(AtomicFile::CreateFolders(m_folder / "plain" / "below").has_value())
        << "a file is in the way";
}

// Links planted beside the target, where a write would once put its temporary file, or at the
// target itself: none is followed, so the file they point to is never written.
TEST_F(AtomicFileTest, PlantedLinksAreNeverFollowed) {
    const fs::path victim = m_folder / "victim.txt";
    WriteRaw(victim, "precious");
    const fs::path path = m_folder / "prefs.json";
    fs::create_symlink(victim, m_folder / "prefs.json.tmp");
    fs::create_symlink(victim, path);

    ASSERT_FALSE(AtomicFile::Write(path, "new content").has_value());
    // Reading the path back would give the new text even if the write had gone through the link,
    // so the victim's content and the missing link are what tell the two apart.
    EXPECT_EQ(ReadAll(victim), "precious");
    EXPECT_FALSE(fs::is_symlink(path)) << "the link at the target is replaced, not written through";
    EXPECT_EQ(ReadAll(path), "new content");
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_EQ(ReadAll(victim), "precious");
}

TEST_F(AtomicFileTest, CrashBeforeRenameLeavesThePreviousFile) {
    const fs::path path = m_folder / "file.bin";
    ASSERT_FALSE(AtomicFile::Write(path, "previous").has_value());
    // The hook runs when the new content is in its temporary file but the target is untouched.
    // Returning false ends the write there and makes it report a failure.
    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    const auto failure = AtomicFile::Write(path, "next");
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(ReadAll(path), "previous");
}

TEST_F(AtomicFileTest, WhatACrashLeftIsRemovedByTheNextWriteWithoutFollowingLinks) {
    const fs::path path = m_folder / "file.bin";
    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    ASSERT_TRUE(AtomicFile::Write(path, "interrupted").has_value());
    AtomicFile::SetBeforeRenameHook(nullptr);
    // An interrupted write must not tidy up, since a real crash could not either; the next write
    // of the same target does it.
    EXPECT_EQ(TemporaryFilesOf(path), 1) << "a crash leaves its temporary file";
    const fs::path victim = m_folder / "victim.txt";
    WriteRaw(victim, "precious");
    // The planted link carries a name of the kind a leftover would have. Clearing leftovers may
    // remove the link itself but must not reach the file behind it.
    fs::create_symlink(victim, m_folder / "file.bin.tmp-planted");

    ASSERT_FALSE(AtomicFile::Write(path, "done").has_value());
    EXPECT_EQ(TemporaryFilesOf(path), 0);
    EXPECT_EQ(ReadAll(path), "done");
    EXPECT_EQ(ReadAll(victim), "precious");
}

TEST_F(AtomicFileTest, UnwritableTargetReportsAndKeepsNothingBehind) {
    fs::create_directories(m_folder / "taken");
    const auto failure = AtomicFile::Write(m_folder / "taken", "x");  // a folder is in the way
    ASSERT_TRUE(failure.has_value());
    // Unlike the refused rename, this is a failure the write lives to handle, so it has to remove
    // its own temporary file.
    EXPECT_EQ(TemporaryFilesOf(m_folder / "taken"), 0);
    EXPECT_FALSE(AtomicFile::Read(m_folder / "absent").has_value());
}

TEST_F(AtomicFileTest, NewFilesAndMovesNeverReplaceWhatIsThere) {
    const fs::path victim = m_folder / "victim.txt";
    WriteRaw(victim, "precious");
    fs::create_symlink(victim, m_folder / "link");
    // The name is taken by a link, which counts as existing: the call has to fail without writing
    // through to the victim.
    EXPECT_TRUE(AtomicFile::WriteNew(m_folder / "link", "x").has_value());
    EXPECT_TRUE(AtomicFile::WriteNew(victim, "x").has_value());
    EXPECT_EQ(ReadAll(victim), "precious");
    ASSERT_FALSE(AtomicFile::WriteNew(m_folder / "fresh", "made").has_value());
    EXPECT_EQ(ReadAll(m_folder / "fresh"), "made");
    EXPECT_EQ(ModeOf(m_folder / "fresh"), 0600u);

    // A refused move leaves its source in place; the successful move below depends on that.
    EXPECT_TRUE(AtomicFile::MoveWithoutReplacing(m_folder / "fresh", victim).has_value());
    EXPECT_EQ(ReadAll(victim), "precious");
    ASSERT_FALSE(AtomicFile::MoveWithoutReplacing(m_folder / "fresh", m_folder / "moved").has_value());
    EXPECT_EQ(ReadAll(m_folder / "moved"), "made");
    EXPECT_FALSE(fs::exists(m_folder / "fresh"));
}

using FilePlayerPrefsTest = PrefsFolderTest;

TEST_F(FilePlayerPrefsTest, ReopenedStoreReadsBackEveryKindOfValue) {
    {
        FilePlayerPrefs store;
        store.Open();
        engine::PlayerPrefs::SetInt("int", -42);
        engine::PlayerPrefs::SetFloat("float", 0.1f);
        // The text holds a non-ASCII letter, quotes and a newline, so it survives only if it is
        // escaped and unescaped consistently.
        engine::PlayerPrefs::SetString("text", "h\u00e9llo \"q\"\n");
        engine::PlayerPrefs::SetString("empty", "");
        EXPECT_TRUE(engine::PlayerPrefs::Save());
    }
    EXPECT_EQ(engine::PlayerPrefs::InstalledPersistence(), nullptr) << "the store uninstalls itself";
    // Values stay in memory after the store has gone. Clearing them makes the file the sole source
    // of what is read below.
    engine::PlayerPrefs::DeleteAll();

    FilePlayerPrefs reopened;
    EXPECT_EQ(reopened.Path(), m_folder / FilePlayerPrefs::kDefaultFileName);
    reopened.Open();
    EXPECT_EQ(engine::PlayerPrefs::GetInt("int"), -42);
    // Compared exactly, so the written number needs enough digits to give back the same float.
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("float"), 0.1f);
    EXPECT_EQ(engine::PlayerPrefs::GetString("text"), "h\u00e9llo \"q\"\n");
    // HasKey shows that the empty text was stored, which reading it back as "" would not prove by
    // itself.
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("empty"));
    EXPECT_EQ(engine::PlayerPrefs::GetInt("float", 7), 7) << "a value keeps its kind";
}

TEST_F(FilePlayerPrefsTest, NothingReachesDiskBeforeSave) {
    FilePlayerPrefs store;
    store.Open();
    engine::PlayerPrefs::SetInt("unsaved", 1);
    // Neither opening a store on a missing file nor setting a value creates the file.
    EXPECT_FALSE(fs::exists(store.Path()));
}

TEST_F(FilePlayerPrefsTest, MissingFileGivesEmptyStoreAndReplacesOldValues) {
    engine::PlayerPrefs::SetInt("stale", 1);
    FilePlayerPrefs store;
    // Open replaces the values in memory instead of merging into them, so a key set earlier
    // disappears even when there is no file to load.
    store.Open();
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("stale"));
}

// A file that is refused as a whole. Where stored text is present it contains the word SECRET,
// which lets the test search the log for leaks.
struct BadFileCase {
    const char* name;
    std::string content;
};

class FilePlayerPrefsBadFile : public PrefsFolderTest, public ::testing::WithParamInterface<BadFileCase> {};

TEST_P(FilePlayerPrefsBadFile, IsLoggedWithoutValuesSetAsideAndStartsEmpty) {
    const fs::path path = m_folder / "prefs.json";
    WriteRaw(path, GetParam().content);
    // Capturing has to start before Open, which is where the file is read and the message logged.
    engine::ScopedLogCapture capture;
    FilePlayerPrefs store;
    store.Open();
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
    ASSERT_EQ(capture.Entries().size(), 1u);
    EXPECT_NE(capture.Entries()[0].message.find("unreadable and was set aside as 'prefs.json.corrupt'"),
              std::string::npos)
        << capture.Entries()[0].message;
    EXPECT_EQ(capture.Entries()[0].message.find("SECRET"), std::string::npos)
        << "no stored text reaches the log: " << capture.Entries()[0].message;
    // The file set aside is compared byte for byte, so whatever could not be understood can still
    // be recovered by hand.
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt")), GetParam().content) << "nothing lost";
    EXPECT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
}

// The content goes from no JSON at all to valid JSON of the wrong shape. "Truncated" breaks off
// inside its first entry, so not even one value can be saved from it. "HugeVersion" is a valid
// JSON number that fits no integer type, and "NoListOfValues" has an object where a list belongs.
// With no last good copy in the folder, each of them starts empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlayerPrefsBadFile,
    ::testing::Values(
        BadFileCase{"Garbage", "SECRET-token-abc"},
        BadFileCase{
            "Truncated",
            R"({"format":"fd-prefs","version":1,"values":[{"key":"t","type":"string","value":"SECRET)"},
        BadFileCase{"OtherFormat", R"({"format":"other","values":[]})"},
        BadFileCase{"FutureVersion", R"({"format":"fd-prefs","version":2,"values":[]})"},
        BadFileCase{"HugeVersion", R"({"format":"fd-prefs","version":1e100,"values":[]})"},
        BadFileCase{"NoListOfValues", R"({"format":"fd-prefs","version":1,"values":{"k":"SECRET"}})"}),
    [](const ::testing::TestParamInfo<BadFileCase>& row) { return std::string(row.param.name); });

// One value of the file cannot be read: the device id, the agreement and a device-scoped flag
// beside it stay; the one left out is logged by its key only.
struct BadValueCase {
    const char* name;
    std::string entry;   // the JSON of the damaged entry, among good ones
    const char* logged;  // how the damaged entry is named in the log
};

class FilePlayerPrefsBadValue : public PrefsFolderTest, public ::testing::WithParamInterface<BadValueCase> {};

TEST_P(FilePlayerPrefsBadValue, KeepsEveryValueThatReads) {
    const fs::path path = m_folder / "prefs.json";
    // The damaged entry sits between good ones, so reading has to go on past it. The device id
    // comes first and is itself a secret, and a later key begins with it.
    const std::string content =
        R"({"format":"fd-prefs","version":1,"values":[{"key":"device_id","type":"string","value":"dev-SECRET-1"},)" +
        GetParam().entry +
        R"(,{"key":"UserAgreementFlagKey","type":"int","value":1},)"
        R"({"key":"dev-SECRET-1.authorize_with_reward","type":"int","value":1},)"
        R"({"key":"volume","type":"float","value":0.5}]})";
    WriteRaw(path, content);
    engine::ScopedLogCapture capture;
    FilePlayerPrefs store;
    store.Open();

    EXPECT_EQ(engine::PlayerPrefs::GetString("device_id"), "dev-SECRET-1");
    EXPECT_EQ(engine::PlayerPrefs::GetInt("UserAgreementFlagKey"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("dev-SECRET-1.authorize_with_reward"), 1);
    EXPECT_EQ(engine::PlayerPrefs::GetFloat("volume"), 0.5f);
    // Four good entries and nothing else: the damaged one is dropped, not replaced by a default.
    EXPECT_EQ(engine::PlayerPrefs::Snapshot().size(), 4u);

    bool named = false;
    // One message has to name the entry, while the ban on secrets applies to all of them.
    for (const std::string& message : capture.Messages()) {
        named = named || message.find(std::string("Preference ") + GetParam().logged) != std::string::npos;
        EXPECT_EQ(message.find("SECRET"), std::string::npos)
            << "no value and no device id in the log: " << message;
    }
    EXPECT_TRUE(named) << GetParam().logged;
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt")), content) << "the file as it was is set aside";
    // Nobody has called Save here: Open itself writes the file again once it has set the damaged
    // one aside.
    const FilePlayerPrefs::Decoded rewritten = FilePlayerPrefs::Decode(ReadAll(path));
    EXPECT_TRUE(rewritten.unreadable.empty()) << "the file is written again without the damaged value";
    EXPECT_EQ(rewritten.values, engine::PlayerPrefs::Snapshot());
}

// Several numbers are valid JSON but do not fit their type. 4294967296 is 2 to the power of 32 and
// would turn into 0 if cut to 32 bits, and 1e300 fits a double but not a float; both must be
// refused instead of converted. In the last case the key starts with the stored device id, so the
// log shows it as "*.flag". The expected texts are matched as parts of a message and may be
// shorter than it.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlayerPrefsBadValue,
    ::testing::Values(
        BadValueCase{"UnknownType", R"({"key":"k","type":"blob","value":"SECRET"})",
                     "\"k\": the value's type"},
        BadValueCase{"TextForAnInt", R"({"key":"k","type":"int","value":"SECRET"})",
                     "\"k\": the value is not an integer"},
        BadValueCase{"IntAbove32Bits", R"({"key":"k","type":"int","value":4294967296})",
                     "\"k\": the value is not an integer within 32 bits"},
        BadValueCase{"HugeInt", R"({"key":"k","type":"int","value":1e100})",
                     "\"k\": the value is not an integer"},
        BadValueCase{"FloatBeyondItsRange", R"({"key":"k","type":"float","value":1e300})",
                     "\"k\": the value is not a number within the range of float"},
        BadValueCase{"NumberForAText", R"({"key":"k","type":"string","value":5})",
                     "\"k\": the value is not a text"},
        BadValueCase{"NoValue", R"({"key":"k","type":"int"})", "\"k\": the value is missing"},
        BadValueCase{"NoType", R"({"key":"k","value":"SECRET"})", "\"k\": the value has no type"},
        BadValueCase{"NoKey", R"({"type":"string","value":"SECRET"})", "(no key): the entry has no key"},
        BadValueCase{"NotAnObject", R"("SECRET")", "(no key): the entry is not an object"},
        BadValueCase{"DeviceScopedKeyIsMasked", R"({"key":"dev-SECRET-1.flag","type":"int","value":"x"})",
                     "\"*.flag\": the value is not an integer"}),
    [](const ::testing::TestParamInfo<BadValueCase>& row) { return std::string(row.param.name); });

TEST_F(FilePlayerPrefsTest, ASecondDamagedFileNeverReplacesTheFirstSetAside) {
    const fs::path path = m_folder / "prefs.json";
    const std::string first = "first SECRET garbage";
    const std::string second = R"({"format":"fd-prefs","version":7,"values":[]})";
    const std::string third =
        R"({"format":"fd-prefs","version":1,"values":[{"key":"device_id","type":"string","value":"d"},7]})";
    // Each round is a run of its own: the store goes at the end of the loop body and the next one
    // finds a newly damaged file. The first two are refused whole, the third has one bad entry
    // (7), and all three take the next free name: .corrupt, .corrupt.1, .corrupt.2.
    for (const std::string& damaged : {first, second, third}) {
        WriteRaw(path, damaged);
        FilePlayerPrefs store;
        store.Open();
    }
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt")), first);
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt.1")), second);
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt.2")), third);
    // The third file's good entry was kept, and it is still in memory although its store has gone.
    EXPECT_EQ(engine::PlayerPrefs::GetString("device_id"), "d");
    EXPECT_FALSE(fs::exists(fs::path(path.string() + ".corrupt.3")));
}

TEST_F(FilePlayerPrefsTest, FailedSaveIsReportedAndKeepsTheFileAndTheValues) {
    FilePlayerPrefs store;
    store.Open();
    engine::PlayerPrefs::SetString("access", "SECRET-1");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    const std::string before = ReadAll(store.Path());

    engine::PlayerPrefs::SetString("access", "SECRET-2");
    // Refuses every rename, so neither the file nor its last good copy can change during this
    // save.
    AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    engine::ScopedLogCapture capture;
    EXPECT_FALSE(engine::PlayerPrefs::Save());
    EXPECT_EQ(ReadAll(store.Path()), before) << "a crash before the rename keeps the last good file";
    // The unsaved value stays in memory, so a later save can still write it.
    EXPECT_EQ(engine::PlayerPrefs::GetString("access"), "SECRET-2");
    for (const std::string& message : capture.Messages()) {
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
}

// Counts the writes of the preference file (not of its last good copy) that reach the rename,
// which every write does.
class WriteCounter {
public:
    WriteCounter() {
        AtomicFile::SetBeforeRenameHook([this](const fs::path& target) {
            // The last good copy has a longer file name and is not counted. Returning true lets
            // the write continue.
            m_writes += target.filename() == FilePlayerPrefs::kDefaultFileName ? 1 : 0;
            return true;
        });
    }
    ~WriteCounter() { AtomicFile::SetBeforeRenameHook(nullptr); }
    WriteCounter(const WriteCounter&) = delete;
    WriteCounter& operator=(const WriteCounter&) = delete;
    int Writes() const { return m_writes; }

private:
    int m_writes = 0;
};

// A save of the values the file already holds leaves the disk alone, whether the store wrote them
// or read them at the start; a file removed, changed or replaced by a link in between is written
// again.
TEST_F(FilePlayerPrefsTest, SavingWhatTheFileHoldsWritesOnlyWhenTheFileChanged) {
    struct Case {
        const char* name;
        std::function<void(const fs::path& path)> meanwhile;
        bool writes;
    };
    // What counts is the content and whether the path is a plain file. An identical copy put in
    // its place needs no write although it is a new file, while a link to identical bytes does, so
    // that the link is replaced.
    const std::vector<Case> cases{
        {"nothing", [](const fs::path&) {}, false},
        {"removed", [](const fs::path& path) { fs::remove(path); }, true},
        {"replaced by a copy",
         [](const fs::path& path) {
             const std::string bytes = ReadAll(path);
             fs::remove(path);
             WriteRaw(path, bytes);
         },
         false},
        {"edited in place, same size",
         [](const fs::path& path) {
             std::string bytes = ReadAll(path);
             // Overwrites the quote that opens "value" in the entry of "count". The length stays
             // the same, so comparing sizes would miss the change.
             bytes[bytes.find("\"value\":1")] = ' ';
             // Opening for both input and output does not truncate, so the existing file is
             // changed in place.
             std::fstream(path, std::ios::in | std::ios::out | std::ios::binary) << bytes;
         },
         true},
        {"replaced by a link to a copy",
         [](const fs::path& path) {
             const fs::path copy = path.parent_path() / "copy.json";
             WriteRaw(copy, ReadAll(path));
             fs::remove(path);
             fs::create_symlink(copy, path);
         },
         true},
    };
    for (const bool reopened : {false, true}) {
        for (const Case& test : cases) {
            SCOPED_TRACE(std::string(test.name) +
                         (reopened ? ", values read at the start" : ", values written"));
            engine::PlayerPrefs::DeleteAll();
            // A last good copy from an earlier round may remain; a missing file starts empty
            // regardless of it.
            fs::remove(m_folder / FilePlayerPrefs::kDefaultFileName);
            FilePlayerPrefs store;
            store.Open();
            engine::PlayerPrefs::SetInt("count", 1);
            engine::PlayerPrefs::SetString("name", "same");
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            FilePlayerPrefs again;
            if (reopened) {
                // The second store knows the file from reading it, not from having written it, and
                // has to recognise unchanged content just as well.
                again.Open();
            }
            const std::string saved = ReadAll(store.Path());
            test.meanwhile(store.Path());

            // Created after the preparing save and the change in between, so counting starts at
            // zero for the saves under test.
            WriteCounter counter;
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            EXPECT_EQ(counter.Writes(), test.writes ? 1 : 0);
            EXPECT_EQ(ReadAll(store.Path()), saved);
            EXPECT_FALSE(fs::is_symlink(store.Path()));
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            EXPECT_EQ(counter.Writes(), test.writes ? 1 : 0) << "written once, the file is known again";

            engine::PlayerPrefs::SetInt("count", 2);
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            // For "removed" the counts run 1, 1, 2: one write brings the file back, the repeated
            // save adds none, the changed value adds one. For "nothing" they run 0, 0, 1.
            EXPECT_EQ(counter.Writes(), test.writes ? 2 : 1) << "changed values are always written";
            engine::PlayerPrefs::InstallPersistence(nullptr);
        }
    }
}

// Before each replace the file as it was goes beside it as the last good copy; a save that changes
// nothing writes neither.
TEST_F(FilePlayerPrefsTest, EachReplaceKeepsTheFileBeforeItAsTheLastGoodCopy) {
    FilePlayerPrefs store;
    store.Open();
    engine::PlayerPrefs::SetString("device_id", "dev-1");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_FALSE(fs::exists(store.LastGoodPath())) << "the first write replaces nothing";
    // Taken before the next save, because this is exactly what the copy has to hold after it.
    const std::string first = ReadAll(store.Path());

    engine::PlayerPrefs::SetInt("level", 2);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(store.LastGoodPath(), fs::path(store.Path().string() + ".last-good"));
    EXPECT_EQ(ReadAll(store.LastGoodPath()), first);
    const std::string second = ReadAll(store.Path());

    int copies = 0;
    // This hook stays installed for the rest of the test. The second store uses the same folder,
    // so comparing with the first store's copy path counts its copies too.
    AtomicFile::SetBeforeRenameHook([&copies, &store](const fs::path& target) {
        copies += target == store.LastGoodPath() ? 1 : 0;
        return true;
    });
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(copies, 0) << "nothing replaced, nothing kept";

    // The next run keeps the file it read before its first replace.
    engine::PlayerPrefs::InstallPersistence(nullptr);
    FilePlayerPrefs next;
    // This store has written nothing yet, so what it keeps as the copy at its first replace must
    // be the file it read.
    next.Open();
    engine::PlayerPrefs::SetInt("level", 3);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    EXPECT_EQ(ReadAll(next.LastGoodPath()), second);
    EXPECT_EQ(copies, 1);
    EXPECT_EQ(ModeOf(next.LastGoodPath()), 0600u);
}

// The last good copy is not flushed on its own: a crash at any step of a save, or a power loss
// that leaves the copy empty, still starts the next run with every value of a save that ended (and
// of the interrupted one only when its file was renamed).
TEST_F(FilePlayerPrefsTest, ACrashAtAnyStepOfASaveLosesNoSavedValue) {
    struct Case {
        const char* name;
        // A refused rename does not end the test's process. To play a run that ended at the copy,
        // a case has to refuse the file's rename as well, so the first case sets both flags.
        bool stopAtCopy;   // the run ends at the copy's rename: nothing after it happens
        bool stopAtFile;   // the run ends at the file's own rename
        bool copyEmptied;  // the copy's bytes never reached the device
        int expectedLevel;
    };
    // Level 1 is the last save that ended and level 2 the one under test. Until the file itself is
    // renamed the next run must see 1; afterwards it must see 2, even with an empty copy. The copy
    // held 0 before the last save, so a run started from it by mistake could be noticed.
    const std::vector<Case> cases{
        {"at the copy's rename", true, true, false, 1},
        {"at the file's rename", false, true, false, 1},
        {"after the save, the copy emptied", false, false, true, 2},
        {"no crash", false, false, false, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        engine::PlayerPrefs::DeleteAll();
        fs::remove(m_folder / FilePlayerPrefs::kDefaultFileName);
        fs::remove(m_folder / (std::string(FilePlayerPrefs::kDefaultFileName) + ".last-good"));
        {
            FilePlayerPrefs store;
            store.Open();
            engine::PlayerPrefs::SetString("device_id", "dev-1");
            engine::PlayerPrefs::SetInt("level", 0);
            ASSERT_TRUE(engine::PlayerPrefs::Save());
            engine::PlayerPrefs::SetInt("level", 1);
            ASSERT_TRUE(engine::PlayerPrefs::Save());  // the copy now holds level 0

            engine::PlayerPrefs::SetInt("level", 2);
            AtomicFile::SetBeforeRenameHook([&test, &store](const fs::path& target) {
                // Asked first for the copy and then for the file. For "at the file's rename" it
                // answers true to the copy and false to the file.
                return target == store.LastGoodPath() ? !test.stopAtCopy : !test.stopAtFile;
            });
            engine::ScopedLogCapture quiet;
            // The result of the save follows the file alone; a case may not report success when
            // the file was not replaced.
            EXPECT_EQ(engine::PlayerPrefs::Save(), !test.stopAtFile);
            AtomicFile::SetBeforeRenameHook(nullptr);
            if (test.copyEmptied) {
                WriteRaw(store.LastGoodPath(), "");
            }
            engine::PlayerPrefs::InstallPersistence(nullptr);
        }
        // Memory is cleared so that the next store has to find the values on disk, as a new
        // process would.
        engine::PlayerPrefs::DeleteAll();
        FilePlayerPrefs next;
        next.Open();
        EXPECT_EQ(engine::PlayerPrefs::GetString("device_id"), "dev-1");
        EXPECT_EQ(engine::PlayerPrefs::GetInt("level"), test.expectedLevel);
        engine::PlayerPrefs::InstallPersistence(nullptr);
    }
}

// A file that does not read as a whole starts from its last good copy; every entry of the damaged
// file that is whole before the damage wins over the copy's value of its key.
struct DamagedFileCase {
    const char* name;
    std::function<std::string(const std::string& newer)> damage;
    engine::PlayerPrefsMap expected;
};

class FilePlayerPrefsDamagedFile : public PrefsFolderTest,
                                   public ::testing::WithParamInterface<DamagedFileCase> {};

// The older copy and the newer file as they were written (entries in key order).
const engine::PlayerPrefsMap kOlder{{"UserAgreementFlagKey", 1},
                                    {"device_id", std::string("dev-SECRET-1")},
                                    {"level", 3},
                                    {"name", std::string("older")},
                                    {"removed", 1}};
// Entries are written in key order, so a cut at one key leaves those listed before it whole.
// "level" has three digits so that it can be cut and still look like a number.
const engine::PlayerPrefsMap kNewer{{"UserAgreementFlagKey", 1},
                                    {"device_id", std::string("dev-SECRET-1")},
                                    {"level", 123},
                                    {"name", std::string("newer")},
                                    {"zoom", 0.5f}};

// `newer` cut just after `marker`.
std::string CutAfter(const std::string& newer, const std::string& marker) {
    // The first match counts. The agreement's value is 1 with no digit after it, so "value":12
    // first matches inside "level".
    const std::size_t at = newer.find(marker);
    EXPECT_NE(at, std::string::npos) << marker;
    return newer.substr(0, at + marker.size());
}

TEST_P(FilePlayerPrefsDamagedFile, StartsFromTheLastGoodCopyAndKeepsWhatReads) {
    const fs::path path = m_folder / "prefs.json";
    const fs::path lastGood = m_folder / "prefs.json.last-good";
    WriteRaw(lastGood, FilePlayerPrefs::Encode(kOlder));
    const std::string damaged = GetParam().damage(FilePlayerPrefs::Encode(kNewer));
    WriteRaw(path, damaged);

    engine::ScopedLogCapture capture;
    FilePlayerPrefs store;
    store.Open();
    EXPECT_EQ(engine::PlayerPrefs::Snapshot(), GetParam().expected);
    EXPECT_EQ(ReadAll(fs::path(path.string() + ".corrupt")), damaged)
        << "the damaged file is set aside whole";
    // As with a single bad value, Open has already written the merged values, without any call to
    // Save.
    const FilePlayerPrefs::Decoded rewritten = FilePlayerPrefs::Decode(ReadAll(path));
    EXPECT_TRUE(rewritten.unreadable.empty());
    EXPECT_EQ(rewritten.values, GetParam().expected) << "the next start reads a good file";
    // Replacing a file normally keeps the old one as the copy. Here the old one is damaged, so the
    // rewrite has to leave the copy as it is.
    EXPECT_EQ(ReadAll(lastGood), FilePlayerPrefs::Encode(kOlder)) << "the copy is never replaced by damage";
    ASSERT_EQ(capture.Entries().size(), 1u);
    const std::string& message = capture.Entries()[0].message;
    EXPECT_NE(message.find("set aside as 'prefs.json.corrupt'"), std::string::npos) << message;
    EXPECT_NE(message.find("from the last good copy 'prefs.json.last-good'"), std::string::npos) << message;
    EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
}

engine::PlayerPrefsMap With(engine::PlayerPrefsMap values, const engine::PlayerPrefsMap& changes) {
    for (const auto& [key, value] : changes) {
        // Overwrites a key that is present and adds one that is not, working on its own copy of
        // the map; it cannot take a key away.
        values.insert_or_assign(key, value);
    }
    return values;
}

// Entries count up to the first damage. Cut inside "name", the newer file still gives level 123,
// while "name" falls back to "older" and "zoom" is missing. Cut after the list, all newer entries
// are whole, yet "removed" returns from the copy: a file that does not read as a whole cannot
// prove that a key was deleted. With another version number none of its entries are used.
INSTANTIATE_TEST_SUITE_P(
    Cases, FilePlayerPrefsDamagedFile,
    ::testing::Values(
        DamagedFileCase{"Empty", [](const std::string&) { return std::string(); }, kOlder},
        DamagedFileCase{"NotJson", [](const std::string&) { return std::string("\x01\x02SECRET"); }, kOlder},
        DamagedFileCase{"CutInsideAText",
                        [](const std::string& newer) { return CutAfter(newer, "\"value\":\"new"); },
                        With(kOlder, {{"level", 123}})},
        // "12" of "123" reads as a number: the entry is not closed, so the older value stands.
        DamagedFileCase{"CutInsideANumber",
                        [](const std::string& newer) { return CutAfter(newer, "\"value\":12"); }, kOlder},
        DamagedFileCase{"CutAfterTheList", [](const std::string& newer) { return CutAfter(newer, "]"); },
                        With(kNewer, {{"removed", 1}})},
        DamagedFileCase{"ScrambledInTheMiddle",
                        [](const std::string& newer) {
                            std::string scrambled = newer;
                            const std::size_t at = scrambled.find("\"key\":\"name\"");
                            // Blanks the eight bytes "key":"n at the start of the entry. The entry
                            // of "zoom" after it stays intact but is not used, because recovery
                            // does not resume behind the damage.
                            for (std::size_t i = at; i < at + 8; ++i) {
                                scrambled[i] = '\0';
                            }
                            return scrambled;
                        },
                        With(kOlder, {{"level", 123}})},
        DamagedFileCase{"AnotherVersion",
                        [](const std::string& newer) {
                            std::string other = newer;
                            // 11 is the length of "version":1, so just the number changes and the
                            // rest of the file stays well formed.
                            other.replace(other.find("\"version\":1"), 11, "\"version\":2");
                            return other;
                        },
                        kOlder}),
    [](const ::testing::TestParamInfo<DamagedFileCase>& row) { return std::string(row.param.name); });

// A single value that does not read takes the copy's value of its key; a key the file no longer
// names was removed and stays removed.
TEST_F(FilePlayerPrefsTest, AValueThatDoesNotReadTakesItsLastGoodValue) {
    const fs::path path = m_folder / "prefs.json";
    WriteRaw(m_folder / "prefs.json.last-good", FilePlayerPrefs::Encode(kOlder));
    WriteRaw(path, R"({"format":"fd-prefs","version":1,"values":[)"
                   R"({"key":"device_id","type":"string","value":"dev-SECRET-2"},)"
                   R"({"key":"level","type":"int","value":"x"},{"key":"name","type":"blob","value":1}]})");
    engine::ScopedLogCapture capture;
    FilePlayerPrefs store;
    store.Open();
    // This file is valid JSON as a whole, so its list of keys is believed: "removed" and the
    // agreement flag are in the copy but not in the file, and stay away. Only "level" and "name",
    // named but unreadable, fall back to the copy.
    const engine::PlayerPrefsMap expected{
        {"device_id", std::string("dev-SECRET-2")}, {"level", 3}, {"name", std::string("older")}};
    EXPECT_EQ(engine::PlayerPrefs::Snapshot(), expected);
    EXPECT_EQ(FilePlayerPrefs::Decode(ReadAll(path)).values, expected);
    bool told = false;
    for (const std::string& message : capture.Messages()) {
        told = told || message.find("2 of them taken from the last good copy") != std::string::npos;
        EXPECT_EQ(message.find("SECRET"), std::string::npos) << message;
    }
    EXPECT_TRUE(told);
}

// Removing the file is how a player starts over: the copy beside it does not bring the old account
// back, and the first write of the new one leaves the copy alone.
TEST_F(FilePlayerPrefsTest, AMissingFileStartsEmptyBesideALastGoodCopy) {
    const fs::path lastGood = m_folder / "prefs.json.last-good";
    WriteRaw(lastGood, FilePlayerPrefs::Encode(kOlder));
    FilePlayerPrefs store;
    store.Open();
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
    engine::PlayerPrefs::SetString("device_id", "dev-new");
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    // The save creates the file and replaces nothing, so there is no earlier content that could
    // take the copy's place.
    EXPECT_EQ(ReadAll(lastGood), FilePlayerPrefs::Encode(kOlder));
}

// What a damaged text gives key by key: only closed entries of a preference file's list.
TEST(FilePlayerPrefsRecover, ReadsClosedEntriesOfAPreferenceFileOnly) {
    struct Case {
        const char* name;
        std::string text;
        engine::PlayerPrefsMap expected;
    };
    // The format must have been seen before the list, otherwise the entries are ignored even when
    // they are closed. In the nested case "a" is closed and kept, "b" never closes, and "c" is
    // part of the value of "b" and not an entry of the list. The handwritten texts carry no
    // version, and "a" is recovered all the same.
    const std::vector<Case> cases{
        {"whole file", FilePlayerPrefs::Encode(kNewer), kNewer},
        {"cut before the list", R"({"format":"fd-prefs","val)", {}},
        {"no format before the list",
         R"({"values":[{"key":"a","type":"int","value":1}],"format":"fd-pr)",
         {}},
        {"another format", R"({"format":"other","values":[{"key":"a","type":"int","value":1},)", {}},
        {"an entry inside a value is not an entry",
         R"({"format":"fd-prefs","values":[{"key":"a","type":"int","value":1},{"key":"b","value":{"key":"c","type":"int","value":2},)",
         {{"a", 1}}},
        {"a list that is not the values",
         R"({"format":"fd-prefs","other":[{"key":"a","type":"int","value":1}],)",
         {}},
        {"not JSON", "\xff\xfe", {}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(FilePlayerPrefs::Recover(test.text).values, test.expected) << test.name;
    }
}

TEST(DataFolders, DefaultsAndOverrides) {
    // This test has no fixture, so it clears the global folder settings itself, here in case an
    // earlier test left some and again at the end.
    DataFolders::Reset();
    EXPECT_EQ(DataFolders::ReadOnlyDataPath(), fs::path("data"));
    EXPECT_FALSE(DataFolders::PersistentDataPath().empty());
    DataFolders::SetPersistentDataPath("/tmp/p");
    DataFolders::SetReadOnlyDataPath("/tmp/r");
    EXPECT_EQ(DataFolders::PersistentDataPath(), fs::path("/tmp/p"));
    EXPECT_EQ(DataFolders::ReadOnlyDataPath(), fs::path("/tmp/r"));
    DataFolders::Reset();
}

// Counts the replaces of `path` (the rename of each atomic write of it).
int* CountReplacesOf(const fs::path& path) {
    static int count = 0;
    count = 0;
    AtomicFile::SetBeforeRenameHook([path](const fs::path& target) {
        count += target == path ? 1 : 0;
        return true;
    });
    return &count;
}

// The saves made while a frame runs are written once, when it ends: the file holds every change of
// the frame as soon as Tick returns (a crash from then on loses none of them), and nothing that
// was saved before the frame is lost either. A store that goes inside a frame writes what the
// frame had saved before it goes.
TEST_F(FilePlayerPrefsTest, SavesOfAFrameReachDiskOnceWhenTheFrameEnds) {
    engine::Engine engine;
    auto store = std::make_unique<FilePlayerPrefs>();
    store->Open();
    const fs::path path = store->Path();
    engine::PlayerPrefs::SetInt("before", 1);
    ASSERT_TRUE(engine::PlayerPrefs::Save());
    ASSERT_TRUE(fs::exists(path)) << "outside a frame a save writes at once";
    // Counting starts after the first save, so the write made outside a frame is not included.
    const int* replaces = CountReplacesOf(path);

    // Receives the file as it is while the last phase still runs, when the saves of the update
    // phase must not have reached it yet.
    std::string seenAtEndOfFrame;
    signals::ConnectionGroup hooks;
    hooks += engine.OnPhase(engine::FramePhase::Update).AddListener([](const engine::FrameTime&) {
        engine::PlayerPrefs::SetInt("first", 2);
        EXPECT_TRUE(engine::PlayerPrefs::Save());
        engine::PlayerPrefs::SetString("second", "two");
        EXPECT_TRUE(engine::PlayerPrefs::Save());
    });
    hooks += engine.OnPhase(engine::FramePhase::EndOfFrame).AddListener([&](const engine::FrameTime&) {
        seenAtEndOfFrame = ReadAll(path);
    });
    // Both saves in the update phase return true although nothing is written yet; the write
    // follows once the listeners of the end-of-frame phase have run.
    engine.Tick(0.016f);

    EXPECT_EQ(*replaces, 1) << "two saves in one frame, one write";
    const FilePlayerPrefs::Decoded onDisk = FilePlayerPrefs::Decode(ReadAll(path));
    EXPECT_EQ(onDisk.values.at("before"), engine::PlayerPrefsValue(1));
    EXPECT_EQ(onDisk.values.at("first"), engine::PlayerPrefsValue(2));
    EXPECT_EQ(onDisk.values.at("second"), engine::PlayerPrefsValue(std::string("two")));
    EXPECT_EQ(FilePlayerPrefs::Decode(seenAtEndOfFrame).values.count("first"), 0u)
        << "the write waits for the frame's end";

    // Without this the listeners would save again in the next frame, and the last part would also
    // keep the old ones.
    hooks.DisconnectAll();
    engine.Tick(0.016f);
    EXPECT_EQ(*replaces, 1) << "a frame without saves writes nothing";

    hooks += engine.OnPhase(engine::FramePhase::Update).AddListener([&store](const engine::FrameTime&) {
        engine::PlayerPrefs::SetInt("last", 3);
        engine::PlayerPrefs::Save();
        // Destroys the store while the frame's save is still waiting. It must write then, as no
        // store will be left when the frame ends.
        store.reset();
    });
    engine.Tick(0.016f);
    // Exactly one more write: the store wrote as it went, and the end of the frame did not repeat
    // it.
    EXPECT_EQ(*replaces, 2);
    EXPECT_EQ(FilePlayerPrefs::Decode(ReadAll(path)).values.at("last"), engine::PlayerPrefsValue(3))
        << "the store going inside the frame wrote the frame's save first";
}

}  // namespace file_player_prefs_tests
}  // namespace fd::prefs
