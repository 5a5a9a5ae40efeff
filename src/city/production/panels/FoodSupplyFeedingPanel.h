#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/city/production/FoodSupplyRecords.h"
#include "contracts/ui/hud/TooltipData.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace fd {

namespace localization {
class TranslationTable;
}
namespace ui {
class Button;
}

// What one feeding slot of the feeding tab shows; its view follows the values (each set notifies,
// also when unchanged).
class FoodSupplyFeedingItemModel {
public:
    rx::ReactiveProperty<bool> IsActive{true};
    // The slot's button, and its unlock button, were pressed.
    signals::Signal<> Clicked;
    signals::Signal<> UnlockSlotClicked;
    rx::ReactiveProperty<std::optional<ui::Sprite>> ProductIconSprite{std::nullopt};
    rx::ReactiveProperty<bool> Interactable{true};
    // The meal loaded into the slot.
    rx::ReactiveProperty<std::optional<FoodSupplyProduct>> LoadedProductProperty{std::nullopt};
    rx::ReactiveProperty<std::optional<FoodSupplyFeedingSlot>> SlotProperty{std::nullopt};
    rx::ReactiveProperty<bool> AvailableToLoad{false};
    rx::ReactiveProperty<bool> AvailableToUnlock{false};

    const std::optional<FoodSupplyProduct>& LoadedProduct() const { return LoadedProductProperty.Value(); }
    const std::optional<FoodSupplyFeedingSlot>& Slot() const { return SlotProperty.Value(); }
};

// One feeding slot. Its parts, found by name: the button kSelectButton, the labels kCaloriesText
// and kTimeMultiplierText, kBackgroundPanel, kLockedSlotPanel, kAvailableToUnlockPanel with the
// price and the button kUnlockButton, and kUnlockedSlotPanel with the empty slot's picture, the
// calories label and the meal's icon. The subscriptions start when the object wakes and end when
// it is destroyed, with the click animation.
class FoodSupplyFeedingItemView final : public engine::CloneableComponent<FoodSupplyFeedingItemView> {
public:
    static constexpr std::string_view kSelectButton = "SelectButton";
    static constexpr std::string_view kCaloriesText = "CaloriesText";
    static constexpr std::string_view kTimeMultiplierText = "TimeMultiplierText";
    static constexpr std::string_view kBackgroundPanel = "Background";
    static constexpr std::string_view kLockedSlotPanel = "LockedPanel";
    static constexpr std::string_view kAvailableToUnlockPanel = "AvailableToUnlockPanel";
    static constexpr std::string_view kPriceIcon = "AvailableToUnlockPanel/PriceIcon";
    static constexpr std::string_view kPriceText = "AvailableToUnlockPanel/PriceText";
    static constexpr std::string_view kUnlockButton = "AvailableToUnlockPanel/UnlockButton";
    static constexpr std::string_view kUnlockedSlotPanel = "UnlockedPanel";
    static constexpr std::string_view kEmptySlotPanel = "UnlockedPanel/EmptyPanel";
    static constexpr std::string_view kEmptySlotImage = "UnlockedPanel/EmptyPanel/EmptyImage";
    static constexpr std::string_view kUnlockedSlotCaloriesLabel = "UnlockedPanel/CaloriesLabel";
    static constexpr std::string_view kProductIcon = "UnlockedPanel/ProductIcon";
    static constexpr std::string_view kFreeKey = "FREE_LABEL";
    static constexpr std::string_view kCaloriesTerm = "Localization/FOOD_CALORIES";

    FoodSupplyFeedingItemView();
    FoodSupplyFeedingItemView(const FoodSupplyFeedingItemView& other);
    ~FoodSupplyFeedingItemView() override;

    FoodSupplyFeedingItemModel& Model() { return *m_model; }
    // The size of the "x" before the multiplier.
    int _xTimeSignSize = 32;
    // The tab sets them.
    tween::Tweener* Tweener = nullptr;
    const localization::TranslationTable* Translations = nullptr;

    void PlayClickAnimation();
    // The empty slot's picture is grey (the slot cannot be loaded now).
    bool EmptySlotGrayscale() const { return m_emptySlotGrayscale; }
    std::string Text(std::string_view path) const;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSlotChanged(const std::optional<FoodSupplyFeedingSlot>& slot);
    void OnResultProductChanged(const std::optional<FoodSupplyProduct>& product);
    void OnSlotAvailableLoadChanged(bool value);
    void OnAvailableToUnlockChanged(bool value);

    std::unique_ptr<FoodSupplyFeedingItemModel> m_model;
    rx::CompositeDisposable m_subscriptions;
    signals::ConnectionGroup m_connections;
    tween::Tween m_animationTween;
    bool m_emptySlotGrayscale = true;
};

// The feeding tab's layout: the slots under kFeedingItems in slot order, the Feed button with its
// two faces, the hint tooltip, the forecast bar and the surplus coins counter.
class FoodSupplyFeedingPanelView final : public engine::CloneableComponent<FoodSupplyFeedingPanelView> {
public:
    static constexpr std::string_view kFeedingItems = "Items";
    static constexpr std::string_view kFeedButton = "FeedButton";
    static constexpr std::string_view kFeedingAvailableImage = "FeedButton/AvailableImage";
    static constexpr std::string_view kFeedingInProgressImage = "FeedButton/InProgressImage";
    static constexpr std::string_view kHintTooltip = "HintTooltip";
    static constexpr std::string_view kHintText = "HintTooltip/Text";
    static constexpr std::string_view kExpectedProgressBar = "ExpectedProgressBar";
    static constexpr std::string_view kAdditionalCoinsContainer = "AdditionalCoins";
    static constexpr std::string_view kAdditionalCoinsCount = "AdditionalCoins/Count";
    static constexpr double kFillSeconds = 1.5;

    FoodSupplyFeedingPanelView() = default;
    FoodSupplyFeedingPanelView(const FoodSupplyFeedingPanelView& other) : CloneableComponent(other) {}

    std::vector<FoodSupplyFeedingItemView*> FeedingItemViews() const;
    ui::Button* FeedCitizensButton() const;
    engine::GameObject* FeedCitizensButtonObject() const;
    // Fills the in-progress face from 0 over kFillSeconds; `onComplete` runs at its end.
    void PlayFeedingButtonFilling(tween::Tweener* tweener, std::function<void()> onComplete);
    void SetFeedingAvailableActive(bool active);
    void SetFeedingInProgressActive(bool active);
    bool FeedingAvailableShown() const;
    bool FeedingInProgressShown() const;

    void SetExpectedProgress(float value);
    float ExpectedProgress() const;
    void SetAdditionalCoins(bool shown, const std::string& text);
    bool AdditionalCoinsShown() const;
    std::string AdditionalCoinsText() const;

    // The simple tooltip over the tab: shown with its data until hidden.
    void ShowHint(const TooltipData& data);
    void HideHint();
    bool HintShown() const;
    const std::optional<TooltipData>& Hint() const { return m_hint; }

protected:
    void OnDestroy() override;

private:
    std::optional<TooltipData> m_hint;
    tween::Tween m_fillTween;
};

// The feeding tab's logic (on the tab's object, beside its layout): the player loads meals of the
// warehouse into the slots one after the other, sees the forecast bar and the coins the calories
// beyond the bar would pay, and feeds; the meals leave the warehouse as the feeding is sent, and
// the tab stays busy until the answer and the Feed button's fill have ended. The first locked slot
// is unlocked through the premium popup. Loaded meals live only while the tab is shown.
class FoodSupplyFeedingPanelController final
    : public engine::CloneableComponent<FoodSupplyFeedingPanelController, FoodSupplyPanelController> {
public:
    static constexpr std::string_view kActiveHintTerm = "UICommon/FOOD_SUPPLY_ACTIVE";
    static constexpr std::string_view kFillSlotHintTerm = "UICommon/FOOD_SUPPLY_FILL_SLOT";
    static constexpr std::string_view kConfirmTitleTerm = "UICommon/FOOD_SUPPLY_TITLE";
    static constexpr std::string_view kConfirmMessageTerm = "UICommon/FOOD_SUPPLY_POINTS_CONVERT";

    FoodSupplyFeedingPanelController() = default;
    FoodSupplyFeedingPanelController(const FoodSupplyFeedingPanelController& other)
        : CloneableComponent(other) {}
    ~FoodSupplyFeedingPanelController() override;

    void Show() override;
    void Hide() override;

    FoodSupplyFeedingPanelView* PanelView() const;
    // Calories of the loaded meals, and the multiplier of the slot loaded last.
    float LoadedProductsCalories() const { return m_loadedProductsCalories; }
    float ActualCaloriesMultiplier() const { return m_actualCaloriesMultiplier; }
    bool IsSlotBuyingLocked() const { return m_isSlotBuyingLocked; }
    bool IsAnimating() const { return m_isAnimating; }

    void UpdateView();
    void OnFeedingItemClicked(FoodSupplyFeedingItemView& itemView);
    // The warehouse's meals that are not loaded yet, with what is left of each, fewest calories
    // first (equal ones in warehouse order).
    std::vector<std::pair<int, int>> GetProductsToShow() const;
    void OnUserConfirmProductLoad(FoodSupplyFeedingItemModel& itemModel, int productId);
    // The coins the loaded calories beyond the bar would pay, rounded up.
    int GetAdditionalCoinsCount() const;
    void OnFeedCitizensClicked();
    void OnUnlockSlotClicked(FoodSupplyFeedingItemModel& itemModel);

protected:
    void OnDestroy() override;

private:
    void AddListeners();
    void RemoveListeners();
    void CalculateAvailableToLoadSlots();
    void UpdateExpectedFoodSupplyProgressBar();
    void UpdateFeedButton();
    void UpdateFeedAvailability();
    void UpdateAdditionalCoinsPanel() const;
    void ShowSimpleTooltip(const std::string& message, bool showOnlySimpleTool) const;
    void FeedFoodSupplyProducts();
    void AddCoinsFromCalories();
    void SetActive(bool isActive) const;
    void ResetProgressBar();
    void UnlockSlot(FoodSupplyFeedingItemModel& itemModel);
    float ExpectedCalories() const;

    float m_loadedProductsCalories = 0.0f;
    float m_actualCaloriesMultiplier = 0.0f;
    bool m_isSlotBuyingLocked = false;
    bool m_isAnimating = false;
    // While the tab is shown.
    signals::ConnectionGroup m_compositeDisposable;
};

}  // namespace fd
