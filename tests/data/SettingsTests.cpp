/*
 * Runs the settings classes with real preferences code, recording doubles and small hand-written
 * JSON files, and checks exact values, call orders and write counts. The game settings fixture
 * builds a service, wires its dependencies by pointer and starts it, and the tests then read the
 * doubles' logs and the stored record. Server settings go straight through the static PlayerPrefs,
 * whose state is shared by the whole process and is therefore reset around the tests that use it.
 * The asset tests set fields by hand or load them from a temporary folder, then check what
 * conversion, Init or a lookup derives from them.
 */
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "DataTestSupport.h"
#include "core/sound/ISoundManager.h"
#include "data/prefs/GamePrefs.h"
#include "data/settings/BuildSettingsAsset.h"
#include "data/settings/CityMapSettings.h"
#include "data/settings/GameSettings.h"
#include "data/settings/NetworkSettingsJson.h"
#include "data/settings/ServerPlayerSettings.h"
#include "data/settings/SettingsAssetsJson.h"
#include "platform/assets/SettingsAssetStoreJson.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/PlayerPrefs.h"

#include <gtest/gtest.h>

namespace fd {
namespace settings_tests {

// Only channel switching is logged. The play methods return null and the stop methods do nothing,
// so a test that compares the log sees just the on and off switches the settings applied.
class RecordingSound final : public ISoundManager {
public:
    SoundSource* Play(const std::string&, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    SoundSource* Play(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    SoundSource* PlaySolo(SfxSoundTypes, SoundChannel, bool, FinishedCallback) override { return nullptr; }
    void StopChannel(SoundChannel) override {}
    void Stop(SfxSoundTypes, SoundChannel) override {}
    void Stop(const std::string&, SoundChannel) override {}
    void StopSolo(SfxSoundTypes, SoundChannel) override {}
    void PlayPlaylist(const std::string&, bool) override {}
    void StopPlaylist() override {}
    // Each call becomes one text, so Music switched off gives "music off". A channel other than
    // Music is logged as "fx".
    void SetChannelActive(bool isOn, SoundChannel channel) override {
        calls.push_back(std::string(channel == SoundChannel::Music ? "music" : "fx") +
                        (isOn ? " on" : " off"));
    }
    std::vector<std::string> calls;
};

// Keeps the calls in order and with repeats, so comparing the whole list also fails on a second
// pause or resume that was not expected.
class RecordingNotifications final : public INotificationSwitch {
public:
    void PauseNotifications() override { calls.push_back("pause"); }
    void ResumeNotifications() override { calls.push_back("resume"); }
    std::vector<std::string> calls;
};

// Reports success and throws the map away. What a test reads back therefore cannot come from here,
// only from the preferences held in memory.
class CountingPersistence final : public engine::IPlayerPrefsPersistence {
public:
    bool Write(const engine::PlayerPrefsMap&) override {
        ++writes;
        return true;
    }
    // Runs on through a whole test, including a second Make. googletest creates a new fixture
    // object for each test, so it starts at zero there.
    int writes = 0;
};

class GameSettingsTest : public ::testing::Test {
protected:
    // The reset goes first, so nothing left by an earlier test is found as a stored record. The
    // persistence is a member of this fixture, and TearDown runs before members are destroyed, so
    // the closing reset still finds it alive.
    void SetUp() override {
        testing_support::ResetProcessState();
        engine::PlayerPrefs::InstallPersistence(&m_storage);
    }
    void TearDown() override { testing_support::ResetProcessState(); }

    // A second call stands for a restart: the old service is destroyed while the preferences and
    // the doubles' logs stay. A reference from an earlier call dangles from then on. Passing
    // nullopt makes the service take the memory size from the engine's application.
    GameSettings& Make(std::optional<int> memory = 4000) {
        m_settings = std::make_unique<GameSettings>(memory);
        m_settings->jApplication = &m_engine.App();
        m_settings->jGamePrefs = &m_prefs;
        m_settings->jSoundManager = &m_sound;
        m_settings->jNotificationService = &m_notifications;
        // Has to follow the four assignments, because starting the service loads the record and
        // calls the sound and notification doubles through those pointers.
        m_settings->PostConstruct();
        return *m_settings;
    }
    // Reads the record through the preferences and not through the service, so a setter that
    // changed only the service's own state would be noticed.
    ToggleSettings Stored() { return m_prefs.GetObject<ToggleSettings>(GameSettings::kGameSettingsKey); }

    engine::Engine m_engine;
    CountingPersistence m_storage;
    GamePrefs m_prefs;
    RecordingSound m_sound;
    RecordingNotifications m_notifications;
    // Declared last so that it is destroyed first, while the objects its raw pointers refer to
    // still exist.
    std::unique_ptr<GameSettings> m_settings;
};

TEST_F(GameSettingsTest, FirstStartAppliesDefaultsWithoutWritingTheKey) {
    GameSettings& settings = Make();
    EXPECT_TRUE(settings.IsMusicEnabled());
    EXPECT_TRUE(settings.IsEffectsEnabled());
    EXPECT_TRUE(settings.IsPushNotificationsEnabled());
    EXPECT_FALSE(settings.IsHighQualityGraphic());
    EXPECT_FALSE(settings.GraphicWasChanged());
    // The lists are compared in order, so music has to be switched before effects.
    EXPECT_EQ(m_sound.calls, (std::vector<std::string>{"music on", "fx on"}));
    EXPECT_EQ(m_notifications.calls, (std::vector<std::string>{"resume"}));
    // Applying defaults must not count as a change by the player, so the key stays absent until a
    // setter saves.
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(GameSettings::kGameSettingsKey));
}

TEST_F(GameSettingsTest, SettersWriteThroughSaveAndApplyTheirSwitch) {
    GameSettings& settings = Make();
    // Start-up has already logged its own switches. Clearing them leaves only what the setters
    // below cause.
    m_sound.calls.clear();
    m_notifications.calls.clear();
    settings.IsMusicEnabled(false);
    EXPECT_EQ(m_sound.calls, (std::vector<std::string>{"music off"}));
    settings.SetEnabled(SettingsToggleType::Effects, false);
    EXPECT_EQ(m_sound.calls, (std::vector<std::string>{"music off", "fx off"}));
    settings.SetEnabled(SettingsToggleType::Notifications, false);
    EXPECT_EQ(m_notifications.calls, (std::vector<std::string>{"pause"}));
    // One save for each of the three setters. Start-up added none, or the count would be higher.
    EXPECT_EQ(m_storage.writes, 3);
    EXPECT_FALSE(Stored().IsMusicEnabled);
    EXPECT_FALSE(Stored().IsEffectsEnabled);
    EXPECT_FALSE(Stored().IsPushNotificationsEnabled);

    // A new service (after a reload) loads and applies the stored record.
    m_sound.calls.clear();
    // From here on the earlier reference is invalid. Only the preferences carry the three values
    // over to the new service.
    GameSettings& reloaded = Make();
    EXPECT_FALSE(reloaded.IsEnabled(SettingsToggleType::Music));
    EXPECT_EQ(m_sound.calls, (std::vector<std::string>{"music off", "fx off"}));
}

TEST_F(GameSettingsTest, GraphicQualityMarksTheChangeOnlyWhenItChanges) {
    GameSettings& settings = Make();
    // Quality starts as false, so this sets the value it already has: the record is saved, but the
    // change mark stays down.
    settings.IsHighQualityGraphic(false);
    EXPECT_FALSE(settings.GraphicWasChanged());
    EXPECT_EQ(m_storage.writes, 1) << "an unchanged value still saves";
    settings.SetEnabled(SettingsToggleType::GraphicQuality, true);
    EXPECT_TRUE(settings.GraphicWasChanged());
    EXPECT_TRUE(Stored().IsHighQualityGraphic);
    EXPECT_TRUE(Stored().GraphicWasChanged);
    // Lowers the mark alone. The new mark is stored at once and the quality itself stays high.
    settings.GraphicWasChanged(false);
    EXPECT_FALSE(Stored().GraphicWasChanged);
    EXPECT_TRUE(settings.IsHighQualityGraphic());
}

TEST_F(GameSettingsTest, UnknownToggleTypeDoesNothing) {
    GameSettings& settings = Make();
    // The count is taken after start-up, so the comparison below covers just the calls with the
    // unknown type: reading gives false and setting saves nothing.
    const int writes = m_storage.writes;
    EXPECT_FALSE(settings.IsEnabled(static_cast<SettingsToggleType>(4)));
    settings.SetEnabled(static_cast<SettingsToggleType>(4), true);
    EXPECT_EQ(m_storage.writes, writes);
}

TEST_F(GameSettingsTest, HighQualityNeedsAtLeast3500Megabytes) {
    // The limit is inclusive: 3500 is enough and 3499 is one short.
    EXPECT_TRUE(Make(3500).HighQualityAvailable());
    EXPECT_FALSE(Make(3499).HighQualityAvailable());

    // Without a value of its own the service asks the engine's application, once, at its set-up.
    for (const auto& [memory, available] : {std::pair{3500, true}, std::pair{3499, false}}) {
        m_engine.App().SetAvailableMemoryMiB(memory);
        const GameSettings& measured = Make(std::nullopt);
        EXPECT_EQ(measured.HighQualityAvailable(), available) << memory;
        // Moves the reported memory to the other side of the limit, 3500 to 1000 and 3499 to 8000.
        // A service that asked again would now give the opposite answer.
        m_engine.App().SetAvailableMemoryMiB(memory == 3500 ? 1000 : 8000);
        EXPECT_EQ(measured.HighQualityAvailable(), available) << "measured again after " << memory;
    }
    m_engine.App().SetAvailableMemoryMiB(0);
    EXPECT_FALSE(Make(std::nullopt).HighQualityAvailable()) << "the host's memory could not be read";
    // The engine's 1000 would give false, so a true result can only come from the 4000 passed in.
    m_engine.App().SetAvailableMemoryMiB(1000);
    EXPECT_TRUE(Make(4000).HighQualityAvailable()) << "the given memory comes first";
}

TEST_F(GameSettingsTest, UnreadableStoredRecordGivesTheDefaults) {
    engine::PlayerPrefs::SetString(GameSettings::kGameSettingsKey, "{not json");
    // Opened before Make, because the stored text is read while the service is being made.
    engine::ScopedLogCapture capture;
    GameSettings& settings = Make();
    EXPECT_TRUE(settings.IsMusicEnabled());
}

// The service needs no wiring. It is constructed before SetUp runs, and it sees texts that tests
// store later because it reads the preferences on each call.
class ServerPlayerSettingsTest : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProcessState(); }
    void TearDown() override { testing_support::ResetProcessState(); }
    ServerPlayerSettings m_settings;
};

TEST_F(ServerPlayerSettingsTest, StoresReadsAndDeletesTheServer) {
    EXPECT_FALSE(m_settings.HasServerNameAndUrl());
    EXPECT_FALSE(m_settings.Server().has_value());
    // The same name serves three purposes: without an argument it reads, with a server it stores,
    // and with nullopt it deletes the key.
    m_settings.Server(ServerSettings{"eu", "https://eu.example/", "https://cdn.example/"});
    EXPECT_TRUE(m_settings.HasServerNameAndUrl());
    // Both sides are parsed first, so the order of keys and the spacing of the stored text do not
    // matter, only the key names and values.
    EXPECT_EQ(nlohmann::json::parse(engine::PlayerPrefs::GetString("custom_server_obj")),
              nlohmann::json::parse(
                  R"({"name":"eu","url":"https://eu.example/","asset_bundles_url":"https://cdn.example/"})"));
    EXPECT_EQ(m_settings.ServerName(), "eu");
    EXPECT_EQ(m_settings.ServerUrl(), "https://eu.example/");
    m_settings.Server(std::nullopt);
    EXPECT_FALSE(m_settings.HasServerNameAndUrl());
}

TEST_F(ServerPlayerSettingsTest, PresentButUnusableTextsGiveNoServer) {
    // Presence is a question about the key alone, so it stays true for a JSON null, for broken
    // text and for a list, which is valid JSON but no server. Callers have to check the returned
    // optional even when a server is said to be present.
    for (const char* text : {"", "null", "{broken", "[1]"}) {
        engine::PlayerPrefs::SetString("custom_server_obj", text);
        engine::ScopedLogCapture capture;
        EXPECT_TRUE(m_settings.HasServerNameAndUrl()) << text;
        EXPECT_FALSE(m_settings.Server().has_value()) << text;
        EXPECT_FALSE(m_settings.ServerName().has_value()) << text;
        EXPECT_FALSE(m_settings.ServerUrl().has_value()) << text;
    }
}

TEST(BuildSettingsAsset, NewAssetConvertsWithItsDefaults) {
    // Nothing is set here, so these are the values a field keeps when an asset file leaves it out.
    // The 24 hours turn up again in the JSON test below.
    const BuildSettingsAsset asset;
    const std::unique_ptr<IBuildSettings> record = asset.ConvertToBuildSettings();
    EXPECT_EQ(record->ApplicationPauseTimeout(), 60.0f);
    EXPECT_EQ(record->LocalDataValidityHours(), 24);
    EXPECT_EQ(record->ScreenSleepTimeout(), 600);
    EXPECT_EQ(record->VideoAdsRefreshInterval(), 20);
    EXPECT_TRUE(record->DebugLocalization());
    EXPECT_EQ(record->ResourcesPolicy(), ResourcesPolicyType::LocalResources);
    EXPECT_EQ(record->FirstStartLanguage(), "en");
    EXPECT_TRUE(record->AvailableLanguages().empty());
}

TEST(BuildSettingsAsset, LanguagesBecomeCodesAndUnknownOnesAreDropped) {
    BuildSettingsAsset asset;
    // Unknown types vanish without leaving a gap, while order and repeats are kept: English, 42,
    // BrazilPortuguese, English gives en, pt-BR, en.
    asset.AvailableLanguages({LanguageType::English, static_cast<LanguageType>(42),
                              LanguageType::BrazilPortuguese, LanguageType::English});
    asset._firstStartLanguage = static_cast<LanguageType>(9);
    asset._resourceLocations->push_back("start");
    const auto record = asset.ConvertToBuildSettings();
    EXPECT_EQ(record->AvailableLanguages(), (std::vector<std::string>{"en", "pt-BR", "en"}));
    EXPECT_EQ(record->FirstStartLanguage(), "");
    // Compares pointers. The record shares the asset's list, so a later change to that list shows
    // through the record too.
    EXPECT_EQ(record->ResourceLocations().get(), asset._resourceLocations.get())
        << "the same list, not a copy";
    // The position in this list is the numeric value of the language type. Asset files store these
    // numbers, so [0, 8] means en and pt-BR, and renumbering the types would change what existing
    // files mean.
    const std::vector<std::string> codes = {"en", "ar", "de", "es", "fr", "pt", "uk", "es-US", "pt-BR"};
    for (int type = 0; type < 9; ++type) {
        EXPECT_EQ(BuildSettingsAsset::ConvertLanguageTypeToCode(static_cast<LanguageType>(type)),
                  codes[type]);
    }
}

// One row of the pivot table. The test compares only X and Z of the offset, since Y must be zero
// in each mode.
struct PivotCase {
    const char* name;
    PivotModes mode;
    Vector3F offset;
};

class CityMapPivot : public ::testing::TestWithParam<PivotCase> {};

TEST_P(CityMapPivot, InitPlacesTheOffsetInTheGroundPlane) {
    CityMapSettings settings;
    // The difference is 2.0 - 1.5 = 0.5, which the expected offsets are built from, and half a
    // cell is 2.0 / 2 = 1.0.
    settings._gridCellScale = 2.0f;
    settings._buildingViewScale = 1.5f;
    settings._buildingViewPivotMode = GetParam().mode;
    // A starting value that no row expects, so an axis that Init failed to overwrite would show up
    // as 9.
    settings._buildingViewOffset = Vector3F(9.0f, 9.0f, 9.0f);
    // The difference, the offset and the half cell are derived from the fields here, so the fields
    // have to be set first.
    settings.Init();
    EXPECT_FLOAT_EQ(settings.BuildingViewCellDifference(), 0.5f);
    EXPECT_FLOAT_EQ(settings.BuildingViewOffset().X, GetParam().offset.X);
    EXPECT_FLOAT_EQ(settings.BuildingViewOffset().Y, 0.0f);
    EXPECT_FLOAT_EQ(settings.BuildingViewOffset().Z, GetParam().offset.Z);
    EXPECT_FLOAT_EQ(settings.HalfCellSize(), 1.0f);
}

// With a difference of 0.5, Center moves by half of it on both axes and Top by all of it. Left
// moves along Z only and Right along X only, while Bottom and an unknown mode stay at zero. The
// row's name becomes part of the test's name, so it has to be unique and made of letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Modes, CityMapPivot,
    ::testing::Values(PivotCase{"Center", PivotModes::Center, Vector3F(0.25f, 0, 0.25f)},
                      PivotCase{"Bottom", PivotModes::Bottom, Vector3F(0, 0, 0)},
                      PivotCase{"Top", PivotModes::Top, Vector3F(0.5f, 0, 0.5f)},
                      PivotCase{"Left", PivotModes::Left, Vector3F(0, 0, 0.5f)},
                      PivotCase{"Right", PivotModes::Right, Vector3F(0.5f, 0, 0)},
                      PivotCase{"Unknown", static_cast<PivotModes>(7), Vector3F(0, 0, 0)}),
    [](const ::testing::TestParamInfo<PivotCase>& row) { return std::string(row.param.name); });

class CityMapTemplates : public ::testing::Test {
protected:
    void SetUp() override { testing_support::ResetProcessState(); }
    // Cuts each logged message after the closing colour tag and its space, nine characters
    // together, so that tests compare the plain text. It counts on that tag being in the message.
    std::vector<std::string> Messages(const engine::ScopedLogCapture& capture) {
        std::vector<std::string> result;
        for (const std::string& message : capture.Messages()) {
            result.push_back(message.substr(message.find("</color> ") + 9));
        }
        return result;
    }
};

TEST_F(CityMapTemplates, FirstOfTwoAlikeNamesWinsWithOneError) {
    // The settings keep plain pointers to these objects, so they are declared first and outlive
    // the settings.
    engine::GameObject first("first");
    engine::GameObject second("second");
    CityMapSettings settings;
    // Both entries are named A but differ in priority, 0 and 1. The one listed first is returned.
    settings._lockedSectorPanelData = {{"A", 0, "a", &first}, {"A", 1, "b", &second}};
    engine::ScopedLogCapture capture;
    EXPECT_EQ(settings.GetLockedSectorGameObject("A"), &first);
    EXPECT_EQ(settings.GetLockedSectorGameObject("A"), &first);
    // Two lookups have run, yet the clash is reported once.
    EXPECT_EQ(Messages(capture),
              (std::vector<std::string>{"ViewPrefab of type A has same name with another panel."}));
    EXPECT_EQ(settings.GetLockedSectorGameObject("B"), nullptr);
    // The log already holds the clash message, so only the newest entry is checked.
    EXPECT_EQ(Messages(capture).back(), "ViewPrefab of type B not found in PrefabsLinks.");
}

TEST_F(CityMapTemplates, EntriesWithoutTemplatesAreWarnedAboutOnEveryLookup) {
    CityMapSettings settings;
    settings._lockedSectorPanelData = {{"A", 0, "a", nullptr}};
    engine::ScopedLogCapture capture;
    EXPECT_EQ(settings.GetLockedSectorGameObject("A"), nullptr);
    EXPECT_EQ(settings.GetLockedSectorGameObject("A"), nullptr);
    // Each lookup logs the empty entry and then the failed search, so two lookups give four
    // messages. Unlike the name clash above, this is not limited to one report.
    EXPECT_EQ(Messages(capture),
              (std::vector<std::string>{"UIPrefabLinks contains nullable list items.",
                                        "ViewPrefab of type A not found in PrefabsLinks.",
                                        "UIPrefabLinks contains nullable list items.",
                                        "ViewPrefab of type A not found in PrefabsLinks."}));
}

// The art templates are named: the first entry of the art name with a template name answers; an
// art without one answers nothing, with one error.
TEST_F(CityMapTemplates, ArtNamesGiveTheNamesOfTheirRegisteredTemplates) {
    CityMapSettings settings;
    // No entry has an object, which would make the object lookup complain. Looking up by template
    // name does not need one and stays silent.
    settings._lockedSectorPanelData = {
        {"A", 0, "", nullptr}, {"A", 0, "ArtA", nullptr}, {"B", 0, "ArtB", nullptr}};
    engine::ScopedLogCapture capture;
    EXPECT_EQ(settings.GetLockedSectorTemplateName("A"), "ArtA");
    EXPECT_EQ(settings.GetLockedSectorTemplateName("B"), "ArtB");
    EXPECT_TRUE(Messages(capture).empty());
    EXPECT_EQ(settings.GetLockedSectorTemplateName("C"), "");
    EXPECT_EQ(Messages(capture),
              (std::vector<std::string>{"ViewPrefab of type C not found in PrefabsLinks."}));
}

TEST(SettingsAssets, ShippedJsonFillsStoredFieldsAndKeepsTheRestAtDefaults) {
    testing_support::TempFolder folder;
    // The stream is a temporary, so it is flushed and closed at the end of the statement, before
    // the store reads the file.
    std::ofstream(folder.Path() / "BuildSettings.json")
        << R"({"_bundleVersion": 7, "_availableLanguages": [0, 8], "_resourcesPolicyType": 4,
              "_resourceLocations": ["start", "ui"], "CheckBuildVersion": "1", "_debugAds": null})";
    std::ofstream(folder.Path() / "NetworkSettings.json")
        << R"({"_currentServer": {"name": "local", "url": "http://127.0.0.1:8080/"},
              "_reserveServers": [{"name": "r", "url": "http://r/"}], "_serverTimeSyncInterval": 0})";
    assets::SettingsAssetStore store(folder.Path());
    const auto build = assets::Get<BuildSettingsAsset>(store, BuildSettingsAsset::kAssetName);
    ASSERT_NE(build, nullptr);
    const auto record = build->ConvertToBuildSettings();
    EXPECT_EQ(record->BundleVersion(), 7);
    // The numbers 0 and 8 from the file go through the same conversion to codes as types set in
    // code.
    EXPECT_EQ(record->AvailableLanguages(), (std::vector<std::string>{"en", "pt-BR"}));
    EXPECT_EQ(record->ResourcesPolicy(), ResourcesPolicyType::RemoteContent);
    EXPECT_EQ(*record->ResourceLocations(), (std::vector<std::string>{"start", "ui"}));
    // The file gives this flag as the text "1", which is read as true.
    EXPECT_TRUE(record->CheckBuildVersion());
    EXPECT_EQ(record->LocalDataValidityHours(), 24) << "absent fields keep the new asset's value";

    const auto network = assets::Get<NetworkSettings>(store, "NetworkSettings");
    ASSERT_NE(network, nullptr);
    EXPECT_EQ(network->ServerAddress(), "http://127.0.0.1:8080/");
    EXPECT_EQ(network->CurrentServerName(), "local");
    EXPECT_EQ(network->AssetBundlesUrl(), "");
    ASSERT_EQ(network->ReserveServers().size(), 1u);
    // A zero written in the file is kept as it is. The request timeout below is absent from the
    // file and keeps its default of 10.
    EXPECT_EQ(network->ServerTimeSyncInterval(), 0);
    EXPECT_EQ(network->NetworkTimeoutRequestTime(), 10);
    EXPECT_FLOAT_EQ(network->PoorConnectionAverageMaxLatency(), 1.5f);
    // Compares pointers, so the second Get has to hand out the same object and not an equal one.
    EXPECT_EQ(assets::Get<NetworkSettings>(store, "NetworkSettings"), network) << "cached";
}

TEST(SettingsAssets, CityMapSettingsRoundTripThroughTheStore) {
    testing_support::TempFolder folder;
    assets::SettingsAssetStore store(folder.Path());
    CityMapSettings written;
    written._gridCellScale = 2.0f;
    written._buildingViewPivotMode = PivotModes::Left;
    // The order is name, priority, template name and object. The object is null here, and the test
    // checks only the priority and the template name after reading.
    written._lockedSectorPanelData = {{"A", 3, "locked_a", nullptr}};
    // The later checks need the saved asset, so a failed save ends the test. Init is not called:
    // the stored fields are what is compared, not the derived ones.
    ASSERT_TRUE(assets::Save(store, CityMapSettings::kAssetName, written));
    const auto read = assets::Get<CityMapSettings>(store, CityMapSettings::kAssetName);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GridCellScale(), 2.0f);
    EXPECT_EQ(read->_buildingViewPivotMode, PivotModes::Left);
    ASSERT_EQ(read->_lockedSectorPanelData.size(), 1u);
    EXPECT_EQ(read->_lockedSectorPanelData[0].TemplateName, "locked_a");
    EXPECT_EQ(read->_lockedSectorPanelData[0].Priority, 3);
}

}  // namespace settings_tests
}  // namespace fd
