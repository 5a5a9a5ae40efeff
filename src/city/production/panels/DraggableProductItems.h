#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"
#include "trade/DraggableItem.h"

namespace fd::ui {
class Button;
class CanvasGroup;
class Graphic;
}  // namespace fd::ui

namespace fd {

class IIconProvider;
class IPlayerProfile;
class IProducingItemData;
class IProductsData;
class ISpecialEffect;

// A good card of a production panel: the recipe's product icon (from the icon provider), a lock
// while the recipe is locked for the player's level, and the warehouse's stock on its counter.
// Pressing it asks its panel to show what the recipe needs (ShowRequirementsPanel), leaving the
// card's background or releasing it to hide that again (HideRequirementsPanel); an available card
// can be dragged onto the panel's drop targets (see HoverDraggableItem).
//
// Its parts, found by name (all optional): "Highlight" (BackGroundHighLight), "Lock", "Counter"
// (its Image the counter background) with the label "Counter/Text". Its own object is its holder,
// its own Image the shown icon and the target graphic, the Button on it TapButton, a
// CanvasObjectFlyEffect on it the fly effect the requirement panel waits for. Main thread only.
class DraggableProductItem : public engine::CloneableComponent<DraggableProductItem, HoverDraggableItem>,
                             public ui::IPointerExitHandler,
                             public ui::IPointerEnterHandler {
public:
    static constexpr std::string_view kHighlight = "Highlight";
    static constexpr std::string_view kLock = "Lock";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kCounterText = "Counter/Text";
    static constexpr std::string_view kGrayMaterial = "UIGrayscale";

    DraggableProductItem() = default;
    DraggableProductItem(const DraggableProductItem& other)
        : CloneableComponent(other),
          ShowRequirementsOnLeft(other.ShowRequirementsOnLeft),
          _lessThanRequiredBackgr(other._lessThanRequiredBackgr),
          _equalToRequiredBackgr(other._equalToRequiredBackgr) {}

    void Inject(ioc::Injector& in) override;
    IPlayerProfile* jPlayerProfile = nullptr;
    IProductsData* jProductsData = nullptr;
    // When bound: the product icons.
    IIconProvider* jIconProvider = nullptr;

    signals::Signal<DraggableProductItem*> ShowRequirementsPanel;
    signals::Signal<DraggableProductItem*> HideRequirementsPanel;
    // The card's world position and recipe while it is dragged outside a carousel.
    signals::Signal<engine::Vector3, std::shared_ptr<IProducingItemData>> OnDragSignal;

    // The requirement panel stands on the card's left.
    bool ShowRequirementsOnLeft = false;
    ui::Sprite _lessThanRequiredBackgr = NamedSprite("ProductCounterLess");
    ui::Sprite _equalToRequiredBackgr = NamedSprite("ProductCounterEqual");

    static ui::Sprite NamedSprite(std::string_view name) {
        ui::Sprite sprite;
        sprite.name = std::string(name);
        return sprite;
    }

    virtual void SetProduct(std::shared_ptr<IProducingItemData> data, bool availableByLevel,
                            bool isAgricultural);
    void SetEmpty() override;
    void Show();
    void Hide();
    // Drops both requirement-panel listeners.
    void Clear();
    void SetLocked(bool locked);
    void SetCounter(bool visible, int current, bool defaultBackground);
    void ShowRequirementsWhenItCan();
    void ShowRequirements();
    void OnBackgroundEnter();
    void OnBackgroundExit();
    // True when the ingredients are in stock (or the card shows nothing that needs them).
    bool IsNeedToShowProducts() const;

    engine::GameObject& ItemTransform() const { return GetGameObject(); }
    engine::GameObject* BackGroundHighLight() const;
    engine::GameObject* CounterObject() const;
    const std::shared_ptr<IProducingItemData>& ProducingItemData() const { return _producingItemData; }
    ui::Graphic* TargetGraphic() const;
    ui::Button* TapButton() const;
    bool IsAvailable = false;
    bool IsProductsEnoughtForProduction = false;
    int BoosterId = 0;
    int Amount = 0;

    // Whether the lock shows, and the counter's text and background.
    bool IsLockShown() const;
    bool IsCounterShown() const;
    std::string CounterText() const;
    std::string CounterBackground() const;

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;
    void OnPointerExit(const ui::PointerEventData& data) override;
    void OnPointerEnter(const ui::PointerEventData& data) override;

protected:
    void Start() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

    // The stock of the recipe's output.
    int OutputStock() const;
    // False, logged, when the catalogue (once injected) does not know the recipe's output: the
    // card then stays empty rather than showing a product nobody can name.
    bool KnowsOutput(const IProducingItemData& recipe) const;
    void SetIcon(bool halfTransparent);
    void SetTargetGraphicHitTestable(bool hitTestable);
    void SetGray(bool gray);
    void ProductBeginDrag(const ui::PointerEventData& data);
    void ProductEndDrag(const ui::PointerEventData& data);
    std::shared_ptr<IProducingItemData> _producingItemData;

private:
    void SetHighlightShown(bool shown);
    ISpecialEffect* FlyEffect() const;

    signals::ScopedConnection m_waitForFly;
};

// A good card of the factory and animals panels. Unlike the product card it shows its icon
// opaque and never grey, its counter always on the default background, and it follows the pointer
// every frame while dragged (its drag is started and ended by the panel when the carousel hands
// a picked slot over), even when no drag events arrive. Its CanvasGroup takes rays while it is
// dragged; the Animator on "Lock" plays "ping" (PingLocked).
class DraggableFactoryProductItem final
    : public engine::CloneableComponent<DraggableFactoryProductItem, DraggableProductItem> {
public:
    static constexpr std::string_view paramTriggerPing = "ping";

    DraggableFactoryProductItem() = default;
    DraggableFactoryProductItem(const DraggableFactoryProductItem& other) : CloneableComponent(other) {}

    void SetProduct(std::shared_ptr<IProducingItemData> data, bool availableByLevel,
                    bool isAgricultural) override;
    void PingLocked();
    bool IsDragging() const { return _isDragging; }

    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

protected:
    void Update() override;

private:
    ui::CanvasGroup* OwnCanvasGroup() const;
    engine::Vector2 CurrentPointer() const;

    ui::PointerEventData _oldEventData;
    engine::Vector2 _oldPos;
    bool _isDragging = false;
};

// The food card of the animals panel: it drags only while IsAvailable (the selected recipe is
// unlocked) and goes home to its parent's origin.
class DraggableFoodForAnimal final
    : public engine::CloneableComponent<DraggableFoodForAnimal, DraggableItem> {
public:
    DraggableFoodForAnimal() = default;
    DraggableFoodForAnimal(const DraggableFoodForAnimal& other) : CloneableComponent(other) {}

    bool IsAvailable = false;

    void SetParentAndPosition() override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;
};

// The marketplace bubble's card: it goes home keeping where it is on the screen.
class MarketPlaceBubbleDraggable final
    : public engine::CloneableComponent<MarketPlaceBubbleDraggable, DraggableItem> {
public:
    MarketPlaceBubbleDraggable() = default;
    MarketPlaceBubbleDraggable(const MarketPlaceBubbleDraggable& other) : CloneableComponent(other) {}

    void SetParentAndPosition() override;
};

// A booster card without behaviour of its own.
class DraggableBooster final : public engine::CloneableComponent<DraggableBooster, DraggableItem> {
public:
    DraggableBooster() = default;
    DraggableBooster(const DraggableBooster& other) : CloneableComponent(other) {}
};

}  // namespace fd
