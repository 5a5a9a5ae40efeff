/*
 * Draws progress values as fills, widths, sprites, stars and texts, and moves some of them
 * gradually. The width-based bars step towards a target in a routine, which is replaced when a new
 * target arrives and forgotten when the object is disabled. Sprite choosers turn a fraction into
 * whole percent and look up the first matching range, either when a value is set or by polling
 * each frame. The bar with markers maps its own range to 0..1, passes the result to a provider
 * that clamps it, and reports each marker once when the value reaches it.
 */
#include "ui/framework/widgets/ProgressBars.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "contracts/ui/panels/ILevelStars.h"
#include "core/localization/LocalizationKeyConstants.h"
#include "core/logging/Logging.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"

namespace fd {

namespace {

// A float as the counters show it: the shortest text that reads back the same ("5", "2.5").
std::string BarNumberText(float value) {
    char text[32];
    const std::to_chars_result written = std::to_chars(text, text + sizeof(text), value);
    // std::to_chars writes no terminating zero, so the text is cut at the end it reports.
    return std::string(text, written.ptr);
}

// Stops the stepping routine a bar runs, if any.
void StopBarRoutine(engine::Component& bar, engine::RoutineHandle& routine, bool& isPlaying) {
    if (routine.IsRunning()) {
        bar.StopRoutine(routine);
    }
    // Reset even if nothing was running, so the handle and flag agree afterwards.
    routine = {};
    isPlaying = false;
}

// Starts a bar's stepping routine in place of the running one; on an object that is not active in
// the hierarchy nothing starts (the target waits).
void RestartBarRoutine(engine::Component& bar, engine::RoutineHandle& routine, bool& isPlaying,
                       engine::Routine (*step)(engine::Component&)) {
    // The old routine goes first, otherwise two of them would step the same bar towards different
    // targets. isPlaying is set again by the new routine itself.
    StopBarRoutine(bar, routine, isPlaying);
    if (bar.HasGameObject() && bar.GetGameObject().ActiveInHierarchy()) {
        routine = bar.StartRoutine(step(bar));
    }
}

}  // namespace

void ProgressBar::InvokeProgressChanged() {
    if (ProgressChanged.ListenerCount() > 0) {
        ProgressChanged.Dispatch(Value());
    }
}

// --- FillImageProgressBar ---

void FillImageProgressBar::SetValue(float value) {
    // A stored NaN would make the comparison below false for every later value, so it counts as 0.
    if (std::isnan(value)) {
        value = 0.0f;
    }
    // Compares with the last accepted value, not the last one offered, so many tiny steps still
    // show once together they exceed ValueDelta.
    if (std::fabs(value - _progressValue) <= ValueDelta) {
        return;
    }
    // Stored before the signal goes out, so listeners that read the value see the new one.
    _progressValue = value;
    if (ui::Image* image = _progressFillImage.Get()) {
        image->SetFillAmount(value);
    }
    InvokeProgressChanged();
}

void FillImageProgressBar::OnCloned(const engine::CloneMap& clones) {
    _progressFillImage = clones.Remap(_progressFillImage);
}

// --- ResizableProgressBar ---

ResizableProgressBar::ResizableProgressBar(const ResizableProgressBar& other)
    : CloneableComponent(other),
      _image(other._image),
      _fullWidth(other._fullWidth),
      _emptyWidth(other._emptyWidth),
      _currentValue(other._currentValue),
      _lowValueIs(other._lowValueIs),
      _highValueIs(other._highValueIs),
      _swapSpritesOnChange(other._swapSpritesOnChange),
      _lowValueSprite(other._lowValueSprite),
      _normalValueSprite(other._normalValueSprite),
      _highValueSprite(other._highValueSprite) {}

void ResizableProgressBar::OnCloned(const engine::CloneMap& clones) {
    _image = clones.Remap(_image);
}

void ResizableProgressBar::OnDisable() {
    // The routine ends with the object's activity.
    _isPlaying = false;
    m_routine = {};
}

void ResizableProgressBar::SetValue(float value) {
    if (_image.Get() == nullptr) {
        Logging::LogError(LoggingChannel::Debug, "_image == null", this);
    }
    // A bar that stands at 0 takes its first value directly; from any other value it steps there
    // in the routine.
    if (_currentValue != 0.0f) {
        _newValue = value;
        Play();
        return;
    }
    _currentValue = value;
    SetBar();
}

void ResizableProgressBar::SetBar() {
    if (ui::Image* image = _image.Get()) {
        if (auto* rect = image->GetGameObject().GetComponent<ui::RectTransform>()) {
            // Only the drawn width is limited, _currentValue keeps what it was given. With an
            // empty width of 20 and a full width of 220, a value of 0.25 draws 70 and a value of
            // 1.5 draws 220.
            const float shown = std::clamp(_currentValue, 0.0f, 1.0f);
            rect->SetSizeDelta({_emptyWidth + shown * (_fullWidth - _emptyWidth), rect->SizeDelta().y});
        }
    }
    if (_swapSpritesOnChange) {
        SwapSprites();
    }
}

void ResizableProgressBar::SwapSprites() {
    ui::Image* image = _image.Get();
    if (image == nullptr) {
        return;
    }
    // Both limits belong to the outer ranges. The last test excludes them, so a low value without
    // a low sprite leaves the image as it is instead of showing the normal sprite.
    if (_currentValue <= _lowValueIs && _lowValueSprite) {
        image->SetSprite(_lowValueSprite);
    } else if (_currentValue >= _highValueIs && _highValueSprite) {
        image->SetSprite(_highValueSprite);
    } else if (_lowValueIs < _currentValue && _currentValue < _highValueIs && _normalValueSprite) {
        image->SetSprite(_normalValueSprite);
    }
}

void ResizableProgressBar::Play() {
    // The lambda captures nothing because it is passed as a plain function pointer. The cast holds
    // since the component handed over is this bar.
    RestartBarRoutine(*this, m_routine, _isPlaying, [](engine::Component& bar) {
        return static_cast<ResizableProgressBar&>(bar).StepToNewValue();
    });
}

void ResizableProgressBar::Stop() {
    StopBarRoutine(*this, m_routine, _isPlaying);
}

void ResizableProgressBar::UpdateProgressBarAnimated() {
    // Replays the way to the current value from what is on screen: the value becomes the target,
    // and the start is worked back from the drawn width.
    _newValue = _currentValue;
    const float span = _fullWidth - _emptyWidth;
    float drawn = 0.0f;
    if (ui::Image* image = _image.Get()) {
        if (auto* rect = image->GetGameObject().GetComponent<ui::RectTransform>()) {
            drawn = rect->SizeDelta().x;
        }
    }
    // Equal widths draw nothing but the empty bar.
    _currentValue = span != 0.0f ? (drawn - _emptyWidth) / span : 0.0f;
    Play();
}

engine::Routine ResizableProgressBar::StepToNewValue() {
    _isPlaying = true;
    // The direction is fixed at the start, which suffices because a new target restarts the
    // routine. A rise goes in steps, a fall in a single jump.
    const bool increasing = _currentValue < _newValue;
    while (true) {
        // Exact comparison works because both branches below end by assigning _newValue itself.
        // The signal is raised once, on arrival, and also when there was nothing to move.
        if (_currentValue == _newValue) {
            InvokeProgressChanged();
            break;
        }
        if (increasing) {
            _currentValue = std::min(_currentValue + STEP, _newValue);
        } else {
            _currentValue = _newValue;
        }
        SetBar();
        co_await engine::WaitForSeconds(SLEEP);
    }
    _isPlaying = false;
}

// --- States ---

int PercentOf(float value) {
    // Converting NaN to int is undefined, and the clamp below would let it through.
    if (std::isnan(value)) {
        return 0;
    }
    // Cuts off instead of rounding, so 0.999 is still 99 percent and 100 is shown only for a full
    // bar.
    const double percent = std::trunc(static_cast<double>(value) * 100.0);
    // Keeps huge values within the range of int before the cast.
    return static_cast<int>(std::clamp(percent, -1.0e9, 1.0e9));
}

const SliderFill* FindSliderFill(const std::vector<SliderFill>& fills, int percent) {
    for (const SliderFill& fill : fills) {
        // Both ends are inclusive and the first match wins: with ranges 0 to 50 and 50 to 100, a
        // value of 50 takes the first. A value in a gap finds nothing.
        if (fill.MinValueToShowInPercents <= percent && percent <= fill.MaxValueToShowInPercents) {
            return &fill;
        }
    }
    return nullptr;
}

std::optional<ui::Sprite> ProgressBarStates::GetSprite(float fillAmount) const {
    if (_sliderFills.empty()) {
        return std::nullopt;
    }
    const SliderFill* fill = FindSliderFill(_sliderFills, PercentOf(fillAmount));
    // A percentage outside the ranges falls back to the first entry, so only an empty list yields
    // no sprite.
    return fill != nullptr ? fill->Fill : _sliderFills.front().Fill;
}

// --- HorizontalProgressBar ---

HorizontalProgressBar::HorizontalProgressBar(const HorizontalProgressBar& other)
    : CloneableComponent(other),
      _background(other._background),
      _fillImage(other._fillImage),
      _fillAmount(other._fillAmount),
      _doNotHide(other._doNotHide),
      _minFillAmount(other._minFillAmount),
      _textBar(other._textBar),
      IsPlayAnimation(other.IsPlayAnimation) {}

void HorizontalProgressBar::OnCloned(const engine::CloneMap& clones) {
    _background = clones.Remap(_background);
    _fillImage = clones.Remap(_fillImage);
    _textBar = clones.Remap(_textBar);
}

void HorizontalProgressBar::OnDisable() {
    // The handle is dropped without a stop, as the routine ends with the object's activity;
    // _fillAmount stays at the step it had reached.
    _isPlaying = false;
    m_routine = {};
}

void HorizontalProgressBar::SetFillAmount(float value) {
    // NaN needs its own test because std::clamp returns it unchanged.
    const float v = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    // Stepping needs a bar that already shows something and is active in the hierarchy; otherwise
    // the value is drawn at once.
    if (_fillAmount != 0.0f && HasGameObject() && GetGameObject().ActiveInHierarchy()) {
        _newValue = v;
        if (IsPlayAnimation) {
            Play();
        } else {
            // _newValue already holds the same value, so a routine that is still running finds
            // both equal and ends.
            _fillAmount = v;
            SetImage();
        }
        return;
    }
    // A routine left running would go on towards its old target and overwrite this value.
    Stop();
    _fillAmount = v;
    SetImage();
}

void HorizontalProgressBar::DrawFill(bool shown, float amount) {
    ui::RectTransform* fill = _fillImage.Get();
    if (fill == nullptr) {
        return;
    }
    const float background = _background.Get() != nullptr ? _background->Width() : 0.0f;
    // The width the fill has when stretched between its anchors, as a share of the background.
    const float width = background * (fill->AnchorMax().x - fill->AnchorMin().x);
    fill->GetGameObject().SetActive(shown);
    // The size delta is what is added to the stretched width: at a width of 200 and an amount of
    // 0.25 it is -150, which leaves 50 visible.
    fill->SetSizeDelta({(amount - 1.0f) * width, 0.0f});
}

void HorizontalProgressBar::SetPlainImage() {
    // An amount equal to the minimum already hides the fill.
    DrawFill(_fillAmount > _minFillAmount, _fillAmount);
}

void HorizontalProgressBar::SetImage() {
    if (_doNotHide) {
        // The fill stays visible and never gets narrower than the minimum: with a minimum of 0.05,
        // an amount of 0.02 is drawn as 0.05, where the plain way would hide it.
        DrawFill(true, std::max(_minFillAmount, _fillAmount));
    } else {
        SetPlainImage();
    }
}

void HorizontalProgressBar::Play() {
    RestartBarRoutine(*this, m_routine, _isPlaying, [](engine::Component& bar) {
        return static_cast<HorizontalProgressBar&>(bar).StepToNewValue();
    });
}

void HorizontalProgressBar::Stop() {
    StopBarRoutine(*this, m_routine, _isPlaying);
}

void HorizontalProgressBar::SetValueImmediate(float ratio) {
    // Taken as given and drawn without stepping; the limit to 0..1 is applied in SetFillAmount, so
    // callers pass a ratio within it.
    _fillAmount = ratio;
    SetImage();
}

void HorizontalProgressBar::SetTextValue(int actual, int total) {
    if (ui::Label* text = _textBar.Get()) {
        text->SetText(std::to_string(actual) + "/" + std::to_string(total));
    }
}

engine::Routine HorizontalProgressBar::StepToNewValue() {
    _isPlaying = true;
    // Unlike the resizable bar, this one steps downwards too.
    const bool increasing = _fillAmount < _newValue;
    while (_fillAmount != _newValue) {
        if (increasing) {
            _fillAmount += STEP;
            // Stopping exactly on the target matters: the loop ends on equality, and a step past
            // it would never meet the value.
            if (_fillAmount > _newValue) {
                _fillAmount = _newValue;
            }
        } else {
            _fillAmount -= STEP;
            if (_fillAmount < _newValue) {
                _fillAmount = _newValue;
            }
        }
        SetImage();
        co_await engine::WaitForSeconds(SLEEP);
    }
    _isPlaying = false;
}

AnimatedProgressBar::~AnimatedProgressBar() {
    // The tween's functions capture this, so it must not outlive the bar.
    m_tween.Kill(false);
}

void AnimatedProgressBar::FillAmountTo(float value, std::function<void()> onComplete) {
    // Ends the previous tween first, so two of them never set the same fill amount.
    m_tween.Kill(false);
    // Only a rise is tweened, and only with a tweener at hand. In the other cases the value goes
    // straight to SetFillAmount and onComplete runs before this method returns, so callers must be
    // ready for an immediate callback.
    if (value > FillAmount() && m_tweener != nullptr) {
        m_tween = m_tweener->To([this] { return FillAmount(); }, [this](const float& v) { SetFillAmount(v); },
                                value, 1.0);
        m_tween.SetLink(GetGameObject());
        if (onComplete) {
            m_tween.OnComplete(std::move(onComplete));
        }
        return;
    }
    SetFillAmount(value);
    if (onComplete) {
        onComplete();
    }
}

void DynamicHorizontalProgressBar::SetImage() {
    // Draws the plain way, so _doNotHide has no effect on this bar; the sprite is then chosen by
    // the same fill amount.
    SetPlainImage();
    if (!_barStates) {
        return;
    }
    if (ui::RectTransform* fill = _fillImage.Get()) {
        if (auto* image = fill->GetGameObject().GetComponent<ui::Image>()) {
            if (std::optional<ui::Sprite> sprite = _barStates->GetSprite(_fillAmount)) {
                image->SetSprite(std::move(sprite));
            }
        }
    }
}

// --- Sprite choosers ---

void SpriteChanger::SetValue(float value) {
    // The value is kept even when there are no states or no image to show it.
    _value = std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f);
    if (!_barStates) {
        return;
    }
    if (ui::Image* image = _targetImage.Get()) {
        if (std::optional<ui::Sprite> sprite = _barStates->GetSprite(_value)) {
            image->SetSprite(std::move(sprite));
        }
    }
}

void SpriteChanger::OnCloned(const engine::CloneMap& clones) {
    _targetImage = clones.Remap(_targetImage);
}

void FillImagePercentSprites::OnCloned(const engine::CloneMap& clones) {
    _image = clones.Remap(_image);
    _progressBar = clones.Remap(_progressBar);
}

void FillImagePercentSprites::Update() {
    ui::Image* image = _image.Get();
    HorizontalProgressBar* bar = _progressBar.Get();
    if (image == nullptr || bar == nullptr) {
        return;
    }
    // Polled each frame. A percentage outside the ranges leaves the last sprite in place, without
    // the fallback that GetSprite has.
    if (const SliderFill* fill = FindSliderFill(SliderFills, PercentOf(bar->FillAmount()))) {
        image->SetSprite(fill->Fill);
    }
}

void ValueStageImage::OnEnable() {
    // Looked up once per enabling, so Update does not have to search for the component each frame.
    m_cachedImage = GetGameObject().GetComponent<ui::Image>();
}

void ValueStageImage::Update() {
    ui::Image* image = m_cachedImage.Get();
    if (!SliderFills || image == nullptr) {
        return;
    }
    if (const SliderFill* fill = FindSliderFill(*SliderFills, PercentOf(_value))) {
        image->SetSprite(fill->Fill);
    }
}

// --- ProgressBarIcon ---

ProgressBarIcon::ProgressBarIcon(const ProgressBarIcon& other)
    : CloneableComponent(other),
      _targetProgressBar(other._targetProgressBar),
      _targetIconImage(other._targetIconImage),
      _iconSettings(other._iconSettings) {}

void ProgressBarIcon::OnCloned(const engine::CloneMap& clones) {
    _targetProgressBar = clones.Remap(_targetProgressBar);
    _targetIconImage = clones.Remap(_targetIconImage);
}

void ProgressBarIcon::OnEnable() {
    // Dropping the old connection first keeps the icon from being subscribed twice.
    m_subscription.Disconnect();
    if (ProgressBar* bar = _targetProgressBar.Get()) {
        m_subscription = bar->ProgressChanged.AddListener(this, &ProgressBarIcon::OnProgressChanged);
    }
    // Changes made while this was disabled were not heard, so the icon is brought up to date here.
    UpdateIcon();
}

void ProgressBarIcon::OnDisable() {
    m_subscription.Disconnect();
}

void ProgressBarIcon::OnProgressChanged(float /*value*/) {
    UpdateIcon();
}

void ProgressBarIcon::UpdateIcon() {
    ProgressBar* bar = _targetProgressBar.Get();
    ui::Image* icon = _targetIconImage.Get();
    if (bar == nullptr || icon == nullptr) {
        return;
    }
    // Without a matching range the image receives an empty optional in place of a sprite.
    icon->SetSprite(GetSettingsForValue(bar->Value()));
}

std::optional<ui::Sprite> ProgressBarIcon::GetSettingsForValue(float progressValue) const {
    for (const ProgressIconSettings& settings : _iconSettings) {
        // Both ends count and the first match wins, so a value shared by two neighbouring ranges
        // gets the icon of the earlier one.
        if (settings.FromValue() <= progressValue && progressValue <= settings.ToValue()) {
            return settings.IconSprite();
        }
    }
    engine::Log::Write(engine::LogType::Warning,
                       "ProgressIcon for value " + BarNumberText(progressValue) + " not found.", this);
    return std::nullopt;
}

void ProgressBarIcon::SetNewIconSettings(const std::vector<float>& accumulativeValues) {
    // Turns running upper limits into adjoining ranges: 0.3, 0.7 and 1.0 become 0 to 0.3, 0.3 to
    // 0.7 and 0.7 to 1.0. Settings beyond the shorter list keep their limits, and the icon itself
    // changes only with the next UpdateIcon.
    for (std::size_t i = 0; i < accumulativeValues.size() && i < _iconSettings.size(); ++i) {
        _iconSettings[i].FromValue(i == 0 ? 0.0f : accumulativeValues[i - 1]);
        _iconSettings[i].ToValue(std::clamp(accumulativeValues[i], 0.0f, 1.0f));
    }
}

// --- Segmented bar ---

void ProgressBarProvider::SetValue(float value) {
    // The common entry for all providers: SetValueInternal can count on a number from 0 to 1.
    SetValueInternal(std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f));
}

void ImageProgressBarProvider::OnCloned(const engine::CloneMap& clones) {
    _image = clones.Remap(_image);
}

void ImageProgressBarProvider::SetValueInternal(float value) {
    if (ui::Image* image = _image.Get()) {
        image->SetFillAmount(value);
    }
}

void SliderProgressBarProvider::OnCloned(const engine::CloneMap& clones) {
    _slider = clones.Remap(_slider);
}

void SliderProgressBarProvider::SetValueInternal(float value) {
    if (ui::Slider* slider = _slider.Get()) {
        slider->SetValue(value);
    }
}

void FillStarProgressBarProvider::SetMaxValue(int maxLevel) {
    // Never more than the stars that exist; a result below 1 makes SetValueInternal use all of
    // them.
    _maxValue = std::min(maxLevel, static_cast<int>(_fillStars.size()));
}

void FillStarProgressBarProvider::OnCloned(const engine::CloneMap& clones) {
    for (engine::ObjectRef<IFillStarController>& star : _fillStars) {
        star = clones.Remap(star);
    }
}

void FillStarProgressBarProvider::SetValueInternal(float value) {
    const int n = _maxValue >= 1 ? _maxValue : static_cast<int>(_fillStars.size());
    // Spreads the value over the stars in use: 5 stars at 0.5 give 2.5, so two are full, the third
    // is half filled and the rest are empty. At 1.0 whole equals n, and all stars in use are full.
    const float a = static_cast<float>(n) * value;
    const int whole = static_cast<int>(a);
    const float fraction = a - static_cast<float>(whole);
    for (std::size_t i = 0; i < _fillStars.size(); ++i) {
        IFillStarController* star = _fillStars[i].Get();
        if (star == nullptr) {
            continue;
        }
        const int index = static_cast<int>(i);
        // Stars beyond the number in use are switched off, not just emptied.
        star->SetStarActive(index < n);
        star->FillStar(index < whole ? 1.0f : index == whole ? fraction : 0.0f);
    }
}

void ProgressBarWithSecondaryValue::OnCloned(const engine::CloneMap& clones) {
    _imageMain = clones.Remap(_imageMain);
    _imageSecondary = clones.Remap(_imageSecondary);
    _imageWorkers = clones.Remap(_imageWorkers);
    _textValue = clones.Remap(_textValue);
    _textTotal = clones.Remap(_textTotal);
    _levelStarsController = clones.Remap(_levelStarsController);
}

void ProgressBarWithSecondaryValue::Init() {
    if (ILevelStarsController* stars = _levelStarsController.Get()) {
        stars->Clean();
    }
}

void ProgressBarWithSecondaryValue::SetMainRatio(float value) {
    if (ui::Image* image = _imageMain.Get()) {
        image->SetFillAmount(value);
    }
}

void ProgressBarWithSecondaryValue::SetValues(int actual, int total) {
    if (ui::Label* label = _textTotal.Get()) {
        label->SetText(std::to_string(actual) + "/" + std::to_string(total));
    }
}

void ProgressBarWithSecondaryValue::SetSecondaryValue(float value, int increase) {
    if (ui::Image* image = _imageSecondary.Get()) {
        image->SetFillAmount(value);
    }
    if (ui::Label* label = _textValue.Get()) {
        // value drives the fill and decides the sign, while increase is the number shown: 0.2 with
        // 15 gives "+15". A value of 0 clears the text whatever the increase, and a negative
        // increase brings its own minus.
        if (value == 0.0f) {
            label->SetText("");
        } else {
            label->SetText((value > 0.0f ? "+" : "") + std::to_string(increase));
        }
    }
}

void ProgressBarWithSecondaryValue::SetSecondaryVisible(bool visible) {
    // Disables the components and leaves their objects active.
    if (ui::Image* image = _imageSecondary.Get()) {
        image->SetEnabled(visible);
    }
    if (ui::Label* label = _textValue.Get()) {
        label->SetEnabled(visible);
    }
}

void ProgressBarWithSecondaryValue::SetWorkersVisible(bool visible) {
    if (ui::Image* image = _imageWorkers.Get()) {
        image->SetEnabled(visible);
    }
}

void ProgressBarWithSecondaryValue::ShowLevelStars(int level, float exp) {
    if (ILevelStarsController* stars = _levelStarsController.Get()) {
        stars->UpdateStars(level, exp);
    }
}

// The list of markers is left out: it refers to objects made for the source, and a clone that held
// them would destroy them in its own Clear.
ProgressBarWithPartsBase::ProgressBarWithPartsBase(const ProgressBarWithPartsBase& other)
    : Component(other),
      _progressBar(other._progressBar),
      _elementsRoot(other._elementsRoot),
      _animateDuration(other._animateDuration),
      _animationCurve(other._animationCurve),
      _counter(other._counter),
      _counterFormat(other._counterFormat),
      _min(other._min),
      _max(other._max),
      _range(other._range),
      _current(other._current) {}

void ProgressBarWithPartsBase::OnCloned(const engine::CloneMap& clones) {
    _progressBar = clones.Remap(_progressBar);
    _elementsRoot = clones.Remap(_elementsRoot);
    _counter = clones.Remap(_counter);
}

float ProgressBarWithPartsBase::Normalised(float value) const {
    // Not limited to 0..1; the provider does that. With a range from 100 to 300, a value of 150
    // gives 0.25, and an empty range gives 0 instead of dividing by zero.
    return _range != 0.0f ? (value - _min) / _range : 0.0f;
}

void ProgressBarWithPartsBase::Init(float min, float max) {
    // The limits must be set before markers are added or values drawn, as both are converted with
    // them. Markers already placed do not move when the limits change.
    _min = min;
    _max = max;
    _range = max - min;
    // UpdateText limits the 0 to the range, so a bar from 100 to 300 starts its counter at 100.
    UpdateText(0.0f);
}

void ProgressBarWithPartsBase::Clear() {
    for (const ElementData& data : _elements) {
        // A marker may already have been destroyed elsewhere, so only those still alive are
        // destroyed here.
        if (engine::Component* element = data.Element.Get()) {
            engine::Destroy(&element->GetGameObject());
        }
    }
    _elements.clear();
}

void ProgressBarWithPartsBase::SetCurrent(float value, bool silent) {
    _current = value;
    UpdateText(value);
    if (ProgressBarProvider* provider = _progressBar.Get()) {
        provider->SetValue(Normalised(value));
    }
    // A silent change leaves the markers unreported, not skipped: the next change that is not
    // silent reports those at or below its value.
    if (!silent) {
        InvokeReachedElements(value);
    }
}

engine::GameObject* ProgressBarWithPartsBase::AddElementObject(
    const engine::GameObject& prefab, float value,
    const std::function<engine::Component*(engine::GameObject&)>& element) {
    ui::RectTransform* root = _elementsRoot.Get();
    engine::GameObject* made =
        engine::Instantiate(prefab, root != nullptr ? &root->GetGameObject() : nullptr);
    if (made == nullptr) {
        return nullptr;
    }
    // The callback picks the component that stands for the marker in later reports. If it finds
    // none, the new object is destroyed again, so no unlisted marker stays in the scene.
    engine::Component* marker = element(*made);
    if (marker == nullptr) {
        Logging::LogError(LoggingChannel::Debug, "A marker template without its element: " + prefab.Name(),
                          this);
        engine::Destroy(made);
        return nullptr;
    }
    // Starts as not reached even when the bar is already past it, so the next report includes it.
    _elements.push_back({engine::ObjectRef<engine::Component>(marker), value, false});
    if (auto* rect = made->GetComponent<ui::RectTransform>()) {
        const float at = Normalised(value);
        // Both horizontal anchors sit at the marker's share of the range, so it keeps its place
        // when the root is resized: on a bar from 0 to 200, a value of 50 stands at 0.25. The
        // vertical anchors stay as in the template.
        rect->SetAnchorMin({at, rect->AnchorMin().y});
        rect->SetAnchorMax({at, rect->AnchorMax().y});
        rect->SetAnchoredPosition({0.0f, 0.0f});
    }
    return made;
}

engine::Routine ProgressBarWithPartsBase::SetCurrentAnimated(float value,
                                                             tasks::CancellationToken cancellationToken) {
    if (value < _current) {
        // Only a rise is animated: a lower value is drawn at once, its markers reported.
        SetCurrent(value, false);
        co_return;
    }
    // An equal value also comes this way; its span is 0, so the end is drawn without waiting.
    co_await AnimateProgressBar(_current, value - _current, cancellationToken);
    _current = value;
}

engine::Routine ProgressBarWithPartsBase::AnimateProgressBar(float currentValueInRange, float valueToAnimate,
                                                             tasks::CancellationToken cancellationToken) {
    const float start = Normalised(currentValueInRange);
    const float span = _range != 0.0f ? valueToAnimate / _range : 0.0f;
    // _animateDuration is the time for the whole range, and a part takes its share: on a range of
    // 200 with a duration of 2, a rise of 100 has a span of 0.5 and takes 1 second.
    const float length = span * _animateDuration;
    // A zero span or duration has nothing to animate: the loop below draws its end at once.
    const float rate = length > 0.0f ? 1.0f / length : 0.0f;
    float progress = 0.0f;
    while (rate > 0.0f && !cancellationToken.IsCancellationRequested()) {
        if (ProgressBarProvider* provider = _progressBar.Get()) {
            // The curve shapes only the bar; the counter and the markers below follow the linear
            // progress.
            provider->SetValue(span * _animationCurve.Evaluate(progress) + start);
        }
        const float v = currentValueInRange + valueToAnimate * progress;
        UpdateText(v);
        InvokeReachedElements(v);
        engine::Engine* engine = HasGameObject() ? GetEngine() : nullptr;
        progress += rate * (engine != nullptr ? engine->Time().deltaTime : 0.0f);
        co_await engine::NextFrame{};
        // Checked after the wait, so a progress beyond 1 is never drawn; the exact end follows
        // after the loop.
        if (progress > 1.0f) {
            break;
        }
    }
    // A cancelled animation leaves the bar where it stopped and does not report the remaining
    // markers.
    if (cancellationToken.IsCancellationRequested()) {
        co_return;
    }
    if (ProgressBarProvider* provider = _progressBar.Get()) {
        provider->SetValue(start + span);
    }
    UpdateText(currentValueInRange + valueToAnimate);
    InvokeReachedElements(currentValueInRange + valueToAnimate);
}

void ProgressBarWithPartsBase::UpdateText(float current) {
    ui::Label* counter = _counter.Get();
    if (counter == nullptr) {
        return;
    }
    // std::clamp needs its lower limit first, so the limits are sorted in case Init was given them
    // in reverse.
    const float shown = std::clamp(current, std::min(_min, _max), std::max(_min, _max));
    counter->SetText(
        LocalizationKeyConstants::Fill(_counterFormat, BarNumberText(shown), BarNumberText(_range)));
}

void ProgressBarWithPartsBase::InvokeReachedElements(float current) {
    for (ElementData& data : _elements) {
        // A value equal to the marker's counts as reached. The mark is not taken back when the bar
        // falls, so a marker is reported once.
        if (data.Reached || data.Value > current) {
            continue;
        }
        // Set before the call, so a handler that changes the value again does not get the same
        // marker twice. The handler runs inside the loop over _elements and must not add or clear
        // markers.
        data.Reached = true;
        if (engine::Component* element = data.Element.Get()) {
            RaiseElementReached(element);
        }
    }
}

}  // namespace fd
