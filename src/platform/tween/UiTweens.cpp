/*
 * Builds ready-to-run tweens for interface and transform properties: each function hands the
 * tweener a getter and setter over one property, then passes the result through Prepare for its
 * ease, tag and link. The lambdas hold raw pointers, so the link is what stops a tween before it
 * touches a destroyed object. Fades, colours and fills are tagged with the component, while moves,
 * scales and turns are tagged with the game object, and a kill by target must use the matching
 * pointer.
 */
#include "platform/tween/UiTweens.h"

#include <memory>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd::tween {

namespace {

// Takes the handle by value because copies share one core, so these settings reach the tween the
// tweener already holds. A caller can still chain SetEase on the result to replace the default.
Tween Prepare(Tween tween, const engine::Object& owner, const void* target) {
    tween.SetEase(kDefaultEase).SetTarget(target).SetLink(owner);
    return tween;
}

}  // namespace

Tween FadeTo(Tweener& tweener, ui::CanvasGroup& group, float end, double duration) {
    ui::CanvasGroup* target = &group;
    return Prepare(tweener.To([target] { return target->Alpha(); },
                              [target](const float& alpha) { target->SetAlpha(alpha); }, end, duration),
                   group, target);
}

Tween FadeTo(Tweener& tweener, ui::Graphic& graphic, float end, double duration) {
    ui::Graphic* target = &graphic;
    return Prepare(tweener.To([target] { return target->GetColor().a; },
                              [target](const float& alpha) { target->SetAlpha(alpha); }, end, duration),
                   graphic, target);
}

// Interpolates all four channels, alpha included, so it competes with a FadeTo running on the same
// graphic. Both carry the same tag, so one kill by target ends both.
Tween ColorTo(Tweener& tweener, ui::Graphic& graphic, const engine::Color& end, double duration) {
    ui::Graphic* target = &graphic;
    return Prepare(
        tweener.To([target] { return target->GetColor(); },
                   [target](const engine::Color& color) { target->SetColor(color); }, end, duration),
        graphic, target);
}

Tween FadeTo(Tweener& tweener, ui::SpriteRenderer& renderer, float end, double duration) {
    ui::SpriteRenderer* target = &renderer;
    return Prepare(tweener.To([target] { return target->GetColor().a; },
                              [target](const float& alpha) {
                                  // Re-reads the colour on every write, so red, green and blue
                                  // changes made during the fade are kept.
                                  engine::Color color = target->GetColor();
                                  color.a = alpha;
                                  target->SetColor(color);
                              },
                              end, duration),
                   renderer, target);
}

Tween ColorTo(Tweener& tweener, ui::SpriteRenderer& renderer, const engine::Color& end, double duration) {
    ui::SpriteRenderer* target = &renderer;
    return Prepare(
        tweener.To([target] { return target->GetColor(); },
                   [target](const engine::Color& color) { target->SetColor(color); }, end, duration),
        renderer, target);
}

// The starting amount is read when the tween begins, not here. From 0.2 to 1.0, an eased fraction
// of 0.5 writes 0.6.
Tween FillTo(Tweener& tweener, ui::Image& image, float end, double duration) {
    ui::Image* target = &image;
    return Prepare(
        tweener.To([target] { return target->FillAmount(); },
                   [target](const float& amount) { target->SetFillAmount(amount); }, end, duration),
        image, target);
}

// Linked to the rect itself but tagged with its game object, so a kill by that object also reaches
// its scale and rotation tweens.
Tween MoveAnchoredTo(Tweener& tweener, ui::RectTransform& rect, engine::Vector2 end, double duration) {
    ui::RectTransform* target = &rect;
    return Prepare(
        tweener.To([target] { return target->AnchoredPosition(); },
                   [target](const engine::Vector2& position) { target->SetAnchoredPosition(position); }, end,
                   duration),
        rect, &rect.GetGameObject());
}

Tween ScaleTo(Tweener& tweener, engine::Transform& transform, const engine::Vector3& end, double duration) {
    engine::Transform* target = &transform;
    return Prepare(
        tweener.To([target] { return target->LocalScale(); },
                   [target](const engine::Vector3& scale) { target->SetLocalScale(scale); }, end, duration),
        transform.GetGameObject(), &transform.GetGameObject());
}

Tween PunchScale(Tweener& tweener, engine::Transform& transform, const engine::Vector3& punch,
                 double duration, int vibrato, float elasticity) {
    engine::Transform* target = &transform;
    return Prepare(tweener.Punch([target] { return target->LocalScale(); },
                                 [target](const engine::Vector3& scale) { target->SetLocalScale(scale); },
                                 punch, duration, vibrato, elasticity),
                   transform.GetGameObject(), &transform.GetGameObject())
        .SetEase(Ease::Linear);
}

Tween LocalRotateBy(Tweener& tweener, engine::Transform& transform, const engine::Vector3& eulerDegrees,
                    double duration) {
    engine::Transform* target = &transform;
    // The turn so far is the tweened value; the rotation it adds to is read when the tween begins
    // (the getter runs then).
    auto start = std::make_shared<engine::Quaternion>();
    // Both lambdas share `start` through the shared_ptr, so what the getter stores is what the
    // setter reads.
    return Prepare(tweener.To(
                       [target, start] {
                           *start = target->LocalRotation();
                           // Zero turn is the start value, so the tween interpolates angles: a
                           // turn of 90 degrees has reached 45 at an eased fraction of 0.5, and
                           // one of 360 goes all the way round.
                           return engine::Vector3{};
                       },
                       [target, start](const engine::Vector3& turned) {
                           // Multiplies the saved rotation, not the current one, so each write
                           // replaces the last instead of piling up.
                           target->SetLocalRotation(*start * engine::Quaternion::Euler(turned));
                       },
                       eulerDegrees, duration),
                   transform.GetGameObject(), &transform.GetGameObject());
}

// `end` is copied into the tween, so the caller's vector need not outlive this call.
Tween LocalMoveTo(Tweener& tweener, engine::Transform& transform, const engine::Vector3& end,
                  double duration) {
    engine::Transform* target = &transform;
    return Prepare(
        tweener.To([target] { return target->LocalPosition(); },
                   [target](const engine::Vector3& position) { target->SetLocalPosition(position); }, end,
                   duration),
        transform.GetGameObject(), &transform.GetGameObject());
}

}  // namespace fd::tween
