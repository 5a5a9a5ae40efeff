/*
 * Shows the meals that can be cooked, lets the player pick one, lists its ingredients and runs the
 * cooking. On Show the controller connects to the item models, the cook button and the change
 * signals, then refreshes; a change signal leads back to the same refresh. The refresh pairs
 * recipes with the item views by slot number, keeps or picks a selection and fills the ingredient
 * cards through reactive models. Cooking locks the panel, starts the button fill, the item effect
 * and the service request together, and unlocks it in one shared end callback. The selection is a
 * raw pointer to a model owned by an item view.
 */
#include "city/production/panels/FoodSupplyCookingPanel.h"

#include <utility>

#include "city/production/panels/FoodSupplyPanelContext.h"
#include "city/production/panels/FoodSupplyPanelParts.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/player/PlayerResourceSignals.h"
#include "contracts/ui/hud/TooltipData.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "trade/ProductItemView.h"
#include "vocabulary/Id.h"
#include "vocabulary/Price.h"

namespace fd {

using food_supply_panel::Completions;
using food_supply_panel::PartActive;
using food_supply_panel::PartOf;
using food_supply_panel::SetPartActive;

namespace {

// Time the selected background takes to grow from nothing to full size.
constexpr double kSelectScaleSeconds = 0.3;

// The components T on the children of the part at `path`, in child order.
template <typename T>
std::vector<T*> ChildComponents(engine::GameObject& root, std::string_view path) {
    std::vector<T*> found;
    engine::GameObject* group = ui::FindDescendant(root, path);
    // A missing group gives an empty list, so the callers' loops simply do not run.
    if (group == nullptr) {
        return found;
    }
    for (std::size_t index = 0; index < group->ChildCount(); ++index) {
        // Children without a T are skipped and leave no gap: if the second of three children lacks
        // it, the third one lands at index 1. Callers that work by index count the found
        // components, not the children.
        if (T* component = group->GetChild(index).GetComponent<T>()) {
            found.push_back(component);
        }
    }
    return found;
}

}  // namespace

// ---- FoodSupplyCookingItemView ----

FoodSupplyCookingItemView::FoodSupplyCookingItemView()
    : m_model(std::make_unique<FoodSupplyOrderItemModel>()) {}

// A clone gets a fresh model, as a shared one would make two items select and change together. The
// subscriptions and tweens are not copied either; the clone makes its own in Awake.
FoodSupplyCookingItemView::FoodSupplyCookingItemView(const FoodSupplyCookingItemView& other)
    : CloneableComponent(other),
      _cookDuration(other._cookDuration),
      Tweener(other.Tweener),
      m_model(std::make_unique<FoodSupplyOrderItemModel>()) {}

FoodSupplyCookingItemView::~FoodSupplyCookingItemView() = default;

// Ties the item's parts to its model, so that the controller can drive the item by setting model
// values and need not touch the parts. The handlers capture this, and OnDestroy has to drop them.
void FoodSupplyCookingItemView::Awake() {
    engine::GameObject& root = GetGameObject();
    m_subscriptions.Add(m_model->IsActive.AsObservable().Subscribe(
        [this](const bool& active) { SetPartActive(GetGameObject(), kContainer, active); }));
    food_supply_panel::BindButton(root, kSelectButton, m_model->Clicked, m_model->Interactable, m_connections,
                                  m_subscriptions);
    m_subscriptions.Add(m_model->IsSelected.AsObservable().Subscribe(
        [this](const bool& selected) { OnSelectChanged(selected); }));
    m_subscriptions.Add(m_model->ProductData.AsObservable().Subscribe(
        [this](const std::optional<FoodSupplyProduct>& product) { OnResultProductDataChanged(product); }));
    // The cooking effect lasts as long as its particle systems, inactive ones included (the
    // layout keeps the effect off until it plays).
    if (engine::GameObject* effect = ui::FindDescendant(root, kCookingVfx)) {
        // The durations are added up, not maximised: systems of 1.5 and 0.5 seconds give 2
        // seconds. The sum replaces the copied _cookDuration; without an effect part the copied
        // value stays.
        float duration = 0.0f;
        for (const engine::ParticleSystem* system :
             effect->GetComponentsInChildren<engine::ParticleSystem>(true)) {
            if (system->Duration() > 0.0f) {
                duration += system->Duration();
            }
        }
        _cookDuration = duration;
    }
}

// The subscriptions and connections go first, so that no model change can reach the item and start
// a new select tween after the old one is killed.
void FoodSupplyCookingItemView::OnDestroy() {
    m_subscriptions.Dispose();
    m_connections.DisconnectAll();
    m_selectTween.Kill();
    m_cookingTween.Kill();
}

// Switches the selected look on or off. The background is set to zero scale in both cases: it is
// the starting point of the growth when selected and the resting state when not.
void FoodSupplyCookingItemView::OnSelectChanged(bool isSelected) {
    engine::GameObject& root = GetGameObject();
    m_selectedLook = isSelected;
    SetPartActive(root, kSelectedVfx, isSelected);
    SetPartActive(root, kSelectedBackgroundVfx, isSelected);
    // A running growth has to stop before the scale is reset, or it would go on enlarging the
    // background of an item that has just been deselected.
    m_selectTween.Kill();
    engine::GameObject* background = ui::FindDescendant(root, kSelectedBackgroundVfx);
    if (background == nullptr) {
        return;
    }
    background->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
    if (!isSelected) {
        return;
    }
    // Without a tweener the background jumps to full size; left at zero scale it would be active
    // but invisible.
    if (Tweener == nullptr) {
        background->GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    m_selectTween =
        tween::ScaleTo(*Tweener, background->GetTransform(), {1.0f, 1.0f, 1.0f}, kSelectScaleSeconds);
}

void FoodSupplyCookingItemView::OnResultProductDataChanged(
    const std::optional<FoodSupplyProduct>& productData) {
    // Handles just the loss of a product, by clearing the picture; a product that is present
    // changes nothing here.
    if (productData.has_value()) {
        return;
    }
    if (auto* image = PartOf<ui::Image>(GetGameObject(), kProductImage)) {
        image->SetSprite(std::nullopt);
    }
}

// Shows the cooking effect for _cookDuration seconds and then calls onComplete. CookMeal counts on
// that call to unlock the panel, so the paths that play nothing have to make it too.
void FoodSupplyCookingItemView::PlayCookingVfx(std::function<void()> onComplete) {
    engine::GameObject* effect = ui::FindDescendant(GetGameObject(), kCookingVfx);
    if (effect == nullptr || Tweener == nullptr) {
        // Nothing can be played, so the step counts as finished at once, inside this call.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    effect->SetActive(true);
    // The end callback of the new sequence holds the effect as a plain pointer, which is why the
    // sequence is linked to that object.
    m_cookingTween.Kill();
    // Game time may stand still while the meal cooks: the effect counts unscaled time.
    m_cookingTween = Tweener->NewSequence()
                         .AppendInterval(_cookDuration)
                         .AppendCallback([effect, onComplete = std::move(onComplete)] {
                             // Switched off before onComplete runs, so the effect is already back
                             // in its resting state when the caller goes on.
                             effect->SetActive(false);
                             if (onComplete) {
                                 onComplete();
                             }
                         })
                         .AsTween()
                         .SetUpdate(true)
                         .SetLink(*effect);
}

// ---- FoodSupplyCookingSubPanelView ----

std::vector<FoodSupplyCookingItemView*> FoodSupplyCookingSubPanelView::OrderItems() const {
    // The order matters: UpdateAvailableItems gives the item at index 0 the meal of slot 1, so
    // moving the children in the layout moves the meals.
    return ChildComponents<FoodSupplyCookingItemView>(GetGameObject(), kItems);
}

std::vector<ProductItemView*> FoodSupplyCookingSubPanelView::SelectedOrderProductItems() const {
    return ChildComponents<ProductItemView>(GetGameObject(), kIngredients);
}

ui::Button* FoodSupplyCookingSubPanelView::CookFoodButton() const {
    return PartOf<ui::Button>(GetGameObject(), kCookButton);
}

void FoodSupplyCookingSubPanelView::SetSelectedProductName(const std::string& text) {
    if (auto* label = PartOf<ui::Label>(GetGameObject(), kSelectedProductName)) {
        label->SetText(text);
    }
}

void FoodSupplyCookingSubPanelView::SetCaloriesText(const std::string& text) {
    if (auto* label = PartOf<ui::Label>(GetGameObject(), kCaloriesText)) {
        label->SetText(text);
    }
}

std::string FoodSupplyCookingSubPanelView::SelectedProductName() const {
    const auto* label = PartOf<ui::Label>(GetGameObject(), kSelectedProductName);
    return label != nullptr ? label->Text() : std::string();
}

std::string FoodSupplyCookingSubPanelView::CaloriesText() const {
    const auto* label = PartOf<ui::Label>(GetGameObject(), kCaloriesText);
    return label != nullptr ? label->Text() : std::string();
}

// Swaps the two button images. CookMeal calls this before PlayCookingButtonFilling, which fills
// from the current amount and so needs the reset to zero.
void FoodSupplyCookingSubPanelView::SetCookingInProgress(bool inProgress) {
    engine::GameObject& root = GetGameObject();
    SetPartActive(root, kCookingAvailableImage, !inProgress);
    SetPartActive(root, kCookingInProgressImage, inProgress);
    if (inProgress) {
        if (auto* fill = PartOf<ui::Image>(root, kCookingInProgressImage)) {
            fill->SetFillAmount(0.0f);
        }
    }
}

bool FoodSupplyCookingSubPanelView::CookingInProgressShown() const {
    return PartActive(GetGameObject(), kCookingInProgressImage);
}

void FoodSupplyCookingSubPanelView::SetCookButtonTerm(std::string_view term) {
    m_cookButtonTerm = std::string(term);
}

void FoodSupplyCookingSubPanelView::PlayCookingButtonFilling(tween::Tweener* tweener,
                                                             std::function<void()> onComplete) {
    auto* fill = PartOf<ui::Image>(GetGameObject(), kCookingInProgressImage);
    // Killed before the check below, so an earlier fill stops even when a new one cannot start.
    m_fillTween.Kill();
    if (fill == nullptr || tweener == nullptr) {
        // Reports completion at once when there is nothing to fill, for the same reason as
        // PlayCookingVfx: the caller waits for this call.
        if (onComplete) {
            onComplete();
        }
        return;
    }
    m_fillTween = tween::FillTo(*tweener, *fill, 1.0f, kFillSeconds).OnComplete(std::move(onComplete));
}

void FoodSupplyCookingSubPanelView::OnDestroy() {
    m_fillTween.Kill();
}

// ---- FoodSupplyCookingPanelController ----

FoodSupplyCookingPanelController::~FoodSupplyCookingPanelController() = default;

// Looked up on the controller's own object at each call, and null if the component is not there,
// which the callers check.
FoodSupplyCookingSubPanelView* FoodSupplyCookingPanelController::SubPanelView() const {
    return GetGameObject().GetComponent<FoodSupplyCookingSubPanelView>();
}

void FoodSupplyCookingPanelController::OnDestroy() {
    StopListening();
}

// Shared by Show, Hide and OnDestroy. The listeners hold this and plain model pointers, so they
// must not outlast the panel.
void FoodSupplyCookingPanelController::StopListening() {
    m_compositeDisposable.DisconnectAll();
}

void FoodSupplyCookingPanelController::Show() {
    FoodSupplyPanelController::Show();
    // Drops the connections of an earlier Show. Two calls without a Hide between them would
    // otherwise connect each listener twice, and a tooltip request would be dispatched twice.
    StopListening();
    FoodSupplyCookingSubPanelView* view = SubPanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    for (FoodSupplyCookingItemView* item : view->OrderItems()) {
        // Handed over before the UpdateView at the end, because that call can select an item, and
        // without a tweener its background would not animate.
        item->Tweener = Context->jTweener;
        // The item owns its model, so the pointer stays valid as long as the item does. It also
        // serves as the item's identity in SetItemSelected and CookMeal.
        FoodSupplyOrderItemModel* model = &item->Model();
        m_compositeDisposable += model->Clicked.AddListener([this, model] { SetItemSelected(model); });
    }
    for (ProductItemView* ingredient : view->SelectedOrderProductItems()) {
        ingredient->jTweener = Context->jTweener;
        if (Context->jSignalOnNeedToShowTooltip != nullptr) {
            SignalOnNeedToShowTooltip* tooltip = Context->jSignalOnNeedToShowTooltip;
            m_compositeDisposable += ingredient->Model().ShowProductTooltip.AddListener(
                [tooltip](const TooltipData& data) { tooltip->Dispatch(data); });
        }
    }
    if (ui::Button* cook = view->CookFoodButton()) {
        m_compositeDisposable += cook->OnClick().AddListener([this] { OnCookFoodClicked(); });
    }
    // The warehouse signal, the tooltip signal and the translation table may be null. The food
    // supply service and the player resources are used unchecked, so the context must supply both.
    if (Context->jWarehouseChangedSignal != nullptr) {
        m_compositeDisposable += Context->jWarehouseChangedSignal->AddListener([this] { UpdateView(); });
    }
    m_compositeDisposable +=
        Context->jFoodSupplyService->FoodSupplyCityInfoChanged().AddListener([this] { UpdateView(); });
    // Comes last, to fill the panel with the present state; the signals above report later changes
    // only.
    UpdateView();
}

// The selection and the cooking flag are left alone: a meal being cooked goes on, and the next
// Show returns to the same item if it still has a recipe.
void FoodSupplyCookingPanelController::Hide() {
    FoodSupplyPanelController::Hide();
    StopListening();
}

// Refreshes recipes, selection and ingredients, in that order, as the first step may drop the
// selection. With nothing selected the first item holding a recipe is taken: if slot 1 is empty
// and slots 2 and 3 are filled, slot 2 is chosen.
void FoodSupplyCookingPanelController::UpdateView() {
    UpdateAvailableItems();
    FoodSupplyOrderItemModel* selection = m_selectedItemModel;
    if (selection == nullptr) {
        if (FoodSupplyCookingSubPanelView* view = SubPanelView()) {
            for (FoodSupplyCookingItemView* item : view->OrderItems()) {
                if (item->Model().ResultProductRecipe().has_value()) {
                    selection = &item->Model();
                    break;
                }
            }
        }
    }
    // Called even when the selection has not changed, since it also renews the meal's name, its
    // calories and the ingredient counts.
    SetItemSelected(selection);
}

void FoodSupplyCookingPanelController::UpdateAvailableItems() {
    FoodSupplyCookingSubPanelView* view = SubPanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    const IFoodSupplyService& foodSupply = *Context->jFoodSupplyService;
    // Kept in a local for the whole method, because found points into this list.
    const std::vector<FoodSupplyProductRecipe> recipes = foodSupply.GetRecipesData();
    const std::vector<FoodSupplyCookingItemView*> items = view->OrderItems();
    for (std::size_t index = 0; index < items.size(); ++index) {
        FoodSupplyOrderItemModel& model = items[index]->Model();
        const FoodSupplyProductRecipe* found = nullptr;
        const FoodSupplyProduct* meal = nullptr;
        for (const FoodSupplyProductRecipe& recipe : recipes) {
            // A recipe of a meal the configuration lacks is logged by the service and skipped.
            const FoodSupplyProduct* product = foodSupply.GetProduct(recipe.Id);
            // Slots count from 1 and items from 0, so the item at index 2 looks for slot 3. If
            // several recipes name the same slot, the first in the list wins.
            if (product != nullptr && product->SlotId == static_cast<int>(index) + 1) {
                found = &recipe;
                meal = product;
                break;
            }
        }
        if (found != nullptr) {
            model.ResultProductProperty.SetValueAndForceNotify(*found);
            model.ProductData.SetValueAndForceNotify(*meal);
        } else {
            model.ResultProductProperty.SetValueAndForceNotify(std::nullopt);
        }
        // An item without a recipe hides its container but keeps its place, so the indices of the
        // others do not shift.
        model.IsActive.SetValueAndForceNotify(found != nullptr);
    }
    // A selected position that no longer holds a recipe is no selection.
    if (m_selectedItemModel != nullptr && !m_selectedItemModel->ResultProductRecipe().has_value()) {
        m_selectedItemModel->IsSelected.SetValueAndForceNotify(false);
        m_selectedItemModel = nullptr;
    }
}

void FoodSupplyCookingPanelController::SetItemSelected(FoodSupplyOrderItemModel* model) {
    // UpdateView passes null when no item holds a recipe.
    if (model == nullptr) {
        return;
    }
    // The flags change only when another item is chosen. Refreshes select the same item again, and
    // notifying it each time would restart the growth of its background with every warehouse
    // change.
    if (model != m_selectedItemModel) {
        if (m_selectedItemModel != nullptr) {
            m_selectedItemModel->IsSelected.SetValueAndForceNotify(false);
        }
        m_selectedItemModel = model;
        model->IsSelected.SetValueAndForceNotify(true);
    }
    FoodSupplyCookingSubPanelView* view = SubPanelView();
    if (view != nullptr && Context != nullptr && model->ResultProductRecipe().has_value() &&
        Context->jTranslationTable != nullptr) {
        view->SetSelectedProductName(
            LocalizationUtils::GetProductText(*Context->jTranslationTable, model->ResultProductRecipe()->Id));
    }
    UpdateSelectedOrderPanel();
}

void FoodSupplyCookingPanelController::UpdateSelectedOrderPanel() {
    if (m_selectedItemModel == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Mechanics, "Selected Item is null. Can't update selected order panel.");
        return;
    }
    FoodSupplyCookingSubPanelView* view = SubPanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    // Without a meal the calories line is still written, with 0.
    const std::optional<FoodSupplyProduct>& meal = m_selectedItemModel->ProductData.Value();
    view->SetCaloriesText(food_supply_panel::FormatTerm(Context->jTranslationTable, kCaloriesTerm,
                                                        meal.has_value() ? meal->Calories : 0));
    const std::optional<FoodSupplyProductRecipe>& recipe = m_selectedItemModel->ResultProductRecipe();
    const std::vector<ProductItemView*> ingredients = view->SelectedOrderProductItems();
    // Runs over the cards, not the ingredients, so that cards left from a longer recipe are
    // cleared. With four cards and two ingredients, cards 0 and 1 are filled while 2 and 3 are
    // zeroed and made inactive. Ingredients beyond the last card are not shown.
    for (std::size_t index = 0; index < ingredients.size(); ++index) {
        ProductItemModel& card = ingredients[index]->Model();
        if (recipe.has_value() && index < recipe->Products.size()) {
            const ProductData& ingredient = recipe->Products[index];
            // The held count is read from the player's resources at each refresh, so the cards
            // follow the stock through the warehouse signal.
            card.CurrentCountProperty.SetValueAndForceNotify(
                Context->jPlayerResources->GetProductCount(Id<Product>(ingredient.ProductId)));
            card.RequiredCountProperty.SetValueAndForceNotify(ingredient.Count);
            card.RequiredIdProperty.SetValueAndForceNotify(ingredient.ProductId);
            card.IsActiveProperty.SetValueAndForceNotify(true);
        } else {
            card.CurrentCountProperty.SetValueAndForceNotify(0);
            card.RequiredCountProperty.SetValueAndForceNotify(0);
            card.RequiredIdProperty.SetValueAndForceNotify(0);
            card.IsActiveProperty.SetValueAndForceNotify(false);
        }
    }
}

void FoodSupplyCookingPanelController::OnCookFoodClicked() {
    // A click during cooking is ignored here as well, independently of the button being switched
    // off in CookMeal.
    if (m_selectedItemModel == nullptr || m_cooking || Context == nullptr) {
        return;
    }
    const std::optional<FoodSupplyProductRecipe>& recipe = m_selectedItemModel->ResultProductRecipe();
    if (!recipe.has_value()) {
        return;
    }
    // The first ingredient in short supply ends the attempt before anything is started. This loop
    // only compares; it takes no products.
    for (const ProductData& ingredient : recipe->Products) {
        if (!Context->jPlayerResources->HasEnoughProduct(Id<Product>(ingredient.ProductId),
                                                         ingredient.Count)) {
            BuySlotProducts(*m_selectedItemModel);
            return;
        }
    }
    CookMeal(*m_selectedItemModel);
}

void FoodSupplyCookingPanelController::BuySlotProducts(const FoodSupplyOrderItemModel& model) const {
    // What to offer for missing ingredients is not decided: the price is made and nothing more.
    Price price;
    price.PriceType = PriceType::Resources;
    // ProductsPrice is optional and has to be created before the loop adds to it. A model without
    // a recipe leaves it an empty list.
    price.ProductsPrice.emplace();
    if (model.ResultProductRecipe().has_value()) {
        for (const ProductData& ingredient : model.ResultProductRecipe()->Products) {
            price.ProductsPrice->emplace_back(ingredient.ProductId, ingredient.Count);
        }
    }
    FD_LOG(LoggingChannel::Mechanics,
           "[FoodSupply] Not enough ingredients to cook; missing: " + price.ToString());
}

// Locks or frees the selection of all items at once, through the Interactable value their select
// buttons were bound to in Awake.
void FoodSupplyCookingPanelController::SetItemsInteractable(bool interactable) const {
    if (FoodSupplyCookingSubPanelView* view = SubPanelView()) {
        for (FoodSupplyCookingItemView* item : view->OrderItems()) {
            item->Model().Interactable.SetValueAndForceNotify(interactable);
        }
    }
}

// Starts the cooking of the model's recipe. The caller has already checked the context, the
// running state and the ingredients.
void FoodSupplyCookingPanelController::CookMeal(FoodSupplyOrderItemModel& model) {
    FoodSupplyCookingSubPanelView* view = SubPanelView();
    if (view == nullptr) {
        return;
    }
    FoodSupplyCookingItemView* itemView = nullptr;
    for (FoodSupplyCookingItemView* item : view->OrderItems()) {
        // The model has no way back to its view, so the view is found by comparing addresses.
        if (&item->Model() == &model) {
            itemView = item;
        }
    }
    if (itemView == nullptr || !model.ResultProductRecipe().has_value()) {
        return;
    }
    // Copied out now, as a refresh in the meantime can replace the recipe held by the model.
    const int recipeId = model.ResultProductRecipe()->RecipeId;
    // Set after the early returns above. Set any sooner, a return would leave the panel marked as
    // cooking with no callback to clear it.
    m_cooking = true;
    if (ui::Button* cook = view->CookFoodButton()) {
        cook->SetInteractable(false);
    }
    view->SetCookingInProgress(true);
    view->SetCookButtonTerm(kCookingTerm);
    SetItemsInteractable(false);

    // The effects and the service may answer after the panel is gone. The callback therefore holds
    // an ObjectRef in place of this and does nothing when it yields null.
    const engine::ObjectRef<FoodSupplyCookingPanelController> self(this);
    Completions all([self] {
        FoodSupplyCookingPanelController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        controller->m_cooking = false;
        if (FoodSupplyCookingSubPanelView* panel = controller->SubPanelView()) {
            panel->SetCookingInProgress(false);
            if (ui::Button* cook = panel->CookFoodButton()) {
                cook->SetInteractable(true);
            }
            panel->SetCookButtonTerm(kCookTerm);
        }
        // The stock may have changed during cooking, so recipes and counts are renewed before the
        // items accept clicks again.
        controller->UpdateView();
        controller->SetItemsInteractable(true);
    });
    // All three waits are opened before the first step starts, because a step can finish inside
    // its own call: without a tweener both the fill and the effect complete at once. Opening each
    // wait just before its step could let the end callback run while the others are still to come.
    std::function<void()> answered = all.Begin();
    std::function<void()> filled = all.Begin();
    std::function<void()> effectEnded = all.Begin();
    view->PlayCookingButtonFilling(Context->jTweener, std::move(filled));
    itemView->PlayCookingVfx(std::move(effectEnded));
    const std::shared_ptr<IFoodSupplyBuilding> building = CurrentModel();
    // The service is given building number 0 when the panel has no current building.
    const int buildingId = building != nullptr ? building->MapID().Value() : 0;
    // The service's answer is one of the three waits, so the button stays locked after both
    // animations have ended if the answer is late, and an early answer still lets them play out.
    Context->jFoodSupplyService->CookFoodSupplyProduct(buildingId, recipeId, std::move(answered));
}

}  // namespace fd
