#pragma once

#include "platform/engine/Color.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/tween/Tween.h"

namespace fd::engine {
class Transform;
}

namespace fd::ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
class SpriteRenderer;
}  // namespace fd::ui

namespace fd::tween {

// Shortcuts for the tweens of UI show and hide effects and of sprites on the map. Each runs from
// the value the target has when the tween begins to `end` over `duration` seconds of the tweener's
// frame time, starts with kDefaultEase (SetEase changes it), is tagged with its target for
// Tweener::TweensOf/Kill (the component for fades, colours and fills, sprite renderers included;
// the scene object for moves, scales and turns, so that every tween of one rectangle or sprite is
// found through its object) and is linked to that component or object, so it is killed without
// completion once that is destroyed (its object's destruction destroys a component too).

// The canvas group's alpha.
Tween FadeTo(Tweener& tweener, ui::CanvasGroup& group, float end, double duration);
// The alpha of a graphic's colour (red, green and blue stay).
Tween FadeTo(Tweener& tweener, ui::Graphic& graphic, float end, double duration);
// A graphic's whole colour.
Tween ColorTo(Tweener& tweener, ui::Graphic& graphic, const engine::Color& end, double duration);
// The alpha of a sprite renderer's colour (red, green and blue stay).
Tween FadeTo(Tweener& tweener, ui::SpriteRenderer& renderer, float end, double duration);
// A sprite renderer's whole colour.
Tween ColorTo(Tweener& tweener, ui::SpriteRenderer& renderer, const engine::Color& end, double duration);
// An image's fill amount.
Tween FillTo(Tweener& tweener, ui::Image& image, float end, double duration);
// A rectangle's anchored position.
Tween MoveAnchoredTo(Tweener& tweener, ui::RectTransform& rect, engine::Vector2 end, double duration);
// A transform's local scale (a rectangle scales around its pivot).
Tween ScaleTo(Tweener& tweener, engine::Transform& transform, const engine::Vector3& end, double duration);
// Punches a transform's local scale: it shakes around the scale it has when the tween begins by up
// to `punch` on each axis and comes back to it (Tweener::Punch). Unlike the other shortcuts it runs
// on linear time (SetEase changes that): the shake itself carries the easing.
Tween PunchScale(Tweener& tweener, engine::Transform& transform, const engine::Vector3& punch,
                 double duration, int vibrato = 10, float elasticity = 1.0f);
// Turns a transform by `eulerDegrees` on top of the local rotation it has when the tween begins,
// going beyond a full turn when asked ((0, 0, 360) is one whole turn, ending where it began).
// With endless Restart loops this is a spinner.
Tween LocalRotateBy(Tweener& tweener, engine::Transform& transform, const engine::Vector3& eulerDegrees,
                    double duration);
// A transform's local position.
Tween LocalMoveTo(Tweener& tweener, engine::Transform& transform, const engine::Vector3& end,
                  double duration);

}  // namespace fd::tween
