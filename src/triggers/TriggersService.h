#pragma once

#include <map>
#include <memory>
#include <string>

#include "contracts/triggers/ITriggersService.h"

namespace fd {

namespace ioc {
class InjectionBinder;
class Injector;
}  // namespace ioc

class SignalOnTriggerSystemInitialized;

// The game's triggers service: makes each trigger from the one kind table (TriggerKinds.h), injects
// it from the container and files it under its owner's source until the source is deactivated.
// Main thread only.
class TriggersService final : public ITriggersService {
public:
    TriggersService();
    ~TriggersService() override;

    void Inject(ioc::Injector& in);

    void Init() override;
    void PostInit() override {}
    void Dispose() override;

    std::shared_ptr<IConditionTrigger> CreateConditionTrigger(fd::ConditionData& data,
                                                              ConditionSource source) override;
    std::shared_ptr<IConditionsGroup> CreateGroup(ConditionSource source, int sourceId, int groupId) override;
    TriggerList* GetConditionsList(ConditionSource source) override;
    void ActivateHintTriggers(ConditionSource source) override;
    void DeactivateHintTriggers(ConditionSource source) override;

private:
    ioc::InjectionBinder* jInjectionBinder = nullptr;
    SignalOnTriggerSystemInitialized* jOnTriggerSystemInitialized = nullptr;

    int m_sourceId = 0;
    int m_groupId = 0;
    std::map<ConditionSource, TriggerList> m_activatedTriggers;
};

// The source's name as the logs write it ("Tutorial", "WeeklyQuests", ...); its number when it has
// no name.
std::string ConditionSourceName(ConditionSource source);

}  // namespace fd
