#pragma once

#include "core/pools/IPoolable.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/ioc/View.h"
#include "platform/tween/Tween.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ioc {
class Injector;
}
namespace fd::tween {
class Tweener;
}
namespace fd::ui {
class Button;
class RectTransform;
}  // namespace fd::ui

namespace fd {

class MapObjectLooker;
class MapObjectView;

// The spinner a panel shows while it waits for data, over a map object when given one (through
// the looker of its own object): StartSpin turns the spinner object by _angle degrees about z every
// _duration seconds, looping; StopSpin kills the turn without completing it, hides the object and
// resets its rotation. Switching the spinner off also kills the turn. Pooled: Restore hides it,
// Retain shows it. Without a tweener it only shows and hides. Main thread only.
class LoadingSpinner final : public engine::CloneableComponent<LoadingSpinner, ioc::View>, public IPoolable {
public:
    static constexpr const char* kTemplateName = "LoadingSpinner";

    LoadingSpinner() = default;
    LoadingSpinner(const LoadingSpinner& other);
    ~LoadingSpinner() override;

    void Inject(ioc::Injector& in) override;

    engine::GameObject* SpinnerObject() const;
    void SpinnerObject(engine::GameObject* spinner);
    MapObjectLooker* Looker() const;
    void Looker(MapObjectLooker* looker);

    void StartSpin(MapObjectView* target);
    void StopSpin();
    bool IsSpinning() const { return m_rotationTween.IsActive(); }

    // IPoolable.
    void Restore() override;
    void Retain() override;
    void Release() override {}
    bool IsRetained() const override { return retain; }

    int _angle = 360;
    float _duration = 0.3f;
    bool retain = false;

    tween::Tweener* jTweener = nullptr;

protected:
    void OnDisable() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::GameObject& Spinner() const;

    engine::ObjectRef<engine::GameObject> m_spinnerRectTransform;
    engine::ObjectRef<MapObjectLooker> m_mapObjectLooker;
    tween::Tween m_rotationTween;
};

// The button's transform as a rectangle, or null when it has none.
struct UIElementsExtensions {
    static ui::RectTransform* GetRectTransform(const ui::Button& button);
};

}  // namespace fd
