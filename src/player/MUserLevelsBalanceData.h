#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "vocabulary/Id.h"

namespace fd {

class IAwardAction;
class MLevel;

// One level of the level table.
struct UserLevel {
    Id<MLevel> ID;        // "id"
    int Experience = 0;   // "experience": needed to complete the level
    int GiftBoxType = 0;  // "gift_box_type"
    // "award_actions": granted on reaching the level. Records that make no award, and awards whose
    // parameters do not read, are left out (logged "WRONG CONFIG!").
    std::vector<std::shared_ptr<IAwardAction>> awards;
};

// The level table, indexed by level, and its balance holder.
class IUserLevelsData : public IGameBalanceData {
public:
    virtual const std::vector<UserLevel>& Levels() const = 0;
    // The level from which happiness is shown.
    virtual int LevelToOpenHappiness() const = 0;
    // Record `level`: the first for a negative one, the last for one past the end; null when the
    // table is empty.
    virtual const UserLevel* GetLevel(int level) const = 0;
};

// The level table as the server sends it ("/v1/game/level"). The context's one instance is the
// holder that LoadData fills; the server facade reads each answer into a new one.
class MUserLevelsBalanceData final : public IUserLevelsData {
public:
    MUserLevelsBalanceData() = default;
    MUserLevelsBalanceData(std::vector<UserLevel> levels, int levelToOpenHappiness)
        : m_levels(std::move(levels)), m_levelToOpenHappiness(levelToOpenHappiness) {}
    MUserLevelsBalanceData(MUserLevelsBalanceData&& other) noexcept
        : m_levels(std::move(other.m_levels)),
          m_levelToOpenHappiness(other.m_levelToOpenHappiness),
          m_dataHash(std::move(other.m_dataHash)) {}
    MUserLevelsBalanceData& operator=(MUserLevelsBalanceData&& other) noexcept {
        m_levels = std::move(other.m_levels);
        m_levelToOpenHappiness = other.m_levelToOpenHappiness;
        m_dataHash = std::move(other.m_dataHash);
        return *this;
    }

    const std::vector<UserLevel>& Levels() const override { return m_levels; }
    int LevelToOpenHappiness() const override { return m_levelToOpenHappiness; }
    const UserLevel* GetLevel(int level) const override;

    const std::string& DataHash() const override { return m_dataHash; }
    void DataHash(std::string value) override { m_dataHash = std::move(value); }
    // GET "/v1/game/level" (cached by ETag); the answer's levels and "config" replace this
    // table's, every award is prepared (InitServerData), and `callback` gets this holder.
    void LoadData(IServerCommunicator& serverCommunicator, ILocalDataManager& localDataManager,
                  LoadedCallback callback) override;

    // Prepares every award from its server data, in level order, then award order. An award whose
    // parameters do not read is logged "WRONG CONFIG!" and left out of its level; the rest stay.
    void InitServerData();

private:
    std::vector<UserLevel> m_levels;  // "levels"
    int m_levelToOpenHappiness = 0;   // "config"
    std::string m_dataHash;           // the balance hash; not in the JSON
};

}  // namespace fd
