#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "contracts/data/IGameBalanceData.h"
#include "contracts/player/IUserLevelsData.h"
#include "vocabulary/Id.h"

namespace fd {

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
