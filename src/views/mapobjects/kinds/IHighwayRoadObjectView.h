#pragma once

namespace fd {

namespace engine {
class GameObject;
}

// The view of a highway piece, as far as its upgrade animation uses it (the view's visibility and
// interactability are the map object view's). Main thread only.
class IHighwayRoadObjectView {
public:
    IHighwayRoadObjectView() = default;
    IHighwayRoadObjectView(const IHighwayRoadObjectView&) = delete;
    IHighwayRoadObjectView& operator=(const IHighwayRoadObjectView&) = delete;
    virtual ~IHighwayRoadObjectView() = default;

    // The template of the animation played over the piece while it upgrades; null when the view's
    // template has none.
    virtual const engine::GameObject* UpgradeTemplate() const = 0;
};

}  // namespace fd
