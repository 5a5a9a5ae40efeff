/*
 * Runs the feeding tab, where the player loads meals into slots, sees the calorie fill they would
 * give and feeds them to the city. The controller writes slot and meal values into the model of
 * each slot view, and the view redraws from its subscriptions; taps travel back as model signals
 * that the controller listens to while the tab is shown. Loaded meals live only in those models,
 * with a running calorie sum in the controller, so both have to be cleared together. Feeding and
 * unlocking finish in callbacks, which look the controller up again and do nothing if it is gone.
 */
#include "city/production/panels/FoodSupplyFeedingPanel.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "city/production/panels/FoodSupplyPanelContext.h"
#include "city/production/panels/FoodSupplyPanelParts.h"
#include "contracts/city/mapobjects/IMapObjectKinds.h"
#include "contracts/city/production/IFoodSupplyService.h"
#include "contracts/data/IGameConfigData.h"
#include "contracts/ui/popups/IPopupManager.h"
#include "contracts/ui/popups/PurchaseByPremiumPopupSettings.h"
#include "contracts/ui/popups/WarehouseSelectionPopupSettings.h"
#include "core/localization/CompositeFormat.h"
#include "core/logging/Logging.h"
#include "core/sound/ISoundManager.h"
#include "core/sound/SoundChannel.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/UiQueries.h"
#include "player/IPlayerResources.h"
#include "ui/popups/ConfirmPopupSettings.h"
#include "vocabulary/WorthData.h"

namespace fd {

using food_supply_panel::PartActive;
using food_supply_panel::PartOf;
using food_supply_panel::SetPartActive;

namespace {

// Strength and length in seconds of the scale punch a slot plays when it is tapped.
constexpr engine::Vector3 kClickPunch{0.05f, 0.05f, 0.05f};
constexpr double kClickPunchSeconds = 0.25;

// Writes a label found by its path; a layout without that label is left as it is, so a part may be
// absent.
void SetLabel(engine::GameObject& root, std::string_view path, const std::string& text) {
    if (auto* label = PartOf<ui::Label>(root, path)) {
        label->SetText(text);
    }
}

// A float in its shortest decimal form ("1.5", "2").
std::string NumberText(float value) {
    // Formatting is preferred because std::to_string writes a float with six decimals: 1.5 would
    // become "1.500000". That longer form is used only when formatting fails.
    const FormatArg args[] = {value};
    Result<std::string> text = CompositeFormat("{0}", args);
    return text.Ok() ? text.Value() : std::to_string(value);
}

}  // namespace

// ---- FoodSupplyFeedingItemView ----

FoodSupplyFeedingItemView::FoodSupplyFeedingItemView()
    : m_model(std::make_unique<FoodSupplyFeedingItemModel>()) {}

// A clone gets its own model with default values and starts without subscriptions, connections or
// a running tween. Sharing the model would make two slots show and change the same meal. Only the
// sign size, the tweener and the translation table carry over.
FoodSupplyFeedingItemView::FoodSupplyFeedingItemView(const FoodSupplyFeedingItemView& other)
    : CloneableComponent(other),
      _xTimeSignSize(other._xTimeSignSize),
      Tweener(other.Tweener),
      Translations(other.Translations),
      m_model(std::make_unique<FoodSupplyFeedingItemModel>()) {}

FoodSupplyFeedingItemView::~FoodSupplyFeedingItemView() = default;

// Ties the model to the layout: after this, setting a model property is enough to redraw the slot.
// The IsActive subscription switches this view's own object off and on, and it has to outlive the
// hidden state so that a later true can bring the slot back; it therefore ends in OnDestroy.
void FoodSupplyFeedingItemView::Awake() {
    engine::GameObject& root = GetGameObject();
    m_subscriptions.Add(m_model->IsActive.AsObservable().Subscribe(
        [this](const bool& active) { GetGameObject().SetActive(active); }));
    food_supply_panel::BindButton(root, kSelectButton, m_model->Clicked, m_model->Interactable, m_connections,
                                  m_subscriptions);
    // The view answers Clicked with the animation only. What a tap means is decided by the
    // controller, which listens to the same signal.
    m_connections += m_model->Clicked.AddListener([this] { PlayClickAnimation(); });
    m_subscriptions.Add(m_model->LoadedProductProperty.AsObservable().Subscribe(
        [this](const std::optional<FoodSupplyProduct>& product) { OnResultProductChanged(product); }));
    m_subscriptions.Add(
        m_model->ProductIconSprite.AsObservable().Subscribe([this](const std::optional<ui::Sprite>& sprite) {
            if (auto* icon = PartOf<ui::Image>(GetGameObject(), kProductIcon)) {
                icon->SetSprite(sprite);
            }
        }));
    m_subscriptions.Add(m_model->SlotProperty.AsObservable().Subscribe(
        [this](const std::optional<FoodSupplyFeedingSlot>& slot) { OnSlotChanged(slot); }));
    m_subscriptions.Add(m_model->AvailableToLoad.AsObservable().Subscribe(
        [this](const bool& value) { OnSlotAvailableLoadChanged(value); }));
    m_subscriptions.Add(m_model->AvailableToUnlock.AsObservable().Subscribe(
        [this](const bool& value) { OnAvailableToUnlockChanged(value); }));
    // The unlock button has a signal of its own, apart from Clicked, so pressing it reaches the
    // purchase without going through the slot tap's checks.
    if (auto* unlock = PartOf<ui::Button>(root, kUnlockButton)) {
        m_connections += unlock->OnClick().AddListener([this] { m_model->UnlockSlotClicked.Dispatch(); });
    }
}

// The lambdas made in Awake capture this, so they have to be disconnected before the view goes
// away, and the tween that moves its transform is stopped with them.
void FoodSupplyFeedingItemView::OnDestroy() {
    m_subscriptions.Dispose();
    m_connections.DisconnectAll();
    m_animationTween.Kill();
}

std::string FoodSupplyFeedingItemView::Text(std::string_view path) const {
    const auto* label = PartOf<ui::Label>(GetGameObject(), path);
    return label != nullptr ? label->Text() : std::string();
}

void FoodSupplyFeedingItemView::PlayClickAnimation() {
    // The previous punch is ended first, even when no new one can start, so quick taps never leave
    // two scale tweens working on the same transform.
    m_animationTween.Kill(true);
    if (Tweener == nullptr) {
        return;
    }
    m_animationTween =
        tween::PunchScale(*Tweener, GetGameObject().GetTransform(), kClickPunch, kClickPunchSeconds, 1, 0.1f)
            .SetLink(GetGameObject());
}

// Shows the locked or the unlocked face and writes the texts. An empty value changes nothing, so
// the slot keeps its last look.
void FoodSupplyFeedingItemView::OnSlotChanged(const std::optional<FoodSupplyFeedingSlot>& slot) {
    if (!slot.has_value()) {
        return;
    }
    engine::GameObject& root = GetGameObject();
    SetPartActive(root, kLockedSlotPanel, slot->IsLocked);
    SetPartActive(root, kUnlockedSlotPanel, !slot->IsLocked);
    if (slot->IsLocked) {
        // The price is written only for a locked slot, and a price of 0 shows the translated free
        // text instead of "0".
        const int price = slot->UnlockPrice.GetPriceValue();
        SetLabel(root, kPriceText,
                 price != 0 ? std::to_string(price) : food_supply_panel::Term(Translations, kFreeKey));
    }
    // The multiplication sign gets its own size through a rich text tag. With a sign size of 20
    // and a multiplier of 1.5 the label receives "<size=20>x</size>1.5".
    SetLabel(root, kTimeMultiplierText,
             "<size=" + std::to_string(_xTimeSignSize) + ">x</size>" + NumberText(slot->CaloriesMultiplier));
}

void FoodSupplyFeedingItemView::OnAvailableToUnlockChanged(bool value) {
    engine::GameObject& root = GetGameObject();
    SetPartActive(root, kAvailableToUnlockPanel, value);
    // The unlock offer replaces the plain locked panel. OnSlotChanged shows that panel again for a
    // locked slot, so the slot value has to be set before this flag, as UpdateView does; in the
    // other order both panels would be visible.
    if (value) {
        SetPartActive(root, kLockedSlotPanel, false);
    }
}

void FoodSupplyFeedingItemView::OnSlotAvailableLoadChanged(bool value) {
    m_emptySlotGrayscale = !value;
}

// Switches between the empty and the loaded look. The empty panel and the background are shown
// exactly when the icon and the calories label are not, and without a meal the calories text is
// cleared so that the last meal's number does not remain.
void FoodSupplyFeedingItemView::OnResultProductChanged(const std::optional<FoodSupplyProduct>& product) {
    engine::GameObject& root = GetGameObject();
    const bool loaded = product.has_value();
    SetPartActive(root, kEmptySlotPanel, !loaded);
    SetPartActive(root, kBackgroundPanel, !loaded);
    if (auto* icon = PartOf<ui::Image>(root, kProductIcon)) {
        icon->SetEnabled(loaded);
    }
    SetPartActive(root, kUnlockedSlotCaloriesLabel, loaded);
    SetLabel(root, kCaloriesText,
             loaded ? food_supply_panel::FormatTerm(Translations, kCaloriesTerm, product->Calories)
                    : std::string());
}

// ---- FoodSupplyFeedingPanelView ----

std::vector<FoodSupplyFeedingItemView*> FoodSupplyFeedingPanelView::FeedingItemViews() const {
    // Collects direct children in their order in the layout and skips those without the component.
    // The position in this list pairs a view with the service's slot at the same index and defines
    // which slot counts as the previous one, so reordering the children changes both.
    std::vector<FoodSupplyFeedingItemView*> found;
    engine::GameObject* group = ui::FindDescendant(GetGameObject(), kFeedingItems);
    if (group == nullptr) {
        return found;
    }
    for (std::size_t index = 0; index < group->ChildCount(); ++index) {
        if (auto* item = group->GetChild(index).GetComponent<FoodSupplyFeedingItemView>()) {
            found.push_back(item);
        }
    }
    return found;
}

ui::Button* FoodSupplyFeedingPanelView::FeedCitizensButton() const {
    return PartOf<ui::Button>(GetGameObject(), kFeedButton);
}

engine::GameObject* FoodSupplyFeedingPanelView::FeedCitizensButtonObject() const {
    return ui::FindDescendant(GetGameObject(), kFeedButton);
}

void FoodSupplyFeedingPanelView::PlayFeedingButtonFilling(tween::Tweener* tweener,
                                                          std::function<void()> onComplete) {
    auto* fill = PartOf<ui::Image>(GetGameObject(), kFeedingInProgressImage);
    // An earlier fill is stopped before the image is set back to 0, otherwise two tweens would
    // drive the same fill amount.
    m_fillTween.Kill();
    // Without an image or a tweener the callback runs at once, inside this call. The controller
    // waits for it to unlock the tab, so dropping it here would leave the tab locked.
    if (fill == nullptr || tweener == nullptr) {
        if (onComplete) {
            onComplete();
        }
        return;
    }
    fill->SetFillAmount(0.0f);
    m_fillTween = tween::FillTo(*tweener, *fill, 1.0f, kFillSeconds).OnComplete(std::move(onComplete));
}

void FoodSupplyFeedingPanelView::SetFeedingAvailableActive(bool active) {
    SetPartActive(GetGameObject(), kFeedingAvailableImage, active);
}

void FoodSupplyFeedingPanelView::SetFeedingInProgressActive(bool active) {
    SetPartActive(GetGameObject(), kFeedingInProgressImage, active);
}

bool FoodSupplyFeedingPanelView::FeedingAvailableShown() const {
    return PartActive(GetGameObject(), kFeedingAvailableImage);
}

bool FoodSupplyFeedingPanelView::FeedingInProgressShown() const {
    return PartActive(GetGameObject(), kFeedingInProgressImage);
}

void FoodSupplyFeedingPanelView::SetExpectedProgress(float value) {
    if (auto* bar = PartOf<ui::Image>(GetGameObject(), kExpectedProgressBar)) {
        bar->SetFillAmount(value);
    }
}

float FoodSupplyFeedingPanelView::ExpectedProgress() const {
    const auto* bar = PartOf<ui::Image>(GetGameObject(), kExpectedProgressBar);
    return bar != nullptr ? bar->FillAmount() : 0.0f;
}

// The text counts only when the panel is shown; hiding it leaves the old text in the label, which
// is overwritten the next time it appears.
void FoodSupplyFeedingPanelView::SetAdditionalCoins(bool shown, const std::string& text) {
    SetPartActive(GetGameObject(), kAdditionalCoinsContainer, shown);
    if (shown) {
        SetLabel(GetGameObject(), kAdditionalCoinsCount, text);
    }
}

bool FoodSupplyFeedingPanelView::AdditionalCoinsShown() const {
    return PartActive(GetGameObject(), kAdditionalCoinsContainer);
}

std::string FoodSupplyFeedingPanelView::AdditionalCoinsText() const {
    const auto* label = PartOf<ui::Label>(GetGameObject(), kAdditionalCoinsCount);
    return label != nullptr ? label->Text() : std::string();
}

// Keeps the tooltip's data next to the visible hint; HideHint drops both, so stored data and
// display stay in step.
void FoodSupplyFeedingPanelView::ShowHint(const TooltipData& data) {
    m_hint = data;
    SetPartActive(GetGameObject(), kHintTooltip, true);
    SetLabel(GetGameObject(), kHintText, data.Message);
}

void FoodSupplyFeedingPanelView::HideHint() {
    m_hint.reset();
    SetPartActive(GetGameObject(), kHintTooltip, false);
}

bool FoodSupplyFeedingPanelView::HintShown() const {
    return PartActive(GetGameObject(), kHintTooltip);
}

void FoodSupplyFeedingPanelView::OnDestroy() {
    m_fillTween.Kill();
}

// ---- FoodSupplyFeedingPanelController ----

FoodSupplyFeedingPanelController::~FoodSupplyFeedingPanelController() = default;

FoodSupplyFeedingPanelView* FoodSupplyFeedingPanelController::PanelView() const {
    return GetGameObject().GetComponent<FoodSupplyFeedingPanelView>();
}

void FoodSupplyFeedingPanelController::OnDestroy() {
    RemoveListeners();
}

// Old listeners are removed before new ones are added, so calling Show twice without Hide does not
// make one tap count twice. The listeners come before UpdateView because AddListeners also hands
// the items their translation table, which the slot texts need.
void FoodSupplyFeedingPanelController::Show() {
    FoodSupplyPanelController::Show();
    RemoveListeners();
    AddListeners();
    UpdateView();
}

// Leaving the tab discards the meals that were loaded but not fed. The models are emptied and
// ResetProgressBar zeroes the calorie sum with them; clearing only one would make the next visit
// start with calories no slot accounts for.
void FoodSupplyFeedingPanelController::Hide() {
    FoodSupplyPanelController::Hide();
    RemoveListeners();
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    for (FoodSupplyFeedingItemView* item : view->FeedingItemViews()) {
        item->Model().LoadedProductProperty.SetValueAndForceNotify(std::nullopt);
    }
    if (view->HintShown()) {
        view->HideHint();
    }
    view->SetAdditionalCoins(false, {});
    ResetProgressBar();
}

void FoodSupplyFeedingPanelController::AddListeners() {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    for (FoodSupplyFeedingItemView* item : view->FeedingItemViews()) {
        item->Tweener = Context->jTweener;
        item->Translations = Context->jTranslationTable;
        FoodSupplyFeedingItemModel* model = &item->Model();
        // The tap handler goes through an object reference and checks it, so a slot view that no
        // longer exists is skipped.
        const engine::ObjectRef<FoodSupplyFeedingItemView> itemRef(item);
        m_compositeDisposable += model->Clicked.AddListener([this, itemRef] {
            if (FoodSupplyFeedingItemView* clicked = itemRef.Get()) {
                OnFeedingItemClicked(*clicked);
            }
        });
        m_compositeDisposable +=
            model->UnlockSlotClicked.AddListener([this, model] { OnUnlockSlotClicked(*model); });
    }
    if (ui::Button* feed = view->FeedCitizensButton()) {
        m_compositeDisposable += feed->OnClick().AddListener([this] { OnFeedCitizensClicked(); });
    }
    // A change of the city's food state refreshes the feed button and which slots can be loaded.
    // It does not read the slots again; that happens in UpdateView.
    m_compositeDisposable += Context->jFoodSupplyService->FoodSupplyCityInfoChanged().AddListener(
        [this] { UpdateFeedAvailability(); });
}

void FoodSupplyFeedingPanelController::RemoveListeners() {
    m_compositeDisposable.DisconnectAll();
}

// Rebuilds the tab from the service: slot values first, then the states derived from them. The
// loaded meals are not touched, so it can run again after an unlock without emptying the slots.
void FoodSupplyFeedingPanelController::UpdateView() {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    const std::vector<FoodSupplyFeedingSlot> slots = Context->jFoodSupplyService->GetSlotsData();
    const std::vector<FoodSupplyFeedingItemView*> items = view->FeedingItemViews();
    if (slots.size() < items.size()) {
        FD_LOG_ERROR(LoggingChannel::Mechanics, "[FoodSupply] " + std::to_string(slots.size()) +
                                                    " feeding slots for " + std::to_string(items.size()) +
                                                    " slot views: the rest are hidden.");
    }
    bool firstLockedSeen = false;
    for (std::size_t index = 0; index < items.size(); ++index) {
        FoodSupplyFeedingItemModel& model = items[index]->Model();
        // Views without a slot of their own are hidden, and their unlock offer is withdrawn so
        // they cannot keep one from an earlier update. Their old slot value stays in the model.
        if (index >= slots.size()) {
            model.IsActive.SetValueAndForceNotify(false);
            model.AvailableToUnlock.SetValueAndForceNotify(false);
            continue;
        }
        model.IsActive.SetValueAndForceNotify(true);
        model.SlotProperty.SetValueAndForceNotify(slots[index]);
        // Only the first locked slot can be bought, so slots open in order. With the locked flags
        // no, yes, yes the second slot gets the offer and the third stays plainly locked; once the
        // second is open, the next update moves the offer to the third.
        const bool firstLocked = slots[index].IsLocked && !firstLockedSeen;
        firstLockedSeen = firstLockedSeen || slots[index].IsLocked;
        model.AvailableToUnlock.SetValueAndForceNotify(firstLocked);
    }
    CalculateAvailableToLoadSlots();
    UpdateExpectedFoodSupplyProgressBar();
    UpdateFeedButton();
}

void FoodSupplyFeedingPanelController::CalculateAvailableToLoadSlots() {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    // Slots are filled from the front: the first is open for loading, a later one only when the
    // slot before it holds a meal. With a meal in the first of three slots, the first and second
    // can be loaded and the third cannot. When the service reports the city as filled, none can.
    const bool filled = Context->jFoodSupplyService->IsFilled();
    const std::vector<FoodSupplyFeedingItemView*> items = view->FeedingItemViews();
    for (std::size_t index = 0; index < items.size(); ++index) {
        const bool previousLoaded = index == 0 || items[index - 1]->Model().LoadedProduct().has_value();
        items[index]->Model().AvailableToLoad.SetValueAndForceNotify(previousLoaded && !filled);
    }
}

// The calories the city would have after feeding: the loaded sum times the multiplier, plus what
// it has now. A sum of 100 at 1.5 with 200 present gives 350. Context must be set, which the
// callers check beforehand.
float FoodSupplyFeedingPanelController::ExpectedCalories() const {
    return m_loadedProductsCalories * m_actualCaloriesMultiplier +
           static_cast<float>(Context->jFoodSupplyService->CurrentCalories());
}

void FoodSupplyFeedingPanelController::UpdateExpectedFoodSupplyProgressBar() {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    float value = 0.0f;
    const int max = Context->jFoodSupplyService->MaxAvailableCalories();
    // The bar previews a feeding, so it stays at 0 while nothing is loaded, even if the city
    // already has calories. The check on the maximum also prevents a division by zero, and
    // clamping keeps a surplus at a full bar: 1050 of 1000 shows 1.0.
    if (m_loadedProductsCalories > 0.0f && max > 0) {
        value = std::clamp(ExpectedCalories() / static_cast<float>(max), 0.0f, 1.0f);
    }
    view->SetExpectedProgress(value);
}

void FoodSupplyFeedingPanelController::UpdateFeedButton() {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    // Exactly one of the two faces is shown. The in-progress face therefore also stands for a
    // filled city, not only for a running feeding.
    const bool available = !Context->jFoodSupplyService->IsFilled() && !m_isAnimating;
    view->SetFeedingAvailableActive(available);
    view->SetFeedingInProgressActive(!available);
}

void FoodSupplyFeedingPanelController::UpdateFeedAvailability() {
    UpdateFeedButton();
    CalculateAvailableToLoadSlots();
}

void FoodSupplyFeedingPanelController::OnFeedingItemClicked(FoodSupplyFeedingItemView& itemView) {
    FoodSupplyFeedingItemModel& model = itemView.Model();
    if (!model.Slot().has_value() || Context == nullptr) {
        return;
    }
    // A locked slot never opens the meal choice. A tap on it starts the purchase only if it is the
    // slot currently on offer; other locked slots ignore the tap.
    if (model.Slot()->IsLocked) {
        if (model.AvailableToUnlock.Value()) {
            OnUnlockSlotClicked(model);
        }
        return;
    }
    if (!model.AvailableToLoad.Value()) {
        return;
    }
    // The choice arrives later from the popup, so the controller is held by reference and looked
    // up again before its method is called.
    const engine::ObjectRef<FoodSupplyFeedingPanelController> self(this);
    FoodSupplyFeedingItemModel* target = &model;
    auto settings =
        std::make_shared<WarehouseSelectionPopupSettings>(GetProductsToShow(), [self, target](int productId) {
            if (FoodSupplyFeedingPanelController* controller = self.Get()) {
                controller->OnUserConfirmProductLoad(*target, productId);
            }
        });
    Context->jPopupManager->Show(std::move(settings), nullptr);
}

// Lists the meals the player can still load as pairs of product id and amount, lowest calories
// first.
std::vector<std::pair<int, int>> FoodSupplyFeedingPanelController::GetProductsToShow() const {
    struct Offer {
        int productId;
        int amount;
        int calories;
    };
    std::vector<Offer> offers;
    if (Context == nullptr) {
        return {};
    }
    const FoodSupplyConfig& config = Context->jGameConfigData->FoodSupplyConfig();
    std::vector<int> loaded;
    if (const FoodSupplyFeedingPanelView* view = PanelView()) {
        for (FoodSupplyFeedingItemView* item : view->FeedingItemViews()) {
            if (item->Model().LoadedProduct().has_value()) {
                loaded.push_back(item->Model().LoadedProduct()->Id);
            }
        }
    }
    for (const auto& [productId, amount] : Context->jPlayerResources->PlayerProducts()) {
        if (!config.IsFoodSupplyProduct(productId)) {
            continue;
        }
        // Loading a meal does not take it from the player's stock, so the ones already in slots
        // are subtracted here. With 3 held and 2 in slots, 1 is offered; with 1 held and 1 in a
        // slot, the product is left out. Otherwise the same item could be loaded twice.
        const auto inSlots = static_cast<int>(std::count(loaded.begin(), loaded.end(), productId));
        const int rest = amount - inSlots;
        if (rest < 1) {
            continue;
        }
        const FoodSupplyProduct* meal = config.GetProduct(productId);
        offers.push_back({productId, rest, meal != nullptr ? meal->Calories : 0});
    }
    // The sort is stable, so meals with equal calories keep the order in which the player's
    // products were listed.
    std::stable_sort(offers.begin(), offers.end(),
                     [](const Offer& left, const Offer& right) { return left.calories < right.calories; });
    std::vector<std::pair<int, int>> products;
    products.reserve(offers.size());
    for (const Offer& offer : offers) {
        products.emplace_back(offer.productId, offer.amount);
    }
    return products;
}

void FoodSupplyFeedingPanelController::OnUserConfirmProductLoad(FoodSupplyFeedingItemModel& itemModel,
                                                                int productId) {
    if (Context == nullptr || !itemModel.Slot().has_value()) {
        return;
    }
    const FoodSupplyProduct* meal = Context->jGameConfigData->FoodSupplyConfig().GetProduct(productId);
    if (meal == nullptr) {
        return;
    }
    // A slot that already holds a meal can be loaded again, and then only the difference is added
    // to the sum. Replacing 120 calories with 200 adds 80. The old value has to be read before the
    // property is overwritten in the next statement.
    const int heldCalories = itemModel.LoadedProduct().has_value() ? itemModel.LoadedProduct()->Calories : 0;
    itemModel.LoadedProductProperty.SetValueAndForceNotify(*meal);
    // Runs after the meal is stored, because the next slot becomes available through this one
    // holding a meal.
    CalculateAvailableToLoadSlots();
    m_loadedProductsCalories += static_cast<float>(meal->Calories - heldCalories);
    // Sum and multiplier are both updated before the coin panel and the bar, which read them
    // through ExpectedCalories.
    m_actualCaloriesMultiplier = itemModel.Slot()->CaloriesMultiplier;
    UpdateAdditionalCoinsPanel();
    UpdateExpectedFoodSupplyProgressBar();
}

int FoodSupplyFeedingPanelController::GetAdditionalCoinsCount() const {
    if (Context == nullptr) {
        return 0;
    }
    const IFoodSupplyService& foodSupply = *Context->jFoodSupplyService;
    const float surplus = (ExpectedCalories() - static_cast<float>(foodSupply.MaxAvailableCalories())) *
                          foodSupply.CoinsPerCalorie();
    return static_cast<int>(std::ceil(surplus));
}

void FoodSupplyFeedingPanelController::UpdateAdditionalCoinsPanel() const {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    const int coins = GetAdditionalCoinsCount();
    if (coins < 1) {
        view->SetAdditionalCoins(false, {});
    } else {
        view->SetAdditionalCoins(true, "+" + std::to_string(coins));
    }
}

// Checks run from the cheapest refusal to the feeding itself: a filled city, no meal loaded, then
// a surplus that the player has to confirm. Each refusal leaves the loaded meals in place.
void FoodSupplyFeedingPanelController::OnFeedCitizensClicked() {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr || Context == nullptr) {
        return;
    }
    const IFoodSupplyService& foodSupply = *Context->jFoodSupplyService;
    if (foodSupply.IsFilled()) {
        // A filled city gives a hint only while the feeding animation still runs; afterwards the
        // press is ignored.
        if (m_isAnimating) {
            ShowSimpleTooltip(food_supply_panel::Term(Context->jTranslationTable, kActiveHintTerm), true);
        }
        return;
    }
    bool anyLoaded = false;
    for (FoodSupplyFeedingItemView* item : view->FeedingItemViews()) {
        anyLoaded = anyLoaded || item->Model().LoadedProduct().has_value();
    }
    if (!anyLoaded) {
        ShowSimpleTooltip(food_supply_panel::Term(Context->jTranslationTable, kFillSlotHintTerm), false);
        return;
    }
    // Feeding past the maximum is confirmed first, with the coin count in the message. Exactly
    // reaching the maximum needs no confirmation. Any result other than Ok feeds nothing and keeps
    // the slots as they are.
    if (ExpectedCalories() > static_cast<float>(foodSupply.MaxAvailableCalories())) {
        auto settings = std::make_shared<ConfirmPopupSettings>(
            food_supply_panel::Term(Context->jTranslationTable, kConfirmTitleTerm),
            food_supply_panel::FormatTerm(Context->jTranslationTable, kConfirmMessageTerm,
                                          GetAdditionalCoinsCount()));
        const engine::ObjectRef<FoodSupplyFeedingPanelController> self(this);
        Context->jPopupManager->ShowForResult(std::move(settings), [self](PopupResult result) {
            FoodSupplyFeedingPanelController* controller = self.Get();
            if (controller != nullptr && result == PopupResult::Ok) {
                controller->FeedFoodSupplyProducts();
            }
        });
        return;
    }
    FeedFoodSupplyProducts();
}

void FoodSupplyFeedingPanelController::ShowSimpleTooltip(const std::string& message,
                                                         bool showOnlySimpleTool) const {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    TooltipData data;
    data.Type = TooltipType::Simple;
    data.Anchor = view->FeedCitizensButtonObject();
    data.Message = message;
    data.ShowOnlySimpleTool = showOnlySimpleTool;
    view->ShowHint(data);
}

// Sends the loaded meals to the service and waits for two things, the service's answer and the
// button's fill, before the tab is usable again.
void FoodSupplyFeedingPanelController::FeedFoodSupplyProducts() {
    FoodSupplyFeedingPanelView* view = PanelView();
    // A feeding in progress blocks a second one. This check is needed here as well as on the
    // button, because a confirmation popup can lead here later.
    if (view == nullptr || Context == nullptr || m_isAnimating) {
        return;
    }
    // The building is looked up before any slot is emptied, so without one the player's loaded
    // meals remain.
    const std::shared_ptr<IFoodSupplyBuilding> building = CurrentModel();
    if (building == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Mechanics, "[FoodSupply] No food supply building to feed at.");
        return;
    }
    IFoodSupplyService::SlotMeals meals;
    for (FoodSupplyFeedingItemView* item : view->FeedingItemViews()) {
        FoodSupplyFeedingItemModel& model = item->Model();
        if (!model.LoadedProduct().has_value() || !model.Slot().has_value()) {
            continue;
        }
        // The pair of slot id and meal id is recorded before the property is cleared two steps
        // below, since clearing it removes the meal's id.
        meals.emplace_back(model.Slot()->Id, model.LoadedProduct()->Id);
        if (Context->jSoundManager != nullptr) {
            Context->jSoundManager->Play(SfxSoundTypes::FlyMeal, SoundChannel::SoundFX);
        }
        model.LoadedProductProperty.SetValueAndForceNotify(std::nullopt);
    }
    const engine::ObjectRef<FoodSupplyFeedingPanelController> self(this);
    food_supply_panel::Completions all([self] {
        FoodSupplyFeedingPanelController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        // The flag is cleared first because UpdateView ends in UpdateFeedButton, which reads it;
        // still set, it would keep the in-progress face. UpdateView also comes after
        // SetActive(true), so a city that is now filled replaces the available face again.
        controller->m_isAnimating = false;
        controller->SetActive(true);
        if (FoodSupplyFeedingPanelView* panel = controller->PanelView()) {
            panel->SetAdditionalCoins(false, {});
            controller->UpdateView();
            panel->HideHint();
        }
    });
    // Both completions are taken out before either operation starts, and the flag is set before
    // the fill is played, because the fill can finish inside its own call.
    std::function<void()> answered = all.Begin();
    std::function<void()> filled = all.Begin();
    m_isAnimating = true;
    view->PlayFeedingButtonFilling(Context->jTweener, std::move(filled));
    IFoodSupplyService* foodSupply = Context->jFoodSupplyService;
    Context->jFoodSupplyService->FeedCitizens(*building, meals,
                                              [self, foodSupply, answered = std::move(answered)]() {
                                                  FoodSupplyFeedingPanelController* controller = self.Get();
                                                  if (controller != nullptr && foodSupply->IsFilled()) {
                                                      controller->AddCoinsFromCalories();
                                                  }
                                                  answered();
                                              });
    SetActive(false);
    ResetProgressBar();
}

void FoodSupplyFeedingPanelController::AddCoinsFromCalories() {
    const int coins = GetAdditionalCoinsCount();
    if (coins > 0) {
        Context->jPlayerResources->AddSoftCurrency(coins);
    }
}

// Locks or unlocks the whole tab: the button's face and the response of the slots change together.
// The face is set without asking whether the city is filled, so UpdateFeedButton has the last word
// where that matters.
void FoodSupplyFeedingPanelController::SetActive(bool isActive) const {
    FoodSupplyFeedingPanelView* view = PanelView();
    if (view == nullptr) {
        return;
    }
    view->SetFeedingAvailableActive(isActive);
    view->SetFeedingInProgressActive(!isActive);
    for (FoodSupplyFeedingItemView* item : view->FeedingItemViews()) {
        item->Model().Interactable.SetValueAndForceNotify(isActive);
    }
}

// Zeroes the sums even when there is no view to redraw. Afterwards ExpectedCalories equals the
// city's current calories.
void FoodSupplyFeedingPanelController::ResetProgressBar() {
    m_loadedProductsCalories = 0.0f;
    m_actualCaloriesMultiplier = 0.0f;
    if (FoodSupplyFeedingPanelView* view = PanelView()) {
        view->SetExpectedProgress(0.0f);
    }
}

void FoodSupplyFeedingPanelController::OnUnlockSlotClicked(FoodSupplyFeedingItemModel& itemModel) {
    // The lock allows one purchase at a time. A slot tap and the unlock button both lead here, so
    // without it two quick presses could open two purchase popups.
    if (m_isSlotBuyingLocked || Context == nullptr || !itemModel.Slot().has_value()) {
        return;
    }
    m_isSlotBuyingLocked = true;
    const Price price = itemModel.Slot()->UnlockPrice;
    if (Context->jPlayerResources->IsEnoughForBuy(&price, true, nullptr)) {
        UnlockSlot(itemModel);
    } else {
        // The check failed and no popup follows, so the lock is released here. On the other path
        // UnlockSlot's callbacks release it.
        m_isSlotBuyingLocked = false;
    }
}

void FoodSupplyFeedingPanelController::UnlockSlot(FoodSupplyFeedingItemModel& itemModel) {
    // The slot is copied, and the popup's callback keeps only its id, so a view update while the
    // popup is open cannot change which slot is bought.
    const FoodSupplyFeedingSlot slot = *itemModel.Slot();
    const engine::ObjectRef<FoodSupplyFeedingPanelController> self(this);
    auto settings = std::make_shared<PurchaseByPremiumPopupSettings>(WorthData(slot.UnlockPrice));
    Context->jPopupManager->ShowForResult(std::move(settings), [self, slotId = slot.Id](PopupResult result) {
        FoodSupplyFeedingPanelController* controller = self.Get();
        if (controller == nullptr) {
            return;
        }
        if (result != PopupResult::Ok) {
            // Closed in any other way (cancelled or hidden): nothing is bought and the next tap
            // may ask again.
            controller->m_isSlotBuyingLocked = false;
            return;
        }
        const std::shared_ptr<IFoodSupplyBuilding> building = controller->CurrentModel();
        // Without a building the request is still sent, with 0 as the building id.
        const int buildingId = building != nullptr ? building->MapID().Value() : 0;
        controller->Context->jFoodSupplyService->UnlockFoodSupplySlot(buildingId, slotId, [self] {
            if (FoodSupplyFeedingPanelController* unlocked = self.Get()) {
                // The tab is read again from the service, which opens the bought slot and moves
                // the offer to the next locked one, before the lock lets another purchase begin.
                unlocked->UpdateView();
                unlocked->m_isSlotBuyingLocked = false;
            }
        });
    });
}

}  // namespace fd
