/*
 * Decides which achievements get a row in the panel and in what order. FilterUserAchievements
 * reduces each group to its relevant entries, and SortUserAchievement then ranks the picked ones
 * in place, with AchievementProgress as one of its keys. Neither changes the entries themselves.
 */
#include "ui/panels/achievements/AchievementPanelOrder.h"

#include <algorithm>

#include "contracts/quests/conditions/ICondition.h"
#include "quests/achievements/Achievement.h"

namespace fd {

float AchievementProgress(const IUserAchievement& entry) {
    const std::shared_ptr<Achievement> achievement = entry.GetBalanceAchievementObject();
    if (achievement == nullptr) {
        return 0.0f;
    }
    const Requirement requirement = achievement->GetConditionRequirement(0);
    if (requirement.NeededCount <= 0) {
        return entry.IsEarned() ? 1.0f : 0.0f;
    }
    // Not capped: 12 of 10 gives 1.2 and sorts ahead of 1.0, while the row itself shows 10/10.
    return static_cast<float>(requirement.CurrentCount) / static_cast<float>(requirement.NeededCount);
}

std::vector<std::shared_ptr<IUserAchievement>> FilterUserAchievements(
    const IUserAchievementsData::Groups& groups) {
    std::vector<std::shared_ptr<IUserAchievement>> shown;
    for (const auto& [key, entries] : groups) {
        if (entries.empty()) {
            continue;
        }
        // Sorted on a copy because the groups are const; the stable sort keeps the group's own
        // order among the earned and among the unearned entries.
        std::vector<std::shared_ptr<IUserAchievement>> ordered = entries;
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](const auto& a, const auto& b) { return a->IsEarned() && !b->IsEarned(); });
        std::size_t earned = 0;
        std::size_t completed = 0;
        for (const auto& entry : ordered) {
            if (!entry->IsEarned()) {
                continue;
            }
            ++earned;
            if (entry->IsCompleted()) {
                ++completed;
            } else {
                shown.push_back(entry);
            }
        }
        // With three entries: all completed shows the third; two completed and the third unearned
        // shows that third as the next goal; one completed and one earned but unclaimed has
        // already added the unclaimed one, so neither branch runs.
        if (completed == ordered.size()) {
            shown.push_back(ordered.back());
        } else if (earned == completed) {
            const auto next = std::find_if(ordered.begin(), ordered.end(),
                                           [](const auto& entry) { return !entry->IsEarned(); });
            if (next != ordered.end()) {
                shown.push_back(*next);
            }
        }
    }
    return shown;
}

void SortUserAchievement(std::vector<std::shared_ptr<IUserAchievement>>& entries) {
    struct Keyed {
        std::shared_ptr<IUserAchievement> entry;
        bool completed;
        bool earned;
        float progress;
        int groupKey;
    };
    // The keys are read once per entry, so the comparison works on fixed values during the whole
    // sort.
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (auto& entry : entries) {
        keyed.push_back(
            {entry, entry->IsCompleted(), entry->IsEarned(), AchievementProgress(*entry), entry->GroupKey()});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.completed != b.completed) {
            return !a.completed;
        }
        if (a.earned != b.earned) {
            return a.earned;
        }
        // Comparing floats directly is fine for a strict order here, as AchievementProgress does
        // not return NaN.
        if (a.progress != b.progress) {
            return a.progress > b.progress;
        }
        return a.groupKey < b.groupKey;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) {
        entries[i] = std::move(keyed[i].entry);
    }
}

}  // namespace fd
