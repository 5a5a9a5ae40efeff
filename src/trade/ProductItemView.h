#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "contracts/ui/hud/TooltipData.h"
#include "platform/engine/Component.h"
#include "platform/rx/Disposable.h"
#include "platform/rx/ReactiveProperty.h"
#include "platform/signals/Signal.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Sprite.h"

namespace fd {

namespace ioc {
class Injector;
}

// What one ingredient card of the cooking tab shows; its owner fills it, setting the properties
// with a forced notification so that an unchanged value still refreshes the view. Main thread only.
class ProductItemModel {
public:
    rx::ReactiveProperty<bool> IsActiveProperty{false};
    rx::ReactiveProperty<std::optional<ui::Sprite>> ProductSpriteProperty{std::nullopt};
    rx::ReactiveProperty<int> CurrentCountProperty{0};
    rx::ReactiveProperty<int> RequiredCountProperty{0};
    // The product the card stands for, as its tooltip names it.
    rx::ReactiveProperty<int> RequiredIdProperty{0};
    // The card's button was clicked.
    signals::Signal<> Clicked;
    // Asks the owner to show this tooltip (the product's go-to tooltip).
    signals::Signal<TooltipData> ShowProductTooltip;

    int CurrentCount() const { return CurrentCountProperty.Value(); }
    int RequiredCount() const { return RequiredCountProperty.Value(); }
};

// An ingredient of the cooking tab: the product's icon and its counter ("3/5" against a need, with
// the not-enough or enough counter background, or the plain count with the default one), a check
// mark once there is enough (always without a need), and a button whose click asks the owner, by
// the model's ShowProductTooltip, to show the product's go-to tooltip. It shows its object exactly
// while the model's IsActiveProperty holds, so a fresh view hides itself until its owner fills it.
// A new icon gives a short punch of the icon's scale. It talks to no service.
//
// Its parts, found by name: the image "ProductImage", the image "CounterBack" with the label
// "CounterBack/Counter", "CheckMark" and the button "ItemButton" (the tooltip's anchor). The
// subscriptions start when the object wakes and end when it is destroyed. Main thread only.
class ProductItemView final : public engine::CloneableComponent<ProductItemView, engine::Component> {
public:
    ProductItemView();
    // A copy keeps the looks; it gets a model of its own and no subscriptions.
    ProductItemView(const ProductItemView& other);
    ~ProductItemView() override;

    static constexpr std::string_view kProductImage = "ProductImage";
    static constexpr std::string_view kCounterBack = "CounterBack";
    static constexpr std::string_view kCounter = "CounterBack/Counter";
    static constexpr std::string_view kCheckMark = "CheckMark";
    static constexpr std::string_view kItemButton = "ItemButton";

    // The counter's looks, known by their names.
    ui::Sprite _counterDefaultSprite = NamedSprite("ProductItemCounterDefault");
    ui::Sprite _counterEnoughSprite = NamedSprite("ProductItemCounterEnough");
    ui::Sprite _counterNotEnoughSprite = NamedSprite("ProductItemCounterNotEnough");

    void Inject(ioc::Injector& in);

    ProductItemModel& Model() { return *m_model; }
    // The text the counter shows.
    std::string CounterText() const;
    // The icon's punch while it runs.
    const tween::Tween& ImageTween() const { return m_imageTween; }

    // Injected: the tweens of the scene; a view made outside a context plays no punch.
    tween::Tweener* jTweener = nullptr;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static ui::Sprite NamedSprite(std::string name);
    void OnSprite(const std::optional<ui::Sprite>& sprite);
    void UpdateCounter();
    void ShowGoToProductBuildingTooltip();

    std::unique_ptr<ProductItemModel> m_model;
    rx::CompositeDisposable m_compositeDisposable;
    signals::ConnectionGroup m_connections;
    tween::Tween m_imageTween;
};

}  // namespace fd
