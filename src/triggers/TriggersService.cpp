/*
 * Turns condition records into injected triggers, files them by source, and switches a source's
 * whole list on or off. Creation looks the kind up in the shared table, and only a trigger whose
 * data proves valid is filed. Injection has to come before Init and before any creation, since
 * both use the injected pointers unchecked. Deactivating a source empties its list, so its
 * triggers cannot be activated again through this service.
 */
#include "triggers/TriggersService.h"

#include <array>
#include <string_view>
#include <utility>

#include "core/logging/Logging.h"
#include "platform/ioc/InjectionBinder.h"
#include "triggers/ConditionTrigger.h"
#include "triggers/ConditionsGroup.h"
#include "triggers/TriggerKinds.h"
#include "triggers/TriggerSignals.h"

namespace fd {

std::string ConditionSourceName(ConditionSource source) {
    static constexpr std::array<std::string_view, 20> kNames{
        "None",        "Tutorial",     "Traffic",      "DialogsOn",
        "DialogsOff",  "BuildingShop", "Characters",   "UnlockMergeBuilding",
        "Clouds",      "Prompt",       "RateUsPopup",  "GlobalBuildings",
        "DailyQuests", "WeeklyQuests", "LevelsQuests", "SwapBuilding",
        "UnlockShip",  "UnlockOrder",  "Orbs",         "MarketplaceItems"};
    const auto value = static_cast<std::size_t>(source);
    // The enum value is the index, so the names must keep the enum's order: 1 gives "Tutorial", 20
    // is past the end and gives "20". A negative value becomes a huge index and is also written as
    // a number.
    return value < kNames.size() ? std::string(kNames[value]) : std::to_string(static_cast<int>(source));
}

TriggersService::TriggersService() = default;
TriggersService::~TriggersService() = default;

void TriggersService::Inject(ioc::Injector& in) {
    in(jInjectionBinder)(jOnTriggerSystemInitialized);
}

void TriggersService::Init() {
    // The table is joined here at the latest, so a fault in it shows at start-up.
    static_cast<void>(TriggerKinds());
    jOnTriggerSystemInitialized->Dispatch();
}

void TriggersService::Dispose() {
    // A copy of the sources: deactivation may run owners' code.
    std::vector<ConditionSource> sources;
    sources.reserve(m_activatedTriggers.size());
    for (const auto& [source, triggers] : m_activatedTriggers) {
        sources.push_back(source);
    }
    for (const ConditionSource source : sources) {
        DeactivateHintTriggers(source);
    }
    m_activatedTriggers.clear();
}

std::shared_ptr<IConditionTrigger> TriggersService::CreateConditionTrigger(fd::ConditionData& data,
                                                                           ConditionSource source) {
    // Written into the caller's own record before the lookup, so it stays changed even when null
    // is returned.
    data.ConditionSource = source;
    const TriggerKind* kind = FindTriggerKind(data.ConditionType);
    if (kind == nullptr) {
        FD_LOG_ERROR(
            LoggingChannel::Core,
            "conditionType " + std::to_string(static_cast<int>(data.ConditionType)) + " is not exist");
        return nullptr;
    }
    std::shared_ptr<ConditionTrigger> trigger = kind->make(*jInjectionBinder);
    if (trigger == nullptr) {
        return nullptr;
    }
    trigger->m_className = kind->className;
    trigger->SetData(data);
    if (!trigger->HasValidData()) {
        return nullptr;
    }
    // The list shares ownership, so the trigger outlives a caller that drops its pointer. The
    // first trigger of a source creates its list.
    m_activatedTriggers[source].push_back(trigger);
    return trigger;
}

std::shared_ptr<IConditionsGroup> TriggersService::CreateGroup(ConditionSource source, int sourceId,
                                                               int groupId) {
    // An id of -1 asks for a generated one. The counters start at 0 and step down first, so
    // successive requests get -1, -2 and so on; explicit ids leave them untouched.
    if (sourceId == -1) {
        sourceId = --m_sourceId;
    }
    if (groupId == -1) {
        groupId = --m_groupId;
    }
    auto group = std::make_shared<ConditionsGroup>(source, sourceId, groupId);
    jInjectionBinder->InjectInto(*group);
    return group;
}

ITriggersService::TriggerList* TriggersService::GetConditionsList(ConditionSource source) {
    const auto found = m_activatedTriggers.find(source);
    // Null means nothing was ever filed under the source; a deactivated source still has its entry
    // and yields an empty list.
    return found == m_activatedTriggers.end() ? nullptr : &found->second;
}

void TriggersService::ActivateHintTriggers(ConditionSource source) {
    const auto found = m_activatedTriggers.find(source);
    if (found == m_activatedTriggers.end()) {
        FD_LOG(LoggingChannel::Core, "Can't activate " + ConditionSourceName(source) + " triggers");
        return;
    }
    // Iterates over a copy, because a trigger can fire while being activated and the code it
    // reaches may change the filed list. Triggers filed meanwhile are not activated by this pass.
    const TriggerList triggers = found->second;
    for (const std::shared_ptr<IConditionTrigger>& trigger : triggers) {
        trigger->Activate();
    }
}

void TriggersService::DeactivateHintTriggers(ConditionSource source) {
    const auto found = m_activatedTriggers.find(source);
    if (found == m_activatedTriggers.end()) {
        FD_LOG(LoggingChannel::Core, "Can't deactivate " + ConditionSourceName(source) + " triggers");
        return;
    }
    // Taken out first: a trigger's deactivation may reach owners that file new triggers.
    const TriggerList triggers = std::exchange(found->second, {});
    for (const std::shared_ptr<IConditionTrigger>& trigger : triggers) {
        trigger->Deactivate();
    }
}

}  // namespace fd
