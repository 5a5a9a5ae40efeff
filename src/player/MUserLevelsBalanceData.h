#pragma once

#include <string>
#include <utility>
#include <vector>

#include "core/types/Id.h"

namespace fd {

class MLevel;

// One level of the level table. The awards granted on reaching it are read with the quest awards.
struct UserLevel {
    Id<MLevel> ID;        // "id"
    int Experience = 0;   // "experience": needed to complete the level
    int GiftBoxType = 0;  // "gift_box_type"
};

// The level table, indexed by level.
class IUserLevelsData {
public:
    IUserLevelsData() = default;
    IUserLevelsData(const IUserLevelsData&) = default;
    IUserLevelsData& operator=(const IUserLevelsData&) = default;
    virtual ~IUserLevelsData() = default;

    virtual const std::vector<UserLevel>& Levels() const = 0;
    // The level from which happiness is shown.
    virtual int LevelToOpenHappiness() const = 0;
};

// The level table as the server sends it ("/v1/game/level").
class MUserLevelsBalanceData final : public IUserLevelsData {
public:
    MUserLevelsBalanceData() = default;
    MUserLevelsBalanceData(std::vector<UserLevel> levels, int levelToOpenHappiness)
        : m_levels(std::move(levels)), m_levelToOpenHappiness(levelToOpenHappiness) {}

    const std::vector<UserLevel>& Levels() const override { return m_levels; }
    int LevelToOpenHappiness() const override { return m_levelToOpenHappiness; }

    std::string DataHash;  // the balance hash; not in the JSON

private:
    std::vector<UserLevel> m_levels;  // "levels"
    int m_levelToOpenHappiness = 0;   // "config"
};

}  // namespace fd
