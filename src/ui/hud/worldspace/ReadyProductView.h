#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "contracts/ui/hud/IReadyProductView.h"
#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/tween/Tween.h"
#include "platform/ui/PointerEvents.h"
#include "ui/framework/AView.h"

namespace fd::tween {
class Tweener;
}
namespace fd::assets {
class TemplateRegistry;
}

namespace fd {

class MapObjectLooker;

// The ready-product icon over a building (see IReadyProductView). Its parts, found by name:
// "ProductRoot" (a rectangle that holds the product's icon and floats), the label "ItemsCount";
// the MapObjectLooker on its own object keeps it over the building (pivot Random, its offset the
// icon's position). Pooled: Retain shows it, Release hides it and lets the building go, Restore
// empties it. Main thread only.
class ReadyProductView final : public engine::CloneableComponent<ReadyProductView, AView>,
                               public IReadyProductView,
                               public IPoolable,
                               public ui::IPointerClickHandler {
public:
    static constexpr const char* kTemplateName = "ReadyProductView";
    static constexpr std::string_view kProductRoot = "ProductRoot";
    static constexpr std::string_view kItemsCount = "ItemsCount";

    ReadyProductView() = default;
    ReadyProductView(const ReadyProductView& other)
        : CloneableComponent(other),
          _flyAnimationDuration(other._flyAnimationDuration),
          _itemFlyOffsetY(other._itemFlyOffsetY) {}
    ~ReadyProductView() override;

    void Inject(ioc::Injector& in) override;
    // When bound: the floating motion.
    tween::Tweener* jTweener = nullptr;

    float _flyAnimationDuration = 1.0f;
    float _itemFlyOffsetY = 20.0f;

    SlotClickEvent& OnProduceSlotClick() override { return m_onProduceSlotClick; }
    EmptyEvent& OnBecameEmpty() override { return m_onBecameEmpty; }

    void AddFirstProduceSlot(MapObjectView* targetView, const std::shared_ptr<IProduceSlot>& slot,
                             Vector3F position) override;
    void AddProduceSlot(const std::shared_ptr<IProduceSlot>& slot) override;
    void Remove(const std::shared_ptr<IProduceSlot>& slot) override;
    void SetIcon(const engine::GameObject& iconTemplate) override;
    void SetPosition(Vector3F position) override;
    void PlayAnimation() override;
    void SwitchVisibleState(bool visible) override;
    void SetCount(bool needShowCount) override;

    void OnPointerClick(const ui::PointerEventData& data) override;

    void Restore() override;
    void Retain() override;
    void Release() override;
    bool IsRetained() const override { return retain; }
    bool retain = false;

    int ProductOutComeId() const { return _productOutComeId; }
    std::size_t SlotCount() const { return _produceSlots.size(); }
    std::string CountText() const;
    bool IsCountShown() const;
    MapObjectView* TargetView() const { return _targetView.Get(); }
    engine::GameObject* SpawnedProduct() const { return _spawnedProduct.Get(); }

protected:
    void OnDestroy() override;

private:
    MapObjectLooker* Looker() const;
    engine::GameObject* ProductRoot() const;
    void KillTween(bool complete);

    std::set<std::shared_ptr<IProduceSlot>> _produceSlots;
    int _productOutComeId = 0;
    engine::ObjectRef<MapObjectView> _targetView;
    engine::ObjectRef<engine::GameObject> _spawnedProduct;
    tween::Tween _moveTweener;
    bool m_hasRestPosition = false;
    engine::Vector2 m_restPosition;
    SlotClickEvent m_onProduceSlotClick;
    EmptyEvent m_onBecameEmpty;
};

// Registers the icon's template "ReadyProductView" (see the view): the view and the looker on the
// root, an image taking the taps, "ProductRoot" and the label "ItemsCount". A name already taken is
// left as it is.
void RegisterReadyProductViewTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
