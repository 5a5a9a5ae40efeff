#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"

namespace fd::engine {
class GameObject;
}

namespace fd {

class ProductCountCard;
class SceneObjectFlyEffect;
class WarehouseView;

// The item that flies into a product card in the warehouse's opening-tutorial animation: the fly
// effect on its own object.
class WarehouseAnimatedItem final : public engine::CloneableComponent<WarehouseAnimatedItem> {
public:
    WarehouseAnimatedItem() = default;
    WarehouseAnimatedItem(const WarehouseAnimatedItem& other) : CloneableComponent(other) {}

    SceneObjectFlyEffect* FlyEffect() const;
    // Sets the fly effect's destination and plays it.
    void FlyToTarget(engine::GameObject& target);
};

// The warehouse panel's opening-tutorial animation, on the panel's object: when the panel raises
// OnShowTutorialAnimation it finds the card of TargetProductID and, when there is one, sets the
// animator's trigger "productAnimation" and plays the clip of that name (clip player "Animation" on
// its object), whose events hide the card ("HideTargetItem"), fly the animated item
// ("AnimatedItem") to the card's background ("StarFlying") and fade the card back in
// ("ShowTargetItem"). The animated item shows exactly while a target was found. Main thread only.
class WarehouseTutorialAnimator final : public engine::CloneableComponent<WarehouseTutorialAnimator> {
public:
    static constexpr std::string_view ProductAnimationTrigger = "productAnimation";
    static constexpr std::string_view kAnimatedItem = "AnimatedItem";
    static constexpr double kShowTargetSeconds = 0.2;

    WarehouseTutorialAnimator() = default;
    WarehouseTutorialAnimator(const WarehouseTutorialAnimator& other)
        : CloneableComponent(other), TargetProductID(other.TargetProductID) {}

    int TargetProductID = 0;

    void HideTargetItem();
    void ShowTargetItem();
    void StarFlying();
    // The card being animated; nullptr when none.
    ProductCountCard* TargetItem() const { return m_item.Get(); }
    WarehouseAnimatedItem* AnimatedItem() const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnShowTutorialAnimation();
    void OnClipEvent(const std::string& name);
    WarehouseView* View() const;

    engine::ObjectRef<ProductCountCard> m_item;
    signals::ConnectionGroup m_listeners;
};

}  // namespace fd
