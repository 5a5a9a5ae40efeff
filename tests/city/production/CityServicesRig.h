#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "contracts/city/map/CityRecords.h"
#include "contracts/city/production/CityServiceRecords.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/server/ICityServicesEndpoints.h"
#include "contracts/ui/hud/IBalancePanelModel.h"
#include "core/clock/ITimer.h"
#include "platform/ioc/Context.h"
#include "platform/rx/ReactiveProperty.h"
#include "server/ServerEndpointStubs.h"
#include "support/FoodSupplyServiceStub.h"
#include "support/GameConfigStub.h"
#include "support/GameManagerStub.h"
#include "support/PlayerFakes.h"
#include "support/QueltAnalyticsStub.h"
#include "support/StubTimerManager.h"

namespace fd::test::city_services {

// The city services' requests, kept for the test to answer, in the order sent.
class RecordingCityServices final : public ICityServicesEndpoints {
public:
    RecordingCityServices();
    ~RecordingCityServices() override;

    void GetFoodSupplyCityInfo(std::function<void(FoodSupplyCityInfo)>) override {}
    void GetFoodSupplyData(std::function<void(FoodSupplyData)>) override {}
    void GetTutorialFoodSupplyData(std::function<void(FoodSupplyData)>) override {}
    void CookFoodSupplyProducts(int, std::function<void(FoodSupplyData)>) override {}
    void CookTutorialFoodSupplyProducts(int, std::function<void(FoodSupplyData)>) override {}
    void FoodSupplyFeedingProducts(int, const SlotMeals&, std::function<void(FoodSupplyCityInfo)>) override {}
    void UnlockFoodSupplySlot(int, int, std::function<void(FoodSupplyData)>) override {}

    void GetStatusEffectsBalanceData(
        std::function<void(std::vector<CityStatusEffectSettings>)> onComplete) override;
    void GetCityStatusEffects(std::function<void(std::vector<CityStatusEffect>)> onComplete) override;
    void LoadAvailableCitizensGifts(
        std::function<void(std::vector<std::shared_ptr<CitizenGift>>)> onComplete) override;
    void ClaimCitizenGift(int giftId, std::function<void()> onComplete) override;
    void GetTaxesInfo(std::function<void(CityTaxes)> callback) override;
    void CollectTaxes(std::function<void(int coins, CityTaxes taxes)> callback) override;

    std::vector<std::function<void(std::vector<CityStatusEffectSettings>)>> catalogueAsks;
    std::vector<std::function<void(std::vector<CityStatusEffect>)>> effectAsks;
    std::vector<std::function<void(std::vector<std::shared_ptr<CitizenGift>>)>> giftAsks;
    std::vector<std::pair<int, std::function<void()>>> claims;
    std::vector<std::function<void(CityTaxes)>> taxesAsks;
    std::vector<std::function<void(int, CityTaxes)>> collects;
};

// A server timer that ticks and runs out when the test says so.
class FakeServerTimer final : public ITimer {
public:
    FakeServerTimer(std::int64_t end, float duration, TimerAction onEnd, TimerTickAction onTick);
    ~FakeServerTimer() override;

    signals::Signal<>& OnFinishedAction() override { return m_finished; }
    signals::Signal<>& OnCancelTimerAction() override { return m_ended; }
    signals::Signal<float>& OnTickAction() override { return m_ticks; }
    float TimeoutDuration() const override { return duration; }
    float TimeLeft() const override { return isFinished ? 0.0f : duration; }
    bool IsFinished() const override { return isFinished; }
    void StartRealTimer(float, TimerAction, TimerTickAction, float) override {}
    void CancelTimer(bool complete) override;
    void SetTimeLeft(float) override {}
    void Dispose() override {}

    // Ticks with `seconds` passed since the start, as the clock does once a server second.
    void Tick(float seconds);
    void RunOut();

    std::int64_t end = 0;
    float duration = 0.0f;
    TimerAction onEnd;
    TimerTickAction onTick;
    bool isFinished = false;
    bool cancelled = false;

private:
    signals::Signal<> m_finished;
    signals::Signal<> m_ended;
    signals::Signal<float> m_ticks;
};

// A clock whose server timers are FakeServerTimers.
class FakeServerClock final : public StubTimerManager {
public:
    FakeServerClock();
    ~FakeServerClock() override;

    std::shared_ptr<ITimer> StartServerTimerForDuration(float seconds, TimerAction onFinished,
                                                        TimerTickAction onTick) override;
    std::shared_ptr<ITimer> StartServerTimerWithEndTime(std::int64_t end, TimerAction onFinished,
                                                        TimerTickAction onTick) override;
    // The timers started and not ended (neither run out nor cancelled).
    std::vector<std::shared_ptr<FakeServerTimer>> Running() const;

    std::vector<std::shared_ptr<FakeServerTimer>> started;
};

// The food supply as the status effects hear it: its status records and its availability.
class FakeFoodSupply final : public testing::FoodSupplyServiceStub {
public:
    FakeFoodSupply();
    ~FakeFoodSupply() override;
};

class FakeBalancePanel final : public IBalancePanelModel {
public:
    rx::ReactiveProperty<bool>& WorkersPlusButtonsEnabled() override { return workers; }
    rx::ReactiveProperty<int>& HappinessValue() override { return happiness; }
    rx::ReactiveProperty<bool> workers{true};
    rx::ReactiveProperty<int> happiness{0};
};

// Finds the buildings the test places by map id.
class BuildingsByMapId final : public fd::testing::GameManagerStub {
public:
    BuildingsByMapId();
    ~BuildingsByMapId() override;

    std::shared_ptr<IMapObject> GetMapObjectByMapId(Id_IMapObject mapId,
                                                    const std::function<bool(const IMapObject&)>& accepts,
                                                    std::string_view typeName) const override;

    std::vector<std::shared_ptr<IMapObject>> objects;
};

class RecordingAnalytics final : public fd::testing::QueltAnalyticsStub {
public:
    void OnPlayerCurrenciesIncrease(CurencyType type, int amount, AwardSourcePlace source) override {
        increases.push_back({type, amount, source});
    }
    struct Increase {
        CurencyType type;
        int amount;
        AwardSourcePlace source;
    };
    std::vector<Increase> increases;
};

// The unit's registration in a context of its own over doubles of the endpoints, the clock, the
// game configuration, the food supply, the balance panel, the game manager, the wallet and the
// analytics. The services are made at their first ask; none is initialised.
class Rig {
public:
    Rig();
    ~Rig();
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

    template <typename T>
    T& Get() {
        return context.GetInjectionBinder().Get<T>();
    }
    void LevelUp();

    ioc::Context context;
    RecordingCityServices endpoints;
    ProductionEndpointsStub<> production;
    FakeServerClock clock;
    GameConfigStub config;
    FakeFoodSupply foodSupply;
    FakeBalancePanel panel;
    BuildingsByMapId buildings;
    FakePlayerProfile profile;
    RecordingAnalytics analytics;
};

}  // namespace fd::test::city_services
