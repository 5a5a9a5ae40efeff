#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "city/map/CityMapBindings.h"
#include "city/map/MUserCity.h"
#include "city/mapobjects/BuildingsBindings.h"
#include "city/mapobjects/MapAnswerModels.h"
#include "city/mapobjects/MapBuilding.h"
#include "city/mapobjects/Mergeable.h"
#include "city/mapobjects/ProductForUpgrade.h"
#include "city/mapobjects/ProductsBindings.h"
#include "contracts/analytics/AnalyticsSignals.h"
#include "contracts/app/gamemanager/IGameManager.h"
#include "contracts/city/map/IBuildingService.h"
#include "contracts/city/map/IBuildingsUnlockService.h"
#include "contracts/city/map/ICityMap.h"
#include "contracts/city/map/IHappinessData.h"
#include "contracts/city/mapobjects/BuildingSignals.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/mapobjects/MapObjectSignals.h"
#include "contracts/player/IPlayerExperience.h"
#include "contracts/player/IPlayerProfile.h"
#include "contracts/quests/awards/IAwardAction.h"
#include "contracts/server/IBuildingEndpoints.h"
#include "contracts/ui/hud/AddRewardItemSignal.h"
#include "contracts/ui/hud/IIconProvider.h"
#include "contracts/views/map/IMapObjectsGenerator.h"
#include "core/clock/ITimer.h"
#include "core/logging/Logging.h"
#include "data/helpers/ProductsToUnlock.h"
#include "data/serialization/ModelFactory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/ioc/CommandBinder.h"
#include "platform/ioc/Context.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "player/IRewardService.h"
#include "support/BuildingsUnlockFakes.h"
#include "support/CityMapStubs.h"
#include "support/GameManagerStub.h"
#include "support/MapBuildingDoubles.h"
#include "support/MapObjectStubs.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "support/StubTimerManager.h"
#include "views/map/CityMapView.h"
#include "views/mapobjects/MapObjectView.h"
#include "vocabulary/AddItemSettings.h"

#include <gtest/gtest.h>

namespace fd::test {
namespace map_building_tests {

constexpr int kBakery = 7;

// A timer the test finishes or that the model cancels.
class ManualTimer final : public ITimer {
public:
    ManualTimer(float duration, TimerAction finished)
        : m_duration(duration), m_finished(std::move(finished)) {}

    signals::Signal<>& OnFinishedAction() override { return m_onFinished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_onCancel; }
    signals::Signal<float>& OnTickAction() override { return m_onTick; }
    float TimeoutDuration() const override { return m_duration; }
    float TimeLeft() const override { return m_duration; }
    bool IsFinished() const override { return ended; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    void CancelTimer(bool complete) override {
        if (ended) {
            return;
        }
        ended = true;
        cancelled = !complete;
        if (complete && m_finished) {
            m_finished();
        }
    }
    void SetTimeLeft(float) override {}
    void Dispose() override {}

    // The timer reaches its duration.
    void Finish() {
        if (!ended) {
            ended = true;
            if (m_finished) {
                m_finished();
            }
        }
    }

    bool ended = false;
    bool cancelled = false;

private:
    float m_duration;
    TimerAction m_finished;
    signals::Signal<> m_onFinished;
    signals::Signal<> m_onCancel;
    signals::Signal<float> m_onTick;
};

class ManualClock final : public StubTimerManager {
public:
    std::vector<std::shared_ptr<ManualTimer>> timers;

    std::shared_ptr<ITimer> StartServerTimerForDuration(float duration, TimerAction finished,
                                                        TimerTickAction) override {
        timers.push_back(std::make_shared<ManualTimer>(duration, std::move(finished)));
        return timers.back();
    }
};

class BuildingChargingWallet final : public FakePlayerResources {
public:
    std::vector<int> hardRemoved;
    bool RemoveHardCurrency(int amount) override {
        hardRemoved.push_back(amount);
        return true;
    }
};

class ExperienceAnalytics final : public testing::QueltAnalyticsStub {
public:
    std::vector<std::pair<AwardSourcePlace, int>> experience;
    void OnExperienceUpdate(AwardSourcePlace source, int value) override {
        experience.emplace_back(source, value);
    }
};

class FakeHappiness final : public IHappinessData {
public:
    std::vector<int> updates;
    int TotalHappinessPercent() const override { return updates.empty() ? 0 : updates.back(); }
    void UpdateData(int percent) override { updates.push_back(percent); }
    int PreviousHappinessPercent() const override { return 0; }
    void PreviousHappinessPercent(int) override {}
    void UpdateHappiness() override {}
};

class BuildingUnlockServiceFake final : public test::StubBuildingsUnlockService {
public:
    bool upgradeAvailable = false;
    bool throwOnAsk = false;
    mutable int asked = 0;
    int GetBuildingUnlockLevel(int) const override { return 4; }
    std::optional<std::vector<int>> GetNewUnlockedBuildings(int) const override { return std::nullopt; }
    bool IsUpgradeAvailable(int, int, int) const override {
        ++asked;
        if (throwOnAsk) {
            throw std::runtime_error("the unlock data is broken");
        }
        return upgradeAvailable;
    }
    std::optional<Price> GetUnlockBuildingPrice(int, int, int) const override { return std::nullopt; }
};

class RecordingCityMap final : public test::StubCityMap {
public:
    std::vector<int> upgradedViews;
    void UpgradeMapObjectView(Id_IMapObject mapId, bool) override { upgradedViews.push_back(mapId.Value()); }
};

class OneMapGameManager final : public fd::testing::GameManagerStub {
public:
    RecordingCityMap town;
    CityMapView* townView = nullptr;
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? townView : nullptr;
    }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? const_cast<RecordingCityMap*>(&town) : nullptr;
    }
};

class TestMergeable final : public Mergeable {};

class RewardIcons final : public IIconProvider {
public:
    bool container = true;
    const engine::GameObject* icon = nullptr;
    bool HasRewardsContainer() const override { return container; }
    const engine::GameObject* GetRewardView(const IAwardAction& award) const override {
        return award.AwardType() == AwardActionTypes::Experience ? icon : nullptr;
    }
};

// Converts a worth record to an award of its kind and amount.
class ConvertingRewards final : public FakeRewardService {
public:
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worth,
                                                                 std::optional<engine::Vector2Int>) override {
        auto award = std::make_shared<FakeAwardAction>();
        award->type = worth.Type == WorthType::Experience ? AwardActionTypes::Experience
                                                          : AwardActionTypes::SoftCurrency;
        award->count = worth.Amount;
        return award;
    }
};

const std::vector<ExperienceData> kExperience = {
    {ExperienceType::Placing, "placing", 5},         {ExperienceType::Upgrade, "upgrade", 7},
    {ExperienceType::Discovery, "discovery", 3},     {ExperienceType::Merging, "merging", 4},
    {ExperienceType::Collecting, "collecting", 2},   {ExperienceType::UnlockSector, "sector", 6},
    {ExperienceType::Placing, "second placing", 99}, {ExperienceType::None, "nothing", 0},
};

// The building system's real bindings (so buildings are made and injected as in the game) with
// doubles of the neighbour services; a bakery of levels 1 to 3 in the catalogue.
class MapBuildingTest : public ::testing::Test {
public:
    void SetUp() override {
        Logging::ActiveChannels(LoggingChannel::All);
        BuildingsBinds(context);
        BuildingSystemBinds(context);
        ProductsBinds(context);
        ioc::InjectionBinder& binder = context.GetInjectionBinder();
        binder.Bind<IMapObjectsData>().ToValue(catalogue);
        binder.Bind<IMapObjectsGenerator>().ToValue(generator);
        binder.Bind<IBuildingService>().ToValue(buildings);
        if (BindsEndpoints()) {
            binder.Bind<IBuildingEndpoints>().ToValue(endpoints);
        }
        binder.Bind<ITimerManager>().ToValue(clock);
        binder.Bind<IPlayerResources>().ToValue(wallet);
        binder.Bind<IPlayerExperience>().ToValue(experience);
        binder.Bind<IQueltAnalytics>().ToValue(analytics);
        binder.Bind<IHappinessData>().ToValue(happiness);
        binder.Bind<IBuildingsUnlockService>().ToValue(unlock);
        binder.Bind<IGameManager>().ToValue(gameManager);
        binder.Bind<IPlayerProfile>().ToValue(profile);
        binder.Bind<TestMergeable>().To<TestMergeable>();
        context.GetCommandBinder().BindSignal<SignalOnSkipBuilding>();
        for (const int level : {1, 2, 3}) {
            catalogue->entries[{kBakery, level}] = Entry(level);
        }
    }
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }
    virtual bool BindsEndpoints() const { return true; }

    // A catalogue entry as the catalogue reads it: made by the container, filled from balance data.
    std::shared_ptr<IMapBuilding> Entry(int level) {
        auto entry = context.GetInjectionBinder().GetInstance<IMapBuilding>();
        entry->ObjectTypeID(kBakery);
        entry->Level(level);
        entry->BalanceName("bakery");
        entry->Dimensions({2, 2});
        entry->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(kExperience));
        entry->Art(std::make_shared<ArtLevelData>(11, level));
        return entry;
    }

    // A placed bakery of the town.
    template <typename T = IMapBuilding>
    std::shared_ptr<T> Placed(int level, int mapId = 20) {
        std::shared_ptr<T> building = context.GetInjectionBinder().GetInstance<T>();
        building->ObjectTypeID(kBakery);
        building->Level(level);
        building->MapID(mapId);
        building->InstanceIndex(4);
        building->SectorId(static_cast<int>(BusinessSectorsTypes::Town));
        return building;
    }

    // The server's copy of a bakery.
    std::shared_ptr<IMapBuilding> ServerCopy(int level) {
        auto copy = context.GetInjectionBinder().GetInstance<IMapBuilding>();
        copy->ObjectTypeID(kBakery);
        copy->Level(level);
        copy->InstanceIndex(4);
        return copy;
    }

    SyncBuildingResponse Answer(int level, int happinessValue = 70) {
        return SyncBuildingResponse{happinessValue, ServerCopy(level)};
    }

    bool Logged(const std::string& text) const {
        const auto messages = log.PlainMessages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    template <typename S>
    S& Signal() {
        return context.GetInjectionBinder().Get<S>();
    }

    engine::ScopedLogCapture log;
    ioc::Context context;
    std::shared_ptr<StubMapObjectsData> catalogue = std::make_shared<StubMapObjectsData>();
    std::shared_ptr<CountingGenerator> generator = std::make_shared<CountingGenerator>();
    std::shared_ptr<RecordingBuildingService> buildings = std::make_shared<RecordingBuildingService>();
    std::shared_ptr<RecordingBuildingEndpoints> endpoints = std::make_shared<RecordingBuildingEndpoints>();
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    std::shared_ptr<BuildingChargingWallet> wallet = std::make_shared<BuildingChargingWallet>();
    std::shared_ptr<FakePlayerExperience> experience = std::make_shared<FakePlayerExperience>();
    std::shared_ptr<ExperienceAnalytics> analytics = std::make_shared<ExperienceAnalytics>();
    std::shared_ptr<FakeHappiness> happiness = std::make_shared<FakeHappiness>();
    std::shared_ptr<BuildingUnlockServiceFake> unlock = std::make_shared<BuildingUnlockServiceFake>();
    std::shared_ptr<OneMapGameManager> gameManager = std::make_shared<OneMapGameManager>();
    std::shared_ptr<FakePlayerProfile> profile = std::make_shared<FakePlayerProfile>();
};

// The bindings make a map building, a new one per request, injected.
TEST_F(MapBuildingTest, TheBuildingSystemMakesAMapBuildingPerRequest) {
    const auto first = context.GetInjectionBinder().GetInstance<IMapBuilding>();
    const auto second = context.GetInjectionBinder().GetInstance<IMapBuilding>();
    EXPECT_NE(dynamic_cast<MapBuilding*>(first.get()), nullptr);
    EXPECT_NE(first, second);
    const auto clone = first->Clone();
    EXPECT_NE(dynamic_cast<MapBuilding*>(clone.get()), nullptr) << "the clone is a building too";
}

// --- Experience ------------------------------------------------------------------------------

// The experience of a construction is granted once, whichever of the local finish and the
// server's confirmation comes first, and by the confirmation alone when the local finish never ran.
TEST_F(MapBuildingTest, AConstructionGrantsItsExperienceOnce) {
    struct Case {
        const char* name;
        std::function<void(IMapBuilding&, MapBuildingTest&)> run;
    };
    const std::vector<Case> cases = {
        {"local finish, then the confirmation",
         [](IMapBuilding& building, MapBuildingTest& test) {
             building.FinishBuildingLocal();
             ASSERT_EQ(test.buildings->finalized.size(), 1u);
             test.buildings->finalized[0](test.Answer(1));
         }},
        {"confirmation, then the local finish",
         [](IMapBuilding& building, MapBuildingTest& test) {
             building.BuildFinishVerified(test.Answer(1));
             building.FinishBuildingLocal();
         }},
        {"confirmation only",
         [](IMapBuilding& building, MapBuildingTest& test) { building.BuildFinishVerified(test.Answer(1)); }},
        {"local finish only",
         [](IMapBuilding& building, MapBuildingTest&) { building.FinishBuildingLocal(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        experience->experience = 0;
        analytics->experience.clear();
        const auto building = Placed(1);
        building->SetExperienceType(ExperienceType::Placing);
        c.run(*building, *this);
        EXPECT_EQ(experience->experience, 5);
        EXPECT_EQ(analytics->experience,
                  (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::FinishBuilding, 5}}));
        EXPECT_TRUE(building->IsVerificated());
        EXPECT_TRUE(building->IsConstructFinished());
    }
}

// The amount is the first entry of the grant's type; the analytics place follows the type; a
// type without an entry, or with an amount below 1, grants and reports nothing.
TEST_F(MapBuildingTest, ExperienceFollowsTheEntryOfItsType) {
    struct Case {
        ExperienceType type;
        int amount;
        std::optional<AwardSourcePlace> place;
    };
    const std::vector<Case> cases = {
        {ExperienceType::Placing, 5, AwardSourcePlace::FinishBuilding},
        {ExperienceType::Upgrade, 7, AwardSourcePlace::FinishBuilding},
        {ExperienceType::Discovery, 3, AwardSourcePlace::Discovered},
        {ExperienceType::Merging, 4, AwardSourcePlace::Merged},
        {ExperienceType::Collecting, 2, AwardSourcePlace::Collect},
        {ExperienceType::UnlockSector, 6, AwardSourcePlace::None},
        {ExperienceType::None, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        experience->experience = 0;
        analytics->experience.clear();
        const auto building = Placed(1);
        building->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(kExperience));
        building->AddRewardAfterCreatedBuilding(c.type);
        EXPECT_EQ(experience->experience, c.amount);
        if (c.place) {
            EXPECT_EQ(analytics->experience,
                      (std::vector<std::pair<AwardSourcePlace, int>>{{*c.place, c.amount}}));
        } else {
            EXPECT_TRUE(analytics->experience.empty());
        }
    }
    // A list without the type grants nothing.
    const auto building = Placed(1);
    building->ExperienceSource(std::make_shared<std::vector<ExperienceData>>(
        std::vector<ExperienceData>{{ExperienceType::Merging, "merging", 8}}));
    experience->experience = 0;
    building->RewardDiscovery();
    EXPECT_EQ(experience->experience, 0);
}

// The experience flies from the building's view on its sector's map with the rewards container's
// icon; without the view or the container only the flying item is left out.
TEST_F(MapBuildingTest, ExperienceFliesFromTheBuildingsViewWhenItHasOne) {
    engine::Engine engine;
    engine::GameObject& map = engine.CreateGameObject("Town");
    CityMapView& mapView = map.AddComponent<CityMapView>();
    engine::GameObject& other = engine.CreateGameObject("Other");
    other.SetParent(&map);
    other.AddComponent<MapObjectView>().MapObjectModel(Placed(1, 21));
    engine::GameObject& own = engine.CreateGameObject("Bakery");
    own.SetParent(&map);
    own.GetTransform().SetPosition({3, 4, 5});
    const engine::GameObject& icon = engine.CreateGameObject("ExperienceIcon");
    auto icons = std::make_shared<RewardIcons>();
    icons->icon = &icon;
    context.GetInjectionBinder().Bind<IIconProvider>().ToValue(icons);
    context.GetInjectionBinder().Bind<IRewardService>().ToValue(std::make_shared<ConvertingRewards>());
    context.GetCommandBinder().BindSignal<AddRewardItemSignal>();
    std::vector<AddItemSettings> flown;
    const signals::ScopedConnection listening =
        Signal<AddRewardItemSignal>().AddListener([&](AddItemSettings item) { flown.push_back(item); });

    struct Case {
        const char* name;
        bool mapView, ownView, container, flies;
    };
    // Without a rewards container the icon still flies, without a template, so that what waits for
    // its landing goes on.
    const std::vector<Case> cases = {
        {"view and container", true, true, true, true},
        {"no view of the building", true, false, true, false},
        {"no map view", false, true, true, false},
        {"no rewards container", true, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        flown.clear();
        experience->experience = 0;
        gameManager->townView = c.mapView ? &mapView : nullptr;
        icons->container = c.container;
        const auto building = Placed(1);
        auto* view = own.GetComponent<MapObjectView>();
        if (view == nullptr) {
            view = &own.AddComponent<MapObjectView>();
        }
        view->MapObjectModel(c.ownView ? building : nullptr);
        building->RewardDiscovery();
        EXPECT_EQ(experience->experience, 3) << "the experience is granted in every case";
        ASSERT_EQ(flown.size(), c.flies ? 1u : 0u);
        if (c.flies) {
            EXPECT_EQ(flown[0].Target(), FlyDestinationType::Experience);
            EXPECT_EQ(flown[0].AmountText, "3");
            EXPECT_EQ(flown[0].Prefab, c.container ? &icon : nullptr);
            EXPECT_EQ(flown[0].Position().X, 3);
            EXPECT_EQ(flown[0].Position().Z, 5);
        }
    }
}

// A building without its own list takes the catalogue entry's and keeps it; without any there is
// nothing to grant.
TEST_F(MapBuildingTest, ExperienceListComesFromTheCatalogueWhenTheBuildingHasNone) {
    const auto building = Placed(2);
    building->RewardDiscovery();
    EXPECT_EQ(experience->experience, 3);
    EXPECT_EQ(building->ExperienceSource(), (catalogue->entries[{kBakery, 2}]->ExperienceSource()));

    const auto unknown = Placed(9);
    unknown->RewardDiscovery();
    EXPECT_EQ(experience->experience, 3);
    EXPECT_EQ(unknown->ExperienceSource(), nullptr);
}

// --- Skipping --------------------------------------------------------------------------------

// A skip queued while the construction still has its temporary id -3 leaves with the server's id
// once the construction's answer committed it, finishes the construction at once and charges the
// hard currency the answer names, and only then.
TEST_F(MapBuildingTest, ASkipBehindATemporaryIdGoesOutWithTheServersIdAndChargesTheAnswer) {
    const auto building = Placed(1, -3);
    building->SetExperienceType(ExperienceType::Placing);
    building->StartBuildTimer(60);
    ASSERT_EQ(clock->timers.size(), 1u);

    building->SkipConstructionTimer();

    ASSERT_EQ(endpoints->skips.size(), 1u);
    EXPECT_EQ(endpoints->skips[0].mapId(), "3") << "a temporary id travels as its absolute value";
    EXPECT_TRUE(building->IsSkipped());
    EXPECT_TRUE(clock->timers[0]->cancelled) << "the build timer is dropped without completing";
    EXPECT_TRUE(building->IsConstructed());
    EXPECT_TRUE(building->IsConstructFinished());
    EXPECT_EQ(experience->experience, 5);
    EXPECT_TRUE(wallet->hardRemoved.empty()) << "nothing is charged before the answer";

    building->CommitBuilding(41);  // the construction's answer arrives before the skip leaves
    EXPECT_EQ(endpoints->skips[0].mapId(), "41");

    std::vector<SkipBuildingInfo> reported;
    const signals::ScopedConnection listening =
        Signal<SignalOnSkipBuilding>().AddListener([&](SkipBuildingInfo info) { reported.push_back(info); });
    endpoints->skips[0].onSuccess(SkipAnswer{50, 12});
    EXPECT_EQ(wallet->hardRemoved, std::vector<int>{12});
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_EQ(reported[0].BuildingName, "bakery");
    EXPECT_EQ(reported[0].BuildingID, kBakery);
    EXPECT_EQ(reported[0].BuildingLevel, 1);
    EXPECT_EQ(reported[0].SkipPrice, 12);
}

// Only the server's construction price is charged: a failed request (no answer) charges nothing,
// and so does a price below 1.
TEST_F(MapBuildingTest, ASkipChargesOnlyThePriceTheServerAnswers) {
    struct Case {
        const char* name;
        std::optional<SkipAnswer> answer;
        std::vector<int> charged;
    };
    const std::vector<Case> cases = {
        {"failed request", std::nullopt, {}},
        {"construction price", SkipAnswer{0, 30}, {30}},
        {"only a production price", SkipAnswer{50, 0}, {}},
        {"negative price", SkipAnswer{0, -5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        wallet->hardRemoved.clear();
        endpoints->skips.clear();
        const auto building = Placed(1);
        building->StartBuildTimer(60);
        building->SkipConstructionTimer();
        ASSERT_EQ(endpoints->skips.size(), 1u);
        if (c.answer) {
            endpoints->skips[0].onSuccess(*c.answer);
        }
        EXPECT_EQ(wallet->hardRemoved, c.charged);
    }
}

class MapBuildingWithoutEndpointsTest : public MapBuildingTest {
protected:
    bool BindsEndpoints() const override { return false; }
};

// Without the building endpoints a skip could never be confirmed or charged: the construction
// goes on and the failure is logged.
TEST_F(MapBuildingWithoutEndpointsTest, ASkipWithoutTheServerLeavesTheConstructionRunning) {
    const auto building = Placed(1);
    building->StartBuildTimer(60);
    building->SkipConstructionTimer();
    EXPECT_FALSE(building->IsSkipped());
    EXPECT_FALSE(building->IsConstructed());
    EXPECT_FALSE(clock->timers[0]->ended);
    EXPECT_TRUE(Logged("cannot be skipped"));
}

// --- The server's copy -----------------------------------------------------------------------

// The server's copy raises the level of a constructed building only, through the catalogue's
// entry (never a pooled model, which would not go back), and shows the upgrade on the view.
TEST_F(MapBuildingTest, TheServersCopyRaisesTheLevelOfAConstructedBuildingOnly) {
    struct Case {
        const char* name;
        int level;
        bool underConstruction;
        int serverLevel;
        int expectedLevel;
        bool viewUpgraded;
    };
    const std::vector<Case> cases = {
        {"higher level, constructed", 1, false, 2, 2, true},
        {"higher level, under construction", 1, true, 2, 1, false},
        {"same level", 2, false, 2, 2, false},
        {"lower level", 3, false, 2, 3, false},
        {"higher level without a catalogue entry", 3, false, 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gameManager->town.upgradedViews.clear();
        const auto building = Placed(c.level);
        if (c.underConstruction) {
            building->StartBuildTimer(60);
        }
        const auto entry = catalogue->entries[{kBakery, 2}];
        const auto entryRewards = entry->MergeRewards();
        std::vector<std::shared_ptr<IMapObject>> synced;
        const signals::ScopedConnection listening = Signal<MapBuildingSyncSignal>().AddListener(
            [&](std::shared_ptr<IMapObject> model) { synced.push_back(std::move(model)); });
        const auto copy = ServerCopy(c.serverLevel);

        building->SyncServerModel(static_cast<IMapObject*>(copy.get()));

        EXPECT_EQ(building->Level(), c.expectedLevel);
        EXPECT_EQ(gameManager->town.upgradedViews,
                  c.viewUpgraded ? std::vector<int>{20} : std::vector<int>{});
        EXPECT_EQ(generator->taken, 0) << "no model is taken from the pools";
        EXPECT_EQ(entry->Level(), 2);
        EXPECT_EQ(entry->MergeRewards(), entryRewards);
        EXPECT_TRUE(building->IsVerificated());
        ASSERT_EQ(synced.size(), 1u);
        EXPECT_EQ(synced[0], copy) << "the signal carries the server's copy, not the building";
    }
}

// The lock, the products and the road connection come from the server; a copy of level 0 makes
// the building upgradable when the unlock service has no products for it.
TEST_F(MapBuildingTest, TheServersCopyGivesTheLockProductsAndRoad) {
    const auto building = Placed(0);
    building->IsVerificated(false);
    const auto copy = ServerCopy(0);
    copy->IsLocked(true);
    copy->IsConnectedToGeneralRoad(true);
    auto product = std::make_shared<ProductForUpgrade>();
    copy->ProductsForUpgrade({product});
    unlock->upgradeAvailable = false;
    int roadSignals = 0;
    const signals::ScopedConnection listening = Signal<SignalOnBuildingRoadConnectionChanged>().AddListener(
        [&](const std::shared_ptr<IMapObject>&) { ++roadSignals; });

    building->SyncServerModel(static_cast<IMapObject*>(copy.get()));

    EXPECT_TRUE(building->IsVerificated());
    EXPECT_TRUE(building->IsLocked());
    EXPECT_TRUE(building->IsConnectedToGeneralRoad());
    EXPECT_EQ(roadSignals, 1);
    ASSERT_EQ(building->ProductsForUpgrade().size(), 1u);
    EXPECT_EQ(building->ProductsForUpgrade()[0], product);
    EXPECT_TRUE(building->CanBeUpgrade());
}

// A copy that is no building is refused with its error; a removed building ignores the answer.
TEST_F(MapBuildingTest, AWrongOrLateCopyChangesNothing) {
    const auto building = Placed(1);
    const auto plain = context.GetInjectionBinder().GetInstance<IMapObject>();
    plain->ObjectTypeID(kBakery);
    plain->Level(2);
    int synced = 0;
    const signals::ScopedConnection listening =
        Signal<MapBuildingSyncSignal>().AddListener([&](const std::shared_ptr<IMapObject>&) { ++synced; });

    building->SyncServerModel(plain.get());
    EXPECT_EQ(building->Level(), 1);
    EXPECT_TRUE(Logged("SyncServerModel has failed due to incorrect model class type: "));

    building->RemoveMapObject();
    building->BuildFinishVerified(Answer(2));
    building->SyncServerModel(static_cast<IMapObject*>(ServerCopy(3).get()));
    EXPECT_EQ(building->Level(), 1);
    EXPECT_EQ(synced, 0);
    EXPECT_TRUE(happiness->updates.empty());
}

// A verification is refused while one is pending; the answer is applied, and an exception while
// applying it is logged instead of escaping.
TEST_F(MapBuildingTest, VerificationIsSentOnceAndItsFailuresAreLogged) {
    const auto building = Placed(1);
    building->VerifyBuilding();
    ASSERT_EQ(buildings->syncs.size(), 1u);
    building->VerifyBuilding();
    EXPECT_EQ(buildings->syncs.size(), 1u) << "nothing is sent twice";
    EXPECT_TRUE(Logged("Building is verifying right now. Can't verify it twice."));

    buildings->syncs[0](Answer(2));
    EXPECT_EQ(building->Level(), 2);
    EXPECT_TRUE(building->IsVerificated());

    unlock->throwOnAsk = true;
    building->VerifyBuilding();
    ASSERT_EQ(buildings->syncs.size(), 2u);
    EXPECT_NO_THROW(buildings->syncs[1](Answer(3)));
    const auto& entries = log.Entries();
    EXPECT_TRUE(std::any_of(entries.begin(), entries.end(), [](const engine::LogEntry& entry) {
        return entry.type == engine::LogType::Exception;
    }));
}

// A move clears the verified flag; the server's answer sets it again, takes the city's happiness
// and tells the game the move is confirmed.
TEST_F(MapBuildingTest, AConfirmedMoveIsAnnounced) {
    const auto building = Placed(1);
    building->MoveMapObject({1, 1}, {3, 3});
    EXPECT_FALSE(building->IsVerificated());
    std::vector<std::shared_ptr<IMapObject>> moved;
    const signals::ScopedConnection listening = Signal<SignalOnMovedMapObjectOnServer>().AddListener(
        [&](std::shared_ptr<IMapObject> object) { moved.push_back(std::move(object)); });

    building->MoveMapObjectVerificated(MoveMapObjectResponce{55, ServerCopy(1)});

    EXPECT_TRUE(building->IsVerificated());
    EXPECT_EQ(happiness->updates, std::vector<int>{55});
    ASSERT_EQ(moved.size(), 1u);
    EXPECT_EQ(moved[0], building);
}

// --- Merging ---------------------------------------------------------------------------------

// A merge is confirmed locally from a copy of the catalogue entry with the building's instance
// index: the shared entry keeps its own, and the building keeps its index and road connection.
TEST_F(MapBuildingTest, AMergeIsConfirmedFromACopyOfTheCatalogueEntry) {
    auto city = std::make_shared<MUserCity>();
    city->Happiness(64);
    profile->city = city;
    const auto building = Placed(2);
    building->IsConnectedToGeneralRoad(true);
    const auto entry = catalogue->entries[{kBakery, 2}];
    std::vector<std::shared_ptr<IMapObject>> synced;
    const signals::ScopedConnection listening = Signal<MapBuildingSyncSignal>().AddListener(
        [&](std::shared_ptr<IMapObject> model) { synced.push_back(std::move(model)); });
    int completed = 0;

    building->StartMerging(21, [&] { ++completed; });

    EXPECT_EQ(completed, 1);
    EXPECT_EQ(entry->InstanceIndex(), 0) << "the shared catalogue entry is not written";
    EXPECT_FALSE(entry->IsConnectedToGeneralRoad());
    ASSERT_EQ(synced.size(), 1u);
    EXPECT_NE(synced[0], entry);
    EXPECT_EQ(synced[0]->InstanceIndex(), 4);
    EXPECT_EQ(building->InstanceIndex(), 4);
    EXPECT_TRUE(building->IsConnectedToGeneralRoad());
    EXPECT_TRUE(building->IsVerificated());
    EXPECT_EQ(building->Level(), 2);
    EXPECT_EQ(happiness->updates, std::vector<int>{64});
    EXPECT_EQ(experience->experience, 4) << "the merge experience, once";
    EXPECT_EQ(analytics->experience,
              (std::vector<std::pair<AwardSourcePlace, int>>{{AwardSourcePlace::Merged, 4}}));
}

// --- Upgrading -------------------------------------------------------------------------------

// An upgrade needs the next catalogue level; it announces that level's entry, and a building of
// level 0 counts as level 1 unless it is a warehouse.
TEST_F(MapBuildingTest, AnUpgradeStartsOnlyTowardAnExistingNextLevel) {
    struct Case {
        const char* name;
        int level;
        MapObjectintTypes kind;
        bool started;
        int levelAfter;
        int announcedLevel;
    };
    const std::vector<Case> cases = {
        {"level 1", 1, MapObjectintTypes::None, true, 1, 2},
        {"level 0", 0, MapObjectintTypes::None, true, 1, 1},
        {"warehouse of level 0", 0, MapObjectintTypes::Warehouse, true, 0, 1},
        {"highest level", 3, MapObjectintTypes::None, false, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        clock->timers.clear();
        const auto building = Placed(c.level);
        building->MapObjectType(c.kind);
        std::vector<std::shared_ptr<IMapBuilding>> announced;
        const signals::ScopedConnection listening = Signal<SignalOnMapBuildingsUpgradeStarted>().AddListener(
            [&](std::shared_ptr<IMapBuilding> entry) { announced.push_back(std::move(entry)); });

        building->UpgradeMapObject();

        EXPECT_EQ(building->Level(), c.levelAfter);
        EXPECT_EQ(building->IsTimerStarted(), c.started);
        EXPECT_EQ(clock->timers.size(), c.started ? 1u : 0u);
        if (c.started) {
            ASSERT_EQ(announced.size(), 1u);
            EXPECT_EQ(announced[0], (catalogue->entries[{kBakery, c.announcedLevel}]));
            EXPECT_EQ(building->CurrentConstructTime(), 30);
        } else {
            EXPECT_TRUE(announced.empty());
        }
    }
}

// The panel's upgrade shows the upgrade on the view for a building of level 0 or with its
// products; the upgrade runs in every case.
TEST_F(MapBuildingTest, UpgradeWithProductsShowsTheUpgradeWhenDue) {
    struct Case {
        int level;
        bool productsThere;
        bool shown;
    };
    for (const Case& c : std::vector<Case>{{0, false, true}, {1, true, true}, {1, false, false}}) {
        SCOPED_TRACE(std::to_string(c.level) + (c.productsThere ? " with products" : " without products"));
        gameManager->town.upgradedViews.clear();
        unlock->upgradeAvailable = c.productsThere;
        const auto building = Placed(c.level);
        building->UpgradeWithProducts();
        EXPECT_EQ(gameManager->town.upgradedViews, c.shown ? std::vector<int>{20} : std::vector<int>{});
        EXPECT_TRUE(building->IsTimerStarted());
    }
}

// --- Derived values --------------------------------------------------------------------------

class RoadCheckedBuilding final : public MapBuilding {
public:
    bool needRoad = false;
    bool blocked = false;
    bool IsNeedRoad() const override { return needRoad; }
    bool IsBlocked() const override { return blocked; }
};

TEST(MapBuildingFunctionalTest, AFunctionalBuildingIsFreeVerifiedFinishedAndOnTheRoadItNeeds) {
    struct Case {
        bool blocked, verified, finished, needRoad, connected, functional;
    };
    const std::vector<Case> cases = {
        {false, true, true, false, false, true},   {false, true, true, true, true, true},
        {false, true, true, true, false, false},   {true, true, true, false, false, false},
        {false, false, true, false, false, false}, {false, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << c.blocked << c.verified << c.finished << c.needRoad << c.connected);
        const auto building = std::make_shared<RoadCheckedBuilding>();
        building->blocked = c.blocked;
        building->needRoad = c.needRoad;
        building->IsVerificated(c.verified);
        building->IsConstructFinished(c.finished);
        building->IsConnectedToGeneralRoad(c.connected);
        EXPECT_EQ(building->IsFunctional(), c.functional);
    }
}

// Products for upgrade and the unlock level come from the unlock service, asked with the next level.
TEST_F(MapBuildingTest, UpgradeProductsAndUnlockLevelComeFromTheUnlockService) {
    const auto building = Placed(1);
    unlock->upgradeAvailable = true;
    EXPECT_TRUE(building->HaveProductsForUpgrade());
    EXPECT_TRUE(building->CanBeUpgraded());
    EXPECT_EQ(building->BuildingUnlockLevel(), 4);
    unlock->upgradeAvailable = false;
    EXPECT_FALSE(building->HaveProductsForUpgrade());
}

// --- Records ---------------------------------------------------------------------------------

// Another record's placement data and art are taken; without art the catalogue's is used, and
// without that the error names the type and level.
TEST_F(MapBuildingTest, SetDataTakesThePlacementAndFindsTheArt) {
    const auto record = ServerCopy(2);
    record->MapID(33);
    record->InstanceIndex(6);
    record->MapPosition({4, 5});
    record->IsConnectedToGeneralRoad(true);
    Price price;
    price.SoftPrice = 120;
    record->CostPrice(price);
    record->CharacterId(9);
    const auto building = Placed(2);
    building->SetData(*record, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(building->MapID().Value(), 33);
    EXPECT_EQ(building->InstanceIndex(), 6);
    EXPECT_EQ(building->MapPosition().X, 4);
    EXPECT_TRUE(building->IsConstructFinished());
    EXPECT_TRUE(building->IsConnectedToGeneralRoad());
    EXPECT_EQ(building->CostPrice().SoftPrice, 120);
    EXPECT_EQ(building->CharacterId(), 9);
    ASSERT_NE(building->Art(), nullptr);
    EXPECT_EQ(*building->Art(), ArtLevelData(11, 2));

    const auto unknown = ServerCopy(8);
    const auto other = Placed(1);
    other->SetData(*unknown, static_cast<int>(BusinessSectorsTypes::Town));
    EXPECT_EQ(other->Art(), nullptr);
    EXPECT_TRUE(Logged("No visual art  for 7 8"));
}

// The balance members are read with their JSON names, the products through their converters.
TEST_F(MapBuildingTest, ReadsItsBalanceMembers) {
    const nlohmann::json json = {
        {"building_id", kBakery},
        {"building_level", 2},
        {"lock", "1"},
        {"free_repair", true},
        {"isUpgradable", true},
        {"user_exp_for_up", 12},
        {"max_construction_time", 600},
        {"experience_up", 40},
        {"cost", {{"cost_soft", 250}, {"cost_hard", 3}}},
        {"character_id", 5},
        {"products_for_upgrade", {{{"id", 101}, {"count", 3}, {"done", false}}}},
        {"unlock_products", {{"products_both", {{{"product_id", 102}, {"count", 4}}}}}},
        {"split_config",
         {{"object_type", 1}, {"object_id", 44}, {"price", {{{"type", 21}, {"id", 0}, {"amount", 6}}}}}},
    };
    const auto building = std::make_shared<MapBuilding>();
    ModelFactory factory(context.GetInjectionBinder());
    {
        const ModelFactory::Scope scope(&factory, true);
        building->ReadJson(json);
    }
    EXPECT_EQ(building->Level(), 2);
    EXPECT_TRUE(building->IsLocked());
    EXPECT_TRUE(building->FreeRepair());
    EXPECT_TRUE(building->CanBeUpgrade());
    EXPECT_EQ(building->UserExpForConstruct(), 12);
    EXPECT_EQ(building->MaxConstructionTime(), 600);
    EXPECT_EQ(building->ExperienceUp(), 40);
    EXPECT_EQ(building->CostPrice().SoftPrice, 250);
    EXPECT_EQ(building->CostPrice().HardPrice, 3);
    EXPECT_EQ(building->CharacterId(), 5);
    ASSERT_EQ(building->ProductsForUpgrade().size(), 1u);
    EXPECT_EQ(building->ProductsForUpgrade()[0]->ProductID().Value(), 101);
    EXPECT_EQ(building->ProductsForUpgrade()[0]->ProductsCount(), 3);
    ASSERT_NE(building->ProductsToUnlock(), nullptr);
    ASSERT_EQ(building->ProductsToUnlock()->Products().size(), 1u);
    EXPECT_EQ(building->ProductsToUnlock()->Products()[0]->Count(), 4);
    EXPECT_EQ(building->GetSplitConfig().SplitObjectType, SplitConfig::ObjectType::Building);
    EXPECT_EQ(building->GetSplitConfig().SplitObjectId, 44);
    ASSERT_EQ(building->GetSplitConfig().SplitPrices.size(), 1u);
    EXPECT_EQ(building->GetSplitConfig().SplitPrices[0]->Amount, 6);
}

// A clone is a new injected building with the price and the character of the original.
TEST_F(MapBuildingTest, ACloneCarriesThePriceAndTheCharacter) {
    const auto entry = catalogue->entries[{kBakery, 2}];
    const auto building = std::dynamic_pointer_cast<IMapBuilding>(entry);
    Price price;
    price.HardPrice = 8;
    building->CostPrice(price);
    building->CharacterId(3);
    const auto clone = std::dynamic_pointer_cast<IMapBuilding>(entry->Clone());
    ASSERT_NE(clone, nullptr);
    EXPECT_NE(clone, building);
    EXPECT_EQ(clone->CostPrice().HardPrice, 8);
    EXPECT_EQ(clone->CharacterId(), 3);
    EXPECT_EQ(clone->Level(), 2);
    clone->UpgradeMapObject();
    EXPECT_TRUE(clone->IsTimerStarted()) << "the clone reaches the game's services";
}

// --- Mergeable buildings ---------------------------------------------------------------------

// A mergeable gains a level as soon as a merge into it starts, before any answer; the server's
// later copy of that level does not raise it again.
TEST_F(MapBuildingTest, AMergeableGainsItsLevelWhenTheMergeStarts) {
    const auto mergeable = Placed<TestMergeable>(2);
    bool completed = false;
    mergeable->StartMerging(21, [&] { completed = true; });
    EXPECT_EQ(mergeable->Level(), 3);
    EXPECT_TRUE(completed);
    EXPECT_EQ((catalogue->entries[{kBakery, 3}]->InstanceIndex()), 0);
    EXPECT_EQ(experience->experience, 4);

    mergeable->SyncServerModel(static_cast<IMapObject*>(ServerCopy(3).get()));
    EXPECT_EQ(mergeable->Level(), 3);
}

// A finished upgrade timer raises the level by one.
TEST_F(MapBuildingTest, AMergeableTimerFinishRaisesTheLevel) {
    const auto mergeable = Placed<TestMergeable>(1);
    mergeable->UpgradeMapObject();
    ASSERT_EQ(clock->timers.size(), 1u);
    clock->timers[0]->Finish();
    EXPECT_EQ(mergeable->Level(), 2);
    EXPECT_TRUE(mergeable->IsConstructed());
}

// A mergeable upgrades at its own level, even the highest one, and announces its own level's entry.
TEST_F(MapBuildingTest, AMergeableUpgradesAtItsOwnLevelEvenTheHighest) {
    const auto mergeable = Placed<TestMergeable>(3);
    std::vector<std::shared_ptr<IMapBuilding>> announced;
    const signals::ScopedConnection listening = Signal<SignalOnMapBuildingsUpgradeStarted>().AddListener(
        [&](std::shared_ptr<IMapBuilding> entry) { announced.push_back(std::move(entry)); });
    mergeable->UpgradeMapObject();
    EXPECT_TRUE(mergeable->IsTimerStarted());
    EXPECT_EQ(mergeable->Level(), 3);
    ASSERT_EQ(announced.size(), 1u);
    EXPECT_EQ(announced[0], (catalogue->entries[{kBakery, 3}]));
}

// A mergeable has products for upgrade when it holds any, without asking the unlock service, and
// always shows the upgrade from the panel.
TEST_F(MapBuildingTest, AMergeableCountsItsOwnUpgradeProducts) {
    const auto mergeable = Placed<TestMergeable>(1);
    unlock->upgradeAvailable = true;
    EXPECT_FALSE(mergeable->HaveProductsForUpgrade());
    mergeable->ProductsForUpgrade({std::make_shared<ProductForUpgrade>()});
    EXPECT_TRUE(mergeable->HaveProductsForUpgrade());
    EXPECT_EQ(unlock->asked, 0);

    unlock->upgradeAvailable = false;
    mergeable->UpgradeWithProducts();
    EXPECT_EQ(gameManager->town.upgradedViews, std::vector<int>{20});
}

}  // namespace map_building_tests
}  // namespace fd::test
