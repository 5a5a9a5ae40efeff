#pragma once

#include <string_view>

#include "contracts/views/map/IOrderMapObjectIcon.h"
#include "core/pools/GameObjectPullable.h"
#include "platform/engine/Component.h"

namespace fd {

namespace assets {
class TemplateRegistry;
}

class MapObjectLooker;
class MapObjectView;

// The icon over a map object that an order on show asks for, taken from the world-space canvas's
// container. It follows its target through the MapObjectLooker on its root; Hide and Show switch
// its picture (child "Icon") while it stays out of the pool. Template "OrderMapObjectIconView".
// Main thread only.
class OrderMapObjectIconView final
    : public engine::CloneableComponent<OrderMapObjectIconView, GameObjectPullable>,
      public IOrderMapObjectIcon {
public:
    static constexpr const char* kTemplateName = "OrderMapObjectIconView";
    static constexpr std::string_view kIcon = "Icon";

    OrderMapObjectIconView() = default;
    OrderMapObjectIconView(const OrderMapObjectIconView& other) : CloneableComponent(other) {}

    void SetPivot(OrderIconPivot pivot) override;
    void SetTarget(MapObjectView* view) override;
    void Show() override;
    void Hide() override;

    MapObjectView* Target() const;
    // Whether the picture shows.
    bool Shown() const;
    // Whether it is out of its pool.
    bool InUse() const { return m_inUse; }

    // Pooled: back in the pool it follows nothing and shows again at its next use. A copy is made
    // beside it, under the same parent (the container).
    void OnPop() override;
    void OnPush() override;
    IPullableObject* CloneObject() override;

private:
    MapObjectLooker* Looker() const;

    bool m_inUse = false;
};

// Registers the icon's template "OrderMapObjectIconView" (see the icon); a name already taken is
// left as it is.
void RegisterOrderMapObjectIconTemplate(assets::TemplateRegistry& registry);

}  // namespace fd
