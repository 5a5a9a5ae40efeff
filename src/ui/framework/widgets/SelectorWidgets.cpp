/*
 * Implements three independent UI helpers: an animated selection marker, a positioner for wide
 * screens and a label that mirrors another one. The marker keeps one tween for its position and
 * one for its scale, and its three public operations drop both before starting anything new, so
 * the latest call wins. The positioner acts only on being enabled, while the mirror compares the
 * two texts in every update. On cloning, each of them remaps its object references through the
 * clone map.
 */
#include "ui/framework/widgets/SelectorWidgets.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace fd {

// Copies only the settings. The tweens, the tweener and the disappearing flag stay at their
// defaults, so a clone starts idle, and _selector is redirected later by OnCloned.
ButtonSelector::ButtonSelector(const ButtonSelector& other)
    : CloneableComponent(other),
      _movingSpeed(other._movingSpeed),
      _appearingDuration(other._appearingDuration),
      _selector(other._selector),
      _isScalingOnMove(other._isScalingOnMove),
      _scaleValue(other._scaleValue) {}

// The tween callbacks hold a bare pointer to this component, so the tweens have to be ended before
// it goes away.
ButtonSelector::~ButtonSelector() {
    KillTweens();
}

void ButtonSelector::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jTweener);
}

void ButtonSelector::OnCloned(const engine::CloneMap& clones) {
    _selector = clones.Remap(_selector);
}

void ButtonSelector::Start() {
    if (engine::GameObject* selector = _selector.Get()) {
        selector->SetActive(false);
    }
}

void ButtonSelector::KillTweens() {
    m_tweener.Kill(false);
    m_scaleTweener.Kill(false);
    // The disappearing tween clears this flag itself only on completion. Left set after a kill, it
    // would make the next DisappearSelector return without doing anything.
    m_disappearing = false;
}

void ButtonSelector::AppearSelector(float appearPosition) {
    engine::GameObject* selector = _selector.Get();
    if (selector == nullptr) {
        return;
    }
    // Ending a running disappearance first keeps its completion callback from switching off the
    // selector that is about to be shown.
    KillTweens();
    engine::Transform& transform = selector->GetTransform();
    const engine::Vector3 position = transform.Position();
    transform.SetPosition({appearPosition, position.y, position.z});
    // The scale is zeroed before the object is switched on, so it does not show at its old size.
    // Only x of the position changes; y and z are kept.
    transform.SetLocalScale({0.0f, 0.0f, 0.0f});
    selector->SetActive(true);
    // Without a tweener or a positive duration, the selector takes its full size at once.
    if (jTweener == nullptr || _appearingDuration <= 0.0f) {
        transform.SetLocalScale({1.0f, 1.0f, 1.0f});
        return;
    }
    m_scaleTweener = tween::ScaleTo(*jTweener, transform, {1.0f, 1.0f, 1.0f}, _appearingDuration);
    m_scaleTweener.SetLink(*selector);
}

void ButtonSelector::MoveSelector(float newPosition) {
    engine::GameObject* selector = _selector.Get();
    if (selector == nullptr) {
        return;
    }
    KillTweens();
    engine::Transform& transform = selector->GetTransform();
    const float distance = std::fabs(transform.Position().x - newPosition);
    // The speed is constant, so the time grows with the distance: 300 units at speed 600 take 0.5
    // seconds. A speed of 0 or less gives 0, which avoids the division and leads to the jump
    // below.
    const double duration = _movingSpeed > 0.0f ? distance / _movingSpeed : 0.0;
    if (jTweener == nullptr || duration <= 0.0) {
        const engine::Vector3 position = transform.Position();
        transform.SetPosition({newPosition, position.y, position.z});
        return;
    }
    engine::Transform* moved = &transform;
    m_tweener = jTweener->To([moved] { return moved->Position().x; },
                             [moved](const float& x) {
                                 const engine::Vector3 position = moved->Position();
                                 moved->SetPosition({x, position.y, position.z});
                             },
                             newPosition, duration);
    m_tweener.SetLink(*selector);
    if (!_isScalingOnMove || distance <= 0.0f) {
        return;
    }
    // The scaling is split evenly over the slide: in a move of 0.5 seconds, x goes to _scaleValue
    // in 0.25 seconds and back to 1 in the other 0.25. The y and z scales are left alone.
    const double half = duration / 2.0;
    auto scaleX = [moved](const float& x) {
        const engine::Vector3 scale = moved->LocalScale();
        moved->SetLocalScale({x, scale.y, scale.z});
    };
    m_scaleTweener = jTweener->To([moved] { return moved->LocalScale().x; }, scaleX, _scaleValue, half);
    m_scaleTweener.SetLink(*selector);
    m_scaleTweener.OnComplete([this, moved, scaleX, half, selector] {
        // The second half reuses the same member, so KillTweens and IsTweening cover it as well.
        m_scaleTweener = jTweener->To([moved] { return moved->LocalScale().x; }, scaleX, 1.0f, half);
        m_scaleTweener.SetLink(*selector);
    });
}

void ButtonSelector::DisappearSelector() {
    engine::GameObject* selector = _selector.Get();
    // A hidden selector, or one on its way out, has nothing more to do.
    if (selector == nullptr || !selector->ActiveSelf() || m_disappearing) {
        return;
    }
    KillTweens();
    if (jTweener == nullptr || _appearingDuration <= 0.0f) {
        selector->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
        selector->SetActive(false);
        return;
    }
    m_scaleTweener =
        tween::ScaleTo(*jTweener, selector->GetTransform(), {0.0f, 0.0f, 0.0f}, _appearingDuration);
    m_scaleTweener.SetLink(*selector);
    // This must come after KillTweens, which clears the flag.
    m_disappearing = true;
    // The callback resolves a reference when it runs instead of keeping the bare pointer, and
    // checks the result for null.
    engine::ObjectRef<engine::GameObject> hidden(selector);
    m_scaleTweener.OnComplete([this, hidden] {
        m_disappearing = false;
        if (engine::GameObject* object = hidden.Get()) {
            object->SetActive(false);
        }
    });
}

void RectTransformPositioner::OnCloned(const engine::CloneMap& clones) {
    Target = clones.Remap(Target);
    OptimalPosition = clones.Remap(OptimalPosition);
}

void RectTransformPositioner::OnEnable() {
    ui::RectTransform* target = Target.Get();
    ui::RectTransform* optimal = OptimalPosition.Get();
    if (target == nullptr || optimal == nullptr) {
        return;
    }
    ui::Canvas* canvas = GetGameObject().GetComponentInParent<ui::Canvas>(true);
    ui::Canvas* screen = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    // Without a canvas above this object, the default pixel size decides.
    const engine::Vector2 size = screen != nullptr ? screen->PixelSize() : ui::Canvas::kDefaultPixelSize;
    const float width = std::trunc(size.x);
    const float height = std::trunc(size.y);
    // A screen of 1920 x 1080 has a ratio of about 1.78 and moves the target; 1024 x 768 has about
    // 1.33 and leaves it alone. The height check guards the division. Nothing here moves the
    // target back if the screen later becomes narrower.
    if (height > 0.0f && width / height > kWideRatio) {
        target->SetAnchoredPosition(optimal->AnchoredPosition());
    }
}

void CopyText::OnCloned(const engine::CloneMap& clones) {
    _originalText = clones.Remap(_originalText);
}

void CopyText::Start() {
    m_text = GetGameObject().GetComponent<ui::Label>();
    CopyIfChanged();
}

void CopyText::Update() {
    CopyIfChanged();
}

void CopyText::CopyIfChanged() {
    ui::Label* original = _originalText.Get();
    ui::Label* text = m_text.Get();
    // Comparing first means the label is written only on a real change, not in every frame.
    if (original != nullptr && text != nullptr && text->Text() != original->Text()) {
        text->SetText(original->Text());
    }
}

}  // namespace fd
