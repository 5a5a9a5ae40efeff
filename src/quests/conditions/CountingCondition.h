#pragma once

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "core/localization/CompositeFormat.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

class AchievementConditionUpdateSignal;
class IMapObject;
struct CityStatistics;

// The base of the kinds that count toward a goal: the goal and the count, the test at the start,
// the step of a counted event and the listeners, which the kind adds when the condition starts and
// which go at the goal and in Dispose (harmless when repeated). An achieved saved state sets the
// count to the goal (unless the kind says otherwise). Requirement (RequirementId, goal, count).
class CountingCondition : public Condition {
public:
    void InitLocalStateData() override {}
    // The base step, then (for the kinds that ask for it) the count becomes the goal.
    void InitAchievedStateData() override;
    Requirement GetConditionRequirement() const override {
        return {RequirementId(), m_requiredNumber, m_currentNumber};
    }
    void Dispose() override { StopListening(); }

protected:
    // `achievedStateFillsCount`: whether the achieved-state record also sets the count to the goal.
    explicit CountingCondition(bool achievedStateFillsCount = true)
        : m_achievedStateFillsCount(achievedStateFillsCount) {}

    // Removes the listeners; when the count is at the goal, achieves the condition and returns
    // true, and the kind adds no listener.
    bool StartAtGoal();
    // StartAtGoal, then below the goal `listen` adds the kind's listeners.
    template <typename Listen>
    void StartCounting(Listen&& listen) {
        if (!StartAtGoal()) {
            std::forward<Listen>(listen)();
        }
    }
    void Listen(signals::Connection connection) { m_listeners += std::move(connection); }
    // Adds `listener` to the signal S when the game binds it.
    template <typename S, typename Listener>
    void ListenTo(Listener&& listener) {
        if (auto* signal = Service<S>()) {
            Listen(signal->AddListener(std::forward<Listener>(listener)));
        }
    }
    void StopListening() { m_listeners.DisconnectAll(); }

    // Adds `amount` to the count, then Progressed(announce).
    void Add(int amount, bool announce);
    // One counted event: Add(1, true).
    void CountOne() { Add(1, true); }
    // At the goal the condition is achieved (Achieve); below it AchievementConditionUpdateSignal is
    // dispatched when `announce`.
    void Progressed(bool announce);
    // Stops listening and achieves the condition.
    void Achieve();
    // When the count reaches the goal: the count becomes the goal, the listening ends and the
    // condition is achieved. True when so.
    bool TestGoal();
    // Tells an open achievements panel that the progress moved.
    void DispatchUpdate() const;
    // The count limited to the range 0 to the goal, as the descriptions show it.
    int ShownCount() const;
    // The id the requirement shows.
    virtual int RequirementId() const { return 0; }
    // Whether `object` was not counted by this condition before; it is remembered (weakly) as
    // counted. A map object reported again (every blocker change reports it) counts once.
    bool FirstCount(const std::shared_ptr<IMapObject>& object);

    // The statistics of the player's city; null before the city is loaded.
    const fd::CityStatistics* CityStatistics() const;
    // The description's base text formatted with the count and the goal.
    std::string CountOverGoalDescription() const;
    // The translation of "Quests/OBJECT_CONDITION_DSCR_<kind>" (or "..._<kind>_<variant>" for a
    // variant of 0 or more), formatted safely with `args`; the empty text without translations.
    std::string FormatDescription(int variant, std::initializer_list<FormatArg> args) const;
    // The name of the catalogue entry of (buildingId, level), else of the building id's last entry;
    // empty when neither has one.
    std::string CatalogueName(int buildingId, int level) const;
    // The translated name of a building id.
    std::string BuildingText(int buildingId) const;
    // The translated name of a map object kind.
    std::string MapObjectTypeText(MapObjectintTypes kind) const;

    int m_requiredNumber = 0;
    int m_currentNumber = 0;

private:
    signals::ConnectionGroup m_listeners;
    bool m_achievedStateFillsCount;
    mutable AchievementConditionUpdateSignal* m_updateSignal = nullptr;
    std::unordered_map<const IMapObject*, std::weak_ptr<IMapObject>> m_counted;
    std::size_t m_countedPurgeAt = 16;
};

}  // namespace fd
