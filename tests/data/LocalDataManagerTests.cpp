/*
 * Runs the local data store through real files in a temporary folder: entries are added in memory,
 * saved to AppData.bin and read back by a second manager, as the next start of the program would.
 * The fixture registers the entry kinds and gives the manager a clock computed from the file's own
 * write time, so a test chooses the file's age without waiting. Around this round trip the tests
 * cover stale files, damaged files, single unreadable entries, an interrupted save, a save with
 * nothing new, lookups by type and clearing. The log is captured and searched because the outcome
 * of a load or save is reported there.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "DataTestSupport.h"
#include "data/localdata/LocalDataEntryTypes.h"
#include "data/localdata/LocalDataManager.h"
#include "data/serialization/ConversionContext.h"
#include "data/serialization/ValueReadersJson.h"
#include "data/settings/BuildSettings.h"
#include "platform/engine/Log.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/prefs/AtomicFile.h"

#include <gtest/gtest.h>

namespace fd {
namespace local_data_manager_tests {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

// A cached answer: expires with the file's age.
class CachedAnswers : public ILocalDataEntry {
public:
    // An etag that is not text, such as the array in the UnreadableRecord row below, makes the
    // read fail, and the manager then leaves out this entry alone.
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "etag", etag);
    }
    void WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const override {
        json = {{"etag", etag}};
    }
    std::string etag;
};

// Adds nothing but a type of its own, registered under its own kind, so that a lookup by exact
// type and one by base class give different results.
class DerivedCachedAnswers final : public CachedAnswers {};

// A purchase waiting for the server's confirmation: survives the age limit.
class PendingPurchase final : public ILocalDataEntry {
public:
    void ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) override {
        ReadMember(json, "order_id", orderId);
        ReadMember(json, "token", token);
    }
    void WriteJson(nlohmann::json& json, JsonWriteContext& /*context*/) const override {
        json = {{"order_id", orderId}, {"token", token}};
    }
    // CachedAnswers does not override this and is dropped from a stale file, so an entry expires
    // by default and one that must outlive the age limit has to say so here.
    bool ExpiresWithCache() const override { return false; }
    std::string orderId;
    std::string token;
};

// Left out of the fixture's registrations on purpose. The empty bodies are enough because AddData
// refuses the entry before anything is read or written.
class NotRegistered final : public ILocalDataEntry {
public:
    void ReadJson(const nlohmann::json&, ConversionContext&) override {}
    void WriteJson(nlohmann::json&, JsonWriteContext&) const override {}
};

class LocalDataManagerTest : public ::testing::Test {
protected:
    // The rename hook is shared by the whole process, so it is cleared both before and after a
    // test. A test that stops early at a failed assertion would otherwise leave its hook to the
    // next one.
    void SetUp() override {
        testing_support::ResetProcessState();
        prefs::AtomicFile::SetBeforeRenameHook(nullptr);
        m_types.Register<CachedAnswers>("cached_answers");
        m_types.Register<DerivedCachedAnswers>("derived_cached_answers");
        m_types.Register<PendingPurchase>("pending_purchase");
        // A test that needs another limit sets it again before Init, because Init is where the
        // file's age is compared with it.
        m_settings.LocalDataValidityHours(24);
    }
    void TearDown() override { prefs::AtomicFile::SetBeforeRenameHook(nullptr); }

    // Gives a wired manager on which Init has not run yet, so the caller can still prepare the
    // file or start a log capture. With age 49h the manager sees a file written exactly 49 hours
    // ago, whatever the real time is.
    std::unique_ptr<LocalDataManager> Make(std::chrono::hours age = 0h) {
        auto manager = std::make_unique<LocalDataManager>();
        manager->jBuildSettings = &m_settings;
        manager->entryTypes = &m_types;
        const fs::path path = m_folder.Path() / "AppData.bin";
        // Path and age are captured by value because the clock is called long after this method
        // has returned. The write time is read anew at each call, so the age counts from the
        // latest save. Without a file the error code is set instead of an exception thrown, and
        // the real time is used.
        manager->SetNow([path, age] {
            std::error_code error;
            const auto written = fs::last_write_time(path, error);
            return error ? LocalDataManager::Clock::now() : written + age;
        });
        return manager;
    }

    // Saves one cached answer and one pending purchase.
    void WriteFile() {
        auto manager = Make();
        manager->Init(m_folder.Path().string(), "AppData.bin");
        auto cached = std::make_shared<CachedAnswers>();
        // The quotes belong to the value, so the round trip also covers characters that JSON has
        // to escape.
        cached->etag = "\"e1\"";
        auto purchase = std::make_shared<PendingPurchase>();
        purchase->orderId = "GPA.1";
        purchase->token = "tok";
        manager->AddData(cached);
        manager->AddData(purchase);
        manager->SaveData();
        // A fatal assertion needs a function returning void and leaves only this helper: the
        // calling test runs on, but is marked as failed.
        ASSERT_TRUE(fs::exists(m_folder.Path() / "AppData.bin"));
    }

    fs::path FilePath() const { return m_folder.Path() / "AppData.bin"; }

    // Looks for a part of a message, so a caller can name just the piece that matters. Only
    // messages logged while the capture exists are seen, so it has to be created before the call
    // under test.
    static bool Logged(const engine::ScopedLogCapture& capture, const std::string& text) {
        for (const std::string& message : capture.Messages()) {
            if (message.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    testing_support::TempFolder m_folder;
    // Managers hold plain pointers to the settings and the kinds. As fixture members these outlive
    // the managers that are local to a test body.
    BuildSettings m_settings;
    LocalDataEntryTypes m_types;
};

// Each context stores the kinds its own binding groups registered: a kind of one context is
// neither written nor read by another's manager.
TEST(LocalDataEntryTypesTest, EachContextStoresOnlyTheKindsRegisteredInIt) {
    ioc::InjectionBinder first;
    ioc::InjectionBinder second;
    LocalDataEntryTypes::Of(first).Register<CachedAnswers>("cached_answers");
    // The second call has to find the table made by the first one, or the kind registered above
    // would be lost.
    EXPECT_EQ(&LocalDataEntryTypes::Of(first), &LocalDataEntryTypes::Of(first)) << "one table per context";

    const CachedAnswers entry;
    EXPECT_EQ(LocalDataEntryTypes::Of(first).KindOf(entry), "cached_answers");
    EXPECT_NE(LocalDataEntryTypes::Of(first).Make("cached_answers"), nullptr);
    // For a kind it does not know the table answers with an empty value, here and in Make. It is
    // AddData that turns this into an exception, as the last check shows.
    EXPECT_EQ(LocalDataEntryTypes::Of(second).KindOf(entry), std::nullopt) << "another context's kind leaked";
    EXPECT_EQ(LocalDataEntryTypes::Of(second).Make("cached_answers"), nullptr);

    // Init is not called: adding an entry needs the table of kinds but no file.
    LocalDataManager manager;
    manager.entryTypes = &LocalDataEntryTypes::Of(first);
    EXPECT_NO_THROW(manager.AddData(std::make_shared<CachedAnswers>()));
    LocalDataManager other;
    other.entryTypes = &LocalDataEntryTypes::Of(second);
    EXPECT_THROW(other.AddData(std::make_shared<CachedAnswers>()), std::invalid_argument);
}

TEST_F(LocalDataManagerTest, NoFileGivesANewEmptyStore) {
    engine::ScopedLogCapture capture;
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    EXPECT_TRUE(manager->Entries().empty());
    // IsLoaded says that the content came from a usable file, so it stays false here although the
    // empty store can be used at once.
    EXPECT_FALSE(manager->IsLoaded());
    EXPECT_TRUE(manager->IsDataNew());
    EXPECT_TRUE(Logged(capture, "Local data file does not exist. Created new empty local data object!"));
}

TEST_F(LocalDataManagerTest, FreshFileRoundTripsEveryEntry) {
    WriteFile();
    // Two hours is within the fixture's limit of 24, so the cached answer is kept as well.
    auto manager = Make(2h);
    manager->Init(m_folder.Path().string(), "AppData.bin");
    EXPECT_TRUE(manager->IsLoaded());
    ASSERT_EQ(manager->Entries().size(), 2u);
    const auto cached = manager->GetData<CachedAnswers>();
    ASSERT_NE(cached, nullptr);
    EXPECT_EQ(cached->etag, "\"e1\"");
    const auto purchase = manager->GetData<PendingPurchase>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->orderId, "GPA.1");
    EXPECT_EQ(purchase->token, "tok");
    EXPECT_TRUE(manager->isContains(*purchase));
    // The local shared pointer keeps the purchase alive after its removal, so it can still be
    // passed to the calls below.
    manager->Remove(*purchase);
    EXPECT_FALSE(manager->isContains(*purchase));
    manager->Remove(*purchase);  // absent: nothing
    EXPECT_EQ(manager->Entries().size(), 1u);

    engine::ScopedLogCapture capture;
    // The file still holds both entries while memory holds one. Had this call read the file again,
    // the count would be back at 2.
    manager->LoadData();
    EXPECT_TRUE(Logged(capture, "Local data has already been loaded!"));
    EXPECT_EQ(manager->Entries().size(), 1u) << "a second load does not replace the root";
}

// One file age against one limit. A file is fresh when its age is not negative and is below the
// limit: 2h of 24 passes, while 2h of 2 is already stale, so the limit itself is excluded.
struct AgeCase {
    const char* name;
    int validityHours;
    std::chrono::hours age;
    bool fresh;
    const char* elapsedText;  // logged when stale
};

// Joins the fixture with a parameter, so the rows can use its helpers and members.
class LocalDataAge : public LocalDataManagerTest, public ::testing::WithParamInterface<AgeCase> {};

TEST_P(LocalDataAge, StaleFilesDropCachedAnswersAndKeepThePendingPurchase) {
    WriteFile();
    // Set after WriteFile and before Init, so the limit of the row applies to the load and not to
    // the preparation.
    m_settings.LocalDataValidityHours(GetParam().validityHours);
    engine::ScopedLogCapture capture;
    auto manager = Make(GetParam().age);
    manager->Init(m_folder.Path().string(), "AppData.bin");
    EXPECT_NE(manager->GetData<PendingPurchase>(), nullptr) << "the pending purchase survives";
    EXPECT_EQ(manager->GetData<CachedAnswers>() != nullptr, GetParam().fresh);
    // A stale file does not count as loaded, even though the purchase was taken from it.
    EXPECT_EQ(manager->IsLoaded(), GetParam().fresh);
    EXPECT_TRUE(fs::exists(FilePath())) << "never deleted by the age test";
    if (!GetParam().fresh) {
        EXPECT_TRUE(
            Logged(capture, std::string("Local data is old! ElapsedTime: ") + GetParam().elapsedText));
    }
}

// The text puts days before a dot: 49h is 2 days and 1 hour, hence 2.01:00:00. A write time in the
// future gives a negative age, which is stale under any limit tested here, so a clock set back
// cannot keep old answers alive.
INSTANTIATE_TEST_SUITE_P(Ages, LocalDataAge,
                         ::testing::Values(AgeCase{"TwoHoursOfTwentyFour", 24, 2h, true, ""},
                                           AgeCase{"TwoHoursOfTwo", 2, 2h, false, "02:00:00"},
                                           AgeCase{"TwoDaysOfTwentyFour", 24, 49h, false, "2.01:00:00"},
                                           AgeCase{"ZeroValidity", 0, 0h, false, "00:00:00"},
                                           AgeCase{"WrittenInTheFutureIsStale", 24, -3h, false, "-03:00:00"},
                                           AgeCase{"FutureWithZeroValidity", 0, -3h, false, "-03:00:00"}),
                         [](const ::testing::TestParamInfo<AgeCase>& row) {
                             // GoogleTest accepts only letters, digits and underscores here and
                             // wants each name once per suite, so the rows are named without
                             // blanks.
                             return std::string(row.param.name);
                         });

// Follows a purchase over two starts. The first finds the file 5 hours old with a limit of 1,
// keeps the purchase alone and saves it. The second reads that file as fresh and finds one entry,
// so the dropped cached answer does not come back.
TEST_F(LocalDataManagerTest, PurchaseKeptFromAStaleFileIsSavedAgain) {
    WriteFile();
    m_settings.LocalDataValidityHours(1);
    auto stale = Make(5h);
    stale->Init(m_folder.Path().string(), "AppData.bin");
    stale->SaveData();
    m_settings.LocalDataValidityHours(24);
    auto next = Make(0h);
    next->Init(m_folder.Path().string(), "AppData.bin");
    ASSERT_EQ(next->Entries().size(), 1u);
    EXPECT_EQ(next->GetData<PendingPurchase>()->token, "tok");
}

struct DamagedCase {
    const char* name;
    std::string content;
};

class LocalDataDamaged : public LocalDataManagerTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(LocalDataDamaged, GivesAnEmptyRootAndALogLine) {
    // The stream is a temporary that closes at the end of this statement, so the bytes are in the
    // file before Init reads it.
    std::ofstream(FilePath(), std::ios::binary) << GetParam().content;
    engine::ScopedLogCapture capture;
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    EXPECT_TRUE(manager->Entries().empty());
    EXPECT_FALSE(manager->IsLoaded());
    bool exception = false;
    for (const engine::LogEntry& entry : capture.Entries()) {
        exception = exception || entry.type == engine::LogType::Exception;
        // The marker stands in the content of two rows. An error text from the parser that quoted
        // its input would carry the token into the log.
        EXPECT_EQ(entry.message.find("tok-SECRET"), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(exception);
    EXPECT_TRUE(fs::exists(FilePath())) << "an empty root does not delete the file";
    // The damage must not block later saves: the store accepts entries and its next save takes the
    // place of the unreadable file.
    manager->AddData(std::make_shared<CachedAnswers>());
    manager->SaveData();
    auto reread = Make();
    reread->Init(m_folder.Path().string(), "AppData.bin");
    EXPECT_EQ(reread->Entries().size(), 1u) << "the next save replaced the damaged file";
}

// An existing file of zero bytes counts as damaged, unlike a missing one. The version has to be
// the number 1: another number, a text or no version at all refuses the whole file. 1e100 is a
// valid JSON number that fits no integer type, so it has to be turned away before any conversion
// to int.
INSTANTIATE_TEST_SUITE_P(
    Files, LocalDataDamaged,
    ::testing::Values(
        DamagedCase{"Garbage", "\x01\x02 not a store tok-SECRET"},
        DamagedCase{
            "Truncated",
            R"({"format":"fd-local-data","version":1,"entries":[{"kind":"pending_purchase","data":{"token":"tok-SECRET)"},
        DamagedCase{"Empty", ""},
        DamagedCase{"OtherVersion", R"({"format":"fd-local-data","version":9,"entries":[]})"},
        DamagedCase{"HugeVersion", R"({"format":"fd-local-data","version":1e100,"entries":[]})"},
        DamagedCase{"VersionAsText", R"({"format":"fd-local-data","version":"1","entries":[]})"},
        DamagedCase{"NoVersion", R"({"format":"fd-local-data","entries":[]})"},
        DamagedCase{"EntriesNotAList", R"({"format":"fd-local-data","version":1,"entries":{"kind":"x"}})"}),
    [](const ::testing::TestParamInfo<DamagedCase>& row) { return std::string(row.param.name); });

// One entry this build cannot read sits beside a pending purchase: it alone is skipped, with a
// warning that names its kind and nothing of its content.
struct SkippedEntryCase {
    const char* name;
    std::string entry;    // the JSON of the entry written before the purchase
    const char* warning;  // expected in the log
};

class LocalDataSkippedEntry : public LocalDataManagerTest,
                              public ::testing::WithParamInterface<SkippedEntryCase> {};

TEST_P(LocalDataSkippedEntry, LeavesItOutAndKeepsThePendingPurchase) {
    // The row's entry stands before the purchase, so the purchase is found only if reading goes on
    // after the entry that failed.
    std::ofstream(FilePath(), std::ios::binary)
        << R"({"format":"fd-local-data","version":1,"entries":[)" + GetParam().entry +
               R"(,{"kind":"pending_purchase","data":{"order_id":"GPA.7","token":"tok-7"}}]})";
    engine::ScopedLogCapture capture;
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    // Unlike a damaged file, a file with one bad entry still counts as loaded.
    EXPECT_TRUE(manager->IsLoaded());
    ASSERT_EQ(manager->Entries().size(), 1u);
    const auto purchase = manager->GetData<PendingPurchase>();
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(purchase->orderId, "GPA.7");
    EXPECT_EQ(purchase->token, "tok-7");
    EXPECT_TRUE(Logged(capture, GetParam().warning)) << GetParam().warning;
    bool warned = false;
    for (const engine::LogEntry& entry : capture.Entries()) {
        warned = warned || entry.type == engine::LogType::Warning;
        // A skipped entry is a warning; the exception type is kept for a file that is unusable as
        // a whole. Neither the skipped content nor the token of the purchase that was read may
        // appear in any message.
        EXPECT_NE(entry.type, engine::LogType::Exception) << entry.message;
        EXPECT_EQ(entry.message.find("SECRET"), std::string::npos) << entry.message;
        EXPECT_EQ(entry.message.find("tok-7"), std::string::npos) << entry.message;
    }
    EXPECT_TRUE(warned);

    // Saving after a partial load must still carry the purchase over to the next start.
    manager->SaveData();
    auto reread = Make();
    reread->Init(m_folder.Path().string(), "AppData.bin");
    ASSERT_EQ(reread->Entries().size(), 1u);
    EXPECT_EQ(reread->GetData<PendingPurchase>()->token, "tok-7");
}

// A missing text kind, missing data and an element that is no object share one message. The kind
// is the only part of an entry that is logged, and its unprintable characters become question
// marks: the control character in a, U+0001, b is shown as a?b.
INSTANTIATE_TEST_SUITE_P(
    Entries, LocalDataSkippedEntry,
    ::testing::Values(
        SkippedEntryCase{"NewerBuildsKind", R"({"kind":"season_pass_v2","data":{"secret":"SECRET"}})",
                         "Local data entry of the unknown kind 'season_pass_v2' skipped"},
        SkippedEntryCase{"UnreadableRecord", R"({"kind":"cached_answers","data":{"etag":["SECRET"]}})",
                         "Local data entry of the kind 'cached_answers' could not be read and was skipped"},
        SkippedEntryCase{"KindNotText", R"({"kind":7,"data":{}})",
                         "Local data entry without a kind and its data skipped"},
        SkippedEntryCase{"NoData", R"({"kind":"cached_answers"})",
                         "Local data entry without a kind and its data skipped"},
        SkippedEntryCase{"NotAnObject", R"("SECRET")",
                         "Local data entry without a kind and its data skipped"},
        SkippedEntryCase{"UnprintableKind", "{\"kind\":\"a\\u0001b\",\"data\":{}}",
                         "Local data entry of the unknown kind 'a?b' skipped"}),
    [](const ::testing::TestParamInfo<SkippedEntryCase>& row) { return std::string(row.param.name); });

TEST_F(LocalDataManagerTest, CrashBetweenWriteAndRenameLeavesThePreviousFile) {
    WriteFile();
    const std::string before = prefs::AtomicFile::Read(FilePath()).value();
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    manager->AddData(std::make_shared<CachedAnswers>());
    // Returning false stops the save after the new content is written and before it takes the
    // file's name, which is the state a crash at that moment would leave.
    prefs::AtomicFile::SetBeforeRenameHook([](const fs::path&) { return false; });
    engine::ScopedLogCapture capture;
    manager->SaveData();
    // Compares the bytes, so even a partial change of the old file would be noticed.
    EXPECT_EQ(prefs::AtomicFile::Read(FilePath()).value(), before);
    EXPECT_FALSE(Logged(capture, "Local data saved successfully"));
    // Two entries came from the file and one was added. Two of them are CachedAnswers, so the
    // store does not merge entries of the same type.
    EXPECT_EQ(manager->Entries().size(), 3u) << "memory unchanged";
    prefs::AtomicFile::SetBeforeRenameHook(nullptr);
    auto reread = Make();
    reread->Init(m_folder.Path().string(), "AppData.bin");
    EXPECT_EQ(reread->Entries().size(), 2u);
}

// A save of the entries the file already holds writes nothing but moves the file's time on, so
// the cached answers' age still counts from the last save; a save of other entries, or of the same
// ones over a file changed since, writes it.
TEST_F(LocalDataManagerTest, SavingWhatTheFileHoldsOnlyMovesItsTime) {
    struct Case {
        const char* name;
        // Runs between the two saves and changes the file without the manager's knowledge, or
        // leaves it alone.
        std::function<void(const fs::path& path)> meanwhile;
        bool addsEntry;
        bool writes;
    };
    // The blank appended in the last row does not change what the JSON means, yet the file no
    // longer is what the manager saved, so it has to be written again.
    const std::vector<Case> cases{
        {"nothing changed", [](const fs::path&) {}, false, false},
        {"an entry added", [](const fs::path&) {}, true, true},
        {"the file removed", [](const fs::path& path) { fs::remove(path); }, false, true},
        {"the file edited", [](const fs::path& path) { std::ofstream(path, std::ios::app) << " "; }, false,
         true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one folder, so the file of the case before would otherwise be loaded by
        // Init.
        fs::remove(FilePath());
        auto manager = std::make_unique<LocalDataManager>();
        manager->jBuildSettings = &m_settings;
        manager->entryTypes = &m_types;
        // The clock is moved by hand here, which Make does not allow. It starts 10 hours back and
        // goes on by 5, so a file time equal to it can only come from the manager's clock and not
        // from the file system's.
        auto now = fs::file_time_type::clock::now() - 10h;
        manager->SetNow([&now] { return now; });
        manager->Init(m_folder.Path().string(), "AppData.bin");
        auto cached = std::make_shared<CachedAnswers>();
        cached->etag = "\"e1\"";
        manager->AddData(cached);
        manager->SaveData();
        ASSERT_TRUE(fs::exists(FilePath()));
        test.meanwhile(FilePath());
        if (test.addsEntry) {
            manager->AddData(std::make_shared<PendingPurchase>());
        }

        int writes = 0;
        // The hook serves as a counter: it runs once for each file about to be renamed into place,
        // and true lets the rename go ahead. It is installed after the first save, so only the
        // second one is counted.
        prefs::AtomicFile::SetBeforeRenameHook([&writes](const fs::path&) {
            ++writes;
            return true;
        });
        now += 5h;
        engine::ScopedLogCapture capture;
        manager->SaveData();
        prefs::AtomicFile::SetBeforeRenameHook(nullptr);
        EXPECT_EQ(writes, test.writes ? 1 : 0);
        // The success line is logged in either case, so it does not tell whether the file was
        // written.
        EXPECT_TRUE(Logged(capture, "Local data saved successfully"));
        if (!test.writes) {
            EXPECT_EQ(fs::last_write_time(FilePath()), now) << "the time moves on as a write's would";
        }
        // The next start reads what was saved, fresh within the validity hours from that save.
        auto reread = Make(10h);
        reread->Init(m_folder.Path().string(), "AppData.bin");
        EXPECT_TRUE(reread->IsLoaded());
        EXPECT_EQ(reread->Entries().size(), test.addsEntry ? 2u : 1u);
    }
}

// GetData wants the exact type and finds no CachedAnswers when only the derived entry is stored.
// GetDataArray accepts derived types too and returns that entry.
TEST_F(LocalDataManagerTest, ExactAndDerivedTypeLookups) {
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    manager->AddData(std::make_shared<DerivedCachedAnswers>());
    EXPECT_EQ(manager->GetData<CachedAnswers>(), nullptr);
    EXPECT_EQ(manager->GetDataArray<CachedAnswers>().size(), 1u);
    EXPECT_EQ(manager->GetDataArray<PendingPurchase>().size(), 0u);
}

TEST_F(LocalDataManagerTest, NonSerializableEntryIsAProgrammingError) {
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    try {
        // The refusal comes when the entry is added and not at the next save, so the error points
        // at the caller that brought it in, and the store stays empty.
        manager->AddData(std::make_shared<NotRegistered>());
        FAIL() << "expected an error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "The object is not serializable");
    }
    EXPECT_THROW(manager->AddData(nullptr), std::invalid_argument);
    EXPECT_TRUE(manager->Entries().empty());
    LocalDataManager uninitialised;
    // Loading before Init throws, whereas SaveData in the same state only logs, as a later test
    // shows.
    EXPECT_THROW(uninitialised.LoadData(), std::logic_error);
}

// Goes through three states: nothing stored, an entry in memory without a file, and an entry that
// has been saved. Only the last one has a file to delete, but memory is emptied in both cases that
// hold an entry.
TEST_F(LocalDataManagerTest, ClearData) {
    auto manager = Make();
    manager->Init(m_folder.Path().string(), "AppData.bin");
    {
        // Each block has a capture of its own, so a message of one call cannot satisfy the checks
        // of the next.
        engine::ScopedLogCapture capture;
        manager->ClearData();
        EXPECT_TRUE(Logged(capture, "Local data is empty. No need to clear."));
    }
    manager->AddData(std::make_shared<CachedAnswers>());
    {
        engine::ScopedLogCapture capture;
        manager->ClearData();
        EXPECT_TRUE(Logged(capture, "Local data file does not exist at: " + FilePath().string()));
        EXPECT_TRUE(Logged(capture, "Created new empty local data object!"));
    }
    EXPECT_TRUE(manager->IsDataNew());
    manager->AddData(std::make_shared<CachedAnswers>());
    manager->SaveData();
    ASSERT_TRUE(fs::exists(FilePath()));
    manager->ClearData();
    EXPECT_FALSE(fs::exists(FilePath()));
    EXPECT_TRUE(manager->Entries().empty());
}

TEST_F(LocalDataManagerTest, SaveWithoutPathOrNameIsLoggedAndDoesNothing) {
    // No settings, kinds or path are set, so the save has to stop at the path check before it
    // needs any of them.
    LocalDataManager manager;
    engine::ScopedLogCapture capture;
    manager.SaveData();
    EXPECT_TRUE(Logged(capture, "File path is null or empty "));
}

struct ElapsedCase {
    const char* name;
    std::chrono::nanoseconds elapsed;
    const char* text;
};

class ElapsedText : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedText, FormatsLikeATimeSpan) {
    EXPECT_EQ(LocalDataManager::FormatElapsed(GetParam().elapsed), GetParam().text);
}

// Days appear only when there are any, and the fraction only when it is not zero. The fraction has
// seven digits, in steps of 100 ns: 500 ms gives .5000000, and 250 ns gives .0000002 with the
// remaining 50 ns dropped. A negative span is written as its positive form with a minus in front.
INSTANTIATE_TEST_SUITE_P(Values, ElapsedText,
                         ::testing::Values(ElapsedCase{"Zero", 0ns, "00:00:00"},
                                           ElapsedCase{"Hms", 3h + 4min + 5s, "03:04:05"},
                                           ElapsedCase{"Days", 49h, "2.01:00:00"},
                                           ElapsedCase{"Fraction", 1s + 500ms, "00:00:01.5000000"},
                                           ElapsedCase{"Negative", -(2h + 250ns), "-02:00:00.0000002"}),
                         [](const ::testing::TestParamInfo<ElapsedCase>& row) {
                             return std::string(row.param.name);
                         });

}  // namespace local_data_manager_tests
}  // namespace fd
