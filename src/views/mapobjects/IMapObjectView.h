#pragma once

#include <memory>
#include <span>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/engine/CachedCast.h"
#include "views/mapobjects/IDefaultMaterialProvider.h"
#include "views/mapobjects/IMapObjectViewComponent.h"
#include "views/mapobjects/IMaterialProvider.h"

namespace fd {

namespace engine {
class Animator;
class Renderer;
class Transform;
}  // namespace engine
namespace ui {
class SpriteRenderer;
}

class IMapObject;
class IMapObjectViewModel;

// One named component of a view (never null; the view owns it), keyed by the instance's exact
// run-time type. A city holds tens of thousands of views of a dozen components each, so the type
// is read from the instance rather than kept beside it.
struct ViewComponentEntry {
    IMapObjectViewComponent* component = nullptr;

    std::type_index Type() const {
        const IMapObjectViewComponent& instance = *component;
        return std::type_index(typeid(instance));
    }
};

// What features ask of a map object view. The component finders walk Components() in list order;
// whether a component is a T depends on its class alone, so they ask through the cast cache (a
// grown city's load asks each of its views for a dozen components).
class IMapObjectView : public IDefaultMaterialProvider, public IMaterialProvider {
public:
    // The model the view shows, as what a view reads of it; null before one is given and once it
    // is gone.
    virtual std::shared_ptr<IMapObjectViewModel> Model() const = 0;
    // The same model as a whole map object; null as well when the model is only what a view reads
    // (the placeholder model of scenery).
    virtual std::shared_ptr<IMapObject> MapObjectModel() const = 0;
    virtual engine::Transform& Transform() const = 0;
    virtual ui::SpriteRenderer* SpriteRenderer() const = 0;
    virtual std::vector<ui::SpriteRenderer*> AnimatedSprites() const = 0;
    virtual std::vector<engine::Renderer*> VfxParticles() const = 0;
    virtual engine::Animator* Animator() const = 0;
    virtual void InitializeView(const std::shared_ptr<IMapObjectViewModel>& model) = 0;
    virtual void DisposeView() = 0;
    virtual void SetVisible(bool show) = 0;
    virtual bool IsVisible() const = 0;

    // The named components, in the order of the kind's list of names.
    virtual std::span<const ViewComponentEntry> Components() const = 0;

    // The component whose type is T, else the first whose type is a strict subclass of T (an
    // interface T never matches that walk); null when none. The flag has no effect: the walk
    // always runs.
    template <typename T>
    T* GetCachedComponent(bool /*allowSubclasses*/ = false) const {
        if (T* exact = GetViewComponent<T>()) {
            return exact;
        }
        if constexpr (!std::is_abstract_v<T>) {
            for (const ViewComponentEntry& entry : Components()) {
                if (T* match = engine::CachedDynamicCast<T>(entry.component)) {
                    return match;
                }
            }
        }
        return nullptr;
    }

    // The first component that is a T (T may be an interface); null when none.
    template <typename T>
    T* FindComponent() const {
        for (const ViewComponentEntry& entry : Components()) {
            if (T* match = engine::CachedDynamicCast<T>(entry.component)) {
                return match;
            }
        }
        return nullptr;
    }

    // The component whose type is exactly T; null when none.
    template <typename T>
    T* GetViewComponent() const {
        for (const ViewComponentEntry& entry : Components()) {
            const IMapObjectViewComponent& instance = *entry.component;
            if (typeid(instance) == typeid(T)) {
                return engine::CachedDynamicCast<T>(entry.component);
            }
        }
        return nullptr;
    }

protected:
    IMapObjectView() = default;
    IMapObjectView(const IMapObjectView&) = default;
};

}  // namespace fd
