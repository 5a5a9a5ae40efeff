#pragma once

#include <memory>
#include <vector>

#include "platform/signals/Signal.h"

namespace fd {

namespace engine {
struct Mesh;
}

class BuildingSiteView;

// A source of pooled construction sites or reward boxes, one template per building width.
// Main thread only.
class IBuildingSiteViews {
public:
    IBuildingSiteViews() = default;
    IBuildingSiteViews(const IBuildingSiteViews&) = delete;
    IBuildingSiteViews& operator=(const IBuildingSiteViews&) = delete;
    virtual ~IBuildingSiteViews() = default;

    // The loaded templates, in load order.
    virtual const std::vector<BuildingSiteView*>& AnimationViewPrefabs() const = 0;
    virtual void AnimationViewPrefabs(std::vector<BuildingSiteView*> prefabs) = 0;
    // An instance for a building `viewSize` cells wide: of that width, or the next smaller width
    // that has a template; null for a width below 1, when no template fits, or before the templates
    // have loaded.
    virtual BuildingSiteView* GetAnimationView(int viewSize) = 0;
    // The tap collider mesh of the template of width `size`, made once; null without such a template.
    virtual std::shared_ptr<const engine::Mesh> GetBuildingSiteMesh(int size) = 0;
    // False until the templates have loaded; OnLoaded is dispatched when they have.
    virtual bool IsLoaded() const = 0;
    signals::Signal<> OnLoaded;
};

// The construction sites shown over buildings being built.
class IBuildingSitesContainer : public IBuildingSiteViews {};

// The reward boxes shown over merged dwellings whose timer has ended.
class IRewardBoxesContainer : public IBuildingSiteViews {};

}  // namespace fd
