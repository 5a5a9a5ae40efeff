#pragma once

#include <initializer_list>
#include <string>

#include "core/localization/CompositeFormat.h"
#include "platform/signals/Signal.h"
#include "quests/conditions/Condition.h"

namespace fd {

// What the kinds of merges, upgrades and repairs share: a goal and a count kept in the object, the
// listeners added when the condition starts (all removed at the goal and by Dispose), and their
// description texts. A counted event adds one; below the goal it dispatches
// AchievementConditionUpdateSignal, at the goal the condition stops listening and is achieved.
class MergeCountingCondition : public Condition {
public:
    void InitLocalStateData() override {}
    // The base, then (for the kinds that ask for it) the count is the goal.
    void InitAchievedStateData() override;
    void Dispose() override { m_listeners.DisconnectAll(); }

protected:
    // `achievedStateFillsCount`: whether the achieved-state record also sets the count to the goal.
    explicit MergeCountingCondition(bool achievedStateFillsCount = true)
        : m_achievedStateFillsCount(achievedStateFillsCount) {}

    // Starts anew: achieved at once (nothing added) when the count has reached the goal, else
    // `listen` adds the kind's listeners.
    template <typename Listen>
    void StartCounting(Listen&& listen) {
        m_listeners.DisconnectAll();
        if (m_current >= m_required) {
            IsAchived(true);
            return;
        }
        listen();
    }
    // Adds `listener` to the signal S when the game binds it.
    template <typename S, typename Listener>
    void ListenTo(Listener&& listener) {
        if (auto* signal = Service<S>()) {
            m_listeners += signal->AddListener(std::forward<Listener>(listener));
        }
    }
    // One counted event.
    void CountOne();
    // Stops listening and achieves the condition.
    void Achieve();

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

    int m_required = 0;
    int m_current = 0;
    signals::ConnectionGroup m_listeners;

private:
    bool m_achievedStateFillsCount;
};

}  // namespace fd
