/*
 * Checks the game's preferences on top of the process-wide engine store: which keys they use, when
 * a change reaches storage, how objects and identifiers are read back, and what the log may show
 * of them. The fixture puts a counter in place of real storage, so a test can tell a change in
 * memory from a save. Because the engine store outlives a single test, it is emptied before and
 * after each one. The tests of signals and of overlong identifiers start the whole game context,
 * since they concern the store as the context sets it up.
 */
#include <string>

#include "DataTestSupport.h"
#include "app/root/FarrowdaleGameContext.h"
#include "core/clock/SignalOnApplicationPause.h"
#include "data/prefs/GamePrefs.h"
#include "data/prefs/SecretMask.h"
#include "data/prefs/StoredIdentifier.h"
#include "data/settings/ToggleSettings.h"
#include "data/signals/SignalOnApplicationQuit.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/prefs/FilePlayerPrefs.h"
#include "support/GameContext.h"

#include <gtest/gtest.h>

namespace fd {
namespace game_prefs_tests {

// Counts the saves that reach storage.
class CountingPersistence final : public engine::IPlayerPrefsPersistence {
public:
    // Returning true reports the write as done. The copy in last lets a test look at what was
    // saved, apart from what the store holds in memory.
    bool Write(const engine::PlayerPrefsMap& values) override {
        ++writes;
        last = values;
        return true;
    }
    int writes = 0;
    engine::PlayerPrefsMap last;
};

class GamePrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        testing_support::ResetProcessState();
        // Installed after the reset, since the reset takes out whatever persistence is in place.
        // The other order would leave the test with no counter.
        engine::PlayerPrefs::InstallPersistence(&m_storage);
    }
    // Runs before the fixture's members are destroyed, so the engine store lets go of the pointer
    // to m_storage while that object still exists.
    void TearDown() override { testing_support::ResetProcessState(); }

    CountingPersistence m_storage;
    GamePrefs m_prefs;
};

TEST_F(GamePrefsTest, ScopedKeysFollowTheCurrentDeviceId) {
    m_prefs.SetBool("authorize_with_reward", true);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey(".authorize_with_reward"))
        << "no device id: key begins with the stop";
    EXPECT_TRUE(m_prefs.GetBool("authorize_with_reward"));

    m_prefs.DeviceId("abc");
    EXPECT_FALSE(m_prefs.GetBool("authorize_with_reward")) << "another device id reads another set of keys";
    EXPECT_FALSE(m_prefs.HasKey("authorize_with_reward"));
    m_prefs.SetInt("x", 7);
    // A scoped key is the device id, a stop and the name: with the id abc, x is stored as abc.x.
    // Reading the engine store directly shows the full key.
    EXPECT_EQ(engine::PlayerPrefs::GetInt("abc.x"), 7);
    EXPECT_TRUE(m_prefs.GetBool("x")) << "any non-zero int reads as true";
    // 1.5 has an exact binary form, so the plain equality check below holds without a tolerance.
    m_prefs.SetFloat("f", 1.5f);
    m_prefs.SetString("s", "text");
    EXPECT_EQ(m_prefs.GetFloat("f"), 1.5f);
    EXPECT_EQ(m_prefs.GetString("s"), "text");
    // A missing key is no error: it reads as empty text or as zero.
    EXPECT_EQ(m_prefs.GetString("missing"), "");
    EXPECT_EQ(m_prefs.GetInt("missing"), 0);
    EXPECT_EQ(m_prefs.GetFloat("missing"), 0.0f);
}

TEST_F(GamePrefsTest, PropertySettersSaveAtOnceScopedSettersDoNot) {
    m_prefs.SetBool("flag", true);
    m_prefs.SetObject("PlayerGameSettings", ToggleSettings{});
    // The scoped setter and SetObject have changed memory only; a caller who needs them on disk
    // has to save.
    EXPECT_EQ(m_storage.writes, 0);

    m_prefs.DeviceId("d");
    m_prefs.PlayGamesPlatformUserId("pg");
    m_prefs.PlayGamesPlatformDisconnected("Disconnected");
    m_prefs.PlayerLevel(12);
    m_prefs.TimeOffset(-30);
    m_prefs.ObstacleDisabled(true);
    // One write for each of the six property setters above, with none held back or merged.
    EXPECT_EQ(m_storage.writes, 6);
    EXPECT_EQ(m_prefs.DeviceId(), "d");
    EXPECT_EQ(m_prefs.PlayGamesPlatformUserId(), "pg");
    EXPECT_EQ(m_prefs.PlayGamesPlatformDisconnected(), "Disconnected");
    EXPECT_EQ(m_prefs.PlayerLevel(), 12);
    EXPECT_EQ(m_prefs.TimeOffset(), -30);
    EXPECT_TRUE(m_prefs.ObstacleDisabled());
    // Written past GamePrefs under the bare key, with no device id in front although one is set.
    // The property still sees it, so it is not scoped, and 5 reads as true like 1.
    engine::PlayerPrefs::SetInt("obstacle_disabled", 5);
    EXPECT_TRUE(m_prefs.ObstacleDisabled());
}

TEST_F(GamePrefsTest, DeleteAllClearsEveryOwnersKeysWithoutSaving) {
    m_prefs.DeviceId("abc");
    m_prefs.SetBool("flag", true);
    engine::PlayerPrefs::SetString("custom_server_obj", "{}");
    // Setting the device id has already saved once, so the count is noted here and compared later
    // instead of being expected to be 0.
    const int writes = m_storage.writes;
    m_prefs.DeleteAll();
    EXPECT_TRUE(engine::PlayerPrefs::Snapshot().empty());
    EXPECT_EQ(m_storage.writes, writes);
    // The maintenance flow: device id back first, then the scoped flag.
    m_prefs.DeviceId("abc");
    // DeleteAll has removed the device id too. Without setting it again first, this flag would
    // land under ".authorize_with_reward", where a read with the id abc does not look.
    m_prefs.SetBool("authorize_with_reward", true);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("abc.authorize_with_reward"));
}

TEST_F(GamePrefsTest, SavesOnQuitAndOnPauseButNotOnResume) {
    // The preference store as the game's context binds it, with its quit and pause signals.
    FarrowdaleGameContext context;
    auto& binder = testing::StartGameContext(context).GetInjectionBinder();
    // The result is not used; the call has the binder provide the store before any signal is sent.
    binder.GetInstance<IGamePrefs>();
    // The argument tells pause from resume: false is a resume and must not save, true is a pause
    // and saves once. Quitting then adds the second write.
    binder.GetInstance<SignalOnApplicationPause>()->Dispatch(false);
    EXPECT_EQ(m_storage.writes, 0);
    binder.GetInstance<SignalOnApplicationPause>()->Dispatch(true);
    EXPECT_EQ(m_storage.writes, 1);
    binder.GetInstance<SignalOnApplicationQuit>()->Dispatch();
    EXPECT_EQ(m_storage.writes, 2);
}

// An identifier from outside that the preferences keep and that goes back in a request.
struct StoredIdentifier {
    const char* key;
    const char* what;  // as the warning names it
    // A pointer to a member function of the interface, so that one test body can read either
    // identifier.
    std::string (IGamePrefs::*read)() const;
};

const StoredIdentifier kDeviceId{GamePrefs::kDeviceIdKey, "device id", &IGamePrefs::DeviceId};
const StoredIdentifier kPlayGamesId{GamePrefs::kPlayGamesPlatformIdKey, "Play Games player id",
                                    &IGamePrefs::PlayGamesPlatformUserId};

struct StoredDeviceIdCase {
    const char* name;
    StoredIdentifier identifier;
    std::size_t length;  // of the identifier stored by an earlier build (0: none)
    bool kept;
};

// Joins the fixture's counting storage and resets with the rows of the table.
class StoredDeviceIds : public GamePrefsTest, public ::testing::WithParamInterface<StoredDeviceIdCase> {};

// A device id or Play Games player id that no request can carry, stored by a build that took any
// length from outside, is dropped when the context first makes the store (the next login then
// makes a new account, or goes without a Play Games id), with one warning that gives its length and
// not the id; one that fits is kept as it is, unlogged.
TEST_P(StoredDeviceIds, OneLongerThanARequestCarriesIsDroppedWhenTheStoreIsMade) {
    const StoredDeviceIdCase& row = GetParam();
    const std::string id(row.length, 'd');
    if (row.length > 0) {
        engine::PlayerPrefs::SetString(row.identifier.key, id);
    }
    // Starts after the id has been put in the store, so it covers the two context starts below.
    engine::ScopedLogCapture capture;
    for (int start = 0; start < 2; ++start) {  // a reload makes the store again: one warning in all
        // The context ends with each pass of the loop, while the engine store lives on. The second
        // pass therefore makes a new store object over what the first one left behind.
        FarrowdaleGameContext context;
        const auto prefs = testing::StartGameContext(context).GetInjectionBinder().GetInstance<IGamePrefs>();
        // For the row of length 0 the id is empty text, which is also what a missing key reads as.
        EXPECT_EQ(((*prefs).*(row.identifier.read))(), row.kept ? id : "");
    }
    // The length matters here because the row without an id counts as kept, although no key was
    // ever written for it.
    EXPECT_EQ(engine::PlayerPrefs::HasKey(row.identifier.key), row.kept && row.length > 0);
    std::size_t warnings = 0;
    for (const engine::LogEntry& entry : capture.Entries()) {
        // The id consists of the letter d alone, so a search for three of them also finds a
        // shortened piece of it in a log line.
        EXPECT_EQ(entry.message.find("ddd"), std::string::npos) << entry.message;
        if (entry.message.find("The stored " + std::string(row.identifier.what) + " is " +
                               std::to_string(row.length) + " characters long") != std::string::npos) {
            ++warnings;
            EXPECT_EQ(entry.type, engine::LogType::Warning);
        }
    }
    EXPECT_EQ(warnings, row.kept ? 0u : 1u);
    // One write for two starts: the first start drops the id and saves, the second finds nothing
    // left to drop. An id that is kept causes no write at all.
    EXPECT_EQ(m_storage.writes, row.kept ? 0 : 1) << "the dropped id is gone from storage too";
    if (!row.kept) {
        EXPECT_FALSE(m_storage.last.contains(row.identifier.key));
    }
}

// The rows at the limit and one past it follow kMaxStoredIdentifierChars when it changes. The rows
// of 5000 are fixed, and expect to be dropped only as long as the limit stays below that.
INSTANTIATE_TEST_SUITE_P(
    Lengths, StoredDeviceIds,
    ::testing::Values(
        StoredDeviceIdCase{"None", kDeviceId, 0, true}, StoredDeviceIdCase{"One", kDeviceId, 1, true},
        StoredDeviceIdCase{"TheLongestThatFits", kDeviceId, kMaxStoredIdentifierChars, true},
        StoredDeviceIdCase{"OneTooMany", kDeviceId, kMaxStoredIdentifierChars + 1, false},
        StoredDeviceIdCase{"FiveThousand", kDeviceId, 5000, false},
        StoredDeviceIdCase{"PlayGamesIdThatFits", kPlayGamesId, kMaxStoredIdentifierChars, true},
        StoredDeviceIdCase{"PlayGamesIdOneTooMany", kPlayGamesId, kMaxStoredIdentifierChars + 1, false},
        StoredDeviceIdCase{"PlayGamesIdFiveThousand", kPlayGamesId, 5000, false}),
    [](const ::testing::TestParamInfo<StoredDeviceIdCase>& row) { return std::string(row.param.name); });

// Both a missing object and an unreadable one give the defaults; logsError is what tells the two
// apart.
struct ObjectCase {
    const char* name;
    std::optional<std::string> stored;  // none: key missing
    ToggleSettings expected;
    bool logsError;
};

class GamePrefsObjects : public GamePrefsTest, public ::testing::WithParamInterface<ObjectCase> {};

TEST_P(GamePrefsObjects, ReadAsTheStoredObjectOrTheDefaults) {
    if (GetParam().stored) {
        engine::PlayerPrefs::SetString("PlayerGameSettings", *GetParam().stored);
    }
    engine::ScopedLogCapture capture;
    const ToggleSettings read = m_prefs.GetObject<ToggleSettings>("PlayerGameSettings");
    EXPECT_EQ(read, GetParam().expected);
    bool sawError = false;
    bool sawLoaded = false;
    for (const engine::LogEntry& entry : capture.Entries()) {
        sawError = sawError || entry.type == engine::LogType::Error;
        sawLoaded =
            sawLoaded || entry.message.find("Loaded PlayerGameSettings with value ") != std::string::npos;
    }
    EXPECT_EQ(sawError, GetParam().logsError);
    // Expected for every row: the line is written even when the value handed back is the defaults.
    EXPECT_TRUE(sawLoaded);
}

// The defaults with only the music switch set to false, which is what the Stored and LenientBool
// rows must read as.
ToggleSettings Muted() {
    ToggleSettings settings;
    settings.IsMusicEnabled = false;
    return settings;
}

// A missing key, empty text and a JSON null quietly give the defaults. Broken JSON, a list and a
// member of the wrong kind give them too, but with an error in the log. The text "0" is accepted
// as false for a switch.
INSTANTIATE_TEST_SUITE_P(
    StoredTexts, GamePrefsObjects,
    ::testing::Values(ObjectCase{"Missing", std::nullopt, ToggleSettings{}, false},
                      ObjectCase{"Empty", std::string(), ToggleSettings{}, false},
                      ObjectCase{"JsonNull", std::string("null"), ToggleSettings{}, false},
                      ObjectCase{"Stored", std::string(R"({"IsMusicEnabled":false})"), Muted(), false},
                      ObjectCase{"LenientBool", std::string(R"({"IsMusicEnabled":"0"})"), Muted(), false},
                      ObjectCase{"NotJson", std::string("{broken"), ToggleSettings{}, true},
                      ObjectCase{"NotAnObject", std::string("[1,2]"), ToggleSettings{}, true},
                      ObjectCase{"WrongMemberType", std::string(R"({"IsMusicEnabled":{}})"), ToggleSettings{},
                                 true}),
    [](const ::testing::TestParamInfo<ObjectCase>& row) { return std::string(row.param.name); });

TEST_F(GamePrefsTest, SetObjectWritesTheGlobalKeyAndLogsIt) {
    m_prefs.DeviceId("abc");
    engine::ScopedLogCapture capture;
    m_prefs.SetObject("PlayerGameSettings", Muted());
    // Objects ignore the device id: with abc set, a scoped setter would have used the key that is
    // checked here, while SetObject uses the bare name.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("abc.PlayerGameSettings"));
    EXPECT_EQ(m_prefs.GetObject<ToggleSettings>("PlayerGameSettings"), Muted());
    ASSERT_FALSE(capture.Messages().empty());
    EXPECT_NE(capture.Messages()[0].find("Saved PlayerGameSettings with value {"), std::string::npos);
    EXPECT_NE(capture.Messages()[0].find(" to PlayerPrefs"), std::string::npos);
}

struct MaskCase {
    const char* name;
    const char* key;
    const char* text;
    const char* secret;  // must not appear
    const char* kept;    // must appear
};

// ForLog gets the key along with the text, because the key alone can be reason enough to hide a
// value.
class SecretMasking : public ::testing::TestWithParam<MaskCase> {};

TEST_P(SecretMasking, KeepsSecretsOutOfLogLines) {
    const std::string logged = SecretMask::ForLog(GetParam().key, GetParam().text);
    EXPECT_EQ(logged.find(GetParam().secret), std::string::npos) << logged;
    EXPECT_NE(logged.find(GetParam().kept), std::string::npos) << logged;
}

// Secret members are hidden at any depth tried here while their neighbours stay readable, and
// names are told apart closely: orderId is hidden, order_id is not. A secret key hides the whole
// value. Text that is not JSON has no members to pick from, so only its length is shown:
// token=S3CR3T gives "12 characters".
INSTANTIATE_TEST_SUITE_P(
    Texts, SecretMasking,
    ::testing::Values(MaskCase{"AccessToken", "city", R"({"access_token":"S3CR3T","city_id":5})", "S3CR3T",
                               "city_id"},
                      MaskCase{"NestedPurchaseToken", "x", R"({"a":[{"purchaseToken":"S3CR3T"}],"b":1})",
                               "S3CR3T", R"("b":1)"},
                      MaskCase{"SecretKeyHidesWholeValue", "firebase_msg", "S3CR3T", "S3CR3T", "***"},
                      MaskCase{"StoreOrderIdButNotDeskOrderId", "x",
                               R"({"orderId":"GPA.S3CR3T","order_id":77})", "S3CR3T", R"("order_id":77)"},
                      MaskCase{"NotJsonShowsOnlyLength", "x", "token=S3CR3T", "S3CR3T", "12 characters"}),
    [](const ::testing::TestParamInfo<MaskCase>& row) { return std::string(row.param.name); });

TEST_F(GamePrefsTest, StoredSecretsNeverReachTheLog) {
    // The closing brace is left out, so the read below fails and the error path, which might quote
    // the text, is covered as well.
    engine::PlayerPrefs::SetString("Tokens", R"({"access_token":"S3CR3T")");
    engine::ScopedLogCapture capture;
    m_prefs.GetObject<ToggleSettings>("Tokens");
    m_prefs.SetObject("Tokens", ToggleSettings{});
    for (const std::string& message : capture.Messages()) {
        EXPECT_EQ(message.find("S3CR3T"), std::string::npos) << message;
    }
}

TEST_F(GamePrefsTest, StoreReopenedFromDiskReadsBackEveryKindOfValue) {
    // Declared before the objects that use the folder, so it is destroyed after them and removes
    // the files last.
    testing_support::TempFolder folder;
    {
        // The inner block ends this object before the same file is opened a second time.
        prefs::FilePlayerPrefs disk(folder.Path() / "prefs.json");
        disk.Open();
        m_prefs.DeviceId("dev");  // saves
        m_prefs.SetBool("b", true);
        m_prefs.SetInt("i", -4);
        m_prefs.SetFloat("f", 2.25f);
        m_prefs.SetString("s", "v");
        m_prefs.SetObject("PlayerGameSettings", Muted());
        // The scoped setters and SetObject do not save by themselves, so without this call the
        // file would hold only what the DeviceId setter wrote.
        m_prefs.Save();
    }
    // Memory is emptied so that the values read below can have come only from the file.
    engine::PlayerPrefs::DeleteAll();
    prefs::FilePlayerPrefs reopened(folder.Path() / "prefs.json");
    reopened.Open();
    EXPECT_EQ(m_prefs.DeviceId(), "dev");
    EXPECT_TRUE(m_prefs.GetBool("b"));
    EXPECT_EQ(m_prefs.GetInt("i"), -4);
    EXPECT_EQ(m_prefs.GetFloat("f"), 2.25f);
    EXPECT_EQ(m_prefs.GetString("s"), "v");
    EXPECT_EQ(m_prefs.GetObject<ToggleSettings>("PlayerGameSettings"), Muted());
    // Puts the fixture's storage back before reopened goes out of scope at the end of the test.
    engine::PlayerPrefs::InstallPersistence(&m_storage);
}

}  // namespace game_prefs_tests
}  // namespace fd
