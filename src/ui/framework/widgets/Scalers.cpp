/*
 * Adapts UI objects to the shape of the screen. BaseUiScaler measures the aspect ratio at the
 * moment its update type asks for and calls OnUiRationChanged; TargetRatioUiScaler compares the
 * result with its target list and calls ApplyState, where each kind writes its fixed values to the
 * component that FindTarget found earlier. AspectRatioScaler stands apart from that chain and
 * blends scale and position continuously between two reference aspects. Both take the screen size
 * from UiScreenPixelSize, and problems are logged once per component rather than on every
 * measurement.
 */
#include "ui/framework/widgets/Scalers.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/logging/Logging.h"
#include "platform/engine/Animation.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"

namespace fd {

namespace {

void Warn(const engine::Component& component, const std::string& text) {
    Logging::LogWarning(LoggingChannel::Ui, "[" + component.GetGameObject().Name() + "] " + text, &component);
}

}  // namespace

engine::Vector2 UiScreenPixelSize(const engine::Component& component) {
    ui::Canvas* canvas = component.GetGameObject().GetComponentInParent<ui::Canvas>(true);
    if (canvas == nullptr) {
        // Not under a canvas yet (a pooled copy wakes before it is put in its list): the scene's.
        if (engine::Engine* engine = component.GetEngine()) {
            canvas = engine->FindObjectOfType<ui::Canvas>();
        }
    }
    // The root canvas is the one measured, since the canvas found may be nested in another. With
    // no canvas at all the default size is used, so callers get a size in either case.
    ui::Canvas* screen = canvas != nullptr ? canvas->RootCanvas() : nullptr;
    return screen != nullptr ? screen->PixelSize() : ui::Canvas::kDefaultPixelSize;
}

// ---- BaseUiScaler ----

BaseUiScaler::BaseUiScaler(const BaseUiScaler& other)
    : engine::Component(other),
      UpdateType(other.UpdateType),
      EvaluateIfRatioNotChanged(other.EvaluateIfRatioNotChanged) {}

void BaseUiScaler::Awake() {
    if (UpdateType == ScaleUpdateTypes::OnCreate) {
        EvaluateRatio();
        // Switched off after measuring, so this mode does no further work in Start or Update.
        SetEnabled(false);
    } else if (UpdateType == ScaleUpdateTypes::EveryFrame) {
        EvaluateRatio();
    }
}

void BaseUiScaler::Start() {
    if (UpdateType == ScaleUpdateTypes::OnFirstFrame) {
        EvaluateRatio();
        SetEnabled(false);
    } else if (UpdateType == ScaleUpdateTypes::EveryFrame) {
        // Measured again although Awake already did so, since the object may have been put under
        // another canvas in between.
        EvaluateRatio();
    }
}

void BaseUiScaler::Update() {
    if (UpdateType == ScaleUpdateTypes::EveryFrame) {
        EvaluateRatio();
    }
}

void BaseUiScaler::EvaluateRatio() {
    const engine::Vector2 screen = UiScreenPixelSize(*this);
    if (screen.y == 0.0f) {
        if (!m_loggedNoHeight) {
            m_loggedNoHeight = true;
            Warn(*this, "The screen has no height: its aspect ratio is not measured.");
        }
        return;
    }
    const float ratio = screen.x / screen.y;
    // Two decimals, halves to even (the default rounding mode of nearbyint).
    const auto rounded = static_cast<float>(std::nearbyint(static_cast<double>(ratio) * 100.0) / 100.0);
    // The new ratio is stored before the callback because TargetRatioUiScaler reads it there. It
    // is stored on every measurement, so the next comparison is with the last measured ratio, not
    // the last reported one. The field starts at 0, so a first measurement of 1.78 counts as a
    // change.
    const float previous = CurrentAspectRatio;
    CurrentAspectRatio = rounded;
    if (EvaluateIfRatioNotChanged || std::abs(rounded - previous) > 0.01f) {
        OnUiRationChanged();
    }
}

// ---- TargetRatioUiScaler ----

std::vector<float> TargetRatioUiScaler::RatiosOf(RatioTarget target) {
    if (target == RatioTarget::Tablet) {
        return {1.33f};
    }
    return {1.5f, 1.66f, 1.78f, 1.77f, 1.6f};
}

void TargetRatioUiScaler::Awake() {
    // The target and the ratio list must be ready before the base Awake, which in the OnCreate and
    // EveryFrame modes measures at once and may call ApplyState from inside that call.
    FindTarget();
    TargetRatios = RatiosOf(RatioTargetType);
    BaseUiScaler::Awake();
}

void TargetRatioUiScaler::OnUiRationChanged() {
    // Exact float comparison works because EvaluateRatio has rounded to two decimals: 1920 x 1080
    // gives 1.7777..., stored as 1.78, which is in the phone list. A ratio outside the list
    // changes nothing, so a state applied earlier stays.
    if (std::find(TargetRatios.begin(), TargetRatios.end(), CurrentAspectRatio) != TargetRatios.end()) {
        ApplyState();
    }
}

void TargetRatioUiScaler::MissingTarget(const char* kind, const char* what) {
    // One flag serves the whole component, so an EveryFrame scaler does not repeat the message.
    if (!m_loggedMissing) {
        m_loggedMissing = true;
        Warn(*this, std::string(kind) + " has no " + what + " on its object: its state is not applied.");
    }
}

// ---- the kinds ----

void AnimationSwapScaler::FindTarget() {
    _targetAnimation =
        engine::ObjectRef<engine::Animation>(GetGameObject().GetComponent<engine::Animation>());
}

void AnimationSwapScaler::ApplyState() {
    if (engine::Animation* animation = _targetAnimation.Get()) {
        animation->SetClip(Clip);
    } else {
        MissingTarget("AnimationSwapScaler", "clip player");
    }
}

void FontScaler::FindTarget() {
    _targeText = engine::ObjectRef<ui::TextLabel>(GetGameObject().GetComponent<ui::TextLabel>());
}

void FontScaler::ApplyState() {
    if (ui::TextLabel* label = _targeText.Get()) {
        label->SetFontSize(TargetFontSize);
    } else {
        MissingTarget("FontScaler", "text label");
    }
}

void GridLayoutScaler::FindTarget() {
    _targetGroup =
        engine::ObjectRef<ui::GridLayoutGroup>(GetGameObject().GetComponent<ui::GridLayoutGroup>());
}

void GridLayoutScaler::ApplyState() {
    ui::GridLayoutGroup* grid = _targetGroup.Get();
    if (grid == nullptr) {
        MissingTarget("GridLayoutScaler", "grid layout");
        return;
    }
    grid->SetCellSize(CellSize);
    grid->SetSpacing(Spacing);
    // Negative counts are held back as well as 0. The cell size, spacing and padding are applied
    // either way.
    if (ConstraintCount > 0) {
        grid->SetConstraintCount(ConstraintCount);
    } else if (!m_loggedCount) {
        m_loggedCount = true;
        Warn(*this, "GridLayoutScaler has a constraint count of " + std::to_string(ConstraintCount) +
                        ": the grid keeps its own.");
    }
    grid->SetPadding(Padding);
}

void HorizontalOrVerticalLayoutScaler::FindTarget() {
    // A row layout is preferred; the column is looked for only when the object has no row.
    ui::LayoutGroup* group = GetGameObject().GetComponent<ui::HorizontalLayoutGroup>();
    if (group == nullptr) {
        group = GetGameObject().GetComponent<ui::VerticalLayoutGroup>();
    }
    _targetGroup = engine::ObjectRef<ui::LayoutGroup>(group);
}

void HorizontalOrVerticalLayoutScaler::ApplyState() {
    ui::LayoutGroup* group = _targetGroup.Get();
    if (group == nullptr) {
        MissingTarget("HorizontalOrVerticalLayoutScaler", "row or column layout");
        return;
    }
    group->SetPadding(Padding);
    // Padding is set through the shared base, but spacing is set on the concrete type, hence the
    // casts.
    if (auto* row = dynamic_cast<ui::HorizontalLayoutGroup*>(group)) {
        row->SetSpacing(Spacing);
    } else if (auto* column = dynamic_cast<ui::VerticalLayoutGroup*>(group)) {
        column->SetSpacing(Spacing);
    }
}

void RectTransformUiScaler::FindTarget() {
    TargetRectTransform =
        engine::ObjectRef<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

void RectTransformUiScaler::ApplyState() {
    ui::RectTransform* rect = TargetRectTransform.Get();
    if (rect == nullptr) {
        MissingTarget("RectTransformUiScaler", "rectangle");
        return;
    }
    // Compares the squared length, so a size shorter than about 0.00001 counts as zero without an
    // exact float test.
    if (Size.x * Size.x + Size.y * Size.y < 1e-10f) {
        rect->SetOffsetMin({Left, Bottom});
        // Negated so that positive margins point inwards: `Left` 10 and `Righ` 20 on a stretched
        // element make it 30 narrower than its anchor span.
        rect->SetOffsetMax({-Righ, -Top});
    } else {
        rect->SetSizeDelta(Size);
        rect->SetAnchoredPosition({LocalPosition.x, LocalPosition.y});
    }
}

void TransformScalerUi::FindTarget() {
    TargetTransform = engine::ObjectRef<ui::RectTransform>(GetGameObject().GetComponent<ui::RectTransform>());
}

void TransformScalerUi::ApplyState() {
    // The scale needs no rectangle, so it is applied even when the target is missing; that is
    // reported only if the position is wanted too.
    GetGameObject().GetTransform().SetLocalScale(TargetScale);
    if (IsUsePosition) {
        if (ui::RectTransform* rect = TargetTransform.Get()) {
            rect->SetAnchoredPosition({TargetLocalPositon.x, TargetLocalPositon.y});
        } else {
            MissingTarget("TransformScalerUi", "rectangle");
        }
    }
}

// ---- AspectRatioScaler ----

void AspectRatioScaler::OnValidate() {
    // Keeps both heights above zero, as Aspect divides by them.
    for (Params* params : {&_from, &_to}) {
        params->Width = std::max(params->Width, 1);
        params->Height = std::max(params->Height, 1);
    }
}

// The three flags are independent, so one component may calculate in Awake, in Start and on every
// Update.
void AspectRatioScaler::Awake() {
    if (_onAwake) {
        CalculateScale();
    }
}

void AspectRatioScaler::Start() {
    if (_onStart) {
        CalculateScale();
    }
}

void AspectRatioScaler::Update() {
    if (_onUpdate) {
        CalculateScale();
    }
}

void AspectRatioScaler::CalculateScale() {
    const engine::Vector2 screen = UiScreenPixelSize(*this);
    const float from = _from.Aspect();
    const float to = _to.Aspect();
    // Equal aspects would make the divisor of the blend below zero, and a zero height has no
    // usable aspect, so the transform is left untouched.
    if (screen.y == 0.0f || _from.Height <= 0 || _to.Height <= 0 || from == to) {
        if (!m_logged) {
            m_logged = true;
            Warn(*this,
                 "AspectRatioScaler needs a screen with a height and two different reference aspects: "
                 "nothing is scaled.");
        }
        return;
    }
    float aspect = screen.x / screen.y;
    // Expects `_from` to be the narrower reference. If it is the wider one, these two limits leave
    // the aspect at `from`, and the blend stays at `_from`.
    if (aspect > to) {
        aspect = to;
    }
    if (aspect < from) {
        aspect = from;
    }
    // With the default references 4:3 (1.333) and 16:9 (1.778), a 3:2 screen gives (1.5 - 1.333) /
    // 0.444 = 0.375, so a scale going from 1 to 2 becomes 1.375.
    const float k = std::clamp((aspect - from) / (to - from), 0.0f, 1.0f);
    engine::Transform& transform = GetGameObject().GetTransform();
    transform.SetLocalScale(_from.Scale + (_to.Scale - _from.Scale) * k);
    // Position uses the same factor as scale, and both overwrite whatever the transform held
    // before.
    transform.SetLocalPosition(_from.Position + (_to.Position - _from.Position) * k);
}

}  // namespace fd
