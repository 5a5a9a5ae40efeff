/*
 * Drives a GeneratorBoosterService wired to in-memory doubles through its load, use, buy, expiry
 * and dispose paths. The store double records requests and keeps their callbacks, so a test plays
 * the server by calling a callback itself, and can check what happened before the answer as well
 * as after. Boost time passes through ticks of the frame hooks, one second each. Both signals
 * write into one journal, which lets the tests compare the order of state changes and coffee uses.
 */
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "PlayerTestDoubles.h"
#include "contracts/data/resources/IResourcesManager.h"
#include "core/logging/Logging.h"
#include "platform/engine/FrameTime.h"
#include "platform/engine/Log.h"
#include "platform/localization/TranslationTable.h"
#include "player/BoosterSignals.h"
#include "player/GeneratorBoosterService.h"
#include "support/PlayerFakes.h"
#include "support/StubTimerManager.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace generator_booster_service_tests {

// The time the stub clock reports, in seconds. Server end times in the tests are offsets from it,
// and Run does not move it.
constexpr std::int64_t kBoosterNow = 1'800'000'000;

// Builds a new object on each call, so comparing pointers tells a loaded booster from an equal one
// in a later answer. The default unlock level 1 matches the player level given in SetUp.
std::shared_ptr<BoosterData> Booster(int id, int characterId, float frequency, float duration,
                                     int unlockLevel = 1, int amount = 1) {
    auto booster = std::make_shared<BoosterData>();
    booster->BoosterId = id;
    booster->CharacterId = characterId;
    booster->Frequency = frequency;
    booster->Duration = duration;
    booster->UnlockLevel = unlockLevel;
    booster->Amount = amount;
    // A name that differs from both a translation and the empty text, so a test can see that
    // loading overwrote it.
    booster->Name = "server name";
    return booster;
}

// Serves a sprite named after the art id for every booster sprite asked for; nothing else.
class BoosterSprites final : public IResourcesManager {
public:
    assets::AssetPtr GetAssetAt(const std::string&, const std::string&, assets::AssetKind) override {
        return {};
    }
    assets::AssetPtr GetAssetAt(const std::string&, assets::AssetKind) override { return {}; }
    std::shared_ptr<const MapObjectView> GetBuildingView(const MapObjectId&) override { return {}; }
    TemplatePtr GetShopItem(const MapObjectId&) override { return {}; }
    SpritePtr GetBuildingSprite(const MapObjectId&) override { return {}; }
    SpritePtr GetBuildingArtSprite(const MapObjectId&, const std::vector<engine::Vector2>&) override {
        return {};
    }
    SpritePtr GetEventSprite(int) override { return {}; }
    SpritePtr GetDialogBackgroundSprite(int) override { return {}; }
    // The prefix shows that the sprite came through this call: art id "cup" gives the name
    // "booster cup".
    SpritePtr GetBoosterSprite(const std::string& name) override {
        return std::make_shared<const ui::Sprite>(ui::Sprite{"booster " + name, 1.0f, 1.0f, {}});
    }
    SpritePtr GetUiSprite(const std::string&) override { return {}; }
    MeshPtr GetBuildingSpriteMesh(const MapObjectId&, const engine::Transform*,
                                  const engine::Transform*) override {
        return {};
    }
    TemplatePtr GetGlobalMap() override { return {}; }
    TemplatePtr GetOrbSpawnerView() override { return {}; }
    TemplatePtr GetBubbleSpawnerView() override { return {}; }
    void UnloadBundle(const std::string&) override {}
};

class GeneratorBoosterServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Logged searches the captured messages, so the channels have to be on before the service
        // writes to them.
        Logging::ActiveChannels(LoggingChannel::All);
        clock.now = kBoosterNow;
        profile.level = 1;
        // The bare subscripts create the view entries of characters 7 and 8, whose fx flags the
        // tests read.
        characters.views[7];
        characters.views[8];
        service.jServerCommunicator = &store;
        service.jMapCharacterService = &characters;
        service.jTimerManager = &clock;
        service.jPlayerProfile = &profile;
        service.jQueltAnalytics = &analytics;
        service.jFrameHooks = &hooks;
        service.jSignalOnBoosterStateChange = &stateChange;
        service.jSignalUseCoffee = &useCoffee;
        service.jResourcesManager = &sprites;
        service.jTranslationTable = &noTexts;
        // Writes the frequency times ten as a whole number, keeping one decimal readable: 2.5
        // becomes "state 25", and the end of a boost, frequency 0, becomes "state 0".
        connections += stateChange.AddListener([this](float frequency) {
            journal.push_back("state " + std::to_string(static_cast<int>(frequency * 10)));
        });
        connections +=
            useCoffee.AddListener([this](int id) { journal.push_back("coffee " + std::to_string(id)); });
    }
    // The active channels are static state shared by the whole test program, so they are switched
    // off again for the tests that follow.
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }

    // Init and the boosters' answer.
    void Load(IStoreEndpoints::BoosterList boosters) {
        service.Init();
        // Requires exactly one request since the fixture was built, so a test can call Load only
        // once. A failed assertion leaves this helper, not the calling test.
        ASSERT_EQ(store.boosterLoads.size(), 1u);
        store.boosterLoads.back()(std::move(boosters));
    }
    void Run(int seconds) {
        // Ticks second by second instead of in one long step, so a test can stop right before an
        // end and then cross it with Run(1).
        for (int second = 0; second < seconds; ++second) {
            hooks.Tick(1.0f);
        }
    }
    // Matches any part of a line, so tests need not repeat the whole message.
    bool Logged(const std::string& text) const {
        for (const std::string& line : capture.PlainMessages()) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }

    engine::ScopedLogCapture capture;
    engine::ManualFrameHooks hooks;
    StubTimerManager clock;
    FakePlayerProfile profile;
    RecordingStore store;
    RecordingBoosterAnalytics analytics;
    FakeMapCharacterService characters;
    BoosterSprites sprites;
    localization::TranslationTable noTexts;  // no language loaded
    SignalOnBoosterStateChange stateChange;
    SignalUseCoffee useCoffee;
    signals::ConnectionGroup connections;
    std::vector<std::string> journal;
    // Declared last and so destroyed first, while the doubles and signals it points to still
    // exist.
    GeneratorBoosterService service;
};

TEST_F(GeneratorBoosterServiceTest, LoadingNamesEachBoosterFromItsLocalizationKeys) {
    localization::TranslationTable translations;
    ASSERT_TRUE(translations.LoadLanguageText("test", R"({"code":"en","terms":{
        "Localization/BOOSTER_LABEL_1":"Coffee","Localization/BOOSTER_DESC_1":"Faster wishes"}})"));
    translations.SetCurrentLanguage("en");
    // The fixture's own table has no language loaded, so this one takes its place before Load
    // answers with the boosters.
    service.jTranslationTable = &translations;
    auto coffee = Booster(1, 7, 2.0f, 60.0f);
    coffee->ArtId = "cup";
    Load({coffee, Booster(2, 7, 2.0f, 60.0f)});
    ASSERT_EQ(service.GetAllBoosters().size(), 2u);
    EXPECT_EQ(service.GetBoosterData(1)->Name, "Coffee");
    ASSERT_NE(service.GetBoosterData(1)->BoosterSprite, nullptr);
    EXPECT_EQ(service.GetBoosterData(1)->BoosterSprite->name, "booster cup") << "the sprite of its art id";
    EXPECT_EQ(service.GetBoosterData(1)->Description, "Faster wishes");
    // Booster 2 arrived as "server name", so the empty text proves that the name is replaced even
    // when its term is missing.
    EXPECT_EQ(service.GetBoosterData(2)->Name, "") << "a missing term reads as the empty text";
    EXPECT_EQ(service.GetBoosterData(3), nullptr);
    EXPECT_FALSE(service.BoosterIsActive());
    EXPECT_TRUE(journal.empty());
}

TEST_F(GeneratorBoosterServiceTest, ABoosterRunningAtLoadLastsUntilItsServerEnd) {
    // The server end is 120 seconds away while the booster's own duration is 600. The end after
    // 120 ticks below therefore shows that the remaining time counts, not the full duration. Set
    // before Load, because the running booster is picked up with the answer.
    characters.active = CharacterActiveBooster{1, kBoosterNow + 120, 7};
    Load({Booster(1, 7, 2.5f, 600.0f)});
    EXPECT_TRUE(service.BoosterIsActive());
    EXPECT_TRUE(characters.views[7].fx);
    EXPECT_EQ(journal, std::vector<std::string>{"state 25"});
    EXPECT_EQ(characters.attentionUpdates, std::vector<int>{7});
    EXPECT_EQ(characters.characterInits, 1) << "the character data is updated, then the characters";
    Run(119);
    EXPECT_TRUE(service.BoosterIsActive());
    Run(1);
    EXPECT_FALSE(service.BoosterIsActive());
    EXPECT_FALSE(characters.views[7].fx);
    EXPECT_EQ(journal, (std::vector<std::string>{"state 25", "state 0"}));
    // The character's attention state is refreshed twice, once when the boost starts and once when
    // it ends.
    EXPECT_EQ(characters.attentionUpdates, (std::vector<int>{7, 7}));
    EXPECT_EQ(characters.characterInits, 2);
}

TEST_F(GeneratorBoosterServiceTest, AnActiveBoosterThatIsNotLoadedIsLoggedAndIgnored) {
    // Id 9 is not in the loaded list, so there is no frequency or duration to start a boost from.
    characters.active = CharacterActiveBooster{9, kBoosterNow + 120, 7};
    Load({Booster(1, 7, 2.5f, 600.0f)});
    EXPECT_FALSE(service.BoosterIsActive());
    EXPECT_TRUE(journal.empty());
    EXPECT_TRUE(Logged("no booster 9 is loaded"));
}

TEST_F(GeneratorBoosterServiceTest, UsingABoosterShowsAtOnceAndReportsWhenTheServerAnswers) {
    // The fractional duration separates two roundings: analytics gets 90 whole seconds, while the
    // boost itself lasts the full 90.7. After 90 ticks 0.7 seconds remain, and the 91st tick ends
    // it.
    Load({Booster(1, 7, 2.0f, 90.7f)});
    // Stays empty until the callback runs, which tells "not called" apart from any end time.
    std::optional<std::int64_t> end;
    service.ApplyBooster(7, 1, [&end](std::int64_t value) { end = value; });
    ASSERT_EQ(store.uses.size(), 1u);
    EXPECT_EQ(store.uses[0].characterId, 7);
    EXPECT_EQ(store.uses[0].boosterId, 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"state 20", "coffee 1"})) << "before the answer";
    EXPECT_TRUE(service.BoosterIsActive());
    EXPECT_TRUE(characters.views[7].fx);
    EXPECT_TRUE(analytics.activated.empty());

    // Plays the server's answer. Only now do analytics and the caller's callback hear of the use;
    // the boost has been running since ApplyBooster.
    store.uses[0].onComplete(UseSeedBoosterResponse{kBoosterNow + 90});
    EXPECT_EQ(analytics.activated, (std::vector<std::pair<int, int>>{{1, 90}})) << "whole seconds";
    EXPECT_EQ(end, kBoosterNow + 90);
    Run(90);
    EXPECT_TRUE(service.BoosterIsActive()) << "90.7 seconds of game time";
    Run(1);
    EXPECT_FALSE(service.BoosterIsActive());
}

// A second boost during the first replaces it: the first's end clears nothing.
TEST_F(GeneratorBoosterServiceTest, ANewBoostCancelsTheRunningOne) {
    struct Case {
        const char* name;
        int secondCharacter;
    };
    for (const Case& row : {Case{"another character", 8}, Case{"the same character", 7}}) {
        SCOPED_TRACE(row.name);
        // Each row gets its own service, so no boost carries over, while the doubles of the
        // fixture are shared.
        GeneratorBoosterService boosters;
        boosters.jServerCommunicator = &store;
        boosters.jMapCharacterService = &characters;
        boosters.jTimerManager = &clock;
        boosters.jPlayerProfile = &profile;
        boosters.jQueltAnalytics = &analytics;
        boosters.jFrameHooks = &hooks;
        boosters.jSignalOnBoosterStateChange = &stateChange;
        boosters.jSignalUseCoffee = &useCoffee;
        boosters.jResourcesManager = &sprites;
        boosters.jTranslationTable = &noTexts;
        boosters.Init();
        // The shared store keeps the requests of earlier rows, so the newest one belongs to this
        // service. Load would not do here, since it works on the fixture's service and expects a
        // single request.
        store.boosterLoads.back()(
            {Booster(1, 7, 2.0f, 100.0f), Booster(2, row.secondCharacter, 3.0f, 100.0f)});
        boosters.ApplyBooster(7, 1, {});
        Run(50);
        // Drops the entries of the first boost, so the journal below holds only what the
        // replacement causes.
        journal.clear();
        boosters.ApplyBooster(row.secondCharacter, 2, {});
        EXPECT_EQ(characters.views[7].fx, row.secondCharacter == 7)
            << "the replaced boost's effect ends with it";
        // Reaches second 100, where the first boost would have ended. The second began at 50 and
        // runs to 150.
        Run(50);
        EXPECT_TRUE(boosters.BoosterIsActive()) << "the first period's end is cancelled";
        EXPECT_TRUE(characters.views[row.secondCharacter].fx);
        // There is no "state 0" between the boosts: replacing one goes straight to the new
        // frequency.
        EXPECT_EQ(journal, (std::vector<std::string>{"state 30", "coffee 2"}));
        Run(50);
        EXPECT_FALSE(boosters.BoosterIsActive());
        EXPECT_FALSE(characters.views[row.secondCharacter].fx);
        EXPECT_EQ(journal.back(), "state 0");
        journal.clear();
    }
}

TEST_F(GeneratorBoosterServiceTest, TheAttentionIconNeedsAnUnlockedBoosterOfTheCharacterWhateverTheAmount) {
    EXPECT_FALSE(service.BoosterAttentionIconCanBeShown(7)) << "nothing loaded yet";
    // Amount 0 with unlock level 5: having none in stock must not hide the icon.
    Load({Booster(1, 7, 2.0f, 60.0f, 5, 0)});
    struct Case {
        int level;
        int character;
        bool shown;
    };
    // Level 5 meets the unlock level exactly and counts as unlocked, level 4 falls one short, and
    // character 8 has no booster at all.
    for (const Case& row : {Case{5, 7, true}, Case{6, 7, true}, Case{4, 7, false}, Case{5, 8, false}}) {
        SCOPED_TRACE("level " + std::to_string(row.level) + ", character " + std::to_string(row.character));
        // The level changes after loading, so the service has to read it on each call rather than
        // keep the one from load time.
        profile.level = row.level;
        EXPECT_EQ(service.BoosterAttentionIconCanBeShown(row.character), row.shown);
    }
}

TEST_F(GeneratorBoosterServiceTest, AnUnknownBoosterIsLoggedAndChangesNothing) {
    Load({Booster(1, 7, 2.0f, 60.0f)});
    bool called = false;
    // For an unknown id the callback is dropped, not called with some default end time.
    service.ApplyBooster(7, 99, [&called](std::int64_t) { called = true; });
    service.BuyBooster(99);
    EXPECT_TRUE(store.uses.empty());
    EXPECT_TRUE(store.buys.empty());
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(service.BoosterIsActive());
    EXPECT_FALSE(called);
    EXPECT_TRUE(Logged("ApplyBooster: no booster 99 is loaded"));
    EXPECT_TRUE(Logged("BuyBooster: no booster 99 is loaded"));
}

TEST_F(GeneratorBoosterServiceTest, BuyingReportsTheBoughtBoosterOfTheAnswerAndKeepsTheLoadedList) {
    Load({Booster(1, 7, 2.0f, 60.0f), Booster(2, 7, 2.0f, 30.0f)});
    // Kept to check after the purchase that the service still holds this very object.
    const auto loaded = service.GetBoosterData(2);
    service.BuyBooster(2);
    ASSERT_EQ(store.buys.size(), 1u);
    EXPECT_EQ(store.buys[0].boosterId, 2);
    // The answer differs from the loaded booster 2 in duration, 45.9 against 30, and in amount, 9
    // against 1. Reporting 45 shows that analytics reads the answer and cuts off the fraction,
    // while the loaded amount stays 1.
    store.buys[0].onComplete({Booster(1, 7, 2.0f, 60.0f, 1, 4), Booster(2, 7, 2.0f, 45.9f, 1, 9)});
    EXPECT_EQ(analytics.bought, (std::vector<std::pair<int, int>>{{2, 45}}));
    EXPECT_EQ(service.GetBoosterData(2), loaded);
    EXPECT_EQ(loaded->Amount, 1);

    service.BuyBooster(1);
    // Booster 1 is loaded but absent from this answer, so the purchase is logged and analytics
    // keeps its single entry.
    store.buys[1].onComplete({Booster(2, 7, 2.0f, 45.0f)});
    EXPECT_EQ(analytics.bought.size(), 1u);
    EXPECT_TRUE(Logged("BuyBooster answer: no booster 1 is loaded"));
}

TEST_F(GeneratorBoosterServiceTest, WithoutTheMapCharacterServiceNoBoosterIsActiveAtLoadAndUseStillWorks) {
    service.jMapCharacterService = nullptr;
    // The double does hold a running booster, but the service has no pointer through which to ask
    // for it.
    characters.active = CharacterActiveBooster{1, kBoosterNow + 120, 7};
    Load({Booster(1, 7, 2.0f, 10.0f)});
    EXPECT_FALSE(service.BoosterIsActive());
    service.ApplyBooster(7, 1, {});
    EXPECT_TRUE(service.BoosterIsActive());
    // The period still ends by frame ticks alone, without a character service to update.
    Run(10);
    EXPECT_FALSE(service.BoosterIsActive());
    EXPECT_TRUE(characters.attentionUpdates.empty());
}

TEST_F(GeneratorBoosterServiceTest, DisposeCancelsTheBoostPeriod) {
    Load({Booster(1, 7, 2.0f, 10.0f)});
    service.ApplyBooster(7, 1, {});
    service.Dispose();
    // Cleared after Dispose, so only later entries count. The 20 seconds go well past the
    // 10-second boost, whose end would have written "state 0".
    journal.clear();
    Run(20);
    EXPECT_TRUE(journal.empty());
}

}  // namespace generator_booster_service_tests
}  // namespace fd::test
