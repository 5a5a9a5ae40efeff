#pragma once

#include <map>
#include <memory>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/input/Physics.h"

namespace fd {

class MapCarView;
class MapCharacterNavigator;
class TrafficTriggerGroup;

// The trigger of a car's picture: it hears the trigger colliders of other cars that overlap it and
// tells the traffic, which fades all but the front-most car of each overlapping group. Cars on
// different levels (heights more than MAX_DY_TO_BEGIN_FADE apart) that drive towards each other
// are left alone. Main thread only.
class MapCharacterTrigger final : public engine::CloneableComponent<MapCharacterTrigger>,
                                  public input::ITriggerListener {
public:
    static constexpr float MAX_DY_TO_BEGIN_FADE = 0.7f;

    MapCharacterTrigger() = default;
    MapCharacterTrigger(const MapCharacterTrigger& other);

    float _fadeInTime = 0.25f;
    float _fadeOutTime = 0.1f;
    float _minAlpha = 0.0f;
    float _maxAlpha = 1.0f;

    // The colliders touching it, in arrival order.
    const std::vector<input::Collider*>& Colliders() const { return m_colliders; }
    void ForgetColliders() { m_colliders.clear(); }
    MapCarView* View() const { return m_view; }
    // Its world height (the group's head is its lowest member).
    float Height() const;

    // To `_minAlpha` over `_fadeInTime`; to `_maxAlpha` over `_fadeOutTime`.
    void FadeIn();
    void FadeOut();

    void OnTriggerEnter(input::Collider& other) override;
    void OnTriggerExit(input::Collider& other) override;

protected:
    void Awake() override;
    // A trigger that stops running leaves its group (its partners hear their exits from the
    // platform).
    void OnDisable() override;

private:
    MapCharacterNavigator* NavigatorOf(input::Collider& collider);

    MapCarView* m_view = nullptr;
    std::vector<input::Collider*> m_colliders;
    std::map<const input::Collider*, MapCharacterNavigator*> m_navigators;
};

// Triggers that overlap, in joining order, and the one shown opaque (the lowest to join).
class TrafficTriggerGroup {
public:
    using HeadChanged = void (*)(MapCharacterTrigger& head);

    explicit TrafficTriggerGroup(HeadChanged onHeadChanged) : m_onHeadChanged(onHeadChanged) {}

    void AddTrigger(MapCharacterTrigger& trigger);
    void RemoveTrigger(MapCharacterTrigger& trigger);
    bool HasTrigger(const MapCharacterTrigger& trigger) const;
    const std::vector<MapCharacterTrigger*>& Triggers() const { return m_triggers; }
    MapCharacterTrigger* Head() const { return m_head; }

private:
    void SetHead(MapCharacterTrigger* head);

    std::vector<MapCharacterTrigger*> m_triggers;
    MapCharacterTrigger* m_head = nullptr;
    HeadChanged m_onHeadChanged;
};

// The traffic's groups of overlapping car triggers.
class TrafficTriggerGroups {
public:
    void AddCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider);
    void RemoveCharacterTriggerPair(MapCharacterTrigger& trigger, input::Collider& collider);
    // Every member forgets its touching colliders and turns opaque; the groups go.
    void ClearGroups();
    // Drops the groups without a word to their members (whose objects are gone).
    void Forget();
    std::shared_ptr<TrafficTriggerGroup> FindGroup(const MapCharacterTrigger& trigger) const;

private:
    MapCharacterTrigger* GetCachedTrigger(input::Collider& collider);
    void AddTrigger(const std::shared_ptr<TrafficTriggerGroup>& group, MapCharacterTrigger& trigger);
    void MergeGroups(const std::shared_ptr<TrafficTriggerGroup>& into,
                     const std::shared_ptr<TrafficTriggerGroup>& from);
    void RemoveTrigger(MapCharacterTrigger& trigger);

    std::map<const MapCharacterTrigger*, std::shared_ptr<TrafficTriggerGroup>> m_members;
    std::map<const input::Collider*, MapCharacterTrigger*> m_triggers;
};

}  // namespace fd
