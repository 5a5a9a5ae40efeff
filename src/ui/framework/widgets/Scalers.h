#pragma once

#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/engine/Vector3.h"
#include "platform/ui/LayoutGroup.h"

namespace fd::engine {
class Animation;
class Transform;
}  // namespace fd::engine

namespace fd::ui {
class RectTransform;
class TextLabel;
}  // namespace fd::ui

namespace fd {

// The screen the UI is laid out on: the pixel size of the root canvas above `component` (above
// the scene's first canvas when it lies under none yet), or the default canvas size without one.
engine::Vector2 UiScreenPixelSize(const engine::Component& component);

// Measures the screen's aspect ratio (width / height, rounded to 2 decimals, halves to even) when
// created, on its first frame or every frame, and reports a change of more than 0.01 (or every
// measurement) to OnUiRationChanged. The one-shot modes switch the component off once measured. A
// screen of height 0 is not measured (said once).
class BaseUiScaler : public engine::Component {
public:
    enum class ScaleUpdateTypes { OnCreate = 0, OnFirstFrame = 1, EveryFrame = 2 };

    float CurrentAspectRatio = 0.0f;
    ScaleUpdateTypes UpdateType = ScaleUpdateTypes::OnCreate;
    bool EvaluateIfRatioNotChanged = false;

    void EvaluateRatio();

protected:
    BaseUiScaler() = default;
    BaseUiScaler(const BaseUiScaler& other);

    void Awake() override;
    void Start() override;
    void Update() override;
    virtual void OnUiRationChanged() {}

private:
    bool m_loggedNoHeight = false;
};

// Applies a fixed state when the measured ratio is one of its target ratios: 1.33 for a tablet;
// 1.5, 1.66, 1.78, 1.77 and 1.6 for a phone (written when created, replacing any other list).
class TargetRatioUiScaler : public BaseUiScaler {
public:
    enum class RatioTarget { Tablet = 0, Phone = 1 };

    std::vector<float> TargetRatios;
    RatioTarget RatioTargetType = RatioTarget::Phone;

    static std::vector<float> RatiosOf(RatioTarget target);

protected:
    TargetRatioUiScaler() = default;
    TargetRatioUiScaler(const TargetRatioUiScaler&) = default;

    void Awake() override;
    void OnUiRationChanged() override;
    virtual void ApplyState() {}
    // Finds the component the state goes to; runs when created, before the ratio is measured.
    virtual void FindTarget() {}
    // Says once, naming the object, that the target component is missing.
    void MissingTarget(const char* kind, const char* what);

private:
    bool m_loggedMissing = false;
};

// Makes `Clip` the default clip of the object's clip player.
class AnimationSwapScaler final
    : public engine::CloneableComponent<AnimationSwapScaler, TargetRatioUiScaler> {
public:
    std::string Clip;

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<engine::Animation> _targetAnimation;
};

// Sets the font size of the object's plain label.
class FontScaler final : public engine::CloneableComponent<FontScaler, TargetRatioUiScaler> {
public:
    int TargetFontSize = 14;

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<ui::TextLabel> _targeText;
};

// Sets the cell size, spacing and constraint count of the object's grid, then its padding. A
// constraint count of 0 is not applied (said once).
class GridLayoutScaler final : public engine::CloneableComponent<GridLayoutScaler, TargetRatioUiScaler> {
public:
    ui::Padding Padding;
    engine::Vector2 CellSize{100.0f, 100.0f};
    engine::Vector2 Spacing;
    int ConstraintCount = 2;

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<ui::GridLayoutGroup> _targetGroup;
    bool m_loggedCount = false;
};

// Sets the padding, then the spacing, of the object's row or column layout.
class HorizontalOrVerticalLayoutScaler final
    : public engine::CloneableComponent<HorizontalOrVerticalLayoutScaler, TargetRatioUiScaler> {
public:
    ui::Padding Padding;
    float Spacing = 0.0f;

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<ui::LayoutGroup> _targetGroup;
};

// A zero `Size`: the element is stretched and takes the margins `Left`, `Righ`, `Top`, `Bottom`
// inwards from its anchors; otherwise it takes `Size` and the anchored position of `LocalPosition`.
class RectTransformUiScaler final
    : public engine::CloneableComponent<RectTransformUiScaler, TargetRatioUiScaler> {
public:
    float Left = 0.0f;
    float Righ = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    engine::Vector2 Size;
    engine::Vector3 LocalPosition;

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<ui::RectTransform> TargetRectTransform;
};

// Sets the local scale and, with `IsUsePosition`, the anchored position.
class TransformScalerUi final : public engine::CloneableComponent<TransformScalerUi, TargetRatioUiScaler> {
public:
    engine::Vector3 TargetScale{1.0f, 1.0f, 1.0f};
    engine::Vector3 TargetLocalPositon;
    bool IsUsePosition = false;

protected:
    void FindTarget() override;
    void ApplyState() override;

private:
    engine::ObjectRef<ui::RectTransform> TargetTransform;
};

// Blends its object's local scale and position between two reference aspect ratios: `_from` at the
// narrower one, `_to` at the wider one, clamped outside them. Equal reference aspects blend nothing
// (said once).
class AspectRatioScaler final : public engine::CloneableComponent<AspectRatioScaler> {
public:
    struct Params {
        int Width = 4;
        int Height = 3;
        engine::Vector3 Scale{1.0f, 1.0f, 1.0f};
        engine::Vector3 Position;
        float Aspect() const { return static_cast<float>(Width) / static_cast<float>(Height); }
    };

    AspectRatioScaler() = default;
    AspectRatioScaler(const AspectRatioScaler& other)
        : _from(other._from),
          _to(other._to),
          _onAwake(other._onAwake),
          _onStart(other._onStart),
          _onUpdate(other._onUpdate) {}

    Params _from;
    Params _to{16, 9, {1.0f, 1.0f, 1.0f}, {}};
    bool _onAwake = true;
    bool _onStart = false;
    bool _onUpdate = false;

    // Raises the reference sizes to at least 1 (what the editor does on every change).
    void OnValidate();
    void CalculateScale();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    bool m_logged = false;
};

}  // namespace fd
