/*
 * Lets a test drive buildings by hand and look at what they did to their surroundings. The fixture
 * holds every double by shared pointer and binds the same object into the container, so a test
 * sets a flag or reads a record on the very object the building talks to. Time does not pass by
 * itself: a building starts a timer through the clock, the clock keeps it, and the test finishes
 * it. GoogleTest builds a new fixture for each test, so records and counters start empty.
 */
#pragma once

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

// What the tests of the map building share: the building system on a context with a manual clock,
// a wallet that charges, the catalogue's experience and a town map.
namespace fd::test::map_building_fixture {

// Catalogue keys, placed buildings and server copies share this type id; a building with another
// id would find none of the entries that SetUp adds.
constexpr int kBakery = 7;

// A timer the test finishes or that the model cancels.
class ManualTimer final : public ITimer {
public:
    // Only the finish callback is kept and run. The three signals exist to satisfy the interface
    // and are not fired by this class, so a listener on them hears nothing from Finish or
    // CancelTimer.
    ManualTimer(float duration, TimerAction finished)
        : m_duration(duration), m_finished(std::move(finished)) {}

    signals::Signal<>& OnFinishedAction() override { return m_onFinished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_onCancel; }
    signals::Signal<float>& OnTickAction() override { return m_onTick; }
    // The time left equals the full duration even after the end; IsFinished is what tells the two
    // states apart.
    float TimeoutDuration() const override { return m_duration; }
    float TimeLeft() const override { return m_duration; }
    bool IsFinished() const override { return ended; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    // Cancelling with complete set to true ends the timer like a normal finish and runs the
    // callback; with false the callback is dropped and cancelled becomes true. The first ending
    // wins: after CancelTimer(false), a later Finish() does nothing.
    void CancelTimer(bool complete) override {
        if (ended) {
            return;
        }
        // Set before the callback runs, so a callback that cancels or finishes this same timer
        // returns at once instead of running twice.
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
        // Shares the ended flag with CancelTimer, so the callback runs at most once whichever of
        // them comes first.
        if (!ended) {
            ended = true;
            if (m_finished) {
                m_finished();
            }
        }
    }

    // True after either kind of ending, so a test that must know whether the timer was dropped has
    // to read cancelled as well.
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
    // Timers in the order they were started, ended ones included. The shared ownership lets a test
    // still finish a timer that the building has let go of. Tests that loop over cases clear the
    // list between them, so that its size counts one case only.
    std::vector<std::shared_ptr<ManualTimer>> timers;

    // The tick callback is discarded, so progress updates do not happen; only the end of the timer
    // reaches the model.
    std::shared_ptr<ITimer> StartServerTimerForDuration(float duration, TimerAction finished,
                                                        TimerTickAction) override {
        timers.push_back(std::make_shared<ManualTimer>(duration, std::move(finished)));
        return timers.back();
    }
};

class BuildingChargingWallet final : public FakePlayerResources {
public:
    // Amounts in the order charged. No balance is kept, so a charge of any size succeeds and a
    // test checks the price here.
    std::vector<int> hardRemoved;
    bool RemoveHardCurrency(int amount) override {
        hardRemoved.push_back(amount);
        return true;
    }
};

class ExperienceAnalytics final : public testing::QueltAnalyticsStub {
public:
    // Source and amount of each report in order, so a double report shows up as a second pair; one
    // merge leaves just {Merged, 4}.
    std::vector<std::pair<AwardSourcePlace, int>> experience;
    void OnExperienceUpdate(AwardSourcePlace source, int value) override {
        experience.emplace_back(source, value);
    }
};

class FakeHappiness final : public IHappinessData {
public:
    // Doubles as the current state: the last update is the total. After one update of 64 the total
    // reads 64, and before any update it reads 0.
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
    // Makes the availability question fail with an exception, for tests of how the caller copes.
    bool throwOnAsk = false;
    // Mutable because the question is a const method. It is raised before the throw, so a failed
    // question counts too, and 0 proves that the service was not consulted.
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
    // Holds the map ids of the views asked to upgrade; the second argument of the call is not
    // recorded.
    std::vector<int> upgradedViews;
    void UpgradeMapObjectView(Id_IMapObject mapId, bool) override { upgradedViews.push_back(mapId.Value()); }
};

class OneMapGameManager final : public fd::testing::GameManagerStub {
public:
    RecordingCityMap town;
    // Not owned, and null until a test sets it, so code under test meets a town without a view by
    // default.
    CityMapView* townView = nullptr;
    // Sectors other than the town give null, here and in GetMap, so a building has to carry the
    // town's sector id to reach the recording map.
    CityMapView* GetMapView(BusinessSectorsTypes sector) const override {
        return sector == BusinessSectorsTypes::Town ? townView : nullptr;
    }
    ICityMap* GetMap(BusinessSectorsTypes sector) const override {
        // The const method has to hand out a writable map. The cast is valid because the fixture
        // creates this manager as a non-const object.
        return sector == BusinessSectorsTypes::Town ? const_cast<RecordingCityMap*>(&town) : nullptr;
    }
};

// Adds nothing to its base; it gives the container a concrete type that SetUp can bind and Placed
// can ask for.
class TestMergeable final : public Mergeable {};

class RewardIcons final : public IIconProvider {
public:
    bool container = true;
    // Not owned; a test that sets it keeps the object alive. It is returned for experience awards
    // only, and other kinds get null.
    const engine::GameObject* icon = nullptr;
    bool HasRewardsContainer() const override { return container; }
    const engine::GameObject* GetRewardView(const IAwardAction& award) const override {
        return award.AwardType() == AwardActionTypes::Experience ? icon : nullptr;
    }
};

// Converts a worth record to an award of its kind and amount.
class ConvertingRewards final : public FakeRewardService {
public:
    // The result is one of two kinds: experience stays experience, and every other worth type
    // becomes soft currency. The amount is carried over unchanged and the position is ignored.
    std::shared_ptr<IAwardAction> ConvertRewardDataToAwardAction(const WorthData& worth,
                                                                 std::optional<engine::Vector2Int>) override {
        auto award = std::make_shared<FakeAwardAction>();
        award->type = worth.Type == WorthType::Experience ? AwardActionTypes::Experience
                                                          : AwardActionTypes::SoftCurrency;
        award->count = worth.Amount;
        return award;
    }
};

// Placing appears twice on purpose of contrast: a lookup taking the first match gives 5, the last
// match 99 and a sum 104, so the amount shows which rule was used. The other amounts differ from
// each other, so a wrong row is noticed too.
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
    void SetUp() override;
    // The active channels are set without a logger object, so they would outlast this fixture if
    // they were not switched off here.
    void TearDown() override { Logging::ActiveChannels(LoggingChannel::None); }
    // A derived fixture returns false to run without the endpoints double.
    virtual bool BindsEndpoints() const { return true; }

    // A catalogue entry as the catalogue reads it: made by the container, filled from balance data.
    std::shared_ptr<IMapBuilding> Entry(int level);

    // A placed bakery of the town.
    template <typename T = IMapBuilding>
    std::shared_ptr<T> Placed(int level, int mapId = 20) {
        // T picks the binding: the default gives a plain building, TestMergeable a mergeable one.
        // The building is only given its ids and is not added to the town map.
        std::shared_ptr<T> building = context.GetInjectionBinder().GetInstance<T>();
        building->ObjectTypeID(kBakery);
        building->Level(level);
        building->MapID(mapId);
        // Catalogue entries are left at index 0, so a 4 on a synced model shows that the index
        // came from the building.
        building->InstanceIndex(4);
        building->SectorId(static_cast<int>(BusinessSectorsTypes::Town));
        return building;
    }

    // The server's copy of a bakery.
    std::shared_ptr<IMapBuilding> ServerCopy(int level) {
        // Matches Placed in type and instance index but gets no map id or sector, so a test can
        // see whether the building keeps its own.
        auto copy = context.GetInjectionBinder().GetInstance<IMapBuilding>();
        copy->ObjectTypeID(kBakery);
        copy->Level(level);
        copy->InstanceIndex(4);
        return copy;
    }

    // Pairs the happiness value with a fresh copy, so two answers do not share a model.
    SyncBuildingResponse Answer(int level, int happinessValue = 70) {
        return SyncBuildingResponse{happinessValue, ServerCopy(level)};
    }

    // Matches part of a message, so a short text may be found in an unrelated line.
    bool Logged(const std::string& text) const {
        const auto messages = log.PlainMessages();
        return std::any_of(messages.begin(), messages.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    template <typename S>
    S& Signal() {
        // Hands out the container's own signal, so a listener added here hears what the buildings
        // dispatch.
        return context.GetInjectionBinder().Get<S>();
    }

    // Declared before the context, so it is built first and destroyed last, and messages logged
    // while the container is set up or torn down are still captured.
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

}  // namespace fd::test::map_building_fixture
