#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "contracts/city/production/IFoodSupplyService.h"
#include "data/foodsupply/FoodSupplyCityInfo.h"
#include "data/foodsupply/FoodSupplyData.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class ICityServicesEndpoints;
class IGameConfigData;
class IHintTutorial;
class IPlayerExperience;
class IPlayerResources;
class IQueltAnalytics;
class ITimer;
class ITimerManager;

// The city's food supply: keeps the server's two records (the recipes and slots, and the city's
// calorie bar with its buff), sends the cooking, feeding and slot-unlock requests, and runs the
// buff's timer. Below the unlock level nothing is asked; at Init, at every level change and when
// the buff ends it asks for the recipes (the tutorial ones while the cooking hint is not done)
// and the bar, whose answers may come back in either order. While the buff runs the amount is
// the share of its time left, recomputed each server second; otherwise the calories' share of the
// capacity. Warehouse changes made before a request stay when it fails; a failed request calls no
// callback. Answers that arrive after Dispose are dropped. Main thread only.
class FoodSupplyService final : public IFoodSupplyService {
public:
    FoodSupplyService();
    ~FoodSupplyService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    bool IsAvailable() const override;
    bool IsDataLoaded() const override {
        return m_foodSupplyInfo.has_value() && m_foodSupplyData.has_value();
    }
    bool IsFilled() const override;
    int CurrentCalories() const override;
    int MaxAvailableCalories() const override;
    std::int64_t StatusEffectEndTimeStamp() const override;
    int StatusEffectTotalTime() const override;
    float CoinsPerCalorie() const override;
    float ProgressBarAmount() const override { return m_progressBarAmount; }

    signals::Signal<>& FoodSupplyCityInfoChanged() override { return m_cityInfoChanged; }
    signals::Signal<bool>& StatusEffectActivated() override { return m_statusEffectActivated; }
    signals::Signal<int>& FoodSupplyProductCooked() override { return m_productCooked; }
    signals::Signal<>& FoodSupplyBarFilled() override { return m_barFilled; }
    signals::Signal<float>& FoodSupplyAmountChanged() override { return m_amountChanged; }

    void CookFoodSupplyProduct(int buildingId, int foodSupplyRecipeId,
                               std::function<void()> onComplete) override;
    void FeedCitizens(const IMapObject& building, const SlotMeals& productsInSlots,
                      std::function<void()> onSuccess) override;
    void UnlockFoodSupplySlot(int buildingId, int slotId, std::function<void()> onComplete) override;
    const FoodSupplyProduct* GetProduct(int productId) const override;
    std::map<int, Reward> GetAdditionalRewards() const override;
    std::vector<FoodSupplyFeedingSlot> GetSlotsData() const override;
    std::vector<FoodSupplyProductRecipe> GetRecipesData() const override;

    // The buff timer while it runs; none otherwise.
    const std::shared_ptr<ITimer>& StatusEffectEndTimer() const { return m_statusEffectEndTimer; }

    // Injected.
    ICityServicesEndpoints* jServerCommunicator = nullptr;
    IPlayerResources* jPlayerResources = nullptr;
    IPlayerExperience* jPlayerExperience = nullptr;
    IGameConfigData* jGameConfig = nullptr;
    ITimerManager* jTimerManager = nullptr;
    IQueltAnalytics* jQueltAnalytics = nullptr;
    IHintTutorial* jHintTutorial = nullptr;

private:
    bool IsTutorialMode() const;
    void UpdateActualFoodSupplyData();
    void OnFoodSupplyCityInfo(FoodSupplyCityInfo info);
    void RunStatusEffectTimer();
    void OnStatusEffectEnded();
    void UpdateFoodSupplyAmount();
    void CancelStatusEffectTimer();
    void WriteLog() const;
    // A token that reads false once this service is disposed or gone: answers check it.
    std::weak_ptr<bool> AliveToken();

    std::optional<FoodSupplyData> m_foodSupplyData;
    std::optional<FoodSupplyCityInfo> m_foodSupplyInfo;
    std::shared_ptr<ITimer> m_statusEffectEndTimer;
    float m_progressBarAmount = 0.0f;
    std::shared_ptr<bool> m_alive;
    signals::Connection m_levelChanged;

    signals::Signal<> m_cityInfoChanged;
    signals::Signal<bool> m_statusEffectActivated;
    signals::Signal<int> m_productCooked;
    signals::Signal<> m_barFilled;
    signals::Signal<float> m_amountChanged;
};

}  // namespace fd
