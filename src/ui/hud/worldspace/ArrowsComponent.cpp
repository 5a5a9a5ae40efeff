/*
 * Keeps a list of weakly held arrow widgets and drives them as one group: target, camera angle and
 * visibility are pushed to each arrow that is still alive. BuildConstructionArrows creates the
 * holder and fills the list, Inject publishes the holder in the context's binder, and OnDestroy
 * undoes both. The shared alive flag, cleared when the binder is disposed, tells OnDestroy whether
 * the stored binder pointer may still be used.
 */
#include "ui/hud/worldspace/ArrowsComponent.h"

#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/Vector2Int.h"
#include "platform/ioc/InjectionBinder.h"
#include "ui/framework/widgets/ConstructMapObjectArrow.h"

namespace fd {

// Only the base is copied. The clone starts with an empty arrow list, a null binder and a false
// flag, so it does not unbind what its source bound.
ArrowsComponent::ArrowsComponent(const ArrowsComponent& other) : CloneableComponent(other) {}

ArrowsComponent::~ArrowsComponent() = default;

void ArrowsComponent::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // A second injection from the same binder must not add another dispose callback.
    if (m_binder != &in.Binder()) {
        m_binder = &in.Binder();
        m_binderAlive = std::make_shared<bool>(true);
        // The callback holds the flag and not this component, so it may run after the component is
        // gone.
        m_binder->WhenDisposed([alive = m_binderAlive] { *alive = false; });
    }
    m_binder->Bind<ArrowsComponent>().ToValue(*this);
    m_binder->Bind<IMotionArrows>().ToValue(static_cast<IMotionArrows&>(*this));
}

void ArrowsComponent::AddArrow(ConstructMapObjectArrow& arrow) {
    _arrows.emplace_back(&arrow);
}

std::vector<ConstructMapObjectArrow*> ArrowsComponent::Arrows() const {
    std::vector<ConstructMapObjectArrow*> arrows;
    for (const engine::ObjectRef<ConstructMapObjectArrow>& arrow : _arrows) {
        if (ConstructMapObjectArrow* live = arrow.Get()) {
            arrows.push_back(live);
        }
    }
    return arrows;
}

void ArrowsComponent::SetArrows(MapObjectView* target, float cameraAngleDegrees) {
    GetGameObject().SetActive(true);
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    // The holder sits exactly on its present parent, whatever pose it had before.
    GetTransform().SetLocalPosition(engine::Vector3::Zero());
    for (ConstructMapObjectArrow* arrow : Arrows()) {
        arrow->SetTarget(target);
        arrow->SetMapData(cameraAngleDegrees);
        arrow->Show();
    }
}

void ArrowsComponent::RemoveArrows() {
    GetGameObject().SetParent(nullptr, true);
    GetGameObject().SetActive(false);
    for (ConstructMapObjectArrow* arrow : Arrows()) {
        arrow->Hide();
    }
}

void ArrowsComponent::OnDestroy() {
    for (ConstructMapObjectArrow* arrow : Arrows()) {
        engine::Destroy(&arrow->GetGameObject());
    }
    _arrows.clear();
    // The context may have ended first (a reload ends the context with the scene).
    if (m_binder != nullptr && *m_binderAlive && m_binder->HasBinding<ArrowsComponent>() &&
        &m_binder->Get<ArrowsComponent>() == this) {
        // Reached only while the binding still names this object, so a holder bound later keeps
        // its own.
        m_binder->Unbind<ArrowsComponent>();
    }
    if (m_binder != nullptr && *m_binderAlive && m_binder->HasBinding<IMotionArrows>() &&
        &m_binder->Get<IMotionArrows>() == this) {
        m_binder->Unbind<IMotionArrows>();
    }
    m_binder = nullptr;
    ioc::View::OnDestroy();
}

ArrowsComponent& BuildConstructionArrows(engine::Engine& engine, engine::GameObject& parent) {
    engine::GameObject& holder = engine.CreateGameObject("ConstructionArrows", &parent);
    auto& arrows = holder.AddComponent<ArrowsComponent>();
    for (const engine::Vector2Int side : {engine::Vector2Int{1, 0}, engine::Vector2Int{-1, 0},
                                          engine::Vector2Int{0, 1}, engine::Vector2Int{0, -1}}) {
        auto& arrow = holder.CreateChild("Arrow").AddComponent<ConstructMapObjectArrow>();
        arrow._arrowVector2Int = side;
        arrows.AddArrow(arrow);
    }
    return arrows;
}

}  // namespace fd
