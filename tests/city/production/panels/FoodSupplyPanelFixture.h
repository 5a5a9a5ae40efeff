#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/root/PlatformServices.h"
#include "city/production/panels/FoodSupplyCookingPanel.h"
#include "city/production/panels/FoodSupplyFeedingPanel.h"
#include "city/production/panels/FoodSupplyPanelMediator.h"
#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/city/production/ICityGiftsService.h"
#include "core/clock/EngineClockEnvironment.h"
#include "core/input/TouchInputController.h"
#include "data/config/GameConfigRecords.h"
#include "platform/input/PointerInput.h"
#include "support/FoodSupplyServiceStub.h"
#include "ui/popups/PopupSceneFixture.h"

namespace fd {
class FoodSupplyBuilding;
class IPlayerResources;
}  // namespace fd

namespace fd::test {

// A food supply that keeps what the test sets, answers meals from the game's configuration and
// records the cooking, feeding and unlock requests with their callbacks, which the test runs as
// the server's answers.
class RecordingFoodSupply final : public testing::FoodSupplyServiceStub {
public:
    explicit RecordingFoodSupply(const FoodSupplyConfig& config) : m_config(config) {}

    void CookFoodSupplyProduct(int buildingId, int recipeId, std::function<void()> onComplete) override {
        cooks.push_back({buildingId, recipeId, std::move(onComplete)});
    }
    void FeedCitizens(const IMapObject& /*building*/, const SlotMeals& meals,
                      std::function<void()> onSuccess) override {
        feeds.emplace_back(meals, std::move(onSuccess));
    }
    void UnlockFoodSupplySlot(int buildingId, int slotId, std::function<void()> onComplete) override {
        unlocks.push_back({buildingId, slotId, std::move(onComplete)});
    }
    const FoodSupplyProduct* GetProduct(int productId) const override {
        return m_config.GetProduct(productId);
    }
    std::map<int, Reward> GetAdditionalRewards() const override { return rewards; }

    struct Request {
        int buildingId;
        int id;
        std::function<void()> answer;
    };
    std::vector<Request> cooks;
    std::vector<std::pair<SlotMeals, std::function<void()>>> feeds;
    std::vector<Request> unlocks;
    std::map<int, Reward> rewards;

private:
    const FoodSupplyConfig& m_config;
};

// Gifts at no building unless the test says so.
class GiftsStub final : public ICityGiftsService {
public:
    bool HasAvailableGifts(int /*mapId*/) const override { return false; }
    bool IsAnyGiftsAvailable() const override { return anyGift; }
    std::shared_ptr<IMapBuilding> GetBuildWithGift() const override { return withGift; }
    bool anyGift = false;
    std::shared_ptr<IMapBuilding> withGift;
};

// The UI scene of the game context with the food supply panel: the game's registrations (which
// bind the panel's mediator and context), its template, the popups, the game's player resources
// and configuration (the meals kMeals), and doubles of the food supply and the gifts. The bar
// holds 1000 calories and is empty; the player holds no products.
class FoodSupplyPanelFixture : public testing::PopupSceneFixture {
protected:
    FoodSupplyPanelFixture();
    ~FoodSupplyPanelFixture() override;

    void SetUp() override;
    // The platform's services (the workers, the files) under the game's groups.
    PlatformServices* Platform() override { return &platform; }
    void BeforeContextStarts(testing::GameContextValues& values) override;

    // Meals of the configuration: product id, calories, cooking position.
    struct Meal {
        int id;
        int calories;
        int slotId;
    };
    // Sets the configuration's meals (before the first lookup of a meal).
    void SetMeals(const std::vector<Meal>& meals);
    // The warehouse's products, in this order.
    void SetProducts(const std::vector<std::pair<int, int>>& products);
    // Feeding slots of these multipliers; a price above 0 locks the slot for that many premium coins.
    void SetSlots(const std::vector<std::pair<float, int>>& slots);
    void SetBar(int current, int max, float coinsPerCalorie = 0.0f);

    // Opens the panel with the building, as its map view does, and runs a frame.
    FoodSupplyPanelView& Open();
    void Close();
    FoodSupplyPanelView* Panel() const;
    FoodSupplyPanelMediator& Mediator();
    FoodSupplyCookingPanelController& Cooking();
    FoodSupplyFeedingPanelController& Feeding();
    // Presses the tab toggle of feeding.
    void ShowFeeding();

    // Presses the part at `path` below `root` through the event system.
    bool Press(engine::GameObject& root, std::string_view path);
    // Runs frames of 0.1 s for `seconds`.
    void RunSeconds(float seconds);

    // Loads the meal into the slot of that index through the selection popup.
    void LoadMeal(int slotIndex, int productId);

    PlatformServices platform{engine};
    input::PointerInput pointer{&engine};
    EngineClockEnvironment clock{&engine};
    TouchInputController* touch = nullptr;
    std::shared_ptr<RecordingFoodSupply> foodSupply;
    std::shared_ptr<GiftsStub> gifts = std::make_shared<GiftsStub>();
    std::shared_ptr<FoodSupplyBuilding> building;
    IPlayerResources* resources = nullptr;
    std::vector<bool> hudBottomVisible;
    signals::ScopedConnection hudBottom;
};

}  // namespace fd::test
