/*
 * Turns pointer movement on a slot into a drag, a pick or a tap, and turns a ring of slots by
 * changing the start angle of its radial layout. A slot classifies its press frame by frame and
 * dispatches signals; the wheel listens to them while enabled and maps a drag to an angle. Taps,
 * arrows, selections and released drags start an easing, which the wheel's update carries to its
 * end. The angle is the wheel's real position: the current slot, the visible slots and the arrows
 * follow from it. Call SetItemsCount before Select, because targets are clamped to the limits it
 * sets.
 */
#include "city/production/panels/Carousel.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/FrameTime.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"
#include "platform/engine/Transform.h"
#include "platform/input/PointerInput.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/UiQueries.h"

namespace fd {

namespace {

constexpr float kScreenUnits = 525.0f;

// Without pointer input or a screen height the scale is 1, so callers can divide by it. A screen
// 1050 pixels high gives 2.
float CarouselScreenScale(const input::PointerInput* input) {
    if (input == nullptr || input->ScreenHeight() <= 0) {
        return 1.0f;
    }
    return static_cast<float>(input->ScreenHeight()) / kScreenUnits;
}

float Clamp01(float value) {
    return std::clamp(value, 0.0f, 1.0f);
}

// Rounded half to even, as the wheel settles between two slots on the even one.
int RoundHalfToEven(float value) {
    // Casting NaN or infinity to int is undefined behaviour, so such values become 0.
    if (!std::isfinite(value)) {
        return 0;
    }
    // nearbyint follows the current rounding mode, which by default sends ties to the even number:
    // 0.5 gives 0, 1.5 gives 2 and 2.5 gives 2.
    return static_cast<int>(std::nearbyint(value));
}

}  // namespace

// ---- CarouselItemView ----

void CarouselItemView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jPointerInput)(jEventSystem)(jFrameHooks);
}

float CarouselItemView::GetScreenScale() const {
    return CarouselScreenScale(jPointerInput);
}

void CarouselItemView::SetInteractable(bool interactable) {
    if (auto* graphic = GetGameObject().GetComponent<ui::Graphic>()) {
        graphic->SetRaycastTarget(interactable);
    }
}

// A slot without a Graphic counts as not interactable, and SetInteractable has no effect on it.
bool CarouselItemView::IsInteractable() const {
    const auto* graphic = GetGameObject().GetComponent<ui::Graphic>();
    return graphic != nullptr && graphic->RaycastTarget();
}

float CarouselItemView::Alpha() const {
    const auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    return group != nullptr ? group->Alpha() : 1.0f;
}

void CarouselItemView::FadeIn() {
    Fade(1.0f);
}

void CarouselItemView::FadeOut() {
    Fade(0.0f);
}

// Cancels a running fade first, so each early return leaves none behind. Otherwise it only records
// start and target; Update moves the alpha.
void CarouselItemView::Fade(float target) {
    m_fading = false;
    auto* group = GetGameObject().GetComponent<ui::CanvasGroup>();
    if (group == nullptr) {
        return;
    }
    // Update advances the fade, so an object that is not active in the hierarchy gets the target
    // alpha at once.
    if (!GetGameObject().ActiveInHierarchy()) {
        group->SetAlpha(target);
        return;
    }
    if (group->Alpha() == target) {
        return;
    }
    m_fading = true;
    // Starting from the present alpha avoids a jump when a fade is reversed midway; the new one
    // still takes the full TIME_FADE.
    m_fadeFrom = group->Alpha();
    m_fadeTo = target;
    m_fadeElapsed = 0.0f;
}

// Prefers the live position of the pressed pointer. Without an event system, or when it has no
// data for that pointer, the last stored event position is used.
engine::Vector2 CarouselItemView::PointerPosition() const {
    if (jEventSystem != nullptr) {
        if (const ui::PointerEventData* pointer = jEventSystem->Pointer(_eventData.pointerId)) {
            return pointer->position;
        }
    }
    return _eventData.position;
}

// Starts a new gesture. The flags of the previous press are cleared here and not all on release,
// since OnPointerClick still reads m_picked and _didSendBegin after the release.
void CarouselItemView::OnPointerDown(const ui::PointerEventData& data) {
    _eventData = data;
    _isPointerDown = true;
    _didSendPick = false;
    m_picked = false;
    _didSendBegin = false;
    _oldPos = data.position;
    _pointerDownTotal = {};
    GetTransform().SetLocalScale({pushFeedbackScale, pushFeedbackScale, 1.0f});
}

void CarouselItemView::OnPointerUp(const ui::PointerEventData& data) {
    GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
    _eventData.position = data.position;
    // The pick is tested first and without _isPointerDown, because Update clears that flag when it
    // sends the pick. A press that began neither pick nor drag sends no end event.
    if (_didSendPick) {
        onPickEnd.Dispatch(this, _eventData);
    } else if (_isPointerDown && _didSendBegin) {
        onDragEnd.Dispatch(this, _eventData);
    }
    _isPointerDown = false;
    _didSendPick = false;
}

void CarouselItemView::OnPointerClick(const ui::PointerEventData& data) {
    // The release of a pick lets the picked good go: it is no tap.
    if (!_didSendBegin && !m_picked) {
        onClick.Dispatch(this, data);
    }
}

// Advances a running fade, then follows the press. The two are independent, so a slot can fade
// while it is held or dragged.
void CarouselItemView::Update() {
    if (m_fading) {
        if (auto* group = GetGameObject().GetComponent<ui::CanvasGroup>()) {
            m_fadeElapsed += jFrameHooks != nullptr ? jFrameHooks->Time().deltaTime : 0.0f;
            if (m_fadeElapsed >= TIME_FADE) {
                group->SetAlpha(m_fadeTo);
                m_fading = false;
            } else {
                // Linear between the two alphas: fading from 1 to 0, after 0.05 of 0.125 seconds
                // the alpha is 1 + 0.4 * (0 - 1) = 0.6.
                group->SetAlpha(m_fadeFrom + Clamp01(m_fadeElapsed / TIME_FADE) * (m_fadeTo - m_fadeFrom));
            }
        } else {
            m_fading = false;
        }
    }
    if (!_isPointerDown) {
        return;
    }
    const engine::Vector2 p = PointerPosition();
    // Once a drag has begun, _oldPos holds the last frame's position instead of the press
    // position, so delta is the movement of one frame. The first delta still spans the way from
    // the press. onDrag is sent each frame, even when the pointer rests.
    if (_didSendBegin) {
        _eventData.position = p;
        _eventData.delta = p - _oldPos;
        _oldPos = p;
        onDrag.Dispatch(this, _eventData);
        return;
    }
    // Before a drag begins the press position stays the reference, so a finger held away from it
    // adds its distance every frame.
    _pointerDownTotal += p - _oldPos;
    // Dividing by the scale ties the threshold to the screen height: with a threshold of 3 and a
    // screen 1050 pixels high, more than 6 accumulated pixels are needed.
    const float scale = GetScreenScale();
    const float x = std::abs(_pointerDownTotal.x / scale);
    const float y = std::abs(_pointerDownTotal.y / scale);
    // The sideways distance is measured against _dragThresholdY too; there is one threshold for
    // both axes.
    const bool overX = x > _dragThresholdY;
    const bool overY = y > _dragThresholdY;
    bool vertical = false;
    bool horizontal = false;
    // When both axes pass in the same frame the larger distance decides. An exact tie leaves both
    // flags false, and the next frame decides again.
    if (overX && overY) {
        vertical = y > x;
        horizontal = x > y;
    } else {
        vertical = overY;
        horizontal = overX;
    }
    _eventData.position = p;
    if (vertical && !_allowVerticalDrag) {
        onDragBegin.Dispatch(this, _eventData);
        _didSendBegin = true;
    } else if (vertical || horizontal) {
        onPickStart.Dispatch(this, _eventData);
        // Ends the tracking in Update, so no drag events follow a pick. _didSendPick keeps the
        // gesture open until OnPointerUp sends onPickEnd.
        _isPointerDown = false;
        _didSendPick = true;
        m_picked = true;
    }
}

// Stops a fade where it is: the alpha keeps its intermediate value until the next fade sets it.
void CarouselItemView::OnDisable() {
    m_fading = false;
    ioc::View::OnDisable();
}

// ---- CarouselScrollView ----

void CarouselScrollView::Inject(ioc::Injector& in) {
    ioc::View::Inject(in);
    in(jPointerInput)(jFrameHooks);
}

void CarouselScrollView::Awake() {
    ioc::View::Awake();
    // Slots already in the list are kept; the search runs only for an empty one. The list must be
    // filled before the indices below, which are wrapped by its size.
    if (m_items.empty()) {
        for (CarouselItemView* slot : GetGameObject().GetComponentsInChildren<CarouselItemView>()) {
            m_items.emplace_back(slot);
        }
    }
    m_visibleIndices = {NormalizeIndex(-1), NormalizeIndex(0), NormalizeIndex(1)};
}

// Logs the error once per wheel, as the flag stays set; later calls just return false.
bool CarouselScrollView::HasSlots() const {
    if (!m_items.empty()) {
        return true;
    }
    if (!m_loggedNoSlots) {
        // Index normalisation means nothing without slots.
        const_cast<CarouselScrollView*>(this)->m_loggedNoSlots = true;
        engine::Log::Error("[Carousel] The wheel has no slots; it does nothing.", this);
    }
    return false;
}

void CarouselScrollView::OnEnable() {
    ioc::View::OnEnable();
    Subscribe();
}

void CarouselScrollView::OnDisable() {
    m_shown.DisconnectAll();
    ioc::View::OnDisable();
}

void CarouselScrollView::Subscribe() {
    // Dropping the old connections first keeps a repeated call from connecting a handler twice,
    // which would make one tap act twice.
    m_shown.DisconnectAll();
    for (const engine::ObjectRef<CarouselItemView>& ref : m_items) {
        CarouselItemView* slot = ref.Get();
        if (slot == nullptr) {
            continue;
        }
        m_shown += slot->onDragBegin.AddListener(this, &CarouselScrollView::OnSlotDragBegin);
        m_shown += slot->onDrag.AddListener(this, &CarouselScrollView::OnSlotDrag);
        m_shown += slot->onDragEnd.AddListener(this, &CarouselScrollView::OnSlotDragEnd);
        m_shown += slot->onClick.AddListener(this, &CarouselScrollView::OnSlotClick);
        // Pick events are passed on with the slot's index in place of its pointer. The wheel
        // itself neither turns nor changes state for a pick.
        m_shown +=
            slot->onPickStart.AddListener([this](CarouselItemView* picked, const ui::PointerEventData& data) {
                _onPick.Dispatch(this, IndexOf(picked), data);
            });
        m_shown +=
            slot->onPickEnd.AddListener([this](CarouselItemView* picked, const ui::PointerEventData& data) {
                _onPickEnd.Dispatch(this, IndexOf(picked), data);
            });
    }
    if (ui::Button* up = ButtonUp()) {
        m_shown += up->OnClick().AddListener([this] { OnBackArrow(); });
    }
    if (ui::Button* down = ButtonDown()) {
        m_shown += down->OnClick().AddListener([this] { OnForwardArrow(); });
    }
}

ui::Button* CarouselScrollView::ButtonUp() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kButtonUp);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::Button* CarouselScrollView::ButtonDown() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kButtonDown);
    return object != nullptr ? object->GetComponent<ui::Button>() : nullptr;
}

ui::CanvasGroup* CarouselScrollView::Background() const {
    engine::GameObject* object = ui::FindDescendant(GetGameObject(), kBackground);
    return object != nullptr ? object->GetComponent<ui::CanvasGroup>() : nullptr;
}

ui::RadialLayoutGroup* CarouselScrollView::Layout() const {
    return GetGameObject().GetComponentInChildren<ui::RadialLayoutGroup>(true);
}

float CarouselScrollView::GetScreenScale() const {
    return CarouselScreenScale(jPointerInput);
}

double CarouselScrollView::Now() const {
    return jFrameHooks != nullptr ? jFrameHooks->Time().time : 0.0;
}

float CarouselScrollView::Angle() const {
    const ui::RadialLayoutGroup* layout = Layout();
    return layout != nullptr ? layout->StartAngle() : 0.0f;
}

void CarouselScrollView::Angle(float degrees) {
    if (ui::RadialLayoutGroup* layout = Layout()) {
        layout->SetStartAngle(degrees);
    }
}

// The angle between two neighbouring slots: 60 degrees for six slots, and 0 for an empty ring,
// which RawValue checks before dividing.
float CarouselScrollView::DeltaAngle() const {
    return m_items.empty() ? 0.0f : 360.0f / static_cast<float>(m_items.size());
}

// Counts slots without wrapping, so whole turns are kept: with six slots an angle of 420 gives 7,
// while Value() gives slot 1.
int CarouselScrollView::RawValue() const {
    const float delta = DeltaAngle();
    return delta > 0.0f ? RoundHalfToEven(Angle() / delta) : 0;
}

int CarouselScrollView::Value() const {
    return NormalizeIndex(RawValue());
}

int CarouselScrollView::NormalizeIndex(int idx) const {
    const int n = static_cast<int>(m_items.size());
    if (n == 0) {
        return 0;
    }
    // In C++ the remainder takes the sign of the dividend, so negative results are shifted up:
    // with six slots -1 becomes 5, and 7 becomes 1.
    const int r = idx % n;
    return r < 0 ? r + n : r;
}

float CarouselScrollView::NormalizeAngle(float angle) {
    float a = std::fmod(angle, 360.0f);
    if (a < 0.0f) {
        a += 360.0f;
    }
    // Adding 360 to a tiny negative remainder can round to exactly 360 in float; returning 0 keeps
    // the result below 360.
    return a >= 360.0f ? 0.0f : a;
}

float CarouselScrollView::ApplyLimits(float angle) const {
    return _hasLimits ? std::clamp(angle, _minAngle, _maxAngle) : angle;
}

CarouselItemView* CarouselScrollView::GetSlot(int index) const {
    if (index < 0 || index >= static_cast<int>(m_items.size())) {
        return nullptr;
    }
    return m_items[static_cast<std::size_t>(index)].Get();
}

int CarouselScrollView::IndexOf(const CarouselItemView* slot) const {
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].Get() == slot) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Sets the limits but does not move the wheel. The count may exceed the number of slots: ten goods
// on six slots give a largest angle of 9 * 60 = 540, one and a half turns.
void CarouselScrollView::SetItemsCount(int count) {
    if (!HasSlots()) {
        return;
    }
    _hasLimits = true;
    // The next visibility check that gets past its unchanged-value test then reports all slots,
    // not just the changed ones. Select resets the saved value, so the first check after it can
    // get through.
    _needsSendVisibilityCheck = true;
    _limitCount = count;
    _isInfiniteLoop = count > 3;
    _minIndex = 0;
    _maxIndex = count - 1;
    _minAngle = 0.0f;
    _maxAngle = static_cast<float>(count - 1) * DeltaAngle();
    if (ui::CanvasGroup* background = Background()) {
        background->GetGameObject().SetActive(count > 1);
    }
}

// Drops any drag or easing, places the wheel half a slot before the target and eases in from
// there. With six slots and enough goods, Select(2) starts at 90 degrees and ends at 120, so the
// turn and its closing _onValueChanged also happen when the wheel already stood on that slot.
void CarouselScrollView::Select(int idx) {
    if (!HasSlots()) {
        return;
    }
    m_dragging = {};
    m_relaxing = {};
    m_visibleIndices = {NormalizeIndex(-1), NormalizeIndex(0), NormalizeIndex(1)};
    _value = 0;
    _lastVisibilitySavedValue = -1;
    Angle((static_cast<float>(idx) - 0.5f) * DeltaAngle());
    _onBeginValueChange.Dispatch(this, idx);
    Value(idx);
}

// Only starts the easing; the angle changes in Update, and _onValueChanged follows at the end.
// Callers dispatch _onBeginValueChange themselves beforehand.
void CarouselScrollView::Value(int v) {
    if (!HasSlots()) {
        return;
    }
    _value = v;
    if (_hasLimits) {
        // std::clamp needs a lower bound no greater than the upper one. A count of 0 makes
        // _maxIndex -1, so the inner max raises it to _minIndex.
        v = std::clamp(v, _minIndex, std::max(_minIndex, _maxIndex));
    }
    const float current = Angle();
    const int turns = static_cast<int>(std::max(current - 1.0f, 0.0f)) / 360 * 360;
    float target = static_cast<float>(v) * DeltaAngle() + static_cast<float>(turns);
    // Applies even when _hasLimits is false: before the first SetItemsCount both angles are 0, so
    // any target becomes 0.
    target = std::clamp(target, _minAngle, std::max(_minAngle, _maxAngle));
    UpdateArrows(_value);
    StartRelax(target);
}

void CarouselScrollView::StartRelax(float target) {
    m_relaxing.isActive = true;
    m_relaxing.timeStart = Now();
    m_relaxing.angleStart = Angle();
    m_relaxing.angleEnd = target;
    // The duration grows with the distance: 30 degrees at 360 per second take about 0.083 seconds.
    // A speed of 0 or less gives 0, and Update then jumps to the target.
    m_relaxing.timeTotal =
        _relaxAnglesPerSecond > 0.0f ? std::abs(target - m_relaxing.angleStart) / _relaxAnglesPerSecond : 0.0;
}

void CarouselScrollView::FinishRelax() {
    // Cleared before the dispatch, so a listener sees the wheel at rest and an easing it starts is
    // not switched off again.
    m_relaxing.isActive = false;
    _onValueChanged.Dispatch(this, Value());
}

void CarouselScrollView::Update() {
    if (!m_relaxing.isActive || m_items.empty()) {
        return;
    }
    if (m_relaxing.timeTotal <= 0.0) {
        // Already on the slot (a release on a slot's angle): no easing of length 0, which would
        // divide 0 by 0.
        Angle(m_relaxing.angleEnd);
        VisibilityCheck();
        FinishRelax();
        return;
    }
    const float t = Clamp01(static_cast<float>((Now() - m_relaxing.timeStart) / m_relaxing.timeTotal));
    const float k = _relaxAnimationCurve.Evaluate(t);
    Angle(m_relaxing.angleStart + Clamp01(k) * (m_relaxing.angleEnd - m_relaxing.angleStart));
    // Visibility is reported before FinishRelax, so listeners learn of the last slots coming into
    // view before they get the final value.
    VisibilityCheck();
    // The end is taken from the curve, not from the time, so a curve has to reach 1 at t = 1 for
    // the easing to finish. One that reaches 1 earlier ends it earlier.
    if (k >= 1.0f) {
        FinishRelax();
    }
}

// Compares the three visible slots before and after a turn and reports the differences. With six
// slots, going from 0 to 1 changes {5, 0, 1} to {0, 1, 2}: slot 5 is reported hidden and slot 2
// shown, both with offset 1.
void CarouselScrollView::VisibilityCheck() {
    const int r = RawValue();
    if (r == _lastVisibilitySavedValue) {
        return;
    }
    const std::array<int, 3> old = m_visibleIndices;
    m_visibleIndices = {NormalizeIndex(r - 1), NormalizeIndex(r), NormalizeIndex(r + 1)};
    // In a full report the saved value says nothing about a movement, so the offset is 0 for all
    // slots.
    const int offset = _needsSendVisibilityCheck ? 0 : r - _lastVisibilitySavedValue;
    const auto contains = [](const std::array<int, 3>& set, int index) {
        return std::find(set.begin(), set.end(), index) != set.end();
    };
    const int n = static_cast<int>(m_items.size());
    for (int i = 0; i < n; ++i) {
        const bool was = contains(old, i);
        const bool now = contains(m_visibleIndices, i);
        if (was != now) {
            _onVisibilityChanged.Dispatch(this, i, now, offset);
        } else if (_needsSendVisibilityCheck) {
            _onVisibilityChanged.Dispatch(this, i, now, 0);
        }
    }
    _lastVisibilitySavedValue = r;
    _needsSendVisibilityCheck = false;
}

void CarouselScrollView::SetArrowShown(ui::Button* button, bool shown) {
    if (button != nullptr) {
        button->GetGameObject().SetActive(shown);
    }
}

// An arrow shows only while a step its way stays within the index limits: with a count of 5, value
// 0 hides the up button and value 4 the down button.
void CarouselScrollView::UpdateArrows(int value) {
    SetArrowShown(ButtonUp(), value - 1 >= _minIndex);
    SetArrowShown(ButtonDown(), _maxIndex >= value + 1);
}

void CarouselScrollView::OnSlotDragBegin(CarouselItemView* slot, const ui::PointerEventData& data) {
    // A second finger on another slot cannot take over a running drag.
    if (m_dragging.isActive || !HasSlots()) {
        return;
    }
    m_dragging.item = engine::ObjectRef<CarouselItemView>(slot);
    m_dragging.positionStart = data.position;
    m_dragging.angleStart = Angle();
    m_dragging.isActive = true;
    if (ui::CanvasGroup* background = Background()) {
        background->SetAlpha(_backgroundOpacity);
    }
    _onBeginValueChange.Dispatch(this, Value());
}

void CarouselScrollView::OnSlotDrag(CarouselItemView* /*slot*/, const ui::PointerEventData& data) {
    // With a single good there is nothing to turn to, so the movement is ignored.
    if (!m_dragging.isActive || (_hasLimits && _limitCount == 1)) {
        return;
    }
    // Computed from the start of the drag, not from per-frame deltas, so movement beyond a limit
    // does not add up. On a screen 1050 pixels high, 120 pixels upward turn the wheel by 120 / 2 =
    // 60 degrees, one slot of six.
    float angle = m_dragging.angleStart + (data.position.y - m_dragging.positionStart.y) / GetScreenScale();
    angle = ApplyLimits(angle);
    Angle(angle);
    VisibilityCheck();
    UpdateArrows(RawValue());
}

void CarouselScrollView::OnSlotDragEnd(CarouselItemView* /*slot*/, const ui::PointerEventData& /*data*/) {
    if (!m_dragging.isActive) {
        return;
    }
    m_dragging = {};
    // The unwrapped value keeps the whole turns: with six slots a release at 410 degrees rounds to
    // 7 and eases forward to 420.
    StartRelax(static_cast<float>(RawValue()) * DeltaAngle());
    if (ui::CanvasGroup* background = Background()) {
        background->SetAlpha(1.0f);
    }
}

// A tap on another slot turns the wheel to it; a tap on the current one leaves the wheel alone and
// reports the selection.
void CarouselScrollView::OnSlotClick(CarouselItemView* slot, const ui::PointerEventData& /*data*/) {
    const int i = IndexOf(slot);
    if (i < 0) {
        return;
    }
    const int value = Value();
    if (i != value) {
        _onBeginValueChange.Dispatch(this, value);
        Value(i);
    } else {
        _onSelectedClicked.Dispatch(this, i);
    }
}

void CarouselScrollView::OnBackArrow() {
    // A press during a drag or an easing is dropped, so quick taps on this arrow do not queue up
    // steps.
    if (m_dragging.isActive || m_relaxing.isActive || !HasSlots()) {
        return;
    }
    _onBeginValueChange.Dispatch(this, Value());
    Value(RawValue() - 1);
}

void CarouselScrollView::OnForwardArrow() {
    if (!HasSlots()) {
        return;
    }
    _onBeginValueChange.Dispatch(this, Value());
    Value(RawValue() + 1);
}

}  // namespace fd
