#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "contracts/ui/hud/TooltipData.h"
#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class Product;

// What a product card's tap shows.
enum class TooltipProductType {
    None = 0,
    Product = 1,
    Soft = 2,
    Hard = 3,
    Key = 4,
    Bricks = 5,
    Building = 6,
    Experience = 7
};

// What a product card shows; the optional fields may be absent.
struct ProductCountCardInitData {
    std::shared_ptr<fd::Product> ProductObject;
    // The product's icon or model, copied under the card's product root; may be null.
    const engine::GameObject* ProductTemplate = nullptr;
    // The special-order badge; none hides it.
    std::optional<ui::Sprite> SpecialOrderSprite;
    std::optional<bool> ShowOnlySimpleTools;
    // A plain count to show.
    std::optional<int> ProductsCount;
    // How many the player has and how many are needed.
    std::optional<int> CurrentProductsCount;
    std::optional<int> NeedProductsCount;
    // Whether the card shows its counter background and judges enough or not enough.
    bool IsCountNeed = false;
    std::optional<TooltipProductType> Type;
};

// The shared pooled card of a product with its count, as panels list goods in: the product's icon,
// the count ("5", or "{held}/{needed}" never above the need), the ready mark and the enough or
// not-enough looks, and a tooltip request on a click. A press, a release or the start of a drag
// asks the owner to hide any open tooltip (SignalOnHideTooltip); a click, while Interactable,
// asks it to show the card's tooltip (SignalOnSelected). It talks to no service: its owner fills it
// and hears its signals.
//
// Its parts, found by name: the images "Background" (also the tooltip's anchor) and
// "Background/Inner", "CounterBack" with the label "CounterBack/Counter", "ProductRoot" (the icon's
// copy goes under it), "ReadyMark" and "SpecialOrder". Main thread only.
class ProductCountCard final : public engine::CloneableComponent<ProductCountCard, GameObjectPullable>,
                               public ui::IPointerDownHandler,
                               public ui::IPointerUpHandler,
                               public ui::IPointerClickHandler,
                               public ui::IBeginDragHandler {
public:
    ProductCountCard() = default;
    // A copy keeps the looks, not the model, the icon copy or the listeners.
    ProductCountCard(const ProductCountCard& other);

    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kInnerBackground = "Background/Inner";
    static constexpr std::string_view kCounterBack = "CounterBack";
    static constexpr std::string_view kCounter = "CounterBack/Counter";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kReadyMark = "ReadyMark";
    static constexpr std::string_view kSpecialOrder = "SpecialOrder";

    // The looks, known by their names.
    ui::Sprite _normalBgSprite = NamedSprite("ProductCardNormal");
    ui::Sprite _activeBgSprite = NamedSprite("ProductCardActive");
    ui::Sprite _enoughBgSprite = NamedSprite("ProductCardEnough");
    ui::Sprite _normalInnerBgSprite = NamedSprite("ProductCardInnerNormal");
    ui::Sprite _activeInnerBgSprite = NamedSprite("ProductCardInnerActive");
    ui::Sprite _enoughInnerBgSprite = NamedSprite("ProductCardInnerEnough");
    ui::Sprite _normalCounterSprite = NamedSprite("ProductCardCounterNormal");
    ui::Sprite _enoughCounterSprite = NamedSprite("ProductCardCounterEnough");
    ui::Sprite _notEnoughCounterSprite = NamedSprite("ProductCardCounterNotEnough");
    // The looks of a product of the business sector (sector id 0); none: the ordinary looks.
    std::optional<ui::Sprite> _specialBgSprite;
    std::optional<ui::Sprite> _specialInnerBgSprite;
    std::optional<ui::Sprite> _specialCounterSprite;

    static ui::Sprite NamedSprite(std::string name) {
        ui::Sprite sprite;
        sprite.name = std::move(name);
        return sprite;
    }

    // Asks the owner to show the card's tooltip.
    signals::Signal<TooltipData> SignalOnSelected;
    // Asks the owner to hide any open tooltip.
    signals::Signal<> SignalOnHideTooltip;

    // Shows `data`; the card becomes interactable.
    void Initialize(ProductCountCardInitData data);
    void UpdateView();
    void ShowTooltip();
    void OnSelected();
    void OnDeselected();

    // Whether the product is of the business sector: it keeps its special backgrounds whether or
    // not there is enough of it, while its counter still turns to the not-enough look.
    bool IsSpecialProduct() const;

    bool Interactable = false;
    const ProductCountCardInitData& Model() const { return m_model; }
    const std::shared_ptr<fd::Product>& GetProduct() const { return m_product; }
    bool IsEnough() const { return m_isEnough; }
    // The text the counter shows.
    std::string CounterText() const;
    // The icon copy, or null.
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }

    void OnPointerDown(const ui::PointerEventData& data) override;
    void OnPointerUp(const ui::PointerEventData& data) override;
    void OnPointerClick(const ui::PointerEventData& data) override;
    void OnBeginDrag(const ui::PointerEventData& data) override;

    void OnPush() override;
    void FreeObject() override;

private:
    void DestroySpawnedProduct();
    const ui::Sprite& Special(const std::optional<ui::Sprite>& special, const ui::Sprite& ordinary) const;
    // The outer and inner backgrounds of an enough or a not-enough card.
    const ui::Sprite& BgSprite(bool enough) const;
    const ui::Sprite& InnerBgSprite(bool enough) const;

    ProductCountCardInitData m_model;
    std::shared_ptr<fd::Product> m_product;
    int m_needProductsCount = 0;
    TooltipProductType m_tooltipType = TooltipProductType::None;
    bool m_isCountNeed = false;
    bool m_isEnough = false;
    TooltipData m_tooltipData;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
};

}  // namespace fd
