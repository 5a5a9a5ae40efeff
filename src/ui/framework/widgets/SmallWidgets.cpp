#include "ui/framework/widgets/SmallWidgets.h"

#include <cmath>
#include <string>

#include "platform/engine/GameObject.h"
#include "platform/engine/Quaternion.h"
#include "platform/engine/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/Slider.h"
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
    transform.SetLocalRotation(transform.LocalRotation() *
                               engine::Quaternion::Euler(0.0f, 0.0f, RotationSpeed));
}

void ClickableRadialBackground::Awake() {
    if (ui::Button* button = _button.Get()) {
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

}  // namespace fd
