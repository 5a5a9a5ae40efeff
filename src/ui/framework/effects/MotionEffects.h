#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "ui/framework/BaseSpecialEffect.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ui {
class Image;
class LayoutGroup;
class RectTransform;
}  // namespace fd::ui

namespace fd {

// The effects that move, turn or fade things on their own frames. Game time is the engine's scaled
// time of the current frame; t below is (game time − start + the frame's duration) × speed. Each
// effect does nothing without the editor reference it moves. Main thread only.

// Slides a UI element between offsets of its resting anchored position (remembered at the first
// Initialize): Play from StartPositionOffset to EndPositionOffset, PlayReverse from the rest to
// StartPositionOffset; x follows CurveX and y CurveY of t (not clamped). It stops within 0.1 of
// its end.
class CanvasObjectFlyEffect final
    : public engine::CloneableComponent<CanvasObjectFlyEffect, BaseSpecialEffect> {
public:
    CanvasObjectFlyEffect() = default;
    CanvasObjectFlyEffect(const CanvasObjectFlyEffect& other);
    ~CanvasObjectFlyEffect() override;

    ui::RectTransform* Target() const;
    void Target(ui::RectTransform* target);
    float Speed() const { return _speed; }

    void Initialize() override;
    void Play() override;
    void PlayReverse() override;

    engine::Vector2 StartPositionOffset;
    engine::Vector2 EndPositionOffset;
    engine::AnimationCurve CurveX = engine::AnimationCurve::Linear();
    engine::AnimationCurve CurveY = engine::AnimationCurve::Linear();
    float _speed = 1.0f;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void Begin(engine::Vector2 from, engine::Vector2 to);

    engine::ObjectRef<ui::RectTransform> m_target;
    double m_startTime = 0.0;
    engine::Vector2 m_targetStartPosition;
    engine::Vector2 m_startPosition;
    engine::Vector2 m_endPosition;
    bool m_isInitialized = false;
};

// Turns its own object about its position, about the axis Angle, RotationSpeed degrees a second.
// Without Cicle it stops once its Euler angles are within 0.1 of Angle; with it, it turns until
// stopped or cancelled.
class SceneObjectRotateEffect final
    : public engine::CloneableComponent<SceneObjectRotateEffect, BaseSpecialEffect> {
public:
    float RotationSpeed = 0.0f;
    engine::Vector3 Angle;
    bool Cicle = false;

    // The rotation of `degrees` about `axis` (no turn for a zero axis).
    static engine::Quaternion AngleAxis(float degrees, const engine::Vector3& axis);
    // The Euler angles of `rotation` in degrees, each in [0, 360): the inverse of Quaternion::Euler.
    static engine::Vector3 EulerAngles(const engine::Quaternion& rotation);

protected:
    void Update() override;
};

// Lets the spacing of a layout group settle from its authored value plus _spacingOffset back to
// the authored value (taken when the effect wakes), along t clamped to 0..1. A settled group ends
// the effect and the next play starts from the offset again.
class ItemsContainerSpacingEffect final
    : public engine::CloneableComponent<ItemsContainerSpacingEffect, BaseSpecialEffect> {
public:
    ItemsContainerSpacingEffect() = default;
    ItemsContainerSpacingEffect(const ItemsContainerSpacingEffect& other);
    ~ItemsContainerSpacingEffect() override;

    ui::LayoutGroup* Container() const;
    void Container(ui::LayoutGroup* container);

    void Initialize() override;
    void Play() override;

    float _spacingOffset = 0.0f;
    float _speed = 1.0f;

protected:
    void Awake() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;
    // The authored spacing is taken here (when the effect wakes).
    virtual void OnCreated();

private:
    engine::ObjectRef<ui::LayoutGroup> m_container;
    double m_startTime = 0.0;
    float m_initSpacing = 0.0f;
    float m_startSpacing = 0.0f;
    bool m_isInitialized = false;
};

// Fades an image from _startOpacity to _endOpacity along t clamped to 0..1, keeping its red, green
// and blue; it never stops by itself.
class SpecialTransparentEffect final
    : public engine::CloneableComponent<SpecialTransparentEffect, BaseSpecialEffect> {
public:
    SpecialTransparentEffect() = default;
    SpecialTransparentEffect(const SpecialTransparentEffect& other);
    ~SpecialTransparentEffect() override;

    ui::Image* Target() const;
    void Target(ui::Image* target);

    void Play() override;

    float _startOpacity = 0.0f;
    float _endOpacity = 1.0f;
    float _speed = 1.0f;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<ui::Image> m_target;
    double m_startTime = 0.0;
};

// The tutorial's hand, after every frame update: Target goes to Destination's position kept
// within the screen's inner 80 % (a tenth of the screen's width and height from each edge; the
// main camera's pixels), the component's own object turns to point at the destination, and the
// hand image shows only while the two are more than kShowDistance apart, that is for destinations
// more than that far outside the margins. Without a main camera nothing moves.
class TutorialHandFlyEffect final : public engine::CloneableComponent<TutorialHandFlyEffect> {
public:
    static constexpr float kMargin = 0.1f;
    static constexpr float kShowDistance = 200.0f;

    TutorialHandFlyEffect() = default;
    TutorialHandFlyEffect(const TutorialHandFlyEffect& other);
    ~TutorialHandFlyEffect() override;

    engine::GameObject* Target() const;
    void Target(engine::GameObject* target);
    engine::GameObject* Destination() const;
    void Destination(engine::GameObject* destination);
    ui::Image* HandImage() const;
    void HandImage(ui::Image* image);

    void Follow();

protected:
    void LateUpdate() override { Follow(); }
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<engine::GameObject> m_target;
    engine::ObjectRef<engine::GameObject> m_destination;
    engine::ObjectRef<ui::Image> m_handImage;
};

}  // namespace fd
