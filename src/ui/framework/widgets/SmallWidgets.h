#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/Vector2.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"
#include "ui/framework/widgets/ProgressBars.h"

namespace fd::engine {
class GameObject;
}
namespace fd::ioc {
class Injector;
}
namespace fd::ui {
class Button;
class Image;
class Label;
class RectTransform;
class RichTextLabel;
class ScrollRect;
class Slider;
}  // namespace fd::ui

namespace fd {

class ComponentCache;
class IGameCameraModel;
class QuestCustomIcons;
class RewardsContainer;
class SignalOnShownPanel;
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

// A label that rides on the end of a filled image: each frame in which the image's fill amount f
// changed (from its creation to its destruction, active or not), the label's object is shown
// exactly when w = image width x f reaches _minimalTextWidth, and then placed at x = w (its width
// set to w with _fillImageText). Without its image or label it does nothing.
class FillImageText final : public engine::CloneableComponent<FillImageText> {
public:
    FillImageText() = default;
    FillImageText(const FillImageText& other)
        : CloneableComponent(other),
          _targetText(other._targetText),
          _targetFillImage(other._targetFillImage),
          _minimalTextWidth(other._minimalTextWidth),
          _fillImageText(other._fillImageText) {}
    FillImageText& operator=(const FillImageText&) = delete;

    engine::ObjectRef<ui::RichTextLabel> _targetText;
    engine::ObjectRef<ui::Image> _targetFillImage;
    float _minimalTextWidth = 0.0f;
    bool _fillImageText = false;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    void OnFillChanged(float fill);

    engine::ObjectRef<ui::RectTransform> _imageRectTransform;
    engine::ObjectRef<ui::RectTransform> _textRectTransform;
    signals::ScopedConnection _subscription;
    std::optional<float> m_observedFill;
};

// A sliding on/off switch over a horizontal scroll view: once the scroll stops between its ends
// it is pushed to the nearer end, and the background's sprite and the signal follow the side it
// rests on (left on, right off).
class SettingsCheckmarkView final : public engine::CloneableComponent<SettingsCheckmarkView> {
public:
    class CheckmarkStateChangedSignal : public signals::Signal<SettingsCheckmarkView*, bool> {};

    SettingsCheckmarkView() = default;
    SettingsCheckmarkView(const SettingsCheckmarkView& other)
        : CloneableComponent(other),
          CheckedImage(other.CheckedImage),
          UncheckedImage(other.UncheckedImage),
          Background(other.Background),
          CheckmarkScroll(other.CheckmarkScroll),
          AutoScrollVelocity(other.AutoScrollVelocity) {}
    SettingsCheckmarkView& operator=(const SettingsCheckmarkView&) = delete;

    // Shows the state without raising the signal.
    void SetCheckmark(bool isOn);
    // The scroll's value-changed step (its listener while switched on).
    void CheckedMarkMoved(engine::Vector2 position);
    bool IsCheckmarkStopped(float position) const;

    // Created with the component; not copied to clones.
    CheckmarkStateChangedSignal OnCheckmarkStateChangedSignal;
    std::optional<ui::Sprite> CheckedImage;
    std::optional<ui::Sprite> UncheckedImage;
    engine::ObjectRef<ui::Image> Background;
    engine::ObjectRef<ui::ScrollRect> CheckmarkScroll;
    float AutoScrollVelocity = 1000.0f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnCloned(const engine::CloneMap& clones) override;

private:
    bool Shows(const std::optional<ui::Sprite>& sprite) const;

    float _lastPosition = 0.0f;
    signals::ScopedConnection m_valueChanged;
};

// Holds a quest's icon: a plain sprite in its image, or a copy of an icon template under its
// icon root (at most one, the previous one destroyed first). The icon provider chooses.
class QuestImageIcon final : public engine::CloneableComponent<QuestImageIcon> {
public:
    QuestImageIcon() = default;
    QuestImageIcon(const QuestImageIcon& other)
        : CloneableComponent(other),
          _image(other._image),
          _iconRoot(other._iconRoot),
          _rewardsContainer(other._rewardsContainer),
          _questIcons(other._questIcons) {}
    QuestImageIcon& operator=(const QuestImageIcon&) = delete;

    void Set(std::optional<ui::Sprite> sprite);
    void SetIconTemplate(const engine::GameObject& iconTemplate);
    // The material by name (empty for the default one).
    void SetCustomMaterial(std::string material);
    void ClearIcon();

    const RewardsContainer* GetRewardsContainer() const { return _rewardsContainer; }
    const QuestCustomIcons* QuestIcons() const { return _questIcons; }
    engine::GameObject* SpawnedIcon() const { return _spawnedIcon.Get(); }

    engine::ObjectRef<ui::Image> _image;
    engine::ObjectRef<ui::RectTransform> _iconRoot;
    // Not owned; set in the template.
    const RewardsContainer* _rewardsContainer = nullptr;
    const QuestCustomIcons* _questIcons = nullptr;

protected:
    void OnCloned(const engine::CloneMap& clones) override;

private:
    engine::ObjectRef<engine::GameObject> _spawnedIcon;
};

// Sizes the layout element of its own object by the camera's zoom: each frame, with t the zoom
// percent limited to [0, 1], the preferred size is MinSize + (MaxSize - MinSize) x t. Without the
// camera model (a scene without a city camera) it leaves the size as it is.
class LayoutElementDependCamera final
    : public engine::CloneableComponent<LayoutElementDependCamera, ioc::View> {
public:
    LayoutElementDependCamera();
    LayoutElementDependCamera(const LayoutElementDependCamera& other);
    LayoutElementDependCamera& operator=(const LayoutElementDependCamera&) = delete;
    ~LayoutElementDependCamera() override;

    void Inject(ioc::Injector& in) override;

    engine::Vector2 MinSize;
    engine::Vector2 MaxSize;

    IGameCameraModel* jGameCameraModel = nullptr;

protected:
    void Update() override;

private:
    ComponentCache& Cache();

    std::unique_ptr<ComponentCache> m_cache;
};

// Puts the scroll view of its own object at its start positions: one frame after it is switched
// on, or, with IsNeedToWaitPanelShowAnimation, one frame after the next panel has shown; and at
// once when switched off. Only the axes the scroll view scrolls are set.
class ScrollBarStartAligment final : public engine::CloneableComponent<ScrollBarStartAligment, ioc::View> {
public:
    ScrollBarStartAligment();
    ScrollBarStartAligment(const ScrollBarStartAligment& other);
    ScrollBarStartAligment& operator=(const ScrollBarStartAligment&) = delete;
    ~ScrollBarStartAligment() override;

    void Inject(ioc::Injector& in) override;

    float HorizontalNormalizedPosition = 0.0f;
    float VerticalNormalizedPosition = 1.0f;
    bool IsNeedToWaitPanelShowAnimation = false;

    SignalOnShownPanel* jSignalOnShownPanel = nullptr;

    void Align();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    ComponentCache& Cache();
    void AlignNextFrame();

    std::unique_ptr<ComponentCache> m_cache;
    signals::ScopedConnection m_shown;
};

}  // namespace fd
