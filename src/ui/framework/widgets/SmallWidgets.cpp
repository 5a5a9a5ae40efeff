/*
 * Implements a set of small, mostly unrelated widgets that tie one UI element to the state of
 * another: sliders to sprites and numbers, a fill amount to a label, a scroll position to an
 * on/off state, the camera zoom to a layout size. Most of them poll in Update, and several
 * remember the last value seen so that they write only on a change. Those that listen to clicks,
 * frame phases or signals hold the connection as a member. References to other objects are
 * remapped in OnCloned.
 */
#include "ui/framework/widgets/SmallWidgets.h"

#include <cmath>
#include <string>

#include "contracts/camera/IGameCameraModel.h"
#include "contracts/ui/framework/SignalOnShownPanel.h"
#include "platform/engine/CloneMap.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Transform.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "ui/framework/ComponentCache.h"
#include "ui/framework/UIPanelView.h"

namespace fd {

void SliderChangePercentageGraphics::OnEnable() {
    _cachedImage = GetGameObject().GetComponent<ui::Image>();
}

void SliderChangePercentageGraphics::OnCloned(const engine::CloneMap& clones) {
    Slider = clones.Remap(Slider);
}

void SliderChangePercentageGraphics::Update() {
    ui::Slider* slider = Slider.Get();
    ui::Image* image = _cachedImage.Get();
    if (SliderFills.empty() || slider == nullptr || image == nullptr) {
        return;
    }
    const int percent = PercentOf(slider->Value());
    if (percent == _cachedPercentageSliderValue) {
        return;
    }
    // Stored even when no entry matches, so the search is not repeated until the percent changes;
    // the image then keeps its previous sprite.
    _cachedPercentageSliderValue = percent;
    if (const SliderFill* fill = FindSliderFill(SliderFills, percent)) {
        image->SetSprite(fill->Fill);
    }
}

void SliderChangeValue::OnCloned(const engine::CloneMap& clones) {
    Slider = clones.Remap(Slider);
    UnitsTextField = clones.Remap(UnitsTextField);
    PercentsTextField = clones.Remap(PercentsTextField);
}

void SliderChangeValue::Update() {
    const ui::Slider* slider = Slider.Get();
    if (slider == nullptr) {
        return;
    }
    const float normalized = slider->NormalizedValue();
    if (ui::Label* units = UnitsTextField.Get()) {
        // Halves to even, the default rounding of the floating-point environment.
        const int count =
            static_cast<int>(std::nearbyint(normalized * static_cast<float>(MaxCount - MinCount)));
        // The cache holds the offset, before MinCount is added. It starts at -1, which an offset
        // of 0 or more cannot equal, so the first update fills the label.
        if (count != _cachedUnitsSliderValue) {
            _cachedUnitsSliderValue = count;
            units->SetText(std::to_string(count + MinCount));
        }
    }
    if (ui::Label* percents = PercentsTextField.Get()) {
        const int percent = PercentOf(normalized);
        if (percent != _cachedPercentageSliderValue) {
            _cachedPercentageSliderValue = percent;
            percents->SetText(std::to_string(percent) + "%");
        }
    }
}

void LoadingIconView::Show() {
    GetGameObject().SetActive(true);
}

void LoadingIconView::Hide() {
    GetGameObject().SetActive(false);
}

void LoadingIconView::Update() {
    engine::Transform& transform = GetTransform();
    // The step is per frame and not scaled by time: 5 degrees make 300 degrees a second at 60
    // frames a second, and half of that at 30.
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Quaternion::Euler(0.0f, 0.0f, RotationSpeed));
}

void ClickableRadialBackground::Awake() {
    if (ui::Button* button = _button.Get()) {
        // The listener captures a copy of the panel reference, not this component. The panel is
        // resolved at the click, but assigning _panel after Awake has no effect on it.
        const engine::ObjectRef<UIPanelView> panel = _panel;
        m_click = button->OnClick().AddListener([panel] {
            if (UIPanelView* view = panel.Get()) {
                view->Hide();
            }
        });
    }
}

void ClickableRadialBackground::OnCloned(const engine::CloneMap& clones) {
    _button = clones.Remap(_button);
    _panel = clones.Remap(_panel);
}

void FillImageText::Awake() {
    if (ui::Image* image = _targetFillImage.Get()) {
        _imageRectTransform = image->GetRectTransform();
    }
    if (ui::RichTextLabel* text = _targetText.Get()) {
        _textRectTransform = text->GetRectTransform();
    }
    if (engine::Engine* engine = GetEngine()) {
        // Listening to the engine's frame phase instead of overriding Update keeps the fill
        // observed while this object is inactive. That matters because OnFillChanged itself
        // switches the label's object on and off.
        _subscription =
            engine->OnPhase(engine::FramePhase::Update).AddListener([this](const engine::FrameTime&) {
                const ui::Image* image = _targetFillImage.Get();
                if (image == nullptr) {
                    return;
                }
                const float fill = image->FillAmount();
                // The remembered value starts empty, so the first frame with an image reports its
                // fill even when that is 0.
                if (!m_observedFill || *m_observedFill != fill) {
                    m_observedFill = fill;
                    OnFillChanged(fill);
                }
            });
    }
}

void FillImageText::OnDestroy() {
    // The listener holds a bare pointer to this component, so it has to be disconnected on
    // destruction.
    _subscription.Disconnect();
}

void FillImageText::OnCloned(const engine::CloneMap& clones) {
    _targetText = clones.Remap(_targetText);
    _targetFillImage = clones.Remap(_targetFillImage);
}

void FillImageText::OnFillChanged(float fill) {
    ui::RectTransform* imageRect = _imageRectTransform.Get();
    ui::RichTextLabel* text = _targetText.Get();
    if (imageRect == nullptr || text == nullptr) {
        return;
    }
    // An image 200 wide filled to 0.25 gives 50, which hides the label when the minimum is 60; at
    // 0.5 it gives 100, and the label appears at x = 100.
    const float width = imageRect->Width() * fill;
    const bool shown = width >= _minimalTextWidth;
    text->GetGameObject().SetActive(shown);
    ui::RectTransform* textRect = _textRectTransform.Get();
    // A hidden label is not moved. The change that shows it again also places it, so no stale
    // position is seen.
    if (!shown || textRect == nullptr) {
        return;
    }
    if (_fillImageText) {
        textRect->SetSize({width, textRect->Height()});
    }
    textRect->SetAnchoredPosition({width, textRect->AnchoredPosition().y});
}

void SettingsCheckmarkView::OnEnable() {
    if (ui::ScrollRect* scroll = CheckmarkScroll.Get()) {
        m_valueChanged = scroll->OnValueChanged().AddListener(
            [this](engine::Vector2 position) { CheckedMarkMoved(position); });
    }
}

void SettingsCheckmarkView::OnDisable() {
    m_valueChanged.Disconnect();
}

void SettingsCheckmarkView::OnCloned(const engine::CloneMap& clones) {
    Background = clones.Remap(Background);
    CheckmarkScroll = clones.Remap(CheckmarkScroll);
}

void SettingsCheckmarkView::SetCheckmark(bool isOn) {
    if (ui::ScrollRect* scroll = CheckmarkScroll.Get()) {
        // Normalized position 0 is the on side and 1 the off side, matching the halves tested in
        // CheckedMarkMoved.
        scroll->SetNormalizedPosition({isOn ? 0.0f : 1.0f, 0.0f});
    }
    if (ui::Image* background = Background.Get()) {
        background->SetSprite(isOn ? CheckedImage : UncheckedImage);
    }
}

// Stopped means within 0.01 of the position last handled: from 0.30, a value of 0.305 counts as
// stopped and 0.32 does not.
bool SettingsCheckmarkView::IsCheckmarkStopped(float position) const {
    return std::abs(position - _lastPosition) < 0.01f;
}

bool SettingsCheckmarkView::Shows(const std::optional<ui::Sprite>& sprite) const {
    const ui::Image* background = Background.Get();
    if (background == nullptr) {
        return true;  // nothing to change
    }
    const std::optional<ui::Sprite>& shown = background->GetSprite();
    // Sprites are compared by presence and name only, so two absent sprites count as the same.
    return shown.has_value() == sprite.has_value() && (!shown || shown->name == sprite->name);
}

void SettingsCheckmarkView::Update() {
    const ui::ScrollRect* scroll = CheckmarkScroll.Get();
    if (scroll == nullptr) {
        return;
    }
    const engine::Vector2 position = scroll->NormalizedPosition();
    // A resting scroll has no new position to report, so the listener alone would leave it between
    // the ends. This poll supplies the stopped position that starts the push.
    if (IsCheckmarkStopped(position.x)) {
        CheckedMarkMoved(position);
    }
}

void SettingsCheckmarkView::CheckedMarkMoved(engine::Vector2 position) {
    const float x = position.x;
    // This test must precede the update of _lastPosition, or the position would be compared with
    // itself and always look stopped.
    if (IsCheckmarkStopped(x)) {
        if (ui::ScrollRect* scroll = CheckmarkScroll.Get()) {
            // At rest on 0.3 the scroll gets +AutoScrollVelocity, towards 0; at 0.7 it gets the
            // negative one, towards 1. The middle, 0.5, belongs to the off side. At exactly 0 or 1
            // no push is given.
            if (x > 0.0f && x < 0.5f) {
                scroll->SetVelocity({AutoScrollVelocity, 0.0f});
            } else if (x >= 0.5f && x < 1.0f) {
                scroll->SetVelocity({-AutoScrollVelocity, 0.0f});
            }
        }
    }
    _lastPosition = x;
    ui::Image* background = Background.Get();
    if (background == nullptr) {
        return;
    }
    // The sprite on display serves as the current state, so the signal goes out once per crossing
    // of the middle and not for every movement. Without a background the method has already
    // returned, and no signal is raised.
    if (x >= 0.5f && !Shows(UncheckedImage)) {
        background->SetSprite(UncheckedImage);
        OnCheckmarkStateChangedSignal.Dispatch(this, false);
    } else if (x < 0.5f && !Shows(CheckedImage)) {
        background->SetSprite(CheckedImage);
        OnCheckmarkStateChangedSignal.Dispatch(this, true);
    }
}

void QuestImageIcon::OnCloned(const engine::CloneMap& clones) {
    _image = clones.Remap(_image);
    _iconRoot = clones.Remap(_iconRoot);
    _spawnedIcon = nullptr;
}

void QuestImageIcon::Set(std::optional<ui::Sprite> sprite) {
    // Clearing comes first because ClearIcon disables the image, which is enabled again below.
    ClearIcon();
    if (ui::Image* image = _image.Get()) {
        image->SetSprite(std::move(sprite));
        image->SetType(ui::ImageType::Simple);
        image->SetPreserveAspect(true);
        image->SetEnabled(true);
    }
}

void QuestImageIcon::SetIconTemplate(const engine::GameObject& iconTemplate) {
    ClearIcon();
    ui::RectTransform* root = _iconRoot.Get();
    // Without an icon root the copy goes under this object. The image stays disabled from
    // ClearIcon, so only the copy is shown.
    engine::GameObject* parent = root != nullptr ? &root->GetGameObject() : &GetGameObject();
    _spawnedIcon = engine::Instantiate(iconTemplate, parent);
}

// Neither Set nor ClearIcon touches the material, so it stays until it is set again.
void QuestImageIcon::SetCustomMaterial(std::string material) {
    if (ui::Image* image = _image.Get()) {
        image->SetMaterialName(std::move(material));
    }
}

void QuestImageIcon::ClearIcon() {
    if (ui::Image* image = _image.Get()) {
        image->SetEnabled(false);
    }
    if (engine::GameObject* spawned = _spawnedIcon.Get()) {
        engine::Destroy(spawned);
    }
    _spawnedIcon = nullptr;
}

// The constructors and destructor are defined here because the header only declares
// ComponentCache, and std::unique_ptr needs the complete type to delete it.
LayoutElementDependCamera::LayoutElementDependCamera() = default;
// The cache is built around its own component, so it is not copied; a clone makes its own on first
// use.
LayoutElementDependCamera::LayoutElementDependCamera(const LayoutElementDependCamera& other)
    : CloneableComponent(other), MinSize(other.MinSize), MaxSize(other.MaxSize) {}
LayoutElementDependCamera::~LayoutElementDependCamera() = default;

void LayoutElementDependCamera::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    // The camera model is optional, and Update checks the pointer before using it.
    in.IfBound(jGameCameraModel);
}

ComponentCache& LayoutElementDependCamera::Cache() {
    if (!m_cache) {
        m_cache = std::make_unique<ComponentCache>(this);
    }
    return *m_cache;
}

void LayoutElementDependCamera::Update() {
    if (jGameCameraModel == nullptr || !GetGameObject().ActiveInHierarchy()) {
        return;
    }
    ui::LayoutElement* element = Cache().GetCacheComponent<ui::LayoutElement>();
    if (element == nullptr) {
        return;
    }
    // With widths from 100 to 200, a zoom of 0.25 gives 125. The clamp keeps the result between
    // the two sizes when the zoom percent leaves 0 to 1.
    const float t = std::clamp(jGameCameraModel->CurrentZoomPercent(), 0.0f, 1.0f);
    element->SetPreferredWidth(MinSize.x + (MaxSize.x - MinSize.x) * t);
    element->SetPreferredHeight(MinSize.y + (MaxSize.y - MinSize.y) * t);
}

ScrollBarStartAligment::ScrollBarStartAligment() = default;
ScrollBarStartAligment::ScrollBarStartAligment(const ScrollBarStartAligment& other)
    : CloneableComponent(other),
      HorizontalNormalizedPosition(other.HorizontalNormalizedPosition),
      VerticalNormalizedPosition(other.VerticalNormalizedPosition),
      IsNeedToWaitPanelShowAnimation(other.IsNeedToWaitPanelShowAnimation) {}
ScrollBarStartAligment::~ScrollBarStartAligment() = default;

void ScrollBarStartAligment::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jSignalOnShownPanel);
}

ComponentCache& ScrollBarStartAligment::Cache() {
    if (!m_cache) {
        m_cache = std::make_unique<ComponentCache>(this);
    }
    return *m_cache;
}

void ScrollBarStartAligment::OnEnable() {
    if (!IsNeedToWaitPanelShowAnimation) {
        AlignNextFrame();
        return;
    }
    if (jSignalOnShownPanel != nullptr) {
        // Listens for a single showing of whichever panel comes next; the panel passed in is not
        // examined.
        m_shown = jSignalOnShownPanel->AddOnce([this](UIPanelView*) { AlignNextFrame(); });
    }
}

void ScrollBarStartAligment::OnDisable() {
    // Disconnecting first means a panel shown after the switch-off no longer starts a routine.
    m_shown.Disconnect();
    Align();
}

void ScrollBarStartAligment::AlignNextFrame() {
    // The component is passed as a parameter and not captured: a coroutine keeps copies of its
    // parameters, while captures live in the lambda object, a temporary that is gone when the
    // routine resumes after the frame.
    StartRoutine([](ScrollBarStartAligment* self) -> engine::Routine {
        co_await engine::NextFrame{};
        self->Align();
    }(this));
}

void ScrollBarStartAligment::Align() {
    ui::ScrollRect* scroll = Cache().GetCacheComponent<ui::ScrollRect>();
    if (scroll == nullptr) {
        return;
    }
    if (scroll->Horizontal()) {
        scroll->SetHorizontalNormalizedPosition(HorizontalNormalizedPosition);
    }
    if (scroll->Vertical()) {
        scroll->SetVerticalNormalizedPosition(VerticalNormalizedPosition);
    }
}

}  // namespace fd
