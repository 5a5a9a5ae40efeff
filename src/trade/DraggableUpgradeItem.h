#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "contracts/ui/panels/UpgradeProductItems.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "trade/DraggableItem.h"

namespace fd::engine {
class IFrameHooks;
}

namespace fd {

class IIconProvider;
class IPlayerProfile;
class IProductForUpgrade;
class IProductsData;
class SignalOnCurrencyStateChanged;
class SignalOnProductsStateChanged;

enum class DraggableUpgradeItemStatus { Empty = 0, ProductsNotEnought = 1, ProductsEnought = 2, Loaded = 3 };

// A product card of an upgrade or locked-sector requirement: one product the building (or sector)
// still needs, with the warehouse's stock against the amount asked ("3/5") on a background that
// tells whether it is enough, or a ready mark once the product is delivered. Only a card whose
// product is not delivered yet can be dragged onto its panel's drop target; a press held for
// TooltipHoldTimeout raises OnHoldedSignal (the panel shows the product's tooltip), and a drag
// that starts ends the hold with OnHoldedCancelSignal. While it shows a product it follows the
// warehouse and the currencies.
//
// Its parts, found by name (all optional): "Highlight", "Counter" (its Image the counter
// background) with the label "Counter/Text", "ReadyMark", "SpecialOrder" with its image
// "SpecialOrder/Icon". Its own object is the card, its parent the slot (_rootTransform), both
// hidden while the card is empty. Main thread only.
class DraggableUpgradeItem final
    : public engine::CloneableComponent<DraggableUpgradeItem, HoverDraggableItem>,
      public IUpgradeProductItem {
public:
    static constexpr std::string_view kHighlight = "Highlight";
    static constexpr std::string_view kCounter = "Counter";
    static constexpr std::string_view kCounterText = "Counter/Text";
    static constexpr std::string_view kReadyMark = "ReadyMark";
    static constexpr std::string_view kSpecialOrder = "SpecialOrder";
    static constexpr std::string_view kSpecialOrderIcon = "SpecialOrder/Icon";
    // The pointer-down time while no press is timed.
    static constexpr double kNoPress = -3.4028235e38;

    DraggableUpgradeItem();
    DraggableUpgradeItem(const DraggableUpgradeItem& other);
    ~DraggableUpgradeItem() override;

    void Inject(ioc::Injector& in) override;
    IPlayerProfile* jPlayerProfile = nullptr;
    IProductsData* jProductsData = nullptr;
    // When bound: the product icons and the special-order badges.
    IIconProvider* jIconProvider = nullptr;
    SignalOnProductsStateChanged* jSignalOnProductsStateChanged = nullptr;
    SignalOnCurrencyStateChanged* jSignalOnCurrencyStateChanged = nullptr;
    // The clock of the hold check.
    engine::IFrameHooks* jFrameHooks = nullptr;

    ui::Sprite _productsEnoughCounterSprite = NamedSprite("UpgradeCounterEnough");
    ui::Sprite _productsNotEnoughCounterSprite = NamedSprite("UpgradeCounterNotEnough");
    // The slot the card stands in; its parent unless set.
    engine::ObjectRef<engine::GameObject> _rootTransform;
    // False keeps every card from being dragged (the panel's tutorial steps).
    bool AllowDrag = true;

    // The pointer went up; carries the card.
    signals::Signal<DraggableUpgradeItem*> OnItemUpReturnsDraggableSignal;

    static ui::Sprite NamedSprite(std::string_view name) {
        ui::Sprite sprite;
        sprite.name = std::string(name);
        return sprite;
    }

    void SetProduct(std::shared_ptr<IProductForUpgrade> product);
    void SetEmpty() override;
    void SetHighlightedBackground(bool highlighted);
    // Re-reads the stock of a product that is not delivered yet.
    void CheckProductState();
    // True while there is nothing to drag: no product, or one delivered.
    bool IsProductsForbiddenToDrag() const;

    DraggableUpgradeItemStatus CardStatus() const { return m_status; }
    // The card as the tutorial reads a slot: its status and its slot.
    UpgradeItemStatus CurrentStatus() const override;
    engine::GameObject* SlotFrame() const override;
    const std::shared_ptr<IProductForUpgrade>& CurrentProductForUnlock() const { return m_product; }

    // What the card shows.
    bool IsHighlightShown() const;
    bool IsReadyMarkShown() const;
    bool IsCounterShown() const;
    std::string CounterText() const;
    std::string CounterBackground() const;
    bool IsSpecialOrderShown() const;

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;
    void OnDrag(const ui::PointerEventData& data) override;
    void OnEndDrag(const ui::PointerEventData& data) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    bool StatusAllowsDrag() const;
    double Now() const;
    void ListenToStock();
    void StepHoldCheck();
    void EndHoldCheck();
    void ShowSpecialOrder();
    void SetShown(bool shown);
    void SetPartActive(std::string_view path, bool active) const;

    std::shared_ptr<IProductForUpgrade> m_product;
    DraggableUpgradeItemStatus m_status = DraggableUpgradeItemStatus::Empty;
    bool _isPointerDown = false;
    double _pointerDownTime = kNoPress;
    rx::SerialDisposable _pointerHoldTimer;
    // Set from the begin step to the end step of a drag: only a lifted card ends a drag (and then
    // always, even when its product changed meanwhile).
    bool m_lifted = false;
    signals::ScopedConnection m_productsChanged;
    signals::ScopedConnection m_currencyChanged;
};

}  // namespace fd
