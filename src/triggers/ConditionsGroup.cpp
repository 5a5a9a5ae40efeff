/*
 * Joins several condition triggers by AND and reports once when each of them has fired. Add makes
 * the members through the triggers service and stamps them with the group's ids; Activate listens
 * to the shared condition signal and starts the members. Each firing comes back through
 * OnConditionTriggered, which marks the member and compares the count with the number of members.
 * A satisfied group stays activated, so Deactivate has to come before the next Activate.
 */
#include "triggers/ConditionsGroup.h"

#include <string>

#include "contracts/triggers/ConditionTriggeredSignal.h"
#include "contracts/triggers/ITriggersService.h"
#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/ConditionTrigger.h"

namespace fd {

ConditionsGroup::ConditionsGroup(ConditionSource source, int sourceId, int groupId)
    : m_conditionSource(source), m_sourceId(sourceId), m_groupId(groupId) {}

ConditionsGroup::~ConditionsGroup() = default;

void ConditionsGroup::Inject(ioc::Injector& in) {
    in(jTriggersService)(jConditionTriggeredSignal);
}

void ConditionsGroup::Add(const ConditionData& condition) {
    ConditionData record = condition;
    std::shared_ptr<IConditionTrigger> trigger =
        jTriggersService->CreateConditionTrigger(record, m_conditionSource);
    if (trigger == nullptr) {
        // Counted, it could never fire and the group would never hold.
        FD_LOG_WARNING(LoggingChannel::Debug, "Conditions group " + std::to_string(m_sourceId) + "/" +
                                                  std::to_string(m_groupId) + " leaves out the condition " +
                                                  std::to_string(condition.ConditionId) +
                                                  ": a group must not count a missing member");
        return;
    }
    // OnConditionTriggered compares these ids with the group's own, so a member without them would
    // be ignored when it fires.
    trigger->ConditionData().CacheSourceId = m_sourceId;
    trigger->ConditionData().CacheGroupId = m_groupId;
    m_members.push_back({std::move(trigger), false});
}

void ConditionsGroup::Add(const std::vector<ConditionData>& conditions) {
    for (const ConditionData& condition : conditions) {
        Add(condition);
    }
}

void ConditionsGroup::Activate() {
    if (m_activated) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Conditions group is already activated");
        return;
    }
    m_activated = true;
    // With no members no firing would ever complete the count, so an empty group holds at once and
    // needs no listener.
    if (m_members.empty()) {
        m_triggered = true;
        m_onTriggered.Dispatch(this);
        return;
    }
    // Connected before the members start: one whose condition already holds can fire inside its
    // Activate, and that firing would otherwise be missed.
    m_handler = jConditionTriggeredSignal->AddListener(
        [this](const std::shared_ptr<IConditionTrigger>& trigger) { OnConditionTriggered(trigger); });
    // A snapshot: members that fire while they are activated are marked in m_members.
    const std::vector<std::shared_ptr<IConditionTrigger>> members = Triggers();
    for (const std::shared_ptr<IConditionTrigger>& member : members) {
        if (!m_activated) {
            break;  // a listener deactivated the group meanwhile
        }
        member->Activate();
    }
}

void ConditionsGroup::Deactivate() {
    if (!m_activated) {
        FD_LOG_ERROR(LoggingChannel::Debug, "Trying to deactivate condition group which is not activated");
        return;
    }
    // The group's own state is reset and its listener dropped before the members are touched, so
    // nothing they set off while stopping can be counted, and the next activation starts from
    // zero.
    m_activated = false;
    m_triggered = false;
    m_triggeredConditionsCounter = 0;
    m_handler.Disconnect();
    const std::vector<std::shared_ptr<IConditionTrigger>> members = Triggers();
    for (Member& member : m_members) {
        member.fired = false;
    }
    for (const std::shared_ptr<IConditionTrigger>& member : members) {
        if (member->IsActivated()) {
            member->Deactivate();
        }
    }
}

std::vector<std::shared_ptr<IConditionTrigger>> ConditionsGroup::Triggers() const {
    std::vector<std::shared_ptr<IConditionTrigger>> triggers;
    triggers.reserve(m_members.size());
    for (const Member& member : m_members) {
        triggers.push_back(member.trigger);
    }
    return triggers;
}

void ConditionsGroup::OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger) {
    if (trigger == nullptr || m_triggered) {
        return;
    }
    const ConditionData& data = trigger->ConditionData();
    if (data.ConditionSource != m_conditionSource || data.CacheGroupId != m_groupId ||
        data.CacheSourceId != m_sourceId) {
        return;
    }
    Member* member = nullptr;
    for (Member& each : m_members) {
        // Matched by identity, since a trigger outside the group can carry the same source and
        // ids.
        if (each.trigger == trigger) {
            member = &each;
            break;
        }
    }
    // Each member counts once per activation: another group's trigger with the same ids, or a
    // member activated again by its source and firing twice, would satisfy the group too early.
    if (member == nullptr) {
        return;
    }
    // Comes before the fired check, so a member that was activated again after it had counted is
    // stopped too.
    trigger->Deactivate();
    if (member->fired) {
        return;
    }
    member->fired = true;
    ++m_triggeredConditionsCounter;
    // With three members, the first two firings bring the counter to 1 and 2 and only the third
    // dispatches. Members left out by Add are not in the size and do not hold the group back.
    if (m_triggeredConditionsCounter == static_cast<int>(m_members.size())) {
        // The listener is dropped and the flag set before the dispatch, so whoever hears it reads
        // Triggered() as true and may deactivate the group from inside the handler.
        m_handler.Disconnect();
        m_triggered = true;
        m_onTriggered.Dispatch(this);
    }
}

}  // namespace fd
