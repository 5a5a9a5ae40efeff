#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "contracts/city/map/BuildingsShopItemData.h"
#include "contracts/data/shop/BuildingItemData.h"
#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"
#include "vocabulary/Price.h"

namespace fd::ui {
class Button;
class Image;
class ScrollSnap;
class TextLabel;
}  // namespace fd::ui

namespace fd {

class BuildingItem;
class IIconProvider;
class LocalizationHolder;

class BuildingItemSignal : public signals::Signal<BuildingItem*> {};

// One face of a shop item: the building's icon and its title, found as the children kIcon and
// kTitle of the tab's object.
class BuildingItemTab final : public engine::CloneableComponent<BuildingItemTab> {
public:
    static constexpr std::string_view kIcon = "Icon";
    static constexpr std::string_view kTitle = "Title";

    ui::Image* BuildingImage() const;
    ui::TextLabel* BuildingTitle() const;
};

// One pooled item of the building shop panel: an entry of the catalogue, shown and turned into
// purchase and selection requests. A short tap on a buildable entry (with room in its sector), the
// buy button or an upward drag asks to buy (SignalOnBuyBuilding, with the drag flag still set for
// a drag); a press held for LongTapTime seconds selects the item; a sideways drag scrolls the shop
// list it forwards its drags to.
//
// Its parts are the children named below (each optional: a missing part is not shown). The
// placeholder members the purchase flow reads (the entry, the drag flag, HasEnoughSpace,
// OnBuyBuildingSuccess) work without a scene object. Main thread only.
class BuildingItem : public engine::CloneableComponent<BuildingItem, GameObjectPullable>,
                     public ui::IPointerDownHandler,
                     public ui::IPointerUpHandler,
                     public ui::IBeginDragHandler,
                     public ui::IDragHandler,
                     public ui::IEndDragHandler {
public:
    static constexpr std::string_view kActiveTab = "ActiveTab";
    static constexpr std::string_view kInactiveTab = "InactiveTab";
    static constexpr std::string_view kPriceText = "PriceText";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kPriceObject = "PriceObject";
    static constexpr std::string_view kMaxCountMarker = "MaxCountBuildingsBuild";
    static constexpr std::string_view kRequiredLevelObject = "RequiredLevelObject";
    static constexpr std::string_view kRequiredLevelText = "RequiredLevelText";
    static constexpr std::string_view kAmountText = "AmountText";
    static constexpr std::string_view kBuyButton = "BuyBuildingButton";
    static constexpr std::string_view kNoFreeLandLabel = "NoFreeLandLabel";
    static constexpr std::string_view kServiceTypeIcon = "ServiceTypeIcon";
    static constexpr std::string_view kNewItemMarker = "NewItemMarker";

    static constexpr std::string_view kNotEnoughSpaceKey = "NOT_ENOUGH_SPACE_TO_BUILD";
    static constexpr std::string_view kUnlocksAtDiscoveryKey = "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_DISCOVERY";
    static constexpr std::string_view kUnlocksAtLevelKey = "BUILDINGSHOP_ITEM_LABEL_UNLOCKS_AT_LVL";
    static constexpr std::string_view kFreeLabelKey = "FREE_LABEL";

    BuildingItem() = default;
    BuildingItem(const BuildingItem& other);
    BuildingItem& operator=(const BuildingItem&) = delete;
    ~BuildingItem() override = default;

    // Template settings.
    float LongTapTime = 0.5f;
    float MinDragLengthForBuying = 30.0f;
    float DragAngleForBuying = 70.0f;
    // Translates the item's texts (the keys themselves without one).
    LocalizationHolder* Localization = nullptr;

    BuildingItemSignal SignalOnBuyBuilding;
    BuildingItemSignal SignalOnBuyBuildingSuccess;
    BuildingItemSignal SignalOnSelectChanged;
    // Declared for an info button; nothing dispatches it.
    BuildingItemSignal SignalOnInfoButtonClick;
    signals::Signal<> SignalOnPointerDown;
    signals::Signal<> SignalOnPointerUp;

    // Fills the item with an entry of the shop (see the class comment).
    void UpdateItem(IIconProvider* iconProvider, std::shared_ptr<BuildingItemData> data,
                    ui::ScrollSnap* scrollSnap, bool hasEnoughSpace);

    const std::shared_ptr<BuildingItemData>& CurrentBuildingItemData() const { return m_data; }
    void CurrentBuildingItemData(std::shared_ptr<BuildingItemData> data) { m_data = std::move(data); }
    // A drag started on the item (or was forced): the building follows the finger.
    bool IsDragNow() const { return m_isDragNow; }
    void ForceDrag() { m_isDragNow = true; }
    bool HasEnoughSpace() const { return m_hasEnoughSpace; }
    void HasEnoughSpace(bool value) { m_hasEnoughSpace = value; }
    // The shop reports a purchase that went through: dispatches SignalOnBuyBuildingSuccess.
    virtual void OnBuyBuildingSuccess();

    int BuildingMapId() const { return m_buildingMapId; }
    ui::Button* BuyBuildingButton() const;
    // At least LongTapTime seconds since the last pointer-down.
    bool IsLongTap() const;
    const fd::Price& MapObjectPrice() const { return m_price; }
    void MapObjectPrice(fd::Price price) { m_price = std::move(price); }
    // Only CanBeBuild and UnlockAt are shown by the shop's items.
    fd::BuildingState BuildingState() const { return m_state; }
    void BuildingState(fd::BuildingState state) { m_state = state; }
    bool IsSelected() const { return m_isSelected; }
    // A different value is stored and dispatched with SignalOnSelectChanged.
    void IsSelected(bool selected);
    // Whether both icons wear the grayscale look (an entry that cannot be built).
    bool IsGrayscale() const { return m_grayscale; }
    const std::optional<ui::Sprite>& CurrentBuildingSprite() const { return m_sprite; }
    // The price icon made for the price, or nullptr.
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }

    // Plays the bounce of the item's BuildingItemAnimator, if it has one (else nothing happens and
    // the callback is not called).
    void PlayBounceAnimation(std::function<void()> onComplete = {});
    void OnClickBuyButton();

    void OnPop() override;
    void OnPush() override;

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

private:
    engine::GameObject* Part(std::string_view name) const;
    void SetPartActive(std::string_view name, bool active) const;
    void SetPartText(std::string_view name, std::string_view text) const;
    std::string Text(std::string_view key) const;
    void RefreshStateView(int requiredLevel, int currentCount, int maxCount, bool discoverable);
    void RefreshPriceView();
    void DispatchBuyBuilding();
    void ForwardDrag(const ui::PointerEventData& data, int phase) const;
    double Now() const;
    engine::Routine LongTapWait();

    std::shared_ptr<BuildingItemData> m_data;
    fd::Price m_price;
    fd::BuildingState m_state = fd::BuildingState::CanBeBuild;
    std::optional<ui::Sprite> m_sprite;
    IIconProvider* m_iconProvider = nullptr;
    engine::ObjectRef<ui::ScrollSnap> m_scrollSnap;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    engine::RoutineHandle m_longTapTimer;
    signals::ScopedConnection m_buyButtonClick;
    double m_currentClickTime = 0.0;
    int m_buildingMapId = 0;
    bool m_isDragNow = false;
    bool m_hasEnoughSpace = true;
    bool m_isPointDown = false;
    bool m_isSelected = true;
    bool m_grayscale = false;
};

}  // namespace fd
