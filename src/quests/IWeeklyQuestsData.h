#pragma once

namespace fd {

struct ChainRewardsState;

// The weekly quests' balance and the player's progress in their reward chain. Declared as far as
// the code built so far uses it.
class IWeeklyQuestsData {
public:
    IWeeklyQuestsData() = default;
    IWeeklyQuestsData(const IWeeklyQuestsData&) = delete;
    IWeeklyQuestsData& operator=(const IWeeklyQuestsData&) = delete;
    virtual ~IWeeklyQuestsData() = default;

    virtual fd::ChainRewardsState& ChainRewardsState() = 0;
};

}  // namespace fd
