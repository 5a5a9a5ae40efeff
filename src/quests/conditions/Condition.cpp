/*
 * Carries a quest condition from its record to its achieved signal. ReadJson stores the raw
 * fields; the Init steps then turn the saved status into the achieved flag, while the kinds pick
 * their numbers out of the stored parameters with ReadIntParameter. A started kind reports success
 * through IsAchived(true), the one place here that dispatches. Clone asks the kind for a fresh
 * instance and fills it through the virtual CopyMembers.
 */
#include "quests/conditions/Condition.h"

#include <cstdlib>
#include <nlohmann/json.hpp>

#include "core/collections/SerializebleKeyValuePairJson.h"
#include "core/localization/LocalizationUtils.h"
#include "core/logging/Logging.h"
#include "data/serialization/ConditionKinds.h"
#include "data/serialization/ValueReadersJson.h"
#include "platform/ioc/InjectionBinder.h"
#include "platform/localization/TranslationTable.h"
#include "vocabulary/TextForm.h"

namespace fd {
namespace {

// The enum has a fixed 32-bit type, so it can hold a number that matches neither name; the return
// after the switch covers that.
const char* StateName(Condition::ConditionStates state) {
    switch (state) {
        case Condition::ConditionStates::NotAchieved: return "NotAchieved";
        case Condition::ConditionStates::Achieved: return "Achieved";
    }
    return "Unknown";
}

}  // namespace

void Condition::Inject(ioc::Injector& in) {
    in(jConditionServices);
}

void Condition::IsAchived(bool value) {
    m_achieved = value;
    if (value) {
        m_signalOnAchieved.Dispatch(this);
    }
}

// With Level -3 the first call gives Level 3 and ViewLevel 1. The sign is used up by then, so a
// second call sees 3 and sets ViewLevel to 3.
void Condition::UpdateViewLevel() {
    if (m_level < 0) {
        m_level = std::abs(m_level);
        m_viewLevel = 1;
    } else {
        m_viewLevel = m_level;
    }
}

std::string Condition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    return LocalizationUtils::GetQuestsConditionText(*table, static_cast<int>(m_conditionType), -1);
}

void Condition::InitServerStatesData() {
    // Needs the status that ReadJson stored. The flag is written directly because the setter would
    // announce an old achievement again.
    m_achieved = m_conditionState == ConditionStates::Achieved;
}

void Condition::InitAchievedStateData() {
    m_conditionState = ConditionStates::Achieved;
    m_achieved = true;
}

void Condition::InitFromPrototype(const ICondition& prototype) {
    m_conditionType = prototype.ConditionType();
    m_sectorsType = prototype.SectorsType();
}

std::shared_ptr<ICondition> Condition::Clone() const {
    std::shared_ptr<ICondition> target = GetNewConditionInstance();
    if (target == nullptr) {
        FD_LOG_ERROR(LoggingChannel::Debug, "[Conditions] " + ConditionTypeName(m_conditionType) + " " +
                                                std::to_string(m_conditionId) +
                                                " cannot be cloned: its kind is not bound in the game.");
        return nullptr;
    }
    CopyMembers(*target);
    return target;
}

void Condition::CopyMembers(ICondition& target) const {
    // The setter dispatches on true, so on the target this happens before SectorsType is set and
    // before the fields that a kind's override copies after calling this base step.
    target.IsAchived(m_achieved);
    target.SectorsType(m_sectorsType);
}

void Condition::ReadJson(const nlohmann::json& json, ConversionContext& /*context*/) {
    ReadMember(json, "condition_id", m_conditionId);
    ReadMember(json, "condition_type", m_conditionType);
    ReadMember(json, "status", m_conditionState);
    ReadMember(json, "level", m_level);
    ReadMember(json, "building_type", m_buildingType);
    ReadMember(json, "params", m_serverParams);
}

std::string Condition::GetParameterValue(std::string_view key) const {
    return SerializebleKeyValuePair::GetValue(m_serverParams, std::string(key));
}

void Condition::ReadIntParameter(const std::vector<SerializebleKeyValuePair>& params, std::string_view key,
                                 int& field) {
    if (const auto value = ParseDecimalInt32(SerializebleKeyValuePair::GetValue(params, std::string(key)))) {
        field = *value;
    }
}

void UnknownCondition::StartEvaluateCondition() {
    FD_LOG_WARNING(LoggingChannel::Debug,
                   "UnknownCondition.StartEvaluateCondition ConditionId: " + std::to_string(ConditionId()) +
                       ", ConditionType:" + ConditionTypeName(ConditionType()) +
                       ", ConditionState: " + StateName(ConditionState()));
}

}  // namespace fd
