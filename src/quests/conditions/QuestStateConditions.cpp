/*
 * Follows a single quest, known by its id, and turns its state into the achieved flag.
 * CertainQuestDoneCondition looks the quest up again at every completion report. The two event
 * kinds share Evaluate, which looks at the present state first and subscribes only if the event is
 * still to come; each gives it a signal type and its own IsPastTheEvent. All of them keep their
 * connection in m_listener, which is dropped before a new start and once the goal is reached.
 */
#include "quests/conditions/QuestStateConditions.h"

#include "core/localization/LocalizationUtils.h"
#include "platform/localization/TranslationTable.h"
#include "quests/IQuest.h"
#include "quests/IQuestsService.h"
#include "quests/QuestSignals.h"

namespace fd {

void CertainQuestDoneCondition::InitServerBalanceData() {
    int questId = m_questId.Value();
    ReadIntParameter("value_1", questId);
    m_questId = Id<IQuest>(questId);
}

void CertainQuestDoneCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const ICertainQuestDoneCondition*>(&prototype)) {
        m_questId = same->QuestId();
    }
}

void CertainQuestDoneCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<ICertainQuestDoneCondition*>(&target)) {
        same->QuestId(m_questId);
    }
}

void CertainQuestDoneCondition::StartEvaluateCondition() {
    m_listener.Disconnect();
    // Only Check ends the listening, so a condition that InitLocalStateData already found met
    // still subscribes when started later, and lets go at the next completion report.
    if (auto* completed = Service<SignalOnQuestCompleted>()) {
        m_listener = completed->AddListener([this](const std::shared_ptr<IQuest>&) { Check(); });
    }
}

void CertainQuestDoneCondition::Check() {
    const auto* quests = Service<IQuestsService>();
    // A missing service and an unknown id both end as a null quest, which means not met here.
    // QuestEventCondition treats an unknown id the opposite way, as achieved.
    const std::shared_ptr<IQuest> quest =
        quests != nullptr ? quests->GetQuestById(m_questId.Value()) : nullptr;
    const bool met = quest != nullptr && quest->QuestState() == UserQuestStates::Completed;
    if (met) {
        // Dropped before the flag is set and the update sent, so code reacting to either finds the
        // listening already over.
        m_listener.Disconnect();
    }
    IsAchived(met);
    if (auto* update = Service<AchievementConditionUpdateSignal>()) {
        update->Dispatch();
    }
}

std::string CertainQuestDoneCondition::Description() const {
    const auto* table = Service<localization::TranslationTable>();
    if (table == nullptr) {
        return {};
    }
    const FormatArg args[] = {LocalizationUtils::GetQuestText(*table, m_questId.Value())};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

std::string QuestEventCondition::Description() const {
    const FormatArg args[] = {m_questId};
    return LocalizationUtils::SafeFormat(Condition::Description(), args);
}

// The body lives in this source file, so only kinds whose StartEvaluateCondition is here can
// instantiate it. A kind defined in another source file would need the body in the header or an
// explicit instantiation.
template <typename S>
void QuestEventCondition::Evaluate() {
    m_listener.Disconnect();
    if (const auto* quests = Service<IQuestsService>()) {
        const std::shared_ptr<IQuest> quest = quests->GetQuestById(m_questId);
        // The null test must come first, because IsPastTheEvent takes a reference. Returning here
        // leaves no listener behind.
        if (quest == nullptr || IsPastTheEvent(*quest)) {
            IsAchived(true);
            return;
        }
    }
    if (auto* signal = Service<S>()) {
        m_listener = signal->AddListener([this](const std::shared_ptr<IQuest>& quest) {
            // The signal reports every quest, not just the awaited one, so other ids are passed
            // over and the listening goes on.
            if (quest != nullptr && quest->QuestId() == m_questId) {
                m_listener.Disconnect();
                IsAchived(true);
            }
        });
    }
}

void QuestCompletedByIdCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IQuestCompletedByIdCondition*>(&prototype)) {
        m_questId = same->QuestId();
    }
}

void QuestCompletedByIdCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IQuestCompletedByIdCondition*>(&target)) {
        same->QuestId(m_questId);
    }
}

void QuestCompletedByIdCondition::StartEvaluateCondition() {
    Evaluate<SignalOnQuestCompleted>();
}

bool QuestCompletedByIdCondition::IsPastTheEvent(const IQuest& quest) const {
    // Only Completed counts: a quest that is Achived but not yet collected still waits for the
    // signal.
    return quest.QuestState() == UserQuestStates::Completed;
}

void FinishStartQuestAnimationCondition::InitFromPrototype(const ICondition& prototype) {
    Condition::InitFromPrototype(prototype);
    if (const auto* same = dynamic_cast<const IFinishStartQuestAnimationCondition*>(&prototype)) {
        m_questId = same->QuestId();
    }
}

void FinishStartQuestAnimationCondition::CopyMembers(ICondition& target) const {
    Condition::CopyMembers(target);
    if (auto* same = dynamic_cast<IFinishStartQuestAnimationCondition*>(&target)) {
        same->QuestId(m_questId);
    }
}

void FinishStartQuestAnimationCondition::StartEvaluateCondition() {
    Evaluate<SignalOnQuestStartAnimationEndeed>();
}

bool FinishStartQuestAnimationCondition::IsPastTheEvent(const IQuest& quest) const {
    // Relies on the numeric order of UserQuestStates: whatever is declared with a value above
    // Avaliable counts as started. Avaliable itself gives false, so the condition then waits for
    // the animation. Reordering the enum changes this result.
    return static_cast<int>(quest.QuestState()) > static_cast<int>(UserQuestStates::Avaliable);
}

}  // namespace fd
