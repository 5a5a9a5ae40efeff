/*
 * Turns overlaps between the cars' trigger colliders into fades, so that one car of an overlapping
 * group is shown at full alpha and the rest are faded. A trigger keeps a list of the colliders it
 * touches and reports enters and exits to the traffic. The groups decide which triggers belong
 * together and which is the head. Joining a group fades a car to its minimum alpha, while becoming
 * head or leaving fades it to its maximum. Removal depends on a trigger's collider list being
 * empty, so that list must be updated before a removal is reported.
 */
#include "roads/traffic/MapCharacterTrigger.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "roads/traffic/CharacterNavigation.h"
#include "roads/traffic/MapCarView.h"
#include "roads/traffic/MapCharacterNavigator.h"

namespace fd {

// Only the fade settings are copied. The touching colliders and cached navigators start empty, and
// the clone looks up its own view in Awake.
MapCharacterTrigger::MapCharacterTrigger(const MapCharacterTrigger& other)
    : engine::CloneableComponent<MapCharacterTrigger>(other),
      input::ITriggerListener(),
      _fadeInTime(other._fadeInTime),
      _fadeOutTime(other._fadeOutTime),
      _minAlpha(other._minAlpha),
      _maxAlpha(other._maxAlpha) {}

void MapCharacterTrigger::Awake() {
    m_view = GetGameObject().GetComponentInParent<MapCarView>(true);
}

void MapCharacterTrigger::OnDisable() {
    // Cleared before the traffic is told, because the groups drop a trigger only when its collider
    // list is empty. The pair passed below is this trigger with its own collider, so no partner is
    // removed by it.
    m_colliders.clear();
    m_navigators.clear();
    input::Collider* own = GetComponent<input::Collider>();
    ITrafficNavigation* traffic = m_view != nullptr ? m_view->Traffic() : nullptr;
    if (own != nullptr && traffic != nullptr) {
        traffic->RemoveCharacterTriggerPair(*this, *own);
    }
}

float MapCharacterTrigger::Height() const {
    return GetTransform().Position().y;
}

void MapCharacterTrigger::FadeIn() {
    if (m_view != nullptr) {
        m_view->FadeTo(_minAlpha, _fadeInTime);
    }
}

void MapCharacterTrigger::FadeOut() {
    if (m_view != nullptr) {
        m_view->FadeTo(_maxAlpha, _fadeOutTime);
    }
}

MapCharacterNavigator* MapCharacterTrigger::NavigatorOf(input::Collider& collider) {
    // A miss is cached too: a collider without a navigator is stored as null and not searched for
    // again while its entry lasts.
    const auto found = m_navigators.find(&collider);
    if (found != m_navigators.end()) {
        return found->second;
    }
    MapCharacterNavigator* navigator =
        collider.GetGameObject().GetComponentInParent<MapCharacterNavigator>(true);
    m_navigators.emplace(&collider, navigator);
    return navigator;
}

void MapCharacterTrigger::OnTriggerEnter(input::Collider& other) {
    ITrafficNavigation* traffic = m_view != nullptr ? m_view->Traffic() : nullptr;
    if (traffic == nullptr ||
        other.GetGameObject().GetComponentInParent<MapCharacterTrigger>(true) == nullptr) {
        return;
    }
    const float dy = other.GetTransform().Position().y - GetTransform().Position().y;
    MapCharacterNavigator* theirs = NavigatorOf(other);
    MapCharacterNavigator* ours = m_view->Navigator();
    // Checked on entry only. With heights 1.0 and 1.8 the gap of 0.8 exceeds 0.7, so directions
    // (1, 0) and (-1, 0), whose dot product is -1, leave the pair out. At right angles the product
    // is 0 and the pair is kept, as it is when either navigator is missing.
    if (std::abs(dy) > MAX_DY_TO_BEGIN_FADE && theirs != nullptr && ours != nullptr) {
        const engine::Vector2Int a = theirs->GetLastDirection();
        const engine::Vector2Int b = ours->GetLastDirection();
        if (a.x * b.x + a.y * b.y < 0) {
            return;
        }
    }
    m_colliders.push_back(&other);
    traffic->AddCharacterTriggerPair(*this, other);
}

void MapCharacterTrigger::OnTriggerExit(input::Collider& other) {
    const auto found = std::find(m_colliders.begin(), m_colliders.end(), &other);
    // An overlap that OnTriggerEnter turned away was not recorded, so its exit ends here.
    if (found == m_colliders.end()) {
        return;
    }
    m_colliders.erase(found);
    m_navigators.erase(&other);
    if (ITrafficNavigation* traffic = m_view != nullptr ? m_view->Traffic() : nullptr) {
        traffic->RemoveCharacterTriggerPair(*this, other);
    }
}

// --- Group ---

void TrafficTriggerGroup::SetHead(MapCharacterTrigger* head) {
    m_head = head;
    // The head becomes null when the last member leaves; there is then nobody to announce.
    if (m_head != nullptr && m_onHeadChanged != nullptr) {
        m_onHeadChanged(*m_head);
    }
}

void TrafficTriggerGroup::AddTrigger(MapCharacterTrigger& trigger) {
    m_triggers.push_back(&trigger);
    if (m_head == nullptr) {
        SetHead(&trigger);
    } else if (m_head != &trigger && trigger.Height() < m_head->Height()) {
        // The comparison is strict, so at equal heights the present head keeps its place.
        m_head->FadeIn();
        SetHead(&trigger);
    }
}

void TrafficTriggerGroup::RemoveTrigger(MapCharacterTrigger& trigger) {
    std::erase(m_triggers, &trigger);
    // When the head leaves, the earliest joiner still in the group takes over and the callback
    // announces it. Any other member leaves without a change to the rest.
    if (m_head == &trigger) {
        SetHead(m_triggers.empty() ? nullptr : m_triggers.front());
    }
}

bool TrafficTriggerGroup::HasTrigger(const MapCharacterTrigger& trigger) const {
    return std::find(m_triggers.begin(), m_triggers.end(), &trigger) != m_triggers.end();
}

// --- Groups ---

std::shared_ptr<TrafficTriggerGroup> TrafficTriggerGroups::FindGroup(
    const MapCharacterTrigger& trigger) const {
    const auto found = m_members.find(&trigger);
    return found != m_members.end() ? found->second : nullptr;
}

MapCharacterTrigger* TrafficTriggerGroups::GetCachedTrigger(input::Collider& collider) {
    // The answer is kept, null included, until the groups are cleared or forgotten.
    const auto found = m_triggers.find(&collider);
    if (found != m_triggers.end()) {
        return found->second;
    }
    MapCharacterTrigger* trigger = collider.GetGameObject().GetComponent<MapCharacterTrigger>();
    m_triggers.emplace(&collider, trigger);
    return trigger;
}

void TrafficTriggerGroups::AddTrigger(const std::shared_ptr<TrafficTriggerGroup>& group,
                                      MapCharacterTrigger& trigger) {
    if (group->HasTrigger(trigger)) {
        return;
    }
    // This fade must come before the group's AddTrigger: if the trigger becomes head there, the
    // callback's FadeOut has to be the last fade. In the other order a new head would end at its
    // minimum alpha.
    trigger.FadeIn();
    // During a merge this overwrites the trigger's membership in its former group.
    m_members[&trigger] = group;
    group->AddTrigger(trigger);
}

void TrafficTriggerGroups::MergeGroups(const std::shared_ptr<TrafficTriggerGroup>& into,
                                       const std::shared_ptr<TrafficTriggerGroup>& from) {
    const std::vector<MapCharacterTrigger*> moving = from->Triggers();
    for (MapCharacterTrigger* trigger : moving) {
        AddTrigger(into, *trigger);
    }
}

void TrafficTriggerGroups::AddCharacterTriggerPair(MapCharacterTrigger& a, input::Collider& collider) {
    MapCharacterTrigger* b = GetCachedTrigger(collider);
    if (b == nullptr || b == &a) {
        return;
    }
    const std::shared_ptr<TrafficTriggerGroup> groupA = FindGroup(a);
    const std::shared_ptr<TrafficTriggerGroup> groupB = FindGroup(*b);
    // For two cars without a group at heights 2.0 and 1.5, the first becomes head, then the second
    // takes over and the first is faded again. A pair already in one group matches no branch and
    // changes nothing.
    if (groupA == nullptr && groupB == nullptr) {
        auto group = std::make_shared<TrafficTriggerGroup>([](MapCharacterTrigger& head) { head.FadeOut(); });
        AddTrigger(group, a);
        AddTrigger(group, *b);
    } else if (groupB == nullptr) {
        AddTrigger(groupA, *b);
    } else if (groupA == nullptr) {
        AddTrigger(groupB, a);
    } else if (groupA != groupB) {
        MergeGroups(groupA, groupB);
    }
}

void TrafficTriggerGroups::RemoveTrigger(MapCharacterTrigger& trigger) {
    const auto found = m_members.find(&trigger);
    if (found == m_members.end()) {
        return;
    }
    // This copy keeps the group alive after the erase below, which may drop the last other
    // reference to it.
    const std::shared_ptr<TrafficTriggerGroup> group = found->second;
    trigger.FadeOut();
    m_members.erase(found);
    group->RemoveTrigger(trigger);
}

void TrafficTriggerGroups::RemoveCharacterTriggerPair(MapCharacterTrigger& a, input::Collider& collider) {
    MapCharacterTrigger* b = GetCachedTrigger(collider);
    // Each side is judged by its own list. If A touches B and B touches C, then A and B parting
    // removes A, but B stays because it still touches C.
    if (a.Colliders().empty()) {
        RemoveTrigger(a);
    }
    if (b != nullptr && b->Colliders().empty()) {
        RemoveTrigger(*b);
    }
}

void TrafficTriggerGroups::ClearGroups() {
    for (const auto& [trigger, group] : m_members) {
        // The map's keys are pointers to const, while forgetting colliders and fading change the
        // member.
        auto* member = const_cast<MapCharacterTrigger*>(trigger);
        member->ForgetColliders();
        member->FadeOut();
    }
    m_members.clear();
    m_triggers.clear();
}

void TrafficTriggerGroups::Forget() {
    m_members.clear();
    m_triggers.clear();
}

}  // namespace fd
