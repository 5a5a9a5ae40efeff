#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Object.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class Product;
struct TooltipData;

// One product of a price as a list item shows it: the product, the amount needed and the amount
// held, which the item follows while it shows the model. `Hide` closes what the item is shown in;
// the item's tooltip offers it as its go-to action.
struct UnlockAreaPanelItemModel {
    int Id = 0;
    std::function<void()> Hide;
    std::shared_ptr<fd::Product> Product;
    // The product's icon, copied under the item; may be null.
    const engine::GameObject* IconTemplate = nullptr;
    int NeedAmount = 0;
    std::shared_ptr<rx::ReactiveProperty<int>> CurrentAmount = std::make_shared<rx::ReactiveProperty<int>>(0);
};

// A pooled list item of one product of a price. Its parts, found by name: "ProductRoot" (the icon
// copy goes under it), "ReadyItemCheckmark", the images "Background" and "Background/Inner", the
// counter image "CounterBack" with its label "CounterBack/Counter" ("{0}/{1}": held and needed),
// and the item's own LongPressEventTrigger. A held amount below the need draws the not-enough
// look without the check mark; otherwise the enough look with it. A press or a long press draws
// the selected look and raises OnLongPress with the product's tooltip. Returned to its pool it
// drops its model, icon copy, subscriptions and OnLongPress listeners.
class UnlockAreaPanelItem final : public engine::CloneableComponent<UnlockAreaPanelItem, GameObjectPullable> {
public:
    UnlockAreaPanelItem() = default;
    // A copy keeps the looks, not the model or listeners.
    UnlockAreaPanelItem(const UnlockAreaPanelItem& other);

    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kReadyItemCheckmark = "ReadyItemCheckmark";
    static constexpr std::string_view kBackground = "Background";
    static constexpr std::string_view kInnerBackground = "Background/Inner";
    static constexpr std::string_view kCounterBack = "CounterBack";
    static constexpr std::string_view kCounter = "CounterBack/Counter";

    ui::Sprite _notEnoughBackground = NamedSprite("UnlockAreaItemNotEnough");
    ui::Sprite _enoughBackground = NamedSprite("UnlockAreaItemEnough");
    ui::Sprite _innerNotEnoughBackground = NamedSprite("UnlockAreaItemInnerNotEnough");
    ui::Sprite _innerEnoughBackground = NamedSprite("UnlockAreaItemInnerEnough");
    ui::Sprite _activeBackground = NamedSprite("UnlockAreaItemActive");
    ui::Sprite _activeInnerBackground = NamedSprite("UnlockAreaItemInnerActive");
    ui::Sprite _lessThanRequiredBack = NamedSprite("UnlockAreaCounterLess");
    ui::Sprite _equalToRequiredBack = NamedSprite("UnlockAreaCounterEnough");

    signals::Signal<TooltipData> OnLongPress;

    // A sprite known by its name only.
    static ui::Sprite NamedSprite(std::string name) {
        ui::Sprite sprite;
        sprite.name = std::move(name);
        return sprite;
    }

    // Shows the model and follows its held amount.
    void Init(std::shared_ptr<UnlockAreaPanelItemModel> model);
    void OnPressCallback();

    const std::shared_ptr<UnlockAreaPanelItemModel>& Model() const { return m_model; }
    // The icon copy, or null.
    engine::GameObject* SpawnedProduct() const { return m_spawnedProduct.Get(); }

    void OnPop() override;
    void OnPush() override;

private:
    void DrawCounter();
    void DrawBackground();
    void Release();

    std::shared_ptr<UnlockAreaPanelItemModel> m_model;
    rx::CompositeDisposable m_compositeDisposable;
    engine::ObjectRef<engine::GameObject> m_spawnedProduct;
    signals::ConnectionGroup m_pressListeners;
};

}  // namespace fd
