#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "citylife/IBubbleService.h"
#include "citylife/bubbles/BubbleData.h"
#include "platform/engine/Component.h"
#include "platform/engine/Vector3.h"
#include "platform/ioc/View.h"
#include "platform/signals/Signal.h"
#include "platform/ui/Sprite.h"

namespace fd {

class ITimer;

namespace engine {
class GameObject;
}
namespace input {
class Collider;
}
namespace ui {
class Label;
class SpriteRenderer;
}  // namespace ui

// A gift bubble on the map: the bubble it shows, its body ("Visualization", with the collider on
// the "Bubble" layer), the first gift's picture ("Content") and the number of gifts ("Counter"),
// shown only while all gifts are of one building type, and four timed states (the children "Born",
// "Idle", "Claiming" and "Explode"), all found by name when it wakes. Pooled per art id by the
// spawner: Retain activates it, Release deactivates it. Its mediator attaches while it is active
// and fills it. Main thread only; everything it waits for is stepped by its Update, and nothing is
// stepped (callbacks included) while it is inactive.
class BubbleView final : public engine::CloneableComponent<BubbleView, ioc::View> {
public:
    enum class AnimationStateType { Born = 0, Idle = 1, Claiming = 2, Explode = 3 };
    // One timed state: its object (may be none), shown `EnableAt` seconds after it is played and
    // hidden `DisableAt` seconds after it is stopped (or, played once, after it showed).
    struct AnimationState {
        float EnableAt = 0.0f;
        float DisableAt = 0.0f;
    };

    BubbleView();
    BubbleView(const BubbleView& other);
    ~BubbleView() override;

    // Takes the bubble, becomes interactable and tells OnBubbleInitialized.
    void Init(BubbleData data);
    const BubbleData& Data() const { return m_data; }
    void Data(BubbleData data) { m_data = std::move(data); }
    const std::vector<BubbleBuildingData>& GiftBuildings() const { return m_data.GiftBuildings; }
    std::vector<BubbleBuildingData>& MutableGiftBuildings() { return m_data.GiftBuildings; }

    // Whether the body shows. Setting it acts only while interactable: the body and the collider.
    bool IsVisible() const;
    void SetVisible(bool visible);
    void SetInteractable(bool value);

    void PlayAnimationState(AnimationStateType type);
    void StopAnimationState(AnimationStateType type);
    void PlayOnceAnimationState(AnimationStateType type, std::function<void()> callback);
    void CalmBubble();
    void ExplodeBubble(std::function<void()> callback);
    // The tap's look: Idle stops, Claiming plays.
    void OnTapBubble();
    // The player tapped the bubble (the input layer checker): tells OnTapped, which its mediator
    // hears.
    void Tap();

    // Shows the gift picture at `localPosition` (the template's place without one) and the count,
    // both only for a bubble of one building type.
    void UpdateBubbleContent(std::optional<ui::Sprite> sprite, std::optional<engine::Vector3> localPosition);
    bool CheckHasSameGiftType() const;
    void EnableBubbleContent(bool enabled);
    bool HasSameGiftType() const { return m_hasSameGiftType; }
    // The seconds left of a bubble for sale's lifetime; none while no lifetime runs. Its mediator
    // hands it the running lifetime.
    std::optional<float> LifeTimeLeft() const;
    void LifeTimer(std::weak_ptr<ITimer> timer) { m_lifeTimer = std::move(timer); }
    // The counter's text ("" without a counter).
    std::string CounterText() const;
    // Whether the gift picture shows (its object is active; headless, the picture may hold no pixels).
    bool ContentShown() const;

    // Pool contract.
    void Retain();
    void Release();
    void Restore() {}

    bool IsInteractable = false;
    // Set while a mediator is registered with the view.
    bool Initialized = false;
    std::array<AnimationState, 4> _states{};
    signals::Signal<> OnBubbleInitialized;
    signals::Signal<> OnBubbleDeinitialized;
    signals::Signal<> OnTapped;

protected:
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct TimedStep {
        float remaining = 0.0f;
        std::function<void()> action;
    };
    void FindParts();
    void After(float seconds, std::function<void()> action);
    void SetStateShown(AnimationStateType type, bool shown);

    BubbleData m_data;
    engine::GameObject* _bubbleVisualization = nullptr;
    ui::SpriteRenderer* _bubbleContentImage = nullptr;
    ui::Label* _bubbleCounter = nullptr;
    input::Collider* _collider = nullptr;
    std::array<engine::GameObject*, 4> m_stateObjects{};
    engine::Vector3 _originImgPosition;
    bool m_hasSameGiftType = false;
    std::vector<TimedStep> m_timed;
    std::weak_ptr<ITimer> m_lifeTimer;
};

// A bubble view was added to the map or updated on it.
class SignalBubbleViewAdded : public signals::Signal<BubbleView*> {};

}  // namespace fd
