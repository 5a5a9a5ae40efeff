#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "views/mapobjects/AMapBuildingView.h"

namespace fd {

class INonPlayableBuilding;

// The view of scenery that looks like a building and takes no part in the game (a decorative
// cloud, for one). No map holds a model for it: when it is created it asks the container for a
// placeholder model of its own (INonPlayableBuilding) and shows that, keeping it as long as the
// view lives. It cannot be moved. Main thread only.
class NonPlayableView final : public engine::CloneableComponent<NonPlayableView, AMapBuildingView> {
public:
    NonPlayableView() = default;
    // A clone makes a model of its own when it wakes (see MapObjectView).
    NonPlayableView(const NonPlayableView& other) : CloneableComponent(other) {}

    // The model the view made for itself; null before it woke in a context.
    const std::shared_ptr<INonPlayableBuilding>& OwnModel() const { return m_ownModel; }

    bool IsMovable() const override { return false; }

protected:
    // The base's creation step, then the view shows a new placeholder model of its own (once per
    // view; a view with no context to ask stays without one).
    void Awake() override;
    std::span<const std::string_view> GetComponentsNames() const override;

private:
    std::shared_ptr<INonPlayableBuilding> m_ownModel;
};

}  // namespace fd
