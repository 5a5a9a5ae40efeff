#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "city/production/panels/FoodSupplyPanelView.h"
#include "contracts/city/production/FoodSupplyRecords.h"
#include "data/config/GameConfigRecords.h"
#include "platform/engine/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"

namespace fd {

namespace ui {
class Button;
}

class ProductItemView;

// What one meal position of the cooking tab shows; its view follows the values (each set notifies,
// also when unchanged).
class FoodSupplyOrderItemModel {
public:
    // The position holds a recipe.
    rx::ReactiveProperty<bool> IsActive{true};
    rx::ReactiveProperty<std::optional<FoodSupplyProductRecipe>> ResultProductProperty{std::nullopt};
    // The meal's configuration.
    rx::ReactiveProperty<std::optional<FoodSupplyProduct>> ProductData{std::nullopt};
    // The position's button was pressed.
    signals::Signal<> Clicked;
    rx::ReactiveProperty<bool> IsSelected{false};
    rx::ReactiveProperty<bool> Interactable{true};

    const std::optional<FoodSupplyProductRecipe>& ResultProductRecipe() const {
        return ResultProductProperty.Value();
    }
};

// One meal position of the cooking tab. Its parts, found by name: kContainer (shown while the
// position holds a recipe) with the meal picture kProductImage, the button kSelectButton, the
// selection effects kSelectedVfx and kSelectedBackgroundVfx and the cooking effect kCookingVfx.
// The subscriptions start when the object wakes and end when it is destroyed.
class FoodSupplyCookingItemView final : public engine::CloneableComponent<FoodSupplyCookingItemView> {
public:
    static constexpr std::string_view kContainer = "Container";
    static constexpr std::string_view kProductImage = "Container/ProductImage";
    static constexpr std::string_view kSelectButton = "Container/SelectButton";
    static constexpr std::string_view kSelectedVfx = "Container/SelectedVFX";
    static constexpr std::string_view kSelectedBackgroundVfx = "Container/SelectedBackgroundVFX";
    static constexpr std::string_view kCookingVfx = "Container/CookingVFX";

    FoodSupplyCookingItemView();
    FoodSupplyCookingItemView(const FoodSupplyCookingItemView& other);
    ~FoodSupplyCookingItemView() override;

    FoodSupplyOrderItemModel& Model() { return *m_model; }
    // Seconds the cooking effect plays: the sum of the positive lengths of the particle systems
    // under it, counted when the view wakes (the layout's value without any).
    float _cookDuration = 1.0f;
    // The scene's tweens; the tab sets them.
    tween::Tweener* Tweener = nullptr;

    // Plays the cooking effect; `onComplete` runs when it has ended (at once without an effect).
    void PlayCookingVfx(std::function<void()> onComplete);
    // The meal picture's selected look.
    bool SelectedLook() const { return m_selectedLook; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnSelectChanged(bool isSelected);
    void OnResultProductDataChanged(const std::optional<FoodSupplyProduct>& productData);

    std::unique_ptr<FoodSupplyOrderItemModel> m_model;
    rx::CompositeDisposable m_subscriptions;
    signals::ConnectionGroup m_connections;
    tween::Tween m_selectTween;
    tween::Tween m_cookingTween;
    bool m_selectedLook = false;
};

// The cooking tab's layout: the meal positions under kItems (position 1 first), the selected meal's
// name and calories, its ingredient cards under kIngredients and the Cook button with its two faces
// and its label.
class FoodSupplyCookingSubPanelView final : public engine::CloneableComponent<FoodSupplyCookingSubPanelView> {
public:
    static constexpr std::string_view kItems = "Items";
    static constexpr std::string_view kSelectedProductName = "SelectedProductName";
    static constexpr std::string_view kIngredients = "Ingredients";
    static constexpr std::string_view kCaloriesText = "CaloriesText";
    static constexpr std::string_view kCookButton = "CookButton";
    static constexpr std::string_view kCookingAvailableImage = "CookButton/AvailableImage";
    static constexpr std::string_view kCookingInProgressImage = "CookButton/InProgressImage";
    static constexpr std::string_view kCookButtonText = "CookButton/Text";
    static constexpr double kFillSeconds = 1.5;

    FoodSupplyCookingSubPanelView() = default;
    FoodSupplyCookingSubPanelView(const FoodSupplyCookingSubPanelView& other) : CloneableComponent(other) {}

    std::vector<FoodSupplyCookingItemView*> OrderItems() const;
    std::vector<ProductItemView*> SelectedOrderProductItems() const;
    ui::Button* CookFoodButton() const;
    void SetSelectedProductName(const std::string& text);
    void SetCaloriesText(const std::string& text);
    std::string SelectedProductName() const;
    std::string CaloriesText() const;
    // The Cook button's faces: available, or in progress with its fill at 0.
    void SetCookingInProgress(bool inProgress);
    bool CookingInProgressShown() const;
    // The term the Cook button's label shows.
    void SetCookButtonTerm(std::string_view term);
    const std::string& CookButtonTerm() const { return m_cookButtonTerm; }
    // Fills the in-progress face over kFillSeconds; `onComplete` runs at its end.
    void PlayCookingButtonFilling(tween::Tweener* tweener, std::function<void()> onComplete);

protected:
    void OnDestroy() override;

private:
    std::string m_cookButtonTerm;
    tween::Tween m_fillTween;
};

// The cooking tab's logic (on the tab's object, beside its layout): one meal position per slot
// number of the recipes' meals, the selected recipe with its ingredients held and needed, and Cook,
// which sends the recipe and locks the tab until the server's answer, the button's fill and the
// cooking effect have all ended. The selection survives hiding the tab.
class FoodSupplyCookingPanelController final
    : public engine::CloneableComponent<FoodSupplyCookingPanelController, FoodSupplyPanelController> {
public:
    static constexpr std::string_view kCookTerm = "UICommon/COOK_BUTTON_TEXT";
    static constexpr std::string_view kCookingTerm = "UICommon/COOKING_BUTTON_TEXT";
    static constexpr std::string_view kCaloriesTerm = "Localization/FOOD_CALORIES";

    FoodSupplyCookingPanelController() = default;
    FoodSupplyCookingPanelController(const FoodSupplyCookingPanelController& other)
        : CloneableComponent(other) {}
    ~FoodSupplyCookingPanelController() override;

    void Show() override;
    void Hide() override;

    FoodSupplyOrderItemModel* SelectedItemModel() const { return m_selectedItemModel; }
    bool IsCooking() const { return m_cooking; }
    FoodSupplyCookingSubPanelView* SubPanelView() const;

    void UpdateView();
    void SetItemSelected(FoodSupplyOrderItemModel* model);
    void OnCookFoodClicked();

protected:
    void OnDestroy() override;

private:
    void UpdateAvailableItems();
    void UpdateSelectedOrderPanel();
    void CookMeal(FoodSupplyOrderItemModel& model);
    void BuySlotProducts(const FoodSupplyOrderItemModel& model) const;
    void SetItemsInteractable(bool interactable) const;
    void StopListening();

    FoodSupplyOrderItemModel* m_selectedItemModel = nullptr;
    bool m_cooking = false;
    // While the tab is shown.
    signals::ConnectionGroup m_compositeDisposable;
};

}  // namespace fd
