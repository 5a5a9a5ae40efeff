#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Object.h"
#include "platform/engine/Routine.h"
#include "platform/signals/Signal.h"
#include "platform/tasks/Cancellation.h"
#include "platform/tween/Tween.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Sprite.h"

namespace fd::engine {
class GameObject;
}
namespace fd::tween {
class Tweener;
}
namespace fd::ui {
class Image;
class Label;
class Slider;
}  // namespace fd::ui

namespace fd {

class IFillStarController;
class ILevelStarsController;

// The bars that show a fraction (experience, food supply, construction, quest progress). All are
// scene components whose references are set by their templates; a missing optional label or
// sprite is skipped. Main thread only.

// A value bar that tells its listeners when the value it shows changes.
class ProgressBar : public engine::Component {
public:
    virtual float Value() const = 0;
    virtual void SetValue(float value) = 0;

    // Raised with the value shown.
    signals::Signal<float> ProgressChanged;
    void InvokeProgressChanged();

protected:
    ProgressBar() = default;
    // A copy starts without listeners.
    ProgressBar(const ProgressBar& other) : Component(other) {}
};

// Shows its value as the fill amount of an image. A change of 0.005 or less is not applied, so a
// value that jitters around the shown one neither redraws nor raises ProgressChanged. A fresh bar
// (value -1) applies the first value it gets, 0 included.
class FillImageProgressBar final : public engine::CloneableComponent<FillImageProgressBar, ProgressBar> {
public:
    static constexpr float ValueDelta = 0.005f;

    FillImageProgressBar() = default;
    FillImageProgressBar(const FillImageProgressBar& other)
        : CloneableComponent(other), _progressFillImage(other._progressFillImage) {}

    float Value() const override { return _progressValue; }
    // A value that is not a number is taken as 0.
    void SetValue(float value) override;

    engine::ObjectRef<ui::Image> _progressFillImage;
    float _progressValue = -1.0f;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// Resizes an image between an empty and a full width; a rise is stepped (0.005 each 0.01 s), a fall
// drawn at the routine's first step. With _swapSpritesOnChange the image takes the low, normal or
// high sprite by the value.
class ResizableProgressBar final : public engine::CloneableComponent<ResizableProgressBar, ProgressBar> {
public:
    static constexpr float STEP = 0.005f;
    static constexpr float SLEEP = 0.01f;

    ResizableProgressBar() = default;
    ResizableProgressBar(const ResizableProgressBar& other);

    float Value() const override { return _currentValue; }
    void SetValue(float value) override;

    void SetBar();
    void SwapSprites();
    // Steps towards the target, on an object active in the hierarchy only.
    void Play();
    void Stop();
    void UpdateProgressBar() { SetBar(); }
    // Moves from the value the drawn width shows to the value.
    void UpdateProgressBarAnimated();
    bool IsPlaying() const { return _isPlaying; }

    engine::ObjectRef<ui::Image> _image;
    float _fullWidth = 0.0f;
    float _emptyWidth = 0.0f;
    float _currentValue = 0.0f;
    float _lowValueIs = 0.33f;
    float _highValueIs = 0.66f;
    bool _swapSpritesOnChange = false;
    std::optional<ui::Sprite> _lowValueSprite;
    std::optional<ui::Sprite> _normalValueSprite;
    std::optional<ui::Sprite> _highValueSprite;
    bool _isPlaying = false;
    float _newValue = 0.0f;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void OnDisable() override;

private:
    engine::Routine StepToNewValue();

    engine::RoutineHandle m_routine;
};

// A sprite by percentage: an inclusive range of whole percents.
struct SliderFill {
    std::optional<ui::Sprite> Fill;
    int MinValueToShowInPercents = 0;
    int MaxValueToShowInPercents = 100;
};

// The sprites a bar shows by its fill.
struct ProgressBarStates {
    std::vector<SliderFill> _sliderFills;

    // The sprite of the first entry whose range holds the fill's percent, else the first entry's;
    // none for an empty list.
    std::optional<ui::Sprite> GetSprite(float fillAmount) const;
};

// The percent of a fraction: v × 100 truncated toward zero (0 for a value that is not a number).
int PercentOf(float value);
// The first entry whose range holds `percent`, or null.
const SliderFill* FindSliderFill(const std::vector<SliderFill>& fills, int percent);

// A fill rectangle stretched between its anchors and shortened by the unfilled part of the
// background's width. Fills at or below _minFillAmount are hidden, or kept at that length with
// _doNotHide. A change on a shown, active bar is stepped by 0.005 every 0.01 s (IsPlayAnimation);
// the first value after an empty bar is drawn at once.
class HorizontalProgressBar : public engine::CloneableComponent<HorizontalProgressBar> {
public:
    static constexpr float STEP = 0.005f;
    static constexpr float SLEEP = 0.01f;

    HorizontalProgressBar() = default;
    HorizontalProgressBar(const HorizontalProgressBar& other);

    virtual float FillAmount() const { return _fillAmount; }
    virtual void SetFillAmount(float value);
    virtual void SetImage();

    void Play();
    void Stop();
    // Draws `ratio` as it is (not clamped); a running routine goes on towards its target.
    void SetValueImmediate(float ratio);
    void SetTextValue(int actual, int total);
    bool IsPlaying() const { return _isPlaying; }

    engine::ObjectRef<ui::RectTransform> _background;
    engine::ObjectRef<ui::RectTransform> _fillImage;
    float _fillAmount = 0.0f;
    bool _doNotHide = false;
    float _minFillAmount = 0.03f;
    engine::ObjectRef<ui::Label> _textBar;
    bool _isPlaying = false;
    float _newValue = 0.0f;
    bool IsPlayAnimation = true;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void OnDisable() override;
    // The fill without the minimum length kept by _doNotHide.
    void SetPlainImage();

private:
    // Shows or hides the fill and draws it `amount` of the background's width long.
    void DrawFill(bool shown, float amount);

    engine::Routine StepToNewValue();

    engine::RoutineHandle m_routine;
};

// A horizontal bar that tweens up to a higher value over a second.
class AnimatedProgressBar final
    : public engine::CloneableComponent<AnimatedProgressBar, HorizontalProgressBar> {
public:
    AnimatedProgressBar() = default;
    AnimatedProgressBar(const AnimatedProgressBar& other)
        : CloneableComponent(other), m_tweener(other.m_tweener) {}
    ~AnimatedProgressBar() override;

    // A higher value is tweened to (through SetFillAmount) and `onComplete` called at the end; any
    // other value, or a bar without a tweener, is set at once and `onComplete` called.
    void FillAmountTo(float value, std::function<void()> onComplete = {});

    // The tweener its rises run on, given by its owner (a panel hands its own).
    void SetTweener(tween::Tweener* tweener) { m_tweener = tweener; }

private:
    tween::Tweener* m_tweener = nullptr;
    tween::Tween m_tween;
};

// A horizontal bar whose fill sprite follows the ratio; it always hides below its minimum.
class DynamicHorizontalProgressBar final
    : public engine::CloneableComponent<DynamicHorizontalProgressBar, HorizontalProgressBar> {
public:
    DynamicHorizontalProgressBar() = default;
    DynamicHorizontalProgressBar(const DynamicHorizontalProgressBar& other)
        : CloneableComponent(other), _barStates(other._barStates) {}

    void SetImage() override;

    std::optional<ProgressBarStates> _barStates;
};

// Puts the sprite of its states that matches its value on an image.
class SpriteChanger final : public engine::CloneableComponent<SpriteChanger> {
public:
    SpriteChanger() = default;
    SpriteChanger(const SpriteChanger& other)
        : CloneableComponent(other), _targetImage(other._targetImage), _barStates(other._barStates) {}

    float Value() const { return _value; }
    void SetValue(float value);

    engine::ObjectRef<ui::Image> _targetImage;
    std::optional<ProgressBarStates> _barStates;
    float _value = 0.0f;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// Each frame, the image takes the sprite of the entry that holds the bar's percent.
class FillImagePercentSprites final : public engine::CloneableComponent<FillImagePercentSprites> {
public:
    FillImagePercentSprites() = default;
    FillImagePercentSprites(const FillImagePercentSprites& other)
        : CloneableComponent(other),
          SliderFills(other.SliderFills),
          _image(other._image),
          _progressBar(other._progressBar) {}

    std::vector<SliderFill> SliderFills;
    engine::ObjectRef<ui::Image> _image;
    engine::ObjectRef<HorizontalProgressBar> _progressBar;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void Update() override;
};

// Each frame, the image of its own object takes the sprite of the entry that holds its value.
class ValueStageImage final : public engine::CloneableComponent<ValueStageImage> {
public:
    ValueStageImage() = default;
    ValueStageImage(const ValueStageImage& other)
        : CloneableComponent(other), SliderFills(other.SliderFills) {}

    float Value() const { return _value; }
    void SetValue(float value) { _value = value; }

    std::optional<std::vector<SliderFill>> SliderFills;
    float _value = 0.0f;

protected:
    void OnEnable() override;
    void Update() override;

private:
    engine::ObjectRef<ui::Image> m_cachedImage;
};

// An icon that follows a bar's value through ranges of values.
class ProgressBarIcon final : public engine::CloneableComponent<ProgressBarIcon> {
public:
    class ProgressIconSettings {
    public:
        ProgressIconSettings() = default;
        ProgressIconSettings(float from, float to, std::optional<ui::Sprite> sprite)
            : _fromValue(from), _toValue(to), _iconSprite(std::move(sprite)) {}

        float FromValue() const { return _fromValue; }
        void FromValue(float value) { _fromValue = value; }
        float ToValue() const { return _toValue; }
        void ToValue(float value) { _toValue = value; }
        const std::optional<ui::Sprite>& IconSprite() const { return _iconSprite; }

    private:
        float _fromValue = 0.0f;
        float _toValue = 0.0f;
        std::optional<ui::Sprite> _iconSprite;
    };

    ProgressBarIcon() = default;
    ProgressBarIcon(const ProgressBarIcon& other);

    // The sprite of the first entry whose range holds the value; none (with a warning) without.
    std::optional<ui::Sprite> GetSettingsForValue(float progressValue) const;
    // Entry i runs from value i - 1 (0 for the first) to value i, limited to [0, 1].
    void SetNewIconSettings(const std::vector<float>& accumulativeValues);

    engine::ObjectRef<ProgressBar> _targetProgressBar;
    engine::ObjectRef<ui::Image> _targetIconImage;
    std::vector<ProgressIconSettings> _iconSettings;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnProgressChanged(float value);
    void UpdateIcon();

    signals::ScopedConnection m_subscription;
};

// Draws the normalised value of a segmented bar; the base draws nothing.
class ProgressBarProvider : public engine::CloneableComponent<ProgressBarProvider> {
public:
    // Draws `value` limited to [0, 1].
    void SetValue(float value);

protected:
    virtual void SetValueInternal(float /*value*/) {}
};

// A segmented bar's drawer over an image's fill amount.
class ImageProgressBarProvider final
    : public engine::CloneableComponent<ImageProgressBarProvider, ProgressBarProvider> {
public:
    ImageProgressBarProvider() = default;
    ImageProgressBarProvider(const ImageProgressBarProvider& other)
        : CloneableComponent(other), _image(other._image) {}

    engine::ObjectRef<ui::Image> _image;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void SetValueInternal(float value) override;
};

// A segmented bar's drawer over a slider's value.
class SliderProgressBarProvider final
    : public engine::CloneableComponent<SliderProgressBarProvider, ProgressBarProvider> {
public:
    SliderProgressBarProvider() = default;
    SliderProgressBarProvider(const SliderProgressBarProvider& other)
        : CloneableComponent(other), _slider(other._slider) {}

    engine::ObjectRef<ui::Slider> _slider;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void SetValueInternal(float value) override;
};

// A segmented bar's drawer over a row of stars: n stars shown (_maxValue when it is 1 or more,
// else all), a = n x value; the stars below the whole part of a full, the next one filled to the
// fraction, the rest empty.
class FillStarProgressBarProvider final
    : public engine::CloneableComponent<FillStarProgressBarProvider, ProgressBarProvider> {
public:
    FillStarProgressBarProvider() = default;
    FillStarProgressBarProvider(const FillStarProgressBarProvider& other)
        : CloneableComponent(other), _fillStars(other._fillStars), _maxValue(other._maxValue) {}

    // The smaller of `maxLevel` and the number of stars.
    void SetMaxValue(int maxLevel);

    std::vector<engine::ObjectRef<IFillStarController>> _fillStars;
    int _maxValue = -1;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
    void SetValueInternal(float value) override;
};

// The bar of a building's state label: a main fill, a secondary fill with its signed amount
// ("+{0}" above 0, "{0}" below, empty at 0), the workers image, the "actual/total" label and,
// when it has one, a row of level stars.
class ProgressBarWithSecondaryValue final : public engine::CloneableComponent<ProgressBarWithSecondaryValue> {
public:
    ProgressBarWithSecondaryValue() = default;
    ProgressBarWithSecondaryValue(const ProgressBarWithSecondaryValue& other)
        : CloneableComponent(other),
          _imageMain(other._imageMain),
          _imageSecondary(other._imageSecondary),
          _imageWorkers(other._imageWorkers),
          _textValue(other._textValue),
          _textTotal(other._textTotal),
          _levelStarsController(other._levelStarsController) {}

    // Removes the stars of the row.
    void Init();
    void SetMainRatio(float value);
    void SetValues(int actual, int total);
    void SetSecondaryValue(float value, int increase);
    void SetSecondaryVisible(bool visible);
    void SetWorkersVisible(bool visible);
    // The row anew with `level` stars, the last filled to `exp`.
    void ShowLevelStars(int level, float exp);

    engine::ObjectRef<ui::Image> _imageMain;
    engine::ObjectRef<ui::Image> _imageSecondary;
    engine::ObjectRef<ui::Image> _imageWorkers;
    engine::ObjectRef<ui::Label> _textValue;
    engine::ObjectRef<ui::Label> _textTotal;
    engine::ObjectRef<ILevelStarsController> _levelStarsController;

protected:
    void OnCloned(const engine::CloneMap& clones) override;
};

// The segmented bar: a range, markers along it each reported once when the fill reaches them, an
// awaitable animated fill and a counter label. Markers are made of any component; the typed front
// ProgressBarWithParts<T> hands them out as their T.
class ProgressBarWithPartsBase : public engine::Component {
public:
    struct ElementData {
        engine::ObjectRef<engine::Component> Element;
        float Value = 0.0f;
        bool Reached = false;
    };

    void Init(float min, float max);
    // Destroys the markers' objects and forgets them.
    void Clear();
    void SetCurrent(float value, bool silent);
    // Fills from the value set last to `value` (the whole bar in _animateDuration seconds), then
    // keeps `value`, also when cancelled. A lower value is drawn at once.
    engine::Routine SetCurrentAnimated(float value, tasks::CancellationToken cancellationToken = {});
    engine::Routine AnimateProgressBar(float currentValueInRange, float valueToAnimate,
                                       tasks::CancellationToken cancellationToken);
    void UpdateText(float current);
    void InvokeReachedElements(float current);

    float Current() const { return _current; }
    const std::vector<ElementData>& ElementsData() const { return _elements; }

    engine::ObjectRef<ProgressBarProvider> _progressBar;
    engine::ObjectRef<ui::RectTransform> _elementsRoot;
    float _animateDuration = 1.0f;
    engine::AnimationCurve _animationCurve = engine::AnimationCurve::Linear();
    engine::ObjectRef<ui::Label> _counter;
    std::string _counterFormat = "{0}/{1}";
    float _min = 0.0f;
    float _max = 0.0f;
    float _range = 0.0f;
    float _current = 0.0f;

protected:
    ProgressBarWithPartsBase() = default;
    // A copy keeps the settings; markers and listeners are the original's.
    ProgressBarWithPartsBase(const ProgressBarWithPartsBase& other);
    void OnCloned(const engine::CloneMap& clones) override;

    // Makes a marker from `prefab` under the root at `value`; null when it cannot be made.
    engine::GameObject* AddElementObject(
        const engine::GameObject& prefab, float value,
        const std::function<engine::Component*(engine::GameObject&)>& element);
    virtual void RaiseElementReached(engine::Component* element) = 0;

    // The normalised place of `value`; 0 for an empty range.
    float Normalised(float value) const;

    std::vector<ElementData> _elements;
};

template <typename T>
class ProgressBarWithParts
    : public engine::CloneableComponent<ProgressBarWithParts<T>, ProgressBarWithPartsBase> {
public:
    ProgressBarWithParts() = default;
    ProgressBarWithParts(const ProgressBarWithParts& other)
        : engine::CloneableComponent<ProgressBarWithParts<T>, ProgressBarWithPartsBase>(other) {}

    signals::Signal<T*> OnElementReached;

    std::vector<T*> Elements() const {
        std::vector<T*> elements;
        for (const auto& data : this->_elements) {
            elements.push_back(static_cast<T*>(data.Element.Get()));
        }
        return elements;
    }

    // The marker's T, or null when the template lacks one (nothing is added then).
    T* Add(const engine::GameObject& prefab, float value) {
        engine::GameObject* made = this->AddElementObject(prefab, value, [](engine::GameObject& object) {
            return static_cast<engine::Component*>(FindElementOf(object));
        });
        return made != nullptr ? FindElementOf(*made) : nullptr;
    }

protected:
    void RaiseElementReached(engine::Component* element) override {
        OnElementReached.Dispatch(static_cast<T*>(element));
    }

private:
    static T* FindElementOf(engine::GameObject& object);
};

// The segmented bar of the level quests tab: its markers are plain rectangles.
class DefaultProgressBarWithParts final
    : public engine::CloneableComponent<DefaultProgressBarWithParts,
                                        ProgressBarWithParts<ui::RectTransform>> {
public:
    DefaultProgressBarWithParts() = default;
    DefaultProgressBarWithParts(const DefaultProgressBarWithParts& other) : CloneableComponent(other) {}
};

template <typename T>
T* ProgressBarWithParts<T>::FindElementOf(engine::GameObject& object) {
    for (const std::unique_ptr<engine::Component>& component : engine::detail::ComponentsOf(object)) {
        if (T* match = component->template As<T>()) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace fd
