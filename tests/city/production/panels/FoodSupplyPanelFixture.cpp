/*
 * Builds a scene in which a test can open the food supply panel, press its parts and read the
 * outcome. SetUp binds the doubles and the input before it wakes the popups and makes the manager,
 * and the other helpers rely on what it leaves in the members. A test then fills the doubles
 * through the Set helpers, calls Open, and reaches the view, mediator and tabs through lookups
 * made afresh on each call. Presses go through the event system, and time passes by ticking
 * frames. Helpers that return a reference throw when the panel or tab is absent, so a broken step
 * stops the test there.
 */
#include "city/production/panels/FoodSupplyPanelFixture.h"

#include <any>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "city/mapobjects/FoodSupplyBuilding.h"
#include "city/production/panels/FoodSupplyPanelTemplates.h"
#include "contracts/city/mapobjects/IMapBuilding.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/ui/framework/UISignals.h"
#include "contracts/ui/hud/OnHudBottomPanelIsVisibleSignal.h"
#include "contracts/ui/panels/IBuildingPanelViews.h"
#include "contracts/ui/popups/WarehouseSelectionPopupSettings.h"
#include "data/config/GameConfigData.h"
#include "data/serialization/ConversionContext.h"
#include "data/settings/CityMapSettings.h"
#include "platform/ioc/InjectionBinder.h"
#include "player/IPlayerResources.h"
#include "server/IServerTransport.h"
#include "ui/framework/UIMediatorContainer.h"
#include "ui/popups/WarehouseSelectionPopupView.h"
#include "ui/popups/WarehouseSelectionProductView.h"
#include "views/rendering/GlobalMapObjectViewSettings.h"

namespace fd::test {

namespace {
// Nothing here talks to the server: a request sent stays unanswered.
class SilentTransport final : public IServerTransport {
public:
    void Send(TransportRequest /*request*/, Completion /*completion*/) override {}
};
}  // namespace

FoodSupplyPanelFixture::FoodSupplyPanelFixture() = default;
FoodSupplyPanelFixture::~FoodSupplyPanelFixture() = default;

void FoodSupplyPanelFixture::BeforeContextStarts(testing::GameContextValues& values) {
    PopupSceneFixture::BeforeContextStarts(values);
    context.MapObjectViewSettings = std::make_shared<GlobalMapObjectViewSettings>();
    // Settings that are already in the values are kept; the default ones fill in only for null.
    if (values.cityMapSettings == nullptr) {
        values.cityMapSettings = std::make_shared<CityMapSettings>();
    }
}

void FoodSupplyPanelFixture::SetUp() {
    PopupSceneFixture::SetUp();
    ioc::InjectionBinder& binder = context.GetInjectionBinder();
    binder.Bind<IServerTransport>().ToValue(
        std::static_pointer_cast<IServerTransport>(std::make_shared<SilentTransport>()));
    const IGameConfigData& config = *binder.GetInstance<IGameConfigData>();
    // The double keeps a reference to the configuration it is given, not a copy, so GetProduct
    // reads that object and the object must outlive the double.
    foodSupply = std::make_shared<RecordingFoodSupply>(config.FoodSupplyConfig());
    binder.Bind<IFoodSupplyService>().ToValue(std::static_pointer_cast<IFoodSupplyService>(foodSupply));
    binder.Bind<ICityGiftsService>().ToValue(std::static_pointer_cast<ICityGiftsService>(gifts));
    binder.Bind<input::PointerInput>().ToValue(pointer);
    binder.Bind<IClockEnvironment>().ToValue(clock);
    // The engine's game object owns the controller; touch and the binding below only refer to it,
    // so neither may be used once that object is destroyed.
    touch = &engine.CreateGameObject("Input").AddComponent<TouchInputController>();
    binder.Bind<IInputController>().ToValue(static_cast<IInputController&>(*touch));
    resources = binder.GetInstance<IPlayerResources>().get();
    resources->InitPlayerResources(100, 50, 0, 0, 0, 0, 0, {}, {});
    SetBar(0, 1000);
    // Loaded is the normal state for a test. One that wants the overlay clears the flag before
    // Open.
    foodSupply->dataLoaded = true;
    UseEnglish({{"Localization/FOOD_CALORIES", "{0} kcal"},
                {"UICommon/FOOD_SUPPLY_TITLE", "Feed the city"},
                {"UICommon/FOOD_SUPPLY_POINTS_CONVERT", "The surplus pays {0} coins"},
                {"UICommon/FOOD_SUPPLY_FILL_SLOT", "Load a meal first"},
                {"UICommon/FOOD_SUPPLY_ACTIVE", "The buff is running"}});
    // The popups, the manager and the mediator container come after the bindings above, so
    // whatever they resolve from the binder is already the double.
    WakePopups();
    RegisterFoodSupplyPanelTemplate(registry);
    MakeManager();
    engine.CreateGameObject("Mediators").AddComponent<UIMediatorContainer>();
    building = std::make_shared<FoodSupplyBuilding>();
    building->MapID(Id_IMapObject(205));
    // The listener captures this and writes to hudBottomVisible. The connection's member is
    // declared after that vector, so it is destroyed first and no call can reach a vector that is
    // gone.
    hudBottom = Instance<OnHudBottomPanelIsVisibleSignal>().AddListener(
        [this](bool visible) { hudBottomVisible.push_back(visible); });
}

// Feeds the meals through the configuration's own JSON reader instead of setting records directly.
// The calories travel under the key "duration": Meal{7, 200, 1} becomes id 7, duration 200,
// slot_id 1.
void FoodSupplyPanelFixture::SetMeals(const std::vector<Meal>& meals) {
    nlohmann::json products = nlohmann::json::array();
    for (const Meal& meal : meals) {
        products.push_back({{"id", meal.id}, {"duration", meal.calories}, {"slot_id", meal.slotId}});
    }
    // ReadJson is called on the concrete class, so the bound interface has to be cast down. The
    // cast gives null when another implementation is bound, which ends the test with a clear
    // message.
    auto* config = dynamic_cast<GameConfigData*>(&Instance<IGameConfigData>());
    if (config == nullptr) {
        throw std::runtime_error("the context's configuration is not the game's");
    }
    ConversionContext plain;
    config->ReadJson(nlohmann::json{{"food_supply", {{"unlock_level", 0}, {"products", products}}}}, plain);
}

void FoodSupplyPanelFixture::SetProducts(const std::vector<std::pair<int, int>>& products) {
    // resources is null until SetUp has run, so this cannot be called earlier.
    resources->InitProducts(products, 500);
}

// Replaces the whole list and numbers the slots from 1 in the given order. The pairs {1.0, 0} and
// {1.5, 20} give slot 1 open with no price, and slot 2 locked for 20 of the hard currency.
// LoadMeal counts from 0 instead, so its index 0 is the slot with Id 1. No signal is sent here.
void FoodSupplyPanelFixture::SetSlots(const std::vector<std::pair<float, int>>& slots) {
    foodSupply->slots.clear();
    int id = 1;
    for (const auto& [multiplier, price] : slots) {
        FoodSupplyFeedingSlot slot;
        slot.Id = id++;
        slot.CaloriesMultiplier = multiplier;
        slot.IsLocked = price > 0;
        slot.UnlockPrice.HardPrice = price;
        slot.UnlockPrice.PriceType = price > 0 ? PriceType::Hard : PriceType::None;
        foodSupply->slots.push_back(slot);
    }
}

// Changes the double's numbers without dispatching anything, so an open panel has to be told
// through amountChanged or infoChanged. Leaving out coinsPerCalorie sets it back to 0.
void FoodSupplyPanelFixture::SetBar(int current, int max, float coinsPerCalorie) {
    foodSupply->currentCalories = current;
    foodSupply->maxCalories = max;
    foodSupply->coinsPerCalorie = coinsPerCalorie;
    // The share is 0.35 for 350 of 1000. A capacity of 0 gives 0 instead of a division by zero,
    // and a current value above max is not clamped.
    foodSupply->progressBarAmount = max > 0 ? static_cast<float>(current) / static_cast<float>(max) : 0.0f;
}

FoodSupplyPanelView& FoodSupplyPanelFixture::Open() {
    // std::any gives its content back only under the exact type it was stored with, so the
    // building is cast to the interface pointer before it is wrapped.
    Instance<ShowWindowSignal>().Dispatch(typeid(IFoodSupplyPanelView),
                                          std::any(std::static_pointer_cast<IMapBuilding>(building)));
    FoodSupplyPanelView* view = Panel();
    if (view == nullptr) {
        throw std::runtime_error("the food supply panel did not open");
    }
    // The condition never holds, so the tick limit alone decides: exactly one frame runs.
    TickUntil([] { return false; }, 1);
    return *view;
}

// With no panel open nothing is pressed. The result of the wait is not passed on, so a test that
// depends on the panel being gone checks Panel() itself.
void FoodSupplyPanelFixture::Close() {
    if (FoodSupplyPanelView* view = Panel()) {
        Press(view->GetGameObject(), FoodSupplyPanelView::kCloseButton);
    }
    TickUntil([this] { return Panel() == nullptr; }, 30);
}

// Null when no such view is active, which is how Close and the tests recognise a closed panel.
FoodSupplyPanelView* FoodSupplyPanelFixture::Panel() const {
    return dynamic_cast<FoodSupplyPanelView*>(manager->GetActiveView(typeid(IFoodSupplyPanelView)));
}

// Takes the first mediator the engine finds, without going through the panel, so it can still be
// asked about its state after Close.
FoodSupplyPanelMediator& FoodSupplyPanelFixture::Mediator() {
    for (auto* mediator : engine.FindObjectsOfType<FoodSupplyPanelMediator>()) {
        return *mediator;
    }
    throw std::runtime_error("no food supply mediator");
}

// Needs an open panel, but not the shown tab: the controller is also found while feeding is in
// front, which lets a test check that cooking is inactive.
FoodSupplyCookingPanelController& FoodSupplyPanelFixture::Cooking() {
    FoodSupplyPanelView* view = Panel();
    auto* tab = view != nullptr
                    ? ui::FindDescendant(view->GetGameObject(), FoodSupplyPanelView::kCookingPanel)
                    : nullptr;
    if (tab == nullptr) {
        throw std::runtime_error("no cooking tab");
    }
    return *tab->GetComponent<FoodSupplyCookingPanelController>();
}

// Only looks the controller up; switching to the tab is the job of ShowFeeding.
FoodSupplyFeedingPanelController& FoodSupplyPanelFixture::Feeding() {
    FoodSupplyPanelView* view = Panel();
    auto* tab = view != nullptr
                    ? ui::FindDescendant(view->GetGameObject(), FoodSupplyPanelView::kFeedingPanel)
                    : nullptr;
    if (tab == nullptr) {
        throw std::runtime_error("no feeding tab");
    }
    return *tab->GetComponent<FoodSupplyFeedingPanelController>();
}

void FoodSupplyPanelFixture::ShowFeeding() {
    FoodSupplyPanelView* view = Panel();
    // The null check comes first, so a missing view is never dereferenced and both failures end in
    // the same exception.
    if (view == nullptr || !Press(view->GetGameObject(), FoodSupplyPanelView::kFeedingTab)) {
        throw std::runtime_error("the feeding tab's toggle was not pressed");
    }
}

// False covers two cases: nothing lies at the path, or the event system did not take the click.
bool FoodSupplyPanelFixture::Press(engine::GameObject& root, std::string_view path) {
    engine::GameObject* target = ui::FindDescendant(root, path);
    return target != nullptr && events.Click(*target);
}

void FoodSupplyPanelFixture::RunSeconds(float seconds) {
    // Ten frames make a second. Adding a half rounds to the nearest frame, so a product just under
    // a whole number loses none: 2.5 s gives 25.5, cut to 25 frames.
    const int frames = static_cast<int>(seconds * 10.0f + 0.5f);
    TickUntil([] { return false; }, frames);
}

void FoodSupplyPanelFixture::LoadMeal(int slotIndex, int productId) {
    FoodSupplyFeedingPanelView* view = Feeding().PanelView();
    // The index counts from 0, and at() throws for one past the last slot.
    FoodSupplyFeedingItemView* item = view->FeedingItemViews().at(static_cast<std::size_t>(slotIndex));
    if (!Press(item->GetGameObject(), FoodSupplyFeedingItemView::kSelectButton)) {
        throw std::runtime_error("the slot was not pressed");
    }
    auto* popup = engine.FindObjectOfType<WarehouseSelectionPopupView>();
    if (popup == nullptr) {
        throw std::runtime_error("no selection popup");
    }
    FinishEffects();
    for (WarehouseSelectionProductView* card : popup->VisibleProductViews()) {
        if (card->Model().ProductId.Value() == productId) {
            // The card is pressed before the confirm button, and a failed card press skips the
            // confirm.
            if (!Press(card->GetGameObject(), WarehouseSelectionProductView::kSelectButton) ||
                !Press(popup->GetGameObject(), WarehouseSelectionPopupView::kConfirmButton)) {
                throw std::runtime_error("the selection's card or confirm button was not pressed");
            }
            // Until its fade-out has ended, the popup still takes the presses.
            if (!TickUntil(
                    [this] { return engine.FindObjectOfType<WarehouseSelectionPopupView>() == nullptr; },
                    50)) {
                throw std::runtime_error("the selection stays open");
            }
            // The popup has gone by now, so the walk over its cards must end here and not take
            // another step.
            return;
        }
    }
    // Reached when none of the visible cards carries the product id.
    throw std::runtime_error("the meal is not offered");
}

}  // namespace fd::test
