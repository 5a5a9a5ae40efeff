#pragma once

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/signals/Signal.h"
#include "ui/framework/widgets/ProgressBars.h"

namespace fd::ui {
class Button;
class Image;
class Label;
class Slider;
}  // namespace fd::ui

namespace fd {

class UIPanelView;

// Each frame, the image of its own object takes the sprite of the entry that holds the slider's
// percent (only when the percent changed). Does nothing in a frame without its slider or image.
class SliderChangePercentageGraphics final
    : public engine::CloneableComponent<SliderChangePercentageGraphics> {
public:
    SliderChangePercentageGraphics() = default;
    SliderChangePercentageGraphics(const SliderChangePercentageGraphics& other)
        : CloneableComponent(other), SliderFills(other.SliderFills), Slider(other.Slider) {}

    std::vector<SliderFill> SliderFills;
    engine::ObjectRef<ui::Slider> Slider;

protected:
    void OnEnable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<ui::Image> _cachedImage;
    int _cachedPercentageSliderValue = -1;
};

// Each frame, shows the slider's place as a count between MinCount and MaxCount (rounded half to
// even) and as a percent ("{0}%"), each label only when its number changed.
class SliderChangeValue final : public engine::CloneableComponent<SliderChangeValue> {
public:
    SliderChangeValue() = default;
    SliderChangeValue(const SliderChangeValue& other)
        : CloneableComponent(other),
          Slider(other.Slider),
          UnitsTextField(other.UnitsTextField),
          MaxCount(other.MaxCount),
          MinCount(other.MinCount),
          PercentsTextField(other.PercentsTextField) {}

    engine::ObjectRef<ui::Slider> Slider;
    engine::ObjectRef<ui::Label> UnitsTextField;
    int MaxCount = 0;
    int MinCount = 0;
    engine::ObjectRef<ui::Label> PercentsTextField;

protected:
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    int _cachedPercentageSliderValue = -1;
    int _cachedUnitsSliderValue = -1;
};

// A loading icon that turns RotationSpeed degrees a frame about its forward axis while shown.
class LoadingIconView final : public engine::CloneableComponent<LoadingIconView> {
public:
    LoadingIconView() = default;
    LoadingIconView(const LoadingIconView& other)
        : CloneableComponent(other), RotationSpeed(other.RotationSpeed) {}

    void Show();
    void Hide();

    float RotationSpeed = 5.0f;

protected:
    void Update() override;
};

// A background whose click hides its panel.
class ClickableRadialBackground final : public engine::CloneableComponent<ClickableRadialBackground> {
public:
    ClickableRadialBackground() = default;
    ClickableRadialBackground(const ClickableRadialBackground& other)
        : CloneableComponent(other), _button(other._button), _panel(other._panel) {}

    engine::ObjectRef<ui::Button> _button;
    engine::ObjectRef<UIPanelView> _panel;

protected:
    void Awake() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    signals::ScopedConnection m_click;
};

}  // namespace fd
