/*
 * Runs one gift bubble: finds its parts by name, switches the body and the picture on or off, and
 * plays its looks as timed steps. FindParts, called from Awake, has to run before the other
 * methods have parts to act on; Init then supplies the data and opens SetVisible. Playing or
 * stopping a state changes nothing at once: it queues a wait in m_timed, which Update counts down
 * and runs and OnDisable discards. Parts that were not found stay null and are skipped.
 */
#include "citylife/BubbleView.h"

#include <algorithm>
#include <string>
#include <utility>

#include "core/clock/ITimer.h"
#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "platform/input/Physics.h"
#include "platform/ui/Label.h"
#include "platform/ui/SpriteRenderer.h"

namespace fd {

namespace {

// In the order of AnimationStateType: FindParts fills m_stateObjects by this index and
// SetStateShown reads it by the enum's value.
constexpr const char* kBubbleStateNames[] = {"Born", "Idle", "Claiming", "Explode"};

}  // namespace

BubbleView::BubbleView() = default;
// Of the view's own state, the copy takes the timings and the data. Its part pointers stay null
// until its own Awake, since the source's point at the source's children, and the source's queued
// waits are left behind.
BubbleView::BubbleView(const BubbleView& other)
    : CloneableComponent(other),
      IsInteractable(false),
      Initialized(false),
      _states(other._states),
      m_data(other.m_data) {}
BubbleView::~BubbleView() = default;

void BubbleView::Awake() {
    View::Awake();
    FindParts();
}

void BubbleView::FindParts() {
    engine::GameObject& root = GetGameObject();
    _bubbleVisualization = root.FindChild("Visualization");
    if (_bubbleVisualization != nullptr) {
        _collider = _bubbleVisualization->GetComponentInChildren<input::Collider>(true);
        if (engine::GameObject* content = _bubbleVisualization->FindChild("Content")) {
            _bubbleContentImage = content->GetComponent<ui::SpriteRenderer>();
            // Kept before UpdateBubbleContent moves the picture, as the place it returns to when
            // no position is given.
            _originImgPosition = content->GetTransform().LocalPosition();
        }
        if (engine::GameObject* counter = _bubbleVisualization->FindChild("Counter")) {
            _bubbleCounter = counter->GetComponent<ui::Label>();
        }
    }
    for (std::size_t index = 0; index < m_stateObjects.size(); ++index) {
        m_stateObjects[index] = root.FindChild(kBubbleStateNames[index]);
    }
}

void BubbleView::Init(BubbleData data) {
    m_data = std::move(data);
    IsInteractable = true;
    OnBubbleInitialized.Dispatch();
}

bool BubbleView::IsVisible() const {
    return _bubbleVisualization != nullptr ? _bubbleVisualization->ActiveSelf()
                                           : GetGameObject().ActiveSelf();
}

void BubbleView::SetVisible(bool visible) {
    if (!IsInteractable) {
        return;
    }
    if (_collider != nullptr) {
        _collider->SetEnabled(visible);
    }
    if (_bubbleVisualization != nullptr) {
        _bubbleVisualization->SetActive(visible);
    } else {
        GetGameObject().SetActive(visible);
    }
}

// Switches the collider alone. IsInteractable keeps its value, so a later SetVisible(true) can
// turn the collider on again.
void BubbleView::SetInteractable(bool value) {
    if (_collider != nullptr) {
        _collider->SetEnabled(value);
    }
}

void BubbleView::SetStateShown(AnimationStateType type, bool shown) {
    if (engine::GameObject* object = m_stateObjects[static_cast<std::size_t>(type)]) {
        object->SetActive(shown);
    }
}

void BubbleView::After(float seconds, std::function<void()> action) {
    m_timed.push_back({seconds, std::move(action)});
}

void BubbleView::PlayAnimationState(AnimationStateType type) {
    // Update steps the queue only while the bubble is active, so a play request on an inactive one
    // is dropped instead of waiting for its next activation.
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    After(_states[static_cast<std::size_t>(type)].EnableAt, [this, type] { SetStateShown(type, true); });
}

void BubbleView::StopAnimationState(AnimationStateType type) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    After(_states[static_cast<std::size_t>(type)].DisableAt, [this, type] { SetStateShown(type, false); });
}

void BubbleView::PlayOnceAnimationState(AnimationStateType type, std::function<void()> callback) {
    if (!GetGameObject().ActiveInHierarchy()) {
        return;
    }
    const AnimationState state = _states[static_cast<std::size_t>(type)];
    // The second wait is queued when the first one ends, so the delays add up: with EnableAt 0.2
    // and DisableAt 0.5 the state shows after about 0.2 s, then hides and runs the callback at
    // about 0.7 s. If the bubble is inactive or gets disabled before that, the callback never
    // runs.
    After(state.EnableAt, [this, type, state, callback = std::move(callback)]() mutable {
        SetStateShown(type, true);
        After(state.DisableAt, [this, type, callback = std::move(callback)] {
            SetStateShown(type, false);
            if (callback) {
                callback();
            }
        });
    });
}

void BubbleView::CalmBubble() {
    StopAnimationState(AnimationStateType::Claiming);
    PlayAnimationState(AnimationStateType::Idle);
}

void BubbleView::ExplodeBubble(std::function<void()> callback) {
    StopAnimationState(AnimationStateType::Claiming);
    PlayOnceAnimationState(AnimationStateType::Explode, std::move(callback));
}

void BubbleView::OnTapBubble() {
    StopAnimationState(AnimationStateType::Idle);
    PlayAnimationState(AnimationStateType::Claiming);
}

void BubbleView::Tap() {
    OnTapped.Dispatch();
}

bool BubbleView::CheckHasSameGiftType() const {
    const std::vector<BubbleBuildingData>& gifts = m_data.GiftBuildings;
    if (gifts.empty()) {
        return false;
    }
    // Compares the Id alone, not Level or Sector: Ids 7, 7, 7 give true, 7, 7, 9 give false.
    return std::all_of(gifts.begin(), gifts.end(),
                       [&gifts](const BubbleBuildingData& gift) { return gift.Id == gifts.front().Id; });
}

void BubbleView::UpdateBubbleContent(std::optional<ui::Sprite> sprite,
                                     std::optional<engine::Vector3> localPosition) {
    if (_bubbleContentImage != nullptr) {
        _bubbleContentImage->GetTransform().SetLocalPosition(localPosition.value_or(_originImgPosition));
    }
    m_hasSameGiftType = CheckHasSameGiftType();
    // A mixed bubble keeps its old sprite and count, which do not show because EnableBubbleContent
    // below switches both objects off.
    if (m_hasSameGiftType) {
        if (_bubbleContentImage != nullptr) {
            _bubbleContentImage->SetSprite(std::move(sprite));
        }
        if (_bubbleCounter != nullptr) {
            _bubbleCounter->SetText(std::to_string(m_data.GiftBuildings.size()));
        }
    }
    EnableBubbleContent(m_hasSameGiftType);
}

void BubbleView::EnableBubbleContent(bool enabled) {
    if (_bubbleContentImage != nullptr) {
        _bubbleContentImage->GetGameObject().SetActive(enabled);
    }
    if (_bubbleCounter != nullptr) {
        _bubbleCounter->GetGameObject().SetActive(enabled);
    }
}

std::optional<float> BubbleView::LifeTimeLeft() const {
    // The view holds the timer weakly, so one destroyed by its owner reads as no lifetime, just
    // like a finished one.
    const std::shared_ptr<ITimer> timer = m_lifeTimer.lock();
    if (timer == nullptr || timer->IsFinished()) {
        return std::nullopt;
    }
    return timer->TimeLeft();
}

std::string BubbleView::CounterText() const {
    return _bubbleCounter != nullptr ? std::string(_bubbleCounter->Text()) : std::string();
}

bool BubbleView::ContentShown() const {
    return _bubbleContentImage != nullptr && _bubbleContentImage->GetGameObject().ActiveSelf();
}

void BubbleView::Retain() {
    GetGameObject().SetActive(true);
}

void BubbleView::Release() {
    GetGameObject().SetActive(false);
}

void BubbleView::Update() {
    const engine::Engine* running = GetEngine();
    const float deltaTime = running != nullptr ? running->Time().deltaTime : 0.0f;
    // Steps added while stepping (they go to the back) wait for the next frame.
    std::size_t count = m_timed.size();
    for (std::size_t i = 0; i < count; ++i) {
        m_timed[i].remaining -= deltaTime;
    }
    std::size_t i = 0;
    // After an erase the next step slides into place i, so i stays and count drops: waits of 0,
    // 0.5 and 0 run the first, skip the second and run the third at index 1. The size test ends
    // the loop if an action empties the queue.
    while (i < count && i < m_timed.size()) {
        if (m_timed[i].remaining > 1e-6f) {
            ++i;
            continue;
        }
        // Moved out and erased before it runs, because the action may itself add steps or clear
        // the queue, which would destroy a function still stored there.
        std::function<void()> action = std::move(m_timed[i].action);
        m_timed.erase(m_timed.begin() + static_cast<std::ptrdiff_t>(i));
        --count;
        if (action) {
            action();
        }
    }
}

void BubbleView::OnDisable() {
    // An inactive bubble runs none of its waits, so none of them runs later either.
    m_timed.clear();
    OnBubbleDeinitialized.Dispatch();
}

}  // namespace fd
