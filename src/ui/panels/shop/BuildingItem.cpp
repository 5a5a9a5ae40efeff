/*
 * Fills a pooled shop card from a catalogue entry and turns presses, taps and drags on it into
 * signals. UpdateItem stores the entry, derives price and state from it, then has RefreshStateView
 * write the texts and, for a buildable entry, RefreshPriceView make the price icon. A press starts
 * a timer that may select the card; a short release or a steep enough drag ends in
 * DispatchBuyBuilding, where the state is checked. The press flag, the drag flag and the press
 * time link the pointer handlers. OnPush drops the signals' listeners, so users have to add theirs
 * again after it.
 */
#include "ui/panels/shop/BuildingItem.h"

#include <cmath>
#include <string>

#include "contracts/ui/hud/IIconProvider.h"
#include "core/localization/CompositeFormat.h"
#include "core/localization/LocalizationHolder.h"
#include "core/localization/LocalizationMLS.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/ScrollSnap.h"
#include "ui/panels/shop/BuildingItemAnimator.h"
#include "ui/panels/shop/internal/FindPart.h"
#include "vocabulary/MapObjectId.h"

namespace fd {

namespace {

constexpr double kPi = 3.14159265358979323846;

// The angle in degrees between a drag and the screen's up direction; 0 for a drag without length.
float AngleFromUp(engine::Vector2 drag) {
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // Guards the division below, which would be 0 / 0 for a pointer that has not moved. The
    // returned 0 passes OnDrag's angle test, but its length test (0 > 30 with the default setting)
    // still fails.
    if (length <= 0.00001f) {
        return 0.0f;
    }
    // Rounding can push the quotient slightly past 1, where acos gives NaN. A drag of (30, 40) has
    // length 50 and cosine 0.8, so about 37 degrees; one straight down gives -1 and 180.
    const double cosine = std::clamp(static_cast<double>(drag.y / length), -1.0, 1.0);
    return static_cast<float>(std::acos(cosine) * 180.0 / kPi);
}

}  // namespace

ui::Image* BuildingItemTab::BuildingImage() const {
    engine::GameObject* object = shop::FindPart(GetGameObject(), kIcon);
    return object != nullptr ? object->GetComponent<ui::Image>() : nullptr;
}

ui::TextLabel* BuildingItemTab::BuildingTitle() const {
    engine::GameObject* object = shop::FindPart(GetGameObject(), kTitle);
    return object != nullptr ? object->GetComponent<ui::TextLabel>() : nullptr;
}

// Copies the template settings and the localization holder only. The entry, price, state, signals
// and flags of the copy start from their defaults.
BuildingItem::BuildingItem(const BuildingItem& other)
    : engine::CloneableComponent<BuildingItem, GameObjectPullable>(other),
      LongTapTime(other.LongTapTime),
      MinDragLengthForBuying(other.MinDragLengthForBuying),
      DragAngleForBuying(other.DragAngleForBuying),
      Localization(other.Localization) {}

engine::GameObject* BuildingItem::Part(std::string_view name) const {
    return shop::FindPart(GetGameObject(), name);
}

void BuildingItem::SetPartActive(std::string_view name, bool active) const {
    if (engine::GameObject* part = Part(name)) {
        part->SetActive(active);
    }
}

void BuildingItem::SetPartText(std::string_view name, std::string_view text) const {
    if (engine::GameObject* part = Part(name)) {
        if (auto* label = part->GetComponent<ui::TextLabel>()) {
            label->SetText(text);
        }
    }
}

std::string BuildingItem::Text(std::string_view key) const {
    if (Localization != nullptr) {
        if (const LocalizationMLS* localization = Localization->Get()) {
            return localization->GetText(key);
        }
    }
    return std::string(key);
}

// Without an engine the clock stands at 0, so the pointer methods can still compute with it.
double BuildingItem::Now() const {
    const engine::Engine* engine = GetEngine();
    return engine != nullptr ? engine->Time().time : 0.0;
}

void BuildingItem::UpdateItem(IIconProvider* iconProvider, std::shared_ptr<BuildingItemData> data,
                              ui::ScrollSnap* scrollSnap, bool hasEnoughSpace) {
    m_iconProvider = iconProvider;
    m_scrollSnap = engine::ObjectRef<ui::ScrollSnap>(scrollSnap);
    m_data = std::move(data);
    // A null entry ends the update here: price, state, sprite and the parts on screen keep their
    // former values.
    if (m_data == nullptr) {
        return;
    }
    // An entry may come without an instance; it then gets a default price, and building level and
    // unlock level count as 0.
    const BuildingInstanceData* instance = m_data->Instance.get();
    m_price = instance != nullptr ? instance->Price : fd::Price();
    m_state = m_data->IsAvailable ? fd::BuildingState::CanBeBuild : fd::BuildingState::UnlockAt;

    // Cleared first, so that an entry without a sprite empties the icons below instead of showing
    // the previous building's.
    m_sprite.reset();
    if (m_iconProvider != nullptr) {
        const MapObjectId id =
            MapObjectId::Make(m_data->Id, m_data->ArtId, instance != nullptr ? instance->BuildingLevel : 0);
        if (const ui::Sprite* sprite = m_iconProvider->GetBuildingSprite(id)) {
            m_sprite = *sprite;
        }
    }
    for (const std::string_view tabName : {kActiveTab, kInactiveTab}) {
        if (engine::GameObject* tab = Part(tabName)) {
            if (auto* component = tab->GetComponent<BuildingItemTab>()) {
                if (ui::Image* icon = component->BuildingImage()) {
                    icon->SetSprite(m_sprite);
                }
            }
        }
    }

    m_buildingMapId = m_data->OldMapId;
    SetPartActive(kNewItemMarker, m_data->IsNew);
    // Has to follow the assignments of m_state, m_price and m_iconProvider, since the refresh
    // reads all three.
    RefreshStateView(instance != nullptr ? instance->UnlockLevel : 0, m_data->Limit, m_data->Limit,
                     m_data->Discoverable);

    GetTransform().SetLocalScale({0.9f, 0.9f, 0.9f});
    SetPartActive(kNoFreeLandLabel, false);
    if (m_state == fd::BuildingState::CanBeBuild) {
        // Written for buildable entries only. For a locked one the old value stays, and the state
        // check in DispatchBuyBuilding is what holds back a purchase.
        m_hasEnoughSpace = hasEnoughSpace;
        SetPartActive(kBuyButton, hasEnoughSpace);
        if (!hasEnoughSpace) {
            SetPartActive(kNoFreeLandLabel, true);
            SetPartText(kNoFreeLandLabel, Text(kNotEnoughSpaceKey));
        }
    }
}

void BuildingItem::RefreshStateView(int requiredLevel, int currentCount, int maxCount, bool discoverable) {
    SetPartText(kAmountText, std::to_string(currentCount) + "/" + std::to_string(maxCount));
    // A limit of 0 hides the count altogether.
    SetPartActive(kAmountText, maxCount != 0);
    // The card's name: the product's own, else the building type's translated name (its key when
    // the table lacks it), so no card is left without a name to read.
    std::string title = m_data != nullptr ? m_data->ProductName : std::string();
    if (title.empty() && m_data != nullptr) {
        const std::string key = "Building/OBJECT_BUILDING_" + std::to_string(m_data->Id);
        title = Text(key);
        if (title.empty()) {
            title = key;
        }
    }
    for (const std::string_view tabName : {kActiveTab, kInactiveTab}) {
        if (engine::GameObject* tab = Part(tabName)) {
            if (auto* component = tab->GetComponent<BuildingItemTab>()) {
                if (ui::TextLabel* label = component->BuildingTitle()) {
                    label->SetText(title);
                }
            }
        }
    }
    SetPartActive(kMaxCountMarker, false);
    if (m_state == fd::BuildingState::CanBeBuild) {
        SetPartActive(kRequiredLevelObject, false);
        SetPartActive(kPriceObject, true);
        m_grayscale = false;
        RefreshPriceView();
    } else {
        SetPartActive(kRequiredLevelObject, true);
        SetPartActive(kPriceObject, false);
        m_grayscale = true;
        if (discoverable) {
            SetPartText(kRequiredLevelText, Text(kUnlocksAtDiscoveryKey));
        } else {
            // The text shows one more than the stored unlock level: an UnlockLevel of 4 is printed
            // as 5.
            const FormatArg args[] = {FormatArg(requiredLevel + 1)};
            SetPartText(kRequiredLevelText, LocalizationUtils::SafeFormat(Text(kUnlocksAtLevelKey), args));
        }
    }
    SetPartActive(kServiceTypeIcon, false);
}

void BuildingItem::RefreshPriceView() {
    // The icon of the previous price goes first; otherwise refilling the card would pile up icons
    // under the product root.
    if (engine::GameObject* spawned = m_spawnedProduct.Get()) {
        engine::Destroy(spawned);
    }
    m_spawnedProduct.Reset();
    if (m_data == nullptr || m_data->Instance == nullptr) {
        SetPartText(kPriceText, "");
        return;
    }
    // The first entry of a price in products replaces the plain value, so a first product with
    // count 5 shows "5" whatever GetPriceValue returned. An amount of 0 shows the free label
    // instead of a number.
    int amount = m_price.GetPriceValue();
    if (m_price.IsNeedProducts() && m_price.ProductsPrice.has_value() && !m_price.ProductsPrice->empty()) {
        amount = m_price.ProductsPrice->front().second;
    }
    SetPartText(kPriceText, amount == 0 ? Text(kFreeLabelKey) : std::to_string(amount));
    engine::GameObject* root = Part(kProductRoot);
    if (m_iconProvider != nullptr && root != nullptr) {
        if (const engine::GameObject* icon = m_iconProvider->GetPriceView(m_price)) {
            m_spawnedProduct = engine::ObjectRef<engine::GameObject>(engine::Instantiate(*icon, root));
        }
    }
}

ui::Button* BuildingItem::BuyBuildingButton() const {
    engine::GameObject* part = Part(kBuyButton);
    return part != nullptr ? part->GetComponent<ui::Button>() : nullptr;
}

bool BuildingItem::IsLongTap() const {
    // With the default 0.5, a press at 10.0 is still short at 10.3 and long from 10.5 on, the
    // limit included.
    return Now() - m_currentClickTime >= static_cast<double>(LongTapTime);
}

void BuildingItem::IsSelected(bool selected) {
    if (m_isSelected == selected) {
        return;
    }
    // Stored before the dispatch, so a listener that asks IsSelected() gets the new value.
    m_isSelected = selected;
    SignalOnSelectChanged.Dispatch(this);
}

void BuildingItem::OnBuyBuildingSuccess() {
    SignalOnBuyBuildingSuccess.Dispatch(this);
}

void BuildingItem::PlayBounceAnimation(std::function<void()> onComplete) {
    if (auto* animator = GetComponent<BuildingItemAnimator>()) {
        animator->PlayBounceAnimation(std::move(onComplete));
    }
}

void BuildingItem::OnClickBuyButton() {
    DispatchBuyBuilding();
}

// The common end of the buy button, the short tap and the upward drag. The drag flag is cleared
// after the dispatch, because listeners read IsDragNow() to tell that a drag asked. Room is tested
// by the tap in OnPointerUp, not here.
void BuildingItem::DispatchBuyBuilding() {
    // Only a buildable entry shows its price panel, and only then may it be bought.
    if (m_state == fd::BuildingState::CanBeBuild) {
        SignalOnBuyBuilding.Dispatch(this);
    }
    m_isDragNow = false;
}

void BuildingItem::OnPop() {
    GameObjectPullable::OnPop();
    if (ui::Button* button = BuyBuildingButton()) {
        m_buyButtonClick = button->OnClick().AddListener([this] { OnClickBuyButton(); });
    }
    SetPartActive(kServiceTypeIcon, false);
    // m_isSelected starts as true, so the first pop of a new item does dispatch a change. Later
    // pops dispatch one only if the item is still selected.
    IsSelected(false);
    m_isDragNow = false;
}

// Undoes one use of the card before it goes back to the pool. Dropping the listeners keeps the
// former user from hearing about the next entry; the animator's go too, and it adds them again in
// OnEnable.
void BuildingItem::OnPush() {
    m_buyButtonClick = signals::ScopedConnection();
    SignalOnSelectChanged.RemoveAllListeners();
    SignalOnBuyBuilding.RemoveAllListeners();
    SignalOnBuyBuildingSuccess.RemoveAllListeners();
    SignalOnPointerDown.RemoveAllListeners();
    SignalOnPointerUp.RemoveAllListeners();
    m_data.reset();
    m_sprite.reset();
    for (const std::string_view tabName : {kActiveTab, kInactiveTab}) {
        if (engine::GameObject* tab = Part(tabName)) {
            if (auto* component = tab->GetComponent<BuildingItemTab>()) {
                if (ui::Image* icon = component->BuildingImage()) {
                    icon->SetSprite(std::nullopt);
                }
            }
        }
    }
    m_grayscale = false;
    if (GetEngine() != nullptr) {
        StopRoutine(m_longTapTimer);
    }
    // The next use's first press would be ignored by OnPointerDown if this flag stayed set.
    m_isPointDown = false;
    GameObjectPullable::OnPush();
}

engine::Routine BuildingItem::LongTapWait() {
    co_await engine::WaitForSeconds(LongTapTime);
    // A release does not stop the routine, so the flag decides whether the press still lasts when
    // the wait ends.
    if (m_isPointDown) {
        IsSelected(true);
    }
}

void BuildingItem::OnPointerDown(const ui::PointerEventData& /*data*/) {
    // A second press before the release, such as another finger, must not restart the time
    // measurement or the timer.
    if (m_isPointDown) {
        return;
    }
    m_isPointDown = true;
    m_currentClickTime = Now();
    SignalOnPointerDown.Dispatch();
    // A timer left from an earlier tap would find the flag set again and select too early: with
    // taps at 0.0 and 0.4, it would fire at 0.5, after 0.1 seconds of the second press.
    StopRoutine(m_longTapTimer);
    m_longTapTimer = StartRoutine(LongTapWait());
}

void BuildingItem::OnPointerUp(const ui::PointerEventData& data) {
    m_isPointDown = false;
    SignalOnPointerUp.Dispatch();
    IsSelected(false);
    // A release that ends a drag never buys here, since OnDrag has already decided about it.
    if (m_hasEnoughSpace && !IsLongTap() && !data.dragging) {
        DispatchBuyBuilding();
    }
    // Reset last, because IsLongTap above still needs the time of the press.
    m_currentClickTime = 0.0;
}

// Passes a drag event on to the shop list, since the card receives the pointer in its place. Phase
// 0 begins, 1 moves and any other value ends the drag. The scroll rect gets it after the snap, and
// only while active and enabled.
void BuildingItem::ForwardDrag(const ui::PointerEventData& data, int phase) const {
    ui::ScrollSnap* snap = m_scrollSnap.Get();
    if (snap == nullptr) {
        return;
    }
    ui::ScrollRect* scroll = snap->Scroll();
    const bool scrollTakes = scroll != nullptr && scroll->IsActiveAndEnabled();
    switch (phase) {
        case 0:
            snap->OnBeginDrag(data);
            if (scrollTakes) {
                scroll->OnBeginDrag(data);
            }
            break;
        case 1:
            snap->OnDrag(data);
            if (scrollTakes) {
                scroll->OnDrag(data);
            }
            break;
        default:
            snap->OnEndDrag(data);
            if (scrollTakes) {
                scroll->OnEndDrag(data);
            }
            break;
    }
}

void BuildingItem::OnBeginDrag(const ui::PointerEventData& data) {
    m_isDragNow = true;
    ForwardDrag(data, 0);
}

// Scrolls the list until the drag turns into a purchase request. Once DispatchBuyBuilding has
// cleared the flag, later moves of the same drag neither scroll nor ask again.
void BuildingItem::OnDrag(const ui::PointerEventData& data) {
    // Asking to buy clears the flag, so one press asks at most once.
    if (!m_isDragNow) {
        return;
    }
    ForwardDrag(data, 1);
    const engine::Vector2 drag{data.position.x - data.pressPosition.x,
                               data.position.y - data.pressPosition.y};
    const float length = std::sqrt(drag.x * drag.x + drag.y * drag.y);
    // Both limits are strict. With the defaults of 70 degrees and 30 units, a drag of (40, 20) is
    // about 45 long at 63 degrees and asks to buy; (40, 10) lies at 76 degrees and only scrolls.
    if (AngleFromUp(drag) < DragAngleForBuying && length > MinDragLengthForBuying) {
        DispatchBuyBuilding();
    }
}

void BuildingItem::OnEndDrag(const ui::PointerEventData& data) {
    // Forwarded even after a purchase request, so that the list that got the begin also gets its
    // end.
    ForwardDrag(data, 2);
}

}  // namespace fd
