/*
 * Moves, turns, respaces or fades one object per effect, worked out frame by frame in Update
 * rather than by tweens. The effects that run on a clock store a start time in Play and turn the
 * time since then into a value between a start and an end; the rotation adds a step per frame
 * instead. Update does nothing unless the base class says a play is running, and the effects that
 * can finish call Stop from there. The last class places and turns a pointer towards a destination
 * kept inside the screen.
 */
#include "ui/framework/effects/MotionEffects.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Camera.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "ui/framework/effects/EffectClock.h"

namespace fd {

namespace {

// Degrees in one radian: multiply to get degrees, divide to get radians.
constexpr float kDegrees = 180.0f / std::numbers::pi_v<float>;

using effect_clock::GameTimeOf;

float FrameDurationOf(const engine::Component& component) {
    const engine::Engine* engine = component.GetEngine();
    return engine != nullptr ? engine->Time().deltaTime : 0.0f;
}

// (game time − start + the frame's duration) × speed.
float CurveTime(const engine::Component& component, double startTime, float speed) {
    // The subtraction is done in double and narrowed last, because a float near 100000 s can only
    // step by about 0.008 s. With start 10, now 10.5, a frame of 0.02 and speed 2, the result is
    // 1.04.
    return static_cast<float>(
        (GameTimeOf(component) - startTime + static_cast<double>(FrameDurationOf(component))) *
        static_cast<double>(speed));
}

float Distance(engine::Vector2 a, engine::Vector2 b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

// Other kinds of layout group read as 0 and SetSpacingOf leaves them alone, so a spacing play on
// one ends at its first Update.
float SpacingOf(const ui::LayoutGroup& group) {
    if (const auto* row = dynamic_cast<const ui::HorizontalLayoutGroup*>(&group)) {
        return row->Spacing();
    }
    if (const auto* column = dynamic_cast<const ui::VerticalLayoutGroup*>(&group)) {
        return column->Spacing();
    }
    return 0.0f;
}

void SetSpacingOf(ui::LayoutGroup& group, float spacing) {
    if (auto* row = dynamic_cast<ui::HorizontalLayoutGroup*>(&group)) {
        row->SetSpacing(spacing);
    } else if (auto* column = dynamic_cast<ui::VerticalLayoutGroup*>(&group)) {
        column->SetSpacing(spacing);
    }
}

// Degrees in [0, 360).
float Wrapped(float degrees) {
    // fmod keeps the sign, so -90 stays -90 here and becomes 270 below.
    float wrapped = std::fmod(degrees, 360.0f);
    if (wrapped < 0.0f) {
        wrapped += 360.0f;
    }
    // A tiny negative such as -0.000001 rounds to exactly 360 when 360 is added; this brings it
    // back into the range.
    return wrapped >= 360.0f ? 0.0f : wrapped;
}

}  // namespace

// --- CanvasObjectFlyEffect ---

CanvasObjectFlyEffect::CanvasObjectFlyEffect(const CanvasObjectFlyEffect& other)
    : CloneableComponent(other),
      StartPositionOffset(other.StartPositionOffset),
      EndPositionOffset(other.EndPositionOffset),
      CurveX(other.CurveX),
      CurveY(other.CurveY),
      _speed(other._speed),
      m_target(other.m_target) {}

CanvasObjectFlyEffect::~CanvasObjectFlyEffect() = default;

ui::RectTransform* CanvasObjectFlyEffect::Target() const {
    return m_target.Get();
}

void CanvasObjectFlyEffect::Target(ui::RectTransform* target) {
    m_target = target;
}

void CanvasObjectFlyEffect::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
}

// Records the resting position once, so a replay in mid-flight doesn't take the moved position for
// the resting one. Without a target nothing is recorded and the next play tries again.
void CanvasObjectFlyEffect::Initialize() {
    if (m_isInitialized) {
        return;
    }
    if (const ui::RectTransform* target = m_target.Get()) {
        m_isInitialized = true;
        m_targetStartPosition = target->AnchoredPosition();
    }
}

void CanvasObjectFlyEffect::Begin(engine::Vector2 from, engine::Vector2 to) {
    m_startPosition = from;
    m_endPosition = to;
    m_startTime = GameTimeOf(*this);
}

void CanvasObjectFlyEffect::Play() {
    Initialize();
    // Both ends are relative to the resting position: at (100, 50) with offsets (-200, 0) and (0,
    // 0), the flight goes from (-100, 50) to (100, 50).
    Begin(m_targetStartPosition + StartPositionOffset, m_targetStartPosition + EndPositionOffset);
    if (ui::RectTransform* target = m_target.Get()) {
        target->SetAnchoredPosition(m_startPosition);
    }
    BaseSpecialEffect::Play();
}

void CanvasObjectFlyEffect::PlayReverse() {
    Initialize();
    // With the same numbers the way back leads from (100, 50) to (-100, 50), along the same curves
    // read forwards.
    Begin(m_targetStartPosition, m_targetStartPosition + StartPositionOffset);
    if (ui::RectTransform* target = m_target.Get()) {
        target->SetAnchoredPosition(m_targetStartPosition);
    }
    BaseSpecialEffect::PlayReverse();
}

void CanvasObjectFlyEffect::Update() {
    ui::RectTransform* target = m_target.Get();
    if (!IsPlaying() || target == nullptr) {
        return;
    }
    const float t = CurveTime(*this, m_startTime, _speed);
    const float a = CurveX.Evaluate(t);
    const float b = CurveY.Evaluate(t);
    // Each axis has its own curve, which is what bends the path: from (0, 0) to (100, 40) with a =
    // 0.5 and b = 0.25, the point is (50, 10).
    const engine::Vector2 position{m_startPosition.x + a * (m_endPosition.x - m_startPosition.x),
                                   m_startPosition.y + b * (m_endPosition.y - m_startPosition.y)};
    target->SetAnchoredPosition(position);
    // The end is judged by distance and not by time, so both curves have to come close to 1
    // together for the play to finish by itself.
    if (Distance(position, m_endPosition) < 0.1f) {
        Stop();
    }
}

// --- SceneObjectRotateEffect ---

engine::Quaternion SceneObjectRotateEffect::AngleAxis(float degrees, const engine::Vector3& axis) {
    const float length = axis.Magnitude();
    // The axis may have any length, as it is divided out below; a zero axis would divide by zero
    // and gives no turn instead.
    if (length <= 0.0f) {
        return engine::Quaternion::Identity();
    }
    const float half = degrees / kDegrees * 0.5f;
    const float s = std::sin(half) / length;
    // For 90 degrees about (0, 0, 2), half is 45 degrees, s is about 0.354, and the result is (0,
    // 0, 0.707, 0.707).
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

engine::Vector3 SceneObjectRotateEffect::EulerAngles(const engine::Quaternion& q) {
    // Quaternion::Euler is y · x · z (z first); its matrix gives x from m12, y from m02 and m22, z
    // from m10 and m11.
    const float m12 = 2.0f * (q.y * q.z - q.w * q.x);
    // Rounding can push the sine just past 1, where asin would return NaN.
    const float sinX = std::clamp(-m12, -1.0f, 1.0f);
    const float x = std::asin(sinX);
    float y = 0.0f;
    float z = 0.0f;
    // The limit lies at about 89.2 degrees. Beyond it both arguments of each atan2 come near zero
    // and the angles would be mostly rounding noise.
    if (std::abs(sinX) < 0.9999f) {
        y = std::atan2(2.0f * (q.x * q.z + q.w * q.y), 1.0f - 2.0f * (q.x * q.x + q.y * q.y));
        z = std::atan2(2.0f * (q.x * q.y + q.w * q.z), 1.0f - 2.0f * (q.x * q.x + q.z * q.z));
    } else {
        // Looking straight up or down: the turn about z is folded into y.
        y = std::atan2(-2.0f * (q.x * q.z - q.w * q.y), 1.0f - 2.0f * (q.y * q.y + q.z * q.z));
    }
    return {Wrapped(x * kDegrees), Wrapped(y * kDegrees), Wrapped(z * kDegrees)};
}

void SceneObjectRotateEffect::Update() {
    if (!IsPlaying()) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const float degrees = FrameDurationOf(*this) * RotationSpeed;
    // The step is multiplied from the left, so it turns about the world's axis and not the
    // object's own. Normalizing each frame keeps rounding errors from building up in the
    // quaternion.
    transform.SetRotation((AngleAxis(degrees, Angle) * transform.Rotation()).Normalized());
    if (Cicle) {
        return;
    }
    // Angle is both the axis and the goal in Euler degrees. The measured angles are wrapped, so
    // the goal has to be given within [0, 360): a component of -90 is measured as 270.
    if ((EulerAngles(transform.Rotation()) - Angle).Magnitude() < 0.1f) {
        Stop();
    }
}

// --- ItemsContainerSpacingEffect ---

ItemsContainerSpacingEffect::ItemsContainerSpacingEffect(const ItemsContainerSpacingEffect& other)
    : CloneableComponent(other),
      _spacingOffset(other._spacingOffset),
      _speed(other._speed),
      m_container(other.m_container) {}

ItemsContainerSpacingEffect::~ItemsContainerSpacingEffect() = default;

ui::LayoutGroup* ItemsContainerSpacingEffect::Container() const {
    return m_container.Get();
}

void ItemsContainerSpacingEffect::Container(ui::LayoutGroup* container) {
    m_container = container;
    // Awake may have run before this container was known, so its resting spacing is read again
    // here.
    OnCreated();
}

void ItemsContainerSpacingEffect::OnCloned(const engine::CloneMap& clones) {
    m_container = clones.Remap(m_container);
}

void ItemsContainerSpacingEffect::Awake() {
    OnCreated();
}

// Has to run while the container still has its resting spacing, since this value is where each
// play ends. Without a container the earlier value stays.
void ItemsContainerSpacingEffect::OnCreated() {
    if (const ui::LayoutGroup* container = m_container.Get()) {
        m_initSpacing = SpacingOf(*container);
    }
}

void ItemsContainerSpacingEffect::Initialize() {
    // With a resting spacing of 10 and an offset of 40, the play starts at 50 and closes to 10.
    m_startSpacing = m_initSpacing + _spacingOffset;
    if (ui::LayoutGroup* container = m_container.Get()) {
        SetSpacingOf(*container, m_startSpacing);
    }
    m_isInitialized = true;
}

void ItemsContainerSpacingEffect::Play() {
    // A replay before the end skips this: the start spacing stays as it is and only the clock
    // starts over.
    if (!m_isInitialized) {
        Initialize();
    }
    m_startTime = GameTimeOf(*this);
    BaseSpecialEffect::Play();
}

void ItemsContainerSpacingEffect::Update() {
    ui::LayoutGroup* container = m_container.Get();
    if (!IsPlaying() || container == nullptr) {
        return;
    }
    const float t = std::clamp(CurveTime(*this, m_startTime, _speed), 0.0f, 1.0f);
    // With the numbers 50 and 10, a quarter of the way gives 50 + 0.25 × (10 - 50) = 40.
    SetSpacingOf(*container, m_startSpacing + t * (m_initSpacing - m_startSpacing));
    if (std::abs(SpacingOf(*container) - m_initSpacing) < 0.1f) {
        // The exact value is written so that no remainder below 0.1 is left; clearing the flag
        // makes the next Play spread the items again.
        SetSpacingOf(*container, m_initSpacing);
        m_isInitialized = false;
        Stop();
    }
}

// --- SpecialTransparentEffect ---

SpecialTransparentEffect::SpecialTransparentEffect(const SpecialTransparentEffect& other)
    : CloneableComponent(other),
      _startOpacity(other._startOpacity),
      _endOpacity(other._endOpacity),
      _speed(other._speed),
      m_target(other.m_target) {}

SpecialTransparentEffect::~SpecialTransparentEffect() = default;

ui::Image* SpecialTransparentEffect::Target() const {
    return m_target.Get();
}

void SpecialTransparentEffect::Target(ui::Image* target) {
    m_target = target;
}

void SpecialTransparentEffect::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
}

void SpecialTransparentEffect::Play() {
    BaseSpecialEffect::Play();
    m_startTime = GameTimeOf(*this);
}

void SpecialTransparentEffect::Update() {
    ui::Image* target = m_target.Get();
    if (!IsPlaying() || target == nullptr) {
        return;
    }
    const float t = std::clamp(CurveTime(*this, m_startTime, _speed), 0.0f, 1.0f);
    // From 0.2 to 1 at half time the opacity is 0.6. Once t is 1 the end opacity is written each
    // frame, until the play is ended from elsewhere, as nothing here calls Stop.
    target->SetAlpha(_startOpacity + t * (_endOpacity - _startOpacity));
}

// --- TutorialHandFlyEffect ---

TutorialHandFlyEffect::TutorialHandFlyEffect(const TutorialHandFlyEffect&) = default;

TutorialHandFlyEffect::~TutorialHandFlyEffect() = default;

engine::GameObject* TutorialHandFlyEffect::Target() const {
    return m_target.Get();
}

void TutorialHandFlyEffect::Target(engine::GameObject* target) {
    m_target = target;
}

engine::GameObject* TutorialHandFlyEffect::Destination() const {
    return m_destination.Get();
}

void TutorialHandFlyEffect::Destination(engine::GameObject* destination) {
    m_destination = destination;
}

ui::Image* TutorialHandFlyEffect::HandImage() const {
    return m_handImage.Get();
}

void TutorialHandFlyEffect::HandImage(ui::Image* image) {
    m_handImage = image;
}

void TutorialHandFlyEffect::OnCloned(const engine::CloneMap& clones) {
    m_target = clones.Remap(m_target);
    m_destination = clones.Remap(m_destination);
    m_handImage = clones.Remap(m_handImage);
}

void TutorialHandFlyEffect::Follow() {
    engine::GameObject* target = m_target.Get();
    const engine::GameObject* destination = m_destination.Get();
    const input::Camera* camera = input::Camera::Main();
    if (target == nullptr || destination == nullptr || camera == nullptr) {
        return;
    }
    const auto width = static_cast<float>(camera->pixelWidth);
    const auto height = static_cast<float>(camera->pixelHeight);
    const engine::Vector3 goal = destination->GetTransform().Position();
    // Compares world positions with camera pixels, so the objects must lie in a space measured in
    // screen pixels. kMargin is a share of the screen and must not pass 0.5, or clamp's lower
    // bound would exceed its upper one.
    const engine::Vector3 placed{std::clamp(goal.x, kMargin * width, (1.0f - kMargin) * width),
                                 std::clamp(goal.y, kMargin * height, (1.0f - kMargin) * height), goal.z};
    // Moved before the own position is read, so the angle is right even when this object hangs
    // below the target.
    target->GetTransform().SetPosition(placed);
    engine::Transform& own = GetTransform();
    const engine::Vector3 at = own.Position();
    // Aims at the real destination, not the clamped place. A goal straight below gives -90 + 90 =
    // 0, so the unrotated object points down; one to the right gives 90.
    const float angle = std::atan2(goal.y - at.y, goal.x - at.x) * kDegrees + 90.0f;
    own.SetRotation(SceneObjectRotateEffect::AngleAxis(angle, engine::Vector3::Forward()));
    if (ui::Image* hand = m_handImage.Get()) {
        // The z values are equal, so this measures how far the clamp moved the point: the hand
        // shows only when the destination lies well outside the margins.
        hand->GetGameObject().SetActive((placed - goal).Magnitude() > kShowDistance);
    }
}

}  // namespace fd
