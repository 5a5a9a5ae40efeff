#pragma once

#include <memory>
#include <vector>

#include "contracts/triggers/IConditionsGroup.h"
#include "platform/signals/Signal.h"

namespace fd {

namespace ioc {
class Injector;
}

class ConditionTriggeredSignal;
class ITriggersService;

// The triggers service's group: members made through the service under the group's source, joined
// by AND. While active and not yet satisfied it hears ConditionTriggeredSignal and counts a firing
// trigger whose record carries the group's source and ids and which is one of its members not yet
// counted in this activation; it deactivates that member. Main thread only.
class ConditionsGroup final : public IConditionsGroup {
public:
    ConditionsGroup(ConditionSource source, int sourceId, int groupId);
    ~ConditionsGroup() override;

    void Inject(ioc::Injector& in);

    void Add(const ConditionData& condition) override;
    void Add(const std::vector<ConditionData>& conditions) override;
    void Activate() override;
    void Deactivate() override;
    bool Triggered() const override { return m_triggered; }
    ConditionsGroupTriggeredSignal& OnTriggered() override { return m_onTriggered; }
    int SourceId() const override { return m_sourceId; }
    int GroupId() const override { return m_groupId; }
    std::vector<std::shared_ptr<IConditionTrigger>> Triggers() const override;

private:
    struct Member {
        std::shared_ptr<IConditionTrigger> trigger;
        bool fired = false;
    };

    void OnConditionTriggered(const std::shared_ptr<IConditionTrigger>& trigger);

    ITriggersService* jTriggersService = nullptr;
    ConditionTriggeredSignal* jConditionTriggeredSignal = nullptr;

    ConditionSource m_conditionSource;
    int m_sourceId;
    int m_groupId;
    std::vector<Member> m_members;
    bool m_activated = false;
    bool m_triggered = false;
    int m_triggeredConditionsCounter = 0;
    signals::ScopedConnection m_handler;
    ConditionsGroupTriggeredSignal m_onTriggered;
};

}  // namespace fd
