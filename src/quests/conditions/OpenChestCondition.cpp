/*
 * Counts fully collected chests against a goal. Balance data or a prototype supplies the chest
 * type, level and goal, and a saved state supplies the count. StartEvaluateCondition then either
 * achieves at once or listens for reward claims, which OnClaimed filters and counts until the goal
 * is reached.
 */
#include "quests/conditions/OpenChestCondition.h"

#include "contracts/city/mapobjects/IMapObject.h"
#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "player/RewardSignals.h"

namespace fd {
namespace {

// Picks the text variant used when no chest type is set.
constexpr int kAnyChestText = 1;

}  // namespace

// The caller chooses where the third value goes: the goal for balance data, the count for a saved
// state.
void OpenChestCondition::ReadValues(int& third) {
    ReadIntParameter("value_1", m_idChest);
    // Level is reached through a getter and a setter, so a local int carries it through the read.
    int level = Level();
    ReadIntParameter("value_2", level);
    Level(level);
    ReadIntParameter("value_3", third);
}

void OpenChestCondition::InitServerBalanceData() {
    ReadValues(m_requiredNumber);
}

void OpenChestCondition::InitServerStatesData() {
    Condition::InitServerStatesData();
    ReadValues(m_currentNumber);
}

void OpenChestCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IOpenChestCondition*>(&prototype)) {
        m_requiredNumber = same->RequiredCount();
        m_idChest = same->IdChest();
        Level(same->Level());
    }
}

void OpenChestCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IOpenChestCondition*>(&target)) {
        same->RequiredCount(m_requiredNumber);
        same->IdChest(m_idChest);
        same->Level(Level());
    }
}

void OpenChestCondition::StartEvaluateCondition() {
    StopListening();
    // A restored count that already meets the goal achieves here without connecting a listener.
    if (m_currentNumber >= m_requiredNumber) {
        IsAchived(true);
        return;
    }
    if (auto* claims = Service<SignalOnClaimReward>()) {
        Listen(claims->AddListener([this](const std::shared_ptr<IMapObject>& mapObject, bool allCollected) {
            OnClaimed(mapObject, allCollected);
        }));
    }
}

void OpenChestCondition::OnClaimed(const std::shared_ptr<IMapObject>& mapObject, bool allCollected) {
    // A claim that leaves rewards behind does not count. With m_idChest 0 and level 3, a level 3
    // chest of whatever type passes and a level 2 chest does not.
    if (mapObject == nullptr || !allCollected || mapObject->MapObjectType() != MapObjectintTypes::Chest ||
        (Level() != 0 && mapObject->Level() != Level()) ||
        (m_idChest != 0 && mapObject->ObjectTypeID().Value() != m_idChest)) {
        return;
    }
    m_currentNumber += 1;
    // With a goal of 3, the first two chests announce an update and the third achieves instead.
    if (m_currentNumber < m_requiredNumber) {
        DispatchUpdate();
        return;
    }
    StopListening();
    IsAchived(true);
}

std::string OpenChestCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    if (m_idChest == 0) {
        const FormatArg args[] = {m_requiredNumber};
        return LocalizationUtils::SafeFormat(LocalizationUtils::GetQuestsConditionText(
                                                 *table, static_cast<int>(ConditionType()), kAnyChestText),
                                             args);
    }
    const FormatArg args[] = {m_requiredNumber,
                              LocalizationUtils::GetBuildingText(*table, Id<void>(m_idChest))};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

}  // namespace fd
